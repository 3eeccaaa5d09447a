#pragma once

// What the welcome window's tour asks of the assistant character. The
// guidance fills it in for its window when it is plugged in; the welcome
// window (preferences) reads it when it opens. An unset member is a step
// left out.

#include <QHash>
#include <QRect>
#include <QString>

#include <functional>

class ICommandHost;

struct WelcomeAssistant
{
    // The character could be loaded (no message).
    std::function<bool()> available;
    // The same, telling the user (message 141) when it could not.
    std::function<bool()> availableOrTell;
    std::function<bool()> visible;
    std::function<void(bool show)> show;
    std::function<void(bool on)> introductionMode;
    std::function<void()> restPose;
    // Keeps the character from hiding itself while the tour runs.
    std::function<void()> stopIdleHiding;
    std::function<void(const QString &animation)> play;
    // Screen twips; wait: return once the move ended; force: move even when
    // the character stands there already.
    std::function<void(double x, double y, bool wait, bool force)> moveTo;
    // The welcome window's box on screen (pixels), which the character
    // keeps out of so that the window does not hide it; empty: no box.
    std::function<void(const QRect &screenBox)> keepClearOf;
    std::function<void(const QString &text, bool offerMenu)> speak;
    // What the character's Replay command does while the introduction mode
    // is set (empty: repeat the last text).
    std::function<void(std::function<void()> replay)> setReplay;
};

// The assistant operations of a window, one set per window.
inline WelcomeAssistant &welcomeAssistantOf(const ICommandHost &window)
{
    static QHash<const ICommandHost *, WelcomeAssistant> all;
    return all[&window];
}
