// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/desktop_entry.h"

#include <QStringList>

namespace {

QString escapeString(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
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
        switch (next.unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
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

} // namespace

QString execLineForProgram(const QString& program)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (isQuotedSpecial(c))
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    quoted.replace(u'%', QStringLiteral("%%"));
    return escapeString(quoted);
}

std::optional<QString> programOfExecLine(const QString& execValue)
{
    const QString line = unescapeString(execValue);
    const auto args = splitArguments(line);
    if (!args)
        return std::nullopt;
    if (args->size() == 1)
        return args->front();
    return line;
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
