#include "kitchen/ManageOrderLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/KitchenListLogic.h"
#include "kitchen/KitchenTexts.h"
#include "menu/CommonRoutines.h"
#include "printing/PrintRoutines.h"
#include "rules/CheckLines.h"
#include "rules/KitchenProgress.h"
#include "rules/OrderTickets.h"
#include "rules/Stock.h"
#include "rules/Totals.h"

#include <functional>
#include <utility>
#include <vector>

namespace qv::kitchen {

namespace {

const QString kModule = QStringLiteral("frmManageOrder");

bool Is(const QString& text, const char* code) { return text.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }

QString StoredTime(const Value& v)
{
    return v.isNothing() ? QString() : v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TimeOfDay(const QString& stored)
{
    const QDateTime t = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? ShowTime(t) : QString();
}

double Num(const TrackRow& r, int col) { return r.cells[col].toDouble(); }

// The line must still be as the list showed it (check, status, cancel mark, quantities): another
// workstation may have readied, served, cancelled or changed it since the list was read, or moved
// it to another check (a split, or checks combined), whose totals the action would not price
// again. The list shows four decimals: a quantity stored with more (a line split many ways, 1/32)
// differs from what was shown by up to half the last one, and is still the line as shown.
bool LineAsShown(const TrackRow& r, const QString& proc, bool checkOpen)
{
    QString sql = QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE id=? AND CheckId=? AND COALESCE(OrderItemStatus,'')=?"
                                 " AND COALESCE(CAST(VoidReasonId AS TEXT),'N')=?");
    Params p{r.LineId(), r.CheckId(), r.cells[TrackCol::Status], r.cells[TrackCol::VoidReason]};
    if (checkOpen)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM P_Check c WHERE c.id=P_CheckDtls.CheckId AND c.CheckStatus='O')");
    if (!r.cells[TrackCol::Quantity].isEmpty()) {
        sql += QStringLiteral(" AND ABS(Quantity-?)<0.000051");
        p.emplace_back(Num(r, TrackCol::Quantity));
    }
    if (!r.cells[TrackCol::ServedQty].isEmpty()) {
        sql += QStringLiteral(" AND ABS(TotalServedQuantity-?)<0.000051");
        p.emplace_back(Num(r, TrackCol::ServedQty));
    }
    if (!r.cells[TrackCol::ReadyQty].isEmpty()) {
        sql += QStringLiteral(" AND ABS(TotalReadyQuantity-TotalServedQuantity-?)<0.000051");
        p.emplace_back(Num(r, TrackCol::ReadyQty));
    }
    return bas_common::RecFound(sql, p, kModule, proc);
}

using Result = ManageOrderLogic::Result;

// One action's writes: all or none, and only on a line still as shown (with checkOpen, also
// only while its check is still open, as the list showed it: an action that changes what the
// check costs must not rewrite the totals of a check settled or voided elsewhere meanwhile, and
// a note for the kitchen on a settled check would never be sent, as the print pass and the
// kitchen list take open checks only).
Result Write(const TrackRow& line, const QString& proc, const std::function<bool()>& work, bool checkOpen = true)
{
    bool stale = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        if (!LineAsShown(line, proc, checkOpen)) {
            stale = true;
            return false;
        }
        return work();
    });
    if (stale) {
        ui().ShowMsg(bas_common::GetLangText(kTextLineChanged), vbExclamation, QString(), 0);
        return Result::Stale;
    }
    return ok ? Result::Done : Result::Failed;
}

bool Save(const QString& sql, const Params& p, const QString& proc) { return modDBRtn::SaveRecord(sql, p, kModule, proc).ok(); }

// Marks the rows for the order-status pass. A row the kitchen never had (unprinted, no change
// waiting) carries no change for it and stays as it was: it goes on the next kitchen ticket
// as it now stands, and a restore or a release can tell a marked row as one the kitchen has.
bool MarkForKitchen(const rules::ChangeMark& m, const QString& proc)
{
    QString where;
    Params p;
    if (m.scope == rules::ChangeMark::Scope::WholeCheck) {
        where = QStringLiteral("CheckId=? AND ItemType<>'X'");
        p = {m.id};
    } else {
        where = rules::LineWithDependantsWhere();
        p = rules::LineWithDependantsParams(m.id);
    }
    // The rows the mark will touch, of those the kitchen never had.
    if (!m.includeVoid) where += QStringLiteral(" AND OrderItemStatus<>'V'");
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CheckDtls WHERE ") + where +
                                                 QStringLiteral(" AND Printed=0 AND StatusChanged=0"),
                                             p, kModule, proc);
    if (!rs.IsOpen()) return false;
    QStringList marks;
    Params unsent;
    for (const auto& r : rs.Rows()) {
        marks << QStringLiteral("?");
        unsent.push_back(r[0]);
    }
    if (!rules::MarkChanged(m, kModule, proc).ok()) return false;
    if (unsent.empty()) return true;
    return Save(QStringLiteral("UPDATE P_CheckDtls SET StatusChanged=") + modSQLConv::SQLFalse() +
                    QStringLiteral(",&s1 WHERE id IN (") + marks.join(u',') + u')',
                unsent, proc);
}

bool Mark(long id, rules::RequestAction action, const QString& proc, QString extraSets = QString(), Params extraParams = {},
          bool onlyUnchanged = false)
{
    rules::ChangeMark m;
    m.id = id;
    m.action = action;
    m.extraSets = std::move(extraSets);
    m.extraParams = std::move(extraParams);
    m.onlyUnchanged = onlyUnchanged;
    return MarkForKitchen(m, proc);
}

// A marked row had reached the kitchen (see MarkForKitchen): when its change is taken back
// before the kitchen saw it, the row is printed again, so no kitchen ticket repeats it.
QString PrintedBack()
{
    return QStringLiteral("Printed=CASE WHEN StatusChanged<>0 THEN ") + modSQLConv::SQLTrue() +
           QStringLiteral(" ELSE Printed END");
}

// The sold items among a line and its dependants that match the condition. Each has its own
// restricted count: a set's components are counted apart from the set, so a cancel or restore
// of the set gives back or counts again every one of them, not the set line alone.
bool SyncVoidQtyOfLines(long id, const QString& cond, bool countAgain, const QString& proc)
{
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CheckDtls WHERE ") + rules::LineWithDependantsWhere() +
                                      QStringLiteral(" AND ItemType IN ('B','F','C') AND ") + cond,
                                  rules::LineWithDependantsParams(id), kModule, proc);
    if (!rs.IsOpen()) return false;
    for (const auto& r : rs.Rows())
        if (!rules::SyncVoidQtyByChkDtlid(static_cast<long>(r[0].toInt()), countAgain)) return false;
    return true;
}

// An item discount is priced over its line with all that hangs under it, so a set's discount
// moves when one of its items is cancelled, restored or changed.
bool RefreshDiscountsAbove(long id, const QString& proc)
{
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT ParentId,SubParentId FROM P_CheckDtls WHERE id=?"), {id}, kModule, proc);
    if (!rs.IsOpen() || rs.eof()) return false;
    for (int i = 0; i < 2; ++i) {
        const long above = static_cast<long>(rs[i].toInt());
        if (above > 0 && above != id && !rules::RefreshItemDiscount(above)) return false;
    }
    return true;
}

// A cancelled line is off the order until it is restored: a status written to it would bring it
// back without its restricted count and into the check's total, and a quantity or a serve
// would count stock for a line nobody gets.
bool Cancelled(const TrackRow& line) { return Is(line.cells[TrackCol::Status], "V"); }

// Food of a line waits at the pass or was served, in full or in part: a part served leaves
// nothing waiting, and the portions eaten stay on the bill.
QString FoodWaitingOrServed()
{
    return QStringLiteral("(ToServeQuantity>0 OR OrderItemStatus='S' OR (TotalServedQuantity>0 AND OrderItemStatus<>'V'))");
}

bool PickVoidReason(long& reason)
{
    return ui().PickSelection(QStringLiteral("SELECT id,VoidReason FROM p_VoidReason WHERE rec_status='A' ORDER BY id"),
                              bas_common::GetLangText(3990), reason);
}

} // namespace

// ---- calculators ----

FunctionButtons SetFunctionButtons(const TrackRow& row)
{
    FunctionButtons b;
    if (row.Blank() || row.LineId() == 0) return b; // nothing to act on
    b.enabled.fill(true);
    const QString& type = row.cells[TrackCol::ItemType];
    const QString& status = row.cells[TrackCol::Status];
    if (row.cells[TrackCol::CancelPrinted] == QLatin1String("Y") || Is(status, "S") || Is(type, "I") || Is(type, "P")) {
        b.enabled.fill(false);
    } else if (Is(type, "C")) {
        for (int i : {kServe, kHoldItem, kRush, kHoldOrder, kRelease}) b.enabled[i] = false;
    } else {
        b.cancelCaption = Is(status, "V") ? kTextRestoreItem : kTextCancelItem;
    }
    b.enabled[kRemoveComment] = !Is(status, "V") && Is(row.cells[TrackCol::InstructionType], "K");
    b.enabled[kBlank] = false; // it has no function
    return b;
}

QString KitchenStatusText(const TrackRow& row)
{
    if (row.Blank()) return QString();
    if (row.cells[TrackCol::Prepared] == QLatin1String("True"))
        return bas_common::GetLangText(kTextStatusPrepared) + u' ' + TimeOfDay(row.cells[TrackCol::PreparedTime]);
    if (row.cells[TrackCol::ReadyMark] == QLatin1String("Y"))
        return bas_common::GetLangText(kTextStatusReady) + u' ' + TimeOfDay(row.cells[TrackCol::ReadyTime]);
    if (row.cells[TrackCol::ServedMark] == QLatin1String("Y"))
        return bas_common::GetLangText(kTextStatusServed) + u' ' + TimeOfDay(row.cells[TrackCol::ServedTime]);
    return QString();
}

QString FunctionIcon(int index)
{
    static const char* const icons[] = {"CANCELITEM", "CANCELORDER",    "REMINDORDER", "HOLDITEM",  "HOLDORDER", "BELL",
                                        "COMMENTS",   "CANCELCOMMENTS", "RUSHORDER",   "CHANGEQTY", "DINEIN"};
    return index >= 0 && index < kBlank ? QString::fromLatin1(icons[index]) : QString();
}

long FunctionCaption(int index)
{
    static const long texts[] = {kTextCancelItem, kTextCancelOrder,   kTextRemind, kTextHoldItem,  kTextHoldOrder, kTextRelease,
                                 kTextAddComment, kTextRemoveComment, kTextRush,   kTextChangeQty, kTextServe};
    return index >= 0 && index < kBlank ? texts[index] : 0;
}

bool PrintPassAfter(int index) { return index >= 0 && index < kBlank && index != kRemoveComment && index != kServe; }

// ---- the list ----

const std::vector<TrackRow>& ManageOrderLogic::RefreshList(const QDateTime& now)
{
    const long keep = selected_ >= 0 && selected_ < static_cast<int>(rows_.size()) ? rows_[selected_].LineId() : 0;
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN d.ItemType='X' THEN 99998 WHEN d.ItemType IN ('Z','S') THEN 99999"
        " ELSE COALESCE(NULLIF(d.ParentId,0),d.id) END AS PId,"
        " CASE WHEN d.ItemType='I' THEN d.SubParentId+0.5 ELSE d.id END AS Seq,"
        " c.CheckSerial,d.Printed,d.id,d.OrderedTime,d.Quantity,d.TotalServedQuantity,d.ToServeQuantity,"
        " d.TotalReadyQuantity,d.ItemName,d.ItemType,d.itemLevel,d.OrderItemStatus,d.VoidReasonId,d.StatusChanged,"
        " d.CancelPrinted,d.ParentId,f.cooktime AS CookTime,d.InstructionType,d.IsPrepared,d.PreparedTime,d.ReadyTime,"
        " d.ServedTime,c.id AS CheckId,c.service_item_id,e.EmployeeName AS Server,d.ItemId"
        " FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id"
        " LEFT JOIN P_FoodItem f ON f.id=d.ItemId LEFT JOIN P_FoodCategory g ON g.id=f.CategoryId"
        " LEFT JOIN P_Employee e ON e.EmployeeId=d.EmployeeId"
        " WHERE c.id IN (SELECT CheckId FROM P_ResTableCheck WHERE table_id=?) AND c.CheckStatus='O'"
        " AND d.ItemType IN ('B','F','C','I','P') AND NOT (d.OrderItemStatus='V' AND d.CancelPrinted<>0)"
        " ORDER BY c.id,1,2,c.CheckSerial,g.DefaultServeSequence,d.id");
    Recordset rs = bas_common::OpenRecordset(sql, {tableId_}, kModule, QStringLiteral("RefreshList"));
    rows_.clear();
    for (const auto& r : rs.Rows()) {
        auto col = [&](const char* name) -> const Value& { return r[rs.FieldIndex(QString::fromLatin1(name))]; };
        TrackRow row;
        auto& c = row.cells;
        const QString type = col("ItemType").toString().toUpper();
        const QString status = col("OrderItemStatus").toString();
        const double qty = col("Quantity").toDouble();
        const bool item = type == QLatin1String("B") || type == QLatin1String("F");
        c[TrackCol::LineId] = col("id").toString();
        c[TrackCol::CheckSerial] = col("CheckSerial").toString();
        c[TrackCol::ItemType] = type;
        if (item && qty > 0) {
            c[TrackCol::Quantity] = FormatQty(qty);
            c[TrackCol::ReadyQty] = FormatQty(col("TotalReadyQuantity").toDouble() - col("TotalServedQuantity").toDouble());
            c[TrackCol::ServedQty] = FormatQty(col("TotalServedQuantity").toDouble());
        } else if (type == QLatin1String("C")) {
            c[TrackCol::Quantity] = FormatQty(qty);
        }
        c[TrackCol::ItemText] = QString(4 * static_cast<int>(col("itemLevel").toDouble()), u' ') +
                                (type == QLatin1String("P") ? QStringLiteral("*") : QString()) + col("ItemName").toString();
        if ((item || type == QLatin1String("C")) && !Is(status, "S") && !col("OrderedTime").isNothing())
            c[TrackCol::Minutes] = QString::number(MinutesBetween(col("OrderedTime").toDateTime(), now));
        c[TrackCol::CookTime] = col("CookTime").isNothing() ? QString() : FormatQty(col("CookTime").toDouble());
        c[TrackCol::VoidReason] = col("VoidReasonId").isNothing() ? QStringLiteral("N") : col("VoidReasonId").toString();
        c[TrackCol::Status] = status;
        c[TrackCol::Changed] = col("StatusChanged").toBool() ? QStringLiteral("Y") : QStringLiteral("N");
        c[TrackCol::CancelPrinted] = col("CancelPrinted").toBool() ? QStringLiteral("Y") : QStringLiteral("N");
        c[TrackCol::ParentId] = col("ParentId").isNothing() ? QString() : col("ParentId").toString();
        c[TrackCol::InstructionType] = col("InstructionType").toString();
        c[TrackCol::Prepared] = col("IsPrepared").toBool() ? QStringLiteral("True") : QStringLiteral("False");
        c[TrackCol::PreparedTime] = StoredTime(col("PreparedTime"));
        c[TrackCol::ReadyTime] = StoredTime(col("ReadyTime"));
        c[TrackCol::ServedTime] = StoredTime(col("ServedTime"));
        c[TrackCol::Server] = col("Server").toString();
        c[TrackCol::CheckId] = col("CheckId").toString();
        c[TrackCol::MealPeriodId] = QString::number(col("service_item_id").toInt());
        c[TrackCol::Printed] = col("Printed").toBool() ? QStringLiteral("True") : QStringLiteral("False");
        c[TrackCol::ItemId] = col("ItemId").isNothing() ? QStringLiteral("-1") : col("ItemId").toString();
        row.bold = item || type == QLatin1String("C");
        if (Is(status, "V")) {
            row.struck = true;
        } else if (Is(status, "S")) {
            row.colour = RowColour::Served;
            c[TrackCol::ServedMark] = QStringLiteral("Y");
        } else if (type != QLatin1String("I") && col("ToServeQuantity").toDouble() > 0) {
            row.colour = RowColour::Ready;
            c[TrackCol::ReadyMark] = QStringLiteral("Y");
        } else if (col("IsPrepared").toBool()) {
            row.colour = RowColour::Preparing;
        }
        rows_.push_back(std::move(row));
    }
    if (rows_.empty()) rows_.emplace_back(); // one blank row
    selected_ = 0;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (keep != 0 && rows_[i].LineId() == keep) selected_ = i;
    if (topRow_ >= static_cast<int>(rows_.size())) topRow_ = 0;
    rows_[selected_].cells[TrackCol::Marker] = QStringLiteral("-->>");
    return rows_;
}

void ManageOrderLogic::Select(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (selected_ >= 0 && selected_ < static_cast<int>(rows_.size())) rows_[selected_].cells[TrackCol::Marker].clear();
    selected_ = row;
    rows_[selected_].cells[TrackCol::Marker] = QStringLiteral("-->>");
}

TrackRow ManageOrderLogic::Current() const
{
    return selected_ >= 0 && selected_ < static_cast<int>(rows_.size()) ? rows_[selected_] : TrackRow();
}

bool ManageOrderLogic::CanClose() const
{
    for (const auto& r : rows_)
        if (r.cells[TrackCol::Changed] == QLatin1String("Y")) {
            ui().ShowMsg(bas_common::GetLangText(kTextChangesWaiting), vbInformation, QString(), 0);
            return false;
        }
    return true;
}

ManageOrderLogic::Result ManageOrderLogic::RunFunction(int index, const TrackRow& line)
{
    if (index < 0 || index >= kBlank || !SetFunctionButtons(line).enabled[static_cast<size_t>(index)]) return Result::Nothing;
    switch (index) {
    case kCancelItem: return CancelOrderItem(line);
    case kCancelOrder: return CancelWholeOrder(line);
    case kRemind: return RemindOrder(line);
    case kHoldItem: return HoldItem(line);
    case kHoldOrder: return HoldAllItems(line);
    case kRelease: return ReleaseHold(line);
    case kAddComment: return ChooseKitchenComment(line);
    case kRemoveComment: return RemoveKitchenComment(line);
    case kRush: return SetOrdStatus(1, line, 0);
    case kChangeQty: return ChangeQuantity(line);
    case kServe: return SetServe(line);
    }
    return Result::Nothing;
}

// ---- the actions ----

ManageOrderLogic::Result ManageOrderLogic::CancelOrderItem(const TrackRow& line)
{
    const QString proc = QStringLiteral("CancelOrderItem");
    const long id = line.LineId();
    const long checkId = line.CheckId();
    const long mealPeriod = line.cells[TrackCol::MealPeriodId].toLong();
    if (id == 0) return Result::Nothing;
    // Cancelling a line, and taking a cancellation back, need the right a whole order's
    // cancellation needs.
    CommonRoutines::AuthorisedAction auth(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("VOIDCHECK"), true,
                                          true);
    if (!auth) return Result::Refused;
    const auto& s = g();
    if (line.cells[TrackCol::VoidReason] == QLatin1String("N")) {
        const QString food =
            QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE (id=? OR ParentId=? OR SubParentId=?) AND ") + FoodWaitingOrServed();
        if (bas_common::RecFound(food, rules::LineWithDependantsParams(id), kModule, proc)) {
            ui().ShowMsg(bas_common::GetLangText(kTextLineHasFood), vbExclamation, QString(), 0);
            return Result::Refused;
        }
        long reason = 0;
        if (!PickVoidReason(reason)) return Result::Cancelled;
        // Rows already void keep their own void date, employee and reason, and gave their
        // restricted quantity back when they were voided; the rows voided now give theirs back
        // in the same transaction as the void itself.
        bool hasFood = false;
        const Result result = Write(
            line, proc,
            [&] {
                // Asked again under the write lock: the kitchen may have readied a set's item while
                // the reasons were on screen, and the shown line does not tell of its contents.
                if (bas_common::RecFound(food, rules::LineWithDependantsParams(id), kModule, proc)) {
                    hasFood = true;
                    return false;
                }
                return SyncVoidQtyOfLines(id, QStringLiteral("OrderItemStatus<>'V'"), false, proc) &&
                       Mark(id, rules::RequestAction::CancelItem, proc,
                            QStringLiteral("OrderItemStatus='V',VoidDate=") + modSQLConv::SQLNow() +
                                QStringLiteral(",VoidBy=?,VoidReasonId=?"),
                            {s.gLoginEmployeeId, reason}) &&
                       RefreshDiscountsAbove(id, proc) && rules::WriteCheckTotals(checkId, mealPeriod) &&
                       rules::MarkOrderProcessed(checkId, kModule, proc).ok();
            },
            true);
        if (hasFood) {
            ui().ShowMsg(bas_common::GetLangText(kTextLineHasFood), vbExclamation, QString(), 0);
            return Result::Refused;
        }
        return result;
    }
    // Restore: the cancellation never reached the kitchen, so nothing waits to be printed. A
    // check voided or closed elsewhere meanwhile keeps the line cancelled: brought back on a
    // void check, a later reversal of the void would leave the check's totals short of it.
    return Write(
        line, proc,
        [&] {
            return SyncVoidQtyOfLines(id, QStringLiteral("OrderItemStatus='V' AND CancelPrinted=0"), true, proc) &&
                   Save(QStringLiteral("UPDATE P_CheckDtls SET OrderItemStatus='N',VoidReasonId=NULL,") + PrintedBack() +
                            QStringLiteral(",StatusChanged=") + modSQLConv::SQLFalse() +
                            QStringLiteral(",RequestAction=NULL,&s1 WHERE ") + rules::LineWithDependantsWhere() +
                            QStringLiteral(" AND OrderItemStatus='V' AND CancelPrinted=0"),
                        rules::LineWithDependantsParams(id), proc) &&
                   RefreshDiscountsAbove(id, proc) && rules::WriteCheckTotals(checkId, mealPeriod);
        },
        true);
}

ManageOrderLogic::Result ManageOrderLogic::CancelWholeOrder(const TrackRow& line)
{
    const QString proc = QStringLiteral("CancelWholeOrder");
    const long checkId = line.CheckId();
    const long mealPeriod = line.cells[TrackCol::MealPeriodId].toLong();
    if (checkId == 0) return Result::Nothing;
    CommonRoutines::AuthorisedAction auth(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("VOIDCHECK"), true,
                                          true);
    if (!auth) return Result::Refused;
    const QString food = QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND ") + FoodWaitingOrServed();
    if (bas_common::RecFound(food, {checkId}, kModule, proc)) {
        ui().ShowMsg(bas_common::GetLangText(kTextOrderHasFood), vbExclamation, QString(), 0);
        return Result::Refused;
    }
    long reason = 0;
    if (!PickVoidReason(reason)) return Result::Cancelled;
    const long employee = g().gLoginEmployeeId;
    bool hasFood = false;
    const Result result = Write(
        line, proc,
        [&] {
            // Asked again under the write lock: the kitchen may have readied a line of the order
            // while the reasons were on screen.
            if (bas_common::RecFound(food, {checkId}, kModule, proc)) {
                hasFood = true;
                return false;
            }
            if (!rules::SyncVoidQtyByCheckId(checkId, false)) return false;
            rules::ChangeMark m;
            m.scope = rules::ChangeMark::Scope::WholeCheck;
            m.id = checkId;
            m.action = rules::RequestAction::CancelOrder;
            m.extraSets = QStringLiteral("VoidDate=") + modSQLConv::SQLNow() +
                          QStringLiteral(",VoidBy=?,OrderItemStatus='V',VoidReasonId=?");
            m.extraParams = {employee, reason};
            return MarkForKitchen(m, proc) && rules::WriteCheckTotals(checkId, mealPeriod) &&
                   rules::MarkOrderProcessed(checkId, kModule, proc).ok();
        },
        true);
    if (hasFood) {
        ui().ShowMsg(bas_common::GetLangText(kTextOrderHasFood), vbExclamation, QString(), 0);
        return Result::Refused;
    }
    return result;
}

ManageOrderLogic::Result ManageOrderLogic::RemindOrder(const TrackRow& line)
{
    const QString proc = QStringLiteral("RemindOrder");
    const long id = line.LineId();
    if (id == 0 || Cancelled(line)) return Result::Nothing;
    return Write(line, proc, [&] {
        return Mark(id, rules::RequestAction::Remind, proc, QStringLiteral("RemindOrderCount=RemindOrderCount+1"), {}, true) &&
               rules::setOrderStatus(5, id, 0) && Mark(id, rules::RequestAction::Remind, proc);
    });
}

ManageOrderLogic::Result ManageOrderLogic::SetOrdStatus(int code, const TrackRow& line, double holdMinutes)
{
    const QString proc = QStringLiteral("SetOrdStatus");
    const long id = line.LineId();
    if (id == 0 || Cancelled(line)) return Result::Nothing;
    const auto action = code == 5 ? rules::RequestAction::Remind : rules::RequestAction::StatusChange;
    return Write(line, proc, [&] {
        // A note of that kind already there leaves a rush or a release as it is; the line is
        // flagged for a new ticket all the same. A hold or a reminder always writes its note on
        // a line it may act on, so there a refusal is a failed write, not a note already there.
        const bool noted = rules::setOrderStatus(code, id, static_cast<float>(holdMinutes));
        if (!noted && (code == 0 || code == 5)) return false;
        return Mark(id, action, proc);
    });
}

ManageOrderLogic::Result ManageOrderLogic::HoldItem(const TrackRow& line)
{
    if (line.LineId() == 0 || Cancelled(line)) return Result::Nothing;
    const double minutes = hooks().AskHoldTime();
    if (minutes == 0) return Result::Cancelled;
    return SetOrdStatus(0, line, minutes);
}

ManageOrderLogic::Result ManageOrderLogic::HoldAllItems(const TrackRow& line)
{
    const QString proc = QStringLiteral("HoldAllItems");
    const long checkId = line.CheckId();
    if (checkId == 0) return Result::Nothing;
    const double minutes = hooks().AskHoldTime();
    if (minutes == 0) return Result::Cancelled;
    return Write(line, proc, [&] {
        // Served and void lines are past holding.
        Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType IN "
                                                                "('B','F','C') AND OrderItemStatus NOT IN ('S','V') ORDER BY id"),
                                                 {checkId}, kModule, proc);
        if (!rs.IsOpen()) return false;
        for (const auto& r : rs.Rows())
            if (!rules::setOrderStatus(0, static_cast<long>(r[0].toInt()), static_cast<float>(minutes))) return false;
        rules::ChangeMark m;
        m.scope = rules::ChangeMark::Scope::WholeCheck;
        m.id = checkId;
        m.action = rules::RequestAction::StatusChange;
        return MarkForKitchen(m, proc);
    });
}

ManageOrderLogic::Result ManageOrderLogic::ReleaseHold(const TrackRow& line)
{
    const QString proc = QStringLiteral("ReleaseHold");
    const long id = line.LineId();
    if (id == 0 || !Is(line.cells[TrackCol::Status], "H")) return Result::Nothing;
    return Write(line, proc, [&] {
        if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I'"
                                                " AND InstructionType='H' AND Printed<>0"),
                                 {id}, kModule, proc)) {
            rules::setOrderStatus(3, id, 0);
            return Mark(id, rules::RequestAction::StatusChange, proc);
        }
        // The kitchen never saw the hold: it goes as if it had not been. The hold replaced any
        // earlier note, so the line is back to normal.
        return modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"),
                                      QStringLiteral("SubParentId=? AND ItemType='I' AND InstructionType='H'"), {id}) == 0 &&
               Save(QStringLiteral("UPDATE P_CheckDtls SET ") + PrintedBack() + QStringLiteral(",StatusChanged=") +
                        modSQLConv::SQLFalse() + QStringLiteral(",OrderItemStatus='N',&s1 WHERE id=?"),
                    {id}, proc) &&
               Save(QStringLiteral("UPDATE P_CheckDtls SET ") + PrintedBack() + QStringLiteral(",StatusChanged=") +
                        modSQLConv::SQLFalse() +
                        QStringLiteral(",&s1 WHERE (ParentId=? OR SubParentId=?) AND ItemType='P'"
                                       " AND StatusChanged<>0 AND OrderItemStatus<>'V'"),
                    {id, id}, proc);
    });
}

ManageOrderLogic::Result ManageOrderLogic::ChooseKitchenComment(const TrackRow& line)
{
    const QString proc = QStringLiteral("PutKitchenComments");
    const long id = line.LineId();
    if (id == 0) return Result::Nothing;
    CommonRoutines::AuthorisedAction auth(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("KITCHEMCMT"), true,
                                          true);
    if (!auth) return Result::Refused;
    long commentId = 0;
    if (!ui().PickSelection(QStringLiteral("SELECT id,comments FROM qryKitchenComments ORDER BY id"),
                            bas_common::GetLangText(kTextAddComment), commentId))
        return Result::Cancelled;
    const Value comment = bas_common::GetSingleValue(QStringLiteral("SELECT comments FROM qryKitchenComments WHERE id=?"),
                                                     {commentId}, kModule, proc);
    if (comment.isNothing()) return Result::Nothing;
    const long parent = line.cells[TrackCol::ParentId].toLong();
    return Write(line, proc, [&] {
        rules::CheckDtlRecord c;
        c.CheckId = line.CheckId();
        c.ItemName = QStringLiteral(" ** ") + comment.toString();
        c.ItemType = QStringLiteral("I");
        c.InstructionType = QStringLiteral("K");
        c.Quantity = 0;
        c.SubParentId = id;
        c.ParentId = Is(line.cells[TrackCol::ItemType], "C") || parent == 0 ? id : parent;
        c.EmployeeId = g().gLoginEmployeeId;
        c.StatusChanged = true;
        return rules::NewCheckDtl(c) > 0 && Mark(id, rules::RequestAction::Comment, proc);
    });
}

ManageOrderLogic::Result ManageOrderLogic::RemoveKitchenComment(const TrackRow& line)
{
    const QString proc = QStringLiteral("RemoveKitchenComment");
    const long id = line.LineId();
    if (id == 0) return Result::Nothing;
    return Write(line, proc, [&] {
        const long commented = static_cast<long>(
            bas_common::GetSingleValue(QStringLiteral("SELECT SubParentId FROM P_CheckDtls WHERE id=? AND InstructionType='K'"),
                                       {id}, kModule, proc)
                .toInt());
        if (modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("id=?"), {id}) != 0) return false;
        // The kitchen learns of the removal on the commented line's next ticket.
        return commented == 0 || Mark(commented, rules::RequestAction::Comment, proc);
    });
}

ManageOrderLogic::Result ManageOrderLogic::ChangeQuantity(const TrackRow& line)
{
    const QString proc = QStringLiteral("ChangeQuantity");
    const long id = line.LineId();
    if (id == 0 || Cancelled(line)) return Result::Nothing;
    CommonRoutines::AuthorisedAction auth(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("CHGQTY"), true, true);
    if (!auth) return Result::Refused;
    const double q = rules::AskQuantity(QString());
    if (q < 0) return Result::Cancelled;
    const double old = line.cells[TrackCol::Quantity].toDouble();
    const double d = q - old;
    const long itemId = line.cells[TrackCol::ItemId].toLong();
    if (d > 0 && !rules::FoodAvailable(itemId, d)) return Result::Refused;
    const bool withContents =
        Is(line.cells[TrackCol::ItemType], "C") &&
        ui().ShowMsg(bas_common::GetLangText(kTextSetContentsToo), vbYesNo | vbQuestion, QString(), 0) == vbYes;
    const long checkId = line.CheckId();
    const long mealPeriod = line.cells[TrackCol::MealPeriodId].toLong();
    bool belowKitchen = false;
    const Result result = Write(
        line, proc,
        [&] {
            // What the kitchen has readied or served of the line (and of the contents that change
            // with it) cannot be ordered away; read under the write lock, so a ready mark made
            // meanwhile counts. Marks in parts add up to a hair above what they show (0.1 and 0.2
            // make 0.30000000000000004), which is not more than the quantity typed.
            const QString where = withContents ? rules::LineWithDependantsWhere() : QStringLiteral("id=?");
            const Params whereParams = withContents ? rules::LineWithDependantsParams(id) : Params{id};
            Params p = whereParams;
            p.emplace_back(q);
            p.emplace_back(q);
            if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE (") + where +
                                         QStringLiteral(") AND OrderItemStatus<>'V' AND (TotalReadyQuantity>?+0.00005 OR "
                                                        "TotalServedQuantity>?+0.00005)"),
                                     p, kModule, proc)) {
                belowKitchen = true;
                return false;
            }
            // Each sold item the change reaches, with the quantity it holds (not the one shown,
            // which a part of a split holds to more decimals): a set's components are counted apart
            // from the set, so each follows its own change.
            std::vector<std::pair<long, double>> counted;
            Recordset rs =
                bas_common::OpenRecordset(QStringLiteral("SELECT ItemId,Quantity FROM P_CheckDtls WHERE (") + where +
                                              QStringLiteral(") AND ItemType IN ('B','F','C') AND OrderItemStatus<>'V'"),
                                          whereParams, kModule, proc);
            if (!rs.IsOpen()) return false;
            for (const auto& r : rs.Rows()) counted.emplace_back(static_cast<long>(r[0].toInt()), r[1].toDouble());
            bool ok;
            if (withContents)
                ok = Mark(id, rules::RequestAction::QuantityChange, proc, QStringLiteral("OldQuantity=Quantity,Quantity=?"), {q});
            else
                // A line the kitchen never had just takes the new quantity onto its first ticket.
                ok = Save(QStringLiteral("UPDATE P_CheckDtls SET StatusChanged=CASE WHEN Printed<>0 OR StatusChanged<>0 THEN ") +
                              modSQLConv::SQLTrue() + QStringLiteral(" ELSE ") + modSQLConv::SQLFalse() +
                              QStringLiteral(" END,Printed=") + modSQLConv::SQLFalse() +
                              QStringLiteral(",OldQuantity=Quantity,Quantity=?,RequestAction=5,&s1 WHERE id=? AND "
                                             "OrderItemStatus<>'V'"),
                          {q, id}, proc);
            if (!ok) return false;
            for (const auto& [item, had] : counted)
                if (!rules::SyncOrderQty(item, q - had)) return false;
            return rules::RefreshItemDiscount(id) && RefreshDiscountsAbove(id, proc) &&
                   rules::WriteCheckTotals(checkId, mealPeriod);
        },
        true);
    if (belowKitchen) {
        ui().ShowMsg(bas_common::GetLangText(kTextBelowKitchenQty), vbExclamation, QString(), 0);
        return Result::Refused;
    }
    return result;
}

ManageOrderLogic::Result ManageOrderLogic::SetServe(const TrackRow& line)
{
    const QString proc = QStringLiteral("SetServe");
    const long id = line.LineId();
    if (id == 0 || Cancelled(line)) return Result::Nothing;
    const auto& s = g();
    const double ordered = line.cells[TrackCol::Quantity].toDouble();
    const double served = line.cells[TrackCol::ServedQty].toDouble();
    double n = 0;
    if (ordered != 1 && !s.gEnableKitchenSystem) {
        IUserInteraction::NumPadRequest req;
        req.displayPrompt = bas_common::GetLangText(kTextServePrompt);
        // The rest as the list shows it, to four decimals: a line of a check split among guests
        // holds a quarter or a third of a portion, and a pad of fewer places could only ever
        // serve it in part.
        req.maxLength = 8;
        req.allowDecimal = true;
        req.maxDecimal = 4;
        req.allowEmpty = false;
        req.allowNegative = false;
        req.password = false;
        QString entered;
        if (!ui().NumPadEntry(req, entered)) return Result::Cancelled;
        n = entered.trimmed().toDouble();
        if (n + served > ordered + 0.00005) {
            ui().ShowMsg(bas_common::GetLangText(kTextTooMuchServed), vbExclamation, QString(), 0);
            return Result::Refused;
        }
    } else {
        n = s.gEnableKitchenSystem ? line.cells[TrackCol::ReadyQty].toDouble() : 1;
    }
    const bool full = n + served >= ordered - 0.00005;
    if (!full && s.gEnableKitchenSystem && n <= 0) {
        ui().ShowMsg(bas_common::GetLangText(kTextNothingReady), vbInformation, QString(), 0);
        return Result::Refused;
    }
    const long checkId = line.CheckId();
    const long itemId = line.cells[TrackCol::ItemId].toLong();
    const auto serve = [&] {
        if (full) {
            if (!Save(QStringLiteral("UPDATE P_CheckDtls SET StatusChanged=") + modSQLConv::SQLFalse() +
                          QStringLiteral(",RequestAction=2,TotalServedQuantity=Quantity,TotalReadyQuantity=Quantity,"
                                         "ToServeQuantity=0,OrderItemStatus='S',ServedTime=") +
                          modSQLConv::SQLNow() + QStringLiteral(",&s1 WHERE id=? AND OrderItemStatus<>'V'"),
                      {id}, proc))
                return false;
            // The set meal is served with its last component.
            const long set =
                static_cast<long>(bas_common::GetSingleValue(
                                      QStringLiteral("SELECT a.id FROM P_CheckDtls a JOIN P_CheckDtls b ON (a.id=b.ParentId OR "
                                                     "a.id=b.SubParentId) WHERE a.ItemType='C' AND a.OrderItemStatus<>'V' "
                                                     "AND b.id=?"),
                                      {id}, kModule, proc)
                                      .toInt());
            if (set != 0 &&
                !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE ItemType IN ('B','F') AND "
                                                     "OrderItemStatus NOT IN ('S','V') AND (ParentId=? OR SubParentId=?)"),
                                      {set, set}, kModule, proc) &&
                !Save(QStringLiteral("UPDATE P_CheckDtls SET StatusChanged=") + modSQLConv::SQLFalse() +
                          QStringLiteral(",OrderItemStatus='S',RequestAction=2,&s1 WHERE id=?"),
                      {set}, proc))
                return false;
        } else if (s.gEnableKitchenSystem) {
            if (!Save(QStringLiteral("UPDATE P_CheckDtls SET TotalServedQuantity=TotalReadyQuantity,ToServeQuantity=0,&s1 "
                                     "WHERE id=? AND OrderItemStatus<>'V'"),
                      {id}, proc))
                return false;
        } else if (!Save(QStringLiteral("UPDATE P_CheckDtls SET TotalServedQuantity=?,&s1 WHERE id=? AND OrderItemStatus<>'V'"),
                         {n + served, id}, proc)) {
            return false;
        }
        if (s.gDepleteInvWhenServe && s.gAutoDepleteInventory && !rules::DepleteServed(id, itemId, n)) return false;
        return rules::MarkOrderProcessed(checkId, kModule, proc).ok();
    };
    // Food is still brought to a table whose check was settled meanwhile.
    return Write(line, proc, serve, false);
}

// ---- the print pass ----

bool ManageOrderLogic::SendPrintTable()
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT c.id FROM P_Check c WHERE c.CheckStatus='O'"
                       " AND c.id IN (SELECT CheckId FROM P_ResTableCheck WHERE table_id=?)"
                       " AND EXISTS (SELECT 1 FROM P_CheckDtls d WHERE d.CheckId=c.id AND (d.StatusChanged<>0 OR"
                       " (d.OrderItemStatus='V' AND d.CancelPrinted=0))) ORDER BY c.id"),
        {tableId_}, kModule, QStringLiteral("cmdSendPrintClick"));
    if (!rs.IsOpen()) return false;
    bool all = true;
    for (const auto& r : rs.Rows()) all = SendPrint(static_cast<long>(r[0].toInt())) && all;
    return all;
}

bool ManageOrderLogic::SendPrint(long checkId)
{
    const QString proc = QStringLiteral("cmdSendPrintClick");
    if (checkId == 0) return false;
    // The lines this pass covers, taken before printing: a change made while the tickets
    // print waits for the next pass.
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CheckDtls WHERE CheckId=? AND (StatusChanged<>0 OR "
                                                            "(OrderItemStatus='V' AND CancelPrinted=0))"),
                                             {checkId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    PrintRoutines::PreviewRequest req;
    req.printName = PrintRoutines::kOrderStatusTickets;
    req.checkId = checkId;
    req.showPrint = true;
    const auto printed = PrintRoutines::PrintOrPreview(req, g().gDinePrintPreviewKitchenTicket);
    // A preview left unprinted or a failed job marks nothing: the changes keep waiting.
    if (printed.failed || !(printed.reachedPrinter || printed.nothingToPrint)) return false;
    if (rs.RecordCount() == 0) return true;
    QStringList marks;
    Params ids;
    for (const auto& r : rs.Rows()) {
        marks << QStringLiteral("?");
        ids.push_back(r[0]);
    }
    const QString in = QStringLiteral(" IN (") + marks.join(u',') + u')';
    return bas_common::RunInTransaction(kModule, proc, [&] {
        return Save(QStringLiteral("UPDATE P_CheckDtls SET StatusChanged=") + modSQLConv::SQLFalse() +
                        QStringLiteral(",Printed=") + modSQLConv::SQLTrue() +
                        QStringLiteral(",&s1 WHERE StatusChanged<>0 AND id") + in,
                    ids, proc) &&
               Save(QStringLiteral("UPDATE P_CheckDtls SET CancelPrinted=") + modSQLConv::SQLTrue() +
                        QStringLiteral(",&s1 WHERE OrderItemStatus='V' AND CancelPrinted=0 AND id") + in,
                    ids, proc);
    });
}

} // namespace qv::kitchen
