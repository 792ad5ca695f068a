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
    AddCheck(1);
    AddLine(1, 10, "F", 1, 8);
    AddLine(1, 10, "F", 1, 8);
    AddLine(1, 10, "F", 1, 8, 0, 0, "S");
    AddLine(1, 10, "F", 4, 8, 0, 0, "V"); // void: never depleted
    AddLine(1, 11, "B", 2, 3);
    AddLine(1, 10, "C", 1, 8); // a set is depleted through its parts
    ASSERT_TRUE(SetServe(1));
    // 3 portions x 2 units + 2 beverages x 1 unit = 8 units = 0.8 packs.
    EXPECT_NEAR(OnHand(1), 49.2, 1e-9);

    // With serving depletion on too, the served line was depleted when it was served.
    qv::g().gAutoDepleteInventory = true;
    qv::g().gDepleteInvWhenServe = true;
    qv::g().gDepleteInvWhenCloseCheck = true;
    ASSERT_TRUE(SetServe(1));
    EXPECT_NEAR(OnHand(1), 48.6, 1e-9); // 2 x 2 + 2 x 1 = 6 units

    // A line partly served was depleted for what was served: only the rest goes now.
    AddCheck(2);
    const long partly = AddLine(2, 10, "F", 3, 8);
    qv::g().gConn->Execute(QStringLiteral("UPDATE P_CheckDtls SET TotalServedQuantity=2 WHERE id=?"), {partly});
    ASSERT_TRUE(SetServe(2));
    EXPECT_NEAR(OnHand(1), 48.4, 1e-9); // 1 portion x 2 units
}

} // namespace
