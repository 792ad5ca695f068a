#pragma once
// Pay-outs from the drawer: the entry of one (frmPayOut) and their maintenance
// (frmMntPayOut). The session's PayOut is always re-summed from its rows, so it never drifts.
#include "core/Currency.h"
#include "register/CashInLogic.h"

#include <QString>
#include <vector>

namespace qv::cashreg {

struct PayOutEntry {
    long payOutTypeId = 0; // 0 none
    long employeeId = 0;   // 0 none
    QString payTo;
    Currency amount;
    QString description;
};

// The text number of the first thing wrong with a pay-out, 0 when it may be written: no type
// (340, with the type's heading), no receiver (3689), an amount not above 0 (3690) or above
// 99999.99 (3165).
long ValidatePayOut(const PayOutEntry& e, bool typeRequired = true);

// Re-sums the session's PayOut from its rows, in the caller's transaction.
bool ResumPayOut(long cashRegHistId);

// Inserts the pay-out on the session and re-sums its total, in one transaction. Refused when
// the input is wrong or the session is no longer open (text 3642); Failed when the database
// refused. `textNo` gets the text of a refusal.
SaveOutcome AddPayOut(long cashRegHistId, const PayOutEntry& e, long& textNo);

// One pay-out as maintenance shows it: its own type and employee.
struct PayOutRow {
    long id = 0;
    long cashRegHistId = 0;
    QString payOutDate;
    QString payOutName; // "" when the type is gone
    PayOutEntry entry;
};

class MntPayOutLogic {
public:
    // Every pay-out, by id.
    void Refresh();
    const std::vector<PayOutRow>& Rows() const { return rows_; }
    const PayOutRow* Find(long id) const;

    // The text of a refusal to change a pay-out of a signed-out session.
    static constexpr long kSessionSignedOut = 35503;

    // Stores the edit of a pay-out as shown (`shown`): refused when the input is wrong or its
    // session is signed out (textNo), Changed when the row changed or went since it was shown.
    // The session is re-summed.
    SaveOutcome Edit(const PayOutRow& shown, const PayOutEntry& edited, long& textNo);
    // Deletes the pay-out as shown and re-sums its session; Refused (kSessionSignedOut) when
    // the session is signed out.
    SaveOutcome Delete(const PayOutRow& shown);

private:
    std::vector<PayOutRow> rows_;
};

} // namespace qv::cashreg
