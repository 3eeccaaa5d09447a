/*
 * Runs one modal edit of a company: DELoad fills the control and blocks in runModal, and
 * UnloadRequest sets off the control's write before it closes the window with the chosen mode.
 */
#include "frmDECheckList.h"

#include "ZRDCheckListDE.h"
#include "ZRDCompany.h"
#include "zrdLoader.h"

frmDECheckList::frmDECheckList(QWidget *parent) : DataEntryWindow(QStringLiteral("frmDECheckList"), parent)
{
    m_control = new ZRDCheckListDE(this);
    // The size the window was designed at, in twips.
    hostControl(m_control, twipsMargin(), QSize(6495, 5085));
}

int frmDECheckList::DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption,
                           float &sngLeft, float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader)
{
    setWindowTitle(strCaption);
    m_company = objCompany;
    if (objLoader) {
        m_control->setExchangeList(QVariant(objLoader->vntExchange()));
        m_control->setIndustryList(QVariant(objLoader->vntIndustry()));
    }
    loadControl(*m_control, blnShowAgain, intShowTabs, intTab);
    // After a false result m_closingMode is not read; the caller gets -1, as for Cancel.
    if (!runModal(sngLeft, sngTop))
        return -1;
    return m_closingMode;
}

void frmDECheckList::UnloadRequest(int enumMode)
{
    // Called for its effect, so the result is dropped; mode -1 skips it.
    if (enumMode != -1)
        m_control->objCompanyData();
    closeFor(enumMode);
}
