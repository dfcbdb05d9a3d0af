// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dial-up service described by a text file, for demonstrations and end-to-end tests:
//
//   # comment
//   entry=T-Online          one line per entry, in numbering order
//   entry=Büro/ISDN
//   connected=1             0 or 1
//   active=0                the number of the connected entry
//   device=ttyS0
//   message=691 Zugriff verweigert    raised once as ControlMessage(691, "Zugriff verweigert")
//   received=1048576        the bytes the connection's interface has received so far
//   sent=524288             and sent; both or neither (then the volume is unknown)
//   hangup=ok               HangUp writes connected=0 into the file (the default)
//   hangup=fail Kein Netz   HangUp fails with the text "Kein Netz" and leaves the file alone
//
// The file is UTF-8. Lines that do not fit are skipped. It is checked for changes (size or
// modification time) ten times a second and read again when it changed; a missing file means no
// entries and no connection.

#include "dialup/dialup_file_format.h"
#include "dialup/ras_control.h"

#include <QDateTime>
#include <QTimer>

class FileRASControl final : public StateRASControl {
    Q_OBJECT
public:
    explicit FileRASControl(QString path, QObject* parent = nullptr);

    // Checks the file now (the timer does this every 100 ms).
    void refresh();
    void HangUp() override;

private:
    QString m_path;
    QTimer m_timer;
    bool m_seen = false; // the file existed at the last check
    qint64 m_size = -1;
    QDateTime m_modified;
    QList<std::pair<int, QString>> m_messages;
};
