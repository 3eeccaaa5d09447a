/*
 * Fetches one data file per symbol through a single loader and turns the results into the closing
 * message. DownloadDataFiles runs the requests one after another and records an outcome for each
 * one it starts, plus a path for each that came back "OK". completionText then works from that
 * record alone: it groups the failures and words the ending by whether some, none or all of them
 * failed. The exact text "OK" is the success mark that the whole file relies on.
 */
#include "DataFileDownload.h"

#include "ExchangeFileCheck.h"
#include "SafeDivide.h"
#include "clsKUDLoader.h"

#include <QDir>
#include <QTimer>

#include <algorithm>

namespace DataFileDownload {

// Symbols not reached after a Cancel have no outcome, so they are not counted as failures.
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

namespace {

// Companies that failed in the same way, in grid order.
struct FailureGroup
{
    QString result;
    DownloadFailure failure;
    QStringList symbols;
};

// Most ways of failing a message lists; the rest are counted.
constexpr int ShownGroups = 20;
// Most symbols named on one line.
constexpr int ShownSymbols = 5;

// Needs a group with at least one symbol, which completionText ensures by creating each group from
// a failed outcome. The single-symbol test comes before the "All" test so that a download of one
// company names it.
QString whoFailed(const FailureGroup &group, qsizetype total)
{
    const qsizetype count = group.symbols.size();
    if (count == 1)
        return group.symbols.first();
    if (count == total)
        return QStringLiteral("All %1 companies").arg(count);
    if (count <= ShownSymbols)
        return group.symbols.mid(0, count - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
            + group.symbols.last();
    // With 8 failures out of 10, five symbols are named, followed by "and 3 more companies".
    return group.symbols.mid(0, ShownSymbols).join(QStringLiteral(", "))
        + QStringLiteral(" and %1 more companies").arg(count - ShownSymbols);
}

} // namespace

QString completionText(const Result &result)
{
    const int failures = result.failureCount();
    if (failures == 0)
        return QStringLiteral("Download completed. Click Yes to update");
    QVector<FailureGroup> groups;
    for (const FileOutcome &outcome : result.outcomes) {
        if (outcome.result == QLatin1String("OK"))
            continue;
        // Both the reason and the cause must match. The group keeps the failure details of its
        // first symbol only, so later members add just their symbol.
        auto same = std::find_if(groups.begin(), groups.end(), [&outcome](const FailureGroup &group) {
            return group.result == outcome.result && group.failure.cause == outcome.failure.cause;
        });
        if (same == groups.end())
            groups.append({outcome.result, outcome.failure, {outcome.symbol}});
        else
            same->symbols << outcome.symbol;
    }

    QString text;
    // The total is the number of requests started, not of symbols ticked: a Cancel during the
    // third of ten that fails only that one reads "1 of 3".
    if (failures == result.outcomes.size())
        text = QStringLiteral("No data file could be downloaded:");
    else
        text = QStringLiteral("Download completed, but %1 of %2 data files could not be downloaded:")
                   .arg(failures)
                   .arg(result.outcomes.size());
    bool transferFailed = false;
    int others = 0;
    for (int g = 0; g < groups.size(); ++g) {
        const FailureGroup &group = groups[g];
        // Counts companies rather than groups: two groups past the limit, with 3 and 1 symbols,
        // add 4.
        if (g >= ShownGroups) {
            others += int(group.symbols.size());
            continue;
        }
        text += QStringLiteral("\r\n  ") + whoFailed(group, result.outcomes.size()) + QStringLiteral(": ")
            + group.result;
        // A group whose transfer did not itself fail has only its reason to show, and does not by
        // itself bring in the address hint at the end.
        if (!group.failure.failed())
            continue;
        transferFailed = true;
        QStringList lines = DownloadFailureText::lines(group.failure, QString());
        if (group.symbols.size() > 1)
            lines.first() += QStringLiteral(" (for %1; each company's address ends in its own ticker)")
                                 .arg(group.symbols.first());
        for (const QString &line : lines)
            text += QStringLiteral("\r\n    ") + line;
    }
    if (others > 0)
        text += QStringLiteral("\r\n  and %1 more companies that could not be downloaded").arg(others);
    if (transferFailed && !result.addressPlace.isEmpty())
        text += QStringLiteral("\r\n\r\n") + result.addressPlace;
    if (failures == result.outcomes.size())
        return text;
    return text + QStringLiteral("\r\n\r\nClick Yes to update the companies whose data files were downloaded.");
}

Result DownloadDataFiles(const QStringList &symbols, const QString &folder, const Login &login,
                         DataFileUpdate::Progress *progress, const QString &statusWord, int timeoutMsec)
{
    Result result;
    result.addressPlace = login.addressPlace;
    clsKUDLoader loader(login.clientKey);
    loader.setTimeout(timeoutMsec);
    // A reply is judged by the exchange-file reader before it is kept, so
    // that the update never applies one that is no data file.
    loader.setDataFileCheck(DownloadedDataFileRefusal);
    // The progress window's Cancel must be pressable while a request runs;
    // the update window itself is disabled meanwhile.
    loader.setAcceptUserInput(progress != nullptr);

    // The stop request is polled while a request runs, so a Cancel ends
    // the request in flight rather than waiting for it.
    QTimer watch;
    watch.setInterval(100);
    // The lambda holds references to the loader and progress, so the timer must not outlive them.
    // It is declared after the loader and is therefore destroyed first.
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
            // The current file is already counted, so with four symbols the bar shows 25 during
            // the first request and 100 during the last.
            progress->setValue(mdlKDFMisc::SafeDivide(double(started), double(total)) * 100.0);
            progress->setStatus(QStringLiteral("Now downloading ") + symbol);
        }
        // The timer runs only around the request, so its tick cannot cancel the loader between two
        // symbols.
        watch.start();
        loader.ImportKUDDatafile(symbol, login.email, login.password, folder, login.urlTemplate);
        watch.stop();
        // An empty result counts as a failure and gets a text, so the closing message has a reason
        // to print.
        const QString outcome = loader.Result().isEmpty() ? QStringLiteral("The download failed") : loader.Result();
        result.outcomes.append({symbol, outcome, loader.failure()});
        if (outcome == QLatin1String("OK"))
            result.delivered.insert(symbol, QDir(folder).filePath(clsKUDLoader::dataFileName(symbol)));
        // Tested after the outcome is stored, so the interrupted request stays in the record. A
        // Cancel during the last symbol also sets the flag.
        if (progress && progress->stopRequested()) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

} // namespace DataFileDownload
