// The order grid's order and totals, the stored totals, and the operations on the selected
// line: quantity, price, item discount, delete and kitchen comment.
#include "OrdersFixture.h"

#include "orders/OrderGrid.h"
#include "rules/Totals.h"

#include <functional>
#include <utility>

using namespace orderstest;
using qv::orders::GridRow;
using qv::orders::kColDId;
using qv::orders::kColItem;
using qv::orders::kColPrice;
using qv::orders::kColQty;
using qv::orders::kColType;

namespace {

class OrderLines : public OrdersTest {
protected:
    long Line(long id, long item, const char* type, double qty, double price, double adj = 0, long parent = 0, long sub = 0,
              const char* name = "line")
    {
        Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,ParentId,SubParentId,"
             "itemLevel) VALUES (?,500,?,?,?,?,?,?,?,?,?)",
             {id, item == 0 ? qv::Value::null() : qv::Value(item), name, type, qty, price, adj,
              parent == 0 ? qv::Value::null() : qv::Value(parent), sub == 0 ? qv::Value::null() : qv::Value(sub),
              parent == 0 ? 1 : 2});
        return id;
    }
    static std::vector<long> Ids(const qv::orders::OrderGrid& g)
    {
        std::vector<long> ids;
        for (const GridRow& r : g.Rows()) ids.push_back(r.LineId());
        return ids;
    }
    static int RowOf(const qv::orders::OrderItemsLogic& l, long lineId)
    {
        const auto& rows = l.Grid().Rows();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (rows[static_cast<size_t>(i)].LineId() == lineId) return i;
        return -1;
    }
};

TEST_F(OrderLines, GridKeepsEachItemWithItsCommentsModifiersAndDiscount)
{
    Line(100, kSteak, "F", 1, 20);
    Line(101, 30, "P", 1, 0, 0, 100);
    Line(102, 31, "P", 1, 0, 0.5, 100);
    Line(105, 0, "I", 0, 0, 0, 100, 100, " ** well done");
    Line(106, 0, "D", 0, -2, 0, 100, 0, "Happy hour");
    Line(107, 0, "I", 0, 0, 0, 100, 101, " ** on the side");
    Line(110, 0, "Z", 1, -1, 0, 0, 0, "Staff");
    Line(108, 0, "A", 1, -0.3); // an adjustment with a smaller id stays above the subtotal
    Line(111, 0, "S", 1, 1.5);
    Line(112, 0, "X", 0, 2, 0, 0, 0, "Cover");
    Line(113, 0, "X", 0, 0, 0, 0, 0, "Nothing");
    Exec("UPDATE P_CheckDtls SET SuppressZeroPrice=-1 WHERE id=113");
    Line(120, kSoup, "F", 2, 4.5);
    qv::g().gShowExtra = true;
    auto l = Open();
    const std::vector<long> expected{100, 105, 101, 107, 102, 106, 120, 108, 0, 0, 110, 111, 0, 112};
    EXPECT_EQ(Ids(l->Grid()), expected);
    const auto& rows = l->Grid().Rows();
    EXPECT_EQ(rows[8].cells[kColPrice], QStringLiteral("-----"));
    EXPECT_EQ(rows[9].cells[kColPrice], QStringLiteral("27.5")); // items after item discounts
    EXPECT_TRUE(rows[12].cells[kColItem].contains(bas_common::GetLangText(3848)));
    EXPECT_EQ(rows[0].cells[kColItem], QStringLiteral("  Steak"));
    EXPECT_EQ(rows[2].cells[kColItem], QStringLiteral("    Mod 30"));
    EXPECT_EQ(rows[2].cells[kColPrice], QString()); // price + adjustment 0: empty
    EXPECT_EQ(rows[4].cells[kColPrice], QStringLiteral("0.5")); // its leading zero kept
    // A kitchen note shows its own text (it has no item to name it).
    EXPECT_EQ(rows[1].cells[kColItem].trimmed(), QStringLiteral("** well done"));
    EXPECT_EQ(rows[5].cells[kColQty], QString()); // quantity 0: empty
    EXPECT_EQ(rows[13].cells[kColItem].trimmed(), QStringLiteral("Cover"));
    // The subtotal and the charges without an item say what they are.
    EXPECT_EQ(rows[9].cells[kColItem], bas_common::GetLangText(4498));
    EXPECT_EQ(rows[5].cells[kColItem].trimmed(), QStringLiteral("Happy hour"));
    EXPECT_EQ(rows[10].cells[kColItem].trimmed(), QStringLiteral("Staff"));
    EXPECT_EQ(rows[11].cells[kColItem].trimmed(), QStringLiteral("line"));

    // With the extras' setting off, an extra the check is charged is still listed; names follow
    // the item language.
    qv::g().gShowExtra = false;
    l->ToggleItemLanguage();
    EXPECT_EQ(Ids(l->Grid()).back(), 112);
    EXPECT_EQ(l->Grid().Rows()[0].cells[kColItem], QStringLiteral("  Steak 2"));
}

TEST_F(OrderLines, LineIdsPastOneHundredThousandKeepTheirOrderAndChooseNoOtherChecksSet)
{
    // Another check's set line at an id the charges were once sorted by.
    Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus) VALUES (501,'0501','D','O')");
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,itemLevel)"
         " VALUES (99997,501,?,'Lunch set','C',1,12,1)",
         {kSet});
    Line(100400, kSteak, "F", 1, 20);
    Line(100410, 0, "Z", 1, -1);
    Line(100420, 0, "S", 1, 1.5);
    Line(100430, 0, "X", 0, 2, 0, 0, 0, "Cover");
    Line(100500, kSoup, "F", 2, 4.5);
    Line(100501, 30, "P", 1, 0, 0, 100500);
    Line(100502, 0, "A", 1, -0.3);
    qv::g().gShowExtra = true;
    auto l = Open();
    const std::vector<long> expected{100400, 100500, 100501, 0, 0, 100410, 100502, 100420, 0, 100430};
    EXPECT_EQ(Ids(l->Grid()), expected);
    // Choosing a charge row takes no set line, of this check or another.
    l->SelectRow(RowOf(*l, 100410));
    EXPECT_EQ(l->SetLineId(), 0);
    l->SelectRow(RowOf(*l, 100430));
    EXPECT_EQ(l->SetLineId(), 0);
}

TEST_F(OrderLines, VoidLinesAreStruckAndSentLinesRed)
{
    Line(100, kSoup, "F", 1, 4.5);
    Line(101, kTea, "B", 1, 2.2);
    Exec("UPDATE P_CheckDtls SET Printed=-1 WHERE id IN (100,101)");
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=101");
    auto l = Open();
    const auto& rows = l->Grid().Rows();
    EXPECT_TRUE(rows[0].red);
    EXPECT_FALSE(rows[0].struck);
    EXPECT_TRUE(rows[1].struck);
    EXPECT_FALSE(rows[1].red);
    EXPECT_EQ(l->Grid().Totals().SubTotal, C("4.5"));
}

TEST_F(OrderLines, ALineCancelledInTheKitchenKeepsItsQuantityAndPrice)
{
    // The cake's cancelled line gave its 2 back: 1 is sold, by another check.
    Line(100, kCake, "F", 2, 6);
    Exec("UPDATE P_CheckDtls SET Printed=-1,OrderItemStatus='V' WHERE id=100");
    auto l = Open();
    l->SelectRow(RowOf(*l, 100));
    l->ChangeItemQuantity(1);
    l->ChangeItemQuantity(-1);
    qv::orders::hooks().AmtPad.Install([](Currency& amount) {
        amount = C("1");
        return true;
    });
    l->ChangePrice();
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=100").toDouble(), 2);
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE id=100").toCurrency(), C("6"));
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 1);
    // Its cancel ticket still to print (unprinted again): it is not deleted either.
    Exec("UPDATE P_CheckDtls SET Printed=0,StatusChanged=-1 WHERE id=100");
    l->RefreshOrderedItems(false);
    l->SelectRow(RowOf(*l, 100));
    l->DeleteOrderLine();
    EXPECT_EQ(Count("id=100"), 1);
}

TEST_F(OrderLines, StoredTotalsHoldTheSurchargesInTheExtraTotal)
{
    Line(100, kSoup, "F", 1, 100);
    Line(101, 0, "D", 0, -4, 0, 100);
    Line(102, 0, "Z", 1, -6);
    Line(103, 0, "S", 1, 5);
    Line(104, 0, "X", 0, 3, 0, 0, 0, "Cover");
    auto l = Open();
    ASSERT_TRUE(l->RecalcCheck());
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("100"));
    EXPECT_EQ(Col("SELECT DiscountTotal FROM P_Check WHERE id=500").toCurrency(), C("-10"));
    EXPECT_EQ(Col("SELECT SurchargeTotal FROM P_Check WHERE id=500").toCurrency(), C("5"));
    EXPECT_EQ(Col("SELECT ExtraTotal FROM P_Check WHERE id=500").toCurrency(), C("8"));
    EXPECT_EQ(qv::orders::OrderGrid::FormatTotal(l->Grid().Totals().Total), QStringLiteral("98.0"));
    EXPECT_EQ(qv::orders::OrderGrid::FormatTotal(C("1234567.25")), QStringLiteral("1,234,567.3"));
    // Nothing, or less than one, keeps its leading zero (not ".0").
    EXPECT_EQ(qv::orders::OrderGrid::FormatTotal(qv::Currency()), QStringLiteral("0.0"));
    EXPECT_EQ(qv::orders::OrderGrid::FormatTotal(C("0.5")), QStringLiteral("0.5"));
    // Without the screen (the table options): all of it or nothing.
    Exec("UPDATE P_CheckDtls SET Quantity=2 WHERE id=100");
    Exec("CREATE TEMP TRIGGER fail_totals BEFORE UPDATE OF ExtraTotal ON P_Check BEGIN SELECT RAISE(ABORT,'injected'); END");
    EXPECT_FALSE(qv::orders::RecalcCheckTotals(kDinner, kCheck));
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("100"));
    Exec("DROP TRIGGER fail_totals");
    EXPECT_TRUE(qv::orders::RecalcCheckTotals(kDinner, kCheck));
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("200"));
}

// A check is never charged what its screen does not show: with the settings hiding extras and
// surcharges, a check charged tea per guest or a surcharge lists the lines and shows their
// totals; one charged neither keeps them hidden. An extra of nothing marked to be left out
// stays out.
TEST_F(OrderLines, ChargedExtrasAndSurchargesShowWhateverTheSettings)
{
    auto& s = qv::g();
    s.gShowExtra = s.gShowSurcharge = false;
    Line(100, kSoup, "F", 1, 100);
    struct Case {
        const char* name;
        std::function<void()> charge;
        bool extras, surcharge;
        std::vector<long> ids;
    };
    const Case cases[] = {
        {"nothing charged", [] {}, false, false, {100}},
        {"an extra of nothing left out", [&] { Line(104, 0, "X", 0, 0, 0, 0, 0, "Napkins"); }, false, false, {100}},
        {"tea per guest", [&] { Line(105, 0, "X", 0, 8, 0, 0, 0, "Tea"); }, true, false, {100, 0, 105}},
        {"and a surcharge", [&] { Line(103, 0, "S", 1, 5); }, true, true, {100, 103, 0, 105}},
    };
    Exec("UPDATE P_CheckDtls SET SuppressZeroPrice=0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.charge();
        Exec("UPDATE P_CheckDtls SET SuppressZeroPrice=-1 WHERE id=104");
        auto l = Open();
        ASSERT_TRUE(l->RecalcCheck());
        EXPECT_EQ(l->Grid().ExtrasShown(), c.extras);
        EXPECT_EQ(l->Grid().SurchargeShown(), c.surcharge);
        EXPECT_EQ(Ids(l->Grid()), c.ids);
    }
    auto l = Open();
    EXPECT_EQ(l->Grid().Totals().ExtraTotal, C("8"));
    EXPECT_EQ(l->Grid().Totals().Total, C("113"));
}

TEST_F(OrderLines, QuantityChangesByOneAndThroughThePad)
{
    auto l = Open();
    l->PressItem(bSoup);
    const long soup = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toInt();
    l->SelectRow(RowOf(*l, soup));
    ASSERT_TRUE(l->LineFunctionsEnabled());
    l->ChangeItemQuantity(1);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {soup}).toDouble(), 2);
    EXPECT_EQ(l->Grid().Current()->LineId(), soup); // the same line stays selected
    l->ChangeItemQuantity(-1);
    l->ChangeItemQuantity(-1); // never to zero
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {soup}).toDouble(), 1);
    user.numPadAnswers = {QStringLiteral("1.5")};
    l->EnterItemQuantity();
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {soup}).toDouble(), 1.5);
    l->ChangeItemQuantity(-1);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {soup}).toDouble(), 0.5);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("2.2")); // 2.25 to even
    // A sent line: the pad refuses it (3133 in table order).
    Exec("UPDATE P_CheckDtls SET Printed=-1 WHERE id=?", {soup});
    l->EnterItemQuantity();
    EXPECT_TRUE(WasShown(3133));
    EXPECT_TRUE(user.numPadAsked.size() == 1);
}

TEST_F(OrderLines, LoweringASentLineNeedsTheQuantityRight)
{
    auto l = Open();
    l->PressItem(bSoup);
    l->PressItem(bSoup);
    Exec("UPDATE P_CheckDtls SET Printed=-1");
    l->SelectRow(0);
    l->ChangeItemQuantity(1); // raising needs no right
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls").toDouble(), 3);
    user.ScriptLoginCancel();
    l->ChangeItemQuantity(-1);
    EXPECT_TRUE(WasShown(3554));
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls").toDouble(), 3);
    // The administrator authorises it for this change; the write names him.
    user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    l->ChangeItemQuantity(-1);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls").toDouble(), 2);
    EXPECT_EQ(Col("SELECT LastUpdatedBy FROM P_CheckDtls").toInt(), qvtest::kAdmin);
    EXPECT_EQ(qv::g().gLoginEmployeeId, qvtest::kServer);
}

TEST_F(OrderLines, PlusOneOnASetAskedForItsContents)
{
    auto l = Open();
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish"));
    l->PressItem(DoneButton(*l));
    const long set = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
    const long fish = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kFish}).toInt();
    Line(600, 0, "I", 0, 0, 0, set, fish, " ** no bones");
    l->RefreshOrderedItems(false);
    l->SelectRow(RowOf(*l, set));
    user.Answer(qv::vbYes);
    l->ChangeItemQuantity(1);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {set}).toDouble(), 2);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {fish}).toDouble(), 2);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE ItemId=?", {kBread}).toDouble(), 2);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=600").toDouble(), 0); // the comment stays a comment
    user.Answer(qv::vbNo);
    l->ChangeItemQuantity(1);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {set}).toDouble(), 3);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {fish}).toDouble(), 2);
}

TEST_F(OrderLines, AChangeOfTheSelectedLineLeavesTheSetPageForTheTopOfTheMenu)
{
    // The member just chosen is the selected line; it is changed without touching the list.
    const struct {
        const char* name;
        std::function<void(qv::orders::OrderItemsLogic&)> change;
    } cases[] = {
        {"plus one", [](qv::orders::OrderItemsLogic& l) { l.ChangeItemQuantity(1); }},
        {"the quantity pad",
         [this](qv::orders::OrderItemsLogic& l) {
             user.numPadAnswers = {QStringLiteral("2")};
             l.EnterItemQuantity();
         }},
        {"delete", [](qv::orders::OrderItemsLogic& l) { l.DeleteOrderLine(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        auto l = Open();
        l->PressItem(bSet);
        const int salad = ButtonOf(*l, "Salad");
        l->PressItem(ButtonOf(*l, "Fish"));
        ASSERT_EQ(l->Grid().Current()->LineId(), Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kFish}).toInt());
        c.change(*l);
        // The entry is back at the top, and so are the buttons: a member pressed on the set's
        // page left on the screen was ordered alone, outside any set, at no price.
        EXPECT_EQ(l->CurMenuLevel(), 1);
        EXPECT_EQ(ButtonOf(*l, "Salad"), -1);
        EXPECT_GE(ButtonOf(*l, "Soup"), 0);
        l->PressItem(salad);
        EXPECT_EQ(Count("ItemId=? AND ParentId IS NULL", {kSalad}), 0);
    }
}

TEST_F(OrderLines, ASetIsNotLoweredWithAnItemOfItsContentsBelowNothing)
{
    // Three sets, and a salad with a charge of its own chosen into one of them only.
    Line(700, kSet, "C", 3, 12);
    Line(701, kFish, "F", 3, 0, 0, 700);
    Line(702, kSalad, "F", 1, 0, 2.5, 700);
    auto l = Open();
    ASSERT_TRUE(l->RecalcCheck());
    // The pad's 1 on the sets would leave the salad at -1, taking its charge off the bill.
    l->SelectRow(RowOf(*l, 700));
    user.Answer(qv::vbYes);
    user.numPadAnswers = {QStringLiteral("1")};
    l->EnterItemQuantity();
    EXPECT_TRUE(WasShown(3881));
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=700").toDouble(), 3);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=701").toDouble(), 3);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=702").toDouble(), 1);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("38.5"));
    // One less takes the salad to nothing with the set it was chosen into.
    user.shown.clear();
    l->SelectRow(RowOf(*l, 700));
    user.Answer(qv::vbYes);
    l->ChangeItemQuantity(-1);
    EXPECT_FALSE(WasShown(3881));
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=700").toDouble(), 2);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=702").toDouble(), 0);
}

TEST_F(OrderLines, PriceOfATopLineAndOfAModifier)
{
    auto l = Open();
    l->PressItem(bSteak);
    l->PressItem(ButtonOf(*l, "Mod 30"));
    l->PressItem(DoneButton(*l));
    const long steak = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSteak}).toInt();
    const long mod = Col("SELECT id FROM P_CheckDtls WHERE ItemId=30").toInt();
    std::vector<Currency> shown;
    qv::orders::hooks().AmtPad.Install([&](Currency& amount) {
        shown.push_back(amount);
        amount = shown.size() == 1 ? C("22.5") : C("1.5");
        return true;
    });
    l->SelectRow(RowOf(*l, steak));
    l->ChangePrice();
    l->SelectRow(RowOf(*l, mod));
    l->ChangePrice();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], C("20"));
    EXPECT_EQ(Col("SELECT Price||'/'||Adjustment FROM P_CheckDtls WHERE id=?", {steak}).toString(), QStringLiteral("22.5/0.0"));
    EXPECT_EQ(Col("SELECT Price||'/'||Adjustment FROM P_CheckDtls WHERE id=?", {mod}).toString(), QStringLiteral("0.0/1.5"));
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("24"));
    // Not installed: "not available", nothing changes.
    qv::orders::hooks() = qv::orders::OrdersHooks();
    l->ChangePrice();
    EXPECT_TRUE(WasShown(9701));
}

// The amount pad stays open while other workstations work on the check: a line moved to
// another check or cancelled in the kitchen meanwhile keeps its price, and the user is told.
TEST_F(OrderLines, APriceTypedForALineChangedElsewhereIsNotWritten)
{
    Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus) VALUES (501,'0501','D','O')");
    struct Case {
        const char* name;
        const char* meanwhile;
    };
    const Case cases[] = {
        {"moved to another check", "UPDATE P_CheckDtls SET CheckId=501 WHERE id=100"},
        {"cancelled in the kitchen", "UPDATE P_CheckDtls SET Printed=-1,OrderItemStatus='V' WHERE id=100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        Line(100, kSteak, "F", 1, 20);
        auto l = Open();
        l->SelectRow(RowOf(*l, 100));
        qv::orders::hooks().AmtPad.Install([&](Currency& amount) {
            Exec(c.meanwhile);
            amount = C("99");
            return true;
        });
        user.shown.clear();
        l->ChangePrice();
        EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE id=100").toCurrency(), C("20"));
        EXPECT_TRUE(WasShown(95002));
        EXPECT_FALSE(l->Unsent());
    }
}

TEST_F(OrderLines, ItemDiscountOverTheItemWithItsModifiers)
{
    Line(100, kSteak, "F", 2, 12.5);
    Line(101, 30, "P", 2, 0, 1.0, 100);
    auto l = Open();
    l->SelectRow(RowOf(*l, 100));
    qv::orders::hooks().MenuDiscount.Install([](long type, const QString& caption, qv::orders::DiscountEntry& e) {
        EXPECT_EQ(type, 1);
        EXPECT_TRUE(caption.startsWith(bas_common::GetLangText(3089)));
        e.DiscName = QStringLiteral("Staff");
        e.DiscMethod = 0;
        e.DiscValue = 10;
        return true;
    });
    l->ItemDiscount();
    const long disc = Col("SELECT id FROM P_CheckDtls WHERE ItemType='D'").toInt();
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE id=?", {disc}).toCurrency(), C("-2.7"));
    EXPECT_EQ(Col("SELECT DtlItemFormula FROM P_CheckDtlFormula WHERE CheckDtlId=?", {disc}).toString(),
              QStringLiteral("<TOTAL> * 10/100"));
    // A second discount replaces the first; the quantity change re-prices it on the same base.
    qv::orders::hooks().MenuDiscount.Install([](long, const QString&, qv::orders::DiscountEntry& e) {
        e.DiscName = QStringLiteral("Half");
        e.DiscMethod = 0;
        e.DiscValue = 50;
        return true;
    });
    l->SelectRow(RowOf(*l, 100));
    l->ItemDiscount();
    EXPECT_EQ(Count("ItemType='D'"), 1);
    EXPECT_EQ(Col("SELECT ItemName||'/'||Price FROM P_CheckDtls WHERE ItemType='D'").toString(), QStringLiteral("Half/-13.5"));
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_CheckDtlFormula").toInt(), 1);
    l->SelectRow(RowOf(*l, 100));
    l->ChangeItemQuantity(1); // half of 3 x 12.5 + 2 x 1.0, priced as a line at one decimal
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='D'").toCurrency(), C("-19.8"));
    // Lines that take no discount: a modifier, a line priced 0.
    l->SelectRow(RowOf(*l, 101));
    l->ItemDiscount();
    EXPECT_TRUE(WasShown(3134));
}

// A line cancelled in the kitchen is not on the bill: a discount given to it would take its
// amount off the other items. The pad stays open while other workstations work on the check.
TEST_F(OrderLines, AnItemDiscountForALineCancelledInTheKitchenIsNotWritten)
{
    struct Case {
        const char* name;
        const char* before;    // before the line is chosen
        const char* meanwhile; // while the pad is open
        long message;
    };
    const char* cancel = "UPDATE P_CheckDtls SET Printed=-1,OrderItemStatus='V' WHERE id=100";
    const Case cases[] = {
        {"cancelled before", cancel, "", 3134},
        {"cancelled while the pad was open", "", cancel, 95002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        Line(100, kSteak, "F", 1, 20);
        Line(101, kSoup, "F", 1, 8);
        if (*c.before) Exec(c.before);
        auto l = Open();
        l->SelectRow(RowOf(*l, 100));
        qv::orders::hooks().MenuDiscount.Install([&](long, const QString&, qv::orders::DiscountEntry& e) {
            if (*c.meanwhile) Exec(c.meanwhile);
            e.DiscName = QStringLiteral("Voucher");
            e.DiscMethod = 2;
            e.DiscValue = 5;
            return true;
        });
        user.shown.clear();
        l->ItemDiscount();
        EXPECT_EQ(Count("ItemType='D'"), 0);
        EXPECT_TRUE(WasShown(c.message));
        qv::rules::CheckTotals t;
        ASSERT_TRUE(qv::rules::getTotals(t, 500));
        EXPECT_EQ(t.Total, C("8"));
    }
}

// A side ordered under a steak with a discount of its own is taken off once: the steak's
// discount covers what no discount of its own covers, whichever of the two came first, and
// takes the side back when the side's own discount goes.
TEST_F(OrderLines, ASubItemWithItsOwnDiscountIsNotDiscountedAgainByItsItem)
{
    struct Case {
        const char* name;
        bool sideFirst;
    };
    const Case cases[] = {{"side first", true}, {"steak first", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        Exec("DELETE FROM P_CheckDtlFormula");
        Line(100, kSteak, "F", 1, 20);
        Line(101, kSoup, "F", 1, 5, 0, 100, 0, "side");
        auto l = Open();
        auto give = [&](long line, double percent) {
            qv::orders::hooks().MenuDiscount.Install([percent](long, const QString&, qv::orders::DiscountEntry& e) {
                e.DiscName = QStringLiteral("Off");
                e.DiscMethod = 0;
                e.DiscValue = percent;
                return true;
            });
            l->SelectRow(RowOf(*l, line));
            l->ItemDiscount();
        };
        auto total = [] {
            qv::rules::CheckTotals t;
            EXPECT_TRUE(qv::rules::getTotals(t, 500));
            return t.Total;
        };
        if (c.sideFirst) {
            give(101, 100);
            give(100, 50);
        } else {
            give(100, 50);
            give(101, 100);
        }
        EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='D' AND ParentId=100").toCurrency(), C("-10"));
        EXPECT_EQ(total(), C("10"));
        l->SelectRow(RowOf(*l, Col("SELECT id FROM P_CheckDtls WHERE ItemType='D' AND ParentId=101").toInt()));
        l->DeleteOrderLine();
        EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='D' AND ParentId=100").toCurrency(), C("-12.5"));
        EXPECT_EQ(total(), C("12.5"));
    }
}

// A set discounted before all its items were chosen takes the items chosen after it too.
TEST_F(OrderLines, ASetDiscountFollowsTheItemsAddedToTheSetAfterIt)
{
    auto l = Open();
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish")); // the set 12, the fish's 2 on top
    l->PressItem(DoneButton(*l));
    const long set = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
    qv::orders::hooks().MenuDiscount.Install([](long, const QString&, qv::orders::DiscountEntry& e) {
        e.DiscName = QStringLiteral("Half");
        e.DiscMethod = 0;
        e.DiscValue = 50;
        return true;
    });
    l->SelectRow(RowOf(*l, set));
    l->ItemDiscount();
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='D'").toCurrency(), C("-7"));
    ASSERT_EQ(l->SetLineId(), set);
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish")); // a second fish: 2 more on the set
    EXPECT_EQ(Count("ItemType='C'"), 1);
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='D'").toCurrency(), C("-8"));
    EXPECT_EQ(l->Grid().Totals().Total, C("8"));
}

TEST_F(OrderLines, DiscountFormulasOfTheThreeMethods)
{
    using L = qv::orders::OrderItemsLogic;
    EXPECT_EQ(L::DiscFormulaFor(0, 12.5), QStringLiteral("<TOTAL> * 12.5/100"));
    EXPECT_EQ(L::DiscFormulaFor(1, 30), QStringLiteral("<TOTAL> - 30"));
    EXPECT_EQ(L::DiscFormulaFor(2, 4.25), QStringLiteral("4.25"));
    EXPECT_EQ(L::DiscFormulaFor(7, 1), QString());
}

TEST_F(OrderLines, DeletingALineTakesEverythingUnderItAndGivesBackQuantities)
{
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=0 WHERE id IN (?,?)", {kBurger, kFries});
    auto l = Open();
    l->PressItem(bBurger);
    l->PressItem(bSoup);
    const long burger = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kBurger}).toInt();
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kFries}).toDouble(), 1);
    Line(700, 0, "I", 0, 0, 0, burger, burger, " ** no onion");
    Line(701, 0, "D", 0, -1, 0, burger);
    Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES (1,701,'1','D')");
    l->RefreshOrderedItems(false);
    l->SelectRow(RowOf(*l, burger));
    l->DeleteOrderLine();
    EXPECT_EQ(Count("ItemId<>? OR ItemId IS NULL", {kSoup}), 0);
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_CheckDtlFormula").toInt(), 0);
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kBurger}).toDouble(), 0);
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kFries}).toDouble(), 0);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("4.5"));
    // The row that followed the deleted line is the selection now.
    EXPECT_EQ(l->Grid().Current()->cells[kColDId].toLong(), Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toInt());
}

TEST_F(OrderLines, ChargeLinesNeedTheirRightsToBeDeleted)
{
    struct Case {
        const char* type;
        const char* right;
    };
    for (const Case c : {Case{"S", "ENTERSURCH"}, Case{"A", "DELEXTRA"}, Case{"X", "DELEXTRA"}}) {
        SCOPED_TRACE(c.type);
        Exec("DELETE FROM P_CheckDtls");
        Line(800, 0, c.type, 1, 2);
        auto l = Open();
        qv::g().gShowExtra = true;
        l->RefreshOrderedItems(false);
        l->SelectRow(RowOf(*l, 800));
        user.ScriptLoginCancel();
        l->DeleteOrderLine();
        EXPECT_EQ(Count("id=800"), 1);
        user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
        l->DeleteOrderLine();
        EXPECT_EQ(Count("id=800"), 0);
        qv::g().gShowExtra = false;
    }
}

TEST_F(OrderLines, ALineChangedElsewhereIsReadAgain)
{
    auto l = Open();
    l->PressItem(bSoup);
    l->PressItem(bSteak);
    l->PressItem(DoneButton(*l));
    const long soup = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toInt();
    l->SelectRow(RowOf(*l, soup));
    Exec("DELETE FROM P_CheckDtls WHERE id=?", {soup}); // another workstation
    l->ChangeItemQuantity(1);
    EXPECT_TRUE(WasShown(95002));
    EXPECT_EQ(RowOf(*l, soup), -1); // the grid was filled again
    // Sent elsewhere since the grid showed it: deleting is refused on what the database says.
    l->SelectRow(0);
    Exec("UPDATE P_CheckDtls SET Printed=-1");
    l->DeleteOrderLine();
    EXPECT_TRUE(WasShown(3133));
    EXPECT_EQ(Count("ItemId=?", {kSteak}), 1);
}

// Another workstation changes the line while a question of this one is open.
class ChangedDuringTheQuestion : public qvtest::ScriptedInteraction {
public:
    std::function<void()> meanwhile;
    bool NumPadEntry(const NumPadRequest& request, QString& entered) override
    {
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        return ScriptedInteraction::NumPadEntry(request, entered);
    }
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override
    {
        if (meanwhile && (style & qv::vbYesNo) != 0) std::exchange(meanwhile, nullptr)();
        return ScriptedInteraction::ShowMsg(message, style, title, timeoutSec);
    }
};

TEST_F(OrderLines, AQuantityChangedElsewhereWhileAskingIsNotChangedOnTop)
{
    auto l = Open();
    l->PressItem(bSoup);
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish"));
    l->PressItem(DoneButton(*l));
    const long soup = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toInt();
    const long set = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
    Exec("UPDATE P_CheckDtls SET Quantity=2 WHERE id=?", {set});
    l->RefreshOrderedItems(false);
    const struct {
        const char* name;
        long line;
        double elsewhere; // the quantity the other workstation wrote
        bool pad;         // the pad's 3, else one less on the set with its contents
    } cases[] = {
        {"the pad on a line raised meanwhile", soup, 2, true},
        {"one less on a set lowered meanwhile", set, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedDuringTheQuestion other;
        other.meanwhile = [&] { Exec("UPDATE P_CheckDtls SET Quantity=? WHERE id=?", {c.elsewhere, c.line}); };
        other.numPadAnswers = {QStringLiteral("3")};
        other.Answer(qv::vbYes);
        qv::SetUserInteraction(&other);
        l->SelectRow(RowOf(*l, c.line));
        if (c.pad)
            l->EnterItemQuantity();
        else
            l->ChangeItemQuantity(-1);
        qv::SetUserInteraction(&user);
        EXPECT_EQ(other.meanwhile, nullptr); // the question was asked
        EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {c.line}).toDouble(), c.elsewhere);
        EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE ItemId=?", {kFish}).toDouble(), 1);
        bool told = false;
        for (const auto& m : other.shown) told = told || m.message == bas_common::GetLangText(95002);
        EXPECT_TRUE(told);
    }
}

TEST_F(OrderLines, AKitchenCommentFollowsItsLineAndChangesNoTotal)
{
    Exec("INSERT INTO P_OrderComments (id,Comments,CommentType,rec_status) VALUES (1,'No ice',0,'A'),(2,'Old',0,'I')");
    auto l = Open();
    l->PressItem(bSteak);
    l->PressItem(ButtonOf(*l, "Mod 30"));
    l->PressItem(DoneButton(*l));
    l->PressItem(bSoup);
    const long steak = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSteak}).toInt();
    const long mod = Col("SELECT id FROM P_CheckDtls WHERE ItemId=30").toInt();
    l->SelectRow(RowOf(*l, mod));
    l->PutKitchenComments(1);
    const long comment = Col("SELECT id FROM P_CheckDtls WHERE ItemType='I'").toInt();
    EXPECT_EQ(Col("SELECT ItemName FROM P_CheckDtls WHERE id=?", {comment}).toString(), QStringLiteral(" ** No ice"));
    EXPECT_EQ(Col("SELECT ParentId FROM P_CheckDtls WHERE id=?", {comment}).toInt(), steak);
    EXPECT_EQ(Col("SELECT SubParentId FROM P_CheckDtls WHERE id=?", {comment}).toInt(), mod);
    EXPECT_EQ(RowOf(*l, comment), RowOf(*l, mod) + 1);
    l->PutKitchenComments(2); // an inactive comment is not offered
    EXPECT_EQ(Count("ItemType='I'"), 1);
}

} // namespace
