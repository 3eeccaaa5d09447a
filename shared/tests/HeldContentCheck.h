#pragma once

// Holds the whole-file check of a ZRDDB where a test needs it: a check that
// runs (its thread has read the file and waits here, the state is
// Checking), so that the test can call what the user calls meanwhile.
//
// The hold gives up by itself after ten seconds (or the time given), so
// that a test whose call never lets the check go on fails instead of
// hanging the run.

#include "ZRDDB.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class HeldContentCheck
{
public:
    // Holds every check of db started from now on (startContentCheck).
    explicit HeldContentCheck(ZRDDB &db, std::chrono::seconds giveUp = std::chrono::seconds(10))
        : m_state(std::make_shared<State>())
    {
        db.setContentCheckHold([state = m_state, giveUp] {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->held = true;
            state->changed.notify_all();
            state->changed.wait_for(lock, giveUp, [&] { return state->released; });
        });
    }
    ~HeldContentCheck()
    {
        release();
        if (m_releaser.joinable())
            m_releaser.join();
    }
    HeldContentCheck(const HeldContentCheck &) = delete;
    HeldContentCheck &operator=(const HeldContentCheck &) = delete;

    // True while (or once) a check holds, without waiting.
    bool isHeld() const
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->held;
    }
    // True once a check holds (within a few seconds).
    bool waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        return m_state->changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_state->held; });
    }
    // Lets the check go on to its verdict.
    void release()
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }
    // The same, a moment from now on a thread of its own: for a call on the
    // test's thread that waits for the check.
    void releaseSoon(std::chrono::milliseconds delay = std::chrono::milliseconds(50))
    {
        if (m_releaser.joinable())
            m_releaser.join();
        m_releaser = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            release();
        });
    }

    // Starts db's check and puts it where a test needs it: running (held
    // now, let go a moment later, for a call on the test's thread that
    // waits for it), or ended by itself with its verdict not yet taken.
    // False when the check did not start or did not get there.
    bool startAndPlace(ZRDDB &db, bool running)
    {
        auto finished = std::make_shared<std::atomic<bool>>(false);
        if (!db.startContentCheck([finished] { *finished = true; }) || !waitUntilHeld())
            return false;
        if (running) {
            releaseSoon();
            return true;
        }
        release();
        for (int i = 0; i < 1000 && !*finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return *finished;
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool released = false;
    };
    std::shared_ptr<State> m_state;
    std::thread m_releaser;
};
