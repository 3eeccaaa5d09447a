// The growth-rate dialog driven by keys and buttons.

#include "GraphTestSupport.h"
#include "GrowthRateDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(GrowthRateKeys, RulesForDigitsPointAndSign)
{
    // caret is where the key would land and selection counts the characters it replaces from
    // there. In "7.5%" with caret 0 and selection 4 the old point goes away with the selection, so
    // a new point is accepted; the old minus sign in "-12%" is replaced the same way.
    struct Case { const char *text; int caret, selection; char key; bool accepted; } cases[] = {
        {"7%", 1, 0, '.', true},   {"7.5%", 3, 0, '.', false}, {"7.5%", 0, 4, '.', true},
        {"7.5%", 3, 0, '6', false}, // one digit after the point (the "%" counts)
        {"7.5%", 0, 0, '1', true},  // before the point
        {"12%", 0, 0, '-', true},  {"-12%", 0, 0, '-', false}, {"-12%", 0, 1, '-', true},
        {"12%", 1, 0, '-', false}, {"12%", 2, 0, '%', false},  {"12%", 2, 0, 'a', false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GrowthRateDialog::acceptsKey(QString::fromLatin1(c.text), c.caret, c.selection,
                                               QLatin1Char(c.key)),
                  c.accepted)
            << c.text << " " << c.key;
}

TEST(GrowthRateDialogWidget, TypingResetAndCancel)
{
    graphTestApp();
    GrowthRateDialog dialog;
    dialog.prepare(QStringLiteral("12.5%"), QStringLiteral("11.3"), QStringLiteral("9.0%"),
                   QStringLiteral("8.2"), 5);
    EXPECT_FALSE(dialog.EPSStartPoint);
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // Reset takes the fourth argument of prepare, 8.2, and adds the percent sign itself.
    dialog.resetButton(1)->click();
    EXPECT_EQ(dialog.text(1), QStringLiteral("8.2%"));
    EXPECT_TRUE(dialog.REVReset);

    QLineEdit *sales = dialog.field(1);
    sales->setFocus();
    sales->clear();
    QTest::keyClick(sales, Qt::Key_7);
    EXPECT_EQ(sales->text(), QStringLiteral("7%"));
    // The caret has to stay before the added percent sign, or the next key would land behind it.
    // Typing by hand also ends the reset state.
    EXPECT_EQ(sales->cursorPosition(), 1);
    EXPECT_FALSE(dialog.REVReset);
    // The point and the 5 go in; the 6 would be a second decimal and is refused.
    QTest::keyClicks(sales, QStringLiteral(".56"));
    EXPECT_EQ(sales->text(), QStringLiteral("7.5%"));

    QLineEdit *eps = dialog.field(0);
    eps->clear();
    QTest::keyClick(eps, Qt::Key_0);
    EXPECT_EQ(eps->text(), QStringLiteral("0%"));
    // OK follows the field changed last: 0% in field 0 turns it off although field 1 holds 7.5%,
    // and 4% in field 1 turns it on again while field 0 still reads 0%.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    sales->setText(QStringLiteral("4%"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // Cancelling brings back the texts given to prepare, dropping the reset value as well as the
    // typed ones.
    dialog.reject();
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(dialog.text(0), QStringLiteral("12.5%"));
    EXPECT_EQ(dialog.text(1), QStringLiteral("9.0%"));
}

// A rate pasted with stray characters is read as the graph reads it: the
// digits, one point and a sign, the rest passed over.
TEST(GrowthRateDialogWidget, PastedRateWithStrayCharactersEnablesOk)
{
    graphTestApp();
    GrowthRateDialog dialog;
    dialog.prepare(QStringLiteral("12.5%"), QStringLiteral("11.3"), QStringLiteral("9.0%"),
                   QStringLiteral("8.2"), 14);
    QLineEdit *eps = dialog.field(0);
    eps->setFocus();
    // A percent sign is added just where the pasted text has none. OK depends on the number read,
    // so "US$ 0" counts as zero and leaves it off.
    const struct {
        const char *pasted;
        const char *shown;
        bool ok;
    } cases[] = {{"$12.5", "$12.5%", true}, {" 7.5 %", " 7.5 %", true}, {"abc", "abc%", false}, {"US$ 0", "US$ 0%", false}};
    for (const auto &c : cases) {
        // Cleared first, so that a paste does not join the text of the case before.
        eps->clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(eps, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(eps->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dialog.okButton()->isEnabled(), c.ok) << c.pasted;
    }
}

} // namespace
