#pragma once

// The table of view kinds: for each kind, the control that shows it on the
// main window, whether it shares the current company, which member reports
// its unsaved changes, the data-entry window that edits its figures, the
// settings key of its display values and its group in the View menu and
// the list bar. Which views the program installs is the main window's own
// table (app/shell, InstalledViews.cpp).

#include "ViewInterfaces.h"

#include <QString>

#include <optional>

enum class ViewDirtyMember { None, blnDirty, IsDirty };

// Views grouped as the View menu and the list bar group them.
enum class ViewGroup { None, Study, FYN, DOLM };

struct ViewKindInfo
{
    ViewTypeConstants kind;
    QString controlName;     // instance name on the main window; empty: no hosted control
    QString controlClass;    // class of that control
    bool sharesCompany;      // entering hands it the current company, leaving takes it back
    ViewDirtyMember dirtyMember;
    QString dataEntryWindow; // empty: none
    QString settingsSubKey;  // empty: none
    ViewGroup group;
    int designSizeTwips;     // size of the hidden control before its first layout
};

// The row of a kind; nothing for a value that names no view (0, 6, 9..21,
// anything above 29, negatives).
std::optional<ViewKindInfo> viewKindInfo(ViewTypeConstants kind);

// The twelve kinds with a control on the main window: 2, 3, 4, 5, 7, 8, 23,
// 24, 26, 27, 28, 29.
bool isHostedKind(ViewTypeConstants kind);
// The nine kinds that share the current company: 2, 3, 4, 5, 23, 24, 26,
// 27, 28.
bool isCompanyViewKind(ViewTypeConstants kind);
// Every kind of the table, in rising order.
const QVector<ViewKindInfo> &viewKindTable();
