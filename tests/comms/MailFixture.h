/*
 * Builds the starting data for a test: it opens the databases, sets a few fields of the shared
 * application state and inserts rows with fixed ids. The statements go through the connection held
 * in that same state, so the databases are opened before the first Exec. Tests and derived
 * fixtures refer to the bookings by number; InetAccountFixture, for one, runs this SetUp first and
 * then updates 101, 102, 104 and 105.
 */
#pragma once
// A database with two meal periods, a member, two non-members (1 is the anonymous guest) and
// a few bookings, for the mail logic and the mail forms.
#include "CommsFixture.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"

namespace mailtest {

class MailFixture : public commstest::CommsFixture {
protected:
    void SetUp() override
    {
        CommsFixture::SetUp();
        OpenDatabases();
        // A reference, so the assignments below change the shared state itself and not a copy.
        auto& s = qv::g();
        s.gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb")); // the site key lies beside it
        s.gDateFormat = QStringLiteral("yyyy/mm/dd");
        s.gCompanyName = QStringLiteral("Jade Garden");
        s.gInetLoginId = QStringLiteral("jade");
        s.gLastnameFirst = false;
        bas_common::LoadLangCaptions();
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1,1,'Service')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration, rec_status) "
             "VALUES (1,1,'Lunch',60,'A'),(2,1,'Dinner',90,'A')");
        Exec("INSERT INTO P_Customer (cust_id, title, cust_name, cust_lastname, email) VALUES "
             "(7,'Mr','Tom','Wong','tom@example.com'),(8,NULL,'Mei',NULL,'')");
        Exec("INSERT INTO P_NonMbrCustomer (id, title, cust_name, cust_lastname, email) VALUES "
             "(20,'Ms','Ann','Lee','ann@example.org')");
        // An UPDATE, as row 1 is not inserted here: it has to exist once the databases are open,
        // otherwise this changes nothing.
        Exec("UPDATE P_NonMbrCustomer SET email = 'guest@example.com' WHERE id = 1");
        //   id  date        time   meal  type cust nonmbr status   covers cc
        Book(101, "2026-03-10", "19:30:00", 2, 0, 7, 20, "SET", 4, qv::Value::null());
        Book(102, "2026-03-10", "12:00:00", 1, 1, 0, 20, "CANCEL", qv::Value::null(), QStringLiteral("boss@example.com"));
        // The cc is an empty string here and NULL in 101, so both forms of "no copy" occur.
        Book(103, "2026-03-11", "12:15:00", 1, 0, 7, 0, "DENY", 2, QStringLiteral(""));
        Book(104, "2026-03-12", "18:00:00", 2, 0, 8, 0, "SET", 3, qv::Value::null()); // no address
        Book(105, "2026-03-12", "18:00:00", 2, 1, 0, 1, "SET", 3, qv::Value::null());  // anonymous guest
        Book(106, "2026-04-01", "18:30:00", 2, 0, 7, 0, "WAIT", 2, qv::Value::null());
        Exec("UPDATE P_Reservation SET isConfirmed = -1 WHERE booking_id = 101");
    }
    // An id of 0 for cust or nonmbr is stored as NULL, while covers and cc are bound as given.
    // Date and time go to separate columns: 101 gets 2026-03-10 00:00:00 and 1899-12-30 19:30:00,
    // the latter being day zero of Access dates.
    void Book(long id, const char* date, const char* time, long meal, int type, long cust, long nonmbr, const char* status,
              const qv::Value& covers, const qv::Value& cc)
    {
        Exec("INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, service_item_id, reserveCustomerType, cust_id,"
             " nonmember_id, handle_status, ReservedCovers, email_cc) VALUES (?,?,?,?,?,?,?,?,?,?)",
             {id, QString::fromLatin1(date) + QStringLiteral(" 00:00:00"), QStringLiteral("1899-12-30 ") + QString::fromLatin1(time),
              meal, type, cust ? qv::Value(cust) : qv::Value::null(), nonmbr ? qv::Value(nonmbr) : qv::Value::null(),
              QString::fromLatin1(status), covers, cc});
    }
};

} // namespace mailtest
