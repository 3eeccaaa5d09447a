// The drop lists of the data-entry windows, typed into on a real desktop
// with a window manager as a user does: Tab into each list, type, Tab out,
// open and shut the list with the mouse and with Escape, with the lookup
// lists empty (a single blank entry) and filled. The typed names stay in
// their boxes throughout and reach the company when the window is
// confirmed; a name chosen from the list with the mouse or the keys
// replaces the text as before.

#include "../DataEntryWindowSupport.h"

#include "DropList.h"
#include "DropListChecks.h"
#include "TestDates.h"
#include "zrdLoader.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <tuple>

namespace {

struct WindowWithLists
{
    int kind;
    const char *exchange, *industry, *source; // the boxes' names; null: none
};

// The company data entry, the check list's and the graph's.
const WindowWithLists companyDataEntry{1, "cmbExchange", "cmbIndustry", "cmbSource"};
const WindowWithLists checkListDataEntry{2, "cmbExchange", "cmbIndustry", nullptr};
const WindowWithLists graphDataEntry{3, "cmbExchange", "cmbIndustry", "cmbDataSource"};

ZRDCompanyPtr companyToStudy()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Foods");
    c->strSymbol = QStringLiteral("ACF");
    c->intLastFY = 2023;
    c->datLastFY = day(2023, 12, 31);
    c->datLatestQData = day(2024, 3, 31);
    c->datLatestQEnding = day(2024, 3, 31);
    return c;
}

// The data-entry module on a database whose lookup lists are empty (the
// loader then gives one blank name each) or hold a few names, the industry
// list with its one blank name among them.
struct ListsFixture : DataEntryModuleFixture
{
    explicit ListsFixture(bool filled)
    {
        loader = std::make_shared<zrdLoader>();
        EXPECT_TRUE(
            loader->Access_blnOpenDatabase(dir.filePath(QStringLiteral("lists.db")), ZRDDB::OpenMode::CreateIfMissing));
        if (filled) {
            for (const char *name : {"AMEX", "NASDAQ", "NYSE"})
                loader->AddLookupName(ZRDLookup::Exchange, QString::fromLatin1(name));
            for (const char *name : {"", "Banking", "Food Processing"})
                loader->Access_AddIndustry(QString::fromLatin1(name));
            for (const char *name : {"Annual report", "Value Line"})
                loader->AddLookupName(ZRDLookup::DataSource, QString::fromLatin1(name));
        }
        module.InitDataEntry(std::make_shared<Localizer>(), settings, loader);
        company = companyToStudy();
    }

    std::shared_ptr<zrdLoader> loader;
};

// Clicks the window's button of that caption where it shows on the screen,
// and waits for the window to close.
bool confirmOnScreen(QDialog &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK") && button->isVisible())
            return DesktopInput::click(button->mapToGlobal(button->rect().center()))
                && waitOnDesktop([&] { return !window.isVisible(); });
    }
    return false;
}

// Typed names that the lists do not hold, and one ("Food") that begins a
// name the list holds: none is completed or replaced from the list; typed
// into a box that shows a name, the name is replaced.
void typeIntoTheLists(const WindowWithLists &w)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "lists filled" : "lists empty");
        ListsFixture f(filled);
        if (filled) {
            // Names the typing replaces: a box entered with Tab has its
            // whole text selected.
            f.company->strExchange = QStringLiteral("AMEX");
            f.company->strIndustry = QStringLiteral("Banking");
            f.company->strDataSource = QStringLiteral("Value Line");
        }
        std::map<QString, QString> texts;
        texts[QString::fromLatin1(w.exchange)] = filled ? QStringLiteral("Pacific") : QStringLiteral("NYSE");
        texts[QString::fromLatin1(w.industry)] = filled ? QStringLiteral("Food") : QStringLiteral("Food Processing");
        if (w.source)
            texts[QString::fromLatin1(w.source)] = QStringLiteral("Annual report");

        DropListChecks::Outcome outcome;
        bool confirmed = false;
        whenModalActive([&](QDialog &window) {
            outcome = DropListChecks::typeIntoEveryDropList(&window, texts);
            confirmed = window.isVisible() && confirmOnScreen(window);
        }, LeftOpen::Fail);
        bool dirty = false;
        f.module.ShowDataEntryWindow(1, w.kind, dirty, f.company, -1);

        EXPECT_TRUE(outcome.faults.isEmpty()) << qPrintable(outcome.faults.join(u'\n'));
        EXPECT_EQ(outcome.typed, texts);
        ASSERT_TRUE(confirmed);
        EXPECT_EQ(f.company->strExchange, texts[QString::fromLatin1(w.exchange)]);
        EXPECT_EQ(f.company->strIndustry, texts[QString::fromLatin1(w.industry)]);
        if (w.source) {
            EXPECT_EQ(f.company->strDataSource, texts[QString::fromLatin1(w.source)]);
        }
        EXPECT_TRUE(dirty);
    }
}

} // namespace

TEST(DropListsOnTheDesktop, CompanyDataEntryKeepsTypedNames) { typeIntoTheLists(companyDataEntry); }

TEST(DropListsOnTheDesktop, CheckListDataEntryKeepsTypedNames) { typeIntoTheLists(checkListDataEntry); }

TEST(DropListsOnTheDesktop, GraphDataEntryKeepsTypedNames) { typeIntoTheLists(graphDataEntry); }

// A name is still chosen from the list: clicked, or reached with the arrow
// keys and taken with Enter. The source box has room for a whole name.
TEST(DropListsOnTheDesktop, NamesAreChosenFromTheListWithTheMouseAndTheKeys)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    ListsFixture f(true);
    bool confirmed = false;
    whenModalActive([&](QDialog &window) {
        auto *exchange = window.findChild<QComboBox *>(QStringLiteral("cmbExchange"));
        auto *industry = window.findChild<QComboBox *>(QStringLiteral("cmbIndustry"));
        auto *source = window.findChild<QComboBox *>(QStringLiteral("cmbDataSource"));
        ASSERT_TRUE(exchange && industry && source);

        // Tab in, the list opens; a click on a name takes it.
        ASSERT_TRUE(DropListChecks::focusSettlesOn(DropListChecks::fieldBefore(exchange)));
        DesktopInput::key(Qt::Key_Tab);
        ASSERT_TRUE(waitOnDesktop([&] { return DropListChecks::listOpen(exchange); }));
        DesktopInput::type(QStringLiteral("Pa"));
        QAbstractItemView *list = exchange->view();
        const int nyse = exchange->findText(QStringLiteral("NYSE"));
        ASSERT_GE(nyse, 0);
        DesktopInput::click(
            list->viewport()->mapToGlobal(list->visualRect(list->model()->index(nyse, 0)).center()));
        EXPECT_TRUE(waitOnDesktop([&] { return !DropListChecks::listOpen(exchange); }));
        EXPECT_EQ(exchange->currentText(), QStringLiteral("NYSE"));

        // Tab on into the industry; the arrow keys move to a name and
        // Enter takes it, the blank entry at the top passed over.
        DesktopInput::key(Qt::Key_Tab);
        ASSERT_TRUE(waitOnDesktop([&] { return DropListChecks::listOpen(industry); }));
        DesktopInput::type(QStringLiteral("Fo"));
        DesktopInput::key(Qt::Key_Down);
        DesktopInput::key(Qt::Key_Down);
        list = industry->view();
        EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("Banking"));
        DesktopInput::key(Qt::Key_Return);
        EXPECT_TRUE(waitOnDesktop([&] { return !DropListChecks::listOpen(industry); }));
        EXPECT_EQ(industry->currentText(), QStringLiteral("Banking"));

        // The source box has room for the whole of its longest name.
        const QString longest = QStringLiteral("Annual report");
        EXPECT_LE(source->lineEdit()->fontMetrics().horizontalAdvance(longest), source->lineEdit()->width() - 4)
            << "the box is " << source->width() << " pixels wide";

        confirmed = confirmOnScreen(window);
    }, LeftOpen::Fail);
    bool dirty = false;
    f.module.ShowDataEntryWindow(1, graphDataEntry.kind, dirty, f.company, -1);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(f.company->strExchange, QStringLiteral("NYSE"));
    EXPECT_EQ(f.company->strIndustry, QStringLiteral("Banking"));
}

// The keyboard's keys for a drop list, with real keys in the check list's
// data entry: the list that opened as Tab entered its box shuts with
// Escape; Alt+Down opens it and shuts it again, F4 too; the name stays.
TEST(DropListsOnTheDesktop, AltDownAndF4OpenAndShutTheList)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    ListsFixture f(true);
    f.company->strExchange = QStringLiteral("NYSE");
    whenModalActive([&](QDialog &window) {
        auto *exchange = window.findChild<QComboBox *>(QStringLiteral("cmbExchange"));
        ASSERT_TRUE(exchange);
        ASSERT_TRUE(DropListChecks::focusSettlesOn(DropListChecks::fieldBefore(exchange)));
        DesktopInput::key(Qt::Key_Tab);
        ASSERT_TRUE(waitOnDesktop([&] { return DropListChecks::listOpen(exchange); }));
        DesktopInput::key(Qt::Key_Escape);
        EXPECT_TRUE(waitOnDesktop([&] { return !DropListChecks::listOpen(exchange); })) << "Escape";
        for (const auto &[key, modifiers, name] :
             {std::tuple{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier), "Alt+Down"},
              std::tuple{Qt::Key_F4, Qt::KeyboardModifiers(Qt::NoModifier), "F4"}}) {
            DesktopInput::key(key, modifiers);
            EXPECT_TRUE(waitOnDesktop([&] { return DropListChecks::listOpen(exchange); })) << name << " to open";
            DesktopInput::key(key, modifiers);
            EXPECT_TRUE(waitOnDesktop([&] { return !DropListChecks::listOpen(exchange); })) << name << " to shut";
        }
        EXPECT_EQ(exchange->currentText(), QStringLiteral("NYSE"));
        window.reject();
    }, LeftOpen::Fail);
    bool dirty = false;
    f.module.ShowDataEntryWindow(1, checkListDataEntry.kind, dirty, f.company, -1);
}

// Enter in a drop list keeps the name as typed, in its own letter case,
// whether the list is open or shut, and moves on; only a name the user
// moved to in the list replaces it.
TEST(DropListsOnTheDesktop, EnterKeepsTheTypedLetterCase)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    for (const WindowWithLists &w : {companyDataEntry, checkListDataEntry, graphDataEntry}) {
        SCOPED_TRACE(w.kind);
        ListsFixture f(true);
        QString exchangeAfterEnter, industryAfterEnter, focusAfterEnter;
        bool confirmed = false;
        whenModalActive([&](QDialog &window) {
            auto *exchange = window.findChild<QComboBox *>(QString::fromLatin1(w.exchange));
            auto *industry = window.findChild<QComboBox *>(QString::fromLatin1(w.industry));
            ASSERT_TRUE(exchange && industry);
            // Tab in, the list opens; a name of the list typed in small
            // letters, then Enter with the list open.
            ASSERT_TRUE(DropListChecks::focusSettlesOn(DropListChecks::fieldBefore(exchange)));
            DesktopInput::key(Qt::Key_Tab);
            ASSERT_TRUE(waitOnDesktop([&] { return DropListChecks::listOpen(exchange); }));
            DesktopInput::type(QStringLiteral("nyse"));
            DesktopInput::key(Qt::Key_Return);
            waitOnDesktop([&] { return !exchange->hasFocus() && !DropListChecks::listOpen(exchange); });
            exchangeAfterEnter = exchange->currentText();
            focusAfterEnter = DropListChecks::focusName();
            // Into the industry; its list shut with Escape, then typed
            // into and Enter with the list shut.
            if (!industry->hasFocus()) {
                ASSERT_TRUE(DropListChecks::focusSettlesOn(DropListChecks::fieldBefore(industry)));
                DesktopInput::key(Qt::Key_Tab);
            }
            ASSERT_TRUE(waitOnDesktop([&] { return DropListChecks::listOpen(industry); }));
            DesktopInput::key(Qt::Key_Escape);
            ASSERT_TRUE(waitOnDesktop([&] { return !DropListChecks::listOpen(industry); }));
            industry->lineEdit()->selectAll();
            DesktopInput::type(QStringLiteral("FOOD processing"));
            DesktopInput::key(Qt::Key_Return);
            waitOnDesktop([&] { return !industry->hasFocus(); });
            industryAfterEnter = industry->currentText();
            // The next box's list, opened as Enter moved on, is shut first.
            QTest::qWait(300);
            for (QComboBox *next : window.findChildren<QComboBox *>())
                if (DropListChecks::listOpen(next)) {
                    DesktopInput::key(Qt::Key_Escape);
                    waitOnDesktop([next] { return !DropListChecks::listOpen(next); });
                }
            confirmed = confirmOnScreen(window);
        }, LeftOpen::Fail);
        bool dirty = false;
        f.module.ShowDataEntryWindow(1, w.kind, dirty, f.company, -1);
        EXPECT_EQ(exchangeAfterEnter.toStdString(), "nyse");
        EXPECT_FALSE(focusAfterEnter.endsWith(QString::fromLatin1(w.exchange))) << "Enter did not move on";
        EXPECT_EQ(industryAfterEnter.toStdString(), "FOOD processing");
        ASSERT_TRUE(confirmed);
        EXPECT_EQ(f.company->strExchange.toStdString(), "nyse");
        EXPECT_EQ(f.company->strIndustry.toStdString(), "FOOD processing");
    }
}

namespace {

// The OK button's access key, as its caption marks it ("O&K" -> K).
Qt::Key okKeyOf(QDialog &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            if (!key.isEmpty())
                return Qt::Key(key[0].key());
        }
    }
    return Qt::Key_unknown;
}

} // namespace

// Tab from the company's name through the exchange and the industry, whose
// lists open as they are entered and hold the names the boxes show, then
// the OK button's access key with the industry's list still open: the key
// works there as with the list shut, the window closes, and nothing is
// marked changed, the names and the stored four-quarter EPS kept as they
// were.
TEST(DropListsOnTheDesktop, AVisitThroughTheOpenListsIsNoChange)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    const std::pair<WindowWithLists, const char *> windows[] = {
        {companyDataEntry, "txtName"}, {checkListDataEntry, "txtCoName"}, {graphDataEntry, "txtCoName"}};
    for (const auto &[w, nameBox] : windows) {
        SCOPED_TRACE(w.kind);
        ListsFixture f(true);
        f.company->strExchange = QStringLiteral("NYSE");
        f.company->strIndustry = QStringLiteral("Banking");
        // Every one of the latest four quarters entered, and a four-quarter
        // EPS of the source's own beside them.
        for (int k = 0; k < 8; ++k)
            f.company->vntQEPS[k] = 0.6;
        f.company->sngLatestQEPS = 2.5f;
        bool listOpenAtOk = false, closedByTheKey = false;
        whenModalActive([&](QDialog &window) {
            auto *name = window.findChild<QLineEdit *>(QString::fromLatin1(nameBox));
            auto *exchange = window.findChild<QComboBox *>(QString::fromLatin1(w.exchange));
            auto *industry = window.findChild<QComboBox *>(QString::fromLatin1(w.industry));
            ASSERT_TRUE(name && exchange && industry);
            ASSERT_TRUE(DropListChecks::focusSettlesOn(name));
            for (int i = 0; i < 4 && !DropListChecks::listOpen(exchange); ++i) {
                DesktopInput::key(Qt::Key_Tab);
                waitOnDesktop([&] { return DropListChecks::listOpen(exchange); }, 600);
            }
            ASSERT_TRUE(DropListChecks::listOpen(exchange)) << "Tab did not open the exchange's list";
            DesktopInput::key(Qt::Key_Tab);
            ASSERT_TRUE(waitOnDesktop([&] { return DropListChecks::listOpen(industry); }))
                << "Tab did not open the industry's list";
            listOpenAtOk = true;
            DesktopInput::key(okKeyOf(window), Qt::AltModifier);
            closedByTheKey = waitOnDesktop([&] { return !window.isVisible(); }, 2000);
            if (!closedByTheKey) {
                // Shut the list, so that the window can be closed.
                DesktopInput::key(Qt::Key_Escape);
                DesktopInput::settle(100);
                confirmOnScreen(window);
            }
        }, LeftOpen::Fail);
        bool dirty = false;
        f.module.ShowDataEntryWindow(1, w.kind, dirty, f.company, -1);
        EXPECT_TRUE(listOpenAtOk);
        EXPECT_TRUE(closedByTheKey) << "the access key did nothing while the list was open";
        EXPECT_FALSE(dirty) << "a visit is marked as a change";
        EXPECT_EQ(f.company->strExchange.toStdString(), "NYSE");
        EXPECT_EQ(f.company->strIndustry.toStdString(), "Banking");
        EXPECT_EQ(f.company->sngLatestQEPS, 2.5f);
    }
}

// The review report's data entry, hosted as the program hosts it: its
// "Tax Rate / Pre-Tax Income" list opened with the mouse, the highlight
// moved to the other entry, then the OK button's access key with the list
// still open. The key works as with the list shut: the window closes, and
// the choice the list showed stays, nothing marked changed. Then every
// drop list of the window takes the window's access keys while open.
TEST(DropListsOnTheDesktop, TheReviewDataEntrysTaxRateListTakesTheWindowsAccessKeys)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    // As the program does as it starts.
    DropList::keepEveryList();
    for (const bool taxRate : {false, true}) {
        SCOPED_TRACE(taxRate ? "tax rate" : "pre-tax income");
        ListsFixture f(true);
        f.company->vntOption->blnTaxRate = taxRate;
        bool listOpenAtOk = false, closedByTheKey = false;
        DropListChecks::KeysOutcome keys;
        whenModalActive([&](QDialog &window) {
            auto *list = window.findChild<QComboBox *>(QStringLiteral("cboTaxRatePTI"));
            ASSERT_TRUE(list && list->isVisible());
            keys = DropListChecks::accessKeysWithEveryListOpen(&window);
            DesktopInput::click(DropListChecks::arrowOf(list));
            listOpenAtOk = waitOnDesktop([&] { return DropListChecks::listOpen(list); });
            DesktopInput::key(Qt::Key_Down);
            DesktopInput::key(Qt::Key_Up);
            DesktopInput::key(taxRate ? Qt::Key_Up : Qt::Key_Down);
            DesktopInput::key(okKeyOf(window), Qt::AltModifier);
            closedByTheKey = waitOnDesktop([&] { return !window.isVisible(); }, 2000);
            if (!closedByTheKey) {
                DesktopInput::key(Qt::Key_Escape);
                DesktopInput::settle(100);
                confirmOnScreen(window);
            }
        }, LeftOpen::Fail);
        bool dirty = false;
        f.module.ShowDataEntryWindow(1, 25, dirty, f.company, -1);
        EXPECT_TRUE(listOpenAtOk) << "the arrow did not open the list";
        EXPECT_TRUE(closedByTheKey) << "the access key did nothing while the list was open";
        EXPECT_FALSE(dirty) << "a visit is marked as a change";
        EXPECT_EQ(f.company->vntOption->blnTaxRate, taxRate);
        EXPECT_GE(keys.lists, 1);
        EXPECT_TRUE(keys.faults.isEmpty()) << qPrintable(keys.faults.join(u'\n'));
    }
}
