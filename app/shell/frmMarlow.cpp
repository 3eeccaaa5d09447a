/*
 * Builds the main window and acts as host to its views: commands from the menu bar, the list bar,
 * the start page and the guide panel arrive here, and those that change the form in front end in
 * ShowView. ShowView leaves the old view and enters the new one through SyncView, which moves the
 * company object and its unsaved-changes flag between the view and the shared context. The context
 * also holds the active view, the previous view and the view last used in each group, so the order
 * in which these are read and written matters throughout. Geometry is computed in twips and turned
 * into pixels when a widget is placed. Optional work such as help, alerts and the comparison goes
 * through function slots that are tested before each call.
 */
#include "frmMarlow.h"
#include "CommandGroups.h"
#include "frmMarlowImpl.h"
#include "WaitCursor.h"

#include "HelpCatalogue.h"
#include "Localizer.h"
#include "MainMenuModel.h"
#include "MainWindowDocument.h"
#include "MainWindowLayout.h"
#include "ViewKinds.h"
#include "ZRDCompany.h"
#include "ZRDListBar.h"
#include "ZRDRegistry.h"
#include "mdlDocument.h"
#include "mdlKDFMiscShell.h"
#include "mdlMarlow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>

using VT = ViewTypeConstants;

namespace {

// Message-box flags and answers (the values the platform's boxes use).
constexpr int mbOKCancel = 1;
// These values are combined with a bitwise or: buttons, plus icon, plus default button. The level
// switch asks with 4 | 32 | 256 = 292. The two icon values share a bit (48 is 32 + 16), so a box
// takes one of them, not both.
constexpr int mbYesNo = 4;
constexpr int mbQuestion = 32;
constexpr int mbExclamation = 48;
constexpr int mbDefaultButton2 = 256;
// Callers compare for equality with the one agreeing answer, so every other result, including a
// box closed without a choice, counts as a refusal.
constexpr int answerOK = 1;
constexpr int answerYes = 6;

// Message-center pages and commands the window tests or sets.
constexpr qint32 pageDefault = 900;
// With this page in front, the guide's back command returns to a view instead of stepping through
// pages, and its print command passes false to PrintViews.
constexpr qint32 pageDefaultCompany = 910;
constexpr qint32 pageNewComparison = 960;
constexpr qint32 pageIntroduction = 970;
constexpr qint32 pageDefaultDOLMFYN = 980;
constexpr qint32 pageAnalysis18a = 1126;
constexpr qint32 pageAnalysis20a = 1129;
constexpr qint32 pageFYNGraph2 = 1802;
constexpr qint32 pageFYNGraph2a = 1803;
// MessageCenterAction handles these two as the literal cases 100 and 101, so the numbers here and
// there must stay equal.
constexpr qint32 cmdNext = 100;
constexpr qint32 cmdPrevious = 101;

// Key codes the views take (the arrow keys).
constexpr qint32 keyUp = 38;
constexpr qint32 keyDown = 40;

// Both ends belong to the range: inRange(5, 2, 5) is true and inRange(6, 2, 5) is false.
bool inRange(qint32 value, qint32 low, qint32 high)
{
    return value >= low && value <= high;
}

} // namespace


// ---------------------------------------------------------------------------
// Construction

frmMarlow::frmMarlow(mdlMarlow &context, QWidget *parent)
    : QMainWindow(parent), d(std::make_unique<Impl>(*this)), m_ctx(context)
{
    const MenuUpdateBatch menus(*this);
    setObjectName(QStringLiteral("frmMarlow"));
    setWindowTitle(mdlMarlow::programTitle());
    setWindowIcon(mdlMarlow::programIcon());

    // The area is the parent of the logo, the list bar, the guide and all hosted views, so their
    // coordinates are relative to it and they are deleted with it.
    d->area = new MainViewArea(*this);
    d->area->setObjectName(QStringLiteral("viewArea"));
    setCentralWidget(d->area);

    d->logo = new QLabel(d->area);
    d->logo->setObjectName(QStringLiteral("imgLogo"));
    d->logo->setFrameShape(QFrame::Box);
    d->logo->setScaledContents(true);
    // The band's sizing pointer is set on the client area; the controls on
    // it keep their own arrow so that it never shows over them.
    d->logo->setCursor(Qt::ArrowCursor);
    {
        // A logo file that cannot be read leaves the built-in logo.
        QPixmap picture(m_ctx.registry().ProgramLogo());
        // A null pixmap covers an empty path, an absent file and an unreadable format alike. If
        // the built-in picture is null too, the label simply stays without a picture.
        if (picture.isNull())
            picture = QPixmap(ZRDRegistry::builtInPicture(QStringLiteral("ZRD.png")));
        if (!picture.isNull())
            d->logo->setPixmap(picture);
    }

    m_listBar = new ZRDListBar(d->area);
    m_listBar->setCursor(Qt::ArrowCursor);
    populateMainListBar(*m_listBar);
    connect(m_listBar, &ZRDListBar::groupClick, this, [this](int group) { ListBarItemClick(group); });
    // The item's position is dropped on purpose: the key alone names the command, so items can be
    // reordered in the bar without touching the command code.
    connect(m_listBar, &ZRDListBar::itemClick, this,
            [this](int group, int, const QString &key) { ListBarItemKeyClick(group, key); });
    connect(m_listBar, &ZRDListBar::pointerMove, this, [this] { d->area->unsetCursor(); });

    // The menu bar from its table.
    for (const MainMenuItem &item : mainMenuTable()) {
        // Parents are found by name among the menus built so far, so the table must list a menu
        // before its entries. A menu with no parent found goes on the menu bar; separators and
        // commands have no such fallback and need a parent that already exists.
        QMenu *parentMenu = item.parent.isEmpty() ? nullptr : d->menus.value(item.parent);
        switch (item.kind) {
        case MainMenuItem::Kind::TopMenu:
        case MainMenuItem::Kind::Submenu: {
            QMenu *m = parentMenu ? parentMenu->addMenu(item.caption) : menuBar()->addMenu(item.caption);
            m->setObjectName(item.name);
            // An item greyed with a reason shows it as its tip, in every
            // menu and submenu alike (only items given a tip have one).
            m->setToolTipsVisible(true);
            m->menuAction()->setObjectName(item.name);
            m->menuAction()->setVisible(item.visible);
            m->menuAction()->setEnabled(item.enabled);
            d->menus.insert(item.name, m);
            // A menu's own action goes into the same table as the commands, so menus can be
            // hidden, greyed or looked up by name in the same way as single entries.
            d->actions.insert(item.name, m->menuAction());
            break;
        }
        case MainMenuItem::Kind::Separator: {
            QAction *a = parentMenu->addSeparator();
            a->setObjectName(item.name);
            d->actions.insert(item.name, a);
            break;
        }
        case MainMenuItem::Kind::Command: {
            QAction *a = parentMenu->addAction(item.caption);
            a->setObjectName(item.name);
            a->setShortcut(item.shortcut);
            a->setShortcutContext(Qt::WindowShortcut);
            a->setVisible(item.visible);
            a->setEnabled(item.enabled);
            // The name is copied because the lambda outlives the loop variable. It is looked up
            // again on each trigger, so a handler registered after the menu was built still takes
            // effect.
            const QString name = item.name;
            // A handler from d->handlers wins over the window's own command of the same name; a
            // name found in neither table does nothing. The wrapper brings the title's unsaved
            // mark up to date once the command has run.
            connect(a, &QAction::triggered, this, [this, name] {
                runMarkingCommand([this, name] {
                    if (auto external = d->handlers.value(name))
                        external();
                    else if (auto own = d->builtins.value(name))
                        own();
                });
            });
            d->actions.insert(item.name, a);
            break;
        }
        }
    }
    // An action group is exclusive by default, so checking one level unchecks the other. A click
    // therefore moves the check mark before the command runs, and SetUserLevel has to put it back
    // when the level does not change.
    d->levelGroup = new QActionGroup(this);
    for (const char *name : {"mnuOptionsUserLevelBeginner", "mnuOptionsUserLevelAdvance"}) {
        QAction *a = d->actions.value(QString::fromLatin1(name));
        a->setCheckable(true);
        d->levelGroup->addAction(a);
    }

    // The window's own commands. A command marked as needing the document
    // runs only once the current-company document is attached.
    auto own = [this](const char *name, bool needsDocument, std::function<void()> fn) {
        // Inserting under a name that is already present replaces the earlier command, so each
        // name has one built-in command: the last one registered.
        d->builtins.insert(QString::fromLatin1(name), std::move(fn));
        d->builtinNeedsDocument.insert(QString::fromLatin1(name), needsDocument);
    };
    // The open company must close successfully before the new one is begun; when CompanyClose
    // returns false, the command ends here and the open company stays.
    own("mnuFileNewVNL", true, [this] {
        if (mdlDocument *doc = d->document(); doc && doc->CompanyClose(true, false, false))
            DoCommand(QStringLiteral("New"), false, VT::vtCheckList);
    });
    own("mnuFileNewKDF", true, [this] {
        if (mdlDocument *doc = d->document(); doc && doc->CompanyClose(true, false, false))
            DoCommand(QStringLiteral("New"), false, VT::vtGraph);
    });
    own("mnuFileOpenVNL", true, [this] { DoCommand(QStringLiteral("Open"), false, VT::vtCheckList); });
    own("mnuFileOpenKDF", true, [this] { DoCommand(QStringLiteral("Open"), false, VT::vtGraph); });
    // Only a beginner is taken to the start page after closing. The menus are updated at the end
    // for both levels, since at the advanced level no ShowView call does it here.
    own("mnuFileClose", true, [this] {
        mdlDocument *doc = d->document();
        if (!doc || !doc->CompanyClose(false, false, false))
            return;
        if (menuItem(QStringLiteral("mnuOptionsUserLevelBeginner"))->isChecked())
            ShowView(VT::vtMainPage, true);
        UpdateMenus();
    });
    own("mnuFileExit", false, [this] { close(); });
    own("mnuViewMainPage", false, [this] { ShowView(VT::vtMainPage, true); });
    // The group's remembered view is set before the command runs, so a later click on the group's
    // header comes back to this view, even if no company is open now. The vtMainPage argument has
    // no effect here: DoCommand uses its view argument only for the open and new commands.
    own("mnuViewVarnet", false, [this] {
        m_ctx.StudyGroupView = VT::vtCheckList;
        DoCommand(QStringLiteral("CheckList"), false, VT::vtMainPage);
    });
    own("mnuViewKDFraph", false, [this] {
        m_ctx.StudyGroupView = VT::vtGraph;
        DoCommand(QStringLiteral("Graph"), false, VT::vtMainPage);
    });
    own("mnuViewKDFAnalysis", false, [this] {
        m_ctx.StudyGroupView = VT::vtAnalysis;
        DoCommand(QStringLiteral("Analysis"), false, VT::vtMainPage);
    });
    // Once the report is on screen, command 153 returns early, so the second call then only hands
    // the guide the figures of the company in view.
    own("mnuViewWenzor", false, [this] {
        m_ctx.StudyGroupView = VT::vtStockReport;
        DoCommand(QStringLiteral("Report"), false, VT::vtMainPage);
        MessageCenterAction(1302, 153);
    });
    // Command 157 shows the view a second time only while the guide stands on page 980 or the view
    // is not visible; otherwise it just passes the company to the guide.
    own("mnuViewFYNReport", false, [this] {
        m_ctx.FYNGroupView = VT::vtFYNReport;
        DoCommand(QStringLiteral("FYNReport"), false, VT::vtMainPage);
        MessageCenterAction(1701, 157);
    });
    own("mnuViewFYNGraph", false, [this] {
        m_ctx.FYNGroupView = VT::vtFYNGraph;
        DoCommand(QStringLiteral("FYNGraph"), false, VT::vtMainPage);
        MessageCenterAction(1801, 158);
    });
    own("mnuViewDOLMA", false, [this] {
        m_ctx.DOLMGroupView = VT::vtDOLMA;
        DoCommand(QStringLiteral("DOLMA"), false, VT::vtMainPage);
    });
    own("mnuViewDOLMB", false, [this] {
        m_ctx.DOLMGroupView = VT::vtDOLMB;
        DoCommand(QStringLiteral("DOLMB"), false, VT::vtMainPage);
    });
    own("mnuViewDOLMGraphics", false, [this] {
        m_ctx.DOLMGroupView = VT::vtDOLMGraph;
        DoCommand(QStringLiteral("DOLMGraphics"), false, VT::vtMainPage);
        MessageCenterAction(2301, 161);
    });
    // Level 0 is the beginner and 1 the advanced user, the same numbers that the registry's
    // UserMode holds.
    own("mnuOptionsUserLevelBeginner", false, [this] { SetUserLevel(0); });
    own("mnuOptionsUserLevelAdvance", false, [this] { SetUserLevel(1); });
    own("mnuShowManual", false, [this] {
        mdlKDFMisc::OpenDocument(this, m_ctx.registry().ManualFile());
    });

    // The command groups that need nothing but the window.
    plugCommandGroups(CommandStage::Window, m_ctx, *this);

    // This looks menu entries up by name to change their captions, so it can run only after the
    // loop above has built the menus.
    setProgramCaptions(mdlMarlow::programTitle());
    // A filter on the application sees the events of every object in the program, dialogs
    // included. That is why eventFilter checks the watched object and its window before it acts on
    // a key.
    qApp->installEventFilter(this);
    // The connection is kept so that the destructor can cut it before the child widgets go;
    // otherwise the focus moves during their deletion would call into a window that is being torn
    // down.
    d->focusFollower = connect(qApp, &QApplication::focusChanged, this, [this] { updateFocusFrame(); });
    UpdateMenus();
}

frmMarlow::~frmMarlow()
{
    // The application object can already be gone when the window is destroyed, in which case there
    // is no filter left to remove.
    if (qApp)
        qApp->removeEventFilter(this);
    // The children go after the window's own parts, moving the focus as
    // they go.
    disconnect(d->focusFollower);
    // The views' widgets go with the view area; detach them from the host
    // first so that no event reaches a half-destroyed window.
    for (auto &[kind, view] : d->views) {
        // A view is touched only while its widget still exists. The entry in the view table is a
        // plain pointer and says nothing about whether the view is still alive.
        if (d->viewWidgets[kind])
            view->setViewHost(nullptr);
    }
    if (m_messageCenter && d->messageCenterWidget)
        m_messageCenter->setViewHost(nullptr);
}

frmMarlow::Services &frmMarlow::services()
{
    return d->services;
}

void frmMarlow::setViewLoader(ViewLoader loader)
{
    // With no loader set, SyncView hands the company straight to the view, and ShowView then draws
    // the graph in its layout step instead of leaving that to the load.
    d->viewLoader = std::move(loader);
}

void frmMarlow::setMessageBoxFunction(MessageBoxFunction function)
{
    // Once set, this function answers every question asked through askUser, ahead of the
    // document's prompts and the platform's box.
    d->messageBox = std::move(function);
}

void frmMarlow::setProgramCaptions(const QString &programTitle)
{
    const QString title = menuCaptionText(programTitle);
    menuItem(QStringLiteral("mnuHelpSupportWebSite"))->setText(title + QStringLiteral(" Support Website"));
    menuItem(QStringLiteral("mnuAboutMarlow"))->setText(QStringLiteral("About ") + title);
}

void frmMarlow::updateModifiedMarker()
{
    // Changes still held by the view count as well as the company's own.
    bool modified = m_ctx.blnCompanyDirty && m_ctx.objCurrentCompany;
    // The view is asked only when the company is not marked already. Its flag is read without
    // being cleared or copied upwards, unlike in SyncView, so calling this repeatedly does not
    // change what a later save sees.
    if (!modified && m_ctx.objCurrentCompany) {
        auto *view = dynamic_cast<ICompanyView *>(hostedView(m_ctx.ActiveView));
        if (view && view->hasDirtyMember())
            modified = view->readDirty();
    }
    // Qt puts its modified mark where the title contains the placeholder [*], and
    // setWindowModified needs it there. It is added again whenever someone has set a title without
    // it.
    if (!windowTitle().contains(QLatin1String("[*]")))
        setWindowTitle(windowTitle() + QStringLiteral("[*]"));
    // Each call sends the title to the desktop again (both of its title
    // properties, on X11), and the window manager redraws the title bar:
    // only a change is passed on. The poll runs twice a second.
    if (isWindowModified() != modified)
        setWindowModified(modified);
}

double frmMarlow::twipsPerPixel() const
{
    // An inch has 1440 twips: at 96 dots per inch a pixel is 15 twips, at 144 it is 10. The
    // fallback of 15 keeps the divisions by this value valid if no resolution is reported.
    const int dpi = logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// ---------------------------------------------------------------------------
// Hosted views

void frmMarlow::installView(IHostedView *view)
{
    if (!view || !view->widget())
        return;
    const qint32 kind = toInt(view->viewKind());
    // Kinds outside the hosted set are ignored, so every entry in the view tables has a kind that
    // viewKindInfo can describe in the lines below.
    if (!isHostedKind(view->viewKind()))
        return;
    // One view is kept per kind. The old one is detached from the host before its widget is
    // deleted, so that nothing it does while going away reaches this window.
    if (auto old = d->viewWidgets.find(kind); old != d->viewWidgets.end() && old->second) {
        d->views[kind]->setViewHost(nullptr);
        delete old->second.data();
    }
    QWidget *w = view->widget();
    // From here on the area owns the widget and deletes it with the window.
    w->setParent(d->area);
    w->setObjectName(viewKindInfo(view->viewKind())->controlName);
    // The design size is in twips: 1500 twips at 15 twips per pixel give 100 pixels. The square is
    // only a starting size; PlaceHostedView sets the real geometry before the view is shown.
    const double size = viewKindInfo(view->viewKind())->designSizeTwips / twipsPerPixel();
    w->setGeometry(0, 0, qRound(size), qRound(size));
    w->setVisible(false);
    // A view that has chosen its own pointer keeps it; the others get the arrow, so that the
    // area's sizing pointer is not inherited by them.
    if (!w->testAttribute(Qt::WA_SetCursor))
        w->setCursor(Qt::ArrowCursor);
    // The tables are filled before the host is set, so a call the view makes from setViewHost
    // already finds it through hostedView.
    d->views[kind] = view;
    d->viewWidgets[kind] = w;
    view->setViewHost(this);
    UpdateMenus();
}

void frmMarlow::installMessageCenter(IMessageCenter *messageCenter)
{
    if (!messageCenter || !messageCenter->widget())
        return;
    // Installing the same widget again must not delete it, so only a different, still existing
    // guide widget is removed.
    if (d->messageCenterWidget && d->messageCenterWidget != messageCenter->widget())
        delete d->messageCenterWidget.data();
    QWidget *w = messageCenter->widget();
    w->setParent(d->area);
    w->setObjectName(QStringLiteral("zrdMessage"));
    w->setVisible(false);
    if (!w->testAttribute(Qt::WA_SetCursor))
        w->setCursor(Qt::ArrowCursor);
    m_messageCenter = messageCenter;
    d->messageCenterWidget = w;
    messageCenter->setViewHost(this);
    followMessageCenterCover();
    // Before the first layout the window has no useful size yet; showEvent then runs the layout,
    // which places the guide as well.
    if (d->laidOut)
        LayoutMainWindow(0);
}

IHostedView *frmMarlow::hostedView(ViewTypeConstants kind) const
{
    // A view counts as present only while its widget exists. Callers rely on this: a non-null
    // result means that view->widget() can be used without another test.
    const qint32 k = toInt(kind);
    auto it = d->views.find(k);
    if (it == d->views.end())
        return nullptr;
    auto w = d->viewWidgets.find(k);
    return w != d->viewWidgets.end() && w->second ? it->second : nullptr;
}

bool frmMarlow::isViewVisible(ViewTypeConstants kind) const
{
    // isHidden asks whether the view itself was hidden, so a view counts as visible even while the
    // whole window is not on screen yet. A retired view still stands on the screen but counts as
    // not visible, so commands that skip visible views will show it again.
    IHostedView *view = hostedView(kind);
    return view && !view->widget()->isHidden() && view->widget() != d->retiredView;
}

namespace {

bool messageCenterShown(IMessageCenter *mc)
{
    // As for the views, this tells whether the guide itself was hidden, not whether the window is
    // on screen.
    return mc && mc->widget() && !mc->widget()->isHidden();
}

} // namespace

// ---------------------------------------------------------------------------
// The view switch

void frmMarlow::ShowView(ViewTypeConstants kind, bool startPage)
{
    const qint32 level = m_ctx.registry().UserMode();

    // 1. -1 is the previous view; with none, the start page for a beginner.
    VT requested = kind;
    // With no previous view, a beginner gets the start page, while at the advanced level vtNoView
    // is carried on as the request.
    if (requested == vtPreviousView) {
        requested = m_ctx.PreviousView;
        if (requested == vtNoView && level == 0)
            requested = VT::vtMainPage;
    }

    // 2. Views change when another one is asked for, or when the start page
    //    lies in front of the one asked for.
    const VT active = m_ctx.ActiveView;
    // The second test matters when the active view is asked for while the start page covers it:
    // the view is entered and raised again, but step 7 is skipped, so PreviousView stays as it
    // was.
    if (requested != active || isViewVisible(VT::vtMainPage)) {
        // 3. Leave the shown view.
        SyncView(active, false);

        // 4. Settings two views share.
        if (requested != active) {
            // The zone type is copied from the other view, shown or hidden, so both use one
            // setting. It is done before the view is entered, so that the load already works with
            // the right values.
            auto *graph = hostedViewAs<IGraphView>(VT::vtGraph);
            auto *analysis = hostedViewAs<IAnalysisView>(VT::vtAnalysis);
            if (requested == VT::vtGraph && graph && analysis) {
                graph->setZoneType(analysis->ZoneType());
            } else if (requested == VT::vtAnalysis && analysis) {
                if (graph)
                    analysis->setZoneType(graph->ZoneType());
                // The two calculation options come from the open company, not from a view, so they
                // change along with the company.
                if (m_ctx.objCurrentCompany && m_ctx.objCurrentCompany->vntOption) {
                    analysis->setUseBookValue(m_ctx.objCurrentCompany->vntOption->blnBookVal);
                    analysis->setUseTaxRate(m_ctx.objCurrentCompany->vntOption->blnTaxRate);
                }
            }
        }

        // 5. Enter the new view. The graph's load draws it: placed first, it
        //    is drawn once, at the size it shows at, and not again below.
        const bool drawnByLoad = requested == VT::vtGraph && m_ctx.objCurrentCompany && d->viewLoader
                                 && hostedView(requested);
        // Placing must come before SyncView here: the load draws the graph, and at the old size
        // that drawing would have to be repeated. drawnByLoad requires a loader and a company,
        // because otherwise no load takes place.
        if (drawnByLoad)
            PlaceHostedView(requested, hostedView(requested));
        // A view a company's close left up (RetireActiveView) and that
        // stays where it is was loaded where it shows: the analysis's load
        // has refreshed its alerts there already.
        QWidget *keptUp = hostedView(requested) ? hostedView(requested)->widget() : nullptr;
        // Only a retired view that is asked for again keeps the pointer; for every other request
        // it is cleared and the view goes through the full placing and refreshing.
        if (keptUp != d->retiredView)
            keptUp = nullptr;
        // The geometry is taken before the load and the layout, to tell afterwards whether either
        // of them moved the view.
        const QRect placed = keptUp ? keptUp->geometry() : QRect();
        IHostedView *view = SyncView(requested, true);

        // 6. Place it and put it in front.
        if (view && isHostedKind(requested)) {
            if (!drawnByLoad)
                LayoutActiveView(requested);
            // The alerts may be skipped only if the load refreshed them at the final position:
            // same widget, same geometry, a loader and a company. If the view has moved by even
            // one pixel, they are refreshed below.
            const bool alertsRefreshed = requested == VT::vtAnalysis && keptUp && keptUp == view->widget()
                                         && keptUp->geometry() == placed && d->viewLoader
                                         && m_ctx.objCurrentCompany;
            view->widget()->setVisible(true);
            switch (requested) {
            case VT::vtAnalysis:
                if (d->services.refreshAlerts && !alertsRefreshed)
                    d->services.refreshAlerts(requested, m_ctx.objCurrentCompany);
                break;
            case VT::vtDOLMA:
            case VT::vtDOLMB:
            case VT::vtDOLMReport:
                if (d->services.refreshAlerts)
                    d->services.refreshAlerts(requested, m_ctx.objCurrentCompany);
                break;
            case VT::vtFYNReport:
                // The report takes over the graph's zone type before its alerts are refreshed, so
                // that the alerts are worked out from the same setting.
                if (auto *report = dynamic_cast<IFYNReportView *>(view)) {
                    if (auto *graph = hostedViewAs<IGraphView>(VT::vtGraph))
                        report->setZoneType(graph->ZoneType());
                }
                if (d->services.refreshAlerts)
                    d->services.refreshAlerts(requested, m_ctx.objCurrentCompany);
                break;
            case VT::vtFYNGraph:
                // The graph takes the calculation method chosen in the report, again before the
                // alerts. If no report is installed, it keeps its own.
                if (auto *graph = dynamic_cast<IFYNGraphView *>(view)) {
                    if (auto *report = hostedViewAs<IFYNReportView>(VT::vtFYNReport))
                        graph->setHighPEGuideCalcMethod(report->HighPEGuideCalcMethod());
                }
                if (d->services.refreshAlerts)
                    d->services.refreshAlerts(requested, m_ctx.objCurrentCompany);
                break;
            default:
                break;
            }
            // Raised last, once the view is placed, shown and has its alerts. The old view still
            // lies beneath it, so the bare area does not flash up between the two.
            view->widget()->raise();
        }

        // 7. Hide the old view (after the new one is up) and move the state on.
        if (requested != active) {
            // This runs only for a change of view; with the same view asked for again, hiding the
            // old one would hide the view just raised.
            if (isHostedKind(active)) {
                if (IHostedView *old = hostedView(active))
                    old->widget()->setVisible(false);
            }
            // These three views can be shown without an open company.
            const bool documentView = requested == VT::vtMainPage || requested == VT::vtComparison
                                      || requested == VT::vtDOLMReport;
            // Without a company, an ordinary view leaves no way back. Showing the start page with
            // no company, by contrast, still remembers the view that was left. PreviousView takes
            // the old active view, so it is set in the same step that moves ActiveView on.
            m_ctx.PreviousView = (!m_ctx.objCurrentCompany && !documentView) ? vtNoView : active;
            m_ctx.ActiveView = requested;
        }
    }

    // A view left standing by a company's close gives way, unless it is
    // the one now in front: then it was never hidden, shown or laid out
    // again.
    settleRetiredView();

    // The menu state follows the view now on screen, whichever command
    // showed it: File > Print needs a printed form in front. Before step 8,
    // whose rule for the beginner's data-entry item decides last. The
    // caption set below marks unsaved changes in the title again: the menus
    // leave that to it.
    {
        // The flag is true during UpdateMenus only if there is a document, because only then does
        // UpdateCaption below set the title and its mark. The rollback restores the earlier value
        // at the end of the block.
        const QScopedValueRollback captionMarks(d->captionMarksChanges, d->document() != nullptr);
        UpdateMenus();
    }

    // 8. A beginner's data-entry item follows the view.
    if (level == 0) {
        // Both conditions must hold: the view must allow data entry for a beginner, and the
        // command must exist. UpdateMenus has just run, so this setting is the one that stays.
        if (QAction *item = menuItem(QStringLiteral("mnuViewDataEntry")))
            item->setEnabled(beginnerDataEntryView(requested) && hasCommand(QStringLiteral("mnuViewDataEntry")));
    }
    // 9. The guidance pages show the company's figures.
    if (level == 0 && m_ctx.objCurrentCompany && requested != VT::vtComparison && requested != VT::vtDOLMReport
        && m_messageCenter)
        m_messageCenter->setObjCompanyData(m_ctx.objCurrentCompany);
    // 11. The caption names what is now in front before the guide turns
    //     to the view's first page (10), which may open a window of its
    //     own (a data-entry window, the form's introduction) over this one.
    if (mdlDocument *doc = d->document())
        doc->UpdateCaption();
    // 10. The view's first guidance page.
    if (startPage && d->services.showStartPage)
        d->services.showStartPage(requested, level, m_ctx.objCurrentCompany);
    // 12., 13.
    if (d->services.showOrHidePelbo)
        d->services.showOrHidePelbo(false, false);
    // The bar is updated after the view state has moved on. It runs even if the requested view was
    // already in front, so the marked item is corrected in that case too.
    UpdateListBar(requested);
    // A view that is not part of the program is not on screen: no item of
    // the list bar stands for it.
    if (isHostedKind(requested) && !hostedView(requested)) {
        const int group = m_listBar->currentGroup();
        for (int i = 1; i <= m_listBar->itemCount(group); ++i)
            m_listBar->setItemMarked(group, i, false);
    }
    // 14. The band's sizing pointer never outlives a view switch.
    d->area->unsetCursor();
    // The signal is sent last and also when no switch was needed, so listeners find the state,
    // menus and list bar already settled, but must not take it as proof of a change.
    emit viewShown(requested);
}

IHostedView *frmMarlow::SyncView(ViewTypeConstants kind, bool enter)
{
    if (!isHostedKind(kind))
        return nullptr;
    IHostedView *view = hostedView(kind);
    // These three do not show the open company, so nothing is handed over on entering and nothing
    // is collected on leaving.
    if (kind == VT::vtMainPage || kind == VT::vtComparison || kind == VT::vtDOLMReport)
        return view;
    if (!m_ctx.objCurrentCompany)
        return view;
    auto *companyView = dynamic_cast<ICompanyView *>(view);
    // This also catches a view that is not installed: the cast of a null pointer gives null, and
    // null is returned.
    if (!companyView)
        return view;

    if (enter) {
        if (d->viewLoader) {
            // While the load runs, loadingView names the view, and viewCircleChange ignores that
            // view's changes. The earlier value is put back afterwards, so a load started inside
            // another load leaves the outer one still marked.
            const auto outer = std::exchange(d->loadingView, kind);
            d->viewLoader(kind, m_ctx.objCurrentCompany);
            d->loadingView = outer;
        } else
            companyView->setObjCompany(m_ctx.objCurrentCompany);
        return view;
    }

    // Leaving: the dirty flag only travels upwards here.
    if (!m_ctx.blnCompanyDirty && companyView->hasDirtyMember())
        m_ctx.blnCompanyDirty = companyView->readDirty();
    // The view's company object becomes the current one, so changes made in the view are carried
    // to the next view and to saving.
    if (ZRDCompanyPtr company = companyView->objCompany())
        m_ctx.objCurrentCompany = company;
    // Once the company carries the mark, the view's own is cleared. The order matters: cleared
    // before it was read, the view's unsaved changes would no longer be known. If the company was
    // marked already, the view's flag is cleared without being read.
    if (m_ctx.blnCompanyDirty && companyView->hasDirtyMember())
        companyView->writeDirty(false);
    return view;
}

void frmMarlow::RetireActiveView()
{
    // A view retired earlier is settled first, since only one can be held at a time.
    settleRetiredView();
    const VT active = m_ctx.ActiveView;
    IHostedView *view = hostedView(active);
    // The active view is reset while its widget stays up. A following ShowView therefore treats
    // the next view as a change, even if it is of the same kind, and loads it again.
    m_ctx.ActiveView = vtNoView;
    d->retiring = true;
    // Only a view that is actually up is retained; with nothing showing there is nothing to take
    // down later.
    if (view && !view->widget()->isHidden())
        d->retiredView = view->widget();
    if (!d->retiredSettlePosted) {
        d->retiredSettlePosted = true;
        // A zero timer fires on the next turn of the event loop. If a view is shown in the same
        // turn, as when one company is closed and another opened, ShowView settles the retired
        // view first and the timer finds nothing to do. The posted flag keeps two closes in one
        // turn from queuing two timers.
        QTimer::singleShot(0, this, [this] {
            d->retiredSettlePosted = false;
            // No view was shown since: the close ends as a plain one.
            if (d->retiring) {
                settleRetiredView();
                UpdateListBar(VT::vtMainPage);
            }
        });
    }
}

void frmMarlow::settleRetiredView()
{
    d->retiring = false;
    // The pointer is taken out before the view is hidden, so isViewVisible no longer treats this
    // widget as retired from here on.
    QWidget *retired = std::exchange(d->retiredView, nullptr);
    if (!retired)
        return;
    // If the retired widget is the one now in front, it stays up untouched; otherwise it is
    // hidden, which for a close without a new view leaves the area empty.
    IHostedView *front = hostedView(m_ctx.ActiveView);
    if (!front || front->widget() != retired)
        retired->hide();
}

void frmMarlow::LayoutActiveView(ViewTypeConstants kind)
{
    WaitCursor wait;
    static const VT order[] = {VT::vtAnalysis,   VT::vtGraph,     VT::vtCheckList, VT::vtComparison,
                               VT::vtDOLMReport, VT::vtMainPage,  VT::vtStockReport, VT::vtFYNReport,
                               VT::vtFYNGraph,   VT::vtDOLMA,     VT::vtDOLMB,     VT::vtDOLMGraph};
    // At most one view is laid out. A given kind picks that view; vtPreviousView picks the first
    // in this order that is not hidden. So if the graph and the start page are both up, the graph
    // is laid out and the start page is not.
    for (VT k : order) {
        IHostedView *view = hostedView(k);
        if (!view)
            continue;
        const bool chosen = k == kind || (kind == vtPreviousView && !view->widget()->isHidden());
        if (!chosen)
            continue;

        // The scroll reset is requested before the new geometry is set, because setting it can
        // already make a sheet redraw.
        auto *sheet = dynamic_cast<IPortfolioSheetView *>(view);
        if (sheet)
            sheet->setBlnResetScrollBar(true);
        PlaceHostedView(k, view);
        // Besides the graph, only the sheets need an explicit draw; other kinds are just placed.
        if (k == VT::vtGraph) {
            if (auto *graph = dynamic_cast<IGraphView *>(view))
                graph->Draw();
        } else if (sheet && k != VT::vtDOLMA) {
            // Worksheet A redraws on its own resize; the other sheets are
            // told to.
            sheet->Draw();
        }
        break;
    }
}

void frmMarlow::PlaceHostedView(ViewTypeConstants kind, IHostedView *view)
{
    const QRectF area = viewAreaTwips();
    const double tpp = twipsPerPixel();
    // Some kinds get extra width beyond the view area, so two views placed in the same area need
    // not end at the same right edge.
    const double width = area.width() + hostedViewExtraWidth(kind);
    // Each edge is converted on its own: 1500 twips at 15 twips per pixel become 100 pixels. A
    // window smaller than the fixed bands can give a negative width or height, which is raised to
    // 0.
    view->widget()->setGeometry(qRound(area.left() / tpp), qRound(area.top() / tpp),
                                qMax(0, int(qRound(width / tpp))), qMax(0, int(qRound(area.height() / tpp))));
}

// ---------------------------------------------------------------------------
// Layout

QRectF frmMarlow::viewAreaTwips() const
{
    return d->layout.viewArea();
}

QRectF frmMarlow::listBarTwips() const
{
    return d->layout.listBar;
}

void frmMarlow::LayoutMainWindow(float panelWidth)
{
    const double tpp = twipsPerPixel();
    // The layout is computed for the outer window in twips, while the area only knows its inner
    // size, so the frame is added back: 800 pixels at 15 twips per pixel are 12000 twips plus the
    // chrome width.
    const float outerWidth = float(d->area->width() * tpp) + windowChromeWidth;
    const float outerHeight = float(d->area->height() * tpp) + windowChromeHeight;
    d->layout = computeMainWindowLayout(outerWidth, outerHeight, panelWidth, m_ctx.sngPanelScale,
                                        m_ctx.intDisplayAllowance);
    d->laidOut = true;
    // The scale goes into the computation and the resulting one is stored, so the panel's
    // proportion carries over from one layout to the next.
    m_ctx.sngPanelScale = d->layout.panelScale;

    auto toPixels = [tpp](const QRectF &twips) {
        return QRect(qRound(twips.left() / tpp), qRound(twips.top() / tpp),
                     qMax(0, int(qRound(twips.width() / tpp))), qMax(0, int(qRound(twips.height() / tpp))));
    };
    m_listBar->setGeometry(toPixels(d->layout.listBar));
    // The guide gets exactly the list bar's rectangle: the two share one place and whichever is
    // raised covers the other.
    if (d->messageCenterWidget)
        d->messageCenterWidget->setGeometry(m_listBar->geometry());
    d->logo->setGeometry(toPixels(d->layout.logoImage));
    // When the layout leaves no room for the logo, its rectangle has no width or height and the
    // label is hidden.
    d->logo->setVisible(d->layout.logoImage.width() > 0 && d->layout.logoImage.height() > 0);

    LayoutActiveView(vtPreviousView);
    // The circles are drawn after the view has its new size; LayoutActiveView only places the
    // analysis and draws nothing on it.
    if (m_ctx.ActiveView == VT::vtAnalysis) {
        if (auto *analysis = hostedViewAs<IAnalysisView>(VT::vtAnalysis))
            analysis->DrawCircle();
    }
    d->area->update();
}

// ---------------------------------------------------------------------------
// User level

ViewTypeConstants frmMarlow::GetDefaultCompanyView() const
{
    // Level 0 starts with the check list and level 1 with the graph; another stored value gives no
    // view.
    switch (m_ctx.registry().UserMode()) {
    case 0:
        return VT::vtCheckList;
    case 1:
        return VT::vtGraph;
    default:
        return vtNoView;
    }
}

void frmMarlow::ApplyUserLevelLayout()
{
    const bool beginner = m_ctx.registry().UserMode() == 0;
    menuItem(QStringLiteral("mnuOptionsUserLevelBeginner"))->setChecked(beginner);
    menuItem(QStringLiteral("mnuOptionsUserLevelAdvance"))->setChecked(!beginner);
    IHostedView *mainPage = hostedView(VT::vtMainPage);
    // The start page and the guide belong to the beginner level, so both are hidden for the
    // advanced user, whose view RefreshViewsAfterOptions has chosen before this call.
    if (mainPage)
        mainPage->widget()->setVisible(beginner);
    if (d->messageCenterWidget)
        d->messageCenterWidget->setVisible(beginner);
    if (beginner) {
        // The start page is raised first and the guide after it, which leaves the guide on top.
        if (mainPage)
            mainPage->widget()->raise();
        if (d->messageCenterWidget)
            d->messageCenterWidget->raise();
        // Set directly rather than through ShowView, so that PreviousView keeps the view the level
        // switch has just stored there, and the way back still leads to it.
        m_ctx.ActiveView = VT::vtMainPage;
        LayoutActiveView(VT::vtMainPage);
    }
    if (!m_ctx.objCurrentCompany)
        m_listBar->setCurrentGroup(1);
}

void frmMarlow::SetUserLevel(qint32 newLevel)
{
    ZRDRegistry &settings = m_ctx.registry();
    // The check marks stay on the stored level when nothing changes (a click
    // on an item checks it before its command runs).
    auto keepChecks = [this, &settings] {
        menuItem(QStringLiteral("mnuOptionsUserLevelBeginner"))->setChecked(settings.UserMode() == 0);
        menuItem(QStringLiteral("mnuOptionsUserLevelAdvance"))->setChecked(settings.UserMode() != 0);
    };
    // Choosing the current level changes nothing and asks nothing, but the click may have moved
    // the check mark, so it is set again.
    if (newLevel == settings.UserMode()) {
        keepChecks();
        return;
    }
    if (m_ctx.objCurrentCompany) {
        const QString question = m_ctx.objLocalizer
                                     ? m_ctx.objLocalizer->LoadString(126)
                                     : QStringLiteral("This may change some of your judgment settings, continue?");
        // The question is asked only with a company open, and the second button, No, is the
        // default, so pressing Enter by habit keeps the level. Any answer but Yes leaves the
        // stored level and the views as they are.
        if (askUser(question, mbYesNo | mbQuestion | mbDefaultButton2) != answerYes) {
            keepChecks();
            UpdateMenus();
            return;
        }
    }
    // The level must be stored first, because the two calls below read it from the registry. Their
    // order matters too: the first hides the view a beginner leaves and remembers it, the second
    // puts the start page in its place.
    settings.setUserMode(newLevel);
    RefreshViewsAfterOptions();
    ApplyUserLevelLayout();
    // The list bar follows the view shown at either level (a beginner's
    // start page opens the first group).
    UpdateListBar(m_ctx.ActiveView);
    if (settings.UserMode() == 0 && m_messageCenter) {
        // Page 900 is set first even with a company open. Then the company is handed over before
        // page 910 is chosen, so that the page has its figures when it comes up. The back command
        // on page 910 tests whether 900 is the page before it.
        m_messageCenter->Clear();
        m_messageCenter->setCurrentPage(pageDefault);
        if (m_ctx.objCurrentCompany) {
            m_messageCenter->setObjCompanyData(m_ctx.objCurrentCompany);
            m_messageCenter->setCurrentPage(pageDefaultCompany);
        }
    }
    UpdateMenus();
}

int frmMarlow::askUser(const QString &text, int type)
{
    const QString title = mdlMarlow::programTitle();
    // The question goes to the first that exists: the function set from outside, the document's
    // prompts, or the platform's box. All three must answer with the numbers defined at the top,
    // such as 6 for Yes.
    if (d->messageBox)
        return d->messageBox(text, type, title);
    if (MainWindowDocument *doc = MainWindowDocument::of(*this))
        return doc->prompts().messageBox(text, type, title);
    return mdlKDFMisc::ShowMessageBox(this, text, type, title);
}

void frmMarlow::RefreshViewsAfterOptions()
{
    ZRDRegistry &settings = m_ctx.registry();
    const qint32 level = settings.UserMode();
    const bool beginner = level == 0;
    auto visible = [this](VT kind) { return isViewVisible(kind); };

    if (d->services.showOrHidePelbo)
        d->services.showOrHidePelbo(false, false);

    // Each installed view gets the new settings, hidden ones as well, so that a later switch finds
    // them current. Only the visible ones are redrawn now.
    if (auto *analysis = hostedViewAs<IAnalysisView>(VT::vtAnalysis)) {
        analysis->setUserMode(level);
        analysis->setFractionPrice(settings.FractionPrice());
        analysis->setZoneType(settings.Zonning());
        analysis->setShowCircles(settings.ShowAlert());
        if (visible(VT::vtAnalysis)) {
            analysis->Refresh();
            analysis->DrawCircle();
        }
    }
    if (auto *checkList = hostedViewAs<ICheckListView>(VT::vtCheckList)) {
        checkList->setUserMode(level);
        if (visible(VT::vtCheckList))
            checkList->Refresh();
    }
    if (auto *graph = hostedViewAs<IGraphView>(VT::vtGraph)) {
        // Automatic redrawing is off while the settings change one by one, so the graph is not
        // drawn for each of them. It must be turned on again before the Draw below, and also when
        // the graph is hidden.
        graph->setAutoRedraw(false);
        graph->setUserMode(level);
        if (level == 1) {
            graph->setPlotRevenue(true);
            graph->setShowTrendRev(true);
            graph->setShowProjRev(true);
            graph->setPlotEPS(true);
            graph->setShowTrendEPS(true);
            graph->setShowProjEPS(true);
            graph->setPlotPrice(false);
            graph->setPlotQuarter(true);
            graph->setRecentQFigures(settings.ShowRecentQ());
            graph->setFractionPrice(settings.FractionPrice());
            graph->setZoneType(settings.Zonning());
            // The stored option can turn the zones on but not off: if the graph already shows
            // them, they stay even when the option is false.
            graph->setShowZone(settings.ShowZone() || graph->ShowZone());
        }
        graph->setAutoRedraw(true);
        if (visible(VT::vtGraph))
            graph->Draw();
    }
    if (auto *report = hostedViewAs<IStockReportView>(VT::vtStockReport)) {
        report->setUserMode(level);
        // After the user mode, which clears it for a beginner.
        report->setFractionPrice(settings.FractionPrice());
        if (visible(VT::vtStockReport))
            report->Refresh();
    }
    if (auto *fynReport = hostedViewAs<IFYNReportView>(VT::vtFYNReport)) {
        fynReport->setUserMode(level);
        fynReport->setZoneType(settings.Zonning());
        fynReport->setShowSectionOutline(beginner);
        fynReport->setMaxEnabledSection(4);
        if (visible(VT::vtFYNReport))
            fynReport->Draw();
    }
    if (auto *fynGraph = hostedViewAs<IFYNGraphView>(VT::vtFYNGraph)) {
        fynGraph->setUserMode(level);
        fynGraph->setShowSectionOutline(beginner);
        fynGraph->setMaxEnabledSection(3);
        // A beginner's plot choice comes from the open company; without one, the graph keeps the
        // plot it has. The advanced level sets a fixed value instead, whatever the company holds.
        if (beginner) {
            if (m_ctx.objCurrentCompany)
                fynGraph->setDisplayPlot(m_ctx.objCurrentCompany->intFYNGraphDisplay);
        } else {
            fynGraph->setDisplayPlot(32);
        }
        if (visible(VT::vtFYNGraph))
            fynGraph->Draw();
    }
    for (VT kind : {VT::vtDOLMA, VT::vtDOLMB}) {
        if (auto *sheet = hostedViewAs<IDOLMWorksheetView>(kind)) {
            sheet->setUserMode(level);
            sheet->setShowSectionOutline(beginner);
            sheet->setMaxEnabledSection(2);
            if (visible(kind))
                sheet->Draw();
        }
    }
    if (auto *dolmGraph = hostedViewAs<IDOLMGraphView>(VT::vtDOLMGraph)) {
        dolmGraph->setUserMode(level);
        dolmGraph->setShowSectionOutline(beginner);
        dolmGraph->setMaxEnabledSection(5);
        if (visible(VT::vtDOLMGraph))
            dolmGraph->Draw();
    }
    // A service that is not connected counts as no document open, and so the matching view is left
    // alone below.
    const bool comparisonOpen = d->services.isComparisonOpen && d->services.isComparisonOpen();
    const bool dolmReportOpen = d->services.isDOLMReportOpen && d->services.isDOLMReportOpen();
    if (comparisonOpen) {
        if (auto *comparison = hostedViewAs<IComparisonView>(VT::vtComparison)) {
            comparison->setZoneType(settings.Zonning());
            comparison->setUserMode(level);
            if (!beginner) {
                comparison->setEnabled(true);
                comparison->setMarkSection(-1);
                if (visible(VT::vtComparison))
                    comparison->Refresh();
            } else {
                comparison->setMarkSection(0);
            }
        }
    }
    if (dolmReportOpen) {
        if (auto *dolmReport = hostedViewAs<IDOLMReportView>(VT::vtDOLMReport)) {
            dolmReport->setUserMode(level);
            dolmReport->setCurrentSection(1);
            if (!beginner && visible(VT::vtDOLMReport))
                dolmReport->Draw();
        }
    }

    // Which view to show next.
    const VT active = m_ctx.ActiveView;
    // With no hosted view active there is nothing to switch away from or bring back, so only the
    // settings above have changed.
    if (!isHostedKind(active))
        return;
    auto documentView = [&](VT otherwise) {
        // If both documents are open, the comparison wins over the review report; with neither,
        // the caller's own choice is used.
        return comparisonOpen ? VT::vtComparison : dolmReportOpen ? VT::vtDOLMReport : otherwise;
    };
    if (beginner) {
        // The view is left through SyncView, so its company and unsaved mark are collected before
        // it is hidden. Showing the start page is left to ApplyUserLevelLayout, which SetUserLevel
        // calls next.
        m_ctx.PreviousView = active;
        if (IHostedView *view = SyncView(active, false))
            view->widget()->setVisible(false);
        return;
    }
    if (!m_ctx.objCurrentCompany) {
        // Without a company, only the two document views have anything to show; with neither open,
        // the screen stays as it is.
        if (comparisonOpen)
            ShowView(VT::vtComparison, true);
        else if (dolmReportOpen)
            ShowView(VT::vtDOLMReport, true);
        return;
    }
    const qint32 a = toInt(active);
    // These are kinds that stay in front after the switch. ShowView is asked for the view that is
    // already active, so it acts only if the start page covers it. The way back then leads to an
    // open document view or nowhere.
    if (inRange(a, 2, 5) || a == 8 || a == 23 || a == 24 || a == 26 || a == 27 || a == 29) {
        ShowView(active, true);
        m_ctx.PreviousView = documentView(vtNoView);
        return;
    }
    // The start page (and, as the level switch has always treated it, the
    // review graph) gives way to the previous view.
    auto noView = [](VT v) { return toInt(v) <= 0 || v == VT::vtMainPage; };
    // Zero, negative values and the start page all count as no previous view here. With no
    // document open, the fallback is the level's own first view, at level 1 the graph.
    if (noView(m_ctx.PreviousView))
        m_ctx.PreviousView = documentView(GetDefaultCompanyView());
    ShowView(m_ctx.PreviousView, true);
    // ShowView stores the view it leaves. Coming from the start page with the graph as previous
    // view, it shows the graph and sets PreviousView to the start page, which counts as none. An
    // open document view not already in front then takes its place, otherwise the level's first
    // view.
    if (noView(m_ctx.PreviousView)) {
        if (comparisonOpen && m_ctx.ActiveView != VT::vtComparison)
            m_ctx.PreviousView = VT::vtComparison;
        else if (dolmReportOpen && m_ctx.ActiveView != VT::vtDOLMReport)
            m_ctx.PreviousView = VT::vtDOLMReport;
        else
            m_ctx.PreviousView = GetDefaultCompanyView();
    }
}

// ---------------------------------------------------------------------------
// Commands

void frmMarlow::DoCommand(const QString &key, bool startPageChoice, ViewTypeConstants view)
{
    // Keys are compared in lower case, so CheckList from the menu and checklist from the list bar
    // mean the same command. Entries in the tables below must therefore be written in lower case.
    const QString k = key.toLower();
    mdlDocument *doc = d->document();

    if (k == QLatin1String("open")) {
        if (!doc)
            return;
        if (doc->OpenCurrentCompany(false, QString(), startPageChoice, 0)) {
            // Only the check list and the graph are accepted as the view to open with. Any other
            // value, such as vtNoView from the start page, leads to the level's default view.
            const bool study = view == VT::vtCheckList || view == VT::vtGraph;
            ShowView(study ? view : GetDefaultCompanyView(), true);
        }
        // The menus are updated even if the user cancels, as the attempt may have closed the
        // company that was open.
        UpdateMenus();
        return;
    }
    if (k == QLatin1String("new")) {
        // The document closes the open company first, with its save prompt,
        // so that a new company never silently replaces unsaved work.
        if (!doc)
            return;
        doc->NewCompanyCommand(toInt(view));
        UpdateMenus();
        return;
    }
    if (k == QLatin1String("save")) {
        if (doc && m_ctx.objCurrentCompany)
            doc->SaveCompanyCommand(false);
        return;
    }
    if (k == QLatin1String("delete")) {
        if (doc)
            doc->DeleteCompany();
        return;
    }

    static const QHash<QString, VT> viewKeys = {
        {QStringLiteral("graph"), VT::vtGraph},          {QStringLiteral("analysis"), VT::vtAnalysis},
        {QStringLiteral("report"), VT::vtStockReport},   {QStringLiteral("fynreport"), VT::vtFYNReport},
        {QStringLiteral("fyngraph"), VT::vtFYNGraph},    {QStringLiteral("dolma"), VT::vtDOLMA},
        {QStringLiteral("dolmb"), VT::vtDOLMB},          {QStringLiteral("dolmgraphics"), VT::vtDOLMGraph},
        {QStringLiteral("checklist"), VT::vtCheckList},
    };
    if (auto it = viewKeys.find(k); it != viewKeys.end()) {
        // A view of company figures is not shown without a company; the user is offered to open
        // one instead.
        if (!m_ctx.objCurrentCompany)
            PromptNoCompany();
        else
            ShowView(*it, true);
        return;
    }
    if (k == QLatin1String("help")) {
        if (d->services.showHelp)
            d->services.showHelp(0, QString());
        return;
    }
    // The web-site keys run the commands of the web links when those exist.
    if (auto fn = d->listBarHandlers.value(k))
        fn();
}

void frmMarlow::PromptNoCompany()
{
    const QString message = m_ctx.objLocalizer
                                ? m_ctx.objLocalizer->LoadString(128)
                                : QStringLiteral("You do not have a company opened.  Click OK to open a company.");
    // Anything but OK ends the command with nothing opened or changed.
    if (askUser(message, mbOKCancel | mbExclamation) != answerOK)
        return;
    mdlDocument *doc = d->document();
    if (!doc || !doc->OpenCurrentCompany(false, QString(), true, 0))
        return;
    // After opening, the level's default view is shown, not the view whose command led here. A
    // beginner who asked for the graph therefore gets the check list.
    ShowView(GetDefaultCompanyView(), true);
    UpdateMenus();
}

void frmMarlow::ListBarItemClick(int group)
{
    // A remembered group outside 1 to 6 is replaced by the study group, 2, if a company is open,
    // and by the first group otherwise.
    if (m_ctx.ListBarGroup < 1 || m_ctx.ListBarGroup > 6)
        m_ctx.ListBarGroup = m_ctx.objCurrentCompany ? 2 : 1;
    const bool beginnerChecked = menuItem(QStringLiteral("mnuOptionsUserLevelBeginner"))->isChecked();
    const bool startFlag = m_ctx.registry().UserMode() == 0;
    // A family whose view is not part of the program shows nothing.
    auto show = [this, startFlag](VT kind) {
        // The start page of the guide is turned to only at the beginner level, which is what the
        // flag passed to ShowView decides.
        if (hostedView(kind))
            ShowView(kind, startFlag);
    };

    // Groups 2, 3 and 4 are the families of company views. A beginner gets the guide over the bar
    // when one of them opens; at the advanced level the bar stays uncovered and takes the keyboard
    // focus.
    if (group >= 2 && group <= 4) {
        if (beginnerChecked && d->messageCenterWidget) {
            d->messageCenterWidget->setVisible(true);
            d->messageCenterWidget->raise();
        } else {
            if (d->messageCenterWidget)
                d->messageCenterWidget->setVisible(false);
            m_listBar->setFocus();
        }
        // Without a company the group just opens. Unlike an item's command, a click on the header
        // does not ask the user to open one.
        if (m_ctx.objCurrentCompany) {
            const qint32 previous = toInt(m_ctx.PreviousView);
            if (group == 2) {
                // The view last used in the group comes first, then the previous view if it
                // belongs to the group, and last the graph. The final fallback is not remembered,
                // whereas groups 3 and 4 also store their default.
                if (inRange(toInt(m_ctx.StudyGroupView), 2, 5)) {
                    show(m_ctx.StudyGroupView);
                } else if (inRange(previous, 2, 5)) {
                    m_ctx.StudyGroupView = m_ctx.PreviousView;
                    show(m_ctx.StudyGroupView);
                } else {
                    show(VT::vtGraph);
                }
            } else if (group == 3) {
                VT v = VT::vtFYNReport;
                // With 0 remembered and a previous view of kind 24, the second test matches, and
                // 24 is both shown and remembered. If neither lies in 23 to 24, the report is
                // used.
                if (inRange(toInt(m_ctx.FYNGroupView), 23, 24))
                    v = m_ctx.FYNGroupView;
                else if (inRange(previous, 23, 24))
                    v = m_ctx.PreviousView;
                m_ctx.FYNGroupView = v;
                show(v);
            } else {
                VT v = VT::vtDOLMA;
                // The same choice for kinds 26 to 28, with vtDOLMA as the default.
                if (inRange(toInt(m_ctx.DOLMGroupView), 26, 28))
                    v = m_ctx.DOLMGroupView;
                else if (inRange(previous, 26, 28))
                    v = m_ctx.PreviousView;
                m_ctx.DOLMGroupView = v;
                show(v);
            }
        }
    } else {
        if (d->messageCenterWidget)
            d->messageCenterWidget->setVisible(false);
        m_listBar->setFocus();
        const bool comparisonOpen = d->services.isComparisonOpen && d->services.isComparisonOpen();
        const bool dolmReportOpen = d->services.isDOLMReportOpen && d->services.isDOLMReportOpen();
        // A document view is shown only if its document is open and it is not already in front, so
        // opening the group again does not repeat the switch.
        if (group == 6 && m_ctx.ActiveView != VT::vtComparison && comparisonOpen)
            show(VT::vtComparison);
        else if (group == 5 && m_ctx.ActiveView != VT::vtDOLMReport && dolmReportOpen)
            show(VT::vtDOLMReport);
    }
    // The group is read back from the bar instead of taken from the argument, because showing a
    // view updates the bar and may have opened another group.
    m_ctx.ListBarGroup = m_listBar->currentGroup();
}

void frmMarlow::ListBarItemKeyClick(int group, const QString &key)
{
    runMarkingCommand([this, group, key] { runListBarItemKey(group, key); });
}

void frmMarlow::runMarkingCommand(const std::function<void()> &command)
{
    // A command may end with this window destroyed. The guarded pointer becomes null in that case
    // and the title is left alone.
    const QPointer<frmMarlow> alive(this);
    command();
    if (alive)
        updateModifiedMarker();
}

void frmMarlow::runListBarItemKey(int group, const QString &key)
{
    const QString k = key.toLower();
    // The comparison and review-report groups run their documents' commands.
    if (group == 6 || group == 5) {
        // These two groups stop here even when no handler is found, so their keys do not fall
        // through to the company commands of the same name, such as new or open.
        if (auto fn = d->listBarHandlers.value(k))
            fn();
        return;
    }
    // A registered handler wins over the built-in meaning of the key, as it does for the menu
    // commands.
    if (auto fn = d->listBarHandlers.value(k)) {
        fn();
        return;
    }
    // From the list bar a new company starts with the graph, and only after the open one has been
    // closed successfully.
    if (k == QLatin1String("new")) {
        if (mdlDocument *doc = d->document(); doc && doc->CompanyClose(true, false, false))
            DoCommand(QStringLiteral("New"), false, VT::vtGraph);
        return;
    }
    // The number beside each view picks the group memory to update: 1 study, 2 FYN, 3 DOLM.
    static const QHash<QString, std::pair<VT, int>> familyKeys = {
        {QStringLiteral("checklist"), {VT::vtCheckList, 1}}, {QStringLiteral("graph"), {VT::vtGraph, 1}},
        {QStringLiteral("analysis"), {VT::vtAnalysis, 1}},   {QStringLiteral("report"), {VT::vtStockReport, 1}},
        {QStringLiteral("fynreport"), {VT::vtFYNReport, 2}}, {QStringLiteral("fyngraph"), {VT::vtFYNGraph, 2}},
        {QStringLiteral("dolma"), {VT::vtDOLMA, 3}},         {QStringLiteral("dolmb"), {VT::vtDOLMB, 3}},
        {QStringLiteral("dolmgraphics"), {VT::vtDOLMGraph, 3}},
    };
    if (auto it = familyKeys.find(k); it != familyKeys.end()) {
        // This is a reference into the context, so the assignment changes the stored choice
        // itself. The key dolmb has number 3 and sets DOLMGroupView to vtDOLMB, which the group's
        // header will show next time.
        VT &remembered = it->second == 1 ? m_ctx.StudyGroupView
                         : it->second == 2 ? m_ctx.FYNGroupView
                                           : m_ctx.DOLMGroupView;
        remembered = it->first;
    }
    DoCommand(key, false, VT::vtMainPage);
}

void frmMarlow::ScrollActiveView(int wheelAmount)
{
    const VT active = m_ctx.ActiveView;
    // The view is synchronized as if it were being left, so its company and unsaved mark reach the
    // context even if this kind does not scroll.
    IHostedView *view = SyncView(active, false);
    const qint32 a = toInt(active);
    const bool scrolls = a == 2 || a == 4 || a == 5 || a == 8 || a == 23 || a == 26 || a == 27 || a == 29;
    if (!scrolls)
        return;
    // The wheel is passed on as an arrow key: a positive amount is Up, a negative one Down. Only
    // the sign counts, so 120 and 360 both send a single key.
    if (auto *scrolled = dynamic_cast<IKeyScrolledView *>(view))
        scrolled->UserControl_KeyDown(wheelAmount > 0 ? keyUp : keyDown, 0);
}

void frmMarlow::MessageCenterAction(qint32 nPageID, qint32 nCmdID)
{
    IMessageCenter *mc = m_messageCenter;

    // 1. The guidance pages show the figures of the view in front.
    if (mc && m_ctx.objCurrentCompany) {
        // The current company is the default. It is replaced by the one held by the first visible
        // view in the order below, which can be newer than the context's copy until that view is
        // left.
        ZRDCompanyPtr company = m_ctx.objCurrentCompany;
        for (VT kind : {VT::vtCheckList, VT::vtGraph, VT::vtAnalysis, VT::vtStockReport, VT::vtFYNReport}) {
            if (auto *view = dynamic_cast<ICompanyView *>(hostedView(kind)); view && isViewVisible(kind)) {
                if (ZRDCompanyPtr shown = view->objCompany())
                    company = shown;
                break;
            }
        }
        mc->setObjCompanyData(company);
    }

    auto showView = [this](VT kind) { ShowView(kind, true); };
    // The page is read before the command runs, since moving or switching views can change it; the
    // decisions below depend on where the user was.
    const qint32 page = mc ? mc->CurrentPage() : 0;
    // Cases that return are finished. Those that set this flag go on to the step after the switch,
    // which tells the page service about the command.
    bool followUp = false;
    switch (nCmdID) {
    case 100:
        if (mc)
            mc->MoveNext();
        followUp = true;
        break;
    case 101:
        if (!mc)
            return;
        // Page 980 is left for the guide's own previous page instead of by a normal step back.
        if (page == pageDefaultDOLMFYN) {
            mc->setCurrentPage(mc->PreviousPage());
            followUp = true;
        } else if (page == pageDefaultCompany) {
            // If the guide came from page 900, the previous view returns with its own first page.
            // Otherwise the guide's page is set here, and false is passed to ShowView so that the
            // view's first page does not replace it.
            if (mc->PreviousPage() == pageDefault) {
                ShowView(vtPreviousView, true);
            } else {
                mc->setCurrentPage(mc->PreviousPage());
                ShowView(vtPreviousView, false);
            }
            return;
        } else {
            // From page 1129 the guide is first put on 1126, so the step back starts from there.
            if (page == pageAnalysis20a)
                mc->setCurrentPage(pageAnalysis18a);
            mc->MovePrevious();
            followUp = true;
        }
        break;
    case 102:
        if (mdlDocument *doc = d->document())
            doc->PrintViews(page != pageDefaultCompany);
        return;
    case 105:
        if (mdlDocument *doc = d->document())
            doc->SaveCompanyCommand(false);
        return;
    case 107:
        showView(VT::vtMainPage);
        return;
    case 108:
        if (d->services.showHelp && mc)
            d->services.showHelp(mc->GetHelpIDFromPageID(nPageID), QString());
        return;
    case 109:
        // The guide's Tutorial link opens the tutorial, as the start page's does.
        if (d->services.showTutorial)
            d->services.showTutorial();
        followUp = true;
        break;
    case 111:
    case 112:
    case 113:
    case 114:
        if (d->services.setTrendChoice)
            d->services.setTrendChoice(page, nCmdID);
        return;
    case 150:
        // A view that is already up is left alone, so clicking its link again does not load it a
        // second time.
        if (!isViewVisible(VT::vtCheckList))
            showView(VT::vtCheckList);
        return;
    case 151:
        if (!isViewVisible(VT::vtGraph))
            showView(VT::vtGraph);
        return;
    case 152:
        if (isViewVisible(VT::vtAnalysis))
            return;
        // The section mark is cleared before the view is shown, so the view comes up without the
        // one used last.
        if (auto *analysis = hostedViewAs<IAnalysisView>(VT::vtAnalysis))
            analysis->setMarkSection(0);
        showView(VT::vtAnalysis);
        followUp = true;
        break;
    case 153:
        if (isViewVisible(VT::vtStockReport))
            return;
        showView(VT::vtStockReport);
        followUp = true;
        break;
    case 155:
        // An open comparison is brought to the front; only without one is a new one started.
        if (d->services.isComparisonOpen && d->services.isComparisonOpen())
            showView(VT::vtComparison);
        else if (d->services.newComparison)
            d->services.newComparison();
        followUp = true;
        break;
    case 157:
    case 158:
    case 159:
    case 160:
    case 161: {
        static const VT targets[] = {VT::vtFYNReport, VT::vtFYNGraph, VT::vtDOLMA, VT::vtDOLMB, VT::vtDOLMGraph};
        // The command number is the index: 157 gives entry 0, the FYN report, and 161 entry 4, the
        // DOLM graph. The table must stay in the order of the case numbers. On page 980 the view
        // is shown even if it is already visible.
        const VT target = targets[nCmdID - 157];
        if (page == pageDefaultDOLMFYN || !isViewVisible(target))
            showView(target);
        return;
    }
    case 162:
        if (d->services.isDOLMReportOpen && d->services.isDOLMReportOpen())
            showView(VT::vtDOLMReport);
        else if (d->services.newDOLMReport)
            d->services.newDOLMReport();
        return;
    case 163:
        if (mc)
            mc->setCurrentPage(pageDefaultDOLMFYN);
        followUp = true;
        break;
    default:
        followUp = true;
        break;
    }
    if (!followUp)
        return;

    // 3. A link that switched views counts as a step forward.
    qint32 command = inRange(nCmdID, 150, 155) ? cmdNext : nCmdID;
    if (d->services.onMessageCenterPage)
        d->services.onMessageCenterPage(command);
    // 4. Stepping back from page 1803 stays on 1803.
    if (mc && command == cmdPrevious && mc->CurrentPage() == pageFYNGraph2 && mc->PreviousPage() == pageFYNGraph2a)
        mc->setCurrentPage(pageFYNGraph2a);
}

void frmMarlow::MainPageAction(qint32 idStudyCommand, qint32 idDataCommand)
{
    // The tutorial command stands alone; the data command that comes with it is ignored.
    if (idStudyCommand == 101) {
        if (d->services.showTutorial)
            d->services.showTutorial();
        return;
    }
    // 110 chooses the check list and 111 the graph. Any other number gives vtNoView, with which an
    // opened company appears in the level's default view.
    const VT view = idStudyCommand == 110 ? VT::vtCheckList : idStudyCommand == 111 ? VT::vtGraph : vtNoView;
    switch (idDataCommand) {
    case 120:
        DoCommand(QStringLiteral("Open"), false, view);
        break;
    case 121:
    // These two differ from 120 only in passing true as the start page choice, which DoCommand
    // hands on to the document's open command.
    case 123:
        DoCommand(QStringLiteral("Open"), true, view);
        break;
    case 122:
        DoCommand(QStringLiteral("New"), false, view);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Events of the views

void frmMarlow::viewMoreHelp(ViewTypeConstants, qint32 topic)
{
    if (d->services.showHelp)
        d->services.showHelp(topic, QString());
}

void frmMarlow::viewMouseMove(ViewTypeConstants)
{
    d->area->unsetCursor();
}

void frmMarlow::viewAssistantItem(ViewTypeConstants from, qint32 enumObject)
{
    if (!d->services.pelboExplain)
        return;
    ZRDCompanyPtr company;
    // A comparison holds several companies, so none is passed on with its request; the receiver
    // gets a null company, as it does for a view that holds no company.
    if (from != VT::vtComparison) {
        if (auto *view = dynamic_cast<ICompanyView *>(hostedView(from)))
            company = view->objCompany();
    }
    d->services.pelboExplain(enumObject, from, company);
}

void frmMarlow::viewAssistantText(ViewTypeConstants, const QString &message)
{
    if (d->services.pelboSay)
        d->services.pelboSay(message);
}

void frmMarlow::viewCircleChange(ViewTypeConstants from)
{
    // Changes reported by the view being loaded are skipped, as the company is still being handed
    // over at that time. Reports from other views go through during a load.
    if (!d->services.refreshAlerts || d->loadingView == from)
        return;
    if (auto *view = dynamic_cast<ICompanyView *>(hostedView(from)))
        d->services.refreshAlerts(from, view->objCompany());
}

void frmMarlow::graphSalesBasedEPS()
{
    // Asked for inside the graph's own event: the window opens on the next
    // turn of the event loop, after the graph's handler has returned.
    if (d->services.requestPreferredProcedure)
        d->services.requestPreferredProcedure();
}

void frmMarlow::comparisonRemoveCompany(qint32 lngCompanyID)
{
    if (d->services.comparisonRemoveCompany)
        d->services.comparisonRemoveCompany(lngCompanyID);
}

std::optional<QVector<ZRDCompanyPtr>> frmMarlow::comparisonRefreshCompanies(const QVector<qint32> &companyIDs)
{
    if (d->services.comparisonCompanies)
        return d->services.comparisonCompanies(companyIDs);
    // No value means that nobody can supply the companies, which the caller can tell apart from an
    // empty list.
    return std::nullopt;
}

void frmMarlow::fynReportCalcHighPEGuideMethod()
{
    auto *report = hostedViewAs<IFYNReportView>(VT::vtFYNReport);
    if (!report || !m_messageCenter)
        return;
    // The method is passed on even while the guide is hidden, so it is right when the guide comes
    // up; only a guide that is up is redrawn.
    m_messageCenter->setHighPEGuideCalcMethod(report->HighPEGuideCalcMethod());
    if (messageCenterShown(m_messageCenter))
        m_messageCenter->Refresh();
}

void frmMarlow::dolmReportRefresh(const QVector<qint32> &companyIDs)
{
    if (d->services.dolmReportCompanies)
        d->services.dolmReportCompanies(companyIDs);
}

void frmMarlow::mainPageAction(qint32 idStudyCommand, qint32 idDataCommand)
{
    // The view's event goes through the wrapper, so the title's unsaved mark is checked after the
    // command, as it is for the menu and the list bar.
    runMarkingCommand([this, idStudyCommand, idDataCommand] { MainPageAction(idStudyCommand, idDataCommand); });
}

void frmMarlow::messageCenterAction(qint32 nPageID, qint32 nCmdID)
{
    runMarkingCommand([this, nPageID, nCmdID] { MessageCenterAction(nPageID, nCmdID); });
}

// ---------------------------------------------------------------------------
// Window events

void frmMarlow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first layout waits until the window is shown. Later shows skip it, so the panel's
    // proportion and the placed views stay as they are.
    if (!d->laidOut)
        LayoutMainWindow(0);
}

bool frmMarlow::eventFilter(QObject *watched, QEvent *event)
{
    // This part only observes: after it the event goes on to the tests below and to its receiver,
    // so the guide and the framed panel still handle it themselves.
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched == d->messageCenterWidget)
            followMessageCenterCover();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == d->framedPanel)
            updateFocusFrame();
        break;
    default: break;
    }
    if (event->type() == QEvent::KeyPress && helpKeyForWindow(watched, static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    // A key goes to the focus widget first and then up to its parents; look
    // at it once, where it starts.
    auto *widget = qobject_cast<QWidget *>(watched);
    // Without a focus widget the window itself counts as the place where the key starts, so the
    // shortcuts work then too. The window test in the next line keeps keys typed in a dialog out.
    QWidget *start = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (!widget || widget != start || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Key releases are used here, so holding Ctrl+H acts once at the end. Returning true stops the
    // event from reaching the focus widget.
    if (key->key() == Qt::Key_H && key->modifiers() == Qt::ControlModifier) {
        if (d->services.showOrHidePelbo)
            d->services.showOrHidePelbo(false, false);
        return true;
    }
    // Page Up and Page Down turn the guide's pages only while it is shown and no modifier is held;
    // otherwise they stay with the focus widget for its own scrolling.
    if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) && key->modifiers() == Qt::NoModifier
        && messageCenterShown(m_messageCenter)) {
        const qint32 page = m_messageCenter->CurrentPage();
        static const qint32 quiet[] = {0, 1, 2, pageDefault, pageDefaultCompany, pageNewComparison, pageIntroduction};
        // On these pages the keys do not step through the guide and are passed on like any other
        // key.
        if (std::find(std::begin(quiet), std::end(quiet), page) != std::end(quiet))
            return QMainWindow::eventFilter(watched, event);
        MessageCenterAction(page, key->key() == Qt::Key_PageUp ? cmdPrevious : cmdNext);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmMarlow::helpKeyForWindow(QObject *watched, QKeyEvent *key)
{
    // Without a help service the key is not consumed, so whatever has the focus can still use it.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !d->services.showHelp)
        return false;
    // Once, where the key starts, and only in this window (a dialog has
    // its own help).
    auto *widget = qobject_cast<QWidget *>(watched);
    QWidget *start = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (!widget || widget != start || widget->window() != this)
        return false;
    // The view in front and the guide answer F1 themselves, with the topic
    // of the item under the focus.
    auto holds = [start](QWidget *part) {
        // True when the focus is on the part itself or on something inside it, and the part is not
        // hidden.
        return part && !part->isHidden() && (part == start || part->isAncestorOf(start));
    };
    IHostedView *front = hostedView(m_ctx.ActiveView);
    if ((front && isViewVisible(m_ctx.ActiveView) && holds(front->widget())) || holds(d->messageCenterWidget))
        return false;
    // Anywhere else in the window (the list bar, the logo, no focus at
    // all) F1 opens the help of the form in front.
    const ViewTypeConstants shown = isViewVisible(m_ctx.ActiveView) ? m_ctx.ActiveView : vtNoView;
    d->services.showHelp(HelpCatalogue::viewTopic(toInt(shown)), QString());
    return true;
}

void frmMarlow::wheelEvent(QWheelEvent *event)
{
    const int amount = event->angleDelta().y();
    // A purely horizontal turn has no vertical amount and is left to the base class; any vertical
    // turn is accepted, even if the active view does not scroll.
    if (amount == 0) {
        QMainWindow::wheelEvent(event);
        return;
    }
    ScrollActiveView(amount);
    event->accept();
}

void frmMarlow::closeEvent(QCloseEvent *event)
{
    // The context decides whether the program may end. Ignoring the event keeps the window open,
    // and File > Exit comes through here as well, since it only calls close.
    if (m_ctx.Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}
