#pragma once

// frmDEDOLM: the modal window that hosts the review data-entry control. It
// hands the control the show-again choice, the company, the pages of its
// tab strip and the page to open on, and waits. OK writes the entered
// figures into the very company that was passed in; Cancel, Escape and the
// window manager's close leave the company as it stands. For a beginner the
// window opens on pre-tax income entry and puts the company's own choice
// back afterwards, so that the choice made here is not kept.
//
// The window is created afresh for every use and destroyed afterwards; its
// position is the one every data-entry window shares, in twips. The
// control's stored properties are those the window was designed with;
// closing the window writes nothing of them.

#include "DataEntryWindow.h"

#include <QString>

#include <functional>

class ZRDDOLMDE;
class ZRDFactory;
class zrdLoader;

class frmDEDOLM : public DataEntryWindow
{
    Q_OBJECT

public:
    explicit frmDEDOLM(ZRDFactory *factory = nullptr, QWidget *parent = nullptr);

    // Shows the window modally on objCompany and returns the closing mode
    // (0 OK, -1 Cancel). intUserMode 0 is a beginner. sngLeft and sngTop
    // (twips) carry the stored position in and, unless the window was
    // minimised, its last position out. objLoader is accepted as the other
    // windows take it; the control has no lists.
    int DELoad(int intUserMode, int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption,
               float &sngLeft, float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader);

    ZRDDOLMDE *control() const { return m_control; }

private:
    void UnloadRequest(int enumMode) override;

    ZRDDOLMDE *m_control = nullptr;
};
