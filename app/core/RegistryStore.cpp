#include "RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (!m_settings->contains(key))
        return defaultValue;
    const QVariant v = m_settings->value(key);
    // A hand-edited file may hold an unquoted "a,b", which the INI form
    // reads as a list: give the text back as it was written.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool RegistryStore::prepareFile()
{
    const QString path = m_settings->fileName();
    if (QFileInfo::exists(path))
        return true;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return false;
        // The folder the settings need is the program's own: nobody else
        // lists it.
        ::chmod(QFile::encodeName(folder).constData(), S_IRWXU);
    }
    // Made owner-only before a byte is in it; a rewrite through a saving
    // file keeps the mode of the file it replaces.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

bool RegistryStore::store()
{
    m_pending = false;
    if (!prepareFile())
        return false;
    m_settings->sync();
    ++m_syncs;
    return m_settings->status() == QSettings::NoError;
}

bool RegistryStore::WriteRegistryValue(const QString &subKey, const QString &valueName,
                                       const QString &value)
{
    if (!prepareFile() || !m_settings->isWritable())
        return false;
    m_settings->setValue(group(subKey) + QLatin1Char('/') + valueName, value);
    if (m_batchDepth > 0) {
        m_pending = true;
        return true;
    }
    return store();
}

qint32 RegistryStore::DeleteRegistryKey(const QString &subKey)
{
    const QString g = group(subKey);
    if (g.isEmpty())
        return -1;
    m_settings->beginGroup(g);
    const bool exists = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    if (!exists)
        return -1;
    if (!m_settings->isWritable())
        return 5;
    m_settings->remove(g);
    if (m_batchDepth > 0) {
        m_pending = true;
        return 0;
    }
    return store() ? 0 : 5;
}

bool RegistryStore::DeleteRegistryValue(const QString &subKey, const QString &valueName)
{
    if (!m_settings->isWritable())
        return false;
    m_settings->remove(group(subKey) + QLatin1Char('/') + valueName);
    if (m_batchDepth > 0) {
        m_pending = true;
        return true;
    }
    return store();
}

QStringList RegistryStore::valueNames(const QString &subKey) const
{
    m_settings->beginGroup(group(subKey));
    const QStringList names = m_settings->childKeys();
    m_settings->endGroup();
    return names;
}

void RegistryStore::refresh() const
{
    // A sync would also store what a batch still collects, and would make
    // a missing file.
    if (m_pending || !QFileInfo::exists(m_settings->fileName()))
        return;
    m_settings->sync();
}

bool RegistryStore::fileExists() const
{
    return QFileInfo::exists(m_settings->fileName());
}

RegistryStore::Batch::Batch(RegistryStore &store) : m_store(store)
{
    ++m_store.m_batchDepth;
}

RegistryStore::Batch::~Batch()
{
    commit();
}

bool RegistryStore::Batch::commit()
{
    if (m_done)
        return true;
    m_done = true;
    if (--m_store.m_batchDepth > 0 || !m_store.m_pending)
        return true;
    return m_store.store();
}
