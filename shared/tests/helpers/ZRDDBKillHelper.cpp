// A child for the kill tests of ZRDDB: does one kind of database work over
// and over until its parent kills it.
//
//   ZRDDBKillHelper compact <db>   compacts the database again and again,
//                                  writing "c" to stdout after each
//   ZRDDBKillHelper save <db>      commits numbered transactions, each of
//                                  two rows (Item and Note), and writes the
//                                  number of every committed one to stdout
//
// Both write "ready" once the database is open.
// Exit code 2 for a failure the parent should see.

#include "ZRDDB.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    ZRDDB db;
    if (!db.blnOpenDatabase(path))
        return 2;
    const auto say = [](const char *line) { return ::write(STDOUT_FILENO, line, std::strlen(line)) > 0; };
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
