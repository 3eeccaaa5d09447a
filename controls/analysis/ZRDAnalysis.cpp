/*
 * Shows the analysis page of one company in a scrolling widget and turns pointer, key and menu
 * input into commands on m_module, which holds the figures, the page and the circles.
 * setObjCompany loads the figures, layoutPage sets fonts and paper size and gets the page drawn,
 * and fitPageHeight then corrects the height, because where the page ends is known only after
 * drawing. Mouse events on the view arrive through eventFilter, are converted to page units and go
 * to m_module, which asks for a new picture through its redraw callback. A view that is not shown
 * yet puts its drawing off, so several methods test paperPending first. Circles are painted on top
 * of a finished page and have to be put back after each full drawing.
 */
#include "ZRDAnalysis.h"

#include "CachedScrollBar.h"
#include "AnalysisLoad.h"
#include "ClassicKeys.h"
#include "DUALDialog.h"
#include "JudgmentDialog.h"
#include "PainterSurface.h"
#include "ScrollSteps.h"
#include "TwipsView.h"
#include "VB.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

// The page picture: its paper is the analysis page as drawn, its overlay
// the section mark.
class AnalysisPageView : public TwipsView
{
public:
    // Mouse tracking makes the view report moves with no button held; without it the cursor shape
    // would follow the item under the pointer only during a drag.
    explicit AnalysisPageView(ZRDAnalysis *owner) : TwipsView(owner), m_owner(owner) { setMouseTracking(true); }

protected:
    void drawPaper(ImageSurface &paper) override { m_owner->drawPageOn(paper); }
    // A page drawn when shown ends where it drew its last line, and takes
    // the circles the host asked for meanwhile.
    void drawnWhenShown() override { m_owner->pageDrawnWhenShown(); }

private:
    ZRDAnalysis *m_owner;
};

namespace {

// There are 1440 twips to the inch, so at 96 dpi a pixel is 15 twips and a distance of 90 twips is
// 90 * 96 / 1440 = 6 pixels.
constexpr double TwipsInInch = 1440.0;

// Pixels of the screen for twips.
double pixels(double twips, double dpi) { return twips * dpi / TwipsInInch; }

} // namespace

// The child widgets and the callbacks of m_module are set up first and ReadProperties runs last,
// so its setters find everything they may touch in place.
ZRDAnalysis::ZRDAnalysis(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);

    m_view = new AnalysisPageView(this);
    // Mouse events on the page go to the view, not to this widget, so the filter is what brings
    // them to pageMouseMove and pageMousePress.
    m_view->installEventFilter(this);
    m_vbar = new CachedScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_corner = new QWidget(this);
    m_hbar->hide();
    m_corner->hide();
    connect(m_vbar, &QScrollBar::valueChanged, this, &ZRDAnalysis::scrolled);
    connect(m_hbar, &QScrollBar::valueChanged, this, &ZRDAnalysis::scrolled);

    // The tip: a shadow, and a box with the text and a "More Help..." link.
    m_tipShadow = new QWidget(this);
    m_tipShadow->setAutoFillBackground(true);
    QPalette shadow = m_tipShadow->palette();
    shadow.setColor(QPalette::Window, QColor(192, 192, 192));
    m_tipShadow->setPalette(shadow);
    m_tipBox = new QWidget(this);
    m_tipBox->setAutoFillBackground(true);
    QPalette back = m_tipBox->palette();
    back.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    back.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    m_tipBox->setPalette(back);
    // The selector matches the object name set below, which keeps the border on the box alone; a
    // plain QWidget rule would also frame the two labels inside it.
    m_tipBox->setStyleSheet(QStringLiteral("QWidget#tipBox { border: 1px solid black; }"));
    m_tipBox->setObjectName(QStringLiteral("tipBox"));
    m_tipText = new QLabel(m_tipBox);
    m_tipText->setTextFormat(Qt::PlainText);
    m_tipLink = new QLabel(tr("More Help..."), m_tipBox);
    m_tipLink->setTextFormat(Qt::PlainText);
    QFont linkFont(QStringLiteral("Arial"), 8);
    linkFont.setUnderline(true);
    m_tipLink->setFont(linkFont);
    QPalette link = m_tipLink->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_tipLink->setPalette(link);
    m_tipLink->setCursor(Qt::PointingHandCursor);
    auto *tipLayout = new QVBoxLayout(m_tipBox);
    tipLayout->setContentsMargins(10, 10, 10, 10);
    tipLayout->addWidget(m_tipText);
    tipLayout->addWidget(m_tipLink, 0, Qt::AlignRight);
    // A press can land on the box, on either label or on the shadow, so all four are watched and
    // eventFilter can close the tip from each of them.
    for (QWidget *w : {static_cast<QWidget *>(m_tipBox), static_cast<QWidget *>(m_tipText),
                       static_cast<QWidget *>(m_tipLink), m_tipShadow})
        w->installEventFilter(this);
    m_tipShadow->hide();
    m_tipBox->hide();

    // Commands run by m_module change figures without knowing the widget; this callback is how
    // they get the page drawn again from a given section down.
    m_module.redraw = [this](int fromSection) { redrawPaper(fromSection); };
    // The two dialog callbacks let m_module ask for judged values without depending on widgets.
    // The dialog reports through answer.changed whether the user changed anything, apart from the
    // value itself.
    m_module.dialogs.oneValue = [this](const OneValueRequest &r) {
        JudgmentDialog dialog(this);
        OneValueAnswer answer;
        answer.value =
            dialog.sngJudgment(r.caption, r.value, r.reset, r.prefix, r.format, r.allowNegative, answer.changed);
        return answer;
    };
    m_module.dialogs.twoValue = [this](const TwoValueRequest &r) {
        DUALDialog dialog(this);
        TwoValueAnswer answer;
        dialog.sngJudgment(r.caption, r.high, r.highReset, r.low, r.lowReset, r.prefix, r.format, r.allowNegative,
                           answer.changed, answer.high, answer.low, r.item);
        return answer;
    };
    // The default runner blocks until the menu closes and gives null when nothing was chosen. It
    // is held as a function so that showPopup can work with another runner, or with none.
    m_menuRunner = [](QMenu &menu, const QPoint &globalPos) { return menu.exec(globalPos); };

    // The defaults of a control sited without stored properties.
    ReadProperties(QVariantMap());
}

ZRDAnalysis::~ZRDAnalysis() = default;

QWidget *ZRDAnalysis::pageView() const { return m_view; }

// ---------------------------------------------------------------------------
// Company and dirty flag

void ZRDAnalysis::setObjCompany(const ZRDCompanyPtr &company)
{
    // m_company stays as the reference that blnDirty compares with, while edits go to the copy of
    // the figures in m_module.data. Nothing is drawn here, so a caller follows with Draw or a
    // layout.
    m_company = company;
    mdlAnalysis::LoadAnalysisData(m_module.data, m_module.page.results(), company);
}

// Packs the current figures together with m_company into the company handed out. m_company is not
// reassigned, so asking for the result does not make the view clean.
ZRDCompanyPtr ZRDAnalysis::objCompany() const
{
    return mdlAnalysis::StoreAnalysisData(m_module.data, m_company);
}

// The comparison runs only while the flag is false. Once a change is found the flag stays true,
// even if the figures are later put back, until setBlnDirty(false) clears it.
bool ZRDAnalysis::blnDirty()
{
    if (!m_dirty)
        m_dirty = mdlAnalysis::IsAnalysisChanged(m_module.data, m_company);
    return m_dirty;
}

void ZRDAnalysis::setBlnDirty(bool dirty)
{
    m_dirty = dirty;
    if (!dirty && m_company) {
        // The clean state holds the numbers the page will show: a page
        // not drawn yet (a view laid out while hidden) works out its
        // averages and judged figures only when painted, and those would
        // otherwise count as a change the user never made.
        mdlAnalysis::ComputeAnalysisPage(m_module.data, m_module.page.results());
        // The repacked company, computed figures included, becomes the new reference for blnDirty.
        // If none comes back the old reference is kept.
        if (ZRDCompanyPtr copy = objCompany())
            m_company = copy;
    }
}

// ---------------------------------------------------------------------------
// Layout and drawing

void ZRDAnalysis::layoutPage()
{
    // The tip was placed for the old layout and would point at the wrong spot afterwards.
    HideToolTip();
    ImageSurface &paper = m_view->paper();
    const double dpiX = paper.dpiX(), dpiY = paper.dpiY();
    const double tx = TwipsInInch / dpiX, ty = TwipsInInch / dpiY;
    const int barWidth = m_showScroll ? m_vbar->sizeHint().width() : 0;
    const float factor = m_module.data.sngFontFactor;
    // Only an enlarged page needs the horizontal bar: at a factor of 1 the width worked out below
    // is already less than the room beside the vertical bar.
    const bool sideways = m_showScroll && factor > 1;
    const int barHeight = sideways ? m_hbar->sizeHint().height() : 0;
    const int viewWidth = std::max(1, width() - barWidth);
    const int viewHeight = std::max(1, height() - barHeight);
    m_view->setGeometry(0, 0, viewWidth, viewHeight);

    const float controlWidth = float(width() * tx), controlHeight = float(height() * ty);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const float screenWidth = screen ? float(screen->geometry().width() * tx) : 0.0f;
    // For a control 800 pixels wide at 96 dpi with a 17 pixel bar this is 12000 - 40 - 255 = 11705
    // twips, and a factor of 2 makes it 23410 twips or 1561 pixels. The lower limit of 1 keeps a
    // tiny control from giving a zero or negative width.
    const double pageWidth = std::max(1.0, (controlWidth - 40 - barWidth * tx) * factor);
    paper.ScaleTwips();
    // The page is never shorter than the control times the factor, so no bare area shows below it.
    // fitPageHeight uses the same limit.
    m_shortestPageTwips = std::max(controlHeight * factor, 1.0f);
    float pageHeight = m_module.page.SetupPageFonts(controlWidth, m_shortestPageTwips, factor, paper, screenWidth);
    // The page keeps its proportions at any width: the last page's end,
    // scaled to the new width, is where this one ends too.
    if (m_pageEndPerWidth > 0)
        pageHeight = std::max(m_shortestPageTwips, float(m_pageEndPerWidth * pageWidth));
    // This must be set before setFixedPaperSize, because the drawing that call starts reads it in
    // drawPageOn as the vertical scale.
    m_pageHeightTwips = pageHeight;
    m_pagePixels = QSize(std::max(1, int(std::lround(pageWidth / tx))), std::max(1, int(std::lround(pageHeight / ty))));
    m_view->setFixedPaperSize(m_pagePixels); // draws the page
    // The height so far is an estimate; the page has just been drawn, so its real end can now
    // replace it.
    fitPageHeight();

    m_vbar->setVisible(m_showScroll);
    m_hbar->setVisible(sideways);
    m_corner->setVisible(sideways);
    if (m_showScroll) {
        m_vbar->setGeometry(viewWidth, 0, barWidth, viewHeight);
        m_vbar->setRange(0, std::max(0, m_pagePixels.height() - viewHeight));
        setPageSteps(viewHeight);
        // Puts the reader back at the same relative place: a fraction of 0.5 with a new maximum of
        // 1200 gives 600. setBar also moves the view when the value happens to stay the same.
        setBar(m_vbar, int(std::lround(m_vFraction * m_vbar->maximum())));
    }
    if (sideways) {
        m_hbar->setGeometry(0, viewHeight, viewWidth, barHeight);
        m_corner->setGeometry(viewWidth, viewHeight, barWidth, barHeight);
        m_hbar->setRange(0, std::max(0, m_pagePixels.width() - viewWidth));
        ScrollSteps::apply(*m_hbar, m_hbar->maximum() / 10, m_hbar->maximum() / 5, viewWidth);
        setBar(m_hbar, int(std::lround(m_hFraction * m_hbar->maximum())));
    } else {
        // Without a horizontal bar the page starts at its left edge. The call is needed even at
        // value 0, since setBar also applies the vertical position to the view.
        setBar(m_hbar, 0);
    }
    Q_UNUSED(dpiY);
}

void ZRDAnalysis::setPageSteps(int viewHeight)
{
    // The steps are 2 and 25 percent of the page height, cut to whole pixels: a page of 1500
    // pixels gives 30 and 375. They have to be set again whenever the page height changes.
    ScrollSteps::apply(*m_vbar, int(m_pagePixels.height() * 0.02), int(m_pagePixels.height() * 0.25), viewHeight);
}

void ZRDAnalysis::fitPageHeight()
{
    // The page reports its end in twips after a drawing; the test below leaves the height alone
    // when that end is not there to be used.
    const float end = m_module.page.pageEnd();
    // A page still to be drawn has no end yet: it is fitted once drawn.
    if (!m_company || !fontsReady() || end <= 0 || m_fitting || m_view->paperPending())
        return;
    const double ty = TwipsInInch / m_view->paper().dpiY();
    const double tx = TwipsInInch / m_view->paper().dpiX();
    // Remembered for the next layoutPage: an end at 18000 twips on a page 12000 wide gives 1.5, so
    // a page 10000 wide is first tried at 15000. A good first height usually saves the second
    // drawing below.
    m_pageEndPerWidth = end / std::max(1.0, m_pagePixels.width() * tx);
    const double wanted = std::max<double>(end, m_shortestPageTwips);
    // Within a pixel or two the picture is right: nothing is cut, and no
    // empty paper follows Part 5.
    if (m_pageHeightTwips >= wanted && m_pageHeightTwips - wanted <= 2 * ty)
        return;
    // Changing the paper size draws the page, which may lead back here; while the flag is set the
    // check above returns at once, so the fitting cannot recurse.
    m_fitting = true;
    m_pageHeightTwips = wanted;
    // Rounded up so that a last partial pixel row is not cut: 18004 twips at 15 per pixel is
    // 1200.3, which becomes 1201.
    m_pagePixels.setHeight(std::max(1, int(std::ceil(wanted / ty))));
    m_view->setFixedPaperSize(m_pagePixels); // draws the page again; where it ends does not change
    m_fitting = false;
    // The range and steps were based on the old height. layoutPage does its own setup after this,
    // but the calls from Draw and redrawPaper depend on it here.
    if (m_showScroll) {
        m_vbar->setRange(0, std::max(0, m_pagePixels.height() - m_view->height()));
        setPageSteps(m_view->height());
    }
}

void ZRDAnalysis::drawPageOn(ImageSurface &paper)
{
    // The paper is cleared before the check for a company, so a view with nothing to show gets
    // plain white paper and not the last picture.
    paper.ScaleTwips();
    paper.setBackColor(0xFFFFFF);
    paper.Cls();
    if (!m_company || !fontsReady())
        return;
    // From here x runs from 0 to 7.6 across the page, whatever its pixel width, and y runs in
    // twips down it. The section mark is given in these same units.
    paper.Scale(0, 0, 7.6, m_pageHeightTwips);
    // The false stands for the screen; PrintReport calls the same method with true for the
    // printer, so a change to the page's drawing affects both.
    m_module.page.DrawAnalysisPage(false, paper);
    // Placed after the drawing, so that it reads the section positions belonging to this picture.
    placeSectionMark();
}

void ZRDAnalysis::redrawPaper(int fromSection)
{
    // With no fonts set up there is no layout to draw a part into; layoutPage sets them and draws
    // the whole page, so nothing is left to do.
    if (!fontsReady()) {
        layoutPage();
        return;
    }
    // A command that changed Part 3 or Part 4 on draws from there down; the
    // page refuses when that would not give the whole page's picture.
    if (m_company && !m_view->paperPending() && m_module.page.RedrawFromSection(fromSection, m_view->paper())) {
        placeSectionMark();
        // RedrawFromSection painted straight on the paper, so the view has to be told. The other
        // branch goes through the view itself, which then calls drawPageOn.
        m_view->paperChanged();
    } else {
        m_view->redraw();
    }
    // A command can add or remove lines, so the end of the page may have moved with either way of
    // drawing.
    fitPageHeight();
}

void ZRDAnalysis::Draw()
{
    // A control not sized yet is not laid out here, as its width would give a useless page; its
    // resize event does that later.
    if (m_company && !fontsReady() && width() > 1) {
        layoutPage();
        return;
    }
    m_view->redraw();
    if (m_view->paperPending()) {
        // The page is drawn when the view is shown; the numbers it will show
        // are the company's from now on, as a load marks the view clean
        // right after drawing it.
        if (m_company)
            mdlAnalysis::ComputeAnalysisPage(m_module.data, m_module.page.results());
        return;
    }
    fitPageHeight();
    // Keep the relative place, never further down than the bar stood.
    m_vbar->setRange(0, std::max(0, m_pagePixels.height() - m_view->height()));
    // With a fraction of 0.5 and the bar at 500, a maximum that grew to 1200 gives 600 and the
    // limit below keeps 500, while one that shrank to 800 gives 400, which is used.
    int p = int(std::lround(m_vFraction * m_vbar->maximum()));
    p = std::min(p, m_vbar->value());
    setBar(m_vbar, p);
}

void ZRDAnalysis::pageDrawnWhenShown()
{
    // Fitting comes first because it may draw the page again, which would wipe out circles painted
    // before it.
    fitPageHeight();
    if (m_circlesPending)
        DrawCircle();
}

// Paints the circles on top of the finished page. It erases nothing, so the callers that need a
// clean picture draw the page first and call this after.
void ZRDAnalysis::DrawCircle()
{
    if (!m_company || !fontsReady())
        return;
    // Circles go on the drawn page: a page still to be drawn takes them
    // when it is.
    m_circlesPending = m_view->paperPending();
    if (m_circlesPending)
        return;
    ImageSurface &paper = m_view->paper();
    m_module.DrawItemCircles(false, paper);
    m_view->paperChanged();
}

void ZRDAnalysis::CircleOn(int enumObject, qint32 enumColor, float sngWidth)
{
    // Only the set of circles changes; the circle appears when DrawCircle runs.
    m_module.circles.AddCircle(enumObject, enumColor, sngWidth);
}

void ZRDAnalysis::CircleOff(int enumObject)
{
    // A circle already painted is part of the paper's picture, so it goes away only when the page
    // is drawn afresh.
    m_module.circles.RemoveCircle(enumObject);
}

void ZRDAnalysis::placeSectionMark()
{
    // The mark lies on the overlay and not on the paper, so it can be replaced without drawing the
    // page again. The old item is taken off first, so that there is at most one.
    TwipsOverlay &overlay = m_view->overlay();
    if (m_markItem >= 0)
        overlay.remove(m_markItem);
    m_markItem = -1;
    const AnalysisData &d = m_module.data;
    const int section = d.enumMarkSection;
    // The mark belongs to user mode 0. Section 2 gets it only while the debt to equity part is
    // switched on.
    if (section < 0 || section > 11 || d.enumUserMode != 0 || (section == 2 && !d.blnDebt2Equity))
        return;
    const Point corner = m_module.page.sectionCorner(section); // X the top, Y the height
    // A section without height has no place on the page to frame.
    if (corner.Y == 0)
        return;
    OverlayItem box;
    box.kind = OverlayItem::Kind::Box;
    // The box reaches just inside the page's 7.6 width and MarkMargin twips past the section: a
    // section at 3000 with height 2000 is framed from 3000 - MarkMargin to 5000 + MarkMargin.
    box.p1 = QPointF(0.02, corner.X - MarkMargin);
    box.p2 = QPointF(7.58, corner.X + corner.Y + MarkMargin);
    box.color = vb::colorFromLong(d.lngMarkColor);
    // The width is cut to whole pixels but never below 1, so 2.7 gives 2 and 0.4 still gives a
    // visible line.
    box.penWidth = std::max(1, int(d.sngMarkWidth));
    m_markItem = overlay.add(box);
}

void ZRDAnalysis::setBar(QScrollBar *bar, int value)
{
    bar->setValue(value);
    // The page moves even when the value stays (a new range or page).
    scrolled();
}

void ZRDAnalysis::scrolled()
{
    // A hidden horizontal bar may still hold a value, so it counts as 0.
    m_view->setScrollOffset(QPoint(m_hbar->isVisible() ? m_hbar->value() : 0, m_vbar->value()));
    // The fractions are what layoutPage and Draw use to find the place again after the range
    // changes: 500 of 1000 is kept as 0.5. A maximum of 0 means the whole page fits and is kept as
    // 0, which also avoids dividing by zero.
    m_vFraction = m_vbar->maximum() > 0 ? double(m_vbar->value()) / m_vbar->maximum() : 0.0;
    m_hFraction = m_hbar->maximum() > 0 ? double(m_hbar->value()) / m_hbar->maximum() : 0.0;
}

void ZRDAnalysis::scrollToMarkedSection()
{
    const AnalysisData &d = m_module.data;
    const Point area = m_module.page.sectionCorner(d.enumMarkSection);
    const float areaTop = area.X, bottom = area.X + area.Y;
    float t = areaTop;
    // Sections that share a part of the page share a starting point, so the view shows the start
    // of that part and not just the top of the marked section.
    switch (d.enumMarkSection) {
    case 0: case 1: case 2: t = d.sngSection2Top; break;
    case 3: case 4: case 5: case 6: t = d.sngSection3Top; break;
    case 7: case 8: t = 1.5f * d.sngSection3Top; break;
    case 9: case 10: t = d.sngSection4Top; break;
    case 11: t = d.sngSection5Top; break;
    default: break;
    }
    const double ty = TwipsInInch / m_view->paper().dpiY();
    const float controlHeight = float(m_view->height() * ty);
    // The space wanted runs from the start of the part to 90 twips below the section. If that is
    // more than the view holds, the bottom wins: with t 3000, bottom 9000 and a view of 5000, span
    // is 6090 and t becomes 4090, so the view ends at 9090.
    const float span = bottom - t + 90;
    if (span > controlHeight)
        t += span - controlHeight;
    // Near the end of the page the view is aligned with that end: a page of 12000 and a view of
    // 5000 turn a t of 8000 into 7000. A page shorter than the view gives a negative t, which the
    // clamp below turns into 0.
    if (float(m_pageHeightTwips) - t <= controlHeight)
        t = float(m_pageHeightTwips) - controlHeight;
    setBar(m_vbar, std::clamp(int(std::lround(t / ty)), 0, m_vbar->maximum()));
}

void ZRDAnalysis::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With no company there is no page to lay out, so the blank view takes the whole widget and
    // the bars are hidden.
    if (!m_company) {
        m_view->setGeometry(rect());
        m_vbar->hide();
        m_hbar->hide();
        m_corner->hide();
        return;
    }
    layoutPage();
}

// ---------------------------------------------------------------------------
// Pointer, keys and menus

QPointF ZRDAnalysis::pagePoint(const QPoint &viewPos) const { return m_view->toUser(QPointF(viewPos)); }

// The reverse of pagePoint: page units become paper pixels, and the scroll offset is taken off.
// The result is relative to the view, so callers add the view's own position to get a point in
// this widget.
QPoint ZRDAnalysis::viewPos(float x, float y) const
{
    const QPointF device = m_view->paperSurface().toDevice(x, y);
    return (device - QPointF(m_view->scrollOffset())).toPoint();
}

bool ZRDAnalysis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        switch (event->type()) {
        // A move is only observed and goes on to the view, while presses and double clicks are
        // consumed here.
        case QEvent::MouseMove: pageMouseMove(static_cast<QMouseEvent *>(event)); break;
        case QEvent::MouseButtonPress: pageMousePress(static_cast<QMouseEvent *>(event)); return true;
        // Qt sends the second press of a double click as this event, so pageMousePress has already
        // run once for the first press and does not run again.
        case QEvent::MouseButtonDblClick: emit SaveJWinPos(m_popupJWinPos); return true;
        default: break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_tipBox || watched == m_tipText || watched == m_tipLink || watched == m_tipShadow)) {
        // Hiding the tip leaves m_tipObject as it was, so the help number can still be formed from
        // it: item 12 asks for 9012.
        HideToolTip();
        if (watched == m_tipLink)
            emit MoreHelp(9000 + m_tipObject);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZRDAnalysis::pageMouseMove(QMouseEvent *event)
{
    if (!m_company)
        return;
    const QPointF p = pagePoint(event->position().toPoint());
    emit MouseMove(ClassicKeys::vbButton(event->buttons()), ClassicKeys::vbShift(event->modifiers()), float(p.x()),
                   float(p.y()));
    // TrackPointer does two things: it records the item under the pointer in m_module.item, which
    // clicks and menus then use, and it returns the cursor shape that fits it.
    switch (m_module.TrackPointer(float(p.x()), float(p.y()))) {
    case PointerShape::Strike: m_view->setCursor(Qt::PointingHandCursor); break;
    case PointerShape::Change: m_view->setCursor(Qt::IBeamCursor); break;
    case PointerShape::Options: m_view->setCursor(Qt::WhatsThisCursor); break;
    default: m_view->unsetCursor(); break;
    }
}

void ZRDAnalysis::pageMousePress(QMouseEvent *event)
{
    HideToolTip();
    setFocus(Qt::MouseFocusReason);
    if (!m_company || !fontsReady())
        return;
    const QPointF p = pagePoint(event->position().toPoint());
    const float x = float(p.x()), y = float(p.y());
    // The item under the click is the current one, also when no move came
    // before the press.
    m_module.TrackPointer(x, y);
    // Copied before a command runs, so that the greyed check further down asks about the item that
    // was clicked.
    const int kind = m_module.item.enumObject;
    if (event->button() == Qt::LeftButton) {
        // The flag is true only while the menu runner is working, so a left press that reaches the
        // page in that time is used up and changes no figure.
        if (m_menuOpen) {
            m_menuOpen = false;
            return;
        }
        bool changed = false;
        switch (kind) {
        case zrdPart2TrendA:
        case zrdPart2TrendB:
        case zrdPart2TrendC:
            m_module.CycleTrendWord(kind);
            changed = true;
            break;
        case zrdPart3PrLoAvg: case zrdPart3PEHiAvg: case zrdPart3PELoAvg: case zrdPart3PayoutAvg:
        case zrdPart4A2: case zrdPart4A3: case zrdPart4Ba2: case zrdPart4Bb: case zrdPart4Bc: case zrdPart4Be:
            // These items have a command of their own for a plain click. It is the same path as a
            // menu choice, so both ways of changing them behave alike.
            changed = m_module.ExecuteItemCommand(11, x, y);
            break;
        case zrdPart4A1:
        case zrdPart4Ba1: changed = Analysis_MenuClick(55, x, y); break;
        // Everything else is handled by position, and the result tells whether the click changed
        // something.
        default: changed = m_module.ClickStrike(x, y); break;
        }
        // The host hears of a change only if a command reported one and the item is not greyed.
        if (changed && !m_module.IsItemGreyed(kind, x, y))
            emit CircleChange();
    } else if (event->button() == Qt::RightButton) {
        // The menu is built for m_module.item, which TrackPointer has just set from this same
        // press.
        showPopup(p, event->globalPosition().toPoint());
    }
}

void ZRDAnalysis::showPopup(const QPointF &point, const QPoint &globalPos)
{
    const int kind = m_module.item.enumObject;
    qint32 color = 0;
    const bool circled = m_module.circles.GetCircle(kind, color);
    m_module.BuildItemMenu(float(point.x()), float(point.y()), kind, circled, m_menu);
    QMenu menu(this);
    mdlMenu::fillMenu(&menu, m_menu);
    m_menuOpen = true;
    // The chosen action belongs to the local menu, so its tag has to be read before this method
    // returns.
    QAction *chosen = m_menuRunner ? m_menuRunner(menu, globalPos) : nullptr;
    m_menuOpen = false; // a menu closed without a choice takes its click with it
    // Nothing is dispatched for a menu closed without a choice or for an action that carries no
    // command tag.
    if (chosen && chosen->data().isValid())
        DispatchMenuCommand(chosen->data().toInt());
}

void ZRDAnalysis::DispatchMenuCommand(int tag)
{
    m_menuOpen = false;
    const AnalysisObject &item = m_module.item;
    if (tag == 0) {
        // Kept apart from m_module.item, because the pointer can move on to another item before
        // the user presses the help link in the tip.
        m_tipObject = item.enumObject;
        ShowToolTip(item.strToolTipText(m_module.data.enumAverageMethod, itemAccess(item)), item.objLocation.X,
                    item.objLocation.Y);
        return;
    }
    if (tag == 35) {
        // The host gets the item, whether it is circled and the circle's colour; an item without a
        // circle is reported with colour 0.
        qint32 color = 0;
        const bool on = m_module.circles.GetCircle(item.enumObject, color);
        emit Assistant(item.enumObject, on, on ? color : 0, QVariant(QString()));
        return;
    }
    if (tag == mdlMenu::PopupSeparatorCode)
        return;
    // The remaining tags run as commands on the current item. The point 0, 0 is passed because the
    // choice was made in the menu and not at a place on the page.
    if (Analysis_MenuClick(tag, 0, 0))
        emit CircleChange();
}

ItemAccess ZRDAnalysis::itemAccess(const AnalysisObject &item)
{
    // What a click and the pop-up menu do on the item where it was found:
    // nothing in the part the guided study has not opened yet, and no page
    // options for a beginner.
    if (m_module.IsItemGreyed(item.enumObject, item.objLocation.X, item.objLocation.Y))
        return ItemAccess::Greyed;
    // The greyed test above comes first and wins in each mode; after it only mode 1 gives full
    // access.
    return m_module.data.enumUserMode == 1 ? ItemAccess::Open : ItemAccess::NoPageOptions;
}

bool ZRDAnalysis::Analysis_MenuClick(int intTag, float sngX, float sngY)
{
    return m_module.ExecuteItemCommand(intTag, sngX, sngY);
}

// Wheel turns arrive here as well as keys, so both close the tip and scroll in the same steps. The
// shift state is accepted but not used.
void ZRDAnalysis::UserControl_KeyDown(int keyCode, int)
{
    HideToolTip();
    if (keyCode == ClassicKeys::KeyF1)
        emit MoreHelp(9999);
    else
        ClassicKeys::scrollSheet(*m_vbar, keyCode);
}

void ZRDAnalysis::keyPressEvent(QKeyEvent *event)
{
    // A code of 0 means the key is not one that scrolls a sheet here. The page keys are then sent
    // to the bar directly and the rest go to QWidget, which lets a parent handle them.
    const int code = ClassicKeys::sheetKeyCode(event->key());
    if (code == 0) {
        switch (event->key()) {
        case Qt::Key_PageDown: m_vbar->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
        case Qt::Key_PageUp: m_vbar->triggerAction(QAbstractSlider::SliderPageStepSub); return;
        default: QWidget::keyPressEvent(event); return;
        }
    }
    UserControl_KeyDown(code, ClassicKeys::vbShift(event->modifiers()));
}

void ZRDAnalysis::wheelEvent(QWheelEvent *event)
{
    // A turn towards the user counts as the Down arrow key, 40, otherwise as Up, 38. Each event is
    // one key press, however large its delta.
    UserControl_KeyDown(event->angleDelta().y() < 0 ? 40 : 38, 0);
    event->accept();
}

// ---------------------------------------------------------------------------
// Tip

void ZRDAnalysis::ShowToolTip(const QString &text, float x, float y)
{
    if (text.isEmpty())
        return;
    const double dpi = m_view->paper().dpiX();
    const int gap = std::max(1, int(std::lround(pixels(90, dpi))));
    QString shown = text;
    // The pair is replaced before the single character; the other way round each line end would
    // become two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_tipText->setText(shown);
    // Wrapping is switched off so that the size hint below gives the full width of the longest
    // line, also after an earlier tip that was wrapped.
    m_tipText->setWordWrap(false);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    // A narrow control gives the tip a larger share of its width: 600 pixels on a 1920 pixel
    // screen is under a third, so 600 / 1.2 = 500 less the vertical bar is the limit, and never
    // less than 80.
    const double r = width() < screenWidth / 3 ? 1.2 : 1.3;
    const int widest = std::max(80, int(width() / r) - (m_vbar->isVisible() ? m_vbar->width() : 0));
    if (m_tipText->sizeHint().width() > widest) {
        m_tipText->setWordWrap(true);
        // This sets both the minimum and the maximum width, which is why the other branch has to
        // set both again; otherwise a short tip after a long one would keep the old width.
        m_tipText->setFixedWidth(widest);
    } else {
        m_tipText->setMinimumWidth(std::max(m_tipText->sizeHint().width(), int(1.5 * m_tipLink->sizeHint().width())));
        m_tipText->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // The box must have its final size before it is placed, since the position is counted back
    // from its right and lower edges.
    m_tipBox->adjustSize();
    const QSize box = m_tipBox->size();
    // The box ends at the point, above and left of it, and stays inside.
    const QPoint at = viewPos(x, y) + m_view->pos();
    // With the point at 400, 300, a box of 250 by 120 and a gap of 6, the shadow goes to 150, 180
    // and the box to 144, 174. The lower limit of one gap keeps the box from leaving at the left
    // or top.
    int a = std::max(gap, at.x() - box.width());
    int b = std::max(gap, at.y() - box.height());
    // Keeps the shadow a gap away from the right edge. If the box is too wide for that, the left
    // limit wins.
    a = std::min(a, std::max(gap, width() - box.width() - gap));
    m_tipShadow->setGeometry(a, b, box.width(), box.height());
    m_tipBox->move(a - gap, b - gap);
    m_tipShadow->show();
    // The shadow is raised before the box, so both lie over the page and the box lies over its
    // shadow.
    m_tipShadow->raise();
    m_tipBox->show();
    m_tipBox->raise();
}

void ZRDAnalysis::HideToolTip()
{
    m_tipShadow->hide();
    m_tipBox->hide();
}

bool ZRDAnalysis::tipVisible() const { return m_tipBox->isVisible(); }
QString ZRDAnalysis::tipText() const { return m_tipText->text(); }

// ---------------------------------------------------------------------------
// Published methods

void ZRDAnalysis::Clear()
{
    AnalysisData &d = m_module.data;
    // The lists are replaced by zeroed ones of fixed length and not emptied, so code that reads
    // them by index still finds its entries.
    for (QVector<bool> *flags : {&d.vntExcLoPE, &d.vntExcPrice, &d.vntExcHiPE, &d.vntExcPayout, &d.vntExcPTI,
                                 &d.vntExcROE, &d.vntExcDbt2Eq})
        *flags = QVector<bool>(5, false);
    for (QVector<double> *values : {&d.vntRev, &d.vntTDebt, &d.vntPreTax, &d.vntNetInc, &d.vntComEquity, &d.vntYEPS,
                                    &d.vntYBookVal})
        *values = QVector<double>(10, 0.0);
    for (QVector<double> *values : {&d.vntLowPrice, &d.vntHighPrice, &d.vntDiv, &d.vntFYNHiPE, &d.vntFYNLowPE,
                                    &d.vntFYNBuyBelow, &d.vntFYNSellAbove})
        *values = QVector<double>(5, 0.0);
    d.vntQEPS = QVector<double>(36, 0.0);
    // Removing the mark can draw the page at once, so it comes after the figures are zeroed;
    // otherwise the old ones would be drawn again.
    setMarkSection(-1);
    m_vFraction = m_hFraction = 0;
    setBar(m_vbar, 0);
    setBar(m_hbar, 0);
    m_module.circles.ClearCircles();
}

// Gives the place of a click area in twips of this control, with the current scrolling taken into
// account. For a section not listed in the switch sngX is left as the caller passed it.
void ZRDAnalysis::ObjectLocation(int enumSection, float &sngX, float &sngY)
{
    // The control's own units are twips: the host adds its offsets to them.
    const double twipsPerPixel = m_view->paperSurface().TwipsPerPixelX();
    const float top = m_module.page.ClickAreaTop(enumSection);
    // An area 1000 pixels down the page, with the page scrolled by 400 and the view at the top, is
    // at 600 pixels, or 9000 twips at 15 to the pixel.
    sngY = float((viewPos(0, top).y() + m_view->y()) * twipsPerPixel);
    const double left = m_view->x() - m_view->scrollOffset().x();
    const double pageWidth = m_pagePixels.width();
    switch (enumSection) {
    case zrdPart4A1: sngX = 0; break;
    // The columns start at about a third and two thirds of the page width: on an unscrolled page
    // of 900 pixels this is 297 pixels, or 4455 twips.
    case zrdPart4A2: sngX = float((left + 0.33 * pageWidth) * twipsPerPixel); break;
    case zrdPart4A3:
    case zrdPart4Be: sngX = float((left + 0.67 * pageWidth) * twipsPerPixel); break;
    default: break;
    }
}

bool ZRDAnalysis::PrintReport(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    bool printed = false;
    {
        // The inner block ends the life of the printer surface before the screen page is laid out
        // again. If the surface is not active nothing is drawn and the result is false.
        PrinterSurface paper(printer);
        if (paper.isActive()) {
            m_module.page.DrawAnalysisPage(true, paper);
            m_module.DrawItemCircles(true, paper);
            printed = paper.finish();
        }
    }
    // The printed page set its own fonts: lay the screen page out again.
    if (m_company && width() > 1)
        layoutPage();
    else
        m_pageHeightTwips = 0;
    // The new layout has drawn the page without its circles, so they are put back.
    DrawCircle();
    return printed;
}

// ---------------------------------------------------------------------------
// Options

void ZRDAnalysis::setMarkSection(qint32 section)
{
    // The value -1 means no mark and 0 to 11 are the sections, so 15 becomes 11. Setting the
    // section already marked does nothing and sends no signal.
    section = std::clamp(section, -1, 11);
    AnalysisData &d = m_module.data;
    if (section == d.enumMarkSection)
        return;
    d.enumMarkSection = section;
    // The bar is moved before the drawing, so Draw starts from the new place when it restores the
    // relative position.
    if (section != -1)
        scrollToMarkedSection();
    // The grey limit only moves forward: with the limit at 7, marking section 5 leaves it and
    // section 9 raises it to 9. Only -1 takes it back.
    if (section == -1 || section > d.enumGraySection)
        d.enumGraySection = section;
    if (m_company)
        Draw();
    // Draw has painted the whole page anew, so the circles must follow it.
    DrawCircle();
    emit propertyChanged(QStringLiteral("MarkSection"));
}

void ZRDAnalysis::setMarkColor(qint32 color)
{
    // Only stored here, like the width below; the mark on the page takes it up the next time
    // placeSectionMark runs.
    m_module.data.lngMarkColor = color;
    emit propertyChanged(QStringLiteral("MarkColor"));
}

void ZRDAnalysis::setMarkWidth(float width)
{
    m_module.data.sngMarkWidth = width;
    emit propertyChanged(QStringLiteral("MarkWidth"));
}

void ZRDAnalysis::setStrikeColor(qint32 color)
{
    m_module.data.lngStrikeColor = color;
    emit propertyChanged(QStringLiteral("StrikeColor"));
}

void ZRDAnalysis::setFontFactor(float factor)
{
    // Infinite, undefined and smaller values become 1, so 0.8 gives 1. layoutPage counts on this
    // when it decides on the horizontal bar, and it is also where a new factor takes effect.
    m_module.data.sngFontFactor = std::isfinite(factor) && factor >= 1 ? factor : 1.0f;
    emit propertyChanged(QStringLiteral("FontFactor"));
}

void ZRDAnalysis::setForeColor(qint32 color)
{
    m_module.data.lngForeColor = color;
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void ZRDAnalysis::setDataColor(qint32 color)
{
    m_module.data.lngDataColor = color;
    emit propertyChanged(QStringLiteral("DataColor"));
}

void ZRDAnalysis::setPlatform(qint32 platform)
{
    // setUserMode reads the platform when it takes over the company's options, so the platform has
    // to be set before the mode.
    m_module.data.enumPlatform = platform;
    if (platform == 0)
        m_module.data.blnDebt2Equity = false;
    emit propertyChanged(QStringLiteral("Platform"));
}

void ZRDAnalysis::setUserMode(qint32 mode)
{
    AnalysisData &d = m_module.data;
    // The mode is stored first because the setters called below read it, and in mode 0 force their
    // fixed values whatever they are given.
    d.enumUserMode = mode;
    if (mode == 0) {
        setShowCircles(true);
        setFractionPrice(false);
        setAverageMethod(0);
        setZoneType(0);
        d.blnDebt2Equity = false;
        d.blnPart3Extras = false;
        d.enumEPSType = int(ProjectedEPSType::peEPSGrowth);
        // Marking a section can draw the page, so it comes after the settings above and the
        // picture already shows them.
        setMarkSection(0);
    } else if (mode == 1) {
        // Mode 1 takes these three settings from the company, with debt to equity also needing
        // platform 1. Without company options they stay as they were.
        if (m_company && m_company->vntOption) {
            const ZRDOption &o = *m_company->vntOption;
            d.blnDebt2Equity = d.enumPlatform == 1 && o.blnDebt2Eq;
            d.blnPart3Extras = o.blnPart3Extra;
            d.enumEPSType = o.intPEMethod;
        }
        setMarkSection(-1);
    }
}

void ZRDAnalysis::setShowCircles(bool show)
{
    // Mode 0 always shows circles, so a request to hide them is overruled before the test for a
    // change, and no signal goes out if nothing changed.
    if (m_module.data.enumUserMode == 0)
        show = true;
    if (show == m_module.data.blnShowCircles)
        return;
    m_module.data.blnShowCircles = show;
    emit propertyChanged(QStringLiteral("ShowCircles"));
}

void ZRDAnalysis::setFractionPrice(bool fraction)
{
    if (m_module.data.enumUserMode == 0)
        fraction = false;
    if (fraction == m_module.data.blnFraction)
        return;
    m_module.data.blnFraction = fraction;
    emit propertyChanged(QStringLiteral("FractionPrice"));
}

void ZRDAnalysis::setBlnSimpleLowPrice(bool value)
{
    m_module.data.blnSimpleLowPrice = value;
    emit propertyChanged(QStringLiteral("blnSimpleLowPrice"));
}

void ZRDAnalysis::setShowFYNProjEPS(bool value)
{
    m_module.data.blnShowFYNProjEPS = value;
    emit propertyChanged(QStringLiteral("ShowFYNProjEPS"));
}

void ZRDAnalysis::setAutoRedraw(bool value)
{
    m_autoRedraw = value;
    emit propertyChanged(QStringLiteral("AutoRedraw"));
}

void ZRDAnalysis::setBorderStyle(qint32 style)
{
    m_borderStyle = qint16(style);
    emit propertyChanged(QStringLiteral("BorderStyle"));
}

void ZRDAnalysis::setShowHighlight(bool show)
{
    m_module.data.blnShowHighlight = show;
    emit propertyChanged(QStringLiteral("ShowHighlight"));
}

void ZRDAnalysis::setShowScroll(bool show)
{
    m_showScroll = show;
    emit propertyChanged(QStringLiteral("ShowScroll"));
}

void ZRDAnalysis::setZoneType(qint32 zone)
{
    // Values other than 0 and 1 fall back to 0, and mode 0 allows only 0.
    if (m_module.data.enumUserMode == 0 || (zone != 0 && zone != 1))
        zone = 0;
    m_module.data.enumZoneOption = zone;
    emit propertyChanged(QStringLiteral("ZoneType"));
}

void ZRDAnalysis::setAverageMethod(qint32 method)
{
    AnalysisData &d = m_module.data;
    if (d.enumUserMode == 0 || (method != 0 && method != 1))
        method = 0;
    // Averages and judged figures belong to the method they were found with, so a change of method
    // drops them. Setting the same method again keeps what the user has judged.
    if (method != d.enumAverageMethod) {
        d.enumAverageMethod = method;
        d.sngAvgLowPr = d.sngAvgHighPE = d.sngAvgLowPE = d.sngJudAvgLowPr = 0;
        d.sngJudAvgHighPE = d.sngSelHighPrice = d.sngJudAvgLowPE = d.sngAvgPayout = 0;
    }
    emit propertyChanged(QStringLiteral("AverageMethod"));
}

void ZRDAnalysis::setShowProjRV(bool value)
{
    m_showProjRV = value;
    emit propertyChanged(QStringLiteral("ShowProjRV"));
}

void ZRDAnalysis::setPart3ProjPECalc(qint32 kind)
{
    // Written to the company's options as well as to the page data, because setUserMode(1) copies
    // the options back and would otherwise undo the choice. The two setters after this one do the
    // same.
    if (m_company && m_company->vntOption)
        m_company->vntOption->intPEMethod = kind;
    m_module.data.enumEPSType = kind;
}

void ZRDAnalysis::setPart3Extras(bool show)
{
    if (m_company && m_company->vntOption)
        m_company->vntOption->blnPart3Extra = show;
    m_module.data.blnPart3Extras = show;
}

void ZRDAnalysis::setPart2Extras(bool show)
{
    if (m_company && m_company->vntOption)
        m_company->vntOption->blnDebt2Eq = show;
    m_module.data.blnDebt2Equity = show;
}

void ZRDAnalysis::setPart2bPYE(qint32 value)
{
    m_part2bPYE = value;
    emit propertyChanged(QStringLiteral("Part2bPYE"));
}

void ZRDAnalysis::ReadProperties(const QVariantMap &bag)
{
    const auto value = [&bag](const char *name, const QVariant &fallback) {
        // A property that is missing or holds an invalid value takes the fallback, so an empty map
        // gives the full set of defaults.
        const auto it = bag.constFind(QString::fromLatin1(name));
        return it != bag.constEnd() && it->isValid() ? *it : fallback;
    };
    setPlatform(value("Platform", 0).toInt());
    setMarkColor(value("MarkColor", 255).toInt());
    setMarkWidth(value("MarkWidth", 2.0f).toFloat());
    // Read after the platform, which it uses, and before the circles, price, average and zone
    // settings, whose setters depend on the mode: a stored AverageMethod of 1 becomes 0 in mode 0.
    setUserMode(value("UserMode", 1).toInt());
    setFontFactor(value("FontFactor", 1.0f).toFloat());
    setForeColor(value("ForeColor", 0).toInt());
    setDataColor(value("DataColor", 0xFF0000).toInt());
    setStrikeColor(value("StrikeColor", 255).toInt());
    setShowHighlight(value("ShowHighlight", true).toBool());
    setShowCircles(value("ShowCircles", true).toBool());
    setShowFYNProjEPS(value("ShowFYNProjEPS", false).toBool());
    setFractionPrice(value("FractionPrice", false).toBool());
    // Stored directly, without the signal that setShowScroll sends; the next layoutPage shows or
    // hides the bars accordingly.
    m_showScroll = value("ShowScroll", true).toBool();
    setAverageMethod(value("AverageMethod", 0).toInt());
    setZoneType(value("ZoneType", 0).toInt());
    m_autoRedraw = value("AutoRedraw", false).toBool();
    m_borderStyle = qint16(value("BorderStyle", 0).toInt());
}

// The names must match those in ReadProperties exactly, since a name it does not find is silently
// replaced by its default. The marked section is not among the saved values.
QVariantMap ZRDAnalysis::WriteProperties() const
{
    const AnalysisData &d = m_module.data;
    return {
        {QStringLiteral("Platform"), d.enumPlatform},
        {QStringLiteral("MarkColor"), d.lngMarkColor},
        {QStringLiteral("MarkWidth"), d.sngMarkWidth},
        {QStringLiteral("UserMode"), d.enumUserMode},
        {QStringLiteral("FontFactor"), d.sngFontFactor},
        {QStringLiteral("ForeColor"), d.lngForeColor},
        {QStringLiteral("DataColor"), d.lngDataColor},
        {QStringLiteral("StrikeColor"), d.lngStrikeColor},
        {QStringLiteral("ShowHighlight"), d.blnShowHighlight},
        {QStringLiteral("ShowCircles"), d.blnShowCircles},
        {QStringLiteral("ShowFYNProjEPS"), d.blnShowFYNProjEPS},
        {QStringLiteral("FractionPrice"), d.blnFraction},
        {QStringLiteral("ShowScroll"), m_showScroll},
        {QStringLiteral("AverageMethod"), d.enumAverageMethod},
        {QStringLiteral("ZoneType"), d.enumZoneOption},
        {QStringLiteral("AutoRedraw"), m_autoRedraw},
        {QStringLiteral("BorderStyle"), m_borderStyle},
    };
}
