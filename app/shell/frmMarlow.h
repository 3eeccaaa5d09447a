#pragma once

// frmMarlow: the main window. It carries the menu bar, the left panel (logo
// box, list bar, message center), the band that resizes the panel, and the
// view area in which the hosted document views are shown one at a time. It
// also runs the view plumbing of the program: the view switch (ShowView),
// the company hand-over between the window and a view (SyncView), the
// layouts, the user level, the command dispatcher, the list bar, the menu
// state and the answers to the views' events.
//
// Program state (the current company, the view state, the settings and the
// string table) lives in the context object mdlMarlow, which owns this
// window. Document commands (open, save, close, print, notes, mail) are the
// current-company document's; the window calls them.
//
// View kinds whose control is not installed are absent: nothing is shown
// for them and the menu and list-bar commands that would show them are
// disabled. Commands whose subsystem is not part of the program are
// disabled as well; a command group plugs its commands in through the
// window's command host (ICommandHost: setCommandHandler, services, ...)
// and the items come alive.
//
// Measures of the layouts are twips (1440 per inch of the screen), as the
// settings store them; the window turns them into pixels when it places a
// widget.

#include "ICommandHost.h"
#include "ViewInterfaces.h"

#include <QHash>
#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QVector>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class mdlMarlow;
class ZRDListBar;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class MainViewArea;
struct MainWindowLayout;

class frmMarlow : public QMainWindow, public IViewHost, public ICommandHost
{
    Q_OBJECT

public:
    explicit frmMarlow(mdlMarlow &context, QWidget *parent = nullptr);
    ~frmMarlow() override;

    mdlMarlow &context() const { return m_ctx; }

    // --- Hosted views ---------------------------------------------------------
    // Places a view in the view area, hidden, at its design size. The window
    // takes the view's widget as its child. A second view of the same kind
    // replaces the first (which is deleted). Null, and a view of a kind
    // without a place on the window, are ignored (the caller keeps it).
    void installView(IHostedView *view);
    void installMessageCenter(IMessageCenter *messageCenter);
    // The installed view of a kind, or null when the kind is absent
    // (hostedViewAs gives it as the interface of its kind).
    IHostedView *hostedView(ViewTypeConstants kind) const override;
    IMessageCenter *messageCenter() const override { return m_messageCenter; }
    // The view's widget is shown (its Visible).
    bool isViewVisible(ViewTypeConstants kind) const;

    // --- View switching (view kinds, -1 the previous view) ---------------------
    void ShowView(ViewTypeConstants kind, bool startPage) override;
    // Moves the current company between the window and the view: entering
    // (true) loads it into the view, leaving (false) takes it and the view's
    // dirty state back. Returns the view's control, null for a kind without
    // an installed control.
    IHostedView *SyncView(ViewTypeConstants kind, bool enter) override;
    // The view in front gives way to a company that replaces its own: it
    // is no longer active (ActiveView becomes 0) but stays on screen, with
    // the list bar as it is, until the next view is shown, so that a
    // company opened in the view in front neither hides, shows nor lays it
    // out again. Should no view be shown before the event loop turns, it is
    // hidden then and the list bar opens its company group, as a close
    // does. It no longer counts as visible (isViewVisible). The graph, which
    // draws from every property a load sets while it is on screen, is
    // hidden at once; only the list bar waits.
    void RetireActiveView();
    // Fits the view of the kind (-1: the first visible one) into the view
    // area.
    void LayoutActiveView(ViewTypeConstants kind) override;

    // Loads the company into a company view (the load routine of its kind:
    // first-load preparation, settings, company, redraw, alerts). When no
    // loader is set the company is only handed over.
    using ViewLoader = std::function<void(ViewTypeConstants kind, ZRDCompanyPtr &company)>;
    void setViewLoader(ViewLoader loader);

    // --- Layout ------------------------------------------------------------------
    // Lays out the whole window (panel, band, frame lines, the visible view);
    // 0 takes the panel width from the context's panel scale, which follows
    // the new layout.
    void LayoutMainWindow(float panelWidth);
    // The view area's rectangle in twips (inside the frame lines).
    QRectF viewAreaTwips() const;
    // The list bar's rectangle in twips (also the message center's).
    QRectF listBarTwips() const;

    // --- User level ------------------------------------------------------------
    // 2 beginner, 3 experienced, 0 any other stored level.
    ViewTypeConstants GetDefaultCompanyView() const;
    void ApplyUserLevelLayout();
    void SetUserLevel(qint32 newLevel) override;
    void RefreshViewsAfterOptions();

    // --- Commands -------------------------------------------------------------------
    void DoCommand(const QString &key, bool startPageChoice, ViewTypeConstants view);
    void PromptNoCompany() override;
    void ListBarItemClick(int group);
    void ListBarItemKeyClick(int group, const QString &key);
    void ScrollActiveView(int wheelAmount);
    // The message center's command links, and Page Up / Page Down.
    void MessageCenterAction(qint32 nPageID, qint32 nCmdID);
    // The start page's commands.
    void MainPageAction(qint32 idStudyCommand, qint32 idDataCommand);

    // --- Menus and list bar ------------------------------------------------------
    void UpdateMenus() override;
    // While one lives, UpdateMenus only notes that it was asked; the last to
    // go updates the menus once (setting up the window plugs in some ninety
    // commands and views, each of which asks).
    class MenuUpdateBatch
    {
    public:
        explicit MenuUpdateBatch(frmMarlow &window);
        ~MenuUpdateBatch();
        MenuUpdateBatch(const MenuUpdateBatch &) = delete;
        MenuUpdateBatch &operator=(const MenuUpdateBatch &) = delete;

    private:
        frmMarlow &m_window;
    };
    void UpdateListBar(ViewTypeConstants kind) override;
    // The menu item of that name (mnuFileSave, ...), or null.
    QAction *menuItem(const QString &name) const override;
    QMenu *menu(const QString &name) const;
    ZRDListBar *listBar() const { return m_listBar; }
    // Plugs the command of a menu item in (or out, with an empty function);
    // the item is enabled only while it has a command.
    void setCommandHandler(const QString &menuItemName, std::function<void()> handler) override;
    bool hasCommand(const QString &menuItemName) const override;
    // Same for list-bar item keys whose command lies outside the window.
    void setListBarHandler(const QString &key, std::function<void()> handler) override;

    // The window's own questions (user level, no company open) go through
    // this; unset, through the document's prompts, else a message box.
    using MessageBoxFunction = std::function<int(const QString &text, int type, const QString &caption)>;
    void setMessageBoxFunction(MessageBoxFunction function);

    // Captions written at start (support site and About items).
    void setProgramCaptions(const QString &programTitle);

    // Services of the program's other parts that the window calls
    // (ICommandHost::Services); each one is optional.
    Services &services() override;
    // The window itself, as the owner of the commands' dialogs.
    QWidget *ownerWindow() override { return this; }

    // --- IViewHost --------------------------------------------------------------
    void viewMoreHelp(ViewTypeConstants from, qint32 topic) override;
    void viewMouseMove(ViewTypeConstants from) override;
    void viewAssistantItem(ViewTypeConstants from, qint32 enumObject) override;
    void viewAssistantText(ViewTypeConstants from, const QString &message) override;
    void viewCircleChange(ViewTypeConstants from) override;
    void graphSalesBasedEPS() override;
    void comparisonRemoveCompany(qint32 lngCompanyID) override;
    std::optional<QVector<ZRDCompanyPtr>>
    comparisonRefreshCompanies(const QVector<qint32> &companyIDs) override;
    void fynReportCalcHighPEGuideMethod() override;
    void dolmReportRefresh(const QVector<qint32> &companyIDs) override;
    void mainPageAction(qint32 idStudyCommand, qint32 idDataCommand) override;
    void messageCenterAction(qint32 nPageID, qint32 nCmdID) override;

    // The title's marker of unsaved changes, from the company and the view
    // on screen.
    void updateModifiedMarker() override;

    // Twips and pixels of this window's screen.
    double twipsPerPixel() const;

signals:
    // A view was shown (after the view switch finished).
    void viewShown(ViewTypeConstants kind);

protected:
    void showEvent(QShowEvent *event) override;
    // Sees the keys of every widget of the window first (Ctrl+H, Page Up,
    // Page Down).
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // F1 outside the view in front and the guide: the help of the form in
    // front. True when the key was taken.
    bool helpKeyForWindow(QObject *watched, QKeyEvent *key);
    // The command of a list-bar item's key.
    void runListBarItemKey(int group, const QString &key);
    // Runs a command of the menus, the list bar, the start page or the
    // guide; whatever it did to the company shows in the title at once.
    void runMarkingCommand(const std::function<void()> &command);
    // A message box through the window's prompt function.
    int askUser(const QString &text, int type);
    // Whether a command item's command is plugged in and the view it needs
    // installed (hasCommand for one command item).
    bool commandPlugged(const QString &menuItemName, ViewTypeConstants needsView) const;
    // Hides the view left standing by RetireActiveView, unless it is the
    // one in front again.
    void settleRetiredView();
    // Sets the view's place in the view area, without drawing it.
    void PlaceHostedView(ViewTypeConstants kind, IHostedView *view);
    // The guide's message center lies over the list bar while it shows: the
    // bar's stops leave the Tab order then, and a focus inside the bar goes
    // to the message center, which the user sees.
    void followMessageCenterCover();
    // The view or the message center that holds the keyboard focus, which
    // the view area frames; null when the focus is elsewhere.
    QWidget *panelWithFocus() const;
    // Draws the focus frame again where it was and where it goes.
    void updateFocusFrame();

    class Impl;
    std::unique_ptr<Impl> d;
    mdlMarlow &m_ctx;
    ZRDListBar *m_listBar = nullptr;
    IMessageCenter *m_messageCenter = nullptr;

    friend class MainViewArea;
};
