#pragma once

// The program's assistant character: a translucent, frameless overlay child
// of the main window (never a window of its own) that draws the frames of
// its bundle, plays their animations on timers, moves across the window and
// shows what it says in a painted balloon, word by word, as plain text.
// Right-clicking it opens its menu "Pelbo" (Replay Message, Hide).
//
// Requests (animations, speech, moves) run one after the other; the queue
// empties into the idle state, which the assistant's snooze follows.

#include "CharacterBundle.h"
#include "CharacterPort.h"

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

    QPointer<QWidget> m_owner;
    QPointer<CharacterOverlay> m_overlay;
    QPointer<QMenu> m_menu;
    QAction *m_replay = nullptr;
    CharacterBundle m_bundle;
    std::deque<Job> m_queue;
    std::optional<Job> m_current;
    QTimer m_timer;
    QVariantAnimation *m_move = nullptr;
    QRect m_balloonClearOf;
    int m_step = 0;
    QStringList m_words;
    bool m_idle = true;
};
