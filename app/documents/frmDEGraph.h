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

#include "DataEntryWindow.h"

#include <QString>

#include <functional>

class ZRDFactory;
class ZRDGraphDE;
class zrdLoader;

class frmDEGraph : public DataEntryWindow
{
    Q_OBJECT

public:
    // factory: where the control creates its string table (null: the
    // program's own).
    explicit frmDEGraph(ZRDFactory *factory = nullptr, QWidget *parent = nullptr);

    // Shows the window modally on objCompany and returns the closing mode
    // (0 OK, -1 Cancel). sngLeft and sngTop (twips) carry the stored
    // position in and, unless the window was minimised, its last position
    // out. objLoader gives the combo-box lists; null leaves them empty.
    int DELoad(int intTab, int intShowTabs, bool blnShowAgain, const QString &strCaption, float &sngLeft,
               float &sngTop, ZRDCompanyPtr &objCompany, zrdLoader *objLoader);

    ZRDGraphDE *control() const { return m_control; }

    // The page of the beginner's guide shown in the main window (0 when
    // none): after OK, the guide's graph steps switch on the plot they
    // explain.
    std::function<int()> guidePage;

private:
    void UnloadRequest(int enumMode) override;

    ZRDGraphDE *m_control = nullptr;
};
