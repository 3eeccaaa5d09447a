// The field pop-up menu: its items per field, the edit commands and the
// edit mark that decides whether a field was changed.

#include "DataEntryLocalizer.h"
#include "FieldCommands.h"
#include "TestApplication.h"
#include "mdlDataEntry.h"
#include "mdlMenu.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

using namespace mdlMenu;

namespace {

QVector<int> codes(const FieldMenu &menu)
{
    QVector<int> result;
    for (const FieldMenuItem &item : menu)
        result.append(item.code);
    return result;
}

QVector<int> disabledCodes(const FieldMenu &menu)
{
    QVector<int> result;
    for (const FieldMenuItem &item : menu)
        if (item.disabled)
            result.append(item.code);
    return result;
}

} // namespace

TEST(BuildFieldMenu, ItemsByField)
{
    const DataEntryLocalizer strings;
    FieldEditState filled;
    filled.canUndo = true;
    filled.isEmpty = false;
    filled.clipboardHasText = false;

    struct Case { int field; bool textBox; QVector<int> codes; };
    const QVector<int> editBlock{1, 7, 2, 3, 4, 5, 7, 6, 7};
    const Case cases[] = {
        {22, true, editBlock + QVector<int>{8, 9, 7, 0}},  // yearly revenue cell
        {20, true, editBlock + QVector<int>{8, 9, 7, 0}},  // last fiscal year
        {60, false, {8, 9, 7, 0}},                         // year label
        {21, true, editBlock + QVector<int>{12, 7, 0}},    // date of the last fiscal year
        {69, true, editBlock + QVector<int>{12, 7, 0}},    // date of source
        {0, true, editBlock + QVector<int>{0}},            // name
        {55, false, {0}},                                  // an option group
        {58, false, {0}},                                  // the lock box
        {64, false, {0}},                                  // the company tab
        {68, false, {0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(BuildFieldMenu(&strings, c.field, c.textBox ? &filled : nullptr)), c.codes) << c.field;

    // Text but no selection: cut and delete off, paste off without clipboard text.
    const FieldMenu menu = BuildFieldMenu(&strings, 22, &filled);
    EXPECT_EQ(disabledCodes(menu), (QVector<int>{2, 4, 5}));
    EXPECT_EQ(menu.first().caption, strings.text(413));
    EXPECT_EQ(menu.last().caption, strings.text(422));

    FieldEditState empty; // nothing to undo, copy or select
    EXPECT_EQ(disabledCodes(BuildFieldMenu(&strings, 0, &empty)), (QVector<int>{1, 2, 3, 4, 5, 6}));

    // Without the string table nothing can be captioned: no menu.
    EXPECT_TRUE(BuildFieldMenu(nullptr, 22, &filled).isEmpty());
}

TEST(BuildFieldMenu, AsksTheTextBoxAndTheClipboard)
{
    dataEntryTestApp();
    const DataEntryLocalizer strings;
    QLineEdit box(QStringLiteral("123"));
    box.setSelection(1, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    const FieldMenu menu = BuildFieldMenu(&strings, 22, &box);
    EXPECT_EQ(disabledCodes(menu), (QVector<int>{1})); // nothing typed yet: no undo

    QMenu *popup = zrdde::CreateFieldMenu(nullptr, &strings, 22, &box);
    ASSERT_NE(popup, nullptr);
    QVector<int> actionCodes;
    for (QAction *action : popup->actions())
        actionCodes.append(action->isSeparator() ? 7 : action->data().toInt());
    EXPECT_EQ(actionCodes, codes(menu));
    delete popup;
    EXPECT_EQ(zrdde::CreateFieldMenu(nullptr, nullptr, 22, &box), nullptr);
}

TEST(RunFieldCommand, PasteGoesInAtTheSelection)
{
    dataEntryTestApp();
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    struct Case { const char *text; int start; int length; const char *expected; };
    const Case cases[] = {
        {"123", 1, 1, "193"}, {"12", 1, 0, "192"}, {"", 0, 0, "9"}, {"123", 0, 3, "9"}, {"123", 3, 0, "1239"},
    };
    for (const Case &c : cases) {
        QLineEdit box(QString::fromLatin1(c.text));
        if (c.length > 0)
            box.setSelection(c.start, c.length);
        else
            box.setCursorPosition(c.start);
        EXPECT_TRUE(zrdde::RunFieldCommand(4, &box, {}));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.expected)) << c.text;
    }
}

TEST(RunFieldCommand, EditCommandsTakeTheWholeText)
{
    dataEntryTestApp();
    QClipboard *clipboard = QGuiApplication::clipboard();
    QLineEdit box(QStringLiteral("123"));
    const zrdde::FieldCommandContext none;

    box.setSelection(1, 1);
    EXPECT_TRUE(zrdde::RunFieldCommand(2, &box, none)); // cut
    EXPECT_EQ(clipboard->text(), QStringLiteral("123"));
    EXPECT_EQ(box.text(), QString());

    clipboard->setText(QStringLiteral("ab"));
    box.setText(QStringLiteral("123"));
    box.setSelection(1, 1);
    EXPECT_TRUE(zrdde::RunFieldCommand(4, &box, none)); // paste: no key filter
    EXPECT_EQ(box.text(), QStringLiteral("1ab3"));

    EXPECT_TRUE(zrdde::RunFieldCommand(3, &box, none)); // copy
    EXPECT_EQ(clipboard->text(), QStringLiteral("1ab3"));
    EXPECT_TRUE(zrdde::RunFieldCommand(6, &box, none)); // select all
    EXPECT_EQ(box.selectedText(), QStringLiteral("1ab3"));
    EXPECT_TRUE(zrdde::RunFieldCommand(5, &box, none)); // delete
    EXPECT_EQ(box.text(), QString());
    EXPECT_TRUE(zrdde::RunFieldCommand(1, &box, none)); // undo the delete
    EXPECT_EQ(box.text(), QStringLiteral("1ab3"));

    EXPECT_FALSE(zrdde::RunFieldCommand(0, &box, none));
    EXPECT_FALSE(zrdde::RunFieldCommand(7, &box, none));
    EXPECT_FALSE(zrdde::RunFieldCommand(2, nullptr, none));
}

TEST(RunFieldCommand, YearStepsAndCalendar)
{
    dataEntryTestApp();
    QLineEdit lastFY(QStringLiteral("2005"));
    QLineEdit dateBox;
    QLineEdit *picked = nullptr;
    zrdde::FieldCommandContext context;
    context.lastFiscalYear = &lastFY;
    context.pickDate = [&](QLineEdit *box) { picked = box; };

    EXPECT_TRUE(zrdde::RunFieldCommand(8, &dateBox, context));
    EXPECT_EQ(lastFY.text(), QStringLiteral("2006"));
    EXPECT_TRUE(zrdde::RunFieldCommand(9, nullptr, context));
    EXPECT_TRUE(zrdde::RunFieldCommand(9, nullptr, context));
    EXPECT_EQ(lastFY.text(), QStringLiteral("2004"));
    lastFY.setText(QStringLiteral("abc"));
    zrdde::RunFieldCommand(8, nullptr, context);
    EXPECT_EQ(lastFY.text(), QStringLiteral("1"));

    EXPECT_TRUE(zrdde::RunFieldCommand(12, &dateBox, context));
    EXPECT_EQ(picked, &dateBox);
}

TEST(MarkFieldEdited, OnlyARealEditCounts)
{
    dataEntryTestApp();
    QLineEdit box;
    mdlDataEntry::setFieldTag(&box, QStringLiteral("2.50"));
    box.setText(QStringLiteral("2.5"));
    EXPECT_FALSE(zrdde::MarkFieldEdited(&box, 9)); // not the Enter code: only hides the tip
    EXPECT_EQ(mdlDataEntry::fieldTag(&box), QStringLiteral("2.50"));
    EXPECT_TRUE(zrdde::MarkFieldEdited(&box, 13));
    EXPECT_EQ(mdlDataEntry::fieldTag(&box), QStringLiteral("2.5"));
    EXPECT_FALSE(zrdde::MarkFieldEdited(&box, 13)); // equal texts: nothing changes

    // Whatever was typed is taken as typed, also a price typed as the
    // decimal of the eighths it showed: only a field left as it was shown
    // keeps the stored figure.
    QLineEdit price;
    mdlDataEntry::setFieldTag(&price, QStringLiteral("12 1/8"));
    price.setText(QStringLiteral("12 1/8"));
    EXPECT_FALSE(zrdde::MarkFieldEdited(&price, 13));
    price.setText(QStringLiteral("12.125"));
    EXPECT_TRUE(zrdde::MarkFieldEdited(&price, 13));
    EXPECT_EQ(mdlDataEntry::fieldTag(&price), QStringLiteral("12.125"));
}
