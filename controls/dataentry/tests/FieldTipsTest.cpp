// Field help: the field table, the tip box's size and place, and the link
// that asks the host for the field's help topic.

#include "DataEntryLocalizer.h"
#include "FieldTips.h"
#include "TestApplication.h"

#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace zrdde;

TEST(FieldTable, EveryFieldWithAControlHasItsHelpText)
{
    const DataEntryLocalizer strings;
    for (int value = 0; value < 70; ++value) {
        const DataEntryFieldInfo *info = DataEntryField(value);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->value, value);
        const bool hasControl = info->control[0] != '\0';
        EXPECT_EQ(info->helpId != 0, hasControl) << info->name;
        if (hasControl) {
            EXPECT_TRUE(strings.hasText(info->helpId)) << info->name << " " << info->helpId;
        }
    }
    EXPECT_EQ(FieldHelpId(4), 577);
    EXPECT_EQ(FieldHelpId(64), 158);
    EXPECT_EQ(FieldHelpId(68), 162);
    EXPECT_EQ(FieldHelpId(2), 0);    // exchange: no field of its own
    EXPECT_EQ(FieldHelpId(4062), 0); // beside the tabs
    EXPECT_EQ(DataEntryField(70), nullptr);
}

TEST(LayoutTipBox, WrapsAtAShareOfTheControlWidth)
{
    const auto lineHeight = [](int) { return 60; };
    // A narrow control (below a third of the screen) wraps at width / 1.2.
    const TipBoxLayout narrow = LayoutTipBox(300, 1200, QSize(900, 15), QSize(60, 15), lineHeight);
    EXPECT_TRUE(narrow.wrap);
    EXPECT_EQ(narrow.labelWidth, 250);
    EXPECT_EQ(narrow.labelHeight, 60);
    // A wide one at width / 1.3.
    const TipBoxLayout wide = LayoutTipBox(650, 1200, QSize(900, 15), QSize(60, 15), lineHeight);
    EXPECT_EQ(wide.labelWidth, 500);
    // A one-word text is still 1.5 times as wide as the link.
    const TipBoxLayout word = LayoutTipBox(650, 1200, QSize(30, 15), QSize(60, 15), lineHeight);
    EXPECT_FALSE(word.wrap);
    EXPECT_EQ(word.labelWidth, 90);
    // Margins, shadow and link below the text at its right.
    EXPECT_EQ(word.background, QRect(0, 0, 110, 50));
    EXPECT_EQ(word.shadow, QRect(6, 6, 110, 50));
    EXPECT_EQ(word.box, QSize(116, 56));
    EXPECT_EQ(word.link, QPoint(30, 28));
    // No control width: nothing to divide by, no wrapping.
    EXPECT_FALSE(LayoutTipBox(0, 0, QSize(900, 15), QSize(60, 15), lineHeight).wrap);
}

TEST(TipBoxPosition, AboveLeftOfTheFieldButInsideTheControl)
{
    EXPECT_EQ(TipBoxPosition(QPoint(400, 300), QSize(116, 56)), QPoint(288, 244));
    EXPECT_EQ(TipBoxPosition(QPoint(50, 20), QSize(116, 56)), QPoint(0, 0));
}

TEST(FieldTipBox, FollowsAScrolledFieldAndRaisesMoreHelp)
{
    dataEntryTestApp();
    const DataEntryLocalizer strings;
    QWidget control;
    control.resize(900, 400);
    auto *viewport = new QWidget(&control);
    viewport->setGeometry(20, 100, 850, 200);
    auto *columns = new QWidget(viewport);
    columns->setGeometry(0, 0, 1400, 200);
    auto *cell = new QLabel(QStringLiteral("cell"), columns);
    cell->setGeometry(1200, 40, 60, 20);
    FieldTipBox box(&control);
    control.show();

    // Scrolled sideways: the anchor moves with the cell.
    columns->move(-400, 0);
    const TipLocation tip = LocateFieldTip(&strings, 22, cell, &control);
    EXPECT_EQ(tip.text, strings.LoadString(119));
    EXPECT_EQ(tip.anchor, QPoint(820, 140));

    box.ShowTipBox(tip, 22);
    ASSERT_TRUE(box.isVisible());
    // The box's lower right corner sits just right of the cell's top left.
    EXPECT_EQ(box.geometry().bottomRight() + QPoint(1, 1), QPoint(824, 140));
    EXPECT_EQ(box.tipText(), tip.text);

    QSignalSpy help(&box, &FieldTipBox::MoreHelp);
    QTest::mouseClick(box.moreHelpLink(), Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.first().first().toInt(), 3022);
    EXPECT_FALSE(box.isVisible());

    // A value without help shows nothing.
    const TipLocation none = LocateFieldTip(&strings, 2, cell, &control);
    box.ShowTipBox(none, 2);
    EXPECT_FALSE(box.isVisible());
}

TEST(FieldTipBox, TabTipsAndTheLink)
{
    dataEntryTestApp();
    const DataEntryLocalizer strings;
    QWidget control;
    control.resize(600, 400);
    auto *tabs = new QTabBar(&control);
    for (const char *name : {"Company", "Yearly", "Quarterly", "Other", "Options"})
        tabs->addTab(QString::fromLatin1(name));
    tabs->move(0, 0);
    control.show();

    const TipLocation company = LocateTabTip(&strings, 64, tabs, &control, 24);
    EXPECT_EQ(company.text, strings.LoadString(158));
    EXPECT_EQ(company.anchor, QPoint(tabs->tabRect(0).right() + 1, 24));
    const TipLocation options = LocateTabTip(&strings, 68, tabs, &control, 24);
    EXPECT_EQ(options.text, strings.LoadString(162));
    EXPECT_TRUE(LocateTabTip(&strings, 4062, tabs, &control, 24).text.isEmpty());

    FieldTipBox box(&control);
    QSignalSpy help(&box, &FieldTipBox::MoreHelp);
    box.ShowTipBox(options, 68);
    QTest::mouseClick(box.moreHelpLink(), Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.first().first().toInt(), 3068);
}
