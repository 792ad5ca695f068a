// Discount and surcharge definitions without a screen: the method rules, the checks in their
// order, the record limits, the grant and the number rule of the amount fields.
#include "core/LangText.h"
#include "core/bas_common.h"
#include "reffiles/DiscountLogic.h"
#include "reffiles/SurchargeLogic.h"
#include "support/TestSupport.h"

using namespace reffiles;
using Outcome = qv::MaintenanceLogic::SaveOutcome;
using DField = DiscountLogic::Field;
using SField = SurchargeLogic::Field;

namespace {

// The tests drive the discount and surcharge logic directly, then compare the outcome with the
// tables, read back by SQL, and with the messages collected in user.shown. SetUp leaves no
// discounts, surcharges or grants, so the row counts expected below are absolute. A save follows a
// fixed order: Load, then List().StartNew() for an insert or SetCurrentRow() for an edit, then
// Save, which acts on whichever state the list is in. Messages pile up until a test clears them,
// so a check that something was not said depends on what ran before it.
class ChargesTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        Exec("DELETE FROM P_LoginGroupDiscount");
        Exec("DELETE FROM P_PromotionDiscount");
        Exec("DELETE FROM P_Surcharge");
        // OR IGNORE keeps a group 1 that is already there, so its name may differ from 'Managers';
        // the tests rely on the id alone.
        Exec("INSERT OR IGNORE INTO P_LoginGroup (id,LoginGroupName) VALUES (1,'Managers')");
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    qv::Recordset Query(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p); }
    long Count(const QString& table)
    {
        // COUNT(*) returns one row even for an empty table, so the first column is read without an
        // eof check. The table name is pasted into the statement and must be a fixed name.
        return static_cast<long>(Query(QStringLiteral("SELECT COUNT(*) FROM ") + table)[0].toInt());
    }
    bool Said(long text) const { return SaidText(bas_common::GetLangText(text)); }
    bool SaidText(const QString& t) const
    {
        // Searches everything shown since the last clear, and a part of a message is enough. The
        // text looked for must not be empty, because contains() is true for an empty string.
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
    // The duplicate message of the discount screen: 3172 naming the name's label.
    bool SaidDuplicate() const
    {
        return SaidText(bas_common::FillPercentMarks(bas_common::GetLangText(3172), {bas_common::GetLangText(3157)}));
    }
    // The amount lands in exactly one field, picked by the method: Discount("X", 2, -5) sets
    // adjustment to -5 and leaves percent and fixPrice at the record's defaults.
    static DiscountRecord Discount(const QString& name, int method = 0, double amount = 10)
    {
        DiscountRecord r;
        r.name = name;
        r.method = method;
        (method == 0 ? r.percent : method == 1 ? r.fixPrice : r.adjustment) = amount;
        return r;
    }
};

TEST_F(ChargesTest, AFieldIsLeftHoldingTheNumberItsTextStartsWith)
{
    // Reading stops at the first character that cannot belong to the number: the comma ends
    // "1,000" after the 1. Text with no leading number, including an empty one, gives 0, and the
    // text put back loses trailing zeros, so "12.50" becomes "12.5".
    const struct {
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {{"12.50", "12.5", 12.5},
                 {"1,000", "1", 1},
                 {"abc", "0", 0},
                 {"-50", "-50", -50},
                 {"99999.99", "99999.99", 99999.99},
                 {"", "0", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(qv::MaintenanceLogic::PlainNumber(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(qv::MaintenanceLogic::FieldNumber(QString::fromLatin1(c.typed)), c.value) << c.typed;
    }
}

TEST_F(ChargesTest, AMethodOpensItsOwnAmountAndZeroesTheOthers)
{
    // The flags are indexed by method number: method 1 opens only open[1], method 2 only open[2].
    std::array<bool, 3> open{};
    ASSERT_TRUE(DiscountLogic::OpenFields(1, open));
    EXPECT_EQ(open, (std::array<bool, 3>{false, true, false}));
    ASSERT_TRUE(DiscountLogic::OpenFields(2, open));
    EXPECT_EQ(open, (std::array<bool, 3>{false, false, true}));
    EXPECT_FALSE(DiscountLogic::OpenFields(3, open)); // no such method: nothing changes

    // All three amounts start non-zero so that each reset shows: 15, 7, -3 becomes 0, 7, 0 once
    // method 1 is chosen, and the chosen method's own value survives.
    DiscountRecord d = Discount("Staff", 0, 15);
    d.fixPrice = 7;
    d.adjustment = -3;
    DiscountLogic::ChooseMethod(d, 1);
    EXPECT_EQ(d.method, 1);
    EXPECT_EQ(d.percent, 0);
    EXPECT_EQ(d.fixPrice, 7);
    EXPECT_EQ(d.adjustment, 0);

    // A new discount: a check discount by percentage, all amounts 0, the grey button.
    const DiscountRecord n = DiscountLogic::ForNew();
    EXPECT_EQ(n.method, 0);
    EXPECT_EQ(n.type, 0);
    EXPECT_EQ(n.percent + n.fixPrice + n.adjustment, 0);
    // All three bytes are equal, so the value is the same grey whichever way round red and blue
    // are read.
    EXPECT_EQ(n.buttonColor, 0xE0E0E0);

    std::array<bool, 2> sopen{};
    ASSERT_TRUE(SurchargeLogic::OpenFields(1, sopen));
    EXPECT_EQ(sopen, (std::array<bool, 2>{false, true}));
    SurchargeRecord s;
    s.percent = 10;
    s.amount = 5;
    SurchargeLogic::ChooseMethod(s, 1);
    EXPECT_EQ(s.percent, 0);
    EXPECT_EQ(s.amount, 5);
}

TEST_F(ChargesTest, LeavingAnAmountFieldRefusesItsOwnRange)
{
    // A result of 0 means the field may be left; anything else is the number of the message. This
    // check is looser than the one on Save: a fixed price of 0 passes here but is refused with
    // 3166 when saved. The numbers differ too, as 100.5 percent gives 3168 here and 3167 on Save.
    EXPECT_EQ(DiscountLogic::LeaveRefusal(DField::Percent, 100), 0);
    EXPECT_EQ(DiscountLogic::LeaveRefusal(DField::Percent, 100.5), 3168);
    EXPECT_EQ(DiscountLogic::LeaveRefusal(DField::Amount, 0), 0);
    EXPECT_EQ(DiscountLogic::LeaveRefusal(DField::Amount, -1), 3169);
    EXPECT_EQ(DiscountLogic::LeaveRefusal(DField::Adjustment, -50), 0);
    EXPECT_EQ(DiscountLogic::LeaveRefusal(DField::Adjustment, 99999.99), 0);
    EXPECT_EQ(DiscountLogic::LeaveRefusal(DField::Adjustment, 100000), 3165);
}

TEST_F(ChargesTest, TheMethodsAmountIsCheckedOnSaveAtItsEdges)
{
    DiscountLogic logic;
    ASSERT_TRUE(logic.Load());
    // The rows sit on both sides of each limit. A percentage of 100 is stored while 0 and 100.5
    // are refused; a fixed price must be above 0; an adjustment may be 0 or negative. Both money
    // amounts accept 99999.99 and refuse 100000.
    const struct {
        int method;
        double amount;
        long refusal; // 0 stored
        DField field;
    } cases[] = {
        {0, 100, 0, DField::None},
        {0, 0, 3167, DField::Percent},
        {0, 100.5, 3167, DField::Percent},
        {1, 99999.99, 0, DField::None},
        {1, 0, 3166, DField::Amount},
        {1, 100000, 3165, DField::Amount},
        {1, -1, 3166, DField::Amount},
        {2, -50, 0, DField::None},
        {2, 0, 0, DField::None},
        {2, 99999.99, 0, DField::None},
        {2, 100000, 3165, DField::Adjustment},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " " << c.amount);
        user.shown.clear();
        // Accepted cases leave their rows behind, so each pass compares with its own starting
        // count.
        const long before = Count("P_PromotionDiscount");
        // Needed on every pass: after a successful save the list stands on the stored row, and the
        // next Save would edit that row instead of adding one.
        logic.List().StartNew();
        // Starts at a value that no case expects, so a match proves that Save wrote the field,
        // including None on success.
        DField refused = DField::Name;
        // Each case gets its own name, D1, D2 and so on, so the duplicate check cannot decide the
        // outcome.
        const Outcome o = logic.Save(Discount(QStringLiteral("D%1").arg(++n), c.method, c.amount), &refused);
        EXPECT_EQ(refused, c.field);
        if (c.refusal == 0) {
            EXPECT_EQ(o, Outcome::Saved);
            EXPECT_EQ(Count("P_PromotionDiscount"), before + 1);
        } else {
            EXPECT_EQ(o, Outcome::Invalid);
            EXPECT_TRUE(Said(c.refusal));
            EXPECT_EQ(Count("P_PromotionDiscount"), before);
            EXPECT_TRUE(logic.List().IsNew()); // the input stays for correction
        }
    }

    SurchargeLogic surcharges;
    ASSERT_TRUE(surcharges.Load());
    SurchargeRecord s;
    s.name = QStringLiteral("Service");
    s.percent = 150; // a percentage is only checked on Save
    SField field = SField::None;
    surcharges.List().StartNew();
    EXPECT_EQ(surcharges.Save(s, &field), Outcome::Invalid);
    EXPECT_EQ(field, SField::Percent);
    // The loop's last pass cleared the earlier messages and was refused with 3165, so this 3167
    // comes from the surcharge.
    EXPECT_TRUE(Said(3167));
    // The refused save left the list on its new entry, so the corrected record is saved again
    // without another StartNew.
    s.method = 1;
    s.percent = 0;
    s.amount = 0;
    EXPECT_EQ(surcharges.Save(s, &field), Outcome::Invalid);
    EXPECT_EQ(field, SField::Amount);
    EXPECT_TRUE(Said(3166));
    s.amount = 99999.99;
    EXPECT_EQ(surcharges.Save(s, &field), Outcome::Saved);
    const qv::Recordset row = Query("SELECT SurchargePercent,SurchargeAmount,SurchargeMethod,ButtonColor FROM P_Surcharge");
    EXPECT_DOUBLE_EQ(row[1].toDouble(), 99999.99);
    EXPECT_EQ(row[2].toInt(), 1);
    // The record was never given a colour, yet the row holds the default grey.
    EXPECT_EQ(row[3].toInt(), 0xE0E0E0);
}

TEST_F(ChargesTest, TheChecksRunInOrderAndNamesAreCaseBlind)
{
    DiscountLogic logic;
    ASSERT_TRUE(logic.Load());
    logic.List().StartNew();
    // The apostrophe would end a quoted SQL literal early, so this name also shows that it reaches
    // the table and comes back unchanged.
    ASSERT_EQ(logic.Save(Discount(QStringLiteral("Owner's friend"))), Outcome::Saved);
    EXPECT_EQ(Query("SELECT DiscountName FROM P_PromotionDiscount")[0].toString(), QStringLiteral("Owner's friend"));

    // A blank name comes first, even with a bad amount.
    DField field = DField::None;
    logic.List().StartNew();
    // Two spaces count as blank. The percentage of 0 would bring 3167 on its own, so the absence
    // of that message shows that checking stops at the first failure.
    EXPECT_EQ(logic.Save(Discount(QStringLiteral("  "), 0, 0), &field), Outcome::BlankName);
    EXPECT_EQ(field, DField::Name);
    EXPECT_TRUE(Said(340));
    EXPECT_FALSE(Said(3167));

    // The amount before the name's uniqueness.
    user.shown.clear();
    // Both faults are present here: the name differs from the stored one only in case, and the
    // percentage is 0. Only the amount is reported; the next call uses the default 10 percent and
    // so gets as far as the name check.
    EXPECT_EQ(logic.Save(Discount(QStringLiteral("OWNER'S FRIEND"), 0, 0), &field), Outcome::Invalid);
    EXPECT_FALSE(SaidDuplicate());
    EXPECT_EQ(logic.Save(Discount(QStringLiteral("OWNER'S FRIEND")), &field), Outcome::Duplicate);
    EXPECT_EQ(field, DField::Name);
    EXPECT_TRUE(SaidDuplicate());
    EXPECT_EQ(Count("P_PromotionDiscount"), 1);

    // The same name on the edited row itself is accepted.
    logic.List().SetCurrentRow(0);
    // The duplicate search has to leave out the row being edited, otherwise a change of case or
    // amount could not be saved under the same name.
    EXPECT_EQ(logic.Save(Discount(QStringLiteral("owner's friend"), 2, -5)), Outcome::Saved);
    EXPECT_DOUBLE_EQ(Query("SELECT Adjustment FROM P_PromotionDiscount")[0].toDouble(), -5);
}

TEST_F(ChargesTest, NewStopsAtTheLimitCountedInTheDatabase)
{
    // Fills both tables to one below their limits, 24 of 25 discounts and 9 of 10 surcharges,
    // before either list is loaded.
    for (int n = 1; n <= 24; ++n)
        Exec("INSERT INTO P_PromotionDiscount (id,DiscountName) VALUES (?,?)", {n, QStringLiteral("D%1").arg(n)});
    for (int n = 1; n <= 9; ++n)
        Exec("INSERT INTO P_Surcharge (id,SurchargeName) VALUES (?,?)", {n, QStringLiteral("S%1").arg(n)});
    DiscountLogic discounts;
    SurchargeLogic surcharges;
    ASSERT_TRUE(discounts.Load());
    ASSERT_TRUE(surcharges.Load());
    EXPECT_TRUE(discounts.LimitNote().contains(QStringLiteral("25")));
    EXPECT_TRUE(surcharges.LimitNote().contains(QStringLiteral("10")));

    // One below: New opens.
    EXPECT_TRUE(discounts.List().MayAddRecord());
    EXPECT_TRUE(surcharges.List().MayAddRecord());
    EXPECT_TRUE(user.shown.empty());

    // Another workstation adds the last one meanwhile: the save that was begun is refused.
    discounts.List().StartNew();
    Exec("INSERT INTO P_PromotionDiscount (id,DiscountName) VALUES (25,'Elsewhere')");
    // The list was loaded with 24 rows, but the table now holds 25, so Save has to count again in
    // the database rather than rely on the list.
    EXPECT_EQ(discounts.Save(Discount(QStringLiteral("Mine"))), Outcome::Limit);
    EXPECT_EQ(user.shown.back().message, discounts.LimitNote());
    EXPECT_EQ(Count("P_PromotionDiscount"), 25);
    EXPECT_EQ(Count("P_LoginGroupDiscount"), 0);

    // At the limit New says so, though the list read earlier shows 24.
    user.shown.clear();
    EXPECT_FALSE(discounts.List().MayAddRecord());
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::FillPercentMarks(bas_common::GetLangText(3156), {QStringLiteral("25")}));
    // An edit adds no record: it is saved at the limit.
    discounts.List().SetCurrentRow(0);
    EXPECT_EQ(discounts.Save(Discount(QStringLiteral("D1 renamed"))), Outcome::Saved);
    EXPECT_EQ(Query("SELECT DiscountName FROM P_PromotionDiscount WHERE id=1")[0].toString(), QStringLiteral("D1 renamed"));
    EXPECT_EQ(Count("P_PromotionDiscount"), 25);
    // This is the tenth surcharge, while the loaded list still has nine. The messages were not
    // cleared since the discount part, hence the look at the last one only.
    Exec("INSERT INTO P_Surcharge (id,SurchargeName) VALUES (10,'S10')");
    EXPECT_FALSE(surcharges.List().MayAddRecord());
    EXPECT_EQ(user.shown.back().message, bas_common::FillPercentMarks(bas_common::GetLangText(3177), {QStringLiteral("10")}));
}

TEST_F(ChargesTest, ANewDiscountIsGrantedToGroupOneInTheSameTransaction)
{
    DiscountLogic logic;
    ASSERT_TRUE(logic.Load());
    logic.List().StartNew();
    DiscountRecord r = Discount(QStringLiteral("Happy hour"), 1, 5);
    r.type = 2;
    r.buttonColor = 0x00FF80;
    ASSERT_EQ(logic.Save(r), Outcome::Saved);
    const long key = logic.List().SavedKey();
    qv::Recordset grant = Query("SELECT LoginGroupId,DiscountID FROM P_LoginGroupDiscount");
    ASSERT_FALSE(grant.eof());
    EXPECT_EQ(grant[0].toInt(), 1);
    EXPECT_EQ(grant[1].toInt(), key);
    // After the save the list stands on the new row, so Current() returns the stored discount and
    // the Save below, without StartNew, is an edit.
    const DiscountRecord back = logic.Current();
    EXPECT_EQ(back.name, r.name);
    EXPECT_EQ(back.type, 2);
    EXPECT_EQ(back.fixPrice, 5);
    EXPECT_EQ(back.buttonColor, 0x00FF80);

    // An edit grants nothing more.
    ASSERT_EQ(logic.Save(Discount(QStringLiteral("Happy hours"), 1, 6)), Outcome::Saved);
    EXPECT_EQ(Count("P_LoginGroupDiscount"), 1);

    // A grant that fails takes the discount with it.
    Exec("CREATE TEMP TRIGGER no_grant BEFORE INSERT ON P_LoginGroupDiscount BEGIN SELECT RAISE(ABORT,'refused'); END");
    logic.List().StartNew();
    // The trigger aborts any insert into the grant table, so the save fails at the grant. The
    // count staying at 1 shows that no ungranted 'Lost' row remains.
    EXPECT_EQ(logic.Save(Discount(QStringLiteral("Lost"))), Outcome::Failed);
    EXPECT_EQ(Count("P_PromotionDiscount"), 1);
    EXPECT_TRUE(logic.List().IsNew()); // the input stays
    Exec("DROP TRIGGER no_grant");

    // Without group 1 the discount is stored ungranted.
    Exec("DELETE FROM P_LoginGroup WHERE id=1");
    logic.List().StartNew();
    EXPECT_EQ(logic.Save(Discount(QStringLiteral("No group"))), Outcome::Saved);
    // The one grant left is the one from 'Happy hour'; the last save added none.
    EXPECT_EQ(Count("P_LoginGroupDiscount"), 1);
}

TEST_F(ChargesTest, WhereNoScreenGrantsDiscountsANewOneGoesToEveryGroupThatGivesThem)
{
    // Managers keep the discounts, cashiers settle checks, servers only take orders.
    Exec("INSERT OR IGNORE INTO P_LoginGroup (id,LoginGroupName) VALUES (2,'Mgr'),(3,'Cash'),(4,'Serve')");
    Exec("DELETE FROM P_LoginGroupDtl");
    // Group 2 holds function 65, group 3 function 1 and group 4 function 33. With system type 2
    // the first two receive the grant and group 4 does not; group 1 receives it although it has no
    // function rows here.
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID) VALUES (1,2,65),(2,3,1),(3,4,33)");
    const struct {
        long systemType;
        const char* granted;
    } cases[] = {{0, "1"}, {1, "1"}, {2, "1,2,3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemType);
        qv::g().gSystemType = c.systemType;
        // Emptied on each pass, because the same name is saved every time and would otherwise be
        // refused as a duplicate.
        Exec("DELETE FROM P_LoginGroupDiscount");
        Exec("DELETE FROM P_PromotionDiscount");
        DiscountLogic logic;
        ASSERT_TRUE(logic.Load());
        logic.List().StartNew();
        ASSERT_EQ(logic.Save(Discount(QStringLiteral("Birthday"))), Outcome::Saved);
        // The inner query sorts the group ids before they are joined, so the result can be
        // compared with a fixed text such as "1,2,3".
        const QString granted =
            Query("SELECT GROUP_CONCAT(LoginGroupId) FROM (SELECT LoginGroupId FROM P_LoginGroupDiscount WHERE DiscountID=? "
                  "ORDER BY LoginGroupId)",
                  {static_cast<long long>(logic.List().SavedKey())})[0]
                .toString();
        EXPECT_EQ(granted, QString::fromLatin1(c.granted));
    }
}

TEST_F(ChargesTest, DeletingADiscountTakesItsGrants)
{
    Exec("INSERT INTO P_PromotionDiscount (id,DiscountName) VALUES (1,'A'),(2,'B')");
    // Discount 1 has two grants and discount 2 has one, so a correct delete leaves exactly one,
    // and clearing the whole table would be noticed.
    Exec("INSERT INTO P_LoginGroupDiscount (id,LoginGroupId,DiscountID) VALUES (1,1,1),(2,3,1),(3,1,2)");
    DiscountLogic logic;
    ASSERT_TRUE(logic.Load());
    logic.List().SetCurrentRow(0);
    // One answer is used per Delete call: the first cancels, the second confirms. The row is not
    // selected again in between, so cancelling must leave it current.
    user.safeConfirmAnswers = {false, true};
    EXPECT_EQ(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::Cancelled);
    EXPECT_EQ(Count("P_LoginGroupDiscount"), 3);
    EXPECT_EQ(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::Deleted);
    EXPECT_EQ(Count("P_PromotionDiscount"), 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_LoginGroupDiscount WHERE DiscountID=1")[0].toInt(), 0);
    EXPECT_EQ(Count("P_LoginGroupDiscount"), 1);
}

TEST_F(ChargesTest, AStoredColourReadsAsItsBgrNumber)
{
    // Null and blank both fall back to the default grey, while digits stored as text and real
    // numbers read alike. In BGR order the low byte is red, so 255 is pure red and 16711680, which
    // is 0xFF0000, is pure blue.
    EXPECT_EQ(ButtonColorOf(qv::Value()), 0xE0E0E0);
    EXPECT_EQ(ButtonColorOf(qv::Value(QStringLiteral(" "))), 0xE0E0E0);
    EXPECT_EQ(ButtonColorOf(qv::Value(QStringLiteral("255"))), 255);
    EXPECT_EQ(ButtonColorOf(qv::Value(16711680)), 16711680);
}

TEST_F(ChargesTest, ARowDeletedElsewhereIsCaughtByTheUpdate)
{
    Exec("INSERT INTO P_Surcharge (id,SurchargeName,SurchargePercent) VALUES (1,'Late',5)");
    SurchargeLogic logic;
    ASSERT_TRUE(logic.Load());
    logic.List().SetCurrentRow(0);
    // The record is copied from the loaded list before the row disappears, so Save starts an
    // update that finds nothing to change. It must report Gone without inserting the row again,
    // and the list must drop it too.
    SurchargeRecord r = logic.Current();
    r.percent = 6;
    Exec("DELETE FROM P_Surcharge");
    EXPECT_EQ(logic.Save(r), Outcome::Gone);
    EXPECT_EQ(Count("P_Surcharge"), 0);
    EXPECT_EQ(logic.List().RowCount(), 0);
}

} // namespace
