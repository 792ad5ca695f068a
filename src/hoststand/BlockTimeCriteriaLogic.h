#pragma once
// The table block criteria (frmBlockTimeCriteria) without its screen: the whole meal period,
// or a range from two lists of quarter-hour times of the meal period's window.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qv::hoststand {

class BlockTimeCriteriaLogic {
public:
    enum Mode { kWholePeriod = 0, kTimeRange = 1 };

    // The window given by the caller: the meal period's start and end on the shown date. The
    // lists are made from it once, here.
    void SetWindow(const QDateTime& from, const QDateTime& to);
    // The entries of both lists: one stretch within a day, or the evening to 11:45 PM and on
    // from 12:00 AM to the end for a period that runs past midnight.
    const QStringList& TimeList() const { return list_; }

    // OK: the whole period, or the range between the two list positions. A range whose end is
    // not after its start by position is refused (false, text 4304 shown); the times then
    // already hold the refused choice.
    bool Confirm(Mode mode, int fromIndex, int toIndex);

    Mode BlockMode() const { return mode_; }
    // After a range: times of day (on the day zero); otherwise the window given.
    QDateTime BlockFromTime() const { return from_; }
    QDateTime BlockToTime() const { return to_; }

private:
    static QStringList MakeTimeList(const QDateTime& from, const QDateTime& to);

    QDateTime from_, to_;
    QStringList list_;
    Mode mode_ = kWholePeriod;
};

} // namespace qv::hoststand
