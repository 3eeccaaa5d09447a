// The summary report's pointer, keys, right-click menu and what's-this tip.

#include "ZRDDOLMReportControl.h"

#include "ReportSurfaceView.h"
#include "WhatsThisTip.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace dolmreport {

namespace {

// The id the general area of a right click carries (no cell of a row).
constexpr int generalArea = 0;

// Gives the number that UserControl_KeyDown switches on: Key_Down becomes 40, Key_Home 36. A
// result of 0 means the report has no use for the key, and keyPressEvent then passes the event on
// to QWidget, so a new key needs an entry here and a case there.
int classicKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_F1: return 112;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

} // namespace

// Splits the id of the area last hit into its cell and row. The result is empty while no area is
// held. The general area's id bypasses the two decoders and counts as row 0, so a caller that
// needs a real row has to check for it separately, as pointerDoubleClicked does.
std::optional<std::pair<int, int>> ZRDDOLMReport::currentCell() const
{
    if (!m_currentArea)
        return std::nullopt;
    const int id = m_currentArea->enumObject();
    if (id == generalArea)
        return std::pair{cloGeneral, 0};
    return std::pair{cellOfItem(id), rowOfItem(id)};
}

void ZRDDOLMReport::pointerMoved(int button, int shift, float x, float y)
{
    m_view->unsetCursor();
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    // The tip is placed in pixels of the visible part: with 15 twips to a pixel, an x of 3000 and
    // the bar at 1500 give pixel 100.
    m_tipPosition = QPointF((x - m_hbar->value()) / tppX, (y - m_vbar->value()) / tppY);
    // A slot of MouseMove may delete the report; the pointer then turns null, and the hit test
    // below must not touch its members.
    QPointer<ZRDDOLMReport> self(this);
    emit MouseMove(button, shift, x, y);
    if (!self)
        return;
    m_currentArea = m_draw->GetCurrentDataObject(x, y);
}

void ZRDDOLMReport::pointerPressed(int button, int shift, float x, float y)
{
    closeToolTip();
    if (button == 1) {
        if (!m_currentArea) {
            QPointer<ZRDDOLMReport> self(this);
            pointerMoved(button, shift, x, y);
            if (!self)
                return;
        }
        m_currentArea = m_draw->GetCurrentDataObject(x, y);
        if (m_props.showSectionOutline)
            applyOutline(m_draw->CurrentHighlightSection, true);
        return;
    }
    if (button != 2)
        return;
    // A right press runs no hit test of its own but uses the area left by the last move or press.
    // With none held, a general one is made, so that currentCell() has a value to unpack below.
    if (!m_currentArea) {
        auto general = std::make_shared<ClickArea>();
        general->Save(x, y, 0, 0, QVariant(), true, generalArea, 0, 0);
        m_currentArea = general;
    }
    const auto [cell, row] = *currentCell();
    SetPopUpMenu(cell, row);
    QMenu menu(this);
    mdlMenu::fillMenu(&menu, m_popup);
    QPointer<ZRDDOLMReport> self(this);
    QAction *chosen = execMenu ? execMenu(&menu, QCursor::pos()) : nullptr;
    if (!self || !chosen)
        return;
    DoMenuCommand(chosen->data().toInt());
}

bool ZRDDOLMReport::pointerDoubleClicked()
{
    closeToolTip();
    const auto cell = currentCell();
    // currentCell() gives the general area row 0, so without the second test a double click off
    // the rows would open the first company.
    if (!cell || m_currentArea->enumObject() == generalArea)
        return true;
    // Rows count from 0 here but from 1 in the signal: the first row sends 1.
    emit OpenCompany(cell->second + 1);
    return true;
}

bool ZRDDOLMReport::wheelTurned(int angleDelta)
{
    // Just the sign of the delta counts: -120 and -360 both move the vertical bar one single step
    // down.
    int key = angleDelta < 0 ? 40 : 38;
    UserControl_KeyDown(key, 0);
    return true;
}

void ZRDDOLMReport::SetPopUpMenu(int cell, int row)
{
    DOLMReportModel::MenuState state;
    state.userMode = m_props.userMode;
    state.showHeader = m_props.showHeader;
    state.gridShadeColor = m_props.gridShadeColor;
    m_model.SetPopUpMenu(m_popup, cell, row, state, m_strings);
}

void ZRDDOLMReport::DoMenuCommand(int command)
{
    const auto cell = currentCell();
    switch (static_cast<MenuItems>(command)) {
    case MenuItems::zrdShowHeader:
        // Changed for this view only: the stored properties keep their value.
        m_props.showHeader = !m_props.showHeader;
        Draw();
        return;
    case MenuItems::zrdShowShading:
        // 0xFFFFFF stands for shading off, so the command swaps between it and m_tempShadeColor.
        m_props.gridShadeColor = m_props.gridShadeColor == 0xFFFFFF ? m_tempShadeColor : 0xFFFFFF;
        Draw();
        return;
    case MenuItems::zrdAssistant: {
        if (!cell)
            return;
        const QString message = m_model.AssistantMessage(cell->first, cell->second, m_strings);
        if (!message.isEmpty())
            emit Assistant(cell->first, cell->second, message);
        return;
    }
    case MenuItems::zrdWhatsThis:
        if (cell)
            showWhatsThis(cell->first);
        return;
    case MenuItems::zrdRefresh: {
        // The host answers by handing the companies over again and drawing,
        // inside this call: nothing of the old rows is used afterwards.
        if (!m_model.hasRows())
            return;
        const QVector<qint32> ids = m_model.RefreshIds();
        emit Refresh(ids);
        return;
    }
    default:
        return;
    }
}

void ZRDDOLMReport::showWhatsThis(int cell)
{
    closeToolTip();
    // For cell 5 the tip asks for text 1005, with "Resource ID: 1005" as the fallback, and for
    // help id 22605. At 15 twips to a pixel the 3400 twips of width come to 227 pixels.
    const int textId = cell + 1000;
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    m_tip->setContent(text(textId, QStringLiteral("Resource ID: %1").arg(textId)), text(60), cell + 22600,
                      int(std::lround(3400 / tppX)));
    // Clear of the scroll bars by 50 twips.
    const int rightMargin = (m_vbar->isHidden() ? 0 : m_vbar->width()) + int(std::lround(50 / tppX));
    const int bottomMargin = m_hbar->height() + int(std::lround(50 / tppY));
    m_tip->showAt(m_tipPosition.toPoint(), rightMargin, bottomMargin);
}

void ZRDDOLMReport::closeToolTip()
{
    if (m_tip)
        m_tip->hide();
}

bool ZRDDOLMReport::toolTipVisible() const
{
    return m_tip && !m_tip->isHidden();
}

QString ZRDDOLMReport::toolTipText() const
{
    return m_tip ? m_tip->text() : QString();
}

// Key presses and wheel steps both end here. The vertical bar moves by its single step, the
// horizontal one to the stop that nextStepStop gives; an unlisted number scrolls nothing but still
// closes the tip.
void ZRDDOLMReport::UserControl_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift);
    closeToolTip();
    auto step = [this](QScrollBar *bar, int direction) {
        setBarValue(bar, bar->value() + direction * bar->singleStep());
    };
    switch (keyCode) {
    case 112: emit MoreHelp(22600); break;
    case 40: step(m_vbar, 1); break;
    case 38: step(m_vbar, -1); break;
    case 39: setBarValue(m_hbar, nextStepStop(m_hbar->value(), 1)); break;
    case 37: setBarValue(m_hbar, nextStepStop(m_hbar->value(), -1)); break;
    case 36:
        setBarValue(m_vbar, m_vbar->minimum());
        setBarValue(m_hbar, m_hbar->minimum());
        break;
    case 35:
        setBarValue(m_vbar, m_vbar->maximum());
        setBarValue(m_hbar, m_hbar->maximum());
        break;
    default: return;
    }
}

void ZRDDOLMReport::keyPressEvent(QKeyEvent *event)
{
    int code = classicKey(event->key());
    if (!code) {
        closeToolTip();
        QWidget::keyPressEvent(event);
        return;
    }
    UserControl_KeyDown(code, 0);
    event->accept();
}

void ZRDDOLMReport::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The tip's own link takes no focus; anything else closes it.
    if (!m_tip->isAncestorOf(QApplication::focusWidget()))
        closeToolTip();
}

} // namespace dolmreport
