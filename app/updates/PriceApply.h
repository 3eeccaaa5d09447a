#pragma once

// Writing the ticked rows of the price grid to the database, and the text
// log of the run ("PRICE_UP.TXT", replaced by each run, lines ended by CR LF):
//
//   Update Company Prices Thursday, December 17, 2026
//   <empty> <empty>
//   Acme - updated                 one line per row, ticked or not
//   Beta - not updated
//   <empty>                        when price files were read in the
//                                  window: every one, in the order read,
//                                  with its counts and its lines not used
//   Price file /x/a.csv: 3 lines used
//   Price file /x/p.csv: 1 line used, 2 lines not used
//     Line 4: XYZ,12.5,6/30/2003 - no company has the symbol XYZ
//     Line 5: ABC,abc,6/30/2003 - the price "abc" is not a number
//   <empty> x3
//   Company (25) Symbol (7) Exchange (10) Updated (10) Price 52W High 52W Low  Alert
//   ...one line per stored company, as stored after the run
//   <empty> x2
//   3 companies selected to update
//   2 companies updated.
//   <empty> x2
//
// A ticked row is written when its identifier is above -1 and its price a
// number above 0 (a negative or zero price is refused and logged "not
// updated"); an emptied date means today. A row the loader does not confirm
// is logged "not updated", and the database's cause for the first such
// row follows the totals ("Prices not stored: <cause>"). A cancel ends the
// run after the row in hand, which is written and logged; rows already
// written stay written. A write refused because the library takes no
// writes ends the run there ("The update stopped: <reason>"), every row
// logged and every ticked one counted as selected.
//
// The open company is never changed behind its back: a row written for it
// gives it the same price, date and 52-week figures in memory, so a later
// save of it keeps the new price.

#include "PriceFile.h"
#include "PriceGrid.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class ZRDCompany;
class zrdLoader;

namespace PriceApply {

struct RunResult
{
    int selected = 0;
    int updated = 0;
    bool cancelled = false;
    bool openCompanyChanged = false;
    // Rows (indexes into the rows given) the loader confirmed.
    QVector<int> updatedRows;
    // The cause the database gave for the first price it did not store;
    // empty when none failed. refused: the library takes no writes (the
    // run's first write found it damaged), and the run ended there.
    QString failure;
    bool refused = false;
};

struct RunHooks
{
    // Asked after each ticked row; true stops the run.
    std::function<bool()> cancelled;
    // "Updating <name>" and the share done (0..100).
    std::function<void(const QString &message, int percent)> progress;
};

// Writes the ticked rows; log receives the row lines (item 2 of the log).
RunResult ApplyPriceUpdates(const QVector<UpdateGridRow> &rows, zrdLoader &loader, ZRDCompany *openCompany,
                            const QDateTime &today, QStringList &rowLines, const RunHooks &hooks = {});

// The table of every stored company (item 4), from the database as it now
// is; empty when the query gives no rows.
QStringList WriteUpdateLogTable(zrdLoader &loader, const PriceGrid::AlertTexts &texts);

// A price file read in the window: how many of its lines were used, and
// the lines that were not, kept until a log is written in the compact
// form a file of millions of quotes for companies not in the library
// needs.
struct ReadFile
{
    QString path;
    int linesUsed = 0;
    PriceFile::RefusedLines refused;
};
using ReadFiles = QList<ReadFile>;

// Takes a log's lines one at a time: a log names every line of its price
// files that was not used, which are never all held as text at once.
using LineSink = std::function<void(const QString &line)>;

// The whole log text of a run, line by line; files are the price files
// read in the window (see fileLogLines), every one of them.
void logLines(const QString &caption, const QDateTime &today, const QStringList &rowLines, const QStringList &table,
              const RunResult &result, const ReadFiles &files, const LineSink &line);
QStringList logLines(const QString &caption, const QDateTime &today, const QStringList &rowLines,
                     const QStringList &table, const RunResult &result, const ReadFiles &files = {});

// The log's lines for one price file read in the window: its heading with
// the lines used and, when some were not, how many, then each of those
// with its reason.
//   Price file /x/a.csv: 3 lines used
//   Price file /x/p.csv: 0 lines used, 1 line not used
//     Line 4: XYZ,12.5,6/30/2003 - no company has the symbol XYZ
void fileLogLines(const ReadFile &file, const LineSink &line);

// The log written when a price file read in the window had lines that were
// not used, before any update run: the title line, two empty lines, every
// file read so far (fileLogLines) and two empty lines. The update run
// writes them again in its own log.
void readingLogLines(const QString &caption, const QDateTime &today, const ReadFiles &files,
                     const LineSink &line);

// Writes the log (ZRDLogFile, replacing the file) from lines, which tells
// each line to the sink it is given; empty when every line was written,
// else why not ("Permission denied: /x/PRICE_UP.TXT: no permission to
// write the folder").
QString writeLog(const QString &path, const std::function<void(const LineSink &line)> &lines);

// "Update complete!" ... "Would you like to review the details?", with the
// failure line before the question when a price was not stored. Where the
// log could not be written (logUnwritten, writeLog's cause) there are no
// details to review: the text ends with that cause instead of the
// question.
QString summaryText(const RunResult &result, const QString &logUnwritten = QString());
// "The update stopped: <reason>" or "Prices not stored: <cause>"; empty
// when every price was stored.
QString failureLine(const RunResult &result);

} // namespace PriceApply
