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

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class ZRDAnalysisDE;
class ZRDCompany;
class ZRDRegistry;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

class frmDEAnalysis : public QDialog
{
    Q_OBJECT

public:
    explicit frmDEAnalysis(ZRDRegistry &settings, QWidget *parent = nullptr);
    ~frmDEAnalysis() override;

    // Shows the window modally on objCompany and returns the closing mode
    // (0 OK, -1 Cancel). sngLeft and sngTop (twips) carry the stored
    // position in and, unless the window was minimised, its last position
    // out. objCompany refers afterwards to the company the control wrote
    // into (the same object) or, after Cancel, to the object passed in.
    int DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
               float &sngTop, ZRDCompanyPtr &objCompany);

    int closingMode() const { return m_closingMode; }
    ZRDAnalysisDE *control() const { return m_control; }

    // The control's help request (a help context number). Unset: nothing.
    std::function<void(qint32 topic)> onMoreHelp;

public slots:
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void UnloadRequest(int nUnloadMode);

    ZRDRegistry &m_settings;
    ZRDAnalysisDE *m_control = nullptr;
    ZRDCompanyPtr m_company;
    int m_closingMode = 0;
};
