// The one rule of every data-entry control for whether a field holds an
// edit of the user's: a field shown and left as it was holds none, whatever
// brought a change in (keys, a paste cut to one line, an action that counts
// as typing) makes one, a text typed back to what was shown is none again,
// and taking an edit or showing the field again ends it.

#include "DataEntryWidgets.h"
#include "GuiTestApp.h"
#include "OneLineBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace DataEntryWidgets;

TEST(DataEntryWidgets, ABoxHoldsAnEditOnlyWhileItShowsOtherThanWasShown)
{
    guiTestApp();
    QLineEdit box;
    OneLineBox::keepOnOneLine(&box);
    EXPECT_FALSE(isEdited(&box)) << "a box never shown shows \"\"";
    setShownText(&box, QStringLiteral("12.35"));
    EXPECT_EQ(box.text(), QStringLiteral("12.35"));
    EXPECT_FALSE(isEdited(&box));

    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("12.4"));
    EXPECT_TRUE(isEdited(&box));
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("12.35"));
    EXPECT_FALSE(isEdited(&box)) << "typed back to what was shown: nothing to take";

    // A paste cut to its first line is an edit all the same.
    QApplication::clipboard()->setText(QStringLiteral("12.5\nsecond line"));
    box.selectAll();
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    EXPECT_TRUE(isEdited(&box));

    // A refusal shows the stored figure again; taking an edit makes what
    // shows the shown text.
    restoreShownText(&box);
    EXPECT_EQ(box.text(), QStringLiteral("12.35"));
    EXPECT_FALSE(isEdited(&box));
    box.setText(QStringLiteral("13"));
    EXPECT_TRUE(takeEdit(&box));
    EXPECT_EQ(shownText(&box), QStringLiteral("13"));
    EXPECT_FALSE(takeEdit(&box));

    // What an action puts in counts as typed, even the text shown, until
    // the box is shown again.
    markEdited(&box);
    EXPECT_TRUE(isEdited(&box));
    setShownText(&box, QStringLiteral("13"));
    EXPECT_FALSE(isEdited(&box));

    // Remembered without a new text: only the display form changed.
    box.setText(QStringLiteral("12 1/2"));
    rememberShownText(&box, QStringLiteral("12 1/2"));
    EXPECT_FALSE(isEdited(&box));
    EXPECT_EQ(box.text(), QStringLiteral("12 1/2"));
}

TEST(DataEntryWidgets, ComboBoxesAndNotesFollowTheSameRule)
{
    guiTestApp();
    QComboBox combo;
    combo.setEditable(true);
    setShownText(&combo, QStringLiteral("NYSE"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("NYSE"));
    EXPECT_FALSE(isEdited(&combo));
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("AMEX"));
    EXPECT_TRUE(isEdited(&combo));

    QPlainTextEdit notes;
    setShownText(&notes, QStringLiteral("first\nsecond"));
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_FALSE(isEdited(&notes));
    notes.appendPlainText(QStringLiteral("third"));
    EXPECT_TRUE(isEdited(&notes));
}
