/*
 * Steps a time of day held as a date-time on day zero, so that going past midnight moves the date
 * on instead of wrapping back to an earlier time.
 */
#include "hoststand/EnterTimeLogic.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/VbFunctions.h"

namespace qv::hoststand {

EnterTimeLogic::EnterTimeLogic(std::function<QDateTime()> now, std::function<QDateTime()> workstationNow)
    : now_(std::move(now)), workstationNow_(std::move(workstationNow))
{}

void EnterTimeLogic::Load()
{
    const QTime t = (now_ ? now_() : g().gCurrentTime).time();
    time_ = QDateTime(vb::DayZero(), QTime(t.hour(), t.minute()));
}

void EnterTimeLogic::AddHours(int hours)
{
    time_ = time_.addSecs(3600 * hours);
    const QTime clock = (workstationNow_ ? workstationNow_() : qv::clock::Now()).time();
    const QDateTime floor(vb::DayZero(), QTime(clock.hour(), clock.minute()));
    // With the computer at 18:20, a step back to 18:05 gives 18:21. Both clocks are cut to whole
    // minutes first.
    if (time_ <= floor) time_ = floor.addSecs(60);
}

void EnterTimeLogic::AddMinutes(int minutes) { time_ = time_.addSecs(60 * minutes); }

QString EnterTimeLogic::TimeText() const { return time_.time().toString(QStringLiteral("HH:mm")); }

} // namespace qv::hoststand
