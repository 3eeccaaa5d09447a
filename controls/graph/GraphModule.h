#pragma once

// The graph's plotting, fitting, labelling and direct-manipulation routines,
// as one object per control: it works on that control's state record and
// screen objects only, so two graphs (or two tests) never share state.
//
// Every routine here is plain logic on GraphData and GraphScreen; the widget
// paints what they leave and feeds them mouse positions in plot units. No
// routine spins the event loop, throws, or takes the logarithm of a value
// that is not positive: such a step is skipped and its target keeps its
// value.

#include "GraphData.h"
#include "GraphObject.h"
#include "GraphScreen.h"
#include "ClickArea.h"
#include "FontSubstitution.h"
#include "ProjectionLines.h"
#include "zrdCompute.h"

#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

class Localizer;
class TwipsSurface;

// y of the top of the paper, ln 200 as a single.
inline constexpr float PaperTopY = ProjectionLines::PaperTop;

// The nine assistant circles: an area each (plot units with y up for 0 to 4,
// 7 and 8; header twips with y down for 5 and 6), a value and an on flag.
struct AssistantCircle
{
    Point upperLeft;
    Point lowerRight;
    QString value;
    bool on = false;
    qint32 color = 0;
    float width = 0;
};

// Heights the plot leaves for the hover test, per column x 0 to 9 (10 for
// the 52-week bar of the price arrays): -1 a year without a point inside the
// plotted span, 0 a column left of it.
struct PlotGeometry
{
    std::array<float, 10> revPointY{};
    std::array<float, 10> preTaxPointY{};
    std::array<float, 10> epsPointY{};
    QVector<std::optional<Point>> revQPoints;
    QVector<std::optional<Point>> preTaxQPoints;
    QVector<std::optional<Point>> epsQPoints;
    std::array<float, 11> priceHighY{};
    std::array<float, 11> priceLowY{};
    float buyZoneY = 0, sellZoneY = 0, zoneBottomY = 0, zoneTopY = 0;
};

// What the series, price and zone steps put on the paper, in plot units.
// The drawing step paints it through the drawing adapter with the widths
// of its target (screen pixels or printer dots).
enum class StrokeKind { SeriesLine, Tick, Upright, PriceMark, ZoneEdge };
struct PlotStroke
{
    float x1, y1, x2, y2;
    qint32 color; // 0x00BBGGRR
    StrokeKind kind;
};
struct PlotCircle
{
    float x, y;
    qint32 color;
    bool quarterly;  // hollow, radius 0.1; a yearly point is filled
    QChar letter;    // printed over the hollow point on paper
};
struct PlotBox
{
    float x1, y1, x2, y2;
    qint32 fill, outline;
};
struct PlotLayer
{
    QVector<PlotStroke> strokes;
    QVector<PlotCircle> circles;
    QVector<PlotBox> boxes;
};

// The value bubble of the hover test: its text, the point its lower right
// corner goes to, and its text colour (0x00BBGGRR).
struct ValueBubble
{
    QString text;
    float x = 0, y = 0;       // the point the bubble was asked for
    qint32 color = 0;
    float left = 0, top = 0;  // its upper-left corner as placed
};

// What a drag moves: a marker (index 0 the start, 1 the end) of a trend or
// projection line, or one of a projection's two value labels.
struct DragSource
{
    enum Kind { TrendMarker, ProjectionMarker, StartValueLabel, EndValueLabel };
    Kind kind = TrendMarker;
    Series series = Series::Sales;
    int index = 0;
};

// Result of a popup command handed to RescaleSeries.
enum class RescaleOutcome { Nothing, Redraw, OpenGrowthDialog };

class GraphModule
{
public:
    GraphModule(GraphData &data, GraphScreen &screen);

    // Hooks of the owning control. measure gives a caption's size in plot
    // units (the widget measures with its font); captionChanged is told
    // which growth label's text changed (0 EPS trend, 1 sales trend, 2 EPS
    // projection, 3 sales projection) so that the control can raise
    // CircleChange.
    std::function<QSizeF(const QString &)> measure;
    std::function<void(int)> captionChanged;
    const Localizer *strings = nullptr;

    GraphData &data() { return m_data; }
    GraphScreen &screen() { return m_screen; }
    GraphObject &currentObject() { return m_object; }
    const zrdCompute &compute() const { return m_compute; }

    // The whole graph has been drawn and may be edited (cleared while a
    // draw or a drag step runs).
    bool blnGraphReady = false;
    // Set by a resize: the next labelling moves value labels but keeps texts.
    bool blnResizePending = false;
    // The draw was to place the series' projection anew and could not (no
    // latest figure above the factor, as just after a year is added): the
    // line it shows is the one it holds, which stays no one's, its rate 0,
    // so that it is placed once the figure is there.
    bool projectionUnplaced[2] = {false, false};

    // A projection value label's text for value v in stored units: sales as
    // "$1,234 M" in the company's unit (only " M" for 0), EPS as "$2.50"
    // (empty for 0 when emptyWhenZero).
    QString valueText(Series s, double v, bool emptyWhenZero) const;
    // Sets a label's caption and size; a changed growth label (circle 0 to
    // 3) is reported through captionChanged.
    void setCaption(ScreenLabel &label, const QString &text, int circle = -1);

    // --- scale factors ------------------------------------------------------
    // "T" for 3, "B" for 9, "M" otherwise; "###0.0 T" and so on.
    static QString UnitLetter(int unit);
    static QString UnitFormat(int unit);
    // Fills factors of 0 with the computed defaults, sets the unit factor,
    // the no-factor flags and the projection lines' x (9 and 14).
    void ComputeScaleFactors();
    // True when neither the largest nor the smallest element lies within
    // [factor, 200 x factor]; a zero factor counts as off the paper.
    static bool IsSeriesOffScale(const QVector<double> &data, float factor);
    // Popup commands 8, 9, 10 (rescale the series of the current object),
    // 13 (fraction prices) and 26 (the growth dialog); others do nothing.
    RescaleOutcome RescaleSeries(int command);
    float sngUnitFactor = 1;
    QString strUnitLetter = QStringLiteral("M");
    float sngDefaultRevFactor = 0, sngDefaultEPSFactor = 0, sngDefaultPreTaxFactor = 0,
          sngDefaultPriceFactor = 0;
    bool blnNoRevFactor = true, blnNoEPSFactor = true, blnNoPreTaxFactor = true,
         blnNoPriceFactor = true;

    // --- series, price bars and zones -----------------------------------------
    // Each adds its figures to the layer and leaves the heights the hover
    // test reads in geometry.
    void DrawZones(PlotLayer &layer, bool paper);
    void DrawPriceBars(PlotLayer &layer);
    void PlotSeries(PlotLayer &layer);

    // --- drawing ------------------------------------------------------------------
    // The whole graph on a target: the paper, zones, price bars, series,
    // the recent-quarter box and the lines with their labels. On screen the
    // labels, markers and lines are left in the screen model for the
    // overlay; on paper they are printed with the figures the screen shows.
    // screenAreaRatio: the plot's share of the screen, which sizes the font.
    void DrawGraph(TwipsSurface &target, bool paper, double screenAreaRatio = 0.5);
    // The study header, in twips of its surface (on paper, within the band
    // below top of height 2120).
    void DrawStudyHeader(TwipsSurface &target, bool paper, double width, double height, double top = 0,
                         double logoWidth = 0);
    // The section frame around the header's data block, twips of the
    // header (empty on paper, which has none).
    QRectF markSection;
    // Header areas 0 to 6 in twips of the header, for the header hover.
    std::array<ClickArea, 7> objHeaderAreas;
    // Sets code 29, or 32 + n for the first header area holding (x, y).
    void HeaderHoverTest(float x, float y);
    // The screen font of the year labels and legend labels.
    FontSpec labelFont;
    FontSpec yearFont;
    // The recent-quarter box on the plot, in plot units (empty when hidden).
    QRectF quarterBox;
    // Where the screen legend rows lie (plot units).
    float sngTrendLegendY = 0, sngProjLegendY = 0;

    // --- trend lines --------------------------------------------------------
    void GetTrendSpan(float factor, const QVector<double> &data, float &x1, float &x2,
                      float &value) const;
    QVector<bool> GetStruckYears() const; // index k = yearly index k
    void FitDefaultTrendLine(Series series);
    void ComputeMethodRates();
    void ShowTrendLine(Series series);
    float sngRevMidPoint = 0, sngRevLSq = 0, sngEPSMidPoint = 0, sngEPSLSq = 0;

    // --- projections --------------------------------------------------------
    // Trailing four-quarter sum from the latest reported quarter back to the
    // first quarter after the fiscal year end; the first window of four
    // non-zero quarters with a positive sum (ProjectionLines::
    // TrailingFourQuarters). Without one (also when a window would reach
    // past the array) the series' base goes back to annual and the
    // fall-back is returned.
    float TrailingFourQuarterSum(const QVector<double> &quarters, float fallback, Series series);
    // Where a projection placed anew starts, as a value: the latest yearly
    // figure or the trailing four quarters, as the series' base flag asks
    // (ProjectionLines::PlacedStart, the rule the study's readers follow).
    float ProjectionBase(Series series);
    float DefaultProjectedRate(Series series) const;
    void SetInitialProjections(Series series);
    void PlaceProjection(Series series);
    bool DrawProjectionFromRate(Series series, float rate);
    void PlaceProjectionLabels(Series series);
    // The value texts of the projection's end (and of its start for EPS, or
    // for sales too with salesStartToo) from the screen line as it stands.
    void captionProjectionValues(Series series, bool salesStartToo);
    // Moves the projection's start to the base its flag names, slope kept.
    // False (nothing moved) when that base is not positive.
    bool RebaseProjection(Series series);
    bool IsProjectionBase(Series series, bool annual);

    // --- growth labels and line placement -----------------------------------
    void ShowGrowthLabels(Series series);
    // The screen half of the last draw step: refit what is unset, place the
    // lines, label them.
    void DrawTrendAndProjectionLines();
    void SetProjectionEnd(Series series, float y);
    void MoveProjectionBase(Series series, float y);

    // --- dragging -----------------------------------------------------------
    static bool ClampToPlotArea(float &x, float &y);
    // Keeps what a drag may change, so that a drag released off the graph
    // can be undone (CancelDrag) and screen and state never disagree.
    void BeginDrag(const DragSource &source);
    // state: 0 enters, 1 leaves, 2 moves over the plot.
    void DragObjectOver(const DragSource &source, float x, float y, int state);
    void DropDraggedObject(const DragSource &source, float x, float y);
    void CancelDrag();
    bool isDragging() const { return m_dragSnapshot.has_value(); }

    // --- year strikes -------------------------------------------------------
    bool ToggleYearStrike(int index);
    // Colour of year label k: red (255) when struck, else the data colour.
    qint32 yearLabelColor(int k) const;

    // --- hover --------------------------------------------------------------
    PlotGeometry geometry;
    std::optional<ValueBubble> bubble; // shown while set
    // The help box is open: the hover test then shows no bubble.
    bool blnToolTipShown = false;
    // Shows the bubble with its lower right corner at (x, y), clear of the
    // recent-quarter box and inside the plot's top and left edges.
    void ShowValueBubble(const QString &text, float x, float y, qint32 color);
    // Sets the current object's code and location for the plot point (x, y)
    // and the bubble for points and prices.
    void GraphHoverTest(float x, float y);

    // --- assistant circles --------------------------------------------------
    std::array<AssistantCircle, 9> circles;
    int activeCircle = -1;
    void SetCircleArea(float x, float y, float width, float height, const QString &value, int n);
    void SetCircleValue(int n, const QString &value);
    bool IsPointInCircle(float x, float y, int n) const;
    void SelectCircleObject(int n);

private:
    // What the trend of the series is fitted to, from the graph's state.
    ProjectionLines::Fitting fittingOf(Series series) const;
    float &factorOf(Series s);
    UserLine &trendOf(Series s);
    UserLine &projOf(Series s);
    float &histRateOf(Series s);
    float &projRateOf(Series s);
    bool &baseFlagOf(Series s);
    const QVector<double> &yearlyOf(Series s) const;
    const QVector<double> &quarterlyOf(Series s) const;
    Point &startLabelPointOf(Series s);
    Point &endLabelPointOf(Series s);
    float methodRate(Series s, bool leastSquares) const;
    void sizeLabel(ScreenLabel &label) const;
    // Sizes every growth, method and value caption on the current target.
    void measureLabels();
    QString text(int id) const;
    static void centreMarker(ScreenLabel &marker, float x, float y);
    void DrawGridAndAxes(TwipsSurface &t, bool paper, double screenAreaRatio);
    void DrawLegend(TwipsSurface &t, bool paper);
    void PaintPlotLayer(TwipsSurface &t, const PlotLayer &layer, bool paper);
    void DrawRecentQuarterBox(TwipsSurface &t, bool paper);
    void PrintAssistantCircles(TwipsSurface &t);
    // Circle n on paper, ringing the printed text whose box (plot units,
    // top as its upper edge) is given; nothing when the circle is off.
    void PrintCircle(TwipsSurface &t, int n, const QRectF &textBox);
    void PrintLinesAndFigures(TwipsSurface &t);
    void PlotOneSeries(PlotLayer &layer, float factor, const QVector<double> &yearly, qint32 color, int first,
                       int last, std::array<float, 10> &heights, const QVector<double> &quarterly,
                       QVector<std::optional<Point>> &points, QChar letter);

    GraphData &m_data;
    GraphScreen &m_screen;
    zrdCompute m_compute;
    GraphObject m_object;
    struct DragSnapshot
    {
        GraphData data;
        GraphScreen screen;
    };
    std::optional<DragSnapshot> m_dragSnapshot;
};

// A rate as the growth labels show it: "##0.0%" (0.1234 -> "12.3%").
QString growthText(float rate);
// The end height of a projection from its start (ProjectionLines::
// ProjectedHeight): mirrored for a falling rate, so -10 % falls as far as
// +10 % rises and the line reads back as the same rate.
inline float projectedHeight(float startY, float rate, float years = 5)
{
    return ProjectionLines::ProjectedHeight(startY, rate, years);
}
