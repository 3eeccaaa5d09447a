#pragma once

// The program's views: the one table of the view kinds the program puts on
// the main window, each with the wrapper that installs its control there
// (the wrapper implements its kind's interface of ViewInterfaces.h). Only
// this table knows every view; the main window hosts whatever it is given
// (frmMarlow::installView) and treats a kind without a view as absent.
//
// A new view is its control library (controls/), its wrapper in app/shell,
// and one line of the table in InstalledViews.cpp:
//     {ViewTypeConstants::vtGraph, makeView<GraphView>},

#include "ViewInterfaces.h"

#include <vector>

class frmMarlow;

struct InstalledView
{
    ViewTypeConstants kind;
    // Makes the wrapper with its control; whoever installs it owns it.
    IHostedView *(*make)();
    // The stored properties the main window keeps for the view's control,
    // handed to ReadProperties when the view is installed (views that keep
    // none take nothing).
    QVariantMap properties = {};
};

// Every view of the table, in the order they are installed.
const std::vector<InstalledView> &installedViews();
// Makes each view of the table, hands it its stored properties and installs
// it on the window (which then owns it).
void installViews(frmMarlow &window);
