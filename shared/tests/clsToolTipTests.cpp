// The field tip box: its fallback text, wrapping width, link room, and the
// clamping of the box into its parent.

#include "GuiTestApp.h"
#include "QtPrinters.h"
#include "clsToolTip.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

clsToolTip::Layout layout(double textWidth, float parentWidth, double screenWidth = 15360, float x = 0, float y = 0,
                          float parentHeight = 8000)
{
    // A wrapped text gets two lines of 210 twips.
    return clsToolTip::layoutFor(QSizeF(textWidth, 210), [](double) { return 420.0; }, QSizeF(1000, 200),
                                 parentWidth, parentHeight, screenWidth, x, y);
}

} // namespace

TEST(clsToolTip, FallbackTextNamesTheIds)
{
    clsToolTip tip;
    tip.idWhatsThisMsg = 12302;
    tip.idMoreHelpContextID = 12302;
    tip.idAssistantObject = 2302;
    const QString expected = QStringLiteral("What's This? ID = 12302\r\nHelp Context ID = 12302\r\nAssistant ID = 2302");
    EXPECT_EQ(tip.tipText(), expected) << "no string table";
    tip.setLocalizer([](int) { return QStringLiteral("   "); });
    EXPECT_EQ(tip.tipText(), expected) << "a blank text counts as none";
    tip.setLocalizer([](int id) { return id == 12302 ? QStringLiteral("  Sales of the year  ") : QString(); });
    EXPECT_EQ(tip.tipText(), QStringLiteral("Sales of the year"));
    tip.idAssistantObject = -5;
    tip.setLocalizer(nullptr);
    EXPECT_TRUE(tip.tipText().endsWith(QStringLiteral("Assistant ID = -5")));
}

TEST(clsToolTip, WrapsAtTheParentsShareAndKeepsRoomForTheLink)
{
    // A parent wider than a third of the screen wraps at width / 1.3, a
    // narrower one at width / 1.2.
    clsToolTip::Layout l = layout(9000, 6000);
    EXPECT_TRUE(l.wrapped);
    EXPECT_NEAR(l.label.width(), 6000 / 1.3, 1e-3);
    l = layout(9000, 4000);
    EXPECT_NEAR(l.label.width(), 4000 / 1.2, 1e-3);
    EXPECT_DOUBLE_EQ(l.label.height(), 420 + 1.5 * 200);

    // A one-word tip narrower than the link is widened to 1.3 links.
    l = layout(500, 6000);
    EXPECT_FALSE(l.wrapped);
    EXPECT_DOUBLE_EQ(l.label.width(), 1300);
    EXPECT_DOUBLE_EQ(l.label.height(), 210 + 300);
    EXPECT_EQ(l.label.topLeft(), QPointF(150, 150));
    EXPECT_EQ(l.link.topLeft(), QPointF(1300 - 750, 510 - 20));
    EXPECT_EQ(l.background, QRectF(0, 0, 1600, 810));
    EXPECT_EQ(l.shadow, QRectF(90, 90, 1600, 810));
    EXPECT_EQ(l.box.size(), QSizeF(1690, 900));
}

TEST(clsToolTip, BoxStaysInsideTheParent)
{
    struct Case { float x, y, parentWidth, parentHeight; QPointF at; };
    // The box is 1690 x 900 twips.
    const Case cases[] = {
        {100, 200, 6000, 8000, {100, 200}},
        {5000, 7900, 6000, 8000, {6000 - 1690, 8000 - 900}},
        {-50, -10, 6000, 8000, {0, 0}},
        {300, 300, 1000, 500, {0, 0}}, // larger than the parent: left and top at 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(layout(500, c.parentWidth, 15360, c.x, c.y, c.parentHeight).box.topLeft(), c.at) << c.x;
}

TEST(clsToolTip, ShowAndHideTheOwnersBox)
{
    guiTestApp();
    QWidget owner;
    owner.resize(600, 400);
    QWidget box(&owner);
    QWidget shadow(&box), background(&box);
    QLabel text(&box), link(QStringLiteral("old caption"), &box);
    box.hide();

    clsToolTip tip;
    tip.Hide(); // before any Show: nothing
    tip.idWhatsThisMsg = 7;
    tip.idMoreHelpContextID = 12100;
    tip.xPos = 100000; // far right: moved back inside
    tip.yPos = 0;
    owner.show();
    tip.Show(&text, &link, &background, &shadow, &box, 9000, 6000);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(link.text(), QStringLiteral("old caption")) << "no string table: the link keeps its caption";
    EXPECT_EQ(link.property("Tag").toString(), QStringLiteral("12100"));
    EXPECT_TRUE(text.text().startsWith(QStringLiteral("What's This? ID = 7\n")));
    const double tpp = 1440.0 / owner.logicalDpiX();
    EXPECT_LE((box.geometry().right() + 1) * tpp, 9000 + tpp);
    EXPECT_EQ(text.pos(), QPoint(int(std::lround(150 / tpp)), int(std::lround(150 / tpp))));

    tip.Hide();
    EXPECT_FALSE(box.isVisible());
    tip.Hide();
    EXPECT_FALSE(box.isVisible());
}
