// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/file_dialup.h"

#include <QFile>
#include <QFileInfo>

FileRASControl::FileRASControl(QString path, QObject* parent)
    : StateRASControl(parent)
    , m_path(std::move(path))
{
    connect(&m_timer, &QTimer::timeout, this, &FileRASControl::refresh);
    m_timer.start(100);
    refresh();
}

void FileRASControl::refresh()
{
    const QFileInfo info(m_path);
    if (!info.isFile()) {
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
    m_messages = content.messages;
    setState(std::move(content.state));
    for (const auto& [number, text] : fresh)
        emit ControlMessage(number, text);
}
