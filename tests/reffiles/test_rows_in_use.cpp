// Set-up rows that live data still needs are not deleted from under it: each kind of row and
// each kind of use is a row of one table, refused while in use (nothing of it gone), deleted
// or retired once free. A row that history names is kept for the reports, out of every list.
#include "core/Db.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "menuitems/MealPeriods.h"
#include "reffiles/RefPageLogic.h"
#include "reffiles/RefPages.h"
#include "support/TestSupport.h"

#include <functional>

using namespace reffiles;
using DeleteOutcome = qv::MaintenanceLogic::DeleteOutcome;

namespace {

// Drives the delete guards of set-up rows against a seeded database: code-table pages through
// RefPageLogic, meal periods and their categories through the menuitems functions. SetUp opens the
// databases and seeds a small world in which the rows the cases delete start out free. A test then
// adds a use by SQL, runs the delete as its screen would, and reads back the outcome, the messages
// shown and the rows left. The global connection and the queued answers in user are shared by the
// helpers and the code under test, so answers must be queued before the delete that asks for them.
class RowsInUseTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gIsSuperUser = true;
        // Seed writes through gConn, so the databases must be open before it runs.
        Seed();
    }
    // The rows the cases use, on the main connection as it stands.
    void Seed()
    {
        // Emptying the tables first makes the fixed ids below and the unfiltered counts exact,
        // whatever the opened database already held. SELECT COUNT(*) FROM P_PriceLevel, for
        // example, has to mean the one price seeded here.
        for (const char* t : {"P_Kitchen", "P_FoodCategory", "P_FoodItem", "P_PaymentMethod", "P_CashRegister",
                              "P_MealPeriodCategory", "P_MealPeriod", "P_MealPeriodItem", "P_PriceLevel"})
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        Exec("INSERT INTO P_Kitchen (id,KitchenName,rec_status) VALUES (1,'Hot','A'),(2,'Bar','A')");
        Exec("INSERT INTO P_FoodCategory (id,CategoryName,DefaultServeSequence,rec_status) VALUES (1,'Mains',1,'A'),"
             "(2,'Drinks',2,'A')");
        // Noodles starts in kitchen 2 and category 2, which leaves kitchen 1 and category 1 free.
        // A case makes one of those busy by moving the item to 1 and frees it by moving the item
        // back.
        Exec("INSERT INTO P_FoodItem (id,ItemType,itemlevel,descriptionLang1,KitchenId,CategoryId,rec_status) "
             "VALUES (50,'F',3,'Noodles',2,2,'A')");
        Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod,isCreditCard,rec_status) VALUES (1,'Visa',-1,'A'),"
             "(2,'Voucher',0,'A')");
        Exec("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName,rec_status) VALUES (1,'Front','A'),(2,'Bar','A')");
        // Two categories: Lunch and Dinner in the first, Supper alone in the second.
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily'),(2,'Late')");
        Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'--'),(2,2,'--')");
        // Service_id links each period to its category: 1 and 2 lead to Daily, 3 leads to Late.
        // The refusals build on this link, so period 2 is expected as "Daily - Dinner" and period
        // 3 as "Late - Supper".
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,rec_status) VALUES "
             "(1,1,'Lunch','A'),(2,1,'Dinner','A'),(3,2,'Supper','A')");
        // The price hangs on period 2 and is the dependant that must survive a refused delete:
        // period row plus price row gives the count of 2 in the cases.
        Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (1,2,50,9)");
        // Lunch is in service at the start, so Dinner and the whole Late category are not held by
        // the current period until a case changes this value.
        Exec("UPDATE l_sysinfo SET paravalue='1' WHERE paratype='STAT' AND paraname='CURRENT_PERIOD'");
    }
    // The connection is looked up at each call, so after a test puts another database into gConn
    // the same helpers, Seed included, work on that one.
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    void Exec(const char* sql) { Exec(QString::fromUtf8(sql)); }
    // Gives the first column of the first row, or an empty value when the query finds no row.
    qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    qv::Value One(const char* sql) { return One(QString::fromUtf8(sql)); }
    // Fills the name into the text of the current language and looks for it inside each message
    // shown so far, so a refusal that names the wrong check or item does not pass. An empty name
    // just drops the marker. Older messages count too, as the list is not cleared here.
    bool Said(long text, const QString& name) const
    {
        const QString t = bas_common::GetLangText(text).replace(QStringLiteral("%s1"), name);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
    // The delete of a code-table page's row as its Delete button runs it.
    DeleteOutcome DeleteOnPage(int tab, long key)
    {
        // A new logic object is loaded for each delete, so the list reflects what the test has
        // just written by SQL. Delete works on the current row, which is why the key is first
        // turned into a row and selected.
        RefPageLogic logic(*PageOfTab(tab));
        EXPECT_TRUE(logic.Load(kDineIn));
        const int row = logic.List().RowOfKey(key);
        // EXPECT is used because a googletest ASSERT cannot stand in a function that returns a
        // value; a key that is not listed therefore fails the test but does not end the helper.
        EXPECT_GE(row, 0);
        logic.List().SetCurrentRow(row);
        // Assigned rather than appended, so an answer left over from an earlier delete cannot
        // confirm this one.
        user.safeConfirmAnswers = {true};
        return logic.Delete();
    }
};

// One row of the table, filled by position, so the order of the fields must match the
// initialisers. The loop runs use, remove(true), free and remove(false) in that order, and skips
// the refusal and free when text is 0.
struct InUseCase {
    const char* what;
    std::function<void()> use;              // live data that needs the row
    long text;                              // the refusal names it (0: no refusal, history only)
    const char* name;                       // ... as this
    std::function<void()> free;             // the use ended (it may leave history)
    std::function<bool(bool inUse)> remove; // the delete as its screen runs it: true when it went
    const char* rowCount;                   // the row and its dependants as the user sees them
    long countInUse;                        // while in use: all of it still there
    const char* retired;                    // counts the row kept for history once deleted; nullptr: none kept
};

TEST_F(RowsInUseTest, ARowInUseIsRefusedWithWhatUsesItAndGoesOnceFree)
{
    // In use, the offer to make the row inactive instead is declined.
    const auto page = [this](int tab, long key) {
        // The flag is ignored, since the page delete takes the same steps either way. Refused and
        // Failed both come back as false here; the check of the message text is what shows that a
        // real refusal took place.
        return [this, tab, key](bool) { return DeleteOnPage(tab, key) == DeleteOutcome::Deleted; };
    };
    // ExecuteScript is used because a use may need several statements, such as a check and its
    // payment. gConn is read when the lambda runs and not when the table is built, because SetUp
    // runs again before each case.
    const auto sql = [](const char* text) { return [text] { qv::g().gConn->ExecuteScript(QString::fromUtf8(text)); }; };
    const auto period = [this](long id) {
        // The one queued answer serves two questions: while in use, No declines the offer to make
        // the period inactive; once free, Yes lets the delete go ahead.
        return [this, id](bool inUse) {
            user.Answer(inUse ? qv::vbNo : qv::vbYes);
            return menuitems::DeleteMealPeriod(id) == menuitems::GuardOutcome::Deleted;
        };
    };
    const auto category = [this](long id) {
        return [this, id](bool) {
            user.safeConfirmAnswers.push_back(true);
            return menuitems::DeleteCategory(id) == menuitems::GuardOutcome::Deleted;
        };
    };
    // Traced for the paid method: the use adds open check 0042 with a payment by method 1, and the
    // refusal must name 0042 while the live count stays 1. Closing the check ends the use but
    // leaves the payment as history, so the delete turns the live count to 0 and the count with
    // rec_status 'D' to 1. Kitchens, food categories and meal periods have nullptr there, as no
    // kept row is expected.
    const std::vector<InUseCase> cases = {
        {"a kitchen an item cooks in", sql("UPDATE P_FoodItem SET KitchenId=1 WHERE id=50"), 41051, "Noodles",
         sql("UPDATE P_FoodItem SET KitchenId=2 WHERE id=50"), page(7, 1), "SELECT COUNT(*) FROM P_Kitchen WHERE id=1", 1,
         nullptr},
        {"a food category with an item", sql("UPDATE P_FoodItem SET CategoryId=1 WHERE id=50"), 41055, "Noodles",
         sql("UPDATE P_FoodItem SET CategoryId=2 WHERE id=50"), page(8, 1), "SELECT COUNT(*) FROM P_FoodCategory WHERE id=1", 1,
         nullptr},
        {"a payment method paid on an open check",
         sql("INSERT INTO P_Check (id,CheckSerial,CheckStatus) VALUES (10,'0042','O');"
             "INSERT INTO P_Payment (id,CheckID,PayMethodId,Amount) VALUES (1,10,1,20)"),
         41052, "0042", sql("UPDATE P_Check SET CheckStatus='C' WHERE id=10"), page(6, 1),
         "SELECT COUNT(*) FROM P_PaymentMethod WHERE id=1 AND rec_status<>'D'", 1,
         "SELECT COUNT(*) FROM P_PaymentMethod WHERE id=1 AND rec_status='D'"},
        {"a payment method a register took while it is still signed in",
         sql("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInDate) VALUES (1,2,'2024-05-01 09:00:00');"
             "INSERT INTO P_Check (id,CheckSerial,CheckStatus,CashRegisterId) VALUES (10,'0042','C',2);"
             "INSERT INTO P_Payment (id,CheckID,PayMethodId,Amount,CashRegHistId) VALUES (1,10,1,20,1)"),
         41056, "Bar", sql("UPDATE P_CashRegHistory SET CashOutDate='2024-05-01 17:00:00' WHERE id=1"), page(6, 1),
         "SELECT COUNT(*) FROM P_PaymentMethod WHERE id=1 AND rec_status<>'D'", 1,
         "SELECT COUNT(*) FROM P_PaymentMethod WHERE id=1 AND rec_status='D'"},
        {"a payment method of a voided payment only",
         sql("INSERT INTO P_Check (id,CheckSerial,CheckStatus) VALUES (11,'0043','O');"
             "INSERT INTO P_Payment (id,CheckID,PayMethodId,Amount,PaymentStatus) VALUES (2,11,2,5,'V')"),
         0, "", [] {}, page(6, 2), "SELECT COUNT(*) FROM P_PaymentMethod WHERE id=2 AND rec_status<>'D'", 0,
         "SELECT COUNT(*) FROM P_PaymentMethod WHERE id=2 AND rec_status='D'"},
        {"a signed-in register",
         sql("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName) VALUES (900,'900','Amy');"
             "INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate) VALUES (1,1,900,'2024-05-01 "
             "09:00:00')"),
         41053, "Amy", sql("UPDATE P_CashRegHistory SET CashOutDate='2024-05-01 17:00:00' WHERE id=1"), page(10, 1),
         "SELECT COUNT(*) FROM P_CashRegister WHERE CashRegisterId=1 AND rec_status<>'D'", 1,
         "SELECT COUNT(*) FROM P_CashRegister WHERE CashRegisterId=1 AND rec_status='D'"},
        {"a register with an open check",
         sql("INSERT INTO P_Check (id,CheckSerial,CheckStatus,CashRegisterId) VALUES (12,'0050','O',2)"), 41054, "0050",
         sql("UPDATE P_Check SET CheckStatus='C' WHERE id=12"), page(10, 2),
         "SELECT COUNT(*) FROM P_CashRegister WHERE CashRegisterId=2 AND rec_status<>'D'", 1,
         "SELECT COUNT(*) FROM P_CashRegister WHERE CashRegisterId=2 AND rec_status='D'"},
        {"the meal period in service", sql("UPDATE l_sysinfo SET paravalue='2' WHERE paraname='CURRENT_PERIOD'"), 41010,
         "Daily - Dinner", sql("UPDATE l_sysinfo SET paravalue='1' WHERE paraname='CURRENT_PERIOD'"), period(2),
         "SELECT (SELECT COUNT(*) FROM P_MealPeriodItem WHERE Service_Item_Id=2) + (SELECT COUNT(*) FROM P_PriceLevel)", 2,
         nullptr},
        {"a meal period with an open check",
         sql("INSERT INTO P_Check (id,CheckSerial,CheckStatus,service_item_id) VALUES (13,'0060','O',2)"), 41011, "0060",
         sql("UPDATE P_Check SET CheckStatus='C' WHERE id=13"), period(2),
         "SELECT (SELECT COUNT(*) FROM P_MealPeriodItem WHERE Service_Item_Id=2) + (SELECT COUNT(*) FROM P_PriceLevel)", 2,
         nullptr},
        {"a meal period a guest waits for",
         sql("INSERT INTO P_WaitingList (id,service_item_id,Cust_Name,AccountDate) VALUES (1,2,'Mr Chan',qv_now())"), 41012,
         "Mr Chan", sql("UPDATE P_WaitingList SET isAssigned=-1"), period(2),
         "SELECT COUNT(*) FROM P_MealPeriodItem WHERE Service_Item_Id=2", 1, nullptr},
        {"a booked meal period", sql("INSERT INTO P_Reservation (booking_id,service_item_id,handle_status) VALUES (1,2,'CXL')"),
         4170, "", sql("DELETE FROM P_Reservation"), period(2), "SELECT COUNT(*) FROM P_MealPeriodItem WHERE Service_Item_Id=2",
         1, nullptr},
        {"a category whose meal period has an open check",
         sql("INSERT INTO P_Check (id,CheckSerial,CheckStatus,service_item_id) VALUES (14,'0070','O',3)"), 41014, "0070",
         sql("UPDATE P_Check SET CheckStatus='C' WHERE id=14"), category(2),
         "SELECT (SELECT COUNT(*) FROM P_MealPeriodCategory WHERE MealPeriodCategoryId=2) + "
         "(SELECT COUNT(*) FROM P_MealPeriod WHERE Service_id=2) + (SELECT COUNT(*) FROM P_MealPeriodItem WHERE Service_id=2)",
         3, nullptr},
        {"a category whose meal period is in service", sql("UPDATE l_sysinfo SET paravalue='3' WHERE paraname='CURRENT_PERIOD'"),
         41013, "Late - Supper", sql("UPDATE l_sysinfo SET paravalue='1' WHERE paraname='CURRENT_PERIOD'"), category(2),
         "SELECT COUNT(*) FROM P_MealPeriodItem WHERE Service_id=2", 1, nullptr},
    };
    for (const InUseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on the fixture as set up.
        TearDown();
        // The runner has already called SetUp once and will call TearDown once at the end. Tearing
        // down first and setting up again keeps the pairs balanced and stops one case's checks and
        // payments from holding the rows of the next.
        SetUp();
        c.use();
        // With text 0 there is nothing to refuse: the voided payment sits on open check 0043, yet
        // its method must go at the first attempt.
        if (c.text != 0) {
            EXPECT_FALSE(c.remove(true));
            EXPECT_TRUE(Said(c.text, QString::fromUtf8(c.name)));
            // The count takes in the dependants, so a delete that removed part of the data before
            // refusing would show. For category 2 it is one category, one P_MealPeriod row and one
            // item, 3 in all.
            EXPECT_EQ(One(c.rowCount).toInt(), c.countInUse);
            c.free();
        }
        user.shown.clear();
        EXPECT_TRUE(c.remove(false));
        // For kinds kept for history the query leaves out rec_status 'D', so 0 means gone for the
        // user; the next check then finds the retired row itself.
        EXPECT_EQ(One(c.rowCount).toInt(), 0);
        if (c.retired) {
            EXPECT_EQ(One(c.retired).toInt(), 1);
        }
    }
}

TEST_F(RowsInUseTest, TheWorkstationsOwnMealPeriodIsInServiceThoughNotYetStored)
{
    // The stored CURRENT_PERIOD is still 1 from Seed, so a guard that read the table alone would
    // take Dinner for free.
    qv::g().gCurrentPeriodId = 2;
    user.Answer(qv::vbYes); // would make it inactive, if it were offered
    EXPECT_EQ(menuitems::DeleteMealPeriod(2), menuitems::GuardOutcome::InUse);
    EXPECT_TRUE(Said(41010, QStringLiteral("Daily - Dinner")));
    // Inactive, the automatic change of meal period would pass it over in mid-service: not offered.
    EXPECT_EQ(user.shown.back().style & 7, qv::vbOKOnly);
    // Still 'A' although a Yes was waiting, which shows that the answer was not used to change the
    // period.
    EXPECT_EQ(One("SELECT rec_status FROM P_MealPeriodItem WHERE Service_Item_Id=2").toString(), QStringLiteral("A"));
    user.safeConfirmAnswers.push_back(true);
    // Category 1 holds Dinner, so the same unstored period must block the category as well and be
    // named in its refusal.
    EXPECT_EQ(menuitems::DeleteCategory(1), menuitems::GuardOutcome::InUse);
    EXPECT_TRUE(Said(41013, QStringLiteral("Daily - Dinner")));
}

TEST_F(RowsInUseTest, ARowInUseMayBeMadeInactiveInstead)
{
    Exec("UPDATE P_FoodItem SET KitchenId=1 WHERE id=50");
    user.Answer(qv::vbYes);
    // Saying Yes to the offer changes the status to 'I' but the outcome is still Refused: the row
    // stays, and Noodles keeps pointing at kitchen 1.
    EXPECT_EQ(DeleteOnPage(7, 1), DeleteOutcome::Refused);
    EXPECT_EQ(One("SELECT rec_status FROM P_Kitchen WHERE id=1").toString(), QStringLiteral("I"));
    EXPECT_EQ(One("SELECT KitchenId FROM P_FoodItem WHERE id=50").toInt(), 1);
    // Already inactive: nothing more to offer, the refusal alone.
    EXPECT_EQ(DeleteOnPage(7, 1), DeleteOutcome::Refused);
    // The low three bits of a message box style hold its set of buttons, so the mask compares the
    // buttons alone and ignores icon bits.
    EXPECT_EQ(user.shown.back().style & 7, qv::vbOKOnly);

    Exec("INSERT INTO P_Check (id,CheckSerial,CheckStatus,service_item_id) VALUES (13,'0060','O',2)");
    user.Answer(qv::vbYes);
    EXPECT_EQ(menuitems::DeleteMealPeriod(2), menuitems::GuardOutcome::InUse);
    EXPECT_EQ(One("SELECT rec_status FROM P_MealPeriodItem WHERE Service_Item_Id=2").toString(), QStringLiteral("I"));
    // Making the period inactive must leave its price in place, unlike the delete, which takes the
    // price with it.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_PriceLevel").toInt(), 1);
}

TEST_F(RowsInUseTest, ADeletedPaymentMethodKeepsItsNameAndKindInEveryReportAndTally)
{
    // The check is closed, so the method is no longer in use but history names it. That is the
    // state in which the delete retires the row instead of removing it.
    Exec("INSERT INTO P_Check (id,CheckSerial,CheckStatus,CheckDate) VALUES (10,'0042','C','2024-05-01 00:00:00')");
    Exec("INSERT INTO P_Payment (id,CheckID,PayMethodId,Amount) VALUES (1,10,1,20)");
    ASSERT_EQ(DeleteOnPage(6, 1), DeleteOutcome::Deleted);

    // Gone for the user: not listed, not offered, and its name free for a new method.
    RefPageLogic logic(*PageOfTab(6));
    ASSERT_TRUE(logic.Load(kDineIn));
    EXPECT_EQ(logic.List().RowOfKey(1), -1);
    // Voucher alone is left of the two seeded methods.
    EXPECT_EQ(logic.List().RowCount(), 1);
    EXPECT_FALSE(logic.List().IsDuplicate(QStringLiteral("visa"), 0));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_PaymentMethod WHERE rec_status='A' AND id=1").toInt(), 0);

    // The old payment still reads as a card payment of Visa, not as cash.
    qv::Recordset byType = qv::g().gConn->Query(QStringLiteral("SELECT Id, PaymentMethod FROM qrptCheckListingByPayType"));
    ASSERT_FALSE(byType.eof());
    EXPECT_EQ(byType[0].toInt(), 1);
    EXPECT_EQ(byType[1].toString(), QStringLiteral("Visa"));
    EXPECT_EQ(One("SELECT PaymentMethod FROM qrptCreditCard").toString(), QStringLiteral("Visa"));
    qv::Recordset tally = qv::g().gConn->Query(QStringLiteral("SELECT PayMethod, isCreditCard FROM qryValidPayment"));
    ASSERT_FALSE(tally.eof());
    EXPECT_EQ(tally[0].toString(), QStringLiteral("Visa"));
    // The seeded flag is -1, so it is read as a truth value and not compared with 1.
    EXPECT_TRUE(tally[1].toBool());
}

TEST_F(RowsInUseTest, AFailedRetirementDeletesNothing)
{
    // Register 1 has signed in and out again: nothing holds it now, but the history row names it,
    // so its delete has to go through an UPDATE of rec_status.
    Exec("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInDate,CashOutDate) VALUES (1,1,'2024-05-01 09:00:00',"
         "'2024-05-01 17:00:00')");
    // The trigger aborts updates of the register table, which makes the retirement fail. The
    // delete must then report Failed and leave the row at 'A', not fall back on removing it.
    Exec("CREATE TEMP TRIGGER no_update BEFORE UPDATE ON P_CashRegister BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_EQ(DeleteOnPage(10, 1), DeleteOutcome::Failed);
    EXPECT_EQ(One("SELECT rec_status FROM P_CashRegister WHERE CashRegisterId=1").toString(), QStringLiteral("A"));
}

TEST_F(RowsInUseTest, AUseThatComesWhileTheDeleteIsUnderWayStillRefusesIt)
{
    // The database is a file here because a second connection has to reach the same data by its
    // path. It is new to the fixture, so Seed runs again once gConn points to it.
    const QString path = CreateMainDbFile(QStringLiteral("two.mdb"));
    qv::g().gConn = qv::OpenDatabase(path);
    Seed();
    DeleteOutcome outcome;
    {
        // Another workstation takes a payment by the method on an open check meanwhile.
        qvtest::OtherWorkstation other(
            path, {QStringLiteral("INSERT INTO P_Check (id,CheckSerial,CheckStatus) VALUES (10,'0042','O')"),
                   QStringLiteral("INSERT INTO P_Payment (id,CheckID,PayMethodId,Amount) VALUES (1,10,1,20)")});
        // The method is free when the page is loaded and the payment comes from the other
        // connection, so a check made once at the start would miss it. The block ends the other
        // workstation before the results are read.
        outcome = DeleteOnPage(6, 1);
    }
    EXPECT_EQ(outcome, DeleteOutcome::Refused);
    EXPECT_TRUE(Said(41052, QStringLiteral("0042")));
    EXPECT_EQ(One("SELECT rec_status FROM P_PaymentMethod WHERE id=1").toString(), QStringLiteral("A"));
}

} // namespace
