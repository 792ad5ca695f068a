#pragma once
// The booking picker of a table (frmSelectResvRecord) without its screen: the parties that
// have arrived at the table (action 0), or that have arrived or are seated (action 1).
#include <QString>
#include <vector>

namespace qv::hoststand {

class SelectResvRecordLogic {
public:
    enum Action { kArrivedOnly = 0, kArrivedOrSeated = 1 };

    struct Entry {
        long bookingId = 0;
        QString covers;      // the booking's covers
        QString arrivalTime; // "hh:mm am/pm"
        QString custName;    // the member's or non-member's name, the walk-in caption otherwise
        QString status;      // text 12008 "A" arrived, text 12009 "S" seated
    };

    // Reads the table's booking rows in the view's order. False when the query failed (reported).
    bool Load(long tableId, long action);
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace qv::hoststand
