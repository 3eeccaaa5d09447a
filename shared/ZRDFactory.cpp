/*
 * Keeps the registry's entries in a map guarded by a mutex, under a trimmed, lower-cased key, so "
 * Abc " and "ABC" meet in one entry while the listing gives each name as registered.
 */
#include "ZRDFactory.h"

ZRDFactory &ZRDFactory::instance()
{
    static ZRDFactory factory;
    return factory;
}

QString ZRDFactory::key(const QString &name)
{
    return name.trimmed().toLower();
}

bool ZRDFactory::isRegistered(const QString &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.count(key(name)) > 0;
}

bool ZRDFactory::unregisterClass(const QString &name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.erase(key(name)) > 0;
}

QStringList ZRDFactory::registeredNames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QStringList names;
    for (const auto &[k, entry] : m_entries)
        names << entry.name;
    return names;
}
