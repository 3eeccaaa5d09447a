#include "frmDEAnalysis.h"

#include "ZRDAnalysisDE.h"
#include "ZRDCompany.h"

frmDEAnalysis::frmDEAnalysis(QWidget *parent) : DataEntryWindow(QStringLiteral("frmDEAnalysis"), parent)
{
    m_control = new ZRDAnalysisDE(this);
    m_control->setObjectName(QStringLiteral("zrdAnalysisDE"));
    // The size the window was designed at, in twips.
    hostControl(m_control, 8, QSize(7935, 6120));
    // The analysis control takes the focus when the window becomes active,
    // not before.
    setFocusOnShow(false);
}

int frmDEAnalysis::DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
                          float &sngTop, ZRDCompanyPtr &objCompany)
{
    setWindowTitle(strCaption);
    m_company = objCompany;
    loadControl(*m_control, blnShowAgain, intShowTabs, intTab);
    if (!runModal(sngLeft, sngTop))
        return -1;
    objCompany = m_company;
    return m_closingMode;
}

void frmDEAnalysis::UnloadRequest(int nUnloadMode)
{
    if (nUnloadMode != -1) {
        if (ZRDCompanyPtr written = m_control->objCompanyData())
            m_company = written;
    }
    closeFor(nUnloadMode);
}
