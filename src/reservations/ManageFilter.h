#pragma once
// The reservation manager's filters, typed: the list's query and the printed reservation list
// both make their bound condition from it.
#include <QDate>
#include <optional>

namespace qv::reservations {

// The screen's filters. Every value is bound when the query is made.
struct ManageFilter {
    QDate fromDate;
    bool oneDayOnly = true;
    bool showCancel = true;
    bool memberOnly = false;
    long mealPeriodId = 0;
    long tableId = 0;
    int tableAssigned = 0; // 0 all, 1 with tables, 2 without tables (and every waiting entry)
    int confirmed = 0;     // 0 all, 1 internet status "C", 2 any other internet status
    std::optional<QDate> bookedAfter;
    bool markOnly = false;
    long custId = 0; // 0 every customer; with custIsMember the (type, id) of the guest
    bool custIsMember = false;
    long venueId = 0;
};

} // namespace qv::reservations
