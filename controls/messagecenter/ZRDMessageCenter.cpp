/*
 * Shows one guidance page at a time in a child view and turns mouse, menu and keyboard input into
 * signals for the host. Redraws go through DrawPage, which measures the page, settles the scroll
 * bar, paints, and then picks the link that holds the keyboard. The click areas come from the last
 * layout of m_page, and links() and linkRect() read them there, so their answers change with a
 * redraw. Mouse and menu commands act on the page item kept in m_model, which the hit test
 * updates, so HoverAt has to run before HandleMouseDown or DoMenuCommand.
 */
#include "ZRDMessageCenter.h"

#include "Localizer.h"
#include "PagePictureView.h"
#include "PageTipBox.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "ScrollSteps.h"
#include "VB.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int textWhatsThis = 2;
constexpr int textMoreHelp = 3;
constexpr int pictureLinkPointer = 101;
constexpr qint32 menuWhatsThis = 0;
constexpr qint32 menuAssistant = 4;

// The lowest byte is red and the third is blue: 0x00FF8000 gives red 0, green 128, blue 255. The
// top byte is dropped.
QColor colourOf(qint32 colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The bits add up, so left and right held together give 3. This is the state of the held buttons,
// unlike the single button number (1, 2 or 0) that HandleMouseDown takes.
int buttonState(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

// The frame round the link the keyboard is on: a dotted line in the page's
// ink, over the picture, letting every click through to the page.
class LinkFocusFrame : public QWidget
{
public:
    explicit LinkFocusFrame(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // A one-pixel pen paints the right and bottom sides one pixel past the rectangle, so the
        // rectangle is shrunk to keep these two sides inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

ZRDMessageCenter::ZRDMessageCenter(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // The page keeps a reference to m_model, which is declared before m_page in the class and
    // therefore outlives it.
    m_page = std::make_unique<MessageCenterPage>(m_model);
    m_model.propertyChanged = [this](const QString &name) { emit propertyChanged(name); };
    m_model.setFontSize(0);

    m_view = new PagePictureView(this);
    // A long page keeps its drawing and paints the part in view only.
    m_view->setPaintShownPartOnly(true);
    m_view->drawPage = [this](ImageSurface &paper) {
        const double tpp = twipsPerPixel();
        // The vertical scale is the paper's height in twips, so one unit down is one twip: 800
        // pixels at 15 twips each give 12000. The lower bound of 1 keeps the scale from being zero
        // on a paper without height.
        paper.Scale(0, 0, MessageCenterPage::pageWidthUnits, std::max(1.0, paper.deviceSize().height() * tpp));
        // The height is stored here and not by measurePage, whose result may stop short of the
        // page's end. DrawPage reads it straight after painting.
        m_pageHeight = m_page->RenderPage(paper, m_drawnPage, m_baseSize, true);
    };
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->hide();
    connect(m_scroll, &QScrollBar::valueChanged, this, &ZRDMessageCenter::scrollChanged);

    connect(m_view, &PagePictureView::moved, this, [this](QMouseEvent *e) {
        const QPointF p = m_view->toUser(e->position());
        const MessageCenterPage::Hover hover = m_page->HoverAt(float(p.x()), float(p.y()), m_model.ShowToolTips());
        if (hover.pointer == MessageCenterPage::Pointer::Link) {
            const std::optional<QCursor> cursor =
                m_model.localizer() ? m_model.localizer()->LoadPicture(pictureLinkPointer, Localizer::PictureKind::Cursor)
                                    : std::nullopt;
            m_view->setCursor(cursor ? *cursor : QCursor(Qt::PointingHandCursor));
        } else {
            m_view->unsetCursor();
        }
        if (hover.toolTip)
            m_view->setToolTip(*hover.toolTip);
        const double tpp = twipsPerPixel();
        // The signal speaks of the control and not of the page, so the scroll offset plays no part
        // in it: pixel 20 at 15 twips per pixel is reported as 300.
        const QPointF inControl = m_view->mapTo(this, e->position());
        emit MouseMove(buttonState(e->buttons()), shiftState(e->modifiers()), float(inControl.x() * tpp),
                       float(inControl.y() * tpp));
    });
    connect(m_view, &PagePictureView::pressed, this, [this](QMouseEvent *e) {
        setFocus(Qt::MouseFocusReason);
        const QPointF p = m_view->toUser(e->position());
        // The hit test runs on the press too: a press without a move before
        // it acts on the item under the pointer.
        m_page->HoverAt(float(p.x()), float(p.y()), false);
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
        HandleMouseDown(button, float(p.x()), float(p.y()));
    });

    m_menu = new QMenu(this);
    connect(m_menu, &QMenu::triggered, this, [this](QAction *action) { DoMenuCommand(action->data().toInt()); });

    m_tip = new PageTipBox(this);
    connect(m_tip, &PageTipBox::moreHelp, this, &ZRDMessageCenter::MoreHelp);

    m_focusFrame = new LinkFocusFrame(m_view);

    setBackColor(MessageCenterModel::defaultBackColor);
}

// Defined here because the header only declares RecordingSurface, and destroying the m_measure
// pointers needs the whole type.
ZRDMessageCenter::~ZRDMessageCenter() = default;

// At 96 dpi a pixel is 1440 / 96 = 15 twips, which is also the answer when the surface reports no
// resolution.
double ZRDMessageCenter::twipsPerPixel() const
{
    const double dpi = m_view->paperSurface().dpiY();
    return dpi > 0 ? TwipsPerInch / dpi : 15.0;
}

bool ZRDMessageCenter::toolTipVisible() const
{
    return !m_tip->isHidden();
}

QLabel *ZRDMessageCenter::moreHelpLink() const
{
    return m_tip->link();
}

void ZRDMessageCenter::setBackColor(qint32 colour)
{
    m_model.setBackColor(colour);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colourOf(colour));
    setPalette(pal);
    emit propertyChanged(QStringLiteral("BackColor"));
    DrawPage();
}

void ZRDMessageCenter::Clear()
{
    m_model.fields().BindCompany(nullptr);
}

void ZRDMessageCenter::setCurrentPage(qint32 page)
{
    m_model.setCurrentPage(page);
    DrawPage();
}

qint32 ZRDMessageCenter::MoveNext()
{
    m_model.MoveNext();
    DrawPage();
    return m_model.CurrentPage();
}

qint32 ZRDMessageCenter::MovePrevious()
{
    m_model.MovePrevious();
    DrawPage();
    return m_model.CurrentPage();
}

qint32 ZRDMessageCenter::MoveFirst()
{
    m_model.MoveFirst();
    DrawPage();
    return m_model.CurrentPage();
}

qint32 ZRDMessageCenter::MoveLast()
{
    m_model.MoveLast();
    DrawPage();
    return m_model.CurrentPage();
}

// --- Drawing --------------------------------------------------------------------

double ZRDMessageCenter::measurePage(qint32 page, int widthPixels, double base, double stopBelow)
{
    const double dpi = m_view->paperSurface().dpiY();
    auto fits = [&](const std::unique_ptr<RecordingSurface> &s) {
        return s && s->deviceSize().width() == std::max(1, widthPixels) && s->dpiY() == dpi;
    };
    std::unique_ptr<RecordingSurface> *surface = fits(m_measure[0]) ? &m_measure[0] : fits(m_measure[1]) ? &m_measure[1] : nullptr;
    if (!surface) {
        // On a miss the surface made last moves to the second slot and the older one is replaced.
        // After widths 400 and 383, a width of 500 leaves 500 and 383.
        std::swap(m_measure[0], m_measure[1]);
        m_measure[0] = std::make_unique<RecordingSurface>(QSizeF(std::max(1, widthPixels), 100), dpi);
        surface = &m_measure[0];
    }
    RecordingSurface &measure = **surface;
    measure.Scale(0, 0, MessageCenterPage::pageWidthUnits, 100 * measure.TwipsPerPixelY());
    return m_page->RenderPage(measure, page, base, false, stopBelow);
}

// The steps build on one another: the page's width depends on whether the bar is needed, the
// picture's height on the height the painting finds, and the links on the click areas the painting
// leaves behind. Before the first show nothing is laid out at all.
void ZRDMessageCenter::DrawPage()
{
    if (!m_shown)
        return;
    HideToolTip();
    const double tpp = twipsPerPixel();
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    const qint32 page = m_model.pageForDrawing();

    double base = m_model.FontSize();
    // A size set by the host is used as it is. Otherwise the size comes from the control's width,
    // and since BaseFontSize gives at least 9, the result is at least 7 points.
    if (base <= 0) {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const float screenWidth = screen ? float(screen->geometry().width() * tpp) : 0.0f;
        base = MessageCenterPage::BaseFontSize(float(w * tpp), screenWidth) - 2;
    }
    m_baseSize = base;
    m_drawnPage = page;

    // Whether the page is taller than the control is measured at the
    // control's width, as far as the control reaches. A taller page goes
    // beside the scroll bar.
    const double controlHeight = h * tpp;
    // With 400 pixels at 15 twips the control holds 6000 twips: a page of exactly 6000 fits
    // without the bar, a taller one scrolls.
    const bool scrolls = measurePage(page, w, base, controlHeight) > controlHeight;
    int pageWidth = w;
    if (scrolls) {
        const int bar = m_scroll->sizeHint().width();
        pageWidth = std::max(1, w - bar);
        m_scroll->setGeometry(pageWidth, 0, w - pageWidth, h);
    }
    m_scroll->setVisible(scrolls);
    m_view->setGeometry(0, 0, pageWidth, h);
    m_view->setScrollOffset(QPoint(0, 0));

    // One pass lays the page out and draws it, on a picture that holds the
    // part in view only and is made taller when the page needs it; below
    // the page the picture shows the background colour.
    auto paint = [this, pageWidth](int paperHeight) {
        const QSize size(pageWidth, paperHeight);
        // Paper of the right size is drawn over in place and the view is told of it. On either
        // road drawPage has to have run when paint returns, because m_pageHeight is read next.
        if (m_view->fixedPaperSize() == size) {
            m_view->drawPage(m_view->paper());
            m_view->paperChanged();
        } else {
            m_view->setFixedPaperSize(size);
        }
    };
    // The height kept from earlier pages is never reduced, so going from a long page to a short
    // one and back at the same width needs no new paper.
    int paperHeight = std::max(m_paperHeight, 2 * h);
    paint(paperHeight);
    const int pagePixels = int(std::ceil(m_pageHeight / tpp));
    // The extra h leaves room for the last scroll position, where the page's end is at the top and
    // the view shows h rows below it. With h 400 and a page of 1000 pixels, a first paper of 800
    // is too short and the page is painted again on 1400.
    if (pagePixels + h > paperHeight) {
        paperHeight = pagePixels + h;
        paint(paperHeight);
    }
    m_paperHeight = paperHeight;

    // The range is the whole page: it scrolls until its end reaches the
    // top, over the background colour below it.
    const QSignalBlocker block(m_scroll);
    m_scroll->setRange(0, scrolls ? pagePixels : 0);
    // Steps are parts of the page, held to what the pane shows.
    ScrollSteps::apply(*m_scroll, int(vb::roundHalfEven(pagePixels * 0.01)), int(vb::roundHalfEven(pagePixels * 0.1)),
                       h);
    m_scroll->setValue(0);

    // The keyboard stays on the link of the same command, else goes to the
    // page's first link.
    const QVector<qint32> shown = links();
    if (!shown.contains(m_focusedLink))
        m_focusedLink = shown.isEmpty() ? 0 : shown.first();
    showLinkFocus(true);
}

void ZRDMessageCenter::scrollChanged(int value)
{
    HideToolTip();
    m_view->setScrollOffset(QPoint(0, value));
    // Passing true would pull the view back to the focused link each time the reader scrolls away
    // from it.
    showLinkFocus(false);
}

// --- The links from the keyboard -------------------------------------------------

QVector<qint32> ZRDMessageCenter::links() const
{
    struct Placed
    {
        qint32 id;
        float top, left;
    };
    QVector<Placed> placed;
    for (const auto &[id, area] : m_page->markup().areas()) {
        if (id < firstCommandId || id > lastCommandId || area.ReadOnly())
            continue;
        ClickArea cell = area;
        // The two corners are not relied on to be in order, so the smaller value of each pair is
        // taken as the top or the left.
        placed.push_back({id, std::min(cell.objUpperLeft()->Y, cell.objLowerRight()->Y),
                          std::min(cell.objUpperLeft()->X, cell.objLowerRight()->X)});
    }
    // Reading order: by line, then from the left. Cells of one line differ
    // in their tops by less than half a line.
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        if (std::abs(a.top - b.top) > 60)
            return a.top < b.top;
        return a.left < b.left;
    });
    QVector<qint32> ids;
    for (const Placed &p : placed)
        ids << p.id;
    return ids;
}

// Both corners go through the paper's scale to pixels, are put in order and widened to whole
// pixels, so 10.2 to 30.6 becomes 10 to 31. An id without an area gives an empty rectangle; a
// negative top means the link starts above the part in view.
QRect ZRDMessageCenter::linkRect(qint32 id) const
{
    const auto &areas = m_page->markup().areas();
    const auto it = areas.find(id);
    if (it == areas.end())
        return QRect();
    ClickArea cell = it->second;
    const ImageSurface &paper = m_view->paperSurface();
    const QPointF a = paper.toDevice(QPointF(cell.objUpperLeft()->X, cell.objUpperLeft()->Y));
    const QPointF b = paper.toDevice(QPointF(cell.objLowerRight()->X, cell.objLowerRight()->Y));
    return QRectF(a, b).normalized().toAlignedRect().translated(-m_view->scrollOffset());
}

QRect ZRDMessageCenter::focusFrameRect() const
{
    return m_focusFrame->isVisible() ? m_focusFrame->geometry().translated(m_view->pos()) : QRect();
}

void ZRDMessageCenter::showLinkFocus(bool scrollIntoView)
{
    if (!hasFocus() || m_focusedLink == 0 || !m_shown) {
        m_focusFrame->hide();
        return;
    }
    QRect cell = linkRect(m_focusedLink);
    if (cell.isEmpty()) {
        m_focusFrame->hide();
        return;
    }
    // A link below or above the part in view is scrolled to.
    if (scrollIntoView && m_scroll->isVisible() && (cell.top() < 0 || cell.bottom() >= m_view->height())) {
        // The target leaves equal space above and below the link. From value 200, a link 20 high
        // at 500 in a view of 400 gives 200 + 500 - 190 = 510. The clamp holds it to the bar's
        // range near either end of the page.
        const int target = m_scroll->value() + cell.top() - std::max(0, (m_view->height() - cell.height()) / 2);
        m_scroll->setValue(std::clamp(target, m_scroll->minimum(), m_scroll->maximum()));
        // linkRect takes off the view's scroll offset, so the rectangle read earlier no longer
        // holds once that offset has moved.
        cell = linkRect(m_focusedLink);
    }
    m_focusFrame->setGeometry(cell.adjusted(-1, -1, 1, 2));
    m_focusFrame->show();
    m_focusFrame->raise();
    m_focusFrame->update();
}

void ZRDMessageCenter::focusInEvent(QFocusEvent *event)
{
    const QVector<qint32> shown = links();
    // Tab comes in at the first link, Shift+Tab at the last; any other road
    // keeps the link the keyboard was on.
    if (!shown.isEmpty()) {
        if (event->reason() == Qt::TabFocusReason)
            m_focusedLink = shown.first();
        else if (event->reason() == Qt::BacktabFocusReason)
            m_focusedLink = shown.last();
        else if (!shown.contains(m_focusedLink))
            m_focusedLink = shown.first();
    } else {
        m_focusedLink = 0;
    }
    QWidget::focusInEvent(event);
    showLinkFocus(true);
}

bool ZRDMessageCenter::focusNextPrevChild(bool next)
{
    // Tab steps through the links, and out of the control past the last.
    if (hasFocus()) {
        const QVector<qint32> shown = links();
        const int at = int(shown.indexOf(m_focusedLink));
        // A focused link that is not on the page gives -1 and so leaves the control. With three
        // links, Tab from the last gives 3 and Shift+Tab from the first gives -1; both fall
        // through to QWidget.
        const int to = at < 0 ? -1 : at + (next ? 1 : -1);
        if (to >= 0 && to < shown.size()) {
            HideToolTip();
            m_focusedLink = shown[to];
            showLinkFocus(true);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void ZRDMessageCenter::keyPressEvent(QKeyEvent *event)
{
    // Shift and the keypad flag are not tested, so Enter on the number pad counts as plain.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && m_focusedLink != 0 && links().contains(m_focusedLink)
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        HideToolTip();
        event->accept();
        emit Action(m_model.CurrentPage(), m_focusedLink);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZRDMessageCenter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Before the first show DrawPage returns early, so the view gets its size here; afterwards
    // DrawPage narrows it again when the bar is needed.
    m_view->setGeometry(0, 0, std::max(0, width()), std::max(0, height()));
    m_view->raise();
    DrawPage();
}

void ZRDMessageCenter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows keep the picture and the scroll position. The flag has to be set before
    // DrawPage, which does nothing without it.
    if (m_shown)
        return;
    m_shown = true;
    DrawPage();
}

// --- Pointer, keys and menu --------------------------------------------------------

void ZRDMessageCenter::HandleMouseDown(int button, float x, float y)
{
    HideToolTip();
    const MessageCenterModel::PageItem &item = m_model.pageItem();
    if (button == 2) {
        m_menu->clear();
        QAction *whatsThis = m_menu->addAction(m_model.loadString(textWhatsThis, QStringLiteral("What's This?")));
        whatsThis->setData(menuWhatsThis);
        m_menuOpen = true;
        m_menu->popup(QCursor::pos());
        return;
    }
    if (button != 1)
        return;
    // The click that only closed a menu does nothing else.
    if (m_menuOpen) {
        m_menuOpen = false;
        return;
    }
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (item.enumObject >= firstCommandId && item.enumObject <= lastCommandId)
        emit Action(m_model.CurrentPage(), item.enumObject);
}

void ZRDMessageCenter::DoMenuCommand(qint32 command)
{
    m_menuOpen = false;
    const MessageCenterModel::PageItem &item = m_model.pageItem();
    if (command == menuWhatsThis) {
        ShowToolTip(m_model.strWhatThis(item.enumObject), MessageCenterModel::WhatsThisHelpID(item.enumObject),
                    item.objLocation.X, item.objLocation.Y);
    } else if (command == menuAssistant) {
        emit Assistant(item.enumObject, false, 0, item.vntValue);
    }
}

// F1 is reported on release, whichever link has the keyboard, and the release of any key closes
// the tip box first.
void ZRDMessageCenter::keyReleaseEvent(QKeyEvent *event)
{
    HideToolTip();
    if (event->key() == Qt::Key_F1) {
        emit Action(m_model.CurrentPage(), idHelp);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ZRDMessageCenter::focusOutEvent(QFocusEvent *event)
{
    HideToolTip();
    m_focusFrame->hide();
    QWidget::focusOutEvent(event);
}

// --- The tip box -----------------------------------------------------------------

void ZRDMessageCenter::ShowToolTip(const QString &text, qint32 helpId, float x, float y)
{
    const std::optional<QCursor> cursor =
        m_model.localizer() ? m_model.localizer()->LoadPicture(pictureLinkPointer, Localizer::PictureKind::Cursor)
                            : std::nullopt;
    m_tip->setLinkCursor(cursor ? *cursor : QCursor(Qt::PointingHandCursor));
    // The item's place on the control: page units across, twips down less
    // the part scrolled away.
    const double tpp = twipsPerPixel();
    // Across, a view of 608 pixels has 608 / 7.6 = 80 pixels to the unit, so x 1.5 lands at 120.
    // Down, 3000 twips at 15 per pixel are 200, and a scroll offset of 50 makes that 150.
    const double unitsToPixels = m_view->width() / MessageCenterPage::pageWidthUnits;
    const QPoint item(int(std::lround(x * unitsToPixels)), int(std::lround(y / tpp)) - m_view->scrollOffset().y());
    m_tip->showTip(text, helpId, m_model.loadString(textMoreHelp, QStringLiteral("more help")), item, tpp);
}

void ZRDMessageCenter::HideToolTip()
{
    if (m_tip && !m_tip->isHidden())
        m_tip->hide();
}
