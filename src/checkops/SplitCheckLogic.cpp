#include "checkops/SplitCheckLogic.h"

#include "checkops/CheckOps.h"
#include "checkops/CheckOpsHooks.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"
#include "rules/CheckLines.h"
#include "rules/Checks.h"
#include "rules/Formulas.h"
#include "rules/Money.h"
#include "rules/Totals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace qv::checkops {

namespace {
const QString kModule = QStringLiteral("frmSplitCheck");
constexpr int kMaxParts = 20;
// Quantities are stored as reals; a part move of the whole quantity is a whole move.
constexpr double kQtyEpsilon = 1e-9;
// The quantity pad takes two decimals.
constexpr int kPadDecimals = 2;

bool SameQty(double a, double b) { return std::fabs(a - b) < kQtyEpsilon; }

bool IsOneOf(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (type.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The line as stored now, when it is still on the check with the quantity shown.
struct StoredLine {
    bool found = false;
    QString type;
    double quantity = 0;
    long parentId = 0;
    long subParentId = 0;
    Currency price;
    Currency adjustment;
};

StoredLine ReadLine(long lineId, long checkId)
{
    StoredLine l;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT ItemType, Quantity, ParentId, SubParentId, Price, "
                                                            "Adjustment FROM P_CheckDtls WHERE id=? AND CheckId=?"),
                                             {lineId, checkId}, kModule, QStringLiteral("ReadLine"));
    if (rs.eof()) return l;
    l.found = true;
    l.type = rs["ItemType"].toString().toUpper();
    l.quantity = rs["Quantity"].toDouble();
    l.parentId = static_cast<long>(rs["ParentId"].toInt());
    l.subParentId = static_cast<long>(rs["SubParentId"].toInt());
    l.price = rs["Price"].toCurrency();
    l.adjustment = rs["Adjustment"].toCurrency();
    return l;
}

bool IsOpen(long checkId) { return StoredStatus(checkId) == QLatin1String("O"); }

// The check keeps an item of the guests' order besides the line (and what hangs under it). A
// void item is no order: counted, it let the last live item go, and the check it should have
// kept was deleted as empty with its void records.
bool KeepsAnItem(long checkId, long exceptLineId)
{
    return bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE ItemType IN ('B','F','C') AND CheckId=? AND "
                       "id<>? AND COALESCE(ParentId,-1)<>? AND COALESCE(OrderItemStatus,'')<>'V' LIMIT 1"),
        {checkId, exceptLineId, exceptLineId}, kModule, QStringLiteral("cmdMoveClick"));
}

bool HoldsVoidLines(long checkId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND OrderItemStatus='V' LIMIT 1"),
                                {checkId}, kModule, QStringLiteral("cmdMoveClick"));
}

long MealPeriodOf(long checkId)
{
    return static_cast<long>(bas_common::GetSingleValue(QStringLiteral("SELECT service_item_id FROM P_Check WHERE id=?"),
                                                        {checkId}, kModule, QStringLiteral("MealPeriodOf"))
                                 .toInt());
}

// The meal period whose formulas price the check's extras: its own. The to-check may be an open
// check of another meal period taken from the picker; priced with the split check's period, a
// lunch check's cover charge would become the dinner's service charge.
long PeriodOf(long checkId, long fallback)
{
    const long period = MealPeriodOf(checkId);
    return period != 0 ? period : fallback;
}

// Runs the write in one transaction; `refusal` names what stopped it (nothing written then).
int RunWrite(const QString& proc, const std::function<int()>& work)
{
    int refusal = 0;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        refusal = work();
        return refusal == 0;
    });
    if (!ok && refusal == 0) refusal = static_cast<int>(kTextNotSaved);
    return refusal;
}

// The lines under the line, at any depth, by parent or instruction link. The visited set
// guards against a link loop in damaged data.
bool MoveCheckDtls(long parentId, long toCheckId, std::vector<long>& visited)
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CheckDtls WHERE ParentId=? OR SubParentId=?"),
                                             {parentId, parentId}, kModule, QStringLiteral("MoveCheckDtls"));
    for (; !rs.eof(); rs.MoveNext()) {
        const long id = static_cast<long>(rs[0].toInt());
        if (std::find(visited.begin(), visited.end(), id) != visited.end()) continue;
        visited.push_back(id);
        if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET CheckId=?,&s1 WHERE id=?"), {toCheckId, id}, kModule,
                                  QStringLiteral("MoveCheckDtls"))
                 .ok())
            return false;
        if (!MoveCheckDtls(id, toCheckId, visited)) return false;
    }
    return true;
}

// Each part of a line cut by quantity rounds as a line of its own: the part that stays the
// line takes what the roundings leave over, so the parts add up to what the whole line came
// to (one item of 10.0 in three: 3.4 + 3.3 + 3.3, never 9.9).
bool KeepLineAmount(const StoredLine& line, long lineId, const std::vector<double>& parts)
{
    const Currency unit = line.price + line.adjustment;
    const Currency stays = rules::PartUnitPrices(line.quantity, unit, parts)[0];
    if (stays == unit) return true;
    // A modifier carries its charge as an adjustment without a price. The lists show a line's
    // price when it has one: written as a price, the leftover alone (0.20 of a charge of 1.20)
    // stood in the lists as what the part costs.
    if (line.price == Currency())
        return modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET Adjustment=?,&s1 WHERE id=?"), {stays, lineId},
                                    kModule, QStringLiteral("KeepLineAmount"))
            .ok();
    return modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET Price=?,&s1 WHERE id=?"), {stays - line.adjustment, lineId},
                                kModule, QStringLiteral("KeepLineAmount"))
        .ok();
}

// The formula row of the line, if it has one, for its copy `copyId`.
bool CopyFormula(long lineId, long copyId, const QString& proc)
{
    if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtlFormula WHERE CheckDtlId=?"), {lineId}, kModule, proc))
        return true;
    const long key = modDBRtn::GetPk(QStringLiteral("P_CheckDtlFormula"));
    if (key < 1) return false;
    return modDBRtn::SaveRecord(QStringLiteral("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType,&s1) "
                                               "SELECT ?,?,DtlItemFormula,DtlItemType,&s2 FROM P_CheckDtlFormula "
                                               "WHERE CheckDtlId=? ORDER BY id LIMIT 1"),
                                {key, copyId, lineId}, kModule, proc)
        .ok();
}

// The part of a line moved to `target` as line `partId` takes its share of the line's item
// discount with it, the line keeping the rest. Left whole on the line, a discount went on
// taking off what the moved part came to from the check that kept the line (a comped item of
// two, one moved, made that check pay less than nothing) while the check the part went to
// charged it in full.
bool CarryDiscountShare(long lineId, long partId, long target, double share)
{
    const QString proc = QStringLiteral("cmdMoveClick");
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id, Price, Adjustment FROM P_CheckDtls WHERE ParentId=? AND "
                                                            "ItemType='D' AND OrderItemStatus<>'V' ORDER BY id"),
                                             {lineId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    for (const auto& d : rs.Rows()) {
        const long id = static_cast<long>(d[0].toInt());
        const Currency price = d[1].toCurrency(), adjustment = d[2].toCurrency();
        const Currency movedPrice = rules::RoundHalfEven(price * share, 1);
        const Currency movedAdjustment = rules::RoundHalfEven(adjustment * share, 1);
        const long key = modDBRtn::GetPk(QStringLiteral("P_CheckDtls"));
        if (key < 1) return false;
        if (!modDBRtn::SaveRecord(
                 QStringLiteral(
                     "INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,ParentId,"
                     "ItemLevel,OrderedTime,Printed,EmployeeId,&s1) SELECT ?,?,ItemId,ItemName,ItemType,Quantity,?,?,?,"
                     "ItemLevel,OrderedTime,Printed,EmployeeId,&s2 FROM P_CheckDtls WHERE id=?"),
                 {key, target, movedPrice, movedAdjustment, partId, id}, kModule, proc)
                 .ok() ||
            !modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET Price=?,Adjustment=?,&s1 WHERE id=?"),
                                  {price - movedPrice, adjustment - movedAdjustment, id}, kModule, proc)
                 .ok() ||
            !CopyFormula(id, key, proc))
            return false;
    }
    return true;
}

// The share of `done` (made, served or taken from stock, of a line of `quantity`) that goes
// with `moved` of the line, and what the line keeps. All of the line done: so is each part, to
// the last fraction.
std::pair<double, double> ShareOf(double done, double quantity, double moved)
{
    if (done >= quantity) return {moved, quantity - moved};
    const double share = done * moved / quantity;
    return {share, done - share};
}

// A part of a line moved away as line `partId` takes its share of what the kitchen made and
// served of the line, and its share of the quantity a change ticket reports as before. A part
// without them stood on the kitchen screen as a dish still to make, and the line kept counting
// as made what had gone with the part.
bool ShareKitchenProgress(long lineId, long partId, double quantity, double moved)
{
    const QString proc = QStringLiteral("cmdMoveClick");
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT ToServeQuantity, TotalReadyQuantity, TotalServedQuantity, "
                                                            "OldQuantity FROM P_CheckDtls WHERE id=?"),
                                             {lineId}, kModule, proc);
    if (!rs.IsOpen() || rs.eof() || quantity <= 0) return false;
    Params part, kept;
    for (int c = 0; c < 3; ++c) {
        const auto [share, rest] = ShareOf(rs[c].toDouble(), quantity, moved);
        part.push_back(share);
        kept.push_back(rest);
    }
    const Value old = rs[3];
    part.push_back(old.isNothing() ? Value::null() : Value(old.toDouble() * moved / quantity));
    kept.push_back(old.isNothing() ? Value::null() : Value(old.toDouble() - old.toDouble() * moved / quantity));
    const QString sql = QStringLiteral("UPDATE P_CheckDtls SET ToServeQuantity=?,TotalReadyQuantity=?,TotalServedQuantity=?,"
                                       "OldQuantity=?,&s1 WHERE id=?");
    part.push_back(partId);
    kept.push_back(lineId);
    return modDBRtn::SaveRecord(sql, part, kModule, proc).ok() && modDBRtn::SaveRecord(sql, kept, kModule, proc).ok();
}

// What a close of the check already took from stock for the line, if it was closed (a check
// closes again once its payments are voided).
struct StockTaken {
    bool recorded = false;
    double quantity = 0;
};
StockTaken ReadStockTaken(long lineId, const QString& proc, bool& ok)
{
    StockTaken t;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT Quantity FROM P_CheckStockUse WHERE CheckDtlId=?"), {lineId},
                                             kModule, proc);
    ok = rs.IsOpen();
    if (ok && !rs.eof()) {
        t.recorded = true;
        t.quantity = rs[0].toDouble();
    }
    return t;
}
// `part` of what was taken goes with a part of the line, line `partId` of check `partCheck`, and
// the line keeps `kept`. Left whole on the line, the parts were taken from stock a second time
// when they were closed.
bool RecordStockTaken(long partId, long partCheck, double part, long lineId, double kept, const QString& proc)
{
    return modDBRtn::SaveRecord(
               QStringLiteral("INSERT INTO P_CheckStockUse (Quantity,CheckDtlId,CheckId,&s1) VALUES (?,?,?,&s2)"),
               {part, partId, partCheck}, kModule, proc)
               .ok() &&
           modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckStockUse SET Quantity=?,&s1 WHERE CheckDtlId=?"), {kept, lineId},
                                kModule, proc)
               .ok();
}

// The parts of an even split keep the line's kitchen status: a part of a void line stays void
// (it would otherwise come back onto the bill), a part of a served one served. The status keeps
// what goes with it: a held part its release time (without it the part is held for ever), a void
// part who voided it, when and why. They keep where the kitchen is with the line too: a part of
// a dish the kitchen had made came back onto its screen to be made again, and a part of a line
// waiting for its change ticket went to the kitchen as a new order.
const char* const kCopyColumns = "CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,ItemLevel,OrderedTime,IsSet,"
                                 "Printed,EmployeeId,OrderItemStatus,HoldUntilTime,VoidReasonId,VoidDate,VoidBy,"
                                 "StatusChanged,RequestAction,RemindOrderCount,CancelPrinted,OldQuantity,IsPrepared,"
                                 "PreparedTime,ReadyTime,ServedTime,ToServeQuantity,TotalReadyQuantity,TotalServedQuantity";

} // namespace

std::vector<SplitLine> SplitLines(long checkId)
{
    std::vector<SplitLine> lines;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, ItemType, Quantity, ItemName, Price, Adjustment, itemLevel, ParentId, SubParentId "
                       "FROM qryCheckDtls WHERE CheckId=? AND (Price<>0 OR Adjustment<>0) "
                       "ORDER BY CASE ItemType WHEN 'Z' THEN 1 WHEN 'S' THEN 2 WHEN 'X' THEN 3 ELSE 0 END, "
                       "COALESCE(ParentId, id), CASE WHEN ItemType='I' THEN SubParentId+0.5 ELSE id END, "
                       "CASE WHEN ItemType='D' THEN 1 ELSE 0 END, id"),
        {checkId}, kModule, QStringLiteral("ShowCheckContents"));
    for (; !rs.eof(); rs.MoveNext()) {
        SplitLine l;
        l.id = static_cast<long>(rs["id"].toInt());
        l.type = rs["ItemType"].toString().toUpper();
        l.quantity = rs["Quantity"].toDouble();
        const int level = static_cast<int>(rs["itemLevel"].toDouble());
        l.item = QString(3 * std::max(level, 0), QLatin1Char(' ')) + rs["ItemName"].toString().left(30);
        // The amount the line charges, as the column under the check's total reads: the unit
        // price of two teas at 4.0 next to a total of 8.0 did not add up.
        l.amount = rules::LineCharge(l.type, l.quantity, rs["Price"].toCurrency() + rs["Adjustment"].toCurrency());
        l.parentId = static_cast<long>(rs["ParentId"].toInt());
        l.subParentId = static_cast<long>(rs["SubParentId"].toInt());
        lines.push_back(l);
    }
    return lines;
}

Currency SplitTotal(long checkId)
{
    rules::CheckTotals t;
    rules::getTotals(t, checkId);
    return t.Total;
}

std::vector<Currency> SplitAmount(Currency amount, int n)
{
    std::vector<Currency> parts;
    if (n < 1) return parts;
    constexpr int64_t kTenth = Currency::kScale / 10;
    const int64_t part = amount.raw() / n / kTenth * kTenth; // towards zero, at one decimal
    parts.assign(static_cast<size_t>(n), Currency::fromRaw(part));
    parts[0] = amount - Currency::fromRaw(part * (n - 1));
    return parts;
}

bool SplitCheckLogic::Load()
{
    toCheckId_ = 0;
    fromGone_ = false;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT TableName, booking_id, service_item_id, table_id, "
                                                            "CheckStatus FROM qryCheckHdr WHERE ID=? ORDER BY LinkId LIMIT 1"),
                                             {CheckId}, kModule, QStringLiteral("Form_Load"));
    if (rs.eof()) {
        Say(kTextCheckGone);
        return false;
    }
    if (rs["CheckStatus"].toString().toUpper() != QLatin1String("O")) {
        Say(kTextNotOpen);
        return false;
    }
    tableName_ = rs["TableName"].toString();
    const Value booking = rs["booking_id"];
    bookingId_ = booking.isNothing() || booking.toString().trimmed().isEmpty() ? -1 : static_cast<long>(booking.toInt());
    serviceItemId_ = static_cast<long>(rs["service_item_id"].toInt());
    tableId_ = static_cast<long>(rs["table_id"].toInt());
    return true;
}

QString SplitCheckLogic::Serial(long checkId) const
{
    return checkId < 1 ? QString()
                       : bas_common::GetSingleValue(QStringLiteral("SELECT CheckSerial FROM P_Check WHERE id=?"), {checkId},
                                                    kModule, QStringLiteral("Serial"))
                             .toString();
}

double SplitCheckLogic::Guests(long checkId) const
{
    return checkId < 1 ? 0
                       : bas_common::GetSingleValue(QStringLiteral("SELECT NumberOfGuest FROM P_Check WHERE id=?"), {checkId},
                                                    kModule, QStringLiteral("Guests"))
                             .toDouble();
}

bool SplitCheckLogic::OpenNewToCheck()
{
    long newId = 0, table = 0, booking = -1;
    const int refusal = RunWrite(QStringLiteral("cmdMoveClick"), [&]() -> int {
        if (!IsOpen(CheckId)) return static_cast<int>(kTextNotOpen);
        // The table and booking as they are now: moved to another table since the screen
        // opened, the new check would be opened at the table the party left, marking it taken.
        Recordset link = bas_common::OpenRecordset(
            QStringLiteral("SELECT booking_id, table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY id LIMIT 1"), {CheckId},
            kModule, QStringLiteral("cmdMoveClick"));
        if (!link.IsOpen()) return static_cast<int>(kTextNotSaved);
        if (!link.eof()) {
            const Value b = link["booking_id"];
            booking = b.isNothing() || b.toString().trimmed().isEmpty() ? -1 : static_cast<long>(b.toInt());
            table = static_cast<long>(link["table_id"].toInt());
        }
        bool made = false;
        if (booking < 1) {
            rules::CheckRecord rec;
            rec.TableId = table;
            rec.MealPeriodId = serviceItemId_;
            rec.Guests = 1;
            made = rules::CrNewCheck(rec, newId, false);
        } else {
            made = rules::CrNewCheckByRes(booking, newId, table);
        }
        if (!made || newId < 1) return static_cast<int>(kTextNotSaved);
        if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Check SET SplitFromCheckID=?,&s1 WHERE id=?"), {CheckId, newId},
                                  kModule, QStringLiteral("cmdMoveClick"))
                 .ok())
            return static_cast<int>(kTextNotSaved);
        // A part of the check belongs to its meal period, charged by the same formulas: opened
        // for the booking, it took the booking's period, and a check taken into dinner lost its
        // tea per guest on the part split off.
        const long period = PeriodOf(CheckId, serviceItemId_);
        if (MealPeriodOf(newId) != period) {
            if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Check SET service_item_id=?,&s1 WHERE id=?"), {period, newId},
                                      kModule, QStringLiteral("cmdMoveClick"))
                     .ok() ||
                modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("CheckId=? AND ItemType='X'"), {newId}) != 0 ||
                !rules::SetExtraPrice(period, newId))
                return static_cast<int>(kTextNotSaved);
        }
        // The party does not grow by a split: the new check's guest comes out of the check split
        // (4 become 3 + 1), and each check's charges per guest follow its own count. Opened with
        // a guest of its own (or the booking's covers), the party of four paid for five teas.
        const double partyGuests = std::max(0.0, Guests(CheckId));
        const double taken = partyGuests >= 2 ? 1 : 0;
        if (rules::WriteCheckGuests(CheckId, partyGuests - taken, period) != rules::GuestsWrite::Done ||
            rules::WriteCheckGuests(newId, taken, period) != rules::GuestsWrite::Done)
            return static_cast<int>(kTextNotSaved);
        return 0;
    });
    Say(refusal);
    if (refusal != 0) return false;
    toCheckId_ = newId;
    if (table != tableId_)
        tableName_ = bas_common::GetSingleValue(QStringLiteral("SELECT TableName FROM P_Tables WHERE id=?"), {table}, kModule,
                                                QStringLiteral("cmdMoveClick"))
                         .toString();
    tableId_ = table;
    bookingId_ = booking;
    return true;
}

bool SplitCheckLogic::NextCheck(bool toSideShowsLines)
{
    // An empty to-check stays the to-check while it is open: one deleted, voided or combined at
    // another workstation meanwhile would leave the screen with nothing to move to.
    if (toCheckId_ >= 1 && !toSideShowsLines && IsOpen(toCheckId_)) return false;
    return OpenNewToCheck();
}

bool SplitCheckLogic::ChooseExistingCheck()
{
    long chosen = 0;
    if (!hooks().PickOpenCheck(QStringLiteral("D"), CheckId, chosen) || chosen < 1 || chosen == CheckId) return false;
    toCheckId_ = chosen;
    return true;
}

int SplitCheckLogic::MoveRefusal(Move kind, const Row& row, bool fromRowHasLine) const
{
    if (kind == Move::Back && !fromRowHasLine) return 3550;
    if (row.lineId == 0) return 3551;
    const StoredLine line = ReadLine(row.lineId, kind == Move::Back ? toCheckId_ : CheckId);
    if (!line.found || !SameQty(line.quantity, row.quantity)) return static_cast<int>(kTextChangedElsewhere);
    // A modifier, instruction, item discount or set component belongs to its line: it moves
    // only with it, or the two checks would each hold half an item.
    if (line.parentId != 0 || line.subParentId != 0) return 3551;
    if (kind == Move::Back) return line.type == QLatin1String("X") ? 3551 : 0;
    if (kind == Move::Part) {
        if (!IsOneOf(line.type, {"B", "F", "C", "P"}) || line.quantity <= 0) return 3551;
        return 0;
    }
    if (!IsOneOf(line.type, {"Z", "S", "D"}) && line.quantity <= 0) return 3551;
    return 0;
}

double SplitCheckLogic::AskPartQuantity(const Row& row) const
{
    IUserInteraction::NumPadRequest pad;
    pad.displayPrompt = bas_common::GetLangText(3729);
    pad.maxLength = 4;
    pad.allowDecimal = true;
    pad.maxDecimal = kPadDecimals;
    QString text;
    if (!ui().NumPadEntry(pad, text)) {
        Say(3553);
        return 0;
    }
    const double qty = text.trimmed().toDouble();
    if (qty <= 0) {
        Say(3880);
        return 0;
    }
    if (qty > row.quantity + kQtyEpsilon) {
        Say(3552);
        return 0;
    }
    // A third of an even split (0.333333) can be typed only as 0.33: what the pad cannot type is
    // no part the user means to leave, and kept it stayed behind as a crumb of the item.
    if (row.quantity - qty < 0.5 * std::pow(10.0, -kPadDecimals)) return row.quantity;
    return qty;
}

int SplitCheckLogic::WriteMove(long source, long target, const Row& row, double qty)
{
    const bool whole = SameQty(qty, row.quantity);
    bool sourceGone = false, targetGone = false;
    const int refusal = RunWrite(QStringLiteral("cmdMoveClick"), [&]() -> int {
        sourceGone = targetGone = false;
        if (StoredStatus(source).isEmpty() || StoredStatus(target).isEmpty()) return static_cast<int>(kTextCheckGone);
        if (!IsOpen(source) || !IsOpen(target)) return static_cast<int>(kTextNotOpen);
        const StoredLine line = ReadLine(row.lineId, source);
        if (!line.found || !SameQty(line.quantity, row.quantity)) return static_cast<int>(kTextChangedElsewhere);
        if (whole) {
            if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET CheckId=?,&s1 WHERE id=? AND CheckId=?"),
                                      {target, row.lineId, source}, kModule, QStringLiteral("cmdMoveClick"))
                     .ok())
                return static_cast<int>(kTextNotSaved);
            std::vector<long> visited{row.lineId};
            if (!MoveCheckDtls(row.lineId, target, visited)) return static_cast<int>(kTextNotSaved);
            // Asked again of what is left now: another workstation may have taken the check's
            // other items since the screen asked, and the check split would go as empty.
            if (source == CheckId && !KeepsAnItem(source, 0)) return 3909;
            // A surcharge or check discount moved onto a check that has its own of that formula
            // joins it: kept apart, the target would pay it twice.
            if (IsOneOf(line.type, {"S", "Z"}) && !DropDuplicateCharges(target, QStringLiteral("cmdMoveClick")))
                return static_cast<int>(kTextNotSaved);
        } else {
            // The part's share of what the line's discount is taken from: the line with what
            // hangs under it, of which only the line is cut.
            const Currency base = rules::ItemDiscountBase(row.lineId);
            const Currency moved = rules::LineAmount(qty, line.price + line.adjustment);
            const double share =
                base > Currency() ? std::clamp(moved.toDouble() / base.toDouble(), 0.0, 1.0) : qty / line.quantity;
            const long key = modDBRtn::GetPk(QStringLiteral("P_CheckDtls"));
            if (key == 0) return static_cast<int>(kTextNotSaved);
            // The part keeps the line's status with its void data and hold time: a part of a
            // void line would otherwise come back onto the target's bill, and a held part
            // without its time would never be released to the kitchen.
            if (!modDBRtn::SaveRecord(
                     QStringLiteral("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,"
                                    "ParentId,SubParentId,ItemLevel,ExtraId,OrderedTime,IsSet,Printed,EmployeeId,"
                                    "OrderItemStatus,HoldUntilTime,VoidReasonId,VoidDate,VoidBy,StatusChanged,RequestAction,"
                                    "RemindOrderCount,CancelPrinted,IsPrepared,PreparedTime,ReadyTime,ServedTime,&s1) "
                                    "SELECT ?,?,ItemId,ItemName,ItemType,?,Price,Adjustment,ParentId,SubParentId,ItemLevel,"
                                    "ExtraId,OrderedTime,IsSet,Printed,EmployeeId,OrderItemStatus,HoldUntilTime,VoidReasonId,"
                                    "VoidDate,VoidBy,StatusChanged,RequestAction,RemindOrderCount,CancelPrinted,IsPrepared,"
                                    "PreparedTime,ReadyTime,ServedTime,&s2 FROM P_CheckDtls WHERE id=?"),
                     {key, target, qty, row.lineId}, kModule, QStringLiteral("cmdMoveClick"))
                     .ok())
                return static_cast<int>(kTextNotSaved);
            const auto upd =
                modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET Quantity=Quantity-?,&s1 WHERE id=? AND CheckId=?"),
                                     {qty, row.lineId, source}, kModule, QStringLiteral("cmdMoveClick"));
            if (!upd.ok() || upd.rows != 1) return static_cast<int>(kTextNotSaved);
            if (!KeepLineAmount(line, row.lineId, {line.quantity - qty, qty})) return static_cast<int>(kTextNotSaved);
            if (!CarryDiscountShare(row.lineId, key, target, share)) return static_cast<int>(kTextNotSaved);
            if (!ShareKitchenProgress(row.lineId, key, line.quantity, qty)) return static_cast<int>(kTextNotSaved);
            bool read = false;
            const StockTaken taken = ReadStockTaken(row.lineId, QStringLiteral("cmdMoveClick"), read);
            if (!read) return static_cast<int>(kTextNotSaved);
            if (taken.recorded) {
                const auto [part, rest] = ShareOf(taken.quantity, line.quantity, qty);
                if (!RecordStockTaken(key, target, part, row.lineId, rest, QStringLiteral("cmdMoveClick")))
                    return static_cast<int>(kTextNotSaved);
            }
        }
        // The source first, then the target: a check left with nothing to pay for goes, unless it
        // holds payments, which must never lose their check.
        for (long check : {source, target}) {
            if (IsCheckEmpty(check)) {
                if (HasPayments(check)) return static_cast<int>(kTextHasPayments);
                // Deleted as empty, a check holding void lines would take those void records with it.
                if (HoldsVoidLines(check)) return check == source ? 3909 : 3551;
                // Its guests stay with the party, on the check that took its lines: gone with the
                // check, they were no longer counted nor charged their share per guest.
                const double guests = std::max(0.0, Guests(check));
                const long other = check == source ? target : source;
                if (!DeleteEmptyCheck(check)) return static_cast<int>(kTextNotSaved);
                (check == source ? sourceGone : targetGone) = true;
                if (guests > 0 && !(other == source ? sourceGone : targetGone) &&
                    rules::WriteCheckGuests(other, std::max(0.0, Guests(other)) + guests, PeriodOf(other, serviceItemId_)) !=
                        rules::GuestsWrite::Done)
                    return static_cast<int>(kTextNotSaved);
            } else if (!RefreshTotals(PeriodOf(check, serviceItemId_), check)) {
                return static_cast<int>(kTextNotSaved);
            }
        }
        return 0;
    });
    if (refusal != 0) return refusal;
    for (long gone : {sourceGone ? source : 0L, targetGone ? target : 0L}) {
        if (gone == 0) continue;
        if (gone == CheckId) fromGone_ = true;
        if (gone == toCheckId_) toCheckId_ = 0;
    }
    return 0;
}

bool SplitCheckLogic::MoveLine(Move kind, const Row& row, bool toSideShowsLines)
{
    // Moving back from a side that shows no line is said, not ignored.
    const bool fromSideHasLine = kind != Move::Back || (toCheckId_ >= 1 && toSideShowsLines);
    int refusal = MoveRefusal(kind, row, fromSideHasLine);
    if (refusal != 0) {
        Say(refusal);
        return false;
    }
    double qty = row.quantity;
    if (kind == Move::Part) {
        qty = AskPartQuantity(row);
        if (qty <= 0) return false;
    }
    // Moving all of it, whether whole or by the pad, must leave the check something to pay for.
    if (kind != Move::Back && SameQty(qty, row.quantity) && !KeepsAnItem(CheckId, row.lineId)) {
        Say(3909);
        return false;
    }
    if (kind != Move::Back && toCheckId_ < 1) {
        if (ui().ShowMsg(bas_common::GetLangText(4214), vbYesNo | vbQuestion, QString(), 0) != vbYes) return false;
        if (!OpenNewToCheck()) return false;
    }
    const long source = kind == Move::Back ? toCheckId_ : CheckId;
    const long target = kind == Move::Back ? CheckId : toCheckId_;
    refusal = WriteMove(source, target, row, qty);
    Say(refusal);
    return refusal == 0;
}

int SplitCheckLogic::AskPartCount(long promptTextId) const
{
    IUserInteraction::NumPadRequest pad;
    pad.displayPrompt = bas_common::GetLangText(promptTextId);
    pad.maxLength = 2;
    QString text;
    if (!ui().NumPadEntry(pad, text)) return 0;
    const int n = text.trimmed().toInt();
    if (n < 2) {
        Say(3548);
        return 0;
    }
    if (n > kMaxParts) {
        ui().ShowMsg(bas_common::FillPercentMarks(bas_common::GetLangText(3549), {QString::number(kMaxParts)}), vbExclamation,
                     QString(), 0);
        return 0;
    }
    return n;
}

std::vector<long> SplitCheckLogic::EvenSplitCandidates(const std::vector<SplitLine>& shown)
{
    std::vector<long> ids;
    for (const SplitLine& l : shown)
        if (l.id != 0 &&
            (l.type == QLatin1String("C") || ((l.type == QLatin1String("B") || l.type == QLatin1String("F")) && l.parentId == 0)))
            ids.push_back(l.id);
    return ids;
}

bool SplitCheckLogic::EvenSplitSelected(const Row& row)
{
    if (row.lineId == 0) {
        Say(3840);
        return false;
    }
    if (row.type == QLatin1String("X")) {
        Say(3545);
        return false;
    }
    // Only a line the all-lines split would take: a child cut alone would leave its line whole.
    const std::vector<long> candidates = EvenSplitCandidates(SplitLines(CheckId));
    if (std::find(candidates.begin(), candidates.end(), row.lineId) == candidates.end()) {
        Say(3546);
        return false;
    }
    const int n = AskPartCount(3547);
    if (n == 0) return false;
    const int refusal = WriteEvenSplit({row.lineId}, n, {row.quantity});
    Say(refusal);
    return refusal == 0;
}

bool SplitCheckLogic::EvenSplitAll(const std::vector<SplitLine>& shown, bool currentRowHasLine)
{
    if (!currentRowHasLine) {
        Say(3840);
        return false;
    }
    const int n = AskPartCount(3730);
    if (n == 0) return false;
    const std::vector<long> lines = EvenSplitCandidates(shown);
    if (lines.empty()) return false;
    std::vector<double> quantities;
    for (long id : lines)
        for (const SplitLine& l : shown)
            if (l.id == id) {
                quantities.push_back(l.quantity);
                break;
            }
    const int refusal = WriteEvenSplit(lines, n, quantities);
    Say(refusal);
    return refusal == 0;
}

int SplitCheckLogic::WriteEvenSplit(const std::vector<long>& lines, int n, const std::vector<double>& shownQuantities)
{
    if (n < 2 || n > kMaxParts) return 3548;
    const QString cols = QString::fromLatin1(kCopyColumns);
    const double parts = n;
    // Quantity lines are cut by quantity; an item discount carries its full price on every
    // line, so it is cut by price, the parts adding up to the discount.
    auto cut = [&](long lineId, long parentOfCopies, const std::vector<long>& parents, std::vector<long>* copies) -> bool {
        const StoredLine line = ReadLine(lineId, CheckId);
        if (!line.found) return false;
        const bool byPrice = line.type == QLatin1String("D");
        std::vector<Currency> prices, adjustments;
        if (byPrice) {
            prices = SplitAmount(line.price, n);
            adjustments = SplitAmount(line.adjustment, n);
            if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET Price=?,Adjustment=?,&s1 WHERE id=?"),
                                      {prices[0], adjustments[0], lineId}, kModule, QStringLiteral("EvenSplitCheckProc"))
                     .ok())
                return false;
        } else if (!modDBRtn::SaveRecord(
                        QStringLiteral("UPDATE P_CheckDtls SET Quantity=Quantity/?,OldQuantity=OldQuantity/?,"
                                       "ToServeQuantity=ToServeQuantity/?,TotalReadyQuantity=TotalReadyQuantity/?,"
                                       "TotalServedQuantity=TotalServedQuantity/?,&s1 WHERE id=?"),
                        {parts, parts, parts, parts, parts, lineId}, kModule, QStringLiteral("EvenSplitCheckProc"))
                        .ok()) {
            return false;
        }
        bool read = false;
        const StockTaken taken = ReadStockTaken(lineId, QStringLiteral("EvenSplitCheckProc"), read);
        if (!read) return false;
        for (int k = 1; k < n; ++k) {
            const long key = modDBRtn::GetPk(QStringLiteral("P_CheckDtls"));
            if (key == 0) return false;
            const Value parent = parents.empty() ? (parentOfCopies ? Value(parentOfCopies) : Value::null())
                                                 : Value(parents[static_cast<size_t>(k - 1)]);
            if (!modDBRtn::SaveRecord(QStringLiteral("INSERT INTO P_CheckDtls (id,%1,ParentId,&s1) SELECT ?,%1,?,&s2 "
                                                     "FROM P_CheckDtls WHERE id=?")
                                          .arg(cols),
                                      {key, parent, lineId}, kModule, QStringLiteral("EvenSplitCheckProc"))
                     .ok())
                return false;
            if (byPrice && !modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET Price=?,Adjustment=?,&s1 WHERE id=?"),
                                                 {prices[static_cast<size_t>(k)], adjustments[static_cast<size_t>(k)], key},
                                                 kModule, QStringLiteral("EvenSplitCheckProc"))
                                .ok())
                return false;
            // Each part's discount keeps the formula, so that it follows a later change of its
            // part as the first one does; without it the part's discount stays at its share.
            if (byPrice && !CopyFormula(lineId, key, QStringLiteral("EvenSplitCheckProc"))) return false;
            if (taken.recorded && !RecordStockTaken(key, CheckId, taken.quantity / parts, lineId, taken.quantity / parts,
                                                    QStringLiteral("EvenSplitCheckProc")))
                return false;
            if (copies) copies->push_back(key);
        }
        return byPrice || KeepLineAmount(line, lineId, std::vector<double>(static_cast<size_t>(n), line.quantity / n));
    };
    return RunWrite(QStringLiteral("EvenSplitCheckProc"), [&]() -> int {
        if (StoredStatus(CheckId).isEmpty()) return static_cast<int>(kTextCheckGone);
        if (!IsOpen(CheckId)) return static_cast<int>(kTextNotOpen);
        // Every line as the screen showed it, before any is cut (a set meal may hang under
        // another line that is cut first): a line split or changed at another workstation
        // meanwhile would be cut again into parts the user never asked for.
        for (size_t i = 0; i < lines.size() && i < shownQuantities.size(); ++i) {
            const StoredLine line = ReadLine(lines[i], CheckId);
            if (!line.found || !SameQty(line.quantity, shownQuantities[i])) return static_cast<int>(kTextChangedElsewhere);
        }
        for (long lineId : lines) {
            const StoredLine line = ReadLine(lineId, CheckId);
            if (!line.found) return static_cast<int>(kTextChangedElsewhere);
            // The copies of the line carry no parent; each copy of a child hangs under one copy.
            std::vector<long> copies;
            if (!cut(lineId, 0, {}, &copies)) return static_cast<int>(kTextNotSaved);
            Recordset kids = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CheckDtls WHERE ParentId=? AND "
                                                                      "CheckId=? ORDER BY id"),
                                                       {lineId, CheckId}, kModule, QStringLiteral("EvenSplitChildProc"));
            std::vector<long> children;
            for (; !kids.eof(); kids.MoveNext()) children.push_back(static_cast<long>(kids[0].toInt()));
            for (long child : children)
                if (!cut(child, 0, copies, nullptr)) return static_cast<int>(kTextNotSaved);
        }
        return RefreshTotals(PeriodOf(CheckId, serviceItemId_), CheckId) ? 0 : static_cast<int>(kTextNotSaved);
    });
}

bool SplitCheckLogic::AddAdjustment(bool toSide, const QString& currentRowType)
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("SPLITCHK"), true, true)) return false;
    const long check = SideCheck(toSide);
    if (check < 1 || currentRowType.isEmpty()) return false;
    Currency amount;
    if (!hooks().AmountPad(amount, true)) return false;
    // An adjustment of nothing is not listed, yet as a line it kept a check the split emptied
    // from going: an invisible, empty check stayed open at the table.
    if (amount == Currency()) return false;
    const int refusal = RunWrite(QStringLiteral("cmdAdjustPrice_Click"), [&]() -> int {
        if (!IsOpen(check)) return static_cast<int>(kTextNotOpen);
        rules::CheckDtlRecord line;
        line.CheckId = check;
        line.ItemName = QStringLiteral("Split check adjustment");
        line.ItemType = QStringLiteral("A");
        line.Quantity = Value(1);
        line.Price = amount;
        line.EmployeeId = g().gLoginEmployeeId;
        if (rules::NewCheckDtl(line) == 0) return static_cast<int>(kTextNotSaved);
        return RefreshTotals(PeriodOf(check, serviceItemId_), check) ? 0 : static_cast<int>(kTextNotSaved);
    });
    Say(refusal);
    return refusal == 0;
}

bool SplitCheckLogic::DeleteAdjustment(bool toSide, const Row& row)
{
    const long check = SideCheck(toSide);
    if (check < 1 || row.lineId == 0 || row.type != QLatin1String("A")) return false;
    // An adjustment changes what the guest pays: taking one away needs the right adding needs.
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("SPLITCHK"), true, true)) return false;
    const int refusal = RunWrite(QStringLiteral("cmdDelAdjustPrice_Click"), [&]() -> int {
        if (!IsOpen(check)) return static_cast<int>(kTextNotOpen);
        const StoredLine line = ReadLine(row.lineId, check);
        if (!line.found || line.type != QLatin1String("A")) return static_cast<int>(kTextChangedElsewhere);
        if (modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("id=? AND CheckId=? AND ItemType='A'"),
                                   {row.lineId, check}) != 0)
            return static_cast<int>(kTextNotSaved);
        return RefreshTotals(PeriodOf(check, serviceItemId_), check) ? 0 : static_cast<int>(kTextNotSaved);
    });
    Say(refusal);
    return refusal == 0;
}

bool SplitCheckLogic::ChangeGuests(bool toSide, double shownGuests, int delta)
{
    const long check = SideCheck(toSide);
    if (check < 1) return false;
    const double guests = std::max(0.0, shownGuests + delta);
    if (SameQty(guests, shownGuests)) return false;
    const int refusal = RunWrite(QStringLiteral("cmdGuestNo_Click"), [&]() -> int {
        switch (rules::WriteCheckGuests(check, guests, PeriodOf(check, serviceItemId_), shownGuests)) {
        case rules::GuestsWrite::Done: return 0;
        case rules::GuestsWrite::ChangedElsewhere:
        case rules::GuestsWrite::NotOpen: return static_cast<int>(kTextChangedElsewhere);
        case rules::GuestsWrite::Failed: break;
        }
        return static_cast<int>(kTextNotSaved);
    });
    Say(refusal);
    return refusal == 0;
}

} // namespace qv::checkops
