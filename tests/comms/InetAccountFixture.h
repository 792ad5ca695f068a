#pragma once
// The mail fixture's bookings and customers, with three upload runs in the sync log and the
// bookings two of them downloaded, for the sync log, the portal and the internet dialogs.
#include "MailFixture.h"

namespace inettest {

class InetAccountFixture : public mailtest::MailFixture {
protected:
    void SetUp() override
    {
        MailFixture::SetUp();
        Exec("INSERT INTO Internet_log (Id, logType, LogDate, LogMessage, LogStatus, BatchNumber) VALUES "
             "(1,'ULRESV','2026-03-09 20:00:00','3 bookings sent','OK',2),"
             "(2,'ULDATA','2026-03-09 21:00:00','business data','OK',0),"
             "(3,'ULRESV','2026-03-10 08:15:00','Line one\nline two','OK',3),"
             "(4,'ULRESV','2026-03-10 09:30:00','Login refused','FAIL',4)");
        // Batch 3 brought in a member's, a non-member's and a deleted booking; batch 2 one booking.
        Exec("UPDATE P_Reservation SET download_batch_number=3, inet_download_date='2026-03-10 08:16:00', ibook_status='A' "
             "WHERE booking_id IN (101,102,104)");
        Exec("UPDATE P_Reservation SET handle_status='DELETED' WHERE booking_id=104");
        Exec("UPDATE P_Reservation SET download_batch_number=2, inet_download_date='2026-03-09 20:01:00', ibook_status='R' "
             "WHERE booking_id=105");
    }
};

} // namespace inettest
