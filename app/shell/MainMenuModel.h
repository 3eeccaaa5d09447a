#pragma once

// The menu bar of the main window as data: every item in display order with
// its parent, caption, shortcut and design state, and the menu-state rules
// that follow what is open and the user level. The window builds its
// QMenuBar from the table and applies the rules; both are plain functions so
// that they test without a window.

#include "ViewInterfaces.h"

#include <QKeySequence>
#include <QString>
#include <QVector>

#include <optional>

class Localizer;

struct MainMenuItem
{
    enum class Kind { TopMenu, Submenu, Command, Separator };

    QString name;      // mnuFileSave, ...
    QString parent;    // empty for a top-level menu
    Kind kind;
    QString caption;   // "&&" shows one ampersand
    QKeySequence shortcut;
    bool visible = true;
    bool enabled = true;
    // The view kind whose control must be installed for the command to run
    // (vtNoView: none).
    ViewTypeConstants needsView = vtNoView;
};

// The whole menu tree in display order.
const QVector<MainMenuItem> &mainMenuTable();

// What the menu state depends on.
struct MenuStateInputs
{
    bool companyOpen = false;
    bool comparisonOpen = false;
    bool dolmReportOpen = false;
    qint32 userMode = 0;
    ViewTypeConstants activeView = vtNoView;
    // The view on screen has a printed form.
    bool printableViewShown = false;
    // Whether Save and Save As can do anything: false while the database
    // cannot be written and the document would go there alone (a
    // comparison, a review report, a stored company's plain Save).
    bool saveAllowed = true;
    bool saveAsAllowed = true;
    // False while the database cannot be written: nothing is deleted, and
    // no update is offered.
    bool libraryWritable = true;
};

// One setting of the menu state, in the order it is made.
struct MenuSetting
{
    QString item;
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<QString> caption;
};

// The settings UpdateMenus makes, in order. Captions of the data-entry item
// come from the string table (130 experienced, 131 beginner); a missing
// table gives the captions the form was designed with.
QVector<MenuSetting> menuStateSettings(const MenuStateInputs &inputs, const Localizer *localizer);

// The views whose data-entry window a beginner's View > Data Entry opens:
// the check list, graph and analysis, the portfolio guide's report and
// graph and the review's sheets and graph. The menu state and the view
// switch both keep the item to this set, so that it does not depend on
// which of the two ran last.
bool beginnerDataEntryView(ViewTypeConstants view);

// A user's text in a menu caption: each "&" doubled.
QString menuCaptionText(const QString &text);
