#pragma once
// What the discount and surcharge definitions share: the button colour as stored, the range
// of a percentage and of an amount, and the grid-and-detail list of one table of charges.
#include "core/MaintenanceLogic.h"

#include <QString>

namespace reffiles {

// The pad button's colour while a definition has none (light grey, as a BGR number).
constexpr long kDefaultButtonColor = 0xE0E0E0;
// The largest fixed amount a definition may carry.
constexpr double kMaxChargeAmount = 99999.99;

// A stored ButtonColor as a BGR number: a null, blank or unreadable value gives the default.
long ButtonColorOf(const qv::Value& stored);
// The field a refusal concerns, for the focus: the name, the percentage, the amount (a
// discount's fixed amount) or a discount's adjustment.
enum class ChargeField { None, Name, Percent, Amount, Adjustment };

// Save-time range of a percentage: 0 when above 0 and at most 100, else text 3167.
long PercentRefusal(double percent);
// Save-time range of an amount: 3165 above 99999.99, 3166 at 0 or below, else 0.
long AmountRefusal(double amount);
// Shows a refusal text in the exclamation style.
void TellRefusal(long text);

// A charge's save: the name required, then the method's amount (method 0 the percentage in
// its range, 1 the amount in its range, 2 the amount as an adjustment, at most 99999.99, any
// other none), then the list's save of `write`
// (unique name, limit, one transaction). A refusal is shown and names its field in `refused`.
qv::MaintenanceLogic::SaveOutcome SaveCharge(qv::MaintenanceLogic& list, const QString& name, int method, double percent,
                                             double amount, const qv::MaintenanceLogic::Write& write, ChargeField* refused);

// The list and record cycle of one charge table: its name column, its limit and the limit's
// text ("%s1" the limit), listed in key order so a new definition stands last.
qv::MaintenanceLogic::Definition ChargeDefinition(const QString& table, const QString& nameColumn, const QString& moduleName,
                                                  int limit);
// The messages of such a list in the current language: the name label, 3172 with it, and the
// limit text with the limit filled in.
void LoadChargeMessages(qv::MaintenanceLogic& list, long nameLabelText, long limitText);

} // namespace reffiles
