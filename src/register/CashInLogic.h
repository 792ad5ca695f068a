#pragma once
// The sign-in of a register (frmCashIn): the opening float counted by denomination, saved for
// later or completed.
#include "register/CashCount.h"

#include <QString>

namespace qv::cashreg {

// The result of a write of the register screens.
enum class SaveOutcome {
    Saved,
    Changed, // the session changed elsewhere since it was shown: nothing written, reload
    Refused, // the input or the state does not allow it (the text says why)
    Failed   // the database refused: nothing written
};

class CashInLogic {
public:
    // The register's denominations, its saved sign-in count and the open session it may
    // continue. False when there are more than twelve denominations (TooManyUnits).
    bool Load(long cashRegisterId);
    bool TooManyUnits() const { return tooManyUnits_; }

    CashCount& Count() { return count_; }
    const CashCount& Count() const { return count_; }
    const QString& RegisterName() const { return registerName_; }
    // The open session the sign-in continues (a saved sign-in), 0 when it starts a new one.
    long OpenSessionId() const { return openId_; }
    // The register is signed in already (another workstation got there first): there is no
    // sign-in left to save on this screen.
    bool AlreadySignedIn() const { return openId_ < 0; }

    // Save only (done false): the count, the session marked "I". Done: the count, and the
    // session signed in ("C") with its time and float. Either runs in one transaction that
    // first checks the register's open session is still the one loaded (none, or the saved
    // sign-in): a second workstation's sign-in in between gives Changed.
    SaveOutcome Save(bool done, long employeeId);

private:
    CashCount count_;
    long registerId_ = 0;
    long openId_ = 0;
    bool tooManyUnits_ = false;
    QString registerName_;
};

// The register's name ("" when unknown).
QString RegisterName(long cashRegisterId);

} // namespace qv::cashreg
