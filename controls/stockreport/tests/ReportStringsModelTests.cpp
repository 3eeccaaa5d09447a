// The report's own string table: every answer the choice rule serves has
// choices to offer, and no section 0 box has a choice text (a click there
// ticks the box instead of cycling a text).

#include "Localizer.h"
#include "ReportItems.h"
#include "StockReportModel.h"

#include <gtest/gtest.h>

TEST(ReportStrings, ChoicesWhereTheMenuOffersThem)
{
    const Localizer &strings = ZRDStockReportModel::reportStrings();
    for (int code = 0; code < StockReport::ItemCount; ++code) {
        const QString choices = strings.LoadString(code + 1000);
        if (code >= clogapKDR0b1 && code <= clogapKDR0n3) {
            EXPECT_TRUE(choices.isEmpty()) << code;
            continue;
        }
        if (StockReport::IsComputedItem(code)) {
            EXPECT_TRUE(choices.isEmpty()) << code;
            continue;
        }
        const bool choiceRule = StockReport::IsAnswerItem(code) && code >= clostrKDR1a && code != clostrKDR1j &&
                                code != clostrKDR7b && !(code >= clostrKDR8b && code <= clostrKDR8d) &&
                                code != clostrKDR8g && code != clostrKDR8h;
        if (choiceRule) {
            EXPECT_TRUE(choices.contains(u'|')) << code;
        }
    }
    for (int id : {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2100, 2101, 2102, 2103, 2104, 2105, 2106, 2107, 10540})
        EXPECT_FALSE(strings.LoadString(id).isEmpty()) << id;
}
