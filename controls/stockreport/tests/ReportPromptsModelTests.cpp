// The answer prompts through a scripted prompter, and the answer dialog
// driven by keys.

#include "ReportPrompts.h"
#include "ReportTestSupport.h"
#include "StockReportModel.h"

#include "CaptionChecks.h"
#include "Explanation.h"
#include "ZRDCompany.h"

#include "ZRDClock.h"
#include "GuiTestApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

} // namespace

// A row passes when the scripted answers lead to the expected fraction with the expected number of
// beeps; a beep marks an answer that was refused and asked for again.
TEST(PromptPercent, AnswersAndRefusals)
{
    struct Case { QStringList typed; float expected; int beeps; };
    // Typed percents come back divided by 100, so 15 gives 0.15. 1000 is refused with one beep,
    // and -999.9 is then taken as -9.999. Empty text gives 0, not the start value. "1,000" beeps
    // where "abc" does not, so the comma form is read as a number that is too large.
    const Case cases[] = {
        {{"15"}, 0.15f, 0},
        {{"1000", "-999.9"}, -9.999f, 1},
        {{""}, 0.0f, 0},
        {{"abc"}, 0.125f, 0}, // not a number: the value unchanged
        {{"1,000", "999.9"}, 9.999f, 1},
    };
    for (const Case &c : cases) {
        ScriptedPrompter p;
        for (const QString &t : c.typed)
            p.answer(t);
        const std::optional<float> r = PromptPercent(p, QStringLiteral("Rate"), 0.125f, QStringLiteral("0.0"));
        // Stops the test here, because the next check dereferences r and an empty optional must
        // not be read.
        ASSERT_TRUE(r.has_value()) << c.typed.join(u',').toStdString();
        EXPECT_FLOAT_EQ(*r, c.expected);
        EXPECT_EQ(p.beeps, c.beeps);
        // The start value is shown as a percent in the given format: 0.125 times 100 with "0.0"
        // reads 12.5.
        EXPECT_EQ(p.calls.first().shown, QStringLiteral("12.5"));
        EXPECT_TRUE(p.calls.first().numeric);
        EXPECT_TRUE(p.calls.first().allowNull);
    }
}

TEST(PromptPercent, CancelEndsThePromptWithNothing)
{
    // A start value outside the accepted range used to keep asking.
    ScriptedPrompter p;
    p.answer(std::nullopt);
    // Left in the queue on purpose: a prompt that asked again after the cancel would take 50 and
    // return a value, and the call count would be 2.
    p.answer(QStringLiteral("50"));
    EXPECT_FALSE(PromptPercent(p, QStringLiteral("Rate"), 12.0f, QStringLiteral("0.0")).has_value());
    EXPECT_EQ(p.calls.size(), 1);
    EXPECT_EQ(p.calls.first().shown, QStringLiteral("1200.0"));
}

TEST(PromptDate, AnswersAndRefusals)
{
    // Pins the clock before any prompt runs, since rows without a usable start date expect a fixed
    // day, 12/17/2026, in the box.
    FixedToday today(QTime(9, 0));
    const QDateTime may5(QDate(2004, 5, 5), QTime(0, 0));
    // The start is a variant so that a row can hold a date, nothing, or text that is no date.
    struct Case { QVariant start; QStringList typed; QDate expected; int beeps; const char *shown; };
    // The fourth row fixes the lower edge: 1/1/1900 is refused and 1/2/1900 is taken. Blank text
    // is an answer, not a cancel: the optional holds a value whose date is null, which equals
    // QDate().
    const Case cases[] = {
        {may5, {"6/7/2005"}, QDate(2005, 6, 7), 0, "5/5/2004"},
        {QVariant(), {"Dec 1, 2026"}, QDate(2026, 12, 1), 0, "12/17/2026"},
        {QStringLiteral("soon"), {"2/31/2005", "3/1/2005"}, QDate(2005, 3, 1), 1, "12/17/2026"},
        // Dates the stored record cannot keep are refused like non-dates.
        {may5, {"12/1/2999", "1/1/1900", "1/2/1900"}, QDate(1900, 1, 2), 2, "5/5/2004"},
        {may5, {"  "}, QDate(), 0, "5/5/2004"},
    };
    for (const Case &c : cases) {
        ScriptedPrompter p;
        for (const QString &t : c.typed)
            p.answer(t);
        const std::optional<QDateTime> r = PromptDate(p, QStringLiteral("Date"), c.start, QStringLiteral("short date"));
        ASSERT_TRUE(r.has_value()) << c.typed.join(u',').toStdString();
        EXPECT_EQ(r->date(), c.expected) << c.typed.join(u',').toStdString();
        EXPECT_EQ(p.beeps, c.beeps);
        EXPECT_EQ(p.calls.first().shown, QString::fromLatin1(c.shown));
        EXPECT_FALSE(p.calls.first().numeric);
    }
    // No answer is queued, which the scripted prompter treats as a cancel.
    ScriptedPrompter cancelled;
    EXPECT_FALSE(PromptDate(cancelled, QStringLiteral("Date"), may5, QStringLiteral("short date")).has_value());
}

TEST(PromptNumberAndText, ReturnWhatWasTyped)
{
    ScriptedPrompter p;
    p.answer(QStringLiteral("12.50"));
    // The result keeps the typed text, so the trailing zero of 12.50 survives.
    EXPECT_EQ(PromptNumber(p, QStringLiteral("N"), 3.0f, QStringLiteral("#,##0.00"))->toString(),
              QStringLiteral("12.50"));
    EXPECT_EQ(p.calls.last().shown, QStringLiteral("3.00"));
    // Empty text gives back the start value 3.0 here, while PromptPercent turns it into 0.
    p.answer(QString());
    EXPECT_FLOAT_EQ(PromptNumber(p, QStringLiteral("N"), 3.0f, QStringLiteral("#,##0.00"))->toFloat(), 3.0f);
    EXPECT_FALSE(PromptNumber(p, QStringLiteral("N"), 3.0f, QStringLiteral("#,##0.00")).has_value());

    p.answer(QStringLiteral("Steady"));
    // The mnemonic ampersands are dropped before the caption reaches the prompter.
    EXPECT_EQ(PromptText(p, QStringLiteral("&Type an &Answer"), QStringLiteral("Old"), 20), QStringLiteral("Steady"));
    EXPECT_EQ(p.calls.last().caption, QStringLiteral("Type an Answer"));
    EXPECT_EQ(p.calls.last().maxLength, 20);
    EXPECT_FALSE(PromptText(p, QStringLiteral("T"), QStringLiteral("Old"), 20).has_value());
}

namespace {

// Runs the dialog, lets drive() act on it once it shows, and returns its
// answer.
std::optional<QString> runDialog(Dialog &dialog, const QString &start, bool numeric, bool allowNull,
                                 const std::function<void(Dialog &)> &drive)
{
    // The zero timer fires once strJudgment runs its event loop, so it must be queued before that
    // call. The captured references stay valid because the call blocks until the dialog ends;
    // drive therefore has to close the dialog, or the test hangs.
    QTimer::singleShot(0, &dialog, [&] { drive(dialog); });
    return dialog.strJudgment(QStringLiteral("&Price"), start, numeric, allowNull, 0);
}

} // namespace

TEST(AnswerDialog, NumericKeysAndTheOkButton)
{
    guiTestApp();
    Dialog dialog;
    // Both flags start opposite to what is expected, so the checks fail if the driver never runs.
    bool okWithZero = true;
    bool okWithHalf = false;
    const std::optional<QString> r = runDialog(dialog, QStringLiteral("1"), true, false, [&](Dialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Price"));
        QLineEdit *box = d.txtValue();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("0"));
        okWithZero = d.cmdOK()->isEnabled();
        // After the "0", the box takes "-", "." and "5", then drops the second point, the second
        // minus, the letters, the plus, the comma and the space, leaving "0-.5".
        QTest::keyClicks(box, QStringLiteral("-.5.-a+, x"));
        EXPECT_EQ(box->text(), QStringLiteral("0-.5"));
        // Three backspaces remove "5", "." and "-", leaving "0", so typing ".5" makes "0.5".
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral(".5"));
        okWithHalf = d.cmdOK()->isEnabled();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(okWithZero);
    EXPECT_TRUE(okWithHalf);
    EXPECT_EQ(r, QStringLiteral("0.5"));
}

TEST(AnswerDialog, CancelAndCloseGiveNothing)
{
    guiTestApp();
    {
        Dialog dialog;
        const auto r = runDialog(dialog, QStringLiteral("Old"), false, true, [](Dialog &d) {
            QTest::keyClicks(d.txtValue(), QStringLiteral("New"));
            QTest::keyClick(d.txtValue(), Qt::Key_Escape);
        });
        EXPECT_FALSE(r.has_value());
    }
    {
        Dialog dialog;
        const auto r = runDialog(dialog, QStringLiteral("Old"), false, true, [](Dialog &d) { d.close(); });
        EXPECT_FALSE(r.has_value());
    }
    {
        // Empty allowed: OK stays enabled and gives the empty text.
        Dialog dialog;
        const auto r = runDialog(dialog, QStringLiteral("Old"), false, true, [](Dialog &d) {
            d.txtValue()->clear();
            EXPECT_TRUE(d.cmdOK()->isEnabled());
            d.cmdOK()->click();
        });
        // An optional without a value never equals a string, so this also proves the answer was
        // not taken as a cancel.
        EXPECT_EQ(r, QString());
    }
}

// Each editor the report opens is titled for the answer it takes, with the
// report's own texts, and its window is wide enough for the desktop to show
// the whole title.
TEST(AnswerDialog, EditorTitlesNameTheirAnswersAndShowWhole)
{
    guiTestApp();
    FixedToday today;
    // Declared before the model, which is given its address, so that it is destroyed after the
    // model.
    ScriptedPrompter prompter;
    ZRDStockReportModel model;
    model.setPrompter(&prompter);
    model.setObjCompany(std::make_shared<ZRDCompany>());
    const std::pair<int, const char *> cases[] = {
        {clostrKDR0a, "Explain Your Judgment"},
        {clostrKDR1j, "Explain What Makes the Company Grow"},
        {clostrKDR7b, "Enter the Number of Shares"},
        {clostrKDR8b, "Enter Industrial Average"},
        {clostrKDR8c, "Enter Transportation Average"},
        {clostrKDR8d, "Enter Utility Average"},
        {clostrKDR8g, "Enter the Date of the Averages"},
        {clostrKDR8h, "Enter Expected Return"},
    };
    for (const auto &[code, expected] : cases) {
        model.GetReportObject().enumObject = StockReportObjectType(code);
        // With no answer scripted the edit is cancelled, but the prompter has already recorded the
        // caption.
        model.EditItemAt();
        ASSERT_FALSE(prompter.calls.isEmpty());
        const QString caption = prompter.calls.last().caption;
        // Emptied so that the next code cannot pass on this caption.
        prompter.calls.clear();
        // The window the control opens for that caption, as it shows.
        QString title;
        QString cut;
        // Reads the title and the cut-off part while the window is showing, then rejects it so
        // that the blocking call below returns.
        auto look = [&](QDialog &window) {
            title = window.windowTitle();
            cut = captionBarCut(window);
            window.reject();
        };
        if (code == clostrKDR0a || code == clostrKDR1j) {
            Explanation window;
            QTimer::singleShot(0, &window, [&] { look(window); });
            window.askExplanation(QString(), caption);
        } else {
            Dialog window;
            QTimer::singleShot(0, &window, [&] { look(window); });
            window.strJudgment(caption, QString(), false, true, 0);
        }
        // If look never ran, title would still be empty and fail here, which also covers the cut
        // check that an empty string would pass.
        EXPECT_EQ(title.toStdString(), expected) << code;
        EXPECT_EQ(cut.toStdString(), "") << code;
    }
}
