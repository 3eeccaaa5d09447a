#include "frmDEFYN.h"

#include "DataEntryWindowHosting.h"

#include "ProgramContext.h"
#include "ZRDCompany.h"
#include "ZRDFYNDE.h"
#include "mdlDataEntryWindow.h"

#include <QEvent>
#include <QPointer>

frmDEFYN::frmDEFYN(ZRDFactory *factory, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDEFYN"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    ProgramContext::ApplyFormColors(this, true);

    m_control = new ZRDFYNDE(this, factory);
    // The control's stored properties are those the window was designed
    // with, given once here; nothing is written back.
    m_control->ReadProperties({{QStringLiteral("CurrentTab"), 2},
                               {QStringLiteral("ProgramPlatform"), 0},
                               {QStringLiteral("ShowTabs"), 2}});
    // The control sits 120 twips in from the top left corner.
    dataEntryWindow::hostControl(*this, *m_control, qMax(1, logicalDpiX() * 120 / 1440));
    connect(m_control, &ZRDFYNDE::UnloadRequest, this, &frmDEFYN::UnloadRequest);
    connect(m_control, &ZRDFYNDE::MoreHelp, this, [this](int topic) {
        if (onMoreHelp)
            onMoreHelp(topic);
    });
}

frmDEFYN::~frmDEFYN()
{
    dataEntryWindow::releaseFocus(*this);
}

int frmDEFYN::DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
                     float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader, const QSizeF &screenTwips)
{
    Q_UNUSED(objLoader);
    setWindowTitle(strCaption);
    m_company = objCompany;
    m_control->setBlnShowAgain(blnShowAgain);
    m_control->setObjCompanyData(m_company);
    m_control->setShowTabs(intShowTabs);
    m_control->setCurrentTab(intTab);
    m_control->setIsDirty(false);
    adjustSize();
    mdlDataEntryWindow::PlaceDataEntryWindow(sngLeft, sngTop, *this, screenTwips);

    QPointer<frmDEFYN> self(this);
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

void frmDEFYN::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_control->SetCurrentTabFocus();
}

void frmDEFYN::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_control->SetCurrentTabFocus();
}

void frmDEFYN::UnloadRequest(int enumMode)
{
    if (enumMode == -1) {
        reject();
        return;
    }
    m_control->objCompanyData();
    m_closingMode = enumMode;
    accept();
}

void frmDEFYN::reject()
{
    m_closingMode = -1;
    QDialog::reject();
}
