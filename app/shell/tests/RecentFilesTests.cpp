// The recent-file list of the File menu.

#include "DocumentTestSupport.h"

#include "MainWindowDocument.h"
#include "frmMarlow.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

const QChar CR(13);

QStringList captions(const QVector<RecentMenuEntry> &entries)
{
    QStringList out;
    for (const RecentMenuEntry &e : entries)
        out << e.caption;
    return out;
}

} // namespace

TEST(RecentFiles, ParseEntry)
{
    struct Case {
        QString entry;
        bool twoCR;
        QString idPart;
        QString name;
    };
    const Case cases[] = {
        {QStringLiteral("Acme") + CR + QStringLiteral("12"), false, QStringLiteral("12"), QStringLiteral("Acme")},
        {QStringLiteral("Cmp") + CR + CR + QStringLiteral("7"), true, QStringLiteral("7"), QStringLiteral("Cmp")},
        {QStringLiteral("Rep") + CR + CR + QStringLiteral("7P"), true, QStringLiteral("7P"), QStringLiteral("Rep")},
        {QStringLiteral("Acme") + CR + QStringLiteral("F12") + CR + QStringLiteral("/data/Acme.SDF"), false,
         QStringLiteral("F12") + CR + QStringLiteral("/data/Acme.SDF"), QStringLiteral("Acme")},
        {QStringLiteral("no separator"), false, QString(), QString()},
    };
    for (const Case &c : cases) {
        bool twoCR = !c.twoCR;
        QString idPart = QStringLiteral("x");
        QString name = QStringLiteral("x");
        mdlDocument::ParseRecentEntry(c.entry, twoCR, idPart, name);
        EXPECT_EQ(twoCR, c.twoCR) << c.entry.toStdString();
        EXPECT_EQ(idPart, c.idPart);
        EXPECT_EQ(name, c.name);
    }
    // Entries without a positive identifier or a name are not shown.
    const auto shown = mdlDocument::RecentMenuEntries(QStringList{
        QStringLiteral("Zero") + CR + QStringLiteral("0"), CR + QStringLiteral("5"),
        QStringLiteral("Rep") + CR + CR + QStringLiteral("7P")});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("&1  Rep"));
    EXPECT_EQ(shown[0].tag, QStringLiteral("7P") + CR);
    EXPECT_EQ(shown[0].kind, RecentMenuEntry::Kind::DOLMReport);

    // A company file: its key (0 when the library never held it) and its
    // path; one without a path is not shown.
    const auto files = mdlDocument::RecentMenuEntries(QStringList{
        QStringLiteral("Acme") + CR + QStringLiteral("F12") + CR + QStringLiteral("/data/Acme.SDF"),
        QStringLiteral("New Co") + CR + QStringLiteral("F0") + CR + QStringLiteral("/data/New Co.KDF"),
        QStringLiteral("Pathless") + CR + QStringLiteral("F3") + CR});
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].kind, RecentMenuEntry::Kind::CompanyFile);
    EXPECT_EQ(files[0].id, 12);
    EXPECT_EQ(files[0].file, QStringLiteral("/data/Acme.SDF"));
    EXPECT_EQ(files[0].tag, QStringLiteral("F12") + CR + QStringLiteral("/data/Acme.SDF"));
    EXPECT_EQ(files[1].id, 0);
    EXPECT_EQ(files[1].caption, QStringLiteral("&2  New Co"));
}

TEST(RecentFiles, NewestFirstAtMostFiveOnePerDocument)
{
    DocumentFixture f;
    for (int id = 1; id <= 6; ++id)
        f.doc->AddRecentEntry(QStringLiteral("Company %1").arg(id), id, false, false);
    EXPECT_EQ(captions(f.host->recentMenu),
              (QStringList{QStringLiteral("&1  Company 6"), QStringLiteral("&2  Company 5"),
                           QStringLiteral("&3  Company 4"), QStringLiteral("&4  Company 3"),
                           QStringLiteral("&5  Company 2")}));

    // The same company again: one entry, at the top.
    f.doc->AddRecentEntry(QStringLiteral("Company 4"), 4, false, false);
    EXPECT_EQ(f.host->recentMenu.size(), 5);
    EXPECT_EQ(f.host->recentMenu[0].id, 4);
    EXPECT_EQ(f.host->recentMenu[3].id, 3);

    // An ampersand shows as itself; the stored entry keeps it single.
    f.doc->AddRecentEntry(QStringLiteral("A&B Corp"), 9, false, false);
    EXPECT_EQ(f.host->recentMenu[0].caption, QStringLiteral("&1  A&&B Corp"));
    EXPECT_EQ(f.ctx->registry().RecentFileList()->value(0), QStringLiteral("A&B Corp") + CR + QStringLiteral("9"));

    // Identifier 0 changes nothing but rebuilds the menu.
    const int builds = f.host->recentBuilds;
    const auto before = f.ctx->registry().RecentFileList();
    f.doc->AddRecentEntry(QStringLiteral("Never stored"), 0, false, false);
    EXPECT_EQ(f.ctx->registry().RecentFileList(), before);
    EXPECT_EQ(f.host->recentBuilds, builds + 1);
}

TEST(RecentFiles, KindsKeepTheirOwnIdentifiers)
{
    DocumentFixture f;
    f.doc->AddRecentEntry(QStringLiteral("My comparison"), 12, true, false);
    f.doc->AddRecentEntry(QStringLiteral("My report"), 12, false, true);
    f.doc->AddRecentEntry(QStringLiteral("Acme"), 12, false, false);
    // Identifiers are per table: the comparison and report 12 are other
    // documents than company 12.
    ASSERT_EQ(f.host->recentMenu.size(), 3);
    EXPECT_EQ(f.host->recentMenu[0].kind, RecentMenuEntry::Kind::Company);
    EXPECT_EQ(f.host->recentMenu[1].tag, QStringLiteral("12P") + CR);
    EXPECT_EQ(f.host->recentMenu[2].tag, QStringLiteral("12") + CR);

    // Removing the company leaves the others; removing all clears the list.
    f.doc->AddRecentEntry(QString(), 12, false, false);
    EXPECT_EQ(f.host->recentMenu.size(), 2);
    f.doc->AddRecentEntry(QString(), 12, true, false);
    f.doc->AddRecentEntry(QString(), 12, false, true);
    EXPECT_TRUE(f.host->recentMenu.isEmpty());
    EXPECT_FALSE(f.ctx->registry().RecentFileList().has_value());
}

TEST(RecentFiles, ClickOpensTheDocumentOfTheEntry)
{
    DocumentFixture f(0);
    const qint32 id = f.storeCompany(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.doc->OpenRecentEntry(QStringLiteral("7P") + CR);
    f.doc->OpenRecentEntry(QStringLiteral("12") + CR);
    EXPECT_EQ(f.host->openedReports, QList<qint32>{7});
    EXPECT_EQ(f.host->openedComparisons, QList<qint32>{12});

    f.doc->OpenRecentEntry(QString::number(id));
    ASSERT_TRUE(f.ctx->objCurrentCompany);
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, id);
    EXPECT_EQ(f.host->shown.last(), 2) << "the beginner's default view";
    EXPECT_EQ(f.host->menuUpdates, 3);
}

// On the real main window: closing a company puts it in the File menu, and
// its entry opens it again.
TEST(RecentFiles, MainWindowMenuReopensAClosedCompany)
{
    DocumentFixture f;
    const qint32 id = f.storeCompany(QStringLiteral("Acme & Co"), QStringLiteral("ACM"));
    frmMarlow window(*f.ctx);
    auto prompts = std::make_unique<FakePrompts>();
    FakePrompts *answers = prompts.get();
    MainWindowDocument attached(*f.ctx, window, std::move(prompts));
    mdlDocument &doc = attached.document();

    ASSERT_TRUE(doc.OpenCurrentCompany(false, QString(), false, id));
    ASSERT_TRUE(doc.CompanyClose(true, false, false));
    EXPECT_TRUE(answers->asked.isEmpty());
    EXPECT_FALSE(f.ctx->objCurrentCompany);

    QMenu *file = window.menu(QStringLiteral("mnuFile"));
    ASSERT_TRUE(file);
    QAction *entry = nullptr;
    for (QAction *a : file->actions()) {
        if (a->text() == QStringLiteral("&1  Acme && Co"))
            entry = a;
    }
    ASSERT_TRUE(entry) << "no recent entry in the File menu";
    entry->trigger();
    ASSERT_TRUE(f.ctx->objCurrentCompany);
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, id);
    EXPECT_FALSE(f.ctx->blnCompanyDirty);
}

// One entry per company: the data file that holds its newest copy takes
// the place of its record's entry and of an older entry of the same file;
// its record listed anew takes the file's place; a company only removed
// (deleted) leaves its file's entry, which still opens.
TEST(RecentFiles, ACompanyFileTakesThePlaceOfItsCompany)
{
    DocumentFixture f;
    f.doc->AddRecentEntry(QStringLiteral("Acme"), 12, false, false);
    f.doc->AddRecentEntry(QStringLiteral("Other"), 13, false, false);
    f.doc->AddRecentEntry(QStringLiteral("Tool makers"), 12, true, false);

    auto company = DocumentFixture::company(QStringLiteral("Acme Renamed"), QStringLiteral("ACM"));
    company->lngCompanyID = 12;
    f.ctx->objCurrentCompany = company;
    f.ctx->strCompanyStoredName = company->strName;
    f.ctx->strCompanyFile = QStringLiteral("/data/Acme.SDF");
    f.ctx->blnCompanyFileNewest = true;
    f.doc->AddCurrentCompanyToRecent();
    EXPECT_EQ(captions(f.host->recentMenu), (QStringList{QStringLiteral("&1  Acme Renamed"),
                                                          QStringLiteral("&2  Tool makers"),
                                                          QStringLiteral("&3  Other")}));
    EXPECT_EQ(f.host->recentMenu[0].kind, RecentMenuEntry::Kind::CompanyFile);

    // Deleted from the library: the file's entry stays.
    f.doc->AddRecentEntry(QString(), 12, false, false);
    ASSERT_EQ(f.host->recentMenu.size(), 3);
    EXPECT_EQ(f.host->recentMenu[0].file, QStringLiteral("/data/Acme.SDF"));

    // Stored in the library again and closed: its record's entry.
    f.ctx->strCompanyFile.clear();
    f.ctx->blnCompanyFileNewest = false;
    f.doc->AddCurrentCompanyToRecent();
    ASSERT_EQ(f.host->recentMenu.size(), 3);
    EXPECT_EQ(f.host->recentMenu[0].kind, RecentMenuEntry::Kind::Company);
    EXPECT_EQ(f.host->recentMenu[0].id, 12);

    // A company the library never held, kept in a file: listed by the file.
    auto fresh = DocumentFixture::company(QStringLiteral("New Co"), QStringLiteral("NEW"));
    fresh->lngCompanyID = 0;
    f.ctx->objCurrentCompany = fresh;
    f.ctx->strCompanyStoredName = fresh->strName;
    f.ctx->strCompanyFile = QStringLiteral("/data/New Co.SDF");
    f.ctx->blnCompanyFileNewest = true;
    f.doc->AddCurrentCompanyToRecent();
    // Written again under another spelling of the same path.
    f.ctx->strCompanyFile = QStringLiteral("/data/./New Co.SDF");
    f.doc->AddCurrentCompanyToRecent();
    ASSERT_EQ(f.host->recentMenu.size(), 4);
    EXPECT_EQ(f.host->recentMenu[0].caption, QStringLiteral("&1  New Co"));
    EXPECT_EQ(f.host->recentMenu[0].id, 0);
    EXPECT_EQ(f.host->recentMenu[1].id, 12);
}
