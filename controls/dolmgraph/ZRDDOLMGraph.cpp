// The review graph control: company, properties, drawing, scale bars and
// printing. The pointer, keys, menu and tip are in ZRDDOLMGraphInput.cpp.

#include "ZRDDOLMGraph.h"

#include "DOLMGraphSurface.h"
#include "LogoPicture.h"
#include "Localizer.h"
#include "PainterSurface.h"
#include "VB.h"
#include "WhatsThisTip.h"
#include "ZRDClock.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace dolmgraph {

namespace {

constexpr qint32 GraphWhite = 0xFFFFFF;

FontSpec graphFont(const char *name)
{
    FontSpec f;
    f.name = QString::fromLatin1(name);
    return f;
}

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
    static const Localizer table(QStringLiteral(":/dolmgraph/strings.tsv"));
    return table;
}

QString graphFontText(const FontSpec &f)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(f.name, QString::number(f.size), QString::number(int(f.bold)), QString::number(int(f.italic)),
             QString::number(int(f.underline)), QString::number(int(f.strikethru)));
}

FontSpec graphFontFromText(const QString &text, const FontSpec &fallback)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 6 || parts[0].trimmed().isEmpty())
        return fallback;
    FontSpec f;
    f.name = parts[0].trimmed();
    bool ok = false;
    const double size = parts[1].toDouble(&ok);
    f.size = ok && size > 0 && size < 200 ? size : fallback.size;
    f.bold = parts[2] == QLatin1String("1");
    f.italic = parts[3] == QLatin1String("1");
    f.underline = parts[4] == QLatin1String("1");
    f.strikethru = parts[5] == QLatin1String("1");
    return f;
}

} // namespace

ZRDDOLMGraph::ZRDDOLMGraph(QWidget *parent)
    : QWidget(parent)
    , m_draw(graphDrawSettings())
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_largeFont = graphFont("Times New Roman");
    m_smallFont = graphFont("Arial Narrow");
    m_titleFont = graphFont("Times New Roman");
    m_highlights = ReportHighlights(1);
    m_strings = [](int id, const QString &fallback) { return graphTable().LoadString(id, fallback); };
    m_draw.strings = m_strings;
    m_headerBand.draw = &m_draw;
    for (int i = 0; i < graphCount; ++i) {
        m_graphs[size_t(i)].draw = &m_draw;
        m_graphs[size_t(i)].data.sectionId = i + 2;
    }

    m_view = new DOLMGraphSurface(this);
    for (int i = 0; i < graphCount; ++i) {
        for (bool upper : {true, false}) {
            auto *bar = new QScrollBar(Qt::Vertical, m_view);
            bar->setObjectName(QStringLiteral("%1ScaleFactor%2").arg(upper ? QStringLiteral("sclMax") : QStringLiteral("sclMin")).arg(i));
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
    return m_strings ? m_strings(id, fallback) : fallback;
}

ReportBand *ZRDDOLMGraph::band(int section)
{
    if (section == csSection0)
        return &m_headerBand;
    if (section >= csSection1 && section <= csSection4)
        return &m_graphs[size_t(section - 2)];
    return nullptr;
}

// --- Company -------------------------------------------------------------------------------

void ZRDDOLMGraph::setObjCompany(const std::shared_ptr<ZRDCompany> &company)
{
    HideToolTip();
    m_currentArea.reset();
    m_company = company ? ZRDCloneCompany().CloneZRDCompany(*company) : std::make_shared<ZRDCompany>();
    if (!m_company)
        m_company = std::make_shared<ZRDCompany>();
    const auto graphs = LoadGraphs(m_company.get(), [this](int id) { return text(id); });
    for (int i = 0; i < graphCount; ++i)
        m_graphs[size_t(i)].data = graphs[size_t(i)];
    m_headerBand.strName = m_company->strName;
    m_headerBand.strPreparedBy = m_preparedBy;
    m_isDirty = false;
}

std::shared_ptr<ZRDCompany> ZRDDOLMGraph::objCompany() const
{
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

void ZRDDOLMGraph::setShowHeader(bool value)
{
    m_showHeader = value;
    emit propertyChanged(QStringLiteral("ShowHeader"));
    if (m_ready)
        Draw();
}

void ZRDDOLMGraph::setShowHighlight(bool value)
{
    m_draw.blnShowHighlight = value;
    emit propertyChanged(QStringLiteral("ShowHighlight"));
    if (m_ready)
        Draw();
}

void ZRDDOLMGraph::setShowCircles(bool value)
{
    m_draw.blnShowCircles = value;
    emit propertyChanged(QStringLiteral("ShowCircles"));
}

void ZRDDOLMGraph::setShowSectionOutline(bool value)
{
    m_showSectionOutline = value;
    m_draw.setMarkVisible(value && m_draw.mark().visible);
    m_view->setMark(m_draw.mark().visible, m_draw.mark().rect);
    emit propertyChanged(QStringLiteral("ShowSectionOutline"));
}

void ZRDDOLMGraph::setCurrentSection(int section)
{
    m_currentSection = section;
    emit propertyChanged(QStringLiteral("CurrentSection"));
}

void ZRDDOLMGraph::setMaxEnabledSection(int section)
{
    m_maxEnabledSection = section;
    emit propertyChanged(QStringLiteral("MaxEnabledSection"));
}

void ZRDDOLMGraph::setUserMode(int mode)
{
    m_userMode = mode;
    if (mode != 0) {
        m_draw.hideMark();
        m_view->setMark(false, QRectF());
    } else {
        m_showHeader = true;
        m_draw.blnShowHighlight = true;
    }
    emit propertyChanged(QStringLiteral("UserMode"));
    if (m_ready)
        Draw();
}

void ZRDDOLMGraph::setPreparedBy(const QString &text)
{
    m_preparedBy = (text + QStringLiteral("    ") + vb::formatDate(ZRDClock::now(), QStringLiteral("mmm d, yyyy")))
                       .trimmed();
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ZRDDOLMGraph::setDisplayLogoImage(const QString &path)
{
    m_displayLogo = path;
    m_displayLogoPicture = LogoPicture::read(path);
    m_draw.imgLogo = m_displayLogoPicture;
    emit propertyChanged(QStringLiteral("DisplayLogoImage"));
}

void ZRDDOLMGraph::setPrintLogoImage(const QString &path)
{
    m_printLogo = path;
    emit propertyChanged(QStringLiteral("PrintLogoImage"));
}

void ZRDDOLMGraph::setBlnResetScrollBar(bool value)
{
    m_resetScrollBar = value;
    emit propertyChanged(QStringLiteral("blnResetScrollBar"));
}

void ZRDDOLMGraph::setAutoRedraw(bool value)
{
    m_autoRedraw = value;
    emit propertyChanged(QStringLiteral("AutoRedraw"));
}

#define TESSEL_DOLMGRAPH_COLOUR(Setter, member, name)                                                           \
    void ZRDDOLMGraph::Setter(qint32 colour)                                                                   \
    {                                                                                                          \
        member = colour;                                                                                       \
        emit propertyChanged(QStringLiteral(name));                                                            \
    }
TESSEL_DOLMGRAPH_COLOUR(setDataColor, m_dataColor, "DataColor")
TESSEL_DOLMGRAPH_COLOUR(setForeColor, m_foreColor, "ForeColor")
TESSEL_DOLMGRAPH_COLOUR(setTitleColor, m_titleColor, "TitleColor")
TESSEL_DOLMGRAPH_COLOUR(setEditBoxColor, m_editBoxColor, "EditBoxColor")
TESSEL_DOLMGRAPH_COLOUR(setCircleColor, m_circleColor, "CircleColor")
#undef TESSEL_DOLMGRAPH_COLOUR

void ZRDDOLMGraph::setLargeFont(const FontSpec &font)
{
    m_largeFont = font;
    emit propertyChanged(QStringLiteral("LargeFont"));
}

void ZRDDOLMGraph::setSmallFont(const FontSpec &font)
{
    m_smallFont = font;
    emit propertyChanged(QStringLiteral("SmallFont"));
}

void ZRDDOLMGraph::setTitleFont(const FontSpec &font)
{
    m_titleFont = font;
    emit propertyChanged(QStringLiteral("TitleFont"));
}

void ZRDDOLMGraph::ReadProperties(const QVariantMap &bag)
{
    auto number = [&](const char *key, qint64 fallback) {
        bool ok = false;
        const qint64 v = bag.value(QString::fromLatin1(key)).toLongLong(&ok);
        return bag.contains(QString::fromLatin1(key)) && ok ? v : fallback;
    };
    auto flag = [&](const char *key, bool fallback) {
        return bag.contains(QString::fromLatin1(key)) ? bag.value(QString::fromLatin1(key)).toBool() : fallback;
    };
    auto textOf = [&](const char *key) { return bag.value(QString::fromLatin1(key)).toString(); };
    m_largeFont = graphFontFromText(textOf("LargeFont"), m_largeFont);
    m_smallFont = graphFontFromText(textOf("SmallFont"), m_smallFont);
    m_titleFont = graphFontFromText(textOf("TitleFont"), m_titleFont);
    m_dataColor = qint32(number("DataColor", 0xFF0000));
    m_foreColor = qint32(number("ForeColor", 0));
    m_titleColor = qint32(number("TitleColor", 0));
    m_disabledColor = qint32(number("DisabledColor", qint64(0x80000011)));
    m_editBoxColor = qint32(number("EditBoxColor", 0x80FFFF));
    m_circleColor = qint32(number("CircleColor", 255));
    m_currentSection = int(number("CurrentSection", 1));
    m_maxEnabledSection = int(number("MaxEnabledSection", 5));
    m_showSectionOutline = flag("ShowSectionOutline", false);
    m_userMode = int(number("UserMode", 0));
    m_preparedBy = textOf("PreparedBy");
    m_displayLogo = textOf("DisplayLogoImage");
    m_printLogo = textOf("PrintLogoImage");
    m_draw.blnShowCircles = flag("ShowCircles", false);
    m_showHeader = flag("ShowHeader", true);
    m_draw.blnShowHighlight = flag("ShowHighlight", true);
    m_isDirty = flag("IsDirty", false);
    m_plotTrendLine = flag("PlotTrendLine", true);
    m_autoRedraw = flag("AutoRedraw", true);
}

QVariantMap ZRDDOLMGraph::WriteProperties() const
{
    QVariantMap bag;
    bag.insert(QStringLiteral("LargeFont"), graphFontText(m_largeFont));
    bag.insert(QStringLiteral("SmallFont"), graphFontText(m_smallFont));
    bag.insert(QStringLiteral("TitleFont"), graphFontText(m_titleFont));
    auto keep = [&](const char *key, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            bag.insert(QString::fromLatin1(key), value);
    };
    keep("DataColor", m_dataColor, 0xFF0000);
    keep("ForeColor", m_foreColor, 0);
    keep("TitleColor", m_titleColor, 0);
    keep("DisabledColor", m_disabledColor, qint32(0x80000011));
    keep("EditBoxColor", m_editBoxColor, 0x80FFFF);
    keep("CircleColor", m_circleColor, 255);
    keep("CurrentSection", m_currentSection, 1);
    keep("MaxEnabledSection", m_maxEnabledSection, 5);
    keep("ShowSectionOutline", m_showSectionOutline, false);
    keep("UserMode", m_userMode, 0);
    keep("PreparedBy", m_preparedBy, QString());
    keep("DisplayLogoImage", m_displayLogo, QString());
    keep("PrintLogoImage", m_printLogo, QString());
    keep("ShowCircles", m_draw.blnShowCircles, false);
    keep("ShowHeader", m_showHeader, true);
    keep("ShowHighlight", m_draw.blnShowHighlight, true);
    keep("IsDirty", m_isDirty, false);
    keep("AutoRedraw", m_autoRedraw, true);
    keep("blnResetScrollBar", m_resetScrollBar, true);
    keep("PlotTrendLine", m_plotTrendLine, true);
    return bag;
}

// --- Drawing ---------------------------------------------------------------------------------

double ZRDDOLMGraph::twipsPerPixelX() const
{
    return m_view->paperSurface().TwipsPerPixelX();
}

double ZRDDOLMGraph::twipsPerPixelY() const
{
    return m_view->paperSurface().TwipsPerPixelY();
}

double ZRDDOLMGraph::screenWidthTwips() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() * twipsPerPixelX() : 0;
}

void ZRDDOLMGraph::prepareState(TwipsSurface &surface, bool printing, double controlWidthTwips)
{
    double base = controlWidthTwips * 0.001;
    const double screenTwips = std::round(screenWidthTwips());
    if (screenTwips == 24000)
        base *= 0.7;
    else if (screenTwips == 12000)
        base *= 1.15;
    const double floor = printing ? 8 : 4;
    if (!(base >= floor))
        base = floor;
    // The font grows with the control's width; it is held where the scale
    // labels would run off the page's left edge, the date labels into each
    // other or the header's fields below the header.
    {
        const double sw = surface.ScaleWidth(), sh = surface.ScaleHeight();
        FontSpec probe = m_smallFont;
        probe.size = base - 1;
        surface.setFont(probe);
        const double scaleLabel = surface.TextWidth(QStringLiteral("-100 "));
        const double dateLabel = surface.TextWidth(QStringLiteral("00/00 "));
        const double lineHeight = surface.TextHeight(QStringLiteral("A"));
        const double margin = (printing ? 0.05 : 0.04) * sw;
        const double spacing = (printing ? 0.44 : 0.45) * sw * 4 / positions;
        const double headerHeight = (printing ? 0.1 : 0.13) * sh;
        double fit = 1;
        if (scaleLabel > 0)
            fit = std::min(fit, 0.95 * margin / scaleLabel);
        if (dateLabel > 0)
            fit = std::min(fit, 0.85 * spacing / dateLabel);
        if (lineHeight > 0 && m_showHeader)
            fit = std::min(fit, 0.2 * headerHeight / lineHeight);
        if (fit < 1)
            base = std::max(4.0, 1 + (base - 1) * fit);
    }
    m_smallFont.size = base - 1;
    m_largeFont.size = base;
    m_titleFont.size = base;
    surface.setFont(m_largeFont);
    const double tw = surface.TextWidth(QStringLiteral("A"));
    m_draw.surface = &surface;
    m_draw.blnPrinter = printing;
    m_draw.TabWidth = 2.25 * tw;
    m_draw.DataColor = m_dataColor;
    m_draw.DisabledColor = m_disabledColor;
    m_draw.ForeColor = m_foreColor;
    m_draw.TitleColor = m_titleColor;
    m_draw.EditBoxColor = m_editBoxColor;
    m_draw.CircleColor = m_circleColor;
    m_draw.GridShadeColor = GraphWhite;
    m_draw.LargeFont = m_largeFont;
    m_draw.SmallFont = m_smallFont;
    m_draw.TitleFont = m_titleFont;
}

void ZRDDOLMGraph::layBands(double sw, double sh, bool printing)
{
    const bool header = printing || m_showHeader;
    m_headerBand.X1 = 0;
    m_headerBand.Y1 = 0;
    m_headerBand.X2 = float(sw);
    if (printing) {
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
        const double f = m_showHeader ? 0.145 : 0.02;
        const double gr = m_showHeader ? 0.17 : 0.05;
        const double h = 0.88 * (sh - f * sh) / 2;
        m_headerBand.Y2 = m_showHeader ? float(0.13 * sh) : 0.02f;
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
        b->Enabled = s <= m_maxEnabledSection;
        if (s >= 2)
            m_graphs[size_t(s - 2)].PlotTrendLine = m_userMode == 1 && m_plotTrendLine;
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
    surface.setDrawWidth(1);
}

void ZRDDOLMGraph::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(GraphWhite);
    paper.Cls();
    if (!m_ready || !m_company)
        return;
    prepareState(paper, false, width() * twipsPerPixelX());
    const double sw = paper.ScaleWidth(), sh = paper.ScaleHeight();
    layBands(sw, sh, false);
    drawLegend(paper, sw, 0.96 * sh);
}

void ZRDDOLMGraph::Draw()
{
    if (!m_ready) {
        m_ready = true;
        return;
    }
    if (width() <= 0 || height() <= 0)
        return;
    m_view->setGeometry(0, 0, width(), height());
    // The paper follows the view: this draws it at the view's size.
    m_view->setFixedPaperSize(QSize());
    if (m_showSectionOutline) {
        ReportBand *c = band(m_currentSection);
        if (c)
            m_draw.DrawHighlight(true, c->MarkSectionX1, c->MarkSectionX2,
                                 m_currentSection == csSection0 ? 0 : c->MarkSectionY1, c->MarkSectionY2);
    } else {
        m_draw.hideMark();
    }
    m_view->setMark(m_draw.mark().visible, m_draw.mark().rect);
    placeBars();
}

void ZRDDOLMGraph::placeBars()
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    const bool shown = m_company && m_ready;
    for (int i = 0; i < graphCount; ++i) {
        const DOLMGraphSection &g = m_graphs[size_t(i)];
        const int barWidth = std::max(8, int(std::lround(255 / tppX)));
        const int graphHeight = int(std::lround((g.Y2 - g.Y1) / tppY));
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
            upper->setValue(NearestScaleID(g.data.nMaxScaleFactor));
            lower->setValue(NearestScaleID(g.data.nMinScaleFactor));
        }
        upper->setVisible(shown && m_tip->isHidden());
        lower->setVisible(shown && m_tip->isHidden());
    }
}

void ZRDDOLMGraph::redrawGraph(int graph)
{
    if (!m_ready)
        return;
    ImageSurface &paper = m_view->paper();
    prepareState(paper, false, width() * twipsPerPixelX());
    m_graphs[size_t(graph - 1)].Draw(true);
    m_view->paperChanged();
}

void ZRDDOLMGraph::barMoved(int graph, bool upper, int value)
{
    HideToolTip();
    DOLMGraphSection &g = m_graphs[size_t(graph - 1)];
    const BarMove move = upper ? MoveUpperBar(value, g.data.nMaxScaleFactor, g.data.nMinScaleFactor)
                               : MoveLowerBar(value, g.data.nMinScaleFactor, g.data.nMaxScaleFactor);
    if (move.accepted) {
        (upper ? g.data.nMaxScaleFactor : g.data.nMinScaleFactor) = move.bound;
        redrawGraph(graph);
        m_isDirty = true;
    }
    QScrollBar *bar = (upper ? m_upper : m_lower)[size_t(graph - 1)];
    const QSignalBlocker block(bar);
    bar->setValue(move.barId);
}

void ZRDDOLMGraph::GotoSection(int section)
{
    if (section < 1)
        section = 1;
    if (m_maxEnabledSection < section)
        m_maxEnabledSection = section;
    for (int i = std::max(1, m_currentSection); i <= 5; ++i) {
        ReportBand *b = band(i);
        if (b && i <= m_maxEnabledSection && !b->Enabled) {
            b->Enabled = true;
            if (m_ready) {
                prepareState(m_view->paper(), false, width() * twipsPerPixelX());
                b->Draw(true);
                m_view->paperChanged();
            }
        }
    }
    m_currentSection = section;
}

void ZRDDOLMGraph::HighlightSection(int section)
{
    if (!m_showSectionOutline)
        return;
    GotoSection(std::max(section, 1));
    m_currentSection = section;
    if (ReportBand *b = band(section)) {
        m_draw.DrawHighlight(true, b->MarkSectionX1, b->MarkSectionX2, section == csSection0 ? 0 : b->MarkSectionY1,
                             b->MarkSectionY2);
        m_view->setMark(m_draw.mark().visible, m_draw.mark().rect);
    }
}

void ZRDDOLMGraph::CircleData(int item, bool blnCircle)
{
    m_draw.CircleData(item, blnCircle);
    if (!m_ready || item == cloGeneral || !m_draw.blnShowCircles || !blnCircle)
        return;
    const int section = GetSectionByDataItemID(item);
    ReportBand *b = band(section);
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
    printer.setPageOrientation(QPageLayout::Portrait);
    bool ok = false;
    {
        PrinterSurface surface(printer);
        if (surface.isActive()) {
            surface.ScaleTwips();
            if (m_printLogo.isEmpty())
                m_draw.imgLogo = QImage();
            else if (const QImage logo = LogoPicture::read(m_printLogo); !logo.isNull())
                m_draw.imgLogo = logo;
            prepareState(surface, true, width() * twipsPerPixelX());
            const double w = surface.ScaleWidth(), h = surface.ScaleHeight();
            layBands(w, h, true);
            drawLegend(surface, w, 0.94 * h);
            // The footer: the product's name at the left, the notice ending
            // 288 twips from the right edge on the same line.
            FontSpec f;
            f.name = QStringLiteral("Arial");
            f.bold = f.italic = true;
            f.size = 8;
            surface.setFont(f);
            surface.setForeColor(GetColor(m_draw, idForeColor, true));
            const double lineY = h - surface.TextHeight(QStringLiteral("A"));
            surface.setCurrentX(288);
            surface.setCurrentY(lineY);
            surface.Print(text(2, QStringLiteral("TARN Tessel")), false);
            f.bold = f.italic = false;
            f.size = 6;
            surface.setFont(f);
            const QString notice = text(1, QStringLiteral("\u00A9 TARN Tessel"));
            surface.setCurrentX(w - surface.TextWidth(notice) - 288);
            surface.setCurrentY(lineY + 0.3 * surface.TextHeight(QStringLiteral("A")));
            surface.Print(notice, false);
            ok = surface.finish();
        }
    }
    m_draw.surface = &m_view->paper();
    m_draw.blnPrinter = false;
    m_draw.imgLogo = m_displayLogoPicture;
    if (m_ready)
        Draw();
    placeBars();
    return ok;
}

// --- Events --------------------------------------------------------------------------------------

void ZRDDOLMGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(0, 0, width(), height());
    HideToolTip();
    if (m_ready && m_company) {
        m_draw.hideMark();
        Draw();
    }
}

void ZRDDOLMGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        Draw();
}

} // namespace dolmgraph
