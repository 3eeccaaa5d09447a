/*
 * Holds the menu bar as a constant table and works out, from what is open and the user level,
 * which items are enabled, shown or renamed. Small helpers build the table's rows, and
 * menuStateSettings returns a list of changes without touching a menu. The two halves are tied
 * together only by item names, which are plain strings, so a renamed row must be renamed in the
 * settings as well. The order of the settings counts, because one item can appear twice and the
 * later setting is meant to win.
 */
#include "MainMenuModel.h"

#include "Localizer.h"

namespace {

using K = MainMenuItem::Kind;
using VT = ViewTypeConstants;

// The empty parent name is what marks the row as a top-level menu.
MainMenuItem top(const char *name, const char *caption)
{
    return {QString::fromLatin1(name), {}, K::TopMenu, QString::fromLatin1(caption), {}, true, true, vtNoView};
}

// The parent is given by name and must match the name of another row exactly.
MainMenuItem sub(const char *name, const char *parent, const char *caption)
{
    return {QString::fromLatin1(name), QString::fromLatin1(parent), K::Submenu, QString::fromLatin1(caption),
            {}, true, true, vtNoView};
}

// The two flags after the shortcut are visible, then enabled, and are easily swapped: "{}, true,
// false" gives a greyed item that is still shown, as for the recent-files heading, while "{},
// false, false" hides it too.
MainMenuItem cmd(const char *name, const char *parent, const char *caption,
                 QKeySequence shortcut = {}, bool visible = true, bool enabled = true,
                 ViewTypeConstants needsView = vtNoView)
{
    return {QString::fromLatin1(name), QString::fromLatin1(parent), K::Command, QString::fromLatin1(caption),
            shortcut, visible, enabled, needsView};
}

// Used for items that open one particular view. Items such as Data Entry and Notes use cmd
// instead, and so name no control they depend on.
MainMenuItem viewCmd(const char *name, const char *parent, const char *caption, ViewTypeConstants kind)
{
    return cmd(name, parent, caption, {}, true, true, kind);
}

// Separators carry names as well, so that the state rules can address them: mnuSeparator9 is
// hidden together with the Main Page item above it.
MainMenuItem sep(const char *name, const char *parent)
{
    return {QString::fromLatin1(name), QString::fromLatin1(parent), K::Separator, QStringLiteral("-"), {},
            true, true, vtNoView};
}

} // namespace

// In the table each row stands after the row of its parent, so a single pass from top to bottom
// finds every parent already made. Keep that order when adding rows.
const QVector<MainMenuItem> &mainMenuTable()
{
    // Built on the first call and then shared. The Exit shortcut is looked up in the platform's
    // key bindings, so the first call has to come after the QGuiApplication exists.
    static const QVector<MainMenuItem> table = {
        top("mnuFile", "&File"),
        sub("mnuFileNew", "mnuFile", "&New"),
        cmd("mnuFileNewVNL", "mnuFileNew", "&Varnet"),
        cmd("mnuFileNewKDF", "mnuFileNew", "&Quorvel"),
        sep("mnuFileSeparator1", "mnuFileNew"),
        cmd("mnuFileNewDOLMReport", "mnuFileNew", "&DOLM Report"),
        cmd("mnuFileNewComparison", "mnuFileNew", "&Halvern"),
        sub("mnuFileOpen", "mnuFile", "&Open"),
        cmd("mnuFileOpenVNL", "mnuFileOpen", "&Varnet"),
        cmd("mnuFileOpenKDF", "mnuFileOpen", "&Quorvel"),
        sep("mnuFileSeparator2", "mnuFileOpen"),
        cmd("mnuFileOpenDOLMReport", "mnuFileOpen", "&DOLM Report"),
        cmd("mnuFileOpenComparison", "mnuFileOpen", "&Halvern"),
        cmd("mnuFileSave", "mnuFile", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), true, false),
        cmd("mnuFileSaveAs", "mnuFile", "Save &As", QKeySequence(Qt::Key_F12), true, false),
        {QStringLiteral("mnuFileEMail"), QStringLiteral("mnuFile"), K::Submenu, QStringLiteral("E-Mail Company"),
         {}, false, true, vtNoView},
        cmd("mnuFileEMailSDF", "mnuFileEMail", "As S&DF Datafile Attachment"),
        cmd("mnuFileEMailKDF", "mnuFileEMail", "As KD&F Datafile Attachment"),
        cmd("mnuFileClose", "mnuFile", "&Close", QKeySequence(Qt::CTRL | Qt::Key_L)),
        sep("mnuFileSeparator3", "mnuFile"),
        cmd("mnuFilePrint", "mnuFile", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)),
        cmd("mnuFilePrintReport", "mnuFile", "Print R&eport Selections"),
        cmd("mnuFilePrintSetup", "mnuFile", "Print Se&tup", {}, false, false),
        sep("mnuFileSeparator4", "mnuFile"),
        sub("mnuFileDelete", "mnuFile", "&Delete"),
        cmd("mnuFileDeleteCompany", "mnuFileDelete", "&Company"),
        cmd("mnuFileDeleteComparison", "mnuFileDelete", "C&omparison"),
        cmd("mnuFileDeleteDOLMReport", "mnuFileDelete", "&DOLM Report"),
        sub("mnuFileUpdate", "mnuFile", "&Update"),
        cmd("mnuFileUpdateKDF", "mnuFileUpdate", "From &KDF Datafiles"),
        cmd("mnuFileUpdatePrice", "mnuFileUpdate", "From &Price files"),
        sep("mnuFileSeparator5", "mnuFile"),
        // Element 0 of the recent-file list: a disabled heading; the entries
        // follow it.
        cmd("mnuFileRecent", "mnuFile", "&Recent Files", {}, true, false),
        sep("mnuFileSeparator6", "mnuFile"),
        // The desktop's quit key: Ctrl+X is Cut in every text box.
        cmd("mnuFileExit", "mnuFile", "E&xit", QKeySequence(QKeySequence::Quit)),

        top("mnuView", "&View"),
        viewCmd("mnuViewMainPage", "mnuView", "&Main Page", VT::vtMainPage),
        sep("mnuSeparator9", "mnuView"),
        cmd("mnuViewDataEntry", "mnuView", "&Data Entry"),
        viewCmd("mnuViewVarnet", "mnuView", "&Varnet", VT::vtCheckList),
        viewCmd("mnuViewKDFraph", "mnuView", "&KDF Graph", VT::vtGraph),
        cmd("mnuViewPreferredProcedure", "mnuView", "&Preferred Procedure"),
        viewCmd("mnuViewKDFAnalysis", "mnuView", "KDF &Analysis", VT::vtAnalysis),
        viewCmd("mnuViewWenzor", "mnuView", "&Wenzor", VT::vtStockReport),
        cmd("mnuViewNotes", "mnuView", "&Notes"),
        sep("mnuSeparator5", "mnuView"),
        sub("mnuViewFYN", "mnuView", "&FYN"),
        viewCmd("mnuViewFYNReport", "mnuViewFYN", "&Report", VT::vtFYNReport),
        viewCmd("mnuViewFYNGraph", "mnuViewFYN", "&Graph", VT::vtFYNGraph),
        sub("mnuViewDOLM", "mnuView", "D&OLM"),
        viewCmd("mnuViewDOLMA", "mnuViewDOLM", "DOLM &A", VT::vtDOLMA),
        viewCmd("mnuViewDOLMB", "mnuViewDOLM", "DOLM &B", VT::vtDOLMB),
        viewCmd("mnuViewDOLMGraphics", "mnuViewDOLM", "&Graphics", VT::vtDOLMGraph),
        sep("mnuSeparator4", "mnuView"),
        viewCmd("mnuViewHalvern", "mnuView", "&Halvern", VT::vtComparison),
        viewCmd("mnuViewDOLMReport", "mnuView", "DOLM &Report", VT::vtDOLMReport),
        sep("mnuSeparator6", "mnuView"),
        cmd("mnuViewWebSites", "mnuView", "Company / Favorite web sites"),

        top("mnuOptions", "&Options"),
        sub("mnuOptionsUserLevel", "mnuOptions", "&User Level"),
        cmd("mnuOptionsUserLevelBeginner", "mnuOptionsUserLevel", "&Beginner"),
        cmd("mnuOptionsUserLevelAdvance", "mnuOptionsUserLevel", "&Experienced"),
        sep("mnuSeparator1", "mnuOptions"),
        cmd("mnuOptionsPreferences", "mnuOptions", "&Preferences..."),
        sep("mnuSeparator2", "mnuOptions"),
        cmd("mnuOptionsReset", "mnuOptions", "Reset &Judgment"),
        cmd("mnuOptionsShareSplit", "mnuOptions", "Issue &Share Split"),
        sep("mnuSeparator3", "mnuOptions"),
        cmd("mnuOptionsBackup", "mnuOptions", "&Backup Database"),
        cmd("mnuOptionsRestore", "mnuOptions", "&Restore Database"),

        top("mnuHelp", "&Help"),
        cmd("mnuHelpContents", "mnuHelp", "&Contents"),
        cmd("mnuHelpSearch", "mnuHelp", "&Search for help on..."),
        cmd("mnuHelpGloassary", "mnuHelp", "&Glossary"),
        sep("mnuHelpSeparator1", "mnuHelp"),
        cmd("mnuHelpTutorial", "mnuHelp", "&Tutorial"),
        cmd("mnuHelpTipOfTheDay", "mnuHelp", "T&ip of the Day"),
        sep("mnuHelpSeparator2", "mnuHelp"),
        cmd("mnuHelpGetUpdates", "mnuHelp", "Check for &updates"),
        // Written at start: the program title and " Support Website".
        cmd("mnuHelpSupportWebSite", "mnuHelp", "Support Website"),
        sep("mnuHelpSeparator4", "mnuHelp"),
        // Written at start: "About " and the program title.
        cmd("mnuAboutMarlow", "mnuHelp", "About"),
        cmd("mnuShowManual", "mnuHelp", "DOLM && FYN &Manual"),
        cmd("mnuShowQuickStart", "mnuHelp", "&Quick Start Guide", {}, false, false),
    };
    return table;
}

// Every call gives the full list for the inputs rather than the difference from an earlier state.
// The localizer may be null.
QVector<MenuSetting> menuStateSettings(const MenuStateInputs &in, const Localizer *localizer)
{
    const bool company = in.companyOpen;
    // True when anything that can be closed or saved is open. With only a comparison open, Close
    // is enabled, while items tied to a company, such as Notes and Print Report Selections, are
    // not.
    const bool document = company || in.comparisonOpen || in.dolmReportOpen;
    // An empty optional marks a property the setting says nothing about, so enabling an item does
    // not also show it or change its caption.
    auto enable = [](const char *item, bool value) {
        return MenuSetting{QString::fromLatin1(item), value, std::nullopt, std::nullopt};
    };
    auto show = [](const char *item, bool value) {
        return MenuSetting{QString::fromLatin1(item), std::nullopt, value, std::nullopt};
    };
    // The designed caption serves both as the fallback given to the string table and as the result
    // when there is no table.
    auto text = [localizer](int id, const char *designed) {
        const QString fallback = QString::fromLatin1(designed);
        return localizer ? localizer->LoadString(id, fallback) : fallback;
    };

    QVector<MenuSetting> out;
    // Print needs an open document and also a view on screen that can be printed. The E-Mail
    // submenu is only enabled here; its row in the table is hidden, and nothing in this list shows
    // it. Delete is switched off through its three commands, Update through the submenu and both
    // of its commands.
    out << enable("mnuFileClose", document) << enable("mnuFilePrint", document && in.printableViewShown)
        << enable("mnuFilePrintReport", company) << enable("mnuFileSave", document && in.saveAllowed)
        << enable("mnuFileSaveAs", document && in.saveAsAllowed) << enable("mnuFileEMail", company)
        << enable("mnuFileDeleteCompany", in.libraryWritable) << enable("mnuFileDeleteComparison", in.libraryWritable)
        << enable("mnuFileDeleteDOLMReport", in.libraryWritable) << enable("mnuFileUpdate", in.libraryWritable)
        << enable("mnuFileUpdateKDF", in.libraryWritable) << enable("mnuFileUpdatePrice", in.libraryWritable)
        << enable("mnuOptionsReset", document) << enable("mnuOptionsShareSplit", company)
        << show("mnuViewMainPage", in.userMode == 0) << show("mnuSeparator9", in.userMode == 0)
        << enable("mnuViewDataEntry", company);
    // These rows follow the general Data Entry setting above and replace it. For a beginner the
    // view on screen decides, not the open company: with the graph, kind 3, the item is enabled,
    // and with the start page, kind 7, it is disabled even if a company is open. A user mode other
    // than 0 or 1 adds no row, so the general setting stands and the caption is left alone.
    if (in.userMode == 0) {
        out << MenuSetting{QStringLiteral("mnuViewDataEntry"), beginnerDataEntryView(in.activeView), std::nullopt,
                           text(131, "Review / Enter &Data")};
    } else if (in.userMode == 1) {
        out << MenuSetting{QStringLiteral("mnuViewDataEntry"), company, std::nullopt, text(130, "&Data Entry")};
    }
    // FYN and DOLM are submenus, so one setting covers the views below each. Halvern and DOLM
    // Report get no setting, as they do not depend on an open company.
    out << enable("mnuViewPreferredProcedure", company) << show("mnuViewPreferredProcedure", in.userMode == 1)
        << enable("mnuViewVarnet", company) << enable("mnuViewKDFraph", company)
        << enable("mnuViewKDFAnalysis", company) << enable("mnuViewWenzor", company)
        << enable("mnuViewFYN", company) << enable("mnuViewDOLM", company) << enable("mnuViewNotes", company);
    return out;
}

bool beginnerDataEntryView(ViewTypeConstants view)
{
    // The cases are the integer values of ViewTypeConstants, so renumbering that enum would change
    // the set without a compile error.
    switch (toInt(view)) {
    case 2: case 3: case 4: case 23: case 24: case 26: case 27: case 28:
        return true;
    default:
        return false;
    }
}

// Qt takes a single "&" in a caption as the mark of a shortcut letter, so "R&D" has to become
// "R&&D" to be shown as typed. Apply this once only: a second pass would make four of them and
// show two.
QString menuCaptionText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}
