// The program on a library whose folder cannot be written (the settings
// name a library on a shelf of its own): the start says it is read-only,
// and a save is refused with the sentence every refused write gives. Both
// name the folder, which is what cannot be written, not the library.

#include "UnwritableLibrary.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(UnwritableFolder, TheStartAndASaveNameTheFolderThatCannotBeWritten)
{
    StartupSandbox box;
    const qint32 id = storeStudyAndClose(box);
    const QString shelf = box.root() + QStringLiteral("/shelf");
    const QString library = shelf + QStringLiteral("/Tessel.db");
    ASSERT_TRUE(QDir().mkpath(shelf));
    ASSERT_TRUE(QFile::rename(box.databaseFile(), library));
    box.settings()->setDatabaseFile(library);
    Unwritable unwritable(shelf);
    if (!unwritable.done())
        GTEST_SKIP() << "this file system cannot make a folder unwritable here";
    const QByteArray bytes = readTestFile(library);

    const std::unique_ptr<mdlMarlow> program = startOnLibrary(box, std::make_shared<LibraryPrompts::Dialogs>());
    mdlMarlow &ctx = *program;
    EXPECT_EQ(box.messages, QStringList{QStringLiteral("The database is read-only:\n") + shelf
                                        + QStringLiteral(": no permission to write the folder\nCompanies can be "
                                                         "viewed, but saving is disabled.")});
    const QString refusal = QStringLiteral("The database cannot be changed: it is read-only (no permission to write "
                                           "the folder: ")
                            + shelf + QStringLiteral(").");
    EXPECT_EQ(ctx.libraryWriteRefusal(), refusal);

    openAndChange(ctx, id, 77.5f);
    box.script->asked.clear();
    box.script->answers = {DocumentPrompts::No};
    pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(box.script->asked, QStringList{refusal + QStringLiteral("\r\rSave the company to a data file instead?")});
    ctx.blnCompanyDirty = false;
    EXPECT_TRUE(ctx.Form_QueryUnload());
    EXPECT_TRUE(readTestFile(library) == bytes);
}
