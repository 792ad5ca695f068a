/*
 * Turns a price formula containing tags such as <TOTAL_PRICE> into an amount: each tag is replaced
 * by a number taken from the lines of one check, and EvalFormula works out the arithmetic that
 * remains. The lines and guest count are read from the database into a FormulaSource, and the
 * summing helpers then work on that memory alone. On top of this, SetExtraPrice adds a check's
 * extra-charge lines from the formula slots of a meal period, and RefreshExtra later reprices
 * those lines in both the table and the FormulaSource. A formula without a usable value prices as
 * 0 and is reported through application state that remembers what was already told.
 */
#include "rules/Formulas.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/CheckLines.h"
#include "rules/FormulaEval.h"
#include "rules/Money.h"

#include <QHash>
#include <cmath>
#include <vector>

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("modFormula");
// "The formula %s1 cannot be worked out for check %s2 ..."
constexpr long kTextUnpriced = 41060;

// Tags are matched exactly, case included, unlike the evaluator's own keywords. A tag typed in
// lower case is not replaced and reaches EvalFormula as it stands.
const QString kTotalFood = QStringLiteral("<TOTAL_FOOD_PRICE>");
const QString kTotalBeverage = QStringLiteral("<TOTAL_BEVERAGE_PRICE>");
const QString kTotalSet = QStringLiteral("<TOTAL_SET_PRICE>");
const QString kOrderSubtotal = QStringLiteral("<ORDER_SUBTOTAL>");
const QString kTotalPrice = QStringLiteral("<TOTAL_PRICE>");
const QString kNoOfGuest = QStringLiteral("<NO_OF_GUEST>");
// These two are patterns rather than full tags: getIDFromTag keeps the part up to the colon and
// reads the item code from the formula itself.
const QString kPriceTag = QStringLiteral("<PRICE:>");
const QString kQuantityTag = QStringLiteral("<QUANTITY:>");

using Line = FormulaLine;

// Tests the item tags by their opening part because the code stands before the closing bracket. A
// new tag computed from lines must be added here too, or getPriceFromFormula would price it from
// an empty list.
bool NeedsLines(const QString& f)
{
    return f.contains(kTotalFood) || f.contains(kTotalBeverage) || f.contains(kTotalSet) || f.contains(kOrderSubtotal) ||
           f.contains(kTotalPrice) || f.contains(QStringLiteral("<PRICE:")) || f.contains(QStringLiteral("<QUANTITY:"));
}

double ReadGuests(long checkId)
{
    const Value guests = bas_common::GetSingleValue(QStringLiteral("SELECT NumberOfGuest FROM P_Check WHERE id=?"), {checkId},
                                                    kModule, QStringLiteral("getPriceFromFormula"));
    // A null count becomes 0, so a formula that divides by guests has no value and takes the
    // unpriced path.
    return guests.isNothing() ? 0.0 : guests.toDouble();
}

// Sum over the live lines of one type: its top-level lines and every line directly under one.
Currency TypeAmount(const std::vector<Line>& lines, const QString& type)
{
    // Filled from every line before summing, voided ones included, so a line finds its parent's
    // type wherever the parent stands in the list and whatever its status.
    QHash<long, QString> typeOf;
    for (const Line& l : lines) typeOf.insert(l.id, l.type);
    Currency sum;
    for (const Line& l : lines) {
        if (l.isVoid) continue;
        const bool top = l.type == type && l.parentId == 0;
        const bool under = l.parentId != 0 && typeOf.value(l.parentId) == type;
        if (!top && !under) continue;
        // A set line counts only towards the set total, and without its adjustment. A D line
        // counts once whatever its quantity. Anything else uses price plus adjustment: quantity 2,
        // price 5 and adjustment 1 pass 2 and 6 to LineAmount.
        if (l.type == QLatin1String("C"))
            sum += type == QLatin1String("C") ? LineAmount(l.quantity, l.price) : Currency();
        else if (l.type == QLatin1String("D"))
            sum += RoundHalfEven(l.price, 1);
        else
            sum += LineAmount(l.quantity, l.price + l.adjustment);
    }
    return sum;
}

// Leaves out X, Z and S lines, so an S or Z charge computed from this subtotal does not feed on
// itself. D lines are taken with quantity 1, whatever their row holds.
Currency OrderSubtotal(const std::vector<Line>& lines)
{
    Currency sum;
    for (const Line& l : lines) {
        if (l.isVoid || l.type == QLatin1String("X") || l.type == QLatin1String("Z") || l.type == QLatin1String("S")) continue;
        sum += LineAmount(l.type == QLatin1String("D") ? 1.0 : l.quantity, l.price + l.adjustment);
    }
    return sum;
}

// Differs from OrderSubtotal by including S and Z lines, each counted once. With an F line of
// quantity 2 at 10, a D line at -3 and an S line at 2, the S line enters here but not in the
// subtotal. X lines stay out, since their prices are themselves computed from these totals.
Currency TotalPrice(const std::vector<Line>& lines)
{
    Currency sum;
    for (const Line& l : lines) {
        if (l.isVoid || l.type == QLatin1String("X")) continue;
        const bool single = l.type == QLatin1String("D") || l.type == QLatin1String("S") || l.type == QLatin1String("Z");
        sum += LineAmount(single ? 1.0 : l.quantity, l.price + l.adjustment);
    }
    return sum;
}

// The item code comes from a left join and is null for a line without a matching item; such a line
// matches no code.
bool CodeMatches(const Value& foodCode, long code) { return !foodCode.isNothing() && foodCode.toInt() == code; }

double QuantityOf(const std::vector<Line>& lines, long code)
{
    double q = 0;
    for (const Line& l : lines)
        if (!l.isVoid && CodeMatches(l.foodCode, code)) q += l.quantity;
    return q;
}

// The first live match wins, and ReadFormulaLines orders by id, so with several lines of one item
// the lowest id sets the price. An item not on the check prices as 0, which is a value and not a
// failure.
Currency PriceOf(const std::vector<Line>& lines, long code)
{
    for (const Line& l : lines)
        if (!l.isVoid && CodeMatches(l.foodCode, code)) return RoundHalfEven(l.price + l.adjustment, 1);
    return Currency();
}

// A formula that cannot be worked out (a division by guests when there are none, a tag left
// over) charges its line 0: the workstation pricing the check says so, once per check and
// formula rather than on every touch, and the error log keeps it, so a charge is never lost
// unseen. The box waits until the write transaction is over.
void TellUnpriced(const QString& formula, const QString& worked, long checkId)
{
    auto& s = qv::g();
    // The key joins check and formula, so the same formula is told again for another check, and
    // another formula for the same check.
    const QString key = QString::number(checkId) + u'|' + formula;
    if (s.gUnpricedFormulasTold.contains(key)) return;
    s.gUnpricedFormulasTold << key;
    const QString serial = checkId > 0 ? bas_common::GetSingleValue(QStringLiteral("SELECT CheckSerial FROM P_Check WHERE id=?"),
                                                                    {checkId}, kModule, QStringLiteral("getPriceFromFormula"))
                                             .toString()
                                       : QString();
    bas_common::ErrLog(
        0, QStringLiteral("The formula of a line of check %1 cannot be worked out; the line is charged 0.").arg(serial), kModule,
        QStringLiteral("getPriceFromFormula"), formula + QStringLiteral(" => ") + worked);
    const QString message =
        bas_common::GetLangText(kTextUnpriced).replace(QStringLiteral("%s1"), formula).replace(QStringLiteral("%s2"), serial);
    // The message is captured by value because the box may be shown after this function has
    // returned.
    const auto tell = [message] { qv::ui().ShowMsg(message, qv::vbExclamation, QString(), 0); };
    if (s.gConn)
        s.gConn->AfterTransaction(tell);
    else
        tell();
}

} // namespace

// Finds the first tag of the given kind and returns its item code, with the whole tag in tagText
// for the caller to replace. For "<PRICE:12>*2" the head "<PRICE:" is found at 0, the colon at 6
// and the bracket at 9, giving 12 and "<PRICE:12>". Returns 0 when the formula has no such tag, -1
// when the tag cannot be read as an item code, and -2 when validate is set and no item has the
// code. Callers may replace tagText only when the result is above 0.
long getIDFromTag(const QString& formula, const QString& tag, bool validate, QString& tagText)
{
    tagText.clear();
    const int colon = tag.indexOf(u':');
    if (colon < 0) return -1;
    const QString head = tag.left(colon + 1);
    const int p = formula.indexOf(head);
    if (p < 0) return 0;
    const int c = formula.indexOf(u':', p);
    const int e = formula.indexOf(u'>', p);
    if (c < 0 || e < 0 || e < c) return -1;
    // The code reads as a number taken as the nearest whole number ("<PRICE:12.0>" is item 12);
    // one beyond any whole number a code can hold reads as none.
    bool number = false;
    const double typed = formula.mid(c + 1, e - c - 1).trimmed().toDouble(&number);
    if (!number || !std::isfinite(typed) || std::fabs(typed) > 1e15) return -1;
    const long code = static_cast<long>(std::nearbyint(typed));
    tagText = formula.mid(p, e - p + 1);
    if (validate && !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE FoodCode=?"), {code}, kModule,
                                          QStringLiteral("getIDFromTag"))) {
        QString text = bas_common::GetLangText(3691);
        text.replace(QStringLiteral("%s1"), QString::number(code));
        qv::ui().ShowMsg(text, qv::vbExclamation, QString(), 0);
        return -2;
    }
    // 0 and below are never an item's code, even where a row holds one.
    if (code < 1) {
        tagText.clear();
        return -1;
    }
    return code;
}

// On failure value is left as it was, so callers must test the result before using it.
bool EvalFormulaExpr(const QString& expression, double& value)
{
    const auto v = EvalFormula(expression);
    if (!v) return false;
    value = *v;
    return true;
}

// Tries the formula with 10 in place of each tag, so "100/<NO_OF_GUEST>" becomes "100/10" and
// passes. Passing shows that the formula can be worked out, not that it will be for every check:
// with no guests the same formula has no value. Item codes are looked up, and an unknown one shows
// a message box as well as failing.
bool ValidFormula(const QString& formula)
{
    QString f = formula;
    for (const QString& tag : {kTotalFood, kTotalBeverage, kTotalSet, kOrderSubtotal, kTotalPrice, kNoOfGuest})
        f.replace(tag, QStringLiteral("10"));
    for (const QString& tag : {kPriceTag, kQuantityTag}) {
        QString tagText;
        const long code = getIDFromTag(f, tag, true, tagText);
        // 0 means the formula has no tag of this kind, which is fine; only negative results reject
        // it.
        if (code < 0) return false;
        if (code > 0) f.replace(tagText, QStringLiteral("10"));
    }
    double v = 0;
    return EvalFormulaExpr(f, v);
}

// Replaces the contents of lines with the check's rows in id order, voided ones included; each sum
// skips those itself. False means the query could not be opened, and lines is then empty. A check
// without rows gives true and an empty list.
bool ReadFormulaLines(long checkId, std::vector<FormulaLine>& lines)
{
    lines.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT d.id,d.ItemType,d.ParentId,d.Price,d.Quantity,d.Adjustment,d.OrderItemStatus,i.FoodCode,d.ExtraId,"
                       "CASE WHEN d.ItemType IN ('S','Z','s','z') THEN (SELECT f.DtlItemFormula FROM P_CheckDtlFormula f "
                       "WHERE f.CheckDtlId=d.id ORDER BY f.id LIMIT 1) END"
                       " FROM P_CheckDtls d LEFT JOIN P_FoodItem i ON i.id=d.ItemId WHERE d.CheckId=? ORDER BY d.id"),
        {checkId}, kModule, QStringLiteral("getPriceFromFormula"));
    if (!rs.IsOpen()) return false;
    lines.reserve(static_cast<size_t>(rs.RecordCount()));
    for (const auto& row : rs.Rows()) {
        // Columns are read by position, so the order of the SELECT list and these indexes must
        // change together.
        Line l;
        l.id = static_cast<long>(row[0].toInt());
        // Types are raised to upper case here because the sums compare them with capital letters
        // exactly.
        l.type = row[1].toString().toUpper();
        l.parentId = static_cast<long>(row[2].toInt());
        l.price = row[3].toCurrency();
        l.quantity = row[4].toDouble();
        l.adjustment = row[5].toCurrency();
        l.isVoid = row[6].toString().compare(QLatin1String("V"), Qt::CaseInsensitive) == 0;
        l.foodCode = row[7];
        l.extraId = row[8].toDouble();
        // The CASE has no ELSE, so this is null for types other than S and Z.
        l.chargeFormula = row[9];
        lines.push_back(std::move(l));
    }
    return true;
}

// Reads everything a tag can ask for, so one source can price several formulas. On failure the
// guest count is left untouched.
bool ReadFormulaSource(long checkId, FormulaSource& source)
{
    source.checkId = checkId;
    if (!ReadFormulaLines(checkId, source.lines)) return false;
    source.guests = ReadGuests(checkId);
    return true;
}

// Replaces the check-wide tags, then the quantity tag, then the price tag, and evaluates the
// result. With a total of 200 and no other tags, "<TOTAL_PRICE>*0.1" comes to 20. The contains
// tests spare a walk over the lines for a tag that is not used. The source must already hold what
// the formula's tags need, as nothing is read for them here.
Currency PriceFromFormula(const QString& formula, const FormulaSource& source)
{
    QString f = formula;
    const std::vector<Line>& lines = source.lines;
    if (f.contains(kTotalFood)) f.replace(kTotalFood, FormulaNumber(TypeAmount(lines, QStringLiteral("F"))));
    if (f.contains(kTotalBeverage)) f.replace(kTotalBeverage, FormulaNumber(TypeAmount(lines, QStringLiteral("B"))));
    if (f.contains(kTotalSet)) f.replace(kTotalSet, FormulaNumber(TypeAmount(lines, QStringLiteral("C"))));
    if (f.contains(kOrderSubtotal)) f.replace(kOrderSubtotal, FormulaNumber(OrderSubtotal(lines)));
    if (f.contains(kTotalPrice)) f.replace(kTotalPrice, FormulaNumber(TotalPrice(lines)));
    if (f.contains(kNoOfGuest)) f.replace(kNoOfGuest, FormulaNumber(source.guests));
    QString tagText;
    long code = getIDFromTag(f, kQuantityTag, false, tagText);
    // The replace covers every identical copy of the tag found, so an item named twice in the same
    // form gets the same number in both places.
    if (code > 0) f.replace(tagText, FormulaNumber(QuantityOf(lines, code)));
    code = getIDFromTag(f, kPriceTag, false, tagText);
    if (code > 0) f.replace(tagText, FormulaNumber(PriceOf(lines, code)));
    double v = 0;
    // A result no charge comes near (a mistyped 1e300) prices as a formula that cannot be
    // evaluated: taken as the largest amount, it overflowed the check's sums and turned the
    // bill into a large negative amount. Below the bound, thousands of lines still add up.
    constexpr double kBeyondAnyPrice = 1e11;
    // The bound itself is refused, in both directions: 1e11 and -1e11 are reported and priced 0.
    if (!EvalFormulaExpr(f, v) || std::fabs(v) >= kBeyondAnyPrice) {
        TellUnpriced(formula, f, source.checkId);
        return Currency();
    }
    return Currency::fromDouble(v);
}

Currency getPriceFromFormula(const QString& formula, long checkId)
{
    // Only what the formula's tags need is read.
    FormulaSource source;
    source.checkId = checkId;
    if (NeedsLines(formula)) ReadFormulaLines(checkId, source.lines);
    if (formula.contains(kNoOfGuest)) source.guests = ReadGuests(checkId);
    return PriceFromFormula(formula, source);
}

void GetFormula(long mealPeriodId, FormulaRecord& record)
{
    // Cleared first, so a meal period without a formula leaves blank slots rather than those of an
    // earlier call.
    record = FormulaRecord();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT b.FormulaName,b.Item1,b.Formula1,b.Item2,b.Formula2,b.Item3,b.Formula3,b.Item4,b.Formula4,"
                       "b.Item5,b.Formula5,b.Item6,b.Formula6,b.Item7,b.Formula7,b.SuppressZero1,b.SuppressZero2,"
                       "b.SuppressZero3,b.SuppressZero4,b.SuppressZero5,b.SuppressZero6,b.SuppressZero7"
                       " FROM P_MealPeriodItem a JOIN P_Formula b ON a.formula_id=b.id WHERE a.service_item_id=?"),
        {mealPeriodId}, kModule, QStringLiteral("GetFormula"));
    if (!rs.IsOpen() || rs.eof()) return;
    record.FormulaName = rs[0].toString();
    // Items and formulas alternate from column 1 and the flags follow from column 15. For n = 2
    // that reads Item3 from column 5, Formula3 from 6 and SuppressZero3 from 17.
    for (int n = 0; n < 7; ++n) {
        record.Item[n] = rs[1 + 2 * n].isNothing() ? QString() : rs[1 + 2 * n].toString();
        record.Formula[n] = rs[2 + 2 * n].isNothing() ? QString() : rs[2 + 2 * n].toString();
        record.SuppressZero[n] = rs[15 + n].toBool();
    }
}

// Slots are numbered 1 to 7 while the arrays start at 0. Any other number gives cleared texts and
// false, so the outputs are set in every case.
void GetFormulaSlot(const FormulaRecord& record, QString& itemName, QString& formula, bool& suppressZero, int slot)
{
    if (slot < 1 || slot > 7) {
        itemName.clear();
        formula.clear();
        suppressZero = false;
        return;
    }
    itemName = record.Item[slot - 1];
    formula = record.Formula[slot - 1];
    suppressZero = record.SuppressZero[slot - 1];
}

// Adds one X line for each named slot, unless the check already has a live X line, in which case
// it succeeds without adding anything. Voided X lines do not count as present.
bool SetExtraPrice(long mealPeriodId, long checkId)
{
    const QString proc = QStringLiteral("SetExtraPrice");
    FormulaRecord rec;
    GetFormula(mealPeriodId, rec);
    return bas_common::RunInTransaction(kModule, proc, [&] {
        // Tested under the write lock: two workstations opening the check at once add its
        // extra-charge lines once.
        if (bas_common::RecFound(
                QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND ItemType='X' AND OrderItemStatus<>'V'"), {checkId},
                kModule, proc))
            return true;
        for (int n = 1; n <= 7; ++n) {
            QString name, formula;
            bool suppress = false;
            GetFormulaSlot(rec, name, formula, suppress, n);
            if (name.isEmpty()) continue;
            CheckDtlRecord line;
            line.CheckId = checkId;
            line.ItemName = name;
            line.ItemType = QStringLiteral("X");
            line.Quantity = 0;
            // Each call reads the check again inside the transaction. The X lines added by earlier
            // turns do not disturb the totals, which leave that type out.
            line.Price = getPriceFromFormula(formula, checkId);
            line.EmployeeId = qv::g().gLoginEmployeeId;
            line.ItemLevel = 1;
            // Stores the slot number, by which RefreshExtra later finds the line to reprice.
            line.ExtraId = static_cast<float>(n);
            line.SuppressZeroPrice = suppress;
            if (NewCheckDtl(line) < 1) return false;
        }
        return true;
    });
}

bool RefreshExtra(long mealPeriodId, long checkId)
{
    // With the setting off this counts as success and nothing is read.
    if (!qv::g().gShowExtra) return true;
    FormulaSource source;
    return ReadFormulaSource(checkId, source) && RefreshExtra(mealPeriodId, source);
}

// Reprices the extras already on the check and never adds one. The source must be freshly read, as
// both the prices and the decision to write rest on it; whateverTheSetting skips the gShowExtra
// test.
bool RefreshExtra(long mealPeriodId, FormulaSource& source, bool whateverTheSetting)
{
    if (!qv::g().gShowExtra && !whateverTheSetting) return true;
    const QString proc = QStringLiteral("RefreshExtra");
    FormulaRecord rec;
    GetFormula(mealPeriodId, rec);
    // No tag reads an extra's own price, so every extra is priced from the one read; an extra
    // whose price stands is not written again (a press on a long check moves few of them).
    return bas_common::RunInTransaction(kModule, proc, [&] {
        for (int n = 1; n <= 7; ++n) {
            QString name, formula;
            bool suppress = false;
            GetFormulaSlot(rec, name, formula, suppress, n);
            if (name.isEmpty()) continue;
            const Currency price = PriceFromFormula(formula, source);
            const auto ofSlot = [n](const Line& l) { return l.type == QLatin1String("X") && l.extraId == n; };
            bool moved = false;
            // False also when the check has no line for this slot, so no update is sent. Voided
            // extras are compared too, in keeping with the UPDATE, which does not test the status.
            for (const Line& l : source.lines) moved = moved || (ofSlot(l) && l.price != price);
            if (!moved) continue;
            QString sql = QStringLiteral("UPDATE P_CheckDtls SET Price=?,&s1 WHERE CheckId=? AND ItemType='X' AND ExtraId=?");
            if (!modDBRtn::SaveRecord(sql, {price, source.checkId, n}, kModule, proc).ok()) return false;
            // Done only after the save succeeded, so the caller can go on using source with the
            // new prices without reading the check again.
            for (Line& l : source.lines)
                if (ofSlot(l)) l.price = price;
        }
        return true;
    });
}

} // namespace qv::rules
