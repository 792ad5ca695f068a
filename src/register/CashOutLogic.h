#pragma once
// The sign-out of a register (frmCashOut): the drawer counted by denomination, the card and
// slip payments ticked as found in the drawer, and the session's expected, actual and
// discrepancy figures; saved for later or completed, which closes the session.
#include "register/CashCount.h"
#include "register/CashInLogic.h"
#include "register/CashRegFigures.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace qv::cashreg {

// One card or slip payment of the session with its tick.
struct TickedPayment {
    long id = 0;
    Currency amount;
    QString method;
    bool ticked = false;
};

class CashOutLogic {
public:
    enum List { Cards = 0, Slips = 1 };

    // The register's open session with its figures, its saved sign-out count and the ticks of
    // its payments. False when the register has no open session (NoSession) or there are more
    // than twelve denominations (TooManyUnits) or its payments could not be read
    // (PaymentsUnread); Save and Done are then off.
    bool Load(long cashRegisterId);
    // Reads the register's open session again after it changed elsewhere. While it is still
    // the same session, the count entered and the ticks of the payments still listed stay as
    // the cashier left them: only the figures that changed are read anew. Once that session is
    // signed out (ClosedElsewhere) the screen has nothing left to save, not even a session
    // signed in after it. False as Load.
    bool Reload();
    bool NoSession() const { return sessionId_ == 0; }
    // The session this sign-out was read for was signed out at another workstation.
    bool ClosedElsewhere() const { return closedElsewhere_; }
    bool TooManyUnits() const { return tooManyUnits_; }
    // The session's payments could not be read: its figures are unknown, so nothing is saved.
    bool PaymentsUnread() const { return paymentsUnread_; }
    bool CanSave() const { return sessionId_ != 0 && !tooManyUnits_ && !paymentsUnread_; }

    long SessionId() const { return sessionId_; }
    const QString& RegisterName() const { return registerName_; }
    const QString& CashInDate() const { return cashInDate_; }
    CashCount& Count() { return count_; }
    const CashCount& Count() const { return count_; }
    // The figures with the counted cash of the count as it stands.
    CashRegFigures Figures() const;

    const std::vector<TickedPayment>& Items(List list) const { return list == Cards ? cards_ : slips_; }
    // Turns one tick over; the actual figures move by the payment's amount.
    void Toggle(List list, int index);
    void SetTicked(List list, int index, bool ticked);
    // Ticks every item of the list not ticked yet.
    void VerifyAll(List list);

    // Save only (done false): the count and the ticks, the session marked "O"; its sign-in
    // cashier stays. Done: the count, the ticks, the figures and the close in one transaction.
    // Both re-check inside the transaction that the session is still the open one loaded and
    // its payments and pay-out total are as loaded, and Done that no check of the register is
    // still open; otherwise nothing is written: Changed (reload), or Refused with OpenCheck() set.
    SaveOutcome Save(bool done, long employeeId);
    bool OpenCheck() const { return openCheck_; }

private:
    QString PaymentsSignature() const;

    CashCount count_;
    CashRegFigures stored_;
    long registerId_ = 0;
    long sessionId_ = 0;
    bool tooManyUnits_ = false;
    bool paymentsUnread_ = false;
    bool openCheck_ = false;
    bool closedElsewhere_ = false;
    QString registerName_;
    QString cashInDate_;
    QString signature_;
    std::vector<TickedPayment> cards_;
    std::vector<TickedPayment> slips_;
};

} // namespace qv::cashreg
