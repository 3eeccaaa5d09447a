#pragma once

// The store under the settings object: one per-user settings file in which
// every value is a text under a key path such as "General" or
// "File\RecentFileList" ("\" or "/" between levels). It stands where the
// program once kept its settings key in the system registry; the key paths
// are relative to the program's own root.
//
// Failures are reported only through the results: a read that fails gives
// the caller's default, a write that cannot be stored returns false and
// leaves the stored value as it was. Nothing throws, logs or shows a
// message.

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

class RegistryStore
{
public:
    // The settings file at this path (INI form), e.g. a temporary file in
    // tests.
    explicit RegistryStore(const QString &settingsFile);
    // The per-user settings file of an organisation and application.
    RegistryStore(const QString &organisation, const QString &application);
    ~RegistryStore();
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    QString fileName() const;

    // The stored text, or the default when the key or the value is missing.
    QString ReadRegistryValue(const QString &subKey, const QString &valueName,
                              const QString &defaultValue) const;
    // Stores the text at once. False when the store cannot be written.
    bool WriteRegistryValue(const QString &subKey, const QString &valueName, const QString &value);
    // Deletes a key with every value and key under it: 0 when it was
    // deleted, -1 when it does not exist, 5 (access denied) when the store
    // cannot be written.
    qint32 DeleteRegistryKey(const QString &subKey);
    // Deletes one value; false when it cannot be written.
    bool DeleteRegistryValue(const QString &subKey, const QString &valueName);
    // The names of the values directly under a key.
    QStringList valueNames(const QString &subKey) const;

    // Picks up what another process wrote since the last read.
    void refresh() const;

private:
    static QString group(const QString &subKey);
    std::unique_ptr<QSettings> m_settings;
};
