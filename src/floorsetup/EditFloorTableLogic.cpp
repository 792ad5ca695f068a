/*
 * Rounds covers to a whole number from 1 to 99: 2.5 gives 3, 0 gives 1.
 */
#include "floorsetup/EditFloorTableLogic.h"

#include <algorithm>
#include <cmath>

namespace qv::floorsetup {

int OfferedCovers(double covers) { return static_cast<int>(std::clamp<double>(std::round(covers), 1, 99)); }

} // namespace qv::floorsetup
