#include "core/Clock.h"

#include <chrono>

namespace qv::clock {

namespace {
std::optional<QDateTime>& Fixed()
{
    static std::optional<QDateTime> fixed;
    return fixed;
}

// Reading the local time makes the C library check the time-zone file, a system call or two,
// and every statement stamps the last database access: within one wall-clock second the
// answer is the same, so the second last read is kept with the steady time it ends at.
struct SecondCache {
    QDateTime second;
    std::chrono::steady_clock::time_point validUntil{};
};
} // namespace

QDateTime Now()
{
    if (Fixed()) return *Fixed();
    thread_local SecondCache cache;
    const auto steady = std::chrono::steady_clock::now();
    if (steady < cache.validUntil && cache.second.isValid()) return cache.second;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 intoSecond = ((ms % 1000) + 1000) % 1000;
    cache.second = QDateTime::fromMSecsSinceEpoch(ms - intoSecond);
    cache.validUntil = steady + std::chrono::milliseconds(1000 - intoSecond);
    return cache.second;
}

void SetOverride(std::optional<QDateTime> fixed) { Fixed() = std::move(fixed); }

} // namespace qv::clock
