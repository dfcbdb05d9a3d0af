// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringTokenizer>

namespace {

// Longest file name (in UTF-8 bytes) we write, leaving room for ".ini", ".lock" and the copies.
constexpr qsizetype kMaxFileNameBytes = 200;

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

QString percentEncode(const QString& text, const QString& specials)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || specials.contains(c))
            out += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

QString percentDecode(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size() && isHexDigit(text[i + 1]) &&
            isHexDigit(text[i + 2])) {
            out += QChar(text.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

QString groupKey(const QString& section, const QString& key)
{
    return SettingsStore::encodeSectionName(section) + u'/' + SettingsStore::encodeSectionName(key);
}

// A value as text. A hand-written "0,06" without quotes comes back from QSettings as the list
// ("0", "06"), so lists are joined again; values QSettings decodes to other types keep their text
// form where they have one.
std::optional<QString> textOf(const QVariant& v)
{
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.canConvert<QString>())
        return v.toString();
    return std::nullopt;
}

// True when QSettings can read every line of the file, so rewriting it loses nothing: UTF-8 text
// whose lines are empty, comments, "[section]" headers or "key=value" pairs. (QSettings itself
// drops other lines silently, and its status does not tell once the file is in its cache.)
bool isPlainIni(const QByteArray& content)
{
    if (content.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(content); // converts only when assigned
    if (utf8.hasError())
        return false;
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        line = line.trimmed();
        const bool ok = line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ||
                        (line.startsWith(u'[') && line.endsWith(u']')) || line.contains(u'=');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore(QString directory)
    : m_directory(std::move(directory))
{
}

QString SettingsStore::encodeFileName(const QString& application)
{
    QString name = percentEncode(application, QStringLiteral("/"));
    if (name.startsWith(u'.'))
        name = QStringLiteral("%2E") + name.mid(1);
    if (name.toUtf8().size() > kMaxFileNameBytes) {
        // Too long for a file name: keep a readable head and make it unique with a hash.
        const QByteArray hash =
            QCryptographicHash::hash(application.toUtf8(), QCryptographicHash::Sha256).toHex();
        QString head = name.left(100);
        while (head.toUtf8().size() > 100)
            head.chop(1);
        name = head + u'~' + QString::fromLatin1(hash.left(32));
    }
    return name;
}

QString SettingsStore::decodeFileName(const QString& fileBaseName)
{
    return percentDecode(fileBaseName);
}

QString SettingsStore::encodeSectionName(const QString& section)
{
    return percentEncode(section, QStringLiteral("/\\"));
}

QString SettingsStore::decodeSectionName(const QString& encoded)
{
    return percentDecode(encoded);
}

QString SettingsStore::filePath(const QString& application) const
{
    return QDir(m_directory).filePath(encodeFileName(application) + QStringLiteral(".ini"));
}

std::optional<QString> SettingsStore::find(const QString& application, const QString& section,
                                           const QString& key) const
{
    const QString path = filePath(application);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QSettings settings(path, QSettings::IniFormat);
    return textOf(settings.value(groupKey(section, key)));
}

QString SettingsStore::value(const QString& application, const QString& section, const QString& key,
                             const QString& defaultValue) const
{
    return find(application, section, key).value_or(defaultValue);
}

void SettingsStore::setValue(const QString& application, const QString& section, const QString& key,
                             const QString& value) const
{
    setValues(application, {{section, key, value}});
}

void SettingsStore::setValues(const QString& application, const QList<SettingsValue>& values) const
{
    const QString path = filePath(application);
    if (values.isEmpty() || !makeWritable(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    for (const SettingsValue& v : values)
        settings.setValue(groupKey(v.section, v.key), v.value);
    settings.sync();
}

void SettingsStore::removeSection(const QString& application, const QString& section) const
{
    remove(filePath(application), encodeSectionName(section));
}

void SettingsStore::removeKey(const QString& application, const QString& section,
                              const QString& key) const
{
    remove(filePath(application), groupKey(section, key));
}

void SettingsStore::remove(const QString& path, const QString& settingsKey) const
{
    if (!QFileInfo::exists(path) || !makeWritable(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    if (!settings.contains(settingsKey) && settings.childGroups().indexOf(settingsKey) < 0)
        return;
    settings.remove(settingsKey);
    settings.sync();
}

// QSettings rewrites the whole file and drops whatever it could not parse. A file it cannot read
// in full is copied aside first; when no copy can be made the write is skipped, so the user's
// file is never lost.
bool SettingsStore::makeWritable(const QString& path) const
{
    if (!QDir().mkpath(m_directory))
        return false;
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    file.close();
    if (isPlainIni(content))
        return true;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString copy = path + QStringLiteral(".unlesbar-") + stamp;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = path + QStringLiteral(".unlesbar-") + stamp + u'-' + QString::number(n);
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.flush())
        return false;
    return true;
}
