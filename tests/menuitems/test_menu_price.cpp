// The menu-entry price of order entry's menu design: OK writes the method and both amounts,
// zeros included, and says when the button is gone.
#include "MenuItemsFixture.h"
#include "orders/SelectListFoodItemsLogic.h"

using menuitems_test::MenuItemsTest;

namespace {

TEST_F(MenuItemsTest, AMenuPriceWritesTheMethodAndBothAmountsZerosToo)
{
    Exec("INSERT INTO P_ItemMenu (Id,MenuId,ItemId,Price,Adjustment,PriceMethod) VALUES (5,1,7,12,3,0)");
    qv::orders::MenuPriceRequest req;
    req.ItemMenuId = 5;
    qv::orders::DefineMenuPriceLogic logic(req);
    // Back to the default price with both amounts 0: the method is stored all the same.
    ASSERT_TRUE(logic.SaveDB(false, QStringLiteral("0"), QStringLiteral("0")));
    qv::Recordset rs = Query(QStringLiteral("SELECT Price, Adjustment, PriceMethod FROM P_ItemMenu WHERE Id=5"));
    EXPECT_EQ(rs[0].toDouble(), 0);
    EXPECT_EQ(rs[1].toDouble(), 0);
    EXPECT_EQ(rs[2].toInt(), 1);
    ASSERT_TRUE(logic.SaveDB(true, QStringLiteral("9.5"), QStringLiteral("0")));
    EXPECT_EQ(One(QStringLiteral("SELECT Price FROM P_ItemMenu WHERE Id=5")).toDouble(), 9.5);
}

TEST_F(MenuItemsTest, TheAmountOfTheHiddenBoxGoesBackAsStored)
{
    Item(7, "C", 2, "Set lunch");
    Item(8, "F", 3, "Soup");
    // A set meal shows only its adjustment, an item only its special price; the other amount
    // (12.35, 0.25) has more decimals than a typed one keeps.
    Exec("INSERT INTO P_ItemMenu (Id,MenuId,ItemId,Price,Adjustment,PriceMethod) VALUES (5,1,7,12.35,3,0),(6,1,8,9,0.25,0)");
    const struct {
        long button;
        bool setMeal;
        const char* price;
        const char* adjustment;
        double storedPrice, storedAdjustment;
    } cases[] = {
        {5, true, "12.4", "2.5", 12.35, 2.5},
        {6, false, "9.5", "0.2", 9.5, 0.25},
    };
    for (const auto& c : cases) {
        qv::orders::MenuPriceRequest req;
        req.ItemMenuId = c.button;
        req.IsSetMeal = c.setMeal;
        qv::orders::DefineMenuPriceLogic logic(req);
        logic.AssignField();
        ASSERT_TRUE(logic.SaveDB(true, QString::fromLatin1(c.price), QString::fromLatin1(c.adjustment)));
        qv::Recordset rs = Query(QStringLiteral("SELECT Price, Adjustment FROM P_ItemMenu WHERE Id=?"), {c.button});
        EXPECT_EQ(rs[0].toDouble(), c.storedPrice) << c.button;
        EXPECT_EQ(rs[1].toDouble(), c.storedAdjustment) << c.button;
    }
}

TEST_F(MenuItemsTest, AMenuPriceOfAButtonDeletedElsewhereIsRefused)
{
    qv::orders::MenuPriceRequest req;
    req.ItemMenuId = 404;
    qv::orders::DefineMenuPriceLogic logic(req);
    EXPECT_FALSE(logic.SaveDB(true, QStringLiteral("9.5"), QStringLiteral("0")));
    EXPECT_TRUE(Said(39001));
    Exec("INSERT INTO P_ItemMenu (Id,MenuId,ItemId) VALUES (5,1,7)");
    FailWrites(QStringLiteral("P_ItemMenu"));
    req.ItemMenuId = 5;
    EXPECT_FALSE(qv::orders::DefineMenuPriceLogic(req).SaveDB(true, QStringLiteral("9.5"), QStringLiteral("0")));
}

// Two managers pricing one button: the later OK must not write over the earlier one unseen.
TEST_F(MenuItemsTest, AMenuPriceChangedElsewhereIsNotOverwritten)
{
    Item(7, "F", 3, "Soup");
    Exec("INSERT INTO P_ItemMenu (Id,MenuId,ItemId,Price,Adjustment,PriceMethod) VALUES (5,1,7,12,0,0)");
    qv::orders::MenuPriceRequest req;
    req.ItemMenuId = 5;
    qv::orders::DefineMenuPriceLogic logic(req);
    logic.AssignField();
    qv::orders::DefineMenuPriceLogic other(req);
    other.AssignField();
    ASSERT_TRUE(other.SaveDB(true, QStringLiteral("15"), QStringLiteral("0")));

    EXPECT_FALSE(logic.SaveDB(true, QStringLiteral("9.5"), QStringLiteral("0")));
    EXPECT_TRUE(logic.ChangedElsewhere());
    EXPECT_TRUE(Said(41500));
    EXPECT_EQ(One(QStringLiteral("SELECT Price FROM P_ItemMenu WHERE Id=5")).toDouble(), 15);
    // The dialog now holds the stored price, and a save made on it goes through.
    EXPECT_EQ(logic.PriceText().toDouble(), 15);
    ASSERT_TRUE(logic.SaveDB(true, QStringLiteral("9.5"), QStringLiteral("0")));
    EXPECT_FALSE(logic.ChangedElsewhere());
    EXPECT_EQ(One(QStringLiteral("SELECT Price FROM P_ItemMenu WHERE Id=5")).toDouble(), 9.5);
    // Saved twice from one dialog: its own write is no change made elsewhere.
    ASSERT_TRUE(logic.SaveDB(false, QStringLiteral("0"), QStringLiteral("0")));
    EXPECT_EQ(One(QStringLiteral("SELECT PriceMethod FROM P_ItemMenu WHERE Id=5")).toInt(), 1);
}

} // namespace

namespace {

// A typed amount keeps one decimal, a half going to the even digit as the digits stand typed.
TEST(MenuPriceText, ATypedAmountIsRoundedToOneDecimalHalfToEven)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1.15", "1.2"},   {"1.25", "1.2"}, {"1.251", "1.3"}, {"2.675", "2.7"}, {"0.05", "0"},
        {"-1.15", "-1.2"}, {"-0.04", "0"},  {"12.50 each", "12.5"}, {"7", "7"}, {"3.", "3"},
        {"", "0"},         {"x", "0"},      {"9.95", "10"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(qv::orders::DefineMenuPriceLogic::Normalise(QString::fromLatin1(typed)), QString::fromLatin1(shown))
            << typed;
}

} // namespace
