// The report control's shell: properties, stored properties, layout of the
// bands on the surface, scrolling, the section outline and printing. The
// pointer, keys, menu and tips are in ReportControlInput.cpp.

#include "ReportControl.h"

#include "LogoPicture.h"
#include "PainterSurface.h"
#include "ReportSurfaceView.h"
#include "VB.h"
#include "ZRDClock.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 White = 0xFFFFFF;

int roundEven(double value)
{
    return int(vb::roundHalfEven(value));
}

FontSpec namedFont(const char *name)
{
    FontSpec f;
    f.name = QString::fromLatin1(name);
    return f;
}

// Fonts are stored as "name,size,bold,italic,underline,strike".
QString fontText(const FontSpec &f)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(f.name, QString::number(f.size), QString::number(int(f.bold)), QString::number(int(f.italic)),
             QString::number(int(f.underline)), QString::number(int(f.strikethru)));
}

FontSpec fontFromText(const QString &text, const FontSpec &fallback)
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

ReportControl::ReportControl(const ReportControlSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_draw(settings.draw)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_largeFont = namedFont("Arial Narrow");
    m_smallFont = namedFont("Arial Narrow");
    m_titleFont = namedFont("Times New Roman");
    m_highlights = ReportHighlights(m_settings.highlightCount);
    resetValues();

    m_view = new ReportSurfaceView(this);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar *bar : {m_vbar, m_hbar}) {
        // The control takes the keys itself: a focused bar would move twice.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, this, [this] { barChanged(); });
        // Dragging the thumb closes an open tip.
        connect(bar, &QScrollBar::sliderMoved, this, [this] { closeToolTip(); });
    }
    if (!m_settings.viewport)
        m_hbar->hide();

    OverlayItem mark;
    mark.kind = OverlayItem::Kind::Box;
    mark.color = QColor(255, 0, 0);
    mark.penWidth = 4;
    mark.visible = false;
    m_view->overlay().add(mark);

    // The what's-this tip: a framed box with the text and a "more help" link.
    m_tip = new QFrame(m_settings.tipOnSurface ? static_cast<QWidget *>(m_view) : this);
    m_tip->setObjectName(QStringLiteral("picToolTip"));
    m_tip->setFrameShape(QFrame::Box);
    m_tip->setAutoFillBackground(true);
    QPalette tipPal = m_tip->palette();
    tipPal.setColor(QPalette::Window, vb::colorFromLong(qint32(0x80000018)));
    tipPal.setColor(QPalette::WindowText, vb::colorFromLong(qint32(0x80000008)));
    m_tip->setPalette(tipPal);
    m_tipText = new QLabel(m_tip);
    m_tipText->setObjectName(QStringLiteral("lblToolTip"));
    m_tipText->setTextFormat(Qt::PlainText);
    QFont tipFont(FontSubstitution::familyFor(QStringLiteral("Arial")));
    tipFont.setPointSizeF(8.25);
    m_tipText->setFont(tipFont);
    m_tipLink = new QLabel(m_tip);
    m_tipLink->setObjectName(QStringLiteral("lblMoreHelp"));
    m_tipLink->setTextFormat(Qt::PlainText);
    QFont linkFont(FontSubstitution::familyFor(QStringLiteral("MS Sans Serif")));
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    m_tipLink->setFont(linkFont);
    QPalette linkPal = m_tipLink->palette();
    linkPal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_tipLink->setPalette(linkPal);
    m_tipLink->setCursor(Qt::PointingHandCursor);
    m_tipLink->installEventFilter(this);
    m_tip->hide();

    m_draw.surface = &m_view->paper();
    execMenu = [](QMenu *menu, const QPoint &at) { return menu->exec(at); };
    layoutChildren();
}

ReportControl::~ReportControl()
{
    closeToolTip();
}

void ReportControl::setBands(std::vector<std::unique_ptr<ReportBand>> bands)
{
    m_bands = std::move(bands);
    for (auto &band : m_bands) {
        band->draw = &m_draw;
        band->vntHighlight = &m_highlights;
    }
}

ReportBand *ReportControl::band(int section) const
{
    return section >= 1 && section <= int(m_bands.size()) ? m_bands[size_t(section - 1)].get() : nullptr;
}

void ReportControl::setStrings(ReportStrings strings)
{
    m_strings = strings;
    m_draw.strings = std::move(strings);
}

QString ReportControl::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings(id, fallback) : fallback;
}

void ReportControl::resetValues()
{
    m_values = QVector<ReportValue>(m_settings.valueCount, ReportValue::fromNumber(0));
}

// --- Properties ---------------------------------------------------------------------

void ReportControl::setBlnResetScrollBar(bool value)
{
    m_resetScrollBar = value;
    emit propertyChanged(QStringLiteral("blnResetScrollBar"));
}

void ReportControl::setAutoRedraw(bool value)
{
    m_autoRedraw = value;
    emit propertyChanged(QStringLiteral("AutoRedraw"));
}

void ReportControl::setPrintLogoImage(const QString &path)
{
    m_printLogo = path;
    emit propertyChanged(QStringLiteral("PrintLogoImage"));
}

void ReportControl::setDisplayLogoImage(const QString &path)
{
    m_displayLogo = path;
    m_displayLogoPicture = LogoPicture::read(path);
    m_draw.imgLogo = m_displayLogoPicture;
    emit propertyChanged(QStringLiteral("DisplayLogoImage"));
}

void ReportControl::setPreparedBy(const QString &text)
{
    const QString date = vb::formatDate(ZRDClock::today(), QStringLiteral("mmm d, yyyy"));
    m_preparedBy = (text + QString(m_settings.preparedByBlanks, QLatin1Char(' ')) + date).trimmed();
    if (m_values.size() > 2)
        m_values[2] = ReportValue::fromText(m_preparedBy);
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ReportControl::setShowCircles(bool value)
{
    m_draw.blnShowCircles = value;
    emit propertyChanged(QStringLiteral("ShowCircles"));
}

void ReportControl::setShowHeader(bool value)
{
    m_showHeader = value;
    emit propertyChanged(QStringLiteral("ShowHeader"));
    if (m_settings.redrawOnShowHeader && m_ready)
        Draw();
}

void ReportControl::setShowHighlight(bool value)
{
    m_draw.blnShowHighlight = value;
    emit propertyChanged(QStringLiteral("ShowHighlight"));
    if (m_ready)
        Draw();
}

void ReportControl::setFractionPrice(bool value)
{
    if (value == m_draw.blnShowFractions)
        return;
    m_draw.blnShowFractions = value;
    emit propertyChanged(QStringLiteral("FractionPrice"));
    if (m_ready)
        Draw();
}

void ReportControl::setShowSectionOutline(bool value)
{
    m_showSectionOutline = value;
    m_draw.setMarkVisible(value && !m_draw.mark().rect.isEmpty());
    updateMarkOverlay();
    emit propertyChanged(QStringLiteral("ShowSectionOutline"));
}

void ReportControl::setCurrentSection(int section)
{
    m_currentSection = section;
    emit propertyChanged(QStringLiteral("CurrentSection"));
}

void ReportControl::setMaxEnabledSection(int section)
{
    m_maxEnabledSection = section;
    emit propertyChanged(QStringLiteral("MaxEnabledSection"));
}

void ReportControl::setUserMode(int mode)
{
    m_userMode = mode;
    if (mode != 0) {
        m_draw.hideMark();
        updateMarkOverlay();
    } else {
        // Beginners always see the header and the highlight colours.
        m_storedFraction = false;
        m_showHeader = true;
        m_draw.blnShowHighlight = true;
    }
    emit propertyChanged(QStringLiteral("UserMode"));
    if (m_settings.redrawOnUserMode && m_ready)
        Draw();
}

#define REPORT_COLOUR_SETTER(Name, member)                                                                             \
    void ReportControl::set##Name(qint32 colour)                                                                      \
    {                                                                                                                  \
        member = colour;                                                                                               \
        emit propertyChanged(QStringLiteral(#Name));                                                                   \
    }
REPORT_COLOUR_SETTER(CircleColor, m_circleColor)
REPORT_COLOUR_SETTER(GridShadeColor, m_gridShadeColor)
REPORT_COLOUR_SETTER(EditBoxColor, m_editBoxColor)
REPORT_COLOUR_SETTER(DataColor, m_dataColor)
REPORT_COLOUR_SETTER(ForeColor, m_foreColor)
REPORT_COLOUR_SETTER(TitleColor, m_titleColor)
REPORT_COLOUR_SETTER(DisabledColor, m_disabledColor)
#undef REPORT_COLOUR_SETTER

void ReportControl::setTempShadeColor(qint32 colour)
{
    m_tempShadeColor = colour;
    m_tempShadeSet = true;
}

void ReportControl::setSmallFont(const FontSpec &font)
{
    m_smallFont = font;
    emit propertyChanged(QStringLiteral("SmallFont"));
}

void ReportControl::setLargeFont(const FontSpec &font)
{
    m_largeFont = font;
    emit propertyChanged(QStringLiteral("LargeFont"));
}

void ReportControl::setTitleFont(const FontSpec &font)
{
    m_titleFont = font;
    emit propertyChanged(QStringLiteral("TitleFont"));
}

// --- Stored properties -----------------------------------------------------------------

void ReportControl::ReadProperties(const QVariantMap &bag)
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
        return t == QLatin1String("1") || t == QLatin1String("-1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    };
    auto font = [&](const char *key, const FontSpec &fallback) {
        return fontFromText(bag.value(QLatin1String(key)).toString(), fallback);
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
    m_gridShadeColor = number("GridShadeColor", White);
    m_currentSection = number("CurrentSection", 1);
    m_maxEnabledSection = number("MaxEnabledSection", 2);
    m_showSectionOutline = flag("ShowSectionOutline", false);
    m_userMode = number("UserMode", 0);
    m_storedFraction = flag("FractionPrice", false);
    m_preparedBy = bag.value(QStringLiteral("PreparedBy")).toString();
    m_displayLogo = bag.value(QStringLiteral("DisplayLogoImage")).toString();
    m_printLogo = bag.value(QStringLiteral("PrintLogoImage")).toString();
    m_draw.blnShowCircles = flag("ShowCircles", false);
    m_showHeader = flag("ShowHeader", true);
    m_draw.blnShowHighlight = flag("ShowHighlight", true);
    m_autoRedraw = flag("AutoRedraw", true);
}

QVariantMap ReportControl::WriteProperties() const
{
    QVariantMap bag;
    auto keep = [&](const char *key, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            bag.insert(QLatin1String(key), value);
    };
    bag.insert(QStringLiteral("LargeFont"), fontText(m_largeFont));
    bag.insert(QStringLiteral("SmallFont"), fontText(m_smallFont));
    bag.insert(QStringLiteral("TitleFont"), fontText(m_titleFont));
    keep("DataColor", m_dataColor, 0xFF0000);
    keep("ForeColor", m_foreColor, 0);
    keep("TitleColor", m_titleColor, 0);
    keep("DisabledColor", m_disabledColor, qint32(0x80000011));
    keep("EditBoxColor", m_editBoxColor, 0x80FFFF);
    keep("CircleColor", m_circleColor, 255);
    keep("GridShadeColor", m_gridShadeColor, White);
    keep("CurrentSection", m_currentSection, 1);
    keep("MaxEnabledSection", m_maxEnabledSection, 2);
    keep("ShowSectionOutline", m_showSectionOutline, false);
    keep("UserMode", m_userMode, 0);
    keep("FractionPrice", m_storedFraction, false);
    keep("PreparedBy", m_preparedBy, QString());
    keep("DisplayLogoImage", m_displayLogo, QString());
    keep("PrintLogoImage", m_printLogo, QString());
    keep("ShowCircles", m_draw.blnShowCircles, false);
    keep("ShowHeader", m_showHeader, true);
    keep("ShowHighlight", m_draw.blnShowHighlight, true);
    keep("AutoRedraw", m_autoRedraw, true);
    keep("blnResetScrollBar", m_resetScrollBar, true);
    return bag;
}

// --- Layout --------------------------------------------------------------------------------

double ReportControl::twipsPerPixelX() const
{
    return m_view->paperSurface().TwipsPerPixelX();
}

double ReportControl::twipsPerPixelY() const
{
    return m_view->paperSurface().TwipsPerPixelY();
}

double ReportControl::controlWidthTwips() const
{
    return width() * twipsPerPixelX();
}

double ReportControl::controlHeightTwips() const
{
    return height() * twipsPerPixelY();
}

double ReportControl::screenWidthTwips() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() * twipsPerPixelX() : 0;
}

void ReportControl::layoutChildren()
{
    const int w = std::max(0, width());
    const int h = std::max(0, height());
    const int barW = m_vbar->sizeHint().width();
    const int barH = m_settings.viewport ? m_hbar->sizeHint().height() : 0;
    m_vbar->setGeometry(w - barW, 0, barW, h - barH);
    if (m_settings.viewport)
        m_hbar->setGeometry(0, h - barH, std::max(0, w - barW), barH);
    m_view->setGeometry(0, 0, std::max(0, w - barW), std::max(0, h - barH));
}

void ReportControl::sizeFonts()
{
    double base = controlWidthTwips() * 0.001;
    const double screenTwips = std::round(screenWidthTwips());
    if (screenTwips == 24000)
        base *= 0.7;
    else if (screenTwips == 12000)
        base *= 1.15;
    if (!(base >= 4))
        base = 4;
    m_smallFont.size = base - 1;
    m_largeFont.size = base + 1;
    m_titleFont.size = base + 4;
}

void ReportControl::Draw()
{
    if (!m_ready) {
        m_ready = true;
        return;
    }
    if (width() <= 0 || height() <= 0 || m_bands.empty())
        return;
    const double r = m_vbar->maximum() > 0 ? double(m_vbar->value()) / m_vbar->maximum() : 0.0;
    m_view->dropStrips();
    m_view->setStripsShown(false);
    m_draw.GridShadeColor = m_gridShadeColor;
    sizeFonts();

    ImageSurface &paper = m_view->paper();
    paper.ScaleTwips();
    paper.setFont(m_largeFont);
    m_textHeight = paper.TextHeight(QStringLiteral("A"));
    const double tw = paper.TextWidth(QStringLiteral("A"));
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    if (m_settings.viewport)
        m_surfaceWidth = 120 * tw;
    else
        m_surfaceWidth = std::max(tppX, controlWidthTwips() - m_vbar->sizeHint().width() * tppX);
    const double paperHeight = m_settings.surfaceRows * m_textHeight;

    m_draw.surface = &paper;
    m_draw.blnPrinter = false;
    m_draw.TabWidth = 2.25 * tw;
    m_draw.DataColor = m_dataColor;
    m_draw.DisabledColor = m_disabledColor;
    m_draw.ForeColor = m_foreColor;
    m_draw.TitleColor = m_titleColor;
    m_draw.EditBoxColor = m_editBoxColor;
    m_draw.CircleColor = m_circleColor;
    m_draw.LargeFont = m_largeFont;
    m_draw.SmallFont = m_smallFont;
    m_draw.TitleFont = m_titleFont;
    m_draw.vntData = m_values;
    m_draw.imgLogo = m_displayLogoPicture;

    // Sizing the paper draws it (drawOnPaper).
    m_view->setFixedPaperSize(QSize(std::max(1, int(std::ceil(m_surfaceWidth / tppX))),
                                    std::max(1, int(std::ceil(paperHeight / tppY)))));

    ReportBand *grid = band(int(m_bands.size()));
    if (m_settings.viewport && grid)
        m_view->takeStrips(int(std::lround(grid->Y3 * 1.005 / tppY)), int(std::lround(grid->X3 / tppX)),
                           int(std::lround(grid->Y1 / tppY)));
    if (m_showSectionOutline) {
        applyOutline(m_draw.CurrentHighlightSection);
    } else if (!m_settings.viewport) {
        m_draw.hideMark();
        updateMarkOverlay();
    }

    const double needed = (grid ? grid->Y2 : 0) + m_textHeight;
    const double viewHeight = m_view->height() * tppY;
    m_surfaceHeight = needed >= viewHeight ? needed : paperHeight;
    if (!m_settings.viewport)
        m_vbar->setVisible(viewHeight < needed);
    setUpBars(r);
    if (isVisible())
        m_view->update();
}

void ReportControl::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(White);
    paper.Cls();
    if (!m_ready || m_bands.empty())
        return;
    paper.setFont(m_smallFont);
    layBands(paper, false);
}

void ReportControl::layBands(TwipsSurface &surface, bool printing)
{
    for (size_t i = 0; i < m_bands.size(); ++i) {
        ReportBand &b = *m_bands[i];
        b.vntHighlight = &m_highlights;
        b.draw = &m_draw;
        b.X1 = printing ? 288 : 0;
        b.X2 = float(surface.ScaleWidth());
        if (i == 0) {
            b.Y1 = printing ? 144 : float(0.1 * m_textHeight);
            b.Y2 = printing ? 2160 : (m_showHeader ? float(10 * m_textHeight) : 0);
        }
        b.Enabled = int(i + 1) <= m_maxEnabledSection;
        // The header is always printed; on screen only while it is shown.
        if (i != 0 || printing || m_showHeader)
            b.Draw();
        if (i + 1 < m_bands.size())
            m_bands[i + 1]->Y1 = b.Y2;
    }
}

void ReportControl::setUpBars(double previousVerticalFraction)
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    const QSignalBlocker blockV(m_vbar), blockH(m_hbar);
    const double viewHeight = m_view->height() * tppY;
    const int vmax = std::max(0, roundEven(m_surfaceHeight - viewHeight));
    m_vbar->setRange(0, vmax);
    m_vbar->setPageStep(std::max(1, roundEven(0.1 * m_surfaceHeight)));
    m_vbar->setSingleStep(std::max(1, roundEven(m_settings.verticalSmallChange * m_surfaceHeight)));
    if (m_settings.viewport) {
        const double viewWidth = m_view->width() * tppX;
        m_hbar->setRange(0, std::max(0, roundEven(m_surfaceWidth - viewWidth)));
        m_hbar->setPageStep(std::max(1, roundEven(0.1 * m_surfaceWidth)));
        m_hbar->setSingleStep(std::max(1, roundEven(0.03 * m_surfaceWidth)));
    }
    if (m_resetScrollBar) {
        // A reset takes both bars back to the report's top left.
        m_resetScrollBar = false;
        emit propertyChanged(QStringLiteral("blnResetScrollBar"));
        m_vbar->setValue(0);
        m_hbar->setValue(0);
    } else {
        auto target = [](QScrollBar *bar, double fraction) {
            double t = fraction * bar->maximum();
            if (t > bar->value())
                t = bar->value();
            return roundEven(t);
        };
        m_vbar->setValue(target(m_vbar, m_vFraction));
        m_hbar->setValue(m_settings.viewport ? target(m_hbar, m_hFraction) : 0);
        if (m_settings.viewport && previousVerticalFraction > 0)
            m_vbar->setValue(roundEven(m_vbar->maximum() * previousVerticalFraction));
    }
    barChanged();
}

void ReportControl::barChanged()
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    const int h = m_settings.viewport ? m_hbar->value() : 0;
    const int v = m_vbar->value();
    m_view->setScrollOffset(QPoint(int(std::lround(h / tppX)), int(std::lround(v / tppY))));
    m_vFraction = m_vbar->maximum() > 0 ? double(v) / m_vbar->maximum() : 0.0;
    m_hFraction = m_hbar->maximum() > 0 ? double(h) / m_hbar->maximum() : 0.0;
    if (m_settings.viewport)
        m_view->setStripsShown(h > 0 || v > 0);
    if (m_settings.tipOnSurface && m_tip->isVisible())
        placeTip(m_tipArea);
}

bool ReportControl::stripsShown() const
{
    return m_view->stripsShown();
}

void ReportControl::setBarValue(QScrollBar *bar, int value)
{
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

void ReportControl::GotoSection(int section)
{
    const int bandCount = int(m_bands.size());
    if (section <= 0)
        section = 1;
    if (m_settings.gotoClampsHigh && section > bandCount)
        section = bandCount;
    ReportBand *target = band(section);
    if (!target)
        return;
    double y = section == 1 ? 0 : target->MarkSectionY1;
    bool move = true;
    if (m_settings.viewport || m_vbar->isVisible()) {
        if (y > m_vbar->maximum())
            y = m_vbar->maximum();
    } else if (y < m_vbar->minimum() || y > m_vbar->maximum()) {
        move = false; // the bar is hidden and the band lies outside its range
    }
    if (m_maxEnabledSection < section)
        m_maxEnabledSection = section;
    bool redraw = false;
    for (int i = std::max(1, m_currentSection); i <= bandCount; ++i) {
        ReportBand *b = band(i);
        if (i <= m_maxEnabledSection && !b->Enabled) {
            b->Enabled = true;
            redraw = m_ready;
        }
    }
    m_currentSection = section;
    // A band that became enabled is drawn anew with the whole report, so
    // that nothing of its disabled picture stays under it.
    if (redraw)
        Draw();
    if (move)
        setBarValue(m_vbar, roundEven(y));
}

void ReportControl::HighlightSection(int section)
{
    if (!m_settings.highlightScrolls) {
        if (m_showSectionOutline) {
            const std::shared_ptr<ClickArea> area =
                section >= 0 && section < m_highlights.size() ? m_highlights[section] : nullptr;
            if (area) {
                m_draw.DrawHighlight(true, area->objUpperLeft()->X, area->objLowerRight()->X,
                                     area->objUpperLeft()->Y, area->objLowerRight()->Y);
                updateMarkOverlay();
            }
        }
        m_draw.CurrentHighlightSection = section;
        return;
    }
    if (m_showSectionOutline) {
        if (section == 0) {
            setBarValue(m_hbar, m_hbar->minimum());
            setBarValue(m_vbar, m_vbar->minimum());
        } else if (section <= 6) {
            setBarValue(m_hbar, m_hbar->minimum());
            setBarValue(m_vbar, m_vbar->maximum());
        } else {
            setBarValue(m_hbar, m_hbar->maximum());
            setBarValue(m_vbar, m_vbar->maximum());
        }
        applyOutline(section);
    }
    m_draw.CurrentHighlightSection = section;
}

void ReportControl::applyOutline(int section)
{
    if (!m_settings.highlightScrolls) {
        // The surface-wide reports outline without a heading strip.
        const std::shared_ptr<ClickArea> area =
            section >= 0 && section < m_highlights.size() ? m_highlights[section] : nullptr;
        if (area)
            m_draw.DrawHighlight(true, area->objUpperLeft()->X, area->objLowerRight()->X, area->objUpperLeft()->Y,
                                 area->objLowerRight()->Y);
        updateMarkOverlay();
        return;
    }
    const double tppY = twipsPerPixelY();
    ReportBand *grid = band(int(m_bands.size()));
    if (section == 0 && grid) {
        m_draw.hideMark();
        // The header part of the heading strip: its height less the corner's
        // and a fifth of a text line.
        const double frame = grid->Y3 * 1.005 - (grid->Y3 - grid->Y1) - 0.2 * m_textHeight;
        m_view->setHeaderFrame(std::max(0, int(std::lround(frame / tppY))));
    } else {
        m_view->setHeaderFrame(0);
    }
    const std::shared_ptr<ClickArea> area =
        section >= 0 && section < m_highlights.size() ? m_highlights[section] : nullptr;
    if (area)
        m_draw.DrawHighlight(m_showSectionOutline, area->objUpperLeft()->X, area->objLowerRight()->X,
                             area->objUpperLeft()->Y, area->objLowerRight()->Y);
    updateMarkOverlay();
}

void ReportControl::updateMarkOverlay()
{
    TwipsOverlay &overlay = m_view->overlay();
    const int id = 1; // the mark is the overlay's first item
    const ReportDrawState::Mark &mark = m_draw.mark();
    overlay.setPoints(id, mark.rect.topLeft(), mark.rect.bottomRight());
    overlay.setVisible(id, mark.visible);
    m_view->overlayChanged();
}

void ReportControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
    closeToolTip();
    if (m_ready) {
        m_draw.hideMark();
        updateMarkOverlay();
        Draw();
    }
}

void ReportControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A report drawn while hidden had no size to lay out at.
    if (m_ready)
        Draw();
}

// --- Printing ----------------------------------------------------------------------------------

bool ReportControl::PrintReport(QPrinter &printer)
{
    closeToolTip();
    printer.setPageOrientation(QPageLayout::Landscape);
    bool printed = false;
    {
        PrinterSurface page(printer);
        if (page.isActive()) {
            page.ScaleTwips();
            FontSpec small = m_smallFont, large = m_largeFont, title = m_titleFont;
            small.size = 8;
            large.size = 9;
            title.size = 12;
            page.setFont(large);
            const double tw = page.TextWidth(QStringLiteral("A"));
            m_draw.surface = &page;
            m_draw.blnPrinter = true;
            m_draw.TabWidth = 3 * tw;
            m_draw.DataColor = m_dataColor;
            m_draw.DisabledColor = m_disabledColor;
            m_draw.ForeColor = m_foreColor;
            m_draw.TitleColor = m_titleColor;
            m_draw.EditBoxColor = m_editBoxColor;
            m_draw.CircleColor = m_circleColor;
            m_draw.GridShadeColor = m_gridShadeColor;
            m_draw.LargeFont = large;
            m_draw.SmallFont = small;
            m_draw.TitleFont = title;
            // The values of the company shown now, whether or not the screen
            // was drawn since it was handed over.
            m_draw.vntData = m_values;
            m_draw.imgLogo = LogoPicture::read(m_printLogo);
            page.setFont(small);
            layBands(page, true);

            FontSpec footer;
            footer.name = QStringLiteral("Arial");
            footer.size = 8;
            footer.bold = true;
            footer.italic = true;
            page.setForeColor(m_draw.GetColor(idForeColor, true));
            page.setFont(footer);
            page.setCurrentX(288);
            page.setCurrentY(page.ScaleHeight() - page.TextHeight(QStringLiteral("A")));
            page.Print(text(2, QStringLiteral("TARN Tessel")), false);
            printed = page.finish();
        }
    }
    // The screen gets its surface, fonts, logo and click areas back, drawn
    // or not.
    m_draw.surface = &m_view->paper();
    m_draw.blnPrinter = false;
    m_draw.imgLogo = m_displayLogoPicture;
    m_draw.LargeFont = m_largeFont;
    m_draw.SmallFont = m_smallFont;
    m_draw.TitleFont = m_titleFont;
    m_draw.ResetClickArea();
    if (m_ready) {
        Draw();
    } else {
        m_ready = true;
        m_highlights = ReportHighlights(m_settings.highlightCount);
    }
    return printed;
}
