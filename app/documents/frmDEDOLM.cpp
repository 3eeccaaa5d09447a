#include "frmDEDOLM.h"

#include "DataEntryWindowHosting.h"

#include "ProgramContext.h"
#include "RegistryStore.h"
#include "ZRDCompany.h"
#include "ZRDDOLMDE.h"
#include "mdlDataEntryWindow.h"

#include <QEvent>
#include <QPointer>

frmDEDOLM::frmDEDOLM(ZRDFactory *factory, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDEDOLM"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    ProgramContext::ApplyFormColors(this, true);

    m_control = new ZRDDOLMDE(this, factory);
    // The control sits 120 twips in from the top left corner.
    dataEntryWindow::hostControl(*this, *m_control, qMax(1, logicalDpiX() * 120 / 1440));
    connect(m_control, &ZRDDOLMDE::UnloadRequest, this, &frmDEDOLM::UnloadRequest);
    connect(m_control, &ZRDDOLMDE::MoreHelp, this, [this](int topic) {
        if (onMoreHelp)
            onMoreHelp(topic);
    });
}

frmDEDOLM::~frmDEDOLM()
{
    dataEntryWindow::releaseFocus(*this);
}

int frmDEDOLM::DELoad(int intUserMode, int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption,
                      float &sngLeft, float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *, const QSizeF &screenTwips)
{
    setWindowTitle(strCaption);
    m_company = objCompany;
    // A beginner enters pre-tax income; the company's own choice comes back
    // afterwards, whichever button closes the window.
    const bool beginner = intUserMode == 0 && m_company && m_company->vntOption;
    const bool savedTaxRate = beginner ? m_company->vntOption->blnTaxRate : false;
    if (beginner)
        m_company->vntOption->blnTaxRate = false;
    if (m_store) {
        QVariantMap bag;
        for (const char *name : {"CurrentTab", "ProgramPlatform", "IsDirty", "ShowTabs"}) {
            const QString value = m_store->ReadRegistryValue(propertyKey(), QString::fromLatin1(name), QString());
            if (!value.isEmpty())
                bag.insert(QString::fromLatin1(name), value);
        }
        m_control->ReadProperties(bag);
    }
    m_control->setBlnShowAgain(blnShowAgain);
    m_control->setObjCompanyData(m_company);
    m_control->setShowTabs(intShowTabs);
    m_control->setCurrentTab(intTab);
    m_control->setIsDirty(false);
    adjustSize();
    mdlDataEntryWindow::PlaceDataEntryWindow(sngLeft, sngTop, *this, screenTwips);

    QPointer<frmDEDOLM> self(this);
    exec();
    if (beginner && objCompany && objCompany->vntOption)
        objCompany->vntOption->blnTaxRate = savedTaxRate;
    if (!self)
        return -1;
    if (m_store) {
        RegistryStore::Batch batch(*m_store);
        const QVariantMap bag = m_control->WriteProperties();
        for (auto it = bag.constBegin(); it != bag.constEnd(); ++it) {
            const QString text = it.value().typeId() == QMetaType::Bool
                                     ? (it.value().toBool() ? QStringLiteral("1") : QStringLiteral("0"))
                                     : it.value().toString();
            m_store->WriteRegistryValue(propertyKey(), it.key(), text);
        }
    }
    if (!isMinimized() && width() > 0 && height() > 0) {
        const int dpi = logicalDpiX();
        const double tpp = dpi > 0 ? 1440.0 / dpi : 15.0;
        sngLeft = float(pos().x() * tpp);
        sngTop = float(pos().y() * tpp);
    }
    return m_closingMode;
}

void frmDEDOLM::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_control->SetCurrentTabFocus();
}

void frmDEDOLM::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_control->SetCurrentTabFocus();
}

void frmDEDOLM::UnloadRequest(int enumMode)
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

void frmDEDOLM::reject()
{
    m_closingMode = -1;
    QDialog::reject();
}
