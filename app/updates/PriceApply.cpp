/*
 * Stores the ticked rows of the price grid through the loader and turns the outcome into the run's
 * log and closing message. ApplyPriceUpdates writes in batches and fills a RunResult and one text
 * line per row it met. WriteUpdateLogTable then queries the stored companies, so it has to come
 * after the run to show the new prices. logLines joins these parts and hands them line by line to
 * a sink, which writeLog supplies when the text goes to disk. failureLine words a failure for both
 * the log and the message.
 */
#include "PriceApply.h"

#include "PriceFile.h"
#include "VB.h"
#include "ZRDLogFile.h"
#include "ZRDCompany.h"
#include "ZRDDB.h"
#include "ZRDListResult.h"
#include "zrdLoader.h"

#include <QHash>

namespace PriceApply {

namespace {

// Rows are written in batches, each one transaction, so that a long run
// does not wait for the disk after every company; a cancel or the end of
// the run commits what is pending.
constexpr int kBatchRows = 500;

// Cuts as well as pads, so that a long company name cannot push the later columns out of line.
QString left(const QString &text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// Pads in front, so that prices end in the same column: "12.50" in a width of 10 gets five blanks
// before it.
QString right(const QString &text, int width)
{
    return text.left(width).rightJustified(width, QLatin1Char(' '));
}

QString tableLine(const QString &name, const QString &symbol, const QString &exchange, const QString &updated,
                  const QString &price, const QString &high, const QString &low, const QString &alert)
{
    // Each line comes to 115 characters: 88 up to the end of the low price, two blanks and 25 for
    // the alert. The captions go through here too, so a changed width moves headings and figures
    // together.
    return left(name, 25) + u' ' + left(symbol, 7) + u' ' + left(exchange, 10) + u' ' + left(updated, 10) + u' '
        + right(price, 10) + u' ' + right(high, 10) + u' ' + right(low, 10) + QStringLiteral("  ") + left(alert, 25);
}

} // namespace

RunResult ApplyPriceUpdates(const QVector<UpdateGridRow> &rows, zrdLoader &loader, ZRDCompany *openCompany,
                            const QDateTime &today, QStringList &rowLines, const RunHooks &hooks)
{
    using namespace PriceGrid;
    RunResult result;
    int ticked = 0;
    for (const UpdateGridRow &row : rows)
        ticked += row.ticked ? 1 : 0;
    // With nothing ticked the run ends before a transaction is opened, and rowLines gets no lines
    // at all. It also keeps the percentage below from dividing by 0.
    if (ticked == 0)
        return result;

    // 0 stands for no open company, or one whose identifier is still 0; the openID > 0 test below
    // then keeps a grid row with identifier 0 from matching it.
    const qint32 openID = openCompany ? openCompany->lngCompanyID : 0;
    // Per row: 0 not updated, 1 written (pending its batch), 2 confirmed.
    QVector<char> state(rows.size(), 0);
    QVector<int> pending;
    // What was written for the open company, given to it once stored.
    struct OpenWrite { int row; float price; QDateTime date; float high; float low; };
    // Held back until the batches are committed: a price given to the open company at once would
    // stay in memory even if its commit failed.
    QVector<OpenWrite> openRows;
    int processed = 0; // rows met, the last one included

    ZRDDB &db = loader.database();
    auto batch = std::make_unique<ZRDDBTransaction>(db);
    // The first cause the database gave for a price it did not store.
    const auto noteFailure = [&] {
        if (result.failure.isEmpty())
            result.failure = db.errorDescription();
    };
    // Settles the rows of the current batch together: a failed commit puts all of them back to 0,
    // so they are logged as not updated although the loader had accepted each one. Without an
    // active transaction there is nothing to commit, and the accepted rows count as confirmed.
    auto commitPending = [&]() {
        const bool ok = !batch->isActive() || batch->commit();
        for (int r : std::as_const(pending))
            state[r] = ok ? 2 : 0;
        if (!ok && !pending.isEmpty())
            noteFailure();
        pending.clear();
    };

    // Rows mostly share a handful of dates; each text is read once.
    QHash<QString, QDateTime> dates;
    for (int r = 0; r < rows.size(); ++r) {
        const UpdateGridRow &row = rows[r];
        processed = r + 1;
        if (!row.ticked || row.cells.size() < ColumnCount)
            continue;
        ++result.selected;
        const QStringList &c = row.cells;
        // The cache keeps what the parser returned, valid or not; the fallback to today is applied
        // to the copy in date, for each row that needs it.
        auto known = dates.constFind(c[colDate]);
        if (known == dates.constEnd())
            known = dates.insert(c[colDate], parseGridDate(c[colDate]));
        QDateTime date = known.value();
        if (!date.isValid())
            date = QDateTime(today.date(), QTime(0, 0));
        const std::optional<double> id = vb::toNumber(c[colCompanyID]);
        const std::optional<double> price = vb::toNumber(c[colPrice]);
        if (id && *id > -1 && price) {
            // selected already counts this row, so of 3 ticked rows the first reports 33 and the
            // last 99; 100 is not reported from here.
            if (hooks.progress)
                hooks.progress(QStringLiteral("Updating ") + c[colCompany], 99 * result.selected / ticked);
            const std::optional<qint32> companyID = vb::clng(*id);
            // The test against 0 below is made on the single-precision value that is stored: 1E-50
            // is above 0 as a double but too small for a float, so the row is not written.
            const std::optional<float> p = vb::csng(*price);
            const std::optional<double> high = vb::toNumber(c[colHigh]);
            const std::optional<double> low = vb::toNumber(c[colLow]);
            // A price of 0 or below is no price: it would also turn the
            // stored price-earnings ratio round.
            if (companyID && p && *p > 0 && high && low) {
                const float h = float(*high);
                const float l = float(*low);
                if (loader.Access_UpdateCompanyPrice(*companyID, *p, date, h, l)) {
                    state[r] = 1;
                    pending.append(r);
                    if (openID > 0 && *companyID == openID)
                        openRows.append({r, *p, date, h, l});
                } else if (!db.errorDescription().isEmpty()) {
                    noteFailure();
                    // A library that takes no more writes (this write found
                    // it damaged) refuses every later row the same way: the
                    // run ends with its reason.
                    if (const QString refusal = db.writeRefusal(); !refusal.isEmpty()) {
                        // Replaces a cause noted for an earlier row. The commit after the loop
                        // cannot overwrite it, since noteFailure leaves a failure that is already
                        // set.
                        result.failure = refusal;
                        result.refused = true;
                        // Every row keeps its line and every ticked one
                        // its count: none of them was left out by choice.
                        result.selected = ticked;
                        // Makes the closing loop cover the rows that were never reached. A cancel
                        // leaves processed at the row in hand instead, so later rows get no line.
                        processed = int(rows.size());
                        break;
                    }
                }
            }
        }
        // Counts accepted rows, not rows met. The commit has to come first: the assignment builds
        // the new transaction before it destroys the old one.
        if (pending.size() >= kBatchRows) {
            commitPending();
            batch = std::make_unique<ZRDDBTransaction>(db);
        }
        if (hooks.cancelled && hooks.cancelled()) {
            result.cancelled = true;
            break;
        }
    }
    // Reached after a full run, a cancel and a refusal alike, and settles the last, partly filled
    // batch: 1200 accepted rows are committed as 500, 500 and 200.
    commitPending();
    batch.reset();

    // Goes in row order, so if two confirmed rows name the open company, the later one decides its
    // price and date.
    for (const OpenWrite &w : std::as_const(openRows)) {
        if (state[w.row] != 2)
            continue;
        // Must run before the two assignments below. It moves the price-earnings ratio and the
        // monthly price, but widens the 52-week figures from the company's old ones; these are
        // then replaced by the row's own, stretched to hold the price. A price of 12 with a high
        // of 10 and a low of 5 gives 12 and 5.
        PriceFile::updateCompanyPrice(*openCompany, w.price, w.date);
        openCompany->sngHighPrice52W = w.price > w.high ? w.price : w.high;
        openCompany->sngLowPrice52W = w.price < w.low ? w.price : w.low;
        result.openCompanyChanged = true;
    }

    for (int r = 0; r < processed; ++r) {
        const bool done = state[r] == 2;
        if (done) {
            ++result.updated;
            result.updatedRows.append(r);
        }
        // value() gives an empty name for a row with too few cells, which the main loop skipped
        // but which still gets its line.
        rowLines << rows[r].cells.value(colCompany) + (done ? QStringLiteral(" - updated") : QStringLiteral(" - not updated"));
    }
    return result;
}

QStringList WriteUpdateLogTable(zrdLoader &loader, const PriceGrid::AlertTexts &texts)
{
    ZRDListQuery query;
    // The code below reads these columns by position, 0 to 6, so a column added or moved here has
    // to be followed there and in the count check.
    query.table = ZRDListTable::Company;
    query.joins = ZRDJoinExchange;
    query.columns = {QStringLiteral("C.strName"),       QStringLiteral("C.strSymbol"),   QStringLiteral("E.Exchange"),
                     QStringLiteral("C.datDataUpdated"), QStringLiteral("C.sngCurPrice"), QStringLiteral("C.sngHighPrice52W"),
                     QStringLiteral("C.sngLowPrice52W")};
    query.orderBy = {{QStringLiteral("C.strName"), false}};
    ZRDListResult result;
    QStringList lines;
    if (!loader.Access_GetCompanies(query, result) || result.columnCount() < 7 || result.rowCount() == 0)
        return lines;
    lines << tableLine(QStringLiteral("Company"), QStringLiteral("Symbol"), QStringLiteral("Exchange"),
                       QStringLiteral("Updated"), QStringLiteral("Price"), QStringLiteral("52W High"),
                       QStringLiteral("52W Low"), QStringLiteral("Alert"))
          << QString();
    // A null figure leaves its column empty instead of showing as a number.
    auto number = [&](int column, qsizetype r) {
        return result.columns[column].isNull(r) ? QString()
                                                : PriceGrid::formatGridPrice(result.columns[column].number(r));
    };
    for (qsizetype r = 0; r < result.rowCount(); ++r) {
        const QString name = result.columns[0].text(r);
        const QDateTime updated = result.columns[3].dateTime(r);
        const float price = float(result.columns[4].number(r));
        const float high = float(result.columns[5].number(r));
        const float low = float(result.columns[6].number(r));
        lines << tableLine(name, result.columns[1].text(r), result.columns[2].text(r),
                           updated.isValid() ? vb::formatDate(updated, QStringLiteral("Medium Date")) : QString(),
                           number(4, r), number(5, r), number(6, r), PriceGrid::GetPriceAlert(price, high, low, texts));
    }
    return lines;
}

void logLines(const QString &caption, const QDateTime &today, const QStringList &rowLines, const QStringList &table,
              const RunResult &result, const ReadFiles &files, const LineSink &line)
{
    line(caption + u' ' + vb::formatDate(today, QStringLiteral("Long Date")));
    line(QString());
    line(QString());
    for (const QString &row : rowLines)
        line(row);
    if (!files.isEmpty()) {
        line(QString());
        for (const ReadFile &file : files)
            fileLogLines(file, line);
    }
    for (int i = 0; i < 3; ++i)
        line(QString());
    for (const QString &row : table)
        line(row);
    line(QString());
    line(QString());
    line(QString::number(result.selected) + QStringLiteral(" companies selected to update"));
    line(QString::number(result.updated) + QStringLiteral(" companies updated."));
    if (!result.failure.isEmpty())
        line(failureLine(result));
    line(QString());
    line(QString());
}

QStringList logLines(const QString &caption, const QDateTime &today, const QStringList &rowLines,
                     const QStringList &table, const RunResult &result, const ReadFiles &files)
{
    QStringList lines;
    // The sink adds to the local list by reference, which is sound because logLines calls it only
    // while it runs.
    logLines(caption, today, rowLines, table, result, files, [&lines](const QString &line) { lines << line; });
    return lines;
}

QString failureLine(const RunResult &result)
{
    if (result.failure.isEmpty())
        return QString();
    return (result.refused ? QStringLiteral("The update stopped: ") : QStringLiteral("Prices not stored: "))
           + result.failure;
}

void fileLogLines(const ReadFile &file, const LineSink &line)
{
    const auto lines = [](qsizetype n) { return n == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(n); };
    const qsizetype refused = file.refused.size();
    // Path and count are filled in by one arg call, so a path that itself contains "%2" is not
    // taken for a placeholder.
    QString heading = QStringLiteral("Price file %1: %2 used").arg(file.path, lines(file.linesUsed));
    if (refused > 0)
        heading += QStringLiteral(", %1 not used").arg(lines(refused));
    line(heading);
    for (qsizetype i = 0; i < refused; ++i)
        line(QStringLiteral("  ") + PriceFile::describeRefusal(file.refused.at(i)));
}

void readingLogLines(const QString &caption, const QDateTime &today, const ReadFiles &files,
                     const LineSink &line)
{
    line(caption + u' ' + vb::formatDate(today, QStringLiteral("Long Date")));
    line(QString());
    line(QString());
    for (const ReadFile &file : files)
        fileLogLines(file, line);
    line(QString());
    line(QString());
}

QString writeLog(const QString &path, const std::function<void(const LineSink &line)> &lines)
{
    ZRDLogFile log;
    if (!log.OpenFile(path, ZRDLogFile::Output))
        return log.ErrorMessage();
    // Lines go to the file some thousands at a time: a write of its own for
    // each of a million lines would cost more than making them.
    QString pending;
    // Hands over the collected lines as one message without their last CR LF, leaving that line
    // end to LogMessage. An empty log line is still a CR LF in pending, so it is not lost; the
    // empty test only covers a flush with nothing collected, where there is no line end to cut.
    const auto write = [&] {
        if (pending.isEmpty())
            return;
        pending.chop(2);
        log.LogMessage(pending);
        pending.clear();
    };
    // The sink refers to pending and write in this call, so the callback must use it before
    // returning and not keep it.
    lines([&](const QString &line) {
        pending += line;
        pending += QLatin1String("\r\n");
        // Checked after a whole line is added, so a block ends at a line's end and may pass 65536
        // characters by the length of that line.
        if (pending.size() > (1 << 16))
            write();
    });
    // Writes what is left below the threshold; a short log is written entirely here.
    write();
    return log.ErrorNum() == 0 ? QString() : log.ErrorMessage();
}

QString summaryText(const RunResult &result, const QString &logUnwritten)
{
    // The failure line and the blank line after it hang on the same test, so a run without failure
    // shows no gap before the closing sentence.
    return QStringLiteral("Update complete!\r\n\r\n") + QString::number(result.selected)
        + QStringLiteral(" companies selected to update\r\n") + QString::number(result.updated)
        + QStringLiteral(" companies updated.\r\n\r\n")
        + (result.failure.isEmpty() ? QString() : failureLine(result) + QStringLiteral("\r\n\r\n"))
        + (logUnwritten.isEmpty() ? QStringLiteral("Would you like to review the details?")
                                  : QStringLiteral("The log of the update could not be written: ") + logUnwritten);
}

} // namespace PriceApply
