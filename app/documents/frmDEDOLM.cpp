#include "frmDEDOLM.h"

#include "RegistryStore.h"
#include "ZRDCompany.h"
#include "ZRDDOLMDE.h"

frmDEDOLM::frmDEDOLM(ZRDFactory *factory, QWidget *parent) : DataEntryWindow(QStringLiteral("frmDEDOLM"), parent)
{
    m_control = new ZRDDOLMDE(this, factory);
    // The size the window was designed at, in twips.
    hostControl(m_control, twipsMargin(), QSize(8940, 7215));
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
    loadControl(*m_control, blnShowAgain, intShowTabs, intTab);
    const bool alive = runModal(sngLeft, sngTop, screenTwips);
    if (beginner && objCompany && objCompany->vntOption)
        objCompany->vntOption->blnTaxRate = savedTaxRate;
    if (!alive)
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
    return m_closingMode;
}

void frmDEDOLM::UnloadRequest(int enumMode)
{
    if (enumMode != -1)
        m_control->objCompanyData();
    closeFor(enumMode);
}
