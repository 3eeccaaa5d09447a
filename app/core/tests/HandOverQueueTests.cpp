// The queue of files handed to the running copy: requests from several
// processes at once all wait, in the order each handed them; the copy
// takes them one by one; a request's ticket tells its start whether it was
// taken; and the value keeps the form one request always had.

#include "GuiTestApp.h"
#include "HandOverQueue.h"
#include "LeftLocks.h"
#include "RegistryStore.h"
#include "ZRDRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

class HandOverQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guiTestApp();
        ASSERT_TRUE(m_dir.isValid());
        m_location.settingsFile = m_dir.filePath(QStringLiteral("config/Tessel.ini"));
        m_location.dataFolder = m_dir.filePath(QStringLiteral("data"));
        m_location.programFolder = m_dir.path();
        // The running copy has written its settings.
        settings().setAppHandle(1);
    }

    ZRDRegistry &settings()
    {
        if (!m_settings)
            m_settings = std::make_unique<ZRDRegistry>(m_location);
        return *m_settings;
    }
    // The value as the settings file holds it, read by a process of its own.
    QString stored() const
    {
        return ZRDRegistry(m_location).store().ReadRegistryValue(QStringLiteral("Registration"),
                                                                 QStringLiteral("KDFNotify"), QStringLiteral("<none>"));
    }
    QString lockPath() const { return m_location.settingsFile + QStringLiteral(".handover.lock"); }

    QTemporaryDir m_dir;
    ZRDRegistryLocation m_location;
    std::unique_ptr<ZRDRegistry> m_settings;
};

namespace {

const QChar nul(0);

} // namespace

// Four starts hand over at the same moment, each several files one after
// another: none replaces another. The copy then takes them one at a time,
// each start's in its own order, and each ticket is taken exactly when its
// request is.
TEST_F(HandOverQueueTest, RequestsFromSeveralProcessesAtOnceAllWait)
{
    constexpr int starts = 4;
    constexpr int each = 15;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    std::vector<int> results;
    for (int start = 0; start < starts; ++start) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            ::close(out[0]);
            char ready = 0;
            if (::read(go[0], &ready, 1) != 0)
                ::_exit(2);
            ZRDRegistry own(m_location);
            HandOverQueue queue(own);
            std::string tickets;
            for (int file = 0; file < each; ++file) {
                const HandOverQueue::Handed handed =
                    queue.hand(QStringLiteral("/home/u/start %1/file %2.sdf").arg(start).arg(file));
                if (handed.ticket <= 0 || !handed.stored)
                    ::_exit(3);
                tickets += std::to_string(handed.ticket) + ' ';
            }
            const bool written = ::write(out[1], tickets.data(), tickets.size()) == ssize_t(tickets.size());
            ::_exit(written ? 0 : 4);
        }
        ::close(out[1]);
        children.push_back(child);
        results.push_back(out[0]);
    }
    ::close(go[0]);
    // All go at once: the write end closes.
    ::close(go[1]);
    std::map<qint64, QString> byTicket;
    for (int start = 0; start < starts; ++start) {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(results[start], buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        ::close(results[start]);
        int status = 0;
        ASSERT_EQ(::waitpid(children[start], &status, 0), children[start]);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "start " << start << " status " << status;
        const QStringList tickets = QString::fromStdString(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(tickets.size(), each);
        for (int file = 0; file < each; ++file)
            byTicket[tickets[file].toLongLong()] = QStringLiteral("/home/u/start %1/file %2.sdf").arg(start).arg(file);
    }
    ASSERT_EQ(byTicket.size(), std::size_t(starts * each)) << "two requests were given one ticket";

    HandOverQueue copy(settings());
    const QStringList waiting = copy.waiting();
    ASSERT_EQ(waiting.size(), starts * each) << "a request was lost";
    QStringList inTicketOrder;
    for (const auto &[ticket, request] : byTicket)
        inTicketOrder << request;
    EXPECT_EQ(waiting, inTicketOrder);
    for (const auto &[ticket, request] : byTicket) {
        EXPECT_FALSE(copy.taken(ticket));
        EXPECT_EQ(copy.takeNext(), request);
        EXPECT_TRUE(copy.taken(ticket));
    }
    EXPECT_TRUE(copy.takeNext().isEmpty());
    EXPECT_EQ(stored(), QStringLiteral(" "));
}

// Many starts hand over at once while the running copy takes requests and
// some starts take theirs back: no two requests share a ticket, each
// request is taken exactly once or waits, in the order of its ticket, and
// a ticket is taken exactly when its request is. Each process hands or
// takes as fast as it can, so that the queue's lock changes hands
// thousands of times, and some of them while a holder lets it go.
TEST_F(HandOverQueueTest, ManyStartsAndTheCopyAtOnceShareNoTicketAndLoseNone)
{
    constexpr int starts = 12;
    constexpr int each = 25;
    constexpr int total = starts * each;
    // Every seventh request is taken back by its start straight away.
    const auto withdrawn = [](int start, int file) { return (start * each + file) % 7 == 3; };
    const auto request = [](int start, int file) {
        return QStringLiteral("/home/u/start %1/file %2.sdf").arg(start).arg(file);
    };
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // Each child's answer, one line a request: the start's tickets, or the
    // requests the copy took in the order it took them.
    const auto readAll = [](int fd) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        ::close(fd);
        return QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const auto fork = [&](auto work) {
        int out[2];
        if (::pipe(out) != 0)
            return std::pair<pid_t, int>(-1, -1);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(go[1]);
            ::close(out[0]);
            char ready = 0;
            if (::read(go[0], &ready, 1) != 0)
                ::_exit(2);
            ZRDRegistry own(m_location);
            HandOverQueue queue(own);
            const std::string text = work(queue, own.store()).toStdString();
            const bool written = ::write(out[1], text.data(), text.size()) == ssize_t(text.size());
            ::_exit(written ? 0 : 4);
        }
        ::close(out[1]);
        return std::pair<pid_t, int>(child, out[0]);
    };
    std::vector<std::pair<pid_t, int>> children;
    for (int start = 0; start < starts; ++start) {
        children.push_back(fork([&, start](HandOverQueue &queue, RegistryStore &) {
            QString lines;
            for (int file = 0; file < each; ++file) {
                // A start the lock keeps out past its wait says so and hands
                // nothing over; the user starts it again.
                HandOverQueue::Handed handed;
                for (int tries = 0; handed.ticket == 0 && tries < 50; ++tries)
                    handed = queue.hand(request(start, file));
                if (handed.ticket <= 0 || !handed.stored)
                    ::_exit(3);
                // Taken back while it waits; the copy may have taken it
                // first. A start the lock keeps out tries again.
                bool back = false;
                for (int tries = 0; withdrawn(start, file) && tries < 50; ++tries) {
                    const HandOverQueue::Withdrawal w = queue.withdraw(handed.ticket);
                    back = w == HandOverQueue::Withdrawal::Withdrawn;
                    if (w != HandOverQueue::Withdrawal::LockHeld)
                        break;
                }
                lines += QString::number(handed.ticket) + (back ? QStringLiteral(" back\n") : QStringLiteral("\n"));
            }
            return lines;
        }));
        ASSERT_GT(children.back().first, 0);
    }
    // The running copy polls all the while, as fast as it can, until every
    // start has handed its requests over (or it took all there can be), and
    // writes settings of its own between polls, as it does when it opens a
    // file: neither its writes nor the starts' go over the other's.
    children.push_back(fork([&](HandOverQueue &queue, RegistryStore &settings) {
        QString lines;
        int idle = 0;
        for (int took = 0; took < total && idle < 2000;) {
            const QString next = queue.takeNext();
            if (next.isEmpty()) {
                ++idle;
                QThread::usleep(200);
                continue;
            }
            idle = 0;
            ++took;
            lines += next + QLatin1Char('\n');
            if (!settings.WriteRegistryValue(QStringLiteral("File\\RecentFileList"), QStringLiteral("1"), next,
                                             RegistryStore::Kind::Record))
                ::_exit(6);
        }
        return lines;
    }));
    ASSERT_GT(children.back().first, 0);
    ::close(go[0]);
    ::close(go[1]);

    // Every process ends before anything is judged.
    std::vector<QStringList> answers;
    std::vector<int> statuses;
    for (const auto &[child, out] : children) {
        answers.push_back(readAll(out));
        int status = -1;
        ::waitpid(child, &status, 0);
        statuses.push_back(status);
    }
    for (const int status : statuses)
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process ended with status " << status;
    std::map<qint64, QString> byTicket;
    int kept = 0;
    for (int start = 0; start < starts; ++start) {
        ASSERT_EQ(answers[start].size(), each);
        for (int file = 0; file < each; ++file) {
            const QStringList line = answers[start][file].split(QLatin1Char(' '));
            const qint64 ticket = line.front().toLongLong();
            ASSERT_FALSE(byTicket.count(ticket)) << "two requests were given ticket " << ticket;
            const bool back = line.size() > 1;
            byTicket[ticket] = back ? QString() : request(start, file);
            kept += back ? 0 : 1;
        }
    }
    ASSERT_EQ(byTicket.size(), std::size_t(total));
    EXPECT_EQ(byTicket.begin()->first, 1);
    EXPECT_EQ(byTicket.rbegin()->first, total) << "a ticket was skipped";

    // What the copy took, then what waits, is every request not taken
    // back, in the order of its ticket.
    HandOverQueue copy(settings());
    const QStringList took = answers.back();
    QStringList inTicketOrder;
    for (const auto &[ticket, text] : byTicket) {
        if (!text.isEmpty())
            inTicketOrder << text;
    }
    ASSERT_EQ(took.size() + copy.waiting().size(), kept) << "a request was lost or taken twice";
    ASSERT_FALSE(took.isEmpty());
    EXPECT_EQ(settings().store().ReadRegistryValue(QStringLiteral("File\\RecentFileList"), QStringLiteral("1"),
                                                   QString()),
              took.back())
        << "the copy's own write was lost";
    EXPECT_EQ(took + copy.waiting(), inTicketOrder);
    for (const auto &[ticket, text] : byTicket) {
        if (text.isEmpty())
            continue;
        if (!copy.taken(ticket)) {
            EXPECT_EQ(copy.takeNext(), text);
        }
        EXPECT_TRUE(copy.taken(ticket));
    }
    EXPECT_TRUE(copy.takeNext().isEmpty());
}

// The value as a start, the copy and a start that takes its request back
// leave it: one request is its text, as it always was (so a request
// written so is taken as one); several are joined by NUL; one blank is
// none. A request taken back is passed over, and its place kept for the
// tickets after it.
TEST_F(HandOverQueueTest, TheValueKeepsOneRequestAsItsTextAndTellsEachTicket)
{
    HandOverQueue queue(settings());
    settings().setKDFNotification(QStringLiteral("/home/u/a.sdf"));
    EXPECT_EQ(queue.waiting(), QStringList{QStringLiteral("/home/u/a.sdf")});

    const HandOverQueue::Handed prices = queue.hand(QStringLiteral("  /home/u/prices.csv "));
    const HandOverQueue::Handed second = queue.hand(QStringLiteral("/home/u/b.sdf"));
    EXPECT_EQ(stored(), QStringLiteral("/home/u/a.sdf") + nul + QStringLiteral("/home/u/prices.csv") + nul
                            + QStringLiteral("/home/u/b.sdf"));
    EXPECT_EQ(prices.ticket + 1, second.ticket);
    EXPECT_TRUE(queue.hand(QStringLiteral("   ")).ticket == 0) << "an empty request hands nothing over";

    // The price file's start takes its request back: it is passed over.
    EXPECT_EQ(queue.withdraw(prices.ticket), HandOverQueue::Withdrawal::Withdrawn);
    EXPECT_EQ(queue.waiting(), (QStringList{QStringLiteral("/home/u/a.sdf"), QStringLiteral("/home/u/b.sdf")}));
    EXPECT_EQ(queue.takeNext(), QStringLiteral("/home/u/a.sdf"));
    EXPECT_FALSE(queue.taken(second.ticket));
    EXPECT_EQ(queue.takeNext(), QStringLiteral("/home/u/b.sdf"));
    EXPECT_TRUE(queue.taken(second.ticket));
    EXPECT_EQ(queue.withdraw(second.ticket), HandOverQueue::Withdrawal::Taken) << "taken already";
    EXPECT_EQ(stored(), QStringLiteral(" "));
    EXPECT_TRUE(queue.takeNext().isEmpty());

    // A start that becomes the running copy takes its own request out only
    // when no other start's waits before it.
    const HandOverQueue::Handed earlier = queue.hand(QStringLiteral("/home/u/c.sdf"));
    const HandOverQueue::Handed later = queue.hand(QStringLiteral("/home/u/d.sdf"));
    EXPECT_FALSE(queue.takeIfFirst(later.ticket));
    EXPECT_EQ(queue.waiting().size(), 2);
    EXPECT_TRUE(queue.takeIfFirst(earlier.ticket));
    EXPECT_EQ(stored(), QStringLiteral("/home/u/d.sdf"));
    EXPECT_TRUE(queue.takeIfFirst(later.ticket));
    EXPECT_EQ(stored(), QStringLiteral(" "));
    EXPECT_TRUE(queue.taken(later.ticket));
}

// A lock left by a killed process is taken over at once; one a running
// program holds past the wait hands nothing over and says who holds it,
// and the copy's poll passes the moment by and takes the request later.
TEST_F(HandOverQueueTest, TheQueuesLockLeftBehindIsTakenOverAndOneHeldIsSaid)
{
    HandOverQueue queue(settings());
    ASSERT_TRUE(writeLeftLock(lockPath(), goneProcessId()));
    QElapsedTimer clock;
    clock.start();
    const HandOverQueue::Handed left = queue.hand(QStringLiteral("/home/u/a.sdf"));
    EXPECT_TRUE(left.stored && left.problem.isEmpty()) << left.problem.toStdString();
    EXPECT_LT(clock.elapsed(), HandOverQueue::LockWaitMs);
    EXPECT_FALSE(QFileInfo::exists(lockPath())) << "the lock is let go";

    QLockFile held(lockPath());
    ASSERT_TRUE(held.tryLock(0));
    const HandOverQueue::Handed busy = queue.hand(QStringLiteral("/home/u/b.sdf"));
    EXPECT_EQ(busy.ticket, 0);
    EXPECT_TRUE(busy.problem.startsWith(lockPath() + QStringLiteral(": it is held by process %1").arg(::getpid())))
        << busy.problem.toStdString();
    EXPECT_TRUE(queue.takeNext().isEmpty());
    held.unlock();
    EXPECT_EQ(queue.waiting(), QStringList{QStringLiteral("/home/u/a.sdf")});
    EXPECT_EQ(queue.takeNext(), QStringLiteral("/home/u/a.sdf"));
    EXPECT_TRUE(queue.taken(left.ticket));
}
