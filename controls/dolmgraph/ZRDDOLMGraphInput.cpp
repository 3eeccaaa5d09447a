// The review graphs' pointer, keys, right-click menu and what's-this tip.

#include "ZRDDOLMGraph.h"

#include "DOLMGraphSurface.h"
#include "WhatsThisTip.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

#include <cmath>

namespace dolmgraph {

int ZRDDOLMGraph::currentItem() const
{
    return m_currentArea ? m_currentArea->enumObject() : 0;
}

QString ZRDDOLMGraph::pointerText() const
{
    return m_view->toolTip();
}

// Finds the item under the pointer first and takes its section from the id. Only when that gives
// none are the five bands' rectangles tested, edges included. pointerPressed and SetPopUpMenu work
// from the item and section left here.
void ZRDDOLMGraph::pointerMoved(int button, int shift, float x, float y)
{
    m_view->unsetCursor();
    // A MouseMove handler may delete this control, so no member may be touched after the emit
    // until the guard has been checked.
    QPointer<ZRDDOLMGraph> self(this);
    emit MouseMove(button, shift, x, y);
    if (!self)
        return;
    m_currentArea = m_draw.GetCurrentDataObject(x, y);
    int section = m_currentArea ? GetSectionByDataItemID(m_currentArea->enumObject()) : csSectionInvalid;
    if (section == csSectionInvalid) {
        section = csSectionInvalid;
        for (int s = 1; s <= 5; ++s) {
            const ReportBand *b = band(s);
            if (b && b->X1 <= x && x <= b->X2 && b->Y1 <= y && y <= b->Y2) {
                section = s;
                break;
            }
        }
    }
    // Outside every band the last valid section is kept, so m_pointerSection can name a band the
    // pointer has already left.
    if (section != csSectionInvalid)
        m_pointerSection = section;
    const QString value = m_currentArea ? m_currentArea->vntValue().toString().trimmed() : QString();
    // Over no item the value is empty, which clears the previous item's tooltip.
    m_view->setToolTip(value);
}

void ZRDDOLMGraph::pointerPressed(int button, int shift, float x, float y)
{
    HideToolTip();
    if (button == 1) {
        if (!m_currentArea) {
            QPointer<ZRDDOLMGraph> self(this);
            pointerMoved(button, shift, x, y);
            if (!self)
                return;
        }
        m_currentArea = m_draw.GetCurrentDataObject(x, y);
        return;
    }
    if (button != 2)
        return;
    if (!m_currentArea) {
        auto general = std::make_shared<ClickArea>();
        general->Save(x, y, 0, 0, QVariant(), true, cloGeneral, 0, 0);
        m_currentArea = general;
    }
    SetPopUpMenu(m_currentArea->enumObject());
    QMenu menu(this);
    mdlMenu::fillMenu(&menu, m_popup);
    QPointer<ZRDDOLMGraph> self(this);
    QAction *chosen = execMenu ? execMenu(&menu, QCursor::pos()) : nullptr;
    if (!self || !chosen)
        return;
    DoMenuCommand(chosen->data().toInt());
}

void ZRDDOLMGraph::SetPopUpMenu(int item)
{
    mdlMenu::ClearMenu(m_popup);
    mdlMenu::AddItemBottom(text(55), int(MenuItems::zrdShowHeader), m_popup.mnuItemBottom, m_showHeader);
    const ReportBand *b = band(m_pointerSection);
    // Reset Scale needs both an enabled band under the pointer and an item id from the graphs'
    // range; header items and cloGeneral don't get it.
    if (b && b->Enabled && item >= 100 && item <= cloPart4z3)
        mdlMenu::AddItemBottom(text(52), int(MenuItems::zrdResetScale), m_popup.mnuItemBottom, false);
    if (m_draw.IsDataCircled(item))
        mdlMenu::AddItemBottom(text(54), int(MenuItems::zrdAssistant), m_popup.mnuItemBottom, false);
    mdlMenu::AddItemBottom(text(50), int(MenuItems::zrdWhatsThis), m_popup.mnuItemBottom, false);
}

void ZRDDOLMGraph::DoMenuCommand(int command)
{
    const int item = currentItem();
    switch (static_cast<MenuItems>(command)) {
    case MenuItems::zrdShowHeader:
        m_showHeader = !m_showHeader;
        Draw();
        return;
    case MenuItems::zrdAssistant:
        if (m_company)
            emit Assistant(item, true, GetColor(m_draw, idCircleColor, true), 0.0);
        return;
    case MenuItems::zrdResetScale: {
        const int section = GetSectionByDataItemID(item);
        if (section < csSection1 || section > csSection4)
            return;
        // Graph sections start at 2 while the array starts at 0: item 357 lies in section 3 and so
        // reaches m_graphs[1], the second graph.
        GraphData &data = m_graphs[size_t(section - 2)].data;
        // Fits to both series together: a high of 0.37 and a low of -0.12 give 50 and -20. The old
        // bounds must still be in place for the comparison below, so they are overwritten only
        // afterwards.
        const ScalePair fitted = FitScaleFactors(data.vntQChangeData, data.vntM4QData);
        // The user changed the scale when the fit differs from what showed.
        if (fitted.nMin != data.nMinScaleFactor || fitted.nMax != data.nMaxScaleFactor)
            m_isDirty = true;
        data.nMinScaleFactor = fitted.nMin;
        data.nMaxScaleFactor = fitted.nMax;
        Draw();
        return;
    }
    case MenuItems::zrdWhatsThis:
        if (m_currentArea)
            showWhatsThis(item, m_currentArea->objLowerRight()->X, m_currentArea->objLowerRight()->Y);
        return;
    default:
        // Any other command id just redraws the band last pointed at, not the whole page.
        if (ReportBand *b = band(m_pointerSection); b && m_ready) {
            prepareState(m_view->paper(), false, width() * twipsPerPixelX());
            b->Draw(true);
            m_view->paperChanged();
        }
        return;
    }
}

void ZRDDOLMGraph::showWhatsThis(int item, float x, float y)
{
    const int textId = whatsThisTextId(item);
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    // At most 1/1.2 of a narrow control's width (one under a third of the
    // screen), else 1/1.3 of it.
    const bool narrow = width() * tppX < screenWidthTwips() / 3;
    const int maxWidth = int(width() / (narrow ? 1.2 : 1.3));
    m_tip->setContent(text(textId, QStringLiteral("Resource ID: %1").arg(textId)), text(60), textId, maxWidth);
    // x and y are page twips, while the tip is placed in pixels. It goes up and left of the
    // corner: corner (300, 200), tip 180 by 80 and line height 16 give left 120, top 104.
    const QPointF corner = m_view->paperSurface().toDevice(x, y);
    const int lineHeight = int(std::lround(m_view->paperSurface().TextHeight(QStringLiteral("A")) / tppY));
    int left = int(corner.x()) - m_tip->width();
    int top = int(corner.y()) - m_tip->height() - lineHeight;
    const int margin = int(std::lround(90 / tppX));
    if (left < margin)
        left = margin;
    // No room above: with the corner at y 60 the same tip would start at -36, so it opens half a
    // line below, at 68.
    if (top < 0)
        top = int(corner.y()) + lineHeight / 2;
    // The scale bars stay hidden while the tip is up; HideToolTip brings them back.
    for (int i = 0; i < graphCount; ++i) {
        m_upper[size_t(i)]->hide();
        m_lower[size_t(i)]->hide();
    }
    m_tip->showAt(QPoint(left, top));
}

void ZRDDOLMGraph::HideToolTip()
{
    if (m_tip)
        m_tip->hide();
    // Bars reappear only once there is a company and the control is armed, so calling this with no
    // tip showing is harmless to an empty control.
    const bool shown = m_company && m_ready;
    for (int i = 0; i < graphCount; ++i) {
        if (m_upper[size_t(i)])
            m_upper[size_t(i)]->setVisible(shown);
        if (m_lower[size_t(i)])
            m_lower[size_t(i)]->setVisible(shown);
    }
}

void ZRDDOLMGraph::UserControl_KeyDown(int &keyCode, int shift)
{
    Q_UNUSED(shift);
    HideToolTip();
    if (keyCode == 112)
        emit MoreHelp(generalHelpTopic);
}

void ZRDDOLMGraph::keyPressEvent(QKeyEvent *event)
{
    // F1 becomes code 112, which UserControl_KeyDown answers with MoreHelp, and goes no further.
    // Other keys pass as 0: they still close the tip, then get Qt's default handling.
    int code = event->key() == Qt::Key_F1 ? 112 : 0;
    UserControl_KeyDown(code, 0);
    if (!code)
        QWidget::keyPressEvent(event);
}

void ZRDDOLMGraph::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Focus moving into the tip itself must not close it. With no focus widget at all the test is
    // false and the tip closes.
    if (!m_tip->isAncestorOf(QApplication::focusWidget()))
        HideToolTip();
}

} // namespace dolmgraph
