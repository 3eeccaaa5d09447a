// The control's string table: texts by number, the sibling edition's own
// captions, and the text a missing number gives.

#include "DataEntryLocalizer.h"

#include <gtest/gtest.h>

TEST(DataEntryLocalizer, TextsByNumberAndTheMissingNumber)
{
    const DataEntryLocalizer main;
    EXPECT_EQ(main.LoadString(423), QStringLiteral("Q1"));
    EXPECT_EQ(main.LoadString(601), QStringLiteral("January"));
    EXPECT_EQ(main.LoadString(574), QStringLiteral("O&K"));
    // Captions that get a unit word appended keep their trailing blank.
    EXPECT_EQ(main.LoadString(403), QStringLiteral("Pre-Tax Income "));
    EXPECT_TRUE(main.LoadString(9999).isEmpty());
    EXPECT_EQ(main.text(9999), QStringLiteral("Resource ID: 9999"));
    EXPECT_FALSE(main.hasText(614));

    const DataEntryLocalizer sibling(1);
    EXPECT_TRUE(sibling.hasText(614));
    EXPECT_EQ(sibling.LoadString(423), QStringLiteral("Q1"));
}

TEST(DataEntryLocalizer, CreatedByClassName)
{
    ZRDFactory factory;
    registerZRD_DataEntry(factory);
    const auto main = factory.create<DataEntryLocalizer>(QStringLiteral("iZRD_DataEntry.Localizer"));
    const auto sibling = factory.create<DataEntryLocalizer>(QStringLiteral("iZRD_QXP_DataEntry.Localizer"));
    ASSERT_TRUE(main && sibling);
    EXPECT_EQ(main->edition(), 0);
    EXPECT_EQ(sibling->edition(), 1);
    EXPECT_EQ(factory.create<DataEntryLocalizer>(QStringLiteral("iZRD_Missing.Localizer")), nullptr);
}
