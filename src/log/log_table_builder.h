// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How LogTable cuts bytes into rows; for log_table_*.cpp only.

#include "log/log_table.h"

// Cuts the table's bytes into rows: finds line ends, counts up to five "|" a line and checks that
// the line is UTF-8, all in one pass. The bytes may arrive in pieces; rows are cut as their line
// ends come in.
class LogTableBuilder {
public:
    explicit LogTableBuilder(LogTable& table);
    // Scans the bytes from where the last call stopped up to `end`, which must leave the last
    // three bytes read unscanned unless they end the log (a UTF-8 sequence is read in one go).
    void scan(qsizetype end);
    // The last line, if the bytes do not end with a line end.
    void finish();

private:
    // Inlined into scan(): it runs at every "|", line end and non-ASCII byte of the log.
    [[gnu::always_inline]] inline void hit(const unsigned char* bytes, qsizetype pos);
    void addRow(qsizetype end, bool endsWithLf);

    LogTable& m_table;
    qsizetype m_scanned = 0;
    qsizetype m_rowStart = 0;
    qsizetype m_skipTo = 0;
    int m_found = 0;
    bool m_nonAscii = false; // in the current line
    bool m_utf8 = true;      // the current line so far
};
