#pragma once
// The hold-time picker (frmSelectHoldTime) without its screen. The answer is a number of
// minutes counted from the database clock: a preset only sets the until-time, which the user
// confirms; until notice answers -1 and cancel 0.
#include <QDateTime>
#include <QString>
#include <functional>

namespace qv::hoststand {

class HoldTimeLogic {
public:
    static constexpr double kNoChoice = 0;
    static constexpr double kUntilNotice = -1;

    // `now` is the database clock as the program last read it (gCurrentTime by default).
    explicit HoldTimeLogic(std::function<QDateTime()> now = {});

    // The until-time starts one minute after now.
    void Load();
    // A preset of that many minutes sets the until-time and keeps the dialog open (false);
    // zero or less (the until-notice button's -1) is the answer and closes it (true).
    bool Preset(int minutes);
    void AddHours(int hours);
    void AddMinutes(int minutes);
    // The timer's refresh: an until-time that now has passed moves to one minute after now.
    void Tick() { Show(); }
    // The until-time's time of day, on today or, when it is earlier than now's, tomorrow: the
    // minutes from now to it, never less than 1 (a confirmed time is never "no choice").
    double Confirm();
    void Cancel() { holdTime_ = kNoChoice; }

    double HoldTime() const { return holdTime_; }
    QDateTime UntilTime() const { return until_; }
    // "hh:mm".
    QString UntilText() const;

private:
    QDateTime Now() const;
    void Show();

    std::function<QDateTime()> now_;
    QDateTime until_;
    double holdTime_ = kNoChoice;
};

} // namespace qv::hoststand
