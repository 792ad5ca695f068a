#pragma once
// The time entry pad (frmEnterTime) without its screen: a time of day stepped by hours and
// minutes, starting at the database clock's time of day.
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>

namespace qv::hoststand {

class EnterTimeLogic {
public:
    // `now` is the database clock (gCurrentTime by default), `workstationNow` the computer's
    // own clock, which the hour buttons do not let the time fall behind.
    explicit EnterTimeLogic(std::function<QDateTime()> now = {}, std::function<QDateTime()> workstationNow = {});

    void Load();
    // One hour later (+1) or earlier (-1); a time not later than the computer's time of day
    // becomes that time plus one minute.
    void AddHours(int hours);
    // One minute later or earlier, without that floor.
    void AddMinutes(int minutes);
    QTime EnterTime() const { return time_.time(); }
    QString TimeText() const;

private:
    std::function<QDateTime()> now_, workstationNow_;
    // On the day the steps have carried it to, counted from the day the pad opened: a time
    // stepped past midnight is later than the clock's time of day, not earlier.
    QDateTime time_;
};

} // namespace qv::hoststand
