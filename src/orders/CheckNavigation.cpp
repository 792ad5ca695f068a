// The check header and the moves between checks: the next open check of the table, a further
// check on the table, the register's previous quick-service check, a check picked from a list
// and a fresh quick-service check.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "orders/OrderFunctions.h"
#include "orders/OrderItemsLogic.h"
#include "rules/Checks.h"
#include "rules/Totals.h"

namespace qv::orders {

namespace {

const QString kModule = QStringLiteral("frmOrderItems");

QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }

const QString kHeaderColumns =
    QStringLiteral("SELECT k.id,k.CheckSerial,k.NumberOfGuest,k.TableName,k.cust_name,k.nonmbrcustname,k.service_item_id,"
                   "k.booking_id,k.table_id,k.CheckStatus,k.isCombinedCheck,q.MealPeriodDesc FROM qryCheckCustomer k"
                   " LEFT JOIN qryMealPeriod q ON q.service_item_id=k.service_item_id");

} // namespace

void OrderFunctions::ShowDineCheckInfo(long checkId) { l_.ShowDineCheckInfo(checkId); }

void OrderFunctions::ShowQSCheckInfo(long checkId)
{
    l_.ShowQSCheckInfo(checkId);
    const Value status = bas_common::GetSingleValue(QStringLiteral("SELECT CheckStatus FROM P_Check WHERE id=?"), {checkId},
                                                    kModule, QStringLiteral("ShowQSCheckInfo"));
    if (status.isNothing()) return;
    const QString s = status.toString().toUpper();
    if (s == QLatin1String("C"))
        EnableFunctionButtons(false, true, true);
    else if (s == QLatin1String("V"))
        EnableFunctionButtons(false, true, false);
    else
        EnableFunctionButtons(true, true, true);
}

void OrderFunctions::SyncTablePosition()
{
    // The count and the place of the shown check among the table's open checks, as the
    // database holds them now: another workstation may have opened or closed one meanwhile.
    if (l_.tableId_ < 1) return;
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT COUNT(*),SUM(CASE WHEN b.id<=? THEN 1 ELSE 0 END) FROM P_ResTableCheck a"
                                                 " JOIN P_Check b ON a.CheckId=b.id WHERE b.CheckStatus='O' AND a.table_id=?"),
                                  {l_.checkId_, l_.tableId_}, kModule, QStringLiteral("SyncTablePosition"));
    if (!rs.IsOpen() || rs.eof()) return;
    l_.tableCheckCount_ = static_cast<int>(rs[0].toInt());
    const int pos = static_cast<int>(rs[1].toInt());
    l_.tableCheckPos_ = pos < 1 ? 1 : pos;
}

void OrderFunctions::ShowNextCheck(bool goLast)
{
    const QString proc = QStringLiteral("ShowNextCheck");
    Recordset rs = bas_common::OpenRecordset(
        kHeaderColumns + QStringLiteral(" WHERE k.table_id=? AND k.id>? AND k.CheckStatus='O' ORDER BY k.id ") +
            (goLast ? QStringLiteral("DESC") : QStringLiteral("ASC")) + QStringLiteral(" LIMIT 1"),
        {l_.tableId_, l_.checkId_}, kModule, proc);
    if (rs.IsOpen() && rs.eof()) {
        // Past the last one: the table's first open check.
        l_.tableCheckPos_ = 0;
        rs = bas_common::OpenRecordset(kHeaderColumns +
                                           QStringLiteral(" WHERE k.table_id=? AND k.CheckStatus='O' ORDER BY k.id LIMIT 1"),
                                       {l_.tableId_}, kModule, proc);
    }
    if (rs.IsOpen() && !rs.eof()) {
        l_.checkId_ = static_cast<long>(rs["id"].toInt());
        CheckHeader& h = l_.header_;
        h.CheckSerial = Text(rs["CheckSerial"]);
        l_.checkCombined_ = rs["isCombinedCheck"].toBool();
        h.TableName = l_.TableCaption(l_.checkId_, Text(rs["TableName"]), l_.checkCombined_);
        h.MealPeriod = Text(rs["MealPeriodDesc"]);
        h.NumOfCovers = Text(rs["NumberOfGuest"]);
        h.CustomerName = !rs["cust_name"].isNull() ? Text(rs["cust_name"]) : Text(rs["nonmbrcustname"]);
        l_.serviceItemId_ = static_cast<long>(rs["service_item_id"].toInt());
        // An open check it is: the marks of the check shown before do not carry over.
        l_.checkClosed_ = l_.checkVoided_ = false;
        ++l_.headerVersion_;
        SyncTablePosition();
    }
    l_.RefreshOrderedItems(false);
    l_.GetMenuInfo(l_.menuId_);
    // An item chosen for the check shown before (waiting for its modifiers) is not written onto
    // this one, and the buttons carry the prices of this check's meal period, as it is ordered at.
    l_.ResetEntry();
}

void OrderFunctions::NewTableCheck()
{
    long id = 0;
    bool opened = false;
    if (l_.bookingId_ < 1) {
        rules::CheckRecord rec;
        rec.TableId = l_.tableId_;
        rec.MealPeriodId = l_.serviceItemId_;
        opened = rules::CrNewCheck(rec, id, true);
    } else {
        l_.setLineId_ = 0;
        opened = rules::CrNewCheckByRes(l_.bookingId_, id, l_.tableId_);
    }
    // A check that could not be written is said: unsaid, the screen still showing the table's
    // check looked like the new one, and the new party's items went on the old party's check.
    // (A cancelled open-table dialog gives -1 and needs no word.)
    if (!opened && id == 0) ui().ShowMsg(bas_common::GetLangText(95004), vbExclamation, QString(), 0);
    if (!opened || id < 1) return;
    l_.homeCheckId_ = id;
    ++l_.tableCheckCount_;
    ShowNextCheck(true);
    l_.ResetEntry();
}

void OrderFunctions::ShowLastCheck()
{
    const Value id = bas_common::GetSingleValue(
        QStringLiteral("SELECT id FROM P_Check WHERE CashRegisterId=? AND id<? AND CheckType='S' ORDER BY id DESC LIMIT 1"),
        {g().gCashRegisterId, l_.checkId_}, kModule, QStringLiteral("ShowLastCheck"));
    if (id.isNothing() || id.toInt() < 1) return;
    l_.checkId_ = static_cast<long>(id.toInt());
    l_.browsing_ = true;
    ShowQSCheckInfo(l_.checkId_);
    l_.RefreshOrderedItems(false);
    l_.ResetEntry();
}

void OrderFunctions::ListQSChecks()
{
    menu::ListCheckRequest r;
    r.CheckType = QStringLiteral("S");
    r.ShowCR = true;
    r.EnableCloseCheck = r.EnableOpenCheck = r.ShowAllServers = r.ShowClosedChecks = r.ShowOpenedChecks = true;
    r.ShowVoidedChecks = false;
    long picked = 0;
    if (!functionHooks().ListCheck(r, g().gCashRegisterId, picked) || picked < 1) return;
    // Browsing means another check than the home one is shown: the home check picked back from
    // the list ends it, or paying it would return the screen to it, closed, and open no next check.
    l_.browsing_ = picked != l_.homeCheckId_;
    l_.checkId_ = picked;
    funcPage_ = 0;
    RefreshFunctionButtons();
    ShowQSCheckInfo(picked);
    l_.RefreshOrderedItems(false);
    // An item chosen for the check shown before is not written onto the one picked.
    l_.ResetEntry();
}

void OrderFunctions::ListDineChecks()
{
    menu::ListCheckRequest r;
    r.CheckType = QStringLiteral("D");
    r.ShowCR = false;
    r.EnableCloseCheck = r.EnableOpenCheck = true;
    r.ShowAllServers = r.ShowClosedChecks = r.ShowVoidedChecks = false;
    r.ShowOpenedChecks = true;
    long picked = 0;
    if (!functionHooks().ListCheck(r, 0, picked) || picked < 1) return;
    // The check comes with its own table, booking and place among that table's checks, so
    // the next-check and new-check functions work on the table it belongs to, and with its own
    // meal period, whose formula prices its charges: a lunch check picked on the dinner screen
    // had its service charge priced again by the dinner formula on the next item ordered.
    Recordset rs = bas_common::OpenRecordset(kHeaderColumns + QStringLiteral(" WHERE k.id=? ORDER BY k.table_id LIMIT 1"),
                                             {picked}, kModule, QStringLiteral("ListDineChecks"));
    if (!rs.IsOpen() || rs.eof()) return;
    l_.checkId_ = picked;
    if (!rs["table_id"].isNothing()) l_.tableId_ = static_cast<long>(rs["table_id"].toInt());
    l_.bookingId_ = rs["booking_id"].isNothing() ? -1 : static_cast<long>(rs["booking_id"].toInt());
    l_.serviceItemId_ = static_cast<long>(rs["service_item_id"].toInt());
    ShowDineCheckInfo(picked);
    SyncTablePosition();
    l_.RefreshOrderedItems(false);
    // An item chosen for the check shown before is not written onto the one picked; the
    // buttons show the prices of its meal period, as they are ordered at.
    l_.ResetEntry();
}

bool OrderFunctions::StartNewQSCheck()
{
    const bool opened = l_.OpenNewQSCheck();
    l_.settled_ = true;
    if (opened)
        EnableFunctionButtons(true, true, true);
    else
        NoNewCheck();
    l_.RefreshOrderedItems(false);
    l_.ResetEntry();
    return opened;
}

void OrderFunctions::NoNewCheck()
{
    EnableFunctionButtons(false, false, false);
    for (auto& b : buttons_) b.enabled = b.functionNo == kFnExit;
    ++version_;
}

void OrderFunctions::ShowHomeCheck()
{
    l_.ShowHomeCheck();
    if (l_.Mode() == kModeQuickService) EnableFunctionButtons(true, true, true);
    if (l_.Mode() == kModeTable || l_.Mode() == kModeFromBill) SyncTablePosition();
    // An item chosen while the earlier check was shown is not written onto the home check.
    l_.ResetEntry();
}

} // namespace qv::orders
