// The recent-file list names what was saved under an entry, as the user
// meets it in the main window: a company renamed in its data entry and set
// aside without saving is listed under the name its record or data file
// holds, on every road that sets it aside (File > Close, another company
// opened, a new comparison of it); a save lists it as the save went.

#include "UnwritableLibrary.h"

#include "RecentMenuItems.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using unwritablelibrary::Library;
using unwritablelibrary::UnwritableProgram;

// The program on a library that takes writes, holding the study and a
// second company ("Other").
struct WritableProgram
{
    WritableProgram()
    {
        id = storeStudyAndClose(box, [this](zrdLoader &loader, qint32) {
            const ZRDCompanyPtr other = studyCompany(QStringLiteral("Other"), QStringLiteral("OTH"), 3.0);
            EXPECT_TRUE(loader.Access_Update(*other));
            otherId = other->lngCompanyID;
        });
        ctx = startOnLibrary(box, dialogs);
        EXPECT_TRUE(box.messages.isEmpty()) << box.messages.join(QLatin1Char('|')).toStdString();
    }
    ~WritableProgram()
    {
        if (!ctx)
            return;
        ctx->blnCompanyDirty = false;
        box.script->answers = {DocumentPrompts::No, DocumentPrompts::No};
        ctx->Form_QueryUnload();
    }
    QAction *item(const char *name) { return ctx->mainWindow()->menuItem(QString::fromLatin1(name)); }
    // File > Open of a stored company, chosen in the company window.
    void open(qint32 company)
    {
        dialogs->chosen = {QString::number(company)};
        item("mnuFileOpenKDF")->trigger();
        ASSERT_TRUE(ctx->objCurrentCompany);
        ASSERT_EQ(ctx->objCurrentCompany->lngCompanyID, company);
    }

    StartupSandbox box;
    std::shared_ptr<LibraryPrompts::Dialogs> dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    std::unique_ptr<mdlMarlow> ctx;
    qint32 id = 0;
    qint32 otherId = 0;
};

// The caption of a recent entry as the File menu shows it.
QString recentCaption(int position, const QString &name)
{
    return QStringLiteral("&%1  ").arg(position) + name;
}

// The entry that shows the name, or null.
QAction *recentEntry(frmMarlow &window, const QString &name)
{
    for (QAction *entry : recentMenuItems(window)) {
        if (entry->text().endsWith(QStringLiteral("  ") + name))
            return entry;
    }
    return nullptr;
}

} // namespace

// On a library that takes writes, "Study" renamed "Study Unsaved" in the
// data entry: No to "Save changes?" lists the record under its stored name
// "Study", on each road that sets the company aside, and the entry opens
// that record; Yes stores the new name, which the entry then shows.
TEST(RecentEntryName, AnUnsavedRenameListsTheRecordUnderItsStoredName)
{
    enum class Road { Close, OpenAnother, NewComparison };
    const struct
    {
        const char *name;
        Road road;
        int answer;
        const char *listed; // the study's entry
    } cases[] = {
        {"File > Close, No", Road::Close, DocumentPrompts::No, "Study"},
        {"File > Close, Yes", Road::Close, DocumentPrompts::Yes, "Study Unsaved"},
        {"File > Open of another company, No", Road::OpenAnother, DocumentPrompts::No, "Study"},
        {"File > New > comparison of it, No", Road::NewComparison, DocumentPrompts::No, "Study"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case to its end, whatever an earlier one found.
        [&c] {
            WritableProgram p;
            ASSERT_TRUE(p.ctx);
            mdlMarlow &ctx = *p.ctx;
            frmMarlow &window = *ctx.mainWindow();
            p.open(p.id);
            renameInTheDataEntry(ctx, QStringLiteral("Study Unsaved"));
            ASSERT_TRUE(ctx.blnCompanyDirty);

            p.box.script->asked.clear();
            p.box.script->answers = {c.answer};
            switch (c.road) {
            case Road::Close:
                p.item("mnuFileClose")->trigger();
                ASSERT_FALSE(ctx.objCurrentCompany);
                break;
            case Road::OpenAnother:
                p.open(p.otherId);
                break;
            case Road::NewComparison:
                p.dialogs->chosen = {QString::number(p.id), QString::number(p.otherId)};
                p.item("mnuFileNewComparison")->trigger();
                break;
            }
            EXPECT_EQ(p.box.script->asked.join(QLatin1Char('|')).toStdString(),
                      "Company information has changed. Save changes?");
            EXPECT_EQ(recentMenuCaptions(window).join(QLatin1Char('|')).toStdString(),
                      recentCaption(1, QString::fromLatin1(c.listed)).toStdString());

            // The entry opens the record it names.
            QAction *entry = recentEntry(window, QString::fromLatin1(c.listed));
            ASSERT_TRUE(entry) << recentMenuCaptions(window).join(QLatin1Char('|')).toStdString();
            p.box.script->answers = {DocumentPrompts::No};
            entry->trigger();
            ASSERT_TRUE(ctx.objCurrentCompany);
            EXPECT_EQ(ctx.objCurrentCompany->lngCompanyID, p.id);
            EXPECT_EQ(ctx.objCurrentCompany->strName.toStdString(), c.listed);
        }();
    }
}

// On a library that takes no writes, the study renamed "Study Renamed" and
// saved to a data file is listed as that file; opened from its entry,
// renamed again in the data entry and closed with No to the offer of a data
// file, it stays listed under the name the file holds, and the entry opens
// that file.
TEST(RecentEntryName, AnUnsavedRenameListsTheDataFileUnderItsStoredName)
{
    for (const Library library : {Library::Damaged, Library::Replaced, Library::ReadOnly}) {
        SCOPED_TRACE(unwritablelibrary::libraryName(library));
        UnwritableProgram p(library);
        if (!p.started())
            GTEST_SKIP() << "no way to make the file read-only here";
        mdlMarlow &ctx = *p.ctx;
        frmMarlow &window = p.window();
        const QString target = p.box.root() + QStringLiteral("/STU.SDF");
        openAndChange(ctx, p.id, 88.25f);
        renameInTheDataEntry(ctx, QStringLiteral("Study Renamed"));
        QStringList faults;
        unwritablelibrary::saveOnTheFilePage(p.refusal, target, faults);
        p.box.script->answers = {DocumentPrompts::Yes, DocumentPrompts::Yes, DocumentPrompts::Yes};
        pressInMainWindow(ctx, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        ASSERT_TRUE(QFileInfo::exists(target));
        p.item("mnuFileClose")->trigger();
        ASSERT_FALSE(ctx.objCurrentCompany);
        ASSERT_EQ(recentMenuCaptions(window), QStringList{recentCaption(1, QStringLiteral("Study Renamed"))});

        recentMenuItems(window).first()->trigger();
        ASSERT_TRUE(ctx.objCurrentCompany);
        ASSERT_EQ(ctx.strCompanyFile, target);
        renameInTheDataEntry(ctx, QStringLiteral("Study Twice"));
        p.box.script->asked.clear();
        p.box.script->answers = {DocumentPrompts::No};
        p.item("mnuFileClose")->trigger();
        ASSERT_FALSE(ctx.objCurrentCompany);
        EXPECT_EQ(p.box.script->asked.size(), 1) << p.box.script->asked.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(recentMenuCaptions(window).join(QLatin1Char('|')).toStdString(),
                  recentCaption(1, QStringLiteral("Study Renamed")).toStdString());

        recentMenuItems(window).first()->trigger();
        ASSERT_TRUE(ctx.objCurrentCompany);
        EXPECT_EQ(ctx.strCompanyFile, target);
        EXPECT_EQ(ctx.objCurrentCompany->strName, QStringLiteral("Study Renamed"));
        p.ctx.reset();
        EXPECT_TRUE(p.libraryUntouched());
    }
}
