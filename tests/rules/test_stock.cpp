// Restricted quantities and stock depletion by recipe.
#include "RulesFixture.h"
#include "rules/Stock.h"

using namespace qv::rules;

namespace {

class Stock : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddItem(10, 12, "F", 8, 10, 8);
        AddItem(11, 13, "B", 3, 0, 0);
        AddItem(12, 14, "F", 5);
        Exec("UPDATE P_FoodItem SET isPending=-1 WHERE id=12");
        AddItem(13, QVariantlessNull(), "P", 1, 5, 0);
        // Flour: packs of 10 units, 2 units a portion of item 10; an inactive item is skipped.
        Exec("INSERT INTO P_InventoryItem (id,InventoryItemName,RecipeUnitPerPack,PackSizeQtyOnHand,rec_status) VALUES"
             " (1,'Flour',10,50,'A'),(2,'Old oil',4,8,'I')");
        Exec("INSERT INTO P_FoodItemInventory (id,InventoryItemId,FoodItemId,UnitUse) VALUES (1,1,10,2),(2,2,10,1),(3,1,11,1)");
    }
    static qv::Value QVariantlessNull() { return qv::Value::null(); }
    static double OnHand(long id) { return One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=?", {id}).toDouble(); }
};

TEST_F(Stock, AvailabilityCases)
{
    struct Case {
        long item;
        double qty;
        bool ok;
        long text;
    };
    const Case cases[] = {
        {10, 2, true, 0}, {10, 3, false, 4243}, {11, 1000, true, 0}, {12, 1, false, 4242}, {404, 5, true, 0},
    };
    for (const Case& c : cases) {
        user.shown.clear();
        EXPECT_EQ(FoodAvailable(c.item, c.qty), c.ok) << c.item << " " << c.qty;
        if (c.text)
            EXPECT_TRUE(WasShown(c.text));
        else
            EXPECT_TRUE(user.shown.empty());
    }
}

TEST_F(Stock, OnlyRestrictedOrderableItemsCount)
{
    ASSERT_TRUE(SyncOrderQty(10, 2));
    ASSERT_TRUE(SyncOrderQty(11, 2));
    ASSERT_TRUE(SyncOrderQty(13, 2)); // a modifier is never restricted
    EXPECT_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=10").toDouble(), 10);
    EXPECT_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=11").toDouble(), 0);
    EXPECT_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=13").toDouble(), 0);
    AddCheck(1);
    const long l = AddLine(1, 10, "F", 3, 8);
    ASSERT_TRUE(SyncVoidQtyByChkDtlid(l, false));
    EXPECT_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=10").toDouble(), 7);
    ASSERT_TRUE(SyncVoidQtyByChkDtlid(l, true));
    EXPECT_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=10").toDouble(), 10);
}

TEST_F(Stock, DepletionCountsQuantityTimesRecipeUse)
{
    ASSERT_TRUE(DepleteInventory(10, 3));
    EXPECT_NEAR(OnHand(1), 49.4, 1e-9);
    EXPECT_EQ(OnHand(2), 8);
    qv::Recordset u = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_InventoryUsage WHERE InventoryItemId=1"));
    ASSERT_FALSE(u.eof());
    EXPECT_EQ(u["UnitUse"].toDouble(), 6);
    EXPECT_EQ(u["AccountDate"].toString(), QStringLiteral("2026-03-04 00:00:00"));
    ASSERT_TRUE(DepleteInventory(10, 1));
    EXPECT_EQ(Count("P_InventoryUsage", "InventoryItemId=1"), 1);
    EXPECT_EQ(One("SELECT UnitUse FROM P_InventoryUsage WHERE InventoryItemId=1").toDouble(), 8);
    EXPECT_EQ(Count("P_InventoryUsage", "InventoryItemId=2"), 0);
    ASSERT_TRUE(DepleteInventory(12, 5)); // no recipe: nothing happens
    EXPECT_EQ(Count("P_InventoryUsage"), 1);
}

TEST_F(Stock, ClosingACheckDepletesLiveLinesOnce)
{
    const auto addLines = [](long check) {
        AddCheck(check);
        AddLine(check, 10, "F", 1, 8);
        AddLine(check, 10, "F", 1, 8);
        AddLine(check, 10, "F", 1, 8, 0, 0, "S");
        AddLine(check, 10, "F", 4, 8, 0, 0, "V"); // void: never depleted
        AddLine(check, 11, "B", 2, 3);
        AddLine(check, 10, "C", 1, 8); // a set is depleted through its parts
    };
    addLines(1);
    ASSERT_TRUE(SetServe(1));
    // 3 portions x 2 units + 2 beverages x 1 unit = 8 units = 0.8 packs.
    EXPECT_NEAR(OnHand(1), 49.2, 1e-9);

    // With serving depletion on too, the served line was depleted when it was served.
    qv::g().gAutoDepleteInventory = true;
    qv::g().gDepleteInvWhenServe = true;
    qv::g().gDepleteInvWhenCloseCheck = true;
    addLines(3);
    ASSERT_TRUE(SetServe(3));
    EXPECT_NEAR(OnHand(1), 48.6, 1e-9); // 2 x 2 + 2 x 1 = 6 units

    // A line partly served was depleted for what was served: only the rest goes now.
    AddCheck(2);
    const long partly = AddLine(2, 10, "F", 3, 8);
    qv::g().gConn->Execute(QStringLiteral("UPDATE P_CheckDtls SET TotalServedQuantity=2 WHERE id=?"), {partly});
    ASSERT_TRUE(SetServe(2));
    EXPECT_NEAR(OnHand(1), 48.4, 1e-9); // 1 portion x 2 units
}

// A check whose payments were voided is open again and closes a second time: the stock falls
// for what it sold since its first close, never again for what that close already took.
TEST_F(Stock, AClosedAgainCheckDepletesOnlyWhatItSoldSince)
{
    AddCheck(1);
    const long two = AddLine(1, 10, "F", 2, 8);
    AddLine(1, 11, "B", 1, 3);
    ASSERT_TRUE(SetServe(1));
    EXPECT_NEAR(OnHand(1), 49.5, 1e-9); // 2 x 2 + 1 x 1 = 5 units
    const double usage = One("SELECT UnitUse FROM P_InventoryUsage WHERE InventoryItemId=1").toDouble();

    ASSERT_TRUE(SetServe(1));
    EXPECT_NEAR(OnHand(1), 49.5, 1e-9);
    EXPECT_EQ(One("SELECT UnitUse FROM P_InventoryUsage WHERE InventoryItemId=1").toDouble(), usage);

    // Reopened, one more portion on the line and a new beverage: those alone go.
    Exec("UPDATE P_CheckDtls SET Quantity=3 WHERE id=?", {two});
    AddLine(1, 11, "B", 1, 3);
    ASSERT_TRUE(SetServe(1));
    EXPECT_NEAR(OnHand(1), 49.2, 1e-9); // 1 x 2 + 1 x 1 = 3 units

    // A failed write of what was taken leaves the stock as it was, to be taken at the next close.
    AddLine(1, 11, "B", 1, 3);
    Exec("CREATE TEMP TRIGGER fail_use BEFORE INSERT ON P_CheckStockUse BEGIN SELECT RAISE(ABORT,'no'); END");
    EXPECT_FALSE(SetServe(1));
    Exec("DROP TRIGGER fail_use");
    EXPECT_NEAR(OnHand(1), 49.2, 1e-9);
    ASSERT_TRUE(SetServe(1));
    EXPECT_NEAR(OnHand(1), 49.1, 1e-9);
}

class Receiving : public Stock {
protected:
    void SetUp() override
    {
        Stock::SetUp();
        qv::g().gAutoDepleteInventory = true;
        Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=10,CostPerPackSizeQty=2 WHERE id=1");
        Exec("INSERT INTO P_POLine (Id,POId,InventoryItemId,Quantity,Price) VALUES (1,1,1,5,3),(2,1,1,4,1.25)");
    }
    static double Cost(long id) { return One("SELECT CostPerPackSizeQty FROM P_InventoryItem WHERE id=?", {id}).toDouble(); }
};

TEST_F(Receiving, AveragesTheCostOverStockAndGoods)
{
    ASSERT_EQ(ReceivePOLine(1, 5), ReceiptOutcome::Received);
    EXPECT_NEAR(Cost(1), 35.0 / 15.0, 1e-9); // (10 x 2.00 + 5 x 3.00) / 15
    EXPECT_EQ(OnHand(1), 15);
    EXPECT_EQ(One("SELECT ReceivedQty FROM P_POLine WHERE Id=1").toDouble(), 5);
    EXPECT_EQ(One("SELECT IsReceived FROM P_POLine WHERE Id=1").toInt(), 1);
    EXPECT_EQ(One("SELECT ReceivedDate FROM P_POLine WHERE Id=1").toString().left(10), QStringLiteral("2026-03-04"));
    EXPECT_EQ(One("SELECT IsReceived FROM P_POLine WHERE Id=2").toInt(), 0);
}

TEST_F(Receiving, WithoutStockTrackingOnlyTheLineIsBooked)
{
    qv::g().gAutoDepleteInventory = false;
    ASSERT_EQ(ReceivePOLine(1, 5), ReceiptOutcome::Received);
    EXPECT_EQ(OnHand(1), 10);
    EXPECT_EQ(Cost(1), 2);
    EXPECT_EQ(One("SELECT ReceivedQty FROM P_POLine WHERE Id=1").toDouble(), 5);
}

TEST_F(Receiving, NothingOrAShortfallOnHandTakesThePrice)
{
    struct Case {
        double onHand;
        double qty;
        double cost;
        double after;
    };
    const Case cases[] = {{0, 5, 3, 5}, {-2, 5, 3, 3}, {-5, 5, 3, 0}, {-8, 5, 3, -3}};
    for (const Case& c : cases) {
        Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=?,CostPerPackSizeQty=2 WHERE id=1", {c.onHand});
        Exec("UPDATE P_POLine SET IsReceived=0 WHERE Id=1");
        ASSERT_EQ(ReceivePOLine(1, c.qty), ReceiptOutcome::Received) << c.onHand;
        EXPECT_NEAR(Cost(1), c.cost, 1e-9) << c.onHand;
        EXPECT_NEAR(OnHand(1), c.after, 1e-9) << c.onHand;
    }
}

TEST_F(Receiving, ALineIsReceivedOnce)
{
    ASSERT_EQ(ReceivePOLine(1, 5), ReceiptOutcome::Received);
    // Another workstation still showing the line as open books it again.
    EXPECT_EQ(ReceivePOLine(1, 5), ReceiptOutcome::AlreadyReceived);
    EXPECT_EQ(OnHand(1), 15);
    EXPECT_EQ(ReceivePOLine(404, 5), ReceiptOutcome::AlreadyReceived);
}

TEST_F(Receiving, AFailedStockWriteLeavesTheLineOpen)
{
    Exec("CREATE TEMP TRIGGER refuse_stock BEFORE UPDATE ON P_InventoryItem BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_EQ(ReceivePOLine(1, 5), ReceiptOutcome::Failed);
    EXPECT_EQ(One("SELECT COALESCE(IsReceived,0) FROM P_POLine WHERE Id=1").toInt(), 0);
    EXPECT_TRUE(One("SELECT ReceivedQty FROM P_POLine WHERE Id=1").isNull());
    EXPECT_EQ(OnHand(1), 10);
}

} // namespace
