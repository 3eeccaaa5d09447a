// Every window of the program in which the user types or chooses, opened
// as the program opens it: Alt with the letter its Cancel once had (and
// Alt+C) keeps the window open with the work in it and types no letter
// into the box, Escape still cancels, and the window comes back as
// cancelled, its value as it was given. No two controls of a window share a
// letter, and no Cancel has one.

#include "AccessKeys.h"
#include "GuiTestApp.h"
#include "NextModal.h"
#include "../../documents/tests/OpenSaveDialogFixture.h"

#include "CheckListValueDialog.h"
#include "ComparisonDialog.h"
#include "DUALDialog.h"
#include "Explanation.h"
#include "GrowthRateDialog.h"
#include "JudgmentDialog.h"
#include "Localizer.h"
#include "QtDocumentPrompts.h"
#include "ReportPrompts.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "frmCalendar.h"
#include "frmEditWebSite.h"
#include "frmNotes.h"
#include "frmPriceConfig.h"
#include "frmResetJudgment.h"
#include "frmShareSplit.h"
#include "mdlOpenSave.h"
#include "zrdLoader.h"

#include <QCalendarWidget>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cancelKeys {

using Fixture = OpenSaveDialogFixture;

// What the user has put into the window, as a text to compare.
QString workIn(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        return text->toPlainText();
    if (auto *list = qobject_cast<QListWidget *>(box)) {
        // All rows are joined in list order, so an added, a removed and a moved row each change
        // the text.
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows.join(u'|');
    }
    if (auto *check = qobject_cast<QCheckBox *>(box))
        return check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
    if (auto *calendar = qobject_cast<QCalendarWidget *>(box))
        return calendar->selectedDate().toString(Qt::ISODate);
    // Null and any other kind of control end here with an empty text. A new window whose work sits
    // in another kind of control needs its own branch above, or its work compares equal whatever
    // the keys did to it.
    return QString();
}

// Types the text over the box's whole text, as a user does who has moved
// into it; the focus stays there.
void typeOver(QWidget *box, const QString &text)
{
    box->setFocus(Qt::TabFocusReason);
    // The whole text is selected so that the first typed letter replaces it; otherwise the new
    // text would be mixed with the value the window opened with.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->selectAll();
    QTest::keyClicks(box, text);
}

// One window under test. open blocks in the window's modal loop, and work is called from inside
// that loop by the handler the test has set beforehand, so open returns only after the keys have
// been played.
struct TypedWindow
{
    const char *name;
    Qt::Key letter; // the letter Cancel had
    // Does the user's work in the opened window and gives the control that
    // holds it.
    std::function<QWidget *(QWidget *window)> work;
    // Opens the window as the program does, and tells what the way out
    // handed back wrongly (nothing: it came back cancelled, its value as
    // given).
    std::function<QStringList(Fixture &)> open;
    // Escape cancels; where it does nothing (the comparison's row of
    // texts, which no stray Escape may lose), the keyboard reaches Cancel
    // with Tab and presses it with Space.
    bool escapeCancels = true;
};

// The work of a window with one box: the text typed into it.
std::function<QWidget *(QWidget *)> typing(const char *box, const char *text)
{
    // The two pointers are captured as they are, not copied into strings. The lambda lives in the
    // static list, so the arguments must be string literals, which last as long as the program.
    return [box, text](QWidget *window) -> QWidget * {
        auto *target = window->findChild<QWidget *>(QString::fromLatin1(box));
        // A missing box is handed back as null, which the test reports as having no control to
        // work in.
        if (target)
            typeOver(target, QString::fromLatin1(text));
        return target;
    };
}

// Turns a check into a list of faults: empty when the window came back cancelled, otherwise the
// one text. The caller appends the result, so a passed check adds nothing.
QStringList unless(bool cancelled, const char *what)
{
    return cancelled ? QStringList() : QStringList{QString::fromLatin1(what)};
}

const QList<TypedWindow> &typedWindows()
{
    // Built on the first call and kept. The rows hold no fixture of their own: each open gets the
    // one the test made for that row, so no row depends on what an earlier window stored.
    static const QList<TypedWindow> list = {
        {"notes", Qt::Key_C, typing("txtNotes", "Ask about the new plant"),
         [](Fixture &f) {
             frmNotes window;
             QString notes = QStringLiteral("Met the board.");
             // Starts as true, the opposite of what a cancel must give, so the check also proves
             // that EditNotes cleared it.
             bool changed = true;
             const bool ok = window.EditNotes(QStringLiteral("Acme"), notes, changed, f.settings.get());
             return unless(!ok && !changed && notes == QLatin1String("Met the board."), "the notes came back changed");
         }},
        {"share split", Qt::Key_C, typing("txtNew", "3"),
         [](Fixture &) {
             frmShareSplit window;
             return unless(window.GetShareSplit() == 0, "a split came back");
         }},
        {"price file field order", Qt::Key_L,
         [](QWidget *window) -> QWidget * {
             auto *config = static_cast<frmPriceConfig *>(window);
             config->lstFields()->setCurrentRow(3); // Exchange
             // The click on Add puts the chosen field into the list of selected ones; that list is
             // the work, and workIn compares its rows as one text.
             config->button(QStringLiteral("cmdAdd"))->click();
             // The click may leave the focus elsewhere; the keys that follow are to reach the list
             // that holds the work.
             config->lstSelected()->setFocus();
             return config->lstSelected();
         },
         [](Fixture &f) {
             // The order is stored before the window loads, so that the same setting can be read
             // back afterwards. Any other text than 1|2|3 means that the cancelled window wrote
             // its own order.
             f.settings->setPriceUpdateFieldOrder(QStringLiteral("1|2|3"));
             frmPriceConfig window(*f.strings, *f.settings);
             window.Me_Load();
             return unless(f.settings->PriceUpdateFieldOrder() == QLatin1String("1|2|3"), "the order was stored");
         }},
        {"growth rates", Qt::Key_C, typing("txtValue0", "15"),
         [](Fixture &) {
             GrowthRateDialog window;
             // Both start empty, so finding 12.5% and 9.0% in them shows that a cancel hands the
             // given rates back. The 15 typed into the first box must not appear.
             QString eps, sales;
             const int result = window.enumJudgment(QStringLiteral("12.5%"), QStringLiteral("11.3"),
                                                    QStringLiteral("9.0%"), QStringLiteral("8.2"), eps, sales, 14);
             return unless(result == 2 && eps == QLatin1String("12.5%") && sales == QLatin1String("9.0%"),
                           "the rates came back changed");
         }},
        {"check-list value", Qt::Key_C, typing("txtValue", "Strong brand"),
         [](Fixture &) {
             CheckListValueDialog window;
             QString answer;
             // Result 2 is the cancelled one, and the given answer must be filled in as well:
             // answer is empty before the call.
             const int result = window.enumJudgment(QStringLiteral("Good"), false, answer);
             return unless(result == 2 && answer == QLatin1String("Good"), "the answer came back changed");
         }},
        {"report value", Qt::Key_C,
         [](QWidget *window) -> QWidget * {
             auto *dialog = static_cast<Dialog *>(window);
             typeOver(dialog->txtValue(), QStringLiteral("Steady growth"));
             return dialog->txtValue();
         },
         [](Fixture &) {
             Dialog window;
             return unless(!window.strJudgment(QStringLiteral("&Answer"), QStringLiteral("Fair"), false, true, 0),
                           "an answer came back");
         }},
        {"explanation", Qt::Key_C,
         [](QWidget *window) -> QWidget * {
             auto *text = window->findChild<QPlainTextEdit *>();
             if (text)
                 typeOver(text, QStringLiteral("Margins widen"));
             return text;
         },
         [](Fixture &) {
             Explanation window;
             // There is no separate flag here; a cancel shows only by the text that was passed in
             // coming back.
             return unless(window.strExplanation(QStringLiteral("As before"), QStringLiteral("Explain"))
                               == QLatin1String("As before"),
                           "the explanation came back changed");
         }},
        {"judgment value", Qt::Key_C,
         [](QWidget *window) -> QWidget * {
             auto *dialog = static_cast<JudgmentDialog *>(window);
             typeOver(dialog->valueBox(), QStringLiteral("17"));
             return dialog->valueBox();
         },
         [](Fixture &) {
             JudgmentDialog window;
             bool changed = true;
             const float value = window.sngJudgment(QStringLiteral("High P/E"), 12.0f, 10.0f, QString(),
                                                    QStringLiteral("0.0"), false, changed);
             // The float is compared exactly because a cancel does no arithmetic on it: the 12
             // passed in must come back, not the typed 17.
             return unless(value == 12.0f && !changed, "the value came back changed");
         }},
        {"high and low P/E", Qt::Key_C,
         [](QWidget *window) -> QWidget * {
             auto *dialog = static_cast<DUALDialog *>(window);
             typeOver(dialog->valueBox(0), QStringLiteral("31"));
             return dialog->valueBox(0);
         },
         [](Fixture &) {
             DUALDialog window;
             bool changed = true;
             float high = 0, low = 0;
             window.sngJudgment(QStringLiteral("P/E"), 20.0f, 18.0f, 10.0f, 9.0f, QString(), QStringLiteral("0.0"),
                                false, changed, high, low, 0);
             // Only the changed flag is checked for this window; high and low are not looked at.
             return unless(!changed, "the ratios came back changed");
         }},
        {"comparison row", Qt::Key_C,
         [](QWidget *window) -> QWidget * {
             auto *dialog = static_cast<ComparisonDialog *>(window);
             typeOver(dialog->txtCompany(0), QStringLiteral("wide moat"));
             return dialog->txtCompany(0);
         },
         [](Fixture &) {
             ComparisonDialog window;
             window.setVntNames({QStringLiteral("Acme"), QStringLiteral("Birch")});
             window.setVntDefine({QStringLiteral("old"), QStringLiteral("old")});
             window.exec();
             // Any result other than the text 1 counts as cancelled. The false that follows this
             // function sets escapeCancels, so the test expects Escape to leave this window open
             // and then presses Cancel itself.
             return unless(window.result() != QLatin1String("1"), "the comparison row came back confirmed");
         },
         false},
        {"reset judgment", Qt::Key_C,
         [](QWidget *window) -> QWidget * {
             auto *box = window->findChild<QCheckBox *>(QStringLiteral("chkReset1"));
             if (box) {
                 box->setFocus();
                 // The tick is set directly instead of by a key, so the work reads as "ticked" and
                 // a stray key that toggles the box would turn it to "clear".
                 box->setChecked(true);
             }
             return box;
         },
         [](Fixture &) {
             frmResetJudgment window;
             return unless(!window.ResetJudgment(3), "a reset came back");
         }},
        {"web site", Qt::Key_C, typing("txtName", "Acme investors"),
         [](Fixture &f) {
             frmEditWebSite window;
             qint32 group = 0;
             QString name = QStringLiteral("Acme"), address = QStringLiteral("https://acme.example");
             const bool ok = window.EditWebSite(false, f.strings.get(), *f.loader, group, name, address);
             // Of the three values passed for editing, the name is the one checked, since it is
             // the one the work types over.
             return unless(!ok && name == QLatin1String("Acme"), "the site came back changed");
         }},
        {"Save Company", Qt::Key_C, typing("txtCompany", "Acme Holdings"),
         [](Fixture &f) {
             ZRDCompany company;
             company.strName = QStringLiteral("Acme");
             company.strSymbol = QStringLiteral("ACM");
             QVector<qint32> ids;
             QStringList files;
             const bool ok = f.dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false);
             // The dialog is given a pointer to this company and could write the typed name into
             // it, so the name is checked along with the return value.
             return unless(!ok && company.strName == QLatin1String("Acme"), "the company came back renamed");
         }},
        {"Save Comparison", Qt::Key_C, typing("txtCompany", "Tool makers"),
         [](Fixture &f) {
             QVector<qint32> ids;
             QString name, description;
             qint32 id = 0;
             const bool ok = f.dialogs.ShowComparisonDialog(13, ids, &name, &description, &id);
             // Nothing is passed in as a name, so here an unchanged value means one that is still
             // empty.
             return unless(!ok && name.isEmpty(), "the comparison came back named");
         }},
        {"Save DOLM Report", Qt::Key_C, typing("txtCompany", "Spring review"),
         [](Fixture &f) {
             QVector<qint32> ids;
             QString name, description;
             qint32 id = 0;
             const bool ok = f.dialogs.ShowDOLMReportDialog(32, ids, &name, &description, &id);
             return unless(!ok && name.isEmpty(), "the review came back named");
         }},
        {"Open Company", Qt::Key_C,
         [](QWidget *window) -> QWidget * {
             // The data-file page, where a symbol is typed.
             auto *tabs = window->findChild<QTabBar *>(QStringLiteral("tabCompany"));
             // A window with fewer than two tabs stays on its page; the visibility check below
             // then decides whether the box can be used.
             if (tabs && tabs->count() > 1)
                 tabs->setCurrentIndex(1);
             // Lets the page change take effect before the box is asked whether it is visible.
             QApplication::processEvents();
             auto *box = window->findChild<QLineEdit *>(QStringLiteral("txtTickerSymbol"));
             if (box && box->isVisible())
                 typeOver(box, QStringLiteral("ACM"));
             // A box on a hidden page counts as missing, so the test reports it instead of sending
             // keys to something the user could not reach.
             return box && box->isVisible() ? box : nullptr;
         },
         [](Fixture &f) {
             QVector<qint32> ids;
             QStringList files;
             return unless(!f.dialogs.ShowCompanyDialog(9, false, QString(), 0, nullptr, ids, files, false),
                           "a company came back chosen");
         }},
        {"a typed name", Qt::Key_C,
         [](QWidget *window) -> QWidget * {
             auto *box = window->findChild<QLineEdit *>();
             if (box)
                 typeOver(box, QStringLiteral("Banking"));
             return box;
         },
         [](Fixture &) {
             QtDocumentPrompts prompts(nullptr, nullptr);
             QString text = QStringLiteral("Mining");
             // The text goes in as the proposal and comes out as the answer, so a cancel must
             // leave Mining in it although Banking was typed.
             const bool ok = prompts.askText(QStringLiteral("Industry"), QStringLiteral("Tessel"), text);
             return unless(!ok && text == QLatin1String("Mining"), "the name came back changed");
         }},
    };
    return list;
}

} // namespace cancelKeys

// Runs each window once: the handler does the work, plays Alt with the letters, then Escape, and
// collects faults; row.open adds what came back wrongly. Faults are gathered as texts rather than
// asserted in the handler, so that one window's failure does not stop the others.
TEST(CancelKeys, NoLetterThrowsTheWorkAwayAndEscapeStillCancels)
{
    using namespace cancelKeys;
    for (const TypedWindow &row : typedWindows()) {
        SCOPED_TRACE(row.name);
        Fixture f;
        QStringList faults;
        bool shown = false;
        // Must be set before row.open, which does not return until the window is closed. The
        // captured variables belong to this pass of the loop and are filled while open is still
        // running.
        onNextModal([&](QWidget *window) {
            shown = true;
            // QApplication::focusWidget looks in the active window, so without this it could give
            // null and the keys would go to the fallback holder instead of the focused control.
            QApplication::setActiveWindow(window);
            QWidget *holder = row.work(window);
            if (!holder) {
                faults << QStringLiteral("no control to work in");
                // The window has to be closed before leaving, or the modal loop in row.open would
                // go on waiting.
                window->close();
                return;
            }
            faults << AccessKeys::accessKeyFaults(*window, QStringLiteral("the window"));
            // Taken after the work is done and before the first key; every later comparison is
            // against this text.
            const QString work = workIn(holder);
            // And C, the letter of Cancel in most windows, where no other
            // control has it.
            QList<Qt::Key> letters{row.letter};
            // The price file window, for example, is tried with Alt+L and then with Alt+C, unless
            // one of its controls owns C. Where the row's letter is already C, it is tried once.
            if (row.letter != Qt::Key_C && !AccessKeys::accessKeysInView(*window).contains(u'C'))
                letters << Qt::Key_C;
            for (Qt::Key letter : letters) {
                const QString key = QKeySequence(letter).toString();
                // The focus is looked up again for each letter, as the key before may have moved
                // it; a real key press goes to the focused control too.
                QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : holder;
                QTest::keyClick(at, letter, Qt::AltModifier);
                QApplication::processEvents();
                // A button reached by its letter shows pressed at once and
                // clicks a moment later.
                QStringList pressed;
                for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                    if (button->isDown())
                        pressed << button->text();
                }
                // Both conditions are needed: a button still held down has not clicked yet and its
                // window is open, while a window that closed at once may show no pressed button.
                // Either way the remaining keys are not played.
                if (!pressed.isEmpty() || !window->isVisible()) {
                    faults << QStringLiteral("Alt+%1 pressed %2").arg(key, pressed.join(u','));
                    return;
                }
                // Catches a letter that was typed into the box: "Strong brand" would then read
                // "Strong brandc".
                if (workIn(holder) != work)
                    faults << QStringLiteral("after Alt+%1 it holds \"%2\", not \"%3\"").arg(key, workIn(holder), work);
            }
            QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : holder;
            QTest::keyClick(at, Qt::Key_Escape);
            QApplication::processEvents();
            if (!row.escapeCancels) {
                // For a window that ignores Escape, both have to hold: it is still open and its
                // text is the same.
                if (!window->isVisible() || workIn(holder) != work)
                    faults << QStringLiteral("Escape threw the work away");
                if (auto *cancel = window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))) {
                    cancel->setFocus(Qt::TabFocusReason);
                    // keyClick sends press and release, and a push button clicks on the release of
                    // Space, so this is a full press of Cancel.
                    QTest::keyClick(cancel, Qt::Key_Space);
                    QApplication::processEvents();
                }
            }
            // Reached by both kinds of window, after Escape or after Cancel. One that is still
            // open is noted as a fault and then rejected by force, so that row.open returns and
            // the next row can run.
            if (window->isVisible()) {
                faults << QStringLiteral("Escape leaves it open");
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->done(QDialog::Rejected);
            }
        });
        // The handler adds its faults while open runs, so they stand before the one that open
        // itself returns.
        faults << row.open(f);
        // Without this, a window that never opened could pass: the handler would not run, and the
        // values would come back untouched.
        EXPECT_TRUE(shown) << "the window did not open";
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
    }
}
