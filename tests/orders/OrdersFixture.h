/*
 * Gives order-screen tests a known database and global state, rebuilt before each test. SetUp
 * fixes the clock, puts new hook tables in place and logs in, then inserts items before the
 * buttons, price levels and check that refer to them by id. A test calls Open to get a loaded
 * order screen, presses buttons on it, and reads the result back from the tables with Col and
 * Count or from the user's messages with WasShown. The hook tables and qv::g() are global, so
 * TearDown replaces the hooks before the base class cleans up.
 */
#pragma once
// A small restaurant for the order screen: one order menu with two category pages, plain
// items, a steak with a page of modifiers, a set meal with its members and a fixed sub-item,
// a manually priced fish, asked-quantity dumplings, a restricted cake, a pending pie, a burger
// with fries, a group button, and an open dine-in check on table 1. A server is logged in.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "menu/MenuFixture.h"
#include "orders/OrderItemsLogic.h"
#include "orders/OrdersHooks.h"
#include "rules/RulesHooks.h"

namespace orderstest {

using qv::Currency;

// The parse result is dereferenced without a test, so pass only text that parses as an amount.
inline Currency C(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// Items.
enum : long {
    kSoup = 10,
    kTea = 11,
    kSteak = 12,
    kSet = 13,
    kFish = 14,
    kSalad = 15,
    kBread = 16,
    kMarketFish = 17,
    kDumplings = 18,
    kCake = 19,
    kPie = 20,
    kBurger = 21,
    kFries = 22,
    kNoSalt = 30, // modifiers 30..35
    kSauce = 32,
};
// Item buttons of level 1, category Food.
enum : int {
    // These numbers serve both as ButtonNo in SetUp and as indexes into ItemButtons() on the first
    // page; change both together.
    bSoup = 0,
    bSteak = 1,
    bSet = 2,
    bMarketFish = 3,
    bDumplings = 4,
    bCake = 5,
    bPie = 6,
    bBurger = 7,
    bGroup = 8,
};
constexpr long kMenu = 1;
constexpr long kCheck = 500;
constexpr long kTable = 1;
// Row 2 of P_MealPeriodItem. The literal 2 in the tea's price level and in the check means this
// same row.
constexpr long kDinner = 2;

class OrdersTest : public qvtest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        now = QDateTime(QDate(2026, 3, 4), QTime(12, 0)); // a Wednesday
        qv::clock::SetOverride(now);
        auto& s = qv::g();
        s.gCurrentTime = now;
        bas_common::LoadLangCaptions();
        // A new table drops any handler an earlier test installed; the cash register handler must
        // therefore be installed after it.
        qv::rules::hooks() = qv::rules::RulesHooks();
        qv::rules::hooks().ChangeCashRegister.Install([this] { return user.ChangeCashRegister(); });
        qv::orders::hooks() = qv::orders::OrdersHooks();
        // A failed assertion leaves SetUp here, so the inserts below are skipped and GoogleTest
        // does not run the test body.
        ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));

        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'Restaurant')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item) VALUES (1,1,'Lunch'),(2,1,'Dinner')");
        Exec("INSERT INTO P_Tables (id,TableName) VALUES (1,'T1'),(2,'T2')");

        AddItem(kSoup, 101, "Soup", "F", 4.5);
        AddItem(kTea, 102, "Tea", "B", 2.2);
        AddItem(kSteak, 103, "Steak", "F", 20);
        AddItem(kSet, 104, "Lunch set", "C", 12);
        AddItem(kFish, 0, "Fish", "F", 9);
        AddItem(kSalad, 0, "Salad", "F", 5);
        AddItem(kBread, 0, "Bread", "F", 1);
        AddItem(kMarketFish, 105, "Market fish", "F", 0);
        // AddItem writes mode 'A' for each item, so another mode needs its own update.
        Exec("UPDATE P_FoodItem SET ShowPriceMode='M' WHERE id=?", {kMarketFish});
        AddItem(kDumplings, 106, "Dumplings", "F", 0.8);
        Exec("UPDATE P_FoodItem SET IsAskQuantity=-1,UnitName='pcs' WHERE id=?", {kDumplings});
        AddItem(kCake, 107, "Cake", "F", 3.3);
        // Maximum 3 with 1 sold leaves 2 cakes to sell.
        Exec("UPDATE P_FoodItem SET RestrictedQtyMax=3,RestrictedQtySold=1 WHERE id=?", {kCake});
        AddItem(kPie, 108, "Pie", "F", 3);
        Exec("UPDATE P_FoodItem SET isPending=-1 WHERE id=?", {kPie});
        AddItem(kBurger, 109, "Burger", "F", 8);
        AddItem(kFries, 0, "Fries", "F", 2);
        for (long m = 30; m <= 35; ++m) AddItem(m, 0, QStringLiteral("Mod %1").arg(m), "P", 0);
        // Tea costs 2.2 by default but has a price of 2.5 at dinner.
        Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (1,2,11,2.5)");
        // The set brings one bread and the burger one fries, without either having a button.
        Exec("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId,SubItemQuantity) VALUES (1,?,?,1),(2,?,?,1)",
             {kSet, kBread, kBurger, kFries});

        Exec("INSERT INTO P_OrderMenu (id,MenuName,ServiceItemId,isDefault,isShowPrice,isEverySun,isEveryMon,isEveryTue,"
             "isEveryWed,isEveryThu,isEveryFri,isEverySat,MenuStatus) VALUES (1,'Main',NULL,-1,-1,-1,-1,-1,-1,-1,-1,-1,'A')");
        Exec("INSERT INTO P_ItemCatMenu (Id,MenuId,ButtonText,ButtonText2,ButtonNo,PageNo) VALUES"
             " (100,1,'Food','食物',0,1),(101,1,'Drinks',NULL,1,1),(102,1,'More',NULL,0,2)");
        AddButton(1000, kSoup, 0, 1, 0);
        AddButton(1001, kSteak, 1, 1, 0);
        AddButton(1002, kSet, 2, 1, 0, "A", 1, 0, 0, true);
        AddButton(1003, kMarketFish, 3, 1, 0, "M");
        AddButton(1004, kDumplings, 4, 1, 0);
        AddButton(1005, kCake, 5, 1, 0);
        AddButton(1006, kPie, 6, 1, 0);
        AddButton(1007, kBurger, 7, 1, 0);
        AddButton(1008, 0, 8, 1, 0);
        Exec("UPDATE P_ItemMenu SET ButtonText='Drinks group' WHERE id=1008");
        // Rows 1010 to 1015 fill buttons 0 to 5 below the steak; only kSauce, row 1012, has an
        // adjustment, 1.
        for (long m = 30; m <= 35; ++m)
            AddButton(1010 + (m - 30), m, static_cast<int>(m - 30), 2, 1001, "A", 0, 0, m == kSauce ? 1 : 0);
        AddButton(1020, kFish, 0, 2, 1002, "A", 0, 0, 2, true);
        AddButton(1021, kSalad, 1, 2, 1002, "A", 0, 0, 0, true);
        AddButton(1030, kTea, 0, 2, 1008);

        Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,service_item_id,NumberOfGuest,SessionId)"
             " VALUES (?,'0500','D','O',2,3,?)",
             {kCheck, s.gSessionId});
        Exec("INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId) VALUES (1,NULL,?,?)", {kTable, kCheck});
    }
    void TearDown() override
    {
        // The installed handler captures this fixture, so it has to go before the object does.
        qv::rules::hooks() = qv::rules::RulesHooks();
        qv::orders::hooks() = qv::orders::OrdersHooks();
        MenuTest::TearDown();
    }

    // Code 0 is stored as NULL, for items without a food code.
    void AddItem(long id, long code, const QString& name, const char* type, double price)
    {
        Exec("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,descriptionLang2,ItemType,defaultprice,ShowPriceMode)"
             " VALUES (?,?,?,?,?,?,'A')",
             {id, code == 0 ? qv::Value::null() : qv::Value(code), name, name + QStringLiteral(" 2"), type, price});
    }
    // Item 0 and parent 0 are stored as NULL: a button without a food item, and a top-level
    // button. Nothing is derived from the parent, so the caller must pass a level one deeper than
    // the parent's and the parent's category.
    void AddButton(long id, long item, int buttonNo, int level, long parent, const char* mode = "A", qv::Value method = 1,
                   double price = 0, double adj = 0, bool setMeal = false, long category = 100, long menu = kMenu)
    {
        Exec("INSERT INTO P_ItemMenu (id,MenuId,ItemId,MenuLevel,ParentId,ItemCatId,ButtonNo,PriceMethod,ShowPriceMode,Price,"
             "Adjustment,IsSetMeal) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
             {id, menu, item == 0 ? qv::Value::null() : qv::Value(item), level,
              parent == 0 ? qv::Value::null() : qv::Value(parent), category, buttonNo, method, mode, price, adj,
              qv::Value(setMeal)});
    }
    qv::Value Col(const QString& sql, const qv::Params& p = {}) { return One(sql, p); }
    // The condition is joined into the SQL as it stands; bind values through p.
    int64_t Count(const QString& where, const qv::Params& p = {})
    {
        return One(QStringLiteral("SELECT COUNT(*) FROM P_CheckDtls WHERE ") + where, p).toInt();
    }

    // The order screen on the fixture check, loaded.
    std::unique_ptr<qv::orders::OrderItemsLogic> Open(long mode = 2, long checkId = kCheck, long tableId = kTable)
    {
        auto logic = std::make_unique<qv::orders::OrderItemsLogic>();
        qv::orders::OrderScreenRequest r;
        r.mode = mode;
        r.menuId = kMenu;
        r.checkId = checkId;
        r.tableId = tableId;
        r.serviceItemId = kDinner;
        // The request must be set before Load, which reads the page it asks for.
        logic->SetRequest(r);
        logic->Load();
        return logic;
    }
    // Index of the button whose caption starts with the text; -1 when there is none.
    static int ButtonOf(const qv::orders::OrderItemsLogic& l, const QString& caption)
    {
        const auto& b = l.ItemButtons();
        for (int i = 0; i < static_cast<int>(b.size()); ++i)
            if (!caption.isEmpty() && b[static_cast<size_t>(i)].Caption.startsWith(caption)) return i;
        return -1;
    }
    // The last button of the page now shown, so call it after moving to that page.
    static int DoneButton(const qv::orders::OrderItemsLogic& l) { return l.ItemButtonCount() - 1; }
    // Compares only the text before the first %s, since the shown message has its values filled
    // in. Messages add up during a test, so loops clear user.shown between cases.
    bool WasShown(long textId) const
    {
        const QString t = bas_common::GetLangText(textId).section(QStringLiteral("%s"), 0, 0);
        for (const auto& m : user.shown)
            if (m.message.contains(t)) return true;
        return false;
    }

    QDateTime now;
};

} // namespace orderstest
