#pragma once
// A member's special dates (a kind of P_SpecialDate on a month and day of every year) as the
// member screen's grid holds them, and their save as a difference against the stored rows:
// a row kept is updated in place, a new row inserted, a stored row no longer listed deleted.
#include <QString>
#include <vector>

namespace qv::customers {

struct SpecialDateRow {
    long id = 0;            // 0 for a row not stored yet
    long specialDateId = 0; // 0: no kind chosen, and the row is not kept

    int month = 0;
    int day = 0;
    QString description; // shown only
};

class SpecialDatesLogic {
public:
    // The member's rows by month, each month's latest day first. A row whose kind was removed
    // from the list of kinds is kept, described by a mark (text 45008).
    static std::vector<SpecialDateRow> Load(long custId);
    // The rows a save keeps: those with a kind.
    static std::vector<SpecialDateRow> WithKind(const std::vector<SpecialDateRow>& rows);
    // A month and day that exist in some year (29 February does, 31 February does not).
    static bool ValidDay(int month, int day);
    // Inside the caller's transaction. False when a write failed (reported) or a new row is
    // invalid; the caller then rolls back. A stored row keeps its day even when no year has it.
    // A row without a kind is not kept: a stored one that lost its kind is deleted.
    static bool Save(long custId, const std::vector<SpecialDateRow>& rows);
};

} // namespace qv::customers
