#include "rules/Totals.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/Formulas.h"
#include "rules/Money.h"

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("modCheckTotal");

QString WithTotal(QString formula, Currency base) { return formula.replace(QStringLiteral("<TOTAL>"), FormulaNumber(base)); }

// Every line of the type with a formula row gets the price of its own formula.
bool RepriceByOwnFormula(long checkId, Currency base, const QString& itemType, bool negate, const QString& proc)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,DtlItemFormula FROM qryCheckDtls WHERE CheckId=? AND ItemType=? ORDER BY id"),
        {checkId, itemType}, kModule, proc);
    if (!rs.IsOpen()) return false;
    return bas_common::RunInTransaction(kModule, proc, [&] {
        for (const auto& row : rs.Rows()) {
            if (row[1].isNothing()) continue; // a line without its formula cannot be re-priced
            Currency price = getPriceFromFormula(WithTotal(row[1].toString(), base), checkId);
            // A discount never raises the bill: a fixed price above the total takes nothing off.
            if (negate) price = price < Currency() ? Currency() : -price;
            QString sql = QStringLiteral("UPDATE P_CheckDtls SET Price=?,&s1 WHERE id=?");
            if (!modDBRtn::SaveRecord(sql, {price, row[0]}, kModule, proc).ok()) return false;
        }
        return true;
    });
}

} // namespace

bool getTotals(CheckTotals& totals, long checkId)
{
    totals = CheckTotals();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT ItemType,Quantity,Price,Adjustment FROM qryCheckDtlsNotVoid WHERE CheckId=?"), {checkId}, kModule,
        QStringLiteral("getTotals"));
    if (!rs.IsOpen()) return false;
    Currency sub, itemDisc, checkDisc, surcharge, extra;
    for (const auto& row : rs.Rows()) {
        const QString t = row[0].toString().toUpper();
        const Currency unit = row[2].toCurrency() + row[3].toCurrency();
        if (t == QLatin1String("B") || t == QLatin1String("F") || t == QLatin1String("C") || t == QLatin1String("P"))
            sub += LineAmount(row[1].toDouble(), unit);
        else if (t == QLatin1String("D"))
            itemDisc += unit;
        else if (t == QLatin1String("Z"))
            checkDisc += unit;
        else if (t == QLatin1String("S"))
            surcharge += unit;
        else if (t == QLatin1String("X") || t == QLatin1String("A"))
            extra += unit;
    }
    totals.SubTotal = RoundAmount(sub);
    totals.ItemDiscountTotal = RoundAmount(itemDisc);
    totals.CheckDiscountTotal = RoundAmount(checkDisc);
    totals.DiscountTotal = RoundAmount(itemDisc + checkDisc);
    totals.ExtraTotal = RoundAmount(extra);
    totals.SurchargeTotal = RoundAmount(surcharge);
    totals.Total = RoundAmount(totals.SubTotal + totals.SurchargeTotal + totals.DiscountTotal + totals.ExtraTotal);
    return true;
}

bool RefreshCheckPrice(long checkId, Currency amount)
{
    QString sql = QStringLiteral("UPDATE P_Check SET ItemSubTotal=?,&s1 WHERE id=?");
    return modDBRtn::SaveRecord(sql, {amount, checkId}, kModule, QStringLiteral("RefreshCheckPrice")).ok();
}

bool RefreshSurcharge(long checkId, Currency base)
{
    return RepriceByOwnFormula(checkId, base, QStringLiteral("S"), false, QStringLiteral("RefreshSurcharge"));
}

bool RefreshCheckDiscount(long checkId, Currency base)
{
    return RepriceByOwnFormula(checkId, base, QStringLiteral("Z"), true, QStringLiteral("RefreshCheckDiscount"));
}

bool RefreshCheckTotal(long mealPeriodId, long checkId)
{
    const QString proc = QStringLiteral("RefreshCheckTotal");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        CheckTotals t;
        if (!getTotals(t, checkId)) return false;
        const Currency base = t.SubTotal + t.ItemDiscountTotal;
        if (!RefreshCheckPrice(checkId, base)) return false;
        if (!RefreshSurcharge(checkId, base)) return false;
        if (!RefreshCheckDiscount(checkId, base)) return false;
        if (!RefreshExtra(mealPeriodId, checkId)) return false;
        return true;
    });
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
    // A discount never charges: a formula that comes out negative gives 0.
    const Currency price = -getPriceFromFormula(WithTotal(formula, base), checkId);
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

bool UpdateTotal(long checkId)
{
    const QString proc = QStringLiteral("UpdateTotal");
    if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE id=?"), {checkId}, kModule, proc)) return false;
    CheckTotals t;
    if (!getTotals(t, checkId)) return false;
    QString sql = QStringLiteral("UPDATE P_Check SET ItemSubTotal=?,DiscountTotal=?,ExtraTotal=?,&s1 WHERE id=?");
    return modDBRtn::SaveRecord(sql, {t.SubTotal, t.DiscountTotal, t.ExtraTotal, checkId}, kModule, proc).ok();
}

} // namespace qv::rules
