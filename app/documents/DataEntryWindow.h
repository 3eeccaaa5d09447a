#pragma once

// DataEntryWindow: what the modal windows hosting a view's data-entry control
// (check list, graph, analysis, guide, review) have in common. The window is
// a fixed dialog without a control box; the control sits in its top left
// corner, takes the focus of its current page when the window is shown (and
// when it is activated with the focus nowhere in the control), asks for help
// through onMoreHelp and closes the window through its unload request: 1
// (Apply) keeps the window open, -1 cancels, any other mode closes the
// window with that mode. Cancel, Escape and the window manager's close all
// end as closing mode -1.
//
// A window is created afresh for every use and destroyed afterwards; its
// position is the one every data-entry window shares, in twips.

#include "DataEntryWindowHosting.h"
#include "mdlKDFMiscShell.h"

#include <QDialog>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class ZRDCompany;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

class DataEntryWindow : public QDialog
{
    Q_OBJECT

public:
    ~DataEntryWindow() override;

    // The mode the window closed with (0 OK, -1 Cancel).
    int closingMode() const { return m_closingMode; }
    // Whether the user applied the entries (Apply) while the window was
    // open: the company then holds them whichever button closed it.
    bool applied() const { return m_applied; }

    // The control's help request (a help context number). Unset: nothing.
    std::function<void(qint32 topic)> onMoreHelp;

public slots:
    void reject() override;

protected:
    // objectName: the window's name, as the table of view kinds knows it.
    DataEntryWindow(const QString &objectName, QWidget *parent);

    // Lays the control into the window with margin pixels on every side and
    // wires its unload, help and focus to the window; the window's inside
    // is at least designTwips (the size the window was designed at, in
    // twips). The control class offers the UnloadRequest(int) and
    // MoreHelp(int) signals and SetCurrentTabFocus().
    template <class Control> void hostControl(Control *control, int margin, const QSize &designTwips)
    {
        dataEntryWindow::hostControl(
            *this, *control, margin,
            QSize(dataEntryWindow::pixels(*this, designTwips.width()),
                  dataEntryWindow::pixels(*this, designTwips.height())));
        connect(control, &Control::UnloadRequest, this, [this](int mode) { UnloadRequest(mode); });
        connect(control, &Control::MoreHelp, this, [this](int topic) {
            if (onMoreHelp)
                onMoreHelp(topic);
        });
        m_focusCurrentTab = [control] { control->SetCurrentTabFocus(); };
        m_control = control;
        // A listing the control writes opens as the program's documents do,
        // so a computer with no program for it says so.
        if constexpr (requires { control->openUrl = mdlKDFMisc::DocumentOpener(this); })
            control->openUrl = mdlKDFMisc::DocumentOpener(this);
    }

    // The margin of 120 twips most windows keep around their control, in
    // this window's pixels.
    int twipsMargin() const;

    // Hands the control the show-again choice, the company (m_company), the
    // pages of its tab strip and the page to open on, and marks it
    // unchanged. What the control needs before the company (its lookup
    // lists) is set before this call.
    template <class Control> void loadControl(Control &control, bool blnShowAgain, int intShowTabs, int intTab)
    {
        control.setBlnShowAgain(blnShowAgain);
        control.setObjCompanyData(m_company);
        control.setShowTabs(intShowTabs);
        control.setCurrentTab(intTab);
        control.setIsDirty(false);
    }

    // Sizes the window to its control, places it at the stored position
    // (sngLeft, sngTop in twips), keeps it on the screen and runs it
    // modally. Afterwards sngLeft and sngTop hold the window's last
    // position, unless it was minimised. False when the window was destroyed
    // while it ran (nothing of it may be touched then).
    bool runModal(float &sngLeft, float &sngTop);

    // The control's unload request. The default closes as the class comment
    // says; a window that writes the company back or keeps more overrides it
    // and ends with closeFor.
    virtual void UnloadRequest(int enumMode);
    void closeFor(int enumMode);

    // Whether showing the window moves the focus into the control's current
    // page (activation always does).
    void setFocusOnShow(bool on) { m_focusOnShow = on; }

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

    ZRDCompanyPtr m_company;
    int m_closingMode = 0;
    bool m_applied = false;

private:
    // Whether the window's focus is on a field or button of the control
    // that the user can reach (on the page in view).
    bool focusIsInControl() const;

    std::function<void()> m_focusCurrentTab;
    QPointer<QWidget> m_control;
    bool m_focusOnShow = true;
};
