#include "rules/Totals.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/Formulas.h"
#include "rules/Money.h"

#include <vector>

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("modCheckTotal");

QString WithTotal(QString formula, Currency base) { return formula.replace(QStringLiteral("<TOTAL>"), FormulaNumber(base)); }

// The one sum of a check's live lines.
CheckTotals SumLines(const std::vector<FormulaLine>& lines)
{
    LineSums sums;
    for (const FormulaLine& l : lines)
        if (!l.isVoid) sums.Add(l.type, l.quantity, l.price + l.adjustment);
    return sums.Totals();
}

// Surcharges (the value) and check discounts (minus the value, never a charge) priced by their
// own formulas over base, from the lines already read. Only a price that changed is written:
// on a press the surcharge of a long check mostly moves, its lines without a formula never.
bool RepriceChargeLines(Currency base, FormulaSource& source, const QString& proc)
{
    for (FormulaLine& l : source.lines) {
        const bool surcharge = l.type == QLatin1String("S");
        if ((!surcharge && l.type != QLatin1String("Z")) || l.chargeFormula.isNothing()) continue;
        Currency price = PriceFromFormula(WithTotal(l.chargeFormula.toString(), base), source);
        // A discount never raises the bill: a fixed price above the total takes nothing off.
        if (!surcharge) price = price < Currency() ? Currency() : -price;
        if (price == l.price) continue;
        QString sql = QStringLiteral("UPDATE P_CheckDtls SET Price=?,&s1 WHERE id=?");
        if (!modDBRtn::SaveRecord(sql, {price, l.id}, kModule, proc).ok()) return false;
        l.price = price;
    }
    return true;
}

} // namespace

Currency LineCharge(const QString& type, double quantity, Currency unitPrice)
{
    return CountedAmount(ShareOf(type.toUpper()), quantity, unitPrice);
}

void LineSums::Add(QStringView itemType, double quantity, Currency unitPrice)
{
    const LineShare share = ShareOf(itemType);
    const Currency amount = CountedAmount(share, quantity, unitPrice);
    switch (share) {
    case LineShare::Items: items += amount; break;
    case LineShare::ItemDiscount: itemDiscounts += amount; break;
    case LineShare::CheckDiscount: checkDiscounts += amount; break;
    case LineShare::Surcharge: surcharges += amount; break;
    case LineShare::Extra: extras += amount; break;
    case LineShare::None: break;
    }
}

CheckTotals LineSums::Totals() const
{
    CheckTotals t;
    t.SubTotal = RoundAmount(items);
    t.ItemDiscountTotal = RoundAmount(itemDiscounts);
    t.CheckDiscountTotal = RoundAmount(checkDiscounts);
    t.DiscountTotal = RoundAmount(itemDiscounts + checkDiscounts);
    t.ExtraTotal = RoundAmount(extras);
    t.SurchargeTotal = RoundAmount(surcharges);
    t.Total = RoundAmount(t.SubTotal + t.SurchargeTotal + t.DiscountTotal + t.ExtraTotal);
    return t;
}

bool getTotals(CheckTotals& totals, long checkId)
{
    totals = CheckTotals();
    std::vector<FormulaLine> lines;
    if (!ReadFormulaLines(checkId, lines)) return false;
    totals = SumLines(lines);
    return true;
}

Currency ItemDiscountBase(long lineId)
{
    // A line under this one that has a discount of its own (or hangs under one that has) is
    // left to that discount: counted here too, a side discounted in full under a steak
    // discounted in full came off the bill twice and turned it negative.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT Quantity,Price,Adjustment FROM P_CheckDtls l WHERE (id=? OR ParentId=? OR SubParentId=?)"
                       " AND OrderItemStatus<>'V' AND ItemType NOT IN ('D','I') AND (id=? OR NOT EXISTS (SELECT 1 FROM "
                       "P_CheckDtls d WHERE d.ItemType='D' AND d.OrderItemStatus<>'V' AND d.CheckId=l.CheckId AND "
                       "(d.ParentId=l.id OR (d.ParentId=l.SubParentId AND l.SubParentId<>?))))"),
        {lineId, lineId, lineId, lineId, lineId}, kModule, QStringLiteral("ItemDiscountBase"));
    Currency base;
    for (const auto& row : rs.Rows()) base += LineAmount(row[0].toDouble(), row[1].toCurrency() + row[2].toCurrency());
    return base;
}

Currency ItemDiscountPrice(const QString& formula, Currency base, long checkId)
{
    // A discount never charges: a formula that comes out negative gives 0. Each discount is
    // priced as a line, like the item it takes from: summed unrounded, the discounts of one
    // item would round apart once the item is split over checks, and the parts would not add
    // up to the whole.
    const Currency price = -RoundAmount(getPriceFromFormula(WithTotal(formula, base), checkId));
    return price > Currency() ? Currency() : price;
}

bool RefreshItemDiscount(long lineId)
{
    const QString proc = QStringLiteral("RefreshItemDiscount");
    Recordset line =
        bas_common::OpenRecordset(QStringLiteral("SELECT CheckId FROM P_CheckDtls WHERE id=?"), {lineId}, kModule, proc);
    if (!line.IsOpen() || line.eof()) return false;
    const long checkId = static_cast<long>(line["CheckId"].toInt());
    Recordset disc = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,DtlItemFormula FROM qryCheckDtls WHERE CheckId=? AND ItemType='D' AND ParentId=? ORDER BY id"),
        {checkId, lineId}, kModule, proc);
    if (!disc.IsOpen()) return false;
    if (disc.eof() || disc["DtlItemFormula"].isNothing()) return true;
    // One base for the first pricing and every later one: the line with what hangs under it.
    const Currency price = ItemDiscountPrice(disc["DtlItemFormula"].toString(), ItemDiscountBase(lineId), checkId);
    QString sql = QStringLiteral("UPDATE P_CheckDtls SET Price=?,&s1 WHERE id=?");
    return modDBRtn::SaveRecord(sql, {price, disc["id"]}, kModule, proc).ok();
}

StoredTotals ToStored(const CheckTotals& t)
{
    return {t.SubTotal, t.DiscountTotal, t.SurchargeTotal, t.ExtraTotal + t.SurchargeTotal};
}

Currency AmountDue(const StoredTotals& s) { return s.ItemSubTotal + s.DiscountTotal + s.ExtraTotal; }

bool ReadAmountDue(long checkId, Currency& due)
{
    due = Currency();
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT ItemSubTotal,DiscountTotal,SurchargeTotal,ExtraTotal FROM "
                                                            "P_Check WHERE id=?"),
                                             {checkId}, kModule, QStringLiteral("ReadAmountDue"));
    if (!rs.IsOpen() || rs.eof()) return false;
    due = AmountDue({rs[0].toCurrency(), rs[1].toCurrency(), rs[2].toCurrency(), rs[3].toCurrency()});
    return true;
}

namespace {

bool WriteTotals(long checkId, long mealPeriodId, bool extrasWhateverTheSetting, const QString& proc)
{
    return bas_common::RunInTransaction(kModule, proc, [&] {
        Recordset hdr = bas_common::OpenRecordset(
            QStringLiteral("SELECT CheckStatus,service_item_id,NumberOfGuest FROM P_Check WHERE id=?"), {checkId}, kModule, proc);
        if (!hdr.IsOpen() || hdr.eof()) return false;
        const QString status = hdr[0].toString().toUpper();
        // A void check keeps the totals it had when it was voided: its lines are void too, and
        // what was voided is what the void reports show.
        if (status == QLatin1String("V")) return true;
        // The lines are read once: the surcharges, check discounts and extras are priced from
        // them in memory, each price written only when it moved, and the sums taken from the
        // lines as they then stand. A press on a long check costs one read of its lines.
        FormulaSource source;
        source.checkId = checkId;
        source.guests = hdr[2].isNothing() ? 0.0 : hdr[2].toDouble();
        if (!ReadFormulaLines(checkId, source.lines)) return false;
        CheckTotals t = SumLines(source.lines);
        if (status == QLatin1String("O")) {
            const long period = mealPeriodId > 0 ? mealPeriodId : static_cast<long>(hdr[1].toInt());
            if (!RepriceChargeLines(t.SubTotal + t.ItemDiscountTotal, source, proc)) return false;
            // The extras come last, priced from the lines as they now stand.
            if (!RefreshExtra(period, source, extrasWhateverTheSetting)) return false;
            t = SumLines(source.lines);
        }
        const StoredTotals after = ToStored(t);
        QString sql =
            QStringLiteral("UPDATE P_Check SET ItemSubTotal=?,DiscountTotal=?,SurchargeTotal=?,ExtraTotal=?,&s1 WHERE id=?");
        const auto saved = modDBRtn::SaveRecord(
            sql, {after.ItemSubTotal, after.DiscountTotal, after.SurchargeTotal, after.ExtraTotal, checkId}, kModule, proc);
        return saved.ok() && saved.rows == 1;
    });
}

} // namespace

bool WriteCheckTotals(long checkId, long mealPeriodId)
{
    return WriteTotals(checkId, mealPeriodId, false, QStringLiteral("WriteCheckTotals"));
}

GuestsWrite WriteCheckGuests(long checkId, double guests, long mealPeriodId, std::optional<double> shownGuests)
{
    const QString proc = QStringLiteral("WriteCheckGuests");
    GuestsWrite outcome = GuestsWrite::Failed;
    bas_common::RunInTransaction(kModule, proc, [&] {
        QString sql = QStringLiteral("UPDATE P_Check SET NumberOfGuest=?,&s1 WHERE id=? AND CheckStatus='O'");
        Params p{guests, checkId};
        if (shownGuests) {
            sql += QStringLiteral(" AND COALESCE(NumberOfGuest,0)=?");
            p.emplace_back(*shownGuests);
        }
        const auto r = modDBRtn::SaveRecord(sql, p, kModule, proc);
        if (!r.ok()) return false;
        if (r.rows != 1) {
            const bool open = bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE id=? AND CheckStatus='O'"),
                                                   {checkId}, kModule, proc);
            outcome = open ? GuestsWrite::ChangedElsewhere : GuestsWrite::NotOpen;
            return false;
        }
        if (!WriteTotals(checkId, mealPeriodId, true, proc)) return false;
        outcome = GuestsWrite::Done;
        return true;
    });
    return outcome;
}

} // namespace qv::rules
