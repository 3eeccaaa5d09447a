/*
 * Carries out one window's commands for preferences, help, web links, the about box, tips and the
 * welcome window. plug() makes the group and hands its methods to the window as menu, list bar and
 * service handlers; these share ownership of the group, while the start-up and quit callbacks hold
 * it weakly. The dialogs get callbacks that lead back here, and from here to the window's services
 * and views. Work on the current company follows a fixed order where a view may hold it:
 * SyncView(kind, false) takes it back, the change is made, and SyncView(kind, true) hands it over
 * again.
 */
#include "PreferencesCommands.h"

#include "ICommandHost.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "ViewInterfaces.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "frmAbout.h"
#include "frmFormIntro.h"
#include "frmIntroduction.h"
#include "frmOptions.h"
#include "frmTip.h"
#include "frmWebSites.h"
#include "mdlKDFMiscShell.h"
#include "mdlOption.h"
#include "zrdLoader.h"

#include <QAction>
#include <QCheckBox>
#include <QScreen>
#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QMenu>
#include <QPointer>

namespace {

using VT = ViewTypeConstants;

// Each window's group, for its tests and its other parts.
QHash<const ICommandHost *, PreferencesCommands *> &groups()
{
    // Built at the first call and shared by all windows. The pointers do not own: a group enters
    // itself on construction and takes itself out on destruction.
    static QHash<const ICommandHost *, PreferencesCommands *> all;
    return all;
}

// The views that hold the company while a window works on it.
bool sharesCompany(VT kind)
{
    // The kinds listed here are handed the company again after a change. A new view kind that
    // works on the company has to be added, or it goes on showing the old values after
    // ApplyPreferences and ShowFavoriteWebSites.
    switch (kind) {
    case VT::vtCheckList:
    case VT::vtGraph:
    case VT::vtAnalysis:
    case VT::vtStockReport:
    case VT::vtFYNReport:
    case VT::vtFYNGraph:
    case VT::vtDOLMA:
    case VT::vtDOLMB:
    case VT::vtDOLMGraph:
        return true;
    default:
        return false;
    }
}

} // namespace

PreferencesCommands::PreferencesCommands(ProgramContext &context, ICommandHost &window)
    : m_ctx(context)
    , m_window(window)
    , m_help(context.registry(), window.ownerWindow(), [this](const QString &text) { message(text); })
{
    groups().insert(&window, this);
}

PreferencesCommands::~PreferencesCommands()
{
    // Only the window's address is used here, as the key; nothing is called on the window.
    groups().remove(&m_window);
}

PreferencesCommands *PreferencesCommands::of(const ICommandHost &window)
{
    // Null for a window that has no group, so callers have to test the result.
    return groups().value(&window, nullptr);
}

void PreferencesCommands::SeedLists(zrdLoader &loader)
{
    mdlWeb::SeedWebLinks(loader);
    frmTip::SeedTips(loader);
}

void PreferencesCommands::plug(ProgramContext &context, ICommandHost &window)
{
    // Shared, because each handler set below keeps a copy of the pointer: the group lives as long
    // as one of them is kept, with no other owner.
    auto group = std::make_shared<PreferencesCommands>(context, window);
    if (context.objLoader) {
        // The program's own first rows are not tried on a library that
        // takes no writes: the lists stay as they are, and nothing fails
        // unseen.
        if (context.libraryWriteRefusal().isEmpty())
            SeedLists(*context.objLoader);
        // Read after the seeding, so that the tags reflect the library as the seeding left it, and
        // read also when the library takes no writes. ShowCompanyWebMenu later expands its
        // addresses with m_web.
        group->m_web.LoadURLTags(*context.objLoader);
    }
    auto menu = [&window, group](const char *name, std::function<void(PreferencesCommands &)> fn) {
        window.setCommandHandler(QString::fromLatin1(name), [group, fn] { fn(*group); });
    };
    menu("mnuOptionsPreferences", [](PreferencesCommands &g) { g.ShowPreferences(); });
    menu("mnuHelpContents", [](PreferencesCommands &g) { g.ShowHelp(0, QString()); });
    menu("mnuHelpSearch", [](PreferencesCommands &g) { g.ShowHelp(-1, QString()); });
    menu("mnuHelpGloassary", [](PreferencesCommands &g) { g.ShowGlossary(); });
    menu("mnuHelpTutorial", [](PreferencesCommands &g) { g.ShowTutorial(); });
    menu("mnuHelpSupportWebSite", [](PreferencesCommands &g) { g.OpenWebSite(false, true); });
    menu("mnuAboutMarlow", [](PreferencesCommands &g) { g.ShowAbout(); });
    menu("mnuHelpTipOfTheDay", [](PreferencesCommands &g) { g.ShowTipOfTheDay(); });
    menu("mnuViewWebSites", [](PreferencesCommands &g) { g.ShowFavoriteWebSites(); });
    auto bar = [&window, group](const char *key, std::function<void(PreferencesCommands &)> fn) {
        // The group is captured by value here as for the menus. A captured reference would dangle
        // once plug returns.
        window.setListBarHandler(QString::fromLatin1(key), [group, fn] { fn(*group); });
    };
    bar("InternetLinks", [](PreferencesCommands &g) { g.ShowCompanyWebMenu(); });
    bar("CompanySite", [](PreferencesCommands &g) { g.ShowCompanyWebMenu(); });
    bar("FavoriteSites", [](PreferencesCommands &g) { g.ShowFavoriteWebSites(); });
    bar("TARN", [](PreferencesCommands &g) { g.OpenWebSite(true, false); });
    bar("Dovecrest", [](PreferencesCommands &g) { g.OpenWebSite(false, false); });
    // A reference, so that the assignments below land in the window's own table and not in a copy.
    // Unlike the start-up windows further down, they replace whatever was set before.
    ICommandHost::Services &services = window.services();
    services.showHelp = [group](qint32 topic, const QString &keyword) { group->ShowHelp(topic, keyword); };
    services.showTutorial = [group] { group->ShowTutorial(); };
    services.showFormIntroduction = [group](ViewTypeConstants kind) {
        return group->ShowFormIntroduction(toInt(kind));
    };
    // Start-up windows plugged in already (a test's) stay.
    if (!context.introductionWindow) {
        // Weak, as the callback is stored in the context and not in the window: it must not keep
        // the group alive past its window's handlers. Once the group is gone, the answer is true,
        // the same as a ticked box in ShowWelcome.
        std::weak_ptr<PreferencesCommands> welcomeGroup = group;
        context.introductionWindow = [welcomeGroup](Localizer &strings, qint32 userMode) {
            auto g = welcomeGroup.lock();
            return g ? g->ShowWelcome(strings, userMode) : true;
        };
    }
    if (!context.tipWindow) {
        std::weak_ptr<PreferencesCommands> tipGroup = group;
        // The arguments are left unused, since ShowTipOfTheDay takes the loader, the strings and
        // the settings from the group's own context.
        context.tipWindow = [tipGroup](zrdLoader &, Localizer &, ZRDRegistry &) {
            if (auto g = tipGroup.lock())
                g->ShowTipOfTheDay();
        };
    }
    // The help window goes with the program.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        std::weak_ptr<PreferencesCommands> weak = group;
        // The owner window is the connection's context object, so the connection ends with that
        // window if it is destroyed before the program quits.
        QObject::connect(app, &QCoreApplication::aboutToQuit, window.ownerWindow(), [weak] {
            if (auto g = weak.lock())
                g->help().Close();
        });
    }
}

void PreferencesCommands::message(const QString &text, int type)
{
    mdlKDFMisc::ShowMessageBox(m_window.ownerWindow(), text, type, ProgramContext::programTitle());
}

void PreferencesCommands::openAddress(const QString &address)
{
    mdlWeb::OpenWebAddress(m_window.ownerWindow(), address, m_opener);
}

// --- Preferences -------------------------------------------------------------------------------

void PreferencesCommands::ShowPreferences()
{
    frmOptions::Host host;
    // Goes to each of the three views that is hosted, whether or not it is the active one; a view
    // that is not there gives null and is passed over.
    host.setZoneType = [this](qint32 zone) {
        if (auto *analysis = m_window.hostedViewAs<IAnalysisView>(VT::vtAnalysis))
            analysis->setZoneType(zone);
        if (auto *graph = m_window.hostedViewAs<IGraphView>(VT::vtGraph))
            graph->setZoneType(zone);
        if (auto *fyn = m_window.hostedViewAs<IFYNReportView>(VT::vtFYNReport))
            fyn->setZoneType(zone);
    };
    // The service is looked up when the dialog calls, not when the host is filled in, so one
    // plugged in later is found too, and one never set is skipped.
    host.applyOptionsToAllViews = [this] {
        if (m_window.services().applyOptionsToAllViews)
            m_window.services().applyOptionsToAllViews();
    };
    host.applyPreferences = [this](qint32 level) { ApplyPreferences(level); };
    host.editLookupList = [this](int kind) {
        if (m_window.services().editLookupList)
            m_window.services().editLookupList(kind);
    };
    host.libraryWriteRefusal = [this] { return m_ctx.libraryWriteRefusal(); };
    host.showHelp = [this](qint32 topic) { helpThroughWindow(topic); };
    host.defaultBackColor = [](qint32 kind) { return mdlOption::DefaultBackColor(ViewTypeConstants(kind)); };
    frmOptions dialog(std::move(host), m_window.ownerWindow());
    dialog.Initialize(m_ctx.registry());
    // The result of exec is not read: what the user changes comes back through the callbacks
    // above.
    dialog.exec();
}

void PreferencesCommands::ApplyPreferences(qint32 level)
{
    ZRDRegistry &settings = m_ctx.registry();
    // The assistant's sound follows the setting at once (without the
    // assistant nothing changes).
    if (m_window.services().applyPelboSound)
        m_window.services().applyPelboSound();
    // The view on screen may hold a copy of the company (the graph and the
    // analysis hand back copies): it is taken back first, so that the
    // preparer lands on the company the view shows and hands back later.
    const VT kind = m_ctx.ActiveView;
    m_window.SyncView(kind, false);
    // Set after the sync, which may bring back another copy of the company; a name written before
    // it could be lost with the old one.
    if (m_ctx.objCurrentCompany)
        m_ctx.objCurrentCompany->strUpdatedPerson = settings.UserInitials();
    // The settings still hold the old level here. A changed level ends the method early: the
    // projection method is not copied and nothing is redrawn below.
    if (level != settings.UserMode()) {
        // Back in the view before the switch, which the user may decline.
        if (sharesCompany(kind) && m_ctx.objCurrentCompany)
            m_window.SyncView(kind, true);
        m_window.SetUserLevel(level);
        return;
    }
    // The company carries its own copy of the method. It is written between the two syncs, so that
    // the view receives it with the company.
    if (m_ctx.objCurrentCompany && m_ctx.objCurrentCompany->vntOption)
        m_ctx.objCurrentCompany->vntOption->intPEMethod = settings.ProjectionMethod();
    // Views that share the company get it back. The comparison and the report below hold no shared
    // company and are only redrawn, and only while open. Other kinds need nothing.
    if (sharesCompany(kind)) {
        if (m_ctx.objCurrentCompany) {
            m_window.SyncView(kind, true);
            if (kind == VT::vtAnalysis) {
                if (auto *analysis = m_window.hostedViewAs<IAnalysisView>(kind))
                    analysis->DrawCircle();
            }
        }
    } else if (kind == VT::vtComparison) {
        if (m_window.services().isComparisonOpen && m_window.services().isComparisonOpen()) {
            if (auto *comparison = m_window.hostedViewAs<IComparisonView>(kind))
                comparison->Refresh();
        }
    } else if (kind == VT::vtDOLMReport) {
        if (m_window.services().isDOLMReportOpen && m_window.services().isDOLMReportOpen()) {
            if (auto *report = m_window.hostedViewAs<IDOLMReportView>(kind))
                report->Draw();
        }
    }
}

// --- Help ---------------------------------------------------------------------------------------------

void PreferencesCommands::ShowHelp(qint32 topic, const QString &keyword)
{
    m_help.ShowHelp(topic, keyword);
}

void PreferencesCommands::ShowGlossary()
{
    m_help.ShowGlossary();
}

void PreferencesCommands::ShowTutorial()
{
    m_help.ShowTutorial();
}

// --- Web links -------------------------------------------------------------------------------------------

void PreferencesCommands::ShowFavoriteWebSites()
{
    if (!m_ctx.objLoader)
        return;
    // Kept for the whole call, so that the view which gave up the company is the one that gets it
    // back, even if the active view changes meanwhile.
    const VT kind = m_ctx.ActiveView;
    const bool syncs = sharesCompany(kind);
    if (syncs)
        m_window.SyncView(kind, false);
    frmWebSites::Services services;
    services.showHelp = [this](qint32 topic) { helpThroughWindow(topic); };
    services.open = m_opener;
    services.companyChanged = [this] {
        // Marked dirty before the marker is updated, so that the marker can show the new state.
        m_ctx.blnCompanyDirty = true;
        m_window.updateModifiedMarker();
    };
    services.libraryWriteRefusal = [this] { return m_ctx.libraryWriteRefusal(); };
    services.tellLibraryDamage = [this] { return m_ctx.tellLibraryDamage(); };
    {
        // The block ends the window's life before the company goes back to the view. The window is
        // given plain pointers to the company and the strings, and either may be null.
        frmWebSites window(*m_ctx.objLoader, m_ctx.objLocalizer.get(), m_ctx.registry(),
                           m_ctx.objCurrentCompany.get(), m_web, std::move(services), m_window.ownerWindow());
        window.Me_Load();
    }
    if (syncs)
        m_window.SyncView(kind, true);
}

void PreferencesCommands::ShowCompanyWebMenu()
{
    const ZRDCompanyPtr company = m_ctx.objCurrentCompany;
    if (!company || !m_ctx.objLoader) {
        ShowFavoriteWebSites();
        return;
    }
    const std::optional<QVector<mdlWeb::Link>> links = mdlWeb::LoadCompanyWebLinks(
        *m_ctx.objLoader, m_ctx.objLocalizer.get(), company->strName, company->strURLAddress);
    // No value leads to the favourites, as does a missing company. A list that is present but
    // empty does not: the menu then has no entries and nothing is opened.
    if (!links) {
        ShowFavoriteWebSites();
        return;
    }
    QStringList captions, addresses;
    for (const mdlWeb::Link &link : *links) {
        if (link.caption.isEmpty() || link.address.isEmpty())
            continue;
        // An ampersand shows as such, never as an access key.
        captions << QString(link.caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Captions and addresses are added in pairs, so that one index serves both. With three
        // links of which the second lacks an address, both lists hold two entries, and choosing
        // index 1 opens the third link.
        addresses << m_web.ExpandURLTags(m_ctx.objLoader.get(), company.get(), link.address);
    }
    int chosen = -1;
    if (m_menuChooser) {
        chosen = m_menuChooser(captions, addresses);
    } else {
        QMenu menu(m_window.ownerWindow());
        // The index travels with the action, so that two links with the same caption stay
        // distinct.
        for (int i = 0; i < captions.size(); ++i)
            menu.addAction(captions[i])->setData(i);
        if (QAction *action = menu.exec(QCursor::pos()))
            chosen = action->data().toInt();
    }
    // A dismissed menu leaves -1, and an index beyond the list, which a plugged-in chooser could
    // return, is ignored as well.
    if (chosen >= 0 && chosen < addresses.size())
        openAddress(addresses[chosen]);
}

void PreferencesCommands::OpenWebSite(bool organisation, bool support)
{
    ZRDRegistry &settings = m_ctx.registry();
    // Support is tested first and wins over the organisation: (false, true) gives the support
    // address, (true, false) the organisation's, (false, false) the remaining one.
    openAddress(support ? settings.DovecrestSupportURL() : organisation ? settings.TARNURL() : settings.DovecrestURL());
}

void PreferencesCommands::ShowAbout()
{
    frmAbout about(m_ctx.registry(), [this](const QString &address) { openAddress(address); }, {},
                   m_window.ownerWindow());
    about.exec();
}

// --- Tip of the day and form introductions ------------------------------------------------------

// Through the window's service, the one way every help request takes.
void PreferencesCommands::helpThroughWindow(qint32 topic)
{
    // After plug the service leads back to ShowHelp of this group, unless something else has
    // replaced it. Calling ShowHelp directly from a dialog would bypass such a replacement.
    if (m_window.services().showHelp)
        m_window.services().showHelp(topic, QString());
    else
        ShowHelp(topic, QString());
}

void PreferencesCommands::ShowTipOfTheDay()
{
    if (!m_ctx.objLoader || !m_ctx.objLocalizer)
        return;
    frmTip tip(*m_ctx.objLoader, *m_ctx.objLocalizer, m_ctx.registry(),
               [this](qint32 topic) { helpThroughWindow(topic); }, m_window.ownerWindow());
    tip.exec();
}

bool PreferencesCommands::ShowFormIntroduction(qint32 viewKind)
{
    // Without the strings no introduction is shown, and the answer is true.
    if (!m_ctx.objLocalizer)
        return true;
    return frmFormIntro::ShowFormIntroduction(viewKind, *m_ctx.objLocalizer, m_ctx.registry(),
                                       [this](qint32 topic) { helpThroughWindow(topic); },
                                       m_window.ownerWindow());
}

// --- Welcome window -------------------------------------------------------------------------------

bool PreferencesCommands::ShowWelcome(Localizer &strings, qint32 userMode)
{
    frmIntroduction::Actions actions;
    actions.showHelp = [this](qint32 topic) { helpThroughWindow(topic); };
    actions.showTutorial = [this] {
        if (m_window.services().showTutorial)
            m_window.services().showTutorial();
    };
    actions.openManual = [this] {
        mdlKDFMisc::OpenDocument(m_window.ownerWindow(), m_ctx.registry().ManualFile());
    };
    actions.startPageTwips = [this]() -> QRectF {
        IHostedView *page = m_window.hostedView(VT::vtMainPage);
        QWidget *w = page ? page->widget() : nullptr;
        // An empty rectangle stands for a start page that is missing or hidden.
        if (!w || !w->isVisible())
            return QRectF();
        const QScreen *screen = ProgramContext::screenOf(w);
        const double dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
        // A twip is 1/1440 inch. At 96 dots per inch a pixel is 15 twips, so a page at (100, 50)
        // of 800 by 600 pixels gives (1500, 750) and 12000 by 9000; at 120 dots a pixel is 12
        // twips.
        const double tpp = 1440.0 / dpi;
        // Global coordinates, since the page's own position is relative to its parent.
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        return QRectF(at.x() * tpp, at.y() * tpp, w->width() * tpp, w->height() * tpp);
    };
    frmIntroduction welcome(welcomeAssistantOf(m_window), std::move(actions), m_window.ownerWindow());
    welcome.Initialize(strings, userMode);
    welcome.exec();
    // Read once exec has returned and while the dialog still exists, so it is the box as the user
    // left it, however the window was closed.
    return welcome.showCheck()->isChecked();
}
