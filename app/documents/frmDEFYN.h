#pragma once

// frmDEFYN: the modal window that hosts the portfolio guide's data-entry
// control. It hands the control the show-again choice, the company, the
// pages of its tab strip and the page to open on, and waits. OK writes the
// edited figures into the very company that was passed in; Cancel, Escape
// and the window manager's close leave the company as it stands.
//
// The window is created afresh for every use and destroyed afterwards; its
// position is the one every data-entry window shares, in twips.

#include "DataEntryWindow.h"

#include <QString>

#include <functional>

class ZRDFactory;
class ZRDFYNDE;
class zrdLoader;

class frmDEFYN : public DataEntryWindow
{
    Q_OBJECT

public:
    // factory: where the control creates its string table (null: the
    // program's own).
    explicit frmDEFYN(ZRDFactory *factory = nullptr, QWidget *parent = nullptr);

    // Shows the window modally on objCompany and returns the closing mode
    // (0 OK, -1 Cancel). sngLeft and sngTop (twips) carry the stored
    // position in and, unless the window was minimised, its last position
    // out. The guide's control takes no lookup lists, so objLoader is not
    // used.
    int DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
               float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader);

    ZRDFYNDE *control() const { return m_control; }

private:
    void UnloadRequest(int enumMode) override;

    ZRDFYNDE *m_control = nullptr;
};
