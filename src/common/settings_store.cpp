// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings_store.h"

#include "common/private_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringTokenizer>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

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

// True when a rewrite by QSettings would drop a comment: a line starting with ";" or "#", or a ";"
// outside double quotes after a value (QSettings quotes every ";" of a value it writes itself).
bool hasComments(const QByteArray& content)
{
    const QString text = QString::fromUtf8(content);
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'#'))
            return true;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'\\')
                ++i;
            else if (line[i] == u'"')
                quoted = !quoted;
            else if (line[i] == u';' && !quoted)
                return true;
        }
    }
    return false;
}

// Why a file is copied aside before QSettings rewrites it, as the copy's suffix; empty when the
// rewrite loses nothing the user wrote.
QString copyReason(const QByteArray& content)
{
    if (!isPlainIni(content))
        return QStringLiteral("unlesbar");
    if (hasComments(content))
        return QStringLiteral("kommentare");
    return {};
}

// True when a copy "<file>.<reason>-..." with this content exists already: a write that failed
// and is tried again needs no second copy of the same file.
bool hasCopy(const QString& path, const QString& reason, const QByteArray& content)
{
    const QFileInfo info(path);
    const QDir dir = info.dir();
    const QStringList copies =
        dir.entryList({info.fileName() + u'.' + reason + QStringLiteral("-*")}, QDir::Files);
    for (const QString& name : copies) {
        QFile copy(dir.filePath(name));
        if (copy.size() == content.size() && copy.open(QIODevice::ReadOnly) &&
            copy.readAll() == content)
            return true;
    }
    return false;
}

// What one key held before a change: its value, or an invalid QVariant when it was not there.
struct KeptValue {
    QString key;
    QVariant value;
};

// True when the file's directory takes `bytes` more. QSaveFile (Qt 6.4) does not look at the result
// of its last flush, so on a nearly full disk QSettings renames a cut-off file over the good one
// and reports success. A trial file of at least the new file's size, written and removed before,
// makes sure the rewrite has room; it is a new temporary file, so no link planted there is
// followed.
bool hasRoomFor(const QString& path, qint64 bytes)
{
    bool room = false;
    PrivateFile::replaceFile(
        path,
        [bytes, &room](const PrivateFile::PieceWriter& write) {
            const QByteArray block(4096, ' ');
            for (qint64 written = 0; written < bytes; written += block.size()) {
                if (!write(block))
                    return false;
            }
            room = true;
            return false; // only a trial: the file stays as it is
        },
        PrivateFile::DirectorySync::No);
    return room;
}

// QSettings writes through a symbolic link in place of the file, into whatever it points to. Such a
// link is replaced first by a file of its own with what the link showed, so nothing the program
// read from it is lost and nothing else is written.
bool replaceLink(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return true;
    const QByteArray shown = PrivateFile::readWholeFile(path).value_or(QByteArray());
    return PrivateFile::replaceFile(path, shown);
}

// An upper bound of the rewritten file's size: QSettings escapes a hand-written byte of a name into
// at most three ("<" as "%3C", the two bytes of "ü" as "%FC", the three of "€" as "%U20AC"), and
// adds quotes, "=" and line ends.
qint64 rewriteSizeBound(const QString& path, qint64 newBytes)
{
    return 3 * (QFileInfo(path).size() + newBytes) + 1024;
}

// Applies `change` (which touches only `keys`, adding at most `newBytes` of text) in one rewrite
// of the file; true when the file holds the result.
bool rewrite(const QString& path, const QStringList& keys, qint64 newBytes,
             const std::function<void(QSettings&)>& change)
{
    if (!hasRoomFor(path, rewriteSizeBound(path, newBytes)))
        return false;
    // The reader parses the whole file and stays open while the writer works on the same parsed
    // data. A format error of the file (a "#" comment line, say) then stays the reader's status,
    // and the writer's status is its own: QSettings keeps only the first error it meets, so a
    // single instance could not tell a failed write of such a file from a good one.
    const QSettings reader(path, QSettings::IniFormat);
    Q_UNUSED(reader.allKeys());
    QSettings writer(path, QSettings::IniFormat);
    QList<KeptValue> before;
    before.reserve(keys.size());
    for (const QString& key : keys)
        before.append({key, writer.contains(key) ? writer.value(key) : QVariant()});
    change(writer);
    writer.sync();
    if (writer.status() == QSettings::NoError)
        return true;
    // QSettings holds on to values it could not write, in a cache that every later QSettings for
    // this file shares: reads would give them as if stored, and any later sync would write them.
    // Putting the old values back makes what it holds match the file again.
    for (const KeptValue& kept : before) {
        if (kept.value.isValid())
            writer.setValue(kept.key, kept.value);
        else
            writer.remove(kept.key);
    }
    return false;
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

QStringList SettingsStore::sections(const QString& application) const
{
    const QString path = filePath(application);
    if (!QFileInfo::exists(path))
        return {};
    const QSettings settings(path, QSettings::IniFormat);
    QStringList names;
    for (const QString& group : settings.childGroups())
        names.append(decodeSectionName(group));
    return names;
}

QStringList SettingsStore::keys(const QString& application, const QString& section) const
{
    const QString path = filePath(application);
    if (!QFileInfo::exists(path))
        return {};
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(encodeSectionName(section));
    QStringList names;
    for (const QString& key : settings.childKeys())
        names.append(decodeSectionName(key));
    return names;
}

QString SettingsStore::value(const QString& application, const QString& section, const QString& key,
                             const QString& defaultValue) const
{
    return find(application, section, key).value_or(defaultValue);
}

bool SettingsStore::setValue(const QString& application, const QString& section, const QString& key,
                             const QString& value) const
{
    return setValues(application, {{section, key, value}});
}

bool SettingsStore::setValues(const QString& application, const QList<SettingsValue>& values) const
{
    if (values.isEmpty())
        return true;
    const QString path = filePath(application);
    if (!makeWritable(path))
        return false;
    QStringList keys;
    qint64 newBytes = 0;
    for (const SettingsValue& v : values) {
        keys.append(groupKey(v.section, v.key));
        newBytes += (keys.back() + v.value).toUtf8().size();
    }
    return rewrite(path, keys, newBytes, [&](QSettings& settings) {
        for (qsizetype i = 0; i < values.size(); ++i)
            settings.setValue(keys[i], values[i].value);
    });
}

bool SettingsStore::removeSection(const QString& application, const QString& section) const
{
    return removeSections(application, {section});
}

bool SettingsStore::removeSections(const QString& application, const QStringList& sections) const
{
    QStringList groups;
    for (const QString& section : sections)
        groups.append(encodeSectionName(section));
    return remove(filePath(application), groups);
}

bool SettingsStore::removeKey(const QString& application, const QString& section,
                              const QString& key) const
{
    return remove(filePath(application), {groupKey(section, key)});
}

bool SettingsStore::replaceValues(const QString& application, const QList<SettingsValue>& removed,
                                  const QList<SettingsValue>& values) const
{
    if (removed.isEmpty())
        return setValues(application, values);
    const QString path = filePath(application);
    if (!makeWritable(path))
        return false;
    QStringList removedKeys; // as QSettings names them: "section/key", or "section" for all of it
    for (const SettingsValue& gone : removed) {
        removedKeys.append(gone.key.isEmpty() ? encodeSectionName(gone.section)
                                              : groupKey(gone.section, gone.key));
    }
    QStringList keys; // every key the rewrite touches, for putting back should it fail
    {
        const QSettings settings(path, QSettings::IniFormat);
        for (const QString& key : settings.allKeys()) {
            if (std::any_of(removedKeys.begin(), removedKeys.end(), [&](const QString& gone) {
                    return key == gone || key.startsWith(gone + u'/');
                })) {
                keys.append(key);
            }
        }
    }
    qint64 newBytes = 0;
    QStringList written;
    for (const SettingsValue& v : values) {
        written.append(groupKey(v.section, v.key));
        newBytes += (written.back() + v.value).toUtf8().size();
        if (!keys.contains(written.back()))
            keys.append(written.back());
    }
    return rewrite(path, keys, newBytes, [&](QSettings& settings) {
        for (const QString& gone : removedKeys)
            settings.remove(gone);
        for (qsizetype i = 0; i < values.size(); ++i)
            settings.setValue(written[i], values[i].value);
    });
}

// Each settings key is a key or a section; deleting what does not exist writes nothing.
bool SettingsStore::remove(const QString& path, const QStringList& settingsKeys) const
{
    if (!QFileInfo::exists(path))
        return true;
    QStringList keys; // every key that goes, for putting back should the rewrite fail
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const QString& settingsKey : settingsKeys) {
            if (settings.contains(settingsKey))
                keys.append(settingsKey);
            settings.beginGroup(settingsKey);
            for (const QString& key : settings.allKeys())
                keys.append(settingsKey + u'/' + key);
            settings.endGroup();
        }
    }
    if (keys.isEmpty())
        return true;
    if (!makeWritable(path))
        return false;
    return rewrite(path, keys, 0, [&](QSettings& settings) {
        for (const QString& settingsKey : settingsKeys)
            settings.remove(settingsKey);
    });
}

// QSettings rewrites the whole file and drops whatever it could not parse, and every comment. Such
// a file is copied aside first ("<name>.ini.unlesbar-<stamp>" or "<name>.ini.kommentare-<stamp>");
// when no copy can be made the write is skipped, so what the user wrote is never lost.
bool SettingsStore::makeWritable(const QString& path) const
{
    if (!QDir().mkpath(m_directory) || !replaceLink(path))
        return false;
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    file.close();
    const QString reason = copyReason(content);
    if (reason.isEmpty() || hasCopy(path, reason, content))
        return true;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString base = path + u'.' + reason + u'-' + stamp;
    QString copy = base;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = base + u'-' + QString::number(n);
    return PrivateFile::replaceFile(copy, content);
}
