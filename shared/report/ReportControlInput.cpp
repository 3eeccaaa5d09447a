// The report control's interaction: the item under the pointer, the
// right-click menu and its commands, the what's-this tip, the keys and the
// alert circle of one item.

#include "ReportControl.h"

#include "ClassicKeys.h"
#include "ReportSurfaceView.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// White doubles as the mark for no shading, so a grid whose shade is set to white counts as
// unshaded and is offered as such in the menu.
constexpr qint32 NoShade = 0xFFFFFF;
// The shade the Show Shading command brings back when no colour was put
// aside: a light grey that leaves the values readable.
constexpr qint32 FallbackShade = 0xE0E0E0;

} // namespace

// Gives 0, which is no item, when no area is held. After a right press on empty space the held
// area carries the general id, so that id comes back instead of 0 until the pointer moves.
int ReportControl::pointerItem() const
{
    return m_pointerArea ? m_pointerArea->enumObject() : 0;
}

// Refreshes what the menu commands later rely on: the last position, the area under the pointer
// and the band. The host hears of the move before these are updated.
void ReportControl::pointerMoved(int button, int shift, float x, float y)
{
    m_view->unsetCursor();
    emit MouseMove(button, shift, x, y);
    m_lastPointer = QPointF(x, y);
    m_pointerArea = m_draw.GetCurrentDataObject(x, y);
    // An item whose id lies in neither the header nor the grid range also gives -1, and its band
    // is then found by position.
    int section = m_pointerArea ? m_draw.GetSectionByDataItemID(m_pointerArea->enumObject()) : -1;
    if (section == -1) {
        // Bands count from 1 and their edges belong to them, so on a shared edge the lower band
        // number wins.
        for (int i = 1; i <= int(m_bands.size()); ++i) {
            const ReportBand *b = band(i);
            if (x >= b->X1 && x <= b->X2 && y >= b->Y1 && y <= b->Y2) {
                section = i;
                break;
            }
        }
    }
    // Between bands the previous band is kept, so m_pointerBand names the last band touched and
    // not necessarily one under the pointer.
    if (section != -1)
        m_pointerBand = section;
}

void ReportControl::mouseMoveEvent(QMouseEvent *event)
{
    // Over the control's own background (outside the surface) no item lies
    // under the pointer: the host hears of the move once, and the next
    // right press acts on empty space.
    const double tpp = twipsPerPixelX();
    // Left counts 1 and right 2, so both held together give 3.
    const int button = (event->buttons() & Qt::LeftButton ? 1 : 0) | (event->buttons() & Qt::RightButton ? 2 : 0);
    emit MouseMove(button, ClassicKeys::vbShift(event->modifiers()), float(event->position().x() * tpp),
                   float(event->position().y() * tpp));
    m_pointerArea.reset();
    QWidget::mouseMoveEvent(event);
}

// A left press looks up the area anew, while a right press works on the area found by the last
// move. Other buttons do no more than close the tip and note the position.
void ReportControl::pointerPressed(int button, int shift, float x, float y)
{
    closeToolTip();
    m_lastPointer = QPointF(x, y);
    if (button == 1) {
        // Without an area the press is first handled as a move, so that the band is brought up to
        // date and the host gets its MouseMove.
        if (!m_pointerArea)
            pointerMoved(button, shift, x, y);
        m_pointerArea = m_draw.GetCurrentDataObject(x, y);
        return;
    }
    if (button != 2)
        return;
    if (!m_pointerArea) {
        auto empty = std::make_shared<ClickArea>();
        empty->Save(x, y, 0, 0, QString(), true, m_settings.draw.generalId, 0, 0);
        m_pointerArea = std::move(empty);
    }
    SetPopUpMenu(m_pointerArea->enumObject());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuRightClick"));
    mdlMenu::fillMenu(&menu, m_popup);
    // The surface gives positions on the whole paper, so the scroll offset is taken off before
    // mapping to the screen.
    const QPoint at = m_view->mapToGlobal(m_view->paperSurface().toDevice(x, y).toPoint() - m_view->scrollOffset());
    // With no execMenu set, no menu opens and no command runs. The caption travels with the
    // command id because a listed value is stored by its text.
    if (QAction *chosen = execMenu ? execMenu(&menu, at) : nullptr)
        DoMenuCommand(chosen->data().toInt(), chosen->text());
}

// Rebuilds m_popup for each right press. Entries at the top depend on the user mode, those at the
// bottom on the item, and the separator must be added before the other bottom entries to stand
// above them.
void ReportControl::SetPopUpMenu(int item)
{
    mdlMenu::ClearMenu(m_popup);
    bool somethingAbove = false;
    if (m_props.userMode == 1) {
        mdlMenu::AddItem(text(zrdShowHeader), zrdShowHeader, m_popup.mnuItem, m_props.showHeader, false);
        mdlMenu::AddItem(QStringLiteral("Show Shading"), zrdShowShading, m_popup.mnuItem,
                         m_props.gridShadeColor != NoShade, false);
        somethingAbove = true;
    }
    const ReportBand *pointerBand = band(m_pointerBand);
    if (item == 1 && pointerBand && pointerBand->Enabled && m_pointerArea && !m_pointerArea->ReadOnly())
        somethingAbove = true;
    if (somethingAbove)
        mdlMenu::AddItemBottom(text(zrdSeparator, QStringLiteral("-")), zrdSeparator, m_popup.mnuItemBottom, false);
    if (m_draw.IsDataCircled(item))
        mdlMenu::AddItemBottom(text(zrdAssistant), zrdAssistant, m_popup.mnuItemBottom, false);
    mdlMenu::AddItemBottom(text(zrdWhatsThis), zrdWhatsThis, m_popup.mnuItemBottom, false);
}

// Commands with a case of their own act on the whole report or on the tip and return. Any other
// command id is taken as a new value for the item, so a new menu command needs its own case or its
// caption is written into the report.
void ReportControl::DoMenuCommand(int command, const QString &caption)
{
    const int item = m_pointerArea ? m_pointerArea->enumObject() : m_settings.draw.generalId;
    switch (command) {
    case zrdShowHeader:
        m_props.showHeader = !m_props.showHeader;
        Draw();
        return;
    case zrdShowShading:
        // Switching off puts the shade aside and switching on brings it back: 0xC0C0C0 becomes
        // 0xFFFFFF on the first command and 0xC0C0C0 again on the second. m_tempShadeSet tells
        // whether a shade was ever put aside.
        if (m_props.gridShadeColor == NoShade) {
            m_props.gridShadeColor = m_tempShadeSet ? m_tempShadeColor : FallbackShade;
        } else {
            m_tempShadeColor = m_props.gridShadeColor;
            m_tempShadeSet = true;
            m_props.gridShadeColor = NoShade;
        }
        Draw();
        return;
    case zrdShowHighlight:
        m_draw.blnShowHighlight = !m_draw.blnShowHighlight;
        Draw();
        return;
    case zrdAssistant:
        emit Assistant(item, assistantMessage(item));
        return;
    case zrdDefine:
    case zrdSeparator:
        return;
    case zrdFraction:
        setFractionPrice(!FractionPrice());
        return;
    case zrdWhatsThis:
        showWhatsThis(item);
        return;
    default:
        break;
    }
    // Emptying an item or choosing one of its listed values redraws the
    // item's band alone.
    if (item < 0 || item >= m_values.size())
        return;
    m_values[item] = command == zrdClear ? ReportValue::fromText(QString()) : ReportValue::fromText(caption);
    // The bands paint from the draw state's array, so it must have the new value before the band
    // is drawn.
    m_draw.vntData = m_values;
    // Before the control is ready only the value is stored.
    if (ReportBand *b = band(m_pointerBand); b && m_ready) {
        m_draw.surface = &m_view->paper();
        b->Draw(true);
        m_view->paperChanged();
    }
}

void ReportControl::CircleData(int item, bool blnCircle)
{
    // The flag has to be set first, because DrawCircle paints nothing for an item whose flag is
    // off. For the general id every flag changes but nothing is painted here.
    m_draw.CircleData(item, blnCircle);
    if (item == m_settings.draw.generalId || !m_ready || !m_draw.blnShowCircles)
        return;
    const int section = m_draw.GetSectionByDataItemID(item);
    const ReportBand *b = band(section);
    if (!b)
        return;
    m_draw.surface = &m_view->paper();
    m_draw.DrawCircle(item, b->Enabled);
    m_view->paperChanged();
}

// --- The what's-this tip ------------------------------------------------------------------

void ReportControl::showWhatsThis(int item)
{
    closeToolTip();
    // The block is remembered beyond this call, since a click on the link asks for help on it. Its
    // text has the id 1000 higher: block 5 reads text 1005, or shows "Resource ID: 1005" if the
    // table has none.
    m_tipBlock = blockIdOf(item);
    const int textId = m_tipBlock + 1000;
    m_tipText->setText(text(textId, QStringLiteral("Resource ID: %1").arg(textId)));
    QString link = m_settings.moreHelpCaptionId > 0 ? text(m_settings.moreHelpCaptionId) : QString();
    if (link.isEmpty())
        link = QStringLiteral("more help");
    m_tipLink->setText(link);
    // The item's rectangle in twips. It serves only a tip placed on the surface; the other kind
    // goes by the last pointer position.
    m_tipArea = m_pointerArea ? QRectF(QPointF(m_pointerArea->objUpperLeft()->X, m_pointerArea->objUpperLeft()->Y),
                                       QPointF(m_pointerArea->objLowerRight()->X, m_pointerArea->objLowerRight()->Y))
                              : QRectF();
    placeTip(m_tipArea);
    m_tip->show();
    m_tip->raise();
}

// Sizes the two labels first, then the box around them, then finds its place, as each step needs
// the sizes from the one before. Distances given in twips are turned into pixels; at 15 twips a
// pixel, px(600) is 40.
void ReportControl::placeTip(const QRectF &area)
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    auto px = [&](double twips) { return int(std::lround(twips / tppX)); };
    auto py = [&](double twips) { return int(std::lround(twips / tppY)); };
    m_tipText->setWordWrap(false);
    m_tipText->adjustSize();
    if (m_settings.tipOnSurface) {
        // At most a share of the control's width; wider texts wrap.
        const double ratio = controlWidthTwips() < screenWidthTwips(twipsPerPixelX()) / 3 ? 1.2 : 1.3;
        const int maxWidth = std::max(px(600), int((width() / ratio) - m_vbar->sizeHint().width()));
        if (m_tipText->width() > maxWidth) {
            m_tipText->setWordWrap(true);
            m_tipText->setFixedWidth(maxWidth);
            m_tipText->adjustSize();
        }
    }
    m_tipLink->adjustSize();
    if (m_tipText->width() < m_tipLink->width())
        m_tipText->resize(int(1.5 * m_tipLink->width()), m_tipText->height());
    m_tipText->move(px(100), py(100));
    // The link is placed twice: its height position is needed for the box size, and only the
    // finished box width allows it to be set against the right edge.
    m_tipLink->move(0, m_tipText->y() + m_tipText->height() + py(100));
    const QSize box(m_tipText->width() + px(200), m_tipLink->y() + m_tipLink->height() + py(200));
    m_tipLink->move(box.width() - m_tipLink->width() - px(100), m_tipLink->y());
    m_tip->resize(box);

    QPoint at;
    if (m_settings.tipOnSurface) {
        // Above the item's lower right corner, or below it near the top of
        // what shows; never left of the surface.
        const QPointF corner = m_view->paperSurface().toDevice(area.right(), area.bottom()) -
                               QPointF(m_view->scrollOffset());
        // One text line of clearance, taken as 240 twips while no text height is known.
        const int th = py(m_textHeight > 0 ? m_textHeight : 240);
        int x = int(corner.x()) - box.width();
        int y = int(corner.y()) - box.height() - th;
        if (x < px(90))
            x = px(90);
        // With the corner at 100, a box 120 high and a line of 16, y would be -36, so the tip goes
        // to 108, half a line below the corner.
        if (y < 0)
            y = int(corner.y()) + th / 2;
        at = QPoint(x, y);
    } else {
        // At the pointer, 50 twips clear of the scroll bars.
        const QPointF anchor = m_view->mapTo(
            this, m_view->paperSurface().toDevice(m_lastPointer).toPoint() - m_view->scrollOffset());
        at = anchor.toPoint();
        if (at.x() + box.width() > m_vbar->x())
            at.setX(m_vbar->x() - box.width() - px(50));
        // Without a viewport the horizontal bar does not bound the tip, so the control's own
        // height does.
        const int barTop = m_settings.viewport ? m_hbar->y() : height();
        if (at.y() + box.height() > barTop)
            at.setY(barTop - box.height() - py(50));
        // Comes after the scroll bar corrections, so a box larger than the control keeps its upper
        // left corner in sight.
        at.setX(std::max(0, at.x()));
        at.setY(std::max(0, at.y()));
    }
    m_tip->move(at);
}

void ReportControl::closeToolTip()
{
    if (m_tip && m_tip->isVisible())
        m_tip->hide();
}

bool ReportControl::toolTipVisible() const
{
    return m_tip && m_tip->isVisible();
}

// Hiding the tip leaves its text, so this still gives the last text shown after the tip has
// closed.
QString ReportControl::toolTipText() const
{
    return m_tipText ? m_tipText->text() : QString();
}

bool ReportControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tipLink && event->type() == QEvent::MouseButtonRelease) {
        // Closing only hides the tip, so m_tipBlock still names the block whose help is wanted.
        closeToolTip();
        emit MoreHelp(moreHelpIdOf(m_tipBlock));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ReportControl::focusOutEvent(QFocusEvent *event)
{
    // The tip lives as long as the report has the focus, whether it is drawn
    // on the surface or stands in a box of its own: a click elsewhere closes
    // it, and nothing is raised.
    closeToolTip();
    QWidget::focusOutEvent(event);
}

// --- Keys --------------------------------------------------------------------------------

void ReportControl::UserControl_KeyDown(int &keyCode, int)
{
    using namespace ClassicKeys;
    closeToolTip();
    if (keyCode == KeyF1) {
        emit MoreHelp(m_settings.helpKeyId);
        return;
    }
    // The classic codes run without a gap from End (35) through Home, Left, Up and Right to Down
    // (40), which lets one range test cover them. Page Up and Page Down lie below it and are left
    // alone.
    const bool navigation = keyCode >= KeyEnd && keyCode <= KeyDown;
    if (!navigation)
        return;
    QScrollBar *v = m_vbar;
    QScrollBar *h = m_hbar;
    if (!m_settings.viewport) {
        // Everything fits: the navigation keys have nothing to move.
        if (!v->isVisible()) {
            // The code is passed by reference, and 0 tells the caller that the key is used up.
            keyCode = 0;
            return;
        }
        if (keyCode == KeyLeft || keyCode == KeyRight)
            return;
    }
    auto down = [](QScrollBar *bar) {
        bar->setValue(bar->value() + bar->singleStep() > bar->maximum() ? bar->maximum()
                                                                         : bar->value() + bar->singleStep());
    };
    auto up = [](QScrollBar *bar) {
        bar->setValue(bar->value() - bar->singleStep() < bar->minimum() ? bar->minimum()
                                                                         : bar->value() - bar->singleStep());
    };
    switch (keyCode) {
    case KeyDown: down(v); break;
    case KeyUp: up(v); break;
    case KeyRight: down(h); break;
    case KeyLeft: up(h); break;
    case KeyHome:
        v->setValue(v->minimum());
        if (m_settings.viewport)
            h->setValue(h->minimum());
        break;
    case KeyEnd:
        v->setValue(v->maximum());
        if (m_settings.viewport)
            h->setValue(h->maximum());
        break;
    default: break;
    }
}

void ReportControl::keyPressEvent(QKeyEvent *event)
{
    int code = ClassicKeys::vbKeyCode(event->key());
    // A key without a classic code goes to the base class and may reach the parent widget. Every
    // other key is accepted here, even when it moves nothing.
    if (code == 0) {
        closeToolTip();
        QWidget::keyPressEvent(event);
        return;
    }
    UserControl_KeyDown(code, ClassicKeys::vbShift(event->modifiers()));
    event->accept();
}

// Treats a wheel turn as one press of Down (40) or Up (38), so it closes the tip and moves one
// step however large the angle is.
bool ReportControl::wheelTurned(int angleDelta)
{
    int key = angleDelta < 0 ? 40 : 38;
    UserControl_KeyDown(key, 0);
    return true;
}
