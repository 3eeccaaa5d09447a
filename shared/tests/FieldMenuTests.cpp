// The field menu: the edit state read from a text box and the clipboard,
// and the QMenu made of the items.

#include "FieldMenu.h"
#include "GuiTestApp.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

using namespace mdlMenu;

// The tests hand ReadEditState three kinds of widget, then build a FieldMenu item by item and let
// fillMenu turn it into the actions of a QMenu. guiTestApp() comes first in both, since widgets
// and the clipboard need a QApplication. An item's number is read back from its action's data().
TEST(FieldMenu, ReadsTheEditStateOfATextBox)
{
    guiTestApp();
    QApplication::clipboard()->setText(QStringLiteral("12.5"));
    QLineEdit box(QStringLiteral("abc"));
    box.setSelection(0, 2);
    box.setReadOnly(true);
    bool textBox = false;
    FieldEditState state = ReadEditState(&box, &textBox);
    EXPECT_TRUE(textBox);
    EXPECT_TRUE(state.hasSelection);
    EXPECT_FALSE(state.isEmpty);
    EXPECT_TRUE(state.readOnly);
    EXPECT_TRUE(state.clipboardHasText);
    EXPECT_EQ(state.clipboardText, "12.5");

    QComboBox combo;
    combo.setEditable(true);
    // Only the flag matters here, so the returned state is dropped. It leaves textBox true, so the
    // label below passes only if ReadEditState also writes false.
    ReadEditState(&combo, &textBox);
    EXPECT_TRUE(textBox);
    QLabel label;
    state = ReadEditState(&label, &textBox);
    EXPECT_FALSE(textBox);
    EXPECT_TRUE(state.isEmpty);
    // The clipboard still holds "12.5": for a widget that is no text box the state doesn't report
    // it.
    EXPECT_FALSE(state.clipboardHasText);
}

TEST(FieldMenu, FillsAMenuWithSeparatorsSubmenusAndTicks)
{
    guiTestApp();
    FieldMenu items;
    AddFieldMenuItem(QStringLiteral("Undo"), 1, items, true);
    AddFieldMenuItem(QStringLiteral("-"), 7, items, false);
    FieldMenuItem reset;
    reset.caption = QStringLiteral("Reset");
    AddFieldMenuItem(QStringLiteral("Yearly"), 20, reset.children, false);
    AddFieldMenuItem(QStringLiteral("Quarterly"), 21, reset.children, false);
    // The children go in before this line, because the list takes a copy of reset.
    items << reset;
    AddFieldMenuItem(QStringLiteral("Strike"), 30, items, false);
    items.last().checked = true;

    QMenu menu;
    menu.addAction(QStringLiteral("left over"));
    fillMenu(&menu, items);
    const QList<QAction *> actions = menu.actions();
    // Four, not five: fillMenu drops the action already in the menu. The assertion stops the test
    // before the indexes below could run past the end.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Undo");
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    ASSERT_TRUE(actions[2]->menu());
    EXPECT_EQ(actions[2]->menu()->actions().size(), 2);
    EXPECT_EQ(actions[2]->menu()->actions()[1]->data().toInt(), 21);
    EXPECT_TRUE(actions[3]->isChecked());
    EXPECT_EQ(actions[3]->data().toInt(), 30);
}
