/*
 * Keeps the discount definitions and the login-group grants that belong to them. The list member
 * holds the rows and the current position; Current turns the current row into a record, the page
 * edits that copy, and Save hands it to the shared charge checks and then to the list. Grants are
 * written and removed in callbacks given to the list, so they run as part of its save or delete.
 * Load reads the texts before the rows, as the messages are needed by later saves.
 */
#include "reffiles/DiscountLogic.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "staff/LoginGroup.h"

namespace reffiles {

namespace {
const QString kModule = QStringLiteral("frmMntDiscnt");
constexpr long kTextName = 3157;
constexpr long kTextLimit = 3156;
// The login group every new discount is granted to.
constexpr long kGrantGroup = 1;

// A null method or type reads as 0, the same value a new record starts with.
int Method(const qv::Value& v) { return v.isNothing() ? 0 : static_cast<int>(v.toInt()); }
} // namespace

DiscountLogic::DiscountLogic()
    : list_(ChargeDefinition(QStringLiteral("P_PromotionDiscount"), QStringLiteral("DiscountName"), kModule, kLimit))
{}

void DiscountLogic::LoadTexts() { LoadChargeMessages(list_, kTextName, kTextLimit); }

bool DiscountLogic::Load()
{
    LoadTexts();
    return list_.Reload();
}

DiscountRecord DiscountLogic::Current() const
{
    DiscountRecord r;
    // Without a current row the record keeps its defaults, so the caller gets the same values as
    // from ForNew.
    if (list_.CurrentRow() < 0) return r;
    r.name = list_.CurrentValue(QStringLiteral("DiscountName")).toString();
    r.percent = list_.CurrentValue(QStringLiteral("DiscountPercent")).toDouble();
    r.fixPrice = list_.CurrentValue(QStringLiteral("FixPrice")).toDouble();
    r.adjustment = list_.CurrentValue(QStringLiteral("Adjustment")).toDouble();
    r.method = Method(list_.CurrentValue(QStringLiteral("DiscountMethod")));
    r.type = Method(list_.CurrentValue(QStringLiteral("DiscountType")));
    r.buttonColor = ButtonColorOf(list_.CurrentValue(QStringLiteral("ButtonColor")));
    return r;
}

bool DiscountLogic::OpenFields(int method, std::array<bool, 3>& open)
{
    // Tested before the array is written, so an unknown method leaves the caller's open fields as
    // they were.
    if (method < 0 || method > 2) return false;
    open = {method == 0, method == 1, method == 2};
    return true;
}

void DiscountLogic::ChooseMethod(DiscountRecord& r, int method)
{
    if (method < 0 || method > 2) return;
    r.method = method;
    // Save writes all three amounts whatever the method, so the unused ones are zeroed here.
    // Example: switching from 10 percent to method 1 sets percent to 0 and keeps fixPrice.
    if (method != 0) r.percent = 0;
    if (method != 1) r.fixPrice = 0;
    if (method != 2) r.adjustment = 0;
}

// Looser than the check at save time, so a user can pass through a field not yet filled. Example:
// a percentage of 0 may be left, but saving it with method 0 is refused with 3167.
long DiscountLogic::LeaveRefusal(Field field, double value)
{
    switch (field) {
    case Field::Percent: return value > 100 ? 3168 : 0;
    case Field::Amount: return value < 0 ? 3169 : 0;
    case Field::Adjustment: return value > kMaxChargeAmount ? 3165 : 0;
    default: return 0;
    }
}

DiscountLogic::Outcome DiscountLogic::Save(const DiscountRecord& r, Field* refused)
{
    qv::MaintenanceLogic::Write w;
    w.columns.add("DiscountPercent", r.percent);
    w.columns.add("Adjustment", r.adjustment);
    w.columns.add("FixPrice", r.fixPrice);
    w.columns.add("DiscountMethod", r.method);
    w.columns.add("DiscountType", r.type);
    w.columns.add("ButtonColor", static_cast<long long>(r.buttonColor));
    // Runs with the record's key. Returning false reports that the grants could not be stored; an
    // edited discount keeps the grants it has.
    w.dependants = [](long key, bool isNew) {
        if (!isNew) return true;
        // Where no screen grants discounts, the pad of every group that gives discounts offers
        // the new one at once; otherwise the manager grants it on the login groups.
        if (!staff::DiscountGrantsEdited(qv::g().gSystemType) && !staff::GrantToDiscountGivers(key)) return false;
        // The grant needs its group: a database without group 1 keeps the discount ungranted.
        const qv::Params group{static_cast<long long>(kGrantGroup)};
        // Either condition ends the step as a success: the group does not exist, or it already
        // holds this discount. The second lookup also covers a grant to the same group made by the
        // call above, which would otherwise be stored twice.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroup WHERE id=?"), group, kModule,
                                  QStringLiteral("SaveDB")) ||
            bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroupDiscount WHERE LoginGroupId=? AND DiscountID=?"),
                                 {static_cast<long long>(kGrantGroup), static_cast<long long>(key)}, kModule,
                                 QStringLiteral("SaveDB")))
            return true;
        const long id = modDBRtn::GetPk(QStringLiteral("P_LoginGroupDiscount"));
        // A key of 0 or below means none could be obtained, so the step fails before anything is
        // inserted with it.
        if (id <= 0) return false;
        modDBRtn::Columns g;
        g.add("id", static_cast<long long>(id));
        g.add("LoginGroupId", static_cast<long long>(kGrantGroup));
        g.add("DiscountID", static_cast<long long>(key));
        return modDBRtn::SaveRecord(g.insertSql(QStringLiteral("P_LoginGroupDiscount")), g.values, kModule,
                                    QStringLiteral("SaveDB"))
            .ok();
    };
    // One amount is passed for two methods: the adjustment for method 2, otherwise the fixed
    // price. For method 0 the shared check looks at the percentage and ignores it.
    return SaveCharge(list_, r.name, r.method, r.percent, r.method == 2 ? r.adjustment : r.fixPrice, w, refused);
}

qv::MaintenanceLogic::DeleteOutcome DiscountLogic::Delete()
{
    // A grant of a discount that is gone would offer nothing on the pad; it goes too.
    return list_.Delete([](long key) {
        // A result of 0 is taken as success; any other value makes the callback report failure.
        return modDBRtn::DeleteRecord(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("DiscountID=?"),
                                      {static_cast<long long>(key)}) == 0;
    });
}

} // namespace reffiles
