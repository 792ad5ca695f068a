/*
 * Builds the button entries for the discount and surcharge pads from their definition tables,
 * turning each row into a caption, a colour, a method and a value. Discounts are filtered by type
 * and login group, surcharges are not. The pad's list and the later check of a single discount run
 * through the same query, so both apply the same rules about what is offered.
 */
#include "payment/MenuPadLogic.h"

#include "core/AppState.h"
#include "core/bas_common.h"

namespace qv::payment {

namespace {

QString Number(const Value& v)
{
    // Numbers as they are, without a fixed number of decimals.
    return v.toCurrency().toString();
}

long Color(const Value& v)
{
    // The fallback grey is the same as PadEntry's default colour.
    const Value c = bas_common::NVL(v, static_cast<int>(0xE0E0E0));
    return static_cast<long>(c.toInt());
}

// Parts the name from the value in a caption, so a ten percent discount reads as its name with
// "10%" on the line below.
const QString kBreak = QStringLiteral("\r\n");

} // namespace

namespace {

// The discounts the pad offers, or only the one of `id` when it is above 0.
std::vector<PadEntry> OfferedDiscounts(int discountType, long id)
{
    // The brackets around the OR matter: AND binds tighter, so without them the group and id
    // conditions added below would apply to type 2 alone, and discounts of the asked type would
    // slip past both.
    QString sql = QStringLiteral("SELECT id,DiscountName,DiscountPercent,FixPrice,Adjustment,DiscountMethod,ButtonColor "
                                 "FROM P_PromotionDiscount WHERE (DiscountType=? OR DiscountType=2)");
    Params params{discountType};
    // A super user skips the grant table and sees each discount of the type.
    if (!g().gIsSuperUser) {
        sql += QStringLiteral(" AND id IN (SELECT DiscountId FROM P_LoginGroupDiscount WHERE LoginGroupId=?)");
        params.push_back(g().gLoginGroupId);
    }
    if (id > 0) {
        sql += QStringLiteral(" AND id=?");
        params.push_back(static_cast<long long>(id));
    }
    sql += QStringLiteral(" ORDER BY id");
    std::vector<PadEntry> out;
    Recordset rs = bas_common::OpenRecordset(sql, params, QStringLiteral("frmMenuDiscount"), QStringLiteral("RefreshButtons"));
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext()) {
        PadEntry e;
        e.id = static_cast<long>(rs["id"].toInt());
        e.name = rs["DiscountName"].toString();
        e.method = static_cast<int>(rs["DiscountMethod"].toInt());
        e.color = Color(rs["ButtonColor"]);
        e.caption = e.name;
        switch (e.method) {
        case 0:
            e.value = rs["DiscountPercent"];
            e.caption += kBreak + Number(rs["DiscountPercent"]) + QStringLiteral("%");
            break;
        case 1:
            e.value = rs["FixPrice"].toCurrency();
            e.caption += kBreak + Number(rs["FixPrice"]);
            break;
        case 2: {
            // The check gets the adjustment with its sign reversed; the button shows that amount.
            const Currency v = -rs["Adjustment"].toCurrency();
            e.value = v;
            e.caption += kBreak + v.toString();
            break;
        }
        // A method outside 0 to 2 still gets a button, with the name alone as caption and no value
        // set.
        default: break;
        }
        out.push_back(e);
    }
    return out;
}

} // namespace

// Id 0 leaves the id condition out, so the whole list comes back.
std::vector<PadEntry> ReadDiscounts(int discountType) { return OfferedDiscounts(discountType, 0); }

bool StillOffered(const PadEntry& shown, int discountType)
{
    // Reading by the shown id through the same filters means a deleted discount, one moved to
    // another type and one withdrawn from the group all come back as no row.
    const std::vector<PadEntry> now = OfferedDiscounts(discountType, shown.id);
    if (now.size() != 1) return false;
    const PadEntry& e = now.front();
    // Colour is left out, so a repainted button still counts as the same offer, while a discount
    // shown at 10% and since set to 15% does not.
    return e.name == shown.name && e.method == shown.method && e.value.toDouble() == shown.value.toDouble();
}

std::vector<PadEntry> ReadSurcharges()
{
    std::vector<PadEntry> out;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,SurchargeName,SurchargePercent,SurchargeAmount,SurchargeMethod,ButtonColor FROM P_Surcharge "
                       "ORDER BY id"),
        {}, QStringLiteral("frmMenuSurcharge"), QStringLiteral("RefreshButtons"));
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext()) {
        PadEntry e;
        e.id = static_cast<long>(rs["id"].toInt());
        e.name = rs["SurchargeName"].toString();
        e.method = static_cast<int>(rs["SurchargeMethod"].toInt());
        e.color = Color(rs["ButtonColor"]);
        e.caption = e.name;
        // Unlike a discount's adjustment, the amount keeps its sign: 5 is shown and handed back as
        // 5. Any method other than 0 or 1 leaves the name alone and the value unset.
        if (e.method == 0) {
            e.value = rs["SurchargePercent"];
            e.caption += kBreak + Number(rs["SurchargePercent"]) + QStringLiteral("%");
        } else if (e.method == 1) {
            e.value = rs["SurchargeAmount"].toCurrency();
            e.caption += kBreak + Number(rs["SurchargeAmount"]);
        }
        out.push_back(e);
    }
    return out;
}

int PadPageCount(const std::vector<PadEntry>& entries)
{
    const int n = static_cast<int>(entries.size());
    // Rounds up: 25 entries give 49 / 25 = 1 page and 26 give 50 / 25 = 2. An empty list still
    // counts as one page.
    return n == 0 ? 1 : (n + kPadButtons - 1) / kPadButtons;
}

} // namespace qv::payment
