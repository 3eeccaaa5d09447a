#include "frmDEGraph.h"

#include "ZRDCompany.h"
#include "ZRDFactory.h"
#include "ZRDGraphDE.h"
#include "zrdLoader.h"

frmDEGraph::frmDEGraph(ZRDFactory *factory, QWidget *parent)
    : DataEntryWindow(QStringLiteral("frmDEGraph"), parent)
{
    m_control = new ZRDGraphDE(this, factory);
    // The control's stored properties are those the window was designed
    // with, given once here; nothing is written back.
    m_control->ReadProperties({{QStringLiteral("CurrentTab"), 1},
                               {QStringLiteral("ProgramPlatform"), 0},
                               {QStringLiteral("ShowTabs"), 5}});
    // The size the window was designed at, in twips.
    hostControl(m_control, twipsMargin(), QSize(7770, 6195));
}

int frmDEGraph::DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
                       float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader)
{
    setWindowTitle(strCaption);
    m_company = objCompany;
    m_control->setProgramPlatform(0);
    if (objLoader) {
        m_control->setExchangeList(QVariant(objLoader->vntExchange()));
        m_control->setIndustryList(QVariant(objLoader->vntIndustry()));
        m_control->setDataSourceList(QVariant(objLoader->vntDataSource()));
    }
    loadControl(*m_control, blnShowAgain, intShowTabs, intTab);
    if (!runModal(sngLeft, sngTop))
        return -1;
    return m_closingMode;
}

void frmDEGraph::UnloadRequest(int enumMode)
{
    if (enumMode != -1) {
        m_control->objCompanyData();
        // The guide's graph steps: the plot the step explains is shown.
        if (m_company && m_company->vntOption && guidePage) {
            switch (guidePage()) {
            case 1103: m_company->vntOption->blnRevPlot = true; break;
            case 1108: m_company->vntOption->blnEPSPlot = true; break;
            case 1113: m_company->vntOption->blnPricePlot = true; break;
            default: break;
            }
        }
    }
    closeFor(enumMode);
}
