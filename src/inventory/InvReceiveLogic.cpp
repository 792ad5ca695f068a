#include "inventory/InvReceiveLogic.h"

#include "core/LangText.h"
#include "core/MaintenanceLogic.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "inventory/InventoryLists.h"
#include "rules/Stock.h"

namespace inventory {

namespace {
const QString kModule = QStringLiteral("frmInvReceive");
constexpr long kTextReceivedElsewhere = 46002;
constexpr long kTextDeletedElsewhere = 39001;
} // namespace

std::vector<POChoice> InvReceiveLogic::Orders(long vendorId)
{
    std::vector<POChoice> out;
    qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id,RefNumber FROM P_PO WHERE InventoryVendorId=? ORDER BY id,RefNumber"),
                                  {static_cast<long long>(vendorId)}, kModule, QStringLiteral("SetPOCombo"));
    if (!rs.IsOpen()) return out;
    for (const auto& row : rs.Rows()) {
        POChoice c;
        c.id = static_cast<long>(row[0].toInt());
        const QString ref = row[1].toString().trimmed();
        c.text = QString::number(c.id) + (ref.isEmpty() ? QString() : QStringLiteral(" - ") + ref);
        out.push_back(c);
    }
    return out;
}

std::vector<ReceiveLine> InvReceiveLogic::Lines(long poId)
{
    std::vector<ReceiveLine> out;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM qryPOLineInventory WHERE POId=? ORDER BY ID"),
                                                 {static_cast<long long>(poId)}, kModule, QStringLiteral("RefreshGrid"));
    if (!rs.IsOpen()) return out;
    for (; !rs.eof(); rs.MoveNext()) {
        ReceiveLine l;
        l.id = static_cast<long>(rs["ID"].toInt());
        l.itemId = static_cast<long>(rs["InventoryItemId"].toInt());
        l.itemName = rs["InventoryItemName"].toString();
        l.packDescription = rs["PackSizeDescription"].toString();
        l.price = rs["Price"].toDouble();
        l.quantity = rs["Quantity"].toDouble();
        l.amount = LineAmount(l.price, l.quantity);
        l.receivedQty = rs["ReceivedQty"].toDouble();
        l.receivedAmount = LineAmount(l.price, l.receivedQty);
        l.received = rs["IsReceived"].toDouble() > 0;
        out.push_back(l);
    }
    return out;
}

double InvReceiveLogic::Quantity(const QString& text)
{
    QString t = text;
    t.remove(u',');
    // Val reads "1e999" as infinite; booked, that would make the stock on hand infinite and the
    // item's average cost 0.
    return qv::MaintenanceLogic::FieldNumber(t);
}

QString InvReceiveLogic::QuantityText(const QString& text)
{
    return qv::vb::FormatNumber(Quantity(text), QStringLiteral("###,###.00"));
}

InvReceiveLogic::Outcome InvReceiveLogic::Receive(const ReceiveLine& line, double quantity)
{
    auto& ui = qv::ui();
    if (line.id <= 0 || line.received) return Outcome::Invalid;
    if (quantity <= 0) {
        ui.ShowMsg(bas_common::GetLangText(3169), qv::vbExclamation, QString(), 0);
        return Outcome::Invalid;
    }
    if (ui.ShowMsg(bas_common::GetLangText(4494), qv::vbYesNo | qv::vbQuestion, QString(), 0) != qv::vbYes)
        return Outcome::Cancelled;
    if (quantity != line.quantity &&
        ui.ShowMsg(bas_common::GetLangText(4773), qv::vbYesNo | qv::vbQuestion, QString(), 0) != qv::vbYes)
        return Outcome::Cancelled;
    const QString proc = QStringLiteral("ReceiveInventory");
    bool changed = false;
    auto receipt = qv::rules::ReceiptOutcome::Failed;
    bas_common::RunInTransaction(kModule, proc, [&] {
        // Another workstation may have given the open line another item or price since it was
        // shown: booked now, the goods would go into the stock of an item the user never saw
        // here, or move its average cost by a price the user never saw. A quantity ordered
        // changed there makes the shortfall question above one about an order no longer
        // standing, and the receipt is final.
        if (bas_common::RecFound(
                QStringLiteral("SELECT 1 FROM P_POLine WHERE Id=? AND COALESCE(IsReceived,0)=0"
                               " AND (InventoryItemId<>? OR Price<>? OR Quantity<>?)"),
                {static_cast<long long>(line.id), static_cast<long long>(line.itemId), line.price, line.quantity}, kModule,
                proc)) {
            changed = true;
            return false;
        }
        receipt = qv::rules::ReceivePOLine(line.id, quantity);
        return receipt == qv::rules::ReceiptOutcome::Received;
    });
    if (changed) {
        ui.ShowMsg(bas_common::GetLangText(kTextDeletedElsewhere), qv::vbExclamation, QString(), 0);
        return Outcome::Changed;
    }
    switch (receipt) {
    case qv::rules::ReceiptOutcome::Received: return Outcome::Received;
    case qv::rules::ReceiptOutcome::AlreadyReceived:
        // A line deleted with its order at another workstation was not received there: saying
        // so would tell of goods booked into stock that never were.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_POLine WHERE Id=?"), {static_cast<long long>(line.id)}, kModule,
                                  proc)) {
            ui.ShowMsg(bas_common::GetLangText(kTextDeletedElsewhere), qv::vbExclamation, QString(), 0);
            return Outcome::Gone;
        }
        ui.ShowMsg(bas_common::GetLangText(kTextReceivedElsewhere), qv::vbExclamation, QString(), 0);
        return Outcome::AlreadyReceived;
    case qv::rules::ReceiptOutcome::Failed: break;
    }
    return Outcome::Failed;
}

} // namespace inventory
