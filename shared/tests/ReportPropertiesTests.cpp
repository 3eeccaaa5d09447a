// The stored property set the report controls share: what a control's keys
// change, and how flags and numbers read back.

#include "ReportDrawState.h"
#include "ReportProperties.h"

#include <gtest/gtest.h>

namespace {

using Fraction = ReportPropertyKeys::Fraction;

// Each row writes one set of values with its keys, then reads the bag back with the same keys into
// fresh objects, so whatever matches afterwards has travelled through the bag.
TEST(ReportProperties, ChangedSetRoundTripsThroughTheControlsKeys)
{
    struct Case
    {
        ReportPropertyKeys keys;
        const char *shadeName; // nullptr: not stored
    };
    // The rows cover the three Fraction choices, and the shade colour goes under one name, the
    // other name, or nowhere.
    const Case cases[] = {
        {{2, QStringLiteral("GridShadeColor"), Fraction::Apart, false}, "GridShadeColor"},
        {{4, QStringLiteral("BackShadeColor"), Fraction::Shown, false}, "BackShadeColor"},
        {{5, QString(), Fraction::None, false}, nullptr},
    };
    for (const Case &c : cases) {
        ReportDrawState draw{ReportDrawSettings{}};
        ReportProperties p;
        // These values differ from what an empty bag reads back as, for example 0x00FF00 against
        // the default 255. A default is not written, so it would prove nothing about the round
        // trip.
        p.largeFont.size = 11;
        p.circleColor = 0x00FF00;
        p.gridShadeColor = 0xE0E0E0;
        p.maxEnabledSection = 1;
        p.showHeader = false;
        p.fractionPrice = true;
        p.preparedBy = QStringLiteral("Ann");
        // Both fraction flags are on, so the row's keys alone decide which one comes back: Apart
        // restores fractionPrice, Shown restores blnShowFractions, None neither.
        draw.blnShowFractions = true;
        draw.blnShowCircles = true;
        QVariantMap bag;
        p.write(bag, c.keys, draw);

        for (const char *name : {"GridShadeColor", "BackShadeColor"})
            EXPECT_EQ(bag.contains(QLatin1String(name)), c.shadeName && qstrcmp(c.shadeName, name) == 0) << name;
        EXPECT_EQ(bag.contains(QStringLiteral("FractionPrice")), c.keys.fraction != Fraction::None);
        EXPECT_FALSE(bag.contains(QStringLiteral("DataColor"))) << "a default is left out";

        ReportDrawState readDraw{ReportDrawSettings{}};
        ReportProperties read;
        read.read(bag, c.keys, readDraw);
        EXPECT_EQ(read.largeFont, p.largeFont);
        EXPECT_EQ(read.circleColor, 0x00FF00);
        // With no shade name the colour was never stored, so the read falls back to 0xFFFFFF.
        EXPECT_EQ(read.gridShadeColor, c.shadeName ? 0xE0E0E0 : 0xFFFFFF);
        EXPECT_EQ(read.maxEnabledSection, 1);
        EXPECT_FALSE(read.showHeader);
        EXPECT_EQ(read.preparedBy, QStringLiteral("Ann"));
        EXPECT_TRUE(readDraw.blnShowCircles);
        EXPECT_EQ(readDraw.blnShowFractions, c.keys.fraction == Fraction::Shown);
        EXPECT_EQ(read.fractionPrice, c.keys.fraction == Fraction::Apart);
    }
}

TEST(ReportProperties, MissingOrUnreadableValuesTakeTheStoredDefaults)
{
    ReportDrawState draw{ReportDrawSettings{}};
    ReportProperties p;
    // Both entries exist but cannot be read as a colour or a font, so they must give the same
    // result as absent ones.
    p.read({{QStringLiteral("CircleColor"), QStringLiteral("red")}, {QStringLiteral("LargeFont"), QStringLiteral("x")}},
           ReportPropertyKeys{3, QString(), Fraction::Shown, false}, draw);
    EXPECT_EQ(p.circleColor, 255);
    EXPECT_EQ(p.largeFont.name, QStringLiteral("Arial Narrow"));
    EXPECT_EQ(p.maxEnabledSection, 3);
    EXPECT_EQ(p.currentSection, 1);
    EXPECT_TRUE(p.autoRedraw);
    EXPECT_TRUE(draw.blnShowHighlight);

    const std::pair<QVariant, bool> flags[] = {
        {QStringLiteral("1"), true}, {QStringLiteral("-1"), true}, {QStringLiteral("True"), true},
        {true, true},                {QStringLiteral("0"), false}, {QStringLiteral("no"), false},
        {false, false},
    };
    // The fallback passed in is the opposite of the expected answer. "no" is read with a fallback
    // of true and must still give false, so a value that was merely ignored fails here.
    for (const auto &[value, expected] : flags)
        EXPECT_EQ(ReportProperties::flag({{QStringLiteral("ShowHeader"), value}}, "ShowHeader", !expected), expected)
            << value.toString().toStdString();
}

} // namespace
