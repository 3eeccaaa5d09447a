#pragma once

// The windows the user asks for while the program starts are never left
// under the windows the start opens after them. The start asks its first
// questions before the main window is there (the update script's "Click OK
// to review this file"), so the window such an answer opens (the log in
// the program's own window) has no window of the program to stand over:
// without a word the main window and the start's own windows after it (the
// welcome, the tip of the day, a notice) would come up over it, found only
// by the desktop's window switcher.
//
// Held from the moment the main window is shown to the end of the start.
// - A lasting window (ModalOwner.h) already up then belongs to the main
//   window: it comes to the front of it, with the keyboard, and of each
//   window the start opens that asks the user something (as the splash
//   gives way to it), once the window manager has put that window on the
//   screen: it stands over that window, as over a modal window it was
//   opened from, and moves beside it where it would hide it (the place a
//   window asked for in it would get), so that both are in sight.
// - One shown meanwhile stands over the window it was asked for in, and
//   the start's later windows come up in front of it, as at any time; one
//   asked for in no window (the desktop failed to open a log) belongs to
//   the main window, so that it goes back in front of it once the window
//   it stands over closes.
// Once the start is over, the windows the user opens stack as any others.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class StartWindowsInFront : public QObject
{
public:
    explicit StartWindowsInFront(QWidget *mainWindow);
    ~StartWindowsInFront() override;
    StartWindowsInFront(const StartWindowsInFront &) = delete;
    StartWindowsInFront &operator=(const StartWindowsInFront &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A window the start opened (the main window, one that asks the user)
    // and how it comes up: whether the window manager has put it on the
    // screen, how often its activation was taken back since, and whether
    // the kept windows were moved off it.
    struct Arrival {
        QPointer<QWidget> window;
        bool exposed = false;
        int taken = 0;
        bool besideIt = false;
    };

    void keep(QWidget *window);
    bool isKept(const QWidget *window) const;
    void arrived(QWidget *window);
    void exposed(Arrival &arrival);
    // Each kept window still shown, in front of what is up now.
    void bringToFront();
    void bringToFrontSoon();

    QPointer<QWidget> m_home;
    QList<QPointer<QWidget>> m_kept;
    QList<Arrival> m_arriving;
    bool m_pending = false;
};
