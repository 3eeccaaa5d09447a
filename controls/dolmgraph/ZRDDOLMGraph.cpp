// The review graph control: company, properties, drawing, scale bars and
// printing. The pointer, keys, menu and tip are in ZRDDOLMGraphInput.cpp.

#include "ZRDDOLMGraph.h"

#include "ReportSurfaceView.h"
#include "LogoPicture.h"
#include "Localizer.h"
#include "PainterSurface.h"
#include "VB.h"
#include "WhatsThisTip.h"
#include "ZRDClock.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"

#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace dolmgraph {

namespace {

constexpr qint32 GraphWhite = 0xFFFFFF;

ReportDrawSettings graphDrawSettings()
{
    ReportDrawSettings s;
    // Items 1 to 998 have a circle and an area; 999 stands for all of them.
    s.lastItemId = 998;
    s.generalId = cloGeneral;
    s.headerFirst = 1;
    s.headerLast = 3;
    s.gridFirst = 100;
    s.gridLast = cloPart4z3;
    s.circleHeightFactor = 1.2;
    s.circleLeftFactor = 0.05;
    s.circleTopFactor = 0.09;
    s.circleWidthFactor = 1.2;
    return s;
}

const Localizer &graphTable()
{
    // Built on first use and shared by all graph controls after that.
    static const Localizer table(QStringLiteral(":/dolmgraph/strings.tsv"));
    return table;
}

// The graphs store neither a shading colour nor fractions.
const ReportPropertyKeys graphKeys{5, QString(), ReportPropertyKeys::Fraction::None, false};

// The graphs made in code: a serif large font, every band enabled, no
// redraw of their own.
ReportProperties graphProperties()
{
    ReportProperties p;
    p.largeFont = ReportProperties::named(QStringLiteral("Times New Roman"));
    p.maxEnabledSection = 5;
    p.autoRedraw = false;
    return p;
}

} // namespace

ZRDDOLMGraph::ZRDDOLMGraph(QWidget *parent)
    : ReportWidget(parent, graphProperties())
    , m_draw(graphDrawSettings())
{
    // Turned on again, the outline waits for the next highlight.
    m_rules.outlineReturns = false;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_highlights = ReportHighlights(1);
    m_strings = [](int id, const QString &fallback) { return graphTable().LoadString(id, fallback); };
    m_draw.strings = m_strings;
    m_headerBand.draw = &m_draw;
    for (int i = 0; i < graphCount; ++i) {
        m_graphs[size_t(i)].draw = &m_draw;
        m_graphs[size_t(i)].data.sectionId = i + 2;
    }

    // The view has to exist before the bars and the tip, which are its children, and before m_draw
    // is given the address of its paper.
    m_view = new ReportSurfaceView(this, this);
    // The page is the size of the view: it is drawn whole.
    m_view->setPaintShownPartOnly(false);
    for (int i = 0; i < graphCount; ++i) {
        for (bool upper : {true, false}) {
            auto *bar = new QScrollBar(Qt::Vertical, m_view);
            bar->setObjectName(QStringLiteral("%1ScaleFactor%2").arg(upper ? QStringLiteral("sclMax") : QStringLiteral("sclMin")).arg(i));
            // A bar counts step ids, not per cent: position 7 stands for 50.
            bar->setRange(0, GetScaleFactorUpperBound());
            bar->setSingleStep(1);
            bar->setPageStep(1);
            bar->setFocusPolicy(Qt::NoFocus);
            // Only the user's moves reach this: the drawing places the bars
            // with their signals blocked.
            connect(bar, &QScrollBar::valueChanged, this, [this, i, upper](int value) { barMoved(i + 1, upper, value); });
            (upper ? m_upper : m_lower)[size_t(i)] = bar;
        }
    }
    m_tip = new WhatsThisTip(m_view);
    // The tip hands over a text id, and moreHelpTopic turns it into a topic: 1350 becomes 25350.
    // The tip is closed before the signal goes out.
    m_tip->onMoreHelp = [this](int topic) {
        HideToolTip();
        emit MoreHelp(moreHelpTopic(topic));
    };
    m_draw.surface = &m_view->paper();
    execMenu = [](QMenu *menu, const QPoint &at) { return menu->exec(at); };
}

ZRDDOLMGraph::~ZRDDOLMGraph() = default;

QString ZRDDOLMGraph::text(int id, const QString &fallback) const
{
    // With no string source set, the caller's fallback is used as it is.
    return m_strings ? m_strings(id, fallback) : fallback;
}

ReportBand *ZRDDOLMGraph::band(int section)
{
    if (section == csSection0)
        return &m_headerBand;
    // Bands 2 to 5 sit at indexes 0 to 3. Other numbers, such as the -1 GetSectionByDataItemID
    // gives for an id without a band, end as null below.
    if (section >= csSection1 && section <= csSection4)
        return &m_graphs[size_t(section - 2)];
    return nullptr;
}

// --- Company -------------------------------------------------------------------------------

void ZRDDOLMGraph::setObjCompany(const std::shared_ptr<ZRDCompany> &company)
{
    HideToolTip();
    m_currentArea.reset();
    // A null argument, and a clone that comes back null, both end as a new company, so m_company
    // is set from here on.
    m_company = company ? ZRDCloneCompany().CloneZRDCompany(*company) : std::make_shared<ZRDCompany>();
    if (!m_company)
        m_company = std::make_shared<ZRDCompany>();
    const auto graphs = LoadGraphs(m_company.get(), [this](int id) { return text(id); });
    // Each graph's data is replaced whole, so scales moved on the bars for the previous company
    // are dropped. A caller who wants them must fetch objCompany first. Nothing is drawn here; the
    // new data shows when the page is next drawn.
    for (int i = 0; i < graphCount; ++i)
        m_graphs[size_t(i)].data = graphs[size_t(i)];
    m_headerBand.strName = m_company->strName;
    m_headerBand.strPreparedBy = m_props.preparedBy;
    m_isDirty = false;
}

std::shared_ptr<ZRDCompany> ZRDDOLMGraph::objCompany() const
{
    // Scales moved on the bars live only in the graphs' data. They are gathered here and written
    // into the company StoreScales returns, while m_company keeps the scales it came with.
    std::array<GraphData, graphCount> graphs;
    for (int i = 0; i < graphCount; ++i)
        graphs[size_t(i)] = m_graphs[size_t(i)].data;
    return StoreScales(m_company.get(), graphs);
}

// --- Properties ------------------------------------------------------------------------------

void ZRDDOLMGraph::setIsDirty(bool value)
{
    m_isDirty = value;
    emit propertyChanged(QStringLiteral("IsDirty"));
}

void ZRDDOLMGraph::setPlotTrendLine(bool value)
{
    m_plotTrendLine = value;
    emit propertyChanged(QStringLiteral("PlotTrendLine"));
}

void ZRDDOLMGraph::setPreparedBy(const QString &text)
{
    m_props.preparedBy = datedPreparedBy(text, 4);
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ZRDDOLMGraph::ReadProperties(const QVariantMap &bag)
{
    m_props.read(bag, graphKeys, m_draw);
    m_isDirty = ReportProperties::flag(bag, "IsDirty", false);
    // The fallback values here and the conditions in WriteProperties must agree: a value equal to
    // its default is not written, so a bag without PlotTrendLine has to read as true.
    m_plotTrendLine = ReportProperties::flag(bag, "PlotTrendLine", true);
}

QVariantMap ZRDDOLMGraph::WriteProperties() const
{
    QVariantMap bag;
    m_props.write(bag, graphKeys, m_draw);
    if (m_isDirty)
        bag.insert(QStringLiteral("IsDirty"), m_isDirty);
    if (!m_plotTrendLine)
        bag.insert(QStringLiteral("PlotTrendLine"), m_plotTrendLine);
    return bag;
}

// --- Drawing ---------------------------------------------------------------------------------

void ZRDDOLMGraph::prepareState(TwipsSurface &surface, bool printing, double controlWidthTwips)
{
    // The base follows the width of the control on paper as well, so a printed page depends on the
    // size of the control on screen.
    double base = fontBase(controlWidthTwips, twipsPerPixelX(), printing ? 8 : 4);
    // The font grows with the control's width; it is held where the scale
    // labels would run off the page's left edge, the date labels into each
    // other or the header's fields below the header.
    {
        const double sw = surface.ScaleWidth(), sh = surface.ScaleHeight();
        FontSpec probe = m_props.smallFont;
        // The labels are measured at one point below the base, the size the small font gets
        // further down.
        probe.size = base - 1;
        surface.setFont(probe);
        const double scaleLabel = surface.TextWidth(QStringLiteral("-100 "));
        const double dateLabel = surface.TextWidth(QStringLiteral("00/00 "));
        const double lineHeight = surface.TextHeight(QStringLiteral("A"));
        // These shares repeat the layout in layBands: the left edge of graphs 1 and 3, a graph's
        // width (0.49 - 0.05 on paper, 0.49 - 0.04 on screen) and the header's height. A change
        // there has to be made here too.
        const double margin = (printing ? 0.05 : 0.04) * sw;
        // Four of the 36 positions are a ninth of the graph's width, the room one date label is
        // given.
        const double spacing = (printing ? 0.44 : 0.45) * sw * 4 / positions;
        const double headerHeight = (printing ? 0.1 : 0.13) * sh;
        double fit = 1;
        if (scaleLabel > 0)
            fit = std::min(fit, 0.95 * margin / scaleLabel);
        if (dateLabel > 0)
            fit = std::min(fit, 0.85 * spacing / dateLabel);
        if (lineHeight > 0 && m_props.showHeader)
            fit = std::min(fit, 0.2 * headerHeight / lineHeight);
        // The factor applies to the small font, so the one point is taken off and put back: a base
        // of 9 with a fit of 0.5 gives 1 + 8 x 0.5 = 5 and a small font of 4. The base does not
        // drop below 4 here, even if the labels then need more room.
        if (fit < 1)
            base = std::max(4.0, 1 + (base - 1) * fit);
    }
    // The sizes go into the stored properties, so they are those of the last surface prepared.
    // Each drawing has to come through here first, or a screen redraw after printing would use the
    // page's sizes.
    m_props.smallFont.size = base - 1;
    m_props.largeFont.size = base;
    m_props.titleFont.size = base;
    surface.setFont(m_props.largeFont);
    // The tab width is measured in the large font, which therefore has to be set just before.
    const double tw = surface.TextWidth(QStringLiteral("A"));
    m_draw.surface = &surface;
    m_draw.blnPrinter = printing;
    m_draw.TabWidth = 2.25 * tw;
    m_draw.GridShadeColor = GraphWhite;
    // This follows the size assignments so that what it passes to m_draw already has the new
    // sizes.
    m_props.applyTo(m_draw);
}

void ZRDDOLMGraph::layBands(double sw, double sh, bool printing)
{
    const bool header = printing || m_props.showHeader;
    m_headerBand.X1 = 0;
    m_headerBand.Y1 = 0;
    m_headerBand.X2 = float(sw);
    if (printing) {
        // Two rows share what is left under the header. On a page 10000 high, h is 0.88 x 8550 / 2
        // = 3762: the upper row runs from 1300 to 5062 and the lower from 5462 to 9224, which
        // leaves room for the legend at 9400.
        const double h = 0.88 * (sh - 0.145 * sh) / 2;
        m_headerBand.Y2 = float(0.1 * sh);
        const double x[4][2] = {{0.05, 0.49}, {0.55, 0.99}, {0.05, 0.49}, {0.55, 0.99}};
        for (int i = 0; i < graphCount; ++i) {
            DOLMGraphSection &g = m_graphs[size_t(i)];
            g.X1 = float(x[i][0] * sw);
            g.X2 = float(x[i][1] * sw);
            g.Y1 = float(i < 2 ? 0.13 * sh : 0.17 * sh + h);
            g.Y2 = float(g.Y1 + h);
        }
    } else {
        const double f = m_props.showHeader ? 0.145 : 0.02;
        const double gr = m_props.showHeader ? 0.17 : 0.05;
        // Without the header the rows move up and grow: at a height of 10000, h rises from 3762 to
        // 4312, and the lower row ends near 9340, above the legend at 9600.
        const double h = 0.88 * (sh - f * sh) / 2;
        m_headerBand.Y2 = m_props.showHeader ? float(0.13 * sh) : 0.02f;
        const double x[4][2] = {{0.04, 0.49}, {0.54, 0.99}, {0.04, 0.49}, {0.54, 0.99}};
        for (int i = 0; i < graphCount; ++i) {
            DOLMGraphSection &g = m_graphs[size_t(i)];
            g.X1 = float(x[i][0] * sw);
            g.X2 = float(x[i][1] * sw);
            g.Y1 = float(i < 2 ? f * sh : gr * sh + 1.05 * h);
            g.Y2 = float(g.Y1 + h);
        }
    }
    for (int s = 1; s <= 5; ++s) {
        ReportBand *b = band(s);
        b->draw = &m_draw;
        b->vntHighlight = &m_highlights;
        // Bands beyond the highest enabled one are still drawn, but marked as not enabled.
        b->Enabled = s <= m_props.maxEnabledSection;
        if (s >= 2)
            m_graphs[size_t(s - 2)].PlotTrendLine = m_props.userMode == 1 && m_plotTrendLine;
        // The skip comes after the settings above, so a header that is not shown still has its
        // drawing state and highlights in place.
        if (s == 1 && !header)
            continue;
        b->Draw(false);
    }
}

void ZRDDOLMGraph::drawLegend(TwipsSurface &surface, double sw, double y)
{
    const bool enabled = isEnabled();
    surface.setFont(m_draw.SmallFont);
    surface.setForeColor(GetColor(m_draw, idForeColor, enabled));
    // y is the top of the text; the sample lines run through the middle of its height.
    const double lineY = y + 0.5 * surface.TextHeight(QStringLiteral("A"));
    const bool paper = m_draw.blnPrinter;
    surface.setDrawWidth(paper ? 10 : 3);
    surface.setCurrentX(0.2 * sw);
    surface.setCurrentY(y);
    surface.Print(QStringLiteral("Quarterly"), false);
    surface.Line(0.05 * sw, lineY, 0.18 * sw, lineY, GetColor(m_draw, idPlotQuarterly, enabled));
    surface.setDrawWidth(paper ? 6 : 3);
    surface.setForeColor(GetColor(m_draw, idForeColor, enabled));
    surface.setCurrentX(0.7 * sw);
    surface.setCurrentY(y);
    surface.Print(QStringLiteral("Moving 4 Quarter"), false);
    surface.Line(0.55 * sw, lineY, 0.68 * sw, lineY, GetColor(m_draw, idPlotMoving4Quarters, enabled));
    // The pen goes back to width 1 so that the legend's thick lines do not carry over to what is
    // drawn next.
    surface.setDrawWidth(1);
}

void ZRDDOLMGraph::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(GraphWhite);
    paper.Cls();
    // The paper is cleared before this test, so a control that is not ready shows a blank white
    // page instead of an old drawing.
    if (!m_ready || !m_company)
        return;
    prepareState(paper, false, width() * twipsPerPixelX());
    const double sw = paper.ScaleWidth(), sh = paper.ScaleHeight();
    layBands(sw, sh, false);
    drawLegend(paper, sw, 0.96 * sh);
}

void ZRDDOLMGraph::Draw()
{
    // The first call only opens the control for drawing; the calls after it do the work. Until
    // then redrawGraph, CircleData and GotoSection leave the paper alone too.
    if (!m_ready) {
        m_ready = true;
        return;
    }
    if (width() <= 0 || height() <= 0)
        return;
    m_view->setGeometry(0, 0, width(), height());
    // The paper follows the view: this draws it at the view's size.
    m_view->setFixedPaperSize(QSize());
    // The outline comes after the page, because it uses the edges the bands have once they are
    // laid out at the new size.
    if (m_props.showSectionOutline) {
        ReportBand *c = band(m_props.currentSection);
        if (c)
            m_draw.DrawHighlight(true, c->MarkSectionX1, c->MarkSectionX2,
                                 m_props.currentSection == csSection0 ? 0 : c->MarkSectionY1, c->MarkSectionY2);
    } else {
        m_draw.hideMark();
    }
    updateMark();
    placeBars();
}

void ZRDDOLMGraph::placeBars()
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    const bool shown = m_company && m_ready;
    for (int i = 0; i < graphCount; ++i) {
        const DOLMGraphSection &g = m_graphs[size_t(i)];
        // 255 twips are 17 pixels at 15 twips to the pixel; on coarser screens the bar keeps at
        // least 8.
        const int barWidth = std::max(8, int(std::lround(255 / tppX)));
        const int graphHeight = int(std::lround((g.Y2 - g.Y1) / tppY));
        // A third of the graph for each bar leaves a gap between the two, but a bar is not made
        // shorter than twice its width, however low the graph.
        const int barHeight = std::max(2 * barWidth, graphHeight / 3);
        const int right = int(std::lround(g.X2 / tppX));
        const int top = int(std::lround(g.Y1 / tppY));
        const int bottom = int(std::lround(g.Y2 / tppY));
        QScrollBar *upper = m_upper[size_t(i)], *lower = m_lower[size_t(i)];
        upper->setGeometry(right - barWidth, top, barWidth, barHeight);
        lower->setGeometry(right - barWidth, bottom - barHeight, barWidth, barHeight);
        {
            // Placing a bar is no change of the user's.
            const QSignalBlocker b1(upper), b2(lower);
            // The nearest step is used because a bound need not be a step itself; the bound in the
            // data is left as it is.
            upper->setValue(NearestScaleID(g.data.nMaxScaleFactor));
            lower->setValue(NearestScaleID(g.data.nMinScaleFactor));
        }
        // The bars give way while the tip is open, and stay hidden until the control is ready and
        // has a company.
        upper->setVisible(shown && m_tip->isHidden());
        lower->setVisible(shown && m_tip->isHidden());
    }
}

void ZRDDOLMGraph::redrawGraph(int graph)
{
    if (!m_ready)
        return;
    ImageSurface &paper = m_view->paper();
    // Only one graph is redrawn, inside the rectangle the last layout gave it. The fonts and the
    // surface are set again first, as m_draw is shared by all bands.
    prepareState(paper, false, width() * twipsPerPixelX());
    m_graphs[size_t(graph - 1)].Draw(true);
    m_view->paperChanged();
}

void ZRDDOLMGraph::barMoved(int graph, bool upper, int value)
{
    HideToolTip();
    DOLMGraphSection &g = m_graphs[size_t(graph - 1)];
    // On a scale of -20 to 50, moving the lower bar to id 7 (50) is refused, since 50 is not below
    // 50: the bound stays -20 and the bar goes back to id 2.
    const BarMove move = upper ? MoveUpperBar(value, g.data.nMaxScaleFactor, g.data.nMinScaleFactor)
                               : MoveLowerBar(value, g.data.nMinScaleFactor, g.data.nMaxScaleFactor);
    if (move.accepted) {
        (upper ? g.data.nMaxScaleFactor : g.data.nMinScaleFactor) = move.bound;
        redrawGraph(graph);
        // The field is set directly, so a bar move sends no propertyChanged for IsDirty.
        m_isDirty = true;
    }
    QScrollBar *bar = (upper ? m_upper : m_lower)[size_t(graph - 1)];
    // Without the block, putting a refused bar back would emit valueChanged and enter this method
    // again.
    const QSignalBlocker block(bar);
    bar->setValue(move.barId);
}

void ZRDDOLMGraph::GotoSection(int section)
{
    if (section < 1)
        section = 1;
    // The first callable looks a band up by number, the second redraws one band on the existing
    // paper. Before the control is ready the second does nothing, and the band appears with the
    // first full drawing.
    enableSectionsTo(section, 5, [this](int n) { return band(n); }, [this](int n) {
        if (!m_ready)
            return;
        prepareState(m_view->paper(), false, width() * twipsPerPixelX());
        band(n)->Draw(true);
        m_view->paperChanged();
    });
}

void ZRDDOLMGraph::HighlightSection(int section)
{
    if (!m_props.showSectionOutline)
        return;
    // With the outline switched off the return above skips this as well, so no band is enabled.
    // Otherwise it runs first, so that the band is up to date before its edges are read for the
    // outline.
    GotoSection(std::max(section, 1));
    m_props.currentSection = section;
    if (ReportBand *b = band(section)) {
        m_draw.DrawHighlight(true, b->MarkSectionX1, b->MarkSectionX2, section == csSection0 ? 0 : b->MarkSectionY1,
                             b->MarkSectionY2);
        updateMark();
    }
}

void ZRDDOLMGraph::CircleData(int item, bool blnCircle)
{
    m_draw.CircleData(item, blnCircle);
    // Only adding a single circle is painted at once. Taking one away, or using 999 for all items,
    // is just passed to m_draw and shows when the page is next drawn.
    if (!m_ready || item == cloGeneral || !m_draw.blnShowCircles || !blnCircle)
        return;
    const int section = GetSectionByDataItemID(item);
    ReportBand *b = band(section);
    // An id between the graphs, such as 250, has no band and gets no circle.
    if (!b)
        return;
    m_draw.surface = &m_view->paper();
    m_draw.DrawCircle(item, b->Enabled);
    m_view->paperChanged();
}

// --- Printing ---------------------------------------------------------------------------------

bool ZRDDOLMGraph::PrintReport(QPrinter &printer)
{
    HideToolTip();
    for (int i = 0; i < graphCount; ++i) {
        m_upper[size_t(i)]->hide();
        m_lower[size_t(i)]->hide();
    }
    const bool ok = printPage(printer, QPageLayout::Portrait, [this](PrinterSurface &surface) { drawPage(surface); });
    // Needed whether or not printing worked: drawPage leaves m_draw pointing at the printer's
    // surface, which belongs to the print call, and the bars hidden above are shown again only
    // from there.
    backToScreen();
    return ok;
}

void ZRDDOLMGraph::PrintReport(TwipsSurface &paper)
{
    HideToolTip();
    drawPage(paper);
    backToScreen();
}

void ZRDDOLMGraph::drawPage(TwipsSurface &surface)
{
    surface.ScaleTwips();
    // An empty path prints without a logo. A picture that cannot be read leaves the one already in
    // m_draw, so the page then carries the logo used on screen.
    if (m_props.printLogo.isEmpty())
        m_draw.imgLogo = QImage();
    else if (const QImage logo = LogoPicture::read(m_props.printLogo); !logo.isNull())
        m_draw.imgLogo = logo;
    prepareState(surface, true, width() * twipsPerPixelX());
    const double w = surface.ScaleWidth(), h = surface.ScaleHeight();
    layBands(w, h, true);
    drawLegend(surface, w, 0.94 * h);
    // The footer: the product's name at the left, the notice ending 288
    // twips from the right edge on the same line.
    const double lineY =
        printFooter(surface, GetColor(m_draw, idForeColor, true), text(2, QStringLiteral("TARN Tessel")), h);
    // The footer's font is taken over and only made plain and small. It must be set before the
    // notice is measured, or the text would not end where intended: on a page 12240 wide, a notice
    // of 1000 starts at 10952.
    FontSpec f = surface.font();
    f.bold = f.italic = false;
    f.size = 6;
    surface.setFont(f);
    const QString notice = text(1, QStringLiteral("\u00A9 TARN Tessel"));
    surface.setCurrentX(w - surface.TextWidth(notice) - 288);
    surface.setCurrentY(lineY + 0.3 * surface.TextHeight(QStringLiteral("A")));
    surface.Print(notice, false);
}

void ZRDDOLMGraph::backToScreen()
{
    // Printing changed these three: the surface, the printer flag that selects pen widths, and the
    // logo.
    m_draw.surface = &m_view->paper();
    m_draw.blnPrinter = false;
    m_draw.imgLogo = m_displayLogoPicture;
    // Draw is not called on a control that is not ready, since that would use up its opening call.
    if (m_ready)
        Draw();
    // Draw returns early for an empty control and is skipped for one that is not ready, so the
    // bars' places and visibility are settled here in either case.
    placeBars();
}

// --- Events --------------------------------------------------------------------------------------

void ZRDDOLMGraph::layoutChildren()
{
    // Only the view is fitted here; the scale bars keep their places until placeBars runs again.
    m_view->setGeometry(0, 0, width(), height());
}

} // namespace dolmgraph
