// The mode of the program's data folder as a start leaves it, for a user
// who is not root: the start narrows it to its owner (it holds the
// library, the backups and the logs) and never gives a right the owner
// took away.

#include "StartupTestSupport.h"

#include "OrdinaryUser.h"
#include "zrdLoader.h"

#include <QFile>

#include <cstdio>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

std::string octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode));
    return text;
}

} // namespace

// A data folder that holds the library of an earlier run, set to a mode by
// its owner, then a start: the group's and others' rights go, the owner's
// stay as the owner left them. A folder its owner made read-only meets the
// road of a library that cannot be written; one the owner cannot enter is
// named as the cause the library does not open.
TEST(DataFolderMode, TheStartNarrowsTheFolderAndNeverWidensIt)
{
    if (!runsAsOrdinaryUser())
        return;
    const struct
    {
        mode_t set;
        mode_t after;
    } cases[] = {
        {0755, 0700}, {0750, 0700}, {0777, 0700}, {0700, 0700}, {0555, 0500}, {0500, 0500}, {0300, 0300},
        {0600, 0600},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(octal(c.set));
        StartupSandbox box;
        ASSERT_TRUE(zrdLoader().Access_blnOpenDatabase(box.databaseFile(), ZRDDB::OpenMode::CreateIfMissing));
        ASSERT_EQ(::chmod(QFile::encodeName(box.dataFolder()).constData(), c.set), 0);
        {
            auto ctx = box.context(QString());
            ctx->Main();
            EXPECT_EQ(octal(modeOf(box.dataFolder())), octal(c.after));
            // What the user hears of a folder the owner narrowed.
            const QString said = (box.messages + box.startScript->messages).join(QLatin1Char('|'));
            if ((c.set & S_IXUSR) == 0) {
                EXPECT_TRUE(said.contains(box.databaseFile() + QStringLiteral(": no permission to open its folder")))
                    << said.toStdString();
            } else if ((c.set & S_IWUSR) == 0) {
                // The folder is what keeps the library from writes, and is named.
                EXPECT_TRUE(said.contains(QStringLiteral("The database is read-only:\n") + box.dataFolder()
                                          + QStringLiteral(": no permission to write the folder")))
                    << said.toStdString();
            } else {
                EXPECT_TRUE(said.isEmpty()) << said.toStdString();
            }
            ctx->blnCompanyDirty = false;
            ctx->Form_QueryUnload();
        }
        // The sandbox goes with its folder.
        ::chmod(QFile::encodeName(box.dataFolder()).constData(), 0700);
    }
}
