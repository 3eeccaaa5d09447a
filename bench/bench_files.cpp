// Timings of the two exchange formats over one full company study: the
// company written to file content and read back from it, and the same
// through a file on disk. Each one runs beside a raw baseline that moves
// the same bytes without understanding them (splitting the content into
// lines, joining ready lines into one buffer, writing and reading the file),
// and the program ends with the ratio of each pair.

#include "LineFile.h"
#include "ZRDCompany.h"
#include "mdlKDF.h"
#include "mdlZRD.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

QByteArray sdfBytes()
{
    return LineFile::encode(mdlZRD::WriteZRD(*fullStudy()));
}

QByteArray kdfBytes()
{
    const ZRDCompanyPtr study = fullStudy();
    return LineFile::encode(mdlKDF::WriteKDF(*study, study->strIndustry, QStringLiteral("0")));
}

// Baseline of a read: the content cut into its lines, nothing decoded.
std::vector<std::string_view> splitRaw(const QByteArray &bytes)
{
    std::vector<std::string_view> lines;
    lines.reserve(1024);
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *stop = eol ? eol : end;
        lines.emplace_back(p, size_t(stop - p - (stop > p && stop[-1] == '\r' ? 1 : 0)));
        p = eol ? eol + 1 : end;
    }
    return lines;
}

// Baseline of a write: ready lines joined into one buffer of the file's size.
QByteArray joinRaw(const std::vector<std::string_view> &lines, qsizetype size)
{
    QByteArray out;
    out.reserve(size);
    for (std::string_view line : lines) {
        out.append(line.data(), qsizetype(line.size()));
        out.append("\r\n", 2);
    }
    return out;
}

void BM_SdfRead(benchmark::State &state)
{
    const QByteArray bytes = sdfBytes();
    ZRDCompany company;
    for (auto _ : state) {
        FileLines lines;
        LineFile::decode(bytes, lines);
        benchmark::DoNotOptimize(mdlZRD::ReadZRD(lines, company));
    }
}
BENCHMARK(BM_SdfRead)->Unit(benchmark::kMicrosecond);

void BM_SdfRead_Baseline(benchmark::State &state)
{
    const QByteArray bytes = sdfBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(splitRaw(bytes));
}
BENCHMARK(BM_SdfRead_Baseline)->Unit(benchmark::kMicrosecond);

void BM_SdfWrite(benchmark::State &state)
{
    const ZRDCompanyPtr company = fullStudy();
    for (auto _ : state)
        benchmark::DoNotOptimize(LineFile::encode(mdlZRD::WriteZRD(*company)));
}
BENCHMARK(BM_SdfWrite)->Unit(benchmark::kMicrosecond);

void BM_SdfWrite_Baseline(benchmark::State &state)
{
    const QByteArray bytes = sdfBytes();
    const std::vector<std::string_view> lines = splitRaw(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(joinRaw(lines, bytes.size()));
}
BENCHMARK(BM_SdfWrite_Baseline)->Unit(benchmark::kMicrosecond);

void BM_KdfRead(benchmark::State &state)
{
    const QByteArray bytes = kdfBytes();
    ZRDCompany company;
    for (auto _ : state) {
        FileLines lines;
        LineFile::decode(bytes, lines);
        benchmark::DoNotOptimize(mdlKDF::ReadKDF(lines, company));
    }
}
BENCHMARK(BM_KdfRead)->Unit(benchmark::kMicrosecond);

void BM_KdfRead_Baseline(benchmark::State &state)
{
    const QByteArray bytes = kdfBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(splitRaw(bytes));
}
BENCHMARK(BM_KdfRead_Baseline)->Unit(benchmark::kMicrosecond);

void BM_KdfWrite(benchmark::State &state)
{
    const ZRDCompanyPtr company = fullStudy();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LineFile::encode(mdlKDF::WriteKDF(*company, company->strIndustry, QStringLiteral("0"))));
}
BENCHMARK(BM_KdfWrite)->Unit(benchmark::kMicrosecond);

void BM_KdfWrite_Baseline(benchmark::State &state)
{
    const QByteArray bytes = kdfBytes();
    const std::vector<std::string_view> lines = splitRaw(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(joinRaw(lines, bytes.size()));
}
BENCHMARK(BM_KdfWrite_Baseline)->Unit(benchmark::kMicrosecond);

// Through the disk: the atomic replace of the writer costs a file sync.
void BM_SdfFileRoundTrip(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("study.sdf"));
    const ZRDCompanyPtr study = fullStudy();
    ZRDCompany company;
    for (auto _ : state) {
        LineFile::write(path, mdlZRD::WriteZRD(*study));
        FileLines lines;
        LineFile::read(path, lines);
        benchmark::DoNotOptimize(mdlZRD::ReadZRD(lines, company));
    }
}
BENCHMARK(BM_SdfFileRoundTrip)->Unit(benchmark::kMicrosecond);

// The same bytes replaced atomically and read back, as the writer does.
void BM_SdfFileRoundTrip_Baseline(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("study.sdf"));
    const QByteArray bytes = sdfBytes();
    for (auto _ : state) {
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.commit();
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(splitRaw(in.readAll()));
    }
}
BENCHMARK(BM_SdfFileRoundTrip_Baseline)->Unit(benchmark::kMicrosecond);

// Passes every run on to the console and keeps its time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // One time per benchmark: the median when runs are repeated.
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char **argv)
{
    // As the program does at start: the system zone named once, so that
    // local dates are not re-read from the zone file at every conversion.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &[name, median] : reporter.medians)
        reporter.times[name] = median;
    std::printf("\n%-22s %12s %12s %8s\n", "pair", "time (us)", "raw (us)", "ratio");
    for (const auto &[name, time] : reporter.times) {
        const auto baseline = reporter.times.find(name + "_Baseline");
        if (baseline == reporter.times.end() || baseline->second <= 0)
            continue;
        std::printf("%-22s %12.2f %12.2f %8.1f\n", name.c_str(), time, baseline->second, time / baseline->second);
    }
    return 0;
}
