#pragma once

// The files handed to the running copy of the program: a second start's
// command line, and the path of a file dropped on the main window. They
// wait in the settings value "KDFNotify" (sub-key "Registration") until
// the running copy's poll takes them, one a poll, in the order they came;
// none replaces another.
//
// Form of the value: one request is its text, as a second start has always
// written it ("/home/u/a.sdf"); several are joined by a NUL character,
// which no command line and no path can hold. One blank is an empty queue
// (the settings never store the value empty). A request taken back leaves
// an empty entry in its place, so that the places of the ones after it
// stay; it is taken as nothing.
//
// Whether a request was taken is told by its ticket: the running copies
// count every request they take in "KDFNotifyTaken", and a request is
// taken once that count reaches its ticket (the count when it was handed
// over, plus its place in the queue then). This is the one place that
// decides it, for every start and every drop.
//
// The queue is changed only under a lock file beside the settings file
// (the settings file's name and ".handover.lock", a WorkLock), held for
// one read and one write of the settings, so that two processes never both
// read the queue and write it back, one of them without the other's
// request. A lock a running program holds is waited on for a few seconds
// at most; one that was left behind (a killed process) is taken over.
// Where the lock cannot be made at all (the settings folder cannot be
// written), no process can write the settings either: the queue is changed
// without it, and the settings' own write says why it could not be stored.
// A write of the queue that a lock of the settings kept out is given up,
// never stored later: the queue it would store was read before other
// processes changed it.

#include <QString>
#include <QStringList>

#include <optional>

class ZRDRegistry;

class HandOverQueue
{
public:
    explicit HandOverQueue(ZRDRegistry &settings);

    struct Handed {
        // 0 when the request was not handed over: problem says why, or
        // the settings' lockProblem() when a lock of theirs kept the
        // write out.
        qint64 ticket = 0;
        // The lock file and why it could not be taken ("...: it is held
        // by process 4711"); empty when the request was written, or when
        // the settings' own write failed (their lockProblem() and
        // fileProblem() say so then).
        QString problem;
        // Whether the settings file holds the request now (false with a
        // ticket: the file cannot be written, and the request waits in
        // this process only; fileProblem() says why).
        bool stored = false;
    };
    // Puts the request (trimmed; an empty one hands nothing over) at the
    // end of the queue.
    Handed hand(const QString &request);

    // Whether the running copy has taken the request with this ticket.
    bool taken(qint64 ticket);

    // Takes the next request out of the queue, for the running copy to act
    // on; empty when none waits, or when the lock stays held for the
    // moment (the next poll tries again).
    QString takeNext();

    // Takes the request back, as long as it waits.
    enum class Withdrawal {
        Withdrawn, // it waited, and is not acted on
        Taken,     // a copy took it (or the queue could not be written
                   // without it: it waits, and a copy takes it)
        LockHeld   // a running program kept the lock past the wait: it
                   // still waits, and is acted on once a copy takes it
    };
    Withdrawal withdraw(qint64 ticket);

    // For a start that becomes the running copy itself before its request
    // was taken: takes the request out when none of another start waits
    // before it, so that the start opens it at once (true; also when a
    // copy took it before it ended). False while others wait before it:
    // the request stays, for this start's own poll to take in its turn.
    bool takeIfFirst(qint64 ticket);

    // The requests that wait, oldest first (the ones taken back left out).
    QStringList waiting();

    // How long a change of the queue waits for the lock a running program
    // holds, and how long the running copy's poll waits (it tries again at
    // its next tick).
    static constexpr int LockWaitMs = 3000;
    static constexpr int PollLockWaitMs = 100;

    // The value's form (above): the queue's entries from the stored text,
    // and back.
    static QStringList entriesOf(const QString &stored);
    static QString storedText(const QStringList &entries);

private:
    struct Queue {
        QStringList entries;
        qint64 taken = 0;
    };
    QString lockPath() const;
    // The queue as the settings file holds it now; none when a writer of
    // the settings kept the file past the wait.
    std::optional<Queue> read();
    // Drops the entries taken back at the front (they count as taken) and
    // writes the queue and the count with one write.
    enum class Written {
        Stored,    // the settings file holds it
        KeptHere,  // the file cannot be written: it holds for this process
        NotWritten // a lock kept it out: the queue stays as the file has it
    };
    Written write(Queue &queue);

    ZRDRegistry &m_settings;
};
