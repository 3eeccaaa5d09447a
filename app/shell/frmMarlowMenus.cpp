#include "frmMarlow.h"
#include "frmMarlowImpl.h"
#include "WaitCursor.h"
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
#include <QShortcut>
#include <QWheelEvent>

using VT = ViewTypeConstants;

// ---------------------------------------------------------------------------
// Menus and list bar

namespace {

// Where each item of the menu table stands, and its parent's place (-1: a
// top menu), worked out once.
struct MenuTablePlaces
{
    QHash<QString, int> position;
    QVector<int> parent;
};

const MenuTablePlaces &menuTablePlaces()
{
    static const MenuTablePlaces places = [] {
        MenuTablePlaces p;
        const QVector<MainMenuItem> &table = mainMenuTable();
        for (int n = 0; n < int(table.size()); ++n)
            p.position.insert(table[n].name, n);
        for (const MainMenuItem &item : table)
            p.parent.append(item.parent.isEmpty() ? -1 : p.position.value(item.parent, -1));
        return p;
    }();
    return places;
}

} // namespace

QAction *frmMarlow::menuItem(const QString &name) const
{
    return d->actions.value(name);
}

QMenu *frmMarlow::menu(const QString &name) const
{
    return d->menus.value(name);
}

void frmMarlow::setCommandHandler(const QString &menuItemName, std::function<void()> handler)
{
    if (handler)
        d->handlers.insert(menuItemName, std::move(handler));
    else
        d->handlers.remove(menuItemName);
    UpdateMenus();
}

void frmMarlow::setListBarHandler(const QString &key, std::function<void()> handler)
{
    if (handler)
        d->listBarHandlers.insert(key.toLower(), std::move(handler));
    else
        d->listBarHandlers.remove(key.toLower());
    UpdateMenus();
}

bool frmMarlow::hasCommand(const QString &menuItemName) const
{
    for (const MainMenuItem &item : mainMenuTable()) {
        if (item.name != menuItemName)
            continue;
        if (item.kind == MainMenuItem::Kind::Separator || item.kind == MainMenuItem::Kind::TopMenu)
            return true;
        if (item.kind == MainMenuItem::Kind::Submenu) {
            // A submenu is there when one of its commands is.
            for (const MainMenuItem &child : mainMenuTable()) {
                if (child.parent == item.name && child.kind != MainMenuItem::Kind::Separator
                    && hasCommand(child.name))
                    return true;
            }
            return false;
        }
        return commandPlugged(item.name, item.needsView);
    }
    return false;
}

bool frmMarlow::commandPlugged(const QString &menuItemName, ViewTypeConstants needsView) const
{
    if (needsView != vtNoView && !hostedView(needsView))
        return false;
    if (d->handlers.contains(menuItemName))
        return true;
    if (d->builtins.contains(menuItemName))
        return !d->builtinNeedsDocument.value(menuItemName) || d->document();
    return false;
}

frmMarlow::MenuUpdateBatch::MenuUpdateBatch(frmMarlow &window) : m_window(window)
{
    ++m_window.d->menuUpdatesHeld;
}

frmMarlow::MenuUpdateBatch::~MenuUpdateBatch()
{
    if (--m_window.d->menuUpdatesHeld == 0 && m_window.d->menuUpdateAsked)
        m_window.UpdateMenus();
}

void frmMarlow::UpdateMenus()
{
    if (d->menuUpdatesHeld > 0) {
        d->menuUpdateAsked = true;
        return;
    }
    d->menuUpdateAsked = false;
    // Design state and availability first: a command whose part is missing
    // stays disabled whatever the rules below say. Whether each item is
    // there (as hasCommand says) is found in one pass from the end of the
    // table: an item's commands follow it, so a submenu knows whether one
    // of them is there when it is reached.
    const QVector<MainMenuItem> &table = mainMenuTable();
    const MenuTablePlaces &places = menuTablePlaces();
    const qsizetype count = table.size();
    QVector<bool> available(count, false);
    QVector<bool> withCommand(count, false);
    for (qsizetype n = count - 1; n >= 0; --n) {
        const MainMenuItem &item = table[n];
        bool there = true;
        if (item.kind == MainMenuItem::Kind::Submenu)
            there = withCommand[n];
        else if (item.kind == MainMenuItem::Kind::Command)
            there = commandPlugged(item.name, item.needsView);
        available[n] = there;
        const int parent = places.parent[n];
        if (there && parent >= 0 && item.kind != MainMenuItem::Kind::Separator
            && item.kind != MainMenuItem::Kind::TopMenu)
            withCommand[parent] = true;
    }
    // Each item's state is worked out first (its design state and whether
    // it is there, then the rules below) and set once: an item set off and
    // then on again would tell its menu and the shortcut map both times.
    // -1: left as it is (a separator, or a top menu that no rule names).
    QVector<int> enabled(count, -1);
    for (qsizetype n = 0; n < count; ++n) {
        const MainMenuItem &item = table[n];
        if (item.kind != MainMenuItem::Kind::Separator && item.kind != MainMenuItem::Kind::TopMenu)
            enabled[n] = item.enabled && available[n];
    }

    MenuStateInputs in;
    in.companyOpen = m_ctx.objCurrentCompany != nullptr;
    in.comparisonOpen = d->services.isComparisonOpen && d->services.isComparisonOpen();
    in.dolmReportOpen = d->services.isDOLMReportOpen && d->services.isDOLMReportOpen();
    in.userMode = m_ctx.registry().UserMode();
    in.activeView = m_ctx.ActiveView;
    in.printableViewShown = dynamic_cast<IPrintableView *>(hostedView(m_ctx.ActiveView)) != nullptr
                            && isViewVisible(m_ctx.ActiveView);
    // The one answer whether the database takes writes; the document says
    // which of its saves would go there alone.
    const QString refusal = m_ctx.libraryWriteRefusal();
    mdlDocument *doc = d->document();
    in.libraryWritable = refusal.isEmpty();
    in.saveAllowed = refusal.isEmpty() || (doc && !doc->SaveNeedsLibrary(false));
    in.saveAsAllowed = refusal.isEmpty() || (doc && !doc->SaveNeedsLibrary(true));
    for (const MenuSetting &setting : menuStateSettings(in, m_ctx.objLocalizer.get())) {
        QAction *a = menuItem(setting.item);
        if (!a)
            continue;
        const int n = places.position.value(setting.item, -1);
        if (setting.enabled && n >= 0)
            enabled[n] = *setting.enabled && available[n];
        if (setting.visible)
            a->setVisible(*setting.visible);
        if (setting.caption)
            a->setText(*setting.caption);
    }
    for (qsizetype n = 0; n < count; ++n) {
        if (enabled[n] < 0)
            continue;
        if (QAction *a = menuItem(table[n].name))
            a->setEnabled(enabled[n] != 0);
    }
    // The commands that would write the database say why they are off,
    // and so do their keys. An item that is not refused has no tip of its
    // own: the menus show every tip that is set.
    const auto refusedOff = [&](const char *name) {
        QAction *a = menuItem(QString::fromLatin1(name));
        const bool off = a && !refusal.isEmpty() && !a->isEnabled();
        if (a) {
            a->setStatusTip(off ? refusal : QString());
            a->setToolTip(off ? refusal : QString());
        }
        return off;
    };
    for (const char *name : {"mnuFileDeleteCompany", "mnuFileDeleteComparison", "mnuFileDeleteDOLMReport",
                             "mnuFileUpdate", "mnuFileUpdateKDF", "mnuFileUpdatePrice"})
        refusedOff(name);
    const bool document = in.companyOpen || in.comparisonOpen || in.dolmReportOpen;
    const bool saveRefused = refusedOff("mnuFileSave") && document && doc;
    const bool saveAsRefused = refusedOff("mnuFileSaveAs") && document && doc;
    for (QShortcut **key : {&d->refusedSave, &d->refusedSaveAs}) {
        const bool saveAs = key == &d->refusedSaveAs;
        if (!*key) {
            QAction *item = menuItem(QString::fromLatin1(saveAs ? "mnuFileSaveAs" : "mnuFileSave"));
            if (!item)
                continue;
            *key = new QShortcut(item->shortcut(), this);
            (*key)->setObjectName(QString::fromLatin1(saveAs ? "refusedSaveAs" : "refusedSave"));
            connect(*key, &QShortcut::activated, this, [this, saveAs] {
                if (mdlDocument *document = d->document())
                    document->SaveCompanyCommand(saveAs);
                UpdateMenus();
            });
        }
        (*key)->setEnabled(saveAs ? saveAsRefused : saveRefused);
    }
    if (!d->captionMarksChanges)
        updateModifiedMarker();

    // The list bar's items likewise.
    for (int group = 1; group <= m_listBar->groupCount(); ++group) {
        for (int position = 1; position <= m_listBar->itemCount(group); ++position) {
            const QString key = m_listBar->itemKey(group, position).toLower();
            bool there = d->listBarHandlers.contains(key);
            if (!there && group != 5 && group != 6) {
                static const QHash<QString, VT> viewKeys = {
                    {QStringLiteral("checklist"), VT::vtCheckList}, {QStringLiteral("graph"), VT::vtGraph},
                    {QStringLiteral("analysis"), VT::vtAnalysis},   {QStringLiteral("report"), VT::vtStockReport},
                    {QStringLiteral("fynreport"), VT::vtFYNReport}, {QStringLiteral("fyngraph"), VT::vtFYNGraph},
                    {QStringLiteral("dolma"), VT::vtDOLMA},         {QStringLiteral("dolmb"), VT::vtDOLMB},
                    {QStringLiteral("dolmgraphics"), VT::vtDOLMGraph},
                };
                if (auto it = viewKeys.find(key); it != viewKeys.end())
                    there = hostedView(*it) != nullptr;
                else if (key == QLatin1String("new") || key == QLatin1String("open")
                         || key == QLatin1String("save") || key == QLatin1String("delete"))
                    there = d->document() != nullptr;
            }
            // The company's Save as File > Save; saving a comparison or a
            // review report and every delete write the database alone.
            if (key.startsWith(QLatin1String("save")) || key.startsWith(QLatin1String("delete"))) {
                const bool off = key == QLatin1String("save") ? !in.saveAllowed : !in.libraryWritable;
                there = there && !off;
                m_listBar->setItemToolTip(group, position, off ? refusal : QString());
            }
            m_listBar->setItemEnabled(group, position, there);
        }
    }
}

void frmMarlow::UpdateListBar(ViewTypeConstants kind)
{
    WaitCursor wait;
    const qint32 k = toInt(kind);
    int group = 0;
    int position = 0;
    if (k >= 1 && k <= 5) {
        group = 2;
        position = k;
    } else if (k >= 22 && k <= 24) {
        group = 3;
        position = k - 21;
    } else if (k >= 25 && k <= 28) {
        group = 4;
        position = k - 24;
    }
    if (group) {
        // Already showing the view's item marked (a company opened in the
        // view in front): nothing changes, and nothing is repainted.
        bool same = m_listBar->currentGroup() == group;
        for (int i = 1; same && i <= m_listBar->itemCount(group); ++i)
            same = m_listBar->isItemMarked(group, i) == (i == position);
        if (same)
            return;
        // The changes below are painted together once control returns to
        // the event loop, so nothing flickers: the bar is not hidden and
        // shown around them, which would lay it out again.
        m_listBar->setCurrentGroup(group);
        for (int i = 1; i <= m_listBar->itemCount(group); ++i)
            m_listBar->setItemMarked(group, i, i == position);
    } else if (k == 8) {
        m_listBar->setCurrentGroup(6);
    } else if (k == 29) {
        m_listBar->setCurrentGroup(5);
    } else if (k != 34) {
        m_listBar->setCurrentGroup(1);
    }
}
