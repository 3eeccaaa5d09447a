#pragma once

// frmDEAnalysis: the modal window that hosts the analysis data-entry
// control. It hands the control the show-again choice, the company, the
// pages and the page to open on, waits modally, and on OK or Apply lets the
// control write the entered figures into the very company it was given.
// Cancel (the control's button, Escape, or a close from the window manager)
// writes nothing more; what an earlier Apply wrote stays.
//
// Made afresh for every use by mdlDataEntryWindow::ShowDataEntryWindow and
// destroyed afterwards; its position is the one every data-entry window
// shares, in twips.

#include "DataEntryWindow.h"

#include <QString>

#include <functional>

class ZRDAnalysisDE;

class frmDEAnalysis : public DataEntryWindow
{
    Q_OBJECT

public:
    explicit frmDEAnalysis(QWidget *parent = nullptr);

    // Shows the window modally on objCompany and returns the closing mode
    // (0 OK, -1 Cancel). sngLeft and sngTop (twips) carry the stored
    // position in and, unless the window was minimised, its last position
    // out. objCompany refers afterwards to the company the control wrote
    // into (the same object) or, after Cancel, to the object passed in.
    int DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
               float &sngTop, ZRDCompanyPtr &objCompany);

    ZRDAnalysisDE *control() const { return m_control; }

private:
    void UnloadRequest(int nUnloadMode) override;

    ZRDAnalysisDE *m_control = nullptr;
};
