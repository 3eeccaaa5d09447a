#pragma once

// frmDEGraph: the modal window that hosts the graph's data-entry control.
// It hands the control the show-again choice, the lookup lists, the company,
// the pages of its tab strip and the page to open on, and waits. OK and
// Apply write the edited values into the very company that was passed in
// (Apply keeps the window open); Cancel, Escape and the window manager's
// close leave the company as it stands.
//
// The window is created afresh for every use and destroyed afterwards; its
// position is the one every data-entry window shares, in twips.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class ZRDCompany;
class ZRDFactory;
class ZRDGraphDE;
class zrdLoader;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

class frmDEGraph : public QDialog
{
    Q_OBJECT

public:
    // factory: where the control creates its string table (null: the
    // program's own).
    explicit frmDEGraph(ZRDFactory *factory = nullptr, QWidget *parent = nullptr);
    ~frmDEGraph() override;

    // Shows the window modally on objCompany and returns the closing mode
    // (0 OK, -1 Cancel). sngLeft and sngTop (twips) carry the stored
    // position in and, unless the window was minimised, its last position
    // out. screenTwips: the screen's size for the placement. objLoader gives
    // the combo-box lists; null leaves them empty.
    int DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
               float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader, const QSizeF &screenTwips);

    int closingMode() const { return m_closingMode; }

    ZRDGraphDE *control() const { return m_control; }

    // The control's help request (a help context number).
    std::function<void(qint32 topic)> onMoreHelp;
    // The page of the beginner's guide shown in the main window (0 when
    // none): after OK, the guide's graph steps switch on the plot they
    // explain.
    std::function<int()> guidePage;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void UnloadRequest(int enumMode);

    ZRDGraphDE *m_control = nullptr;
    ZRDCompanyPtr m_company;
    int m_closingMode = 0;
};
