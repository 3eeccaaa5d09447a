#pragma once

// Where the program keeps its secrets (the member-service password, the
// proxy password): the desktop keyring, asked through QtKeychain and
// waited for with a time limit. Where no keyring answers, a secret is
// kept in memory for this run only and written nowhere.
//
// Earlier versions kept secrets that no keyring took in an encoded file
// beside the settings ("Tessel.secrets"). The first use of a store moves
// each value of that file to the keyring, or into memory for this run when
// none answers, and then removes the file.
//
// No member logs, shows or returns a secret anywhere but to its caller.

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class SecretStore
{
public:
    enum class Where { Keyring, ThisRun };

    // What the store asks of a keyring. The desktop's keyring is the
    // default; tests give one of their own.
    class Keyring
    {
    public:
        enum class Result { Done, NotFound, Unavailable };
        virtual ~Keyring() = default;
        virtual Result write(const QString &key, const QString &secret) = 0;
        virtual Result read(const QString &key, QString &secret) = 0;
        virtual Result remove(const QString &key) = 0;
    };

    // service: the keyring's service name; oldFile: where earlier versions
    // kept the secrets that no keyring took.
    SecretStore(const QString &service, const QString &oldFile);
    ~SecretStore();

    // The keyring asked; nullptr: none answers.
    void setKeyring(std::shared_ptr<Keyring> keyring);
    // Tests and machines without a desktop session turn the keyring off;
    // every secret then lives for the run only.
    void setKeyringEnabled(bool enabled);
    QString oldFile() const { return m_oldFile; }

    // Stores the secret in the keyring when it answers (Keyring), else
    // keeps it for this run (ThisRun).
    Where write(const QString &key, const QString &secret);
    // The secret kept for this run, else the keyring's when askKeyring;
    // nothing when neither has it.
    std::optional<QString> read(const QString &key, bool askKeyring);
    // True when the secret lives in memory only.
    bool keptForThisRun(const QString &key);
    // Removes the secret from memory and from the keyring.
    void remove(const QString &key);

private:
    Keyring::Result keyringWrite(const QString &key, const QString &secret);
    Keyring::Result keyringRead(const QString &key, QString &secret);
    void keyringRemove(const QString &key);
    void takeOverOldFile();

    QString m_oldFile;
    std::shared_ptr<Keyring> m_keyring;
    // Once the keyring failed to answer, this object stops asking it, so a
    // missing keyring costs one time limit, not one per value.
    bool m_keyringFailed = false;
    bool m_oldFileTaken = false;
    QHash<QString, QString> m_thisRun;
};
