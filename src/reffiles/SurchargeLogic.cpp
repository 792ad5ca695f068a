/*
 * Reads and writes surcharge definitions through one MaintenanceLogic list on P_Surcharge. Load
 * fetches the messages and then the rows, Current turns the chosen row into a SurchargeRecord, and
 * Save hands an edited record back as column values. The static helpers work from a method number
 * and do not touch the list.
 */
#include "reffiles/SurchargeLogic.h"

namespace reffiles {

namespace {
constexpr long kTextName = 3174;
constexpr long kTextLimit = 3177;
} // namespace

SurchargeLogic::SurchargeLogic()
    : list_(ChargeDefinition(QStringLiteral("P_Surcharge"), QStringLiteral("SurchargeName"), QStringLiteral("frmMntSurCharge"),
                             kLimit))
{}

void SurchargeLogic::LoadTexts() { LoadChargeMessages(list_, kTextName, kTextLimit); }

bool SurchargeLogic::Load()
{
    LoadTexts();
    return list_.Reload();
}

SurchargeRecord SurchargeLogic::Current() const
{
    SurchargeRecord r;
    // With no row chosen the caller gets the record's defaults, method 0 and both amounts 0.
    if (list_.CurrentRow() < 0) return r;
    r.name = list_.CurrentValue(QStringLiteral("SurchargeName")).toString();
    r.percent = list_.CurrentValue(QStringLiteral("SurchargePercent")).toDouble();
    r.amount = list_.CurrentValue(QStringLiteral("SurchargeAmount")).toDouble();
    const qv::Value method = list_.CurrentValue(QStringLiteral("SurchargeMethod"));
    // A column without a value counts as method 0.
    r.method = method.isNothing() ? 0 : static_cast<int>(method.toInt());
    r.buttonColor = ButtonColorOf(list_.CurrentValue(QStringLiteral("ButtonColor")));
    return r;
}

bool SurchargeLogic::OpenFields(int method, std::array<bool, 2>& open)
{
    // On false `open` keeps its old contents, so test the result before using it.
    if (method < 0 || method > 1) return false;
    open = {method == 0, method == 1};
    return true;
}

void SurchargeLogic::ChooseMethod(SurchargeRecord& r, int method)
{
    // Method 1 on percent 5 and amount 2 gives percent 0 and amount 2.
    if (method == 0) r.amount = 0;
    if (method == 1) r.percent = 0;
    if (method == 0 || method == 1) r.method = method;
}

SurchargeLogic::Outcome SurchargeLogic::Save(const SurchargeRecord& r, Field* refused)
{
    qv::MaintenanceLogic::Write w;
    w.columns.add("SurchargePercent", r.percent);
    w.columns.add("SurchargeAmount", r.amount);
    w.columns.add("SurchargeMethod", r.method);
    w.columns.add("ButtonColor", static_cast<long long>(r.buttonColor));
    return SaveCharge(list_, r.name, r.method, r.percent, r.amount, w, refused);
}

} // namespace reffiles
