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
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

void SetOverride(std::optional<QDateTime> fixed) { Fixed() = std::move(fixed); }

} // namespace qv::clock
