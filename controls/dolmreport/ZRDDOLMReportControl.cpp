// The summary report control (dolmreport::ZRDDOLMReport; the file name keeps
// it apart from the saved report record's header): properties, the drawing
// and its scrolling, printing. The pointer, keys, menu and tips are in
// ZRDDOLMReportControlInput.cpp.

#include "ZRDDOLMReportControl.h"

#include "CachedScrollBar.h"
#include "ReportSurfaceView.h"
#include "LogoPicture.h"
#include "Localizer.h"
#include "PainterSurface.h"
#include "VB.h"
#include "WhatsThisTip.h"

#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace dolmreport {

namespace {

constexpr qint32 White = 0xFFFFFF;

int roundEven(double value)
{
    return int(vb::roundHalfEven(value));
}

// The drawing state of a report of n rows: one hit area and circle flag per
// cell of every row, the alert ellipse 1.2 times the figure's size.
ReportDrawSettings settingsFor(int rows)
{
    ReportDrawSettings s;
    s.lastItemId = std::max(1, rows) * cellsPerRow;
    s.generalId = -1; // the model keeps "every cell"; flags are copied over
    s.headerFirst = 0;
    s.headerLast = -1;
    s.gridFirst = 1;
    s.gridLast = s.lastItemId;
    s.circleHeightFactor = 1.2;
    s.circleLeftFactor = 0.05;
    s.circleTopFactor = 0.09;
    s.circleWidthFactor = 1.2;
    s.titleColorIsData = true;
    return s;
}

// The report's own string table.
const Localizer &reportTable()
{
    static const Localizer table(QStringLiteral(":/dolmreport/strings.tsv"));
    return table;
}

// The stored set reads blnResetScrollBar back.
const ReportPropertyKeys summaryKeys{2, QStringLiteral("GridShadeColor"), ReportPropertyKeys::Fraction::Shown, true};

// A summary report made in code: shading from the desktop's grey, the header
// band enabled, no redraw of its own.
ReportProperties summaryProperties()
{
    ReportProperties p;
    p.gridShadeColor = qint32(0x80000011);
    p.maxEnabledSection = 1;
    p.autoRedraw = false;
    return p;
}

} // namespace

ZRDDOLMReport::ZRDDOLMReport(QWidget *parent)
    : ReportWidget(parent, summaryProperties())
    , m_draw(std::make_unique<ReportDrawState>(settingsFor(1)))
{
    // Turned on again, the outline waits for the next highlight.
    m_rules.outlineReturns = false;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_highlights = ReportHighlights(9);
    m_strings = [](int id, const QString &fallback) { return reportTable().LoadString(id, fallback); };
    m_draw->strings = m_strings;

    m_view = new ReportSurfaceView(this, this);
    m_vbar = new CachedScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar *bar : {m_vbar, m_hbar}) {
        // The control takes the keys itself.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, this, [this] { barChanged(); });
        connect(bar, &QScrollBar::sliderMoved, this, [this] { closeToolTip(); });
    }
    // The bar's arrows stop where the arrow keys do.
    connect(m_hbar, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderSingleStepSub)
            m_hbar->setSliderPosition(nextStepStop(m_hbar->value(), action == QAbstractSlider::SliderSingleStepAdd ? 1 : -1));
    });
    m_tip = new WhatsThisTip(this);
    m_tip->onMoreHelp = [this](int topic) { emit MoreHelp(topic); };
    m_draw->surface = &m_view->paper();
    execMenu = [](QMenu *menu, const QPoint &at) { return menu->exec(at); };
    m_header.draw = m_table.draw = m_draw.get();
    m_header.vntHighlight = m_table.vntHighlight = &m_highlights;
    layoutChildren();
}

ZRDDOLMReport::~ZRDDOLMReport() = default;

QString ZRDDOLMReport::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings(id, fallback) : fallback;
}

// --- Companies and alerts -------------------------------------------------------------

void ZRDDOLMReport::setVntCompanies(const QVector<std::shared_ptr<ZRDCompany>> &companies)
{
    closeToolTip();
    // The old hit areas go with the old rows: nothing may point into them.
    m_currentArea.reset();
    m_model.setCompanies(companies);
    const ReportDrawState &old = *m_draw;
    auto fresh = std::make_unique<ReportDrawState>(settingsFor(m_model.rowCount()));
    fresh->surface = old.surface;
    fresh->TabWidth = old.TabWidth;
    fresh->LargeFont = old.LargeFont;
    fresh->SmallFont = old.SmallFont;
    fresh->TitleFont = old.TitleFont;
    fresh->blnPrinter = old.blnPrinter;
    fresh->blnShowHighlight = old.blnShowHighlight;
    fresh->blnShowCircles = old.blnShowCircles;
    fresh->blnShowFractions = old.blnShowFractions;
    fresh->imgLogo = old.imgLogo;
    fresh->CurrentHighlightSection = old.CurrentHighlightSection;
    fresh->strings = old.strings;
    fresh->random = old.random;
    if (old.mark().visible)
        fresh->DrawHighlight(true, float(old.mark().rect.left() - 30), float(old.mark().rect.right()),
                             float(old.mark().rect.top()), float(old.mark().rect.bottom()));
    m_draw = std::move(fresh);
    m_header.draw = m_table.draw = m_draw.get();
}

bool ZRDDOLMReport::mdlAnalysis_Part3_ProjPECalc(const ZRDCompany &objCompany, ProjectedEPSType enumEPSType,
                                                 float &sngCalcProjEPS, QString &strLabel, QString &strValue) const
{
    return dolmreport::mdlAnalysis_Part3_ProjPECalc(objCompany, enumEPSType, sngCalcProjEPS, strLabel, strValue);
}

void ZRDDOLMReport::CheckAssistantData()
{
    m_model.CheckAssistantData();
}

void ZRDDOLMReport::syncCircles()
{
    for (int row = 0; row < m_model.rowCount(); ++row)
        for (int cell = firstCellId; cell <= lastCellId; ++cell)
            m_draw->CircleData(itemId(row, cell), m_model.IsDataCircled(cell, row));
}

void ZRDDOLMReport::CircleData(int cell, int row, bool blnCircle)
{
    m_model.CircleData(cell, row, blnCircle);
    if (cell == cloGeneral)
        return; // shown by the next Draw
    if (!isTableCell(cell) || row < 0 || row >= m_model.rowCount())
        return;
    m_draw->CircleData(itemId(row, cell), m_model.IsDataCircled(cell, row));
    if (!m_ready || !m_draw->blnShowCircles || !blnCircle)
        return;
    m_draw->surface = &m_view->paper();
    m_draw->DrawCircle(itemId(row, cell), m_table.Enabled);
    m_view->paperChanged();
}

// --- Properties ---------------------------------------------------------------------------

void ZRDDOLMReport::setGridShadeColor(qint32 colour)
{
    m_props.gridShadeColor = colour;
    emit propertyChanged(QStringLiteral("GridShadeColor"));
}

void ZRDDOLMReport::userModeSet(int mode)
{
    if (mode != 0)
        HighlightSection(csHighlightInvalid);
    else
        m_draw->blnShowFractions = false;
}

void ZRDDOLMReport::setPreparedBy(const QString &text)
{
    m_props.preparedBy = text;
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ZRDDOLMReport::setTitle(const QString &title)
{
    m_title = title.trimmed();
    emit propertyChanged(QStringLiteral("Title"));
}

void ZRDDOLMReport::ReadProperties(const QVariantMap &bag)
{
    m_props.read(bag, summaryKeys, *m_draw);
    m_title = bag.value(QStringLiteral("Title")).toString();
}

QVariantMap ZRDDOLMReport::WriteProperties() const
{
    QVariantMap bag;
    m_props.write(bag, summaryKeys, *m_draw);
    if (!m_title.isEmpty())
        bag.insert(QStringLiteral("Title"), m_title);
    return bag;
}

// --- Layout and drawing --------------------------------------------------------------------

void ZRDDOLMReport::layoutChildren()
{
    const int w = std::max(0, width());
    const int h = std::max(0, height());
    const int barW = m_vbar->sizeHint().width();
    const int barH = m_hbar->sizeHint().height();
    m_vbar->setGeometry(w - barW, 0, barW, std::max(0, h - barH));
    m_hbar->setGeometry(0, h - barH, w, barH);
    m_view->setGeometry(0, 0, std::max(0, w - barW), std::max(0, h - barH));
}

void ZRDDOLMReport::sizeFonts()
{
    sizeFontsFrom(fontBase(width() * twipsPerPixelX(), twipsPerPixelX()));
}

void ZRDDOLMReport::Draw()
{
    if (!m_ready) {
        m_ready = true;
        return;
    }
    if (width() <= 0 || height() <= 0)
        return;
    const double r = m_vbar->maximum() > 0 ? double(m_vbar->value()) / m_vbar->maximum() : 0.0;
    m_view->dropStrips();
    m_draw->GridShadeColor = m_props.gridShadeColor;
    sizeFonts();
    ImageSurface &paper = m_view->paper();
    paper.ScaleTwips();
    paper.setFont(m_props.largeFont);
    m_textHeight = paper.TextHeight(QStringLiteral("A"));
    const double tw = paper.TextWidth(QStringLiteral("A"));
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    m_surfaceWidth = 120 * tw;
    const int rows = m_model.hasRows() ? m_model.rowCount() : 0;
    double paperHeight = m_surfaceHeight > 0 ? m_surfaceHeight : height() * tppY;
    if (m_model.hasRows())
        paperHeight = (3 * rows + (m_props.showHeader ? 14 : 4)) * m_textHeight;

    m_draw->surface = &paper;
    m_draw->blnPrinter = false;
    m_draw->TabWidth = 2.25 * tw;
    m_props.applyTo(*m_draw);
    m_draw->imgLogo = m_displayLogoPicture;
    syncCircles();

    // Sizing the paper draws it (drawOnPaper).
    m_view->setFixedPaperSize(QSize(std::max(1, int(std::ceil(m_surfaceWidth / tppX))),
                                    std::max(1, int(std::ceil(paperHeight / tppY)))));
    if (m_model.hasRows())
        m_view->takeStrips(int(std::lround(m_table.Y3 * 1.005 / tppY)), frozenColumnEdge(),
                           int(std::lround(m_table.Y1 / tppY)));
    m_columnStops = columnStops();
    if (m_props.showSectionOutline)
        applyOutline(m_draw->CurrentHighlightSection);
    else
        m_draw->hideMark();
    updateMark();

    const double needed = m_table.Y2 + m_textHeight;
    const double controlHeight = height() * tppY;
    m_surfaceHeight = m_model.hasRows() && needed >= controlHeight ? needed : paperHeight;
    setUpBars(r);
    if (isVisible())
        m_view->update();
}

void ZRDDOLMReport::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(White);
    paper.Cls();
    if (!m_ready)
        return;
    m_draw->surface = &paper;
    layBands(paper, false);
}

void ZRDDOLMReport::drawScreenOn(TwipsSurface &surface)
{
    if (!m_ready)
        return;
    surface.ScaleTwips();
    m_draw->surface = &surface;
    layBands(surface, false);
    m_draw->surface = &m_view->paper();
}

void ZRDDOLMReport::layBands(TwipsSurface &surface, bool printing)
{
    const float th = float(m_textHeight);
    m_header.draw = m_table.draw = m_draw.get();
    m_header.vntHighlight = m_table.vntHighlight = &m_highlights;
    m_header.X1 = m_table.X1 = printing ? 288 : 0;
    m_header.X2 = m_table.X2 = float(surface.ScaleWidth());
    m_header.Y1 = printing ? 144 : 0.1f * th;
    m_header.Y2 = printing ? 2160 : (m_props.showHeader ? 10 * th : 0);
    m_header.Title = m_title;
    m_header.Enabled = 1 <= m_props.maxEnabledSection;
    // The header is always printed; on screen only while it is shown.
    if (printing || m_props.showHeader)
        m_header.Draw();
    m_table.vntDOLMReportData = m_model.hasRows() ? &m_model.rows() : nullptr;
    m_table.Y1 = printing ? m_header.Y2 : m_header.Y2 + 0.1f * th;
    m_table.Enabled = 2 <= m_props.maxEnabledSection;
    m_table.Draw();
}

void ZRDDOLMReport::setUpBars(double previousVerticalFraction)
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    BarSteps steps;
    steps.horizontalPage = 0.4;
    steps.horizontalSmall = 0.05;
    // A reset (the host sets one each time it shows the report) starts the
    // row at its left; the reader keeps his place down the companies.
    steps.resetKeepsVertical = true;
    steps.frozenTop = m_view->columnStrip().height() * tppY;
    ReportWidget::setUpBars(m_vbar, m_hbar, QSizeF(m_surfaceWidth, m_surfaceHeight),
                            QSizeF(m_view->width() * tppX, m_view->height() * tppY), steps, previousVerticalFraction);
    // The view scrolls on to the first stop past the end of the surface, so
    // that the last columns too are reached with no part of a column beside
    // the company column.
    const QVector<int> &stops = m_columnStops;
    const auto beyond = std::lower_bound(stops.begin(), stops.end(), m_hbar->maximum());
    if (m_hbar->maximum() > 0 && beyond != stops.end()) {
        const QSignalBlocker quiet(m_hbar);
        m_hbar->setMaximum(*beyond);
    }
    m_vbar->setVisible(m_view->height() * tppY + m_textHeight < m_surfaceHeight);
    barChanged();
}

int ZRDDOLMReport::frozenColumnEdge() const
{
    const double tpp = twipsPerPixelX();
    const int anchor = int(std::lround(m_table.X3 / tpp));
    // The column's anchor lies a little into the next column: the strip
    // would keep a sliver of that column's figures and rings beside the
    // names once the view scrolls.
    const QVector<float> lines = m_table.columnLines();
    return lines.size() > 1 ? std::min(anchor, int(std::floor(lines[1] / tpp)) + 1) : anchor;
}

QVector<int> ZRDDOLMReport::columnStops() const
{
    const double tpp = twipsPerPixelX();
    QVector<int> stops{0};
    if (!m_model.hasRows() || tpp <= 0)
        return stops;
    // The rings round the figures, some of them wider than their column.
    QVector<QRectF> rings;
    for (int id = 1; id <= m_model.rowCount() * cellsPerRow; ++id) {
        if (!m_draw->IsDataCircled(id))
            continue;
        if (const std::shared_ptr<ClickArea> area = m_draw->GetDataObject(id))
            rings << m_draw->circleBox(*area);
    }
    // In pixels, as the strip is taken and the lines and rings are drawn:
    // the first pixel past the line (its pen half a pixel to either side)
    // and past the rings of the columns before it that run over it (their
    // pen a pixel).
    const int edge = frozenColumnEdge();
    for (const float line : m_table.columnLines()) {
        double hidden = line / tpp + 0.5;
        for (const QRectF &ring : rings) {
            if (ring.left() < line && ring.right() > line)
                hidden = std::max(hidden, ring.right() / tpp + 1);
        }
        const int at = int(std::lround(hidden));
        if (at > edge)
            stops << roundEven((at - edge) * tpp);
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

bool ZRDDOLMReport::snapToColumn()
{
    const int h = m_hbar->value();
    if (m_snapping || m_hbar->maximum() <= 0 || h <= 0 || h >= m_hbar->maximum())
        return false;
    const QVector<int> &stops = m_columnStops;
    if (stops.size() < 2 || stops.contains(h))
        return false;
    const auto next = std::upper_bound(stops.begin(), stops.end(), h);
    const int above = next != stops.end() ? *next : m_hbar->maximum();
    const int below = *std::prev(next);
    int target = h > m_lastHorizontal ? above : below;
    if (h == m_lastHorizontal)
        target = above - h < h - below ? above : below;
    m_snapping = true;
    m_hbar->setValue(target);
    m_snapping = false;
    return m_hbar->value() != h;
}

QVector<int> ZRDDOLMReport::stepStops() const
{
    const int end = m_hbar->maximum();
    QVector<int> steps{0};
    if (end <= 0)
        return steps;
    const int least = std::max(1, m_hbar->singleStep());
    for (const int stop : m_columnStops) {
        if (stop >= end)
            break;
        if (stop >= steps.last() + least)
            steps << stop;
    }
    steps << end;
    return steps;
}

int ZRDDOLMReport::nextStepStop(int from, int direction) const
{
    const int end = m_hbar->maximum();
    if (m_columnStops.size() < 2 || end <= 0)
        return std::clamp(from + direction * m_hbar->singleStep(), m_hbar->minimum(), end);
    const QVector<int> steps = stepStops();
    if (direction > 0) {
        const auto next = std::upper_bound(steps.begin(), steps.end(), from);
        return next != steps.end() ? *next : end;
    }
    const auto at = std::lower_bound(steps.begin(), steps.end(), from);
    return at != steps.begin() ? *std::prev(at) : 0;
}

void ZRDDOLMReport::barChanged()
{
    // Sideways the view moves a column group at a time: a column partly
    // under the frozen company column would show only slivers of its
    // figures and rings beside it.
    if (snapToColumn())
        return;
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    const int h = m_hbar->value();
    const int v = m_vbar->value();
    m_lastHorizontal = h;
    m_view->setScrollOffset(QPoint(int(std::lround(h / tppX)), int(std::lround(v / tppY))));
    rememberBarFractions(m_vbar, m_hbar);
    m_view->setStripsShown(h > 0 || v > 0);
}

void ZRDDOLMReport::setBarValue(QScrollBar *bar, int value)
{
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

bool ZRDDOLMReport::stripsShown() const
{
    return m_view->stripsShown();
}

void ZRDDOLMReport::GotoSection(int section)
{
    if (section < 1)
        section = 1;
    double y = section == 1 ? 0 : (section == 2 ? m_table.MarkSectionY1 : 0);
    if (y > m_vbar->maximum())
        y = m_vbar->maximum();
    if (m_props.maxEnabledSection < section)
        m_props.maxEnabledSection = section;
    bool redraw = false;
    for (int i = std::max(1, m_props.currentSection); i <= 2; ++i) {
        ReportBand &b = i == 1 ? static_cast<ReportBand &>(m_header) : m_table;
        if (i <= m_props.maxEnabledSection && !b.Enabled) {
            b.Enabled = true;
            redraw = m_ready;
        }
    }
    m_props.currentSection = section;
    // A band enabled anew is drawn with the whole report, so that nothing of
    // its disabled picture stays under it.
    if (redraw)
        Draw();
    setBarValue(m_vbar, roundEven(y));
}

void ZRDDOLMReport::HighlightSection(int section)
{
    if (m_props.showSectionOutline) {
        setBarValue(m_hbar, section < 5 ? m_hbar->minimum() : m_hbar->maximum());
        applyOutline(section);
    }
    m_draw->CurrentHighlightSection = section;
}

void ZRDDOLMReport::applyOutline(int section, bool renewFromClick)
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    if (renewFromClick && section != csHighlight0 && section >= 0 && section < m_highlights.size()
        && m_highlights[section]) {
        // A click marks the column group on the heading strip itself: its
        // columns framed in black, 4 pixels wide, round their headings. (The
        // group's own area starts just below the strip, so a frame round it
        // would not show on the strip at all.)
        ClickArea &area = *m_highlights[section];
        const QPointF from(area.objUpperLeft()->X / tppX, m_table.Y1 / tppY);
        const QPointF to(area.objLowerRight()->X / tppX, m_table.Y3 * 1.005 / tppY);
        m_view->outlineOnColumnStrip(QRectF(from, to).toRect(), Qt::black, 4);
    }
    if (section == csHighlight0) {
        m_draw->hideMark();
        // Red round the header's part of the heading strip: its height less
        // the corner's and a fifth of a text line.
        const double frame = m_table.Y3 * 1.005 - (m_table.Y3 - m_table.Y1) - 0.2 * m_textHeight;
        m_view->setHeaderFrame(std::max(0, int(std::lround(frame / tppY))));
    } else {
        m_view->setHeaderFrame(0);
    }
    if (section == csHighlightInvalid) {
        m_draw->hideMark();
    } else {
        markArea(m_highlights, section, m_props.showSectionOutline);
    }
    updateMark();
}

// --- Printing ---------------------------------------------------------------------------------

bool ZRDDOLMReport::PrintReport(QPrinter &printer)
{
    closeToolTip();
    const bool ok = printPage(printer, QPageLayout::Landscape, [this](PrinterSurface &surface) { drawPages(surface); });
    backToScreen();
    return ok;
}

void ZRDDOLMReport::PrintReport(TwipsSurface &paper)
{
    closeToolTip();
    drawPages(paper);
    backToScreen();
}

void ZRDDOLMReport::drawPages(TwipsSurface &surface)
{
    surface.ScaleTwips();
    m_props.smallFont.size = 8;
    m_props.largeFont.size = 9;
    m_props.titleFont.size = 12;
    surface.setFont(m_props.largeFont);
    const double a = surface.TextWidth(QStringLiteral("A"));
    m_textHeight = surface.TextHeight(QStringLiteral("A"));
    m_draw->surface = &surface;
    m_draw->blnPrinter = true;
    m_draw->TabWidth = 3 * a;
    m_draw->GridShadeColor = m_props.gridShadeColor;
    m_props.applyTo(*m_draw);
    // An empty path prints no logo; one that reads as no picture keeps
    // the screen's.
    if (m_props.printLogo.isEmpty())
        m_draw->imgLogo = QImage();
    else if (const QImage logo = LogoPicture::read(m_props.printLogo); !logo.isNull())
        m_draw->imgLogo = logo;
    syncCircles();
    layBands(surface, true);
}

void ZRDDOLMReport::backToScreen()
{
    // Back to the screen, whether or not the control was drawn before.
    m_draw->surface = &m_view->paper();
    m_draw->blnPrinter = false;
    m_draw->imgLogo = m_displayLogoPicture;
    if (m_ready)
        Draw();
}

// --- Events -------------------------------------------------------------------------------------

} // namespace dolmreport
