#pragma once
#include <QString>

namespace qv::floorsetup {

// What the floor-table dialog edits: the table's settings on one plan. Covers are offered from
// 1 to 99; a value outside is shown as the nearest of the two.
struct FloorTableDetails {
    int Covers = 1;
    bool Smoke = false;
    bool MemberOnly = false;
    QString Notes;
};
int OfferedCovers(double covers);

} // namespace qv::floorsetup
