#pragma once
// The cash denominations (frmMntCashUnit): at most twelve, each above 0 and at most 99999.99,
// no two alike, kept at the value typed (0.25 stays 0.25).
#include "core/Currency.h"
#include "register/CashInLogic.h"

#include <vector>

namespace qv::cashreg {

struct CashUnitRow {
    long id = 0;
    Currency amount;
};

class MntCashUnitLogic {
public:
    static constexpr int kMaxUnits = 12;

    // Every denomination, smallest first.
    void Refresh();
    const std::vector<CashUnitRow>& Rows() const { return rows_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    bool CanAdd() const { return Count() < kMaxUnits; }

    // The text number of what is wrong with an amount (3165 too large, 3166 not above 0), 0 when none.
    static long ValidateAmount(Currency amount);

    // Adds a denomination (shown null) or changes the one shown, in one transaction. Refused
    // with textNo: the amount out of range, a duplicate (3172), a thirteenth (3177). Changed
    // when the row shown was changed or deleted elsewhere. newId gets the row written.
    SaveOutcome Save(const CashUnitRow* shown, Currency amount, long& textNo, long& newId);
    // Deletes the denomination as shown; Changed when it changed or went since.
    SaveOutcome Delete(const CashUnitRow& shown);

private:
    std::vector<CashUnitRow> rows_;
};

} // namespace qv::cashreg
