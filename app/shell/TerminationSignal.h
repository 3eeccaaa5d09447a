#pragma once

// TerminationSignal: turns SIGTERM (and SIGHUP, SIGINT) into a Qt signal
// delivered on the thread that made the object, so the program can end
// cleanly (store what it stores at exit, release its instance lock) instead
// of being killed mid-write. The C handler only writes one byte to a pipe,
// the one thing that is safe inside a signal handler.
//
// One object per process at a time; the handlers in place before it are
// restored when it goes.

#include <QObject>

#include <csignal>

class QSocketNotifier;

class TerminationSignal : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

    bool isWatching() const { return m_notifier != nullptr; }
    // True once a signal arrived while a watcher lives, at once (the Qt
    // signal waits for the event loop): for long work that keeps the loop
    // from running, such as a statement of the update script, to end
    // early when asked.
    static bool requested();

signals:
    // The number of the signal that arrived.
    void terminationRequested(int signalNumber);

private:
    static void handler(int signalNumber);
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previous[3] {};
};
