/*
 * Supplies the inventory screens with pick lists and purchase-order sums. A list kind is mapped to
 * its table and name column, from which the list and single-name queries are built. Order totals
 * are summed from the stored lines through the same LineAmount that prices a single line, so both
 * round alike.
 */
#include "inventory/InventoryLists.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace inventory {

namespace {
const QString kModule = QStringLiteral("InventoryLists");

struct ListTable {
    const char* table;
    const char* name;
};

// These names are joined straight into the SQL text, so they must remain fixed literals.
// FoodCategory leaves the switch and takes the final return.
ListTable TableOf(ListKind kind)
{
    switch (kind) {
    case ListKind::Group: return {"P_InventoryGroup", "InventoryGroupName"};
    case ListKind::Vendor: return {"P_InventoryVendor", "InventoryVendorName"};
    case ListKind::Location: return {"P_InventoryLocation", "InventoryLocationName"};
    case ListKind::FoodCategory: break;
    }
    return {"P_FoodCategory", "CategoryName"};
}
} // namespace

std::vector<Choice> ActiveChoices(ListKind kind)
{
    const ListTable t = TableOf(kind);
    const QString name = QString::fromLatin1(t.name);
    // Only rows with status A are offered, whereas ChoiceName has no such filter and still names
    // an entry that is no longer active.
    const QString sql = QStringLiteral("SELECT id,") + name + QStringLiteral(" FROM ") + QString::fromLatin1(t.table) +
                        QStringLiteral(" WHERE rec_status='A' ORDER BY ") + name;
    std::vector<Choice> out;
    qv::Recordset rs = bas_common::OpenRecordset(sql, {}, kModule, QStringLiteral("ActiveChoices"));
    if (!rs.IsOpen()) return out;
    for (const auto& row : rs.Rows()) out.push_back({static_cast<long>(row[0].toInt()), row[1].toString()});
    return out;
}

QString ChoiceName(ListKind kind, long id)
{
    if (id <= 0) return QString();
    const ListTable t = TableOf(kind);
    const QString sql = QStringLiteral("SELECT ") + QString::fromLatin1(t.name) + QStringLiteral(" FROM ") +
                        QString::fromLatin1(t.table) + QStringLiteral(" WHERE id=?");
    return bas_common::GetSingleValue(sql, {static_cast<long long>(id)}, kModule, QStringLiteral("ChoiceName")).toString();
}

// The price becomes Currency before multiplying: 1.23456 turns into 1.2346, so 100 of them cost
// 123.46, not 123.456.
qv::Currency LineAmount(double price, double quantity) { return qv::Currency::fromDouble(price) * quantity; }

qv::Currency StoredLinesTotal(long poId)
{
    qv::Currency sum;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT Price,Quantity FROM P_POLine WHERE POId=?"),
                                                 {static_cast<long long>(poId)}, kModule, QStringLiteral("StoredLinesTotal"));
    if (!rs.IsOpen()) return sum;
    for (const auto& row : rs.Rows()) sum += LineAmount(row[0].toDouble(), row[1].toDouble());
    return sum;
}

// Works from the database, so changed lines and the delivery charge must be saved before the call.
// Lines of 3 at 10.00 and 4 at 2.50 with a delivery charge of 5.00 store 45.00.
bool WritePOTotal(long poId)
{
    const qv::Value delivery =
        bas_common::GetSingleValue(QStringLiteral("SELECT DeliveryCharge FROM P_PO WHERE id=?"), {static_cast<long long>(poId)},
                                   kModule, QStringLiteral("WritePOTotal"));
    const qv::Currency total = StoredLinesTotal(poId) + qv::Currency::fromDouble(delivery.toDouble());
    const auto r =
        modDBRtn::SaveRecord(QStringLiteral("UPDATE P_PO SET POTotal=?,&s1 WHERE id=?"),
                             {total.toDouble(), static_cast<long long>(poId)}, kModule, QStringLiteral("WritePOTotal"));
    return r.ok();
}

} // namespace inventory
