// The comparison control's answers to the user: pointer moves, presses and
// double clicks on its surfaces, the keys, the pop-up menu with its
// commands (Refresh Data with the host), the What's This tip and help.

#include "ZRDComparison.h"

#include "ComparisonCursors.h"
#include "PainterSurface.h"
#include "PopupMenu.h"
#include "TwipsView.h"
#include "WaitCursor.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The host passes these codes straight to UserControl_KeyDown, while keyPressEvent and wheelEvent
// translate Qt input into them, so each route ends in the same switch.
constexpr int keyF1 = 112;
constexpr int keyDown = 40;
constexpr int keyUp = 38;
constexpr int keyPageUp = 33;
constexpr int keyPageDown = 34;
constexpr int keyHome = 36;
constexpr int keyEnd = 35;
// Added to an object's number before MoreHelp goes out, so object 12 reaches the host as 15012.
constexpr int helpBase = 15000;

// Bits add up for buttons held during a move: left and right together give 3. A press reports its
// single button instead.
int buttonOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
           | (buttons & Qt::MiddleButton ? 4 : 0);
}

// Shift with Alt gives 1 + 4 = 5.
int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

// ---------------------------------------------------------------------------
// Mouse

bool ZRDComparison::eventFilter(QObject *watched, QEvent *event)
{
    // The tip's link is no surface, so it is answered before the view test below. The context
    // number is read after the tip is hidden and must survive the hiding.
    if (watched == m_tipParts.link && event->type() == QEvent::MouseButtonRelease) {
        HideToolTip();
        emit MoreHelp(helpBase + m_tip.idMoreHelpContextID);
        return true;
    }
    // The cast gives null for a watched object that is no TwipsView. Such an object, or a view
    // other than the three surfaces, gets the base class treatment.
    auto *view = qobject_cast<TwipsView *>(watched);
    if (!view || (view != static_cast<QWidget *>(m_view) && view != static_cast<QWidget *>(m_strip)
                  && view != static_cast<QWidget *>(m_header)))
        return QWidget::eventFilter(watched, event);
    const SheetSurface surface = view == static_cast<QWidget *>(m_header) ? SheetSurface::Header
                                 : view == static_cast<QWidget *>(m_strip) ? SheetSurface::Strip
                                                                           : SheetSurface::Sheet;
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The header keeps twips; the sheet and the strip answer in sheet
        // units across.
        const QPointF p = surface == SheetSurface::Header ? view->toTwips(mouse->position())
                                                          : view->toUser(mouse->position());
        sheetMouseMove(float(p.x()), float(p.y()), surface);
        // Sheet and strip report MouseMove to the host on moves, the header on presses only.
        if (surface != SheetSurface::Header) {
            // Mapping to the control first gives the host one coordinate system for the surfaces:
            // at 15 twips a pixel, 40 pixels from the control's edge become 600.
            const QPointF at = view->mapTo(this, mouse->position()) * twipsPerPixel();
            emit MouseMove(buttonOf(mouse->buttons()), shiftOf(mouse->modifiers()), float(at.x()), float(at.y()));
        }
        // A move is left to the view as well; presses and double clicks end here.
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Without the focus the keys would not reach keyPressEvent, and focusOutEvent could not
        // close the tip later.
        setFocus(Qt::MouseFocusReason);
        const QPointF p = surface == SheetSurface::Header ? view->toTwips(mouse->position())
                                                          : view->toUser(mouse->position());
        // The object under a press is the current one also when no move
        // came before it.
        sheetMouseMove(float(p.x()), float(p.y()), surface);
        // A button other than left or right becomes 4, for which HandleMouseDown closes the tip
        // and does nothing more.
        const int button = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
        // Only x is handed over. The object pressed comes from the model's current one, so the
        // tracking call above has to run first.
        HandleMouseDown(button, float(p.x()));
        if (surface == SheetSurface::Header) {
            const QPointF at = view->mapTo(this, mouse->position()) * twipsPerPixel();
            emit MouseMove(button, shiftOf(mouse->modifiers()), float(at.x()), float(at.y()));
        }
        return true;
    }
    // Qt delivers the second press of a double click as this event, so HandleMouseDown runs once,
    // for the first press, before the company is opened.
    case QEvent::MouseButtonDblClick:
        if (surface != SheetSurface::Header)
            sheetDoubleClick();
        return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void ZRDComparison::sheetMouseMove(float x, float y, SheetSurface surface)
{
    // Kept for the What's This command, which arrives later from the menu and needs the surface to
    // know the units of the current object's location.
    m_lastSurface = surface;
    QWidget *view = surface == SheetSurface::Header ? static_cast<QWidget *>(m_header)
                    : surface == SheetSurface::Strip ? static_cast<QWidget *>(m_strip)
                                                     : static_cast<QWidget *>(m_view);
    switch (m_sheet.TrackPointer(x, y, surface)) {
    case SheetPointer::Cell: view->setCursor(ComparisonCursors::cursor(ComparisonCursors::cellPointer)); break;
    case SheetPointer::UserLine: view->setCursor(ComparisonCursors::cursor(ComparisonCursors::userLinePointer)); break;
    default: view->unsetCursor(); break;
    }
}

// Needs the current object to be up to date: a right press builds the menu for it, a left press
// clicks the sheet at x.
void ZRDComparison::HandleMouseDown(int button, float x)
{
    HideToolTip();
    if (button == 2) {
        mdlMenu::PopupMenu popup;
        m_model.BuildPopupMenu(popup, m_model.current().enumObject);
        QMenu menu(this);
        mdlMenu::fillMenu(&menu, popup);
        // Set before the menu runs, because DoMenuCommand clears it again when a command is
        // chosen.
        m_menuShown = true;
        // With no runner set the result is null, the same as a menu closed without a choice. The
        // actions belong to the local menu, so tag and tick are read before it goes out of scope.
        QAction *chosen = m_menuRunner ? m_menuRunner(menu, QCursor::pos()) : nullptr;
        // A menu closed without a choice leaves the flag set: the next left
        // press only closes the menu state.
        if (chosen && chosen->data().isValid() && chosen->data().toInt() != ComparisonModel::cmdSeparator)
            DoMenuCommand(chosen->data().toInt(), chosen->isCheckable() && chosen->isChecked());
        return;
    }
    if (button != 1)
        return;
    if (m_menuShown) {
        m_menuShown = false;
        return;
    }
    applyRedraw(m_model.ClickSheet(x));
}

void ZRDComparison::sheetDoubleClick()
{
    const ComparisonObject &current = m_model.current();
    // Only the company-name rows at the top of section 1 open a company.
    if (current.enumObject != coSection1Header) {
        // The host hears of each double click on sheet or strip; 0 stands for no company.
        emit OpenCompany(0);
        return;
    }
    // A negative column means that the point lies outside the company columns.
    const int column = ComparisonLayout::columnAt(current.objLocation.X);
    if (column < 0) {
        emit OpenCompany(0);
        return;
    }
    const ZRDComparePtr record = m_model.record();
    emit OpenCompany(record ? vb::at(record->vntCompanyID, column, 0) : 0);
}

// ---------------------------------------------------------------------------
// Menu commands

void ZRDComparison::DoMenuCommand(int tag, bool checked)
{
    // A chosen command ends the menu state, otherwise the next left press would be swallowed by
    // HandleMouseDown.
    m_menuShown = false;
    const ComparisonObject &current = m_model.current();
    // This command and Edit Details return early: neither goes through DoSheetCommand or redraws
    // the sheet.
    if (tag == ComparisonModel::cmdWhatsThis) {
        ShowToolTip(current.strWhatThis(), current.objLocation, m_lastSurface);
        return;
    }
    if (tag == ComparisonModel::cmdEditDetails) {
        if (const ZRDComparePtr record = m_model.record())
            emit EditDetails(record);
        return;
    }
    // Choosing the standard entry the line already shows does nothing.
    if (checked && tag >= ComparisonModel::FirstUserLine && tag <= ComparisonModel::LastUserLine)
        return;
    // Refresh Data works in two halves around DoSheetCommand: the companies are replaced before
    // it, and those that no longer load are dropped after it.
    if (tag == ComparisonModel::cmdRefreshData) {
        const ZRDComparePtr record = m_model.record();
        if (!record || !m_refresh)
            return;
        std::optional<QVector<ZRDCompanyPtr>> companies;
        {
            // The inner block limits the busy cursor to the host's reload, so it has ended before
            // the drawing and any message.
            WaitCursor busy;
            companies = m_refresh(record->vntCompanyID);
        }
        // No value differs from an empty list: only the former stops here, an empty list goes on
        // and replaces the companies.
        if (!companies)
            return; // the sheet stays as it was
        m_model.ReplaceCompanies(*companies);
    }
    applyRedraw(m_model.DoSheetCommand(tag, m_define));
    if (tag == ComparisonModel::cmdRefreshData) {
        const ZRDComparePtr record = m_model.record();
        // The host answers only companies that still load, so unequal counts reveal deleted ones.
        // With five IDs in the record and four companies back, the dropped ID is signalled.
        if (record && m_model.data().vntCompanies.size() != record->vntCompanyID.size()) {
            const QVector<qint32> removed = m_model.DropDeletedCompanies();
            // The signals precede the message, so the host knows of the removals by the time the
            // user reads it.
            for (const qint32 id : removed)
                emit RemoveCompany(id);
            if (!removed.isEmpty())
                showMessage(m_deletedMessage, QMessageBox::Information);
        }
    }
}

// ---------------------------------------------------------------------------
// Keys and help

void ZRDComparison::UserControl_KeyDown(int keyCode, int)
{
    HideToolTip();
    // Positions run from 0 to the maximum and steps are cut at both ends: from 95 with a step of
    // 10 and a maximum of 100, down gives 100.
    const int value = m_vbar->value();
    const int maximum = m_vbar->maximum();
    const int small = m_vbar->singleStep();
    const int large = m_vbar->pageStep();
    switch (keyCode) {
    case keyF1: ShowHelp(); break;
    case keyDown: m_vbar->setValue(std::min(maximum, value + small)); break;
    case keyUp: m_vbar->setValue(std::max(0, value - small)); break;
    case keyPageUp: m_vbar->setValue(std::max(0, value - large)); break;
    case keyPageDown: m_vbar->setValue(std::min(maximum, value + large)); break;
    case keyHome: m_vbar->setValue(0); break;
    case keyEnd: m_vbar->setValue(maximum); break;
    default: break;
    }
}

void ZRDComparison::keyPressEvent(QKeyEvent *event)
{
    int code = 0;
    switch (event->key()) {
    case Qt::Key_F1: code = keyF1; break;
    case Qt::Key_Down: code = keyDown; break;
    case Qt::Key_Up: code = keyUp; break;
    case Qt::Key_PageUp: code = keyPageUp; break;
    case Qt::Key_PageDown: code = keyPageDown; break;
    case Qt::Key_Home: code = keyHome; break;
    case Qt::Key_End: code = keyEnd; break;
    default:
        // Keys the control does not use still close the tip, then go to the base class, which lets
        // them travel on to the parent.
        HideToolTip();
        QWidget::keyPressEvent(event);
        return;
    }
    // Taken here, so that the host does not see F1 a second time.
    UserControl_KeyDown(code, shiftOf(event->modifiers()));
    event->accept();
}

void ZRDComparison::wheelEvent(QWheelEvent *event)
{
    // One event is one small step whatever its size: a delta of -120 and one of -240 both count as
    // a single key down.
    UserControl_KeyDown(event->angleDelta().y() < 0 ? keyDown : keyUp, 0);
    event->accept();
}

void ZRDComparison::focusOutEvent(QFocusEvent *event)
{
    HideToolTip();
    QWidget::focusOutEvent(event);
}

void ZRDComparison::ShowHelp()
{
    int code = 0;
    if (toolTipVisible()) {
        code = m_tip.idMoreHelpContextID;
    } else {
        // An object's own number is used except for the whole comparison, which becomes 999 and so
        // reaches the host as 15999.
        code = m_model.current().enumObject;
        if (code == coComparison)
            code = 999; // the guide as a whole
    }
    HideToolTip();
    emit MoreHelp(helpBase + code);
}

// ---------------------------------------------------------------------------
// The What's This tip

void ZRDComparison::ShowToolTip(const QString &text, const Point &at, SheetSurface surface)
{
    TwipsView *view = surface == SheetSurface::Header ? static_cast<TwipsView *>(m_header)
                      : surface == SheetSurface::Strip ? static_cast<TwipsView *>(m_strip)
                                                       : static_cast<TwipsView *>(m_view);
    const double tpp = twipsPerPixel();
    m_tipTextValue = text;
    m_tip.idWhatsThisMsg = -1;
    // Stored with the tip, so that its link asks about the object it was opened for even after the
    // pointer has moved to another.
    m_tip.idMoreHelpContextID = m_model.current().enumObject;
    // The point in the control: twips on the header, sheet units on the
    // sheet and the strip.
    const QPointF device = surface == SheetSurface::Header
                               ? QPointF(at.X / view->paperSurface().TwipsPerPixelX(),
                                         at.Y / view->paperSurface().TwipsPerPixelY())
                               : view->paperSurface().toDevice(at.X, at.Y);
    // The device point counts from the paper's origin, so the scroll offset comes off first: 500
    // down on a sheet scrolled by 300 appears at 200 in the view.
    const QPointF point = view->mapTo(this, (device - QPointF(view->scrollOffset())).toPoint());
    // The vertical bar's width is not available to the tip.
    const float parentWidth = float((width() - m_vbar->width()) * tpp);
    m_tip.xPos = float(point.x() * tpp);
    m_tip.yPos = float(point.y() * tpp);
    // Show gets only the parts and the control's size, so the fields above are filled first. It
    // also comes before the move, which uses the box's size: a 200 by 60 box for the point (120,
    // 80) goes to (0, 20).
    m_tip.Show(m_tipParts, parentWidth, float(height() * tpp));
    // The box's lower right corner sits at the point, never off the top
    // or the left of the control.
    m_tipParts.box->move(std::max(0, int(point.x()) - m_tipParts.box->width()), std::max(0, int(point.y()) - m_tipParts.box->height()));
    // The box must lie above the surfaces, which are widgets of the same control.
    m_tipParts.box->raise();
}

void ZRDComparison::HideToolTip()
{
    // Callers need not check whether a tip is open.
    if (m_tipParts.isVisible())
        m_tip.Hide();
}

bool ZRDComparison::toolTipVisible() const
{
    return m_tipParts.isVisible();
}

QString ZRDComparison::toolTipText() const
{
    // The label may not exist yet; the text is then empty.
    return m_tipParts.text ? m_tipParts.text->text() : QString();
}
