#pragma once
// The duration picker (frmSelectDuration) without its screen: twenty dining durations of 15
// minutes to 5 hours in steps of 15, four to a row, and the one pressed.
#include <QString>
#include <array>

namespace qv::reservations {

class SelectDurationLogic {
public:
    static constexpr int kChoices = 20;
    static constexpr int kPerRow = 4;
    struct Choice {
        long minutes = 0;
        QString text; // "45m", "1h15m", "5h"
    };

    SelectDurationLogic();
    const std::array<Choice, kChoices>& Choices() const { return choices_; }
    static int Row(int index) { return index / kPerRow; }
    static int Column(int index) { return index % kPerRow; }

    void Press(int index);
    void Exit() { cancelForm_ = true; }

    bool CancelForm() const { return cancelForm_; }
    long MinutesSelected() const { return minutesSelected_; }
    QString MinutesTextSelected() const { return minutesTextSelected_; }

private:
    std::array<Choice, kChoices> choices_;
    bool cancelForm_ = false;
    long minutesSelected_ = 0;
    QString minutesTextSelected_;
};

} // namespace qv::reservations
