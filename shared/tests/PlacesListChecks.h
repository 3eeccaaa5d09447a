#pragma once

// The places list of an open or save window (it stands for the drive list)
// passed through from the keyboard: an arrow shows another place and leaves
// the folder where it was, Tab on from there shows the place of that folder
// again, and Enter or Space on a place shown by an arrow goes there.
// Offscreen or on a desktop alike: the caller gives the keys their road.

#include <QComboBox>
#include <QDir>
#include <QStringList>

#include <functional>

namespace PlacesListChecks {

// A key as the user presses it, where the keyboard's keys go.
using Press = std::function<void(Qt::Key key, Qt::KeyboardModifiers modifiers)>;

// Walks the list, which has the focus and shows the first of at least three
// places; folder() tells the folder the window's folder list shows. The
// faults met, in words; none when the list keeps the rule.
inline QStringList walk(QComboBox *places, const std::function<QString()> &folder, const Press &press)
{
    QStringList faults;
    if (!places || places->count() < 3 || places->currentIndex() != 0)
        return {QStringLiteral("the places list does not show the first of three places")};
    const auto clean = [](const QString &path) { return QDir::cleanPath(path); };
    const auto placeAt = [&](int i) { return clean(places->itemData(i).toString()); };
    const QString start = clean(folder());
    const auto step = [&](const QString &what, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &folderAfter,
                          int shownAfter) {
        press(key, modifiers);
        if (clean(folder()) != folderAfter)
            faults << QStringLiteral("%1 moved the folder to %2, not %3").arg(what, clean(folder()), folderAfter);
        if (places->currentIndex() != shownAfter)
            faults << QStringLiteral("after %1 the list shows %2, not %3")
                          .arg(what, places->currentText(), places->itemText(shownAfter));
    };
    step(QStringLiteral("Down"), Qt::Key_Down, Qt::NoModifier, start, 1);
    step(QStringLiteral("Tab on"), Qt::Key_Tab, Qt::NoModifier, start, 0);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    if (!places->hasFocus())
        return faults << QStringLiteral("Shift+Tab does not come back to the places list");
    step(QStringLiteral("Down, Down"), Qt::Key_Down, Qt::NoModifier, start, 1);
    step(QStringLiteral("Down, Down"), Qt::Key_Down, Qt::NoModifier, start, 2);
    step(QStringLiteral("Enter"), Qt::Key_Return, Qt::NoModifier, placeAt(2), 2);
    step(QStringLiteral("Up"), Qt::Key_Up, Qt::NoModifier, placeAt(2), 1);
    step(QStringLiteral("Space"), Qt::Key_Space, Qt::NoModifier, placeAt(1), 1);
    return faults;
}

} // namespace PlacesListChecks
