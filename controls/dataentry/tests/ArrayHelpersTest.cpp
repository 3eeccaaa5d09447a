// The values the data-entry page derives when they are missing (the year
// move's shifts are tested with the model, YearMove).

#include "mdlDataEntry.h"
#include "zrdValue.h"

#include <gtest/gtest.h>

using namespace mdlDataEntry;

TEST(FillDerivedValues, DividendsDilutionAndLatestEPS)
{
    const zrdValue value;

    auto company = std::make_shared<ZRDCompany>();
    company->sngACS = 110;
    company->sngCSO = 100;
    company->sngCurDiv = 0.5f;
    company->sngLatestQEPS = 1.25f;
    FillDerivedValues(company, &value);
    EXPECT_FLOAT_EQ(company->sngPotDilution, 0.1f);
    EXPECT_FLOAT_EQ(company->sngCommDiv, 0.5f);
    EXPECT_FLOAT_EQ(company->sngCurDiv, 0.5f);
    EXPECT_FLOAT_EQ(company->sngLatestQEPS, 1.25f); // a value given stays

    // Without diluted shares there is no dilution, also after an earlier one.
    company->sngACS = 0;
    FillDerivedValues(company, &value);
    EXPECT_EQ(company->sngPotDilution, 0.0f);

    // Both dividends missing: taken from the quarterly dividends.
    auto fresh = std::make_shared<ZRDCompany>();
    fresh->vntQDiv = QVector<double>(36, 0.0);
    for (int k = 4; k < 8; ++k)
        fresh->vntQDiv[k] = 0.25;
    FillDerivedValues(fresh, &value);
    EXPECT_FLOAT_EQ(fresh->sngCommDiv, 1.0f);
    EXPECT_FLOAT_EQ(fresh->sngCurDiv, 1.0f);

    // Without a value object what it would give stays.
    auto bare = std::make_shared<ZRDCompany>();
    FillDerivedValues(bare, nullptr);
    EXPECT_EQ(bare->sngCommDiv, 0.0f);
    FillDerivedValues(nullptr, &value); // no company: nothing happens
}
