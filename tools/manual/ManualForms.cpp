#include "ManualForms.h"

#include "DOLMReportBands.h"
#include "FYNReportDraw.h"
#include "ZRDClock.h"
#include "ZRDDOLMA.h"
#include "ZRDDOLMB.h"
#include "ZRDDOLMDE.h"
#include "ZRDDOLMGraph.h"
#include "ZRDDOLMReportControl.h"
#include "ZRDFYNDE.h"
#include "ZRDFYNGraph.h"
#include "ZRDFYNReport.h"

#include <QApplication>
#include <QDate>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <utility>

#include <cmath>

namespace ManualForms {

namespace {

// The colours a fresh installation gives the forms (Options, Preferences,
// Display): blue figures on blue rules, the summary's rules dark red.
constexpr qint32 blue = 16711680;
constexpr qint32 summaryRules = 1317035;
constexpr int experienced = 1;

// The day the pictures are "prepared": the header's "Prepared by" line
// carries it.
const QDate preparedOn(2025, 8, 15);
const QString preparer = QStringLiteral("Study group");

QDateTime monthEnd(int year, int month)
{
    return QDateTime(QDate(year, month, 1).addMonths(1).addDays(-1), QTime(0, 0));
}

// Seasons of the sample's quarterly sales, by calendar quarter (1 to 4).
double season(int calendarQuarter)
{
    static const double factor[] = {0.95, 1.00, 1.01, 1.04};
    return factor[(calendarQuarter - 1) % 4];
}

struct Quarter
{
    double sales = 0;
    double preTax = 0;
    double taxRate = 0; // per cent
    double netIncome = 0;
    double eps = 0;
};

// The sample's quarter q quarters before the quarter ending Jun 30, 2025,
// as a steady grower: sales up about 9 % a year, a pre-tax margin near
// 15 %, a tax rate of 24 %, 100 million shares.
Quarter steadyQuarter(int q)
{
    const int calendarQuarter = ((2 - q) % 4 + 4) % 4 + 1; // q = 0 is Apr-Jun
    Quarter r;
    r.sales = 650.0 * std::pow(1.022, -q) * season(calendarQuarter);
    r.preTax = r.sales * (0.150 + 0.004 * std::sin(q * 1.3));
    r.taxRate = 24.0;
    r.netIncome = r.preTax * (1.0 - r.taxRate / 100.0);
    r.eps = r.netIncome / 100.0;
    return r;
}

double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

void fillQuarters(ZRDCompany &c, const std::vector<Quarter> &quarters)
{
    for (int q = 0; q < ZRDCompany::QuarterCount; ++q) {
        const Quarter &r = quarters[size_t(q)];
        c.vntQSales[q] = rounded(r.sales, 1);
        c.vntQPTI[q] = rounded(r.preTax, 1);
        c.vntQTaxRate[q] = rounded(r.taxRate, 1);
        c.vntQNetInc[q] = rounded(r.netIncome, 1);
        c.vntQEPS[q] = rounded(r.eps, 2);
        c.vntQCSO[q] = 100;
    }
}

} // namespace

ZRDCompanyPtr sampleCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->lngCompanyID = 1;
    c->strName = QStringLiteral("Northwind Instruments Inc.");
    c->strSymbol = QStringLiteral("NWI");
    c->strExchange = QStringLiteral("NYSE");
    c->strIndustry = QStringLiteral("Precision Instruments");
    c->intLastFY = 2024;
    c->datLastFY = monthEnd(2024, 12);
    c->intNumDataYears = ZRDCompany::YearCount;
    c->datLatestQData = monthEnd(2025, 6);
    c->datLatestQEnding = monthEnd(2025, 6);
    c->datLatestMData = monthEnd(2025, 7);
    c->intLatestFYNFY = 2025;
    c->sngCSO = 100;
    c->sngTaxRate = 24;

    // The quarters: steady, except the latest, whose sales grew only 4.5 %
    // on the year before at a thinner margin and a higher tax rate.
    std::vector<Quarter> quarters;
    for (int q = 0; q < ZRDCompany::QuarterCount; ++q)
        quarters.push_back(steadyQuarter(q));
    Quarter &latest = quarters[0];
    latest.sales = quarters[4].sales * 1.045;
    latest.preTax = latest.sales * 0.138;
    latest.taxRate = 27.0;
    latest.netIncome = latest.preTax * (1.0 - latest.taxRate / 100.0);
    latest.eps = latest.netIncome / 100.0;
    fillQuarters(*c, quarters);

    // The years: each fiscal year the sum of its four steady quarters (the
    // year ending Dec 2024 is quarters 2 to 5).
    static const double highPE[] = {23.0, 25.5, 24.0, 22.0, 26.0, 24.5, 23.5, 21.5, 25.0, 24.0};
    static const double lowPE[] = {15.5, 16.0, 14.5, 15.0, 16.5, 15.0, 14.0, 15.5, 16.0, 15.0};
    for (int y = 0; y < ZRDCompany::YearCount; ++y) {
        Quarter year;
        for (int q = 2 + 4 * y; q < 6 + 4 * y; ++q) {
            const Quarter r = steadyQuarter(q);
            year.sales += r.sales;
            year.preTax += r.preTax;
            year.netIncome += r.netIncome;
        }
        const double eps = rounded(year.netIncome / 100.0, 2);
        c->vntYSales[y] = rounded(year.sales, 1);
        c->vntYPTI[y] = rounded(year.preTax, 1);
        c->vntYNetInc[y] = rounded(year.netIncome, 1);
        c->vntYTaxRate[y] = 24;
        c->vntYShareOust[y] = 100;
        c->vntYEPS[y] = eps;
        c->vntYHigh[y] = rounded(eps * highPE[y], 2);
        c->vntYLow[y] = rounded(eps * lowPE[y], 2);
        c->vntYDiv[y] = rounded(eps * 0.30, 2);
        c->vntYBookVal[y] = rounded(14.0 * std::pow(1.08, -y), 2);
        c->vntYComEquity[y] = c->vntYBookVal[y] * 100;
        c->vntYLongTDebt[y] = rounded(320.0 * std::pow(1.05, -y), 1);
    }

    // Six years of month-end prices: the earnings' growth at a ratio that
    // swings between about 16 and 22.
    for (int m = 0; m < ZRDCompany::MonthCount; ++m) {
        const double earnings = 2.55 * std::pow(1.09, -m / 12.0);
        c->vntMPrice[m] = rounded(earnings * (19.0 + 3.0 * std::sin(m / 5.0)), 2);
    }
    c->sngCurPrice = float(c->vntMPrice[0]);
    c->sngHighPrice52W = 58.40f;
    c->sngLowPrice52W = 44.10f;
    c->sngCurDiv = 0.80f;

    // The study's judgements: the growth rates chosen on the graph, the
    // ratios and prices of the analysis.
    c->sngRevProjGrRate = 0.10f;
    c->sngEPSProjGrRate = 0.12f;
    c->vntJGraph->sngFactorEPS = 2.62f;
    c->vntJGraph->sngEPSProjY1 = 0;
    c->vntOption->intPEMethod = 2;
    c->vntJAnalysis->intLeadPeriod = 4;
    c->vntJAnalysis->sngAvgPEHigh = 23.5f;
    c->vntJAnalysis->sngAvgPELow = 15.2f;
    c->vntJAnalysis->sngSelLowPrice = 38.00f;
    c->vntJAnalysis->sngProjPriceLow = 38.00f;
    c->vntJAnalysis->sngEstHighPrice = 105.00f;
    c->vntJAnalysis->sngAvgPayout = 0.30f;

    // The guide's price zones of the years before, as the user set them
    // then; the newest year comes from the analysis.
    c->vntJFYN->vntBuyBelow = {0, 45.80, 41.90, 38.40, 35.20};
    c->vntJFYN->vntSellAbove = {0, 80.60, 74.10, 67.90, 62.30};
    return c;
}

ZRDCompanyPtr secondCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->lngCompanyID = 2;
    c->strName = QStringLiteral("Harbor Foods Co.");
    c->strSymbol = QStringLiteral("HBF");
    c->intLastFY = 2024;
    c->datLastFY = monthEnd(2024, 12);
    c->datLatestQData = monthEnd(2025, 6);
    c->datLatestQEnding = monthEnd(2025, 6);
    c->datLatestMData = monthEnd(2025, 7);
    std::vector<Quarter> quarters;
    for (int q = 0; q < ZRDCompany::QuarterCount; ++q) {
        Quarter r;
        r.sales = 410.0 * std::pow(1.015, -q);
        r.preTax = r.sales * 0.11;
        r.taxRate = 25.0;
        r.netIncome = r.preTax * 0.75;
        r.eps = r.netIncome / 80.0;
        quarters.push_back(r);
    }
    fillQuarters(*c, quarters);
    for (int y = 0; y < 5; ++y) {
        c->vntYSales[y] = rounded(1600.0 * std::pow(1.06, -y), 1);
        c->vntYPTI[y] = rounded(c->vntYSales[y] * 0.11, 1);
        c->vntYEPS[y] = rounded(c->vntYPTI[y] * 0.75 / 80.0, 2);
    }
    c->sngCurPrice = 61.40f;
    c->sngCurDiv = 1.30f;
    c->sngRevProjGrRate = 0.06f;
    c->sngEPSProjGrRate = 0.07f;
    c->vntJGraph->sngFactorEPS = 1.66f;
    c->vntOption->intPEMethod = 2;
    c->vntJAnalysis->intLeadPeriod = 4;
    c->vntJAnalysis->sngAvgPEHigh = 19.0f;
    c->vntJAnalysis->sngAvgPELow = 12.0f;
    c->vntJAnalysis->sngSelLowPrice = 41.00f;
    c->vntJAnalysis->sngProjPriceLow = 41.00f;
    c->vntJAnalysis->sngEstHighPrice = 78.00f;
    c->vntJAnalysis->sngAvgPayout = 0.45f;
    return c;
}

namespace {

// A form drawn as the main window shows it, its pixels taken off the
// screen once the widget has been painted.
QImage picture(QWidget &form)
{
    form.show();
    QApplication::processEvents();
    QImage image = form.grab().toImage();
    form.hide();
    return image;
}

// The part of a picture that is drawn on: the box round every pixel that
// is not white.
QRect drawnArea(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (line[x] == white)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The picture without the blank paper below and to the right of what is
// drawn (a sheet's paper runs on past its last band), a small margin kept.
QImage withoutBlankPaper(const QImage &image)
{
    const QRect drawn = drawnArea(image);
    if (drawn.isEmpty())
        return image;
    constexpr int margin = 6;
    return image.copy(0, 0, std::min(image.width(), drawn.right() + 1 + margin),
                      std::min(image.height(), drawn.bottom() + 1 + margin));
}

// Pictures one above the other, each centred, on white.
QImage stacked(const QImage &upper, const QImage &lower, int gap)
{
    QImage out(std::max(upper.width(), lower.width()), upper.height() + gap + lower.height(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage((out.width() - upper.width()) / 2, 0, upper);
    p.drawImage((out.width() - lower.width()) / 2, upper.height() + gap, lower);
    return out;
}

// The whole sheet a report draws on the screen: the worksheets and the
// reports are larger than their window, which shows a part at a time.
// Cut from the top down to bottomTwips (the whole sheet when 0).
QImage wholeSheet(QWidget &form, ReportSurfaceView &sheet, double topTwips = 0, double bottomTwips = 0)
{
    form.show();
    QApplication::processEvents();
    const QSize paper = sheet.fixedPaperSize();
    QImage image;
    if (paper.isValid()) {
        const double perPixel = sheet.paper().TwipsPerPixelY();
        const int top = int(topTwips / perPixel);
        const int bottom = bottomTwips > 0 ? std::min(paper.height(), int(std::ceil(bottomTwips / perPixel)))
                                           : paper.height();
        image = withoutBlankPaper(sheet.paper().partImage(QRect(0, top, paper.width(), bottom - top)));
    } else {
        image = form.grab().toImage();
    }
    form.hide();
    return image;
}

// The summary is a wide landscape table, shown in two halves: the header
// with columns C to M, then columns N to AA/AB with the company column C
// again in front.
std::pair<QImage, QImage> summaryHalves(dolmreport::ZRDDOLMReport &summary)
{
    const QImage whole = wholeSheet(summary, *summary.surfaceView());
    const dolmreport::DOLMReportSection1 &table = summary.tableBand();
    const ImageSurface &paper = summary.surfaceView()->paper();
    // The table's column unit and left edge, as the table lays them out.
    const double tab = summary.drawState().TabWidth;
    const double unit = (table.X2 - table.X1 - tab) / 25 * 0.992;
    const double left = table.X1 + tab / 4;
    auto px = [&](double columns) { return int(std::lround((left + columns * unit) / paper.TwipsPerPixelX())); };
    const int tableTop = int(table.Y1 / paper.TwipsPerPixelY());
    const int rows = whole.height() - tableTop;
    constexpr int pad = 3;

    // The header is centred over the whole width: its drawn part goes above
    // the first half.
    const QImage header = whole.copy(0, 0, whole.width(), tableTop);
    const QImage first = stacked(header.copy(drawnArea(header).adjusted(-pad, -pad, pad, pad)),
                                 whole.copy(0, tableTop, px(14) + pad, rows), 2 * pad);

    const QImage names = whole.copy(0, tableTop, px(3.5) + 1, rows);
    const QImage rest = whole.copy(px(14), tableTop, whole.width() - px(14), rows);
    QImage second(names.width() + rest.width(), rows, QImage::Format_RGB32);
    second.fill(Qt::white);
    QPainter join(&second);
    join.drawImage(0, 0, names);
    join.drawImage(names.width(), 0, rest);
    join.end();
    return {first, second};
}

template <typename Report>
void showLikeTheHost(Report &form, const QSize &size, qint32 rules, const QString &logo)
{
    form.resize(size);
    form.setDisplayLogoImage(logo);
    form.setPreparedBy(preparer);
    form.setDataColor(blue);
    form.setForeColor(rules);
    form.setShowCircles(true);
    form.setShowHighlight(true);
    form.setShowHeader(true);
    form.setUserMode(experienced);
}

} // namespace

QMap<QString, QImage> drawForms(const QString &displayLogo)
{
    ZRDFixedClock clock(preparedOn);
    const QSize view(1200, 760);
    QMap<QString, QImage> out;

    // The review's quarterly data entry, as its window holds it.
    {
        ZRDDOLMDE entry;
        entry.resize(596, 481);
        entry.setBlnShowAgain(true);
        entry.setObjCompanyData(sampleCompany());
        entry.setShowTabs(1);
        entry.setCurrentTab(1);
        entry.setIsDirty(false);
        out.insert(QStringLiteral("dolmde"), picture(entry));
    }
    {
        ZRDDOLMA sheet;
        showLikeTheHost(sheet, view, blue, displayLogo);
        sheet.setObjCompany(sampleCompany());
        sheet.CheckAssistantData();
        sheet.Draw(); // the first draw only readies the form
        sheet.Draw();
        out.insert(QStringLiteral("dolma"), wholeSheet(sheet, *sheet.surfaceView()));
    }
    {
        ZRDDOLMB sheet;
        showLikeTheHost(sheet, view, blue, displayLogo);
        sheet.setObjCompany(sampleCompany());
        sheet.CheckAssistantData();
        sheet.Draw();
        sheet.Draw();
        out.insert(QStringLiteral("dolmb"), wholeSheet(sheet, *sheet.surfaceView()));
    }
    {
        dolmgraph::ZRDDOLMGraph graph;
        showLikeTheHost(graph, QSize(1000, 1000), blue, displayLogo);
        graph.setPlotTrendLine(true);
        graph.setObjCompany(sampleCompany());
        graph.Draw();
        graph.Draw();
        out.insert(QStringLiteral("dolmgraph"), picture(graph));
    }
    {
        dolmreport::ZRDDOLMReport summary;
        showLikeTheHost(summary, QSize(1200, 420), summaryRules, displayLogo);
        summary.setTitle(QStringLiteral("Club portfolio"));
        summary.setVntCompanies({sampleCompany(), secondCompany()});
        summary.CheckAssistantData();
        summary.Draw();
        summary.Draw();
        const auto [first, second] = summaryHalves(summary);
        out.insert(QStringLiteral("dolmreport"), first);
        out.insert(QStringLiteral("dolmreport2"), second);
    }
    // The guide's data entry, on each of its two pages.
    for (int tab : {1, 2}) {
        ZRDFYNDE entry;
        entry.resize(497, 465);
        entry.setBlnShowAgain(true);
        entry.setObjCompanyData(sampleCompany());
        entry.setShowTabs(2);
        entry.setCurrentTab(tab);
        entry.setIsDirty(false);
        out.insert(tab == 1 ? QStringLiteral("fynde") : QStringLiteral("fyndeprices"), picture(entry));
    }
    // The guide report hands the company back with the guide's values
    // written in, as the program stores them; the guide graph draws from
    // those.
    ZRDCompanyPtr guided;
    {
        ZRDFYNReport report;
        showLikeTheHost(report, QSize(1000, 900), blue, displayLogo);
        report.setHighPEGuideCalcMethod(1);
        report.setZoneType(0);
        report.setObjCompany(sampleCompany());
        report.CheckAssistantData();
        report.Draw();
        report.Draw();
        const double sectionThree = report.section(4) ? report.section(4)->MarkSectionY1 : 0;
        out.insert(QStringLiteral("fynreport"), wholeSheet(report, *report.sheetView(), 0, sectionThree));
        out.insert(QStringLiteral("fynreport3"),
                   wholeSheet(report, *report.sheetView(), sectionThree, report.contentHeight()));
        guided = report.objCompany();
    }
    {
        ZRDFYNGraph chart;
        showLikeTheHost(chart, QSize(1000, 900), blue, displayLogo);
        chart.setHighPEGuideCalcMethod(1);
        chart.setPlotZoneStyle(0);
        chart.setDisplayPlot(32); // every plot, as an experienced user sees it
        chart.setObjCompany(guided);
        chart.CheckAssistantData();
        chart.Draw();
        chart.Draw();
        out.insert(QStringLiteral("fyngraph"), picture(chart));
    }
    return out;
}

} // namespace ManualForms
