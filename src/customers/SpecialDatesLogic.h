#pragma once
// A member's special dates (a kind of P_SpecialDate on a month and day of every year) as the
// member screen's grid holds them, and their save as a difference against the stored rows:
// a row kept is updated in place, a new row inserted, a stored row no longer listed deleted.
#include <QString>
#include <vector>

namespace qv::customers {

struct SpecialDateRow {
    long id = 0; // 0 for a row not stored yet
    long specialDateId = 0;
    int month = 0;
    int day = 0;
    QString description; // shown only
};

class SpecialDatesLogic {
public:
    // The member's rows by month and day.
    static std::vector<SpecialDateRow> Load(long custId);
    // A month and day that exist in some year (29 February does, 31 February does not).
    static bool ValidDay(int month, int day);
    // Inside the caller's transaction. False when a write failed (reported) or a row is
    // invalid; the caller then rolls back. A stored row keeps its day even when no year has it.
    static bool Save(long custId, const std::vector<SpecialDateRow>& rows);
};

} // namespace qv::customers
