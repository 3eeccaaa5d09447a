#include "DataFileDownload.h"

#include "SafeDivide.h"
#include "clsKUDLoader.h"

#include <QDir>
#include <QTimer>

namespace DataFileDownload {

int Result::failureCount() const
{
    int failures = 0;
    for (const FileOutcome &outcome : outcomes)
        failures += outcome.result == QLatin1String("OK") ? 0 : 1;
    return failures;
}

QString credentialsMessage()
{
    return QStringLiteral("TARN logon credentials incomplete.") + QLatin1Char('\r')
        + QStringLiteral("Close the Update window then ") + QLatin1Char('\r')
        + QStringLiteral("Select Options > Preferences from the top menu.");
}

QString completionText(const Result &result)
{
    const int failures = result.failureCount();
    if (failures == 0)
        return QStringLiteral("Download completed. Click Yes to update");
    QString text;
    if (failures == result.outcomes.size())
        text = QStringLiteral("No data file could be downloaded:");
    else
        text = QStringLiteral("Download completed, but %1 of %2 data files could not be downloaded:")
                   .arg(failures)
                   .arg(result.outcomes.size());
    for (const FileOutcome &outcome : result.outcomes) {
        if (outcome.result != QLatin1String("OK"))
            text += QStringLiteral("\r\n  ") + outcome.symbol + QStringLiteral(": ") + outcome.result;
    }
    if (failures == result.outcomes.size())
        return text;
    return text + QStringLiteral("\r\n\r\nClick Yes to update the companies whose data files were downloaded.");
}

Result DownloadDataFiles(const QStringList &symbols, const QString &folder, const Login &login,
                         DataFileUpdate::Progress *progress, const QString &statusWord, int timeoutMsec)
{
    Result result;
    clsKUDLoader loader(login.clientKey);
    loader.setTimeout(timeoutMsec);
    // The progress window's Cancel must be pressable while a request runs;
    // the update window itself is disabled meanwhile.
    loader.setAcceptUserInput(progress != nullptr);

    // The stop request is polled while a request runs, so a Cancel ends
    // the request in flight rather than waiting for it.
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (progress && progress->stopRequested())
            loader.cancel();
    });

    const int total = int(symbols.size());
    int started = 0;
    for (const QString &symbol : symbols) {
        ++started;
        if (progress) {
            progress->setStatus(statusWord + QStringLiteral("  (") + symbol + QLatin1Char(')'));
            progress->setValue(mdlKDFMisc::SafeDivide(double(started), double(total)) * 100.0);
            progress->setStatus(QStringLiteral("Now downloading ") + symbol);
        }
        watch.start();
        loader.ImportKUDDatafile(symbol, login.email, login.password, folder, login.urlTemplate);
        watch.stop();
        const QString outcome = loader.Result().isEmpty() ? QStringLiteral("The download failed") : loader.Result();
        result.outcomes.append({symbol, outcome});
        if (outcome == QLatin1String("OK"))
            result.delivered.insert(symbol, QDir(folder).filePath(clsKUDLoader::dataFileName(symbol)));
        if (progress && progress->stopRequested()) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

} // namespace DataFileDownload
