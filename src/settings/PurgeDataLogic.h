#pragma once
// The purge dialog's rules: which kinds each system type offers and when OK is accepted.
#include <QDate>
#include <array>

namespace qv::datamaint {

class PurgeDataLogic {
public:
    // Boxes shown, by box: 0 bookings, 1 checks, 2 register history, 3 miscellaneous,
    // 4 inventory depletion. A hidden box is never ticked.
    static std::array<bool, 5> ShownBoxes(long systemType);
    // 0 when OK is accepted; else the text that refuses it (2006 an inverted range, 3914 no
    // box ticked among those shown).
    static long Check(const QDate& fromDate, const QDate& toDate, const std::array<bool, 5>& ticked, long systemType);
};

} // namespace qv::datamaint
