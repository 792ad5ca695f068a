/*
 * Maps the system type to its purge boxes and checks the date range before the ticks.
 */
#include "settings/PurgeDataLogic.h"

namespace qv::datamaint {

std::array<bool, 5> PurgeDataLogic::ShownBoxes(long systemType)
{
    switch (systemType) {
    case 2: return {true, false, false, true, false}; // reservation: bookings and miscellaneous
    case 1: return {false, true, true, true, true};   // quick service: no bookings
    default: return {true, true, true, true, true};   // dine-in
    }
}

long PurgeDataLogic::Check(const QDate& fromDate, const QDate& toDate, const std::array<bool, 5>& ticked, long systemType)
{
    // Equal dates pass.
    if (toDate < fromDate) return 2006;
    const auto shown = ShownBoxes(systemType);
    // Ticks on hidden boxes do not count: type 2 with only box 1 ticked ends in 3914.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] && ticked[i]) return 0;
    return 3914;
}

} // namespace qv::datamaint
