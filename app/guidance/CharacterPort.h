#pragma once

// What the assistant needs of its character: a figure that shows and hides,
// plays named animations, speaks a text in a balloon and moves, each a
// request with a status that ends with a signal; a small command menu
// ("Pelbo": Replay Message, Hide); and the events the assistant follows
// (hidden, Replay chosen, idle, clicked). The program's character is a
// translucent overlay on the main window (OverlayCharacter); tests put a
// recording stand-in in its place.
//
// Positions and sizes are pixels of the area the character lives in (the
// main window's client area); the area plays the part of the screen.
//
// Requests are performed one after the other in the order given; show,
// hide and stop act at once. Stop ends the request in progress and the
// queued ones as interrupted.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class CharacterRequest : public QObject
{
    Q_OBJECT

public:
    enum Status : int { Complete = 0, Failed = 1, Pending = 2, Interrupted = 3, InProgress = 4 };

    explicit CharacterRequest(Status status = Pending) : m_status(status) {}
    Status status() const { return m_status; }
    bool ended() const { return m_status == Complete || m_status == Failed || m_status == Interrupted; }
    // Moves the request on; an ending status signals finished once.
    void setStatus(Status status)
    {
        if (ended())
            return;
        m_status = status;
        if (ended())
            emit finished(m_status);
    }

signals:
    void finished(int status);

private:
    Status m_status;
};

using CharacterRequestPtr = std::shared_ptr<CharacterRequest>;

class CharacterPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Loads the character bundle at the path ("" or a name the port takes
    // for its built-in bundle); false when it cannot be read. Nothing is
    // shown.
    virtual bool load(const QString &bundle) = 0;
    virtual bool isLoaded() const = 0;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void stop() = 0;
    virtual bool isVisible() const = 0;
    // The character's box and the area it lives in.
    virtual QRect geometry() const = 0;
    virtual QSize area() const = 0;

    virtual CharacterRequestPtr play(const QString &animation) = 0;
    // The text is shown as plain text, word by word.
    virtual CharacterRequestPtr speak(const QString &text) = 0;
    virtual CharacterRequestPtr moveTo(const QPoint &topLeft) = 0;

    // Brings the character in front and gives it the keyboard.
    virtual void activate() {}
    // The command menu at a point of the area.
    virtual void showMenu(const QPoint &at) = 0;
    // A box of the area (a window standing above it) that the speech
    // balloon keeps out of where it can; an empty box ends it.
    virtual void setBalloonClearOf(const QRect &box) { Q_UNUSED(box); }
    virtual void setReplayEnabled(bool enabled) = 0;
    // The character makes no sounds; the setting is kept for when one does.
    virtual void setSoundEffects(bool on) { m_sound = on; }
    bool soundEffects() const { return m_sound; }

signals:
    // A request ended (any status).
    void requestComplete();
    // The character was hidden, by the program or by the user.
    void hidden();
    // The menu's Replay Message was chosen.
    void replayCommand();
    void idleStart();
    void idleComplete();
    void clicked();

private:
    bool m_sound = true;
};
