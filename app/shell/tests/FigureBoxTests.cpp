// The small windows a figure is typed into, opened as the program opens
// them, on a German desktop: the comma key types the decimal point, the
// box shows ".", a key the figure refuses is signed with the desktop's
// beep (counted here), and OK hands back the number the user meant.

#include "FigureKeys.h"
#include "GuiTestApp.h"
#include "NextModal.h"

#include "CheckListValueDialog.h"
#include "DUALDialog.h"
#include "GrowthRateDialog.h"
#include "JudgmentDialog.h"
#include "ReportPrompts.h"
#include "frmShareSplit.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table the test walks through. The box is found by a function because the windows
// give access to theirs in different ways, some by object name and some by a method. open does not
// return until its window is closed, so whatever types into the window must be set up before it is
// called.
struct FigureBox
{
    const char *window;
    std::function<QLineEdit *(QWidget *window)> box;
    const char *typed;
    // Not always the typed text with a point for the comma: the growth rate box shows "15.5%" for
    // "15,5".
    const char *shown;
    const char *refused; // a key the figure cannot take next
    // Opens the window as the program does; the number OK handed back.
    std::function<double()> open;
    double meant;
};

// Searches the whole tree below the window and gives null when no line edit has that name.
QLineEdit *named(QWidget *window, const char *name)
{
    return window->findChild<QLineEdit *>(QString::fromLatin1(name));
}

// The ampersand that marks a shortcut letter is taken out before comparing, and an OK button
// hidden within the window is passed over. Null when none is left.
QPushButton *okOf(QWidget *window)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK") && button->isVisibleTo(window))
            return button;
    return nullptr;
}

// Built once, at the first call. Listing a row opens nothing, since each window is created only
// when its open runs.
const QList<FigureBox> &figureBoxes()
{
    static const QList<FigureBox> list = {
        {"share split: new shares", [](QWidget *w) { return named(w, "txtNew"); }, "1,5", "1.5", "x",
         [] {
             frmShareSplit window;
             // The window's question is answered here in code, so no second modal window comes up
             // for the test to deal with.
             window.setAsk([](const QString &) { return 6; }); // Yes
             return double(window.GetShareSplit()); // old for new: 1 for 1.5
         },
         1 / 1.5},
        {"graph: growth rates", [](QWidget *w) { return named(w, "txtValue0"); }, "15,5", "15.5%", "x",
         [] {
             GrowthRateDialog window;
             QString eps, sales;
             window.enumJudgment(QStringLiteral("12.5%"), QStringLiteral("11.3"), QStringLiteral("9.0%"),
                                 QStringLiteral("8.2"), eps, sales, 14);
             return eps.remove(QLatin1Char('%')).toDouble();
         },
         15.5},
        {"check list: a value", [](QWidget *w) { return named(w, "txtValue"); }, "12,5", "12.5", "x",
         [] {
             CheckListValueDialog window;
             QString answer;
             window.enumJudgment(QStringLiteral("12"), true, answer);
             return answer.toDouble();
         },
         12.5},
        {"stock study report: a figure", [](QWidget *w) { return static_cast<Dialog *>(w)->txtValue(); }, "12,5",
         "12.5", "x",
         [] {
             Dialog window;
             // No answer becomes an empty text and then 0, which fails the comparison with 12.5.
             return window.strJudgment(QStringLiteral("&Answer"), QStringLiteral("3"), true, false, 0)
                 .value_or(QString())
                 .toDouble();
         },
         12.5},
        {"a judged value", [](QWidget *w) { return static_cast<JudgmentDialog *>(w)->valueBox(); }, "17,5", "17.5",
         ".",
         [] {
             JudgmentDialog window;
             // The window starts from 12 and 10, so a 17.5 handed back can only come from the
             // typing. The refused key is a second decimal point, as the comma has already typed
             // one.
             bool changed = false;
             return double(window.sngJudgment(QStringLiteral("High P/E"), 12.0f, 10.0f, QString(),
                                              QStringLiteral("0.0"), false, changed));
         },
         17.5},
        {"high and low P/E", [](QWidget *w) { return static_cast<DUALDialog *>(w)->valueBox(0); }, "31,5", "31.5",
         ".",
         [] {
             DUALDialog window;
             bool changed = false;
             float high = 0, low = 0;
             window.sngJudgment(QStringLiteral("P/E"), 20.0f, 18.0f, 10.0f, 9.0f, QString(), QStringLiteral("0.0"),
                                false, changed, high, low, 0);
             return double(high);
         },
         31.5},
    };
    return list;
}

} // namespace

TEST(FigureBoxes, TheCommaKeyTypesTheDecimalPointAndARefusedKeyIsSigned)
{
    guiTestApp();
    // Needs a name: an unnamed object would end with this statement, and the German number format
    // with it.
    const ScopedNumberLocale german(ScopedNumberLocale::german());
    for (const FigureBox &row : figureBoxes()) {
        SCOPED_TRACE(row.window);
        RefusedKeys refused;
        QString shown, afterRefused;
        // Stays at -1 if the steps below never reach the typing, so the check for 0 fails instead
        // of passing unnoticed.
        int signedBefore = -1;
        // Set up before row.open, which blocks in the window's own event loop; this runs inside
        // that loop, while the locals it refers to are still alive.
        onNextModal([&](QWidget *window) {
            QApplication::setActiveWindow(window);
            QLineEdit *box = row.box(window);
            QPushButton *ok = okOf(window);
            if (!box || !ok) {
                ADD_FAILURE() << "no box or no OK";
                // Without this the window would stay open and row.open would never return.
                window->close();
                return;
            }
            box->setFocus(Qt::TabFocusReason);
            // With the old value selected, the first key replaces it instead of adding to it.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(row.typed));
            shown = box->text();
            // Counted before the refused key, so a beep for the comma is told apart from the one
            // expected next.
            signedBefore = refused.count;
            QTest::keyClicks(box, QString::fromLatin1(row.refused));
            afterRefused = box->text();
            QTest::mouseClick(ok, Qt::LeftButton);
            // OK may have been turned down; closing the window lets row.open return, and the
            // checks below then report the wrong number.
            if (window->isVisible())
                window->close();
        });
        const double handedBack = row.open();
        EXPECT_EQ(shown.toStdString(), row.shown) << "the comma did not type the decimal point";
        EXPECT_EQ(signedBefore, 0);
        EXPECT_EQ(afterRefused.toStdString(), row.shown);
        EXPECT_EQ(refused.count, 1) << "a refused key was dropped without a sign";
        // The tolerance is for figures such as 1 / 1.5, which have no exact binary form.
        EXPECT_NEAR(handedBack, row.meant, 1e-5) << "not the number the user meant";
    }
}
