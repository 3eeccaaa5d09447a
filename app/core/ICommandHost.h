#pragma once

// ICommandHost: what a command group may ask of the main window. The
// command groups (app/documents, app/updates, app/dbmaint and those still to
// come) live below the main window and never include it: they plug their
// menu items, list-bar keys and window services in through this interface,
// and through it reach the hosted views, the message center, the menu and
// list-bar state and the title's marker of unsaved changes. The main window
// (frmMarlow) implements it; the program's list of command groups hands it
// to each group together with the program's context.
//
// Conventions of the members:
// - A menu item is named as the menu table names it ("mnuFileUpdatePrice"),
//   a list-bar item by its key ("NewCompare"). An item is enabled only
//   while it has a command (and the window's rules for it allow it).
// - A command plugs itself out with an empty function; until a group plugs
//   a service in, the window passes over the step that needs it.
// - View kinds whose control is not installed are absent: hostedView gives
//   null for them and the view switch shows nothing.

#include "ViewInterfaces.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class QAction;
class QWidget;

class ICommandHost
{
public:
    // Services of the program's parts that the window calls. Each one is
    // optional: while a part is missing its step is passed over and the
    // commands that need it stay disabled.
    struct Services
    {
        // Help at a topic (0 the contents, -1 the index search with keyword).
        std::function<void(qint32 topic, const QString &keyword)> showHelp;
        // The assistant: explain an item, speak a text, show or hide it.
        std::function<void(qint32 objectID, ViewTypeConstants kind, const ZRDCompanyPtr &company)> pelboExplain;
        std::function<void(const QString &text)> pelboSay;
        std::function<void(bool show, bool frontMain)> showOrHidePelbo;
        // The assistant's sound effects follow the stored setting again
        // (after the preferences were applied).
        std::function<void()> applyPelboSound;
        // The alert circles of a view kind for the company.
        std::function<void(ViewTypeConstants kind, const ZRDCompanyPtr &company)> refreshAlerts;
        // Guidance: the first page of a view, the follow-up of a page step,
        // the trend choice of the analysis pages.
        std::function<void(ViewTypeConstants kind, qint32 userMode, const ZRDCompanyPtr &company)> showStartPage;
        std::function<void(qint32 command)> onMessageCenterPage;
        std::function<void(qint32 page, qint32 command)> setTrendChoice;
        // The data-entry window of the current view at a page; for a
        // beginner the guide steps on when it closes (command 100 Next, 101
        // Previous; any other command leaves the page).
        std::function<void(qint32 kind, qint32 page, qint32 command)> editViewData;
        // The short introduction window of a form (view kind), unless the
        // user switched it off. False when the user left it with Escape:
        // the form is shown, but its data entry does not start by itself.
        std::function<bool(ViewTypeConstants kind)> showFormIntroduction;
        // The assistant's Replay command follows the open company (off once
        // it is closed).
        std::function<void(bool enabled)> enableReplayCommand;
        // The preferred-procedure window (asked for by the graph).
        std::function<void()> requestPreferredProcedure;
        // The tutorial (the start page's Tutorial command).
        std::function<void()> showTutorial;
        // The comparison and review-report documents.
        std::function<bool()> isComparisonOpen;
        std::function<bool()> isDOLMReportOpen;
        std::function<void()> newComparison;
        std::function<void()> newDOLMReport;
        std::function<void(qint32 companyID)> comparisonRemoveCompany;
        std::function<std::optional<QVector<ZRDCompanyPtr>>(const QVector<qint32> &ids)> comparisonCompanies;
        std::function<void(const QVector<qint32> &ids)> dolmReportCompanies;
        // The lookup list editor of the preferences (0 industries, 1
        // exchanges, 2 data sources).
        std::function<void(int kind)> editLookupList;
        // Pushes the settings into every view loaded for the current
        // company (and an open comparison or review report).
        std::function<void()> applyOptionsToAllViews;
    };

    virtual ~ICommandHost() = default;

    // The main window itself: the owner of the commands' dialogs and
    // message boxes.
    virtual QWidget *ownerWindow() = 0;

    // --- Commands ---------------------------------------------------------------
    // Plugs the command of a menu item in (or out, with an empty function).
    virtual void setCommandHandler(const QString &menuItemName, std::function<void()> handler) = 0;
    virtual bool hasCommand(const QString &menuItemName) const = 0;
    // Same for list-bar item keys whose command lies outside the window.
    virtual void setListBarHandler(const QString &key, std::function<void()> handler) = 0;
    virtual Services &services() = 0;

    // --- Menus and list bar --------------------------------------------------------
    // The menu item of that name, or null.
    virtual QAction *menuItem(const QString &name) const = 0;
    // Enables and checks the menu items for the present state.
    virtual void UpdateMenus() = 0;
    // Marks the list-bar entry of the view kind.
    virtual void UpdateListBar(ViewTypeConstants kind) = 0;

    // --- Views -----------------------------------------------------------------------
    // The installed view of a kind, or null when the kind is absent.
    virtual IHostedView *hostedView(ViewTypeConstants kind) const = 0;
    template <typename T>
    T *hostedViewAs(ViewTypeConstants kind) const { return dynamic_cast<T *>(hostedView(kind)); }
    virtual IMessageCenter *messageCenter() const = 0;
    // The view switch (-1 the previous view); startPage turns the message
    // center to the view's page.
    virtual void ShowView(ViewTypeConstants kind, bool startPage) = 0;
    // Moves the current company between the window and the view: entering
    // (true) loads it into the view, leaving (false) takes it and the view's
    // dirty state back. Returns the view's control, null for a kind without
    // an installed control.
    virtual IHostedView *SyncView(ViewTypeConstants kind, bool enter) = 0;
    // Fits the view of the kind (-1: the first visible one) into the view
    // area.
    virtual void LayoutActiveView(ViewTypeConstants kind) = 0;

    // --- The user level ---------------------------------------------------------------
    // Switches the user level (asking first when a company is open; the
    // stored level shows whether the user agreed) and brings the views into
    // line with it.
    virtual void SetUserLevel(qint32 newLevel) = 0;

    // --- The user and the title ------------------------------------------------------
    // The no-company prompt that offers the open dialog.
    virtual void PromptNoCompany() = 0;
    // The title's marker of unsaved changes, from the company and the view
    // on screen.
    virtual void updateModifiedMarker() = 0;
};
