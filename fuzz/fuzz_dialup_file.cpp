// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the state file parser of the file dial-up backend. Nothing may crash,
// and what it reads must read the same again when written back as a state file.

#include "dialup/dialup_file_format.h"

#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QByteArray stateFile(const DialUpFileContent& content)
{
    // CR LF line ends keep a CR that ends a value.
    QString text;
    for (const QString& entry : content.state.entries)
        text += QStringLiteral("entry=") + entry + QStringLiteral("\r\n");
    text += QStringLiteral("connected=") + (content.state.connected ? u'1' : u'0') +
            QStringLiteral("\r\n");
    text += QStringLiteral("active=") + QString::number(content.state.activeIndex) +
            QStringLiteral("\r\n");
    text += QStringLiteral("device=") + content.state.device + QStringLiteral("\r\n");
    for (const auto& [number, message] : content.messages) {
        text += QStringLiteral("message=") + QString::number(number) +
                (message.isEmpty() ? QString() : QString(u' ' + message)) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DialUpFileContent content = parseDialUpFile(bytes);
    for (const QString& entry : content.state.entries)
        check(!entry.contains(u'\n'));
    check(!content.state.device.contains(u'\n'));
    for (const auto& message : content.messages)
        check(!message.second.contains(u'\n'));

    const DialUpFileContent again = parseDialUpFile(stateFile(content));
    check(again.state == content.state);
    check(again.messages == content.messages);
    return 0;
}
