#pragma once

// Answering every modal window (and pop-up menu) a test's actions open, in
// whatever order and nesting they come: start-up windows, a data-entry window that opens a
// message box, a print dialog that opens the printer's. The watcher looks
// for a new modal window on every turn of the event loop (also the nested
// loops of modal windows) and hands each new one to the test's handler
// once. The handler runs on its own event, so that a button it clicks may
// open the next modal window, which the watcher answers in turn.
//
// A window the handler leaves open is a fault of the window (its Escape or
// button did nothing): when it is still the top modal window many turns
// later, the watcher reports it through onStuck and closes it, so that a
// walk goes on and never hangs.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalWatcher : public QObject
{
public:
    using Handler = std::function<void(QWidget *window)>;

    explicit ModalWatcher(Handler handler) : m_handler(std::move(handler))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    // Told the name of a window that stayed open after its handler ran.
    std::function<void(const QString &name)> onStuck;

    // The windows handled so far, by name (windowName), in order.
    QStringList seen() const { return m_seen; }
    void clearSeen() { m_seen.clear(); }

    // The handler of a test that wants no modal window in its way: a dialog
    // is cancelled, any other window closed.
    static void turnDown(QWidget *window)
    {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }

    // A window's object name, else its class name.
    static QString windowName(const QWidget *window)
    {
        return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                              : window->objectName();
    }

private:
    void poll()
    {
        // A pop-up menu waits for its answer as a modal window does.
        QWidget *modal = QApplication::activePopupWidget();
        // A drop list's open list is part of its box, not a window of its
        // own to answer.
        if (modal && modal->inherits("QComboBoxPrivateContainer"))
            return;
        if (!modal)
            modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            m_stuckTurns = 0;
            return;
        }
        const QPointer<QWidget> key(modal);
        if (!isHandled(modal)) {
            m_handled.append(key);
            m_running.insert(modal);
            m_seen << windowName(modal);
            m_stuckTurns = 0;
            // Its own event: a modal window the handler opens is answered
            // by the next turns of this timer.
            QTimer::singleShot(0, modal, [this, key] {
                if (key && m_handler)
                    m_handler(key.data());
                m_running.remove(key.data());
            });
            return;
        }
        if (m_running.contains(modal))
            return;
        // Handled, its handler done, and still in front.
        if (++m_stuckTurns < stuckLimit)
            return;
        m_stuckTurns = 0;
        if (onStuck)
            onStuck(windowName(modal));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        if (modal->isVisible())
            modal->close();
    }

    bool isHandled(QWidget *window)
    {
        // A window that was hidden since is new when it shows again.
        m_handled.removeIf([this](const QPointer<QWidget> &handled) {
            return !handled || (!handled->isVisible() && !m_running.contains(handled.data()));
        });
        for (const QPointer<QWidget> &handled : std::as_const(m_handled)) {
            if (handled.data() == window)
                return true;
        }
        return false;
    }

    // About three seconds of turns: far beyond what a closing window takes.
    static constexpr int stuckLimit = 600;

    Handler m_handler;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_handled;
    QSet<QWidget *> m_running;
    QStringList m_seen;
    int m_stuckTurns = 0;
};
