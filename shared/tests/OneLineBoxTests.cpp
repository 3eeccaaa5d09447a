// One-line boxes: what a paste, a drop or a field menu's insert brings in
// keeps its first line (and of it the first cell before a tab), where it goes and within the box's length limit;
// the box counts as edited; a stored text set by the program stays whole.

#include "GuiTestApp.h"
#include "OneLineBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(OneLineBox, APastedTextKeepsItsFirstLineWhereItGoes)
{
    guiTestApp();
    struct Case
    {
        const char *before;
        int caret;   // -1: the whole text selected
        int limit;   // 0: the box's own
        QString pasted;
        const char *after;
        int caretAfter; // at the end of what was kept
    };
    const Case cases[] = {
        {"", 0, 0, QStringLiteral("AB\r\nCD"), "AB", 2},
        {"ABC", 1, 0, QStringLiteral("x\ny"), "AxBC", 2},
        {"ABC", 3, 0, QStringLiteral("x\ry\rz"), "ABCx", 4},
        {"ABC", -1, 0, QStringLiteral("\nsecond"), "", 0},
        {"", 0, 0, QStringLiteral("P\u2029Q"), "P", 1},
        {"", 0, 0, QStringLiteral("P\u2028Q\x0bR"), "P", 1},
        {"AAB", 2, 0, QStringLiteral("A\nB"), "AAAB", 3}, // the letters round the paste stay
        {"", 0, 5, QStringLiteral("ABCDEFG\nH"), "ABCDE", 5},
        {"ABC", 3, 5, QStringLiteral("DEFG\nH"), "ABCDE", 5},
        {"ABC", 3, 5, QStringLiteral("D\nEFGH"), "ABCD", 4},
        // A row copied from a table: its first cell.
        {"", 0, 0, QStringLiteral("ACM\tAcme Tools\t45.50"), "ACM", 3},
        {"", 0, 0, QStringLiteral("ACM\t"), "ACM", 3},
        {"AB", 1, 0, QStringLiteral("x\ty\nz"), "AxB", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.pasted.toStdString());
        QLineEdit box;
        if (c.limit > 0)
            box.setMaxLength(c.limit);
        OneLineBox::keepOnOneLine(&box);
        box.setText(QString::fromLatin1(c.before));
        box.setModified(false);
        if (c.caret < 0)
            box.selectAll();
        else
            box.setCursorPosition(c.caret);
        QSignalSpy edited(&box, &QLineEdit::textEdited);
        box.insert(c.pasted);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
        EXPECT_TRUE(box.isModified());
        // Whoever follows the edits never sees a line break.
        ASSERT_FALSE(edited.isEmpty());
        EXPECT_EQ(edited.last().at(0).toString(), box.text());
        EXPECT_EQ(box.cursorPosition(), c.caretAfter);
    }
}

TEST(OneLineBox, TheClipboardKeysAndTheComboBoxesAreKeptToo)
{
    guiTestApp();
    QApplication::clipboard()->setText(QStringLiteral("ACME\r\nAcme Tools Inc."));
    QLineEdit box;
    OneLineBox::keepOnOneLine(&box);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("ACME"));

    QComboBox combo;
    combo.setEditable(true);
    OneLineBox::keepOnOneLine(&combo);
    combo.lineEdit()->insert(QStringLiteral("NYSE\nNasdaq"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("NYSE"));
}

TEST(OneLineBox, AStoredTextSetWholeStaysAsItIs)
{
    guiTestApp();
    QLineEdit box;
    OneLineBox::keepOnOneLine(&box);
    box.setText(QStringLiteral("two\r\nlines"));
    EXPECT_EQ(box.text(), QStringLiteral("two\r\nlines"));
    // An edit elsewhere in it leaves its break alone.
    box.setCursorPosition(0);
    box.insert(QStringLiteral("my "));
    EXPECT_EQ(box.text(), QStringLiteral("my two\r\nlines"));
}
