/*
 * Covers a one-value input dialog at three levels: the key filter and title helpers run over
 * tables of cases, the dialog is driven through its box and buttons, and plain QDialogs are given
 * each frame kind. prepare() fills the dialog without a modal loop, so a test can click a button
 * and then read result(). Only one check goes through sngJudgment(), which waits for the dialog to
 * close. Tests that build a widget call guiTestApp() first, because Qt widgets need an application
 * object.
 */
#include "CaptionChecks.h"
#include "DialogLook.h"
#include "GuiTestApp.h"
#include "JudgmentDialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(JudgmentDialog, KeyRulesOfTheBoxes)
{
    struct Case
    {
        QChar key;
        const char *text;
        bool selected;
        bool negatives;
        bool accepted;
    };
    // A second "$" or "." is refused: "." passes after "125" but not after "12.5". A selection
    // lifts the rule for "$", since the key would replace the selected text. A minus needs
    // negatives allowed and no minus in the text yet. Letters and backspace pass, so the filter
    // alone does not ensure a number.
    const Case cases[] = {
        {u'$', "$12.50", false, false, false}, {u'$', "$12.50", true, false, true},
        {u'.', "12.5", false, false, false},   {u'.', "125", false, false, true},
        {u'-', "", false, false, false},       {u'-', "", false, true, true},
        {u'-', "-5", false, true, false},      {u'x', "12", false, false, true},
        {u'\b', "$.-", false, false, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlJudgment::KeyAccepted(c.key, QString::fromLatin1(c.text), c.selected, c.negatives), c.accepted)
            << c.text << " + " << QString(c.key).toStdString();
}

// The desktop draws the title in its caption bar; a dialog of the design's
// width cut the analysis's longer captions in the middle.
TEST(JudgmentDialog, TitleShowsWholeInTheCaptionBar)
{
    guiTestApp();
    JudgmentDialog dialog;
    // Read before the first prepare(), while no caption has widened the dialog.
    const int designWidth = dialog.sizeHint().width();
    for (const char *caption : {"Selected Estimated Low Price", "Estimated High Earnings Per Share",
                                "Recent Severe Market Low Price", "Average Low Price"}) {
        dialog.prepare(QString::fromLatin1(caption), 12.5f, 10, QStringLiteral("$"), QStringLiteral("##0.00"), false);
        EXPECT_EQ(captionBarCut(dialog).toStdString(), "");
        EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth()) << caption << ": the dialog keeps a fixed size";
    }
    // The same dialog is used again after the long captions, so this fails if the width can only
    // grow.
    dialog.prepare(QStringLiteral("Price"), 12.5f, 10, QStringLiteral("$"), QStringLiteral("##0.00"), false);
    EXPECT_EQ(dialog.width(), designWidth) << "a short title gives the design's width back";
}

TEST(JudgmentDialog, CommandTitleDropsAccessKeysAndTheMenuEllipsis)
{
    // The ellipsis comes both as three full stops and as the single character U+2026, which is why
    // the texts are read as UTF-8 and not Latin-1.
    const std::pair<const char *, const char *> cases[] = {
        {"&Explain Your Judgment...", "Explain Your Judgment"},
        {"Enter &Industrial Average...", "Enter Industrial Average"},
        {"Price", "Price"},
        {"&Price", "Price"},
        {"Wait\u2026", "Wait"},
        {"", ""},
    };
    for (const auto &[caption, title] : cases)
        EXPECT_EQ(mdlDialogLook::CommandTitle(QString::fromUtf8(caption)), QString::fromUtf8(title)) << caption;
}

TEST(JudgmentDialog, OkCancelResetAndUntouchedValues)
{
    guiTestApp();
    struct Case
    {
        const char *name;
        float start, reset;
        const char *format;
        bool negatives;
        const char *typed;  // nullptr: left as filled
        bool pressReset;
        bool ok;            // false: Cancel
        float result;
        bool changed;
    };
    // In the percent case the start 0.35 counts as 35 on screen, and typing 40 gives 40, not 0.4.
    // The last column is then true because 40 differs from 0.35 * 100.
    const Case cases[] = {
        {"untouched OK gives the exact start", 12.346f, 0, "##0.00", false, nullptr, false, true, 12.346f, false},
        {"typed with prefix and letters", 10, 0, "##0.00", false, "$12.5x", false, true, 12.5f, true},
        {"negative allowed", 1, 0, "##0.00", true, "-5", false, true, -5, true},
        {"reset then OK gives the reset", 20, 17.25f, "##0.00", false, nullptr, true, true, 17.25f, true},
        {"cancel gives the start", 20, 0, "##0.00", false, "31", false, false, 20, false},
        {"percent reads as shown", 0.35f, 0, "##0.0%", false, "40", false, true, 40, true},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so no result or typed text carries over.
        JudgmentDialog e;
        e.prepare(QStringLiteral("Caption"), c.start, c.reset, QStringLiteral("$"), QString::fromLatin1(c.format),
                  c.negatives);
        if (c.pressReset)
            e.resetButton()->click();
        // Without typed text the result must be the start itself, not the box read back: 12.346
        // shown with two decimals would return as 12.35, far outside the 1e-4 allowed below.
        if (c.typed)
            e.valueBox()->setText(QString::fromLatin1(c.typed));
        (c.ok ? e.okButton() : e.cancelButton())->click();
        const float scale = QString::fromLatin1(c.format).contains(u'%') ? 100.0f : 1.0f;
        EXPECT_NEAR(e.result(), c.result, 1e-4) << c.name;
        // Compared exactly, unlike the line above: an untouched value must come back without any
        // rounding, or it would count as a change.
        EXPECT_EQ(e.result() != c.start * scale && c.ok, c.changed) << c.name;
    }

    // The modal call: Esc closes with the start value and no change.
    JudgmentDialog d;
    // Queued before the modal call, because sngJudgment() does not return until the dialog closes;
    // the timer fires once its event loop runs.
    QTimer::singleShot(0, &d, [&d] {
        d.valueBox()->setText(QStringLiteral("99"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Starts as true, so the check below proves that the call itself cleared it.
    bool changed = true;
    EXPECT_EQ(d.sngJudgment(QStringLiteral("Caption"), 20, 0, QString(), QStringLiteral("##0.00"), false, changed), 20);
    EXPECT_FALSE(changed);
}

TEST(JudgmentDialog, OkFollowsTheNumberAndTheBoxSelectsOnFocus)
{
    guiTestApp();
    JudgmentDialog d;
    // With negatives off, OK needs a number above zero: 0.00 and -7 leave it disabled, 7 enables
    // it.
    d.prepare(QStringLiteral("Average Low Price"), 0, 0, QString(), QStringLiteral("##0.00"), false);
    EXPECT_EQ(d.valueBox()->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(d.okButton()->isEnabled());
    d.valueBox()->setText(QStringLiteral("7"));
    EXPECT_TRUE(d.okButton()->isEnabled());
    d.valueBox()->setText(QStringLiteral("-7"));
    EXPECT_FALSE(d.okButton()->isEnabled());
    d.prepare(QStringLiteral("x"), 0, 0, QString(), QStringLiteral("#0.00;-#0.00;;"), false);
    EXPECT_FALSE(d.okButton()->isEnabled());

    // A typed "$" is refused while the text holds one and nothing is selected.
    d.prepare(QStringLiteral("x"), 12.5f, 0, QStringLiteral("$"), QStringLiteral("##0.00"), false);
    d.show();
    d.activateWindow();
    // Focus and key handling depend on an active window, so the test stops here if the window
    // never becomes one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Focus goes elsewhere first: setFocus() on a box that already has it would send no focus
    // event, and nothing would be selected.
    d.okButton()->setFocus();
    d.valueBox()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.valueBox()->selectedText(), QStringLiteral("$12.50"));
    // With the whole text still selected, the "$" would replace it and be accepted. Position 6 is
    // the end of "$12.50".
    d.valueBox()->deselect();
    d.valueBox()->setCursorPosition(6);
    QTest::keyClick(d.valueBox(), Qt::Key_Dollar);
    QTest::keyClick(d.valueBox(), Qt::Key_Period);
    EXPECT_EQ(d.valueBox()->text(), QStringLiteral("$12.50"));
    EXPECT_EQ(d.valueBox()->palette().color(QPalette::Text), QColor(0, 0, 255));
}

} // namespace

// The designed frames: none asks for minimise or maximise buttons; a fixed
// one keeps the size it opens at (its own, widened for its title); one
// without a control box has no close box; a sizable one stays resizable.
TEST(DialogFrames, FlagsAndSizeOfEachFrame)
{
    guiTestApp();
    using mdlDialogLook::DialogFrame;
    for (const DialogFrame frame : {DialogFrame::Fixed, DialogFrame::FixedNoControlBox, DialogFrame::Sizable,
                                    DialogFrame::SizableNoControlBox}) {
        SCOPED_TRACE(int(frame));
        QDialog dialog;
        mdlDialogLook::SetDialogFrame(&dialog, frame);
        dialog.setWindowTitle(QStringLiteral("A title somewhat longer than the dialog is wide"));
        mdlDialogLook::KeepTitleWhole(&dialog);
        // Asks for a small size after KeepTitleWhole(), so the width check below shows that the
        // title's need wins over a later resize.
        dialog.resize(200, 120);
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
        const bool closeBox = frame == DialogFrame::Fixed || frame == DialogFrame::Sizable;
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), closeBox);
        dialog.show();
        const bool fixed = frame == DialogFrame::Fixed || frame == DialogFrame::FixedNoControlBox;
        // One comparison serves both kinds: a fixed frame must have equal limits, and a sizable
        // one must not.
        EXPECT_EQ(dialog.minimumSize() == dialog.maximumSize(), fixed);
        EXPECT_GE(dialog.width(), mdlDialogLook::CaptionBarWidth(dialog.windowTitle()));
        if (fixed) {
            EXPECT_EQ(dialog.size(), dialog.minimumSize());
            // Shown again, still the same.
            dialog.hide();
            dialog.show();
            EXPECT_EQ(dialog.size(), dialog.maximumSize());
        }
    }
}
