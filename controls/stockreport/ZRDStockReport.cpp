/*
 * Shows the stock study as a scrolling page with menus, tips and printing. Mouse events arrive
 * from m_view and are turned into page coordinates; m_page finds the item under the pointer, and
 * m_model changes the answer and returns the section to redraw from. Screen drawing normally waits
 * until the control is shown and visible: a hidden control notes a pending layout or highlight and
 * catches up when it is next shown and drawn. Page heights are in twips, scroll values in units of
 * two twips and the view in pixels, so most position code converts between them.
 */
#include "ZRDStockReport.h"

#include "CachedScrollBar.h"
#include "Localizer.h"
#include "PainterSurface.h"
#include "PopupMenu.h"
#include "ReportPageView.h"
#include "ScrollSteps.h"
#include "VB.h"
#include "ZRDCompany.h"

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
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// UserControl_KeyDown switches on these numbers and vbKeyCode maps Qt's keys to them, so a further
// key has to be added in both places.
constexpr int keyF1 = 112;
constexpr int keyUp = 38;
constexpr int keyDown = 40;
constexpr int keyHome = 36;
constexpr int keyEnd = 35;
constexpr qint32 helpReport = 13999;
constexpr int textAssistant = 2106;
constexpr int textWhatsThis = 2107;
constexpr int textMoreHelp = 2108;
// The low byte of these colour numbers is red (0xFF0000 is the blue of the answers), so this is
// pure red.
constexpr qint32 outlineColor = 0x0000FF;

// Conversions to a whole number round halves to the even neighbour.
int roundEven(double value)
{
    // For example, 2.5 gives 2 and 3.5 gives 4.
    return int(vb::roundHalfEven(value));
}

int vbKeyCode(const QKeyEvent *event)
{
    // 0 stands for a key the control does not take; keyPressEvent then passes the event on to
    // QWidget.
    switch (event->key()) {
    case Qt::Key_F1: return keyF1;
    case Qt::Key_Up: return keyUp;
    case Qt::Key_Down: return keyDown;
    case Qt::Key_Home: return keyHome;
    case Qt::Key_End: return keyEnd;
    default: return 0;
    }
}

} // namespace

ZRDStockReport::ZRDStockReport(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_ownStrings = std::make_unique<Localizer>(QStringLiteral(":/stockreport/strings.tsv"),
                                               QStringLiteral(":/stockreport/page.tsv"));
    m_strings = m_ownStrings.get();
    m_model.setLocalizer(m_strings);

    ReportPage::Host host;
    // m_strings is read at each call, so a table set later through setLocalizer reaches the page
    // without building it again.
    host.loadString = [this](int id) { return m_strings ? m_strings->LoadString(id) : QString(); };
    host.setPictureHeight = [this](float h) { setPictureHeight(h); };
    host.outlineChanged = [this] { applyOutline(); };
    // The callbacks use m_view, which is created only below, so ReportPage must not call them from
    // its constructor.
    m_page = std::make_unique<ReportPage>(m_model, std::move(host));

    m_view = new ReportPageView(this);
    m_scroll = new CachedScrollBar(Qt::Vertical, this);
    // The control takes the keys itself: a focused scroll bar would move
    // the page a second time.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(2);
    connect(m_scroll, &QScrollBar::valueChanged, this, &ZRDStockReport::scrollChanged);

    connect(m_view, &ReportPageView::moved, this, [this](QMouseEvent *e) {
        const QPointF p = m_view->toUser(e->position());
        const ReportPointer pointer = m_page->MouseMoveAt(float(p.x()), float(p.y()));
        switch (pointer) {
        case ReportPointer::EditValue: m_view->setCursor(Qt::PointingHandCursor); break;
        case ReportPointer::ChoiceBox: m_view->setCursor(Qt::CrossCursor); break;
        default: m_view->unsetCursor(); break;
        }
        // Here the button is the one held during the move: 1 left, 2 right, 0 neither, with left
        // winning when both are down. The shift value adds up bits, so Ctrl and Alt together give
        // 6.
        const int button = (e->buttons() & Qt::LeftButton) ? 1 : (e->buttons() & Qt::RightButton) ? 2 : 0;
        const int shift = (e->modifiers() & Qt::ShiftModifier ? 1 : 0) | (e->modifiers() & Qt::ControlModifier ? 2 : 0)
                          | (e->modifiers() & Qt::AltModifier ? 4 : 0);
        // The page's top in the control: 0 or above it when scrolled.
        const float pageTop = -2.0f * float(m_scroll->value());
        // The y sent out is relative to the control, not the page: with a scroll value of 300 the
        // page top is at -600, so page y 1000 is reported as 400.
        emit MouseMove(button, shift, float(p.x()), float(p.y()) + pageTop);
    });
    connect(m_view, &ReportPageView::pressed, this, [this](QMouseEvent *e) {
        // The press lands on the child view, so the control takes the focus itself; otherwise the
        // scroll keys might not reach it.
        setFocus(Qt::MouseFocusReason);
        const QPointF p = m_view->toUser(e->position());
        // The hit test runs on the press too, so a press without a move
        // before it acts on the item under the pointer.
        m_page->MouseMoveAt(float(p.x()), float(p.y()));
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
        HandleReportMouseDown(button, float(p.x()), float(p.y()));
    });
    connect(m_view, &ReportPageView::wheeled, this, [this](QWheelEvent *e) {
        // Each wheel event counts as one press of an arrow key, however far the wheel was turned.
        UserControl_KeyDown(e->angleDelta().y() < 0 ? keyDown : keyUp, 0);
    });

    // The tip box: a text, a "more help" link, a background and a shadow.
    m_tipParts = clsToolTipBox::build(this, this);
    // The tip asks for its texts by id, but the What's This text is not looked up in the table
    // here. ShowToolTip stores it in m_tipTextValue and its id in idWhatsThisMsg, and this
    // callback hands it back when that id is asked for.
    m_tip.setLocalizer([this](int id) {
        if (id == m_tip.idWhatsThisMsg)
            return m_tipTextValue;
        if (id == textMoreHelp) {
            const QString caption = m_strings ? m_strings->LoadString(textMoreHelp) : QString();
            return caption.isEmpty() ? QStringLiteral("more help") : caption;
        }
        return QString();
    });
    m_tip.idMoreHelpCaption = textMoreHelp;

    m_model.reportData().enumCurHighlightSection = csSection0;
    // The control is not visible yet, so this only marks the layout as pending; the first
    // showEvent carries it out.
    layoutPage();
}

ZRDStockReport::~ZRDStockReport() = default;

void ZRDStockReport::setLocalizer(const Localizer *strings)
{
    // Only the pointer is kept, so the table must outlive the control or be replaced before it
    // goes. With null the page gets empty strings.
    m_strings = strings;
    m_model.setLocalizer(strings);
}

double ZRDStockReport::twipsPerPixel() const
{
    // There are 1440 twips to the inch, so 96 dpi gives 15 twips per pixel, which is also the
    // value used when the surface reports no resolution.
    const double dpi = m_view->paperSurface().dpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int ZRDStockReport::controlHeightTwips() const
{
    return roundEven(height() * twipsPerPixel());
}

// --- Properties ------------------------------------------------------------------

void ZRDStockReport::setForeColor(qint32 colour)
{
    m_model.reportData().lngForeColor = colour;
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void ZRDStockReport::setDataColor(qint32 colour)
{
    m_model.reportData().lngDataColor = colour;
    emit propertyChanged(QStringLiteral("DataColor"));
}

void ZRDStockReport::setBackColor(qint32 colour)
{
    m_model.reportData().lngBackColor = colour;
    emit propertyChanged(QStringLiteral("BackColor"));
    Draw();
}

void ZRDStockReport::setUserMode(qint32 mode)
{
    m_model.setUserMode(mode);
    emit propertyChanged(QStringLiteral("UserMode"));
    // The model switches fractions off in mode 0, so listeners are told about that property as
    // well.
    if (mode == 0)
        emit propertyChanged(QStringLiteral("FractionPrice"));
}

void ZRDStockReport::setZoning(qint32 zone)
{
    m_model.setZoning(zone);
    emit propertyChanged(QStringLiteral("Zoning"));
}

void ZRDStockReport::setShowSectionOutline(bool value)
{
    m_model.ApplySectionOutline(value);
    emit propertyChanged(QStringLiteral("ShowSectionOutline"));
    if (!m_shown && value) {
        // A new guided study starts with the first two sections open.
        auto &enabled = m_model.reportData().blnPartEnabled;
        // Sections 0 and 1 become active and 2 to 8 inactive. This has to follow
        // ApplySectionOutline(true), which leaves the flags as they were.
        for (int n = 0; n < 9; ++n)
            enabled[size_t(n)] = n <= 1;
    }
    if (m_shown)
        Draw();
}

void ZRDStockReport::setObjCompany(const std::shared_ptr<ZRDCompany> &company)
{
    m_model.setObjCompany(company);
    // What is drawn still belongs to the company before. Nothing is redrawn here, so the caller
    // has to call Draw(), and until then a highlight request on a hidden control waits.
    m_pageCurrent = false;
    // A section asked for the company held before is not this one's.
    m_pendingHighlight.reset();
}

void ZRDStockReport::setHighlightSection(qint32 section)
{
    // Scrolling needs the section bands, which are known only once the page is drawn. A request
    // that comes too early is kept, a later one replaces it, and drawScreen() repeats it after
    // drawing.
    if (!m_pageCurrent && !(m_shown && isVisible())) {
        m_pendingHighlight = section;
        return;
    }
    m_pendingHighlight.reset();
    ScrollToSection(section);
    m_page->MarkSection(section);
}

void ZRDStockReport::ReadProperties(const QVariantMap &bag)
{
    auto flag = [&](const char *name, bool fallback) { return bag.value(QLatin1String(name), fallback).toBool(); };
    auto number = [&](const char *name, qint32 fallback) {
        bool ok = false;
        const qint32 v = bag.value(QLatin1String(name), fallback).toInt(&ok);
        // A stored value that cannot be read as a number counts as missing and gives the default.
        return ok ? v : fallback;
    };
    // The user mode first: it decides whether a stored fraction setting may
    // stand, and would reset it when applied after it.
    setUserMode(number("UserMode", 0));
    setFractionPrice(flag("FractionPrice", false));
    setShowHighLight(flag("ShowHighLight", true));
    setShowCircles(flag("ShowCircles", true));
    // This too must come after the user mode: mode 0 turns the outline on and mode 1 turns it off,
    // so either would overwrite the stored setting.
    setShowSectionOutline(flag("ShowSectionOutline", false));
    setZoning(number("Zoning", 0));
    setForeColor(number("ForeColor", 0x000000));
    setBackColor(number("BackColor", 0xFFFFFF));
    setDataColor(number("DataColor", 0xFF0000));
}

QVariantMap ZRDStockReport::WriteProperties() const
{
    QVariantMap bag;
    // Only values that differ from their default are written. The defaults must therefore match
    // those in ReadProperties: ShowCircles, when true, is left out here and comes back as true
    // only because the reader assumes the same.
    auto keep = [&](const char *name, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            bag.insert(QLatin1String(name), value);
    };
    keep("FractionPrice", FractionPrice(), false);
    keep("ShowHighLight", ShowHighLight(), true);
    keep("ShowCircles", ShowCircles(), true);
    keep("UserMode", UserMode(), 0);
    keep("ShowSectionOutline", ShowSectionOutline(), false);
    keep("Zoning", Zoning(), 0);
    keep("ForeColor", ForeColor(), 0x000000);
    keep("BackColor", BackColor(), 0xFFFFFF);
    keep("DataColor", DataColor(), 0xFF0000);
    return bag;
}

// --- Methods ------------------------------------------------------------------------

void ZRDStockReport::Draw()
{
    // A hidden report draws when it is shown again (its Show draws), at the
    // size it then has: a load and a view switch draw once.
    if (m_shown && isVisible())
        drawScreen();
}

void ZRDStockReport::drawScreen()
{
    ImageSurface &paper = m_view->paper();
    paper.setScaleWidth(7.6);
    m_page->DrawReport(paper, false);
    // The count right after a whole draw is the measure for redrawFrom(): with 500 kept here,
    // sections are drawn over one another until the count passes 2000, and then the whole page is
    // drawn afresh.
    m_keptAfterDraw = paper.keptCount();
    m_view->paperChanged();
    SetUpScrollBar();
    // This has to be set before the waiting highlight is repeated, or on a hidden control
    // setHighlightSection() would only store the request again.
    m_pageCurrent = true;
    if (m_pendingHighlight)
        setHighlightSection(*m_pendingHighlight);
}

void ZRDStockReport::redrawFrom(int section)
{
    // The model answers with a section outside this range when nothing changed, and the page is
    // then left alone.
    if (section < 0 || section > 8)
        return;
    const int shown = m_scroll->value();
    m_page->RedrawSection(section);
    // A section drawn again lies over its earlier drawing: after many edits
    // the page is drawn whole, so the kept drawing stays the page's size.
    if (m_view->paperSurface().keptCount() > 2 * m_keptAfterDraw + 1000)
        drawScreen();
    m_view->paperChanged();
    // The page may have grown or shrunk: the scroll range follows its end,
    // and the part the user is looking at stays in view.
    SetUpScrollBar();
    // SetUpScrollBar() restores the position as a fraction of the range, which moves the view when
    // the page height changes. At 1500 of 6000 the fraction is 0.25, so a new maximum of 8000
    // would give 2000; this puts 1500 back, or the maximum if the page became shorter than that.
    m_scroll->setValue(std::min(shown, m_scroll->maximum()));
}

bool ZRDStockReport::PrintReport(QPrinter &printer)
{
    bool printed = false;
    printer.setPageOrientation(QPageLayout::Portrait);
    {
        // The inner block ends the printer surface before the screen page is drawn again. If the
        // printer cannot be started, nothing is printed and the result stays false, but the screen
        // is still redrawn.
        PrinterSurface surface(printer);
        if (surface.isActive()) {
            m_page->DrawReport(surface, true);
            printed = surface.finish();
        }
    }
    // The drawing was pointed at the printer: the screen page is drawn again
    // (also before the control was first shown).
    drawScreen();
    return printed;
}

void ZRDStockReport::CircleOn(qint32 enumObject, qint32 enumColor, float sngWidth)
{
    m_page->circles().AddCircle(enumObject, enumColor, sngWidth);
}

void ZRDStockReport::CircleOff(qint32 enumObject)
{
    m_page->circles().RemoveCircle(enumObject);
}

void ZRDStockReport::Clear()
{
    m_page->circles().ClearCircles();
    m_model.setMaxSection(0);
    // A new company is loaded rather than null, because null would make the model keep the
    // previous company and its items.
    setObjCompany(std::make_shared<ZRDCompany>());
    // Loading a company leaves the changed mark alone, so it is cleared separately.
    m_model.setIsDirty(false);
}

// --- Layout and scrolling ---------------------------------------------------------------

void ZRDStockReport::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPage();
    if (m_shown && isVisible())
        drawScreen();
    SetUpScrollBar();
}

void ZRDStockReport::layoutPage()
{
    // While the view is hidden nothing is drawn, and the size it has is
    // not the one it will show at: the page is laid out when it is shown
    // (the program builds every view at start, and loads a company into a
    // view before placing it).
    if (!m_shown || !isVisible()) {
        m_layoutPending = true;
        return;
    }
    m_layoutPending = false;
    const int barWidth = m_scroll->sizeHint().width();
    const int w = std::max(0, width());
    const int h = std::max(0, height());
    m_scroll->setGeometry(w - barWidth, 0, barWidth, h);
    // The bar stays disabled until SetUpScrollBar() has given it the new range, so each layout has
    // to be followed by that call, directly or through drawScreen().
    m_scroll->setEnabled(false);
    // At least one pixel is kept, so the paper never gets an empty width when the control is
    // narrower than the bar.
    const int pageWidth = std::max(1, w - barWidth);
    m_view->setGeometry(0, 0, pageWidth, h);

    ImageSurface &paper = m_view->paper();
    const double tpp = twipsPerPixel();
    // SetupPageFonts is handed this surface, so the surface gets a scale first, with a height of
    // at least 1. The scale is set again at the end because the paper then has its final height.
    paper.Scale(0, 0, 7.6, std::max(1.0, paper.deviceSize().height() * tpp));
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const float screenWidth = screen ? float(screen->geometry().width() * tpp) : 0.0f;
    const float pageHeight = m_page->SetupPageFonts(float(w * tpp), float(h * tpp), paper, screenWidth);
    m_pageHeight = pageHeight;
    // The height is rounded up so that the last partial pixel row is not lost: 12010 twips at 15
    // per pixel give 801 pixels, not 800.
    m_view->setFixedPaperSize(QSize(pageWidth, std::max(1, int(std::ceil(pageHeight / tpp)))));
    m_page->pictureReset();
    paper.Scale(0, 0, 7.6, paper.deviceSize().height() * tpp);
}

void ZRDStockReport::setPictureHeight(float heightTwips)
{
    // The height is taken over even when the picture is already tall enough: the picture only
    // grows here, but the scroll range must also follow a page that became shorter.
    m_pageHeight = heightTwips;
    ImageSurface &paper = m_view->paper();
    const double tpp = twipsPerPixel();
    const int needed = int(std::ceil(heightTwips / tpp));
    if (needed <= paper.deviceSize().height())
        return;
    // The picture grows and keeps what is drawn on it.
    m_view->extendFixedPaper(QSize(int(paper.deviceSize().width()), needed));
    m_page->pictureReset();
    // The vertical scale has to follow the new pixel height, so that one unit stays one twip.
    paper.Scale(0, 0, 7.6, needed * tpp);
}

void ZRDStockReport::SetUpScrollBar()
{
    // For a page of 20000 twips in a control of 8000 the range is 6000 units, a small step is 600
    // and a page step is asked for as 1200. A page shorter than the control gives a negative
    // range, hence a maximum of 0, and m_smallChange keeps its former value.
    const float range = float((m_pageHeight - controlHeightTwips()) * 0.5);
    const int maximum = std::max(0, roundEven(range));
    const int small = roundEven(range / 10);
    if (small >= 1)
        m_smallChange = small;
    // A new range can move the bar's value, and scrollChanged() would then overwrite m_scrollTag
    // before it is read below. With the signals held back, scrollChanged() has to be called by
    // hand at the end.
    const QSignalBlocker block(m_scroll);
    m_scroll->setRange(0, maximum);
    // In units of two twips, as the range; held to what the control shows.
    ScrollSteps::apply(*m_scroll, m_smallChange, 2 * m_smallChange, roundEven(controlHeightTwips() * 0.5f));
    bool ok = false;
    // The tag holds the last position as a fraction from 0 to 1 of the maximum, so the view stays
    // at about the same relative place when the size changes; a tag that is not a number means the
    // top.
    double fraction = m_scrollTag.toDouble(&ok);
    if (!ok)
        fraction = 0;
    const float r = float(fraction * range);
    // The clamp matters for a short page: with a range of -500 and fraction 0 the first choice
    // gives -500, which is brought back to 0.
    const int value = std::clamp(r > range ? roundEven(range) : roundEven(r), 0, maximum);
    m_scroll->setValue(value);
    m_scroll->setEnabled(true);
    scrollChanged(m_scroll->value());
}

void ZRDStockReport::scrollChanged(int value)
{
    HideToolTip();
    const double tpp = twipsPerPixel();
    // One unit is two twips: a value of 300 is 600 twips, or 40 pixels at 15 twips per pixel.
    m_view->setScrollOffset(QPoint(0, int(std::lround(2.0 * value / tpp))));
    const int maximum = m_scroll->maximum();
    // With nothing to scroll the fraction is 0, which also avoids a division by zero.
    m_scrollTag = maximum == 0 ? QStringLiteral("0") : QString::number(double(value) / maximum);
}

void ZRDStockReport::ScrollToSection(int section)
{
    float top = 0, h = 0;
    // A section that has not been drawn has a band of height 0, and the call then ends without
    // scrolling or opening sections.
    m_page->GetSectionBand(section, top, h);
    if (section < 0 || section > 8 || h <= 0)
        return;
    // The highest section only rises here, so going back from section 5 to 3 leaves 4 and 5
    // active.
    if (m_model.nMaxSection() < section)
        m_model.setMaxSection(section);
    if (m_model.ShowSectionOutline() && m_shown) {
        const auto changed = m_model.EnableSectionsUpTo(m_model.nMaxSection());
        // A hidden report draws every section when it is shown.
        if (isVisible()) {
            // Only sections whose flag changed are drawn again; the others already look right.
            for (int section : changed)
                m_page->RedrawSection(section);
            m_view->paperChanged();
        }
    }
    // Near the end of the page the target is pulled back so that the control stays filled: with a
    // page of 20000, a control of 8000 and a section at 15000, the target becomes 12000, which is
    // 6000 in scroll units.
    float target = top;
    if (m_pageHeight - top < controlHeightTwips())
        target = m_pageHeight - controlHeightTwips();
    target *= 0.5f;
    const int value = target > m_scroll->maximum() ? m_scroll->maximum() : std::max(0, roundEven(target));
    m_scroll->setValue(value);
}

void ZRDStockReport::applyOutline()
{
    TwipsOverlay &overlay = m_view->overlay();
    // The box is added to the overlay once, on the first call, and afterwards only moved, shown or
    // hidden through its index.
    if (m_outlineItem < 0) {
        OverlayItem box;
        box.kind = OverlayItem::Kind::Box;
        box.color = vb::colorFromLong(outlineColor);
        box.penWidth = 4;
        box.visible = false;
        m_outlineItem = overlay.add(box);
    }
    const QRectF r = m_page->outlineRect();
    overlay.setPoints(m_outlineItem, r.topLeft(), r.bottomRight());
    overlay.setVisible(m_outlineItem, m_page->outlineVisible());
    m_view->overlayChanged();
}

// --- Keys, mouse and menu ----------------------------------------------------------------

void ZRDStockReport::UserControl_KeyDown(qint32 keyCode, qint32)
{
    HideToolTip();
    const int value = m_scroll->value();
    const int maximum = m_scroll->maximum();
    switch (keyCode) {
    case keyF1: emit MoreHelp(helpReport); break;
    // The sum is held to the maximum, and the matching step up to 0, so the ends of the page are
    // reached exactly even when the last step is shorter.
    case keyDown: m_scroll->setValue(value + m_scroll->singleStep() > maximum ? maximum : value + m_scroll->singleStep()); break;
    case keyUp: m_scroll->setValue(value - m_scroll->singleStep() < 0 ? 0 : value - m_scroll->singleStep()); break;
    case keyHome: m_scroll->setValue(0); break;
    case keyEnd: m_scroll->setValue(maximum); break;
    default: break;
    }
}

void ZRDStockReport::keyPressEvent(QKeyEvent *event)
{
    const int code = vbKeyCode(event);
    if (code == 0) {
        HideToolTip();
        QWidget::keyPressEvent(event);
        return;
    }
    // Taken here, so the host does not see F1 a second time.
    UserControl_KeyDown(code, 0);
    event->accept();
}

void ZRDStockReport::focusOutEvent(QFocusEvent *event)
{
    HideToolTip();
    QWidget::focusOutEvent(event);
}

void ZRDStockReport::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The host draws nothing after showing the view, so every Show (the
    // first one included) draws the page.
    m_shown = true;
    // m_shown has to be set by now, since layoutPage() and Draw() both do nothing without it. The
    // layout comes first so that the page is drawn at its new size.
    if (m_layoutPending)
        layoutPage();
    Draw();
}

void ZRDStockReport::HandleReportMouseDown(int button, float x, float y)
{
    HideToolTip();
    if (button == 2) {
        mdlMenu::PopupMenu popup;
        m_model.BuildReportMenu(popup);
        m_menuShown = true;
        QMenu menu(this);
        mdlMenu::fillMenu(&menu, popup);
        // The page point becomes a pixel on the whole paper, the scroll offset turns that into a
        // place in the view, and only then is it mapped to the screen.
        const QPoint at = m_view->mapToGlobal(m_view->paperSurface().toDevice(x, y).toPoint()
                                              - m_view->scrollOffset());
        // exec() waits until the menu closes and returns null when it was dismissed without a
        // choice.
        if (QAction *chosen = menu.exec(at))
            DoMenuItem(chosen->text(), chosen->data().toInt());
        return;
    }
    if (button != 1)
        return;
    // The first left press after a menu was opened only clears the flag, so it changes no answer.
    if (m_menuShown) {
        m_menuShown = false;
        return;
    }
    redrawFrom(m_model.EditItemAt());
}

void ZRDStockReport::DoMenuItem(const QString &caption, qint32 id)
{
    if (id == zrdShowHighlight) {
        setShowHighLight(!ShowHighLight());
        Draw();
        return;
    }
    if (id == zrdFraction) {
        setFractionPrice(!FractionPrice());
        Draw();
        return;
    }
    // These entries are recognised by caption, compared without letter case and without the & that
    // marks a shortcut letter. An empty table text matches nothing, so a missing string cannot
    // catch an entry with an empty caption.
    auto captionIs = [&](int textId) {
        const QString text = m_strings ? m_strings->LoadString(textId) : QString();
        return !text.isEmpty() && QString::compare(QString(caption).remove(u'&'), QString(text).remove(u'&'),
                                                   Qt::CaseInsensitive) == 0;
    };
    StockReportObject &item = m_model.GetReportObject();
    if (captionIs(textAssistant)) {
        bool on = false;
        qint32 colour = 0;
        m_page->circles().GetItemCircle(item.enumObject, on, colour);
        emit Assistant(item.AssistantID(), on, on ? colour : 0, item.vntValue);
        return;
    }
    if (captionIs(textWhatsThis)) {
        ShowToolTip(item.strWhatThis(m_strings), item.WhatsThisHelpID(), item.objLocation.X, item.objLocation.Y);
        return;
    }
    // Whatever is not handled above changes an answer or opens an editor, which is the model's
    // work.
    redrawFrom(m_model.DoMenuCommand(caption, id));
}

// --- Tip box ----------------------------------------------------------------------------------

void ZRDStockReport::ShowToolTip(const QString &text, int helpId, float x, float y)
{
    // The text and its id must both be in place before Show(), because the tip fetches its text
    // through the callback set in the constructor.
    m_tipTextValue = text;
    m_tip.idWhatsThisMsg = helpId;
    m_tip.idMoreHelpContextID = helpId;
    const double tpp = twipsPerPixel();
    // The tip is placed in the control's coordinates: a paper pixel at y 700 with the view
    // scrolled by 40 and placed at 0 gives 660, which is 9900 twips at 15 per pixel.
    const QPointF device = m_view->paperSurface().toDevice(x, y) - QPointF(m_view->scrollOffset()) + m_view->pos();
    m_tip.xPos = float(device.x() * tpp);
    m_tip.yPos = float(device.y() * tpp);
    m_tip.Show(m_tipParts, float(width() * tpp), float(height() * tpp));
}

void ZRDStockReport::HideToolTip()
{
    // The test lets the handlers for keys, presses, scrolling and focus call this freely, whether
    // or not a tip is open.
    if (m_tipParts.isVisible())
        m_tip.Hide();
}

bool ZRDStockReport::toolTipVisible() const
{
    return m_tipParts.isVisible();
}

bool ZRDStockReport::eventFilter(QObject *watched, QEvent *event)
{
    // Releasing the mouse on the link closes the tip and asks the host for the help topic;
    // returning true keeps the link itself from handling the event as well.
    if (watched == m_tipParts.link && event->type() == QEvent::MouseButtonRelease) {
        HideToolTip();
        emit MoreHelp(m_tip.idMoreHelpContextID);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
