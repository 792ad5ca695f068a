#include "hoststand/BlockTimeCriteriaLogic.h"

#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"

namespace qv::hoststand {

namespace {

// The shown time (ShowTime) every quarter hour from `from` to `to` within one day, both listed.
QStringList BlockTimes(const QTime& from, const QTime& to, bool midnightEndsDay)
{
    QStringList list;
    modMealPeriod::TimeStepRules sameDay;
    sameDay.midnightEndsDay = midnightEndsDay;
    for (const auto& s : modMealPeriod::TimeSteps(from, to, sameDay)) list << ShowTime(s.time);
    return list;
}

} // namespace

void BlockTimeCriteriaLogic::SetWindow(const QDateTime& from, const QDateTime& to)
{
    from_ = from;
    to_ = to;
    list_ = MakeTimeList(from, to);
}

QStringList BlockTimeCriteriaLogic::MakeTimeList(const QDateTime& from, const QDateTime& to)
{
    if (to.time() > from.time()) return BlockTimes(from.time(), to.time(), true);
    // Midnight ends the evening stretch; the morning stretch runs from midnight of the next day,
    // stepped afresh from 12:00 AM. A period that ends at midnight has 12:00 AM alone there.
    return BlockTimes(from.time(), QTime(0, 0), true) + BlockTimes(QTime(0, 0), to.time(), false);
}

bool BlockTimeCriteriaLogic::Confirm(Mode mode, int fromIndex, int toIndex)
{
    if (mode == kWholePeriod) {
        mode_ = kWholePeriod;
        return true;
    }
    mode_ = kTimeRange;
    const QStringList& list = list_;
    const auto read = [&](int i) {
        const auto d = vb::ParseDate(PlainAmPm(list.value(i)));
        return d ? QDateTime(vb::DayZero(), d->time()) : QDateTime();
    };
    from_ = read(fromIndex);
    to_ = read(toIndex);
    if (toIndex <= fromIndex) {
        ui().ShowMsg(bas_common::GetLangText(4304), vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

} // namespace qv::hoststand
