// The guide report control's shell: properties, stored properties, the
// layout of its four sections on the sheet and the page, scrolling, the
// section outline and printing. The pointer, menu, editing, tip and keys are
// in ZRDFYNReportInput.cpp.

#include "ZRDFYNReport.h"

#include "FYNReportStrings.h"
#include "Localizer.h"
#include "LogoPicture.h"
#include "PainterSurface.h"
#include "VB.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"
#include "clsToolTip.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

using namespace fynreport;

namespace {

// The sheet's paper holds this many lines of the large font; the sections
// take about sixty.
constexpr double PaperRows = 100;

FontSpec namedFont(const char *name)
{
    FontSpec f;
    f.name = QString::fromLatin1(name);
    return f;
}

} // namespace

// ---------------------------------------------------------------------------
// The view

FYNReportSurfaceView::FYNReportSurfaceView(ZRDFYNReport *owner)
    : TwipsView(owner)
    , m_owner(owner)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void FYNReportSurfaceView::drawPaper(ImageSurface &paper)
{
    m_owner->drawOnPaper(paper);
}

void FYNReportSurfaceView::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    m_owner->pointerPressed(button, 0, float(at.x()), float(at.y()));
    event->accept();
}

void FYNReportSurfaceView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    const int button = (event->buttons() & Qt::LeftButton ? 1 : 0) | (event->buttons() & Qt::RightButton ? 2 : 0);
    m_owner->pointerMoved(button, 0, float(at.x()), float(at.y()));
}

void FYNReportSurfaceView::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(steps); ++i)
        m_owner->UserControl_KeyDown(steps > 0 ? 38 : 40, 0);
    event->accept();
}

// ---------------------------------------------------------------------------
// Creation

ZRDFYNReport::ZRDFYNReport(QWidget *parent, ZRDFactory *factory)
    : QWidget(parent)
    , m_factory(factory ? factory : &ZRDFactory::instance())
{
    setObjectName(QStringLiteral("ZRDFYNReport"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (!m_factory->isRegistered(QStringLiteral("iZRD_FYNReport.Localizer")))
        registerZRD_FYNReport(*m_factory);
    m_strings = m_factory->create<Localizer>(QStringLiteral("iZRD_FYNReport.Localizer"));
    m_draw.state.strings = [this](int id, const QString &fallback) { return text(id, fallback); };

    m_largeFont = namedFont("Arial Narrow");
    m_smallFont = namedFont("Arial Narrow");
    m_titleFont = namedFont("Times New Roman");
    m_sections.push_back(std::make_unique<FYNReportSection0>());
    m_sections.push_back(std::make_unique<FYNReportSection1>());
    m_sections.push_back(std::make_unique<FYNReportSection2>());
    m_sections.push_back(std::make_unique<FYNReportSection3>());
    m_highlights = ReportHighlights(5);
    for (auto &s : m_sections) {
        s->report = &m_draw;
        s->draw = &m_draw.state;
        s->vntHighlight = &m_highlights;
    }

    m_view = new FYNReportSurfaceView(this);
    m_view->setPaintShownPartOnly(true);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("scrVertical"));
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setRange(0, 0);
    connect(m_scroll, &QScrollBar::valueChanged, this, &ZRDFYNReport::scrolled);
    connect(m_scroll, &QScrollBar::sliderMoved, this, [this] { HideToolTip(); });
    OverlayItem mark;
    mark.kind = OverlayItem::Kind::Box;
    mark.color = QColor(255, 0, 0);
    mark.penWidth = 4;
    mark.visible = false;
    m_markId = m_view->overlay().add(mark);
    m_draw.state.surface = &m_view->paper();

    // The What's This tip lies on the sheet, so it scrolls with it.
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
    layoutChildren();
}

ZRDFYNReport::~ZRDFYNReport() = default;

FYNReportBand *ZRDFYNReport::section(int n) const
{
    return n >= 1 && n <= int(m_sections.size()) ? m_sections[size_t(n - 1)].get() : nullptr;
}

QString ZRDFYNReport::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings->LoadString(id, fallback) : fallback;
}

double ZRDFYNReport::twipsPerPixel() const
{
    return m_view->paperSurface().TwipsPerPixelY();
}

void ZRDFYNReport::layoutChildren()
{
    const int barWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(std::max(0, width() - barWidth), 0, barWidth, height());
    m_view->setGeometry(0, 0, std::max(0, width() - barWidth), height());
}

// ---------------------------------------------------------------------------
// Company

void ZRDFYNReport::setObjCompany(const ZRDCompanyPtr &company)
{
    m_model.setCompany(company);
    m_model.setPreparedByText(m_preparedBy);
    m_isDirty = false;
}

void ZRDFYNReport::setIsDirty(bool value)
{
    m_isDirty = value;
    emit propertyChanged(QStringLiteral("IsDirty"));
}

// ---------------------------------------------------------------------------
// Properties

void ZRDFYNReport::setBlnResetScrollBar(bool value)
{
    m_resetScrollBar = value;
    emit propertyChanged(QStringLiteral("blnResetScrollBar"));
}

void ZRDFYNReport::setAutoRedraw(bool value)
{
    m_autoRedraw = value;
    emit propertyChanged(QStringLiteral("AutoRedraw"));
}

void ZRDFYNReport::setHighPEGuideCalcMethod(int method)
{
    m_model.setHighPEGuideCalcMethod(method);
    // Column 6's values follow the heading the method gives it.
    if (m_model.hasCompany())
        m_model.CalcSection1();
    emit propertyChanged(QStringLiteral("HighPEGuideCalcMethod"));
}

void ZRDFYNReport::setZoneType(int zoneType)
{
    m_model.setZoneType(zoneType);
    emit propertyChanged(QStringLiteral("ZoneType"));
}

void ZRDFYNReport::setDisplayLogoImage(const QString &path)
{
    m_displayLogo = path;
    m_displayLogoPicture = LogoPicture::read(path);
    m_draw.state.imgLogo = m_displayLogoPicture;
    emit propertyChanged(QStringLiteral("DisplayLogoImage"));
}

void ZRDFYNReport::setPrintLogoImage(const QString &path)
{
    m_printLogo = path;
    emit propertyChanged(QStringLiteral("PrintLogoImage"));
}

void ZRDFYNReport::setPreparedBy(const QString &text)
{
    const QString date = vb::formatDate(ZRDClock::today(), QStringLiteral("mmm d, yyyy"));
    m_preparedBy = (text + QStringLiteral("    ") + date).trimmed();
    m_model.setPreparedByText(m_preparedBy);
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ZRDFYNReport::setShowCircles(bool value)
{
    m_draw.state.blnShowCircles = value;
    emit propertyChanged(QStringLiteral("ShowCircles"));
}

void ZRDFYNReport::setShowHeader(bool value)
{
    m_showHeader = value;
    emit propertyChanged(QStringLiteral("ShowHeader"));
    if (m_ready)
        Draw();
}

void ZRDFYNReport::setShowHighlight(bool value)
{
    m_draw.state.blnShowHighlight = value;
    emit propertyChanged(QStringLiteral("ShowHighlight"));
    if (m_ready)
        Draw();
}

void ZRDFYNReport::setFractionPrice(bool value)
{
    if (value == m_draw.state.blnShowFractions)
        return;
    m_draw.state.blnShowFractions = value;
    emit propertyChanged(QStringLiteral("FractionPrice"));
    if (m_ready)
        Draw();
}

void ZRDFYNReport::setShowSectionOutline(bool value)
{
    m_showSectionOutline = value;
    m_draw.state.setMarkVisible(value && !m_draw.state.mark().rect.isEmpty());
    updateMark();
    emit propertyChanged(QStringLiteral("ShowSectionOutline"));
}

void ZRDFYNReport::setCurrentSection(int section)
{
    m_currentSection = section;
    emit propertyChanged(QStringLiteral("CurrentSection"));
}

void ZRDFYNReport::setMaxEnabledSection(int section)
{
    m_maxEnabledSection = section;
    emit propertyChanged(QStringLiteral("MaxEnabledSection"));
}

void ZRDFYNReport::setUserMode(int mode)
{
    m_userMode = mode;
    if (mode != 0) {
        m_draw.state.hideMark();
        updateMark();
    } else {
        // A beginner sees the header and the edit boxes, and thirds.
        m_showHeader = true;
        m_model.setZoneType(0);
        m_draw.state.blnShowHighlight = true;
    }
    emit propertyChanged(QStringLiteral("UserMode"));
    if (m_ready)
        Draw();
}

#define FYNREPORT_COLOUR_SETTER(Name, member, key)                                                                    \
    void ZRDFYNReport::set##Name(qint32 colour)                                                                       \
    {                                                                                                                  \
        member = colour;                                                                                               \
        emit propertyChanged(QStringLiteral(key));                                                                     \
    }
FYNREPORT_COLOUR_SETTER(CircleColor, m_circleColor, "CircleColor")
FYNREPORT_COLOUR_SETTER(GridShadeColor, m_gridShadeColor, "BackShadeColor")
FYNREPORT_COLOUR_SETTER(EditBoxColor, m_editBoxColor, "EditBoxColor")
FYNREPORT_COLOUR_SETTER(DataColor, m_dataColor, "DataColor")
FYNREPORT_COLOUR_SETTER(ForeColor, m_foreColor, "ForeColor")
FYNREPORT_COLOUR_SETTER(TitleColor, m_titleColor, "TitleColor")
#undef FYNREPORT_COLOUR_SETTER

void ZRDFYNReport::setTempShadeColor(qint32 colour)
{
    m_tempShadeColor = colour;
    m_tempShadeSet = true;
}

void ZRDFYNReport::setSmallFont(const FontSpec &font)
{
    m_smallFont = font;
    emit propertyChanged(QStringLiteral("SmallFont"));
}

void ZRDFYNReport::setLargeFont(const FontSpec &font)
{
    m_largeFont = font;
    emit propertyChanged(QStringLiteral("LargeFont"));
}

void ZRDFYNReport::setTitleFont(const FontSpec &font)
{
    m_titleFont = font;
    emit propertyChanged(QStringLiteral("TitleFont"));
}

// ---------------------------------------------------------------------------
// Stored properties

void ZRDFYNReport::ReadProperties(const QVariantMap &bag)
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
    m_gridShadeColor = number("BackShadeColor", PaperWhite);
    m_currentSection = number("CurrentSection", 1);
    m_maxEnabledSection = number("MaxEnabledSection", 4);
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
    m_model.setZoneType(number("ZoneType", 0));
}

QVariantMap ZRDFYNReport::WriteProperties() const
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
    keep("BackShadeColor", m_gridShadeColor, PaperWhite);
    keep("CurrentSection", m_currentSection, 1);
    keep("MaxEnabledSection", m_maxEnabledSection, 4);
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
    keep("ZoneType", m_model.ZoneType(), 0);
    return bag;
}

// ---------------------------------------------------------------------------
// Layout and drawing

void ZRDFYNReport::sizeFonts()
{
    const double tpp = twipsPerPixel();
    double s = width() * tpp * 0.001;
    const QScreen *screenNow = screen() ? screen() : QGuiApplication::primaryScreen();
    const double screenTwips = screenNow ? std::round(screenNow->geometry().width() * tpp) : 0;
    if (screenTwips == 24000)
        s *= 0.7;
    else if (screenTwips == 12000)
        s *= 1.15;
    if (!(s >= 4))
        s = 4;
    m_smallFont.size = s - 1;
    m_largeFont.size = s + 1;
    m_titleFont.size = s + 4;
}

void ZRDFYNReport::laySections(bool printing, double width)
{
    for (int n = 1; n <= 4; ++n) {
        FYNReportBand &b = *m_sections[size_t(n - 1)];
        b.report = &m_draw;
        b.draw = &m_draw.state;
        b.vntHighlight = &m_highlights;
        b.X1 = printing ? 288 : 0;
        b.X2 = float(width);
        if (n == 1) {
            b.Y1 = printing ? 144 : float(0.1 * m_textHeight);
            b.Y2 = printing ? 2160 : float(1 * m_textHeight);
        }
        b.Enabled = n <= m_maxEnabledSection;
        // The header prints always; on screen only while it is shown, and
        // section 1 then starts where the header's own drawing ended.
        if (n != 1 || printing || m_showHeader)
            b.Draw(false);
        if (n < 4)
            m_sections[size_t(n)]->Y1 = b.Y2;
    }
}

void ZRDFYNReport::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(PaperWhite);
    paper.Cls();
    if (!m_ready || !m_model.hasCompany())
        return;
    ReportDrawState &st = m_draw.state;
    st.surface = &paper;
    st.blnPrinter = false;
    paper.setFont(m_smallFont);
    laySections(false, paper.ScaleWidth());
    if (m_showSectionOutline) {
        const int h = st.CurrentHighlightSection;
        if (h >= 0 && h < m_highlights.size() && m_highlights[h]) {
            const auto &area = m_highlights[h];
            st.DrawHighlight(true, area->objUpperLeft()->X, area->objLowerRight()->X, area->objUpperLeft()->Y,
                             area->objLowerRight()->Y);
        }
    } else {
        st.hideMark();
    }
}

void ZRDFYNReport::Draw()
{
    if (!m_ready) {
        m_ready = true;
        return;
    }
    if (m_view->width() <= 0 || height() <= 0)
        return;
    ReportDrawState &st = m_draw.state;
    st.GridShadeColor = m_gridShadeColor;
    sizeFonts();
    ImageSurface &paper = m_view->paper();
    paper.ScaleTwips();
    paper.setFont(m_largeFont);
    m_textHeight = paper.TextHeight(QStringLiteral("A"));
    const double tw = paper.TextWidth(QStringLiteral("A"));
    st.TabWidth = 2.25 * tw;
    st.DataColor = m_dataColor;
    st.DisabledColor = m_disabledColor;
    st.ForeColor = m_foreColor;
    st.TitleColor = m_titleColor;
    st.EditBoxColor = m_editBoxColor;
    st.CircleColor = m_circleColor;
    st.LargeFont = m_largeFont;
    st.SmallFont = m_smallFont;
    st.TitleFont = m_titleFont;
    st.imgLogo = m_displayLogoPicture;

    // The paper is drawn at once when it is given its size.
    const double tpp = twipsPerPixel();
    const int paperWidth = m_view->width();
    m_view->setFixedPaperSize(QSize(paperWidth, std::max(1, int(std::ceil(PaperRows * m_textHeight / tpp)))));
    const FYNReportBand *last = section(4);
    m_contentHeight = (last ? last->Y2 : 0) + m_textHeight;
    // A sheet taller than the paper (never at the fonts' proportions, but
    // held anyway) is drawn again on paper of its own height.
    if (m_contentHeight > PaperRows * m_textHeight)
        m_view->setFixedPaperSize(QSize(paperWidth, int(std::ceil(m_contentHeight / tpp))));
    updateMark();
    setUpScrollBar();
}

void ZRDFYNReport::setUpScrollBar()
{
    // The whole sheet can be scrolled into view, whatever the window's size.
    const double viewHeight = m_view->height() * twipsPerPixel();
    const double sheet = std::max(m_contentHeight, viewHeight);
    const int max = std::max(0, int(std::ceil(sheet - viewHeight)));
    const int before = m_scroll->value();
    {
        const QSignalBlocker block(m_scroll);
        m_scroll->setRange(0, max);
        m_scroll->setPageStep(std::max(1, int(vb::roundHalfEven(sheet * 0.2))));
        m_scroll->setSingleStep(std::max(1, int(vb::roundHalfEven(sheet * 0.01))));
    }
    int target = int(vb::roundHalfEven(m_scrollFraction * max));
    if (target > before)
        target = before;
    if (m_resetScrollBar) {
        m_resetScrollBar = false;
        target = 0;
    }
    m_scroll->setValue(std::clamp(target, 0, max));
    scrolled(m_scroll->value());
}

void ZRDFYNReport::scrolled(int value)
{
    const double tpp = twipsPerPixel();
    m_view->setScrollOffset(QPoint(0, int(std::lround(value / tpp))));
    m_scrollFraction = m_scroll->maximum() > 0 ? double(value) / m_scroll->maximum() : 0.0;
}

void ZRDFYNReport::redrawSection(int n)
{
    FYNReportBand *b = section(n);
    if (!b || !m_ready)
        return;
    m_draw.state.surface = &m_view->paper();
    b->Draw(true);
    m_view->paperChanged();
}

void ZRDFYNReport::updateMark()
{
    const ReportDrawState::Mark &mark = m_draw.state.mark();
    m_view->overlay().setPoints(m_markId, mark.rect.topLeft(), mark.rect.bottomRight());
    m_view->overlay().setVisible(m_markId, mark.visible && m_showSectionOutline);
    m_view->overlayChanged();
}

void ZRDFYNReport::GotoSection(int section)
{
    if (section < 1)
        section = 1;
    const FYNReportBand *target = this->section(section);
    double y = 0;
    if (section == 4)
        y = m_scroll->maximum();
    else if (section > 1 && target)
        y = target->MarkSectionY1;
    y = std::min(y, double(m_scroll->maximum()));
    if (m_maxEnabledSection < section)
        m_maxEnabledSection = section;
    for (int n = std::max(1, m_currentSection); n <= 4; ++n) {
        FYNReportBand *b = this->section(n);
        if (b && n <= m_maxEnabledSection && !b->Enabled) {
            b->Enabled = true;
            redrawSection(n);
        }
    }
    m_currentSection = section;
    m_scroll->setValue(int(vb::roundHalfEven(y)));
}

void ZRDFYNReport::HighlightSection(int section)
{
    if (m_showSectionOutline) {
        if (section == csHighlightInvalid) {
            m_draw.state.hideMark();
        } else if (section >= 0 && section < m_highlights.size() && m_highlights[section]) {
            const auto &area = m_highlights[section];
            m_draw.state.DrawHighlight(true, area->objUpperLeft()->X, area->objLowerRight()->X,
                                       area->objUpperLeft()->Y, area->objLowerRight()->Y);
        }
        updateMark();
    }
    m_draw.state.CurrentHighlightSection = section;
}

void ZRDFYNReport::CircleData(int item, bool blnCircle)
{
    m_draw.state.CircleData(item, blnCircle);
    if (item == cloGeneral || !m_ready || !m_draw.state.blnShowCircles)
        return;
    FYNReportBand *b = section(FYNReportModel::GetSectionByDataItemID(item));
    if (blnCircle && b) {
        m_draw.state.surface = &m_view->paper();
        m_draw.state.DrawCircle(item, b->Enabled);
        m_view->paperChanged();
    }
}

void ZRDFYNReport::CheckAssistantData()
{
    CircleData(cloGeneral, false);
    const QVector<int> circled = m_model.CheckAssistantData();
    for (int item : circled)
        CircleData(item, true);
}

void ZRDFYNReport::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    HideToolTip();
    layoutChildren();
    if (m_ready) {
        m_draw.state.hideMark();
        Draw();
    }
}

void ZRDFYNReport::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        Draw();
}

// ---------------------------------------------------------------------------
// Printing

void ZRDFYNReport::PrintOn(TwipsSurface &page)
{
    ReportDrawState &st = m_draw.state;
    page.ScaleTwips();
    FontSpec small = m_smallFont, large = m_largeFont, title = m_titleFont;
    small.size = 8;
    large.size = 9;
    title.size = 12;
    page.setFont(large);
    const double tw = page.TextWidth(QStringLiteral("A"));
    st.surface = &page;
    st.blnPrinter = true;
    st.TabWidth = 3 * tw;
    st.DataColor = m_dataColor;
    st.DisabledColor = m_disabledColor;
    st.ForeColor = m_foreColor;
    st.EditBoxColor = m_editBoxColor;
    st.CircleColor = m_circleColor;
    st.GridShadeColor = m_gridShadeColor;
    st.LargeFont = large;
    st.SmallFont = small;
    st.TitleFont = title;
    st.imgLogo = LogoPicture::read(m_printLogo);
    page.setFont(small);
    laySections(true, page.ScaleWidth());

    FontSpec footer;
    footer.name = QStringLiteral("Arial");
    footer.size = 8;
    footer.bold = true;
    footer.italic = true;
    page.setForeColor(st.GetColor(idForeColor, true));
    page.setFont(footer);
    page.setCurrentX(288);
    page.setCurrentY(page.ScaleHeight() - page.TextHeight(QStringLiteral("A")));
    page.Print(text(2, QStringLiteral("TARN Tessel")), false);
}

void ZRDFYNReport::restoreScreen()
{
    // The screen gets its surface, fonts, logo and click areas back, whether
    // the sheet was ready or not.
    ReportDrawState &st = m_draw.state;
    st.surface = &m_view->paper();
    st.blnPrinter = false;
    st.imgLogo = m_displayLogoPicture;
    st.LargeFont = m_largeFont;
    st.SmallFont = m_smallFont;
    st.TitleFont = m_titleFont;
    st.ResetClickArea();
    m_highlights = ReportHighlights(5);
    if (m_ready)
        Draw();
    else
        m_ready = true;
}

bool ZRDFYNReport::PrintReport(QPrinter &printer)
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
    restoreScreen();
    return printed;
}
