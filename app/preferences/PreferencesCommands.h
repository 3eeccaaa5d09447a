#pragma once

// PreferencesCommands: the preferences, help, web links and about window
// on the main window. It plugs in Options > Preferences, the Help menu
// (contents, search, glossary, tutorial, support web site, about), View >
// Company / Favorite web sites, the list bar's web keys (InternetLinks,
// CompanySite, FavoriteSites, TARN, Dovecrest) and the window's help and
// tutorial services, through which every help request of the program
// goes. At start it gives a new database its web links and reads the URL
// tags.
//
// A program-stage group: plug(context, window) once the window, its
// document and its views exist.

#include "HelpAccess.h"
#include "mdlWeb.h"

#include <QStringList>

#include <functional>
#include <memory>

class ICommandHost;
class Localizer;
class ProgramContext;
class zrdLoader;

class PreferencesCommands
{
public:
    PreferencesCommands(ProgramContext &context, ICommandHost &window);
    ~PreferencesCommands();
    PreferencesCommands(const PreferencesCommands &) = delete;
    PreferencesCommands &operator=(const PreferencesCommands &) = delete;

    static void plug(ProgramContext &context, ICommandHost &window);
    // The lists of links and tips a database starts with, each written
    // once it is found empty.
    static void SeedLists(zrdLoader &loader);
    // The group a window's commands run (null before plug).
    static PreferencesCommands *of(const ICommandHost &window);

    // Options > Preferences: a new dialog each time, shown modally.
    void ShowPreferences();
    // The end of Apply: the assistant, the open company's preparer, the
    // level switch or the view on screen brought up to date.
    void ApplyPreferences(qint32 level);
    void ShowHelp(qint32 topic, const QString &keyword);
    void ShowGlossary();
    void ShowTutorial();
    void ShowFavoriteWebSites();
    // The company's links as a menu at the pointer; the favourite web sites
    // window when no company is open or it has none.
    void ShowCompanyWebMenu();
    // The support page, the organisation's site or the publisher's site.
    void OpenWebSite(bool organisation, bool support);
    void ShowAbout();
    // The tip of the day, modal; LastTip moves on by one tip.
    void ShowTipOfTheDay();
    // The view kind's form introduction, unless the user switched it off;
    // false when the user left it with Escape rather than Begin.
    bool ShowFormIntroduction(qint32 viewKind);
    // The welcome window at start-up, modal; whether its box stayed ticked.
    bool ShowWelcome(Localizer &strings, qint32 userMode);

    HelpAccess &help() { return m_help; }
    mdlWeb &web() { return m_web; }

    // For tests: what the company web menu offers (captions, addresses)
    // and the entry chosen (-1 none); unset shows a real menu.
    using MenuChooser = std::function<int(const QStringList &captions, const QStringList &addresses)>;
    void setMenuChooser(MenuChooser chooser) { m_menuChooser = std::move(chooser); }
    // For tests: where checked addresses go (unset: the desktop's browser).
    void setOpener(mdlWeb::Opener opener) { m_opener = std::move(opener); }

private:
    void message(const QString &text, int type = 48);
    void openAddress(const QString &address);
    void helpThroughWindow(qint32 topic);

    ProgramContext &m_ctx;
    ICommandHost &m_window;
    HelpAccess m_help;
    mdlWeb m_web;
    MenuChooser m_menuChooser;
    mdlWeb::Opener m_opener;
};
