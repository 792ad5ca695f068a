// The initial-setup checklist's marks per system type, the order of work it enforces, and the
// status it stores.
#include "core/AppState.h"
#include "core/Startup.h"
#include "menu/InitialSetupLogic.h"
#include "support/TestSupport.h"

using namespace qvtest;
using Logic = menu::InitialSetupLogic;

namespace {

// Exec and Status work through gConn, so they can be called only after SetUp has opened the
// databases. A test that needs a finished checklist calls Complete itself.
class InitialSetupTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gLoginEmployeeId = 5;
    }
    void Exec(const char* sql) { qv::g().gConn->ExecuteScript(QString::fromUtf8(sql)); }
    QString Status()
    {
        auto rs =
            qv::g().gConn->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='SETUP' AND paraname='STATUS'"));
        return rs.eof() ? QStringLiteral("<none>") : rs[0].toString();
    }
    // Every item's data, each row active.
    void Complete()
    {
        sysPara::SaveWorkstationName(QStringLiteral("FRONT"));
        // The ids tie rows together: item 901 appears in P_MealPeriodItem and
        // P_MealPeriodFloorPlan, and plan 1 in P_FloorTables and P_MealPeriodFloorPlan. P_Company
        // is emptied first so that its only row is the one with a name.
        Exec("DELETE FROM P_Company; INSERT INTO P_Company (CompanyName) VALUES ('Jade Garden');"
             "INSERT INTO P_MealPeriodItem (Service_Item_Id) VALUES (901);"
             "INSERT INTO P_Venue (VenueName, rec_status) VALUES ('Hall', 'A');"
             "INSERT INTO P_Tables (TableName, rec_status) VALUES ('T1', 'A');"
             "INSERT INTO P_FloorTables (Table_Id, FloorPlanId) VALUES (1, 1);"
             "INSERT INTO P_MealPeriodFloorPlan (service_item_id, FloorPlanId) VALUES (901, 1);"
             "INSERT INTO P_Printer (PrinterName) VALUES ('Kitchen');"
             "INSERT INTO P_Kitchen (KitchenName, rec_status) VALUES ('Hot', 'A');"
             "INSERT INTO P_FoodCategory (rec_status) VALUES ('A');"
             "INSERT INTO P_OrderMenu (MenuStatus) VALUES ('A');"
             "INSERT INTO P_CashRegister (CashRegisterName, rec_status) VALUES ('Bar', 'A');"
             "INSERT INTO P_Customer (cust_name) VALUES ('Ada');"
             "INSERT INTO P_FoodItem (id) VALUES (1);");
    }
    // Indices come out in ascending order and the vectors are compared element by element, so
    // expected lists must follow the order of the item constants.
    static std::vector<int> Examined(const Logic::Result& r)
    {
        std::vector<int> out;
        for (int i = 0; i < Logic::kItemCount; ++i)
            if (r.items[static_cast<size_t>(i)].examined) out.push_back(i);
        return out;
    }
};

TEST_F(InitialSetupTest, EachSystemTypeExaminesItsOwnItems)
{
    Complete();
    // Type 0 examines fourteen items. Type 1 drops the five for venue, table, floor plan,
    // assignment and customer; type 2 drops the six for printer, kitchen, food category, order
    // menu, cash register and food item.
    const std::pair<long, std::vector<int>> cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {1,
         {Logic::WsName, Logic::BusInfo, Logic::MealPeriod, Logic::Printer, Logic::Kitchen, Logic::FoodCategory, Logic::OrderMenu,
          Logic::CashRegister, Logic::FoodItem}},
        {2,
         {Logic::WsName, Logic::BusInfo, Logic::MealPeriod, Logic::Venue, Logic::Table, Logic::Floorplan, Logic::AssignFloorplan,
          Logic::Customer}},
    };
    for (const auto& [type, examined] : cases) {
        const auto r = Logic::Check(type);
        EXPECT_EQ(Examined(r), examined) << type;
        EXPECT_TRUE(r.allDone) << type;
        EXPECT_EQ(r.items[Logic::General].shown, type != 2) << type;
        EXPECT_FALSE(r.items[Logic::General].examined);
    }
}

TEST_F(InitialSetupTest, AnEmptyInstallationIsNotDoneAndTheChainsAreLocked)
{
    // Nothing here clears the workstation name, yet the loop below expects WsName to be undone as
    // well, so the test depends on starting without a saved name.
    Exec("DELETE FROM P_Company; DELETE FROM P_MealPeriodItem; DELETE FROM P_Kitchen; DELETE FROM P_CashRegister; "
         "DELETE FROM P_FoodCategory; DELETE FROM P_Venue; DELETE FROM P_Printer; DELETE FROM P_Customer; DELETE FROM P_Tables; "
         "DELETE FROM P_FloorTables; DELETE FROM P_MealPeriodFloorPlan; DELETE FROM P_OrderMenu; DELETE FROM P_FoodItem;");
    const auto r = Logic::Check(0);
    EXPECT_FALSE(r.allDone);
    for (int i : Examined(r)) EXPECT_FALSE(r.items[static_cast<size_t>(i)].done) << i;
    // Table is open even with P_Venue empty, while the floor plan, its assignment, the food items
    // and the order menu wait for earlier work.
    EXPECT_FALSE(r.items[Logic::Floorplan].enabled);
    EXPECT_FALSE(r.items[Logic::AssignFloorplan].enabled);
    EXPECT_FALSE(r.items[Logic::FoodItem].enabled);
    EXPECT_FALSE(r.items[Logic::OrderMenu].enabled);
    EXPECT_TRUE(r.items[Logic::Table].enabled);
    Logic::SaveStatus(r.allDone);
    EXPECT_EQ(Status(), QString());
}

TEST_F(InitialSetupTest, InactiveOrEmptyRowsDoNotCountAndOneMissingItemClearsTheStatus)
{
    Complete();
    Logic::SaveStatus(Logic::Check(0).allDone);
    EXPECT_EQ(Status(), QStringLiteral("OK"));
    struct Case {
        const char* change;
        const char* undo;
        int item;
    };
    // Each update has no WHERE and so hits all rows of its table. The undo must bring the
    // checklist back to complete, because the next case breaks one item and expects allDone to
    // fail for that reason alone.
    for (const Case& c :
         {Case{"UPDATE P_Venue SET rec_status='I'", "UPDATE P_Venue SET rec_status='A'", Logic::Venue},
          Case{"UPDATE P_Kitchen SET rec_status='D'", "UPDATE P_Kitchen SET rec_status='A'", Logic::Kitchen},
          Case{"UPDATE P_OrderMenu SET MenuStatus='I'", "UPDATE P_OrderMenu SET MenuStatus='A'", Logic::OrderMenu},
          Case{"UPDATE P_CashRegister SET rec_status='I'", "UPDATE P_CashRegister SET rec_status='A'", Logic::CashRegister},
          Case{"UPDATE P_Company SET CompanyName=''", "UPDATE P_Company SET CompanyName='Jade Garden'", Logic::BusInfo},
          Case{"DELETE FROM P_Printer", "INSERT INTO P_Printer (PrinterName) VALUES ('Kitchen')", Logic::Printer}}) {
        Exec(c.change);
        const auto r = Logic::Check(0);
        EXPECT_FALSE(r.items[static_cast<size_t>(c.item)].done) << c.change;
        EXPECT_FALSE(r.allDone) << c.change;
        // Food items need both a printer and a kitchen: losing either one locks FoodItem again,
        // although its own row is still there.
        if (c.item == Logic::Printer || c.item == Logic::Kitchen) {
            EXPECT_FALSE(r.items[Logic::FoodItem].enabled) << c.change;
        }
        Logic::SaveStatus(r.allDone);
        EXPECT_EQ(Status(), QString()) << c.change;
        Exec(c.undo);
        EXPECT_TRUE(Logic::Check(0).allDone) << c.undo;
    }
}

TEST_F(InitialSetupTest, ATableNotOnAFloorPlanLeavesTheAssignmentLocked)
{
    Complete();
    // The row in P_MealPeriodFloorPlan stays. With T1 on no plan, Table is done, which opens
    // Floorplan, but Floorplan itself is not done, so AssignFloorplan stays shut.
    Exec("DELETE FROM P_FloorTables");
    const auto r = Logic::Check(2);
    EXPECT_TRUE(r.items[Logic::Table].done);
    EXPECT_TRUE(r.items[Logic::Floorplan].enabled);
    EXPECT_FALSE(r.items[Logic::Floorplan].done);
    EXPECT_FALSE(r.items[Logic::AssignFloorplan].enabled);
    EXPECT_FALSE(r.items[Logic::AssignFloorplan].done); // its own row does not count without a plan
    EXPECT_FALSE(r.allDone);
}

TEST_F(InitialSetupTest, TheChecklistLeavesTheLoginAndTheBusinessNameAndIsForSuperUsers)
{
    qv::g().gCompanyName = QStringLiteral("Jade Garden");
    qv::g().gIsSuperUser = false;
    EXPECT_FALSE(Logic::MayOpen());
    qv::g().gIsSuperUser = true;
    EXPECT_TRUE(Logic::MayOpen());
    // Check and SaveStatus both run before the globals are compared. The id comes from SetUp, and
    // the name is set directly above, not read from P_Company.
    Logic::SaveStatus(Logic::Check(0).allDone);
    EXPECT_EQ(qv::g().gLoginEmployeeId, 5);
    EXPECT_EQ(qv::g().gCompanyName, QStringLiteral("Jade Garden"));
}

} // namespace
