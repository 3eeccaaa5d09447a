// Timings of the two exchange formats over one full company study: the
// company written to file content and read back from it, and the same
// through a file on disk.

#include "LineFile.h"
#include "ZRDCompany.h"
#include "mdlKDF.h"
#include "mdlZRD.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

ZRDCompanyPtr fullStudy()
{
    auto company = std::make_shared<ZRDCompany>();
    ZRDCompany &c = *company;
    c.strName = QStringLiteral("Caf\u00e9 Holdings \u20ac Incorporated");
    c.strSymbol = QStringLiteral("CAFE");
    c.strExchange = QStringLiteral("NYSE");
    c.strSector = QStringLiteral("Consumer Staples");
    c.strIndustry = QStringLiteral("Beverages");
    c.strDataSource = QStringLiteral("Value Line");
    c.strAddress1 = QStringLiteral("1 Main Street");
    c.strNotes = QString(QStringLiteral("A note on the study, with a second line.\r\n")).repeated(20);
    c.datLatestQEnding = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    c.datLatestQData = QDateTime(QDate(2025, 3, 31), QTime(0, 0));
    c.sngCurPrice = 48.25f;
    c.sngCSO = 120.5f;
    c.sngACS = 124.75f;
    for (int k = 0; k < ZRDCompany::YearCount; ++k) {
        c.vntYSales[k] = 1234.5 + 97.25 * k;
        c.vntYPTI[k] = 181.75 + 13.5 * k;
        c.vntYNetInc[k] = 115.25 + 9.5 * k;
        c.vntYEPS[k] = 2.31 + 0.17 * k;
        c.vntYDiv[k] = 0.82 + 0.03 * k;
        c.vntYHigh[k] = 51.5 + k;
        c.vntYLow[k] = 33.25 + k;
        c.vntYTaxRate[k] = 36.5;
        c.vntYBookVal[k] = 14.125 + k;
        c.vntYShareOust[k] = 120.5;
        c.vntYComEquity[k] = 1702.06 + k;
        c.vntYCashFlow[k] = 3.15 + k;
        c.vntYLongTDebt[k] = 410.5 - k;
    }
    for (int k = 0; k < ZRDCompany::QuarterCount; ++k) {
        c.vntQSales[k] = 310.25 + k;
        c.vntQEPS[k] = 0.61 + 0.01 * k;
        c.vntQPTI[k] = 45.5 + k;
        c.vntQNetInc[k] = 29.75 + k;
        c.vntQDiv[k] = 0.21;
        c.vntQCSO[k] = 120.5;
        c.vntQTaxRate[k] = 36.5;
        c.vntQDeprec[k] = 12.125;
        c.vntQExDiv[k] = QDateTime(QDate(2024, 3, 15).addMonths(-3 * k), QTime(0, 0));
    }
    for (int k = 0; k < ZRDCompany::MonthCount; ++k)
        c.vntMPrice[k] = 41.5 + (k % 12) * 0.75;
    c.vntJAssessment = std::make_shared<ZRDJAssessment>();
    c.vntJAnalysis->sngProjPriceLow = 31.5f;
    c.vntJAnalysis->strTrendROE = QStringLiteral("Up");
    c.vntJKDR->strKDR1a = QStringLiteral("An answer of the report form.");
    c.vntJVNL->strReason = QStringLiteral("Steady growth at a fair price.");
    for (int i = 0; i < 5; ++i)
        c.vntJFYN->vntHiPE[i] = 22.5 + i;
    return company;
}

void BM_SdfWrite(benchmark::State &state)
{
    const ZRDCompanyPtr company = fullStudy();
    for (auto _ : state)
        benchmark::DoNotOptimize(LineFile::encode(mdlZRD::WriteZRD(*company)));
}
BENCHMARK(BM_SdfWrite)->Unit(benchmark::kMicrosecond);

void BM_SdfRead(benchmark::State &state)
{
    const QByteArray bytes = LineFile::encode(mdlZRD::WriteZRD(*fullStudy()));
    ZRDCompany company;
    for (auto _ : state) {
        QStringList lines;
        LineFile::decode(bytes, lines);
        benchmark::DoNotOptimize(mdlZRD::ReadZRD(lines, company));
    }
}
BENCHMARK(BM_SdfRead)->Unit(benchmark::kMicrosecond);

void BM_KdfWrite(benchmark::State &state)
{
    const ZRDCompanyPtr company = fullStudy();
    for (auto _ : state)
        benchmark::DoNotOptimize(LineFile::encode(mdlKDF::WriteKDF(*company, company->strIndustry, "0")));
}
BENCHMARK(BM_KdfWrite)->Unit(benchmark::kMicrosecond);

void BM_KdfRead(benchmark::State &state)
{
    const ZRDCompanyPtr study = fullStudy();
    const QByteArray bytes = LineFile::encode(mdlKDF::WriteKDF(*study, study->strIndustry, "0"));
    ZRDCompany company;
    for (auto _ : state) {
        QStringList lines;
        LineFile::decode(bytes, lines);
        benchmark::DoNotOptimize(mdlKDF::ReadKDF(lines, company));
    }
}
BENCHMARK(BM_KdfRead)->Unit(benchmark::kMicrosecond);

// Through the disk: the atomic replace of the writer costs a file sync.
void BM_SdfFileRoundTrip(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("study.sdf"));
    const ZRDCompanyPtr study = fullStudy();
    ZRDCompany company;
    for (auto _ : state) {
        LineFile::write(path, mdlZRD::WriteZRD(*study));
        QStringList lines;
        LineFile::read(path, lines);
        benchmark::DoNotOptimize(mdlZRD::ReadZRD(lines, company));
    }
}
BENCHMARK(BM_SdfFileRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace
