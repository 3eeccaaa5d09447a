// How report values are shown, and the identities of the report's things.

#include "ReportCatalogue.h"
#include "ReportFormats.h"

#include "Localizer.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

// Checks how a value becomes the text shown on the page and how an item's code leads to its help.
// DataItem picks a pattern from its numeric code and the kind of value it is given;
// StockReportObject derives the assistant number, the help id and the What's This text from the
// item it stands for.
TEST(DataItem, FormatsByCode)
{
    const QDateTime may5(QDate(2004, 5, 5), QTime(0, 0));
    // Halves round away from zero: 0.125 under code 3 gives "13%", 1.25 gives "1.3" and -2.25
    // gives "-2.3". Text that reads as a number or a date is formatted like one, so "3.14159"
    // under code 12 becomes "3.14".
    struct Case { int code; QVariant value; bool showZero; const char *expected; };
    const Case cases[] = {
        // Zero is hidden unless asked for, whatever the code.
        {0, 0, false, ""},
        {0, QStringLiteral("0"), false, ""},
        {4, 0.0, false, ""},
        {2, 0, true, "0"},
        {11, 0, true, "0.0"},
        {6, 0, true, ""},
        {2, QVariant(), true, "0"},
        {2, 0.4, true, ""}, // only a value reading exactly 0 is written out
        {2, 1234.4, false, "1,234"},
        {3, 0.125, false, "13%"},
        {4, 0.125, false, "12.5%"},
        {5, 0.125f, false, "12.50%"},
        {8, 1234.5, false, "1,234.50"},
        {9, 2.5f, false, "2.500"},
        {11, 1.25f, false, "1.3"},
        {12, QStringLiteral("3.14159"), false, "3.14"},
        {13, 3.14159, false, "3.142"},
        {7, -2.25, false, "-2.3"},
        // Codes without a pattern show the value's own text.
        {0, 12.5f, false, "12.5"},
        {10, QStringLiteral("12.50"), false, "12.50"},
        // Dates: 14 short, 15 medium, any other long (a number code too).
        {14, may5, false, "5/5/2004"},
        {15, may5, false, "05-May-04"},
        {2, may5, false, "Wednesday, May 5, 2004"},
        {14, QStringLiteral("May 5, 2004"), false, "5/5/2004"},
        // Anything else comes back as its text.
        {8, QStringLiteral("Up"), false, "Up"},
        {0, QString(), false, ""},
        {0, QVariant(), false, ""},
    };
    DataItem item;
    for (const Case &c : cases) {
        item.datatype = c.code;
        EXPECT_EQ(item.FormatItem(c.value, c.showZero), QString::fromUtf8(c.expected))
            << "code " << c.code << " value " << c.value.toString().toStdString();
    }
}

// Here the pattern is passed in directly, with no code involved. A text that is not a number comes
// back unchanged even under a currency pattern.
TEST(DataItem, EditorPatterns)
{
    const QDateTime may5(QDate(2004, 5, 5), QTime(0, 0));
    EXPECT_EQ(DataItem::formatValue(12.5, DataItem::FORMAT_FLOAT_2()), QStringLiteral("12.50"));
    EXPECT_EQ(DataItem::formatValue(1234.5f, DataItem::FORMAT_CURRENCY_2()), QStringLiteral("1,234.50"));
    EXPECT_EQ(DataItem::formatValue(may5, DataItem::FORMAT_DATE_SHORT()), QStringLiteral("5/5/2004"));
    EXPECT_EQ(DataItem::formatValue(QStringLiteral("n/a"), DataItem::FORMAT_CURRENCY_2()), QStringLiteral("n/a"));
}

// In every case the help id is the assistant number plus 13000, as in 205 and 13205. Several items
// can share one number: 2e, 2g and 2i all lead to 205.
TEST(StockReportObject, AssistantAndHelpIds)
{
    struct Case { int code; int assistant; int help; };
    const Case cases[] = {
        {clogapKDR0c3, 5, 13005}, {clogapKDR0b1, 2, 13002}, {clogapKDR0n3, 38, 13038},
        {clostrKDR2g, 205, 13205}, {clostrKDR2e, 205, 13205}, {clostrKDR2i, 205, 13205},
        {clostrKDR2d, 204, 13204}, {clostrKDR2j, 210, 13210}, {clogapKDR0o, 41, 13041},
        {clogapKDR0, 0, 13000},   {clostrKDR8, 800, 13800},   {cloStockReport, 999, 13999},
        {zrdDefine, 1005, 14005},
    };
    StockReportObject object;
    // A new object stands for the whole report until an item is set.
    EXPECT_EQ(object.enumObject, cloStockReport);
    for (const Case &c : cases) {
        object.enumObject = StockReportObjectType(c.code);
        EXPECT_EQ(object.AssistantID(), c.assistant) << c.code;
        EXPECT_EQ(object.WhatsThisHelpID(), c.help) << c.code;
    }
}

// The text is looked up under the help id, so item 1a (assistant 101) reads entry 13101. Blanks
// around it are trimmed, and the fallback listing the ids is used when there is no table or
// nothing is left after trimming.
TEST(StockReportObject, WhatsThisTextWithAndWithoutATable)
{
    StockReportObject object;
    object.enumObject = clostrKDR1a;
    const QString fallback = QStringLiteral("What's This? ID = 13101\r\nHelp Context ID = 13101\r\nAssistant ID = 101");
    EXPECT_EQ(object.strWhatThis(nullptr), fallback);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strings.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("13101\t  Sales growth.  \n13102\t   \n");
    // Closing flushes the buffered lines to disk; the table is read from the path next and could
    // otherwise find the file empty.
    file.close();
    const Localizer strings(path);
    EXPECT_EQ(object.strWhatThis(&strings), QStringLiteral("Sales growth."));
    object.enumObject = clostrKDR1b; // a text of blanks only counts as none
    EXPECT_TRUE(object.strWhatThis(&strings).startsWith(QStringLiteral("What's This? ID = 13102")));
}
