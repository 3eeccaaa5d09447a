#include "StartMessageBox.h"

#include "ClearPlace.h"
#include "FrontWindow.h"
#include "WindowFrame.h"
#include "XWindowSystem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPointF>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace {

// How often the copy's windows are looked at while the message is up (ms).
constexpr int kLookInterval = 200;

// Whether the process runs this very program file: another start of the
// program, whose message waits on the same copy.
bool runsThisProgram(qint64 pid)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) == QCoreApplication::applicationFilePath();
}

} // namespace

StartMessageBox::StartMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text, qint64 copyPid)
    : QMessageBox(icon, title, text, QMessageBox::Ok)
    , m_copy(copyPid)
{
    // A message box is made modal, and the desktop is asked to give a modal
    // window the keyboard as it shows. Set first: a change of the modality
    // gives the window its default flags again.
    if (m_copy > 0)
        setWindowModality(Qt::NonModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    if (m_copy <= 0)
        return;
    // Asked before it is shown: the window manager tells the frame of a
    // window it has not framed yet only when asked.
    m_frame = windowFrameMargins(*this, nullptr);
    m_look.setInterval(kLookInterval);
    connect(&m_look, &QTimer::timeout, this, [this] { keepClearOfCopy(false); });
}

int StartMessageBox::exec()
{
    if (m_copy <= 0)
        return QMessageBox::exec();
    // Whether it may take the keyboard is told before the window manager
    // first sees it: it weighs the focus of a window as it maps it. The
    // user time of 0 says the same to a window manager that reads no more.
    m_copyInView = !shownWindowsOfProcess(m_copy).isEmpty();
    setAttribute(Qt::WA_ShowWithoutActivating, m_copyInView);
    mayTakeKeyboard(!m_copyInView);
    windowHandle()->installEventFilter(this);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    return result();
}

void StartMessageBox::showEvent(QShowEvent *event)
{
    // The message box takes its size here, and the dialog its place in the
    // middle of the screen; the window is mapped after.
    QMessageBox::showEvent(event);
    if (m_copy <= 0 || event->spontaneous())
        return;
    keepClearOfCopy(true);
    m_look.start();
}

void StartMessageBox::changeEvent(QEvent *event)
{
    QMessageBox::changeEvent(event);
    // Given the keyboard by a click, it lets it go for good once the user
    // goes back to a window of the copy.
    if (event->type() == QEvent::ActivationChange && m_copy > 0 && !isActiveWindow() && m_copyInView)
        mayTakeKeyboard(false);
}

bool StartMessageBox::eventFilter(QObject *watched, QEvent *event)
{
    // A click anywhere on the message (its window sees every click before
    // the control under the pointer does) is the user's choice of it.
    if (event->type() == QEvent::MouseButtonPress && watched == windowHandle() && !m_mayTakeKeyboard) {
        mayTakeKeyboard(true);
        activateWindow();
    }
    return QMessageBox::eventFilter(watched, event);
}

void StartMessageBox::mayTakeKeyboard(bool may)
{
    m_mayTakeKeyboard = may;
    letWindowManagerFocus(*this, may);
}

void StartMessageBox::keepClearOfCopy(bool justShown)
{
    if (!isVisible())
        return;
    QList<QRect> copy;
    for (const ShownWindow &window : shownWindowsOfProcess(m_copy))
        copy << window.box;
    m_copyInView = !copy.isEmpty();
    if (copy.isEmpty()) {
        // Nothing of the copy to answer: the message is the one to answer,
        // with the keyboard, at once when no window has it (the copy's
        // last window went, minimised), or on a click.
        if (!m_mayTakeKeyboard)
            mayTakeKeyboard(true);
        if (!isActiveWindow() && desktopKeyboardIsNowhere())
            bringToFront(this);
        return;
    }
    if (m_mayTakeKeyboard && !isActiveWindow())
        mayTakeKeyboard(false);
    // Several starts may wait on the copy at once, each with its message:
    // they stand apart too, so that none hides another. Of two that meet,
    // the upper one moves (one coming up goes on top), so that they never
    // move round each other. The copy's windows the user must answer come
    // first; its bottom one (the main window, which a message can seldom
    // miss) after the other messages.
    const qint64 self = QCoreApplication::applicationPid();
    const auto own = quint32(winId());
    const QList<ShownWindow> messages = shownWindowsOfProcesses(
        [this, self](qint64 pid) { return pid != m_copy && (pid == self || runsThisProgram(pid)); });
    const bool ownShown = std::any_of(messages.cbegin(), messages.cend(),
                                      [own](const ShownWindow &window) { return window.id == own; });
    QList<QRect> avoided = copy.mid(0, copy.size() - 1);
    bool below = !ownShown;
    for (const ShownWindow &window : messages) {
        if (window.id == own)
            below = true;
        else if (below)
            avoided << window.box;
    }
    avoided << copy.back();
    // Where it stands, frame and all: as placed, before the window manager
    // holds it; as the X server has it after.
    const QRect client = justShown ? geometry() : windowBoxOnScreen(*this, false);
    const QRect now = justShown ? geometry().marginsAdded(m_frame) : windowBoxOnScreen(*this, true);
    const QRect area = freeAreaAt(QPointF(copy.front().center()), *this);
    const QRect clear = placeClearOf(now.size(), area, avoided, now.center());
    if (coverOf(clear, avoided) < coverOf(now, avoided))
        setGeometry(QRect(clear.topLeft() + (client.topLeft() - now.topLeft()), size()));
}
