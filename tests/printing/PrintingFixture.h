/*
 * Sets up a fixed world in which print jobs can be run and read back without a real printer. The
 * set-up opens the databases, clears what an earlier test may have left in the global hooks and
 * the print job, puts recording devices in place of the queues, stops the clock and then fills the
 * tables. Tests print through PrintRoutines, and what is drawn lands in the journal of the
 * devices, which the fixture shares and reads by document, line or position. The row ids, names
 * and prices are quoted in the tests, so changing one here changes expected print-outs there.
 */
#pragma once
// A small restaurant for the print-outs: two kitchens, two logical printers on the queues HOT
// and BAR (and a ticket printer TICKET), one dine-in check with a set whose component carries
// a modifier and an instruction, and a recording print system in place of the queues.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/LangText.h"
#include "printing/PrintRoutines.h"
#include "printing/PrintingHooks.h"
#include "printing/RecordingOutput.h"
#include "rules/RulesHooks.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace printingtest {

using qv::printing::PrintJournal;
using qv::printing::PrintRecord;
using qv::printing::RecordingDevices;

class PrintingTest : public qvtest::QvTest {
protected:
    // The order matters: the databases must be open before the first INSERT, and the hooks, the
    // print job and the devices are reset before a test can print. Derived fixtures call this
    // first and then add their own settings.
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::rules::hooks() = qv::rules::RulesHooks();
        qv::printing::hooks() = qv::printing::PrintingHooks();
        PrintRoutines::ResetPrintJob();
        devices = std::make_shared<RecordingDevices>(QStringList{"TICKET", "HOT", "BAR"}, QStringLiteral("TICKET"));
        PrintRoutines::SetPrintDevices(devices);
        now = QDateTime(QDate(2026, 3, 4), QTime(18, 30));
        // The clock override and gCurrentTime get the same moment, so code reading either one sees
        // 18:30 on 4 March 2026 and print-outs with the current time can be compared as fixed
        // text.
        qv::clock::SetOverride(now);
        auto& s = qv::g();
        s.gCurrentTime = now;
        s.gSystemType = qv::enDineIn;
        s.gTicketPrinter = QStringLiteral("TICKET");
        // Pictures named in a print layout are looked up in this folder, so a test can save a logo
        // in its own directory and have it found.
        s.gDbFolder = dir.path() + u'/';
        s.gDateFormat = QStringLiteral("yyyy/mm/dd");
        s.gCompanyName = QStringLiteral("Golden Dragon");
        // A logged-in waiter of group 2, in an active session.
        Exec("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (2,'Waiters',2,0)");
        Exec("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,LoginId,LoginGroupID) VALUES (7,'00007','Ada','7',2)");
        Exec("INSERT INTO P_Session (id,EmployeeID,SessStatus) VALUES (3,7,'A')");
        // These ids repeat the rows just inserted. If they differed, the login would point at an
        // employee, group or session that does not exist. The group is not a super user, so rights
        // have to be granted by a test that needs them.
        s.gLoginEmployeeId = 7;
        s.gLoginGroupId = 2;
        s.gSessionId = 3;

        // The fax is left NULL on purpose: its print tag must come out as empty text.
        Exec("INSERT INTO P_Company (company_id,CompanyName,contact_phone,fax,address) VALUES "
             "(1,'Golden Dragon','555-1234',NULL,'1 Harbour Rd')");
        Exec("INSERT INTO P_Printer (id,PrinterName,DeviceName) VALUES (1,'Hot line','HOT')");
        Exec("INSERT INTO P_Printer (id,PrinterName,DeviceName) VALUES (2,'Bar','BAR')");
        // The kitchen reads the first kitchen descriptions on shared tickets; the bar the second,
        // one item a page.
        Exec("INSERT INTO P_Kitchen (id,KitchenName,KitchenLangID,PageBreakOnNewItem) VALUES (1,'Kitchen',1,0)");
        Exec("INSERT INTO P_Kitchen (id,KitchenName,KitchenLangID,PageBreakOnNewItem) VALUES (2,'Bar',2,-1)");
        // The one item with a name in the second language. The others store NULL there, which lets
        // a test check that the first name is used instead.
        AddItem(101, 501, "Fried rice", "FRIED RICE", 1, 1, QStringLiteral("炒飯"));
        AddItem(102, 502, "Soup", "SOUP", 1, 2);
        AddItem(103, 601, "Beer", "BEER", 2, 2);
        // The set itself belongs to no kitchen and no printer; its component, the steak, has both.
        // The salad below has a kitchen but neither a printer nor a kitchen text.
        AddItem(104, 700, "Lunch set", "", 0, 0);
        AddItem(105, 505, "Steak", "STEAK", 1, 1);
        AddItem(106, 506, "Salad", "", 1, 0);

        Exec("INSERT INTO P_Tables (id,TableName) VALUES (5,'T5')");
        // The booking is for 4, and check 1 has no guest number of its own. The tag for the number
        // of guests therefore gives 4 for this check.
        Exec("INSERT INTO P_Reservation (booking_id,ReservedCovers,reserveCustomerType) VALUES (9,4,2)");
        // The check was created at 14:05 while the clock stands at 18:30, so a print-out shows
        // which of the two times it used.
        Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,ServerId,CheckCreationTime) VALUES "
             "(1,'1001','D','O',7,'2026-03-04 14:05:00')");
        Exec("INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId) VALUES (1,9,5,1)");
        AddLine(1, 1, 101, "B", 2, 48, 0, 0, 0, QStringLiteral("Fried rice"));
        AddLine(2, 1, 102, "F", 1, 30, 0, 0, 0, QStringLiteral("Soup"));
        AddLine(3, 1, 103, "B", 3, 12, 0, 0, 0, QStringLiteral("Beer"));
        AddLine(4, 1, 104, "C", 1, 88, 0, 0, 0, QStringLiteral("Lunch set"));
        AddLine(5, 1, 105, "F", 1, 0, 4, 0, 1, QStringLiteral("Steak"));
        AddLine(6, 1, 0, "P", 1, 0, 5, 5, 2, QStringLiteral("Medium rare"));
        AddLine(7, 1, 0, "I", 0, 0, 4, 5, 2, QStringLiteral("No salt"));
        AddLine(8, 1, 106, "F", 1, 20, 0, 0, 0, QStringLiteral("Salad"));
    }
    void TearDown() override
    {
        // Devices, job and hooks are global, so they are released here. Otherwise the next test
        // could print into this test's journal or call a hook whose captured variables are gone.
        PrintRoutines::SetPrintDevices(nullptr);
        PrintRoutines::ResetPrintJob();
        qv::rules::hooks() = qv::rules::RulesHooks();
        qv::printing::hooks() = qv::printing::PrintingHooks();
        QvTest::TearDown();
    }

    static void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    // Gives the first column of the first row, or an empty Value when the query finds no row.
    static qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // Passing 0 for the kitchen or the printer stores NULL, meaning none. The second name fills
    // both the second description and the second kitchen text, and both are NULL when it is left
    // out.
    static void AddItem(long id, long code, const QString& name, const QString& kitchenText, long kitchen, long printer,
                        const QString& name2 = QString())
    {
        Exec("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,descriptionLang2,KitchenDescription,KitchenDescription2,"
             "KitchenId,PrinterId) VALUES (?,?,?,?,?,?,?,?)",
             {id, code, name, name2.isEmpty() ? qv::Value::null() : qv::Value(name2), kitchenText,
              name2.isEmpty() ? qv::Value::null() : qv::Value(name2), kitchen > 0 ? qv::Value(kitchen) : qv::Value::null(),
              printer > 0 ? qv::Value(printer) : qv::Value::null()});
    }
    static void AddLine(long id, long check, long item, const QString& type, double qty, double price, long parent = 0,
                        long subParent = 0, double level = 0, const QString& name = QString())
    {
        Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,ParentId,SubParentId,itemLevel) "
             "VALUES (?,?,?,?,?,?,?,?,?,?)",
             {id, check, item > 0 ? qv::Value(item) : qv::Value::null(),
              name.isEmpty() ? QStringLiteral("line %1").arg(id) : name, type, qty, price,
              parent > 0 ? qv::Value(parent) : qv::Value::null(), subParent > 0 ? qv::Value(subParent) : qv::Value::null(),
              level});
    }
    // Waiting ticket 1: number 12 of queue "A" (1 to 4 covers) for dinner, two covers.
    static void AddWaitingTicket()
    {
        // The ticket reaches its meal through a chain: service item 1 belongs to service 1, which
        // belongs to category 1, Dinner. If one of these rows were missing, the name of the meal
        // could not be found.
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Dinner')");
        Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId) VALUES (1,1)");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item) VALUES (1,1,'Main')");
        Exec("INSERT INTO P_WaitingQueue (id,QueueName,MinCovers,MaxCovers) VALUES (1,'A',1,4)");
        Exec("INSERT INTO P_WaitingList (id,QueueSequence,service_item_id,Title,Cust_Name,Cust_LastName,Covers,EstimateWait)"
             " VALUES (1,12,1,'Mr','Bo','Li',2,25)");
    }
    static bool Printed(long line) { return One("SELECT Printed FROM P_CheckDtls WHERE id=?", {line}).toBool(); }
    // The ids come in ascending order so that a test can compare them with a fixed list. Any value
    // other than zero counts as printed, which covers yes stored as 1 or as -1.
    static std::vector<long> PrintedLines(long check = 1)
    {
        std::vector<long> ids;
        qv::Recordset rs = qv::g().gConn->Query(
            QStringLiteral("SELECT id FROM P_CheckDtls WHERE CheckId=? AND Printed<>0 ORDER BY id"), {check});
        for (; !rs.eof(); rs.MoveNext()) ids.push_back(static_cast<long>(rs[0].toInt()));
        return ids;
    }
    // True when one of the messages shown so far contains the text. A text like "Delete %s?" is
    // searched as "Delete ", because the value put in its place is not known here.
    bool Shown(long textId) const
    {
        // The text before its first placeholder.
        const QString t = bas_common::GetLangText(textId).section(QStringLiteral("%s"), 0, 0).section(QStringLiteral("&s"), 0, 0);
        for (const auto& m : user.shown)
            if (m.message.contains(t)) return true;
        return false;
    }
    PrintJournal& Journal() { return *devices->journal; }
    QStringList Lines(const QString& device = QString()) { return Journal().Lines(device); }
    // The documents begun, in order.
    QStringList Begun() const
    {
        QStringList names;
        for (const auto& r : devices->journal->records)
            if (r.kind == PrintRecord::Kind::Begin) names << r.device;
        return names;
    }

    // Shared with PrintRoutines, so the journal can still be read here after a job has finished.
    std::shared_ptr<RecordingDevices> devices;
    QDateTime now;
};

} // namespace printingtest
