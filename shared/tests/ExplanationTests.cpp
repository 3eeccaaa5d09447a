// The explanation dialog: lines joined on OK, nothing on Cancel or close.

#include "Explanation.h"
#include "GuiTestApp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Shows the dialog with the old text and returns what askExplanation gives: the new text, or no
// value when it was given up. The zero timer is set before the call, since askExplanation returns
// only after the dialog has ended; drive therefore runs from the event loop while the dialog is
// open. It has to end the dialog itself, or the call would go on waiting.
std::optional<QString> run(const QString &old, const std::function<void(Explanation &)> &drive,
                           Explanation::CloseBox closeBox = Explanation::CloseBox::Cancels)
{
    Explanation dialog;
    dialog.setCloseBox(closeBox);
    QTimer::singleShot(0, &dialog, [&] { drive(dialog); });
    return dialog.askExplanation(old, QStringLiteral("&Explain"));
}

} // namespace

TEST(Explanation, OkJoinsLinesCancelAndCloseKeepTheOldText)
{
    guiTestApp();
    // Enter confirms; Ctrl+Enter types a line break.
    EXPECT_EQ(run(QStringLiteral("Old"), [](Explanation &d) {
                  // The title was passed as "&Explain"; the mnemonic mark is not shown.
                  EXPECT_EQ(d.windowTitle(), QStringLiteral("Explain"));
                  // The leading blank is typed on purpose: typing goes on at the end of "Old", and
                  // only the line break before "second" is turned into a blank by the dialog.
                  QTest::keyClicks(d.txtValue(), QStringLiteral(" first"));
                  QTest::keyClick(d.txtValue(), Qt::Key_Return, Qt::ControlModifier);
                  QTest::keyClicks(d.txtValue(), QStringLiteral("second"));
                  QTest::keyClick(d.txtValue(), Qt::Key_Return);
              }),
              QStringLiteral("Old first second"));
    // An empty text confirmed with OK is still a value. An optional without one would not equal
    // QString(), so this also tells OK on a cleared box from Cancel.
    EXPECT_EQ(run(QStringLiteral("Old"), [](Explanation &d) {
                  d.cmdReset()->click();
                  EXPECT_TRUE(d.txtValue()->toPlainText().isEmpty());
                  EXPECT_TRUE(d.isVisible()) << "Clear keeps the window open";
                  d.cmdOK()->click();
              }),
              QString());
    EXPECT_FALSE(run(QStringLiteral("Old"), [](Explanation &d) {
                     d.cmdReset()->click();
                     d.cmdCancel()->click();
                 }).has_value());
    EXPECT_FALSE(run(QStringLiteral("Old"), [](Explanation &d) { d.close(); }).has_value());

    // strExplanation returns a plain string, so on Cancel it hands back the old text where
    // askExplanation gives no value.
    Explanation dialog;
    QTimer::singleShot(0, &dialog, [&] { dialog.cmdCancel()->click(); });
    EXPECT_EQ(dialog.strExplanation(QStringLiteral("Kept"), QStringLiteral("T")), QStringLiteral("Kept"));
}

TEST(Explanation, CloseBoxThatConfirmsKeepsTheEdit)
{
    guiTestApp();
    const auto confirms = Explanation::CloseBox::Confirms;
    // The returned function runs after typeThen has ended, so it holds its own copy of end.
    const auto typeThen = [](std::function<void(Explanation &)> end) {
        return [end](Explanation &d) {
            QTest::keyClicks(d.txtValue(), QStringLiteral(" edited"));
            end(d);
        };
    };
    // The frame's close returns what was typed, lines joined as OK joins them.
    EXPECT_EQ(run(QStringLiteral("Old"), typeThen([](Explanation &d) {
                      QTest::keyClick(d.txtValue(), Qt::Key_Return, Qt::ControlModifier);
                      QTest::keyClicks(d.txtValue(), QStringLiteral("more"));
                      d.close();
                  }),
                  confirms),
              QStringLiteral("Old edited more"));
    // Cancel and Esc still give nothing back.
    EXPECT_FALSE(run(QStringLiteral("Old"), typeThen([](Explanation &d) { d.cmdCancel()->click(); }), confirms)
                     .has_value());
    EXPECT_FALSE(run(QStringLiteral("Old"), typeThen([](Explanation &d) { QTest::keyClick(d.txtValue(), Qt::Key_Escape); }),
                     confirms)
                     .has_value());
}

TEST(Explanation, BoxTakesAtMost255Characters)
{
    guiTestApp();
    const QString many(300, QLatin1Char('a'));
    // Typed and pasted text stops at the limit.
    EXPECT_EQ(run(QString(), [&many](Explanation &d) {
                  QTest::keyClicks(d.txtValue(), many.left(250));
                  // 250 characters are in the box, so of these nine only "bcdef" fits, making 255;
                  // "ghij" is cut off, and the "xyz" typed next finds no room.
                  d.txtValue()->insertPlainText(QStringLiteral("bcdefghij"));
                  QTest::keyClicks(d.txtValue(), QStringLiteral("xyz"));
                  d.cmdOK()->click();
              }),
              many.left(250) + QStringLiteral("bcdef"));
    // An old text past the limit stays whole; typing adds nothing to it.
    EXPECT_EQ(run(many, [](Explanation &d) {
                  QTest::keyClicks(d.txtValue(), QStringLiteral("b"));
                  d.cmdOK()->click();
              }),
              many);
}
