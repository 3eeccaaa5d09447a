// Opening the full data-entry window on a company with every array filled:
// the window is built, the company loaded, the first page shown and the
// events processed, as the host does before the user sees it. The raw
// baseline does the same physical work with plain widgets: a dialog with a
// tab widget holding as many line edits as the data-entry control has,
// filled with the texts the control shows. The ratio of the fastest runs is
// printed at the end.

#include "ZRDCompany.h"
#include "ZRDDataEntry.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

// The offscreen platform warns on every dialog shown; printing that would
// be timed with the work.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_dataentry";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static QApplication instance(argc, argv);
    return instance;
}

// Every yearly, quarterly and company field holds a value.
ZRDCompanyPtr fullCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Consolidated Precision Instruments Holdings");
    c->strSymbol = QStringLiteral("CPIH");
    c->strExchange = QStringLiteral("NYSE");
    c->strIndustry = QStringLiteral("Industrial Machinery");
    c->strDataSource = QStringLiteral("Annual report");
    c->strAddress1 = QStringLiteral("100 Main Street");
    c->strCity = QStringLiteral("Springfield");
    c->strCountry = QStringLiteral("USA");
    c->strNotes = QStringLiteral("Quarterly figures from the filings.");
    c->sngCurPrice = 42.375f;
    c->sngHighPrice52W = 48.5f;
    c->sngLowPrice52W = 31.25f;
    c->sngCSO = 120.0f;
    c->sngACS = 124.0f;
    c->sngPrefStock = 2.0f;
    c->sngTotalDebt = 350.0f;
    c->sngTotalCap = 1200.0f;
    c->sngInsideOwnership = 0.125f;
    c->sngInstHoldings = 61.0f;
    c->sngEPSNextYearEst = 3.1f;
    c->intLastFY = 2023;
    c->datLastFY = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
    c->datLatestQEnding = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    c->datLatestQData = QDateTime(QDate(2025, 6, 30), QTime(0, 0));
    c->vntOption->intUnit = 6;
    for (int i = 0; i < ZRDCompany::YearCount; ++i) {
        c->vntYSales[i] = 2400.0 - 90 * i;
        c->vntYPTI[i] = 310.0 - 9 * i;
        c->vntYNetInc[i] = 230.0 - 7 * i;
        c->vntYBookVal[i] = 14.0 - 0.4 * i;
        c->vntYEPS[i] = 2.8 - 0.07 * i;
        c->vntYDiv[i] = 0.9 - 0.02 * i;
        c->vntYHigh[i] = 48.0 - i;
        c->vntYLow[i] = 30.0 - i;
        c->vntYShareOust[i] = 120.0 + i;
    }
    for (int i = 0; i < ZRDCompany::QuarterCount; ++i) {
        c->vntQSales[i] = 600.0 - 5 * i;
        c->vntQEPS[i] = 0.7 - 0.01 * i;
        c->vntQPTI[i] = 78.0 - 0.5 * i;
        c->vntQNetInc[i] = 58.0 - 0.4 * i;
    }
    return c;
}

// The host window's work before its modal wait: a fixed dialog around the
// control, the company handed over, the first page chosen, the display
// options set; then the events that show and paint it.
void openWindow(const ZRDCompanyPtr &company, std::vector<QString> *texts = nullptr)
{
    QDialog window;
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *control = new ZRDDataEntry(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    control->setObjCompany(company);
    control->setCurrentTab(ZRDDataEntry::toCompany);
    control->setFractionDisplay(false);
    control->setShadeColorLocked(ZRDDataEntry::DefaultShadeColor);
    control->setShadeColorQuarter(ZRDDataEntry::DefaultShadeColor);
    control->setShadeColorYear(ZRDDataEntry::DefaultShadeColor);
    control->setUserMode(1);
    control->setBlnDirty(false);
    control->setVisible(true);
    window.adjustSize();
    window.show();
    QApplication::processEvents();
    if (texts) {
        // Every page once, for the baseline's field count and texts.
        for (int tab = ZRDDataEntry::toCompany; tab <= ZRDDataEntry::toOptions; ++tab)
            control->setCurrentTab(tab);
        for (QLineEdit *e : control->findChildren<QLineEdit *>())
            texts->push_back(e->text());
    }
    window.hide();
}

const std::vector<QString> &controlTexts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        openWindow(fullCompany(), &t);
        return t;
    }();
    return texts;
}

void BM_OpenDataEntryWindow(benchmark::State &state)
{
    app();
    const ZRDCompanyPtr company = fullCompany();
    openWindow(company); // fonts and style warmed up, as in a running program
    for (auto _ : state)
        openWindow(company);
}
double fastest(const std::vector<double> &runs)
{
    return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end());
}

// On a shared machine the fastest of several runs is the steadiest figure.
BENCHMARK(BM_OpenDataEntryWindow)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", fastest);

void BM_OpenPlainTabDialog(benchmark::State &state)
{
    app();
    const std::vector<QString> &texts = controlTexts();
    state.counters["fields"] = double(texts.size());
    constexpr int Pages = 5;
    for (auto _ : state) {
        QDialog window;
        auto *tabs = new QTabWidget(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(tabs);
        QGridLayout *grids[Pages];
        for (int p = 0; p < Pages; ++p) {
            auto *page = new QWidget;
            grids[p] = new QGridLayout(page);
            tabs->addTab(page, QStringLiteral("Page %1").arg(p + 1));
        }
        const int perPage = int(texts.size() + Pages - 1) / Pages;
        for (size_t i = 0; i < texts.size(); ++i) {
            const int p = int(i) / perPage;
            auto *e = new QLineEdit(texts[i]);
            const int k = int(i) % perPage;
            grids[p]->addWidget(e, k / 10, k % 10);
        }
        window.show();
        QApplication::processEvents();
        window.hide();
    }
}
BENCHMARK(BM_OpenPlainTabDialog)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", fastest);

// Prints the window's time over the baseline's, from the two runs above.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min")
                continue;
            if (run.benchmark_name().find("BM_OpenDataEntryWindow") == 0) {
                m_window = run.GetAdjustedRealTime();
                m_windowCPU = run.GetAdjustedCPUTime();
            } else if (run.benchmark_name().find("BM_OpenPlainTabDialog") == 0) {
                m_baseline = run.GetAdjustedRealTime();
                m_baselineCPU = run.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // CPU time as well: on a busy machine the wall time also counts
        // the waits for a processor.
        if (m_window > 0 && m_baseline > 0 && m_windowCPU > 0 && m_baselineCPU > 0)
            std::printf("fastest runs, data-entry window / plain tab dialog: %.2f wall (%.2f ms / %.2f ms), "
                        "%.2f CPU (%.2f ms / %.2f ms)\n",
                        m_window / m_baseline, m_window, m_baseline, m_windowCPU / m_baselineCPU, m_windowCPU,
                        m_baselineCPU);
    }

private:
    double m_window = 0;
    double m_baseline = 0;
    double m_windowCPU = 0;
    double m_baselineCPU = 0;
};

} // namespace

int main(int argc, char **argv)
{
    app();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
