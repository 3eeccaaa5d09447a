// The save panel driven as its host and its user would: filling and
// sorting the grid, the two pages' OK rules and results, keys, tabs, the
// file page's lists, and the rules that need no window.

#include "CaptionChecks.h"
#include "DesktopPlaces.h"
#include "PlacesListChecks.h"
#include "ZRDSave.h"
#include "ZRDSaveLogic.h"

#include <QApplication>
#include <QClipboard>
#include <QMap>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "ZRD_Save_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = new QApplication(argc, argv);
    return *instance;
}

// Records field first, then record: name, symbol, industry, date, sortable
// date, id.
QVector<QVariantList> records(const QVector<std::tuple<QString, QString, QDate, qint32>> &rows)
{
    QVector<QVariantList> fields(6);
    for (const auto &[name, symbol, date, id] : rows) {
        fields[0] << name;
        fields[1] << symbol;
        fields[2] << QStringLiteral("Retail");
        fields[3] << QDateTime(date, QTime(0, 0));
        fields[4] << double(QDate(1899, 12, 30).daysTo(date));
        fields[5] << id;
    }
    return fields;
}

const QStringList kCaptions = {QStringLiteral("Company"), QStringLiteral("Symbol"), QStringLiteral("Industry"),
                               QStringLiteral("Updated"), QString(), QStringLiteral("CompanyID")};

// The application exists before the panel member is built.
struct AppFirst {
    AppFirst() { app(); }
};

// The same records as the loader's typed list brings them: name, symbol,
// industry, the date as its stored ISO text (none for a null date), id.
ZRDListResult typedRecords(const QVector<std::tuple<QString, QString, QDate, qint32>> &rows)
{
    ZRDListResult list;
    const ZRDListColumn::Kind kinds[] = {ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Text,
                                         ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Date,
                                         ZRDListColumn::Kind::Integer};
    for (int c = 0; c < 5; ++c) {
        ZRDListColumn column;
        column.caption = c < kCaptions.size() ? kCaptions[c] : QString();
        column.kind = kinds[c];
        list.columns << column;
    }
    list.columns[4].caption = QStringLiteral("CompanyID");
    for (const auto &[name, symbol, date, id] : rows) {
        list.columns[0].appendText(name);
        list.columns[1].appendText(symbol);
        list.columns[2].appendText(QStringLiteral("Industry"));
        if (date.isValid())
            list.columns[3].appendText(date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        else
            list.columns[3].appendNull();
        list.columns[4].appendInteger(id);
    }
    return list;
}

struct Panel : AppFirst {
    Panel() { panel.resize(600, 450); }
    template <typename T>
    T *child(const char *name) { return panel.findChild<T *>(QString::fromLatin1(name)); }
    QPushButton *ok() { return child<QPushButton>("cmdOK"); }
    ZRDSave panel;
};

} // namespace

TEST(SaveLogic, PathBuiltByOkOnTheFilePage)
{
    struct Case {
        const char *typed;
        const char *folder;
        const char *type;
        const char *expected;
    };
    const Case cases[] = {
        {"ACME", "/data", "KDF files (*.KDF)", "/data/ACME.KDF"},
        {"ACME.txt", "/data", "KDF files (*.KDF)", "/data/ACME.txt"},
        {"/other/ACME", "/data", "KDF files (*.KDF)", "/other/ACME.KDF"},
        {"ACME", "/", "KDF files (*.KDF)", "/ACME.KDF"},               // root: one separator
        {"ACME", "/my.data", "KDF files (*.KDF)", "/my.data/ACME.KDF"}, // a point in the folder does not count
        {"ACME", "/data", "*.SDF", "/data/ACME.SDF"},                   // a bare pattern loses its star
        {"ACME", "/data", "All Files (*.*)", "/data/ACME"},             // no lone point
        {"ACME", "/data", "", "/data/ACME"},
        {"ACME", "/data", "Files (*.SDF *.sdf)", "/data/ACME.SDF"},
        {"  ", "/data", "KDF files (*.KDF)", ""}, // a blank name is no file
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZRDSaveLogic::buildSavePath(QString::fromUtf8(c.typed), QString::fromUtf8(c.folder),
                                              QString::fromUtf8(c.type)),
                  QString::fromUtf8(c.expected))
            << c.typed << " in " << c.folder << " as " << c.type;
    }
}

TEST(SaveLogic, FileTypesPatternsAndWidths)
{
    EXPECT_EQ(ZRDSaveLogic::filterListEntries(QStringLiteral("\"KDF\" (*.KDF)|  |All (*.*)|")),
              (QStringList{QStringLiteral("KDF (*.KDF)"), QStringLiteral("All (*.*)")}));
    EXPECT_EQ(ZRDSaveLogic::filePatternOf(QStringLiteral("KDF files (*.KDF)")), QStringLiteral("*.KDF"));
    EXPECT_EQ(ZRDSaveLogic::filePatternOf(QStringLiteral("  *.txt ")), QStringLiteral("*.txt"));
    EXPECT_EQ(ZRDSaveLogic::filePatternOf(QString()), QStringLiteral("*.*"));
    EXPECT_EQ(ZRDSaveLogic::widthField(QStringLiteral("23|6x|abc"), 1), 23);
    EXPECT_EQ(ZRDSaveLogic::widthField(QStringLiteral("23|6x|abc"), 2), 6);
    EXPECT_EQ(ZRDSaveLogic::widthField(QStringLiteral("23|6x|abc"), 3), 0);
    EXPECT_EQ(ZRDSaveLogic::widthField(QStringLiteral("23|6x|abc"), 4), 0);
}

TEST(SaveLogic, WhatAGreySaveWaitsFor)
{
    const struct {
        QStringList empty;
        const char *line;
    } cases[] = {
        {{}, ""},
        {{QStringLiteral("Description")}, "Fill in Description to save."},
        {{QStringLiteral("Name"), QStringLiteral("&Description:")}, "Fill in Name and Description to save."},
        {{QStringLiteral("R&&D"), QStringLiteral(" "), QStringLiteral("File name")}, "Fill in R&D and File name to save."},
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, "Fill in A, B and C to save."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZRDSaveLogic::saveWaitsFor(c.empty).toStdString(), c.line) << c.empty.join(u'|').toStdString();
}

// While Save is grey a line says which boxes it waits for, by the captions
// the host gave them, on either page; once they are filled it says nothing.
TEST(SavePanel, AGreySaveSaysWhatItWaitsFor)
{
    Panel p;
    p.panel.setNameCaption(QStringLiteral("Company name"));
    p.panel.setDescriptionCaption(QStringLiteral("Symbol"));
    p.panel.setShowTabs(ZRDSave::idShowAll);
    p.panel.setDBName(QString());
    p.panel.setDBDescription(QString());
    p.panel.show();
    auto *line = p.child<QLabel>("lblSaveWaits");
    ASSERT_TRUE(line);
    const auto shown = [line] { return line->isVisible() ? line->text() : QString(); };
    EXPECT_EQ(shown(), QStringLiteral("Fill in Company name and Symbol to save."));
    p.panel.setDBName(QStringLiteral("Acme"));
    EXPECT_EQ(shown(), QStringLiteral("Fill in Symbol to save."));
    p.panel.setDBDescription(QStringLiteral("ACM"));
    EXPECT_TRUE(p.ok()->isEnabled());
    EXPECT_EQ(shown(), QString());

    p.panel.setCurrentTab(ZRDSave::idTabCompanyDataFileList);
    auto *file = p.child<QLineEdit>("txtFile");
    file->clear();
    EXPECT_FALSE(p.ok()->isEnabled());
    EXPECT_EQ(shown(), QStringLiteral("Fill in File name to save."));
    file->setText(QStringLiteral("acme.sdf"));
    EXPECT_EQ(shown(), QString());
}

TEST(SavePanel, ConvertArrayToDelimitedString)
{
    const QVariantList three = {QStringLiteral("a"), 2, QStringLiteral("c")};
    struct Case {
        int start, end;
        const char *expected;
        int endAfter;
    };
    const Case cases[] = {{0, 2, "a,2,c", 2}, {0, 5, "a,2,c", 2}, {3, 2, "", 2}, {-4, 1, "a,2", 1}};
    for (const Case &c : cases) {
        int start = c.start;
        int end = c.end;
        EXPECT_EQ(ZRDSave::mdlMisc_ConvertArrayToDelimitedString(three, QStringLiteral(","), start, end),
                  QString::fromUtf8(c.expected));
        EXPECT_EQ(end, c.endAfter);
    }
    EXPECT_EQ(ZRDSave::mdlMisc_ConvertArrayToDelimitedString(three), QStringLiteral("a"));
    EXPECT_EQ(ZRDSave::mdlMisc_ConvertArrayToDelimitedString({}), QString());
    int start = 0, end = 1;
    EXPECT_FALSE(ZRDSave::mdlMisc_ConvertArrayToDelimitedString({QStringLiteral("a"), QVariant()}, QStringLiteral(","),
                                                                start, end))
        << "an element without a text form is the caller's failure";
}

TEST(SavePanel, FillsTheGridAndPreselectsTheRecordBeingSaved)
{
    Panel p;
    EXPECT_EQ(p.panel.SelectedCompanyDBID(), -1);
    EXPECT_EQ(p.panel.DB_INVALID_RECORD_ID(), -1);
    EXPECT_EQ(p.panel.FileName(), QString());

    p.panel.setDefaultDBID(7);
    EXPECT_EQ(p.panel.SelectedCompanyDBID(), 7);
    p.panel.PopulateCompanyList(records({{QStringLiteral("O\u00FFBrien"), QStringLiteral("OB"), QDate(2024, 1, 2), 7},
                                         {QStringLiteral("Acme"), QStringLiteral("ACM"), QDate(2023, 5, 1), 3},
                                         {QStringLiteral("Acme copy"), QStringLiteral("ACM"), QDate(2022, 5, 1), 7}}),
                                kCaptions);
    EXPECT_EQ(p.panel.RowCount(), 3);
    EXPECT_EQ(p.panel.CellText(1, 1), QStringLiteral("O'Brien")) << "character 255 stands for an apostrophe";
    EXPECT_EQ(p.panel.ActiveRow(), 3) << "the later of two matching rows wins";
    EXPECT_EQ(p.panel.SortColumn(), 1);
    EXPECT_EQ(p.panel.SortOrder(), 1);
    EXPECT_EQ(p.panel.VisibleColumnCount(), 4);

    // A first record without an id means no records at all.
    p.panel.PopulateCompanyList(records({{QStringLiteral("Nobody"), QString(), QDate(2024, 1, 1), 0}}), kCaptions);
    EXPECT_EQ(p.panel.RowCount(), 0);
    // Four captions show three data columns.
    p.panel.PopulateCompanyList(records({{QStringLiteral("A"), QStringLiteral("A"), QDate(2024, 1, 1), 1}}),
                                kCaptions.mid(0, 4));
    EXPECT_EQ(p.panel.VisibleColumnCount(), 3);
    p.panel.setColumnWidths(QStringLiteral("20|8|12|9"));
    auto *grid = p.child<QTableView>("lstSelection");
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_TRUE(grid->isColumnHidden(5));
    EXPECT_EQ(p.panel.ColumnWidths(), QStringLiteral("20|8|12|9"));
    p.panel.setColumnWidths(QStringLiteral("20|8"));
    EXPECT_EQ(p.panel.ColumnWidths(), QStringLiteral("20|8|0|0"));
}

// The kept widths are counted in characters; a caption wider than its
// column is cut at both sides ("Updated" read "Jpdatec"), a date cut short.
TEST(SavePanel, CaptionsAndDatesShowWholeAtTheKeptWidths)
{
    Panel p;
    p.panel.show();
    auto *grid = p.child<QTableView>("lstSelection");
    const auto rows = records({{QStringLiteral("Acme"), QStringLiteral("ACM"), QDate(2024, 1, 2), 7}});
    for (const char *widths : {"23|6|17|6", "1|1|1|1"}) {
        p.panel.PopulateCompanyList(rows, kCaptions);
        p.panel.setColumnWidths(QString::fromLatin1(widths));
        EXPECT_EQ(clippedHeaders(*grid).join(QStringLiteral("; ")).toStdString(), "") << widths;
        EXPECT_EQ(p.panel.ColumnWidths(), QString::fromLatin1(widths)) << "the kept widths stay the host's";
        // Widths first, then the list, as the host does on a new showing.
        p.panel.PopulateCompanyList(rows, kCaptions);
        EXPECT_EQ(clippedHeaders(*grid).join(QStringLiteral("; ")).toStdString(), "") << widths;
        const QString date = p.panel.CellText(4, 1);
        ASSERT_FALSE(date.isEmpty());
        EXPECT_GT(grid->columnWidth(3), grid->fontMetrics().horizontalAdvance(date)) << widths;
    }
}

// At the size its window is designed for, with the widths the program gives
// each list before a user sets any, the list shows every column whole: none
// runs past the right edge ("Upda", "19 Dec 20") to be scrolled to. A full
// database shows the vertical scroll bar, which takes its share of the width.
TEST(SavePanel, DesignedWidthsShowEveryColumnWholeAtTheDesignedSize)
{
    Panel p;
    const double pixelsPerTwip = p.panel.logicalDpiX() / 1440.0;
    p.panel.resize(qRound((7200 - 345) * pixelsPerTwip), qRound((5325 - 460) * pixelsPerTwip));
    p.panel.show();
    auto *grid = p.child<QTableView>("lstSelection");
    // Companies as the typed list brings them: name, symbol, industry, date.
    QVector<QVariantList> companies(6);
    // Comparisons and review reports: name, description, the date's text, id.
    QVector<QVariantList> documents(4);
    const QLocale locale;
    for (int r = 0; r < 40; ++r) {
        // Days of two digits, and December: the widest dates.
        const QDate date(2000 + r % 21, r % 2 ? 12 : 9, r % 2 ? 28 : 19);
        companies[0] << QStringLiteral("Cobalt Mining");
        companies[1] << QStringLiteral("CBLT");
        companies[2] << QStringLiteral("Hand Tools");
        companies[3] << QDateTime(date, QTime(0, 0));
        companies[4] << double(QDate(1899, 12, 30).daysTo(date));
        companies[5] << 100 + r;
        documents[0] << QStringLiteral("Walk Comparison");
        documents[1] << QStringLiteral("Growth companies");
        documents[2] << locale.toString(date, QLocale::ShortFormat);
        documents[3] << 100 + r;
    }
    struct Case
    {
        const char *list;
        const char *widths;
        const QVector<QVariantList> &records;
        QStringList captions;
    };
    const Case cases[] = {
        {"companies", "23|6|17|6", companies, kCaptions},
        {"comparisons and review reports", "15|20|11|6", documents,
         {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Last Update"),
          QStringLiteral("ComparisonID")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        p.panel.PopulateCompanyList(c.records, c.captions);
        p.panel.setDefaultColumnWidths(QString::fromLatin1(c.widths));
        p.panel.setColumnWidths(QString::fromLatin1(c.widths));
        QCoreApplication::processEvents();
        ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
        EXPECT_EQ(columnsNotShownWhole(*grid).join(QStringLiteral("; ")).toStdString(), "");
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_EQ(p.panel.ColumnWidths(), QString::fromLatin1(c.widths)) << "the kept widths stay the host's";
    }
}

// The program's widths fill the list at any width: a wider window widens
// the columns in their proportions. Widths the user dragged stay as set at
// any width, and read back from their text they are the same.
TEST(SavePanel, TheProgramsWidthsFillTheListAndTheUsersStayAsSet)
{
    Panel p;
    const QString defaults = QStringLiteral("23|6|17|6");
    const double pixelsPerTwip = p.panel.logicalDpiX() / 1440.0;
    const QSize designed(qRound((7200 - 345) * pixelsPerTwip), qRound((5325 - 460) * pixelsPerTwip));
    auto *grid = p.child<QTableView>("lstSelection");
    const int unit = grid->fontMetrics().averageCharWidth();
    auto resizeTo = [&p](QSize size) {
        p.panel.resize(size);
        QCoreApplication::processEvents();
    };
    auto widths = [grid] {
        QVector<int> shown;
        for (int c = 0; c < 4; ++c)
            shown << grid->columnWidth(c);
        return shown;
    };
    QVector<std::tuple<QString, QString, QDate, qint32>> companies;
    for (int r = 0; r < 40; ++r)
        companies.append({QStringLiteral("Company %1").arg(r), QStringLiteral("C%1").arg(r), QDate(2020, 12, 28), r + 1});
    resizeTo(designed);
    p.panel.show();
    p.panel.PopulateCompanyList(records(companies), kCaptions);
    p.panel.setDefaultColumnWidths(defaults);
    p.panel.setColumnWidths(defaults);
    QCoreApplication::processEvents();
    auto filled = [grid, &widths] {
        const QVector<int> shown = widths();
        return std::accumulate(shown.cbegin(), shown.cend(), 0) == grid->viewport()->width();
    };
    EXPECT_TRUE(filled());
    EXPECT_LT(grid->columnWidth(0), (23 + 2) * unit);
    resizeTo(designed * 2);
    EXPECT_TRUE(filled());
    EXPECT_GT(grid->columnWidth(0), (23 + 2) * unit);
    EXPECT_NEAR(double(grid->columnWidth(0)) / grid->columnWidth(2), 25.0 / 19, 0.02);
    EXPECT_EQ(p.panel.ColumnWidths(), defaults) << "the panel's fitting is no drag";
    resizeTo(designed);
    EXPECT_TRUE(filled());
    EXPECT_LT(grid->columnWidth(0), (23 + 2) * unit);

    // A drag makes the widths the user's, and no window width changes them.
    grid->horizontalHeader()->resizeSection(2, 30 * unit);
    EXPECT_EQ(p.panel.ColumnWidths().section(QLatin1Char('|'), 2, 2), QStringLiteral("28"));
    const QVector<int> dragged = widths();
    resizeTo(designed * 2);
    EXPECT_EQ(widths(), dragged);
    resizeTo(designed);
    EXPECT_EQ(widths(), dragged);
    const QString kept = p.panel.ColumnWidths();
    p.panel.setColumnWidths(defaults);
    p.panel.setColumnWidths(kept);
    const QVector<int> read = widths();
    // Whole characters are kept: a dragged width reads back within one.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(read[c], dragged[c], unit) << "column " << c << " of " << kept.toStdString();
}

// The program's widths are laid out once for each width the list takes: a
// window made only taller leaves every column alone, a new width moves each
// column at most once, and a width taken again gives the widths it gave
// before.
TEST(SavePanel, TheProgramsWidthsAreFittedOncePerWidth)
{
    Panel p;
    const QString defaults = QStringLiteral("23|6|17|6");
    const double pixelsPerTwip = p.panel.logicalDpiX() / 1440.0;
    const QSize designed(qRound((7200 - 345) * pixelsPerTwip), qRound((5325 - 460) * pixelsPerTwip));
    auto *grid = p.child<QTableView>("lstSelection");
    auto widths = [grid] {
        QVector<int> shown;
        for (int c = 0; c < 4; ++c)
            shown << grid->columnWidth(c);
        return shown;
    };
    QVector<std::tuple<QString, QString, QDate, qint32>> companies;
    for (int r = 0; r < 60; ++r)
        companies.append({QStringLiteral("Company %1").arg(r), QStringLiteral("C%1").arg(r), QDate(2020, 12, 28), r + 1});
    p.panel.resize(designed);
    p.panel.PopulateCompanyList(records(companies), kCaptions);
    p.panel.setDefaultColumnWidths(defaults);
    p.panel.setColumnWidths(defaults);
    p.panel.show();
    QCoreApplication::processEvents();
    const QVector<int> atDesigned = widths();

    QSignalSpy moved(grid->horizontalHeader(), &QHeaderView::sectionResized);
    p.panel.resize(designed.width(), designed.height() + 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(moved.count(), 0) << "a taller window";
    p.panel.hide();
    p.panel.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(moved.count(), 0) << "shown again at the same width";

    p.panel.resize(designed.width() + 200, designed.height());
    QCoreApplication::processEvents();
    QMap<int, int> perColumn;
    for (const QList<QVariant> &signal : moved)
        ++perColumn[signal.at(0).toInt()];
    for (auto it = perColumn.cbegin(); it != perColumn.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "column " << it.key();
    EXPECT_FALSE(perColumn.isEmpty());

    p.panel.resize(designed);
    QCoreApplication::processEvents();
    EXPECT_EQ(widths(), atDesigned);
    EXPECT_EQ(p.panel.ColumnWidths(), defaults);
}

// A picture of the company list at the kept widths, for a person to look at
// (TESSEL_SCREENSHOT_DIR, under a real X server).
TEST(SavePanel, Screenshot)
{
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(shots);
    Panel p;
    p.panel.PopulateCompanyList(records({{QStringLiteral("Acme Tools"), QStringLiteral("ACME"), QDate(2024, 12, 18), 1},
                                         {QStringLiteral("Birch Foods"), QStringLiteral("BRCH"), QDate(2024, 1, 2), 2}}),
                                kCaptions);
    p.panel.setColumnWidths(QStringLiteral("23|6|17|6"));
    p.panel.show();
    QTest::qWait(50);
    p.panel.grab().save(shots + QStringLiteral("/save-panel.png"));
}

TEST(SavePanel, HeaderClicksSortAndTheIdStaysWithItsRow)
{
    // The typed list (its dates read only for a sort by date) sorts as the
    // generic rows do; a company never studied sorts first.
    const QVector<std::tuple<QString, QString, QDate, qint32>> rows = {
        {QStringLiteral("beta"), QStringLiteral("B"), QDate(2020, 1, 1), 2},
        {QStringLiteral("Alpha"), QStringLiteral("A"), QDate(2024, 1, 1), 1},
        {QStringLiteral("delta"), QStringLiteral("D"), QDate(), 4},
        {QStringLiteral("gamma"), QStringLiteral("G"), QDate(2019, 12, 31), 3}};
    {
        Panel p;
        p.panel.PopulateCompanyList(typedRecords(rows));
        auto dates = [&p]() {
            QStringList shown;
            for (int r = 1; r <= p.panel.RowCount(); ++r)
                shown << p.panel.CellText(1, r) + QLatin1Char('=') + p.panel.CellText(5, r);
            return shown;
        };
        const QString serial2019 = QString::number(QDate(1899, 12, 30).daysTo(QDate(2019, 12, 31)));
        const QString serial2020 = QString::number(QDate(1899, 12, 30).daysTo(QDate(2020, 1, 1)));
        const QString serial2024 = QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 1, 1)));
        p.panel.clickHeader(4);
        EXPECT_EQ(dates(), (QStringList{"delta=", "gamma=" + serial2019, "beta=" + serial2020, "Alpha=" + serial2024}));
        p.panel.clickHeader(4);
        EXPECT_EQ(dates(), (QStringList{"Alpha=" + serial2024, "beta=" + serial2020, "gamma=" + serial2019, "delta="}));
    }

    Panel p;
    p.panel.PopulateCompanyList(records({{QStringLiteral("beta"), QStringLiteral("B"), QDate(2020, 1, 1), 2},
                                         {QStringLiteral("Alpha"), QStringLiteral("A"), QDate(2024, 1, 1), 1},
                                         {QStringLiteral("gamma"), QStringLiteral("G"), QDate(2019, 12, 31), 3}}),
                                kCaptions);
    auto names = [&p]() {
        QStringList shown;
        for (int r = 1; r <= p.panel.RowCount(); ++r)
            shown << p.panel.CellText(1, r) + QLatin1Char('=') + p.panel.CellText(6, r);
        return shown;
    };
    p.panel.clickHeader(1); // same column as after filling: descending
    EXPECT_EQ(names(), (QStringList{"gamma=3", "beta=2", "Alpha=1"}));
    p.panel.clickHeader(1);
    EXPECT_EQ(names(), (QStringList{"Alpha=1", "beta=2", "gamma=3"}));
    // The shown date sorts by the hidden serial date, whatever the locale's
    // text of the date.
    p.panel.clickHeader(4);
    EXPECT_EQ(p.panel.SortColumn(), 4);
    EXPECT_EQ(p.panel.SortOrder(), 1);
    EXPECT_EQ(names(), (QStringList{"gamma=3", "beta=2", "Alpha=1"}));
    p.panel.clickHeader(4);
    EXPECT_EQ(names(), (QStringList{"Alpha=1", "beta=2", "gamma=3"}));

    // Sorting by a user's click on the header works the same way.
    auto *grid = p.child<QTableView>("lstSelection");
    p.panel.show();
    QApplication::processEvents();
    const QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
    EXPECT_EQ(p.panel.SortColumn(), 2);
    EXPECT_EQ(names(), (QStringList{"Alpha=1", "beta=2", "gamma=3"}));
}

TEST(SavePanel, DatabasePageRulesForPickingAndTyping)
{
    Panel p;
    p.panel.setDefaultDBID(2);
    p.panel.PopulateCompanyList(records({{QStringLiteral("Alpha"), QStringLiteral("ALP"), QDate(2020, 1, 1), 1},
                                         {QStringLiteral("Beta"), QStringLiteral("BET"), QDate(2020, 1, 1), 2}}),
                                kCaptions);
    p.panel.setDBName(QStringLiteral("Beta"));
    p.panel.setDBDescription(QString());
    EXPECT_FALSE(p.ok()->isEnabled()) << "a blank description is not enough, even with the row active";
    p.panel.setDBDescription(QStringLiteral("BET"));
    EXPECT_TRUE(p.ok()->isEnabled());

    // A double-click copies the row and its id.
    p.panel.doubleClickRow(1);
    EXPECT_EQ(p.panel.DBName(), QStringLiteral("Alpha"));
    EXPECT_EQ(p.panel.DBDescription(), QStringLiteral("ALP"));
    EXPECT_EQ(p.panel.SelectedCompanyDBID(), 1);
    p.panel.doubleClickRow(0);
    EXPECT_EQ(p.panel.DBName(), QStringLiteral("Alpha")) << "the header row copies nothing";

    // Entering a box forgets the pick but keeps the text.
    p.panel.show();
    QApplication::setActiveWindow(&p.panel);
    auto *name = p.child<QLineEdit>("txtCompany");
    name->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(p.panel.SelectedCompanyDBID(), -1);
    EXPECT_EQ(p.panel.ActiveRow(), 0);
    EXPECT_EQ(name->text(), QStringLiteral("Alpha"));
    p.panel.doubleClickRow(2);
    EXPECT_EQ(p.panel.SelectedCompanyDBID(), -1) << "no row is active after entering a box";

    // Typing follows into DBName; clearing a box disables OK.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Alpha Two"));
    EXPECT_EQ(p.panel.DBName(), QStringLiteral("Alpha Two"));
    name->clear();
    EXPECT_FALSE(p.ok()->isEnabled());
    name->setText(QStringLiteral("Alpha Two"));

    QSignalSpy unload(&p.panel, &ZRDSave::Unload);
    p.panel.setDefaultFile(QStringLiteral("ALP"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(unload.count(), 1);
    EXPECT_EQ(unload.at(0).at(0).toInt(), 0);
    EXPECT_EQ(p.panel.SelectedFile(), QString()) << "the database page gives no file";
    EXPECT_EQ(p.panel.CurrentTab(), 0);
}

TEST(SavePanel, FilePageListsChoosesAndBuildsThePath)
{
    Panel p;
    QTemporaryDir dir;
    for (const char *name : {"acme.kdf", "BETA.KDF", "own.sdf", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.folder")));
    p.panel.setFilterList(QStringLiteral("KDF files (*.KDF)|Own files (*.SDF)|All Files (*.*)"));
    auto *types = p.child<QComboBox>("cmbFileType");
    EXPECT_EQ(types->count(), 3);
    EXPECT_EQ(types->currentIndex(), 1) << "a fresh list starts on its second entry";
    types->setCurrentIndex(0);
    p.panel.setFilterList(QStringLiteral("KDF files (*.KDF)|Own files (*.SDF)|All Files (*.*)"));
    EXPECT_EQ(types->currentIndex(), 0) << "setting the list again keeps the choice";

    p.panel.setInitDir(dir.path());
    EXPECT_EQ(p.panel.InitDir(), dir.path());
    p.panel.setInitDir(dir.filePath(QStringLiteral("missing")));
    EXPECT_EQ(p.panel.InitDir(), dir.path()) << "a missing folder keeps the start folder";
    p.panel.setInitDir(dir.path());

    p.panel.setCurrentTab(1);
    EXPECT_EQ(p.panel.CurrentTab(), 1);
    p.panel.show();
    auto *files = p.child<QListWidget>("fleSave");
    QStringList shown;
    for (int i = 0; i < files->count(); ++i)
        shown << files->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"acme.kdf", "BETA.KDF"})) << "patterns ignore letter case";
    // A click on a file puts its name into the box.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(1)).center());
    EXPECT_EQ(p.child<QLineEdit>("txtFile")->text(), QStringLiteral("BETA.KDF"));
    EXPECT_EQ(p.panel.SelectedFile(), QStringLiteral("BETA.KDF"));
    EXPECT_EQ(p.panel.SelectedPath(), QDir::cleanPath(dir.path()));
    EXPECT_TRUE(p.ok()->isEnabled());

    QSignalSpy unload(&p.panel, &ZRDSave::Unload);
    auto *box = p.child<QLineEdit>("txtFile");
    box->setText(QStringLiteral("   "));
    EXPECT_FALSE(p.ok()->isEnabled()) << "a blank name is no file, even with a file chosen in the list";
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(unload.count(), 0) << "Enter on a blank name is swallowed";
    box->setText(QStringLiteral("NEWCO"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(unload.count(), 1);
    EXPECT_EQ(unload.at(0).at(0).toInt(), 0);
    EXPECT_EQ(p.panel.SelectedFile(), QDir::cleanPath(dir.path()) + QStringLiteral("/NEWCO.KDF"));
    EXPECT_EQ(p.panel.SelectedCompanyDBID(), -1);
    EXPECT_FALSE(p.panel.SelectedDrive().isEmpty());

    // The folder list moves into a subfolder and back.
    auto *folders = p.child<QListWidget>("dirSave");
    const QList<QListWidgetItem *> sub = folders->findItems(QStringLiteral("sub.folder"), Qt::MatchExactly);
    ASSERT_EQ(sub.size(), 1);
    folders->setCurrentItem(sub.first());
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_EQ(files->count(), 0);
    box->setText(QStringLiteral("X"));
    p.panel.okProcedure();
    EXPECT_EQ(p.panel.SelectedFile(), QDir::cleanPath(dir.path()) + QStringLiteral("/sub.folder/X.KDF"));
}

TEST(SavePanel, TabsKeysAndHelp)
{
    Panel p;
    auto *tabs = p.child<QTabBar>("tabCompany");
    struct Case {
        int show;
        int count;
    };
    for (const Case c : {Case{1, 1}, Case{0, 2}, Case{2, 2}, Case{3, 0}}) {
        p.panel.setShowTabs(c.show);
        EXPECT_EQ(tabs->count(), c.count) << "ShowTabs " << c.show;
        EXPECT_EQ(p.panel.CurrentTab(), 0);
    }
    p.panel.setShowTabs(1);
    p.panel.setCurrentTab(1);
    EXPECT_EQ(p.panel.CurrentTab(), 0) << "a page without a tab is not chosen";
    p.panel.setShowTabs(0);
    for (int bad : {2, -1})
        p.panel.setCurrentTab(bad);
    EXPECT_EQ(p.panel.CurrentTab(), 0);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(p.panel.CurrentTab(), 1);

    p.panel.show();
    QSignalSpy unload(&p.panel, &ZRDSave::Unload);
    QSignalSpy help(&p.panel, &ZRDSave::MoreHelp);
    QTest::keyClick(p.child<QLineEdit>("txtFile"), Qt::Key_F1);
    QTest::keyClick(p.child<QTableView>("lstSelection"), Qt::Key_F1);
    ASSERT_EQ(help.count(), 2) << "one help request per key";
    EXPECT_EQ(help.at(0).at(0).toInt(), 8999);
    EXPECT_EQ(help.at(1).at(0).toInt(), 6999);
    p.child<QPushButton>("cmdHelp")->click();
    EXPECT_EQ(help.at(2).at(0).toInt(), 8999);
    QTest::keyClick(p.child<QLineEdit>("txtCompany"), Qt::Key_Escape);
    ASSERT_EQ(unload.count(), 1);
    EXPECT_EQ(unload.at(0).at(0).toInt(), -1);
}

// The file page offers the desktop's places and starts in the documents
// folder; a file saved in a place reports that place as its drive.
TEST(SavePanel, FilePageOffersPlacesAndStartsInDocuments)
{
    Panel p;
    EXPECT_EQ(p.panel.InitDir(), DesktopPlaces::documentsFolder());
    p.panel.setCurrentTab(1);
    p.panel.show();
    auto *places = p.child<QComboBox>("drvSave");
    ASSERT_GE(places->count(), 1);
    EXPECT_EQ(places->itemText(0), QStringLiteral("Home"));
    EXPECT_EQ(places->itemData(0).toString(), QDir::cleanPath(QDir::homePath()));
    emit places->activated(0);
    p.child<QLineEdit>("txtFile")->setText(QStringLiteral("NEWCO"));
    p.panel.okProcedure();
    EXPECT_EQ(p.panel.SelectedDrive(), QDir::cleanPath(QDir::homePath()));
}

// The file page reads the places and its folder when it is shown, as the
// open window's does: a window opened on the database page reads neither
// (the desktop's volumes alone took a tenth of its time), and a folder or a
// file type set before the page shows is read once, when it does; shown
// again, the page lists the files its folder holds then.
TEST(SavePanel, TheFilePageReadsItsFolderWhenItIsShown)
{
    Panel p;
    auto *places = p.child<QComboBox>("drvSave");
    auto *folders = p.child<QListWidget>("dirSave");
    auto *files = p.child<QListWidget>("fleSave");
    ASSERT_TRUE(places && folders && files);
    QTemporaryDir dir;
    for (const char *name : {"ACME.KDF", "BETA.SDF"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    p.panel.setInitDir(dir.path());
    // A fresh list of types starts on its second entry.
    p.panel.setFilterList(QStringLiteral("All Files (*.*)|KDF files (*.KDF)"));
    p.panel.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(places->count(), 0);
    EXPECT_EQ(folders->count(), 0);
    EXPECT_EQ(files->count(), 0);

    // The page lists the folder set last.
    QTemporaryDir other;
    p.panel.setInitDir(other.path());
    p.panel.setInitDir(dir.path());
    p.panel.setCurrentTab(1);
    EXPECT_GE(places->count(), 1);
    ASSERT_GE(folders->count(), 1);
    EXPECT_EQ(folders->item(0)->text(), QStringLiteral(".."));
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("ACME.KDF"));
    EXPECT_EQ(p.child<QLabel>("lblFolder")->text(), QDir::cleanPath(dir.path()));

    // Shown, the page reads a new folder at once, and again when its tab
    // is chosen; its places are read once.
    const int placesShown = places->count();
    QFile card(dir.filePath(QStringLiteral("CARD.KDF")));
    ASSERT_TRUE(card.open(QIODevice::WriteOnly));
    p.panel.setCurrentTab(0);
    p.panel.setCurrentTab(1);
    EXPECT_EQ(files->count(), 2);
    EXPECT_EQ(places->count(), placesShown);
    p.panel.setInitDir(other.path());
    EXPECT_EQ(files->count(), 0);
}

// A keyboard user passing through the places list keeps the folder: an
// arrow only shows another place, Enter or Space goes there, and Enter on a
// place shown by an arrow does not save.
TEST(SavePanel, AnArrowOnThePlacesListKeepsTheFolder)
{
    Panel p;
    QTemporaryDir first, second, third;
    p.panel.setCurrentTab(1);
    p.panel.show();
    auto *places = p.child<QComboBox>("drvSave");
    places->clear();
    int n = 0;
    for (const QTemporaryDir *dir : {&first, &second, &third})
        places->addItem(QStringLiteral("Place %1").arg(++n), QDir::cleanPath(dir->path()));
    p.panel.setInitDir(first.path());
    QApplication::setActiveWindow(&p.panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.panel));
    places->setFocus(Qt::TabFocusReason);
    auto *folder = p.child<QLabel>("lblFolder");
    ASSERT_TRUE(folder);
    QSignalSpy unload(&p.panel, &ZRDSave::Unload);
    const QStringList faults = PlacesListChecks::walk(
        places, [folder] { return folder->text(); },
        [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(unload.count(), 0) << "Enter on a place saved the file";
}

TEST(SavePanel, PropertyBagRoundTrip)
{
    Panel p;
    QTemporaryDir dir;
    QVariantMap bag;
    bag.insert(QStringLiteral("InitDir"), dir.path());
    bag.insert(QStringLiteral("FilterList"), QStringLiteral("A (*.a)|B (*.b)"));
    bag.insert(QStringLiteral("ShowTabs"), 1);
    bag.insert(QStringLiteral("DBName"), QStringLiteral("Acme"));
    p.panel.ReadProperties(bag);
    EXPECT_EQ(p.panel.WriteProperties(), bag);
}

// Runs the action on the next pop-up menu once it is open. On a busy machine
// the menu may open well after the request, so this looks again until it is
// there (for a few seconds at most).
static void whenMenuOpens(std::function<void(QMenu *)> action, int triesLeft = 500)
{
    QTimer::singleShot(10, [action, triesLeft] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu)
            action(menu);
        else if (triesLeft > 0)
            whenMenuOpens(action, triesLeft - 1);
    });
}

TEST(SavePanel, RightClickOffersWhatsThisAndMoreHelp)
{
    Panel p;
    p.panel.setCurrentView(ZRDSave::idSaveComparison);
    p.panel.show();
    QSignalSpy help(&p.panel, &ZRDSave::MoreHelp);
    QStringList items;
    whenMenuOpens([&items](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                items << a->text();
        }
        menu->actions().constLast()->trigger();
        menu->close();
    });
    auto *grid = p.child<QTableView>("lstSelection");
    emit grid->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(items, QStringList{ZRDSave::loadString(ZRDSave::idWhatsThis)}) << "the list has no edit items";
    auto *tip = p.child<QLabel>("lblToolTip");
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), ZRDSave::loadString(2001));
    emit p.child<QLabel>("lblMoreHelp")->linkActivated(QStringLiteral("help"));
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 8001);
    EXPECT_FALSE(tip->isVisible());
}

TEST(SavePanel, EditMenuOnATextBoxActsOnItsSelection)
{
    Panel p;
    p.panel.show();
    QApplication::clipboard()->clear();
    auto *box = p.child<QLineEdit>("txtFile");
    box->setText(QStringLiteral("ACME.KDF"));
    box->setSelection(0, 4);
    QMap<QString, bool> enabled;
    auto chooseFromMenu = [&enabled](const QString &item) {
        whenMenuOpens([&enabled, item](QMenu *menu) {
            enabled.clear();
            for (QAction *a : menu->actions()) {
                if (!a->isSeparator())
                    enabled.insert(a->text(), a->isEnabled());
            }
            for (QAction *a : menu->actions()) {
                if (a->text() == item)
                    a->trigger();
            }
            menu->close();
        });
    };
    chooseFromMenu(ZRDSave::loadString(ZRDSave::idDelete));
    emit box->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(enabled.size(), 7);
    EXPECT_TRUE(enabled.value(ZRDSave::loadString(ZRDSave::idCut)));
    EXPECT_TRUE(enabled.value(ZRDSave::loadString(ZRDSave::idDelete)));
    EXPECT_FALSE(enabled.value(ZRDSave::loadString(ZRDSave::idPaste))) << "nothing to paste";
    EXPECT_EQ(box->text(), QStringLiteral(".KDF"));

    chooseFromMenu(ZRDSave::loadString(ZRDSave::idUndo));
    emit box->customContextMenuRequested(QPoint(2, 2));
    EXPECT_TRUE(enabled.value(ZRDSave::loadString(ZRDSave::idUndo)));
    EXPECT_FALSE(enabled.value(ZRDSave::loadString(ZRDSave::idCopy))) << "no selection after the delete";
    EXPECT_EQ(box->text(), QStringLiteral("ACME.KDF")) << "the delete can be undone";
}

TEST(SavePanel, ShortRecordsKeepTheirIdInTheLastField)
{
    Panel p;
    // The open panel's shape: name, symbol, industry, date, id.
    QVector<QVariantList> fields(5);
    const QList<std::pair<QString, QDate>> rows = {{QStringLiteral("Later"), QDate(2024, 2, 1)},
                                                   {QStringLiteral("Earlier"), QDate(2023, 2, 1)}};
    qint32 id = 10;
    for (const auto &[name, date] : rows) {
        fields[0] << name;
        fields[1] << QStringLiteral("X");
        fields[2] << QString();
        fields[3] << QDateTime(date, QTime(0, 0));
        fields[4] << id++;
    }
    p.panel.setDefaultDBID(11);
    p.panel.PopulateCompanyList(fields, kCaptions.mid(0, 3) << kCaptions[3] << kCaptions[5]);
    ASSERT_EQ(p.panel.RowCount(), 2);
    EXPECT_EQ(p.panel.ActiveRow(), 2);
    p.panel.clickHeader(4);
    EXPECT_EQ(p.panel.CellText(1, 1), QStringLiteral("Earlier")) << "dates sort as dates";
    EXPECT_EQ(p.panel.CellText(6, 1), QStringLiteral("11"));
    EXPECT_EQ(p.panel.ActiveRow(), 1) << "the active row follows its record";
}
