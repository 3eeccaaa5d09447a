#pragma once

// The graph's child objects by their fixed number. The drawing, hover and
// help code name an object by this number (or by its name, which the table
// gives both ways), whether the object is a widget of its own (the plot,
// the header, the help box) or an item the plot paints over its paper.

#include <QString>

enum GraphControlIndex : int {
    gcPicGraph = 0,
    gcPicHeader = 1,
    gcLblRev = 2,
    gcLblYear = 3,
    gcLblEstRev = 4,
    gcLblEPS = 5,
    gcLblEstEPS = 6,
    gcLblCompRev = 7,
    gcLblCompEPS = 8,
    gcPicQuarterInfo = 9,
    gcLblRevMax = 10,
    gcLblEPSMax = 11,
    gcLblProjRev = 12,
    gcLblProjEPS = 13,
    gcLnUserRev = 14,
    gcLblRevMarker = 15,
    gcLnUserEPS = 16,
    gcLblEPSMarker = 17,
    gcLnUserProjEPS = 18,
    gcLblProjEPSMarker = 19,
    gcLnUserProjRev = 20,
    gcLblProjRevMarker = 21,
    gcImgLogo = 22,
    gcLblBubble = 23,
    gcPicToolTip = 24,
    gcShpCircles = 25,
    gcShpMarkSection = 26,
    GraphControlCount = 27
};

// "picGraph" for 0 ... "shpMarkSection" for 26; empty outside the table.
QString graphControlName(int index);
// The number of a name (case as the table spells it); -1 for an unknown one.
int graphControlIndex(const QString &name);

// The mouse pointer an object shows: 101 the drag handles (the line
// markers and the projection value labels) and the help link, 102 the year
// labels, 103 the estimated growth labels; 0 the standard pointer.
int graphPointerPicture(int index);
