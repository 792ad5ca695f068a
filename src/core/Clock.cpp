#include "core/Clock.h"

namespace qv::clock {

namespace {
std::optional<QDateTime>& Fixed()
{
    static std::optional<QDateTime> fixed;
    return fixed;
}
} // namespace

QDateTime Now()
{
    if (Fixed()) return *Fixed();
    // The local time of a second is worked out once: each conversion asks the C library, which
    // checks the time-zone file again, and a long print-out reads the time on every page.
    thread_local qint64 second = -1;
    thread_local QDateTime now;
    const qint64 s = QDateTime::currentSecsSinceEpoch();
    if (s != second) {
        now = QDateTime::fromSecsSinceEpoch(s);
        second = s;
    }
    return now;
}

void SetOverride(std::optional<QDateTime> fixed) { Fixed() = std::move(fixed); }

} // namespace qv::clock
