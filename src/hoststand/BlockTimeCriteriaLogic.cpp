#include "hoststand/BlockTimeCriteriaLogic.h"

#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "rules/TableColors.h"

namespace qv::hoststand {

QStringList BlockTimeCriteriaLogic::BuildBlockTimeList(const QDateTime& start, const QDateTime& end)
{
    QStringList list;
    QDateTime t = start;
    const int last = modMealPeriod::TimeToHhmm(end);
    // Each step leaves the day of the month or passes the end; 97 steps cover any day.
    for (int guard = 0; guard < 97; ++guard) {
        list << rules::FormatAmPmTime(t, 1);
        const int day = t.date().day();
        t = t.addSecs(15 * 60);
        if (modMealPeriod::TimeToHhmm(t) > last || t.date().day() != day) break;
    }
    return list;
}

void BlockTimeCriteriaLogic::SetWindow(const QDateTime& from, const QDateTime& to)
{
    from_ = from;
    to_ = to;
    list_ = MakeTimeList(from, to);
}

QStringList BlockTimeCriteriaLogic::MakeTimeList(const QDateTime& from, const QDateTime& to)
{
    if (to.time() > from.time()) return BuildBlockTimeList(from, to);
    const QDate zero = vb::DayZero();
    const QDateTime midnight(zero.addDays(1), QTime(0, 0));
    // Midnight ends the evening stretch; the morning stretch runs from midnight of the next day.
    const QStringList evening = BuildBlockTimeList(QDateTime(zero, from.time()), midnight);
    // A period that ends at midnight has no morning beyond 12:00 AM (its time of day would
    // otherwise count as the end of the day and list the whole of it).
    if (to.time() == QTime(0, 0)) return evening + QStringList{rules::FormatAmPmTime(midnight, 1)};
    return evening + BuildBlockTimeList(midnight, QDateTime(zero.addDays(1), to.time()));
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
        const auto d = vb::ParseDate(list.value(i));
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
