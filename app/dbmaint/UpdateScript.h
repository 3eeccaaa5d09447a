#pragma once

// The database update script: "UPDATE.TXT" in the data folder holds lines
// "KIND|statement" that run once on the live database; every run writes
// "UPDATE.LOG" beside it (CR LF lines).
//
// Kinds (compared after upper-casing): "SQL - UPDATE" and "SQL - INSERT"
// run their statement; a kind starting with ";" is a comment copied into
// the log; anything else is passed over. A line of another kind before a
// "|" ("SQL-UPDATE|...", meant to run) is passed over with a line of the
// log that says so, and counted for the user; a line of no kind right
// after a statement line (the rest of a statement written over two lines,
// which ran cut short) fails the run. The script is text by its mark
// (UTF-8, UTF-16), else UTF-8, else Windows-1252 (shared/FileText); one
// larger than 8 MB fails without running. A statement runs only when it is
// one statement of the kind's sort, as SQLite's parser finds it
// (updateScriptStatementAllowed), and nothing but blanks follows the "|"
// that ends it (updateScriptLineAllowed); any other is refused and logged
// as an error. All lines run in one transaction: each logs its own result,
// and the transaction commits only when none failed. A clean run deletes
// the script; a failed one keeps it (and changes nothing), for the next
// start.
//
// The run is bounded (UpdateScriptBound): a statement that runs too long,
// takes too much working space or grows the library too much is stopped,
// logged with the bound it met, and the run ends there, rolled back.
//
// A script runs once: the SHA-256 of its bytes is recorded in the table
// UpdateScriptRun in the transaction of its changes, and a script found
// there is not run again (only deleted, with a log that says so). A
// database opened read-only is left alone and the script kept; so is one
// that fails its whole-file check (ZRDDB::verifyContents), which counts as
// a failed run.

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <functional>

class ZRDDB;

struct UpdateScriptResult
{
    bool ran = false;    // a script was found and run
    bool failed = false; // a line failed: nothing was committed, the script stays
    bool alreadyApplied = false; // this script ran before: not run again, deleted
    QDate appliedOn;             // and the day it ran
    bool stopped = false; // a stop was asked for while it ran (failed too)
    QString logPath;
    QString scriptPath;   // the script found
    QString logUnwritten; // why the log could not be written; empty when it was
    int passedOver = 0;   // lines of another kind before a "|", passed over
    int passedOverLine = 0; // the first of them (counted from 1), and its text
    QString passedOverText;
    // The first failure of a failed run, as the log tells it: the line of
    // the script (counted as the file counts its lines, from 1; 0 for a
    // failure outside a line, such as a damaged library), the line's text
    // after its kind, and why it failed.
    int failedLine = 0;
    QString failedText;
    QString failureCause;
};

// How long and how large the script may run. It runs at the start, before
// the main window, so that every start waits for it: past a bound the
// statement that runs is stopped and nothing of the script is kept. Its
// temporary tables and sorts stay in memory (never in a file on the disk),
// within workingBytes.
struct UpdateScriptBound
{
    int milliseconds = 30000;                 // the whole script
    qint64 workingBytes = 256LL * 1024 * 1024; // SQLite's memory beyond what it held
    qint64 growthBytes = 256LL * 1024 * 1024;  // how much the library may grow
};

struct UpdateScriptInfo
{
    QString programTitle;
    QString version; // "major.minor"
    QDate today;
    UpdateScriptBound bound = {};
    // Asked between lines and while a statement runs: true stops the run
    // (the program is asked to end), rolled back, the script kept.
    std::function<bool()> stopRequested = {};
    // Called once a script was found that is to be read and judged, before
    // anything of it is done (the start says that it runs).
    std::function<void()> started = {};
};

// A line of the script in its fields, after trimming: kind is the text
// before the first "|" (the whole line without one), upper-cased;
// statement the text from there to the next "|" (or the end); rest what
// follows that second "|", without it. hasRest tells "stmt|" from "stmt".
//   "sql - update|UPDATE t SET a = 1" -> "SQL - UPDATE", "UPDATE t SET a = 1", no rest
//   "SQL - UPDATE|UPDATE t SET a = 'x' || 'y'" -> statement "UPDATE t SET a = 'x' ", rest "| 'y'"
//   "; note|more" -> kind "; NOTE", statement "more"
struct UpdateScriptLine
{
    QString kind;
    QString statement;
    QString rest;
    bool hasRest = false;
};
UpdateScriptLine readUpdateScriptLine(const QString &line);

// Runs folder/UPDATE.TXT on db; no script: nothing happens, no log.
UpdateScriptResult runUpdateScript(ZRDDB &db, const QString &folder, const UpdateScriptInfo &info);

// The question shown after a failed run (OK opens the log): its first
// words, then the first line that failed (a long one cut to a length that
// reads, a NUL marked) and why, then where the log is, or why it could not
// be written (then there is nothing to open), and that the script stays for
// the next start.
//   line 3 "UPDATE NoSuchTable SET a = 1", "no such table: NoSuchTable" ->
//   "There was a problem running the update. \r\n\r\nLine 3 of UPDATE.TXT
//   failed:\r\nUPDATE NoSuchTable SET a = 1\r\nno such table: NoSuchTable
//   \r\n\r\nPlease contact Dovecrest Technical support ..."
QString updateScriptFailureText(const UpdateScriptResult &result, const QString &supportEMail,
                                const QString &supportWeb);
// The notice after a run that passed lines over (OK opens the log).
QString updateScriptPassedOverText(const UpdateScriptResult &result);
// The notice when the script found had run before and was removed without
// running: which script, the day it ran, and how to have it run again.
QString updateScriptNotRunAgainText(const UpdateScriptResult &result);
// What the start shows while the script runs, with the bound it waits at
// most: "The update script UPDATE.TXT is running on the library. The start
// goes on once it is done, in 30 seconds at most."
QString updateScriptRunningText(const UpdateScriptBound &bound);

// Whether a line's statement may run: SQLite's own parser judges it on db
// (prepared there, never run, and with everything the line may not do
// refused as it is prepared, so that judging leaves the connection as it
// was: a refused "PRAGMA query_only=1" takes no effect). The line holds
// one statement, blanks and comments around it aside, and no NUL
// character; on a "SQL - UPDATE" line it changes rows and does nothing
// else but read, on a "SQL - INSERT" line it adds rows (and may read, or
// change the row an insert meets). False with the reason otherwise. A
// statement the database cannot prepare through its own fault (a table it
// does not have, a syntax error) is let through: run, it fails with the
// database's own error and runs nothing. One that cannot be prepared for
// another cause (busy, out of memory) is refused: nothing is known of it.
bool updateScriptStatementAllowed(ZRDDB &db, const QString &kind, const QString &statement, QString *reason);

// Whether a statement line may run: nothing but blanks after the "|" that
// ends its statement, and the statement allowed as above. Text there is
// refused rather than passed over: a statement cannot hold "|", and one
// that does ("'a' || 'b'", "'A|B'", "x | 1") would run cut short at it,
// and cannot be told from a note after a statement.
bool updateScriptLineAllowed(ZRDDB &db, const UpdateScriptLine &line, QString *reason);
