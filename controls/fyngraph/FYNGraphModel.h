#pragma once

// The guide chart without its widget: the 500 numbered items it charts,
// computed from a private copy of the company (monthly prices and
// price-earnings ratios, the guide's zones by guide year, quarterly earnings
// and their four-quarter sums, monthly relative value, the yearly ratio
// history), the three axis tops with their floors and the 1-2-5 table they
// step through, the display switches, the alert checks, the right-click
// menu's entries and commands, and the What's This blocks and help topics.
// The chart's sections draw from it; nothing here touches a widget.
//
// Items are numbers except 1 and 2 (texts) and 3, 10 and 11 (dates); an
// item no rule fills is 0, and every reader takes 0 as empty. Three dates
// name the chart's time: windowEnd (item 11) the month end of the newest
// month slot, guideYearEnd (item 10) the end of the newest guide fiscal
// year, and the company's latest quarter ending (item 3).

#include "GuideRules.h"
#include "ZRDCompany.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace fyngraph {

// Item ids (the chart's data item enumeration). Ranges are named by their
// first and last id.
enum FYNGraphDataType : int {
    cloPart0a = 1,   // company name (symbol)
    cloPart0b = 2,   // preparer
    cloPart0c = 3,   // latest quarter ending
    cloPart0d = 4,   // last fiscal year
    cloPart1a = 10,  // guideYearEnd
    cloPart1b = 11,  // windowEnd
    cloPart1c0 = 20, cloPart1c71 = 91,   // monthly prices, 91 the month of windowEnd
    cloPart1d0 = 100, cloPart1d71 = 171, // monthly P/E
    cloPart1e0 = 180, clopart1e4 = 184,  // guide high P/E, 184 the newest guide year
    cloPart1f0 = 190, cloPart1f4 = 194,  // guide low P/E
    cloPart1g0 = 200, cloPart1G4 = 204,  // (high + low) / 2
    cloPart1h0 = 210, cloPart1H4 = 214,  // 1.5 x that
    cloPart1i0 = 220, cloPart1i4 = 224,  // buy below
    cloPart1j0 = 230, cloPart1j4 = 234,  // sell above
    cloPart1k0 = 240, cloPart1k23 = 263, // quarterly EPS, 263 the quarter ending at the fiscal-year end
    cloPart1l0 = 270, cloPart1l23 = 293, // four-quarter EPS
    cloPart1m0 = 300, cloPart1M4 = 304,  // high P/E guide line
    cloPart2a0 = 310, cloPart2a71 = 381, // monthly relative value
    cloHighPE = 400,                     // yearly high P/E, 400 + history year
    cloLowPE = 410,
    cloHighYrsData = 420,
    cloLowYrsData = 421,
    cloGeneral = 499, // the chart as a whole (empty space, every circle)
};
inline constexpr int ItemCount = 500;
inline constexpr int LastCircledItem = 381; // items with a circle flag and a click area

enum FYNGraphSectionIDs : int { csSection0 = 1, csSection1 = 2, csSection2 = 3, csSectionInvalid = -1 };
enum DisplayPlotIDs : int { PlotNone = 0, PriceLine = 1, PELine = 2, PriceZone = 4, PEZone = 8, RV = 16, PlotAll = 32 };
enum PlotZoneStyleIDs : int { TARN = 0, ZRD = 1 };
enum FYNGraphColorConstants : int {
    idForeColor = 1, idTitleColor = 2, idDataColor = 3, idDisabledColor = 4, idEditBoxColor = 5,
    idCircleColor = 6, idStrikeOutColor = 7, idGridShadeColor = 8, idPlotPrice = 9, idPlotPE = 10,
    idPlotPriceZone = 11, idPlotPEZone = 12, idPlotRV = 13,
};
// The chart's own menu commands (the tag of each menu entry; the caption is
// the string of the same number).
enum FYNGraphMenuItems : int {
    zrdWhatsThis = 50,
    zrdSeparator = 51,
    zrdFraction = 53,
    zrdAssistant = 54,
    zrdShowHeader = 55, // named, never offered
    zrdResetScale = 56,
    zrdMoveUp = 57,
    zrdMoveDown = 58,
};

// ---------------------------------------------------------------------------
// The 1-2-5 table of axis tops

// 1, 2, 5, 10 ... 500000, 1000000 (indexes 0 to 18).
const QVector<int> &ScaleFactorTable();
// The top that fits value (direction 0), or one factor down (-1) or up
// (+1) from where value stands in the table:
//   fit   the smallest factor not below value (30 gives 50, 0.5 gives 1);
//         above the table the next 1-2-5 number above it (2,500,000 gives
//         5,000,000), so a top never ends below the data;
//   down  the factor below (50 gives 20, 30 gives 20), never below the
//         floor: a value at the floor stays there (20 with floor 20 gives
//         20), the first factor stays 1;
//   up    the factor above the fitting one (50 gives 100, 30 gives 100);
//         nothing at or past the table's end (the caller keeps its top).
std::optional<double> GetScaleValue(double value, double floor, int direction);
// A stored top moved nDirection factors up the table; with 0, and for a top
// that is no factor of the table or already at or above maxFactor, the top
// unchanged.
double GetNextScaleFactor(double factor, double maxFactor, int direction);

// What one axis shows after a draw chose its top.
struct AxisFit
{
    double top = 0;     // the axis top (0: no top, the axis draws nothing)
    int floor = 1000000; // the factor just above the smallest positive value
    int first = 0;      // the oldest and newest item with a value (0: none)
    int last = 0;
    bool anyValue = false; // an item above 0, or a zone bound above 0
};
// The price axis over items 20..91 (and the sell-above prices 230..234),
// the P/E axis over 100..171 (and the guide lines 210..214, capped at 1000),
// the relative value axis over 310..381 (capped at 20). storedTop is the
// stored top: 0 fits it to the data; a cap applies before and right after
// fitting, so the first picture and the stored top agree. direction steps a
// stored top below the floor through the table (the sections pass 0).
class FYNGraphModel;
AxisFit FitPriceAxis(const FYNGraphModel &model, double storedTop, int direction = 0);
AxisFit FitPEAxis(const FYNGraphModel &model, double storedTop, int direction = 0);
AxisFit FitRVAxis(const FYNGraphModel &model, double storedTop, int direction = 0);

// ---------------------------------------------------------------------------
// The model

class FYNGraphModel
{
public:
    FYNGraphModel();

    // --- Company ------------------------------------------------------------------
    // Holds a deep copy of the company (a new default one for null) and
    // computes every item anew; the axis tops come from its guide judgement.
    void setCompany(const ZRDCompanyPtr &company);
    // A fresh copy of the held company (a default one when none is held)
    // whose guide judgement carries the three axis tops.
    ZRDCompanyPtr company() const;
    bool hasCompany() const { return m_hasCompany; }
    const ZRDCompany &heldCompany() const { return *m_company; }

    // --- Settings that enter the items --------------------------------------------
    int HighPEGuideCalcMethod() const { return m_method; }
    // Recomputes the guide averages and lines when the method changes; true
    // when it changed.
    bool setHighPEGuideCalcMethod(int method);
    // The preparer's text (item 2).
    void setPreparedByText(const QString &text) { m_preparedBy = text; }

    // --- Items --------------------------------------------------------------------
    // The number of an item; 0 outside 0..499 and for the text and date items.
    double value(int id) const { return id >= 0 && id < ItemCount ? m_numbers[id] : 0.0; }
    QString title() const { return m_title; }             // item 1
    QString preparedBy() const { return m_preparedBy; }   // item 2
    QDateTime latestQEnding() const { return m_latestQEnding; } // item 3
    QDateTime guideYearEnd() const { return m_guideYearEnd; }   // item 10
    QDateTime windowEnd() const { return m_windowEnd; }         // item 11
    // The newest non-zero value from id first down to id last, with its id;
    // 0 and 499 when all are 0.
    std::pair<double, int> GetLatestValue(int first, int last) const;

    // --- Axis tops ------------------------------------------------------------------
    struct Scales
    {
        double pe = 0, price = 0, rv = 0;              // 0: fitted at the next draw
        int peFloor = 1000000, priceFloor = 1000000, rvFloor = 1000000;
    };
    const Scales &scales() const { return m_scales; }
    Scales &scales() { return m_scales; }
    // Chooses the three tops the way a draw does (sets floors and fitted
    // tops) and returns the fits.
    AxisFit fitPrice(int direction = 0);
    AxisFit fitPE(int direction = 0);
    AxisFit fitRV(int direction = 0);

    // --- Display switches ---------------------------------------------------------
    bool plotMonthlyPrices = true, plotPE = true, plotPriceZones = true, plotPEZones = true, plotRV = true;
    int PlotZoneStyle = ZRD;
    // The mask from the switches (31 with all on; 32 is never returned); it
    // becomes the stored mask.
    int DisplayPlot();
    // Sets the switches from a mask (32 all, 0 none, else its five bits)
    // and writes it into the held company as the form the company keeps (32,
    // or the five bits); false, and nothing done, when it is the stored mask.
    bool setDisplayPlot(int mask);

    // --- Alerts -------------------------------------------------------------------
    // Runs the alert rules: codes 104 to 106 on the newest price, 107 and
    // 108 on the newest monthly P/E against the newest guide year, 109 and
    // 110 on the newest relative value. Returns the items to circle; every
    // other item's code becomes 0.
    QVector<int> CheckAssistantData();
    int alertCode(int id) const { return id >= 0 && id < ItemCount ? m_alertCodes[id] : 0; }
    // The assistant's message on an item: string alert-code (default "Pelbo
    // ID: " and the code), "<%1>" standing for the newest monthly P/E or
    // relative value of the item's chart.
    QString AssistantMessage(int id, const std::function<QString(int, const QString &)> &loadString) const;

    // --- Sections, menus and help -------------------------------------------------
    // The section that shows an item: 1 the header (items 1, 2), 2 the price
    // and P/E chart (10..293), 3 the relative value chart (310..381), -1
    // otherwise.
    static int GetSectionByDataItemID(int id);
    // The block an item's What's This explains (20, 100, 180, ... 310; the
    // id itself outside the blocks) and the help topic of a block (-1 when
    // the block has none and the topic follows the section under the tip).
    static int ItemBlock(int id);
    static int BlockHelpTopic(int block);

    struct MenuEntry
    {
        bool top = false; // above the bottom entries
        int command = 0;
        bool checked = false;
    };
    // The entries for an item: the fraction switch for an experienced user,
    // the scale commands on an item of an enabled chart section, a separator
    // after either, the assistant on a circled item, always What's This.
    QVector<MenuEntry> PopupEntries(int id, int userMode, bool sectionEnabled, bool circled,
                                    bool fractions) const;
    // Moves, or resets, the axis top of the item's chart; false for an item
    // of no chart. A Move Up past the table and a Move Down at the floor
    // keep the top.
    bool ApplyScaleCommand(int id, int command);

    // --- Geometry the sections share ----------------------------------------------
    // Months from windowEnd to the chart's right edge (guideYearEnd + 12
    // months): the month in item 91 - i stands i + this many months before
    // the right edge.
    int monthsToRightEdge() const;
    // The guide row whose average the relative value of month item 310 + k
    // is divided by (item 204 less the row): GuideRules::GuideYears'
    // rowMeasuredBy of the month.
    int RelativeValueRow(int k) const;
    // The year under label i (0..4) of the price chart: the calendar year of
    // the months of guide row 3 - i (GuideRules::GuideYears'
    // calendarYearOfRow), the same month end that places them.
    int YearLabel(int i) const;

private:
    void load();
    void RecalcGuideAverages();

    ZRDCompanyPtr m_company;
    bool m_hasCompany = false;
    int m_method = 2;
    QVector<double> m_numbers;
    QVector<int> m_alertCodes;
    QString m_title, m_preparedBy;
    QDateTime m_latestQEnding, m_guideYearEnd, m_windowEnd;
    GuideRules::GuideYears m_years{0, 0, QDateTime()};
    Scales m_scales;
    // The mask last set or rebuilt; none yet on a new chart, so that the
    // first mask a chart is given (all plots, 32) is a change and draws.
    int m_displayMask = PlotNone;
};

} // namespace fyngraph
