// The FieldData column of a saved comparison: texts written and read back
// come back whole, in their places and as many as there were; rows of
// older programs read as they always did.

#include "ComparisonFieldData.h"

#include <gtest/gtest.h>

TEST(ComparisonFieldData, TextsComeBackWholeAndAsManyAsThereWere)
{
    const QChar mark(0x001E);
    struct Case
    {
        QStringList texts;
        QString row; // as stored
    } cases[] = {
        {{"1.5", "a"}, "1.5,a"},
        {{}, ""},
        {{"", "x"}, ",x"},
        // A last empty text (a field left blank) is kept.
        {{"a", ""}, mark + QStringLiteral("a,")},
        {{""}, QString(mark)},
        {{"", ""}, mark + QStringLiteral(",")},
        {{"x,y", "100%"}, mark + QStringLiteral("x%2Cy,100%25")},
        {{mark + QStringLiteral("lead")}, QString(mark) + mark + QStringLiteral("lead")},
    };
    for (const Case &c : cases) {
        const QString row = comparisonFieldData::join(c.texts);
        EXPECT_EQ(row, c.row) << c.texts.join('|').toStdString();
        EXPECT_EQ(comparisonFieldData::split(row), c.texts) << c.texts.join('|').toStdString();
    }
    // Rows of older programs: split at every ",", one empty text after the
    // last dropped.
    EXPECT_EQ(comparisonFieldData::split("x,y,"), QStringList({"x", "y"}));
    EXPECT_EQ(comparisonFieldData::split("%2C,"), QStringList({"%2C"}));
}
