#include "frmDataEntry.h"
#include "DialogLook.h"
#include "WaitCursor.h"

#include "DataEntryWindowHosting.h"

#include "DataEntryLocalizer.h"
#include "ZRDCompany.h"
#include "ZRDDataEntry.h"
#include "ZRDFactory.h"
#include "ZRDRegistry.h"
#include "mdlDataEntryWindow.h"
#include "ProgramContext.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmDataEntry::frmDataEntry(ZRDRegistry &settings, ZRDFactory *factory, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmDataEntry"));
    // A fixed dialog without a control box, minimise or maximise button.
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::FixedNoControlBox);
    setModal(true);
    ProgramContext::ApplyFormColors(this, true);

    // The control creates its string table by class name; a factory that
    // lacks it is given it here, so the fields never go without their texts.
    ZRDFactory &names = factory ? *factory : ZRDFactory::instance();
    if (!names.create<DataEntryLocalizer>(QString::fromLatin1(DataEntryLocalizerName)))
        registerZRD_DataEntry(names);
    m_control = new ZRDDataEntry(this, &names);
    m_control->setObjectName(QStringLiteral("ZRDDataEntry"));
    // At least the size the window was designed at (8085 x 5865 twips).
    dataEntryWindow::hostControl(*this, *m_control, 0,
                                 QSize(dataEntryWindow::pixels(*this, 8085), dataEntryWindow::pixels(*this, 5865)));

    connect(m_control, &ZRDDataEntry::UnloadRequest, this, &frmDataEntry::UnloadRequest);
    connect(m_control, &ZRDDataEntry::MoreHelp, this, [this](int topic) {
        if (onMoreHelp)
            onMoreHelp(topic);
    });
    connect(m_control, &ZRDDataEntry::Assistant, this, [this](int enumObject, const QVariant &) {
        if (onAssistant)
            onAssistant(enumObject + 100, m_control->objCompany());
    });
}

frmDataEntry::~frmDataEntry()
{
    dataEntryWindow::releaseFocus(*this);
}

bool frmDataEntry::DELoad(int intTab, const QString &strCaption, float &sngLeft, float &sngTop,
                          ZRDCompanyPtr &objCompany, zrdLoader *objLoader)
{
    if (!objCompany)
        return false;

    m_company = objCompany;
    {
        WaitCursor wait;
        setWindowTitle(strCaption);

        if (objLoader) {
            m_control->setVntExchange(QVariant(objLoader->vntExchange()));
            m_control->setVntSource(QVariant(objLoader->vntDataSource()));
            m_control->setVntIndustry(QVariant(objLoader->vntIndustry()));
        }
        // The control edits a deep copy; the caller's company stays as it is
        // until OK hands the copy back.
        m_control->setObjCompany(m_company);
        m_control->setCurrentTab(intTab);
        ApplyDataEntryOptions();
        m_control->setBlnDirty(false);
        m_control->setVisible(true);

        // Placed once the control has its size.
        adjustSize();
        mdlDataEntryWindow::PlaceDataEntryWindow(sngLeft, sngTop, *this);
    }

    // The window can be taken away with its owner while it waits; nothing
    // of it is touched then.
    QPointer<frmDataEntry> self(this);
    exec();
    if (!self)
        return false;

    if (!m_company)
        m_company = std::make_shared<ZRDCompany>();
    objCompany = m_company;

    mdlDataEntryWindow::KeepDataEntryWindowPosition(*this, sngLeft, sngTop);
    return true;
}

void frmDataEntry::ApplyDataEntryOptions()
{
    m_control->setFractionDisplay(m_settings.FractionPrice());
    m_control->setShadeColorLocked(m_settings.ColorDELockShade());
    m_control->setShadeColorQuarter(m_settings.ColorDEQShade());
    m_control->setShadeColorYear(m_settings.ColorDEYShade());
    m_control->setUserMode(m_settings.UserMode());
}

void frmDataEntry::UnloadRequest(int enumMode)
{
    if (enumMode == 0) {
        if (ZRDCompanyPtr edited = m_control->objCompany())
            m_company = edited;
        m_closingMode = 0;
        accept();
        return;
    }
    reject();
}

void frmDataEntry::reject()
{
    m_closingMode = -1;
    QDialog::reject();
}
