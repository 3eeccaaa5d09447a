#pragma once

// One run of the database update utility: asks to go ahead, takes the main
// program's lock file (a running program holds it; the database's
// write-ahead log no longer turns a second opener away), offers a backup,
// brings the database to the current schema and keeps an account in
// "Update.Log" of the data folder (appended, CR LF lines); a log that
// cannot be written is said in the window's status.
//
// The update is all or nothing: it runs on a copy beside the database,
// which replaces the database only when every step and fix succeeded. A
// file of a newer version is refused and left as it is.
//
// The questions, messages and status texts go through Prompts, so that tests
// drive a run without a window.

#include "ZRDDB.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <functional>

class DatabaseUpdateRun
{
public:
    struct Prompts
    {
        std::function<bool(const QString &text)> askYesNo;
        // A question whose safe answer is No, which Enter then gives; when
        // unset, askYesNo asks it.
        std::function<bool(const QString &text)> askYesNoDefaultNo;
        std::function<void(const QString &text)> message;
        std::function<void(const QString &text)> status;
    };
    enum class Outcome {
        Cancelled,     // the user said no at the start
        NotAccessible, // the program runs, or the file is missing or no database
        NewerVersion,  // the file was made by a newer version: left as it is
        Aborted,       // the backup failed and the user stopped
        Completed,     // the update ran (see allSucceeded)
    };

    // databaseFile: the file to update; logFolder holds Update.Log and the
    // lock file "Tessel.lock".
    DatabaseUpdateRun(const QString &databaseFile, const QString &logFolder, Prompts prompts);

    Outcome run(const QDateTime &now = QDateTime::currentDateTime());
    // Whether every step of the update succeeded (after Completed).
    bool allSucceeded() const { return m_allSucceeded; }
    // What the window says when Update.Log could not be written (opened,
    // or a line of it): "The log could not be written:", CR, the path and
    // the cause. Empty while it was written.
    QString logNotice() const;
    // The OK button is shown after every end, so that the window can be
    // left from the keyboard.
    static bool showsOkButton(Outcome) { return true; }

    static QString windowTitle() { return QStringLiteral("TARN Tessel Database Update"); }

private:
    void log(const QString &line);
    void status(const QString &text);
    bool ask(const QString &text, bool noIsDefault = false);
    void refuseReadOnly(const QString &refusal);
    bool upgradeOnCopy(QStringList &failures);

    QString m_databaseFile;
    QString m_logFolder;
    Prompts m_prompts;
    QFile m_log;
    // Why the log could not be written; empty while it was.
    QString m_logCause;
    bool m_allSucceeded = false;
};
