// The company dialogs driven as the user would: the save window's rename
// and path rules, the open window's results and start page, the company
// lists of both panels, the window's stored place (whatever the settings
// hold), and the company count.

#include "DesktopPlaces.h"
#include "Localizer.h"
#include "ZRDCompany.h"
#include "ZRDCompare.h"
#include "ZRDDOLMReport.h"
#include "ZRDOpen.h"
#include "ZRDRegistry.h"
#include "ZRDSave.h"
#include "frmOpen.h"
#include "frmSave.h"
#include "mdlOpenSave.h"
#include "mdlKDFMiscWidgets.h"
#include "zrdLoader.h"
#include "CaptionChecks.h"
#include "OpenSaveDialogFixture.h"
#include "GuiTestApp.h"
#include "NextModal.h"
#include "FakeHttpServer.h"
#include "SecretChecks.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using DialogFixture = OpenSaveDialogFixture;

QStringList headers(const QAbstractItemModel *model, int count)
{
    QStringList shown;
    for (int c = 0; c < count; ++c)
        shown << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return shown;
}

} // namespace

TEST(CompanyDialogs, ListsShowTheirCaptionsWithAndWithoutCompanies)
{
    DialogFixture f;
    {
        ZRDSave panel;
        f.dialogs.ListCompanies(0, QString(), panel);
        EXPECT_EQ(panel.RowCount(), 0);
        auto *grid = panel.findChild<QTableView *>(QStringLiteral("lstSelection"));
        EXPECT_EQ(headers(grid->model(), 4), (QStringList{"Company", "Symbol", "Industry", "Updated"}));
    }
    const qint32 beta = f.store(QStringLiteral("Beta"), QStringLiteral("BET"));
    f.store(QStringLiteral("Alpha"), QStringLiteral("ALP"));
    EXPECT_EQ(f.dialogs.CountCompanies(), 2);
    {
        ZRDSave panel;
        panel.setDefaultDBID(beta);
        f.dialogs.ListCompanies(0, QString(), panel);
        ASSERT_EQ(panel.RowCount(), 2);
        EXPECT_EQ(panel.CellText(1, 1), QStringLiteral("Alpha")) << "by name";
        EXPECT_EQ(panel.CellText(6, 2), QString::number(beta));
        EXPECT_EQ(panel.ActiveRow(), 2) << "the company being saved is preselected";
    }
    {
        ZRDOpen panel;
        panel.setShowTabs(ZRDOpen::idShowDatabase);
        f.dialogs.ListCompanies(0, QStringLiteral(" - Choose up to five"), panel);
        auto *grid = panel.findChild<QTableView *>(QStringLiteral("lstSelection"));
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(headers(grid->model(), 1), QStringList{"Company - Choose up to five"});
    }
}

TEST(CompanyDialogs, SaveAsRenamesOnlyWhenNameOrSymbolDiffer)
{
    DialogFixture f;
    const qint32 id = f.store(QStringLiteral("Acme"), QStringLiteral("ACM"));
    struct Case {
        const char *name;
        const char *symbol;
        bool keepsId;
        const char *nameAfter;
    };
    const Case cases[] = {
        {"ACME", "acm", true, "Acme"},       // letter case alone changes nothing
        {"Acme Two", "ACM", false, "Acme Two"},
        {"Acme", "ACM2", false, "Acme"},
    };
    for (const Case &c : cases) {
        ZRDCompany company;
        f.loader->Access_Get(id, QString(), QString(), company);
        onNextModal([&c](QWidget *window) {
            auto *name = window->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
            auto *symbol = window->findChild<QLineEdit *>(QStringLiteral("txtDescription"));
            ASSERT_TRUE(name && symbol);
            EXPECT_EQ(name->text(), QStringLiteral("Acme"));
            name->setText(QString::fromUtf8(c.name));
            symbol->setText(QString::fromUtf8(c.symbol));
            window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        QVector<qint32> ids;
        QStringList files;
        ASSERT_TRUE(f.dialogs.ShowCompanyDialog(10, false, QStringLiteral("/old/ACM.SDF"), 0, &company, ids, files,
                                                false));
        EXPECT_EQ(files, QStringList{QString()}) << "the database page saves to the database";
        EXPECT_EQ(company.lngCompanyID, c.keepsId ? id : 0) << c.name << "/" << c.symbol;
        EXPECT_EQ(company.strName, QString::fromUtf8(c.nameAfter));
    }

    // Cancel leaves company and path alone.
    ZRDCompany company;
    f.loader->Access_Get(id, QString(), QString(), company);
    onNextModal([](QWidget *window) {
        window->findChild<QLineEdit *>(QStringLiteral("txtCompany"))->setText(QStringLiteral("Other"));
        window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    QVector<qint32> ids;
    QStringList files;
    EXPECT_FALSE(f.dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false));
    EXPECT_EQ(company.strName, QStringLiteral("Acme"));
    EXPECT_EQ(company.lngCompanyID, id);
}

// Saving under the names of another stored record, letter case ignored,
// asks in the save window whether to replace it, No the default: Yes hands
// back that record's key, No goes back to the name box with the name kept.
// The typed names, a double-click on the row and Save, and an arrow in the
// list and Enter all reach it; names of no stored record ask nothing.
TEST(CompanyDialogs, SavingUnderAStoredNameAsksBeforeReplacingIt)
{
    DialogFixture f;
    const qint32 acme = f.store(QStringLiteral("Acme Tools"), QStringLiteral("ACME"));
    const qint32 birch = f.store(QStringLiteral("Birch Foods"), QStringLiteral("BRCH"));
    ZRDCompare storedComparison;
    storedComparison.strName = QStringLiteral("Tool makers");
    storedComparison.strDescription = QStringLiteral("Spring");
    ASSERT_TRUE(f.loader->Access_UpdateComparison(storedComparison));
    ZRDDOLMReport storedReport;
    storedReport.strName = QStringLiteral("Spring review");
    storedReport.strDescription = QStringLiteral("first look");
    ASSERT_TRUE(f.loader->Access_UpdateDOLMReport(storedReport));

    enum class Road { Typed, DoubleClick, ArrowAndEnter };
    enum class Kind { Company, Comparison, Report };
    const struct
    {
        const char *what;
        Kind kind;
        Road road;
        const char *name; // typed (Road::Typed)
        const char *description;
        const char *asked; // "" none
        QMessageBox::StandardButton answer; // NoButton: Enter, in a hurry
        qint32 idAfter;    // -1: the window stays open
    } cases[] = {
        {"typed, letter case aside, Yes", Kind::Company, Road::Typed, " acme tools", "acme",
         "The database already holds the company Acme Tools (ACME).\n\nReplace it with this company?",
         QMessageBox::Yes, acme},
        {"typed, Enter at the question", Kind::Company, Road::Typed, "Acme Tools", "ACME", "the company Acme Tools",
         QMessageBox::NoButton, -1},
        {"a double-click and Save, Yes", Kind::Company, Road::DoubleClick, "", "", "the company Acme Tools",
         QMessageBox::Yes, acme},
        {"an arrow and Enter, Yes", Kind::Company, Road::ArrowAndEnter, "", "", "the company Acme Tools",
         QMessageBox::Yes, acme},
        {"a name of no stored company", Kind::Company, Road::Typed, "Acme Tools", "ACM2", "", QMessageBox::NoButton, 0},
        {"its own names", Kind::Company, Road::Typed, "BIRCH FOODS", "brch", "", QMessageBox::NoButton, birch},
        {"a comparison typed, Yes", Kind::Comparison, Road::Typed, "tool makers", "SPRING",
         "The database already holds the comparison Tool makers (Spring).\n\nReplace it with this comparison?",
         QMessageBox::Yes, storedComparison.lngComparisonID},
        {"a comparison of another description", Kind::Comparison, Road::Typed, "Tool makers", "Autumn", "",
         QMessageBox::NoButton, 0},
        // The library keeps one review report of a name.
        {"a review report of that name, Yes", Kind::Report, Road::Typed, "SPRING REVIEW", "second look",
         "The database already holds the DOLM report Spring review (first look).\n\nReplace it with this DOLM "
         "report?",
         QMessageBox::Yes, storedReport.lngDOLMReportID},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString asked, boxAfter;
        QMessageBox::StandardButton defaultAnswer = QMessageBox::NoButton;
        bool stillOpen = false, backInTheBox = false;
        onNextModal([&](QWidget *window) {
            auto *name = window->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
            auto *description = window->findChild<QLineEdit *>(QStringLiteral("txtDescription"));
            auto *grid = window->findChild<QTableView *>(QStringLiteral("lstSelection"));
            auto *panel = window->findChild<ZRDSave *>();
            ASSERT_TRUE(name && description && grid && panel);
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            onNextModalOver(window, [&](QWidget *box) {
                auto *question = qobject_cast<QMessageBox *>(box);
                ASSERT_TRUE(question);
                asked = question->text();
                defaultAnswer = question->standardButton(question->defaultButton());
                if (c.answer == QMessageBox::NoButton)
                    QTest::keyClick(question, Qt::Key_Return);
                else
                    question->button(c.answer)->click();
            });
            switch (c.road) {
            case Road::Typed:
                name->setFocus(Qt::TabFocusReason);
                name->setText(QString::fromUtf8(c.name));
                description->setText(QString::fromUtf8(c.description));
                QTest::keyClick(name, Qt::Key_Return);
                break;
            case Road::DoubleClick: {
                const QRect row = grid->visualRect(grid->model()->index(0, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
                window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
                break;
            }
            case Road::ArrowAndEnter:
                for (int i = 0; i < 5 && QApplication::focusWidget() != grid; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), grid);
                QTest::keyClick(grid, Qt::Key_Down);
                QTest::keyClick(grid, Qt::Key_Up);
                QTest::keyClick(grid, Qt::Key_Return);
                break;
            }
            stillOpen = window->isVisible();
            backInTheBox = stillOpen && window->focusWidget() == name;
            boxAfter = name->text();
            if (stillOpen)
                static_cast<QDialog *>(window)->reject();
        });
        QVector<qint32> ids;
        QStringList files;
        ZRDCompany company;
        f.loader->Access_Get(birch, QString(), QString(), company);
        QString docName, docDescription;
        qint32 docID = 0;
        bool confirmed = false;
        switch (c.kind) {
        case Kind::Company:
            confirmed = f.dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false);
            docID = company.lngCompanyID;
            break;
        case Kind::Comparison:
            confirmed = f.dialogs.ShowComparisonDialog(13, ids, &docName, &docDescription, &docID);
            break;
        case Kind::Report:
            confirmed = f.dialogs.ShowDOLMReportDialog(32, ids, &docName, &docDescription, &docID);
            break;
        }
        if (*c.asked) {
            EXPECT_TRUE(asked.contains(QString::fromUtf8(c.asked))) << asked.toStdString();
            EXPECT_EQ(defaultAnswer, QMessageBox::No) << "Enter would replace the stored record";
        } else {
            EXPECT_EQ(asked.toStdString(), "");
        }
        if (c.idAfter < 0) {
            EXPECT_FALSE(confirmed);
            EXPECT_TRUE(stillOpen) << "No closed the save window";
            EXPECT_TRUE(backInTheBox) << "the focus is not back in the name box";
            EXPECT_EQ(boxAfter.toStdString(), c.name);
            EXPECT_EQ(company.lngCompanyID, birch);
            EXPECT_EQ(company.strName, QStringLiteral("Birch Foods"));
        } else {
            EXPECT_TRUE(confirmed);
            EXPECT_EQ(docID, c.idAfter);
        }
        if (c.kind == Kind::Report) {
            EXPECT_EQ(docDescription, QStringLiteral("second look"));
        }
    }
}

TEST(CompanyDialogs, SaveAsToAFileGivesTheFullPathAndKeepsTheCompany)
{
    DialogFixture f;
    const QString folder = f.dir.filePath(QStringLiteral("exports"));
    QDir().mkpath(folder);
    f.settings->SetOpenSavePos(10, 0, 0, 9000, 7000, QString(), folder);
    ZRDCompany company;
    company.strName = QStringLiteral("Acme");
    company.strSymbol = QStringLiteral("AC/M"); // never a folder in the proposed name
    company.lngCompanyID = 5;
    onNextModal([](QWidget *window) {
        auto *panel = window->findChild<ZRDSave *>();
        ASSERT_TRUE(panel);
        panel->findChild<QTabBar *>(QStringLiteral("tabCompany"))->setCurrentIndex(1);
        auto *file = panel->findChild<QLineEdit *>(QStringLiteral("txtFile"));
        EXPECT_EQ(file->text(), QStringLiteral("AC_M"));
        window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    QVector<qint32> ids;
    QStringList files;
    ASSERT_TRUE(f.dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false));
    // The second file type (the program's own layout) is chosen first.
    EXPECT_EQ(files, QStringList{QDir::cleanPath(folder) + QStringLiteral("/AC_M.SDF")});
    EXPECT_EQ(company.strName, QStringLiteral("Acme"));
    EXPECT_EQ(company.lngCompanyID, 5);

    // The window kept its folder for the next time.
    float left = 0, top = 0, width = 0, height = 0;
    QString widths;
    QString stored;
    f.settings->GetOpenSavePos(10, left, top, width, height, widths, stored);
    EXPECT_EQ(QDir::cleanPath(stored), QDir::cleanPath(folder));
    EXPECT_EQ(widths.count(QLatin1Char('|')), 3);
}

TEST(CompanyDialogs, OpenReturnsTheChosenRowOrNothing)
{
    DialogFixture f;
    f.store(QStringLiteral("Alpha"), QStringLiteral("ALP"));
    const qint32 beta = f.store(QStringLiteral("Beta"), QStringLiteral("BET"));
    onNextModal([](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Open Company"));
        auto *grid = window->findChild<QTableView *>(QStringLiteral("lstSelection"));
        ASSERT_TRUE(grid);
        grid->setFocus();
        grid->selectRow(1);
        emit grid->clicked(grid->model()->index(1, 0));
        window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    QVector<qint32> ids;
    QStringList files;
    ASSERT_TRUE(f.dialogs.ShowCompanyDialog(9, false, QString(), 0, nullptr, ids, files, false));
    EXPECT_EQ(ids, QVector<qint32>{beta});
    EXPECT_TRUE(files.isEmpty());

    onNextModal([](QWidget *window) { window->close(); });
    EXPECT_FALSE(f.dialogs.ShowCompanyDialog(9, false, QString(), 0, nullptr, ids, files, false));
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(files.isEmpty());
}

TEST(CompanyDialogs, OpenStartsOnThePageTheStartPageChose)
{
    DialogFixture f;
    struct Case {
        bool fromStartPage;
        qint32 choice;
        int page;
    };
    for (const Case c : {Case{false, 123, 0}, Case{true, 121, 1}, Case{true, 123, 2}}) {
        f.dialogs.setDataChoice([c]() { return c.choice; });
        int shown = -1;
        onNextModal([&shown](QWidget *window) {
            shown = window->findChild<ZRDOpen *>()->CurrentTab();
            window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        QVector<qint32> ids;
        QStringList files;
        EXPECT_FALSE(f.dialogs.ShowCompanyDialog(9, false, QString(), 0, nullptr, ids, files, c.fromStartPage));
        EXPECT_EQ(shown, c.page) << "choice " << c.choice;
    }
}

// The open window's file page starts in the folder a file was last opened
// from, also after a restart, else in the documents folder; the stored
// default, the program's data folder, is never shown.
TEST(CompanyDialogs, FilePageStartsInTheFolderLastOpenedFrom)
{
    DialogFixture f;
    const QString folder = QDir::cleanPath(f.dir.filePath(QStringLiteral("files")));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/ACME.KDF"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    auto startFolder = [&f]() {
        QString shown;
        onNextModal([&shown](QWidget *window) {
            shown = window->findChild<ZRDOpen *>()->InitDir();
            window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        QVector<qint32> ids;
        QStringList files;
        f.dialogs.ShowCompanyDialog(9, false, QString(), 0, nullptr, ids, files, false);
        return shown;
    };
    EXPECT_EQ(startFolder(), DesktopPlaces::documentsFolder());

    onNextModal([&folder](QWidget *window) {
        auto *panel = window->findChild<ZRDOpen *>();
        panel->setCurrentTab(ZRDOpen::idTabCompanyDataFileList);
        panel->setInitDir(folder); // the user browses there
        auto *list = panel->findChild<QListWidget *>(QStringLiteral("fleDataFiles"));
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    QVector<qint32> ids;
    QStringList files;
    ASSERT_TRUE(f.dialogs.ShowCompanyDialog(9, false, QString(), 0, nullptr, ids, files, false));
    EXPECT_EQ(files, QStringList{folder + QStringLiteral("/ACME.KDF")});
    EXPECT_EQ(startFolder(), folder);

    // A restart reads the same settings file.
    ZRDRegistryLocation where;
    where.settingsFile = f.dir.filePath(QStringLiteral("Tessel.ini"));
    where.dataFolder = f.dir.filePath(QStringLiteral("data"));
    ZRDRegistry restarted(where);
    float left = 0, top = 0, width = 0, height = 0;
    QString widths;
    QString stored;
    restarted.GetOpenSavePos(9, left, top, width, height, widths, stored);
    EXPECT_EQ(QDir::cleanPath(stored), folder);

    f.settings->SetOpenSavePos(9, 0, 0, 9000, 7000, QString(), f.settings->dataFolder());
    EXPECT_EQ(startFolder(), DesktopPlaces::documentsFolder());
}

// On a fresh installation the open and save windows show every column of
// their company list whole; once the user drags a column the next window
// has the widths as the user left them.
TEST(CompanyDialogs, FreshListsShowEveryColumnWholeAndDraggedWidthsStay)
{
    DialogFixture f;
    for (int i = 0; i < 30; ++i) {
        ZRDCompany c;
        c.strName = QStringLiteral("Cobalt Mining %1").arg(i);
        c.strSymbol = QStringLiteral("CB%1").arg(i);
        c.strExchange = QStringLiteral("NYSE");
        c.datLastStudied = QDateTime(QDate(2020, 12, 28), QTime(9, 0));
        f.loader->Access_AddExchange(c.strExchange);
        f.loader->Access_Update(c);
    }
    for (const qint32 kind : {9, 10}) {
        SCOPED_TRACE(kind);
        QString cut;
        QVector<int> dragged;
        int character = 1;
        auto shown = [](QTableView *grid) {
            QVector<int> widths;
            for (int c = 0; c < 4; ++c)
                widths << grid->columnWidth(c);
            return widths;
        };
        onNextModal([&](QWidget *window) {
            auto *grid = window->findChild<QTableView *>(QStringLiteral("lstSelection"));
            cut = columnsNotShownWhole(*grid).join(QStringLiteral("; "));
            // The save panel keeps whole average characters, the open panel
            // tenths of a digit.
            character = kind == 10 ? grid->fontMetrics().averageCharWidth() : 1;
            grid->horizontalHeader()->resizeSection(2, grid->columnWidth(2) + 40);
            dragged = shown(grid);
            window->close();
        });
        QVector<qint32> ids;
        QStringList files;
        ZRDCompany company;
        f.dialogs.ShowCompanyDialog(kind, false, QString(), 0, &company, ids, files, false);
        EXPECT_EQ(cut.toStdString(), "");
        QVector<int> again;
        onNextModal([&](QWidget *window) {
            again = shown(window->findChild<QTableView *>(QStringLiteral("lstSelection")));
            window->close();
        });
        f.dialogs.ShowCompanyDialog(kind, false, QString(), 0, &company, ids, files, false);
        ASSERT_EQ(again.size(), dragged.size());
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(again[c], dragged[c], character) << "column " << c;
    }
}

TEST(CompanyDialogs, WindowsOpenAtLeastTheirSmallestSize)
{
    DialogFixture f;
    f.settings->SetOpenSavePos(10, 100, 100, 300, 200, QString(), QString());
    QSize shown;
    double tpp = 15;
    onNextModal([&shown, &tpp](QWidget *window) {
        shown = window->size();
        tpp = 1440.0 / window->logicalDpiX();
        window->close();
    });
    QVector<qint32> ids;
    QStringList files;
    ZRDCompany company;
    f.dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false);
    EXPECT_GE(shown.width() * tpp, 999);
    EXPECT_GE(shown.height() * tpp, 999);
}

// Whatever the settings hold for a dialog's box, the window opens wholly on
// the screen's free area, its title bar in reach: the stored box moved and
// cut into the screen, the user's size kept where it fits; a stored size
// that is no size gives the design size (the default box).
TEST(CompanyDialogs, AnyStoredBoxOpensTheWindowWhollyOnTheScreen)
{
    DialogFixture f;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const QSize design(qRound(ZRDRegistry::DialogBoxWidth / tpp), qRound(ZRDRegistry::DialogBoxHeight / tpp));
    const QSize fits(qRound(6000 / tpp), qRound(4500 / tpp));
    // Where the window stands: its client area at the stored 1500,1500,
    // centred, its frame in the free area's lower right corner, or its
    // frame filling the free area.
    enum class Where { Stored, Centred, LowRight, Whole };
    struct Case
    {
        QString stored;
        QSize size; // the client area's; empty: the free area's less the frame
        Where where;
    };
    const Case cases[] = {
        {QStringLiteral("1500,1500,-50000,-50000"), design, Where::Stored},
        {QStringLiteral("1500,1500,-1e39,-1e39"), design, Where::Stored},
        {QStringLiteral("1500,1500,0,0"), design, Where::Stored},
        {QStringLiteral("1e39,1e39,1e39,1e39"), design, Where::Centred},
        {QStringLiteral("-1e39,-1e39,-1e39,-1e39"), design, Where::Centred},
        {QStringLiteral("NaN,NaN,NaN,NaN"), design, Where::Centred},
        // Far too large: the whole screen.
        {QStringLiteral("1500,1500,9e9,9e9"), QSize(), Where::Whole},
        // The whole of a larger screen the settings were written on.
        {QStringLiteral("0,345,%1,%2").arg((screen.width() + 640) * tpp).arg((screen.height() + 280) * tpp),
         QSize(), Where::Whole},
        // A size that fits, placed off the screen, or low and right on a
        // larger one: moved back to the screen's edge.
        {QStringLiteral("900000,900000,6000,4500"), fits, Where::LowRight},
        {QStringLiteral("%1,%2,6000,4500").arg((screen.width() + 200) * tpp - 6000).arg(screen.height() * tpp - 4000),
         fits, Where::LowRight},
        {QStringLiteral("1500,1500,6000,4500"), fits, Where::Stored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ASSERT_TRUE(f.settings->store().WriteRegistryValue(QStringLiteral("Location"), QStringLiteral("SavePos"),
                                                           c.stored));
        QRect frame;
        QRect client;
        onNextModal([&](QWidget *window) {
            frame = window->frameGeometry();
            client = window->geometry();
            window->close();
        });
        QVector<qint32> ids;
        QStringList files;
        ZRDCompany company;
        f.dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false);
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        if (!c.size.isEmpty()) {
            EXPECT_EQ(client.size(), c.size);
        }
        switch (c.where) {
        case Where::Stored:
            EXPECT_EQ(client.topLeft(), QPoint(qRound(1500 / tpp), qRound(1500 / tpp)));
            break;
        case Where::Centred: {
            const int thickness = std::max(2, frame.height() - client.height());
            EXPECT_LE(std::abs(frame.center().x() - free.center().x()), thickness);
            EXPECT_LE(std::abs(frame.center().y() - free.center().y()), thickness);
            break;
        }
        case Where::LowRight:
            EXPECT_EQ(frame.bottomRight(), free.bottomRight());
            break;
        case Where::Whole:
            EXPECT_EQ(frame, free);
            break;
        }
    }
}

// The open window's Member Data page, set up from the settings as the
// program sets it up: a failed request names the setting of its address.
TEST(CompanyDialogs, TheMemberDataPageNamesTheSettingOfAFailedAddress)
{
    DialogFixture f;
    f.settings->secrets().setKeyringEnabled(false);
    f.settings->setSecretNoticeHandler([](const QString &) {});
    f.settings->setUserEmail(QStringLiteral("ann@x.org"));
    f.settings->setUserPassword(QStringLiteral("pw&1"));
    // A name reserved never to resolve: nothing leaves this machine.
    f.settings->store().WriteRegistryValue("URL", "TARNKDFINDEX", "https://www.tarn.invalid/kdfindex/<E>%09<P>%09<K>");
    ZRDOpen panel;
    panel.setShowTabs(ZRDOpen::idShowAll);
    f.dialogs.ListCompanies(ZRDOpen::idTabCompanyZRDKUDData, QString(), panel);
    panel.show();
    QString said;
    onNextModal([&said](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            said = box->text();
        modal->close();
    });
    auto *button = panel.findChild<QPushButton *>(QStringLiteral("cmdGetKUDList"));
    ASSERT_TRUE(button);
    button->click();
    EXPECT_EQ(said, QStringLiteral("Cannot download company list: No Internet connection\r\rAddress tried: "
                                   "https://www.tarn.invalid/kdfindex/…\rCause: The server name www.tarn.invalid "
                                   "does not resolve: the name service does not know it, or this computer has no "
                                   "network connection.\rThe address is the setting TARNKDFINDEX in section [URL] "
                                   "of ")
                        + f.settings->settingsFileName() + u'.');
}

namespace {

// The key of the company of the list's row, as the window hands it over.
qint32 companyOfRow(const QTableView &grid, int row)
{
    return grid.model()->index(row, grid.model()->columnCount() - 1).data().toString().toInt();
}

} // namespace

// In the company list of the open window and of the New DOLM Report
// window, over 10,000 companies, Home, End, Page Up and Page Down move the
// frame from row to row as in every list (in a table they moved it from
// column to column within its row), and Enter opens what the frame stands
// on: End and Enter opened the first company. In the list of several
// companies the frame moves alone and Space chooses, as its arrows do. The
// save window's list keeps the same keys (it is not answered here).
TEST(CompanyDialogs, HomeEndAndPageKeysMoveTheFrameOverALargeList)
{
    DialogFixture f;
    constexpr int kCompanies = 10000;
    ASSERT_TRUE(f.storeCompanies(kCompanies)) << f.loader->database().errorDescription().toStdString();
    struct Case
    {
        const char *window;
        qint32 kind;
        bool several;
        bool answered;
    };
    for (const Case &c : {Case{"Open Company", 9, false, true}, Case{"New DOLM Report", 30, true, true},
                          Case{"Save Company", 10, false, false}}) {
        SCOPED_TRACE(c.window);
        int last = -1, framedAfterEnd = -1, framedAfterHome = -1, framedAfterPageDown = -1, framedAfterPageUp = -1;
        bool lastChosen = false;
        qint32 lastCompany = 0;
        onNextModal([&](QWidget *window) {
            auto *grid = window->findChild<QTableView *>(QStringLiteral("lstSelection"));
            ASSERT_TRUE(grid);
            last = grid->model()->rowCount() - 1;
            lastCompany = companyOfRow(*grid, last);
            // Entered from the keyboard, as Tab enters it.
            grid->setFocus(Qt::TabFocusReason);
            const auto framed = [grid] { return grid->currentIndex().row(); };
            QTest::keyClick(grid, Qt::Key_End);
            framedAfterEnd = framed();
            QTest::keyClick(grid, Qt::Key_Home);
            framedAfterHome = framed();
            QTest::keyClick(grid, Qt::Key_PageDown);
            framedAfterPageDown = framed();
            QTest::keyClick(grid, Qt::Key_PageUp);
            framedAfterPageUp = framed();
            QTest::keyClick(grid, Qt::Key_End);
            if (c.several)
                QTest::keyClick(grid, Qt::Key_Space);
            lastChosen = grid->selectionModel()->isRowSelected(last, QModelIndex());
            if (c.answered)
                QTest::keyClick(grid, Qt::Key_Return);
            if (window->isVisible())
                window->close();
        });
        QVector<qint32> ids;
        QStringList files;
        ZRDCompany saved;
        const bool opened = f.dialogs.ShowCompanyDialog(c.kind, c.several, QString(), c.several ? 50 : 0,
                                                        c.kind == 10 ? &saved : nullptr, ids, files, false);
        EXPECT_EQ(last, kCompanies - 1);
        EXPECT_EQ(framedAfterEnd, last) << "End";
        EXPECT_EQ(framedAfterHome, 0) << "Home";
        EXPECT_GT(framedAfterPageDown, 1) << "Page Down";
        EXPECT_LT(framedAfterPageDown, last) << "Page Down";
        EXPECT_EQ(framedAfterPageUp, 0) << "Page Up";
        EXPECT_TRUE(lastChosen) << "End, then " << (c.several ? "Space" : "nothing");
        if (c.answered) {
            EXPECT_TRUE(opened) << "Enter left the window open";
            EXPECT_EQ(ids, QVector<qint32>{lastCompany}) << "End, then Enter";
        }
    }
}

// The company lists of the open, New DOLM Report and save windows over
// 10,000 companies measure their columns by the longest texts and the rows
// in view, not by every row: a symbol with fewer characters than the
// others but wider in the list's font ("WWWWWWW" beside "S0000001"), on
// the last row, widens its column once End brings it into view, and no row
// in view is ever shown cut. A window with no room to spare for it (the
// New DOLM Report's long first caption) grows, and does not cut its list
// at the right, scroll bar and all. The save window opened for a stored
// company shows its row, scrolled to before the window was laid out, and
// measures no more rows for it (it measured every row, a second and more
// for 100,000 companies).
TEST(CompanyDialogs, AWideTextFarDownIsShownWholeOnceScrolledIntoView)
{
    DialogFixture f;
    ASSERT_TRUE(f.storeCompanies(10000)) << f.loader->database().errorDescription().toStdString();
    const QString wide = QStringLiteral("WWWWWWW");
    f.store(QStringLiteral("Zeta Works"), wide);
    // A company half-way down the list.
    const QString middleName = QStringLiteral("Company 05000 Middle");
    const qint32 middle = f.store(middleName, QStringLiteral("S0005000"));
    ASSERT_GT(middle, 0);
    struct Case {
        qint32 kind;
        qint32 ownRecord; // of the company saved; 0 for none
    };
    for (const Case c : {Case{9, 0}, Case{30, 0}, Case{10, 0}, Case{10, middle}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.ownRecord);
        const qint32 kind = c.kind;
        QString cutAtTop, cutAtEnd, lastSymbol, ownRowShown;
        int widthAtTop = 0, widthAtEnd = 0, needed = 0;
        bool listInItsRoom = false;
        onNextModal([&](QWidget *window) {
            auto *grid = window->findChild<QTableView *>(QStringLiteral("lstSelection"));
            ASSERT_TRUE(grid);
            const int last = grid->model()->rowCount() - 1;
            lastSymbol = grid->model()->index(last, 1).data().toString();
            // The window opens with the focus in the name box, which lets
            // go of the row; the list stays where it was scrolled to.
            for (int r = grid->rowAt(0); r >= 0 && r <= grid->rowAt(grid->viewport()->height() - 1); ++r) {
                if (grid->model()->index(r, 0).data().toString() == middleName)
                    ownRowShown = middleName;
            }
            needed = mdlKDFMisc::TextCellWidth(grid, wide);
            ASSERT_GT(needed, mdlKDFMisc::TextCellWidth(grid, QStringLiteral("S0000001")))
                << "the list's font is not proportional";
            cutAtTop = columnsNotShownWhole(*grid, RowsChecked::InView).join(QStringLiteral("; "));
            widthAtTop = grid->columnWidth(1);
            grid->setFocus(Qt::TabFocusReason);
            QTest::keyClick(grid, Qt::Key_End);
            QCoreApplication::sendPostedEvents();
            cutAtEnd = columnsNotShownWhole(*grid, RowsChecked::InView).join(QStringLiteral("; "));
            widthAtEnd = grid->columnWidth(1);
            listInItsRoom = grid->parentWidget()->rect().contains(grid->geometry());
            window->close();
        });
        QVector<qint32> ids;
        QStringList files;
        ZRDCompany saved;
        if (c.ownRecord > 0) {
            saved.lngCompanyID = c.ownRecord;
            saved.strName = middleName;
            saved.strSymbol = QStringLiteral("S0005000");
        }
        f.dialogs.ShowCompanyDialog(kind, kind == 30, QString(), kind == 30 ? 50 : 0, kind == 10 ? &saved : nullptr,
                                    ids, files, false);
        ASSERT_EQ(lastSymbol, wide) << "the wide symbol is not on the last row";
        if (c.ownRecord > 0)
            EXPECT_EQ(ownRowShown, saved.strName) << "the company's own row is not shown as the window opens";
        EXPECT_EQ(cutAtTop.toStdString(), "");
        EXPECT_LT(widthAtTop, needed) << "the width of every row was measured at the fill";
        EXPECT_EQ(cutAtEnd.toStdString(), "");
        EXPECT_GE(widthAtEnd, needed);
        EXPECT_TRUE(listInItsRoom) << "the widened list runs past its window, which cuts its right edge";
    }
}

namespace {

// A member's login with every character an address encodes in a way of its
// own: "+", "&", "/", a blank, a typed "%09" and "@".
const QString walkerEmail = QStringLiteral("walker4@wqzx.org");
const QString walkerPassword = QStringLiteral("Wand3r+Quill el&xy/zed%09q@9");

// The open window's Member Data page as the program sets it up from the
// settings, both service addresses on a server of this machine, and the
// company F1 in the list a former index left.
struct MemberDataPage
{
    MemberDataPage()
    {
        f.settings->secrets().setKeyringEnabled(false);
        f.settings->setSecretNoticeHandler([](const QString &) {});
        f.settings->setUserEmail(walkerEmail);
        f.settings->setUserPassword(walkerPassword);
        f.settings->store().WriteRegistryValue("URL", "TARNKUDURL",
                                               server.url("/kdffile?email=<E>&password=<P>&key=<K>&ticker="));
        f.settings->store().WriteRegistryValue("URL", "TARNKDFINDEX", server.url("/kdfindex/<E>%09<P>%09<K>"));
        QDir().mkpath(folder());
        QFile list(folder() + QStringLiteral("/symbolindex.txt"));
        EXPECT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("F1\tF1 Corp\tTools\tNYSE\r\n");
        list.close();
        panel.setShowTabs(ZRDOpen::idShowAll);
        f.dialogs.ListCompanies(ZRDOpen::idTabCompanyZRDKUDData, QString(), panel);
        panel.show();
    }

    QString folder() const { return f.settings->dataFolder() + QStringLiteral("/TARNDATA"); }

    // The message that Get Current Index, or OK on F1, shows.
    QString said(const char *button)
    {
        QString text;
        onNextModal([&text](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                text = box->text();
            modal->close();
        });
        if (QByteArray(button) == "cmdOK")
            panel.findChild<QTableView *>(QStringLiteral("lstKUD"))->selectRow(0);
        auto *clicked = panel.findChild<QPushButton *>(QString::fromLatin1(button));
        EXPECT_TRUE(clicked);
        if (clicked)
            clicked->click();
        return text;
    }

    // Both services answer with the reply. The index's path holds the
    // login, so a first request learns it.
    void serve(const FakeHttpServer::Reply &reply)
    {
        server.serve("/kdffile", reply);
        if (indexTarget.isEmpty()) {
            server.requests.clear();
            said("cmdGetKUDList");
            EXPECT_EQ(server.requests.size(), 1);
            indexTarget = server.requests.value(0).target;
        }
        server.serve(indexTarget, reply);
    }

    QString setting(const char *name) const
    {
        return QStringLiteral("The address is the setting %1 in section [URL] of ").arg(QLatin1String(name))
            + f.settings->settingsFileName() + u'.';
    }

    DialogFixture f;
    FakeHttpServer server;
    ZRDOpen panel;
    QByteArray indexTarget;
};

} // namespace

TEST(CompanyDialogs, TheMemberDataPageShowsNoSecretAndNoWordOfTheServer)
{
    MemberDataPage page;
    const QStringList secrets{walkerEmail, walkerPassword, page.f.settings->ClientKey()};
    for (const QByteArray &phrase : {QByteArray("You sent {target}"), QByteArray("You sent {decoded}")}) {
        SCOPED_TRACE(phrase.constData());
        page.serve({499, {}, {}, FakeHttpServer::Mode::Normal, phrase});
        const QString index = page.said("cmdGetKUDList");
        EXPECT_EQ(index, QStringLiteral("Cannot download company list: Cannot download information\r\rAddress tried: ")
                             + page.server.url("/kdfindex/…")
                             + QStringLiteral("\rCause: The server 127.0.0.1 answered with HTTP status 499.\r")
                             + page.setting("TARNKDFINDEX"));
        expectNoSecret(index, secrets);

        const QString open = page.said("cmdOK");
        EXPECT_EQ(open, QStringLiteral("Cannot load company: F1\rCannot download information\r\rAddress tried: ")
                            + page.server.url("/kdffile?ticker=F1")
                            + QStringLiteral("\rCause: The server 127.0.0.1 answered with HTTP status 499.\r")
                            + page.setting("TARNKUDURL"));
        expectNoSecret(open, secrets);
    }
}

TEST(CompanyDialogs, TheMemberDataPageNamesAReplyThatIsNoData)
{
    MemberDataPage page;
    QByteArray garbage;
    for (int i = 0; i < 700; ++i)
        garbage += "garbage line\r\n";
    const QByteArray htmlPage = "<html><head><title>Oops</title></head><body>" + QByteArray(400, ' ') + "</body></html>";
    struct Case
    {
        const char *what;
        QByteArray body;
        QString index;  // the index's message after "Cannot download company list: "
        QString open;   // the open's after "Cannot load company: F1\r"
    };
    const QString errorReply = QStringLiteral("The member data service sent an error reply");
    const Case cases[] = {
        {"a short error text", "ERROR",
         errorReply + QStringLiteral("\r\rAddress tried: {index}\rCause: The server 127.0.0.1 answered with a reply of 5 "
                                     "bytes that is no index archive.\r"),
         errorReply + QStringLiteral("\r\rAddress tried: {file}\rCause: The server 127.0.0.1 answered with a reply of 5 "
                                     "bytes that is no data file.\r")},
        {"an error page", htmlPage,
         QStringLiteral("The member data service did not send the company list\r\rAddress tried: {index}\rCause: The "
                        "server 127.0.0.1 answered with an HTML page.\r"),
         QStringLiteral("The member data service did not send a data file for F1\r\rAddress tried: {file}\rCause: The "
                        "server 127.0.0.1 answered with an HTML page.\r")},
        {"700 lines of text", garbage,
         QStringLiteral("The member data service did not send the company list\r\rAddress tried: {index}\rCause: The "
                        "server 127.0.0.1 answered with a reply of {size} bytes that is no index archive.\r"),
         QStringLiteral("The member data service did not send a data file for F1\r\rAddress tried: {file}\rCause: The "
                        "server 127.0.0.1 answered with a reply of {size} bytes that is no KDF data file. Line 1 holds "
                        "text where a KDF data file holds a figure.\r")},
    };
    QSignalSpy unload(&page.panel, &ZRDOpen::Unload);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        page.serve({200, c.body, {}, FakeHttpServer::Mode::Normal});
        const auto filled = [&](QString text) {
            return text.replace(QStringLiteral("{index}"), page.server.url("/kdfindex/…"))
                .replace(QStringLiteral("{file}"), page.server.url("/kdffile?ticker=F1"))
                .replace(QStringLiteral("{size}"), QString::number(c.body.size()));
        };
        const QString index = page.said("cmdGetKUDList");
        EXPECT_EQ(index, QStringLiteral("Cannot download company list: ") + filled(c.index)
                             + page.setting("TARNKDFINDEX"))
            << index.toStdString();
        const QString open = page.said("cmdOK");
        EXPECT_EQ(open, QStringLiteral("Cannot load company: F1\r") + filled(c.open)
                            + page.setting("TARNKUDURL"))
            << open.toStdString();
        // Nothing is opened, and nothing of the reply stays behind.
        EXPECT_TRUE(unload.isEmpty());
        EXPECT_FALSE(QFile::exists(page.folder() + QStringLiteral("/F1.KDF")));
        EXPECT_FALSE(QFile::exists(page.folder() + QStringLiteral("/kdf_index.zip")));
        EXPECT_EQ(page.panel.findChild<QTableView *>(QStringLiteral("lstKUD"))->model()->rowCount(), 1);
    }
}
