// Keys typed into the data-entry fields.

#include "EntryKeys.h"
#include "FigureKeys.h"
#include "GuiTestApp.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace EntryKeys;

namespace {

enum FieldMode { Free, Symbol, Signed, Unsigned };

KeyFilterResult filter(FieldMode mode, QChar key, const QString &text, const QString &selected = QString())
{
    const bool letters = mode == Free || mode == Symbol;
    const bool negatives = mode != Unsigned;
    return FilterNumericKey(key.unicode(), true, letters, text, selected, negatives, mode == Symbol);
}

} // namespace

TEST(FilterNumericKey, NumericFieldsTakeOnlyNumberCharacters)
{
    struct Case { FieldMode mode; char key; const char *text; const char *selected; bool accepted; };
    const Case cases[] = {
        {Unsigned, '5', "12", "", true},
        {Unsigned, '.', "12", "", true},
        // One point, none beside a fraction bar; one typed over the
        // selection is judged by what stays.
        {Unsigned, '.', "12.5", "", false},
        {Unsigned, '.', "12.5", "12.5", true},
        {Unsigned, '.', "12.5", ".", true},
        {Unsigned, '.', "12.5", "5", false},
        {Unsigned, '.', "12 3/", "", false},
        {Unsigned, '.', "12 3/4", "12 3/4", true}, // the field entered, its value selected
        // A fraction bar only after a number without a point or a bar.
        {Unsigned, '/', "", "", false},
        {Unsigned, '/', "12.5", "", false},
        {Unsigned, '/', "12/", "", false},
        {Signed, '/', "-", "", false},
        {Signed, '/', "12-", "", false},
        {Unsigned, '/', "12 3", "", true},
        {Unsigned, '/', "12 3", "12 3", false},
        // A plus only as the first character.
        {Unsigned, '+', "", "", true},
        {Signed, '+', "", "", true},
        {Unsigned, '+', "1", "", false},
        {Unsigned, '+', "12", "12", true},
        {Unsigned, '-', "", "", false},          // unsigned: never
        {Signed, '-', "125", "", true},
        {Signed, '-', "+5", "", false},
        {Signed, '-', "-125", "-125", true},     // "-5" typed over a selected "-125"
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
    guiTestApp();
    const ScopedNumberLocale english(ScopedNumberLocale::english());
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

    // Letters, signs and a second point are no part of a number and are
    // dropped.
    QTest::keyClicks(price, QStringLiteral("12.5.a$,-6"));
    EXPECT_EQ(price->text(), QStringLiteral("12.56"));
    // Typed over the selection: the point goes in where the old one was.
    price->setSelection(2, 1);
    QTest::keyClick(price, Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(price->text(), QStringLiteral("12.56"));
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral(".75"));
    EXPECT_EQ(price->text(), QStringLiteral(".75"));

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
    EXPECT_EQ(price->text(), QStringLiteral(".75"));
    EXPECT_TRUE(change->hasFocus());
}

// On a desktop that writes a decimal comma (a German one), the comma key,
// the decimal key of its keypad, types the decimal point, which the box
// shows as "." as it shows every figure. Elsewhere a comma is no part of a
// figure; the keypad's decimal key is the point there too. A key a figure
// refuses is never dropped without the desktop's beep.
TEST(FilterNumericKey, TheDesktopsDecimalKeyTypesThePointAndARefusedKeyIsSigned)
{
    guiTestApp();
    QWidget page;
    auto *sales = new QLineEdit(&page);
    auto *name = new QLineEdit(&page);
    installKeyFilter(sales, true, false, false);
    installKeyFilter(name, true, true, true);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const auto type = [](QLineEdit *box, const QString &keys) {
        box->clear();
        QTest::keyClicks(box, keys);
        return box->text();
    };
    const auto keypadComma = [](QLineEdit *box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral(","));
        QCoreApplication::sendEvent(box, &press);
    };
    {
        const ScopedNumberLocale german(ScopedNumberLocale::german());
        RefusedKeys refused;
        EXPECT_EQ(type(sales, QStringLiteral("1234,5")), QStringLiteral("1234.5"));
        EXPECT_EQ(type(sales, QStringLiteral("900,25")), QStringLiteral("900.25"));
        EXPECT_EQ(refused.count, 0);
        // A second point, by either key, is refused with a sign.
        EXPECT_EQ(type(sales, QStringLiteral("1.234,5")), QStringLiteral("1.2345"));
        EXPECT_EQ(refused.count, 1);
        sales->clear();
        QTest::keyClicks(sales, QStringLiteral("12"));
        keypadComma(sales);
        QTest::keyClicks(sales, QStringLiteral("5"));
        EXPECT_EQ(sales->text(), QStringLiteral("12.5"));
        // A name takes the comma as typed.
        EXPECT_EQ(type(name, QStringLiteral("Smith, Jones")), QStringLiteral("Smith, Jones"));
        EXPECT_EQ(refused.count, 1);
    }
    const ScopedNumberLocale english(ScopedNumberLocale::english());
    RefusedKeys refused;
    EXPECT_EQ(type(sales, QStringLiteral("1,234.5")), QStringLiteral("1234.5"));
    EXPECT_EQ(refused.count, 1) << "the comma of an English desktop is refused with a sign";
    EXPECT_EQ(type(sales, QStringLiteral("12x-")), QStringLiteral("12"));
    EXPECT_EQ(refused.count, 3);
    sales->clear();
    QTest::keyClicks(sales, QStringLiteral("7"));
    keypadComma(sales);
    QTest::keyClicks(sales, QStringLiteral("25"));
    EXPECT_EQ(sales->text(), QStringLiteral("7.25"));
    // Editing and moving keys are no refused figures.
    QTest::keyClick(sales, Qt::Key_Backspace);
    QTest::keyClick(sales, Qt::Key_Left);
    QTest::keyClick(sales, Qt::Key_Delete);
    QTest::keyClick(sales, Qt::Key_Tab);
    EXPECT_EQ(refused.count, 3);
}

TEST(FilterNumericKey, EnterInAComboBoxReachesItAndMovesOn)
{
    guiTestApp();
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

TEST(FilterEntryKey, OneSeparatorAndOneSignWhileTyping)
{
    struct Case { char key; EntryKind kind; bool sign; const char *text; const char *sel; char expected; };
    const Case cases[] = {
        {'.', EntryKind::Numeric, false, "12.5", "", 0},      {'.', EntryKind::Numeric, false, "12.5", "12.5", '.'},
        {'/', EntryKind::Numeric, false, "12 3", "", '/'},    {'/', EntryKind::Numeric, false, "12 3/", "", 0},
        {'.', EntryKind::Numeric, false, "12 3/4", "", 0},    {'-', EntryKind::Numeric, false, "", "", 0},
        {'-', EntryKind::Numeric, true, "", "", '-'},         {'-', EntryKind::Numeric, true, "-1", "", 0},
        {'-', EntryKind::Numeric, true, "-1", "-", '-'},      {'a', EntryKind::Numeric, true, "", "", 0},
        {',', EntryKind::Numeric, true, "1", "", 0},          {' ', EntryKind::Numeric, false, "12", "", ' '},
        {'a', EntryKind::UpperCase, false, "", "", 'A'},      {'a', EntryKind::Free, false, "", "", 'a'},
    };
    for (const Case &c : cases) {
        const FilterResult r = FilterEntryKey(QChar::fromLatin1(c.key), c.kind, c.sign, QString::fromLatin1(c.text),
                                              QString::fromLatin1(c.sel));
        EXPECT_EQ(r.key, c.expected ? QChar::fromLatin1(c.expected) : QChar()) << c.key << " in " << c.text;
    }
    EXPECT_TRUE(FilterEntryKey(QChar(u'\r'), EntryKind::Numeric, false, QString(), QString()).moveToNext);
}
