// The guide chart control: properties, stored properties, the layout of its
// three sections on screen and on paper, sections and outline, printing. The
// pointer, menu, tip and keys are in ZRDFYNGraphInput.cpp.

#include "ZRDFYNGraph.h"

#include "FYNGraphStrings.h"
#include "Localizer.h"
#include "LogoPicture.h"
#include "PainterSurface.h"
#include "VB.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"
#include "clsToolTip.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>

#include <cmath>

using namespace fyngraph;

namespace {

// The page the chart is laid out on when printed: 8 by 10 inches, portrait.
constexpr double PageWidth = 11520;
constexpr double PageHeight = 14400;

FontSpec namedFont(const char *name)
{
    FontSpec f;
    f.name = QString::fromLatin1(name);
    return f;
}

} // namespace

// ---------------------------------------------------------------------------
// The view

FYNGraphSurfaceView::FYNGraphSurfaceView(ZRDFYNGraph *owner)
    : TwipsView(owner)
    , m_owner(owner)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void FYNGraphSurfaceView::drawPaper(ImageSurface &paper)
{
    m_owner->drawOnPaper(paper);
}

void FYNGraphSurfaceView::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    m_owner->pointerPressed(button, 0, float(at.x()), float(at.y()));
    event->accept();
}

void FYNGraphSurfaceView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    const int button = (event->buttons() & Qt::LeftButton ? 1 : 0) | (event->buttons() & Qt::RightButton ? 2 : 0);
    m_owner->pointerMoved(button, 0, float(at.x()), float(at.y()));
}

// ---------------------------------------------------------------------------
// Creation

ZRDFYNGraph::ZRDFYNGraph(QWidget *parent, ZRDFactory *factory)
    : QWidget(parent)
    , m_factory(factory ? factory : &ZRDFactory::instance())
{
    setObjectName(QStringLiteral("ZRDFYNGraph"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (!m_factory->isRegistered(QStringLiteral("iZRD_FYNGraph.Localizer")))
        registerZRD_FYNGraph(*m_factory);
    m_strings = m_factory->create<Localizer>(QStringLiteral("iZRD_FYNGraph.Localizer"));
    m_draw.state.strings = [this](int id, const QString &fallback) { return text(id, fallback); };

    m_largeFont = namedFont("Times New Roman");
    m_smallFont = namedFont("Arial Narrow");
    m_titleFont = namedFont("Times New Roman");
    m_sections.push_back(std::make_unique<FYNGraphSection0>());
    m_sections.push_back(std::make_unique<FYNGraphSection1>());
    m_sections.push_back(std::make_unique<FYNGraphSection2>());
    m_highlights = ReportHighlights(3);
    for (auto &s : m_sections) {
        s->chart = &m_draw;
        s->draw = &m_draw.state;
        s->vntHighlight = &m_highlights;
    }

    m_view = new FYNGraphSurfaceView(this);
    m_view->setPaintShownPartOnly(true);
    OverlayItem mark;
    mark.kind = OverlayItem::Kind::Box;
    mark.color = QColor(255, 0, 0);
    mark.penWidth = 4;
    mark.visible = false;
    m_markId = m_view->overlay().add(mark);
    m_draw.state.surface = &m_view->paper();

    // The What's This tip: a grey shadow under the tip's background, the
    // text and the "more help" link, lying over the chart.
    m_picToolTip = new QFrame(m_view);
    m_picToolTip->setObjectName(QStringLiteral("picToolTip"));
    m_picToolTip->hide();
    m_shaBorder = new QWidget(m_picToolTip);
    m_shaBorder->setObjectName(QStringLiteral("shaBorder"));
    m_shaBorder->setAutoFillBackground(true);
    m_shaBorder->setPalette(QPalette(QColor(192, 192, 192)));
    m_shaBackground = new QWidget(m_picToolTip);
    m_shaBackground->setObjectName(QStringLiteral("lblBorder"));
    m_shaBackground->setAutoFillBackground(true);
    m_shaBackground->setPalette(QPalette(vb::colorFromLong(qint32(0x80000018))));
    m_lblToolTip = new QLabel(m_picToolTip);
    m_lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
    m_lblToolTip->setTextFormat(Qt::PlainText);
    QFont tipFont(FontSubstitution::familyFor(QStringLiteral("Arial")));
    tipFont.setPointSizeF(8.25);
    m_lblToolTip->setFont(tipFont);
    m_lblMoreHelp = new QLabel(m_picToolTip);
    m_lblMoreHelp->setObjectName(QStringLiteral("lblMoreHelp"));
    m_lblMoreHelp->setText(QStringLiteral("more help"));
    QFont linkFont(FontSubstitution::familyFor(QStringLiteral("MS Sans Serif")));
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    m_lblMoreHelp->setFont(linkFont);
    m_lblMoreHelp->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    m_lblMoreHelp->setCursor(Qt::PointingHandCursor);
    m_lblMoreHelp->installEventFilter(this);

    execMenu = [](QMenu *menu, const QPoint &at) { return menu->exec(at); };
}

ZRDFYNGraph::~ZRDFYNGraph() = default;

FYNGraphBand *ZRDFYNGraph::section(int n) const
{
    return n >= 1 && n <= int(m_sections.size()) ? m_sections[size_t(n - 1)].get() : nullptr;
}

QString ZRDFYNGraph::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings->LoadString(id, fallback) : fallback;
}

double ZRDFYNGraph::twipsPerPixel() const
{
    return m_view->paperSurface().TwipsPerPixelX();
}

// ---------------------------------------------------------------------------
// Company

void ZRDFYNGraph::setObjCompany(const ZRDCompanyPtr &company)
{
    m_model.setCompany(company);
    m_model.setPreparedByText(m_preparedBy);
    m_isDirty = false;
}

void ZRDFYNGraph::setIsDirty(bool value)
{
    m_isDirty = value;
    emit propertyChanged(QStringLiteral("IsDirty"));
}

// ---------------------------------------------------------------------------
// Properties

void ZRDFYNGraph::setDisplayPlot(int mask)
{
    if (!m_model.setDisplayPlot(mask))
        return;
    emit propertyChanged(QStringLiteral("DisplayPlot"));
    Draw();
}

void ZRDFYNGraph::setHighPEGuideCalcMethod(int method)
{
    if (m_model.setHighPEGuideCalcMethod(method))
        emit propertyChanged(QStringLiteral("HighPEGuideCalcMethod"));
}

void ZRDFYNGraph::setPlotZoneStyle(int style)
{
    m_model.PlotZoneStyle = style;
    emit propertyChanged(QStringLiteral("PlotZoneStyle"));
}

void ZRDFYNGraph::setShowCircles(bool value)
{
    m_draw.state.blnShowCircles = value;
    emit propertyChanged(QStringLiteral("ShowCircles"));
}

void ZRDFYNGraph::setShowHeader(bool value)
{
    m_showHeader = value;
    emit propertyChanged(QStringLiteral("ShowHeader"));
    if (m_drawnOnce)
        Draw();
}

void ZRDFYNGraph::setShowHighlight(bool value)
{
    m_draw.state.blnShowHighlight = value;
    emit propertyChanged(QStringLiteral("ShowHighlight"));
    if (m_drawnOnce)
        Draw();
}

void ZRDFYNGraph::setFractionPrice(bool value)
{
    if (value == m_draw.state.blnShowFractions)
        return;
    m_draw.state.blnShowFractions = value;
    emit propertyChanged(QStringLiteral("FractionPrice"));
    if (m_drawnOnce)
        Draw();
}

void ZRDFYNGraph::setShowSectionOutline(bool value)
{
    m_showSectionOutline = value;
    m_draw.state.setMarkVisible(value && !m_draw.state.mark().rect.isEmpty());
    updateMark();
    emit propertyChanged(QStringLiteral("ShowSectionOutline"));
}

void ZRDFYNGraph::setCurrentSection(int section)
{
    m_currentSection = section;
    emit propertyChanged(QStringLiteral("CurrentSection"));
}

void ZRDFYNGraph::setMaxEnabledSection(int section)
{
    m_maxEnabledSection = section;
    emit propertyChanged(QStringLiteral("MaxEnabledSection"));
}

void ZRDFYNGraph::setUserMode(int mode)
{
    m_userMode = mode;
    if (mode != 0) {
        m_draw.state.hideMark();
        updateMark();
    } else {
        // A beginner sees prices as decimals, the header and the edit colours.
        m_draw.state.blnShowFractions = false;
        m_showHeader = true;
        m_draw.state.blnShowHighlight = true;
    }
    emit propertyChanged(QStringLiteral("UserMode"));
    if (m_drawnOnce)
        Draw();
}

void ZRDFYNGraph::setPreparedBy(const QString &text)
{
    const QString date = vb::formatDate(ZRDClock::today(), QStringLiteral("mmm d, yyyy"));
    m_preparedBy = (text + QStringLiteral("    ") + date).trimmed();
    m_model.setPreparedByText(m_preparedBy);
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ZRDFYNGraph::setDisplayLogoImage(const QString &path)
{
    m_displayLogo = path;
    m_draw.state.imgLogo = LogoPicture::read(path);
    emit propertyChanged(QStringLiteral("DisplayLogoImage"));
}

void ZRDFYNGraph::setPrintLogoImage(const QString &path)
{
    m_printLogo = path;
    emit propertyChanged(QStringLiteral("PrintLogoImage"));
}

void ZRDFYNGraph::setBlnResetScrollBar(bool value)
{
    m_resetScrollBar = value;
    emit propertyChanged(QStringLiteral("blnResetScrollBar"));
}

void ZRDFYNGraph::setAutoRedraw(bool value)
{
    m_autoRedraw = value;
    emit propertyChanged(QStringLiteral("AutoRedraw"));
}

#define FYNGRAPH_COLOUR_SETTER(Name, member)                                                                           \
    void ZRDFYNGraph::set##Name(qint32 colour)                                                                        \
    {                                                                                                                  \
        member = colour;                                                                                               \
        emit propertyChanged(QStringLiteral(#Name));                                                                   \
    }
FYNGRAPH_COLOUR_SETTER(CircleColor, m_circleColor)
FYNGRAPH_COLOUR_SETTER(EditBoxColor, m_editBoxColor)
FYNGRAPH_COLOUR_SETTER(DataColor, m_dataColor)
FYNGRAPH_COLOUR_SETTER(ForeColor, m_foreColor)
FYNGRAPH_COLOUR_SETTER(TitleColor, m_titleColor)
#undef FYNGRAPH_COLOUR_SETTER

void ZRDFYNGraph::setSmallFont(const FontSpec &font)
{
    m_smallFont = font;
    emit propertyChanged(QStringLiteral("SmallFont"));
}

void ZRDFYNGraph::setLargeFont(const FontSpec &font)
{
    m_largeFont = font;
    emit propertyChanged(QStringLiteral("LargeFont"));
}

void ZRDFYNGraph::setTitleFont(const FontSpec &font)
{
    m_titleFont = font;
    emit propertyChanged(QStringLiteral("TitleFont"));
}

// ---------------------------------------------------------------------------
// Stored properties

void ZRDFYNGraph::ReadProperties(const QVariantMap &bag)
{
    auto number = [&](const char *key, qint32 fallback) {
        bool ok = false;
        const qint64 v = bag.value(QLatin1String(key), fallback).toLongLong(&ok);
        return ok ? qint32(v) : fallback;
    };
    auto flag = [&](const char *key, bool fallback) {
        const QVariant v = bag.value(QLatin1String(key));
        if (!v.isValid())
            return fallback;
        const QString t = v.toString();
        return t == QLatin1String("1") || t == QLatin1String("-1") ||
               t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    };
    auto font = [&](const char *key, const FontSpec &fallback) {
        return FontSubstitution::specFromText(bag.value(QLatin1String(key)).toString(), fallback);
    };
    m_largeFont = font("LargeFont", m_largeFont);
    m_smallFont = font("SmallFont", m_smallFont);
    m_titleFont = font("TitleFont", m_titleFont);
    m_dataColor = number("DataColor", 0xFF0000);
    m_foreColor = number("ForeColor", 0);
    m_titleColor = number("TitleColor", 0);
    m_disabledColor = number("DisabledColor", qint32(0x80000011));
    m_editBoxColor = number("EditBoxColor", 0x80FFFF);
    m_circleColor = number("CircleColor", 255);
    m_currentSection = number("CurrentSection", 1);
    m_maxEnabledSection = number("MaxEnabledSection", 3);
    m_showSectionOutline = flag("ShowSectionOutline", false);
    m_userMode = number("UserMode", 0);
    m_draw.state.blnShowFractions = flag("FractionPrice", false);
    m_preparedBy = bag.value(QStringLiteral("PreparedBy")).toString();
    m_displayLogo = bag.value(QStringLiteral("DisplayLogoImage")).toString();
    m_printLogo = bag.value(QStringLiteral("PrintLogoImage")).toString();
    m_draw.state.blnShowCircles = flag("ShowCircles", false);
    m_showHeader = flag("ShowHeader", true);
    m_draw.state.blnShowHighlight = flag("ShowHighlight", true);
    // A changed flag is never stored: a set that holds one is read as false.
    m_isDirty = false;
    m_autoRedraw = flag("AutoRedraw", true);
    m_model.setHighPEGuideCalcMethod(number("HighPEGuideCalcMethod", 2));
    m_model.PlotZoneStyle = number("PlotZoneStyle", ZRD);
    // The plots go through their setter, which draws (only arming a chart
    // that never drew).
    setDisplayPlot(number("DisplayPlot", PlotAll));
}

QVariantMap ZRDFYNGraph::WriteProperties() const
{
    QVariantMap bag;
    auto keep = [&](const char *key, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            bag.insert(QLatin1String(key), value);
    };
    bag.insert(QStringLiteral("LargeFont"), FontSubstitution::specText(m_largeFont));
    bag.insert(QStringLiteral("SmallFont"), FontSubstitution::specText(m_smallFont));
    bag.insert(QStringLiteral("TitleFont"), FontSubstitution::specText(m_titleFont));
    keep("DataColor", m_dataColor, 0xFF0000);
    keep("ForeColor", m_foreColor, 0);
    keep("TitleColor", m_titleColor, 0);
    keep("DisabledColor", m_disabledColor, qint32(0x80000011));
    keep("EditBoxColor", m_editBoxColor, 0x80FFFF);
    keep("CircleColor", m_circleColor, 255);
    keep("CurrentSection", m_currentSection, 1);
    keep("MaxEnabledSection", m_maxEnabledSection, 3);
    keep("ShowSectionOutline", m_showSectionOutline, false);
    keep("UserMode", m_userMode, 0);
    keep("FractionPrice", m_draw.state.blnShowFractions, false);
    keep("PreparedBy", m_preparedBy, QString());
    keep("DisplayLogoImage", m_displayLogo, QString());
    keep("PrintLogoImage", m_printLogo, QString());
    keep("ShowCircles", m_draw.state.blnShowCircles, false);
    keep("ShowHeader", m_showHeader, true);
    keep("ShowHighlight", m_draw.state.blnShowHighlight, true);
    keep("AutoRedraw", m_autoRedraw, true);
    keep("blnResetScrollBar", m_resetScrollBar, true);
    keep("HighPEGuideCalcMethod", m_model.HighPEGuideCalcMethod(), 2);
    keep("PlotZoneStyle", m_model.PlotZoneStyle, int(ZRD));
    keep("DisplayPlot", const_cast<fyngraph::FYNGraphModel &>(m_model).DisplayPlot(), int(PlotAll));
    return bag;
}

// ---------------------------------------------------------------------------
// Layout and drawing

void ZRDFYNGraph::sizeFonts()
{
    // The text grows with the chart's width, as the chart was laid out; on a
    // window wider than its height allows, the height decides, so the
    // header's lines and the charts' labels keep their room.
    const double tpp = twipsPerPixel();
    double b = std::min(width() * tpp * 0.001, height() * tpp * 0.0015);
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double screenTwips = s ? std::round(s->geometry().width() * tpp) : 0;
    if (screenTwips == 24000)
        b *= 0.7;
    else if (screenTwips == 12000)
        b *= 1.15;
    if (!(b >= 4))
        b = 4;
    m_smallFont.size = b - 1;
    m_largeFont.size = b;
    m_titleFont.size = b;
}

void ZRDFYNGraph::laySections(TwipsSurface &surface, bool printing, double width, double height)
{
    struct Band
    {
        double y1, y2;
    };
    const Band screenBands[] = {{0, 0.13}, {0.135, 0.805}, {0.82, 0.9999}};
    const Band paperBands[] = {{0, 0.1}, {0.11, 0.8}, {0.81, 0.99}};
    for (int n = 1; n <= 3; ++n) {
        FYNGraphBand &b = *m_sections[size_t(n - 1)];
        b.chart = &m_draw;
        b.draw = &m_draw.state;
        b.vntHighlight = &m_highlights;
        const Band band = printing ? paperBands[n - 1] : screenBands[n - 1];
        b.X1 = printing ? 288 : 0;
        b.X2 = float(width);
        b.Y1 = float(band.y1 * height);
        b.Y2 = float(band.y2 * height);
        b.Enabled = n <= m_maxEnabledSection;
        b.direction = 0;
        // On paper every section prints; on screen the header only while
        // it is shown (its band stays empty otherwise).
        if (n != 1 || printing || m_showHeader)
            b.Draw(false);
    }
    (void)surface;
}

void ZRDFYNGraph::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(PaperWhite);
    paper.Cls();
    if (!m_drawnOnce || !m_model.hasCompany())
        return;
    m_draw.state.GridShadeColor = PaperWhite;
    sizeFonts();
    paper.setFont(m_largeFont);
    m_row = paper.TextHeight(QStringLiteral("A"));
    const double col = paper.TextWidth(QStringLiteral("A"));
    ReportDrawState &st = m_draw.state;
    m_draw.UserMode = m_userMode;
    st.surface = &paper;
    st.blnPrinter = false;
    st.TabWidth = 2.25 * col;
    st.DataColor = m_dataColor;
    st.DisabledColor = m_disabledColor;
    st.ForeColor = m_foreColor;
    st.TitleColor = m_titleColor;
    st.EditBoxColor = m_editBoxColor;
    st.CircleColor = m_circleColor;
    st.LargeFont = m_largeFont;
    st.SmallFont = m_smallFont;
    st.TitleFont = m_titleFont;
    paper.setFont(m_smallFont);
    laySections(paper, false, paper.ScaleWidth(), paper.ScaleHeight());
    // The outline of the current section.
    if (m_showSectionOutline) {
        const FYNGraphBand *current = section(m_currentSection);
        if (current)
            st.DrawHighlight(true, current->MarkSectionX1, current->MarkSectionX2,
                             m_currentSection == 1 ? 0 : current->MarkSectionY1, current->MarkSectionY2);
    } else {
        st.hideMark();
    }
    updateMark();
}

void ZRDFYNGraph::Draw()
{
    if (!m_drawnOnce) {
        m_drawnOnce = true;
        return;
    }
    HideToolTip();
    m_view->setGeometry(rect());
    // A paper of the view's own size, drawn at once.
    m_view->setFixedPaperSize(m_view->size());
}

void ZRDFYNGraph::redrawSection(int n)
{
    FYNGraphBand *b = section(n);
    if (!b || !m_drawnOnce)
        return;
    m_draw.state.surface = &m_view->paper();
    b->Draw(true);
    m_view->paperChanged();
}

void ZRDFYNGraph::updateMark()
{
    const ReportDrawState::Mark &mark = m_draw.state.mark();
    m_view->overlay().setPoints(m_markId, mark.rect.topLeft(), mark.rect.bottomRight());
    m_view->overlay().setVisible(m_markId, mark.visible && m_showSectionOutline);
    m_view->overlayChanged();
}

void ZRDFYNGraph::GotoSection(int section)
{
    if (section < 1)
        section = 1;
    if (m_maxEnabledSection < section)
        m_maxEnabledSection = section;
    for (int n = std::max(1, m_currentSection); n <= 3; ++n) {
        FYNGraphBand *b = this->section(n);
        if (b && n <= m_maxEnabledSection && !b->Enabled) {
            b->Enabled = true;
            if (m_drawnOnce)
                redrawSection(n);
        }
    }
    m_currentSection = section;
}

void ZRDFYNGraph::HighlightSection(int section)
{
    if (!m_showSectionOutline)
        return;
    if (m_maxEnabledSection < section)
        m_maxEnabledSection = section;
    for (int n = std::max(1, m_currentSection); n <= 3; ++n) {
        FYNGraphBand *b = this->section(n);
        if (b && n <= m_maxEnabledSection && !b->Enabled) {
            b->Enabled = true;
            if (m_drawnOnce)
                redrawSection(n);
        }
    }
    m_currentSection = section;
    if (const FYNGraphBand *b = this->section(section)) {
        m_draw.state.DrawHighlight(true, b->MarkSectionX1, b->MarkSectionX2, b->MarkSectionY1, b->MarkSectionY2);
        updateMark();
    }
}

void ZRDFYNGraph::CircleData(int item, bool blnCircle)
{
    m_draw.state.CircleData(item, blnCircle);
    if (item == cloGeneral || !m_drawnOnce)
        return;
    const int n = FYNGraphModel::GetSectionByDataItemID(item);
    FYNGraphBand *b = section(n);
    if (blnCircle && b && m_draw.state.blnShowCircles) {
        m_draw.state.surface = &m_view->paper();
        m_draw.state.DrawCircle(item, b->Enabled);
        m_view->paperChanged();
    }
}

void ZRDFYNGraph::CheckAssistantData()
{
    CircleData(cloGeneral, false);
    const QVector<int> circled = m_model.CheckAssistantData();
    for (int item : circled)
        CircleData(item, true);
}

void ZRDFYNGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    HideToolTip();
    m_view->setGeometry(rect());
    if (m_drawnOnce) {
        m_draw.state.hideMark();
        Draw();
    }
}

void ZRDFYNGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A chart drawn while hidden had no size to lay out at.
    if (m_drawnOnce)
        Draw();
}

// ---------------------------------------------------------------------------
// Printing

void ZRDFYNGraph::PrintOn(TwipsSurface &page)
{
    ReportDrawState &st = m_draw.state;
    // The chart's page: 8 by 10 inches scaled onto the printable area.
    page.Scale(0, 0, PageWidth, PageHeight);
    FontSpec small = m_smallFont, large = m_largeFont, title = m_titleFont;
    small.size = 7;
    large.size = 8;
    title.size = 10;
    page.setFont(large);
    const double col = page.TextWidth(QStringLiteral("A"));
    st.surface = &page;
    st.blnPrinter = true;
    st.TabWidth = 3 * col;
    st.DataColor = m_dataColor;
    st.DisabledColor = m_disabledColor;
    st.ForeColor = m_foreColor;
    st.TitleColor = m_titleColor;
    st.EditBoxColor = m_editBoxColor;
    st.CircleColor = m_circleColor;
    st.LargeFont = large;
    st.SmallFont = small;
    st.TitleFont = title;
    st.imgLogo = LogoPicture::read(m_printLogo);
    page.setFont(small);
    laySections(page, true, PageWidth, PageHeight);

    FontSpec footer;
    footer.name = QStringLiteral("Arial");
    footer.size = 8;
    footer.bold = true;
    footer.italic = true;
    page.setForeColor(m_draw.GetColor(fyngraph::idForeColor, true));
    page.setFont(footer);
    const double y = PageHeight - page.TextHeight(QStringLiteral("A"));
    page.setCurrentX(288);
    page.setCurrentY(y);
    page.Print(text(2, QStringLiteral("Tessel Portfolio Guide")), false);
    footer.size = 6;
    footer.bold = false;
    footer.italic = false;
    page.setFont(footer);
    const QString publisher = text(1);
    page.setCurrentX(PageWidth - page.TextWidth(publisher) - 288);
    page.setCurrentY(y);
    page.Print(publisher, false);
}

bool ZRDFYNGraph::PrintReport(QPrinter &printer)
{
    HideToolTip();
    printer.setPageOrientation(QPageLayout::Portrait);
    bool printed = false;
    {
        PrinterSurface page(printer);
        if (page.isActive()) {
            PrintOn(page);
            printed = page.finish();
        }
    }
    // The screen gets its surface, logo and click areas back, drawn or not.
    ReportDrawState &st = m_draw.state;
    st.surface = &m_view->paper();
    st.blnPrinter = false;
    st.imgLogo = LogoPicture::read(m_displayLogo);
    st.ResetClickArea();
    if (m_drawnOnce)
        Draw();
    else
        m_drawnOnce = true;
    return printed;
}
