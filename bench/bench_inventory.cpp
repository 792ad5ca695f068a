// Figures of the inventory on the busy year with a year of purchase orders (60 stock items, 50
// orders a week, 8 lines each): the orders screen opening a month back (its list and the first
// order's lines), and one line received with the stock and its average cost brought up to date,
// compared with a bare single-row commit of the same run.
#include "BenchTable.h"
#include "Lend.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/UserInteraction.h"
#include "inventory/InvReceiveLogic.h"
#include "inventory/MntPOLogic.h"

namespace qvbench {

namespace {

struct Inventory {
    std::unique_ptr<qv::IConnection> conn;
    std::vector<inventory::ReceiveLine> open; // lines not received yet, oldest first
    size_t next = 0;
    bool ready = false;
};

Inventory& I()
{
    static Inventory inv;
    if (inv.ready) return inv;
    inv.ready = true;
    inv.conn = qv::OpenDatabase(BusyYearPath());
    auto& c = *inv.conn;
    const QString today = BusyYearToday().toString(Qt::ISODate);
    qv::Transaction tx(c);
    c.ExecuteScript(QStringLiteral(
        // Stock items up to 60, each of a vendor.
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<60)"
        " INSERT OR IGNORE INTO P_InventoryItem (id, InventoryItemName, PackSizeDescription, RecipeUnitPerPack,"
        " PackSizeQtyOnHand, CostPerPackSizeQty, PackSizePurchasePrice, InventoryVendorId)"
        " SELECT 800000+i, 'Bench stock '||i, 'case', 12, 20, 30+i%9, 30+i%9, 1+i%6 FROM n"
        " WHERE (SELECT COUNT(*) FROM P_InventoryItem) < 60;"
        // 50 orders a week over the last 52 weeks, the newest last.
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2600)"
        " INSERT INTO P_PO (id, RefNumber, PODate, InventoryVendorId, POTotal)"
        " SELECT 800000+i, 'B'||i, date('%1', '-'||((2600-i)*7/50)||' days')||' 00:00:00', 1+i%6, 0 FROM n;"
        // 8 lines each, of the first 60 stock items; received except the orders of the last two weeks.
        "CREATE TEMP TABLE bench_items AS SELECT ROW_NUMBER() OVER (ORDER BY id)-1 AS k, id FROM P_InventoryItem"
        " ORDER BY id LIMIT 60;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<2600*8-1)"
        " INSERT INTO P_POLine (POId, InventoryItemId, Quantity, Price, ReceivedQty, ReceivedDate, IsReceived)"
        " SELECT 800001+i/8, (SELECT id FROM bench_items WHERE k=(i*7)%60), 2+i%5, 25+i%11,"
        " CASE WHEN i/8 < 2600-100 THEN 2+i%5 END, CASE WHEN i/8 < 2600-100 THEN '%1 00:00:00' END,"
        " CASE WHEN i/8 < 2600-100 THEN 1 ELSE 0 END FROM n;"
        "UPDATE P_PO SET POTotal=(SELECT SUM(Quantity*Price) FROM P_POLine WHERE POId=P_PO.id) WHERE id>800000;")
                        .arg(today));
    tx.Commit();
    // The lines as the receiving screen shows them: the receipt books a line only while it still
    // has the item, price and quantity shown.
    const qv::Recordset rs = c.Query(
        QStringLiteral("SELECT Id, InventoryItemId, Price, Quantity FROM P_POLine WHERE IsReceived=0 AND POId>800000 ORDER BY Id"));
    for (const auto& r : rs.Rows()) {
        inventory::ReceiveLine l;
        l.id = static_cast<long>(r[0].toInt());
        l.itemId = static_cast<long>(r[1].toInt());
        l.price = r[2].toDouble();
        l.quantity = r[3].toDouble();
        inv.open.push_back(l);
    }
    return inv;
}

void BM_POOpening(benchmark::State& st)
{
    Lend lend(I().conn);
    const QDate from = BusyYearToday().addMonths(-1);
    size_t lines = 0;
    long orders = 0;
    for (auto _ : st) {
        inventory::MntPOLogic po;
        if (!po.Load(from)) return st.SkipWithError("the list was not read");
        orders = static_cast<long>(po.List().Rows().size());
        lines = inventory::MntPOLogic::Lines(po.List().KeyAt(0)).size();
    }
    st.counters["orders"] = static_cast<double>(orders);
    st.counters["lines"] = static_cast<double>(lines);
    if (orders < 200 || lines != 8) st.SkipWithError("the month's orders were not listed");
}
QV_FIGURE(BM_POOpening, "purchase orders opening, a month back", AtMost(20));

// Answers Yes to the receipt's questions.
class YesUser : public qv::IUserInteraction {
public:
    int ShowMsg(const QString&, int, const QString&, int) override { return qv::vbYes; }
    void EndProgram(int) override {}
};

void BM_ReceiveLine(benchmark::State& st)
{
    Inventory& inv = I();
    Lend lend(inv.conn);
    if (!WaitForWriters(*qv::g().gConn, st, "BM_ReceiveLine")) return;
    YesUser yes;
    qv::SetUserInteraction(&yes);
    const bool deplete = qv::g().gAutoDepleteInventory;
    qv::g().gAutoDepleteInventory = true;
    for (auto _ : st) {
        if (inv.next >= inv.open.size()) {
            // A fast disk receives every open line before the figure has run long enough: the
            // bench's own lines are opened again, untimed, and received anew.
            st.PauseTiming();
            qv::Params ids;
            QString marks;
            for (const auto& l : inv.open) {
                ids.emplace_back(static_cast<long long>(l.id));
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            }
            qv::g().gConn->Execute(QStringLiteral("UPDATE P_POLine SET IsReceived=0, ReceivedQty=NULL, ReceivedDate=NULL WHERE Id IN (") +
                                  marks + u')',
                              ids);
            inv.next = 0;
            st.ResumeTiming();
        }
        // The whole quantity ordered comes in, as on most deliveries: no shortfall question.
        const inventory::ReceiveLine& line = inv.open[inv.next++];
        if (inventory::InvReceiveLogic::Receive(line, line.quantity) != inventory::InvReceiveLogic::Outcome::Received) {
            st.SkipWithError("the line was not received");
            break;
        }
    }
    qv::g().gAutoDepleteInventory = deplete;
    qv::SetUserInteraction(nullptr);
}
QV_FIGURE(BM_ReceiveLine, "receiving one line with stock", RatioOf(1.5, "bare single-row commit"));

} // namespace

} // namespace qvbench
