/*
 * Takes the ticked grid rows one by one through loading, file lookup, reading, comparison, merge
 * or replacement, and saving, and writes the log as it goes. Run::run drives this; the free
 * functions find the file and word the log and the closing messages, and keep no state. What
 * happened gathers in one Result, which notUpdatedText later turns into the user's message. The
 * loader's and database's last error describe the latest call, so each cause is fetched right
 * after the call that failed. A stop request or a library that refuses writes ends the loop early,
 * but the log is still closed and the Result returned.
 */
#include "DataFileUpdate.h"

#include "ExchangeReplace.h"
#include "Localizer.h"
#include "SafeDivide.h"
#include "clsKUDLoader.h"
#include "zrdLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace DataFileUpdate {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Share of done in total for the progress bar: 1 of 4 gives 25. The conversion to double comes
// first, as an integer division would give 0 until the last record.
double percent(int done, int total)
{
    return mdlKDFMisc::SafeDivide(double(done), double(total)) * 100.0;
}

} // namespace

QString dataFileName(const QString &symbol)
{
    return clsKUDLoader::dataFileName(symbol);
}

// Returns as soon as one folder yields a match, so a call adds at most one path to found. The
// result is the size of found, so a list that already holds entries raises it; FindDataFile passes
// fresh lists.
int SearchFolderTree(const QString &folder, const QString &fileName, QStringList &found, QStringList &visited)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    // Recorded before the search, so visited also names the folders that held no match.
    visited << dir.absolutePath();
    // The exact name first, then any name that differs only in case.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QString match;
    // For ABC.KDF in a folder holding Abc.KDF and ABC.KDF, the exact name wins whichever is listed
    // first. Without an exact name, the first case variant in name order is kept, because match is
    // set just while it is empty.
    for (const QString &name : files) {
        if (name == fileName) {
            match = name;
            break;
        }
        if (match.isEmpty() && name.compare(fileName, Qt::CaseInsensitive) == 0)
            match = name;
    }
    if (!match.isEmpty()) {
        found << dir.absoluteFilePath(match);
        return int(found.size());
    }
    // Links are not followed: a link back up the tree would never end.
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &sub : subfolders) {
        // A count above 0 means found below this subfolder, and it is passed straight up, so the
        // remaining subfolders are not opened.
        if (const int count = SearchFolderTree(dir.absoluteFilePath(sub), fileName, found, visited))
            return count;
    }
    return 0;
}

QString FindDataFile(const QString &folder, const QString &symbol)
{
    QStringList found, visited;
    SearchFolderTree(folder.trimmed(), dataFileName(symbol), found, visited);
    // QStringList::value gives an empty string when the list has no element, which callers take as
    // no data file.
    return found.value(0);
}

QString logHeader(const QString &title, const QDate &today, const QString &updateTypeText)
{
    // The long date of the header in English whatever the desktop's locale.
    const QString date = QLocale(QLocale::English, QLocale::UnitedStates).toString(today, QStringLiteral("dddd, MMMM d, yyyy"));
    // The type line is followed by an empty line. Neither this text's parts nor logLine's end a
    // log entry themselves; separating one entry from the next is left to the log.
    return title + QLatin1Char(' ') + date + CrLf + CrLf + QStringLiteral("Type of update: ") + updateTypeText + CrLf
        + CrLf;
}

// The two leading line ends set the totals apart from the last company's line.
QString logTotals(int recordsProcessed, int companiesUpdated, const Localizer &localizer)
{
    return CrLf + CrLf + QString::number(recordsProcessed) + QLatin1Char(' ')
        + localizer.LoadString(351, QStringLiteral("Records processed")) + CrLf + QString::number(companiesUpdated)
        + QLatin1Char(' ') + localizer.LoadString(352, QStringLiteral("Companies updated"));
}

// What detail means depends on kind: a path for Updated and FileUnreadable, a database cause for
// SaveFailed and Unreadable, and ignored for the others. fileCause counts for FileUnreadable
// alone.
QString logLine(LineKind kind, const QString &name, const QString &symbol, const QString &detail,
                const QString &fileCause)
{
    const QString who = name + QStringLiteral(" (") + symbol + QStringLiteral(") ");
    // With no cause known the colon goes too, so the bracket closes directly after the sentence.
    const QString cause = detail.isEmpty() ? QString() : QStringLiteral(": ") + detail;
    switch (kind) {
    case LineKind::Updated:
        return who + QStringLiteral("updated from ") + detail;
    case LineKind::NotUpdated:
        return who + QStringLiteral("not updated");
    case LineKind::Replaced:
        return who + QStringLiteral("data and judgment replaced");
    case LineKind::OpenCompany:
        return who + QStringLiteral("not updated (the company is open in the main window)");
    case LineKind::SaveFailed:
        return who + QStringLiteral("not updated (the company could not be saved") + cause + u')';
    case LineKind::Unreadable:
        return who + QStringLiteral("not updated (the company could not be read from the database") + cause + u')';
    case LineKind::FileUnreadable: {
        QString why = fileCause;
        // The reader's sentence lands inside the brackets, so its full stop is dropped: "The file
        // is empty." gives "could not be read: The file is empty)".
        if (why.endsWith(u'.'))
            why.chop(1);
        return who + QStringLiteral("not updated (the data file ") + detail + QStringLiteral(" could not be read")
            + (why.isEmpty() ? QString() : QStringLiteral(": ") + why) + u')';
    }
    }
    // Reached just by a value outside the enumerators, as each of those returns above.
    return who;
}

// Builds up to three paragraphs, for unreadable companies, unreadable files and the refusal, and
// joins those that apply with an empty line. When none applies the join of an empty list gives the
// empty text that means nothing to report.
QString notUpdatedText(const Result &result)
{
    QStringList parts;
    if (!result.unreadable.isEmpty()) {
        const QString names = result.unreadable.join(QStringLiteral(", "));
        // Both texts go into one arg call, which replaces %1 and %2 in a single pass. Chained
        // calls would also replace a "%2" that happened to stand in a company's name.
        parts << (result.unreadable.size() == 1
                      ? QStringLiteral("%1 was not updated: the company could not be read from the database (%2).")
                      : QStringLiteral("%1 were not updated: the companies could not be read from the database (%2)."))
                     .arg(names, result.unreadableCause);
    }
    if (!result.unreadFiles.isEmpty()) {
        const qsizetype count = result.unreadFiles.size();
        // The first few in full; the log names every one.
        constexpr qsizetype Shown = 5;
        QStringList lines;
        for (qsizetype i = 0; i < count && i < Shown; ++i) {
            const Result::UnreadFile &f = result.unreadFiles[i];
            lines << f.company + QStringLiteral(", ") + f.path + QStringLiteral(": ") + f.cause;
        }
        // With 7 unread files, 5 are listed and the extra line reads "... and 2 more".
        if (count > Shown) {
            // The log is named as the place for the full list just when it was opened and no write
            // to it failed; otherwise the user would be sent to a log that lacks the names.
            const bool logged = result.logOpened && result.logUnwritten.isEmpty();
            lines << QStringLiteral("... and %1 more").arg(count - Shown)
                         + (logged ? QStringLiteral("; the log '%1' names them all.").arg(result.logPath) : QString());
        }
        parts << (count == 1 ? QStringLiteral("1 data file could not be read:")
                             : QStringLiteral("%1 data files could not be read:").arg(count))
                     + u'\r' + lines.join(u'\r');
    }
    if (!result.refusal.isEmpty())
        parts << QStringLiteral("The update stopped: ") + result.refusal;
    return parts.join(QStringLiteral("\r\r"));
}

QString openCompanySkippedText(const QStringList &companies)
{
    const QString names = companies.join(QStringLiteral(", "));
    if (companies.size() == 1)
        return QStringLiteral("No company was updated. The data file found for %1 was not used: the company is "
                              "open in the main window.\r\rClose it and run the update again.")
            .arg(names);
    return QStringLiteral("No company was updated. The data files found for %1 were not used: the companies are "
                          "open in the main window.\r\rClose them and run the update again.")
        .arg(names);
}

// The loader, localizer, prompter and progress window are kept by reference or pointer and must
// outlive the Run. progress may be null, an empty finder finds no file for any symbol, and an
// empty note builder gives an empty note.
Run::Run(zrdLoader &loader, const Localizer &localizer, DataFileMerge::Prompter &prompter, Progress *progress,
         Finder findDataFile, NoteBuilder estimatesNote)
    : m_loader(loader)
    , m_localizer(localizer)
    , m_prompter(prompter)
    , m_progress(progress)
    , m_find(std::move(findDataFile))
    , m_note(std::move(estimatesNote))
{
}

void Run::writeLog(const QString &text)
{
    // A log that could not be opened does not stop the update: its lines are dropped here, and the
    // Result tells why through logUnwritten.
    if (m_log.isOpen())
        m_log.LogMessage(text);
}

Result Run::run(const QVector<Row> &rows, const Settings &settings)
{
    Result result;
    for (const Row &row : rows)
        result.tickedRows += row.ticked ? 1 : 0;
    // Leaves before the log is opened, so a run with nothing ticked does not wipe the previous
    // run's log.
    if (result.tickedRows == 0)
        return result;

    result.logPath = settings.logPath;
    result.logOpened = !settings.logPath.isEmpty() && m_log.OpenFile(settings.logPath, ZRDLogFile::Output);
    // The fixed sentence covers an empty path, for which OpenFile was not called and the log has
    // no error of its own to give.
    if (!result.logOpened)
        result.logUnwritten = settings.logPath.isEmpty() ? QStringLiteral("no file is set for it")
                                                         : m_log.ErrorMessage();
    const QString statusWord = m_localizer.LoadString(336, QStringLiteral("Updating"));
    writeLog(logHeader(m_localizer.LoadString(321, QStringLiteral("Update Companies from KDF Datafiles")),
                       settings.today, settings.updateTypeText));
    // Asked afresh at each call, as the user may press stop at any moment. Without a progress
    // window there is no stop request.
    const auto stopRequested = [this] { return m_progress && m_progress->stopRequested(); };
    if (m_progress) {
        m_progress->show();
        m_progress->setValue(0);
    }

    for (const Row &row : rows) {
        // A ticked row without a symbol or with a negative identifier is passed over without a log
        // line. It still counts in tickedRows, so the progress then ends below 100.
        if (row.ticked && !row.symbol.isEmpty() && row.companyId >= 0) {
            ZRDCompany stored;
            // A company that is gone is passed over; one that is there but
            // cannot be read is named, with the database's cause: the run
            // would otherwise end as if no data file had been found.
            if (!m_loader.Access_Get(row.companyId, row.symbol, row.exchange, stored)
                && !m_loader.lastError().isEmpty()) {
                const QString cause = m_loader.database().errorDescription();
                writeLog(logLine(LineKind::Unreadable, row.name, row.symbol, cause));
                result.unreadable << row.name + QStringLiteral(" (") + row.symbol + QLatin1Char(')');
                if (result.unreadableCause.isEmpty())
                    result.unreadableCause = cause;
            }
            // Entered for a company that was really loaded; one that is gone or unreadable goes on
            // to the stop checks below.
            if (stored.lngCompanyID > 0) {
                // Looked up before the test for the open company, because that company is reported
                // as skipped just when a file for it exists.
                const QString path = m_find ? m_find(row.symbol).trimmed() : QString();
                // Filled by KDF_Get inside the condition of the second branch below. The merge
                // branch may use it because it is reached with a path just when that read
                // succeeded and gave a company name. When notRead returns a reason, the condition
                // is decided before KDF_Get and the file is not opened.
                ZRDCompany imported;
                if (settings.openCompanyId > 0 && stored.lngCompanyID == settings.openCompanyId) {
                    writeLog(logLine(LineKind::OpenCompany, stored.strName, stored.strSymbol));
                    if (!path.isEmpty())
                        result.skippedOpen << stored.strName + QStringLiteral(" (") + stored.strSymbol
                                                  + QLatin1Char(')');
                } else if (const QString ownFile = !path.isEmpty() && settings.notRead ? settings.notRead(path) : QString();
                           !ownFile.isEmpty() || (!path.isEmpty() && !(m_loader.KDF_Get(path, imported) && !imported.strName.isEmpty()))) {
                    // A file that is there but cannot be taken is named with
                    // the reader's cause: passed over, the run would end
                    // saying that no data file was found. A file the
                    // program writes itself is named so, and not read.
                    const QString cause = !ownFile.isEmpty() ? ownFile
                                          : imported.strName.isEmpty() && m_loader.lastFileCause().isEmpty()
                                              ? QStringLiteral("The file names no company.")
                                              : m_loader.lastFileCause();
                    writeLog(logLine(LineKind::FileUnreadable, stored.strName, stored.strSymbol, path, cause));
                    result.unreadFiles.append(
                        {stored.strName + QStringLiteral(" (") + stored.strSymbol + QLatin1Char(')'), path, cause});
                } else if (!path.isEmpty()) {
                    // Counts files that were read, whatever is decided about them. The open
                    // company and refused files do not get here.
                    ++result.recordsProcessed;
                    if (m_progress) {
                        m_progress->setStatus(statusWord + QLatin1Char(' ') + stored.strName + QStringLiteral(" (")
                                              + stored.strSymbol + QLatin1Char(')'));
                        m_progress->setValue(percent(result.recordsProcessed, result.tickedRows));
                    }
                    // Stays at the outcome that saves nothing if a stop comes before the
                    // comparison.
                    int outcome = DataFileMerge::LeaveUnchanged;
                    if (!stopRequested()) {
                        outcome = DataFileMerge::CompareWithImported(imported, stored, m_prompter, m_localizer);
                        // CompareWithImported may have put questions to the user meanwhile, so the
                        // window and its state are set again.
                        if (m_progress) {
                            m_progress->show();
                            m_progress->setStatus(statusWord + QLatin1Char(' ') + stored.strName);
                            m_progress->setValue(percent(result.recordsProcessed, result.tickedRows));
                        }
                    }
                    // Checked a second time because the user can ask to stop while a question is
                    // open. The answer is then dropped: nothing is merged, saved or logged for
                    // this company.
                    if (!stopRequested()) {
                        const QString note = m_note ? m_note(imported) : QString();
                        // Starts as true so that an unchanged company, for which no save is tried,
                        // takes the branch that logs "not updated" and not the one for a failed
                        // save.
                        bool saved = true;
                        LineKind kind = LineKind::NotUpdated;
                        switch (outcome) {
                        case DataFileMerge::MergeSameYear:
                        case DataFileMerge::MergeNewYear: {
                            // Only a new year rewrites the judgements: its
                            // struck years and lines moved with the years.
                            const bool newYear = outcome == DataFileMerge::MergeNewYear;
                            DataFileMerge::MergeKeepingTheStudy(imported, stored, newYear, settings.fullUpdate, note,
                                                                enumDataFile::idKDF);
                            saved = m_loader.Access_Update(stored, newYear);
                            kind = LineKind::Updated;
                            break;
                        }
                        case DataFileMerge::ReplaceAll: {
                            // The file's company in the stored one's place,
                            // judgements too, under the stored name; what a
                            // KDF file cannot hold (the address lines, the
                            // notes, the four-quarter EPS, the trend words)
                            // it has nothing to say about, and stays. Its
                            // estimates become the note, as when it is
                            // opened.
                            const QString name = stored.strName;
                            imported.strNotes = note;
                            ExchangeReplace::KeepStoredUncarried(imported, nullptr, stored, enumDataFile::idKDF);
                            // Set after KeepStoredUncarried, so the stored name holds whatever
                            // that call leaves in the field.
                            imported.strName = name;
                            saved = m_loader.Access_Update(imported, true);
                            kind = LineKind::Replaced;
                            break;
                        }
                        default:
                            break;
                        }
                        // A failed save is logged but not counted. If the library still takes
                        // writes, writeRefusal gives an empty text and the run goes on with the
                        // next row.
                        if (!saved) {
                            writeLog(logLine(LineKind::SaveFailed, stored.strName, stored.strSymbol,
                                             m_loader.database().errorDescription()));
                            // A library that takes nothing more (this save
                            // found it damaged) would refuse every other
                            // company the same way: the run ends here.
                            result.refusal = m_loader.database().writeRefusal();
                        } else {
                            writeLog(logLine(kind, stored.strName, stored.strSymbol, path));
                            // An unchanged company gets its line but is neither counted as updated
                            // nor listed in updatedIds.
                            if (kind != LineKind::NotUpdated) {
                                ++result.companiesUpdated;
                                result.updatedIds << stored.lngCompanyID;
                            }
                        }
                    }
                }
            }
        }
        // Tested after every row, skipped ones included, so a stop during the last row also marks
        // the run as stopped and leaves out the totals.
        if (stopRequested()) {
            result.stopped = true;
            break;
        }
        if (!result.refusal.isEmpty())
            break;
    }

    if (m_progress)
        m_progress->hide();
    if (!result.stopped)
        writeLog(logTotals(result.recordsProcessed, result.companiesUpdated, m_localizer));
    // Read after the totals, so a failure on the last write is caught as well. The logOpened test
    // keeps the reason set above when the file could not be opened.
    if (result.logOpened && m_log.ErrorNum() != 0)
        result.logUnwritten = m_log.ErrorMessage();
    m_log.CloseFile();
    return result;
}

} // namespace DataFileUpdate
