// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/file_dialup.h"

#include <QFile>
#include <QFileInfo>
#include <QStringTokenizer>

namespace {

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
    const QString text = QString::fromUtf8(content);
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QStringView key = line.left(eq).trimmed();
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
        } else if (key == u"message") {
            const QStringView trimmed = value.trimmed();
            const qsizetype blank = trimmed.indexOf(u' ');
            const auto number = toInt(blank < 0 ? trimmed : trimmed.left(blank));
            if (number)
                result.messages.append(
                    {*number, blank < 0 ? QString() : trimmed.mid(blank + 1).toString()});
        }
    }
    return result;
}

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
