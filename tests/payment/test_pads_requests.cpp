// The discount and surcharge pads' definitions, and the check request and its undo.
#include "PaymentFixture.h"
#include "core/LangText.h"
#include "payment/MenuPadLogic.h"
#include "payment/RequestCheckLogic.h"

using namespace paymenttest;

namespace {

// Seeds five discounts that cover the three methods (0 percent, 1 fixed price, 2 adjustment) and
// the three types. Type 0 is listed for checks, type 1 for items and type 2 for both.
class Pads : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        // id, name, percent, fixed price, adjustment, method, type, colour
        Exec("INSERT INTO P_PromotionDiscount (id,DiscountName,DiscountPercent,FixPrice,Adjustment,DiscountMethod,DiscountType,"
             "ButtonColor) VALUES (1,'Staff',10,0,0,0,0,255),(2,'Happy',0,8.5,0,1,1,NULL),(3,'Less5',0,0,5,2,2,NULL),"
             "(4,'More5',0,0,-5,2,0,NULL),(5,'Zero',0,0,0,2,1,NULL)");
        // Group 4 is granted Staff and Less5 only, so a login that is not a super user must lose
        // the other three.
        Exec("INSERT INTO P_LoginGroupDiscount (LoginGroupId,DiscountId) VALUES (4,1),(4,3)");
        qv::g().gLoginGroupId = 4;
    }
    static QStringList Names(const std::vector<qv::payment::PadEntry>& entries)
    {
        QStringList out;
        for (const auto& e : entries) out << e.name;
        return out;
    }
};

TEST_F(Pads, DiscountsFollowTypeAndLoginGroup)
{
    struct Case {
        int type;
        bool superUser;
        QStringList names;
    };
    // Asking for type 0 gives types 0 and 2: Staff, Less5 and More5. The group filter then removes
    // More5. Asking for type 1 gives Happy, Less5 and Zero, of which the group keeps Less5 alone.
    const std::vector<Case> cases = {
        {0, true, {"Staff", "Less5", "More5"}},
        {1, true, {"Happy", "Less5", "Zero"}},
        {0, false, {"Staff", "Less5"}},
        {1, false, {"Less5"}},
    };
    for (const auto& c : cases) {
        qv::g().gIsSuperUser = c.superUser;
        EXPECT_EQ(Names(qv::payment::ReadDiscounts(c.type)), c.names) << c.type << c.superUser;
    }
    // The flag is global and outlives the test, so it is put back here.
    qv::g().gIsSuperUser = false;
}

TEST_F(Pads, CaptionsValuesAndColours)
{
    // A super user skips the group filter, which leaves three entries in each list to index below.
    qv::g().gIsSuperUser = true;
    const auto check = qv::payment::ReadDiscounts(0);
    const auto item = qv::payment::ReadDiscounts(1);
    ASSERT_EQ(check.size(), 3u);
    ASSERT_EQ(item.size(), 3u);
    EXPECT_EQ(check[0].caption, "Staff\r\n10%");
    EXPECT_EQ(check[0].method, 0);
    EXPECT_EQ(check[0].value.toDouble(), 10.0);
    EXPECT_EQ(check[0].color, 255);
    EXPECT_EQ(item[0].caption, "Happy\r\n8.5");
    EXPECT_EQ(item[0].value.toCurrency(), Cur("8.5"));
    // Happy has no stored colour, so the default is expected.
    EXPECT_EQ(item[0].color, 0xE0E0E0);
    // An adjustment is handed back with its sign reversed, and shown as handed back.
    EXPECT_EQ(check[1].caption, "Less5\r\n-5");
    EXPECT_EQ(check[1].value.toCurrency(), Cur("-5"));
    EXPECT_EQ(check[2].caption, "More5\r\n5");
    EXPECT_EQ(check[2].value.toCurrency(), Cur("5"));
    // Reversing the sign of a zero adjustment must not produce "-0".
    EXPECT_EQ(item[2].caption, "Zero\r\n0");
    qv::g().gIsSuperUser = false;
}

TEST_F(Pads, SurchargesAndPaging)
{
    // Method 7 is neither percent nor amount: the entry is still listed, but its caption is the
    // name alone. The amount -3.5 keeps its sign, unlike a discount's adjustment.
    Exec("INSERT INTO P_Surcharge (id,SurchargeName,SurchargePercent,SurchargeAmount,SurchargeMethod) VALUES "
         "(1,'Service',10,0,0),(2,'Corkage',0,-3.5,1),(3,'Other',0,0,7)");
    const auto s = qv::payment::ReadSurcharges();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].caption, "Service\r\n10%");
    EXPECT_EQ(s[1].caption, "Corkage\r\n-3.5");
    EXPECT_EQ(s[1].value.toCurrency(), Cur("-3.5"));
    EXPECT_EQ(s[2].caption, "Other");
    EXPECT_EQ(qv::payment::PadPageCount(s), 1);
    // Adds 25 check discounts to the three seeded ones, 28 in all. Index 24 is the 22nd added, and
    // as ids start at 10 that is D31.
    for (int i = 10; i < 35; ++i)
        Exec("INSERT INTO P_PromotionDiscount (id,DiscountName,DiscountType) VALUES (?,?,0)", {i, QStringLiteral("D%1").arg(i)});
    qv::g().gIsSuperUser = true;
    const auto many = qv::payment::ReadDiscounts(0);
    ASSERT_EQ(many.size(), 28u);
    // The 25th definition is an entry like any other; a second page holds the rest.
    EXPECT_EQ(many[24].name, "D31");
    EXPECT_EQ(qv::payment::PadPageCount(many), 2);
    qv::g().gIsSuperUser = false;
}

// Table 1 carries two checks in opposite states, 10 not requested and 11 requested, so both the
// request and its undo can be tried, each also on a check already in that state.
class Requests : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        AddDineInCheck(11, "0011", {1});
        Exec("UPDATE P_Check SET RequestCheck=-1 WHERE id=11");
    }
};

TEST_F(Requests, RequestUndoAndClose)
{
    auto list = qv::payment::ReadTableChecks(1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].checkSerial, "0010");
    EXPECT_FALSE(list[0].requested);
    EXPECT_TRUE(list[1].requested);
    EXPECT_EQ(list[1].requestText, qv::g().gLangConn->Query("SELECT Lang1 FROM SysLang WHERE id=341")[0].toString());

    // Already in that state: told, nothing written.
    EXPECT_FALSE(qv::payment::ChangeRequest(list[1], true));
    EXPECT_TRUE(WasShown(3680));
    EXPECT_FALSE(qv::payment::ChangeRequest(list[0], false));
    EXPECT_TRUE(WasShown(3681));
    EXPECT_TRUE(One("SELECT RequestCheckTime FROM P_Check WHERE id=10").isNothing());

    ASSERT_TRUE(qv::payment::ChangeRequest(list[0], true));
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3837).replace("&s", "0010"));
    // Read again so that the state comes from the database and not from the entry that was passed
    // in.
    list = qv::payment::ReadTableChecks(1);
    EXPECT_TRUE(list[0].requested);
    EXPECT_FALSE(One("SELECT RequestCheckTime FROM P_Check WHERE id=10").isNothing());
    // Both checks on the table are requested by now, and closing the request form is what the test
    // expects to turn the table to REQCHECK.
    ASSERT_TRUE(qv::payment::CloseRequest(1));
    EXPECT_EQ(One("SELECT TableStatus FROM P_Tables WHERE id=1").toString(), "REQCHECK");

    // Withdrawing one request puts the table back to ORDERED although check 10 is still requested,
    // and it does so without another CloseRequest.
    ASSERT_TRUE(qv::payment::ChangeRequest(list[1], false));
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3838).replace("&s", "0011"));
    EXPECT_EQ(One("SELECT TableStatus FROM P_Tables WHERE id=1").toString(), "ORDERED");
}

TEST_F(Requests, UnservedLinesRefuseTheRequestWhenServingComesFirst)
{
    qv::g().gAllServeBeforeCheck = true;
    // This new line has not been served, which is what blocks the request while the setting is on.
    AddLine(kCheck, 0, QStringLiteral("F"), 1, 10);
    const auto list = qv::payment::ReadTableChecks(1);
    EXPECT_FALSE(qv::payment::ChangeRequest(list[0], true));
    EXPECT_FALSE(One("SELECT RequestCheck FROM P_Check WHERE id=10").toBool());
    // Message 3837 confirms a successful request in the test above, so it must not appear after a
    // refusal.
    EXPECT_FALSE(WasShown(3837));
    qv::g().gAllServeBeforeCheck = false;
}

} // namespace
