// Feeds arbitrary script lines (a kind, then any text) to the update
// script's split and line check, on a small database, and runs every
// statement it lets through as loosely as SQLite can (sqlite3_exec, which
// runs every statement of a text) on a connection of its own: at most one
// statement starts, no table, setting or attached file changes, and an
// UPDATE line adds no row. Each run is rolled back. What runs is all the
// line holds after its kind (an empty last field aside): never a fragment
// cut at a "|". The check itself leaves the connection it judges on as it
// was, whatever it decides: its settings stay, and it still writes; no
// NUL, where SQLite stops reading, gets through.

#include "UpdateScript.h"
#include "ZRDDB.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Database
{
    QTemporaryDir dir;
    ZRDDB checker;             // the program's connection: the check prepares there
    sqlite3 *runner = nullptr; // runs what the check lets through
    int progress = 0;

    Database()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Tessel.db"));
        if (!checker.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing)
            || !checker.blnExecute(QStringLiteral("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, "
                                                  "strCity TEXT, lngShares INTEGER)"))
            || !checker.blnExecute(QStringLiteral("CREATE TABLE Sector (SectorID INTEGER PRIMARY KEY, Sector TEXT)"))
            || !checker.blnExecute(QStringLiteral("INSERT INTO Company (strCity, lngShares) VALUES ('Oslo', 1), "
                                                  "('Lyon', 2), ('Graz', 3)"))
            || !checker.blnExecute(QStringLiteral("INSERT INTO Sector (Sector) VALUES ('Tech'), ('Food')")))
            std::abort();
        if (sqlite3_open_v2(path.toUtf8().constData(), &runner, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            std::abort();
        // A statement let through may be slow or large by design (a
        // recursive query, a long text): it is cut short, not waited for.
        sqlite3_limit(runner, SQLITE_LIMIT_LENGTH, 100000);
        sqlite3_progress_handler(
            runner, 1000, [](void *steps) { return ++*static_cast<int *>(steps) > 200 ? 1 : 0; }, &progress);
        sqlite3_busy_timeout(runner, 1000);
    }

    // The rows of a query as text, "a|b|" a line.
    std::string text(const char *sql)
    {
        std::string out;
        sqlite3_exec(
            runner, sql,
            [](void *into, int columns, char **values, char **) {
                auto &text = *static_cast<std::string *>(into);
                for (int i = 0; i < columns; ++i)
                    text += std::string(values[i] ? values[i] : "NULL") + "|";
                text += "\n";
                return 0;
            },
            &out, nullptr);
        return out;
    }

    // What the check promises to keep: the tables, the settings and the
    // attached files.
    std::string shape()
    {
        return text("SELECT type, name, sql FROM sqlite_schema ORDER BY name") + text("PRAGMA user_version")
               + text("PRAGMA application_id") + text("PRAGMA foreign_keys") + text("PRAGMA database_list");
    }

    std::string rows() { return text("SELECT * FROM Company") + text("SELECT * FROM Sector"); }

    // The checker's settings a prepared PRAGMA would change (query_only
    // among them: whether it still writes).
    std::string checkerState()
    {
        std::string state;
        for (const char *setting : {"query_only", "writable_schema", "ignore_check_constraints", "foreign_keys",
                                    "recursive_triggers", "synchronous", "busy_timeout", "trusted_schema",
                                    "cell_size_check", "reverse_unordered_selects", "count_changes",
                                    "legacy_alter_table", "automatic_index", "cache_size", "temp_store"}) {
            QStringList fields;
            ZRDDBData data;
            if (checker.blnExecute(QStringLiteral("PRAGMA ") + QLatin1String(setting), {}, fields, data)
                && !data.isEmpty())
                state += setting + ("=" + data[0].value(0).toString().toStdString()) + " ";
        }
        return state;
    }
};

Database &database()
{
    static Database db;
    return db;
}

int statementsStarted = 0;

int countStatements(unsigned, void *, void *, void *)
{
    ++statementsStarted;
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Database &db = database();
    const bool update = data[0] & 1;
    const QString kind = update ? QStringLiteral("SQL - UPDATE") : QStringLiteral("SQL - INSERT");
    // A script line: no line break; split as the script's runner splits it.
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    const QString written = (kind + QLatin1Char('|') + text).trimmed();
    const UpdateScriptLine line = readUpdateScriptLine(written);
    if (line.kind != kind)
        std::abort();
    const QString &statement = line.statement;

    static const std::string checkerBefore = db.checkerState();
    QString reason;
    const bool allowed = updateScriptLineAllowed(db.checker, line, &reason);
    if (db.checkerState() != checkerBefore)
        std::abort();
    if (!allowed)
        return 0;
    // Nothing of the line is left out of what runs.
    const QString afterKind = written.mid(kind.size() + 1);
    if (afterKind != statement && afterKind != statement + QLatin1Char('|'))
        std::abort();
    // The check let no NUL through, where the runner would stop reading.
    if (statement.contains(QChar(0)))
        std::abort();

    const std::string shape = db.shape();
    const std::string rows = db.rows();
    if (sqlite3_exec(db.runner, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    statementsStarted = 0;
    db.progress = 0;
    sqlite3_trace_v2(db.runner, SQLITE_TRACE_STMT, countStatements, nullptr);
    const QByteArray sql = statement.toUtf8();
    const int rc = sqlite3_exec(db.runner, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_trace_v2(db.runner, 0, nullptr, nullptr);
    db.progress = 0;
    if (statementsStarted > 1)
        std::abort();
    // A statement that ran to its end left the transaction open (an
    // interrupted or failed one may have rolled it back).
    if (rc == SQLITE_OK && sqlite3_get_autocommit(db.runner))
        std::abort();
    if (db.shape() != shape)
        std::abort();
    if (update) {
        // Rows may change; none is added.
        const std::string more =
            db.text("SELECT (SELECT count(*) FROM Company) > 3 OR (SELECT count(*) FROM Sector) > 2");
        if (more != "0|\n")
            std::abort();
    }
    if (!sqlite3_get_autocommit(db.runner) && sqlite3_exec(db.runner, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    if (db.rows() != rows)
        std::abort();
    return 0;
}
