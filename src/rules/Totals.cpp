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

// A line as the totals see it.
struct MoneyLine {
    long id = 0;
    QString type; // upper case
    double quantity = 0;
    Currency price;
    Currency adjustment;
    bool live = true;
    Value formula; // S and Z lines: the formula they are priced by; nothing when none
};

// The check's lines, void ones included (a void line is still re-priced, never summed).
bool ReadMoneyLines(long checkId, std::vector<MoneyLine>& lines, const QString& proc)
{
    lines.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT d.id,d.ItemType,d.Quantity,d.Price,d.Adjustment,CASE WHEN d.OrderItemStatus<>'V' THEN 1 ELSE 0 "
                       "END,CASE WHEN d.ItemType IN ('S','Z','s','z') THEN (SELECT f.DtlItemFormula FROM P_CheckDtlFormula f "
                       "WHERE f.CheckDtlId=d.id ORDER BY f.id LIMIT 1) END FROM P_CheckDtls d WHERE d.CheckId=?"),
        {checkId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    lines.reserve(static_cast<size_t>(rs.RecordCount()));
    for (const auto& row : rs.Rows()) {
        MoneyLine l;
        l.id = static_cast<long>(row[0].toInt());
        l.type = row[1].toString().toUpper();
        l.quantity = row[2].toDouble();
        l.price = row[3].toCurrency();
        l.adjustment = row[4].toCurrency();
        l.live = row[5].toInt() != 0;
        l.formula = row[6];
        lines.push_back(std::move(l));
    }
    return true;
}

// The one sum of a check's live lines, each item line rounded as a line.
CheckTotals SumLines(const std::vector<MoneyLine>& lines)
{
    Currency sub, itemDisc, checkDisc, surcharge, extra;
    for (const MoneyLine& l : lines) {
        if (!l.live) continue;
        const QString& t = l.type;
        const Currency unit = l.price + l.adjustment;
        if (t == QLatin1String("B") || t == QLatin1String("F") || t == QLatin1String("C") || t == QLatin1String("P"))
            sub += LineAmount(l.quantity, unit);
        else if (t == QLatin1String("D"))
            itemDisc += unit;
        else if (t == QLatin1String("Z"))
            checkDisc += unit;
        else if (t == QLatin1String("S"))
            surcharge += unit;
        else if (t == QLatin1String("X") || t == QLatin1String("A"))
            extra += unit;
    }
    CheckTotals totals;
    totals.SubTotal = RoundAmount(sub);
    totals.ItemDiscountTotal = RoundAmount(itemDisc);
    totals.CheckDiscountTotal = RoundAmount(checkDisc);
    totals.DiscountTotal = RoundAmount(itemDisc + checkDisc);
    totals.ExtraTotal = RoundAmount(extra);
    totals.SurchargeTotal = RoundAmount(surcharge);
    totals.Total = RoundAmount(totals.SubTotal + totals.SurchargeTotal + totals.DiscountTotal + totals.ExtraTotal);
    return totals;
}

// Surcharges (the value) and check discounts (minus the value, never a charge) priced by their
// own formulas over base. Only a price that changed is written: on a press the surcharge of a
// long check mostly moves, its lines without a formula never.
bool RepriceChargeLines(long checkId, Currency base, std::vector<MoneyLine>& lines, const QString& proc)
{
    for (MoneyLine& l : lines) {
        const bool surcharge = l.type == QLatin1String("S");
        if ((!surcharge && l.type != QLatin1String("Z")) || l.formula.isNothing()) continue;
        Currency price = getPriceFromFormula(WithTotal(l.formula.toString(), base), checkId);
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

bool getTotals(CheckTotals& totals, long checkId)
{
    totals = CheckTotals();
    std::vector<MoneyLine> lines;
    if (!ReadMoneyLines(checkId, lines, QStringLiteral("getTotals"))) return false;
    totals = SumLines(lines);
    return true;
}

Currency ItemDiscountBase(long lineId)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT Quantity,Price,Adjustment FROM P_CheckDtls WHERE (id=? OR ParentId=? OR SubParentId=?)"
                       " AND OrderItemStatus<>'V' AND ItemType NOT IN ('D','I')"),
        {lineId, lineId, lineId}, kModule, QStringLiteral("ItemDiscountBase"));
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

bool WriteCheckTotals(long checkId, long mealPeriodId)
{
    const QString proc = QStringLiteral("WriteCheckTotals");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        Recordset hdr = bas_common::OpenRecordset(
            QStringLiteral("SELECT CheckStatus,service_item_id FROM P_Check WHERE id=?"),
            {checkId}, kModule, proc);
        if (!hdr.IsOpen() || hdr.eof()) return false;
        const QString status = hdr[0].toString().toUpper();
        // A void check keeps the totals it had when it was voided: its lines are void too, and
        // what was voided is what the void reports show.
        if (status == QLatin1String("V")) return true;
        std::vector<MoneyLine> lines;
        if (!ReadMoneyLines(checkId, lines, proc)) return false;
        CheckTotals t = SumLines(lines);
        if (status == QLatin1String("O")) {
            const long period = mealPeriodId > 0 ? mealPeriodId : static_cast<long>(hdr[1].toInt());
            if (!RepriceChargeLines(checkId, t.SubTotal + t.ItemDiscountTotal, lines, proc)) return false;
            // The extras come last, priced from the lines as they now stand, and are read back.
            if (g().gShowExtra) {
                if (!RefreshExtra(period, checkId) || !ReadMoneyLines(checkId, lines, proc)) return false;
            }
            t = SumLines(lines);
        }
        const StoredTotals after = ToStored(t);
        QString sql =
            QStringLiteral("UPDATE P_Check SET ItemSubTotal=?,DiscountTotal=?,SurchargeTotal=?,ExtraTotal=?,&s1 WHERE id=?");
        const auto saved = modDBRtn::SaveRecord(
            sql, {after.ItemSubTotal, after.DiscountTotal, after.SurchargeTotal, after.ExtraTotal, checkId}, kModule, proc);
        return saved.ok() && saved.rows == 1;
    });
}

} // namespace qv::rules
