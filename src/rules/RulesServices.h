#pragma once
// What the check rules need of other subsystems (table status, register figures, kitchen
// printing, the business date). The program installs the real routines at start-up; until
// then the register and printing hooks do nothing, tables are resynchronised by this
// library's own SyncTableStatus and the business date is the core's.
#include <QDate>
#include <functional>

namespace qv::rules {

struct RulesServices {
    // Recomputes a table's stored status from its open checks; empty: rules::SyncTableStatus.
    std::function<void(long tableId)> SyncTableStatus;
    // Recomputes the payment figures of one register session.
    std::function<void(long cashRegHistId)> UpdateCashRegHistory;
    // Prints (or previews) the status-change tickets of a check's lines per kitchen.
    std::function<void(long checkId, bool preview)> PrintVoidTickets;
    // The business date; empty: the built-in rule below.
    std::function<QDate()> GetAccountDate;
};

RulesServices& services();

// The business date: the installed service, else bas_common::GetAccountDate.
QDate AccountDate();

} // namespace qv::rules
