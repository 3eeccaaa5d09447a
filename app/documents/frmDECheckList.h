#pragma once

// frmDECheckList: the modal window that hosts the check list's data-entry
// control. It hands the control the show-again choice, the lookup lists,
// the company, the pages of its tab strip and the page to open on, and
// waits. OK writes the edited values into the very company that was passed
// in; Cancel, Escape and the window manager's close leave the company as it
// stands.
//
// The window is created afresh for every use and destroyed afterwards; its
// position is the one every data-entry window shares, in twips.

#include "DataEntryWindow.h"

#include <QString>

#include <functional>

class ZRDCheckListDE;
class zrdLoader;

class frmDECheckList : public DataEntryWindow
{
    Q_OBJECT

public:
    explicit frmDECheckList(QWidget *parent = nullptr);

    // Shows the window modally on objCompany and returns the closing mode
    // (0 OK, -1 Cancel). sngLeft and sngTop (twips) carry the stored
    // position in and, unless the window was minimised, its last position
    // out. objLoader gives the combo-box lists; null leaves them empty.
    int DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
               float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader);

    ZRDCheckListDE *control() const { return m_control; }

private:
    void UnloadRequest(int enumMode) override;

    ZRDCheckListDE *m_control = nullptr;
};
