#include "ManualForms.h"

#include "DOLMReportBands.h"
#include "FormPicture.h"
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
// as a steady grower: sales up about 9 % a year, faster in some years and
// slower in others (from about 7 % to 11 % on the year before), so that the
// sales graph's fitted scale reaches past the projected 10 % and shows that
// yardstick inside the graph rather than on its top edge; a pre-tax margin
// that widened from about 12.5 % to 15 %, so that the margin graph's
// yardstick (the five-year average) stands clear of the latest quarters'
// margins; a tax rate of 24 %, 100 million shares.
Quarter steadyQuarter(int q)
{
    const int calendarQuarter = ((2 - q) % 4 + 4) % 4 + 1; // q = 0 is Apr-Jun
    // The growth over the q quarters from this one to the newest, each
    // quarter's growth swinging round 2.2 %.
    double growth = 0;
    for (int j = 0; j < q; ++j)
        growth += std::log(1.022) + 0.006 * std::sin(j * 0.55 + 5.0);
    Quarter r;
    r.sales = 650.0 * std::exp(-growth) * season(calendarQuarter);
    r.preTax = r.sales * (0.152 - 0.0008 * q + 0.004 * std::sin(q * 1.3));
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
    latest.preTax = latest.sales * 0.136;
    latest.taxRate = 27.0;
    latest.netIncome = latest.preTax * (1.0 - latest.taxRate / 100.0);
    latest.eps = latest.netIncome / 100.0;
    fillQuarters(*c, quarters);

    // Six years of month-end prices, Aug 2019 to Jul 2025 (month m is m
    // months before Jul 2025): the four-quarter EPS reported before the
    // month's quarter, as the guide takes it, at a price-earnings ratio
    // that swings between about 16 and 24. Through 2025 the ratio slides
    // evenly from December's to 14.6, below the study's average low ratio,
    // in moves too small for the guide's price alerts.
    auto reportedEPS = [&](int m) {
        const int first = (m + 2) / 3; // the quarter before the month's own
        double sum = 0;
        for (int q = first; q < first + 4; ++q)
            sum += c->vntQEPS[q];
        return sum;
    };
    auto swingingRatio = [](int m) {
        const double t = ZRDCompany::MonthCount - 1 - m;
        return 20.3 + 4.0 * std::sin(2 * M_PI * t / 18) + 0.5 * std::sin(t * 1.7);
    };
    constexpr int december = 7; // Dec 2024
    const double decemberRatio = swingingRatio(december);
    for (int m = 0; m < ZRDCompany::MonthCount; ++m) {
        const double ratio =
            m < december ? decemberRatio + (14.6 - decemberRatio) * (december - m) / december : swingingRatio(m);
        c->vntMPrice[m] = rounded(ratio * reportedEPS(m), 2);
    }
    c->sngCurPrice = float(c->vntMPrice[0]);
    // A little beyond the highest and lowest close of the last twelve months.
    c->sngHighPrice52W = 64.90f;
    c->sngLowPrice52W = 39.80f;
    c->sngCurDiv = 0.84f;

    // The years: each fiscal year the sum of its four steady quarters (the
    // year ending Dec 2024 is quarters 2 to 5). A year with month-end
    // prices (2020 to 2024 and the last five months of 2019) ranged a
    // little beyond its closes; the years before at the ratios of their
    // time. The margins beyond the closes are chosen so that the five-year
    // averages of worksheet B and the guide's section 1 add up as shown to
    // one decimal.
    static const double highPE[] = {23.0, 25.5, 24.0, 22.0, 26.0, 24.5, 23.5, 21.5, 25.0, 24.0};
    static const double lowPE[] = {15.5, 16.0, 14.5, 15.0, 16.5, 15.0, 14.0, 15.5, 16.0, 15.0};
    static const double aboveCloses[] = {0.032, 0.078, 0.051, 0.041, 0.066, 0.059};
    static const double belowCloses[] = {0.034, 0.079, 0.068, 0.078, 0.060, 0.052};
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
        double high = rounded(eps * highPE[y], 2);
        double low = rounded(eps * lowPE[y], 2);
        // The year's months, December first.
        const int last = std::min(december + 12 * y + 12, int(ZRDCompany::MonthCount));
        if (december + 12 * y < last) {
            double highClose = 0, lowClose = 0;
            for (int m = december + 12 * y; m < last; ++m) {
                highClose = std::max(highClose, c->vntMPrice[m]);
                lowClose = lowClose == 0 ? c->vntMPrice[m] : std::min(lowClose, c->vntMPrice[m]);
            }
            const double above = rounded(highClose * (1 + aboveCloses[y]), 2);
            const double below = rounded(lowClose * (1 - belowCloses[y]), 2);
            const bool wholeYear = last == december + 12 * y + 12;
            high = wholeYear ? above : std::max(high, above);
            low = wholeYear ? below : std::min(low, below);
        }
        c->vntYHigh[y] = high;
        c->vntYLow[y] = low;
        c->vntYDiv[y] = rounded(eps * 0.30, 2);
        c->vntYBookVal[y] = rounded(14.0 * std::pow(1.08, -y), 2);
        c->vntYComEquity[y] = c->vntYBookVal[y] * 100;
        c->vntYLongTDebt[y] = rounded(320.0 * std::pow(1.05, -y), 1);
    }

    // The study's judgements: the growth rates chosen on the graph, the
    // ratios and prices of the analysis.
    c->sngRevProjGrRate = 0.10f;
    c->sngEPSProjGrRate = 0.12f;
    c->vntJGraph->sngFactorEPS = 2.70f;
    c->vntJGraph->sngEPSProjY1 = 0;
    c->vntOption->intPEMethod = 2;
    c->vntJAnalysis->intLeadPeriod = 4;
    // Worksheet B's five-year averages of 2024 as whole ratios: their sum
    // is even in tenths, so that half of it (the guide's low P/E guide
    // line) shows exactly.
    c->vntJAnalysis->sngAvgPEHigh = 24.0f;
    c->vntJAnalysis->sngAvgPELow = 15.0f;
    c->vntJAnalysis->sngSelLowPrice = 34.00f;
    c->vntJAnalysis->sngProjPriceLow = 34.00f;
    c->vntJAnalysis->sngEstHighPrice = 92.00f;
    c->vntJAnalysis->sngAvgPayout = 0.30f;

    // The guide's price zones of the years before, as the user set them
    // then, higher from year to year, and each clear of the guide's ratio
    // lines that the guide graph draws over the same years; the newest year
    // comes from the analysis.
    c->vntJFYN->vntBuyBelow = {0, 46.60, 44.90, 41.20, 37.80};
    c->vntJFYN->vntSellAbove = {0, 66.70, 61.10, 56.10, 51.50};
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
// again in front. An alert circle reaches a little past its column, so each
// half is cut from a drawing without the circles of the column beyond its
// cut.
std::pair<QImage, QImage> summaryHalves(dolmreport::ZRDDOLMReport &summary, int companies)
{
    auto withoutCircles = [&](int firstCell, int lastCell) {
        summary.CheckAssistantData();
        for (int row = 0; row < companies; ++row) {
            for (int cell = firstCell; cell <= lastCell; ++cell)
                summary.CircleData(cell, row, false);
        }
        summary.Draw();
        return wholeSheet(summary, *summary.surfaceView());
    };
    const QImage whole = withoutCircles(dolmreport::cloColumnN1, dolmreport::cloColumnN3);
    const QImage right = withoutCircles(dolmreport::cloColumnM1, dolmreport::cloColumnM3);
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
    const QImage rest = right.copy(px(14), tableTop, right.width() - px(14), rows);
    QImage second(names.width() + rest.width(), rows, QImage::Format_RGB32);
    second.fill(Qt::white);
    QPainter join(&second);
    join.drawImage(0, 0, names);
    join.drawImage(names.width(), 0, rest);
    join.end();
    return {first, second};
}

// sections: how many of the form's sections are enabled, as the main window
// sets it for the form; with fewer, the rest would be drawn, their alert
// circles with them, in the disabled colour of the guided steps.
template <typename Report>
void showLikeTheHost(Report &form, const QSize &size, qint32 rules, const QString &logo, int sections)
{
    form.resize(size);
    form.setMaxEnabledSection(sections);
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
        showLikeTheHost(sheet, view, blue, displayLogo, 2);
        sheet.setObjCompany(sampleCompany());
        sheet.CheckAssistantData();
        sheet.Draw(); // the first draw only readies the form
        sheet.Draw();
        out.insert(QStringLiteral("dolma"), wholeSheet(sheet, *sheet.surfaceView()));
    }
    {
        ZRDDOLMB sheet;
        showLikeTheHost(sheet, view, blue, displayLogo, 2);
        sheet.setObjCompany(sampleCompany());
        sheet.CheckAssistantData();
        sheet.Draw();
        sheet.Draw();
        out.insert(QStringLiteral("dolmb"), wholeSheet(sheet, *sheet.surfaceView()));
    }
    {
        dolmgraph::ZRDDOLMGraph graph;
        showLikeTheHost(graph, QSize(1000, 1000), blue, displayLogo, 5);
        graph.setPlotTrendLine(true);
        graph.setObjCompany(sampleCompany());
        graph.Draw();
        graph.Draw();
        out.insert(QStringLiteral("dolmgraph"), picture(graph));
    }
    {
        dolmreport::ZRDDOLMReport summary;
        showLikeTheHost(summary, QSize(1200, 420), summaryRules, displayLogo, 2);
        summary.setTitle(QStringLiteral("Club portfolio"));
        summary.setVntCompanies({sampleCompany(), secondCompany()});
        summary.CheckAssistantData();
        summary.Draw(); // the first draw only readies the form
        const auto [first, second] = summaryHalves(summary, 2);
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
        showLikeTheHost(report, QSize(1000, 900), blue, displayLogo, 4);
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
        showLikeTheHost(chart, QSize(1000, 900), blue, displayLogo, 3);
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
