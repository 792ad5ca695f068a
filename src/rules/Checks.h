#pragma once
// Checks: their numbers, the three ways a check is opened, the table link and the cashier.
#include "core/Db.h"
#include "rules/RulesTypes.h"

#include <QString>

namespace qv::rules {

// Draws the next check number on the connection (nullptr: the main one) in one write
// transaction: the largest stored serial taken as a number, and never a number handed out
// before, so two workstations never get the same one. 0 when it could not be drawn.
long DrawCheckNo(IConnection* conn = nullptr);
// The next check number, formatted; also stores the following number in NEXT_CHECK_NO.
// Empty when no number could be drawn.
QString GetNextCheckNo();
// Zero-padded to CHECK_NO_DIGITS when fixed-length numbering is on and the number is shorter.
QString FormatCheckNo(long number);
// `length` decimal digits from the cryptographic random source.

// Each returns true when the check was written with everything that belongs to it; on
// false nothing of it was written and checkId is 0 (CrNewCheck: -1 when the user cancelled,
// CrNewCheckByRes: unchanged when the booking does not exist).
bool CreateNewQSCheck(long& checkId, QString& checkSerial, long mealPeriodId);
bool CreateNewDineInCheck(CheckRecord& check, long& checkId);
bool CrNewCheck(CheckRecord& check, long& checkId, bool askInfo);
bool CrNewCheckByRes(long bookingId, long& checkId, long tableId);
bool SetCheckCashier(long cashierId, long checkId);

} // namespace qv::rules
