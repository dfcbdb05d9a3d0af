// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/file_dialup.h"

#include "common/language.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Polls a state file every 100 ms and turns its parsed content into state changes and
// ControlMessage signals, and implements HangUp by rewriting the connected line of the same file.
// refresh compares size and modification time with the last successful read, so an unchanged file
// is not parsed again; HangUp resets the remembered size to force a reread after its own write.
// Messages are compared by position with the previous read, so each new or changed line is emitted
// once.
FileRASControl::FileRASControl(QString path, QObject* parent)
    : StateRASControl(parent)
    , m_path(std::move(path))
{
    connect(&m_timer, &QTimer::timeout, this, &FileRASControl::refresh);
    m_timer.start(100);
    // The first check runs at once, so the state is known before the first timer tick.
    refresh();
}

void FileRASControl::refresh()
{
    const QFileInfo info(m_path);
    if (!info.isFile()) {
        // Only the change from present to missing resets the state, so a file that stays missing
        // emits nothing.
        if (m_seen) {
            m_seen = false;
            m_messages.clear();
            setState({});
        }
        return;
    }
    const QDateTime modified = info.lastModified();
    if (m_seen && info.size() == m_size && modified == m_modified)
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return; // try again at the next check
    // The file is recorded as seen only after a successful open, so an unreadable file is retried
    // instead of being skipped as unchanged.
    m_seen = true;
    m_size = info.size();
    m_modified = modified;
    DialUpFileContent content = parseDialUpFile(file.readAll());

    // A message line is new when no message stood at its place before, or another one did.
    QList<std::pair<int, QString>> fresh;
    for (qsizetype i = 0; i < content.messages.size(); ++i) {
        if (i >= m_messages.size() || m_messages[i] != content.messages[i])
            fresh.append(content.messages[i]);
    }
    // The messages are emitted after setState, so listeners already see the new state when a
    // message arrives.
    m_messages = content.messages;
    setState(std::move(content.state));
    for (const auto& [number, text] : fresh)
        emit ControlMessage(number, text);
}

void FileRASControl::HangUp()
{
    // Reading first makes the connected check reflect the file as it is now, not as it was up to
    // 100 ms ago.
    refresh();
    if (!IsConnected()) {
        emit hangUpFinished({});
        return;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        emit hangUpFinished(Tarifwacht::tr("Die Zustandsdatei %1 kann nicht gelesen werden (%2).")
                                .arg(m_path, file.errorString()));
        return;
    }
    const QByteArray content = file.readAll();
    file.close();
    if (const auto refusal = parseDialUpFile(content).hangUpRefusal) {
        emit hangUpFinished(*refusal);
        return;
    }
    // Every other line stays as it was, so that the file still describes the entries.
    QByteArray rewritten;
    for (QByteArray line : content.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0 && line.left(eq).trimmed() == "connected")
            line = "connected=0";
        rewritten += line + '\n';
    }
    // split leaves a trailing empty element when the file ends in a newline, so the surplus '\n'
    // is removed and one final newline is ensured. For example, "connected=1\n" becomes
    // "connected=0\n\n" and then "connected=0\n".
    rewritten.chop(1);
    if (!rewritten.endsWith('\n') && !rewritten.isEmpty())
        rewritten += '\n';
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old content in place.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly) || out.write(rewritten) != rewritten.size() ||
        !out.commit()) {
        emit hangUpFinished(
            Tarifwacht::tr("Die Zustandsdatei %1 kann nicht geschrieben werden (%2).")
                .arg(m_path, out.errorString()));
        return;
    }
    m_size = -1; // the same size, and perhaps the same modification time: read it anyway
    refresh();
    emit hangUpFinished({});
}
