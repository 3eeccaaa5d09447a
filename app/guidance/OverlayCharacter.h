#pragma once

// The program's assistant character: a translucent, frameless overlay child
// of the main window (never a window of its own) that draws the frames of
// its bundle, plays their animations on timers, moves across the window and
// shows what it says in a painted balloon, word by word, as plain text.
// Right-clicking it opens its menu "Pelbo" (Replay Message, Hide).
//
// Requests (animations, speech, moves) run one after the other; the queue
// empties into the idle state, which the assistant's snooze follows. A
// speech is done once its last word shows; its whole text then stays in the
// balloon until it has been shown long enough to be read (readingTimeMs
// from its first word): the next speech waits until then, and so does the
// idle state, while animations and moves go on. Stopping or hiding the
// character ends the wait.

#include "CharacterBundle.h"
#include "CharacterPort.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <optional>

class QMenu;
class QAction;
class QVariantAnimation;
class CharacterOverlay;

class OverlayCharacter : public CharacterPort
{
    Q_OBJECT

public:
    explicit OverlayCharacter(QWidget *owner);
    ~OverlayCharacter() override;

    bool load(const QString &bundle) override;
    bool isLoaded() const override { return m_overlay != nullptr; }
    void show() override;
    void hide() override;
    void stop() override;
    bool isVisible() const override;
    QRect geometry() const override;
    QSize area() const override;
    CharacterRequestPtr play(const QString &animation) override;
    CharacterRequestPtr speak(const QString &text) override;
    CharacterRequestPtr moveTo(const QPoint &topLeft) override;
    void activate() override;
    void showMenu(const QPoint &at) override;
    void setReplayEnabled(bool enabled) override;
    void setBalloonClearOf(const QRect &box) override;

    // For tests and screenshots.
    CharacterOverlay *overlay() const { return m_overlay; }
    QMenu *menu() const { return m_menu; }
    // The words of the balloon shown so far; "" when there is none.
    QString balloonText() const;
    // Runs every queued request to its end at once (screenshots).
    void finishAll();
    // How long a speech of the text stays in the balloon at least, counted
    // from its first word: a reading pace of 200 words a minute and a
    // second more, 2.5 s at the least ("Click Begin to start." 2.5 s; the
    // 29 words of the greeting 9.7 s).
    static int readingTimeMs(const QString &text);

private:
    struct Job
    {
        enum class Kind { Play, Speak, Move } kind = Kind::Play;
        QString text;
        QPoint target; // a move's end; where a speech steps aside to
        CharacterRequestPtr request;
    };
    CharacterRequestPtr enqueue(Job job);
    void next();
    void finishCurrent(CharacterRequest::Status status);
    void step();
    void startMove(const QPoint &to);
    // The balloon's text may go (a speech ended by stop or hide, or read).
    void endReading();

    QPointer<QWidget> m_owner;
    QPointer<CharacterOverlay> m_overlay;
    QPointer<QMenu> m_menu;
    QAction *m_replay = nullptr;
    CharacterBundle m_bundle;
    std::deque<Job> m_queue;
    std::optional<Job> m_current;
    QTimer m_timer;
    // Until when the balloon's text is still being read, and the wake-up
    // for the requests that wait on it.
    QDeadlineTimer m_readUntil{QDeadlineTimer::Forever};
    bool m_reading = false;
    QTimer m_readTimer;
    QElapsedTimer m_speaking;
    QVariantAnimation *m_move = nullptr;
    QRect m_balloonClearOf;
    int m_step = 0;
    QStringList m_words;
    bool m_idle = true;
};
