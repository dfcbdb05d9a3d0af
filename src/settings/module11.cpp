// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/module11.h"

#include "common/app_info.h"
#include "settings/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Application name in the settings store under which every key other than the Run key is kept.
const QString kRegistryApplication = QStringLiteral("Registry");

// Value names of the Run key become file names in the autostart directory, so a name that is
// empty, "." or "..", holds a "/" or holds a NUL is refused; "../x", for example, fails on its
// slash.
bool isUsableFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

// The limit is counted in UTF-8 bytes plus the terminating zero: 1023 bytes fit and 1024 do not,
// and each "ü" counts as two bytes.
bool fitsBuffer(const QString& text)
{
    return text.toUtf8().size() + 1 <= kRegistryBufferSize;
}

} // namespace

Module11::Module11(QString autostartDir, QString configDir)
    : m_autostartDir(std::move(autostartDir))
    , m_store(std::move(configDir))
{
}

QString Module11::defaultAutostartDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart"));
}

QString Module11::autostartEntryPath(const QString& valueName) const
{
    return QDir(m_autostartDir).filePath(valueName + QStringLiteral(".desktop"));
}

bool Module11::isRunKey(const QString& keyPath)
{
    return keyPath.compare(runKeyPath(), Qt::CaseInsensitive) == 0;
}

// Example: CurrentUser (0x80000001) with "Software\Foo" gives the section "80000001\software\foo".
QString Module11::iniSection(RegistryRoot root, const QString& keyPath)
{
    // Registry key and value names do not regard case.
    return QString::number(quint32(root), 16) + u'\\' + keyPath.toLower();
}

bool Module11::ReadRegValue(RegistryRoot root, const QString& keyPath, const QString& valueName,
                            QString& text) const
{
    std::optional<QString> value;
    // The Run key is read from the value's desktop entry, and programOfExecLine turns its Exec
    // line back into the text commandLineText made.
    if (isRunKey(keyPath)) {
        QFile file(autostartEntryPath(valueName));
        // The name is checked before the file is used; a file that cannot be opened leaves `value`
        // empty, so the value reads as missing.
        if (isUsableFileName(valueName) && file.open(QIODevice::ReadOnly)) {
            // An entry the desktop has switched off starts nothing: it counts as missing.
            if (const auto exec = enabledAutostartExec(QString::fromUtf8(file.readAll())))
                value = programOfExecLine(*exec);
        }
    } else {
        value = m_store.find(kRegistryApplication, iniSection(root, keyPath), valueName.toLower());
    }
    // A value too long for the buffer is reported as missing rather than cut short.
    if (!value || !fitsBuffer(*value)) {
        text.clear();
        return false;
    }
    text = *value;
    return true;
}

bool Module11::WriteRegString(RegistryRoot root, const QString& keyPath, const QString& valueName,
                              const QString& text) const
{
    // Value names are lowercased here as in ReadRegValue and deleteRegValue, so any case finds the
    // same key.
    if (!isRunKey(keyPath)) {
        return m_store.setValue(kRegistryApplication, iniSection(root, keyPath),
                                valueName.toLower(), text);
    }
    // mkpath also succeeds when the directory already exists.
    if (!isUsableFileName(valueName) || !QDir().mkpath(m_autostartDir))
        return false;
    // TryExec: once the program is removed, the desktop skips the entry instead of failing to
    // start it at every log-on.
    const auto command = commandOfText(text);
    // TryExec needs the program alone, taken as the first element of the parsed command; when the
    // text's quoting is broken or gives no arguments, the whole text stands as the program.
    const QString program = command && !command->isEmpty() ? command->front() : text;
    const QString entry =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=") +
        valueName +
        QStringLiteral("\nComment=Meters the cost of dial-up and metered connections "
                       "while they run\n"
                       "Comment[de]=Überwacht Wähl- und getaktete Verbindungen und "
                       "zeigt ihre Kosten an\n"
                       "Icon=") +
        applicationId() + QStringLiteral("\nTryExec=") + desktopEntryString(program) +
        QStringLiteral("\nExec=") + execLineForText(text) +
        QStringLiteral("\nTerminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n");
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves the old entry as it was.
    QSaveFile file(autostartEntryPath(valueName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = entry.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Module11::deleteRegValue(RegistryRoot root, const QString& keyPath,
                              const QString& valueName) const
{
    if (isRunKey(keyPath)) {
        if (!isUsableFileName(valueName))
            return false;
        const QString path = autostartEntryPath(valueName);
        // True when the file was removed or was never there; false only when it still exists.
        return QFile::remove(path) || !QFileInfo::exists(path);
    }
    return m_store.removeKey(kRegistryApplication, iniSection(root, keyPath), valueName.toLower());
}
