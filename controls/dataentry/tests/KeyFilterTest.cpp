// Keys typed into the data-entry fields and the focus moves along the grids.

#include "TestApplication.h"
#include "mdlDataEntry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace mdlDataEntry;

namespace {

enum Mode { Free, Symbol, Signed, Unsigned };

KeyFilterResult filter(Mode mode, QChar key, const QString &text, const QString &selected = QString())
{
    const bool letters = mode == Free || mode == Symbol;
    const bool negatives = mode != Unsigned;
    return FilterNumericKey(key.unicode(), true, letters, text, selected, negatives, mode == Symbol);
}

} // namespace

TEST(FilterNumericKey, NumericFieldsTakeOnlyNumberCharacters)
{
    struct Case { Mode mode; char key; const char *text; const char *selected; bool accepted; };
    const Case cases[] = {
        {Unsigned, '5', "12", "", true},
        {Unsigned, '.', "12", "", true},
        // A misplaced point, slash or plus passes: leaving the field refuses
        // the whole text, where a dropped key would change the number.
        {Unsigned, '.', "12.5", "", true},
        {Unsigned, '.', "12 3/", "", true},
        {Unsigned, '/', "", "", true},
        {Unsigned, '/', "12.5", "", true},
        {Unsigned, '/', "12 3", "", true},
        {Unsigned, '+', "", "", true},
        {Unsigned, '+', "1", "", true},
        {Unsigned, '-', "", "", false},          // unsigned: never
        {Signed, '-', "125", "", true},
        {Signed, '-', "+5", "", false},
        {Unsigned, 'a', "", "", false},
        {Signed, ',', "1", "", false},
        {Unsigned, '$', "", "", false},
        {Unsigned, ' ', "12", "", true},
        {Unsigned, '\b', "12", "", true},
        {Unsigned, '\t', "12", "", false},       // other control characters
        {Free, '$', "abc", "", true},
        {Free, ',', "abc", "", true},
    };
    for (const Case &c : cases) {
        const KeyFilterResult r = filter(c.mode, QChar::fromLatin1(c.key), QString::fromLatin1(c.text),
                                         QString::fromLatin1(c.selected));
        EXPECT_EQ(r.key != 0, c.accepted) << "key '" << c.key << "' into \"" << c.text << "\"";
        EXPECT_FALSE(r.moveToNext);
    }
}

TEST(FilterNumericKey, SecondMinusTakesTheSignAway)
{
    const KeyFilterResult r = filter(Signed, u'-', QStringLiteral("-125"));
    EXPECT_EQ(r.key, 0);
    EXPECT_TRUE(r.textChanged);
    EXPECT_EQ(r.text, QStringLiteral("125"));

    // In an unsigned field "-" only clears stray minus signs.
    const KeyFilterResult stray = filter(Unsigned, u'-', QStringLiteral("12-"));
    EXPECT_EQ(stray.key, 0);
    EXPECT_EQ(stray.text, QStringLiteral("12"));
}

TEST(FilterNumericKey, EnterUpperCaseAndLettersOnly)
{
    const KeyFilterResult enterBox = FilterNumericKey(13, true, false, QStringLiteral("1"), QString(), true, false, true);
    EXPECT_EQ(enterBox.key, 0);
    EXPECT_TRUE(enterBox.moveToNext);
    const KeyFilterResult enterCombo = FilterNumericKey(13, true, true, QString(), QString(), true, false, false);
    EXPECT_EQ(enterCombo.key, 13);
    EXPECT_TRUE(enterCombo.moveToNext);

    EXPECT_EQ(filter(Symbol, u'a', QString()).key, int('A'));
    EXPECT_EQ(filter(Free, u'a', QString()).key, int('a'));
    // Letters only: A to Z of either case.
    EXPECT_EQ(FilterNumericKey('q', false, true, QString(), QString(), false, false).key, int('q'));
    EXPECT_EQ(FilterNumericKey('5', false, true, QString(), QString(), false, false).key, 0);
}

TEST(FilterNumericKey, TypingIntoFields)
{
    dataEntryTestApp();
    QWidget page;
    auto *price = new QLineEdit(&page);
    auto *change = new QLineEdit(&page);
    auto *symbol = new QLineEdit(&page);
    installKeyFilter(price, true, false, false);
    installKeyFilter(change, true, false, true);
    installKeyFilter(symbol, true, true, true, true);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

    // Letters and signs that are no part of a number are dropped; the
    // second point stays, for leaving the field to refuse "12.5.6".
    QTest::keyClicks(price, QStringLiteral("12.5.a$,-6"));
    EXPECT_EQ(price->text(), QStringLiteral("12.5.6"));

    QTest::keyClicks(change, QStringLiteral("125"));
    change->setCursorPosition(0);
    QTest::keyClick(change, Qt::Key_Minus);
    EXPECT_EQ(change->text(), QStringLiteral("-125"));
    change->setCursorPosition(4);
    QTest::keyClick(change, Qt::Key_Minus);
    EXPECT_EQ(change->text(), QStringLiteral("125"));

    QTest::keyClicks(symbol, QStringLiteral("ibm"));
    EXPECT_EQ(symbol->text(), QStringLiteral("IBM"));

    // Enter moves on like Tab and types nothing.
    price->setFocus();
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(price->text(), QStringLiteral("12.5.6"));
    EXPECT_TRUE(change->hasFocus());
}

TEST(FilterNumericKey, EnterInAComboBoxReachesItAndMovesOn)
{
    dataEntryTestApp();
    QWidget page;
    auto *exchange = new QComboBox(&page);
    exchange->setEditable(true);
    auto *next = new QLineEdit(&page);
    installKeyFilter(exchange, true, true, true);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

    exchange->setFocus();
    QTest::keyClicks(exchange, QStringLiteral("NYSE"));
    QTest::keyClick(exchange, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(exchange->currentText(), QStringLiteral("NYSE"));
    EXPECT_EQ(exchange->count(), 1); // the combo box took the Enter itself
    EXPECT_TRUE(next->hasFocus());
}

TEST(MoveInColumnKey, UpDownAndEnterAlongTheColumn)
{
    struct Case { int row; int shift; int key; int target; int keyAfter; int shiftAfter; };
    const Case cases[] = {
        {3, 0, 40, 4, 13, 0},  // Down
        {3, 1, 40, 4, 13, 0},  // Down whatever shift was held
        {3, 0, 38, 2, 13, 1},  // Up
        {9, 0, 40, -1, 13, 0}, // last row: the caller decides
        {0, 1, 13, -1, 13, 1}, // Shift+Enter in the first row
        {4, 2, 13, -1, 13, 2}, // Ctrl+Enter moves nothing
        {4, 0, 37, -1, 37, 0}, // another key
    };
    for (const Case &c : cases) {
        int shift = c.shift;
        int key = c.key;
        EXPECT_EQ(MoveInColumnKey(c.row, shift, key, 0, 9), c.target) << c.row << " " << c.key;
        EXPECT_EQ(key, c.keyAfter);
        EXPECT_EQ(shift, c.shiftAfter);
    }
}

TEST(NavigateGridKey, CtrlKeysCrossTheColumns)
{
    using G = GridTarget;
    struct Case { int key; int row; G::Where where; int targetRow; };
    const Case cases[] = {
        {39, 4, G::NextColumn, 4},   {37, 4, G::PreviousColumn, 4}, {40, 4, G::SameColumn, 5},
        {40, 9, G::NextColumn, 0},   {38, 4, G::SameColumn, 3},     {38, 0, G::PreviousColumn, -1},
        {36, 4, G::Home, 0},         {35, 4, G::End, 0},            {13, 4, G::None, 0},
    };
    for (const Case &c : cases) {
        const GridTarget t = NavigateGridKey(c.key, c.row, 9);
        EXPECT_EQ(t.where, c.where) << c.key << " " << c.row;
        EXPECT_EQ(t.row, c.targetRow) << c.key << " " << c.row;
    }
}

TEST(NavigateGridKey, FocusSkipsCellsThatCannotTakeIt)
{
    dataEntryTestApp();
    QWidget grid;
    QVector<QWidget *> left, right;
    for (int r = 0; r < 3; ++r) {
        left.append(new QLineEdit(&grid));
        right.append(new QLineEdit(&grid));
    }
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));

    // From the last row of a column to row 0 of the next one, and back up
    // from row 0 to the last row of the previous one.
    EXPECT_TRUE(NavigateGridKey(40, left, 2, right, {}, nullptr, nullptr));
    EXPECT_TRUE(right[0]->hasFocus());
    EXPECT_TRUE(NavigateGridKey(38, right, 0, {}, left, nullptr, nullptr));
    EXPECT_TRUE(left[2]->hasFocus());

    right[2]->setEnabled(false);
    EXPECT_FALSE(NavigateGridKey(39, left, 2, right, {}, nullptr, nullptr));
    EXPECT_TRUE(left[2]->hasFocus());
    EXPECT_FALSE(NavigateGridKey(39, left, 2, {}, {}, nullptr, nullptr)); // no next column

    int shift = 0;
    int key = 38;
    EXPECT_TRUE(MoveInColumnKey(2, shift, key, left));
    EXPECT_TRUE(left[1]->hasFocus());
}
