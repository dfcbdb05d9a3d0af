// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/dialup_file_format.h"

#include "common/digits.h"

#include <QStringTokenizer>

#include <optional>

namespace {

// Parses the key=value text of the file backend's state file into a DialUpState plus messages and
// a hang-up refusal, with no I/O, so any bytes give a best-effort result. Unknown keys, lines
// without "=" and malformed values are skipped. When a key appears several times, the last valid
// line wins, except entry and message lines, which accumulate in file order.
std::optional<int> toInt(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

DialUpFileContent parseDialUpFile(const QByteArray& content)
{
    DialUpFileContent result;
    std::optional<qint64> received;
    std::optional<qint64> sent;
    const QString text = QString::fromUtf8(content); // drops a byte order mark
    // Splitting on '\n' and then chopping a trailing '\r' accepts both Unix and Windows line ends.
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QStringView key = line.left(eq).trimmed();
        // The value keeps its spaces, and entry and device are stored untrimmed, so "entry= Büro"
        // yields " Büro".
        const QStringView value = line.mid(eq + 1);
        if (key == u"entry") {
            result.state.entries.append(value.toString());
        } else if (key == u"connected") {
            if (value.trimmed() == u"1")
                result.state.connected = true;
            else if (value.trimmed() == u"0")
                result.state.connected = false;
        } else if (key == u"active") {
            if (const auto index = toInt(value.trimmed()))
                result.state.activeIndex = *index;
        } else if (key == u"device") {
            result.state.device = value.toString();
        } else if (key == u"received" || key == u"sent") {
            // The counters of the connection's interface; both are needed for a volume.
            const auto bytes = asciiDigits(value.trimmed());
            if (!bytes)
                continue;
            (key == u"received" ? received : sent) = *bytes;
        } else if (key == u"hangup") {
            const QStringView trimmed = value.trimmed();
            // Requiring "fail" alone or followed by a space keeps a word such as "failed" from
            // counting. "fail Kein Netz" gives mid(4) " Kein Netz", trimmed to "Kein Netz", while
            // a bare "fail" refuses with an empty text.
            if (trimmed == u"fail" || trimmed.startsWith(u"fail "))
                result.hangUpRefusal = trimmed.mid(4).trimmed().toString();
            else if (trimmed == u"ok")
                result.hangUpRefusal.reset();
        } else if (key == u"message") {
            const QStringView trimmed = value.trimmed();
            const qsizetype blank = trimmed.indexOf(u' ');
            // The number is the text before the first space, so "691 Zugriff verweigert" gives 691
            // and "Zugriff verweigert". A line whose leading part is not an integer is dropped.
            const auto number = toInt(blank < 0 ? trimmed : trimmed.left(blank));
            if (number)
                result.messages.append(
                    {*number, blank < 0 ? QString() : trimmed.mid(blank + 1).toString()});
        }
    }
    if (received && sent)
        result.state.counters = ByteCounters{*received, *sent};
    return result;
}
