#include "clsKUDLoader.h"

#include "KUDIndex.h"
#include "VB.h"

#include "Downloader.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace {

// A reply shorter than this is the service's error text, not a file.
constexpr int ErrorReplyLimit = 200;

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// Lines a reader of the older exchange format needs (0 to 615).
constexpr int DataFileLines = 616;

} // namespace

clsKUDLoader::clsKUDLoader(const QString &clientKey)
    : m_clientKey(clientKey)
{
}

QString clsKUDLoader::reasonText(const QString &reason, const QString &symbol)
{
    if (reason == QLatin1String("Bad key"))
        return QStringLiteral("There is a problem with the software download key");
    if (reason == QLatin1String("Email not in database"))
        return QStringLiteral("Bad email address");
    if (reason == QLatin1String("Password does not match"))
        return QStringLiteral("Bad password");
    if (reason == QLatin1String("Ticker not found") && !symbol.isNull())
        return QStringLiteral("Bad Company Ticker ") + symbol;
    if (reason.trimmed().isEmpty())
        return QStringLiteral("The member data service sent an error reply");
    return reason.trimmed();
}

QString clsKUDLoader::dataFileName(const QString &symbol)
{
    QString name = symbol;
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name + QStringLiteral(".KDF");
}

bool clsKUDLoader::looksLikeDataFile(const QByteArray &body)
{
    if (body.contains('\0'))
        return false;
    // Line ends may be CR LF, LF or CR; count the lines a reader would see.
    int lines = 0;
    for (qsizetype i = 0; i < body.size() && lines < DataFileLines; ++i) {
        const char c = body.at(i);
        if (c == '\n' || (c == '\r' && (i + 1 >= body.size() || body.at(i + 1) != '\n')))
            ++lines;
    }
    if (lines < DataFileLines - 1)
        return false;
    qsizetype end = body.indexOf('\n');
    const qsizetype cr = body.indexOf('\r');
    if (end < 0 || (cr >= 0 && cr < end))
        end = cr;
    const QByteArray first = body.left(end).trimmed();
    return !first.isEmpty() && !first.startsWith('<');
}

void clsKUDLoader::cancel()
{
    if (m_active)
        m_active->cancel();
}

qint32 clsKUDLoader::fetch(const QUrl &url, const QString &filled, const QStringList &secrets, QByteArray &body)
{
    body.clear();
    Downloader downloader;
    downloader.setTimeout(m_timeoutMsec);
    downloader.setMaxSize(KUDIndex::MaxFileBytes);
    // requestUrl() has already moved a login to https; a redirect back to
    // plain http of another machine is refused.
    downloader.setPlainHttp(Downloader::PlainHttp::Refuse);
    downloader.setAcceptUserInput(m_acceptUserInput);
    downloader.setSecrets(secrets);
    m_active = &downloader;
    qint32 code = InvalidAddress;
    if (url.isValid()) {
        code = downloader.fetch(url, body);
        m_failure = downloader.failure();
    } else {
        m_failure = Downloader::failureBeforeRequest(Downloader::InvalidAddress, QUrl(filled, QUrl::TolerantMode),
                                                     secrets);
    }
    m_active = nullptr;
    if (code == Downloader::Ok || code == Downloader::Cancelled)
        m_failure = DownloadFailure();
    switch (code) {
    case Downloader::Ok:
    case Downloader::Cancelled:
        return code;
    case Downloader::TooLarge:
    case Downloader::CannotWrite:
    case Downloader::UnsafeTarget:
    case Downloader::Busy:
        return DownloadFailed;
    case Downloader::UnknownProtocol:
        return InvalidAddress;
    default:
        return code; // the codes of the service's table
    }
}

void clsKUDLoader::GetKDFIndex(const QString &strEmail, const QString &strPassword, const QString &strSavePath,
                               const QString &strKUDURL)
{
    m_status = 2;
    m_result.clear();
    m_failure = DownloadFailure();
    if (strEmail.isEmpty()) {
        m_result = QStringLiteral("No email address");
    } else if (strPassword.isEmpty()) {
        m_result = QStringLiteral("No password");
    } else {
        const QString filled = KUDIndex::fillTemplate(strKUDURL, strEmail, strPassword, m_clientKey);
        QByteArray body;
        const qint32 code = fetch(KUDIndex::requestUrl(filled), filled, {strEmail, strPassword, m_clientKey}, body);
        const QString target = KUDIndex::joinPath(strSavePath, QStringLiteral("kdf_index.zip"));
        if (code == Downloader::Cancelled) {
            m_result = QStringLiteral("Download cancelled");
        } else if (code != 0) {
            m_result = KUDIndex::statusText(code);
        } else if (body.size() - 1 < ErrorReplyLimit) {
            // The archive is judged on all but its last byte.
            QFile::remove(target);
            m_result = reasonText(KUDIndex::replyReason(vb::fromCp1252(body.left(body.size() - 1))), QString());
        } else if (!writeWhole(target, body)) {
            m_result = QStringLiteral("Cannot write ") + QStringLiteral("kdf_index.zip");
        } else {
            m_result = QStringLiteral("OK");
        }
    }
    m_status = 0;
}

void clsKUDLoader::ImportKUDDatafile(const QString &strSymbol, const QString &strEmail, const QString &strPassword,
                                     const QString &strKUDPath, const QString &strKUDURL)
{
    m_status = 2;
    m_result.clear();
    m_failure = DownloadFailure();
    if (strSymbol.isEmpty()) {
        m_result = QStringLiteral("No ticker selected to process");
    } else if (strEmail.isEmpty()) {
        m_result = QStringLiteral("No email address");
    } else if (strPassword.isEmpty()) {
        m_result = QStringLiteral("No password");
    } else if (!KUDIndex::isSafeSymbol(strSymbol)) {
        // The symbol comes from the downloaded index and becomes a file name.
        m_result = QStringLiteral("Invalid ticker symbol");
    } else {
        const QString filled = KUDIndex::fillTemplate(strKUDURL, strEmail, strPassword, m_clientKey)
            + QString::fromLatin1(QUrl::toPercentEncoding(strSymbol));
        QByteArray body;
        const qint32 code = fetch(KUDIndex::requestUrl(filled), filled, {strEmail, strPassword, m_clientKey}, body);
        const QString target = KUDIndex::joinPath(strKUDPath, dataFileName(strSymbol));
        if (code == Downloader::Cancelled) {
            m_result = QStringLiteral("Download cancelled");
        } else if (code != 0) {
            m_result = KUDIndex::statusText(code);
        } else {
            const QString text = vb::fromCp1252(body);
            if (text.size() < ErrorReplyLimit) {
                QFile::remove(target);
                m_result = reasonText(KUDIndex::replyReason(text), strSymbol);
            } else if (!looksLikeDataFile(body)) {
                // A long reply that is no data file (an error page the
                // service sent with a success status) must not be imported.
                QFile::remove(target);
                m_result = QStringLiteral("The member data service did not send a data file for ") + strSymbol;
            } else if (!writeWhole(target, body)) {
                m_result = QStringLiteral("Cannot write the data file of ") + strSymbol;
            } else {
                m_result = QStringLiteral("OK");
            }
        }
    }
    m_status = 0;
}
