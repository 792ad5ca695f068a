#pragma once
// The in-memory records the check rules take from and hand to their callers.
#include "core/Currency.h"
#include "core/Value.h"

#include <QString>
#include <array>

namespace qv::rules {

// A dine-in check as its writers fill it (also carries the cash register of quick service).
struct CheckRecord {
    long BookingId = 0;
    long TableId = 0;
    long CustId = 0;
    long NonMemberId = 0;
    long MealPeriodId = 0;
    float Guests = 0;
    long ServerId = 0;
    QString CheckSerial; // out: the number the check was given
    QString CheckType;
    long SessionId = 0;
    int ExpectedDuration = 0;
    Currency ItemSubTotal;
    Currency SurchargeTotal;
    Currency DiscountTotal;
    Currency ExtraTotal;
    bool IsCombinedCheck = false;
    QString MobileLoginPasscode;
    long CashRegisterId = 0;
};

// One check line to be written by NewCheckDtl.
struct CheckDtlRecord {
    long Reserved = 0; // not read by the writer
    long CheckId = 0;
    long ItemId = 0; // 0: no item (stored as Null)
    QString ItemName;
    QString ItemType;
    QString InstructionType; // empty: stored as Null
    Value Quantity;          // empty text or nothing counts as 0
    Currency Price;
    Currency Adjustment;
    long ParentId = 0;    // 0: stored as Null
    long SubParentId = 0; // 0: stored as Null
    long EmployeeId = 0;
    float ItemLevel = 0;
    float ExtraId = 0;
    float HoldMinutes = 0; // above 0: held until now + minutes
    bool IsSet = false;
    bool SuppressZeroPrice = false;
    bool StatusChanged = false;
};

// The sums of a check.
struct CheckTotals {
    Currency SubTotal;           // item lines B, F, C, P
    Currency ItemDiscountTotal;  // D
    Currency CheckDiscountTotal; // Z
    Currency DiscountTotal;      // D and Z
    Currency ExtraTotal;         // X and A
    Currency SurchargeTotal;     // S
    Currency Total;              // subtotal + surcharges + discounts + extras
};

// The formula set of a meal period: up to seven named extras.
struct FormulaRecord {
    QString FormulaName;
    std::array<QString, 7> Item;
    std::array<QString, 7> Formula;
    std::array<bool, 7> SuppressZero{};
};

} // namespace qv::rules
