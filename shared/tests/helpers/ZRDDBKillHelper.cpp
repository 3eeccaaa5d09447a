// A child for the kill tests of ZRDDB: does one kind of database work over
// and over until its parent kills it.
//
//   ZRDDBKillHelper compact <db>   compacts the database again and again,
//                                  writing "c" to stdout after each
//   ZRDDBKillHelper save <db>      commits numbered transactions, each of
//                                  two rows (Item and Note), and writes the
//                                  number of every committed one to stdout
//   ZRDDBKillHelper create <db>    creates the missing database with its
//                                  tables and first rows (newFileRows) once,
//                                  then ends
//
// Each writes "ready" once the database is open (create: before it is made).
// Exit code 2 for a failure the parent should see.

#include "ZRDDB.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// The tables and rows of a new database, in three commits as the program
// writes a new one (its schema, then each first list).
bool newFileRows(ZRDDB &db)
{
    {
        ZRDDBTransaction transaction(db);
        if (!db.blnExecute("CREATE TABLE Item (ItemID INTEGER PRIMARY KEY, Number INTEGER UNIQUE, Name TEXT)")
            || !db.blnExecute("CREATE TABLE Note (NoteID INTEGER PRIMARY KEY, Number INTEGER NOT NULL "
                              "REFERENCES Item(Number) ON DELETE CASCADE)")
            || !db.setUserVersion(7) || !transaction.commit())
            return false;
    }
    for (int part = 0; part < 2; ++part) {
        ZRDDBTransaction transaction(db);
        for (int i = 1; i <= 50; ++i) {
            const int number = part * 50 + i;
            if (!db.blnExecute("INSERT INTO Item (Number, Name) VALUES (?, ?)",
                               {number, QStringLiteral("item %1 ").arg(number).repeated(20)})
                || !db.blnExecute("INSERT INTO Note (Number) VALUES (?)", {number}))
                return false;
        }
        if (!transaction.commit())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const auto say = [](const char *line) { return ::write(STDOUT_FILENO, line, std::strlen(line)) > 0; };
    ZRDDB db;
    if (std::strcmp(argv[1], "create") == 0) {
        if (!say("ready\n"))
            return 2;
        db.setNewFileContents(&newFileRows);
        if (!db.blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.strErr()));
            return 2;
        }
        return 0;
    }
    if (!db.blnOpenDatabase(path))
        return 2;
    if (!say("ready\n"))
        return 2;

    if (std::strcmp(argv[1], "compact") == 0) {
        for (;;) {
            if (!db.CloseNCompact(path)) {
                std::fprintf(stderr, "%s\n", qPrintable(db.strErr()));
                return 2;
            }
            if (!say("c\n"))
                return 2;
        }
    }

    if (std::strcmp(argv[1], "save") == 0) {
        ZRDStatement *max = db.prepared("SELECT coalesce(max(Number), 0) FROM Item");
        if (!max || !max->next())
            return 2;
        qint64 number = max->toInt(0);
        max->reset();
        for (;;) {
            ++number;
            ZRDDBTransaction transaction(db);
            ZRDStatement *item = db.prepared("INSERT INTO Item (Number, Name) VALUES (?, ?)");
            if (!item)
                return 2;
            item->bindInt(1, number);
            item->bindText(2, QStringLiteral("item %1").arg(number));
            if (!item->exec())
                return 2;
            ZRDStatement *note = db.prepared("INSERT INTO Note (Number) VALUES (?)");
            if (!note)
                return 2;
            note->bindInt(1, number);
            if (!note->exec() || !transaction.commit())
                return 2;
            // Reported only once the commit returned: the parent holds us
            // to every number it has read.
            char line[32];
            const int length = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(number));
            if (::write(STDOUT_FILENO, line, std::size_t(length)) != length)
                return 2;
        }
    }
    return 2;
}
