#pragma once
// A database with two meal periods, a few bookings of this system and of the web, and the
// internet account rows, for the internet sync logic.
#include "CommsFixture.h"
#include "core/AppState.h"
#include "core/LangText.h"

#include <utility>
#include <vector>

namespace inettest {

class InetFixture : public commstest::CommsFixture {
protected:
    void SetUp() override
    {
        CommsFixture::SetUp();
        OpenDatabases();
        auto& s = qv::g();
        s.gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb")); // the site key lies beside it
        s.gInetConnectTimeout = 60;
        bas_common::LoadLangCaptions();
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1,1,'Service')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration, rec_status) "
             "VALUES (1,1,'Lunch',60,'A'),(2,1,'Dinner',90,'A')");
        Exec("INSERT INTO P_NonMbrCustomer (id, icust_id, cust_name) VALUES (30, 57, 'Web Guest')");
        SetInet("LOGIN_ID", "jade");
        SetInet("SERVICE_URL", "http://127.0.0.1:1");
        SetInet("FTP_USER", "shopftp");
        SetInet("FTP_PASSWORD", "ftp-secret");
    }
    // Writes or adds a settings row of the internet account.
    void SetInet(const char* name, const QString& value)
    {
        if (One("SELECT COUNT(*) FROM sysinfo WHERE paratype='INET' AND paraname=?", {QString::fromLatin1(name)}).toInt() == 0)
            Exec("INSERT INTO sysinfo (id, paratype, paraname, paravalue) VALUES ((SELECT MAX(id)+1 FROM sysinfo),'INET',?,?)",
                 {QString::fromLatin1(name), value});
        else
            Exec("UPDATE sysinfo SET paravalue=? WHERE paratype='INET' AND paraname=?", {value, QString::fromLatin1(name)});
    }
    void SetInet(const char* name, const char* value) { SetInet(name, QString::fromUtf8(value)); }
    void SetUpl(const char* name, const char* value)
    {
        Exec("UPDATE sysinfo SET paravalue=? WHERE paratype='UPL' AND paraname=?", {QString::fromUtf8(value), QString::fromLatin1(name)});
    }
    // An internet booking of this system that an upload took to the service.
    void MarkSent(long bookingId)
    {
        Exec("UPDATE P_Reservation SET LastUploadDateTime='2026-03-01 08:00:00', ChangeUploaded=-1 WHERE booking_id=?", {bookingId});
    }
    // The sync log rows of the download under a batch: status and message, oldest first.
    std::vector<std::pair<QString, QString>> DownloadLog(long batch)
    {
        std::vector<std::pair<QString, QString>> out;
        auto rs = qv::g().gConn->Query(
            QStringLiteral("SELECT LogStatus, LogMessage FROM Internet_log WHERE logType='DLRESV' AND BatchNumber=? ORDER BY Id"),
            {batch});
        for (; !rs.eof(); rs.MoveNext()) out.emplace_back(rs[0].toString(), rs[1].toString());
        return out;
    }
    // A booking: type "I" (web) or "" (made here).
    void Book(long id, const char* date, const char* time, long meal, const char* type, const char* status,
              const qv::Value& ibooking = qv::Value::null(), const qv::Value& nonmember = qv::Value::null())
    {
        Exec("INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, service_item_id, reserveCustomerType,"
             " nonmember_id, handle_status, book_type, ibooking_id, ibook_status) VALUES (?,?,?,?,1,?,?,?,?,'A')",
             {id, QString::fromLatin1(date) + QStringLiteral(" 00:00:00"), QStringLiteral("1899-12-30 ") + QString::fromLatin1(time),
              meal, nonmember, QString::fromLatin1(status), *type ? qv::Value(QString::fromLatin1(type)) : qv::Value::null(), ibooking});
    }
};

} // namespace inettest
