#include "UpdateScript.h"

#include "FileCause.h"
#include "FileText.h"
#include "VB.h"
#include "ZRDDB.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <utility>

namespace {

const QString kScriptName = QStringLiteral("UPDATE.TXT");
const QString kLogName = QStringLiteral("UPDATE.LOG");
const QString kUpdate = QStringLiteral("SQL - UPDATE");
const QString kInsert = QStringLiteral("SQL - INSERT");
// The scripts that ran on this database, by the SHA-256 of their bytes.
const char *const kRecordTable =
    "CREATE TABLE IF NOT EXISTS UpdateScriptRun (Checksum TEXT PRIMARY KEY, RanOn TEXT NOT NULL)";

// A script is a few statements; far beyond that it is no script, and its
// reading and its log would cost the start's memory.
constexpr qint64 kMaxScriptBytes = 8 * 1024 * 1024;

QStringList lines(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out = t.split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// "16-Dec-26", English month names whatever the locale.
QString mediumDate(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yy"));
}

// A line's text as the log shows it: as written after its kind (what
// follows the statement included, so that a line refused for it shows
// it), a NUL marked (it would cut the log's line short in most viewers).
QString writtenStatement(const UpdateScriptLine &line)
{
    QString text = line.statement;
    if (line.hasRest && !line.rest.trimmed().isEmpty())
        text += QLatin1Char('|') + line.rest;
    return text.replace(QChar(0), QStringLiteral("<NUL>"));
}

// Why a bound stopped a statement, after the database's own words.
QString boundCause(ZRDDB::BoundReached reached, const UpdateScriptBound &bound)
{
    const auto megabytes = [](qint64 bytes) { return QLocale::c().toString(double(bytes) / (1024 * 1024), 'g', 6); };
    switch (reached) {
    case ZRDDB::BoundReached::Time:
        return QStringLiteral("the update ran longer than the %1 s it may take")
            .arg(QLocale::c().toString(bound.milliseconds / 1000.0, 'g', 6));
    case ZRDDB::BoundReached::Stopped:
        return QStringLiteral("the program was asked to end");
    case ZRDDB::BoundReached::WorkingSpace:
        return QStringLiteral("the update needed more than the %1 MB of working space it may take")
            .arg(megabytes(bound.workingBytes));
    case ZRDDB::BoundReached::Growth:
        return QStringLiteral("the update would grow the library by more than the %1 MB it may add, or the disk "
                              "is full")
            .arg(megabytes(bound.growthBytes));
    case ZRDDB::BoundReached::None:
        break;
    }
    return QString();
}

bool isStatementLine(const UpdateScriptLine &line)
{
    return line.kind == kUpdate || line.kind == kInsert;
}

// Keeps the run's first failure for the question after it.
void noteFailure(UpdateScriptResult &result, int line, const QString &text, const QString &cause)
{
    result.failed = true;
    if (!result.failureCause.isEmpty())
        return;
    result.failedLine = line;
    result.failedText = text;
    result.failureCause = cause;
}

// The most of a script line the question after the run shows: a longer
// one is cut with "...", the log holding it whole.
constexpr qsizetype kShownLineLength = 120;

// Whether a line's kind has the form of a kind of line, as "SQL - UPDATE"
// and "SQL-DELETE" have: words of letters and digits joined by hyphens,
// with blanks. The rest of a statement cut at a line end has another form
// ("WHERE a = 1", "|| 'x'", "AND b"): a kind holds a hyphen.
bool looksLikeAKind(const QString &kind)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z][A-Z0-9 ]*(-[A-Z0-9 ]+)+$"));
    return form.match(kind.trimmed()).hasMatch();
}

QString shownLine(const QString &text)
{
    QString shown = text.trimmed();
    if (shown.size() > kShownLineLength)
        shown = shown.left(kShownLineLength - 3) + QStringLiteral("...");
    return shown;
}

} // namespace

UpdateScriptLine readUpdateScriptLine(const QString &raw)
{
    const QString line = raw.trimmed();
    UpdateScriptLine fields;
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    fields.kind = (bar < 0 ? line : line.left(bar)).toUpper();
    if (bar < 0)
        return fields;
    const qsizetype end = line.indexOf(QLatin1Char('|'), bar + 1);
    fields.statement = line.mid(bar + 1, end < 0 ? -1 : end - bar - 1);
    if (end >= 0) {
        fields.hasRest = true;
        fields.rest = line.mid(end + 1);
    }
    return fields;
}

bool updateScriptLineAllowed(ZRDDB &db, const UpdateScriptLine &line, QString *reason)
{
    if (!line.rest.trimmed().isEmpty()) {
        if (reason)
            *reason = QStringLiteral("Text follows the \"|\" that ends the statement: a statement cannot hold "
                                     "\"|\", and would run cut short there (for \"||\" write printf('%s%s', a, b), "
                                     "for a \"|\" in a text char(124))");
        return false;
    }
    return updateScriptStatementAllowed(db, line.kind, line.statement, reason);
}

bool updateScriptStatementAllowed(ZRDDB &db, const QString &kind, const QString &statement, QString *reason)
{
    const bool update = kind == kUpdate;
    const QString keyword = update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // An update changes rows and may read others; an insert adds rows, may
    // read others and, on a conflict, change the row it meets. Whatever
    // else the statement asks for is refused as it is prepared, so that
    // judging it takes no effect.
    ZRDDB::StatementWork allowed;
    allowed.reads = true;
    allowed.updates = true;
    allowed.inserts = !update;
    ZRDDB::StatementWork work;
    switch (db.statementWork(statement, allowed, work)) {
    case ZRDDB::TextShape::NotPrepared:
        // Run, it fails the same way, and the log tells the database's
        // own error as for any failed statement; nothing runs.
        return true;
    case ZRDDB::TextShape::NotJudged:
        return refuse(QStringLiteral("The statement cannot be checked: ") + db.errorDescription());
    case ZRDDB::TextShape::UnreadText:
        return refuse(QStringLiteral("The line holds a NUL character, after which the database reads nothing"));
    case ZRDDB::TextShape::SeveralStatements:
        return refuse(QStringLiteral("Only one statement may stand on a line"));
    case ZRDDB::TextShape::Refused:
    case ZRDDB::TextShape::NoStatement:
    case ZRDDB::TextShape::OneStatement:
        break;
    }
    // Refused did something outside what is allowed; the others must do
    // the one thing the kind is for.
    if (update ? work.updates && !work.inserts && !work.deletes && !work.other
               : work.inserts && !work.deletes && !work.other)
        return true;
    return refuse(QStringLiteral("Only %1 statements may run on a %2 line").arg(keyword, kind));
}

UpdateScriptResult runUpdateScript(ZRDDB &db, const QString &folder, const UpdateScriptInfo &info)
{
    UpdateScriptResult result;
    const QString scriptPath = folder + QLatin1Char('/') + kScriptName;
    result.logPath = folder + QLatin1Char('/') + kLogName;
    QFile script(scriptPath);
    // A database that cannot be written is left alone: the script waits
    // for a start that can apply it.
    if (db.isReadOnly() || !script.exists() || !script.open(QIODevice::ReadOnly))
        return result;
    result.ran = true;
    result.scriptPath = scriptPath;
    if (info.started)
        info.started();
    const bool tooLarge = script.size() > kMaxScriptBytes;
    const QByteArray bytes = tooLarge ? QByteArray() : script.readAll();
    script.close();
    // Text as any file another program wrote: by its mark (an editor's
    // "Unicode" is UTF-16), else UTF-8, else the old ANSI code page. A NUL
    // byte makes no text of it, but its lines are still read: the line that
    // holds one is refused as it is met.
    QString text;
    if (!tooLarge && !decodeFileText(bytes, text))
        text = bytes.isValidUtf8() ? QString::fromUtf8(bytes) : vb::fromCp1252(bytes);
    const QStringList scriptLines = lines(text);
    const QString checksum = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());

    QStringList log;
    log << QString() << QStringLiteral("Update of %1 on %2").arg(info.programTitle, mediumDate(info.today))
        << QString() << QStringLiteral("  Version:       ") + info.version << QString();
    const auto writeLog = [&] {
        log << QString() << QStringLiteral("End of Update") << QString();
        QSaveFile file(result.logPath);
        bool written = file.open(QIODevice::WriteOnly);
        for (const QString &l : log) {
            if (written)
                written = file.write(l.toUtf8() + "\r\n") >= 0;
        }
        // The user is sent to the log only when it holds this run.
        if (!written || !file.commit())
            result.logUnwritten = fileDeviceCause(file, FileUse::WriteFolder);
        if (result.logUnwritten.isEmpty() && !written)
            result.logUnwritten = file.errorString();
    };
    // A step outside the script's lines that the database refused: the
    // failure, with the database's words, and its three lines of the log.
    const auto databaseFailed = [&](const QString &step) {
        noteFailure(result, 0, QString(), step + QStringLiteral(": ") + db.errorDescription());
        log << step + QStringLiteral(" - Error") << QStringLiteral("  Code:    ") + db.errorNumber()
            << QStringLiteral("  Details: ") + db.errorDescription();
    };

    if (tooLarge) {
        const QString cause =
            QStringLiteral("The script is larger than a script can be (%1 MB): nothing of it ran.").arg(kMaxScriptBytes >> 20);
        noteFailure(result, 0, QString(), cause);
        log << cause;
        writeLog();
        return result;
    }

    // A damaged file is not changed: the script waits for a start that
    // finds the database whole.
    if (!db.verifyContents()) {
        databaseFailed(QStringLiteral("The database cannot be changed"));
        writeLog();
        return result;
    }

    // Every statement of the run is bounded, the runner's own included;
    // set before the transaction, which it outlives.
    ZRDDB::StatementBound limits;
    limits.milliseconds = info.bound.milliseconds;
    limits.workingBytes = info.bound.workingBytes;
    limits.growthBytes = info.bound.growthBytes;
    limits.stop = info.stopRequested;
    const ZRDDBStatementBound bounded(db, std::move(limits));
    if (!bounded.isSet()) {
        databaseFailed(QStringLiteral("The update cannot be bounded"));
        writeLog();
        return result;
    }

    // The script's checksum is recorded in the transaction of its changes,
    // so a script whose changes were committed is never run again, also
    // when the program ended before it could delete the file.
    ZRDDBTransaction transaction(db);
    QStringList fields;
    ZRDDBData ranBefore;
    // The log lines of the statements that ran: their outcome is known
    // only once the whole script was committed or rolled back.
    QList<qsizetype> ran;
    if (!transaction.isActive() || !db.blnExecute(QString::fromLatin1(kRecordTable))
        || !db.blnExecute(QStringLiteral("SELECT RanOn FROM UpdateScriptRun WHERE Checksum = ?"), {checksum}, fields,
                          ranBefore)) {
        databaseFailed(QStringLiteral("The database cannot be changed"));
        transaction.rollback();
    } else if (!ranBefore.isEmpty()) {
        transaction.rollback();
        result.alreadyApplied = true;
        result.appliedOn = ZRDDB::dateFromValue(ranBefore[0][0]).date();
        log << QStringLiteral("This update was applied on %1; it is not run again.").arg(mediumDate(result.appliedOn));
        writeLog();
        QFile::remove(scriptPath);
        return result;
    }
    // Once a statement ended the transaction (a bound it met, or a failure
    // SQLite rolls back by itself), the lines after it are not run: each
    // would be committed on its own.
    bool ended = false;
    qsizetype notRun = 0;
    // Whether the last line that held anything was a statement: a line of
    // no kind right after it is the rest of that statement, cut at a line
    // end.
    bool afterStatement = false;
    for (qsizetype at = 0; at < scriptLines.size(); ++at) {
        if (!transaction.isActive())
            break;
        const int lineNumber = int(at + 1);
        const QString &raw = scriptLines.at(at);
        const UpdateScriptLine line = readUpdateScriptLine(raw);
        if (raw.trimmed().isEmpty())
            continue;
        const bool statementBefore = std::exchange(afterStatement, isStatementLine(line));
        if (ended) {
            notRun += isStatementLine(line) ? 1 : 0;
            continue;
        }
        // The bound is asked between lines too: a script of many short
        // statements never keeps one running long enough to meet it.
        if (isStatementLine(line)) {
            if (const ZRDDB::BoundReached reached = db.checkBoundNow(); reached != ZRDDB::BoundReached::None) {
                ended = true;
                const QString stopped = QStringLiteral("The update was stopped: ") + boundCause(reached, info.bound);
                noteFailure(result, lineNumber, writtenStatement(line), stopped);
                result.stopped = reached == ZRDDB::BoundReached::Stopped;
                log << stopped + QLatin1Char('.');
                ++notRun;
                continue;
            }
        }
        if (!isStatementLine(line) && !line.kind.startsWith(QLatin1Char(';'))) {
            const QString written = raw.trimmed().replace(QChar(0), QStringLiteral("<NUL>"));
            const bool ofAnotherKind = looksLikeAKind(line.kind) && raw.contains(QLatin1Char('|'));
            if (statementBefore && !ofAnotherKind) {
                // A line right after a statement that is no line of any
                // kind (a bar of "||" in it or not) is the statement's
                // rest: the statement before ran cut short, and nothing is
                // kept.
                const QString cause = QStringLiteral("The line goes on with the statement before it, which ran cut "
                                                     "short: write each statement whole on one line");
                noteFailure(result, lineNumber, written, cause);
                log << written + QStringLiteral(" - Error") << QStringLiteral("  Code:    ZRD")
                    << QStringLiteral("  Details: ") + cause;
            } else if (!line.kind.isEmpty() && raw.contains(QLatin1Char('|'))) {
                // A line of another kind is passed over, but not without a
                // word: written "SQL-UPDATE|", it was meant to run.
                if (result.passedOver++ == 0) {
                    result.passedOverLine = lineNumber;
                    result.passedOverText = written;
                }
                log << written + QStringLiteral(" - Passed over")
                    << QStringLiteral("  Details: \"%1\" is no kind of line this program runs: a statement line "
                                      "begins with \"SQL - UPDATE|\" or \"SQL - INSERT|\", a note with \";\"")
                           .arg(line.kind);
            }
            continue;
        }
        if (isStatementLine(line)) {
            QString reason;
            if (!updateScriptLineAllowed(db, line, &reason)) {
                noteFailure(result, lineNumber, writtenStatement(line), reason);
                log << writtenStatement(line) + QStringLiteral(" - Error") << QStringLiteral("  Code:    ZRD")
                    << QStringLiteral("  Details: ") + reason;
            } else if (db.blnExecute(line.statement)) {
                ran << log.size();
                log << line.statement;
            } else {
                const ZRDDB::BoundReached reached = db.boundReached();
                QString details = db.errorDescription();
                if (reached != ZRDDB::BoundReached::None)
                    details += QStringLiteral(": ") + boundCause(reached, info.bound);
                noteFailure(result, lineNumber, writtenStatement(line), details);
                log << line.statement + QStringLiteral(" - Error") << QStringLiteral("  Code:    ") + db.errorNumber()
                    << QStringLiteral("  Details: ") + details;
                result.stopped = reached == ZRDDB::BoundReached::Stopped;
                ended = reached != ZRDDB::BoundReached::None || !db.inTransaction();
            }
        } else if (line.kind.startsWith(QLatin1Char(';'))) {
            log << line.kind;
        }
    }
    if (!result.failed
        && !db.blnExecute(QStringLiteral("INSERT INTO UpdateScriptRun (Checksum, RanOn) VALUES (?, ?)"),
                          {checksum, ZRDDB::dateValue(QDateTime(info.today, QTime(0, 0)))})) {
        databaseFailed(QStringLiteral("The update cannot be recorded"));
    }
    if (!result.failed && !transaction.commit()) {
        databaseFailed(QStringLiteral("The changes cannot be saved"));
    }
    if (result.failed)
        transaction.rollback();
    // A statement that ran is kept only with the whole script: after a
    // failure it was undone with the others, and the log says so rather
    // than call it successful.
    for (const qsizetype line : std::as_const(ran))
        log[line] += result.failed ? QStringLiteral(" - Rolled back") : QStringLiteral(" - Successful");
    if (result.failed)
        log << QString()
            << (ran.isEmpty() ? QStringLiteral("The update failed: nothing of it was kept.")
                              : QStringLiteral("The update failed: the statements that ran were rolled back, and "
                                               "nothing of it was kept."))
                   + (notRun == 0 ? QString()
                                  : QStringLiteral(" It was stopped there: %1 of its statements did not run.").arg(notRun))
                   + QStringLiteral(" The script is run again at the next start.");
    writeLog();
    if (!result.failed)
        QFile::remove(scriptPath);
    return result;
}

QString updateScriptFailureText(const UpdateScriptResult &result, const QString &supportEMail,
                                const QString &supportWeb)
{
    // What failed first, so that the user learns why without the log.
    QString text = QStringLiteral("There was a problem running the update. \r\n\r\n");
    if (result.failedLine > 0)
        text += QStringLiteral("Line %1 of %2 failed:\r\n%3\r\n")
                    .arg(result.failedLine)
                    .arg(kScriptName, shownLine(result.failedText));
    if (!result.failureCause.isEmpty())
        text += result.failureCause + QStringLiteral("\r\n\r\n");
    text += QStringLiteral("Please contact Dovecrest Technical support\r\n"
                           "EMail: %1\r\nWeb: %2\r\n\r\n")
                .arg(supportEMail, supportWeb);
    if (result.logUnwritten.isEmpty())
        text += QStringLiteral("and have the contents of the file %1 available.\r\n\r\n").arg(result.logPath);
    else
        text += QStringLiteral("The log %1 could not be written: %2.\r\n\r\n").arg(result.logPath, result.logUnwritten);
    // The script stays, and every start runs it again until it runs whole:
    // the user learns where it is, to mend or remove it.
    if (!result.scriptPath.isEmpty())
        text += QStringLiteral("Nothing of the update was kept. The script %1 runs again at every start until it runs "
                               "whole; remove it to stop it.\r\n\r\n")
                    .arg(result.scriptPath);
    if (result.logUnwritten.isEmpty())
        text += QStringLiteral("Click OK to review this file");
    return text;
}

QString updateScriptPassedOverText(const UpdateScriptResult &result)
{
    QString text = (result.passedOver == 1
                        ? QStringLiteral("The update ran, but 1 line of the script was of no kind this program runs and "
                                         "was passed over.")
                        : QStringLiteral("The update ran, but %1 lines of the script were of no kind this program runs "
                                         "and were passed over.")
                              .arg(result.passedOver))
                   + QStringLiteral("\r\n\r\n");
    // The script is removed as done with the rest of it: a line meant to
    // run is to be written again, with its kind as this program reads it.
    if (result.passedOverLine > 0)
        text += QStringLiteral("Line %1 of %2: %3\r\nIt did not run, and the script was removed as done: to run it, "
                               "write it in a new script with \"SQL - UPDATE|\" or \"SQL - INSERT|\".\r\n\r\n")
                    .arg(result.passedOverLine)
                    .arg(kScriptName, shownLine(result.passedOverText));
    if (result.logUnwritten.isEmpty())
        return text + QStringLiteral("The file %1 names them.\r\n\r\nClick OK to review this file").arg(result.logPath);
    return text + QStringLiteral("The log %1 could not be written: %2.").arg(result.logPath, result.logUnwritten);
}

QString updateScriptNotRunAgainText(const UpdateScriptResult &result)
{
    // The same bytes are the same script: one changed by a line runs.
    return QStringLiteral("The update script %1 did not run: the same script already ran on this library on %2, and "
                          "a script runs only once. It was removed.\r\n\r\nTo run it again, change it (a comment "
                          "line of its own at the top, such as \"; run again\", will do) and put it in the folder "
                          "again.")
        .arg(result.scriptPath, mediumDate(result.appliedOn));
}

QString updateScriptRunningText(const UpdateScriptBound &bound)
{
    const int seconds = qMax(1, (bound.milliseconds + 999) / 1000);
    return QStringLiteral("The update script %1 is running on the library. The start goes on once it is done, in %2 "
                          "at most.")
        .arg(kScriptName,
             seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds));
}
