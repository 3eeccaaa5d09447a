#include "frmDEGraph.h"

#include "DataEntryWindowHosting.h"

#include "ZRDCompany.h"
#include "ZRDFactory.h"
#include "ZRDGraphDE.h"
#include "mdlDataEntryWindow.h"
#include "ProgramContext.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmDEGraph::frmDEGraph(ZRDFactory *factory, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDEGraph"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    ProgramContext::ApplyFormColors(this, true);

    m_control = new ZRDGraphDE(this, factory);
    // The control's stored properties are those the window was designed
    // with, given once here; nothing is written back.
    m_control->ReadProperties({{QStringLiteral("CurrentTab"), 1},
                               {QStringLiteral("ProgramPlatform"), 0},
                               {QStringLiteral("ShowTabs"), 5}});
    // The control sits 120 twips in from the top left corner.
    dataEntryWindow::hostControl(*this, *m_control, qMax(1, logicalDpiX() * 120 / 1440));
    connect(m_control, &ZRDGraphDE::UnloadRequest, this, &frmDEGraph::UnloadRequest);
    connect(m_control, &ZRDGraphDE::MoreHelp, this, [this](int topic) {
        if (onMoreHelp)
            onMoreHelp(topic);
    });
}

frmDEGraph::~frmDEGraph()
{
    dataEntryWindow::releaseFocus(*this);
}

int frmDEGraph::DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
                       float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader, const QSizeF &screenTwips)
{
    setWindowTitle(strCaption);
    m_company = objCompany;
    m_control->setProgramPlatform(0);
    m_control->setBlnShowAgain(blnShowAgain);
    if (objLoader) {
        m_control->setExchangeList(QVariant(objLoader->vntExchange()));
        m_control->setIndustryList(QVariant(objLoader->vntIndustry()));
        m_control->setDataSourceList(QVariant(objLoader->vntDataSource()));
    }
    m_control->setObjCompanyData(m_company);
    m_control->setShowTabs(intShowTabs);
    m_control->setCurrentTab(intTab);
    m_control->setIsDirty(false);
    adjustSize();
    mdlDataEntryWindow::PlaceDataEntryWindow(sngLeft, sngTop, *this, screenTwips);

    QPointer<frmDEGraph> self(this);
    exec();
    if (!self)
        return -1;
    if (!isMinimized() && width() > 0 && height() > 0) {
        const int dpi = logicalDpiX();
        const double tpp = dpi > 0 ? 1440.0 / dpi : 15.0;
        sngLeft = float(pos().x() * tpp);
        sngTop = float(pos().y() * tpp);
    }
    return m_closingMode;
}

void frmDEGraph::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_control->SetCurrentTabFocus();
}

void frmDEGraph::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_control->SetCurrentTabFocus();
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
    if (enumMode == 1)
        return;
    if (enumMode == -1) {
        reject();
        return;
    }
    m_closingMode = enumMode;
    accept();
}

void frmDEGraph::reject()
{
    m_closingMode = -1;
    QDialog::reject();
}
