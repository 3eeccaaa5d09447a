// A child for the kill tests of the update utility: one confirmed run on a
// database, until its parent kills it.
//
//   UpdateKillHelper <db> <folder> backup|nobackup
//
// <folder> holds the run's log and lock. Writes "ready" before the run
// starts and "done" after a run that brought the database to the current
// schema. Exit code 2 for a failure the parent should see.

#include "DatabaseUpdateRun.h"

#include <cstring>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const bool backup = std::strcmp(argv[3], "backup") == 0;
    const auto say = [](const char *line) { return ::write(STDOUT_FILENO, line, std::strlen(line)) > 0; };
    int questions = 0;
    DatabaseUpdateRun::Prompts prompts;
    // Yes to the update; the backup as asked; yes to going on without one.
    prompts.askYesNo = [&](const QString &) { return ++questions != 2 || backup; };
    DatabaseUpdateRun run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), prompts);
    if (!say("ready\n"))
        return 2;
    if (run.run(QDateTime(QDate(2026, 12, 16), QTime(14, 5))) != DatabaseUpdateRun::Outcome::Completed
        || !run.allSucceeded())
        return 2;
    return say("done\n") ? 0 : 2;
}
