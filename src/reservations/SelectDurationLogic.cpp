/*
 * Builds the durations with their texts once and remembers the last one pressed.
 */
#include "reservations/SelectDurationLogic.h"

#include "core/GeneralRoutines.h"

namespace qv::reservations {

SelectDurationLogic::SelectDurationLogic()
{
    for (int i = 0; i < kChoices; ++i) {
        auto& c = choices_[static_cast<std::size_t>(i)];
        // Index 4 gives 15 * 5 = 75 minutes.
        c.minutes = 15L * (i + 1);
        c.text = bas_common::FormatMinutes(c.minutes);
    }
}

// An index outside 0 to 19 changes nothing; a valid one also undoes an earlier Exit.
void SelectDurationLogic::Press(int index)
{
    if (index < 0 || index >= kChoices) return;
    cancelForm_ = false;
    minutesSelected_ = choices_[static_cast<std::size_t>(index)].minutes;
    minutesTextSelected_ = choices_[static_cast<std::size_t>(index)].text;
}

} // namespace qv::reservations
