#include "hoststand/HoldTimeLogic.h"

#include "core/AppState.h"
#include "core/VbFunctions.h"

#include <algorithm>

namespace qv::hoststand {

HoldTimeLogic::HoldTimeLogic(std::function<QDateTime()> now) : now_(std::move(now)) {}

QDateTime HoldTimeLogic::Now() const { return now_ ? now_() : g().gCurrentTime; }

void HoldTimeLogic::Load()
{
    until_ = Now().addSecs(60);
    Show();
}

void HoldTimeLogic::Show()
{
    const QDateTime now = Now();
    if (until_ < now) until_ = now.addSecs(60);
}

bool HoldTimeLogic::Preset(int minutes)
{
    holdTime_ = minutes;
    if (minutes <= 0) return true;
    until_ = Now().addSecs(60LL * minutes);
    Show();
    return false;
}

void HoldTimeLogic::AddHours(int hours)
{
    until_ = until_.addSecs(3600LL * hours);
    Show();
}

void HoldTimeLogic::AddMinutes(int minutes)
{
    until_ = until_.addSecs(60LL * minutes);
    Show();
}

double HoldTimeLogic::Confirm()
{
    // Whole minutes on both sides: the hold shows hh:mm, while the clock carries seconds, and
    // the minute under way compared with its own seconds would lie a day ahead.
    const QDateTime clock = Now();
    const QDateTime now(clock.date(), QTime(clock.time().hour(), clock.time().minute()));
    const QTime t(until_.time().hour(), until_.time().minute());
    const QDate day = t < now.time() ? now.date().addDays(1) : now.date();
    const qint64 minutes = vb::DateDiff(QStringLiteral("n"), now, QDateTime(day, t)).value_or(0);
    holdTime_ = static_cast<double>(std::max<qint64>(1, minutes));
    return holdTime_;
}

QString HoldTimeLogic::UntilText() const { return until_.toString(QStringLiteral("HH:mm")); }

} // namespace qv::hoststand
