#pragma once

// The windows the user asks for while the program starts stay in front of
// the windows the start opens after them. The start asks its first
// questions before the main window is there (the update script's "Click OK
// to review this file"), so the window such an answer opens (the log in
// the program's own window) has no window of the program to stand over:
// the main window and the start's own windows after it (the welcome, the
// tip of the day, a notice) came up over it, and only the desktop's window
// switcher found it. The same befell a window asked for while the welcome
// was up (help from one of its links, a log the desktop could not open a
// moment after it was asked for), once the welcome had closed.
//
// Held from the moment the main window is shown to the end of the start.
// Every lasting window (ModalOwner.h) shown before or meanwhile belongs to
// the main window from then on: it is raised over it, and stands over each
// window the start opens (each window that asks the user something, as the
// splash gives way to it) once the window manager has put that window on
// the screen, as it stands over a modal window it was opened from, until
// that window closes. Once the start is over, the windows the
// user opens stack as any others.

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
    // the kept windows were brought to the front after it came on the
    // screen.
    struct Arrival {
        QPointer<QWidget> window;
        bool exposed = false;
        int taken = 0;
        bool broughtBack = false;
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
