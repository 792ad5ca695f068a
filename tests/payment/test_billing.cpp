// The billing list: which checks it holds under each filter, their order and what the rows show;
// and the locator's search.
#include "PaymentFixture.h"
#include "payment/BillLogic.h"

using namespace paymenttest;
using qv::payment::BillLogic;
using qv::payment::BillRow;

namespace {

class Billing : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        Exec("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName) VALUES (7,'E7','Amy')");
        Exec("UPDATE P_Tables SET VenueId=1");
        Exec("INSERT INTO P_Tables (id,TableName,VenueId) VALUES (3,'T3',1)");
        Exec("INSERT INTO P_Tables (id,TableName,VenueId) VALUES (4,'P1',2)");
        Exec("DELETE FROM P_ResTableCheck");
        Exec("DELETE FROM P_Check");
        // 0010 on T1 and T2; 0012 on T3, requested at 12:30; 0013 on T3, requested at 12:40;
        // 0011 combined on T1 and T3; 0014 split from 0012 on T3; 0015 in venue 2; 0016 closed;
        // 0017 a quick-service check.
        AddDineInCheck(10, "0010", {1, 2}, 12.36);
        AddDineInCheck(12, "0012", {3}, 20);
        AddDineInCheck(13, "0013", {3}, 30);
        AddDineInCheck(11, "0011", {1, 3}, 40);
        AddDineInCheck(14, "0014", {3}, 50);
        AddDineInCheck(15, "0015", {4}, 60);
        AddDineInCheck(16, "0016", {3}, 70, "C");
        AddDineInCheck(17, "0017", {3}, 80);
        Exec("UPDATE P_Check SET CheckType='S' WHERE id=17");
        Exec("UPDATE P_Check SET RequestCheck=-1, RequestCheckTime='2026-03-04 12:30:00' WHERE id=12");
        Exec("UPDATE P_Check SET RequestCheck=-1, RequestCheckTime='2026-03-04 12:40:00' WHERE id=13");
        Exec("UPDATE P_Check SET isCombinedCheck=-1 WHERE id=11");
        Exec("UPDATE P_Check SET SplitFromCheckID=12 WHERE id=14");
        Exec("UPDATE P_Check SET CheckCreationTime='2026-03-04 18:05:00'");
        Exec("INSERT INTO P_NonMbrCustomer (id,cust_name) VALUES (901,'Mr Lee')");
        Exec("UPDATE P_Check SET NonMember_Id=901 WHERE id=13");
    }
    static QStringList Serials(const std::vector<BillRow>& rows)
    {
        QStringList out;
        for (const auto& r : rows) out << r.checkSerial + (r.tinted ? QStringLiteral("*") : QString());
        return out;
    }
};

TEST_F(Billing, FiltersAndOrder)
{
    struct Case {
        const char* name;
        long table;
        long defaultVenue;
        bool showLayout;
        std::optional<bool> displayAll;
        QStringList serials; // "*": tinted as requested
    };
    const std::vector<Case> cases = {
        {"from the menu with a default venue: every open check, requested first and tinted",
         0,
         1,
         false,
         std::nullopt,
         {"0013*", "0012*", "0010", "0010", "0011", "0014"}},
        {"from the menu without a venue: every venue",
         0,
         0,
         false,
         std::nullopt,
         {"0013*", "0012*", "0010", "0010", "0011", "0014", "0015"}},
        {"from a table with the settle layout: only that table, untinted",
         3,
         0,
         true,
         std::nullopt,
         {"0013", "0012", "0011", "0014"}},
        {"not ticked without the settle layout: requested only", 3, 0, false, std::nullopt, {"0013", "0012"}},
        {"ticked again from a table", 3, 0, true, true, {"0013*", "0012*", "0010", "0010", "0011", "0014"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qv::g().gDefaultVenueId = c.defaultVenue;
        qv::g().gShowSettleCheckLayout = c.showLayout;
        BillLogic logic(c.table);
        if (c.displayAll) logic.SetDisplayAll(*c.displayAll);
        EXPECT_EQ(Serials(logic.RefreshGrid()), c.serials);
    }
    qv::g().gDefaultVenueId = 0;
    qv::g().gShowSettleCheckLayout = false;
}

TEST_F(Billing, RowsShowTablesAmountsAndGuests)
{
    qv::g().gDefaultVenueId = 1;
    const QString dateFormat = qv::g().gDateFormat;
    qv::g().gDateFormat = QStringLiteral("dd/mm/yyyy");
    BillLogic logic(0);
    EXPECT_EQ(logic.VenueId(), 1);
    const auto rows = logic.RefreshGrid();
    ASSERT_EQ(rows.size(), 6u);
    // A check on two tables gives a row per table; a combined one a single row.
    EXPECT_EQ(rows[2].tableCaption, "T1");
    EXPECT_EQ(rows[3].tableCaption, "T2");
    EXPECT_EQ(rows[2].payTotal, Cur("12.4"));
    EXPECT_EQ(rows[2].amountText, "12.4");
    EXPECT_EQ(rows[2].customer, qv::g().gLangConn->Query("SELECT Lang1 FROM SysLang WHERE id=3441")[0].toString());
    EXPECT_EQ(rows[4].tableName, "");
    EXPECT_FALSE(rows[4].tableCaption.isEmpty());
    EXPECT_EQ(rows[5].tableCaption, "T3 (*0012)");
    EXPECT_EQ(rows[0].customer, "Mr Lee");
    EXPECT_EQ(rows[0].server, "Amy");
    EXPECT_EQ(rows[0].requestTime, "12:40 PM");
    EXPECT_EQ(rows[0].opened, "04/03 06:05 PM");
    // The day and month of the opening follow the settings' date format.
    qv::g().gDateFormat = QStringLiteral("yyyy/mm/dd");
    EXPECT_EQ(logic.RefreshGrid()[0].opened, "03/04 06:05 PM");
    qv::g().gDateFormat = dateFormat;
    EXPECT_EQ(rows[0].checkId, 13);
    qv::g().gDefaultVenueId = 0;
}

TEST_F(Billing, TheLocatorPadsCheckNumbersAndFindsTheFirstRow)
{
    struct Case {
        bool fixed;
        double digits;
        const char* typed;
        const char* searched;
    };
    const std::vector<Case> cases = {
        {true, 4, "12", "0012"}, {true, 4, "12345", "12345"}, {false, 4, "12", "12"}, {true, 4, "0012", "0012"}};
    for (const auto& c : cases) {
        qv::g().gCheckNoFixLength = c.fixed;
        qv::g().gCheckNoDigits = static_cast<float>(c.digits);
        EXPECT_EQ(BillLogic::PadCheckNo(QString::fromLatin1(c.typed)), QString::fromLatin1(c.searched)) << c.typed;
    }
    qv::g().gCheckNoFixLength = false;
    qv::g().gDefaultVenueId = 1;
    const auto rows = BillLogic(0).RefreshGrid();
    EXPECT_EQ(BillLogic::FindCheckNo(rows, "0012"), 1);
    EXPECT_EQ(BillLogic::FindCheckNo(rows, "12"), -1);
    // By table: the first row from the top; the combined check cannot be found by its tables.
    EXPECT_EQ(BillLogic::FindTableName(rows, "T3"), 0);
    EXPECT_EQ(BillLogic::FindTableName(rows, "T1"), 2);
    EXPECT_EQ(BillLogic::FindTableName(rows, "T9"), -1);
    qv::g().gDefaultVenueId = 0;
}

TEST_F(Billing, CheckDetailsOpenTheOrderScreenInTheChecksOwnMealPeriod)
{
    // Check 0012 was opened at dinner (2): its items are priced and its extras counted by
    // dinner, not by the default price.
    Exec("UPDATE P_Check SET service_item_id=2 WHERE id=12");
    Exec("INSERT INTO P_OrderMenu (id,MenuName,ServiceItemId) VALUES (5,'Lunch',1),(6,'Dinner',2)");
    qv::payment::CheckDetailsTarget t;
    ASSERT_TRUE(BillLogic::DetailsOf(12, t));
    EXPECT_EQ(t.serviceItemId, 2);
    EXPECT_EQ(t.menuId, 6);
    EXPECT_EQ(t.tableId, 3);
    // The combined check opens on its first table; a check without a table is not opened.
    ASSERT_TRUE(BillLogic::DetailsOf(11, t));
    EXPECT_EQ(t.tableId, 1);
    Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus) VALUES (40,'0040','D','O')");
    EXPECT_FALSE(BillLogic::DetailsOf(40, t));
}

} // namespace
