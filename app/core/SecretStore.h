#pragma once

// Where the program keeps its secrets (the member-service password, the
// proxy password): the desktop keyring, asked through QtKeychain and
// waited for with a time limit. Where no keyring answers, a secret is
// kept in memory for this run only and written nowhere.
//
// A keyring that did not answer is not asked again for a moment
// (RetryAfterMs), so that a missing keyring costs one time limit for a
// burst of reads, not one per value; after that it is asked again. A write
// always asks it: a secret the user gives is lost at the end of the run
// unless the keyring takes it.
//
// Earlier versions kept secrets that no keyring took in an encoded file
// beside the settings ("Tessel.secrets"). The first use of a store moves
// each value of that file to the keyring, or into memory for this run when
// none answers, and then removes the file. A file that cannot be read is
// kept as it is (its secrets are nowhere else), and the notice handler is
// told once, with the file and the cause.
//
// No member logs, shows or returns a secret anywhere but to its caller.

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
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
    // Called once, with a message that names no secret, when the file of
    // earlier versions cannot be read.
    void setNoticeHandler(std::function<void(const QString &)> handler) { m_notice = std::move(handler); }
    // Why the file of earlier versions could not be read ("<path>: <cause>");
    // empty when it was read, or there is none.
    QString oldFileProblem();
    // How long reads leave a keyring alone that did not answer.
    static constexpr int RetryAfterMs = 30000;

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
    // Whether the keyring is to be asked now: one is set, and it answered
    // the last call or that call is RetryAfterMs ago (a clock set back
    // counts as long ago).
    bool keyringWorthAsking() const;
    void noteAnswer(Keyring::Result result);
    void takeOverOldFile();

    QString m_oldFile;
    std::shared_ptr<Keyring> m_keyring;
    // When the keyring last failed to answer; invalid while it answers.
    QDateTime m_keyringSilentSince;
    bool m_oldFileTaken = false;
    QString m_oldFileProblem;
    std::function<void(const QString &)> m_notice;
    QHash<QString, QString> m_thisRun;
};
