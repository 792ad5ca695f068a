#include "orders/OrderItemsLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/Broadcast.h"
#include "orders/OrdersHooks.h"
#include "rules/Checks.h"
#include "rules/TableStatus.h"
#include "rules/Totals.h"

#include <set>

namespace qv::orders {

namespace {

const QString kModule = QStringLiteral("frmOrderItems");
const QString kRegSection = QStringLiteral("frmOrderItems");
const QString kRegEnterCode = QStringLiteral("EnterCode");

void Tell(long textId, int style) { ui().ShowMsg(bas_common::GetLangText(textId), style, QString(), 0); }

QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }

} // namespace

OrderItemsLogic::OrderItemsLogic() { ResetEntryState(); }

void OrderItemsLogic::SetRequest(const OrderScreenRequest& r)
{
    mode_ = r.mode;
    menuId_ = r.menuId;
    checkId_ = r.checkId;
    homeCheckId_ = r.checkId;
    tableId_ = r.tableId;
    serviceItemId_ = r.serviceItemId;
}

bool OrderItemsLogic::EntryEnabled() const { return checkId_ >= 1 && !checkClosed_ && !checkVoided_; }

void OrderItemsLogic::Load()
{
    auto& s = g();
    loaded_ = false;
    // The item-name language is the screen's while it is open and goes back when it closes.
    savedItemDescLang1_ = s.gItemDescLang1;
    s.gItemDescLang1 = true;
    checkClosed_ = false;
    checkVoided_ = false;
    checkCombined_ = false;
    payCaption_ = bas_common::GetLangText(3613);
    combinedCaption_ = bas_common::GetLangText(3852);
    savedLangIndex_ = s.gLangIndex;
    itemNameLang_ = 0;
    if (mode_ != kModeDesign)
        codePadShown_ = registry::GetSetting(s.gExeName, kRegSection, kRegEnterCode, QStringLiteral("False"))
                            .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    catPage_ = 1;
    curCatButton_ = 0;
    catCols_ = 6;
    catRows_ = 3;
    // A size outside the three offered reads as the first.
    switch (s.gOrderMenuSize) {
    case 1: itemCols_ = 7, itemRows_ = 7; break;
    case 2: itemCols_ = 8, itemRows_ = 8; break;
    default: itemCols_ = 6, itemRows_ = 7; break;
    }
    itemButtons_.assign(static_cast<size_t>(ItemButtonCount()), ButtonInfo());
    catButtons_.assign(static_cast<size_t>(kCatButtons), ButtonInfo());

    if (menuId_ == 0)
        menuId_ =
            static_cast<long>(bas_common::GetSingleValue(
                                  QStringLiteral("SELECT id FROM P_OrderMenu WHERE ServiceItemId IS NULL ORDER BY id LIMIT 1"),
                                  {}, kModule, QStringLiteral("Form_Load"))
                                  .toInt());
    unsent_ = false;
    ResetEntryState();
    header_ = CheckHeader();
    tableCheckCount_ = 0;
    if (mode_ == kModeQuickService) registerSessionId_ = hooks().GetCashRegHistId(s.gCashRegisterId);
    GetMenuInfo(menuId_);

    if (mode_ == kModeQuickService) {
        LoadQuickServiceCheck();
    } else if (mode_ == kModeFromBill || mode_ == kModeTable) {
        tableCheckPos_ = 1;
        LoadCheckHeaderFromTable();
    }
    if (checkId_ >= 1 && mode_ != kModeDesign) {
        // The last line is selected by the screen, not chosen by the user: a set meal's member
        // there made that set the target of the next set of its kind, whose members then went
        // into it uncharged.
        RefreshOrderedItems(false);
    }
    RefreshItemCat();
    RefreshButtons();
    if (mode_ != kModeDesign) caption_ = CaptionWithMessage(CommonRoutines::DisplayedBroadcast());
    ++headerVersion_;
    loaded_ = true;
}

void OrderItemsLogic::LoadQuickServiceCheck()
{
    const auto& s = g();
    // The session's newest open quick-service check; one whose meal period is gone is still
    // found, so an unpaid check is never left behind by a fresh one.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT c.id,c.CheckSerial,c.NumberOfGuest,q.MealPeriodDesc FROM P_Check c"
                       " LEFT JOIN qryMealPeriod q ON q.service_item_id=c.service_item_id"
                       " WHERE c.SessionId=? AND c.CheckType='S' AND c.CheckStatus='O' ORDER BY c.id DESC LIMIT 1"),
        {s.gSessionId}, kModule, QStringLiteral("Form_Load"));
    if (rs.IsOpen() && !rs.eof()) {
        checkId_ = static_cast<long>(rs["id"].toInt());
        header_.CheckSerial = Text(rs["CheckSerial"]);
        header_.MealPeriod = Text(rs["MealPeriodDesc"]);
        header_.NumOfCovers = Text(rs["NumberOfGuest"]);
    } else {
        long id = 0;
        if (rules::CreateNewQSCheck(id, qsCheckSerial_, serviceItemId_)) checkId_ = id;
        header_.CheckSerial = qsCheckSerial_;
        header_.MealPeriod = s.gCurrentPeriodName;
    }
    homeCheckId_ = checkId_;
}

void OrderItemsLogic::LoadCheckHeaderFromTable()
{
    // With a check given, its row on the given table; without a table (a check found from a
    // list), the check's own table and booking.
    QString sql = QStringLiteral(
        "SELECT k.id,k.booking_id,k.CheckSerial,k.NumberOfGuest,k.TableName,k.table_id,k.cust_name,k.nonmbrcustname,"
        "k.isCombinedCheck,k.CheckStatus,q.MealPeriodDesc FROM qryCheckCustomer k"
        " LEFT JOIN qryMealPeriod q ON q.service_item_id=k.service_item_id WHERE ");
    Params p;
    if (checkId_ >= 1) {
        sql += QStringLiteral("k.id=?");
        p.emplace_back(checkId_);
        if (tableId_ >= 1) {
            sql += QStringLiteral(" AND k.table_id=?");
            p.emplace_back(tableId_);
        }
    } else {
        sql += QStringLiteral("k.table_id=? AND k.CheckStatus='O'");
        p.emplace_back(tableId_);
    }
    sql += QStringLiteral(" ORDER BY k.id LIMIT 1");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("Form_Load"));
    if (!rs.IsOpen() || rs.eof()) return;
    checkId_ = static_cast<long>(rs["id"].toInt());
    homeCheckId_ = checkId_;
    if (tableId_ < 1) tableId_ = static_cast<long>(rs["table_id"].toInt());
    header_.CheckSerial = Text(rs["CheckSerial"]);
    header_.MealPeriod = Text(rs["MealPeriodDesc"]);
    checkCombined_ = rs["isCombinedCheck"].toBool();
    header_.TableName = TableCaption(checkId_, Text(rs["TableName"]), checkCombined_);
    header_.NumOfCovers = Text(rs["NumberOfGuest"]);
    header_.CustomerName = !rs["cust_name"].isNull() ? Text(rs["cust_name"]) : Text(rs["nonmbrcustname"]);
    bookingId_ = rs["booking_id"].isNothing() ? -1 : static_cast<long>(rs["booking_id"].toInt());
    const QString status = rs["CheckStatus"].toString().toUpper();
    checkClosed_ = status == QLatin1String("C");
    checkVoided_ = status == QLatin1String("V");
    tableCheckCount_ = static_cast<int>(
        bas_common::GetSingleValue(QStringLiteral("SELECT COUNT(*) FROM P_ResTableCheck a JOIN P_Check b ON a.CheckId=b.id"
                                                  " WHERE b.CheckStatus='O' AND a.table_id=?"),
                                   {tableId_}, kModule, QStringLiteral("Form_Load"))
            .toInt());
}

void OrderItemsLogic::Unload()
{
    auto& s = g();
    if (savedLangIndex_ != s.gLangIndex) s.gLangIndex = savedLangIndex_;
    s.gItemDescLang1 = savedItemDescLang1_;
    loaded_ = false;
}

void OrderItemsLogic::GetMenuInfo(long menuId)
{
    const std::array<bool, 7> weekdays = menuInfo_.Weekdays;
    menuInfo_ = MenuInfoRec();
    menuInfo_.Weekdays = weekdays;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM qryMenuService WHERE id=?"), {menuId}, kModule,
                                             QStringLiteral("GetMenuInfo"));
    if (rs.IsOpen() && !rs.eof()) {
        menuId_ = static_cast<long>(rs["id"].toInt());
        menuInfo_.id = menuId_;
        menuInfo_.MenuName = Text(rs["menuname"]);
        menuInfo_.ServiceItemId = static_cast<long>(rs["ServiceItemId"].toInt());
        static const char* const days[] = {"isEveryMon", "isEveryTue", "isEveryWed", "isEveryThu",
                                           "isEveryFri", "isEverySat", "isEverySun"};
        for (int i = 0; i < 7; ++i) menuInfo_.Weekdays[static_cast<size_t>(i)] = rs[days[i]].toBool();
        const auto dateText = [](const Value& v) {
            return v.isNothing() || v.toString().isEmpty() ? QString() : v.toDateTime().date().toString(Qt::ISODate);
        };
        menuInfo_.EffectiveFrom = dateText(rs["EffectiveFrom"]);
        menuInfo_.EffectiveTo = dateText(rs["EffectiveTo"]);
        menuInfo_.MenuStatus = Text(rs["MenuStatus"]);
        menuInfo_.IsDefault = rs["isDefault"].toBool();
        menuInfo_.IsShowPrice = rs["isShowPrice"].toBool();
        const QString category = Text(rs["category_name"]);
        if (!category.isEmpty())
            menuInfo_.MealPeriodText = category + u'-' + Text(rs["service_desc"]) + u'(' + Text(rs["service_item"]) + u')';
    }
    SetMenuCaption();
}

void OrderItemsLogic::SetMenuCaption()
{
    baseCaption_ =
        bas_common::GetLangText(3843) + QStringLiteral(" : ") + menuInfo_.MenuName + QString(7, u' ') + menuInfo_.MealPeriodText;
    caption_ = baseCaption_;
    ++headerVersion_;
}

QString OrderItemsLogic::CaptionWithMessage(const QString& broadcast)
{
    QString text = broadcast;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (!text.isEmpty()) caption_ = baseCaption_ + QStringLiteral(" - ") + text.left(80);
    return caption_;
}

bool OrderItemsLogic::WantsMenuChooser() const { return !checkCombined_ && menuId_ == 0; }

QString OrderItemsLogic::TableCaption(long checkId, const QString& firstTable, bool combined) const
{
    if (!combined) return firstTable;
    // A combined check stands on the tables of the checks it took in: the first is its own,
    // the others follow it, so the server still sees where the party sits.
    QStringList names;
    if (!firstTable.isEmpty()) names << firstTable;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT t.TableName FROM P_ResTableCheck l JOIN P_Tables t ON t.id=l.table_id WHERE l.CheckId=? ORDER BY l.id"),
        {checkId}, kModule, QStringLiteral("TableCaption"));
    for (const auto& row : rs.Rows()) {
        const QString name = Text(row[0]);
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names.isEmpty() ? combinedCaption_ : names.join(QStringLiteral(" + "));
}

bool OrderItemsLogic::ApplyChosenMenu(long menuId)
{
    if (menuId == 0) return false;
    menuId_ = menuId;
    GetMenuInfo(menuId);
    // The entry starts afresh on the menu shown: a steak's modifiers picked before the menu
    // was changed went to the kitchen under the next item ordered.
    ResetEntryState();
    RefreshItemCat();
    RefreshButtons();
    return true;
}

bool OrderItemsLogic::DeleteCheckRows(long checkId, const QString& proc)
{
    // The check goes with everything that only means something with it; its tables are read
    // first, so they show free (or their other checks' state) once it is gone.
    std::set<long> tables;
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT table_id FROM P_ResTableCheck WHERE CheckId=? AND table_id IS NOT NULL"),
                                  {checkId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    for (const auto& row : rs.Rows()) tables.insert(static_cast<long>(row[0].toInt()));
    const QString created = bas_common::GetSingleValue(QStringLiteral("SELECT CheckCreationTime FROM P_Check WHERE id=?"),
                                                       {checkId}, kModule, proc)
                                .toString();
    if (modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtlFormula"),
                               QStringLiteral("CheckDtlId IN (SELECT id FROM P_CheckDtls WHERE CheckId=?)"), {checkId}) != 0)
        return false;
    if (modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("CheckId=?"), {checkId}) != 0) return false;
    if (modDBRtn::DeleteRecord(QStringLiteral("P_ResTableCheck"), QStringLiteral("CheckId=?"), {checkId}) != 0) return false;
    if (modDBRtn::DeleteRecord(QStringLiteral("P_Check"), QStringLiteral("id=?"), {checkId}) != 0) return false;
    // Deleted unpaid, the check leaves its table free unless its seating paid another.
    for (long t : tables)
        if (!rules::SyncTableStatusAfterDelete(t, created)) return false;
    return true;
}

bool OrderItemsLogic::ExitOrderScreen()
{
    const QString proc = QStringLiteral("ExitOrderScreen");
    bool hasLines = true;
    bool voidedElsewhere = false;
    bool closedElsewhere = false;
    if (checkId_ < 1) {
        hasLines = false;
    } else {
        // The test and the delete in one transaction: a line added meanwhile at another
        // workstation keeps the check. A check closed or voided elsewhere is never deleted.
        const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
            // A test that could not be read deletes nothing.
            Recordset rs = bas_common::OpenRecordset(
                QStringLiteral("SELECT (SELECT COUNT(*) FROM P_CheckDtls WHERE CheckId=? AND ItemType<>'X'),"
                               " (SELECT COUNT(*) FROM P_Check WHERE id=? AND CheckStatus='O'),"
                               " (SELECT COUNT(*) FROM P_Check WHERE id=? AND CheckStatus='V'),"
                               " (SELECT COUNT(*) FROM P_Check WHERE id=? AND CheckStatus='C') FROM sdummy"),
                {checkId_, checkId_, checkId_, checkId_}, kModule, proc);
            if (!rs.IsOpen() || rs.eof()) return false;
            hasLines = rs[0].toInt() > 0;
            voidedElsewhere = rs[2].toInt() > 0;
            closedElsewhere = rs[3].toInt() > 0;
            if (hasLines || rs[1].toInt() == 0) return true;
            return DeleteCheckRows(checkId_, proc);
        });
        if (!ok) {
            Tell(95004, vbExclamation);
            return false;
        }
    }
    if (!hasLines) {
        noItem_ = true;
    } else {
        noItem_ = false;
        // Nor is a quick-service check voided or paid elsewhere waiting for its payment: paid at
        // another workstation, the screen asked for a payment it could never take. (An earlier
        // check shown closed says nothing of the home check's payment.)
        if (mode_ == kModeQuickService && (voidedElsewhere || (closedElsewhere && checkId_ == homeCheckId_))) settled_ = true;
        if (mode_ == kModeQuickService && !settled_) {
            Tell(3142, vbInformation);
            return false;
        }
        // A check voided at another workstation has nothing left for the kitchen: its unsent
        // lines would keep the server on it until an order list was printed for a void check.
        if (voidedElsewhere) unsent_ = false;
        if (unsent_) {
            Tell(3140, vbInformation);
            return false;
        }
    }
    registry::SaveSetting(g().gExeName, kRegSection, kRegEnterCode,
                          codePadShown_ ? QStringLiteral("True") : QStringLiteral("False"));
    return true;
}

void OrderItemsLogic::ShowHomeCheck()
{
    checkId_ = homeCheckId_;
    browsing_ = false;
    if (mode_ == kModeQuickService)
        ShowQSCheckInfo(checkId_);
    else
        ShowDineCheckInfo(checkId_);
    RefreshOrderedItems(false);
}

bool OrderItemsLogic::OpenNewQSCheck()
{
    browsing_ = false;
    long id = 0;
    QString serial;
    if (!rules::CreateNewQSCheck(id, serial, serviceItemId_)) {
        // The check just paid or voided stays shown, read again so it takes no entry.
        if (checkId_ >= 1) ShowQSCheckInfo(checkId_);
        if (!checkVoided_) checkClosed_ = true; // entry off until the screen opens again
        Tell(37000, vbExclamation);
        return false;
    }
    checkId_ = id;
    qsCheckSerial_ = serial;
    header_.CheckSerial = serial;
    homeCheckId_ = id;
    checkClosed_ = checkVoided_ = false;
    ++headerVersion_;
    return true;
}

void OrderItemsLogic::ShowQSCheckInfo(long checkId)
{
    header_.CheckSerial.clear();
    header_.MealPeriod.clear();
    header_.NumOfCovers.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT c.CheckSerial,c.NumberOfGuest,c.CheckStatus,q.MealPeriodDesc FROM P_Check c"
                       " LEFT JOIN qryMealPeriod q ON q.service_item_id=c.service_item_id WHERE c.id=?"),
        {checkId}, kModule, QStringLiteral("ShowQSCheckInfo"));
    if (rs.IsOpen() && !rs.eof()) {
        header_.CheckSerial = Text(rs["CheckSerial"]);
        header_.MealPeriod = Text(rs["MealPeriodDesc"]);
        header_.NumOfCovers = Text(rs["NumberOfGuest"]);
        const QString status = rs["CheckStatus"].toString().toUpper();
        checkClosed_ = status == QLatin1String("C");
        checkVoided_ = status == QLatin1String("V");
    }
    ++headerVersion_;
}

void OrderItemsLogic::ShowDineCheckInfo(long checkId)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT k.CheckSerial,k.NumberOfGuest,k.TableName,k.cust_name,k.nonmbrcustname,k.CheckStatus,"
                       "k.isCombinedCheck,q.MealPeriodDesc FROM qryCheckCustomer k LEFT JOIN qryMealPeriod q ON "
                       "q.service_item_id=k.service_item_id WHERE k.id=? ORDER BY k.table_id LIMIT 1"),
        {checkId}, kModule, QStringLiteral("ShowDineCheckInfo"));
    if (!rs.IsOpen() || rs.eof()) return;
    header_.CheckSerial = Text(rs["CheckSerial"]);
    checkCombined_ = rs["isCombinedCheck"].toBool();
    header_.TableName = TableCaption(checkId, Text(rs["TableName"]), checkCombined_);
    header_.MealPeriod = Text(rs["MealPeriodDesc"]);
    header_.NumOfCovers = Text(rs["NumberOfGuest"]);
    header_.CustomerName = !rs["cust_name"].isNull() ? Text(rs["cust_name"]) : Text(rs["nonmbrcustname"]);
    const QString status = rs["CheckStatus"].toString().toUpper();
    checkClosed_ = status == QLatin1String("C");
    checkVoided_ = status == QLatin1String("V");
    ++headerVersion_;
}

// ---- grid and totals ----

bool OrderItemsLogic::RefreshOrderedItems(bool storeTotals)
{
    bool ok = true;
    if (storeTotals)
        ok = bas_common::RunInTransaction(kModule, QStringLiteral("RefreshOrderItems"), [&] { return StoreTotals(); });
    grid_.Load(checkId_, selectLineId_, visibleRows_);
    ++gridVersion_;
    EnableLineFunctions();
    return ok;
}

bool OrderItemsLogic::StoreTotals() { return RecalcCheckTotals(serviceItemId_, checkId_); }

bool OrderItemsLogic::RecalcCheck()
{
    const bool ok = RecalcCheckTotals(serviceItemId_, checkId_);
    RefreshOrderedItems(false);
    return ok;
}

void OrderItemsLogic::SelectRow(int row)
{
    grid_.Select(row, visibleRows_);
    ++gridVersion_;
    SelChange();
}

void OrderItemsLogic::Navigate(int index)
{
    grid_.Navigate(index, visibleRows_);
    ++gridVersion_;
    SelChange();
}

void OrderItemsLogic::SelChange()
{
    if (curMenuLevel_ != 1) {
        // An entry under way ends when another line is chosen.
        ResetEntryState();
        curMenuLevel_ = 1;
        RefreshButtons();
    }
    if (const GridRow* r = grid_.Current()) {
        const long pid = r->cells[kColPid].toLong();
        if (pid > 0) {
            Recordset rs =
                bas_common::OpenRecordset(QStringLiteral("SELECT ItemId,ItemType FROM P_CheckDtls WHERE id=? AND CheckId=?"),
                                          {pid, checkId_}, kModule, QStringLiteral("fxgSelectedItem_SelChange"));
            if (rs.IsOpen() && !rs.eof() && rs["ItemType"].toString().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) {
                setLineId_ = pid;
                setLineItemId_ = static_cast<long>(rs["ItemId"].toInt());
            }
        }
    }
    EnableLineFunctions();
}

void OrderItemsLogic::EnableLineFunctions()
{
    lineFunctionsEnabled_ = false;
    if (const GridRow* r = grid_.Current()) {
        const QString t = r->cells[kColType].toUpper();
        lineFunctionsEnabled_ = r->LineId() > 0 && (t == QLatin1String("B") || t == QLatin1String("F") ||
                                                    t == QLatin1String("C") || t == QLatin1String("P"));
    }
}

} // namespace qv::orders
