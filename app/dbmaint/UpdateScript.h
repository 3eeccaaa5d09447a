#pragma once

// The database update script: "UPDATE.TXT" in the data folder holds lines
// "KIND|statement" that run once on the live database; every run writes
// "UPDATE.LOG" beside it (CR LF lines).
//
// Kinds (compared after upper-casing): "SQL - UPDATE" and "SQL - INSERT"
// run their statement; a kind starting with ";" is a comment copied into
// the log; anything else is passed over. A statement runs only when it is
// one statement of the kind's sort, as SQLite's parser finds it
// (updateScriptStatementAllowed); any other is refused and logged as an
// error. All lines run in one transaction: each logs its own result, and
// the transaction commits only when none failed. A clean run deletes the
// script; a failed one keeps it (and changes nothing), for the next start.
//
// A script runs once: the SHA-256 of its bytes is recorded in the table
// UpdateScriptRun in the transaction of its changes, and a script found
// there is not run again (only deleted, with a log that says so). A
// database opened read-only is left alone and the script kept; so is one
// that fails its whole-file check (ZRDDB::verifyContents), which counts as
// a failed run.

#include <QDate>
#include <QString>

class ZRDDB;

struct UpdateScriptResult
{
    bool ran = false;    // a script was found and run
    bool failed = false; // a line failed: nothing was committed, the script stays
    bool alreadyApplied = false; // this script ran before: not run again, deleted
    QString logPath;
};

struct UpdateScriptInfo
{
    QString programTitle;
    QString version; // "major.minor"
    QDate today;
};

// Runs folder/UPDATE.TXT on db; no script: nothing happens, no log.
UpdateScriptResult runUpdateScript(ZRDDB &db, const QString &folder, const UpdateScriptInfo &info);

// The question shown after a failed run (OK opens the log).
QString updateScriptFailureText(const QString &logPath, const QString &supportEMail, const QString &supportWeb);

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
