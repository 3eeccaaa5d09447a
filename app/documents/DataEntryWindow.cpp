#include "DataEntryWindow.h"

#include "DialogLook.h"
#include "ProgramContext.h"
#include "mdlDataEntryWindow.h"

#include <QEvent>
#include <QPointer>

DataEntryWindow::DataEntryWindow(const QString &objectName, QWidget *parent) : QDialog(parent)
{
    setObjectName(objectName);
    // A fixed dialog without a control box, minimise or maximise button.
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::FixedNoControlBox);
    setModal(true);
    ProgramContext::ApplyFormColors(this, true);
}

DataEntryWindow::~DataEntryWindow()
{
    dataEntryWindow::releaseFocus(*this);
}

int DataEntryWindow::twipsMargin() const
{
    return dataEntryWindow::pixels(*this, 120);
}

bool DataEntryWindow::runModal(float &sngLeft, float &sngTop)
{
    adjustSize();
    mdlDataEntryWindow::PlaceDataEntryWindow(sngLeft, sngTop, *this);

    QPointer<DataEntryWindow> self(this);
    exec();
    if (!self)
        return false;
    mdlDataEntryWindow::KeepDataEntryWindowPosition(*this, sngLeft, sngTop);
    return true;
}

void DataEntryWindow::UnloadRequest(int enumMode)
{
    closeFor(enumMode);
}

void DataEntryWindow::closeFor(int enumMode)
{
    if (enumMode == 1) {
        m_applied = true;
        return; // Apply: the window stays open
    }
    if (enumMode == -1) {
        reject();
        return;
    }
    m_closingMode = enumMode;
    accept();
}

void DataEntryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_focusOnShow && m_focusCurrentTab)
        m_focusCurrentTab();
}

void DataEntryWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The window comes back to the front whenever a message, the calendar
    // or help closes: the focus then stays where it was (a refused entry
    // has just put it back on its field), and only a focus that is nowhere
    // in the control goes to the current page's first field.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_focusCurrentTab && !focusIsInControl())
        m_focusCurrentTab();
}

bool DataEntryWindow::focusIsInControl() const
{
    const QWidget *focus = focusWidget();
    return focus && m_control && m_control->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled();
}

void DataEntryWindow::reject()
{
    m_closingMode = -1;
    QDialog::reject();
}
