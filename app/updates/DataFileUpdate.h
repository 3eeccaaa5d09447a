#pragma once

// The data-file update run without its window: for every ticked company it
// loads the stored company, reads its data file, lets DataFileMerge decide
// and merge, saves, and writes one line to the run's log. The window hands
// it the grid rows, the prompter, the progress window and the lookup of data
// files; tests hand it fakes.
//
// Log (CR LF lines, the previous run's log replaced):
//   Update Companies from KDF Datafiles Thursday, December 17, 2026
//   <empty>
//   Type of update: New info only
//   <empty>
//   <empty>
//   ACME CORP (ACME) updated from /data/TARNDATA/ACME.KDF
//   BETA INC (BETA) not updated
//   GAMMA CO (GAM) not updated (the data file /data/TARNDATA/GAM.KDF could
//     not be read: The file is empty)
//   ...
//   <empty>
//   <empty>
//   2 Records processed
//   1 Companies updated
// A stopped run has no totals. A company that could not be read from the
// database or saved (with the database's cause), one whose data file the
// reader refused (with the reader's cause), and the company open in
// the main window (a later save there would silently undo the update), are
// logged as not updated and not counted. A save refused because the
// library takes no writes (found damaged by that very save) ends the run
// after that company's line, with the totals.

#include "DataFileMerge.h"
#include "ZRDLogFile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class Localizer;
class zrdLoader;

namespace DataFileUpdate {

// ---------------------------------------------------------------------------
// Finding a data file

// The data file's name for a symbol: "." becomes "_", extension ".KDF"
// ("ABC.D" -> "ABC_D.KDF"). The member data service download stores under
// the same name.
QString dataFileName(const QString &symbol);

// Depth first from folder: a folder's own file wins over its subfolders',
// subfolders in name order; names compared ignoring letter case; symbolic
// links are not followed. Appends to visited each folder opened and to
// found the file's full path; returns found's size, or 0 when nothing was
// found (also for an empty or missing folder).
int SearchFolderTree(const QString &folder, const QString &fileName, QStringList &found, QStringList &visited);

// The data file of the symbol under folder (trimmed), or an empty text.
QString FindDataFile(const QString &folder, const QString &symbol);

// ---------------------------------------------------------------------------
// The run

// One grid row as the run reads it.
struct Row
{
    bool ticked = false;
    QString name;
    QString symbol;
    QString exchange;
    qint32 companyId = -1;
};

// What the run needs of a progress window.
class Progress
{
public:
    virtual ~Progress() = default;
    // Shows the window when it is not shown (a question may have closed it).
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setStatus(const QString &text) = 0;
    virtual void setValue(double percent) = 0;
    // The user asked to stop.
    virtual bool stopRequested() = 0;
};

struct Settings
{
    bool fullUpdate = false;
    // The text of the chosen update type, for the log's header.
    QString updateTypeText;
    QString logPath;
    QDate today;
    // The company open in the main window (0: none); it is not updated.
    qint32 openCompanyId = 0;
    // Why a data file found is not read (a file the program writes itself,
    // OwnFiles::notReadBecause); empty: it is read. None: every file is.
    std::function<QString(const QString &path)> notRead;
};

struct Result
{
    int tickedRows = 0;
    int recordsProcessed = 0;
    int companiesUpdated = 0;
    bool stopped = false;
    bool logOpened = false;
    // The log's path, as the settings gave it.
    QString logPath;
    // Why the log could not be written (opened or written to), naming it;
    // empty when it was.
    QString logUnwritten;
    // Companies saved, by identifier.
    QVector<qint32> updatedIds;
    // The open company when a data file was found for it and left unused,
    // as "NAME (SYMBOL)".
    QStringList skippedOpen;
    // Ticked companies that are stored but could not be read, as "NAME
    // (SYMBOL)", and the database's cause for the first of them.
    QStringList unreadable;
    QString unreadableCause;
    // Data files found for ticked companies that the reader refused (cut
    // short, no text, ...), in the order of the rows.
    struct UnreadFile
    {
        QString company; // "NAME (SYMBOL)"
        QString path;
        QString cause;   // the reader's sentence
    };
    QVector<UnreadFile> unreadFiles;
    // Why the run ended early: the library refused a save and takes no
    // writes (ZRDDB::writeRefusal); empty otherwise.
    QString refusal;
};

// The log's texts.
QString logHeader(const QString &title, const QDate &today, const QString &updateTypeText);
QString logTotals(int recordsProcessed, int companiesUpdated, const Localizer &localizer);
enum class LineKind { Updated, NotUpdated, Replaced, OpenCompany, SaveFailed, Unreadable, FileUnreadable };
// Why a run that read no data file updated nothing although files were
// found: their companies are open in the main window ("ACME CORP (ACME)").
QString openCompanySkippedText(const QStringList &companies);
// detail: the data file's path of an update, the cause of a company that
// could not be saved or read ("ACME CORP (ACME) not updated (the company
// could not be saved: <cause>)"); for a data file the reader refused, its
// path and the reader's cause ("ACME CORP (ACME) not updated (the data
// file /f/ACME.KDF could not be read: The file is empty)").
QString logLine(LineKind kind, const QString &name, const QString &symbol, const QString &detail = QString(),
                const QString &cause = QString());
// What kept ticked companies out of the run, for its closing message:
// those that could not be read, the data files that could not be read
// (how many, and the first few with the reader's cause), and the library's
// refusal that ended it; empty when nothing did.
QString notUpdatedText(const Result &result);

class Run
{
public:
    using Finder = std::function<QString(const QString &symbol)>;
    // Builds the estimates note of an imported company (empty: none).
    using NoteBuilder = std::function<QString(const ZRDCompany &imported)>;

    Run(zrdLoader &loader, const Localizer &localizer, DataFileMerge::Prompter &prompter, Progress *progress,
        Finder findDataFile, NoteBuilder estimatesNote = {});

    Result run(const QVector<Row> &rows, const Settings &settings);

private:
    void writeLog(const QString &text);

    zrdLoader &m_loader;
    const Localizer &m_localizer;
    DataFileMerge::Prompter &m_prompter;
    Progress *m_progress;
    Finder m_find;
    NoteBuilder m_note;
    ZRDLogFile m_log;
};

} // namespace DataFileUpdate
