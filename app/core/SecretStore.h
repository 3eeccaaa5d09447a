#pragma once

// Where the program keeps its secrets (the member-service password, the
// proxy password): the desktop keyring, asked through QtKeychain and
// waited for with a time limit; where no keyring answers, a file readable
// by its owner only. The file only keeps the secret out of the settings
// file and away from other users: its content is encoded, not enciphered.
//
// No member logs, shows or returns a secret anywhere but to its caller.

#include <QString>

#include <optional>

class SecretStore
{
public:
    enum class Where { Nowhere, Keyring, File };

    // service: the keyring's service name; fallbackFile: the owner-only
    // file used when no keyring answers.
    SecretStore(const QString &service, const QString &fallbackFile);

    // Tests and machines without a desktop session turn the keyring off;
    // every secret then goes to the file.
    void setKeyringEnabled(bool enabled) { m_keyringEnabled = enabled; }
    bool keyringEnabled() const { return m_keyringEnabled; }
    // Longest wait for one keyring answer, in milliseconds.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    QString fallbackFile() const { return m_fallbackFile; }

    // Stores the secret: in the keyring when it answers (any copy in the
    // file is then removed), else in the file. Nowhere when neither could
    // store it.
    Where write(const QString &key, const QString &secret);
    // The secret from where write() put it: from the keyring (else from
    // the file) or from the file alone; nothing when it is not there.
    std::optional<QString> read(const QString &key, Where from);
    // Removes the secret from both places.
    void remove(const QString &key);

private:
    enum class KeyringResult { Done, NotFound, Unavailable };
    KeyringResult keyringWrite(const QString &key, const QString &secret);
    KeyringResult keyringRead(const QString &key, QString &secret);
    void keyringRemove(const QString &key);

    bool fileWrite(const QString &key, const QString &secret);
    std::optional<QString> fileRead(const QString &key) const;
    void fileRemove(const QString &key);

    QString m_service;
    QString m_fallbackFile;
    bool m_keyringEnabled = true;
    // Once the keyring failed to answer, this object stops asking it, so a
    // missing keyring costs one time limit, not one per value.
    bool m_keyringFailed = false;
    int m_timeoutMs = 5000;
};
