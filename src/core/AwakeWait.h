#pragma once
// Waiting for another thread's work without going to sleep first. A thread put to sleep is
// woken some tens of microseconds after it is told to go on; a report that hands batches of
// rows or a page from one thread to another waits a few times for each, some of them shorter
// than that. Such a wait first watches for the work awake for a short while, then sleeps.
#include <chrono>
#include <thread>

namespace qv {

// Watches `done` (a cheap test, such as an atomic load) for at most `most`; true as soon as it
// holds, false when the time is up and the caller is to wait asleep.
template <typename Done>
bool WaitAwake(Done done, std::chrono::microseconds most)
{
    const auto until = std::chrono::steady_clock::now() + most;
    for (;;) {
        // Some hundred cycles between looks, which leaves the core to the other thread.
        for (int i = 0; i < 32; ++i) {
            if (done()) return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#else
            std::this_thread::yield();
#endif
        }
        if (std::chrono::steady_clock::now() >= until) return done();
    }
}

} // namespace qv
