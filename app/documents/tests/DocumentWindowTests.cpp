// The small document windows driven as the user would: the notes editor,
// the lookup list editor on a test database, the print selection, and the
// stored-document lists of the comparison and review report windows.

#include "DocumentCommandTestSupport.h"
#include "ZRDOpen.h"
#include "ZRDSave.h"
#include "frmList.h"
#include "frmNotes.h"
#include "frmOpenSavePlacement.h"
#include "frmPrintDialog.h"
#include "mdlList.h"
#include "mdlOpenSave.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

using P = DocumentPrompts;

// --- Notes -----------------------------------------------------------------

TEST(NotesWindow, OkCancelAndCaseSensitiveChange)
{
    QTemporaryDir dir;
    guiTestApp();
    auto settings = makeTestSettings(dir);
    // One run of the editor: given is the text passed in, typed and added are the edits made while
    // the window is open, and ok picks the button. result, changed and after are what EditNotes
    // must then return and leave in its two reference arguments.
    struct Case {
        const char *name;
        const char *given;
        const char *typed; // replaces the text, or nullptr
        const char *added; // keys typed at the end, or nullptr
        bool ok;
        bool result;
        bool changed;
        const char *after;
    };
    const Case cases[] = {
        {"Cancel after editing", "Notes", "Changed", nullptr, false, false, false, "Notes"},
        {"OK without editing", "Notes", nullptr, nullptr, true, true, false, "Notes"},
        {"OK after a case change", "Notes", "notes", nullptr, true, true, true, "notes"},
        // Notes from a data file break their lines with CR LF, which the box
        // shows as line feeds: only read, they stay as they are.
        {"OK without editing notes of two lines", "Bought.\r\nHold.", nullptr, nullptr, true, true, false,
         "Bought.\r\nHold."},
        {"OK without editing notes broken by line feeds", "Bought.\nHold.", nullptr, nullptr, true, true, false,
         "Bought.\nHold."},
        // An edited text is kept with CR LF, the break the data files carry.
        {"OK after typing a line", "Bought.\nHold.", nullptr, "\nSell at 50.", true, true, true,
         "Bought.\r\nHold.\r\nSell at 50."},
        {"OK after typing and taking it back", "Bought.\r\nHold.", nullptr, "!\b", true, true, false,
         "Bought.\r\nHold."},
    };
    for (const Case &c : cases) {
        frmNotes window;
        // The callback has to be set before EditNotes opens the window. It captures the window and
        // the case by reference, which holds because both outlive the EditNotes call in this pass
        // of the loop.
        onNextModal([&](QWidget *) {
            if (c.typed)
                window.textBox()->setPlainText(QString::fromLatin1(c.typed));
            if (c.added) {
                // Without this the keys would go in wherever the cursor stands, and "Sell at 50."
                // could land in front of "Bought." instead of after "Hold.".
                window.textBox()->moveCursor(QTextCursor::End);
                for (const QChar key : QString::fromLatin1(c.added)) {
                    // A line feed and a backspace stand for keys rather than characters, so the
                    // box edits its text as it would for a user: "!\b" types a mark and takes it
                    // out again, which must count as no change.
                    if (key == QLatin1Char('\n'))
                        QTest::keyClick(window.textBox(), Qt::Key_Return);
                    else if (key == QLatin1Char('\b'))
                        QTest::keyClick(window.textBox(), Qt::Key_Backspace);
                    else
                        QTest::keyClicks(window.textBox(), QString(key));
                }
            }
            window.findChild<QPushButton *>(QString::fromLatin1(c.ok ? "cmdOK" : "cmdCancel"))->click();
        });
        QString notes = QString::fromLatin1(c.given);
        // Starts as true so that the cases expecting false prove that EditNotes sets the flag
        // itself, on Cancel too.
        bool changed = true;
        EXPECT_EQ(window.EditNotes(QStringLiteral("Alpha (AAA)"), notes, changed, settings.get()), c.result) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(notes.toStdString(), c.after) << c.name;
    }
}

TEST(NotesWindow, KeepsItsSmallestSizeAndReopensWhereItWasLeft)
{
    QTemporaryDir dir;
    guiTestApp();
    auto settings = makeTestSettings(dir);
    {
        frmNotes window;
        onNextModal([&](QWidget *) {
            window.setGeometry(150, 120, 100, 100); // far below 4000 twips
            // Integer division gives 266 pixels, the floor at 15 twips per pixel. The exact value
            // is 266.67, so a window that rounds up to 267 passes as well.
            EXPECT_GE(window.width(), 4000 / 15);
            EXPECT_GE(window.height(), 4000 / 15);
            // A size above the floor, so it is taken as given. Closing with Cancel shows that the
            // placement is kept even when the notes are not.
            window.setGeometry(150, 120, 420, 330);
            window.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        QString notes;
        bool changed = false;
        window.EditNotes(QStringLiteral("A"), notes, changed, settings.get());
    }
    // A second window object on the same settings: the size it shows can't come from the first
    // object and must have been read back.
    frmNotes again;
    QRect shown;
    onNextModal([&](QWidget *) {
        shown = again.geometry();
        again.reject();
    });
    QString notes;
    bool changed = false;
    again.EditNotes(QStringLiteral("A"), notes, changed, settings.get());
    EXPECT_EQ(shown.size(), QSize(420, 330));
}

// --- Lookup lists ----------------------------------------------------------

namespace {

// Runs the lookup list editor against a test database. The base supplies the loader and is built
// before the members, so the module can take it in the constructor; the host answers the prompts
// with what a test queues.
struct ListFixture : DocumentDatabase {
    ListFixture() : module(loader, std::make_shared<Localizer>(), host) {}

    // Runs the editor with the steps, then OK (or Cancel).
    void edit(int kind, std::function<void(frmList &)> steps, bool ok = true)
    {
        // Queues the work for the window that EditLookupList opens, so the order of these two
        // statements matters. steps and ok are copied into the callback and don't depend on this
        // call's arguments.
        onNextModal([steps, ok](QWidget *modal) {
            auto *window = qobject_cast<frmList *>(modal);
            ASSERT_NE(window, nullptr);
            steps(*window);
            window->findChild<QPushButton *>(QString::fromLatin1(ok ? "cmdOk" : "cmdCancel"))->click();
        });
        module.EditLookupList(kind);
    }

    // Reads the list back through the module, not from the window, so it shows what the database
    // holds. readList fills two parallel lists, where names[i] belongs to ids[i]. A multimap keeps
    // entries that share a name, and its keys come out sorted by name.
    QMultiMap<QString, qint32> stored(int kind)
    {
        QVector<qint32> ids;
        QStringList names;
        module.readList(kind, ids, names);
        QMultiMap<QString, qint32> out;
        for (int i = 0; i < ids.size(); ++i)
            out.insert(names[i], ids[i]);
        return out;
    }

    // Adds to the selection and clears nothing, so successive calls build up a multiple selection.
    // The text must match exactly, in upper case for entries the editor has stored; a name that
    // isn't listed selects nothing and raises no failure.
    static void select(frmList &window, const QString &name)
    {
        for (int row = 0; row < window.list()->count(); ++row) {
            if (window.list()->item(row)->text() == name)
                window.list()->item(row)->setSelected(true);
        }
    }

    // Declared before module because members are built in this order and the constructor hands the
    // host to the module.
    FakeDocumentHost host;
    mdlList module;
};

} // namespace

TEST(LookupListEditor, AddTrimsAndUpperCasesAndRenameKeepsTheId)
{
    ListFixture f;
    // One answer for each EditEntry(true) below. The first is trimmed and upper-cased to ACME,
    // which makes the second a true duplicate.
    f.host.textAnswers = {QStringLiteral("  acme  "), QStringLiteral("ACME")};
    f.edit(mdlList::Exchange, [](frmList &w) {
        w.EditEntry(true);
        w.EditEntry(true); // a duplicate name is a second entry
    });
    const auto names = f.stored(mdlList::Exchange);
    EXPECT_EQ(names.count(QStringLiteral("ACME")), 2);

    // Two entries are called ACME; value() picks one of their ids, and it doesn't matter which.
    const qint32 id = names.value(QStringLiteral("ACME"));
    f.host.textAnswers = {QStringLiteral("nyse")};
    f.edit(mdlList::Exchange, [id](frmList &w) {
        for (int row = 0; row < w.list()->count(); ++row) {
            // The row is found by the id in its user data, since the text ACME would match both
            // rows. EditEntry(false) then renames the current row.
            if (w.list()->item(row)->data(Qt::UserRole).toInt() == id) {
                w.list()->setCurrentRow(row);
                break;
            }
        }
        w.EditEntry(false);
    });
    // The same id under the new name shows that the entry was changed in place, so whatever refers
    // to it by id still finds it.
    EXPECT_EQ(f.stored(mdlList::Exchange).value(QStringLiteral("NYSE")), id);
}

// An entry that companies use is not deleted: they would otherwise point at
// an exchange that no longer exists.
TEST(LookupListEditor, EntriesInUseCannotBeDeleted)
{
    ListFixture f;
    ZRDCompany used;
    used.strName = QStringLiteral("Alpha");
    used.strSymbol = QStringLiteral("AAA");
    used.strExchange = QStringLiteral("USED");
    f.loader->Access_AddExchange(QStringLiteral("USED"));
    f.loader->Access_AddExchange(QStringLiteral("SPARE"));
    ASSERT_TRUE(f.loader->Access_Update(used));
    // Checks the setup: unless the company counts as a user of the exchange, the refusal below
    // would have nothing to rest on.
    ASSERT_GT(f.module.usageCount(mdlList::Exchange, f.stored(mdlList::Exchange).value(QStringLiteral("USED"))), 0);

    // Answers the confirmation, which is the first prompt. The refusal that names the entry in use
    // is the second.
    f.host.answers = {P::Yes};
    f.edit(mdlList::Exchange, [](frmList &w) {
        ListFixture::select(w, QStringLiteral("USED"));
        ListFixture::select(w, QStringLiteral("SPARE"));
        w.DeleteSelectedEntries();
        // One entry in use holds back the whole selection: SPARE has no company and still stays.
        EXPECT_EQ(w.list()->count(), 2) << "nothing deleted";
    });
    // Stops the test here on any other count, because the next line reads the second prompt by its
    // index.
    ASSERT_EQ(f.host.asked.size(), 2);
    EXPECT_TRUE(f.host.asked[1].contains(QStringLiteral("USED (1 company)"))) << f.host.asked[1].toStdString();
    EXPECT_TRUE(f.stored(mdlList::Exchange).contains(QStringLiteral("USED")));
    EXPECT_TRUE(f.stored(mdlList::Exchange).contains(QStringLiteral("SPARE")));
}

TEST(LookupListEditor, DeletesStoredAndNewEntriesOnOkOnly)
{
    ListFixture f;
    for (const char *name : {"ONE", "TWO", "THREE"})
        f.loader->Access_AddDataSource(QString::fromLatin1(name));
    auto steps = [&f](frmList &w) {
        // The answers are queued inside the steps because these run twice, first with Cancel and
        // then with OK, and each run uses them up.
        f.host.textAnswers = {QStringLiteral("new")};
        w.EditEntry(true);
        f.host.answers = {P::No, P::Yes};
        ListFixture::select(w, QStringLiteral("ONE"));
        w.DeleteSelectedEntries(); // No: nothing
        // Three stored entries and the new one make 4. ONE stays selected after the No.
        EXPECT_EQ(w.list()->count(), 4);
        ListFixture::select(w, QStringLiteral("TWO"));
        ListFixture::select(w, QStringLiteral("NEW"));
        // ONE is still selected from before, so this removes ONE, TWO and NEW: 4 less 3 leaves
        // THREE. NEW was added in this same window and has not been stored yet.
        w.DeleteSelectedEntries();
        EXPECT_EQ(w.list()->count(), 1);
    };
    f.edit(mdlList::DataSource, steps, false);
    // The order is alphabetical, from the sorted keys, not the order in which the entries were
    // added.
    EXPECT_EQ(f.stored(mdlList::DataSource).keys(), (QStringList{QStringLiteral("ONE"), QStringLiteral("THREE"), QStringLiteral("TWO")})) << "Cancel changes nothing";
    f.edit(mdlList::DataSource, steps, true);
    EXPECT_EQ(f.stored(mdlList::DataSource).keys(), QStringList{QStringLiteral("THREE")});
}

// --- Print selection ---------------------------------------------------------

TEST(PrintSelection, FormsOfAbsentViewsCannotBeTicked)
{
    DocumentDatabase db;
    // installed lists the view numbers the program has and stored the ticks left in the settings,
    // joined by bars. The rest is what the window must show for them.
    struct Case {
        QList<int> installed;
        const char *stored;
        QStringList enabled;
        const char *ticked;
        bool printEnabled;
        const char *selectCaption;
    };
    // Ticks of absent views are dropped: with view 3 alone, "3|4" gives "3", and as that is every
    // form on offer the button reads Clear. In "x|99||4" the letter, the unknown number and the
    // empty part are passed over. With no view at all there is nothing to print.
    const Case cases[] = {
        {{3}, "3|4", {"KDF Graph"}, "3", true, "Clear &All"},
        {{3, 4, 5}, "3|4", {"KDF Graph", "KDF Analysis", "KDF Report"}, "3|4", true, "Select &All"},
        {{3, 4}, "x|99||4", {"KDF Graph", "KDF Analysis"}, "4", true, "Select &All"},
        {{}, "3", {}, "", false, "Select &All"},
    };
    for (const Case &c : cases) {
        FakeDocumentHost host;
        host.registry = db.settings.get();
        host.installedViews = c.installed;
        // The stored ticks travel in the placement entry's text field, and must be in the settings
        // before the window is prepared.
        db.settings->SetOpenSavePos(frmPrintDialog::placementKey, 0, 0, 0, 0, QString::fromLatin1(c.stored), QString());
        QPrinter printer;
        frmPrintDialog window(host, std::make_shared<Localizer>());
        window.prepare(printer);
        QStringList enabled;
        for (int row = 0; row < window.list()->count(); ++row) {
            // Forms of absent views remain in the list but are disabled, which is why the row
            // count is 9 in every case.
            if (window.list()->item(row)->flags() & Qt::ItemIsEnabled)
                enabled << window.list()->item(row)->text();
        }
        EXPECT_EQ(window.list()->count(), 9);
        EXPECT_EQ(enabled, c.enabled) << c.stored;
        EXPECT_EQ(window.GetSelectedReports(), QString::fromLatin1(c.ticked)) << c.stored;
        EXPECT_EQ(window.printButton()->isEnabled(), c.printEnabled) << c.stored;
        EXPECT_EQ(window.selectButton()->text(), QString::fromLatin1(c.selectCaption)) << c.stored;
    }
}

TEST(PrintSelection, PrintsEachTickedFormPerCopyInListOrderAndKeepsTheTicks)
{
    DocumentDatabase db;
    FakeDocumentHost host;
    host.registry = db.settings.get();
    host.installedViews = {3, 4, 5};
    host.copies = 2;
    QPrinter printer;
    {
        frmPrintDialog window(host, std::make_shared<Localizer>());
        window.prepare(printer);
        // No ticks are stored yet, so this selects all three enabled forms and the caption turns
        // to the opposite action.
        window.SelectOrClearAll();
        EXPECT_EQ(window.selectButton()->text(), QStringLiteral("Clear &All"));
        window.PrintSelected();
        // Both copies of a form come out before the next form starts.
        EXPECT_EQ(host.printed, (QList<int>{3, 3, 4, 4, 5, 5}));
        // Progress advances once per form, not per copy, and is cut to whole percent: 1 of 3 is
        // 33, 2 of 3 is 66, 3 of 3 is 100.
        EXPECT_EQ(window.progressValues(), (QVector<int>{33, 66, 100}));
    }
    // Cancelling the printer dialog prints nothing; the ticks stay.
    host.printed.clear();
    host.printerChosen = false;
    frmPrintDialog again(host, std::make_shared<Localizer>());
    again.prepare(printer);
    // This is a new window, so the ticks must have been carried over from the first one.
    EXPECT_EQ(again.GetSelectedReports(), QStringLiteral("3|4|5"));
    again.PrintSelected();
    EXPECT_TRUE(host.printed.isEmpty());
    // The first 17 characters are the fixed label; the printer name after them depends on the
    // machine.
    EXPECT_EQ(again.printerLabel()->text().left(17), QStringLiteral("Current printer: "));
}

// The window opens where the user left it: the box stored is the one the
// next opening restores, so it neither climbs nor drops by the height of
// its title bar from one opening to the next.
TEST(PrintSelection, OpensWhereItWasLeft)
{
    DocumentDatabase db;
    FakeDocumentHost host;
    host.registry = db.settings.get();
    host.installedViews = {3};
    // The position is in twips: at 15 twips per pixel, 3000 and 2250 give the point 200, 150.
    db.settings->SetOpenSavePos(frmPrintDialog::placementKey, 3000, 2250, 0, 0, QStringLiteral("3"), QString());
    QPrinter printer;
    QPoint expected;
    const QPoint moved(45, 30);
    // Opening 0 uses the seeded position, opening 1 is dragged after it is shown, and 2 and 3 must
    // both come up at the new place. A shift by the title bar would show from one opening to the
    // next.
    for (int opening = 0; opening < 4; ++opening) {
        SCOPED_TRACE(opening);
        frmPrintDialog window(host, std::make_shared<Localizer>());
        const double tpp = frmOpenSavePlacement::twipsPerPixel(window);
        if (opening == 0)
            expected = QPoint(qRound(3000 / tpp), qRound(2250 / tpp));
        QPoint shown;
        onNextModal([&](QWidget *modal) {
            // geometry() leaves out the frame while pos() and move() include it. Moving by an
            // offset from pos() shifts both alike, so the expected point can simply grow by the
            // same offset.
            shown = modal->geometry().topLeft();
            // The second time the user drags the window elsewhere.
            if (opening == 1)
                modal->move(modal->pos() + moved);
            modal->findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        });
        window.Me_Load(printer);
        EXPECT_EQ(shown, expected) << "shown at " << shown.x() << "," << shown.y() << ", left at " << expected.x()
                                   << "," << expected.y();
        // Added after the check, since the drag came after this opening's position was read: 200,
        // 150 becomes 245, 180 for the openings that follow.
        if (opening == 1)
            expected += moved;
    }
}

// --- Stored-document lists ----------------------------------------------------

TEST(DocumentLists, EmptyListsKeepTheirHeadingsAndOfferOnlyCancel)
{
    DocumentDatabase db;
    mdlOpenSave dialogs(db.loader, std::make_shared<Localizer>(), db.settings.get());
    for (const bool comparisons : {true, false}) {
        ZRDListResult list;
        dialogs.readDocumentList(comparisons, list);
        // The headings are there without any rows, and the last one tells which of the two lists
        // was read.
        EXPECT_EQ(list.captions(),
                  (QStringList{"Name", "Description", "Last Update", comparisons ? "ComparisonID" : "DOLMReportID"}));
        EXPECT_EQ(list.rowCount(), 0);
    }

    // Nothing to open: the window offers only Cancel, which gives false.
    QVector<qint32> ids;
    QString caption;
    // Starts as true, so the false expected below can only come from the callback having read the
    // button.
    bool okEnabled = true;
    onNextModal([&](QWidget *modal) {
        caption = modal->windowTitle();
        okEnabled = modal->findChild<QPushButton *>(QStringLiteral("cmdOK"))->isEnabled();
        modal->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_FALSE(dialogs.ShowComparisonDialog(12, ids, nullptr, nullptr, nullptr));
    EXPECT_EQ(caption, QStringLiteral("Open Comparison"));
    EXPECT_FALSE(okEnabled);
    // No callback is queued here: a kind that is not a comparison must return false without
    // opening a window.
    EXPECT_FALSE(dialogs.ShowComparisonDialog(31, ids, nullptr, nullptr, nullptr)) << "not a comparison kind";
}

TEST(DocumentLists, StoredReportsAreListedByName)
{
    DocumentDatabase db;
    // Stored in reverse order, so Alpha in the first row shows that the list is sorted by name and
    // not by the order of storing.
    for (const char *name : {"Zeta", "Alpha"}) {
        ZRDDOLMReport report;
        report.strName = QString::fromLatin1(name);
        ASSERT_TRUE(db.loader->Access_UpdateDOLMReport(report));
    }
    mdlOpenSave dialogs(db.loader, std::make_shared<Localizer>(), db.settings.get());
    ZRDListResult list;
    ASSERT_TRUE(dialogs.readDocumentList(false, list));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.columns[0].text(0), QStringLiteral("Alpha"));
    EXPECT_EQ(list.columns[0].text(1), QStringLiteral("Zeta"));
}
