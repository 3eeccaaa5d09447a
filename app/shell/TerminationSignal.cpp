/*
 * Carries a signal out of the C handler into the event loop through a non-blocking socket pair,
 * with a flag beside it for code that cannot wait for the loop.
 */
#include "TerminationSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Written by the signal handler, read by the notifier. Only one watcher
// exists at a time.
int pipeEnds[2] = {-1, -1};
constexpr int watchedSignals[3] = {SIGTERM, SIGHUP, SIGINT};
volatile std::sig_atomic_t arrived = 0;
} // namespace

bool TerminationSignal::requested()
{
    return arrived != 0;
}

TerminationSignal::TerminationSignal(QObject *parent) : QObject(parent)
{
    // A second object, or a failed socketpair, leaves m_notifier null, which tells the destructor
    // to touch neither handlers nor descriptors.
    if (pipeEnds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        return;
    arrived = 0;
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::readPipe);

    struct sigaction action {};
    action.sa_handler = &TerminationSignal::handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        ::sigaction(watchedSignals[i], &action, &m_previous[i]);
}

TerminationSignal::~TerminationSignal()
{
    if (!m_notifier)
        return;
    // The old handlers go back first: a signal after the close would write to a descriptor no
    // longer ours.
    for (int i = 0; i < 3; ++i)
        ::sigaction(watchedSignals[i], &m_previous[i], nullptr);
    delete m_notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    arrived = 0;
}

void TerminationSignal::handler(int signalNumber)
{
    // The interrupted code may still need its errno, which write can change.
    const int saved = errno;
    arrived = 1;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

void TerminationSignal::readPipe()
{
    unsigned char byte = 0;
    int last = 0;
    // Empties the socket, so signals that queued up give one emission, with the last number.
    while (::read(pipeEnds[1], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        emit terminationRequested(last);
}
