/*
 * Stores, reads and removes secrets by key, trying a keyring first for writes and falling back to
 * a hash in memory. Each of these calls first runs the one-time takeover of the old file, so its
 * values are in place before the key is looked at. Keyring calls start an asynchronous job and
 * wait for it in a local event loop, which turns its answer into a plain return value. Those
 * answers also set or clear a shared time stamp that decides whether later reads and removals ask
 * the keyring at all. The notice handler has to be set before the first such call, since the
 * takeover reports a failure only then.
 */
#include "SecretStore.h"

#include "FileCause.h"
#include "IniFile.h"
#include "VB.h"
#include "ZRDClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString secretsSection = QStringLiteral("Secrets");

// Runs a keychain job to its end or to the time limit. The job deletes
// itself when it finishes, also after the time limit has passed; the
// result lands in the shared state, which outlives this call.
struct JobOutcome {
    bool finished = false;
    // Starts as an error, so a job that never reports back cannot pass for a success.
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Callers take the result from the returned state and not from the job, which may already be
// deleted. After a timeout, finished is still false.
std::shared_ptr<JobOutcome> runJob(QKeychain::Job *job, int timeoutMs)
{
    auto outcome = std::make_shared<JobOutcome>();
    job->setAutoDelete(true);
    QEventLoop loop;
    // With the loop as context object, the connection ends when the loop is destroyed. A job that
    // finishes after the time limit therefore never calls quit on a loop that is gone.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job *j) {
        outcome->finished = true;
        outcome->error = j->error();
        if (auto *reader = qobject_cast<QKeychain::ReadPasswordJob *>(j))
            outcome->text = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(). Its quit() would then come before exec() and have no
    // effect, and the loop would run on until the timer. User input is held back during the wait,
    // but other events are still handled, so other code can run before this returns.
    if (!outcome->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

// The desktop's keyring through QtKeychain. Without an application
// object there is no event loop to wait on, and so no keyring.
class DesktopKeyring : public SecretStore::Keyring
{
public:
    explicit DesktopKeyring(const QString &service) : m_service(service) {}

    Result write(const QString &key, const QString &secret) override
    {
        if (!QCoreApplication::instance())
            return Result::Unavailable;
        auto *job = new QKeychain::WritePasswordJob(m_service);
        // Without a keyring backend the job must fail rather than let QtKeychain store the secret
        // in plain settings; the store then keeps it in memory.
        job->setInsecureFallback(false);
        job->setKey(key);
        job->setTextData(secret);
        const auto outcome = runJob(job, timeoutMs);
        return outcome->finished && outcome->error == QKeychain::NoError ? Result::Done : Result::Unavailable;
    }

    Result read(const QString &key, QString &secret) override
    {
        if (!QCoreApplication::instance())
            return Result::Unavailable;
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        job->setInsecureFallback(false);
        job->setKey(key);
        const auto outcome = runJob(job, timeoutMs);
        if (outcome->finished && outcome->error == QKeychain::NoError) {
            secret = outcome->text;
            return Result::Done;
        }
        // A missing entry is still an answer. Reporting it apart from Unavailable keeps the store
        // from treating the keyring as silent.
        if (outcome->finished && outcome->error == QKeychain::EntryNotFound)
            return Result::NotFound;
        return Result::Unavailable;
    }

    Result remove(const QString &key) override
    {
        if (!QCoreApplication::instance())
            return Result::Unavailable;
        auto *job = new QKeychain::DeletePasswordJob(m_service);
        job->setInsecureFallback(false);
        job->setKey(key);
        const auto outcome = runJob(job, timeoutMs);
        if (outcome->finished && outcome->error == QKeychain::NoError)
            return Result::Done;
        if (outcome->finished && outcome->error == QKeychain::EntryNotFound)
            return Result::NotFound;
        return Result::Unavailable;
    }

private:
    // Longest wait for one keyring answer, in milliseconds.
    static constexpr int timeoutMs = 5000;
    QString m_service;
};

} // namespace

// Touches neither the file nor the keyring; that waits for the first use, which leaves time to set
// another keyring or the notice handler.
SecretStore::SecretStore(const QString &service, const QString &oldFile)
    : m_oldFile(oldFile), m_keyring(std::make_shared<DesktopKeyring>(service))
{
}

SecretStore::~SecretStore() = default;

void SecretStore::setKeyring(std::shared_ptr<Keyring> keyring)
{
    m_keyring = std::move(keyring);
    // The silence belonged to the previous keyring; the new one may be asked at once.
    m_keyringSilentSince = QDateTime();
}

void SecretStore::setKeyringEnabled(bool enabled)
{
    if (!enabled)
        setKeyring(nullptr);
}

bool SecretStore::keyringWorthAsking() const
{
    if (!m_keyring)
        return false;
    if (!m_keyringSilentSince.isValid())
        return true;
    // With a failure at 12:00:00, a read at 12:00:10 gives 10000 and is refused, while one at
    // 12:00:30 gives 30000 and goes through. Another failure then starts the wait afresh.
    const qint64 since = m_keyringSilentSince.msecsTo(ZRDClock::now());
    return since < 0 || since >= RetryAfterMs;
}

void SecretStore::noteAnswer(Keyring::Result result)
{
    if (result == Keyring::Result::Unavailable)
        m_keyringSilentSince = ZRDClock::now();
    else
        m_keyringSilentSince = QDateTime();
}

SecretStore::Keyring::Result SecretStore::keyringWrite(const QString &key, const QString &secret)
{
    if (!m_keyring)
        return Keyring::Result::Unavailable;
    Keyring::Result result = m_keyring->write(key, secret);
    // A write has no use for NotFound, so whatever is not Done counts as silence and also holds
    // back the reads that follow.
    if (result != Keyring::Result::Done)
        result = Keyring::Result::Unavailable;
    noteAnswer(result);
    return result;
}

SecretStore::Keyring::Result SecretStore::keyringRead(const QString &key, QString &secret)
{
    if (!keyringWorthAsking())
        return Keyring::Result::Unavailable;
    // The keyring is not null here: keyringWorthAsking() has just checked it.
    const Keyring::Result result = m_keyring->read(key, secret);
    noteAnswer(result);
    return result;
}

void SecretStore::keyringRemove(const QString &key)
{
    if (keyringWorthAsking())
        noteAnswer(m_keyring->remove(key));
}

QString SecretStore::oldFileProblem()
{
    takeOverOldFile();
    return m_oldFileProblem;
}

void SecretStore::takeOverOldFile()
{
    if (m_oldFileTaken)
        return;
    // Set before the work starts, because the keyring writes below run an event loop from which
    // the store may be called again. It also means that a failed read is not retried by this
    // object.
    m_oldFileTaken = true;
    if (m_oldFile.isEmpty() || !QFileInfo::exists(m_oldFile))
        return;
    // Its secrets are nowhere else: a file that cannot be read stays as it
    // is, for a later run to read.
    QFile file(m_oldFile);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A failed open leaves the file closed, while a read that breaks off midway shows only in
    // error(); readAll() returns the bytes it got either way.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        const QString cause = fileDeviceCause(file, FileUse::Read);
        m_oldFileProblem = m_oldFile + QStringLiteral(": ") + cause;
        if (m_notice)
            m_notice(QCoreApplication::translate(
                         "SecretStore",
                         "The passwords that an earlier version kept in %1 cannot be read (%2). The file is left "
                         "as it is: make it readable and start the program again, or enter the passwords again "
                         "under Options, Preferences.")
                         .arg(m_oldFile, cause));
        return;
    }
    // Windows does not delete a file that is still open, so it is closed well before the removal
    // at the end.
    file.close();
    IniFile ini;
    ini.setText(vb::fromCp1252(bytes));
    // One keyring that does not answer costs one time limit, not one per
    // value.
    bool keyringAnswers = true;
    for (const QString &key : ini.keys(secretsSection)) {
        // Values are Base64 over UTF-8: "w6k=" gives the bytes C3 A9, which are "é".
        const QString secret =
            QString::fromUtf8(QByteArray::fromBase64(ini.value(secretsSection, key, QString()).toLatin1()));
        // A key already in memory wins, so a value given while a keyring write was waiting is not
        // replaced by the old one.
        if (secret.isEmpty() || m_thisRun.contains(key))
            continue;
        // With three values and a first write that times out after 5 seconds, the other two go
        // straight to memory, instead of waiting 15 seconds in all.
        if (!keyringAnswers || keyringWrite(key, secret) != Keyring::Result::Done) {
            keyringAnswers = false;
            m_thisRun.insert(key, secret);
        }
    }
    // The file is readable text to anyone who can read it: once read, it
    // goes, kept in the keyring or not.
    QFile::remove(m_oldFile);
}

SecretStore::Where SecretStore::write(const QString &key, const QString &secret)
{
    takeOverOldFile();
    if (keyringWrite(key, secret) == Keyring::Result::Done) {
        // read() looks in memory first, so a copy left from an earlier failed write would hide the
        // new value.
        m_thisRun.remove(key);
        return Where::Keyring;
    }
    m_thisRun.insert(key, secret);
    return Where::ThisRun;
}

std::optional<QString> SecretStore::read(const QString &key, bool askKeyring)
{
    takeOverOldFile();
    if (const auto kept = m_thisRun.constFind(key); kept != m_thisRun.constEnd())
        return *kept;
    QString secret;
    if (askKeyring && keyringRead(key, secret) == Keyring::Result::Done)
        return secret;
    return std::nullopt;
}

bool SecretStore::keptForThisRun(const QString &key)
{
    takeOverOldFile();
    return m_thisRun.contains(key);
}

void SecretStore::remove(const QString &key)
{
    takeOverOldFile();
    m_thisRun.remove(key);
    keyringRemove(key);
}
