#include "frmDEDOLM.h"

#include "ZRDCompany.h"
#include "ZRDDOLMDE.h"

frmDEDOLM::frmDEDOLM(ZRDFactory *factory, QWidget *parent) : DataEntryWindow(QStringLiteral("frmDEDOLM"), parent)
{
    m_control = new ZRDDOLMDE(this, factory);
    // The control's stored properties are those the window was designed
    // with, given once here; nothing is written back.
    m_control->ReadProperties({{QStringLiteral("CurrentTab"), 1},
                               {QStringLiteral("ProgramPlatform"), 0},
                               {QStringLiteral("ShowTabs"), 1}});
    // The size the window was designed at, in twips.
    hostControl(m_control, twipsMargin(), QSize(8940, 7215));
}

int frmDEDOLM::DELoad(int intUserMode, int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption,
                      float &sngLeft, float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *)
{
    setWindowTitle(strCaption);
    m_company = objCompany;
    // A beginner enters pre-tax income; the company's own choice comes back
    // afterwards, whichever button closes the window.
    const bool beginner = intUserMode == 0 && m_company && m_company->vntOption;
    const bool savedTaxRate = beginner ? m_company->vntOption->blnTaxRate : false;
    if (beginner)
        m_company->vntOption->blnTaxRate = false;
    loadControl(*m_control, blnShowAgain, intShowTabs, intTab);
    const bool alive = runModal(sngLeft, sngTop);
    if (beginner && objCompany && objCompany->vntOption)
        objCompany->vntOption->blnTaxRate = savedTaxRate;
    if (!alive)
        return -1;
    return m_closingMode;
}

void frmDEDOLM::UnloadRequest(int enumMode)
{
    if (enumMode != -1)
        m_control->objCompanyData();
    closeFor(enumMode);
}
