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

std::optional<QString> run(const QString &old, const std::function<void(Explanation &)> &drive)
{
    Explanation dialog;
    QTimer::singleShot(0, &dialog, [&] { drive(dialog); });
    return dialog.askExplanation(old, QStringLiteral("&Explain"));
}

} // namespace

TEST(Explanation, OkJoinsLinesCancelAndCloseKeepTheOldText)
{
    guiTestApp();
    // Enter confirms; Ctrl+Enter types a line break.
    EXPECT_EQ(run(QStringLiteral("Old"), [](Explanation &d) {
                  EXPECT_EQ(d.windowTitle(), QStringLiteral("Explain"));
                  QTest::keyClicks(d.txtValue(), QStringLiteral(" first"));
                  QTest::keyClick(d.txtValue(), Qt::Key_Return, Qt::ControlModifier);
                  QTest::keyClicks(d.txtValue(), QStringLiteral("second"));
                  QTest::keyClick(d.txtValue(), Qt::Key_Return);
              }),
              QStringLiteral("Old first second"));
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

    Explanation dialog;
    QTimer::singleShot(0, &dialog, [&] { dialog.cmdCancel()->click(); });
    EXPECT_EQ(dialog.strExplanation(QStringLiteral("Kept"), QStringLiteral("T")), QStringLiteral("Kept"));
}
