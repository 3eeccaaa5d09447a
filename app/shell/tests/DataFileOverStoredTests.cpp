// A company read from a data file and saved over the stored company it
// comes from: by a typed name, a double-click and the keyboard in the save
// window, after File > Open or a file handed over, and by the plain Save
// of a file opened from its recent entry. What the file's format carries
// is the file's; what it cannot carry stays as stored.

#include "DocumentTestSupport.h"
#include "DrawnStudy.h"
#include "NextModal.h"
#include "QtDocumentPrompts.h"
#include "StudyReaders.h"
#include "TestDates.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace dataFileOverStored {

// The stored study: what a KDF file has no line for, filled in.
ZRDCompanyPtr storedStudy()
{
    auto c = DocumentFixture::company(QStringLiteral("Alph Industries"), QStringLiteral("ALPH"));
    c->intLastFY = 2024;
    c->datLastFY = day(2024, 12, 31);
    c->datLatestQEnding = day(2024, 12, 31);
    c->datLatestQData = day(2025, 12, 31);
    c->strAddress1 = QStringLiteral("1 Main Street");
    c->strAddress2 = QStringLiteral("Suite 4");
    c->strCity = QStringLiteral("Springfield");
    c->strProvState = QStringLiteral("IL");
    c->strPostalCode = QStringLiteral("62701");
    c->strCountry = QStringLiteral("USA");
    c->strURLAddress = QStringLiteral("https://alph.example");
    c->strNotes = QStringLiteral("Watch the margins.");
    c->strUpdatedPerson = QStringLiteral("Lee");
    c->datLastStudied = day(2025, 2, 1);
    for (int k = 4; k < 8; ++k)
        c->vntQEPS[k] = 0.6;
    c->sngLatestQEPS = 2.6f;
    c->vntJAnalysis->strTrendROE = QStringLiteral("up");
    c->vntJAnalysis->strTrendPTI = QStringLiteral("level");
    c->vntJAnalysis->strTrendDebt2Eq = QStringLiteral("down");
    c->vntJAnalysis->sngProjAvgPEHigh = 20;
    return c;
}

// The same company as another copy of it says, written to a data file.
ZRDCompanyPtr fileStudy()
{
    auto c = storedStudy();
    c->vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    c->vntYSales[0] = 150;
    c->vntJAnalysis->sngProjAvgPEHigh = 18;
    c->vntJAnalysis->strTrendROE = QStringLiteral("falling");
    c->strCity = QStringLiteral("Shelbyville");
    c->strNotes = QStringLiteral("From the file.");
    c->sngLatestQEPS = 2.4f;
    c->strUpdatedPerson = QStringLiteral("Pat");
    c->datLastStudied = day(2025, 3, 1);
    c->sngEPSNextYearEst = 3;
    return c;
}

enum class SaveRoad { Typed, DoubleClick, Keyboard };

// Answers the save window by one road to the stored company, and Yes to
// the question whether to replace it.
void saveOverTheStoredCompany(SaveRoad road, QStringList &asked)
{
    onNextModal([road, &asked](QWidget *window) {
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
        auto *grid = window->findChild<QTableView *>(QStringLiteral("lstSelection"));
        ASSERT_TRUE(name && grid);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        onNextModalOver(window, [&asked](QWidget *box) {
            auto *question = qobject_cast<QMessageBox *>(box);
            ASSERT_TRUE(question);
            asked << question->text();
            question->button(QMessageBox::Yes)->click();
        });
        switch (road) {
        case SaveRoad::Typed:
            // The window shows the company's own names; Enter takes them.
            name->setFocus(Qt::TabFocusReason);
            QTest::keyClick(name, Qt::Key_Return);
            break;
        case SaveRoad::DoubleClick: {
            const QRect row = grid->visualRect(grid->model()->index(0, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
            window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            break;
        }
        case SaveRoad::Keyboard:
            for (int i = 0; i < 8 && QApplication::focusWidget() != grid; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), grid);
            QTest::keyClick(grid, Qt::Key_Home);
            QTest::keyClick(grid, Qt::Key_Return);
            break;
        }
        if (window->isVisible())
            static_cast<QDialog *>(window)->reject();
    });
}

// What each format leaves of the stored study, and takes from the file.
void expectKeptAndTaken(const ZRDCompany &c, bool kdf)
{
    EXPECT_DOUBLE_EQ(c.vntYSales[0], 150) << "the file's figures";
    ASSERT_TRUE(c.vntJAnalysis);
    EXPECT_FLOAT_EQ(c.vntJAnalysis->sngProjAvgPEHigh, 18) << "the file's judged P/E";
    EXPECT_EQ(c.strAddress1, QStringLiteral("1 Main Street"));
    EXPECT_EQ(c.strUpdatedPerson, QStringLiteral("Lee")) << "no format holds who updated the study";
    EXPECT_EQ(c.datLastStudied, day(2025, 2, 1)) << "no format holds when it was studied";
    if (kdf) {
        EXPECT_EQ(c.strAddress2, QStringLiteral("Suite 4"));
        EXPECT_EQ(c.strCity, QStringLiteral("Springfield"));
        EXPECT_EQ(c.strProvState, QStringLiteral("IL"));
        EXPECT_EQ(c.strPostalCode, QStringLiteral("62701"));
        EXPECT_EQ(c.strCountry, QStringLiteral("USA"));
        EXPECT_EQ(c.strURLAddress, QStringLiteral("https://alph.example"));
        EXPECT_FLOAT_EQ(c.sngLatestQEPS, 2.6f);
        EXPECT_TRUE(c.strNotes.startsWith(QStringLiteral("Watch the margins. "))) << c.strNotes.toStdString();
        EXPECT_TRUE(c.strNotes.contains(QStringLiteral("Next Yr EPS Est:"))) << "the file's estimates note";
        EXPECT_EQ(c.vntJAnalysis->strTrendROE, QStringLiteral("up"));
        EXPECT_EQ(c.vntJAnalysis->strTrendPTI, QStringLiteral("level"));
        EXPECT_EQ(c.vntJAnalysis->strTrendDebt2Eq, QStringLiteral("down"));
    } else {
        EXPECT_EQ(c.strCity, QStringLiteral("Shelbyville"));
        EXPECT_EQ(c.strNotes, QStringLiteral("From the file."));
        EXPECT_FLOAT_EQ(c.sngLatestQEPS, 2.4f);
        EXPECT_EQ(c.vntJAnalysis->strTrendROE, QStringLiteral("falling"));
        EXPECT_EQ(c.vntJAnalysis->strTrendPTI, QString());
    }
}

} // namespace dataFileOverStored

using namespace dataFileOverStored;

TEST(DataFileOverStored, SavedOverTheStoredCompanyItKeepsWhatTheFileCannotHold)
{
    enum class WayIn { Opened, HandedOver };
    const struct
    {
        const char *what;
        const char *file;
        WayIn wayIn;
        SaveRoad road;
    } cases[] = {
        {"KDF opened, the name typed", "ALPH.KDF", WayIn::Opened, SaveRoad::Typed},
        {"KDF opened, a double-click", "ALPH.KDF", WayIn::Opened, SaveRoad::DoubleClick},
        {"KDF handed over, the keyboard", "ALPH.KDF", WayIn::HandedOver, SaveRoad::Keyboard},
        {"SDF opened, the name typed", "ALPH.SDF", WayIn::Opened, SaveRoad::Typed},
        {"SDF handed over, a double-click", "alph.sdf", WayIn::HandedOver, SaveRoad::DoubleClick},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFixture f;
        ZRDCompanyPtr stored = storedStudy();
        f.loader->Access_AddExchange(stored->strExchange);
        ASSERT_TRUE(f.loader->Access_Update(*stored));
        const qint32 id = stored->lngCompanyID;
        const QString path = f.path(QString::fromLatin1(c.file));
        const bool kdf = path.endsWith(QStringLiteral(".KDF"));
        ZRDCompanyPtr file = fileStudy();
        ASSERT_TRUE(kdf ? f.loader->KDF_Update(*file, path) : f.loader->ZRD_Update(*file, path));

        QtDocumentPrompts real(nullptr, f.loader);
        f.prompts.dialog = [&real](CompanyDialogMode mode, ZRDCompany *company, QStringList &ids,
                                   QStringList &files) {
            return real.companyDialog(mode, false, QString(), 0, company, ids, files, false);
        };
        ASSERT_TRUE(c.wayIn == WayIn::Opened ? f.doc->OpenCurrentCompany(false, path, false, 0)
                                             : f.doc->OpenHandedOverFile(path));
        ASSERT_EQ(f.ctx->objCurrentCompany->lngCompanyID, 0);
        // A change made since the open, where the view in front holds the
        // company.
        const auto edit = [&f](const std::function<void(ZRDCompany &)> &change) {
            change(*f.ctx->objCurrentCompany);
            if (ZRDCompanyPtr shown = f.host->viewCompany(toInt(f.ctx->ActiveView)))
                change(*shown);
        };
        // Typed in the data entry: the user's, whatever the format.
        edit([](ZRDCompany &company) { company.strPostalCode = QStringLiteral("62702"); });

        QStringList asked;
        saveOverTheStoredCompany(c.road, asked);
        ASSERT_TRUE(f.doc->SaveCompany(true));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("Replace it with this company?")));
        EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, id);
        EXPECT_FALSE(f.ctx->blnCompanyDirty);

        ZRDCompany back;
        ASSERT_TRUE(f.loader->Access_Get(id, QString(), QString(), back));
        EXPECT_EQ(back.strPostalCode, QStringLiteral("62702")) << "the user's own change";
        back.strPostalCode = QStringLiteral("62701");
        expectKeptAndTaken(back, kdf);
        // The open company is what was stored.
        EXPECT_EQ(f.ctx->objCurrentCompany->strNotes, back.strNotes);
        ZRDListQuery query;
        query.table = ZRDListTable::Company;
        EXPECT_EQ(f.loader->Access_CountRows(query), 1) << "a second Alph Industries was stored";

        // Stored now: the next Save is the stored company's own.
        edit([](ZRDCompany &company) { company.strCity = QStringLiteral("Capital City"); });
        f.ctx->blnCompanyDirty = true;
        ASSERT_TRUE(f.doc->SaveCompany(false));
        ASSERT_TRUE(f.loader->Access_Get(id, QString(), QString(), back));
        EXPECT_EQ(back.strCity, QStringLiteral("Capital City"));
    }
}

// A company the program wrote to a KDF file while the library took no
// writes, opened again from its recent entry once the library takes them:
// its plain Save goes to its record, which keeps what the file could not.
TEST(DataFileOverStored, TheRecentEntryOfADataFileSavesIntoItsRecordAndKeepsTheRest)
{
    DocumentFixture f;
    ZRDCompanyPtr stored = storedStudy();
    f.loader->Access_AddExchange(stored->strExchange);
    ASSERT_TRUE(f.loader->Access_Update(*stored));
    const qint32 id = stored->lngCompanyID;
    const QString path = f.path(QStringLiteral("ALPH.KDF"));
    ZRDCompanyPtr file = fileStudy();
    ASSERT_TRUE(f.loader->KDF_Update(*file, path));

    // Listed by the file as the company's newest copy.
    auto open = std::make_shared<ZRDCompany>(*stored);
    f.ctx->objCurrentCompany = open;
    f.ctx->strCompanyStoredName = open->strName;
    f.ctx->strCompanyFile = path;
    f.ctx->blnCompanyFileNewest = true;
    f.doc->AddCurrentCompanyToRecent();
    ASSERT_FALSE(f.host->recentMenu.isEmpty());
    ASSERT_EQ(f.host->recentMenu[0].kind, RecentMenuEntry::Kind::CompanyFile);
    f.ctx->objCurrentCompany.reset();
    f.ctx->strCompanyFile.clear();
    f.ctx->blnCompanyFileNewest = false;

    f.doc->OpenRecentEntry(f.host->recentMenu[0].tag);
    ASSERT_TRUE(f.ctx->objCurrentCompany);
    ASSERT_EQ(f.ctx->objCurrentCompany->lngCompanyID, id);
    ASSERT_TRUE(f.doc->SaveCompany(false));
    EXPECT_TRUE(f.prompts.dialogModes.isEmpty()) << "the plain Save asks nothing";
    ZRDCompany back;
    ASSERT_TRUE(f.loader->Access_Get(id, QString(), QString(), back));
    expectKeptAndTaken(back, true);
}

// The study as the graph drew it, of last year, with what a KDF file cannot
// hold of its judgement filled in (the analysis' averages, the judged
// average low price and recent low, a struck year of the graph), saved over
// by a KDF file of its next fiscal year opened from the disk: the file's
// figures and year come in, and the study's judgement stays as the user
// made it, the user's rates (EPS 12 %, sales 8.5 %, which the file holds
// too) and judged P/Es with it. The study's lines start from the new year,
// at the user's rates, and every view reads them; the rates the program had
// fitted are fitted anew from the file's figures.
TEST(DataFileOverStored, AKdfOfTheNextYearSavedOverTheStudyStartsItsLinesFromTheNewYear)
{
    for (const bool userRates : {true, false}) {
        SCOPED_TRACE(userRates ? "the user's rates" : "rates the program fitted");
        DocumentFixture f;
        const ZRDCompanyPtr stored = drawnStudy(QStringLiteral("Filed Tools"), QStringLiteral("FTL"), userRates);
        ASSERT_TRUE(stored);
        ZRDJAnalysis &judged = *stored->vntJAnalysis;
        judged.sngAvgPEHigh = 21.5f;
        judged.sngAvgPELow = 12.5f;
        judged.sngProjAvgLowPrice = 27;
        judged.sngRecentLow = 26;
        judged.sngEPSEstHigh = float(*ProjectionLines::End(*stored, ProjectionLines::Line::EPS));
        stored->vntJGraph->vntStrike[1] = true;
        f.loader->Access_AddExchange(stored->strExchange);
        f.loader->Access_AddIndustry(stored->strIndustry);
        f.loader->Access_AddDataSource(stored->strDataSource);
        stored->lngCompanyID = 0;
        ASSERT_TRUE(f.loader->Access_Update(*stored));
        const qint32 id = stored->lngCompanyID;
        ZRDCompany file = nextFiscalYearsFile(*stored);
        const QString path = f.path(QStringLiteral("FTL.KDF"));
        ASSERT_TRUE(f.loader->KDF_Update(file, path));

        QtDocumentPrompts real(nullptr, f.loader);
        f.prompts.dialog = [&real](CompanyDialogMode mode, ZRDCompany *company, QStringList &ids,
                                   QStringList &files) {
            return real.companyDialog(mode, false, QString(), 0, company, ids, files, false);
        };
        ASSERT_TRUE(f.doc->OpenCurrentCompany(false, path, false, 0));
        QStringList asked;
        saveOverTheStoredCompany(SaveRoad::Typed, asked);
        ASSERT_TRUE(f.doc->SaveCompany(true));
        ASSERT_EQ(asked.size(), 1);

        const auto back = std::make_shared<ZRDCompany>();
        ASSERT_TRUE(f.loader->Access_Get(id, QString(), QString(), *back));
        ASSERT_EQ(back->intLastFY, stored->intLastFY + 1);
        const double newEPS = back->vntYEPS.value(0);
        ASSERT_NEAR(newEPS, stored->vntYEPS[0] * 1.1, 1e-4);
        EXPECT_EQ(back->sngEPSProjGrRate, userRates ? 0.12f : 0.0f);
        EXPECT_EQ(back->sngRevProjGrRate, userRates ? 0.085f : 0.0f);
        const ZRDJAnalysis &a = *back->vntJAnalysis;
        EXPECT_FLOAT_EQ(a.sngProjAvgPEHigh, userRates ? 20 : 0) << "the judged P/Es";
        EXPECT_FLOAT_EQ(a.sngProjAvgPELow, userRates ? 13 : 0);
        EXPECT_FLOAT_EQ(a.sngProjPriceLow, userRates ? 30 : 0);
        EXPECT_FLOAT_EQ(a.sngAvgPEHigh, 21.5f) << "what a KDF file cannot hold of the judgement";
        EXPECT_FLOAT_EQ(a.sngAvgPELow, 12.5f);
        EXPECT_FLOAT_EQ(a.sngProjAvgLowPrice, 27);
        EXPECT_FLOAT_EQ(a.sngRecentLow, 26);
        EXPECT_TRUE(back->vntJGraph->vntStrike.value(2)) << "the struck year under its year";

        const auto graph = studyReaders::drawnGraph(back);
        const studyReaders::Shown shown = studyReaders::shownBy(*graph);
        EXPECT_EQ(studyReaders::methodCaptions(*graph),
                  userRates ? "(User set) | (User set)" : "(Lst Square) | (Lst Square)");
        EXPECT_NEAR(shown.epsStart, newEPS, 1e-4) << "the EPS line starts from the new year";
        if (userRates) {
            EXPECT_FLOAT_EQ(float(shown.epsRate), 0.12f);
            EXPECT_FLOAT_EQ(float(shown.salesRate), 0.085f);
            EXPECT_NEAR(a.sngEPSEstHigh, shown.epsEnd, 1e-4 * shown.epsEnd)
                << "the analysis' projected EPS is the end of the new year's line";
        }
        studyReaders::expectEveryViewReads(back, shown, "as saved");
    }
}
