/*
 * Holds what report widgets share: properties with their change signals, font sizing, the section
 * mark, printing helpers and scroll bar set-up. Settings live partly in m_props and partly in the
 * draw state that reportDrawState() hands out, and setters write to whichever holds the value.
 * Redraws wait for m_ready, so properties can be set earlier without drawing. The section mark
 * takes two steps: the state changes first, then updateMark() copies it to the view.
 */
#include "ReportWidget.h"

#include "LogoPicture.h"
#include "PainterSurface.h"
#include "ScrollSteps.h"
#include "VB.h"
#include "ZRDClock.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScrollBar>
#include <QScreen>

#include <cmath>

// m_view is not set here, yet twipsPerPixelX() and updateMark() use it without a test, so it must
// be in place before they run.
ReportWidget::ReportWidget(QWidget *parent, ReportProperties initial)
    : QWidget(parent)
    , m_props(std::move(initial))
{
}

double ReportWidget::screenWidthTwips(double tppX) const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() * tppX : 0;
}

// One point per 1000 twips of width, adjusted for two exact screen widths: 9000 twips give 9, or
// 6.3 on a screen of 24000 twips. Without a screen the width is 0 and neither adjustment applies.
double ReportWidget::fontBase(double widthTwips, double tppX, double floor) const
{
    double base = widthTwips * 0.001;
    const double screenTwips = std::round(screenWidthTwips(tppX));
    if (screenTwips == 24000)
        base *= 0.7;
    else if (screenTwips == 12000)
        base *= 1.15;
    // Written as a negated comparison so that a NaN base also ends up at the floor.
    if (!(base >= floor))
        base = floor;
    return base;
}

// A base of 9 gives 8, 10 and 13 points. The small size stays positive only for a base above 1, so
// the floor given to fontBase() matters.
void ReportWidget::sizeFontsFrom(double base)
{
    m_props.smallFont.size = base - 1;
    m_props.largeFont.size = base + 1;
    m_props.titleFont.size = base + 4;
}

double ReportWidget::twipsPerPixelX() const
{
    return m_view->paperSurface().TwipsPerPixelX();
}

double ReportWidget::twipsPerPixelY() const
{
    return m_view->paperSurface().TwipsPerPixelY();
}

void ReportWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The children get their new places first, because the redraw below works on the laid-out
    // view. The old mark is hidden and the view told before Draw(), or it would linger at its
    // former position.
    layoutChildren();
    closeToolTip();
    if (m_ready && redrawsOnResize()) {
        reportDrawState().hideMark();
        updateMark();
        Draw();
    }
}

void ReportWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        Draw();
}

// Points the draw state at the page for printing. The sizes go into copies of the fonts, leaving
// the screen's sizes in m_props alone. The state keeps only a pointer, so the page must outlive
// the drawing.
void ReportWidget::setUpPrintState(TwipsSurface &page, double small, double large, double title, double tabColumns)
{
    ReportDrawState &st = reportDrawState();
    FontSpec largeFont = m_props.largeFont, smallFont = m_props.smallFont;
    largeFont.size = large;
    smallFont.size = small;
    // The tab width is measured in "A"s of the large font, so that font must be set before
    // TextWidth(). The page is left in the small font at the end.
    page.setFont(largeFont);
    const double a = page.TextWidth(QStringLiteral("A"));
    st.surface = &page;
    st.blnPrinter = true;
    st.TabWidth = tabColumns * a;
    m_props.applyTo(st, small, large, title);
    page.setFont(smallFont);
}

void ReportWidget::updateMark()
{
    const ReportDrawState::Mark &mark = reportDrawState().mark();
    m_view->setMark(mark.visible && m_props.showSectionOutline, mark.rect);
}

void ReportWidget::setShowHeader(bool value)
{
    m_props.showHeader = value;
    emit propertyChanged(QStringLiteral("ShowHeader"));
    if (m_rules.redrawOnShowHeader && m_ready)
        Draw();
}

void ReportWidget::setFractionPrice(bool value)
{
    ReportDrawState &st = reportDrawState();
    // An unchanged value emits no signal and causes no redraw, unlike the other setters here.
    if (value == st.blnShowFractions)
        return;
    st.blnShowFractions = value;
    emit propertyChanged(QStringLiteral("FractionPrice"));
    if (m_ready)
        Draw();
}

void ReportWidget::setShowSectionOutline(bool value)
{
    m_props.showSectionOutline = value;
    ReportDrawState &st = reportDrawState();
    // Switching on brings back a mark with a non-empty rectangle if outlineReturns is set;
    // otherwise the mark keeps the visibility it has. Switching off always hides it.
    st.setMarkVisible(value && (m_rules.outlineReturns ? !st.mark().rect.isEmpty() : st.mark().visible));
    updateMark();
    emit propertyChanged(QStringLiteral("ShowSectionOutline"));
}

void ReportWidget::setUserMode(int mode)
{
    m_props.userMode = mode;
    ReportDrawState &st = reportDrawState();
    if (mode != 0) {
        st.hideMark();
        updateMark();
    } else {
        // Mode 0 forces the header and highlight on directly, without the signals their own
        // setters would emit.
        m_props.showHeader = true;
        st.blnShowHighlight = true;
    }
    // Runs after the state has changed but before the signal and the redraw, so what it sets is
    // seen by both.
    userModeSet(mode);
    emit propertyChanged(QStringLiteral("UserMode"));
    if (m_rules.redrawOnUserMode && m_ready)
        Draw();
}

QString ReportWidget::datedPreparedBy(const QString &text, int blanks)
{
    const QString date = vb::formatDate(ZRDClock::today(), QStringLiteral("mmm d, yyyy"));
    // Trimming the whole line means an empty text leaves just the date, without the leading
    // blanks.
    return (text + QString(blanks, QLatin1Char(' ')) + date).trimmed();
}

// Raises the highest enabled section, never lowers it, and enables the bands up to it. From
// section 2 with maximum 3, a call for 5 sets the maximum to 5, enables those of bands 2 to 5 that
// are still disabled, and makes 5 current. The callback runs once for each band newly enabled.
void ReportWidget::enableSectionsTo(int section, int last, const std::function<ReportBand *(int)> &bandAt,
                                    const std::function<void(int)> &enabled)
{
    if (m_props.maxEnabledSection < section)
        m_props.maxEnabledSection = section;
    for (int n = std::max(1, m_props.currentSection); n <= last; ++n) {
        ReportBand *b = bandAt(n);
        if (b && n <= m_props.maxEnabledSection && !b->Enabled) {
            b->Enabled = true;
            enabled(n);
        }
    }
    // Set last, because the loop starts from the previous section.
    m_props.currentSection = section;
}

// The result tells whether the section has an area, not whether a mark is now shown: hiding an
// existing area's mark also returns true.
bool ReportWidget::markArea(const ReportHighlights &areas, int section, bool show)
{
    if (section < 0 || section >= areas.size() || !areas[section])
        return false;
    ClickArea &area = *areas[section];
    reportDrawState().DrawHighlight(show, area.objUpperLeft()->X, area.objLowerRight()->X, area.objUpperLeft()->Y,
                                    area.objLowerRight()->Y);
    return true;
}

void ReportWidget::setBlnResetScrollBar(bool value)
{
    m_props.resetScrollBar = value;
    emit propertyChanged(QStringLiteral("blnResetScrollBar"));
}

void ReportWidget::setAutoRedraw(bool value)
{
    m_props.autoRedraw = value;
    emit propertyChanged(QStringLiteral("AutoRedraw"));
}

void ReportWidget::setPrintLogoImage(const QString &path)
{
    m_props.printLogo = path;
    emit propertyChanged(QStringLiteral("PrintLogoImage"));
}

// Only records the number; enabling bands is left to enableSectionsTo().
void ReportWidget::setCurrentSection(int section)
{
    m_props.currentSection = section;
    emit propertyChanged(QStringLiteral("CurrentSection"));
}

void ReportWidget::setMaxEnabledSection(int section)
{
    m_props.maxEnabledSection = section;
    emit propertyChanged(QStringLiteral("MaxEnabledSection"));
}

// Defines one setter per line below; #Name turns the name into the signal's text, so it must match
// the property name listeners expect. These setters do not redraw.
#define REPORT_WIDGET_SETTER(Name, Type, member)                                                                       \
    void ReportWidget::set##Name(Type value)                                                                           \
    {                                                                                                                  \
        m_props.member = value;                                                                                        \
        emit propertyChanged(QStringLiteral(#Name));                                                                   \
    }
REPORT_WIDGET_SETTER(CircleColor, qint32, circleColor)
REPORT_WIDGET_SETTER(EditBoxColor, qint32, editBoxColor)
REPORT_WIDGET_SETTER(DataColor, qint32, dataColor)
REPORT_WIDGET_SETTER(ForeColor, qint32, foreColor)
REPORT_WIDGET_SETTER(TitleColor, qint32, titleColor)
REPORT_WIDGET_SETTER(SmallFont, const FontSpec &, smallFont)
REPORT_WIDGET_SETTER(LargeFont, const FontSpec &, largeFont)
REPORT_WIDGET_SETTER(TitleFont, const FontSpec &, titleFont)
#undef REPORT_WIDGET_SETTER

void ReportWidget::setDisplayLogoImage(const QString &path)
{
    m_props.displayLogo = path;
    // Read before the draw state is given the picture, which would otherwise get the previous
    // logo.
    m_displayLogoPicture = LogoPicture::read(path);
    reportDrawState().imgLogo = m_displayLogoPicture;
    emit propertyChanged(QStringLiteral("DisplayLogoImage"));
}

// Takes effect at the next Draw(), while setShowHighlight() redraws at once when the widget is
// ready.
void ReportWidget::setShowCircles(bool value)
{
    reportDrawState().blnShowCircles = value;
    emit propertyChanged(QStringLiteral("ShowCircles"));
}

void ReportWidget::setShowHighlight(bool value)
{
    reportDrawState().blnShowHighlight = value;
    emit propertyChanged(QStringLiteral("ShowHighlight"));
    if (m_ready)
        Draw();
}

bool ReportWidget::printPage(QPrinter &printer, QPageLayout::Orientation orientation,
                             const std::function<void(PrinterSurface &)> &draw)
{
    // The orientation must be set before the surface starts on the printer, as it shapes the page
    // being opened. If the surface does not become active, draw is not called.
    printer.setPageOrientation(orientation);
    PrinterSurface page(printer);
    if (!page.isActive())
        return false;
    draw(page);
    return page.finish();
}

// Returns the footer's top so that the caller can end its content above it: a bottom of 15000 and
// a text height of 180 give 14820. The page keeps the footer's font and colour afterwards.
double ReportWidget::printFooter(TwipsSurface &page, qint32 colour, const QString &text, double bottom)
{
    FontSpec footer;
    footer.name = QStringLiteral("Arial");
    footer.size = 8;
    footer.bold = true;
    footer.italic = true;
    page.setForeColor(colour);
    page.setFont(footer);
    const double top = bottom - page.TextHeight(QStringLiteral("A"));
    // 288 twips are a fifth of an inch.
    page.setCurrentX(288);
    page.setCurrentY(top);
    page.Print(text, false);
    return top;
}

void ReportWidget::setUpBars(QScrollBar *vertical, QScrollBar *horizontal, const QSizeF &surface, const QSizeF &view,
                             const BarSteps &steps, double previousVerticalFraction)
{
    auto whole = [](double value) { return int(vb::roundHalfEven(value)); };
    // Blocked until return, so listeners to the bars hear nothing of the new ranges and values;
    // the caller has to bring the view into line itself.
    const QSignalBlocker blockV(vertical), blockH(horizontal);
    // Whole twips in an int: a report of any length scrolls to its end.
    vertical->setRange(0, std::max(0, whole(surface.height() - view.height())));
    // Parts of a long report's surface pass the height in view: its steps
    // are held to what the view shows beside the parts that stay put.
    ScrollSteps::apply(*vertical, whole(steps.verticalSmall * surface.height()), whole(0.1 * surface.height()),
                       whole(view.height() - steps.frozenTop));
    if (steps.horizontal) {
        horizontal->setRange(0, std::max(0, whole(surface.width() - view.width())));
        horizontal->setPageStep(std::max(1, whole(steps.horizontalPage * surface.width())));
        horizontal->setSingleStep(std::max(1, whole(steps.horizontalSmall * surface.width())));
    }
    if (m_props.resetScrollBar) {
        // A reset takes both bars back to the report's top left.
        m_props.resetScrollBar = false;
        emit propertyChanged(QStringLiteral("blnResetScrollBar"));
        vertical->setValue(0);
        horizontal->setValue(0);
        if (steps.resetKeepsVertical && previousVerticalFraction > 0)
            vertical->setValue(whole(vertical->maximum() * previousVerticalFraction));
        return;
    }
    auto target = [&whole](QScrollBar *bar, double fraction) {
        // A remembered fraction can move a bar back but not forward: half of 21000 is 10500, yet a
        // bar at 8000 stays at 8000.
        double t = fraction * bar->maximum();
        if (t > bar->value())
            t = bar->value();
        return whole(t);
    };
    vertical->setValue(target(vertical, m_vFraction));
    horizontal->setValue(steps.horizontal ? target(horizontal, m_hFraction) : 0);
    // A positive previous fraction overrides the limit above: 0.25 of 21000 puts the bar at 5250.
    if (previousVerticalFraction > 0)
        vertical->setValue(whole(vertical->maximum() * previousVerticalFraction));
}

// Stores positions as parts of the range, so that setUpBars() can apply them to a range of another
// length. It must run while the old ranges still hold. A bar with nothing to scroll counts as 0,
// which also avoids dividing by zero.
void ReportWidget::rememberBarFractions(const QScrollBar *vertical, const QScrollBar *horizontal)
{
    m_vFraction = vertical->maximum() > 0 ? double(vertical->value()) / vertical->maximum() : 0.0;
    m_hFraction = horizontal->maximum() > 0 ? double(horizontal->value()) / horizontal->maximum() : 0.0;
}
