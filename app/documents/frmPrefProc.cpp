#include "frmPrefProc.h"

#include "DialogLook.h"
#include "EntryKeys.h"
#include "ProgramContext.h"
#include "ZRDPrefProcedure.h"

#include <QHBoxLayout>

frmPrefProc::frmPrefProc(QWidget *parent) : QDialog(parent)
{
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    setWindowTitle(QStringLiteral("Sales Based EPS"));
    m_control = new ZRDPrefProcedure(this);
    auto *layout = new QHBoxLayout(this);
    // The control sits 100 twips in from the left, at the top.
    layout->setContentsMargins(7, 0, 2, 7);
    layout->addWidget(m_control);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ProgramContext::ApplyFormColors(this, true);
    // As in every data-entry window, an Alt+letter that no button takes
    // types nothing into the figure being edited.
    EntryKeys::dropUnusedAccessKeys(*this);
    connect(m_control, &ZRDPrefProcedure::UnloadRequest, this, &frmPrefProc::unloadRequest);
    connect(m_control, &ZRDPrefProcedure::MoreHelp, this, [this](int topic) {
        if (m_help)
            m_help(topic);
    });
}

frmPrefProc::~frmPrefProc() = default;

void frmPrefProc::unloadRequest(int mode)
{
    switch (mode) {
    case -1:
        m_accepted = false;
        QDialog::reject();
        break;
    case 0:
        m_accepted = true;
        accept();
        break;
    case 1:
        m_accepted = true; // Apply: accepted, the window stays
        break;
    default: break;
    }
}

void frmPrefProc::reject()
{
    // Esc and the close box cancel as the Cancel button does.
    unloadRequest(-1);
}
