// Purchase orders and their lines without a screen: the list from a day on, references,
// the delivery limit, totals from the stored lines, the line writes with the item's price,
// and the deletes.
#include "InventoryFixture.h"
#include "inventory/InventoryHooks.h"
#include "inventory/MntPOLineLogic.h"
#include "inventory/MntPOLogic.h"

using namespace inventory;
using Outcome = MntPOLogic::Outcome;
using LineOutcome = MntPOLineLogic::Outcome;

namespace {

// Runs order headers through MntPOLogic, which keeps a list and a current row, and order lines
// through the static calls of MntPOLineLogic, which take the order and line keys instead. A line
// key of 0 adds a line, another key edits that line. The two meet in the database: both keep the
// order's stored total up to date, and a line save also writes its price to the stock item. The
// tests therefore read P_PO, P_POLine and P_InventoryItem after a call, above all after a refused
// one, where none of the three may have changed. Exec between a read and a save plays another
// workstation.
class Orders : public inventorytest::InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        // Order 1 lies before the from-date given to Load, so the list starts with order 2 alone,
        // while counts over P_PO start at 2.
        AddOrder(1, QStringLiteral("A-1"), QDate(2026, 2, 1));
        AddOrder(2, QString(), QDate(2026, 3, 4), 1, 5);
        AddLine(1, 2, 1, 10, 2.5);
        AddLine(2, 2, 1, 3, 1.25, 1);
        ASSERT_TRUE(logic.Load(QDate(2026, 3, 1)));
    }
    static PORecord Header(const QString& ref = QString(), double delivery = 0)
    {
        PORecord r;
        r.refNumber = ref;
        r.poDate = QDate(2026, 3, 4);
        r.vendorId = 1;
        r.deliveryCharge = delivery;
        return r;
    }
    static POLineRecord Line(long item, double qty, double price)
    {
        POLineRecord r;
        r.itemId = item;
        r.itemName = QStringLiteral("Item");
        r.quantity = qty;
        r.price = price;
        return r;
    }
    // Reads the total as stored, so a header or line write that forgot to refresh it would show.
    static double Total(long po) { return One("SELECT POTotal FROM P_PO WHERE id=?", {po}).toDouble(); }

    MntPOLogic logic;
};

TEST_F(Orders, TheListHoldsOrdersFromTheChosenDay)
{
    EXPECT_EQ(logic.List().RowCount(), 1);
    EXPECT_EQ(logic.List().KeyAt(0), 2);
    ASSERT_TRUE(logic.SetFromDate(QDate(2026, 1, 1)));
    EXPECT_EQ(logic.List().RowCount(), 2);
    const auto lines = MntPOLogic::Lines(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].itemName, QStringLiteral("Flour"));
    EXPECT_TRUE(lines[1].received);
    // 10 x 2.5 + 3 x 1.25 = 28.75. The received line counts as well, the delivery charge of 5 does
    // not.
    EXPECT_EQ(MntPOLogic::Subtotal(lines), qv::Currency::fromDouble(28.75));
}

TEST_F(Orders, ReferencesAreUniqueUnlessEmpty)
{
    logic.List().StartNew();
    EXPECT_EQ(logic.Save(Header()), Outcome::Saved); // a second empty reference
    logic.List().StartNew();
    MntPOLogic::Field refused = MntPOLogic::Field::None;
    // The stored reference is A-1, so a difference in case alone does not make a reference a new
    // one.
    EXPECT_EQ(logic.Save(Header(QStringLiteral("a-1")), &refused), Outcome::Duplicate);
    EXPECT_EQ(refused, MntPOLogic::Field::RefNumber);
    EXPECT_EQ(Count("P_PO"), 3);
    // An order keeps its own reference.
    ASSERT_TRUE(logic.SetFromDate(QDate(2026, 1, 1)));
    logic.List().SetCurrentRow(logic.List().RowOfKey(1));
    PORecord own = logic.Current();
    EXPECT_EQ(logic.Save(own), Outcome::Saved);
}

TEST_F(Orders, TheDeliveryChargeHasAnUpperLimit)
{
    logic.List().StartNew();
    MntPOLogic::Field refused = MntPOLogic::Field::None;
    EXPECT_EQ(logic.Save(Header(QString(), 100000), &refused), Outcome::Invalid);
    EXPECT_EQ(refused, MntPOLogic::Field::DeliveryCharge);
    EXPECT_TRUE(SaidText(MntPOLogic::DeliveryRefusal(100000)));
    EXPECT_TRUE(MntPOLogic::DeliveryRefusal(100000).contains(bas_common::GetLangText(4480)));
    EXPECT_EQ(Count("P_PO"), 2);
    // No second StartNew is needed: the refused save left the list on the new order, and the
    // corrected header is stored as that order. 99999.99 passes where 100000 did not.
    EXPECT_EQ(logic.Save(Header(QString(), 99999.99)), Outcome::Saved);
}

TEST_F(Orders, TheTotalIsTheStoredLinesPlusDelivery)
{
    logic.List().SetCurrentRow(logic.List().RowOfKey(2));
    PORecord r = logic.Current();
    EXPECT_EQ(r.deliveryCharge, 5);
    r.deliveryCharge = 6;
    r.paid = true;
    r.paidDate = QDate(2026, 3, 5);
    ASSERT_EQ(logic.Save(r), Outcome::Saved);
    // The header save adds up the stored lines itself; the record handed in changed only the
    // delivery charge and the payment.
    EXPECT_DOUBLE_EQ(Total(2), 34.75); // 25 + 3.75 + 6
    const PORecord again = logic.Current();
    EXPECT_TRUE(again.paid);
    EXPECT_EQ(again.paidDate, QDate(2026, 3, 5));
    // A line written changes the total in the same step.
    ASSERT_EQ(MntPOLineLogic::Save(2, 0, Line(2, 2, 12)), LineOutcome::Saved);
    EXPECT_DOUBLE_EQ(Total(2), 58.75);
    ASSERT_EQ(MntPOLineLogic::Delete(2, 1), LineOutcome::Saved);
    EXPECT_DOUBLE_EQ(Total(2), 33.75);
}

TEST_F(Orders, ANewOrderStaysCurrentWhateverItsDate)
{
    logic.List().StartNew();
    PORecord r = Header(QStringLiteral("B-7"));
    r.poDate = QDate(2026, 1, 15); // before the list's from-date
    ASSERT_EQ(logic.Save(r), Outcome::Saved);
    const long key = logic.List().SavedKey();
    // The new order must stay current although the from-date would leave it out; otherwise its
    // lines could not be entered, nor the header saved again under the same key.
    EXPECT_EQ(logic.List().CurrentKey(), key);
    // The same item may stand on an order twice. The lines give 4 x 2 + 1 x 2 = 10, and there is
    // no delivery charge to add.
    ASSERT_EQ(MntPOLineLogic::Save(key, 0, Line(1, 4, 2)), LineOutcome::Saved);
    ASSERT_EQ(MntPOLineLogic::Save(key, 0, Line(1, 1, 2)), LineOutcome::Saved);
    ASSERT_EQ(logic.Save(logic.Current()), Outcome::Saved); // an update, not a second order
    EXPECT_EQ(Count("P_PO"), 3);
    EXPECT_DOUBLE_EQ(Total(key), 10);
}

TEST_F(Orders, AnEditOfAnOrderDeletedElsewhereWritesNothing)
{
    logic.List().SetCurrentRow(0);
    const PORecord r = logic.Current();
    Exec("DELETE FROM P_PO WHERE id=2");
    // The update finds no row and must not fall back to an insert, which would bring back an order
    // deleted on purpose; only order 1 remains.
    EXPECT_EQ(logic.Save(r), Outcome::Gone);
    EXPECT_EQ(Count("P_PO"), 1);
}

TEST_F(Orders, DeletingAnOrderDeletesItsOpenLinesOrNothing)
{
    logic.List().SetCurrentRow(logic.List().RowOfKey(2));
    user.safeConfirmAnswers = {true, true};
    // The order row cannot be deleted now, so whatever was done to its lines has to be undone with
    // it. Both lines still being there shows that the delete is all or nothing.
    RefuseWrites("P_PO", "DELETE");
    EXPECT_NE(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::Deleted);
    EXPECT_EQ(Count("P_POLine"), 2);
    EXPECT_EQ(Count("P_PO"), 2);
    Exec("DROP TRIGGER refuse_P_PO_DELETE");
    logic.List().SetCurrentRow(logic.List().RowOfKey(2));
    EXPECT_EQ(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::Deleted);
    EXPECT_EQ(Count("P_PO"), 1);
    // The open line goes with its order; the received one keeps what was booked into stock.
    EXPECT_EQ(Count("P_POLine"), 1);
    EXPECT_EQ(One("SELECT Quantity FROM P_POLine WHERE Id=2 AND IsReceived>0").toDouble(), 3);
}

TEST_F(Orders, PrintingSaysNotAvailableUntilInstalled)
{
    logic.List().SetCurrentRow(0);
    logic.Print();
    EXPECT_TRUE(Said(9701));
    long printed = 0;
    // The lambda writes to printed by reference. Being declared first, printed is destroyed after
    // scoped, so the hook does not outlive the variable it writes to.
    auto scoped = hooks().PrintPurchaseOrder.InstallScoped([&](long po) { printed = po; });
    logic.Print();
    EXPECT_EQ(printed, 2);
}

TEST_F(Orders, ALineIsCheckedAndWritesThePriceBack)
{
    // A quantity must be above 0, but a price only must not be negative: 0 is refused for the one
    // and passes for the other further down.
    const struct {
        double qty, price;
        MntPOLineLogic::Field field;
    } refused[] = {{0, 1, MntPOLineLogic::Field::Quantity},
                   {-1, 1, MntPOLineLogic::Field::Quantity},
                   {1, -0.01, MntPOLineLogic::Field::Price}};
    for (const auto& c : refused) {
        user.shown.clear();
        MntPOLineLogic::Field f = MntPOLineLogic::Field::None;
        EXPECT_EQ(MntPOLineLogic::Save(2, 0, Line(1, c.qty, c.price), &f), LineOutcome::Invalid);
        EXPECT_EQ(f, c.field);
        EXPECT_TRUE(Said(3169));
    }
    MntPOLineLogic::Field f = MntPOLineLogic::Field::None;
    EXPECT_EQ(MntPOLineLogic::Save(2, 0, POLineRecord(), &f), LineOutcome::Invalid);
    // An empty record is refused for its missing item, with the text for a required value and not
    // the one for a bad number.
    EXPECT_EQ(f, MntPOLineLogic::Field::Item);
    EXPECT_TRUE(Said(340));
    EXPECT_EQ(Count("P_POLine"), 2);

    ASSERT_EQ(MntPOLineLogic::Save(2, 0, Line(2, 1.5, 0)), LineOutcome::Saved); // price 0 and a fraction pass
    // Even a price of 0 is written back to the stock item, so a line entered as free makes the
    // item's purchase price 0.
    EXPECT_EQ(One("SELECT PackSizePurchasePrice FROM P_InventoryItem WHERE id=2").toDouble(), 0);
    ASSERT_EQ(MntPOLineLogic::Save(2, 1, Line(2, 4, 11.5)), LineOutcome::Saved);
    EXPECT_EQ(One("SELECT PackSizePurchasePrice FROM P_InventoryItem WHERE id=2").toDouble(), 11.5);
    POLineRecord stored;
    ASSERT_TRUE(MntPOLineLogic::Load(1, stored));
    // The line was saved with the name Item, yet Load gives Milk: the name comes from the stock
    // item and not from the record saved.
    EXPECT_EQ(stored.itemName, QStringLiteral("Milk"));
    EXPECT_EQ(stored.quantity, 4);
    // Picking an item takes its reorder quantity and purchase price.
    POLineRecord picked;
    ASSERT_TRUE(MntPOLineLogic::ChooseItem(1, picked));
    EXPECT_EQ(picked.quantity, 10);
    // Item 1 still has its first price, because the saves above wrote only to item 2.
    EXPECT_EQ(picked.price, 2.4);
    EXPECT_EQ(picked.packDescription, QStringLiteral("Sack"));
}

TEST_F(Orders, AReceivedLineIsNeitherChangedNorDeleted)
{
    EXPECT_EQ(MntPOLineLogic::Save(2, 2, Line(1, 9, 9)), LineOutcome::Received);
    EXPECT_TRUE(Said(46002));
    EXPECT_EQ(MntPOLineLogic::Delete(2, 2), LineOutcome::Received);
    EXPECT_EQ(One("SELECT Quantity FROM P_POLine WHERE Id=2").toDouble(), 3);
    EXPECT_EQ(One("SELECT PackSizePurchasePrice FROM P_InventoryItem WHERE id=1").toDouble(), 2.4);
}

TEST_F(Orders, ALineOfAnOrderDeletedElsewhereIsNeitherWrittenNorDeleted)
{
    Exec("DELETE FROM P_PO WHERE id=2");
    // The order's lines are still stored, so finding the line is not enough: adding, editing and
    // deleting each have to look for the order first. The item's price stays 2.4 too, as the write
    // to it belongs to the same save.
    EXPECT_EQ(MntPOLineLogic::Save(2, 0, Line(1, 2, 3)), LineOutcome::Gone);
    EXPECT_TRUE(Said(41500));
    EXPECT_EQ(MntPOLineLogic::Save(2, 1, Line(1, 2, 3)), LineOutcome::Gone);
    EXPECT_EQ(MntPOLineLogic::Delete(2, 1), LineOutcome::Gone);
    EXPECT_EQ(Count("P_POLine"), 2);
    EXPECT_EQ(One("SELECT Quantity FROM P_POLine WHERE Id=1").toDouble(), 10);
    EXPECT_EQ(One("SELECT PackSizePurchasePrice FROM P_InventoryItem WHERE id=1").toDouble(), 2.4);
}

TEST_F(Orders, ALineChangedOrDeletedElsewhereWhileOpenIsNotWrittenOver)
{
    const struct {
        const char* elsewhere; // what another workstation did after the dialog read line 1
        double quantity;       // line 1's quantity afterwards
        long lines;
    } cases[] = {
        {"UPDATE P_POLine SET Quantity=12 WHERE Id=1", 12, 2},
        {"UPDATE P_POLine SET Price=2.75 WHERE Id=1", 10, 2},
        {"UPDATE P_POLine SET InventoryItemId=2 WHERE Id=1", 10, 2},
        {"DELETE FROM P_POLine WHERE Id=1", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        Exec("DELETE FROM P_POLine");
        AddLine(1, 2, 1, 10, 2.5);
        AddLine(2, 2, 1, 3, 1.25, 1);
        Exec("UPDATE P_InventoryItem SET PackSizePurchasePrice=2.4 WHERE id=1");
        user.shown.clear();
        POLineRecord r;
        ASSERT_TRUE(MntPOLineLogic::Load(1, r));
        Exec(QString::fromLatin1(c.elsewhere));
        r.price = 3; // the user's change of the price alone
        // Unlike an item edit, which leaves untouched fields as they now stand, a line is refused
        // as a whole when its quantity, price or item no longer matches what Load read, even
        // though the user changed only the price.
        EXPECT_EQ(MntPOLineLogic::Save(2, 1, r), LineOutcome::Changed);
        EXPECT_TRUE(Said(39001));
        EXPECT_EQ(Count("P_POLine"), c.lines);
        // After the DELETE case there is no row to read, and the missing value converts to 0.
        EXPECT_EQ(One("SELECT Quantity FROM P_POLine WHERE Id=1").toDouble(), c.quantity);
        EXPECT_EQ(One("SELECT PackSizePurchasePrice FROM P_InventoryItem WHERE id=1").toDouble(), 2.4);
    }
    // Deleting the line deleted elsewhere tells of no receipt.
    user.shown.clear();
    EXPECT_EQ(MntPOLineLogic::Delete(2, 1), LineOutcome::Changed);
    EXPECT_TRUE(Said(39001));
    EXPECT_FALSE(Said(46002));
    // A line as it was read saves.
    Exec("UPDATE P_POLine SET IsReceived=0 WHERE Id=2");
    POLineRecord r;
    ASSERT_TRUE(MntPOLineLogic::Load(2, r));
    r.quantity = 5;
    EXPECT_EQ(MntPOLineLogic::Save(2, 2, r), LineOutcome::Saved);
    EXPECT_EQ(One("SELECT Quantity FROM P_POLine WHERE Id=2").toDouble(), 5);
}

TEST_F(Orders, ALineOfAnItemDeletedElsewhereIsNotWritten)
{
    Exec("INSERT INTO P_InventoryItem (id,InventoryItemName,PackSizeDescription,InventoryGroupId,InventoryVendorId)"
         " VALUES (4,'Yeast','Tin',1,1)");
    POLineRecord chosen;
    ASSERT_TRUE(MntPOLineLogic::ChooseItem(4, chosen));
    chosen.quantity = 2;
    chosen.price = 4;
    Exec("DELETE FROM P_InventoryItem WHERE id=4"); // at another workstation, the dialog open
    // Key 0 tries to add a line and key 1 to edit one. Both must look up the stock item again, as
    // the one picked no longer exists.
    for (const long line : {0L, 1L}) {
        user.shown.clear();
        EXPECT_EQ(MntPOLineLogic::Save(2, line, chosen), LineOutcome::Changed) << line;
        EXPECT_TRUE(Said(39001));
    }
    EXPECT_EQ(Count("P_POLine", QStringLiteral("InventoryItemId=4")), 0);
    EXPECT_EQ(One("SELECT InventoryItemId FROM P_POLine WHERE Id=1").toInt(), 1);
}

TEST_F(Orders, AFailedLineSaveLeavesTheDatabaseAsBefore)
{
    // With writes to the stock item blocked, the price cannot be written back. The line belongs to
    // the same step, so a new line must vanish again and an edited one keep its quantity of 10.
    RefuseWrites("P_InventoryItem");
    EXPECT_EQ(MntPOLineLogic::Save(2, 0, Line(1, 2, 3)), LineOutcome::Failed);
    EXPECT_EQ(Count("P_POLine"), 2);
    EXPECT_EQ(MntPOLineLogic::Save(2, 1, Line(1, 2, 3)), LineOutcome::Failed);
    EXPECT_EQ(One("SELECT Quantity FROM P_POLine WHERE Id=1").toDouble(), 10);
}

} // namespace
