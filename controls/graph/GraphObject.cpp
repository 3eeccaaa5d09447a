/*
 * Turns what lies under the mouse into a code, a place and a tooltip text. SetObjectFromControl
 * translates a child's name into intObject, and strToolTipText maps that code through
 * toolTipTextId to a string-table number and loads the text. The two steps share only intObject,
 * so the tooltip follows whichever code was stored last.
 */
#include "GraphObject.h"

#include "Localizer.h"

#include <QHash>

int GraphObject::toolTipTextId(qint32 code)
{
    static constexpr int ids[39] = {
        137, 101, 101, 102, 122, 103, 104, 106, 123, 126, // 0..9
        108, 108, 109, 124, 110, 111, 112, 125, 128, 114, // 10..19
        114, 127, 115, 117, 129, 118, 132, 132, 130, 131, // 20..29
        109, 102, 105, 107, 113, 116, 119, 120, 121,      // 30..38
    };
    // This test must precede the array read: ids has 39 entries, so 38 is the last valid index.
    if (code < 1 || code > 38)
        return 137;
    return ids[code];
}

QString GraphObject::strToolTipText(const Localizer *strings) const
{
    const int id = toolTipTextId(intObject);
    const QString text = strings ? strings->LoadString(id) : QString();
    return text.isEmpty() ? QStringLiteral("Resource ID: %1").arg(id) : text;
}

void GraphObject::SetObjectFromControl(const QString &name, float left, float top)
{
    // Labels: the code and the label's place.
    static const QHash<QString, int> labels = {
        {QStringLiteral("lblYear"), 22},   {QStringLiteral("lblRev"), 3},
        {QStringLiteral("lblRevMax"), 4},  {QStringLiteral("lblProjRev"), 8},
        {QStringLiteral("lblEPS"), 12},    {QStringLiteral("lblEPSMax"), 13},
        {QStringLiteral("lblProjEPS"), 17}, {QStringLiteral("lblEstEPS"), 14},
        {QStringLiteral("lblEstRev"), 5},
    };
    // Markers, captions and the quarter box: the code only.
    static const QHash<QString, int> codesOnly = {
        {QStringLiteral("lblProjEPSMarker"), 16}, {QStringLiteral("lblProjRevMarker"), 7},
        {QStringLiteral("lblEPSMarker"), 15},     {QStringLiteral("lblRevMarker"), 6},
        {QStringLiteral("lblCompEPS"), 26},       {QStringLiteral("lblCompRev"), 27},
        {QStringLiteral("picQuarterInfo"), 28},
    };
    if (auto it = labels.constFind(name); it != labels.constEnd()) {
        intObject = *it;
        objLocation.X = left;
        objLocation.Y = top;
    } else if (auto it2 = codesOnly.constFind(name); it2 != codesOnly.constEnd()) {
        // objLocation is not touched here and still holds the place of an earlier object.
        intObject = *it2;
    } else if (name == QLatin1String("picHeader") || name == QLatin1String("imgLogo")) {
        // A header area already found (32 to 38) is finer than the plain header code and must
        // survive this call; coming from code 22 the result is 29.
        if (intObject != 29 && !(intObject >= 32 && intObject <= 38))
            intObject = 29;
    }
}
