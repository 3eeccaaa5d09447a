/*
 * Asks the member data service for one file per call, judges what came back and stores it only
 * when it passes. Both requests take the same path: check the arguments, fill the address
 * template, run fetch(), then either refuse the body through refuseReply() or store it through
 * writeWhole(). They share m_status, m_result and m_failure and reset them at the start, so a
 * caller has to read the outcome before the next request. fetch() sets or clears m_failure, which
 * is why refuseReply() must come after it.
 */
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
    // QSaveFile collects the bytes in a temporary file and puts it in place of the old one in
    // commit(), so a failure on the way leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The count written needs no test here: after a failed write, commit() discards the temporary
    // file and returns false.
    file.write(bytes);
    return file.commit();
}

} // namespace

clsKUDLoader::clsKUDLoader(const QString &clientKey)
    : m_clientKey(clientKey)
{
}

bool clsKUDLoader::isServiceReason(const QString &reason)
{
    // The match is exact and case-sensitive. An empty reason, which is what a reply without a
    // colon gives, matches none of these.
    return reason == QLatin1String("Bad key") || reason == QLatin1String("Email not in database")
        || reason == QLatin1String("Password does not match") || reason == QLatin1String("Ticker not found");
}

QString clsKUDLoader::reasonText(const QString &reason, const QString &symbol)
{
    if (reason == QLatin1String("Bad key"))
        return QStringLiteral("There is a problem with the software download key");
    if (reason == QLatin1String("Email not in database"))
        return QStringLiteral("Bad email address");
    if (reason == QLatin1String("Password does not match"))
        return QStringLiteral("Bad password");
    // A null symbol means that the request was for no single company, as in GetKDFIndex(); the
    // reason then falls through to the general message.
    if (reason == QLatin1String("Ticker not found") && !symbol.isNull())
        return QStringLiteral("Bad Company Ticker ") + symbol;
    // Anything else a server sends may be anything, the request included.
    return QStringLiteral("The member data service sent an error reply");
}

void clsKUDLoader::refuseReply(const QUrl &url, const QStringList &secrets, const QString &target,
                               const QString &what, const QString &detail)
{
    // The result is ignored because there is often no earlier file to remove. Failed transfers and
    // cancels do not come through here, so they leave an earlier file in place.
    QFile::remove(target);
    m_failure = Downloader::failureOfReply(url, secrets, what, detail);
}

namespace {

// What a short reply is: the service's own error text when it is one of
// those the service defines, else the kind of reply, in our words.
QString shortReplyKind(const QString &reason, const QByteArray &body, const QString &expected)
{
    // "Bad key: 1234" arrives here as "Bad key" and is quoted; the rest of the reply is left out.
    if (clsKUDLoader::isServiceReason(reason))
        return QStringLiteral("the service's own error text \"%1\"").arg(reason);
    return DownloadFailureText::replyKind(body, expected);
}

} // namespace

QString clsKUDLoader::dataFileName(const QString &symbol)
{
    QString name = symbol;
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name + QStringLiteral(".KDF");
}

void clsKUDLoader::cancel()
{
    // m_active is set only while fetch() is waiting, so this call has to come from an event
    // handled during that wait.
    if (m_active)
        m_active->cancel();
}

qint32 clsKUDLoader::fetch(const QUrl &url, const QString &filled, const QStringList &secrets, QByteArray &body)
{
    body.clear();
    Downloader downloader;
    downloader.setTimeout(m_timeoutMsec);
    downloader.setSilenceTimeout(m_silenceMsec);
    // A body over this limit ends as TooLarge, which the switch below turns into DownloadFailed.
    downloader.setMaxSize(KUDIndex::MaxFileBytes);
    // requestUrl() has already moved a login to https; a redirect back to
    // plain http of another machine is refused.
    downloader.setPlainHttp(Downloader::PlainHttp::Refuse);
    downloader.setAcceptUserInput(m_acceptUserInput);
    downloader.setSecrets(secrets);
    // This points to a local object, so it must be cleared again before the function returns; a
    // later cancel() would otherwise use a destroyed downloader.
    m_active = &downloader;
    // This value stands when the address is invalid and no request is made; it then leaves through
    // the default case unchanged.
    qint32 code = InvalidAddress;
    if (url.isValid()) {
        code = downloader.fetch(url, body);
        m_failure = downloader.failure();
    } else {
        // An invalid url has no address left to show, so the failure is built from the filled
        // text, with the secrets passed along because that text contains them.
        m_failure = Downloader::failureBeforeRequest(Downloader::InvalidAddress, QUrl(filled, QUrl::TolerantMode),
                                                     secrets);
    }
    m_active = nullptr;
    // A cancel is the user's own doing and is reported through the result text alone, so it leaves
    // no failure behind.
    if (code == Downloader::Ok || code == Downloader::Cancelled)
        m_failure = DownloadFailure();
    // The callers look codes up with KUDIndex::statusText(), so the downloader's own codes are
    // folded into those this class defines before they leave.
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
    // The transfer runs a local event loop, so other code can see this 2 and the empty result
    // while the request is still going on.
    m_status = 2;
    m_result.clear();
    m_failure = DownloadFailure();
    if (strEmail.isEmpty()) {
        m_result = QStringLiteral("No email address");
    } else if (strPassword.isEmpty()) {
        m_result = QStringLiteral("No password");
    } else {
        const QString filled = KUDIndex::fillTemplate(strKUDURL, strEmail, strPassword, m_clientKey);
        const QUrl url = KUDIndex::requestUrl(filled);
        const QStringList secrets{strEmail, strPassword, m_clientKey};
        QByteArray body;
        const qint32 code = fetch(url, filled, secrets, body);
        const QString target = KUDIndex::joinPath(strSavePath, QStringLiteral("kdf_index.zip"));
        const QString expected = QStringLiteral("index archive");
        if (code == Downloader::Cancelled) {
            m_result = QStringLiteral("Download cancelled");
        } else if (code != 0) {
            m_result = KUDIndex::statusText(code);
        } else if (body.size() - 1 < ErrorReplyLimit) {
            // The archive is judged on all but its last byte.
            const QString reason = KUDIndex::replyReason(vb::fromCp1252(body.left(body.size() - 1)));
            // An index reply of up to 200 bytes ends here: 200 - 1 = 199 is below the limit, while
            // 201 - 1 = 200 goes on to the signature test. An empty body gives -1 and an empty
            // reason, and so the general message.
            m_result = reasonText(reason, QString());
            refuseReply(url, secrets, target, shortReplyKind(reason, body, expected));
        } else if (!body.startsWith("PK")) {
            // Every ZIP archive begins with its signature "PK".
            m_result = QStringLiteral("The member data service did not send the company list");
            refuseReply(url, secrets, target, DownloadFailureText::replyKind(body, expected));
        } else if (!writeWhole(target, body)) {
            // The reply itself was good, so m_failure stays empty and an earlier archive is kept.
            m_result = QStringLiteral("Cannot write ") + QStringLiteral("kdf_index.zip");
        } else {
            m_result = QStringLiteral("OK");
        }
    }
    // No branch above returns early, so the status always drops back to 0 here, whatever the
    // outcome.
    m_status = 0;
}

void clsKUDLoader::ImportKUDDatafile(const QString &strSymbol, const QString &strEmail, const QString &strPassword,
                                     const QString &strKUDPath, const QString &strKUDURL)
{
    m_status = 2;
    m_result.clear();
    m_failure = DownloadFailure();
    // The first check that fails decides the message, and none of these cases sends a request.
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
        // The symbol is added after the template is filled, so it is never searched for
        // placeholders. Encoding keeps it one value: "^DJI" is sent as "%5EDJI".
        const QString filled = KUDIndex::fillTemplate(strKUDURL, strEmail, strPassword, m_clientKey)
            + QString::fromLatin1(QUrl::toPercentEncoding(strSymbol));
        const QUrl url = KUDIndex::requestUrl(filled);
        const QStringList secrets{strEmail, strPassword, m_clientKey};
        QByteArray body;
        const qint32 code = fetch(url, filled, secrets, body);
        const QString target = KUDIndex::joinPath(strKUDPath, dataFileName(strSymbol));
        const QString expected = QStringLiteral("data file");
        if (code == Downloader::Cancelled) {
            m_result = QStringLiteral("Download cancelled");
        } else if (code != 0) {
            m_result = KUDIndex::statusText(code);
        } else {
            const QString text = vb::fromCp1252(body);
            const QString notData = QStringLiteral("The member data service did not send a data file for ") + strSymbol;
            // Filled inside the condition further down, so the check runs once and its sentence is
            // still there to pass on as the detail.
            QString refusal;
            // The whole text counts here, unlike in GetKDFIndex(): 199 characters are a short
            // reply, 200 go on to the next checks.
            if (text.size() < ErrorReplyLimit) {
                const QString reason = KUDIndex::replyReason(text);
                // The symbol is known not to be empty by now, so "Ticker not found" for ABC
                // becomes "Bad Company Ticker ABC".
                m_result = reasonText(reason, strSymbol);
                refuseReply(url, secrets, target, shortReplyKind(reason, body, expected));
            } else if (DownloadFailureText::isHtmlPage(body)) {
                // An error page the service sent with a success status.
                m_result = notData;
                refuseReply(url, secrets, target, DownloadFailureText::replyKind(body, expected));
            } else if (m_dataFileCheck && !(refusal = m_dataFileCheck(body)).isEmpty()) {
                // A long reply that is no data file is never opened or
                // applied as one.
                m_result = notData;
                refuseReply(url, secrets, target, DownloadFailureText::replyKind(body, QStringLiteral("KDF data file")),
                            refusal);
            } else if (!writeWhole(target, body)) {
                m_result = QStringLiteral("Cannot write the data file of ") + strSymbol;
            } else {
                m_result = QStringLiteral("OK");
            }
        }
    }
    m_status = 0;
}
