#pragma once

// frmDataEntry: the modal window that hosts the full company data-entry
// control. It hands the control the lookup lists, the company, the page to
// open on and the user's display settings, waits modally, and takes the
// control's edited copy back when the user presses OK. Cancel (the control's
// button, Escape, or a close from the window manager) keeps the company that
// was passed in.
//
// The window is created afresh for every use (mdlDataEntryWindow::
// ShowDataEntryWindow) and destroyed afterwards. Its position is the one
// shared by every data-entry window; DELoad takes it in and gives the last
// position back, in twips.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class Localizer;
class ZRDCompany;
class ZRDDataEntry;
class ZRDFactory;
class ZRDRegistry;
class zrdLoader;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

class frmDataEntry : public QDialog
{
    Q_OBJECT

public:
    // settings: the user's display options are read from it when the
    // window loads. factory: where the control creates its string table
    // (null: the program's own).
    frmDataEntry(ZRDRegistry &settings, ZRDFactory *factory = nullptr, QWidget *parent = nullptr);
    ~frmDataEntry() override;

    // Shows the window modally on objCompany and returns when it hides.
    // Without a company nothing is shown, nothing changes and the result is
    // false. Otherwise objCompany refers afterwards to the window's company:
    // the control's edited copy after OK, the object passed in after Cancel;
    // sngLeft and sngTop (twips) carry the stored position in and, unless
    // the window was minimised, its last position out. objLoader gives the
    // combo-box lists; null leaves them empty.
    bool DELoad(int intTab, const QString &strCaption, float &sngLeft, float &sngTop, ZRDCompanyPtr &objCompany,
                zrdLoader *objLoader);

    // 0 after OK, -1 after Cancel (0 until a close request arrives).
    int closingMode() const { return m_closingMode; }

    ZRDDataEntry *control() const { return m_control; }

    // The control's help request (a help context number) and its request to
    // have a field explained (the item id, already offset for the main
    // program, and the company being edited). Unset: nothing happens.
    std::function<void(qint32 topic)> onMoreHelp;
    std::function<void(qint32 itemID, const ZRDCompanyPtr &company)> onAssistant;

public slots:
    // Escape and the window manager's close button act as Cancel.
    void reject() override;

private:
    void UnloadRequest(int enumMode);
    void ApplyDataEntryOptions();

    ZRDRegistry &m_settings;
    ZRDDataEntry *m_control = nullptr;
    ZRDCompanyPtr m_company;
    int m_closingMode = 0;
};
