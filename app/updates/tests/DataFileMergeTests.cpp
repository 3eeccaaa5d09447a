// The decision whether a data file fits a stored company, its questions,
// and the merge rules, as tables over small companies.

#include "DataFileMerge.h"
#include "DataFileTestSupport.h"
#include "ExchangeCarriage.h"
#include "Localizer.h"
#include "ZRDClock.h"

#include <QMetaProperty>
#include <QStringList>

#include <gtest/gtest.h>

using namespace DataFileMerge;

namespace {

ZRDCompany company(int lastFY, double eps0, double eps1 = 0)
{
    ZRDCompany c;
    c.strName = QStringLiteral("ACME CORP");
    c.strSymbol = QStringLiteral("ACME");
    c.intLastFY = lastFY;
    c.vntYEPS[0] = eps0;
    c.vntYEPS[1] = eps1;
    return c;
}

QVector<double> numbered(int length, double base)
{
    QVector<double> v(length);
    for (int i = 0; i < length; ++i)
        v[i] = base + i;
    return v;
}

} // namespace

TEST(DataFileCompare, OutcomeFollowsYearEpsAndAnswers)
{
    struct Case
    {
        const char *what;
        int fileFY, storedFY;
        double ef0, ef1, es0;
        QList<bool> answers;
        int outcome;
        QStringList shown;
    };
    const Case cases[] = {
        {"same year, within 5 %", 2024, 2024, 2.00, 0, 2.08, {}, MergeSameYear, {}},
        {"same year, small EPS within 1", 2024, 2024, 0.40, 0, 1.30, {}, MergeSameYear, {}},
        {"same year, difference equals tolerance", 2024, 2024, 5.00, 0, 5.25, {}, MergeSameYear, {}},
        {"same year, mismatch, Yes", 2024, 2024, 2.00, 0, 2.50, {true}, MergeSameYear, {"A"}},
        {"same year, mismatch, No then Yes", 2024, 2024, 2.00, 0, 2.50, {false, true}, ReplaceAll, {"A", "C"}},
        {"same year, mismatch, No twice", 2024, 2024, 2.00, 0, 2.50, {false, false}, LeaveUnchanged, {"A", "C"}},
        {"one year newer, matching", 2025, 2024, 3.00, 2.00, 2.05, {}, MergeNewYear, {}},
        {"one year newer, mismatch, Yes", 2025, 2024, 3.00, 2.00, 2.50, {true}, MergeNewYear, {"A"}},
        {"one year newer, mismatch, replace", 2025, 2024, 3.00, 2.00, 2.50, {false, true}, ReplaceAll, {"A", "C"}},
        {"two years newer", 2026, 2024, 3.00, 2.00, 2.00, {true}, ReplaceAll, {"B", "C"}},
        {"one year older", 2023, 2024, 2.00, 0, 2.00, {false}, LeaveUnchanged, {"B", "C"}},
    };
    const Localizer localizer;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMergePrompter prompter(c.answers);
        ZRDCompany file = company(c.fileFY, c.ef0, c.ef1);
        ZRDCompany stored = company(c.storedFY, c.es0);
        EXPECT_EQ(CompareWithImported(file, stored, prompter, localizer), c.outcome);
        EXPECT_EQ(prompter.shown, c.shown);
    }
}

TEST(DataFileCompare, QuestionTexts)
{
    const Localizer localizer;
    ZRDCompany file = company(2024, 2.0);
    file.sngSplitRatio = 2;
    ZRDCompany stored = company(2024, 2.5);
    stored.strName = QStringLiteral(" ACME CORP ");
    ScriptedMergePrompter prompter({false, false});
    CompareWithImported(file, stored, prompter, localizer);
    ASSERT_EQ(prompter.texts.size(), 2);
    EXPECT_EQ(prompter.texts[0],
              QStringLiteral("Inconsistent data encountered while updating  ACME CORP  - (ACME)\r\n\r\n"
                             "Details are:\r\n  Company FY = 2024\r\n  Datafile EPS = 2.00\r\n"
                             "  Company EPS = 2.50\r\n  Split Ratio = 2.00\r\n\r\n"
                             "The datafile EPS does not match the company EPS.\r\n\r\n"
                             "Click Yes to update company or No to not update."));
    // The replace question keeps the name as stored.
    EXPECT_EQ(prompter.texts[1], QStringLiteral("Would you like to replace ALL data in  ACME CORP   - (ACME)\r"
                                                 "(This will replace the judgment for this company with the "
                                                 "data file's; what a data file cannot hold is kept)"));

    // Without a symbol (blanks only) no parenthesis; the out-of-range text.
    stored.strSymbol = QStringLiteral("  ");
    stored.strName = QStringLiteral("ACME CORP");
    EXPECT_EQ(outOfRangeText(file, stored, localizer),
              QStringLiteral("Inconsistent data encountered while updating ACME CORP\r\n\r\n")
                  + detailsText(file, stored, localizer)
                  + QStringLiteral("Cannot update company as the datafile is either too old or too new.\r\n"
                                   "The problem could be that the datafiles are not the most recent or the "
                                   "company in the database is too old.\r\nClick OK to continue."));
    EXPECT_EQ(replaceAllText(stored), QStringLiteral("Would you like to replace ALL data in ACME CORP\r"
                                                     "(This will replace the judgment for this company with "
                                                     "the data file's; what a data file cannot hold is kept)"));
}

TEST(DataFileMerge, ShiftArray)
{
    const QVector<double> v{1, 2, 3, 4};
    EXPECT_EQ(ShiftArray(v, 1, 4, 0.0), (QVector<double>{0, 1, 2, 3}));
    EXPECT_EQ(ShiftArray(v, 0, 4, 0.0), v);
    EXPECT_EQ(ShiftArray(v, 1, 6, 0.0), (QVector<double>{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(ShiftArray(v, 9, 4, -1.0), (QVector<double>{-1, -1, -1, -1}));
}

TEST(DataFileMerge, YearlyValuesByUpdateTypeAndDerivedFigures)
{
    struct Case
    {
        const char *what;
        bool full;
        double storedSales, fileSales, expectedSales;
    };
    const Case cases[] = {
        {"new info keeps a stored value", false, 5, 6, 5},
        {"new info fills a zero", false, 0, 6, 6},
        {"full takes the file", true, 5, 6, 6},
        {"full takes a zero too", true, 5, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZRDCompany stored, file;
        stored.vntYSales[3] = c.storedSales;
        file.vntYSales[3] = c.fileSales;
        MergeYearlyData(file, stored, c.full);
        EXPECT_EQ(stored.vntYSales[3], c.expectedSales);
    }

    // Derived pre-tax income, tax rate and common equity, from the file only.
    struct Derived
    {
        double pti, netInc, tax, shares, book, cso;
        double expPTI, expTax, expEquity;
    };
    const Derived derived[] = {
        {0, 75, 25, 2, 10, 0, 100, 25, 20},
        {100, 75, 0, 0, 10, 3, 100, 25, 30},
        {100, -25, 0, 0, 0, 0, 100, -25, 0},
        {0, 40, 0, 0, 0, 0, 40, 0, 0},
    };
    for (const Derived &d : derived) {
        SCOPED_TRACE(d.netInc);
        ZRDCompany stored, file;
        file.vntYPTI[0] = d.pti;
        file.vntYNetInc[0] = d.netInc;
        file.vntYTaxRate[0] = d.tax;
        file.vntYShareOust[0] = d.shares;
        file.vntYBookVal[0] = d.book;
        file.vntYComEquity[0] = 999; // never used
        file.sngCSO = float(d.cso);
        stored.vntYComEquity[0] = 1;
        MergeYearlyData(file, stored, true);
        EXPECT_DOUBLE_EQ(stored.vntYPTI[0], d.expPTI);
        EXPECT_DOUBLE_EQ(stored.vntYTaxRate[0], d.expTax);
        EXPECT_DOUBLE_EQ(stored.vntYComEquity[0], d.expEquity);
    }
}

TEST(DataFileMerge, QuartersAreAlignedByTheirDates)
{
    const QDateTime storedDate = dataFileDay(2024, 6, 30);
    struct Case
    {
        const char *what;
        QDateTime fileDate;
        bool full;
        // Expected stored quarter i as "s<k>" (stored element k) or "f<k>"
        // (file element k), for i = 0, 1, 2, 3, 35; and the date after.
        QStringList expected;
        QDateTime dateAfter;
    };
    const Case cases[] = {
        {"two quarters newer", dataFileDay(2024, 12, 31), false, {"f0", "f1", "s0", "s1", "s33"}, dataFileDay(2024, 12, 31)},
        {"same quarter, new info", dataFileDay(2024, 6, 30), false, {"s0", "s1", "s2", "s3", "s35"}, storedDate},
        {"same quarter, full", dataFileDay(2024, 6, 30), true, {"f0", "f1", "f2", "f3", "f35"}, storedDate},
        // An older file puts its quarters where they belong; the newer
        // stored quarters are not touched.
        {"three quarters older, full", dataFileDay(2023, 9, 30), true, {"s0", "s1", "s2", "f0", "f32"}, storedDate},
        // A file a whole history newer replaces the quarters and the date.
        {"forty quarters newer", dataFileDay(2034, 6, 30), false, {"f0", "f1", "f2", "f3", "f35"}, dataFileDay(2034, 6, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZRDCompany stored, file;
        stored.datLatestQData = storedDate;
        file.datLatestQData = c.fileDate;
        stored.vntQSales = numbered(36, 100);
        file.vntQSales = numbered(36, 500);
        MergeQuarterlyData(file, stored, c.full, enumDataFile::idZRD);
        const int indexes[] = {0, 1, 2, 3, 35};
        for (int j = 0; j < 5; ++j) {
            const QString e = c.expected[j];
            const double want = (e[0] == u's' ? 100 : 500) + e.mid(1).toInt();
            EXPECT_EQ(stored.vntQSales[indexes[j]], want) << "quarter " << indexes[j];
        }
        EXPECT_EQ(stored.datLatestQData, c.dateAfter);
    }
}

TEST(DataFileMerge, QuarterlyDerivedFiguresAndEndingDate)
{
    ZRDCompany stored, file;
    stored.datLatestQData = file.datLatestQData = dataFileDay(2024, 6, 30);
    stored.datLatestQEnding = dataFileDay(2024, 6, 30);
    file.datLatestQEnding = dataFileDay(2024, 3, 31); // older: the stored one stays
    file.vntQNetInc[2] = 75;
    file.vntQTaxRate[2] = 25;
    file.vntQExDiv[2] = dataFileDay(2024, 1, 15);
    MergeQuarterlyData(file, stored, false, enumDataFile::idZRD);
    EXPECT_DOUBLE_EQ(stored.vntQPTI[2], 100);
    EXPECT_DOUBLE_EQ(stored.vntQTaxRate[2], 25);
    EXPECT_EQ(stored.vntQExDiv[2], dataFileDay(2024, 1, 15));
    EXPECT_EQ(stored.datLatestQEnding, dataFileDay(2024, 6, 30));
    file.datLatestQEnding = dataFileDay(2024, 9, 30);
    MergeQuarterlyData(file, stored, false, enumDataFile::idZRD);
    EXPECT_EQ(stored.datLatestQEnding, dataFileDay(2024, 9, 30));
}

TEST(DataFileMerge, MonthsAreAlignedByTheirDates)
{
    struct Case
    {
        const char *what;
        QDateTime fileDate;
        bool full;
        double month0, month3, month71;
        QDateTime dateAfter;
    };
    const QDateTime storedDate = dataFileDay(2024, 6, 30);
    const Case cases[] = {
        {"three months older, new info", dataFileDay(2024, 3, 31), false, 100, 500, 171, storedDate},
        {"three months newer", dataFileDay(2024, 9, 30), false, 500, 100, 168, dataFileDay(2024, 9, 30)},
        {"eighty months newer", dataFileDay(2031, 2, 28), false, 500, 503, 571, dataFileDay(2031, 2, 28)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZRDCompany stored, file;
        stored.datLatestMData = storedDate;
        file.datLatestMData = c.fileDate;
        stored.vntMPrice = numbered(72, 100);
        stored.vntMPrice[3] = 0; // an empty stored month takes the older file's
        file.vntMPrice = numbered(72, 500);
        MergeMonthlyPrices(file, stored, c.full, enumDataFile::idZRD);
        EXPECT_EQ(stored.vntMPrice[0], c.month0);
        EXPECT_EQ(stored.vntMPrice[3], c.month3);
        EXPECT_EQ(stored.vntMPrice[71], c.month71);
        EXPECT_EQ(stored.datLatestMData, c.dateAfter);
    }
}

TEST(DataFileMerge, PriceAndItsDateMoveTogether)
{
    struct Case
    {
        const char *what;
        QDateTime fileUpdated;
        float storedPrice, storedPE;
        float price, pe;
        QDateTime updatedAfter;
    };
    const QDateTime storedUpdated = dataFileDay(2024, 6, 30);
    const Case cases[] = {
        {"a day newer", dataFileDay(2024, 7, 1), 10, 20, 15, 30, dataFileDay(2024, 7, 1)},
        {"a day newer, no stored price", dataFileDay(2024, 7, 1), 0, 20, 15, 0, dataFileDay(2024, 7, 1)},
        {"same day", storedUpdated, 10, 20, 10, 20, storedUpdated},
        // The kept price never gets the file's older date.
        {"older", dataFileDay(2024, 1, 2), 10, 20, 10, 20, storedUpdated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZRDCompany stored, file;
        stored.datDataUpdated = storedUpdated;
        stored.sngCurPrice = c.storedPrice;
        stored.sngCurPE = c.storedPE;
        file.datDataUpdated = c.fileUpdated;
        file.sngCurPrice = 15;
        MergeCompanyFields(file, stored, false, QString(), enumDataFile::idKDF);
        EXPECT_FLOAT_EQ(stored.sngCurPrice, c.price);
        EXPECT_FLOAT_EQ(stored.sngCurPE, c.pe);
        EXPECT_EQ(stored.datDataUpdated, c.updatedAfter);
    }
}

TEST(DataFileMerge, CompanyFieldsTextsAndNotes)
{
    ZRDCompany stored, file;
    stored.strAddress1 = QStringLiteral("1 Main St");
    stored.strVLPage = QStringLiteral("123");
    stored.sngHighPrice52W = 50;
    stored.strNotes = QStringLiteral("Own words.");
    file.sngHighPrice52W = 40;
    file.sngBeta = 1.2f;
    file.intLastFY = 2025;
    file.datLastFY = dataFileDay(2025, 12, 31);
    file.datDataCreated = dataFileDay(2026, 1, 5);
    MergeCompanyFields(file, stored, false, QStringLiteral("EPS Next Yr Est: 2.00"), enumDataFile::idKDF);
    EXPECT_EQ(stored.strAddress1, QStringLiteral("1 Main St"));
    EXPECT_TRUE(stored.strVLPage.isEmpty());
    EXPECT_FLOAT_EQ(stored.sngHighPrice52W, 40);
    EXPECT_FLOAT_EQ(stored.sngBeta, 1.2f);
    EXPECT_EQ(stored.intLastFY, 2025);
    EXPECT_EQ(stored.datLastFY, dataFileDay(2025, 12, 31));
    EXPECT_EQ(stored.datDataCreated, dataFileDay(2026, 1, 5));
    EXPECT_EQ(stored.strNotes, QStringLiteral("Own words. EPS Next Yr Est: 2.00"));
    // The same note in another case is not appended again.
    MergeCompanyFields(file, stored, false, QStringLiteral("eps next yr est: 2.00"), enumDataFile::idKDF);
    EXPECT_EQ(stored.strNotes, QStringLiteral("Own words. EPS Next Yr Est: 2.00"));
}

TEST(DataFileMerge, OneYearShiftKeepsEverySeriesLength)
{
    ZRDCompany stored;
    stored.vntYEPS = numbered(10, 1);
    stored.vntJPrefProc = std::make_shared<ZRDJPrefProc>();
    stored.vntJPrefProc->vntStrikeTaxRate = QVector<bool>(10, false);
    stored.vntJPrefProc->vntStrikeTaxRate[7] = true;
    stored.vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    stored.vntJAnalysis->vntStrikeROE[0] = true;
    stored.vntJGraph = std::make_shared<ZRDJGraph>();
    stored.vntJGraph->vntStrike[8] = true;
    stored.vntJVNL = std::make_shared<ZRDJCheckList>();
    stored.vntJVNL->vntStrikePELow[4] = true;
    stored.intLatestFYNFY = 2026;
    stored.vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
    stored.sngEPSProjGrRate = 0.12f;
    stored.vntJAnalysis->sngProjAvgPEHigh = 20;
    stored.vntJAnalysis->sngProjPriceLow = 30;

    ShiftOneYear(stored);

    EXPECT_EQ(stored.vntYEPS, (QVector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(stored.vntJPrefProc->vntStrikeTaxRate.size(), 10);
    EXPECT_TRUE(stored.vntJPrefProc->vntStrikeTaxRate[8]);
    EXPECT_FALSE(stored.vntJPrefProc->vntStrikeTaxRate[7]);
    EXPECT_EQ(stored.vntJAnalysis->vntStrikeROE, (QVector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(stored.vntJGraph->vntStrike[9]);
    EXPECT_EQ(stored.vntJVNL->vntStrikePELow, QVector<bool>(5, false));
    // As a data entry's new year the guide's rows keep their years; unlike
    // it, the study's judgement stays as the user made it.
    EXPECT_EQ(stored.intLatestFYNFY, 2027);
    EXPECT_EQ(stored.vntJFYN->vntHiPE, (QVector<double>{0, 20.5, 20.2, 19.9, 19.6}));
    EXPECT_EQ(stored.sngEPSProjGrRate, 0.12f);
    EXPECT_EQ(stored.vntJAnalysis->sngProjAvgPEHigh, 20.0f);
    EXPECT_EQ(stored.vntJAnalysis->sngProjPriceLow, 30.0f);
}

// A file of the same fiscal year that dates its end otherwise (the year
// 2025 now closing on Jan 31, 2026) names the years anew and adds none:
// the guide keeps its place beside its start. A file of the next year is
// the year move above; its date follows the move.
TEST(DataFileMerge, TheSameYearDatedAnewKeepsTheGuideBesideItsStart)
{
    for (const int beyond : {0, 1}) {
        SCOPED_TRACE(beyond);
        ZRDCompany stored;
        stored.intLastFY = 2025;
        stored.datLastFY = dataFileDay(2025, 12, 31);
        stored.intLatestFYNFY = 2026 + beyond;
        stored.vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
        ZRDCompany file;
        file.intLastFY = 2025;
        file.datLastFY = dataFileDay(2026, 1, 31);
        MergeCompanyFields(file, stored, false, QString(), enumDataFile::idKDF);
        EXPECT_EQ(stored.datLastFY, dataFileDay(2026, 1, 31));
        EXPECT_EQ(stored.intLatestFYNFY, 2027 + beyond);
        EXPECT_EQ(stored.vntJFYN->vntHiPE, (QVector<double>{20.5, 20.2, 19.9, 19.6, 19.3}));

        ZRDCompany nextYear = stored;
        nextYear.datLastFY = dataFileDay(2025, 12, 31);
        nextYear.intLatestFYNFY = 2026 + beyond;
        file.intLastFY = 2026;
        file.datLastFY = dataFileDay(2026, 12, 31);
        ShiftOneYear(nextYear);
        MergeCompanyFields(file, nextYear, false, QString(), enumDataFile::idKDF);
        EXPECT_EQ(nextYear.intLastFY, 2026);
        EXPECT_EQ(nextYear.intLatestFYNFY, 2027 + beyond);
    }
}

namespace {

// What a stored company holds in a field that a format has no line for.
QVariant keptMarker(const QMetaProperty &property)
{
    switch (property.typeId()) {
    case QMetaType::Float:
        return QVariant::fromValue(2.36f);
    case QMetaType::QString:
        return QStringLiteral("kept ") + QString::fromLatin1(property.name());
    case QMetaType::QDateTime:
        return dataFileDay(2020, 1, 2);
    default:
        return QVariant();
    }
}

// The scalar fields a format does not carry (no line, or another field's).
QList<QMetaProperty> uncarriedScalars(enumDataFile format)
{
    QList<QMetaProperty> out;
    const QMetaObject &meta = ZRDCompany::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const ExchangeCarriage::Kind kind = ExchangeCarriage::Of(format, property.name());
        if ((kind == ExchangeCarriage::Kind::None || kind == ExchangeCarriage::Kind::OtherLine)
            && keptMarker(property).isValid())
            out << property;
    }
    return out;
}

} // namespace

// A data file of either format, Full update or New info only, of the same
// fiscal year or the next: a field the file's format has no line for keeps
// what the stored company holds (the four-quarter EPS the user typed, the
// Value Line timeliness that a KDF file cannot tell from the safety rank),
// and so do the quarters and months beyond the ones the format carries. The
// four-quarter EPS follows new quarters only when the latest four are whole.
TEST(DataFileMerge, AFieldTheFileFormatDoesNotCarryIsNeverTakenFromIt)
{
    const ZRDFixedClock clock{QDate(2026, 3, 4)};
    DataFileDatabase db;
    struct Case
    {
        const char *what;
        enumDataFile format;
        bool full;
        bool nextYear;
        double newLatestQuarter; // EPS of the file's new latest quarter (next year only)
        float latestQEPS;        // the stored four-quarter EPS after the merge
    };
    const Case cases[] = {
        {"KDF, same year, full", enumDataFile::idKDF, true, false, 0, 2.36f},
        {"KDF, same year, new info only", enumDataFile::idKDF, false, false, 0, 2.36f},
        {"KDF, next year, full, its latest quarter empty", enumDataFile::idKDF, true, true, 0, 2.36f},
        {"KDF, next year, new info only, its latest quarter empty", enumDataFile::idKDF, false, true, 0, 2.36f},
        {"KDF, next year, full, four whole quarters", enumDataFile::idKDF, true, true, 0.70,
         0.70f + 0.61f + 0.62f + 0.63f},
        {"KDF, next year, new info only, four whole quarters", enumDataFile::idKDF, false, true, 0.70,
         0.70f + 0.61f + 0.62f + 0.63f},
        // The own format carries the figure: the file's own is taken.
        {"SDF, same year, full", enumDataFile::idZRD, true, false, 0, 2.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Stored: the year 2025 with its latest quarter ending Dec 2025 at
        // index 4, as a data file's read leaves it, every quarter and month
        // filled, and the user's own four-quarter EPS.
        ZRDCompany stored = dataFileCompany(QStringLiteral("ACME CORP"), QStringLiteral("ACME"), 2025, 2.4, 2.2);
        stored.datLatestQData = dataFileDay(2026, 12, 31);
        stored.datLatestMData = dataFileDay(2026, 12, 31);
        for (int k = 4; k < ZRDCompany::QuarterCount; ++k) {
            stored.vntQEPS[k] = 0.60 + 0.01 * (k - 4);
            stored.vntQSales[k] = 100 + k;
            stored.vntQExDiv[k] = dataFileDay(2025, 11, 1).addMonths(-3 * (k - 4));
        }
        for (int k = 0; k < ZRDCompany::MonthCount; ++k)
            stored.vntMPrice[k] = 30 + k;
        for (const QMetaProperty &property : uncarriedScalars(c.format))
            property.writeOnGadget(&stored, keptMarker(property));

        // The file: the same company a year on when asked, its quarters the
        // stored ones moved by the year, its own sales, prices, ranks and
        // four-quarter EPS.
        const int fy = c.nextYear ? 2026 : 2025;
        ZRDCompany written = dataFileCompany(QStringLiteral("ACME CORP"), QStringLiteral("ACME"), fy,
                                             c.nextYear ? 2.7 : 2.4, c.nextYear ? 2.4 : 2.2);
        // A KDF file's read dates the newest month itself; the own format
        // keeps the date it is given.
        written.datDataUpdated = dataFileDay(fy + 1, 1, 15);
        written.datLatestMData = c.format == enumDataFile::idKDF ? written.datDataUpdated : dataFileDay(fy + 1, 12, 31);
        written.datLatestQData = dataFileDay(fy + 1, 12, 31); // the latest quarter at index 4
        const int moved = c.nextYear ? 4 : 0;
        for (int k = 4; k < 24; ++k) {
            written.vntQEPS[k] = k < 4 + moved ? 0 : stored.vntQEPS[k - moved];
            written.vntQSales[k] = 500 + k;
        }
        if (c.nextYear) {
            written.vntQEPS[4] = c.newLatestQuarter;
            for (int k = 1; k < 4; ++k)
                written.vntQEPS[4 + k] = 0.60 + 0.01 * k; // the quarters of the year before it
        }
        for (int k = 0; k < ZRDCompany::MonthCount; ++k)
            written.vntMPrice[k] = 80 + k;
        written.sngLatestQEPS = 2.5f;
        written.strVLTimeliness = QStringLiteral("1");
        written.strVLSafety = QStringLiteral("3");
        written.strCity = QStringLiteral("Elsewhere");
        written.strNotes = QStringLiteral("The file's notes");
        const QString path = db.dir.filePath(c.format == enumDataFile::idKDF ? "ACME.KDF" : "ACME.SDF");
        ZRDCompany imported;
        if (c.format == enumDataFile::idKDF) {
            ASSERT_TRUE(db.loader.KDF_Update(written, path));
            ASSERT_TRUE(db.loader.KDF_Get(path, imported));
        } else {
            ASSERT_TRUE(db.loader.ZRD_Update(written, path));
            ASSERT_TRUE(db.loader.ZRD_Get(path, imported));
        }

        const ZRDCompany before = stored;
        if (c.nextYear)
            ShiftOneYear(stored);
        MergeCompanyFields(imported, stored, c.full, QString(), c.format);

        for (const QMetaProperty &property : uncarriedScalars(c.format)) {
            if (QByteArray(property.name()) != "sngLatestQEPS")
                EXPECT_EQ(property.readOnGadget(&stored), keptMarker(property)) << property.name();
        }
        EXPECT_NEAR(stored.sngLatestQEPS, c.latestQEPS, 1e-5);
        EXPECT_EQ(stored.strVLSafety, QStringLiteral("3"));

        // Quarters and months: the file's where its format has a line for
        // them (the stored one where New info only finds one), the stored
        // ones, moved with the file's newer dates, everywhere else.
        const qint64 quarterShift = vb::dateDiff(QStringLiteral("q"), before.datLatestQData, stored.datLatestQData);
        const qint64 monthShift = vb::dateDiff(QStringLiteral("m"), before.datLatestMData, stored.datLatestMData);
        const ExchangeCarriage::Span quarters =
            ExchangeCarriage::CarriedElements(c.format, &ZRDCompany::vntQSales, imported);
        const ExchangeCarriage::Span months =
            ExchangeCarriage::CarriedElements(c.format, &ZRDCompany::vntMPrice, imported);
        for (int k = 0; k < ZRDCompany::QuarterCount; ++k) {
            const double old = vb::at(before.vntQSales, k - quarterShift, 0.0);
            const double want = quarters.contains(k) && (c.full || old == 0) ? imported.vntQSales[k] : old;
            EXPECT_EQ(stored.vntQSales[k], want) << "quarter " << k;
            const QDateTime oldDate = vb::at(before.vntQExDiv, k - quarterShift, QDateTime());
            if (!quarters.contains(k))
                EXPECT_EQ(stored.vntQExDiv[k], oldDate) << "ex-dividend date " << k;
        }
        for (int k = 0; k < ZRDCompany::MonthCount; ++k) {
            const double old = vb::at(before.vntMPrice, k - monthShift, 0.0);
            const double want = months.contains(k) && (c.full || old == 0) ? imported.vntMPrice[k] : old;
            EXPECT_EQ(stored.vntMPrice[k], want) << "month " << k;
        }
        if (c.format == enumDataFile::idKDF) {
            // What the format carries is what the save names as lost.
            EXPECT_EQ(quarters.first, 4);
            EXPECT_EQ(quarters.count, 20);
            EXPECT_EQ(months.count, 60);
        }
    }
}
