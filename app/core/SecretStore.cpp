#include "SecretStore.h"

#include "IniFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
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
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

std::shared_ptr<JobOutcome> runJob(QKeychain::Job *job, int timeoutMs)
{
    auto outcome = std::make_shared<JobOutcome>();
    job->setAutoDelete(true);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job *j) {
        outcome->finished = true;
        outcome->error = j->error();
        if (auto *reader = qobject_cast<QKeychain::ReadPasswordJob *>(j))
            outcome->text = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

} // namespace

SecretStore::SecretStore(const QString &service, const QString &fallbackFile)
    : m_service(service), m_fallbackFile(fallbackFile)
{
}

SecretStore::KeyringResult SecretStore::keyringWrite(const QString &key, const QString &secret)
{
    if (!m_keyringEnabled || m_keyringFailed || !QCoreApplication::instance())
        return KeyringResult::Unavailable;
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    const auto outcome = runJob(job, m_timeoutMs);
    if (outcome->finished && outcome->error == QKeychain::NoError)
        return KeyringResult::Done;
    m_keyringFailed = true;
    return KeyringResult::Unavailable;
}

SecretStore::KeyringResult SecretStore::keyringRead(const QString &key, QString &secret)
{
    if (!m_keyringEnabled || m_keyringFailed || !QCoreApplication::instance())
        return KeyringResult::Unavailable;
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    const auto outcome = runJob(job, m_timeoutMs);
    if (outcome->finished && outcome->error == QKeychain::NoError) {
        secret = outcome->text;
        return KeyringResult::Done;
    }
    if (outcome->finished && outcome->error == QKeychain::EntryNotFound)
        return KeyringResult::NotFound;
    m_keyringFailed = true;
    return KeyringResult::Unavailable;
}

void SecretStore::keyringRemove(const QString &key)
{
    if (!m_keyringEnabled || m_keyringFailed || !QCoreApplication::instance())
        return;
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    const auto outcome = runJob(job, m_timeoutMs);
    if (!outcome->finished)
        m_keyringFailed = true;
}

bool SecretStore::fileWrite(const QString &key, const QString &secret)
{
    IniFile ini;
    ini.load(m_fallbackFile);
    ini.setValue(secretsSection, key, QString::fromLatin1(secret.toUtf8().toBase64()));
    return ini.save(m_fallbackFile, true);
}

std::optional<QString> SecretStore::fileRead(const QString &key) const
{
    IniFile ini;
    if (!ini.load(m_fallbackFile))
        return std::nullopt;
    const auto encoded = ini.value(secretsSection, key);
    if (!encoded)
        return std::nullopt;
    return QString::fromUtf8(QByteArray::fromBase64(encoded->toLatin1()));
}

void SecretStore::fileRemove(const QString &key)
{
    IniFile ini;
    if (!ini.load(m_fallbackFile) || !ini.contains(secretsSection, key))
        return;
    ini.removeKey(secretsSection, key);
    ini.save(m_fallbackFile, true);
}

SecretStore::Where SecretStore::write(const QString &key, const QString &secret)
{
    if (keyringWrite(key, secret) == KeyringResult::Done) {
        fileRemove(key);
        return Where::Keyring;
    }
    return fileWrite(key, secret) ? Where::File : Where::Nowhere;
}

std::optional<QString> SecretStore::read(const QString &key, Where from)
{
    if (from == Where::Nowhere)
        return std::nullopt;
    // A copy left in the keyring from before a fall-back to the file is
    // stale, so the file alone answers for a secret kept there.
    QString secret;
    if (from == Where::Keyring && keyringRead(key, secret) == KeyringResult::Done)
        return secret;
    return fileRead(key);
}

void SecretStore::remove(const QString &key)
{
    keyringRemove(key);
    fileRemove(key);
}
