// The guide chart's interaction: the item and section under the pointer, the
// right-click menu and its commands, the What's This tip with its help link,
// and the keys.

#include "ZRDFYNGraph.h"

#include "Localizer.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolTip>

using namespace fyngraph;

int ZRDFYNGraph::pointerItem() const
{
    return m_pointerArea ? m_pointerArea->enumObject() : 0;
}

// Sections are numbered from 1 and their edges count as inside, so a point on an edge two sections
// share goes to the lower number. Between sections the result is -1.
int ZRDFYNGraph::GetSectionAtPoint(float x, float y) const
{
    for (int n = 1; n <= int(m_sections.size()); ++n) {
        const FYNGraphBand *b = section(n);
        if (x >= b->X1 && x <= b->X2 && y >= b->Y1 && y <= b->Y2)
            return n;
    }
    return -1;
}

void ZRDFYNGraph::pointerMoved(int button, int shift, float x, float y)
{
    m_view->unsetCursor();
    emit MouseMove(button, shift, x, y);
    m_pointerArea = m_draw.state.GetCurrentDataObject(x, y);
    // The item under the pointer decides the section first. Items that belong to none, such as
    // 300, give -1 and fall back to the pointer's position.
    int n = m_pointerArea ? FYNGraphModel::GetSectionByDataItemID(m_pointerArea->enumObject()) : -1;
    if (n == -1)
        n = GetSectionAtPoint(x, y);
    // Off every section the last one pointed at is kept, because the menu and the redraw after a
    // scale command use it later.
    if (n != -1)
        m_pointedSection = n;
    // The item's value as the pointer's tip.
    m_view->setToolTip(m_pointerArea ? m_pointerArea->vntValue().toString() : QString());
}

// A left press looks the item up afresh. A right press uses the item found by the last move, so
// moves must reach the chart before it.
void ZRDFYNGraph::pointerPressed(int button, int shift, float x, float y)
{
    HideToolTip();
    m_menuShown = false;
    if (button == 1) {
        if (!m_pointerArea)
            pointerMoved(button, shift, x, y);
        m_pointerArea = m_draw.state.GetCurrentDataObject(x, y);
        return;
    }
    if (button != 2)
        return;
    if (!m_pointerArea) {
        auto empty = std::make_shared<ClickArea>();
        empty->Save(x, y, 0, 0, QString(), true, cloGeneral, 0, 0);
        m_pointerArea = std::move(empty);
    }
    SetPopUpMenu(m_pointerArea->enumObject());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuRightClick"));
    mdlMenu::fillMenu(&menu, m_popup);
    // From surface twips to device pixels, less the scrolled distance, then to screen coordinates.
    const QPoint at = m_view->mapToGlobal(m_view->paperSurface().toDevice(x, y).toPoint() - m_view->scrollOffset());
    QPointer<ZRDFYNGraph> self(this);
    QAction *chosen = execMenu ? execMenu(&menu, at) : nullptr;
    // The menu ran its own event loop: the chart may be gone.
    if (!self)
        return;
    m_menuShown = true;
    if (chosen)
        DoMenuCommand(chosen->data().toInt());
}

// Rebuilds m_popup from nothing, since it is kept between clicks. A disabled section shortens the
// menu: item 40 in user mode 0 then gets command 50 alone, but six commands when enabled and
// circled.
void ZRDFYNGraph::SetPopUpMenu(int item)
{
    mdlMenu::ClearMenu(m_popup);
    const FYNGraphBand *pointed = section(m_pointedSection);
    const bool enabled = pointed && pointed->Enabled;
    const QVector<FYNGraphModel::MenuEntry> entries = m_model.PopupEntries(
        item, m_props.userMode, enabled, m_draw.state.IsDataCircled(item), m_draw.state.blnShowFractions);
    for (const FYNGraphModel::MenuEntry &e : entries) {
        const QString caption = text(e.command, e.command == zrdSeparator ? QStringLiteral("-") : QString());
        if (e.top)
            mdlMenu::AddItem(caption, e.command, m_popup.mnuItem, e.checked, false);
        else
            mdlMenu::AddItemBottom(caption, e.command, m_popup.mnuItemBottom, e.checked);
    }
}

void ZRDFYNGraph::DoMenuCommand(int command)
{
    m_menuShown = false;
    const int item = m_pointerArea ? m_pointerArea->enumObject() : cloGeneral;
    switch (command) {
    case zrdAssistant:
        emit Assistant(item, m_model.AssistantMessage(item, [this](int id, const QString &fallback) {
            return text(id, fallback);
        }));
        return;
    case zrdFraction:
        setFractionPrice(!FractionPrice());
        return;
    case zrdMoveUp:
    case zrdMoveDown:
    case zrdResetScale:
        // The item picks the axis. An item without one, such as quarter 250, returns false and
        // nothing is redrawn or marked dirty. A top already at its floor still returns true, so
        // the chart turns dirty although the top stays.
        if (m_model.ApplyScaleCommand(item, command)) {
            redrawSection(m_pointedSection);
            m_isDirty = true;
        }
        return;
    case zrdWhatsThis:
        if (m_pointerArea)
            ShowWhatsThis(item, m_pointerArea->objLowerRight()->X, m_pointerArea->objLowerRight()->Y);
        return;
    case zrdSeparator:
        redrawSection(m_pointedSection);
        return;
    default:
        // A command the chart does not know changes nothing.
        return;
    }
}

// ---------------------------------------------------------------------------
// What's This

bool ZRDFYNGraph::tipVisible() const
{
    return m_tip->isVisible();
}

QString ZRDFYNGraph::tipText() const
{
    return m_tip->text();
}

void ZRDFYNGraph::HideToolTip()
{
    m_tip->hide();
}

void ZRDFYNGraph::ShowWhatsThis(int item, float x, float y)
{
    // The block is kept for moreHelpPressed. Item 45 lies in block 20, so its text is string 1020.
    m_tipBlock = FYNGraphModel::ItemBlock(item);
    m_tip->show(m_tipBlock + 1000, [this](int id, const QString &fallback) { return text(id, fallback); }, x, y);
}

void ZRDFYNGraph::moreHelpPressed()
{
    HideToolTip();
    m_menuShown = false;
    int topic = FYNGraphModel::BlockHelpTopic(m_tipBlock);
    if (topic < 0) {
        // Items of no block: the topic of the section under the tip.
        const float top = float(m_tip->frame()->y() * twipsPerPixelX());
        topic = 23600;
        // The first section whose lower edge is at or below the tip's top wins, giving 23601 to
        // 23603. A tip below all three keeps 23600.
        for (int n = 1; n <= 3; ++n) {
            if (section(n)->Y2 >= top) {
                topic = 23600 + n;
                break;
            }
        }
    }
    emit MoreHelp(topic);
}

// Any key closes the tip. F1 is accepted here so it does not travel on to the parent widget; other
// keys get Qt's default handling.
void ZRDFYNGraph::keyPressEvent(QKeyEvent *event)
{
    HideToolTip();
    if (event->key() == Qt::Key_F1) {
        emit MoreHelp(23600);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZRDFYNGraph::focusOutEvent(QFocusEvent *event)
{
    HideToolTip();
    QWidget::focusOutEvent(event);
}
