// Timings of the open panel with 10,000 companies: the open window made,
// filled, shown and run until idle (in turn with a bare dialog of a plain
// table over the same rows); the company list read from the database, filled
// and painted (paired with the same select read raw through SQLite, at 10,000
// and 100,000 companies); showing the database list from the typed list the
// loader reads (paired with a bare table view over the same columns), filling
// it from the generic rows, sorting it by a clicked column, and filling the
// member-service list from its index file; the save window on 10,000
// companies made, filled, shown and run until idle, in turn with the same
// bare dialog. Targets: the list of 10,000 read and shown within 3 times the
// raw select, the open and the save window each within 2 times the bare
// dialog.

#include "BenchCompany.h"
#include "BenchDrawing.h"
#include "BenchPairs.h"
#include "ZRDOpen.h"
#include "ZRDSave.h"

#include <QAbstractTableModel>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

#include <benchmark/benchmark.h>

namespace {

constexpr int Companies = 10000;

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

// The same companies as the loader's typed list hands them over: texts,
// the date as its stored ISO text, the id as a whole number.
ZRDListResult companyList()
{
    const ZRDOpen::RowData rows = companyRows();
    ZRDListResult list;
    const ZRDListColumn::Kind kinds[] = {ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Text,
                                         ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Date,
                                         ZRDListColumn::Kind::Integer};
    const char *names[] = {"Company", "Symbol", "Industry", "Updated", "CompanyID"};
    for (int c = 0; c < 5; ++c) {
        ZRDListColumn column;
        column.caption = QString::fromLatin1(names[c]);
        column.kind = kinds[c];
        column.reserve(Companies);
        for (const QVariant &v : rows[c]) {
            if (c == 3)
                column.appendText(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            else if (c == 4)
                column.appendInteger(v.toLongLong());
            else
                column.appendText(v.toString());
        }
        list.columns << column;
    }
    return list;
}

// The plainest model over the same columns: a cell's text made when the
// view asks for it, no kinds, no sorting, no panel around it.
class BareModel : public QAbstractTableModel
{
public:
    void setList(ZRDListResult list)
    {
        beginResetModel();
        m_list = std::move(list);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_list.rowCount());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_list.columnCount());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const ZRDListColumn &c = m_list.columns.at(index.column());
        if (c.kind == ZRDListColumn::Kind::Integer)
            return QString::number(c.integer(index.row()));
        return c.text(index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? m_list.columns.value(section).caption : QString::number(section + 1);
    }

private:
    ZRDListResult m_list;
};

const QStringList captions{QStringLiteral("Company"), QStringLiteral("Symbol"), QStringLiteral("Industry"),
                           QStringLiteral("Updated"), QStringLiteral("CompanyID")};

void clickHeader(QTableView *grid, int column)
{
    // What a click on the column's header hands to the panel.
    emit grid->horizontalHeader()->sectionClicked(column);
}

// The open dialog's list shown with 10,000 companies, from the moment the
// rows are read: handed to the panel and painted.
void BM_ShowTypedDatabaseList(benchmark::State &state)
{
    benchApp();
    ZRDOpen panel;
    panel.resize(800, 600);
    panel.show();
    const ZRDListResult list = companyList();
    for (auto _ : state) {
        panel.PopulateCompanyList(list);
        QApplication::processEvents();
        panel.repaint();
    }
}
BENCHMARK(BM_ShowTypedDatabaseList)->Unit(benchmark::kMillisecond);

void BM_ShowTypedDatabaseListRaw(benchmark::State &state)
{
    benchApp();
    QTableView view;
    BareModel model;
    view.setModel(&model);
    view.resize(800, 600);
    view.show();
    const ZRDListResult list = companyList();
    for (auto _ : state) {
        model.setList(list);
        QApplication::processEvents();
        view.repaint();
    }
}
BENCHMARK(BM_ShowTypedDatabaseListRaw)->Unit(benchmark::kMillisecond);

// Runs the event loop until it has nothing left to do: posted events,
// layouts, resizes and paints.
void runUntilIdle()
{
    QCoreApplication::sendPostedEvents();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// The size the open and save windows are designed for.
QSize designedSize(const QWidget &w)
{
    const double pixelsPerTwip = w.logicalDpiX() / 1440.0;
    return {qRound((7200 - 345) * pixelsPerTwip), qRound((5325 - 360) * pixelsPerTwip)};
}

// The bare dialog of the window timings: a plain table over the same rows
// and the two buttons, made, shown at the window's size and run until idle.
void showBareDialog(const ZRDListResult &list)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *view = new QTableView;
    BareModel model;
    view->setModel(&model);
    layout->addWidget(view);
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    dialog.resize(designedSize(dialog));
    model.setList(list);
    dialog.show();
    runUntilIdle();
}

// The open window as the program opens it on 10,000 companies: made, given
// the program's own column widths, handed the list, shown at its designed
// size and run until idle, then closed. Its raw baseline, a bare dialog (a
// plain table over the same rows and the two buttons) made, shown at the
// same size and run until idle, runs in turn with it in every iteration, so
// that both meet the same machine; the time is the window's, the counters
// give the dialog's and the ratio.
void BM_OpenWindowToIdle(benchmark::State &state)
{
    benchApp();
    const ZRDListResult list = companyList();
    const QString widths = QStringLiteral("23|6|17|6");
    using Clock = std::chrono::steady_clock;
    Clock::duration own{}, raw{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            ZRDOpen panel;
            panel.resize(designedSize(panel));
            panel.setDefaultColumnWidths(widths);
            panel.setColumnWidths(widths);
            panel.PopulateCompanyList(list);
            panel.show();
            runUntilIdle();
        }
        const auto t1 = Clock::now();
        showBareDialog(list);
        const auto t2 = Clock::now();
        own += t1 - t0;
        raw += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(raw).count() / double(state.iterations());
    state.counters["ratio"] = std::chrono::duration<double>(own).count() / std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_OpenWindowToIdle)->Unit(benchmark::kMillisecond)->UseManualTime();

// The save window as the program opens it for a company of a library of
// 10,000 (F12): made, the company's record chosen (a row in the middle of
// the list, which the list scrolls to), handed the list, given the
// program's own column widths, shown at its designed size and run until
// idle, then closed, in the order the program drives it; in turn with the
// bare dialog, as the open window.
void BM_SaveWindowToIdle(benchmark::State &state)
{
    benchApp();
    const ZRDListResult list = companyList();
    const QString widths = QStringLiteral("23|6|17|6");
    using Clock = std::chrono::steady_clock;
    Clock::duration own{}, raw{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            ZRDSave panel;
            panel.setCurrentView(ZRDSave::idSaveCompany);
            panel.setDefaultDBID(Companies / 2);
            panel.PopulateCompanyList(list);
            panel.setCurrentTab(ZRDSave::idTabCompanyDBList);
            panel.resize(designedSize(panel));
            panel.setDefaultColumnWidths(widths);
            panel.setColumnWidths(widths);
            panel.show();
            runUntilIdle();
        }
        const auto t1 = Clock::now();
        showBareDialog(list);
        const auto t2 = Clock::now();
        own += t1 - t0;
        raw += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(raw).count() / double(state.iterations());
    state.counters["ratio"] = std::chrono::duration<double>(own).count() / std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_SaveWindowToIdle)->Unit(benchmark::kMillisecond)->UseManualTime();

// The company list as the open window gets it: read from a library of
// state.range(0) companies, handed to the shown panel with the program's
// own widths, and painted.
void BM_ListReadAndShown(benchmark::State &state)
{
    benchApp();
    benchcompany::Database db;
    const int companies = int(state.range(0));
    benchcompany::fillCompanies(db.loader.database(), companies);
    const ZRDListQuery query = benchcompany::companyListQuery();
    ZRDOpen panel;
    panel.resize(designedSize(panel));
    panel.setDefaultColumnWidths(QStringLiteral("23|6|17|6"));
    panel.setColumnWidths(QStringLiteral("23|6|17|6"));
    panel.show();
    for (auto _ : state) {
        ZRDListResult list;
        if (!db.loader.Access_GetCompanies(query, list) || list.rowCount() != companies)
            state.SkipWithError("listing failed");
        panel.PopulateCompanyList(std::move(list));
        QApplication::processEvents();
        panel.repaint();
    }
}
BENCHMARK(BM_ListReadAndShown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same select read the plainest way, each column by its storage type
// into a QString or a number.
void BM_ListReadRaw(benchmark::State &state)
{
    benchcompany::Database db;
    const int companies = int(state.range(0));
    benchcompany::fillCompanies(db.loader.database(), companies);
    benchcompany::RawConnection raw(db.path(), db.loader.database());
    double sink = 0;
    for (auto _ : state) {
        if (benchcompany::readCompanyListRaw(raw, sink) != companies)
            state.SkipWithError("raw listing failed");
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ListReadRaw)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FillDatabaseList(benchmark::State &state)
{
    benchApp();
    ZRDOpen panel;
    panel.resize(800, 600);
    panel.show();
    const ZRDOpen::RowData rows = companyRows();
    for (auto _ : state) {
        panel.PopulateCompanyList(rows, captions);
        QApplication::processEvents();
        panel.repaint();
    }
}
BENCHMARK(BM_FillDatabaseList)->Unit(benchmark::kMillisecond);

void BM_FillAndSortDatabaseList(benchmark::State &state)
{
    benchApp();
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
    benchApp();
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
    // The list as the user sees it: its page is made when it is shown.
    panel.setCurrentTab(ZRDOpen::idTabCompanyZRDKUDData);
    panel.resize(800, 600);
    panel.show();
    for (auto _ : state) {
        panel.PopulateKUDCompanyList(QStringLiteral("symbolindex.txt"), 1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FillServiceList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchpairs::run(argc, argv,
                           {
                               {"open list of 10,000 shown / bare view", "BM_ShowTypedDatabaseList",
                                "BM_ShowTypedDatabaseListRaw", 1.3},
                               {"open list: generic rows / typed list", "BM_FillDatabaseList",
                                "BM_ShowTypedDatabaseList", 0},
                               {"list of 10,000 read and shown / raw select", "BM_ListReadAndShown/10000",
                                "BM_ListReadRaw/10000", 3.0},
                               {"list of 100,000 read and shown / raw select", "BM_ListReadAndShown/100000",
                                "BM_ListReadRaw/100000", 3.0},
                           });
}
