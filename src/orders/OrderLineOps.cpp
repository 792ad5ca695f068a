// The operations on the line selected in the grid: quantity by one or through the pad, price,
// item discount, delete and kitchen comment. Each reads the line again by its id (another
// workstation may have sent, changed or deleted it) and writes in one transaction with the
// check's recalculation, on an open check only.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"
#include "orders/OrderItemsLogic.h"
#include "orders/OrdersHooks.h"
#include "rules/CheckLines.h"
#include "rules/Formulas.h"
#include "rules/Money.h"
#include "rules/Stock.h"
#include "rules/Totals.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv::orders {

namespace {

const QString kModule = QStringLiteral("frmOrderItems");

bool Is(const QString& type, const char* code) { return type.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }
bool IsLineOfItems(const QString& t) { return Is(t, "B") || Is(t, "F") || Is(t, "C") || Is(t, "P"); }

// The line's own item discount, and those of the lines it hangs under, follow its change.
bool RefreshDiscountsAround(long lineId, long parentId, long subParentId)
{
    for (const long id : {lineId, parentId, subParentId})
        if (id > 0 && !rules::RefreshItemDiscount(id)) return false;
    return true;
}

} // namespace

struct OrderItemsLogic::LineRow {
    long id = 0;
    long itemId = 0;
    QString itemType;
    double quantity = 0;
    Currency price;
    Currency adjustment;
    long parentId = 0;
    long subParentId = 0;
    bool printed = false;
    bool isVoid = false;
};

QString OrderItemsLogic::DiscFormulaFor(long method, const Value& value)
{
    // "." decimals whatever the locale, so the evaluator reads what was chosen.
    const QString v = rules::FormulaNumber(value.toDouble());
    switch (method) {
    case 0: return QStringLiteral("<TOTAL> * ") + v + QStringLiteral("/100");
    case 1: return QStringLiteral("<TOTAL> - ") + v;
    case 2: return v;
    default: return QString();
    }
}

long OrderItemsLogic::SelectedLineId() const
{
    const GridRow* r = grid_.Current();
    return r ? r->LineId() : 0;
}

bool OrderItemsLogic::ReadLine(long lineId, LineRow& line)
{
    if (lineId < 1) return false;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,ItemId,ItemType,Quantity,Price,Adjustment,ParentId,SubParentId,Printed,OrderItemStatus"
                       " FROM P_CheckDtls WHERE id=? AND CheckId=?"),
        {lineId, checkId_}, kModule, QStringLiteral("ReadLine"));
    if (!rs.IsOpen() || rs.eof()) return false;
    line.id = lineId;
    line.itemId = static_cast<long>(rs["ItemId"].toInt());
    line.itemType = rs["ItemType"].toString().toUpper();
    line.quantity = rs["Quantity"].toDouble();
    line.price = rs["Price"].toCurrency();
    line.adjustment = rs["Adjustment"].toCurrency();
    line.parentId = static_cast<long>(rs["ParentId"].toInt());
    line.subParentId = static_cast<long>(rs["SubParentId"].toInt());
    line.printed = rs["Printed"].toBool();
    line.isVoid = rs["OrderItemStatus"].toString().compare(QLatin1String("V"), Qt::CaseInsensitive) == 0;
    return true;
}

void OrderItemsLogic::LineGone()
{
    ui().ShowMsg(bas_common::GetLangText(95002), vbInformation, QString(), 0);
    RefreshOrderedItems(false);
}

bool OrderItemsLogic::SelectedLine(LineRow& line)
{
    line = LineRow();
    const long id = SelectedLineId();
    if (id < 1) return false;
    if (ReadLine(id, line)) return true;
    line.id = -1;
    LineGone();
    return false;
}

bool OrderItemsLogic::CanChangeLine()
{
    LineRow line;
    if (!SelectedLine(line)) return line.id == 0;
    if (!line.printed) return true;
    if (mode_ == kModeTable) ui().ShowMsg(bas_common::GetLangText(3133), vbExclamation, QString(), 0);
    return false;
}

void OrderItemsLogic::ChangeItemQuantity(double change) { ChangeLineQuantity(change, std::nullopt); }

void OrderItemsLogic::ChangeLineQuantity(double change, std::optional<double> decidedOn)
{
    const QString proc = QStringLiteral("ChangeItemQuantity");
    if (!EntryEnabled()) return;
    LineRow line;
    if (!SelectedLine(line)) return;
    const long d = line.id;
    // The change was worked out from this quantity; one changed at another workstation since
    // (while a question was open) would be changed again on top: the pad's 3 on a line raised
    // to 2 meanwhile made 4, two lowerings of a line of 2 left it at 0.
    const double decided = decidedOn.value_or(line.quantity);
    if (line.quantity != decided) {
        LineGone();
        return;
    }
    // A line cancelled in the kitchen gave its quantity back: raising it would count stock
    // again for nothing served, and its restore would count the new quantity once more.
    if (!IsLineOfItems(line.itemType) || line.isVoid) return;
    // Availability is asked only of what is added; giving back needs no stock.
    if (change > 0 && !rules::FoodAvailable(line.itemId, change)) return;
    if (line.quantity + change <= 0) return;
    // Lowering a line the kitchen already has is a change of quantity like the pad's.
    std::optional<CommonRoutines::AuthorisedAction> auth;
    if (change < 0 && line.printed) {
        auth.emplace(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("CHGQTY"), true, true);
        if (!auth->Allowed()) return;
    }
    QString sql = QStringLiteral("SELECT id,ItemId,ParentId,SubParentId,Quantity FROM P_CheckDtls WHERE id=?");
    Params p{d};
    if (Is(line.itemType, "C") && (ui().ShowMsg(bas_common::GetLangText(4248), vbYesNo | vbQuestion, QString(), 0) == vbYes)) {
        // The set's contents change with it: its members, their modifiers and sub-items.
        sql = QStringLiteral("SELECT id,ItemId,ParentId,SubParentId,Quantity FROM P_CheckDtls WHERE (id=? OR ParentId=? OR "
                             "SubParentId=?) AND OrderItemStatus<>'V' AND ItemType IN ('B','F','C','P')");
        p = {d, d, d};
    }
    // No line of the set goes below nothing with it: an item chosen into one of three sets,
    // with the pad's 1 on the sets, came to a negative quantity that took its charge off the
    // bill and gave back stock never sold. (Quantities hold four decimals.)
    const auto noneBelowZero = [&](const Recordset& rs) {
        for (const auto& row : rs.Rows())
            if (std::round((row[4].toDouble() + change) * 10000) < 0) return false;
        return true;
    };
    {
        Recordset rs = bas_common::OpenRecordset(sql, p, kModule, proc);
        if (!rs.IsOpen()) return;
        for (const auto& row : rs.Rows())
            if (row[0].toInt() == d && row[4].toDouble() != decided) {
                LineGone();
                return;
            }
        if (!noneBelowZero(rs)) {
            ui().ShowMsg(bas_common::GetLangText(3881), vbExclamation, QString(), 0);
            return;
        }
    }
    selectLineId_ = d;
    bool changed = false;
    const bool ok = WriteOnOpenCheck(
        proc,
        [&] {
            Recordset now = bas_common::OpenRecordset(
                QStringLiteral("SELECT Quantity FROM P_CheckDtls WHERE id=? AND CheckId=? AND OrderItemStatus<>'V'"),
                {d, checkId_}, kModule, proc);
            if (!now.IsOpen()) return false;
            changed = now.eof() || now[0].toDouble() != decided;
            if (changed) return false;
            Recordset rs = bas_common::OpenRecordset(sql, p, kModule, proc);
            if (!rs.IsOpen() || !noneBelowZero(rs)) return false;
            for (const auto& row : rs.Rows())
                if (!rules::UpdateCheckQty(static_cast<long>(row[0].toInt()), static_cast<long>(row[1].toInt()), change))
                    return false;
            for (const auto& row : rs.Rows())
                if (!RefreshDiscountsAround(static_cast<long>(row[0].toInt()), static_cast<long>(row[2].toInt()),
                                            static_cast<long>(row[3].toInt())))
                    return false;
            return RecalcCheckTotals(serviceItemId_, checkId_);
        },
        &changed);
    if (auth) auth->End();
    if (!ok) return;
    unsent_ = true;
    RefreshOrderedItems(false);
    // The buttons go back to the top with the entry (and show the quantities left): a set's
    // page left on the screen ordered the next member pressed alone, outside any set.
    ResetEntry();
}

void OrderItemsLogic::EnterItemQuantity()
{
    if (!EntryEnabled()) return;
    LineRow line;
    if (!SelectedLine(line)) return;
    if (!IsLineOfItems(line.itemType) || line.isVoid || !CanChangeLine()) return;
    const double q = rules::AskQuantity(QString());
    if (q >= 0) ChangeLineQuantity(q - line.quantity, line.quantity);
}

void OrderItemsLogic::ChangePrice()
{
    const QString proc = QStringLiteral("ChangePrice");
    if (!EntryEnabled()) return;
    LineRow line;
    if (!SelectedLine(line)) return;
    const long d = line.id;
    if (!IsLineOfItems(line.itemType) || line.isVoid) return;
    Currency amount = line.price + line.adjustment;
    if (!hooks().AmtPad(amount)) return;
    // While the pad was open the line may have been moved to another check, whose totals this
    // check's recalculation would never bring in step, or cancelled in the kitchen.
    bool changed = false;
    const bool ok = WriteOnOpenCheck(
        proc,
        [&] {
            // A top-level line takes the amount as its price; a sub-line as its adjustment.
            QString sql = line.parentId == 0 ? QStringLiteral("UPDATE P_CheckDtls SET Price=?,Adjustment=0,&s1")
                                             : QStringLiteral("UPDATE P_CheckDtls SET Price=0,Adjustment=?,&s1");
            sql += QStringLiteral(" WHERE id=? AND CheckId=? AND OrderItemStatus<>'V'");
            const auto saved = modDBRtn::SaveRecord(sql, {amount, d, checkId_}, kModule, proc);
            if (!saved.ok()) return false;
            changed = saved.rows == 0;
            if (changed) return false;
            return RefreshDiscountsAround(d, line.parentId, line.subParentId) && RecalcCheckTotals(serviceItemId_, checkId_);
        },
        &changed);
    if (!ok) return;
    unsent_ = true;
    RefreshOrderedItems(false);
}

void OrderItemsLogic::ItemDiscount()
{
    if (!EntryEnabled()) return;
    LineRow line;
    if (!SelectedLine(line) && line.id < 0) return;
    const QString t = line.itemType;
    // A line cancelled in the kitchen is off the bill: its discount would come off the others.
    const bool accepted = line.id > 0 && !line.isVoid && (Is(t, "B") || Is(t, "C") || Is(t, "F") || Is(t, "M")) &&
                          line.price + line.adjustment > Currency();
    if (!accepted) {
        ui().ShowMsg(bas_common::GetLangText(3134), vbExclamation, QString(), 0);
        return;
    }
    const GridRow* r = grid_.Current();
    DiscountEntry entry;
    const QString caption =
        bas_common::GetLangText(3089) + QStringLiteral(" - ") + (r ? r->cells[kColItem].trimmed() : QString());
    if (!hooks().MenuDiscount(1, caption, entry)) return;
    entry.DiscFormula = DiscFormulaFor(entry.DiscMethod, entry.DiscValue);
    if (entry.DiscFormula.isEmpty()) return;
    SetItemDiscount(entry);
}

bool OrderItemsLogic::SetItemDiscount(const DiscountEntry& entry)
{
    const QString proc = QStringLiteral("SetItemDiscount");
    if (!EntryEnabled()) return false;
    LineRow line;
    if (!SelectedLine(line)) return false;
    const long d = line.id;
    // While the pad was open the line may have been cancelled in the kitchen or moved to
    // another check: the discount would then take its amount off what is still on this bill.
    if (line.isVoid) {
        LineGone();
        return false;
    }
    bool changed = false;
    const bool ok = WriteOnOpenCheck(
        proc,
        [&] {
            changed = !bas_common::RecFound(
                QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE id=? AND CheckId=? AND OrderItemStatus<>'V'"), {d, checkId_},
                kModule, proc);
            if (changed) return false;
            const Currency price = rules::ItemDiscountPrice(entry.DiscFormula, rules::ItemDiscountBase(d), checkId_);
            Recordset rs = bas_common::OpenRecordset(
                QStringLiteral("SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType='D' AND ParentId=? ORDER BY id LIMIT 1"),
                {checkId_, d}, kModule, proc);
            if (!rs.IsOpen()) return false;
            long discId = rs.eof() ? 0 : static_cast<long>(rs[0].toInt());
            if (discId == 0) {
                rules::CheckDtlRecord rec;
                rec.CheckId = checkId_;
                rec.ItemName = entry.DiscName;
                rec.ItemType = QStringLiteral("D");
                rec.Quantity = 0;
                rec.Price = price;
                rec.ParentId = d;
                rec.ItemLevel = 1;
                rec.EmployeeId = g().gLoginEmployeeId;
                discId = rules::NewCheckDtl(rec);
                if (discId < 1) return false;
            } else {
                QString sql = QStringLiteral("UPDATE P_CheckDtls SET ItemName=?,Price=?,&s1 WHERE id=?");
                if (!modDBRtn::SaveRecord(sql, {entry.DiscName, price, discId}, kModule, proc).ok()) return false;
            }
            // One formula row per discount line: rewritten when there is one.
            QString sql = QStringLiteral("UPDATE P_CheckDtlFormula SET DtlItemFormula=?,&s1 WHERE CheckDtlId=?");
            const auto updated = modDBRtn::SaveRecord(sql, {entry.DiscFormula, discId}, kModule, proc);
            if (!updated.ok()) return false;
            if (updated.rows == 0) {
                const long fid = modDBRtn::GetPk(QStringLiteral("P_CheckDtlFormula"));
                if (fid < 1) return false;
                sql = QStringLiteral("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType,&s1)"
                                     " VALUES (?,?,?,'D',&s2)");
                if (!modDBRtn::SaveRecord(sql, {fid, discId, entry.DiscFormula}, kModule, proc).ok()) return false;
            }
            // The discounts of the lines it hangs under no longer cover it.
            return RefreshDiscountsAround(0, line.parentId, line.subParentId) && RecalcCheckTotals(serviceItemId_, checkId_);
        },
        &changed);
    if (!ok) return false;
    RefreshOrderedItems(false);
    return true;
}

void OrderItemsLogic::DeleteOrderLine()
{
    const QString proc = QStringLiteral("DeleteOrderLine");
    if (!EntryEnabled()) return;
    LineRow line;
    if (!SelectedLine(line)) return;
    const long d = line.id;
    // A line cancelled in the kitchen stays on the check: deleted before its cancel ticket is
    // out, the kitchen would never hear of the cancellation.
    if (line.isVoid) return;
    // Extra charges need DELEXTRA; a surcharge the right that adds one.
    std::optional<CommonRoutines::AuthorisedAction> auth;
    const QString right = (Is(line.itemType, "A") || Is(line.itemType, "X")) ? QStringLiteral("DELEXTRA")
                          : Is(line.itemType, "S")                           ? QStringLiteral("ENTERSURCH")
                                                                             : QString();
    if (!right.isEmpty()) {
        auth.emplace(CommonRoutines::AuthorisedAction::Kind::Function, right, true, true);
        if (!auth->Allowed()) return;
    }
    if (!CanChangeLine()) return;
    ResetEntry();
    const int row = grid_.CurrentRow();
    const bool ok = WriteOnOpenCheck(proc, [&] {
        // The line goes with everything hung under it: members, sub-items, modifiers, its
        // discount and comments, each giving back its restricted quantity.
        std::vector<long> subtree{d};
        for (size_t i = 0; i < subtree.size(); ++i) {
            Recordset kids = bas_common::OpenRecordset(
                QStringLiteral(
                    "SELECT id FROM P_CheckDtls WHERE CheckId=? AND (ParentId=? OR SubParentId=?) AND id<>? ORDER BY id"),
                {checkId_, subtree[i], subtree[i], subtree[i]}, kModule, proc);
            if (!kids.IsOpen()) return false;
            for (const auto& k : kids.Rows()) {
                const long id = static_cast<long>(k[0].toInt());
                if (std::find(subtree.begin(), subtree.end(), id) == subtree.end()) subtree.push_back(id);
            }
        }
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
            if (!rules::DeleteCheckDtls(*it)) return false;
        // Without its own discount the discounted line falls back under those of the lines
        // it hangs under.
        LineRow discounted;
        if (Is(line.itemType, "D") && ReadLine(line.parentId, discounted) &&
            !RefreshDiscountsAround(0, discounted.parentId, discounted.subParentId))
            return false;
        return RefreshDiscountsAround(0, line.parentId, line.subParentId) && RecalcCheckTotals(serviceItemId_, checkId_);
    });
    if (auth) auth->End();
    if (!ok) return;
    if (Is(line.itemType, "F") || Is(line.itemType, "B") || Is(line.itemType, "P") || Is(line.itemType, "C") ||
        Is(line.itemType, "I"))
        unsent_ = true;
    if (AnyRestrictedButton()) RefreshButtons();
    RefreshOrderedItems(false);
    // The row that followed the deleted line becomes the selection. The screen picked it, not
    // the user: a set's line there would make that set take the members of the next set meal
    // of its kind, which was then never charged.
    if (row < static_cast<int>(grid_.Rows().size())) {
        grid_.Select(row, visibleRows_);
        ++gridVersion_;
        EnableLineFunctions();
    }
}

void OrderItemsLogic::PutKitchenComments(long commentId)
{
    const QString proc = QStringLiteral("PutKitchenComments");
    if (!EntryEnabled()) return;
    const Value comment = bas_common::GetSingleValue(QStringLiteral("SELECT comments FROM qryKitchenComments WHERE id=?"),
                                                     {commentId}, kModule, proc);
    if (comment.isNothing()) return;
    LineRow line;
    if (!SelectedLine(line)) return;
    const long d = line.id;
    // The line may have been sent or cancelled in the kitchen while the comment was picked: a
    // comment under a line the kitchen already has is never printed, and the cook never sees it.
    bool changed = false;
    const bool ok = WriteOnOpenCheck(
        proc,
        [&] {
            changed = !bas_common::RecFound(
                QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE id=? AND CheckId=? AND Printed=0 AND OrderItemStatus<>'V'"),
                {d, checkId_}, kModule, proc);
            if (changed) return false;
            rules::CheckDtlRecord rec;
            rec.CheckId = checkId_;
            rec.ParentId = line.parentId > 0 ? line.parentId : d;
            rec.SubParentId = d;
            rec.ItemName = QStringLiteral(" ** ") + comment.toString();
            rec.ItemType = QStringLiteral("I");
            rec.InstructionType = QStringLiteral("K");
            rec.Quantity = 0;
            rec.EmployeeId = g().gLoginEmployeeId;
            return rules::NewCheckDtl(rec) > 0;
        },
        &changed);
    if (!ok) return;
    unsent_ = true;
    RefreshOrderedItems(false);
}

} // namespace qv::orders
