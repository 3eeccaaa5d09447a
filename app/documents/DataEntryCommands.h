#pragma once

// DataEntryCommands: the main window's commands that let the user correct
// the figures behind the view on screen. Each takes the current company from
// the view, opens a data-entry window through mdlDataEntryWindow, and, when the
// window reports a change, marks the company changed, hands it back to the
// view, redraws the view and refreshes its alert marks.
//
// - EditViewData serves View > Data Entry for experienced users (the full
//   window, page 1), the list bar's data-entry items, the New command for
//   experienced users, and the beginner's guide steps (which pass the guide
//   command Next or Previous, walked on after the window closes).
// - EditViewDataFromMessageCenter serves View > Data Entry for beginners:
//   the guide page shown picks the window and the page.
//
// The window kind does not follow the view: the full window (kind 1) opens
// whatever view is shown, and its result goes back to the view on screen.
//
// plugInto puts the commands on the main window through its command host
// (the View menu item and the list-bar items of the kinds that have a
// window); the object lives as long as one of its commands is plugged in.

#include "mdlDataEntryWindow.h"

#include <functional>
#include <memory>

class ICommandHost;
class ProgramContext;

class DataEntryCommands
{
public:
    // The guide commands of the message center.
    static constexpr int idNext = 100;
    static constexpr int idPrevious = 101;
    static constexpr int idCancel = 104;

    DataEntryCommands(ProgramContext &context, ICommandHost &window);
    ~DataEntryCommands();
    DataEntryCommands(const DataEntryCommands &) = delete;
    DataEntryCommands &operator=(const DataEntryCommands &) = delete;

    // Makes the commands for the window and plugs them into its View menu
    // item "mnuViewDataEntry" and its list-bar items; returns them (the
    // window's handlers share ownership).
    static std::shared_ptr<DataEntryCommands> plugInto(ProgramContext &context, ICommandHost &window);
    // Takes the menu and list-bar handlers out again.
    static void unplugFrom(ICommandHost &window);

    void EditViewData(int intKind, int intTab, int intCommand);
    void EditViewDataFromMessageCenter(int intKind, int intTab);
    // View > Data Entry: the full window for an experienced user, the
    // window of the guide page shown for a beginner.
    void ViewDataEntryCommand();
    // The beginner's road of View > Data Entry: the guide page shown picks
    // the view kind and page; any other page does nothing.
    void ShowDataEntryForPage();
    // The view kind and page of a guide page; false for a page without one.
    static bool dataEntryForGuidePage(int page, int &intKind, int &intTab);

    mdlDataEntryWindow &dataEntry() { return m_dataEntry; }

    // The window service the commands call; by default mdlDataEntryWindow's.
    // Tests put a recorder in its place.
    using WindowFunction =
        std::function<int(int intTab, int intKind, bool &blnDirty, ZRDCompanyPtr &objCompany, int intShowTabs)>;
    void setWindowFunction(WindowFunction function) { m_window = std::move(function); }

private:
    int showWindow(int intTab, int intKind, bool &blnDirty, ZRDCompanyPtr &objCompany, int intShowTabs);
    // The steps after a change, per view kind; pushModes adds the analysis
    // view's book-value and tax-rate modes.
    void afterChange(int viewKind, bool pushModes);
    void refreshAlerts(int viewKind);

    ProgramContext &m_ctx;
    ICommandHost &m_frm;
    mdlDataEntryWindow m_dataEntry;
    WindowFunction m_window;
};
