/*
 * Keeps text values in an INI file through one QSettings, opened by path or by organisation and
 * application. Key paths go through group() first, so that different spellings of a path reach the
 * same key. Changes are followed by sync(), and status() then decides the result.
 */
#include "RegistryStore.h"

#include <QSettings>

RegistryStore::RegistryStore(const QString &settingsFile)
    : m_settings(std::make_unique<QSettings>(settingsFile, QSettings::IniFormat))
{
}

RegistryStore::RegistryStore(const QString &organisation, const QString &application)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             organisation, application))
{
}

RegistryStore::~RegistryStore() = default;

QString RegistryStore::fileName() const
{
    return m_settings->fileName();
}

QString RegistryStore::group(const QString &subKey)
{
    // "\File\RecentFileList\" becomes "File/RecentFileList". The outer slashes go because the
    // callers add the one before the value name themselves.
    QString g = subKey;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    while (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

QString RegistryStore::ReadRegistryValue(const QString &subKey, const QString &valueName,
                                         const QString &defaultValue) const
{
    const QString key = group(subKey) + QLatin1Char('/') + valueName;
    // Tells a missing value from a stored empty text, which is given back as empty and not as the
    // default.
    if (!m_settings->contains(key))
        return defaultValue;
    const QVariant v = m_settings->value(key);
    // A hand-edited file may hold an unquoted "a,b", which the INI form
    // reads as a list: give the text back as it was written.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool RegistryStore::WriteRegistryValue(const QString &subKey, const QString &valueName,
                                       const QString &value)
{
    // Checked before setValue, which changes the values in memory even when the file cannot be
    // written; later reads would then give the refused text.
    if (!m_settings->isWritable())
        return false;
    m_settings->setValue(group(subKey) + QLatin1Char('/') + valueName, value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

qint32 RegistryStore::DeleteRegistryKey(const QString &subKey)
{
    const QString g = group(subKey);
    // QSettings takes the removal of an empty key at the top level as the removal of everything,
    // so an empty path must stop here.
    if (g.isEmpty())
        return -1;
    m_settings->beginGroup(g);
    // allKeys() looks through all levels, so a key that holds only other keys exists too. This
    // comes before the write check: a missing key gives -1 even in a read-only file.
    const bool exists = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    if (!exists)
        return -1;
    if (!m_settings->isWritable())
        return 5;
    m_settings->remove(g);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError ? 0 : 5;
}

bool RegistryStore::DeleteRegistryValue(const QString &subKey, const QString &valueName)
{
    if (!m_settings->isWritable())
        return false;
    // Removing a name that is not stored is no error, so that gives true as well.
    m_settings->remove(group(subKey) + QLatin1Char('/') + valueName);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QStringList RegistryStore::valueNames(const QString &subKey) const
{
    // The group is a state of the shared QSettings: without the matching endGroup, later calls
    // would look for their keys below it.
    m_settings->beginGroup(group(subKey));
    const QStringList names = m_settings->childKeys();
    m_settings->endGroup();
    return names;
}

void RegistryStore::refresh() const
{
    m_settings->sync();
}
