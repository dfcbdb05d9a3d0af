// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_text.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar* appendWindows1252(QChar* out, QByteArrayView bytes)
{
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : code);
    }
    return out;
}

// The end of the line that starts at `from`: one past its LF, or the end of the bytes.
qsizetype lineEnd(QByteArrayView bytes, qsizetype from)
{
    const void* lf = std::memchr(bytes.data() + from, '\n', size_t(bytes.size() - from));
    return lf ? static_cast<const char*>(lf) - bytes.data() + 1 : bytes.size();
}

} // namespace

qsizetype countLogLines(QByteArrayView bytes)
{
    qsizetype lines = 0;
    for (qsizetype pos = 0; pos < bytes.size(); pos = lineEnd(bytes, pos))
        ++lines;
    return lines;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    appendWindows1252(text.data(), bytes);
    return text;
}

QString decodeLogBytes(QByteArrayView bytes, std::vector<qsizetype>* windows1252Lines)
{
    // Blocks of whole lines are decoded at once; only a block that is not all UTF-8 is gone
    // through again line by line. So a few old lines cost little in a long new log.
    constexpr qsizetype kBlock = 64 * 1024;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Neither decoding makes more UTF-16 units than there are bytes. The decoder promises only
    // one more per call, so room is checked before every call all the same.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    qsizetype used = 0;
    const auto decode = [&](QByteArrayView piece, bool lineByLine) {
        const qsizetype room = used + utf8.requiredSpace(piece.size());
        if (room > text.size())
            text.resize(room + bytes.size() / 8);
        utf8.resetState();
        const QChar* end = utf8.appendToBuffer(text.data() + used, piece);
        if (!utf8.hasError()) {
            used = end - text.constData();
            return true;
        }
        if (!lineByLine)
            return false;
        if (windows1252Lines)
            windows1252Lines->push_back(used);
        used = appendWindows1252(text.data() + used, piece) - text.constData();
        return true;
    };
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype blockEnd = lineEnd(bytes, std::min(pos + kBlock, bytes.size() - 1));
        if (!decode(bytes.sliced(pos, blockEnd - pos), false)) {
            for (qsizetype line = pos; line < blockEnd;) {
                const qsizetype end = lineEnd(bytes, line);
                decode(bytes.sliced(line, end - line), true);
                line = end;
            }
        }
        pos = blockEnd;
    }
    text.truncate(used);
    return text;
}
