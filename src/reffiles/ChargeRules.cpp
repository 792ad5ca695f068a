/*
 * Holds the checks and the list set-up that tables of charges have in common. A caller builds its
 * list from ChargeDefinition, fills the messages with LoadChargeMessages, and saves through
 * SaveCharge. The range checks return a text number, with 0 for a pass, so checking stays separate
 * from showing the message. SaveCharge stops at the first refusal and reaches the list's own save
 * only when its checks pass.
 */
#include "reffiles/ChargeRules.h"

#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/UserInteraction.h"

namespace reffiles {

long ButtonColorOf(const qv::Value& stored)
{
    if (stored.isNothing()) return kDefaultButtonColor;
    bool ok = false;
    const long long v = stored.toString().trimmed().toLongLong(&ok);
    // The range is that of a 24-bit colour: " 255 " gives 255, while "16777216", "-1" and "red"
    // give the default.
    return ok && v >= 0 && v <= 0xFFFFFF ? static_cast<long>(v) : kDefaultButtonColor;
}

long PercentRefusal(double percent) { return percent <= 0 || percent > 100 ? 3167 : 0; }

long AmountRefusal(double amount)
{
    if (amount > kMaxChargeAmount) return 3165;
    if (amount <= 0) return 3166;
    return 0;
}

void TellRefusal(long text) { qv::ui().ShowMsg(bas_common::GetLangText(text), qv::vbExclamation, QString(), 0); }

qv::MaintenanceLogic::SaveOutcome SaveCharge(qv::MaintenanceLogic& list, const QString& name, int method, double percent,
                                             double amount, const qv::MaintenanceLogic::Write& write, ChargeField* refused)
{
    using Outcome = qv::MaintenanceLogic::SaveOutcome;
    auto refuse = [refused](ChargeField f) {
        if (refused) *refused = f;
    };
    // Cleared first, so a caller that reuses its variable does not see the field of an earlier
    // refusal.
    refuse(ChargeField::None);
    if (!bas_common::CheckRequired(list.Msgs().nameLabel, name)) {
        refuse(ChargeField::Name);
        return Outcome::BlankName;
    }
    // An adjustment may be negative, but no larger than a fixed amount: the leave check alone
    // is passed by a Save pressed straight from the field.
    const long text = method == 0   ? PercentRefusal(percent)
                      : method == 1 ? AmountRefusal(amount)
                      : method == 2 ? (amount > kMaxChargeAmount ? 3165 : 0)
                                    : 0;
    // Example: method 1 with amount 0 gives 3166 and names Amount; method 2 with -5 gives 0 and
    // goes on to the list's save.
    if (text != 0) {
        TellRefusal(text);
        refuse(method == 0 ? ChargeField::Percent : method == 1 ? ChargeField::Amount : ChargeField::Adjustment);
        return Outcome::Invalid;
    }
    const Outcome o = list.Save(name, write);
    // These two outcomes concern the name; the list's other outcomes leave the field at None.
    if (o == Outcome::Duplicate || o == Outcome::BlankName) refuse(ChargeField::Name);
    return o;
}

qv::MaintenanceLogic::Definition ChargeDefinition(const QString& table, const QString& nameColumn, const QString& moduleName,
                                                  int limit)
{
    qv::MaintenanceLogic::Definition d;
    d.table = table;
    d.nameColumn = nameColumn;
    d.select = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY id");
    d.moduleName = moduleName;
    d.recordLimit = limit;
    return d;
}

void LoadChargeMessages(qv::MaintenanceLogic& list, long nameLabelText, long limitText)
{
    auto& m = list.Msgs();
    // The label must be set before the next line, which fills it into the duplicate message.
    // SaveCharge also uses it for the required-name check, so the messages have to be loaded
    // before a save.
    m.nameLabel = bas_common::GetLangText(nameLabelText);
    m.duplicateNew = bas_common::FillPercentMarks(bas_common::GetLangText(3172), {m.nameLabel});
    m.limit = bas_common::FillPercentMarks(bas_common::GetLangText(limitText), {QString::number(list.Def().recordLimit)});
}

} // namespace reffiles
