// Timings of the open panel's lists with 10,000 companies: filling the
// database list from the host's rows, sorting it by a clicked column, and
// filling the member-service list from its index file. Each should stay
// well under 100 ms.

#include "ZRDOpen.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Companies = 10000;

QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_open";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

// The host's rows: name, symbol, industry, date last studied, id; field
// first, in name order as the host delivers them.
ZRDOpen::RowData companyRows()
{
    ZRDOpen::RowData data(5);
    for (auto &column : data)
        column.reserve(Companies);
    for (int r = 0; r < Companies; ++r) {
        data[0].append(QStringLiteral("Company %1 Holdings").arg(r, 5, 10, QLatin1Char('0')));
        data[1].append(QStringLiteral("S%1").arg((r * 7919) % Companies));
        data[2].append(QStringLiteral("Industry %1").arg(r % 97));
        data[3].append(QDateTime(QDate(2020, 1, 1).addDays((r * 37) % 1500), QTime(0, 0)));
        data[4].append(r + 1);
    }
    return data;
}

const QStringList captions{QStringLiteral("Company"), QStringLiteral("Symbol"), QStringLiteral("Industry"),
                           QStringLiteral("Updated"), QStringLiteral("CompanyID")};

void clickHeader(QTableView *grid, int column)
{
    // What a click on the column's header hands to the panel.
    emit grid->horizontalHeader()->sectionClicked(column);
}

void BM_FillDatabaseList(benchmark::State &state)
{
    app();
    ZRDOpen panel;
    panel.resize(800, 600);
    panel.show();
    const ZRDOpen::RowData rows = companyRows();
    for (auto _ : state) {
        panel.PopulateCompanyList(rows, captions);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FillDatabaseList)->Unit(benchmark::kMillisecond);

void BM_FillAndSortDatabaseList(benchmark::State &state)
{
    app();
    ZRDOpen panel;
    panel.resize(800, 600);
    panel.show();
    auto *grid = panel.findChild<QTableView *>(QStringLiteral("lstSelection"));
    const ZRDOpen::RowData rows = companyRows();
    int column = 0;
    for (auto _ : state) {
        panel.PopulateCompanyList(rows, captions);
        clickHeader(grid, 1 + column % 3); // symbol, industry, date in turn
        QApplication::processEvents();
        ++column;
    }
}
BENCHMARK(BM_FillAndSortDatabaseList)->Unit(benchmark::kMillisecond);

void BM_FillServiceList(benchmark::State &state)
{
    app();
    QTemporaryDir dir;
    QByteArray text;
    for (int r = 0; r < Companies; ++r)
        text += QStringLiteral("S%1\tCompany %2\tIndustry %3\tNYSE\r\n").arg(r).arg(r).arg(r % 97).toLatin1();
    QFile file(dir.filePath(QStringLiteral("symbolIndex.txt")));
    if (!file.open(QIODevice::WriteOnly))
        state.SkipWithError("cannot write the index");
    file.write(text);
    file.close();
    ZRDOpen panel;
    panel.setKUDSavePath(dir.path() + QLatin1Char('/'));
    panel.resize(800, 600);
    panel.show();
    for (auto _ : state) {
        panel.PopulateKUDCompanyList(QStringLiteral("symbolindex.txt"), 1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FillServiceList)->Unit(benchmark::kMillisecond);

} // namespace
