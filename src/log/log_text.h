// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turning the bytes of the log into text. New lines are UTF-8; a log carried over from a Windows
// system holds Windows-1252, so a line that is not valid UTF-8 is read as Windows-1252. The choice
// is made per line, so one old line does not spoil the rest.

#include <QByteArrayView>
#include <QString>

#include <vector>

// Decodes the whole log. Where a line is read as Windows-1252, the position in the text at which
// it starts is added to windows1252Lines when that is given. A UTF-8 byte order mark at the start
// is kept as U+FEFF.
QString decodeLogBytes(QByteArrayView bytes, std::vector<qsizetype>* windows1252Lines = nullptr);

// One line in Windows-1252. The five codes Windows leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters of the same number, as Windows itself does.
QString decodeWindows1252(QByteArrayView bytes);

// The number of lines: LF-ended ones plus a last line without LF.
qsizetype countLogLines(QByteArrayView bytes);
