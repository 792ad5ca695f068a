#include "orders/OrderProcOptionLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "menu/CommonRoutines.h"
#include "orders/DesignHooks.h"
#include "orders/OrderGrid.h"
#include "rules/Totals.h"

namespace qv::orders {

namespace {
using modSQLConv::SQLFalse;
using modSQLConv::SQLTrue;
const QString kModule = QStringLiteral("frmOrderProcOption");
} // namespace

OrderProcOptionLogic::OrderProcOptionLogic(long tableId, long tableStatus, bool isBlockDate, std::function<bool(bool)> blockTable,
                                           std::function<void()> requery)
    : tableId_(tableId), tableStatus_(tableStatus), isBlockDate_(isBlockDate), blockTable_(std::move(blockTable)),
      requery_(std::move(requery))
{}

bool OrderProcOptionLogic::IsFull() const
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Tables WHERE id=? AND isFull<>0"), {tableId_}, kModule,
                                QStringLiteral("SetFull"));
}

void OrderProcOptionLogic::Load()
{
    view_.FullVisible = g().gAllowTableSharing;
    if (view_.FullVisible) view_.FullCaption = bas_common::GetLangText(IsFull() ? 4357 : 4356);
    if (tableStatus_ == 0 || tableStatus_ == 1 || isBlockDate_) {
        view_.LockEnabled = true;
        SetLockCaption();
    } else {
        view_.LockEnabled = false;
        view_.LockCaption = bas_common::GetLangText(3022);
    }
    view_.CheckOptionsEnabled = tableStatus_ == 4 || tableStatus_ == 5;
}

void OrderProcOptionLogic::SetLockCaption()
{
    view_.LockCaption = bas_common::GetLangText(tableStatus_ != 1 && !isBlockDate_ ? 3022 : 3023);
}

void OrderProcOptionLogic::LockClicked()
{
    if (!view_.LockEnabled) return;
    // The caption follows what the floor plan wrote: a refused right, a cancelled window or a
    // failed write leaves the table as it was.
    if (!blockTable_) return;
    if (tableStatus_ != 1 && !isBlockDate_) {
        if (!blockTable_(true)) return;
        isBlockDate_ = true;
    } else {
        if (!blockTable_(false)) return;
        tableStatus_ = 0;
        isBlockDate_ = false;
    }
    SetLockCaption();
}

bool OrderProcOptionLogic::FullClicked()
{
    if (!view_.FullVisible) return false;
    // The table screen's own full button asks this right; so does this panel.
    CommonRoutines::AuthorisedAction right(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("SETTABFULL"), true,
                                           true);
    if (!right) return false;
    const bool full = IsFull();
    const bool ok = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Tables SET isFull=") + (full ? SQLFalse() : SQLTrue()) +
                                             QStringLiteral(",&s1 WHERE id=?"),
                                         {tableId_}, kModule, QStringLiteral("SetFull"))
                        .ok();
    // The caption shows what the table holds now, also when the write failed.
    view_.FullCaption = bas_common::GetLangText(IsFull() ? 4357 : 4356);
    if (ok && requery_) requery_();
    return ok;
}

long OrderProcOptionLogic::GetCheckId()
{
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT a.CheckId FROM P_ResTableCheck a JOIN P_Check b ON a.CheckId=b.id"
                                                 " WHERE a.table_id=? AND b.CheckStatus='O' ORDER BY a.CheckId"),
                                  {tableId_}, kModule, QStringLiteral("getCheckId"));
    if (!rs.IsOpen()) return 0;
    if (rs.Rows().empty()) {
        ui().ShowMsg(bas_common::GetLangText(3646), vbExclamation, QString(), 0);
        return 0;
    }
    if (rs.Rows().size() == 1) return static_cast<long>(rs.Rows()[0][0].toInt());
    return designHooks().SelectCheck(tableId_);
}

bool OrderProcOptionLogic::CustomerClicked()
{
    const long checkId = GetCheckId();
    if (checkId < 1) return false;
    designHooks().GetCustInfo(checkId);
    return true;
}

bool OrderProcOptionLogic::GuestsClicked()
{
    const long checkId = GetCheckId();
    if (checkId < 1) return false;
    // The order screen asks this right before it changes the guests; so does this panel.
    CommonRoutines::AuthorisedAction right(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("CHGGUESTNO"), true,
                                           true);
    if (!right) return false;
    IUserInteraction::NumPadRequest pad;
    pad.maxLength = 2;
    pad.displayPrompt = bas_common::GetLangText(3124);
    QString entered;
    if (!ui().NumPadEntry(pad, entered)) return false;
    bool okNum = false;
    const int guests = entered.trimmed().toInt(&okNum);
    if (!okNum || guests < 1) return false;
    // The charges per guest follow the guests, in the same transaction as the count.
    const rules::GuestsWrite written = rules::WriteCheckGuests(checkId, guests);
    const bool closedMeanwhile = written == rules::GuestsWrite::NotOpen;
    const bool stored = written == rules::GuestsWrite::Done;
    // Told after the rollback, so no box waits while the write lock is held.
    if (closedMeanwhile) ui().ShowMsg(bas_common::GetLangText(95001), vbExclamation, QString(), 0);
    return stored;
}

} // namespace qv::orders
