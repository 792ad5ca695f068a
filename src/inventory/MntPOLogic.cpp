/*
 * Keeps the list of purchase orders from a chosen date on, and reads, saves, deletes and prints
 * the current one. Two values steer the list: from_, the first date shown, and pinned_, the order
 * saved last, which stays listed whatever its date. Both reach the query through Bind, so Bind has
 * to run after either changes and before list_ is reloaded. The lines are read here for display,
 * while the stored total is left to WritePOTotal.
 */
#include "inventory/MntPOLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "inventory/InventoryHooks.h"
#include "inventory/InventoryLists.h"

namespace inventory {

namespace {
const QString kModule = QStringLiteral("frmMntPO");

// The select's two "?" marks are filled by Bind, date first and pinned key second. No name column
// is set, which is why Save passes an empty name.
qv::MaintenanceLogic::Definition PODefinition()
{
    qv::MaintenanceLogic::Definition d;
    d.table = QStringLiteral("P_PO");
    // The date compares as stored text, so the index on PODate serves the list.
    d.select = QStringLiteral("SELECT id,RefNumber,PODate FROM P_PO WHERE PODate>=? OR id=? ORDER BY id");
    d.moduleName = kModule;
    return d;
}

// Dates are stored and compared at midnight, so an order dated on the first day of the list is
// included. An invalid date becomes null, and DateOf turns null back into an invalid date.
qv::Value DateValue(const QDate& d) { return d.isValid() ? qv::Value(QDateTime(d, QTime(0, 0))) : qv::Value::null(); }
QDate DateOf(const qv::Value& v) { return v.isNothing() ? QDate() : v.toDateTime().date(); }
} // namespace

MntPOLogic::MntPOLogic() : list_(PODefinition()) {}

// With a list from 1 March, an order dated 20 February fails the date test once saved, but
// id=pinned_ keeps it on screen.
void MntPOLogic::Bind() { list_.SetSelectParams({DateValue(from_), static_cast<long long>(pinned_)}); }

bool MntPOLogic::Load(const QDate& from)
{
    from_ = from;
    Bind();
    return list_.Reload();
}

bool MntPOLogic::SetFromDate(const QDate& from)
{
    from_ = from;
    Bind();
    return list_.Reload(pinned_);
}

PORecord MntPOLogic::Current() const
{
    PORecord r;
    const long key = list_.CurrentKey();
    if (key <= 0) return r;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_PO WHERE id=?"), {static_cast<long long>(key)},
                                                 kModule, QStringLiteral("ShowDetail"));
    if (!rs.IsOpen() || rs.eof()) return r;
    r.refNumber = rs["RefNumber"].toString();
    r.poDate = DateOf(rs["PODate"]);
    r.vendorId = static_cast<long>(rs["InventoryVendorId"].toInt());
    const QDate paid = DateOf(rs["PaidDate"]);
    // Left unset without a valid date, so Save writes null again and not an invented date.
    if (paid.isValid()) r.paidDate = paid;
    r.creditSale = rs["IsCreditSale"].toDouble() > 0;
    r.paid = rs["IsPaid"].toDouble() > 0;
    r.deliveryCharge = rs["DeliveryCharge"].toDouble();
    return r;
}

std::vector<POLineRow> MntPOLogic::Lines(long poId)
{
    std::vector<POLineRow> out;
    if (poId <= 0) return out;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM qryPOLineInventory WHERE POId=? ORDER BY ID"),
                                                 {static_cast<long long>(poId)}, kModule, QStringLiteral("RefreshPOLine"));
    if (!rs.IsOpen()) return out;
    for (; !rs.eof(); rs.MoveNext()) {
        POLineRow l;
        l.id = static_cast<long>(rs["ID"].toInt());
        l.itemId = static_cast<long>(rs["InventoryItemId"].toInt());
        l.itemName = rs["InventoryItemName"].toString();
        l.price = rs["Price"].toDouble();
        l.quantity = rs["Quantity"].toDouble();
        l.packDescription = rs["PackSizeDescription"].toString();
        // Each line is rounded on its own and Subtotal adds the rounded amounts, so the sum agrees
        // with the amounts shown.
        l.amount = LineAmount(l.price, l.quantity);
        l.received = rs["IsReceived"].toDouble() > 0;
        out.push_back(l);
    }
    return out;
}

// The lines alone, without the delivery charge; no lines give zero.
qv::Currency MntPOLogic::Subtotal(const std::vector<POLineRow>& lines)
{
    qv::Currency sum;
    for (const auto& l : lines) sum += l.amount;
    return sum;
}

QString MntPOLogic::DeliveryRefusal(double charge)
{
    // The limit itself is allowed. The message spells the figure out separately, so a change of
    // kMaxDeliveryCharge has to be made there too.
    if (charge <= kMaxDeliveryCharge) return QString();
    const QString text = bas_common::GetLangText(4485);
    return QString(text)
        .replace(QStringLiteral("&s1"), bas_common::GetLangText(4480))
        .replace(QStringLiteral("&s2"), QStringLiteral("99999.99"));
}

MntPOLogic::Outcome MntPOLogic::Save(const PORecord& r, Field* refused)
{
    auto refuse = [refused](Field f) {
        if (refused) *refused = f;
    };
    refuse(Field::None);
    const bool isNew = list_.IsNew();
    // An edited order's own key is left out of the duplicate test, or it would collide with
    // itself; key 0 does the same job for a new one. Blank reference numbers are not compared, so
    // several orders may have none.
    const long key = isNew ? 0 : list_.CurrentKey();
    const QString ref = r.refNumber.trimmed();
    if (!ref.isEmpty() && bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_PO WHERE RefNumber=? AND id<>?"),
                                               {ref, static_cast<long long>(key)}, kModule, QStringLiteral("ValidForm"))) {
        qv::ui().ShowMsg(bas_common::FillPercentMarks(bas_common::GetLangText(3172), {bas_common::GetLangText(4476)}),
                         qv::vbExclamation, QString(), 0);
        refuse(Field::RefNumber);
        return Outcome::Duplicate;
    }
    const QString tooMuch = DeliveryRefusal(r.deliveryCharge);
    if (!tooMuch.isEmpty()) {
        qv::ui().ShowMsg(tooMuch, qv::vbExclamation, QString(), 0);
        refuse(Field::DeliveryCharge);
        return Outcome::Invalid;
    }
    qv::MaintenanceLogic::Write w;
    auto& c = w.columns;
    c.add("RefNumber", ref);
    c.add("PODate", DateValue(r.poDate.isValid() ? r.poDate : bas_common::GetCurrentTime().date()));
    c.add("InventoryVendorId", static_cast<long long>(r.vendorId));
    c.add("PaidDate", r.paidDate ? DateValue(*r.paidDate) : qv::Value::null());
    c.add("IsCreditSale", r.creditSale ? 1 : 0);
    c.add("IsPaid", r.paid ? 1 : 0);
    // The charge is stored with the row because WritePOTotal reads it from there: lines of 13.75
    // and a charge of 5 give 18.75.
    c.add("DeliveryCharge", qv::Currency::fromDouble(r.deliveryCharge).toDouble());
    // The total from the lines as stored, not as shown: another workstation's line counts.
    w.dependants = [](long saved, bool) { return WritePOTotal(saved); };
    const Outcome o = list_.Save(QString(), w);
    // The saved order is pinned before the list is read again, otherwise an early date could drop
    // it from view. After any other outcome the list and the pin stay as they were.
    if (o == Outcome::Saved) {
        pinned_ = list_.SavedKey();
        Bind();
        list_.Reload(pinned_);
    }
    return o;
}

qv::MaintenanceLogic::DeleteOutcome MntPOLogic::Delete()
{
    return list_.Delete([](long key) {
        // A received line is the record of goods already booked into stock at its price: it
        // outlives its order. Only the lines still open go with it.
        return modDBRtn::DeleteRecord(QStringLiteral("P_POLine"), QStringLiteral("POId=? AND COALESCE(IsReceived,0)<=0"),
                                      {static_cast<long long>(key)}) == 0;
    });
}

void MntPOLogic::Print() const
{
    const long key = list_.CurrentKey();
    // Only the key is handed over, so figures not yet saved are not passed to the printout.
    if (key > 0) hooks().PrintPurchaseOrder(key);
}

} // namespace inventory
