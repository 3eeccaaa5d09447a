#include "frmDECheckList.h"

#include "DataEntryWindowHosting.h"

#include "ProgramContext.h"
#include "ZRDCheckListDE.h"
#include "ZRDCompany.h"
#include "mdlDataEntryWindow.h"
#include "zrdLoader.h"

#include <QEvent>
#include <QPointer>

frmDECheckList::frmDECheckList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDECheckList"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    ProgramContext::ApplyFormColors(this, true);

    m_control = new ZRDCheckListDE(this);
    // The control sits 120 twips in from the top left corner.
    dataEntryWindow::hostControl(*this, *m_control, qMax(1, logicalDpiX() * 120 / 1440));
    connect(m_control, &ZRDCheckListDE::UnloadRequest, this, &frmDECheckList::UnloadRequest);
    connect(m_control, &ZRDCheckListDE::MoreHelp, this, [this](int topic) {
        if (onMoreHelp)
            onMoreHelp(topic);
    });
}

frmDECheckList::~frmDECheckList()
{
    dataEntryWindow::releaseFocus(*this);
}

int frmDECheckList::DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption,
                           float &sngLeft, float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader,
                           const QSizeF &screenTwips)
{
    setWindowTitle(strCaption);
    m_company = objCompany;
    m_control->setBlnShowAgain(blnShowAgain);
    if (objLoader) {
        m_control->setExchangeList(QVariant(objLoader->vntExchange()));
        m_control->setIndustryList(QVariant(objLoader->vntIndustry()));
    }
    m_control->setObjCompanyData(m_company);
    m_control->setShowTabs(intShowTabs);
    m_control->setCurrentTab(intTab);
    m_control->setIsDirty(false);
    adjustSize();
    mdlDataEntryWindow::PlaceDataEntryWindow(sngLeft, sngTop, *this, screenTwips);

    QPointer<frmDECheckList> self(this);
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

void frmDECheckList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_control->SetCurrentTabFocus();
}

void frmDECheckList::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_control->SetCurrentTabFocus();
}

void frmDECheckList::UnloadRequest(int enumMode)
{
    if (enumMode != -1)
        m_control->objCompanyData();
    if (enumMode == 1)
        return;
    if (enumMode == -1) {
        reject();
        return;
    }
    m_closingMode = enumMode;
    accept();
}

void frmDECheckList::reject()
{
    m_closingMode = -1;
    QDialog::reject();
}
