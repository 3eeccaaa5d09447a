#include "frmDEAnalysis.h"

#include "DataEntryWindowHosting.h"

#include "ZRDAnalysisDE.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "mdlDataEntryWindow.h"
#include "ProgramContext.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmDEAnalysis::frmDEAnalysis(ZRDRegistry &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmDEAnalysis"));
    // A fixed dialog without a control box, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    ProgramContext::ApplyFormColors(this, true);

    m_control = new ZRDAnalysisDE(this);
    m_control->setObjectName(QStringLiteral("zrdAnalysisDE"));
    dataEntryWindow::hostControl(*this, *m_control, 8);
    connect(m_control, &ZRDAnalysisDE::UnloadRequest, this, &frmDEAnalysis::UnloadRequest);
    connect(m_control, &ZRDAnalysisDE::MoreHelp, this, [this](int topic) {
        if (onMoreHelp)
            onMoreHelp(topic);
    });
}

frmDEAnalysis::~frmDEAnalysis()
{
    dataEntryWindow::releaseFocus(*this);
}

int frmDEAnalysis::DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
                          float &sngTop, ZRDCompanyPtr &objCompany)
{
    setWindowTitle(strCaption);
    m_company = objCompany;
    m_control->setBlnShowAgain(blnShowAgain);
    m_control->setObjCompanyData(m_company);
    m_control->setShowTabs(intShowTabs);
    m_control->setCurrentTab(intTab);
    m_control->setIsDirty(false);
    adjustSize();
    mdlDataEntryWindow::PlaceDataEntryWindow(sngLeft, sngTop, *this, m_settings.screenSizeTwips());

    QPointer<frmDEAnalysis> self(this);
    exec();
    if (!self)
        return -1;
    objCompany = m_company;
    if (!isMinimized() && width() > 0 && height() > 0) {
        const int dpi = logicalDpiX();
        const double tpp = dpi > 0 ? 1440.0 / dpi : 15.0;
        sngLeft = float(pos().x() * tpp);
        sngTop = float(pos().y() * tpp);
    }
    return m_closingMode;
}

void frmDEAnalysis::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_control->SetCurrentTabFocus();
}

void frmDEAnalysis::UnloadRequest(int nUnloadMode)
{
    if (nUnloadMode != -1) {
        if (ZRDCompanyPtr written = m_control->objCompanyData())
            m_company = written;
    }
    if (nUnloadMode == 1)
        return; // Apply: the window stays open
    m_closingMode = nUnloadMode;
    QDialog::done(nUnloadMode == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void frmDEAnalysis::reject()
{
    m_closingMode = -1;
    QDialog::reject();
}
