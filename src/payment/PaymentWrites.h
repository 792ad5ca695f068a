#pragma once
// The writes a settlement is made of, shared by the tender form and the quick cash path: the
// payment row, the close of the check with everything that belongs to it, and the test that a
// register session still takes payments. Each runs inside the caller's transaction.
#include "core/Currency.h"
#include "core/UserInteraction.h"

#include <QString>
#include <vector>

namespace qv::payment {

enum class SettleResult {
    Ok,
    // Another workstation settled, voided, reopened or combined the check, or changed its
    // payments, since it was read.
    CheckChanged,
    // The register session closed since it was read, or there is none.
    SessionClosed,
    // The check's amount due is no longer the amount the screen showed (lines were added,
    // removed or re-priced elsewhere).
    AmountChanged,
    // A write failed or was refused; everything was rolled back.
    Failed,
};

// A tender as shown: rounded as tenders are, in the site's amount format; display only.
QString FormatAmount(Currency amount);
// Money as the amount format leaves it, the one rounding of every tender and amount due.
Currency RoundTender(Currency amount);

// True when the session exists and is not signed out.
bool SessionOpen(long cashRegHistId);
// The register's open session, 0 when it has none; tells the user nothing.
long OpenSessionOf(long cashRegisterId);
// The tests a settlement makes inside its transaction, before its first write: the session
// still takes payments and the check still owes exactly `shownDue`. Ok, SessionClosed,
// AmountChanged, CheckChanged when the check is gone (combined elsewhere), or Failed when it
// could not be read.
SettleResult CheckBeforeSettle(long checkId, long cashRegHistId, Currency shownDue);

struct PaymentRow {
    long methodId = 0; // 0: cash
    Currency amount;   // the amount applied to the check
    Currency tendered; // cash: what the guest handed over; others: the amount
    bool byMember = false;
    bool withTips = false;
    Currency tips;
};
// Inserts one current payment; false when its key or its write failed.
bool InsertPayment(long checkId, long cashRegHistId, const PaymentRow& row, const QString& module);

// Closes the check (status, tip, close time, cashier) only while it still has
// `expectedStatus`, then resynchronises every table of the check and, when `deplete`, depletes
// stock for its lines. CheckChanged when the status had moved on.
SettleResult CloseCheck(long checkId, Currency tip, const QString& expectedStatus, bool deplete, const QString& module);
// Whether a settlement depletes stock at close under the workstation's settings.
bool DepleteAtClose();
// Recomputes the figures of each session (duplicates and ids below 1 skipped).
bool RecalcSessions(std::vector<long> sessions);

// Holds the messages shown while a settlement's transaction is open (a refused or failed write
// is reported by the data layer where it happens) and shows them once the transaction has
// ended, so no box waits for a touch while the other workstations are locked out. A held error
// box is answered No (carry on, the transaction rolls back); shown again afterwards, its Yes
// still ends the program.
class HeldMessages : public IUserInteraction {
public:
    HeldMessages();
    ~HeldMessages() override;
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;
    // Puts the interaction back and shows what was held.
    void Release();

    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override;
    void EndProgram(int exitCode) override { previous_->EndProgram(exitCode); }

private:
    struct Held {
        QString message;
        int style;
        QString title;
    };
    IUserInteraction* previous_;
    std::vector<Held> held_;
    bool released_ = false;
};

} // namespace qv::payment
