// The classic key codes of the sheet views: which keys they read, and how a
// key moves the sheet's scroll bar.

#include "ClassicKeys.h"
#include "GuiTestApp.h"

#include <QScrollBar>

#include <gtest/gtest.h>

TEST(ClassicKeys, SheetViewsReadHelpAndTheMovingKeysOnly)
{
    EXPECT_EQ(ClassicKeys::sheetKeyCode(Qt::Key_F1), 112);
    EXPECT_EQ(ClassicKeys::sheetKeyCode(Qt::Key_Down), 40);
    EXPECT_EQ(ClassicKeys::sheetKeyCode(Qt::Key_Up), 38);
    EXPECT_EQ(ClassicKeys::sheetKeyCode(Qt::Key_Home), 36);
    EXPECT_EQ(ClassicKeys::sheetKeyCode(Qt::Key_End), 35);
    // Everything else is passed on, letters and Page keys included.
    for (int key : {int(Qt::Key_A), int(Qt::Key_PageDown), int(Qt::Key_Left), int(Qt::Key_Return)})
        EXPECT_EQ(ClassicKeys::sheetKeyCode(key), 0) << key;
    EXPECT_EQ(ClassicKeys::vbButton(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(ClassicKeys::vbButton(Qt::RightButton), 2);
}

TEST(ClassicKeys, MovingKeysStepTheBarAndStopAtItsEnds)
{
    guiTestApp();
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setSingleStep(30);
    bar.setValue(80);
    struct Case
    {
        int code;
        int expected;
        bool moved;
    };
    // Each case starts where the one before it left the bar.
    for (const Case &c : {Case{40, 100, true}, Case{40, 100, true}, Case{38, 70, true}, Case{36, 0, true},
                          Case{38, 0, true}, Case{35, 100, true}, Case{112, 100, false}, Case{65, 100, false}}) {
        EXPECT_EQ(ClassicKeys::scrollSheet(bar, c.code), c.moved) << c.code;
        EXPECT_EQ(bar.value(), c.expected) << c.code;
    }
}
