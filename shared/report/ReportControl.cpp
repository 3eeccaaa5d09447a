// The report control's shell: properties, stored properties, layout of the
// bands on the surface, scrolling, the section outline and printing. The
// pointer, keys, menu and tips are in ReportControlInput.cpp.

#include "ReportControl.h"

#include "CachedScrollBar.h"
#include "LogoPicture.h"
#include "PainterSurface.h"
#include "ReportSurfaceView.h"
#include "VB.h"
#include "ZRDClock.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QResizeEvent>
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

// The stored FractionPrice is kept apart from the fractions shown.
const ReportPropertyKeys reportControlKeys{2, QStringLiteral("GridShadeColor"), ReportPropertyKeys::Fraction::Apart,
                                           false};

} // namespace

ReportControl::ReportControl(const ReportControlSettings &settings, QWidget *parent)
    : ReportWidget(parent)
    , m_settings(settings)
    , m_draw(settings.draw)
{
    m_rules.redrawOnShowHeader = m_settings.redrawOnShowHeader;
    m_rules.redrawOnUserMode = m_settings.redrawOnUserMode;
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports pointer moves only while a button is held.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The size set here bounds what the bands can store: setHighlight drops an index outside it,
    // and a slot stays null until a band fills it.
    m_highlights = ReportHighlights(m_settings.highlightCount);
    resetValues();

    m_view = new ReportSurfaceView(this, this);
    m_vbar = new CachedScrollBar(Qt::Vertical, this);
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
    // The link is a plain-text label, which emits no link signal, so its events are watched
    // through eventFilter.
    m_tipLink->installEventFilter(this);
    m_tip->hide();

    // The drawing state keeps a pointer to the view's paper, so the view has to exist by now.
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
    // The control owns the bands, and they point back at its members. vntHighlight points at the
    // array object, not at its cells, so it stays valid when m_highlights is replaced by a fresh
    // array.
    m_bands = std::move(bands);
    for (auto &band : m_bands) {
        band->draw = &m_draw;
        band->vntHighlight = &m_highlights;
    }
}

ReportBand *ReportControl::band(int section) const
{
    // Sections count from 1, the vector from 0; any section outside the bands gives null, which
    // callers check for.
    return section >= 1 && section <= int(m_bands.size()) ? m_bands[size_t(section - 1)].get() : nullptr;
}

void ReportControl::setStrings(ReportStrings strings)
{
    // The copy has to come before the move below, which gives up the contents of the parameter.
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

void ReportControl::setPreparedBy(const QString &text)
{
    // The dated text is kept twice, as a property and as cell 2 of the value array. A later
    // resetValues puts 0 into the cell but leaves the property.
    m_props.preparedBy = datedPreparedBy(text, m_settings.preparedByBlanks);
    if (m_values.size() > 2)
        m_values[2] = ReportValue::fromText(m_props.preparedBy);
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ReportControl::userModeSet(int mode)
{
    // Beginners start without fractions.
    if (mode == 0)
        m_props.fractionPrice = false;
}

#define REPORT_COLOUR_SETTER(Name, member)                                                                             \
    void ReportControl::set##Name(qint32 colour)                                                                      \
    {                                                                                                                  \
        member = colour;                                                                                               \
        emit propertyChanged(QStringLiteral(#Name));                                                                   \
    }
// These setters store and announce the colour but do not draw. The grid shade reaches the drawing
// state when Draw or printOn copies it there.
REPORT_COLOUR_SETTER(GridShadeColor, m_props.gridShadeColor)
REPORT_COLOUR_SETTER(DisabledColor, m_props.disabledColor)
#undef REPORT_COLOUR_SETTER

void ReportControl::setTempShadeColor(qint32 colour)
{
    m_tempShadeColor = colour;
    // The flag tells a colour of 0, which is black, from no colour put aside.
    m_tempShadeSet = true;
}

// --- Stored properties -----------------------------------------------------------------

void ReportControl::ReadProperties(const QVariantMap &bag)
{
    m_props.read(bag, reportControlKeys, m_draw);
}

QVariantMap ReportControl::WriteProperties() const
{
    QVariantMap bag;
    m_props.write(bag, reportControlKeys, m_draw);
    return bag;
}

// --- Layout --------------------------------------------------------------------------------

double ReportControl::controlWidthTwips() const
{
    return width() * twipsPerPixelX();
}

double ReportControl::controlHeightTwips() const
{
    return height() * twipsPerPixelY();
}

void ReportControl::layoutChildren()
{
    const int w = std::max(0, width());
    const int h = std::max(0, height());
    const int barW = m_vbar->sizeHint().width();
    const int barH = m_settings.viewport ? m_hbar->sizeHint().height() : 0;
    // The bar's width is taken off the view whether the bar is shown or not. Draw can therefore
    // hide or show it without changing the width the report was laid out for.
    m_vbar->setGeometry(w - barW, 0, barW, h - barH);
    if (m_settings.viewport)
        m_hbar->setGeometry(0, h - barH, std::max(0, w - barW), barH);
    m_view->setGeometry(0, 0, std::max(0, w - barW), std::max(0, h - barH));
}

void ReportControl::sizeFonts()
{
    sizeFontsFrom(fontBase(controlWidthTwips(), twipsPerPixelX()));
}

void ReportControl::Draw()
{
    if (!m_ready) {
        m_ready = true;
        return;
    }
    if (width() <= 0 || height() <= 0 || m_bands.empty())
        return;
    // The scroll position is taken as a fraction before the layout changes the bar's range: 300 of
    // 1200 gives 0.25, which setUpBars receives at the end. A bar without a range counts as 0.
    const double r = m_vbar->maximum() > 0 ? double(m_vbar->value()) / m_vbar->maximum() : 0.0;
    m_view->dropStrips();
    m_view->setStripsShown(false);
    m_draw.GridShadeColor = m_props.gridShadeColor;
    sizeFonts();

    ImageSurface &paper = m_view->paper();
    paper.ScaleTwips();
    // One "A" in the large font is the unit of the layout, for row heights, tab width and surface
    // size. The fonts must be sized and the twips scale set before it is measured.
    paper.setFont(m_props.largeFont);
    m_textHeight = paper.TextHeight(QStringLiteral("A"));
    const double tw = paper.TextWidth(QStringLiteral("A"));
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    // Without a viewport the width is at least one pixel's worth of twips, since a control
    // narrower than its bar would otherwise give a negative one.
    if (m_settings.viewport)
        m_surfaceWidth = 120 * tw;
    else
        m_surfaceWidth = std::max(tppX, controlWidthTwips() - m_vbar->sizeHint().width() * tppX);
    const double paperHeight = m_settings.surfaceRows * m_textHeight;

    // Whatever the bands read from the drawing state has to be in place before the paper is sized
    // below, because that already draws them.
    m_draw.surface = &paper;
    m_draw.blnPrinter = false;
    m_draw.TabWidth = 2.25 * tw;
    m_props.applyTo(m_draw);
    m_draw.vntData = m_values;
    m_draw.imgLogo = m_displayLogoPicture;

    // Sizing the paper draws it (drawOnPaper).
    m_view->setFixedPaperSize(QSize(std::max(1, int(std::ceil(m_surfaceWidth / tppX))),
                                    std::max(1, int(std::ceil(paperHeight / tppY)))));

    // The last band serves as the grid. Its X3, Y3 and Y2 are read only now because its own Draw
    // has just set them; the strips are cut out of the finished picture.
    ReportBand *grid = band(int(m_bands.size()));
    if (m_settings.viewport && grid)
        m_view->takeStrips(int(std::lround(grid->Y3 * 1.005 / tppY)), int(std::lround(grid->X3 / tppX)),
                           int(std::lround(grid->Y1 / tppY)));
    if (m_props.showSectionOutline) {
        applyOutline(m_draw.CurrentHighlightSection);
    } else if (!m_settings.viewport) {
        m_draw.hideMark();
        updateMark();
    }

    // One text line of space is kept below the last band. With a text height of 200, a grid ending
    // at 10000 needs 10200. A view 8000 high scrolls over those 10200; one 12000 high takes the
    // paper's height instead, 9000 at 45 rows.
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
    // Until the control is armed the paper stays blank, but it has been cleared to white by now.
    if (!m_ready || m_bands.empty())
        return;
    paper.setFont(m_props.smallFont);
    layBands(paper, false);
}

void ReportControl::layBands(TwipsSurface &surface, bool printing)
{
    // Stacks the bands from top to bottom: each one draws first, and where it ended becomes the
    // next one's Y1. The same band objects serve screen and printer, so their edges are those of
    // the last surface they were laid on.
    for (size_t i = 0; i < m_bands.size(); ++i) {
        ReportBand &b = *m_bands[i];
        b.vntHighlight = &m_highlights;
        b.draw = &m_draw;
        b.X1 = printing ? 288 : 0;
        b.X2 = float(surface.ScaleWidth());
        // Only the first band gets a starting Y and a provisional end. With a text height of 200
        // on screen it runs from 20 to 2000. When the header is hidden its end is 0 and it is not
        // drawn, so the second band starts at the very top.
        if (i == 0) {
            b.Y1 = printing ? 144 : float(0.1 * m_textHeight);
            b.Y2 = printing ? 2160 : (m_props.showHeader ? float(10 * m_textHeight) : 0);
        }
        // A band above the limit is still drawn; it only learns that it is disabled.
        b.Enabled = int(i + 1) <= m_props.maxEnabledSection;
        // The header is always printed; on screen only while it is shown.
        if (i != 0 || printing || m_props.showHeader)
            b.Draw();
        if (i + 1 < m_bands.size())
            m_bands[i + 1]->Y1 = b.Y2;
    }
}

void ReportControl::setUpBars(double previousVerticalFraction)
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    BarSteps steps;
    steps.verticalSmall = m_settings.verticalSmallChange;
    steps.horizontal = m_settings.viewport;
    // The strip is measured in pixels while the bars count in twips, hence the conversion.
    steps.frozenTop = m_view->columnStrip().height() * tppY;
    ReportWidget::setUpBars(m_vbar, m_hbar, QSizeF(m_surfaceWidth, m_surfaceHeight),
                            QSizeF(m_view->width() * tppX, m_view->height() * tppY), steps,
                            m_settings.viewport ? previousVerticalFraction : 0);
    // Qt sends valueChanged only when the value differs. The call makes sure offset and strips
    // match the new layout even if the bars kept their values.
    barChanged();
}

void ReportControl::barChanged()
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    const int h = m_settings.viewport ? m_hbar->value() : 0;
    const int v = m_vbar->value();
    // Bar values are twips and the view's offset is pixels: at 15 twips per pixel a value of 300
    // moves the view by 20.
    m_view->setScrollOffset(QPoint(int(std::lround(h / tppX)), int(std::lround(v / tppY))));
    rememberBarFractions(m_vbar, m_hbar);
    // At the origin the report's own headings are in view, so the frozen copies appear only once
    // either bar has moved.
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
    // Without this setting a section above the last finds no band below and the call does nothing.
    if (m_settings.gotoClampsHigh && section > bandCount)
        section = bandCount;
    ReportBand *target = band(section);
    if (!target)
        return;
    // The header scrolls to the very top rather than to its mark, so the space above it shows too.
    double y = section == 1 ? 0 : target->MarkSectionY1;
    bool move = true;
    // A target past the end of the bar is cut to its maximum: 5200 on a bar ending at 4000 goes to
    // 4000. A hidden bar without a viewport is left alone instead.
    if (m_settings.viewport || m_vbar->isVisible()) {
        if (y > m_vbar->maximum())
            y = m_vbar->maximum();
    } else if (y < m_vbar->minimum() || y > m_vbar->maximum()) {
        move = false; // the bar is hidden and the band lies outside its range
    }
    bool redraw = false;
    // A redraw is asked for only when the control is armed; otherwise the Draw below would merely
    // arm it and paint nothing.
    enableSectionsTo(section, bandCount, [this](int n) { return band(n); }, [&](int) { redraw = m_ready; });
    // A band that became enabled is drawn anew with the whole report, so
    // that nothing of its disabled picture stays under it.
    if (redraw)
        Draw();
    // Scrolling comes after the redraw, because Draw sets the bars up anew. The value is clamped
    // to the range as it stands then.
    if (move)
        setBarValue(m_vbar, roundEven(y));
}

void ReportControl::HighlightSection(int section)
{
    // The two kinds of report part here: without scrolling the area is only marked, and only if
    // the outline is on. Both keep the section even with the outline off, so that a later Draw can
    // use it.
    if (!m_settings.highlightScrolls) {
        if (m_props.showSectionOutline && markArea(m_highlights, section, true))
            updateMark();
        m_draw.CurrentHighlightSection = section;
        return;
    }
    // Area 0 scrolls to the top left, areas up to 6 to the bottom left and higher ones to the
    // bottom right. The outline follows once the view stands still.
    if (m_props.showSectionOutline) {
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
        markArea(m_highlights, section, true);
        updateMark();
        return;
    }
    const double tppY = twipsPerPixelY();
    ReportBand *grid = band(int(m_bands.size()));
    // Area 0 is framed on the frozen heading strip instead of being marked on the surface, so the
    // mark is hidden first.
    if (section == 0 && grid) {
        m_draw.hideMark();
        // The header part of the heading strip: its height less the corner's
        // and a fifth of a text line.
        const double frame = grid->Y3 * 1.005 - (grid->Y3 - grid->Y1) - 0.2 * m_textHeight;
        // With Y1 2000, Y3 3000 and a text height of 200 the frame is 3015 - 1000 - 40 = 1975
        // twips, or 132 pixels at 15 twips each. A negative result becomes 0.
        m_view->setHeaderFrame(std::max(0, int(std::lround(frame / tppY))));
    } else {
        // Any other area takes the frame off the strip again, as it would otherwise remain from an
        // earlier area 0.
        m_view->setHeaderFrame(0);
    }
    markArea(m_highlights, section, m_props.showSectionOutline);
    updateMark();
}

// --- Printing ----------------------------------------------------------------------------------

bool ReportControl::PrintReport(QPrinter &printer)
{
    closeToolTip();
    const bool printed = printPage(printer, QPageLayout::Landscape, [this](PrinterSurface &page) { printOn(page); });
    // This runs whether or not the page was printed, since printOn changes the drawing state and
    // the bands' edges that the screen also uses.
    backToScreen();
    return printed;
}

void ReportControl::PrintReport(TwipsSurface &page)
{
    closeToolTip();
    printOn(page);
    backToScreen();
}

void ReportControl::printOn(TwipsSurface &page)
{
    page.ScaleTwips();
    m_draw.GridShadeColor = m_props.gridShadeColor;
    // The print state has to be set before layBands, as the bands draw from it.
    setUpPrintState(page, 8, 9, 12, 3);
    // The values of the company shown now, whether or not the screen was
    // drawn since it was handed over.
    m_draw.vntData = m_values;
    // The page has a logo of its own, read anew for each print; backToScreen puts the display logo
    // back.
    m_draw.imgLogo = LogoPicture::read(m_props.printLogo);
    layBands(page, true);
    const QString footer = text(2, QStringLiteral("TARN Tessel"));
    printFooter(page, m_draw.GetColor(idForeColor, true), footer, page.ScaleHeight());
}

void ReportControl::backToScreen()
{
    // The screen gets its surface, fonts, logo and click areas back, drawn
    // or not.
    m_draw.surface = &m_view->paper();
    m_draw.blnPrinter = false;
    m_draw.imgLogo = m_displayLogoPicture;
    m_draw.LargeFont = m_props.largeFont;
    m_draw.SmallFont = m_props.smallFont;
    m_draw.TitleFont = m_props.titleFont;
    m_draw.ResetClickArea();
    if (m_ready) {
        // A full redraw is needed because the bands and highlight areas still hold positions on
        // the page.
        Draw();
    } else {
        // A control that was never armed has no picture to restore. Its page positions are dropped
        // by emptying the highlight array, and it counts as armed from here on, so the next Draw
        // paints.
        m_ready = true;
        m_highlights = ReportHighlights(m_settings.highlightCount);
    }
}
