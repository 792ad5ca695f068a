#pragma once
// What the check rules need of other subsystems (table status, register figures, kitchen
// printing). The program installs the real routines at start-up; until then the register and
// printing hooks do nothing and tables are resynchronised by this library's own SyncTableStatus.
#include <functional>

namespace qv::rules {

struct RulesServices {
    // Recomputes a table's stored status from its open checks; empty: rules::SyncTableStatus.
    std::function<void(long tableId)> SyncTableStatus;
    // Recomputes the payment figures of one register session.
    std::function<void(long cashRegHistId)> UpdateCashRegHistory;
    // Prints (or previews) the status-change tickets of a check's lines per kitchen.
    std::function<void(long checkId, bool preview)> PrintVoidTickets;
};

RulesServices& services();

} // namespace qv::rules
