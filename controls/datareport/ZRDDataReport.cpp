/*
 * Shows the report model in a widget and turns mouse, key and menu events into model calls. Draw
 * runs a screen pass: it places the surface and scroll bar, has the model set fonts and row
 * height, sizes the paper, and takes the report's height from m_bandsBottom, which the painter
 * callback fills. The first Draw only arms the model. Scroll values are in units of 10 twips;
 * m_scrollTag keeps the position as a share of the maximum, so it can be found again after a new
 * layout. The band outline is an overlay copied from the model's mark.
 */
#include "ZRDDataReport.h"

#include "CachedScrollBar.h"
#include "DataReportView.h"
#include "PainterSurface.h"
#include "SafeDivide.h"
#include "ScrollSteps.h"
#include "VB.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// A colour number with red in the low byte, so this is red and not blue.
constexpr qint32 outlineColour = 0x0000FF;
// Serves both as the tip's caption id and as the string id in the model's table.
constexpr int moreHelpCaptionId = 60;
// Without a company the control is a small square showing its picture.
constexpr double pictureSideTwips = 382.5;
// The strip between the surface and the scroll bar.
constexpr double surfaceGapTwips = 10;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value)
{
    return int(vb::roundHalfEven(value));
}

} // namespace

ZRDDataReport::ZRDDataReport(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_view = new DataReportView(this);
    m_view->setPaintShownPartOnly(true);
    // The surface shows the report only once a Draw has laid a pass out:
    // a view shown or resized before the host's first real Draw stays
    // blank and leaves no click areas behind.
    m_view->setPainter([this](ImageSurface &paper) {
        if (m_passLaidOut)
            m_bandsBottom = m_model.DrawScreenBands(paper);
    });
    // A click or a resize gives the view the focus; the filter hands its key presses to
    // keyPressEvent, so scrolling keys work there too.
    m_view->installEventFilter(this);
    m_scroll = new CachedScrollBar(Qt::Vertical, this);
    // Keys go to the control: a focused bar would move the surface twice.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setRange(0, 0);
    connect(m_scroll, &QScrollBar::valueChanged, this, &ZRDDataReport::scrollChanged);
    connect(m_scroll, &QScrollBar::sliderMoved, this, [this] { CloseToolTip(); });

    m_picture = new QLabel(this);
    m_picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    m_picture->setAlignment(Qt::AlignCenter);

    connect(m_view, &DataReportView::moved, this, [this](QMouseEvent *e) {
        const QPointF p = m_view->toUser(e->position());
        m_model.PointerMove(float(p.x()), float(p.y()));
        m_view->unsetCursor();
    });
    connect(m_view, &DataReportView::pressed, this, [this](QMouseEvent *e) {
        setFocus(Qt::MouseFocusReason);
        const QPointF p = m_view->toUser(e->position());
        // Any other button becomes 0, for which HandleMouseDown closes the tip and does nothing
        // more.
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
        HandleMouseDown(button, float(p.x()), float(p.y()));
    });
    connect(m_view, &DataReportView::wheeled, this, [this](QWheelEvent *e) {
        CloseToolTip();
        // Three rows a notch (scroll units are 10 twips).
        const double row = m_view->paperSurface().TextHeight(QStringLiteral("A"));
        // With a row of 240 twips a notch is 3 x 240 x 0.1 = 72 units. The lower bound of 1 keeps
        // the wheel working when rows are very small.
        const int notch = std::max(1, roundEven(3 * row * 0.1));
        scrollBy(e->angleDelta().y() < 0 ? notch : -notch);
    });

    // The tip box: a text, a "more help" link, a face and a shadow.
    m_tipParts = clsToolTipBox::build(this, this);
    // The tip asks for its texts by id. The id set by ShowWhatsThis is answered with the text
    // stored there, the link's caption comes from the model's strings, and other ids give an empty
    // string.
    m_tip.setLocalizer([this](int id) {
        if (id == m_tip.idWhatsThisMsg)
            return m_tipTextValue;
        if (id == moreHelpCaptionId)
            return m_model.loadString(moreHelpCaptionId, QStringLiteral("more help"));
        return QString();
    });
    m_tip.idMoreHelpCaption = moreHelpCaptionId;

    m_model.InitProperties();
    showCompanyPicture(true);
}

ZRDDataReport::~ZRDDataReport() = default;

// An inch has 1440 twips, so 96 dpi gives 15 twips a pixel, which is also the value used when the
// surface reports no resolution. The vertical resolution serves both directions.
double ZRDDataReport::twipsPerPixel() const
{
    const double dpi = m_view->paperSurface().dpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double ZRDDataReport::screenWidthTwips() const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * twipsPerPixel() : 0;
}

// --- Properties --------------------------------------------------------------------------------

void ZRDDataReport::redrawIfReady()
{
    // Draw on an unarmed model would arm it, so a property set early would use up the call that
    // the host's first Draw is meant to be.
    if (m_model.ready())
        Draw();
}

void ZRDDataReport::setAutoRedraw(bool value)
{
    m_model.setAutoRedraw(value);
    changed("AutoRedraw");
}

void ZRDDataReport::setLogoImage(const QString &path)
{
    m_model.setLogoImage(path);
    changed("LogoImage");
}

void ZRDDataReport::setProgramPlatform(qint32 value)
{
    m_model.setProgramPlatform(value);
    changed("ProgramPlatform");
}

void ZRDDataReport::setShowHeader(bool value)
{
    m_model.setShowHeader(value);
    changed("ShowHeader");
    redrawIfReady();
}

void ZRDDataReport::setFractionPrice(bool value)
{
    // The model answers true only when the setting really changed; in beginner mode it stays false
    // and no pass is run, though the property is still reported.
    const bool redraw = m_model.setFractionPrice(value);
    changed("FractionPrice");
    if (redraw)
        redrawIfReady();
}

void ZRDDataReport::setShowSectionOutline(bool value)
{
    m_model.setShowSectionOutline(value);
    changed("ShowSectionOutline");
    applyOutline();
}

void ZRDDataReport::setCurrentSection(qint32 value)
{
    // Stores the number only; GotoSection is what enables bands, moves the mark and scrolls.
    m_model.setCurrentSection(value);
    changed("CurrentSection");
}

void ZRDDataReport::setDataColor(qint32 value)
{
    m_model.setDataColor(value);
    changed("DataColor");
}

void ZRDDataReport::setForeColor(qint32 value)
{
    m_model.setForeColor(value);
    changed("ForeColor");
}

void ZRDDataReport::setSmallFont(const FontSpec &font)
{
    m_model.setSmallFont(font);
    changed("SmallFont");
}

void ZRDDataReport::setTitleFont(const FontSpec &font)
{
    m_model.setTitleFont(font);
    changed("TitleFont");
}

void ZRDDataReport::setTitleColor(qint32 value)
{
    m_model.setTitleColor(value);
    changed("TitleColor");
}

void ZRDDataReport::setUserMode(qint32 value)
{
    m_model.setUserMode(value);
    // The overlay holds its own copy of the mark, so a mark the mode change has hidden must be
    // passed on here, even when no redraw follows.
    applyOutline();
    changed("UserMode");
    redrawIfReady();
}

void ZRDDataReport::setLargeFont(const FontSpec &font)
{
    m_model.setLargeFont(font);
    changed("LargeFont");
}

void ZRDDataReport::setMaxEnabledSection(qint32 value)
{
    m_model.setMaxEnabledSection(value);
    changed("MaxEnabledSection");
}

void ZRDDataReport::ReadProperties(const QVariantMap &bag)
{
    m_model.ReadProperties(bag);
    applyOutline();
}

void ZRDDataReport::setObjCompany(const ZRDCompany *objComp)
{
    m_model.setObjCompany(objComp);
    // A null company ends the placeholder too, since the model then creates a default one.
    showCompanyPicture(false);
}

void ZRDDataReport::SetPopUpMenu(qint32 enumObject)
{
    m_model.SetPopUpMenu(m_popup, enumObject);
}

// --- Frame ---------------------------------------------------------------------------------------

void ZRDDataReport::showCompanyPicture(bool show)
{
    m_picture->setVisible(show);
    m_view->setVisible(!show);
    m_scroll->setVisible(!show);
    if (show) {
        // At 15 twips a pixel this is 382.5 / 15 = 25.5, rounded to 26 pixels.
        const int side = std::max(1, roundEven(pictureSideTwips / twipsPerPixel()));
        m_picture->setGeometry(0, 0, side, side);
        m_picture->raise();
    }
}

void ZRDDataReport::placeFrame()
{
    const int barWidth = m_scroll->sizeHint().width();
    // The bar is placed first because the view's width is taken from its x. In a control 800
    // pixels wide with a 16 pixel bar, the bar starts at 784 and, with a gap of 1, the view is 783
    // wide.
    m_scroll->setGeometry(std::max(0, width() - barWidth), 0, barWidth, height());
    const int gap = std::max(1, roundEven(surfaceGapTwips / twipsPerPixel()));
    m_view->setGeometry(0, 0, std::max(1, m_scroll->x() - gap), height());
}

void ZRDDataReport::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_model.hasCompany()) {
        // Before the first company the control is its own small picture.
        const int side = std::max(1, roundEven(pictureSideTwips / twipsPerPixel()));
        showCompanyPicture(true);
        // resize brings another resizeEvent; the comparison ends that chain once the size is
        // right.
        if (size() != QSize(side, side))
            resize(side, side);
        return;
    }
    CloseToolTip();
    placeFrame();
    if (m_model.ready()) {
        // The outline was measured for the old width, so it is hidden before the new pass places
        // it.
        m_model.drawState().shpMark.visible = false;
        Draw();
    }
    m_view->setFocus(Qt::OtherFocusReason);
}

void ZRDDataReport::paintSurface(double heightTwips)
{
    const double tpp = twipsPerPixel();
    // Rounded up so that the last twips are not cut off: 3001 twips at 15 a pixel take 201 pixels.
    const int pixels = std::max(1, int(std::ceil(heightTwips / tpp)));
    m_view->setFixedPaperSize(QSize(std::max(1, m_view->width()), pixels));
}

void ZRDDataReport::Draw()
{
    if (!m_model.ready()) {
        m_model.setReady();
        return;
    }
    // Must come before paintSurface, which takes the paper's width from the view.
    placeFrame();
    const double tpp = twipsPerPixel();
    ImageSurface &paper = m_view->paper();
    const double h = m_model.SetupScreenPass(paper, width() * tpp, screenWidthTwips());
    // Set before the paper is sized, or the painter would leave it blank and m_bandsBottom would
    // not be filled.
    m_passLaidOut = true;
    const double controlHeight = height() * tpp;
    // The surface first takes 200 rows (or the control's height); notes
    // that run longer get a surface as long as they are.
    const double provisional = std::max(200 * h, controlHeight);
    paintSurface(provisional);
    // One empty row is kept below band 5. With rows of 240 twips the provisional height is at
    // least 48000; a band 5 ending at 50000 needs 50240, so the paper is sized again to that
    // height.
    const double bottom = m_bandsBottom + h;
    if (bottom > provisional)
        paintSurface(bottom);
    // A report shorter than the control takes the control's height: the
    // scroll range is then 0, never negative.
    m_surfaceHeight = std::max(bottom, controlHeight);
    // Follows the band drawing, because only then does the mark have its place in the new layout.
    applyOutline();
    setUpScrollBar();
}

void ZRDDataReport::setUpScrollBar()
{
    const double controlHeight = height() * twipsPerPixel();
    // A surface of 48000 twips in a control of 9000 gives a maximum of 3900, a large step of 4800
    // and a small one of 2400; the limit of 900 passed to ScrollSteps is what the control shows.
    const int maximum = std::max(0, roundEven((m_surfaceHeight - controlHeight) * 0.1));
    const int large = std::max(1, roundEven(m_surfaceHeight * 0.1));
    const int small = std::max(1, roundEven(m_surfaceHeight * 0.05));
    bool ok = false;
    // An empty or unreadable tag counts as 0, the top of the report.
    double tag = m_scrollTag.toDouble(&ok);
    if (!ok)
        tag = 0;
    {
        // Signals are blocked so that a value cut by the new range does not move the surface
        // halfway; the call at the end moves it once.
        const QSignalBlocker block(m_scroll);
        m_scroll->setRange(0, maximum);
        // In tens of twips, half and all of the surface's height: held to
        // what the control shows, or the lines between two steps never
        // come into view.
        ScrollSteps::apply(*m_scroll, small, large, std::max(1, roundEven(controlHeight * 0.1)));
    }
    // Take a value of 1000 out of 2000, a share of 0.5. If the maximum falls to 1000, the position
    // becomes 500. If it grows to 4000, the share would give 2000, so the old 1000 is kept.
    double p = tag * maximum;
    // A report that grew keeps its position in scroll units.
    if (p > m_scroll->value())
        p = m_scroll->value();
    {
        const QSignalBlocker block(m_scroll);
        m_scroll->setValue(roundEven(p));
    }
    // Called directly, since the blocked bar has announced nothing; this moves the surface and
    // renews the tag.
    scrollChanged(m_scroll->value());
}

void ZRDDataReport::scrollChanged(int value)
{
    const double tpp = twipsPerPixel();
    // A value of 300 is 3000 twips, or 200 pixels at 15 twips a pixel.
    m_view->setScrollOffset(QPoint(0, int(std::lround(10.0 * value / tpp))));
    // The maximum is 0 when the report is no taller than the control, hence no plain division.
    m_scrollTag = QString::number(mdlKDFMisc::SafeDivide(double(value), double(m_scroll->maximum()), true, 0.0));
}

void ZRDDataReport::scrollBy(int units)
{
    m_scroll->setValue(std::clamp(m_scroll->value() + units, 0, m_scroll->maximum()));
}

void ZRDDataReport::GotoSection(qint32 Section)
{
    // Before the first Draw the model gets no surface and so changes its section numbers without
    // drawing bands.
    ImageSurface *screen = m_model.ready() ? &m_view->paper() : nullptr;
    double target = m_model.GotoSection(Section, screen);
    if (screen)
        m_view->paperChanged();
    // A band near the end cannot reach the top of the view: with a maximum of 3900, a band
    // starting at 4200 is shown from 3900.
    if (target > m_scroll->maximum())
        target = m_scroll->maximum();
    applyOutline();
    m_scroll->setValue(roundEven(target));
}

void ZRDDataReport::applyOutline()
{
    TwipsOverlay &overlay = m_view->overlay();
    // The box is added to the overlay once, at the first call; later calls only move, show or hide
    // it.
    if (m_outlineItem < 0) {
        OverlayItem box;
        box.kind = OverlayItem::Kind::Box;
        box.color = vb::colorFromLong(outlineColour);
        box.penWidth = 4;
        box.visible = false;
        m_outlineItem = overlay.add(box);
    }
    const DataReportDraw::Mark &mark = m_model.drawState().shpMark;
    overlay.setPoints(m_outlineItem, mark.rect.topLeft(), mark.rect.bottomRight());
    overlay.setVisible(m_outlineItem, mark.visible);
    m_view->overlayChanged();
}

bool ZRDDataReport::PrintReport(QPrinter &prnPrinter)
{
    bool printed = false;
    // Set before the surface opens the printer, so that the first page already has it.
    prnPrinter.setPageOrientation(QPageLayout::Portrait);
    {
        // The inner block ends the printer surface before the screen pass below. The result is
        // true only if the surface was active and finish succeeded.
        PrinterSurface surface(prnPrinter);
        if (surface.isActive()) {
            m_model.PrintReport(surface);
            printed = surface.finish();
        }
    }
    // Printing leaves its own font sizes in the drawing state shared with the screen, so a screen
    // pass sets them again. On an unarmed model this call only arms it.
    Draw();
    return printed;
}

// --- Pointer, keys and menu ------------------------------------------------------------------------

void ZRDDataReport::HandleMouseDown(int button, float x, float y)
{
    CloseToolTip();
    if (button == 1) {
        // Moves normally keep the current area up to date; a press that comes before any item was
        // found looks it up now.
        if (!m_model.currentArea())
            m_model.PointerMove(x, y);
        return;
    }
    if (button != 2)
        return;
    // Comes before the menu is built, because the entries depend on the item, and What's This
    // later reads the same current area.
    m_model.RightPress(x, y);
    const auto area = m_model.currentArea();
    SetPopUpMenu(area ? area->enumObject() : cloGeneral);
    // Stays 0 when the menu is closed without a choice, and then no command runs.
    int chosen = 0;
    if (m_chooser) {
        chosen = m_chooser(m_popup);
    } else {
        QMenu menu(this);
        mdlMenu::fillMenu(&menu, m_popup);
        // From twips to pixels on the paper, then less the scroll offset to a place in the view,
        // then to the screen.
        const QPoint at = m_view->mapToGlobal(m_view->paperSurface().toDevice(x, y).toPoint()
                                              - m_view->scrollOffset());
        if (QAction *action = menu.exec(at))
            chosen = action->data().toInt();
    }
    if (chosen != 0)
        DoMenuCommand(chosen);
}

void ZRDDataReport::DoMenuCommand(qint32 id)
{
    switch (m_model.DoMenuCommand(id)) {
    case DataReportModel::MenuResult::Redraw:
        Draw();
        break;
    case DataReportModel::MenuResult::FractionChanged:
        changed("FractionPrice");
        redrawIfReady();
        break;
    // The fraction command ran but the value stayed as it was: the property is reported without a
    // new pass.
    case DataReportModel::MenuResult::FractionKept:
        changed("FractionPrice");
        break;
    case DataReportModel::MenuResult::WhatsThis:
        if (const auto area = m_model.currentArea())
            ShowWhatsThis(area->enumObject(), area->objUpperLeft()->X, area->objUpperLeft()->Y);
        break;
    case DataReportModel::MenuResult::Nothing:
        break;
    }
}

void ZRDDataReport::ShowWhatsThis(int itemId, float x, float y)
{
    const int helpId = itemId + 1000;
    m_tipTextValue = m_model.WhatsThisText(itemId);
    // The ids and the text must be in place before Show, since the localizer compares against this
    // id. Item 999, the general area, gets 1999.
    m_tip.idWhatsThisMsg = helpId;
    m_tip.idMoreHelpContextID = helpId;
    const double tpp = twipsPerPixel();
    // The tip's corner is the item's corner (a negative one becomes 0).
    const QPointF device =
        m_view->paperSurface().toDevice(std::max(0.0f, x), std::max(0.0f, y)) - QPointF(m_view->scrollOffset())
        + m_view->pos();
    // The position is relative to the control. An item 200 pixels down a paper scrolled by 260
    // would lie at -60, so its tip starts at 0.
    m_tip.xPos = float(std::max(0.0, device.x() * tpp));
    m_tip.yPos = float(std::max(0.0, device.y() * tpp));
    m_tip.Show(m_tipParts, float(width() * tpp), float(height() * tpp));
}

void ZRDDataReport::CloseToolTip()
{
    if (m_tipParts.isVisible())
        m_tip.Hide();
}

bool ZRDDataReport::toolTipVisible() const
{
    return m_tipParts.isVisible();
}

void ZRDDataReport::keyPressEvent(QKeyEvent *event)
{
    CloseToolTip();
    // Keys scroll the report as they would any page.
    const double row = m_view->paperSurface().TextHeight(QStringLiteral("A"));
    // One row a step: 240 twips make 24 units. Page keys move by the control's height, so 600
    // pixels at 15 twips make 900 units.
    const int line = std::max(1, roundEven(row * 0.1));
    const int screenful = std::max(1, roundEven(height() * twipsPerPixel() * 0.1));
    switch (event->key()) {
    case Qt::Key_Down: scrollBy(line); break;
    case Qt::Key_Up: scrollBy(-line); break;
    case Qt::Key_PageDown: scrollBy(screenful); break;
    case Qt::Key_PageUp: scrollBy(-screenful); break;
    case Qt::Key_Home: m_scroll->setValue(0); break;
    case Qt::Key_End: m_scroll->setValue(m_scroll->maximum()); break;
    // Returns before accept, so a key not used here keeps the default handling.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void ZRDDataReport::focusOutEvent(QFocusEvent *event)
{
    // The focus moving to the surface inside the control is no leaving.
    if (!isAncestorOf(QApplication::focusWidget()))
        CloseToolTip();
    QWidget::focusOutEvent(event);
}

void ZRDDataReport::mouseMoveEvent(QMouseEvent *event)
{
    const double tpp = twipsPerPixel();
    const float x = float(event->position().x() * tpp);
    const float y = float(event->position().y() * tpp);
    const Qt::MouseButtons b = event->buttons();
    // The buttons add up as bits: left and middle together give 5. The modifiers below do the
    // same, so Ctrl with Alt gives 6.
    const int button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    const Qt::KeyboardModifiers m = event->modifiers();
    const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    emit MouseMove(button, shift, x, y);
    m_model.PointerMove(x, y);
    QWidget::mouseMoveEvent(event);
}

bool ZRDDataReport::eventFilter(QObject *watched, QEvent *event)
{
    // A release on the tip's link closes the tip and asks the host for help with the id
    // ShowWhatsThis stored.
    if (watched == m_tipParts.link && event->type() == QEvent::MouseButtonRelease) {
        CloseToolTip();
        emit MoreHelp(m_tip.idMoreHelpContextID);
        return true;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        // Returning true keeps the view from handling the same key again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
