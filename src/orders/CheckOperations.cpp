// Operations on the whole check: its discount and surcharge lines with their formulas, the
// void, the number of guests, the customer, the check-management screen of quick service, and
// the hold, rush and kitchen comment of the selected line.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"
#include "orders/OrderFunctions.h"
#include "orders/OrderGrid.h"
#include "orders/OrderItemsLogic.h"
#include "orders/OrdersHooks.h"
#include "rules/CheckLines.h"
#include "rules/Formulas.h"
#include "rules/Money.h"
#include "rules/RulesHooks.h"
#include "rules/Stock.h"
#include "rules/Totals.h"
#include "rules/Voids.h"

#include <set>

namespace qv::orders {

namespace {

const QString kModule = QStringLiteral("frmOrderItems");

bool Is(const QString& type, const char* code) { return type.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }

QString WithTotal(QString formula, Currency base)
{
    return formula.replace(QStringLiteral("<TOTAL>"), rules::FormulaNumber(base));
}

// Writes or rewrites the check's one line of `lineType` ("Z" discount, "S" surcharge) with its
// formula row of `formulaType`, inside the caller's transaction.
bool WriteFormulaLine(long checkId, const QString& lineType, const QString& formulaType, const QString& name,
                      const QString& formula, Currency price, const QString& proc)
{
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType=? ORDER BY id LIMIT 1"),
                                  {checkId, lineType}, kModule, proc);
    if (!rs.IsOpen()) return false;
    long lineId = rs.eof() ? 0 : static_cast<long>(rs[0].toInt());
    if (lineId == 0) {
        rules::CheckDtlRecord rec;
        rec.CheckId = checkId;
        rec.ItemName = name;
        rec.ItemType = lineType;
        rec.Quantity = 0;
        rec.Price = price;
        rec.EmployeeId = g().gLoginEmployeeId;
        lineId = rules::NewCheckDtl(rec);
        if (lineId < 1) return false;
    } else {
        // An empty name keeps the line's name.
        QString sql = name.isEmpty() ? QStringLiteral("UPDATE P_CheckDtls SET Price=?,&s1 WHERE id=?")
                                     : QStringLiteral("UPDATE P_CheckDtls SET ItemName=?,Price=?,&s1 WHERE id=?");
        Params p;
        if (!name.isEmpty()) p.emplace_back(name);
        p.emplace_back(price);
        p.emplace_back(lineId);
        if (!modDBRtn::SaveRecord(sql, p, kModule, proc).ok()) return false;
    }
    QString sql = QStringLiteral("UPDATE P_CheckDtlFormula SET DtlItemFormula=?,&s1 WHERE CheckDtlId=?");
    const auto updated = modDBRtn::SaveRecord(sql, {formula, lineId}, kModule, proc);
    if (!updated.ok()) return false;
    if (updated.rows > 0) return true;
    const long fid = modDBRtn::GetPk(QStringLiteral("P_CheckDtlFormula"));
    if (fid < 1) return false;
    sql = QStringLiteral("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType,&s1) VALUES (?,?,?,?,&s2)");
    return modDBRtn::SaveRecord(sql, {fid, lineId, formula, formulaType}, kModule, proc).ok();
}

// Deletes the check's lines of `lineType` but the first, the one WriteFormulaLine writes, with
// their formula rows; inside the caller's transaction.
bool DropOtherFormulaLines(long checkId, const QString& lineType)
{
    const QString others = QStringLiteral(" IN (SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType=? AND id<>(SELECT "
                                          "MIN(id) FROM P_CheckDtls WHERE CheckId=? AND ItemType=?))");
    const Params p{checkId, lineType, checkId, lineType};
    return modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtlFormula"), QStringLiteral("CheckDtlId") + others, p) == 0 &&
           modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("id") + others, p) == 0;
}

// A line cancelled in the kitchen stays cancelled: holding or rushing it would make it a live
// line again, back on the bill.
bool LineIsVoid(long lineId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE id=? AND OrderItemStatus='V'"), {lineId}, kModule,
                                QStringLiteral("setOrderStatus"));
}

} // namespace

QString SurchFormulaFor(long method, const Value& value)
{
    const QString v = rules::FormulaNumber(value.toDouble());
    switch (method) {
    case 0: return QStringLiteral("<TOTAL> * ") + v + QStringLiteral("/100");
    case 1: return v;
    default: return QString();
    }
}

// ---- discount and surcharge ----

bool OrderFunctions::CheckDiscount()
{
    if (!l_.EntryEnabled()) return false;
    DiscountEntry entry;
    if (!hooks().MenuDiscount(0, bas_common::GetLangText(3109), entry)) {
        discountEntry_ = DiscountEntry();
        return false;
    }
    entry.DiscFormula = OrderItemsLogic::DiscFormulaFor(entry.DiscMethod, entry.DiscValue);
    if (entry.DiscFormula.isEmpty()) entry.DiscFormula = discountEntry_.DiscFormula;
    discountEntry_ = entry;
    if (entry.DiscFormula.isEmpty()) return false;
    if (!SetCheckDiscount(entry.DiscName, entry.DiscFormula)) return false;
    l_.unsent_ = true;
    return true;
}

bool OrderFunctions::CheckSurcharge()
{
    if (!l_.EntryEnabled()) return false;
    SurchargeEntry entry;
    if (!functionHooks().MenuSurcharge(bas_common::GetLangText(3121), entry)) {
        surchargeEntry_ = SurchargeEntry();
        return false;
    }
    if (entry.SurchName.isEmpty()) return false;
    entry.SurchFormula = SurchFormulaFor(entry.SurchMethod, entry.SurchValue);
    if (entry.SurchFormula.isEmpty()) entry.SurchFormula = surchargeEntry_.SurchFormula;
    surchargeEntry_ = entry;
    if (entry.SurchFormula.isEmpty()) return false;
    return SetCheckSurcharge(entry.SurchName, entry.SurchFormula);
}

bool OrderFunctions::SetCheckDiscount(const QString& name, const QString& formula)
{
    const QString proc = QStringLiteral("SetCheckDiscount");
    const bool ok = l_.WriteOnOpenCheck(proc, [&] {
        rules::CheckTotals t;
        if (!rules::getTotals(t, l_.checkId_)) return false;
        Currency price = -rules::getPriceFromFormula(WithTotal(formula, t.SubTotal + t.ItemDiscountTotal), l_.checkId_);
        // A discount never raises the bill: a fixed price above the total takes nothing off.
        if (price > Currency()) price = Currency();
        if (!WriteFormulaLine(l_.checkId_, QStringLiteral("Z"), QStringLiteral("C"), name, formula, price, proc)) return false;
        // A check combined from two brings a discount of each: the one chosen now replaces them
        // all, as it replaces a single one, or the one left would still come off on top.
        return DropOtherFormulaLines(l_.checkId_, QStringLiteral("Z")) && RecalcCheckTotals(l_.serviceItemId_, l_.checkId_);
    });
    l_.RefreshOrderedItems(false);
    return ok;
}

bool OrderFunctions::SetCheckSurcharge(const QString& name, const QString& formula)
{
    const QString proc = QStringLiteral("SetCheckSurcharge");
    const bool ok = l_.WriteOnOpenCheck(proc, [&] {
        rules::CheckTotals t;
        if (!rules::getTotals(t, l_.checkId_)) return false;
        const Currency price = rules::getPriceFromFormula(WithTotal(formula, t.SubTotal + t.ItemDiscountTotal), l_.checkId_);
        // As with the discount: a second surcharge brought by a combined check was still charged
        // on top of the one chosen.
        return WriteFormulaLine(l_.checkId_, QStringLiteral("S"), QStringLiteral("S"), name, formula, price, proc) &&
               DropOtherFormulaLines(l_.checkId_, QStringLiteral("S")) && RecalcCheckTotals(l_.serviceItemId_, l_.checkId_);
    });
    l_.RefreshOrderedItems(false);
    return ok;
}

// ---- void ----

bool OrderFunctions::VoidCheck()
{
    const QString proc = QStringLiteral("VoidCheck");
    CommonRoutines::AuthorisedAction auth(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("VOIDCHECK"), true,
                                          true);
    if (!auth) return false;
    const long checkId = l_.checkId_;
    if (checkId < 1) return false;
    // A check with a payment row, even a voided one, was paid once: deleted, its payments would
    // stand on a check that no longer exists and drop out of the payment and void reports.
    const auto sentOrPaid = [&] {
        return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND Printed<>0 UNION ALL "
                                                   "SELECT 1 FROM P_Payment WHERE CheckID=?"),
                                    {checkId, checkId}, kModule, proc);
    };
    if (!sentOrPaid()) {
        // Nothing reached the kitchen: the check goes with everything that only means
        // something with it, its quantities given back and its tables brought in step.
        bool wasOpen = true;
        const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
            if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE id=? AND CheckStatus='O'"), {checkId}, kModule,
                                      proc)) {
                wasOpen = false;
                return false;
            }
            // A line sent (or a payment taken) meanwhile at another workstation makes it a void
            // with a question.
            if (sentOrPaid()) return false;
            if (!rules::SyncVoidQtyByCheckId(checkId, false)) return false;
            return OrderItemsLogic::DeleteCheckRows(checkId, proc);
        });
        auth.End();
        if (!ok) {
            if (!wasOpen)
                l_.CheckNoLongerOpen();
            else
                ui().ShowMsg(bas_common::GetLangText(95004), vbExclamation, QString(), 0);
            return false;
        }
        l_.noItem_ = true;
        return true;
    }
    // The screen voids the open check it shows: one paid at another workstation meanwhile
    // keeps its payment, as a paid check does.
    const auto stillOpen = [&] {
        return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE id=? AND CheckStatus='O'"), {checkId}, kModule,
                                    proc);
    };
    if (!stillOpen()) {
        auth.End();
        l_.CheckNoLongerOpen();
        return false;
    }
    QString question = bas_common::GetLangText(3144);
    question.replace(QStringLiteral("%s1"), l_.Header().CheckSerial);
    if (ui().ShowMsg(question, vbYesNo + vbQuestion, QString(), 0) != vbYes) return false;
    const bool voided = rules::VoidCheckProc(checkId, true, true);
    auth.End();
    if (!voided && !stillOpen()) l_.CheckNoLongerOpen();
    // A voided check has nothing left to send.
    if (voided) l_.unsent_ = false;
    return voided;
}

// ---- guests and customer ----

bool OrderFunctions::ChangeGuestNo()
{
    if (!l_.EntryEnabled()) return false;
    IUserInteraction::NumPadRequest r;
    r.maxLength = 2;
    r.displayPrompt = bas_common::GetLangText(3124);
    QString typed;
    if (!ui().NumPadEntry(r, typed)) return false;
    bool number = false;
    const int guests = typed.trimmed().toInt(&number);
    // The pad refuses these; a number that came another way is refused here the same.
    if (!number || guests < 1 || guests > 99) return false;
    // The charges per guest follow the guests, in the same transaction as the count.
    const bool ok = l_.WriteOnOpenCheck(QStringLiteral("ChangeGuestNo"), [&] {
        return rules::WriteCheckGuests(l_.checkId_, guests, l_.serviceItemId_) == rules::GuestsWrite::Done;
    });
    if (!ok) return false;
    l_.header_.NumOfCovers = QString::number(guests);
    ++l_.headerVersion_;
    l_.RefreshOrderedItems(false);
    return true;
}

void OrderFunctions::EnterCustomer()
{
    const long checkId = l_.checkId_;
    functionHooks().GetCustInfo(checkId);
    const Value name = bas_common::GetSingleValue(
        QStringLiteral("SELECT COALESCE(cust_name,nonmbrcustname) FROM qryCheckCustomer WHERE id=? LIMIT 1"), {checkId}, kModule,
        QStringLiteral("EnterCustomer"));
    l_.header_.CustomerName = name.isNothing() ? QString() : name.toString();
    ++l_.headerVersion_;
}

void OrderFunctions::ManageClosedChecks()
{
    if (!Right("MGTCHECK")) return;
    ManageCheckRequest r;
    r.ShowCRStatusOnly = false;
    r.CashRegisterId = 0;
    r.ShowAllServers = true;
    r.ShowClosedCheck = true;
    r.ShowOpenCheck = false;
    r.OpenCheckEnabled = false;
    functionHooks().ManageCheck(r);
}

// ---- the selected line ----

void OrderFunctions::HoldLine()
{
    const GridRow* row = l_.grid_.Current();
    if (!row) return;
    const long lineId = row->LineId();
    const QString t = row->cells[kColType];
    if (lineId < 1 || !(Is(t, "B") || Is(t, "F") || Is(t, "C")) || LineIsVoid(lineId)) return;
    const double minutes = functionHooks().SelectHoldTime();
    if (minutes != 0) {
        // The kitchen may cancel the line while the hold time is being picked.
        bool cancelled = false;
        if (l_.WriteOnOpenCheck(
                QStringLiteral("HoldLine"),
                [&] {
                    cancelled = LineIsVoid(lineId);
                    return !cancelled && rules::setOrderStatus(0, lineId, static_cast<float>(minutes));
                },
                &cancelled))
            l_.unsent_ = true;
    }
    l_.selectLineId_ = lineId;
    l_.RefreshOrderedItems(false);
}

void OrderFunctions::RushLine()
{
    const GridRow* row = l_.grid_.Current();
    if (!row) return;
    const long lineId = row->LineId();
    const QString t = row->cells[kColType];
    if (lineId < 1 || !(Is(t, "B") || Is(t, "F") || Is(t, "C")) || LineIsVoid(lineId)) return;
    bool cancelled = false;
    if (!l_.WriteOnOpenCheck(
            QStringLiteral("RushLine"),
            [&] {
                cancelled = LineIsVoid(lineId);
                if (cancelled) return false;
                // A line rushed already stays as it is: nothing to write, and nothing failed.
                return rules::HasOrderStatus(1, lineId) || rules::setOrderStatus(1, lineId, 0);
            },
            &cancelled))
        return;
    l_.selectLineId_ = lineId;
    l_.unsent_ = true;
    l_.RefreshOrderedItems(false);
}

void OrderFunctions::KitchenComment()
{
    const GridRow* row = l_.grid_.Current();
    if (!row) return;
    const QString t = row->cells[kColType];
    if (row->LineId() < 1 || !(Is(t, "B") || Is(t, "F") || Is(t, "P") || Is(t, "C"))) return;
    if (!l_.CanChangeLine()) return;
    long picked = 0;
    if (!ui().PickSelection(QStringLiteral("SELECT id,comments FROM qryKitchenComments ORDER BY id"), QString(), picked)) return;
    l_.PutKitchenComments(picked);
}

} // namespace qv::orders
