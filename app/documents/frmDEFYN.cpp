#include "frmDEFYN.h"

#include "ZRDCompany.h"
#include "ZRDFYNDE.h"

frmDEFYN::frmDEFYN(ZRDFactory *factory, QWidget *parent) : DataEntryWindow(QStringLiteral("frmDEFYN"), parent)
{
    m_control = new ZRDFYNDE(this, factory);
    // The control's stored properties are those the window was designed
    // with, given once here; nothing is written back.
    m_control->ReadProperties({{QStringLiteral("CurrentTab"), 2},
                               {QStringLiteral("ProgramPlatform"), 0},
                               {QStringLiteral("ShowTabs"), 2}});
    // The size the window was designed at, in twips.
    hostControl(m_control, twipsMargin(), QSize(7455, 6975));
}

int frmDEFYN::DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
                     float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader)
{
    Q_UNUSED(objLoader);
    setWindowTitle(strCaption);
    m_company = objCompany;
    loadControl(*m_control, blnShowAgain, intShowTabs, intTab);
    if (!runModal(sngLeft, sngTop))
        return -1;
    return m_closingMode;
}

void frmDEFYN::UnloadRequest(int enumMode)
{
    if (enumMode != -1)
        m_control->objCompanyData();
    closeFor(enumMode);
}
