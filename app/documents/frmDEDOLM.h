#pragma once

// frmDEDOLM: the modal window that hosts the review data-entry control. It
// hands the control the show-again choice, the company, the pages of its
// tab strip and the page to open on, and waits. OK writes the entered
// figures into the very company that was passed in; Cancel, Escape and the
// window manager's close leave the company as it stands. For a beginner the
// window opens on pre-tax income entry and puts the company's own choice
// back afterwards, so that the choice made here is not kept.
//
// The window is created afresh for every use and destroyed afterwards; its
// position is the one every data-entry window shares, in twips.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class ZRDCompany;
class ZRDDOLMDE;
class ZRDFactory;
class RegistryStore;
class zrdLoader;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

class frmDEDOLM : public QDialog
{
    Q_OBJECT

public:
    explicit frmDEDOLM(ZRDFactory *factory = nullptr, QWidget *parent = nullptr);
    ~frmDEDOLM() override;

    // Shows the window modally on objCompany and returns the closing mode
    // (0 OK, -1 Cancel). intUserMode 0 is a beginner. sngLeft and sngTop
    // (twips) carry the stored position in and, unless the window was
    // minimised, its last position out. objLoader is accepted as the other
    // windows take it; the control has no lists.
    int DELoad(int intUserMode, int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption,
               float &sngLeft, float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader,
               const QSizeF &screenTwips);

    int closingMode() const { return m_closingMode; }
    ZRDDOLMDE *control() const { return m_control; }

    // Where the control's stored properties are kept between uses; null
    // keeps nothing.
    void setPropertyStore(RegistryStore *store) { m_store = store; }
    static QString propertyKey() { return QStringLiteral("Controls\\ZRDDOLMDE"); }

    // The control's help request (a help context number).
    std::function<void(qint32 topic)> onMoreHelp;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void UnloadRequest(int enumMode);

    ZRDDOLMDE *m_control = nullptr;
    ZRDCompanyPtr m_company;
    RegistryStore *m_store = nullptr;
    int m_closingMode = 0;
};
