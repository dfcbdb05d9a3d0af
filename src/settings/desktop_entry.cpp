// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/desktop_entry.h"

#include <QStringList>

#include <algorithm>
#include <span>

namespace {

// The string escapes of a desktop entry: the character and the letter after the backslash. "\\s"
// is only read; a space is written as it is.
struct StringEscape {
    char16_t character;
    char16_t letter;
};
constexpr StringEscape kStringEscapes[] = {
    {u'\\', u'\\'}, {u'\n', u'n'}, {u'\t', u't'}, {u'\r', u'r'}, {u' ', u's'},
};
constexpr auto kWrittenEscapes = std::span(kStringEscapes).first(4);

QString escapeString(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        const auto found = std::find_if(kWrittenEscapes.begin(), kWrittenEscapes.end(),
                                        [&](const StringEscape& e) { return e.character == c; });
        if (found == kWrittenEscapes.end()) {
            out += c;
            continue;
        }
        out += u'\\';
        out += QChar(found->letter);
    }
    return out;
}

QString unescapeString(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        const auto* found = std::find_if(std::begin(kStringEscapes), std::end(kStringEscapes),
                                         [&](const StringEscape& e) { return e.letter == next; });
        if (found != std::end(kStringEscapes)) {
            out += QChar(found->character);
        } else {
            out += u'\\';
            out += next;
        }
    }
    return out;
}

bool isQuotedSpecial(QChar c)
{
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// Splits an Exec command line (string escapes already undone) into its arguments.
std::optional<QStringList> splitArguments(const QString& line)
{
    QStringList args;
    qsizetype i = 0;
    while (true) {
        while (i < line.size() && line[i] == u' ')
            ++i;
        if (i == line.size())
            break;
        QString arg;
        if (line[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const QChar c = line[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                if (c == u'\\' && i < line.size() && isQuotedSpecial(line[i]))
                    arg += line[i++];
                else
                    arg += c;
            }
            if (!closed)
                return std::nullopt;
        } else {
            while (i < line.size() && line[i] != u' ')
                arg += line[i++];
        }
        args.append(arg.replace(QStringLiteral("%%"), QStringLiteral("%")));
    }
    return args;
}

bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return c.unicode() < 0x20 || c == u'\x7f' || reserved.contains(c);
}

QString quotedArgument(const QString& arg)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (isQuotedSpecial(c))
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// The command line with its arguments quoted, before the string escapes of the file. The
// program is always quoted; an argument only when it holds a reserved character or is empty, so
// the usual options stay readable.
QString quotedCommandLine(const QStringList& command)
{
    QStringList parts;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QString& arg = command[i];
        const bool quote =
            i == 0 || arg.isEmpty() || std::any_of(arg.begin(), arg.end(), isReserved);
        parts.append(quote ? quotedArgument(arg) : arg);
    }
    // "%" starts a field code anywhere in the line, quoted or not.
    return parts.join(u' ').replace(u'%', QStringLiteral("%%"));
}

} // namespace

QString desktopEntryString(const QString& value)
{
    return escapeString(value);
}

QString execLineForProgram(const QString& program)
{
    return execLineForCommand({program});
}

QString execLineForCommand(const QStringList& command)
{
    return escapeString(quotedCommandLine(command));
}

std::optional<QStringList> argumentsOfExecLine(const QString& execValue)
{
    return splitArguments(unescapeString(execValue));
}

std::optional<QString> programOfExecLine(const QString& execValue)
{
    const auto args = splitArguments(unescapeString(execValue));
    if (!args)
        return std::nullopt;
    if (args->size() == 1 && !args->front().startsWith(u'"'))
        return args->front();
    // Quoted as commandLineText quotes it, so that a hand-written line whose program stands
    // unquoted still reads as a command line.
    return quotedCommandLine(*args);
}

QString commandLineText(const QStringList& command)
{
    // A lone path that starts with a quote would read as a command line: it is quoted, too.
    if (command.size() == 1 && !command.front().startsWith(u'"'))
        return command.front();
    return quotedCommandLine(command);
}

std::optional<QStringList> commandOfText(const QString& text)
{
    if (text.startsWith(u'"'))
        return splitArguments(text);
    return QStringList{text};
}

QString execLineForText(const QString& text)
{
    return text.startsWith(u'"') ? escapeString(text) : execLineForProgram(text);
}

std::optional<QString> desktopEntryValue(const QString& fileText, const QString& key)
{
    bool inEntry = false;
    const QStringList lines = fileText.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            inEntry = trimmed == u"[Desktop Entry]";
            continue;
        }
        if (!inEntry || trimmed.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed() != key)
            continue;
        // Only the blanks around "=" are dropped; the value keeps trailing ones.
        qsizetype start = eq + 1;
        while (start < line.size() && line[start] == u' ')
            ++start;
        return line.mid(start);
    }
    return std::nullopt;
}

std::optional<QString> enabledAutostartExec(const QString& fileText)
{
    // Booleans as GLib reads them, which is what the desktops that start the entries use.
    const auto flag = [&](const char* key) {
        return desktopEntryValue(fileText, QString::fromLatin1(key)).value_or(QString()).trimmed();
    };
    const QString hidden = flag("Hidden");
    const QString enabled = flag("X-GNOME-Autostart-enabled");
    if (hidden == u"true" || hidden == u"1" || enabled == u"false" || enabled == u"0")
        return std::nullopt;
    return desktopEntryValue(fileText, QStringLiteral("Exec"));
}
