// The booking reply of the web service: read strictly, then applied in one transaction.
#include "InetFixture.h"

#include "comms/DownloadApplier.h"
#include "comms/DownloadReply.h"
#include "comms/ListIBLogLogic.h"
#include "comms/UploadFiles.h"

using namespace qv::comms;

namespace {

// One booking record: the 18 fields with the ones a case changes.
struct Rec {
    QString web = QStringLiteral("9001"), local = QString(), date = QStringLiteral("20260310"), time = QStringLiteral("1930"),
            item = QStringLiteral("2"), booked = QStringLiteral("2026-03-01 10:15:00"), status = QStringLiteral("A"),
            unused = QString(), icust = QStringLiteral("57"), name = QStringLiteral("Web Guest"),
            email = QStringLiteral("guest@example.com"), title = QStringLiteral("Ms"), phone = QStringLiteral("555 123"),
            origin = QStringLiteral("I"), covers = QStringLiteral("4"), cancelled = QStringLiteral("N"),
            deleted = QStringLiteral("N"), cancelDate = QString();
    QString Line() const
    {
        return QStringList{web,  local, date,  time,  item,   booked, status,    unused,    icust,
                           name, email, title, phone, origin, covers, cancelled, deleted, cancelDate}
            .join(QStringLiteral("!~@"));
    }
};

QByteArray IBook(const QStringList& lines)
{
    return (QStringLiteral("<IBOOK>\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</IBOOK>\r\n")).toUtf8();
}

class InetDownload : public inettest::InetFixture {
protected:
    ApplyResult Apply(const QByteArray& reply, long batch = 5)
    {
        const DownloadReply parsed = DownloadReply::Parse(reply);
        EXPECT_EQ(parsed.outcome(), DownloadReply::Outcome::Records) << parsed.message().toStdString();
        return DownloadApplier(batch, QDateTime(QDate(2026, 3, 2), QTime(9, 0))).Apply(parsed);
    }
};

TEST(DownloadReplyParse, ClassifiesRepliesAsAWhole)
{
    using O = DownloadReply::Outcome;
    struct Case {
        const char* reply;
        O outcome;
        const char* message;
    };
    const Case cases[] = {
        {"", O::Empty, ""},
        {"  \r\n", O::Empty, ""},
        {"ERROR: login refused", O::Error, "ERROR: login refused"},
        // "ERROR" anywhere refuses the reply, even inside a record
        {"<IBOOK>\r\n1!~@ERROR\r\n</IBOOK>", O::Error, "<IBOOK>\r\n1!~@ERROR\r\n</IBOOK>"},
        {"junk<MESSAGE>  Service closed for maintenance ", O::Message, "Service closed for maintenance"},
        {"<html>hello</html>", O::NoBlocks, ""},
        {"<IBOOK>\r\n</IBOOK>", O::Records, ""},
        {"before\r\n<ANSWER>\r\n</ANSWER>\r\nafter", O::Records, ""},
    };
    for (const Case& c : cases) {
        const DownloadReply r = DownloadReply::Parse(QByteArray(c.reply));
        EXPECT_EQ(r.outcome(), c.outcome) << c.reply;
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message)) << c.reply;
    }
}

TEST(DownloadReplyParse, ReadsEachFieldToItsType)
{
    Rec rec;
    rec.local = QStringLiteral("0");
    rec.time = QStringLiteral("930");
    rec.cancelled = QStringLiteral("Y");
    rec.cancelDate = QStringLiteral("2026/03/05 7:30 PM");
    const DownloadReply r = DownloadReply::Parse(IBook({rec.Line()}) + "<ANSWER>\r\n9001!~@Table by<br>the window\r\n</ANSWER>");
    ASSERT_EQ(r.outcome(), DownloadReply::Outcome::Records);
    ASSERT_EQ(r.blocks().size(), 2u);
    const IBookRecord& b = r.blocks()[0].bookings.at(0);
    EXPECT_EQ(b.ibookingId, 9001);
    EXPECT_EQ(b.localBookingId, 0);
    EXPECT_EQ(b.calendarDate, QDate(2026, 3, 10));
    EXPECT_EQ(b.scheduleTime, QTime(9, 30));
    EXPECT_EQ(b.serviceItemId, 2);
    EXPECT_EQ(b.bookDate, QDateTime(QDate(2026, 3, 1), QTime(10, 15)));
    EXPECT_EQ(b.icustId, QStringLiteral("57"));
    EXPECT_EQ(b.covers, 4);
    EXPECT_TRUE(b.cancelled);
    EXPECT_FALSE(b.deleted);
    EXPECT_EQ(b.cancelDate, QDateTime(QDate(2026, 3, 5), QTime(19, 30)));
    EXPECT_EQ(r.blocks()[1].answers.at(0).answer, QStringLiteral("Table by\r\nthe window"));
}

TEST(DownloadReplyParse, OneMalformedRecordRefusesTheWholeReply)
{
    struct Case {
        const char* what;
        std::function<void(Rec&)> change;
    };
    const Case cases[] = {
        {"web number not a number", [](Rec& r) { r.web = QStringLiteral("12a"); }},
        {"web number empty", [](Rec& r) { r.web.clear(); }},
        {"negative local number", [](Rec& r) { r.local = QStringLiteral("-3"); }},
        {"date not yyyymmdd", [](Rec& r) { r.date = QStringLiteral("2026-03-10"); }},
        {"date that does not exist", [](Rec& r) { r.date = QStringLiteral("20260231"); }},
        {"time past midnight", [](Rec& r) { r.time = QStringLiteral("2460"); }},
        {"minutes past 59", [](Rec& r) { r.time = QStringLiteral("1975"); }},
        {"meal period empty", [](Rec& r) { r.item.clear(); }},
        {"booked time not a date", [](Rec& r) { r.booked = QStringLiteral("yesterday"); }},
        {"customer number with letters", [](Rec& r) { r.icust = QStringLiteral("57; DROP"); }},
        {"name too long", [](Rec& r) { r.name = QString(101, u'x'); }},
        {"control character in a name", [](Rec& r) { r.name = QStringLiteral("a\x01b"); }},
        {"covers not a number", [](Rec& r) { r.covers = QStringLiteral("four"); }},
        {"cancelled flag not Y/N", [](Rec& r) { r.cancelled = QStringLiteral("yes"); }},
        {"deleted flag not Y/N", [](Rec& r) { r.deleted = QStringLiteral("1"); }},
        {"cancel date not a date", [](Rec& r) { r.cancelDate = QStringLiteral("31/31/2026"); }},
        {"too few fields", [](Rec& r) { r.cancelDate = QStringLiteral("x!~@y"); }},
    };
    for (const Case& c : cases) {
        Rec bad;
        c.change(bad);
        const DownloadReply r = DownloadReply::Parse(IBook({Rec().Line(), bad.Line()}));
        EXPECT_EQ(r.outcome(), DownloadReply::Outcome::Malformed) << c.what;
        EXPECT_EQ(r.line(), 3) << c.what;
        EXPECT_TRUE(r.blocks().empty()) << c.what;
    }
    // A short record, a cut-off block and an answer without its text.
    EXPECT_EQ(DownloadReply::Parse(IBook({QStringLiteral("9001!~@0!~@20260310")})).outcome(), DownloadReply::Outcome::Malformed);
    EXPECT_EQ(DownloadReply::Parse("<IBOOK>\r\n" + Rec().Line().toUtf8() + "\r\n").outcome(), DownloadReply::Outcome::Malformed);
    EXPECT_EQ(DownloadReply::Parse("<ANSWER>\r\n9001\r\n</ANSWER>").outcome(), DownloadReply::Outcome::Malformed);
    // Nested opening tag: the first block was never closed.
    EXPECT_EQ(DownloadReply::Parse("<IBOOK>\r\n<ANSWER>\r\n</ANSWER>\r\n</IBOOK>").outcome(), DownloadReply::Outcome::Malformed);
}

TEST(DownloadReplyParse, RepliesBeyondTheBoundsAreRefused)
{
    QByteArray huge = "<IBOOK>\r\n";
    huge.append(QByteArray(DownloadReply::kMaxReplyBytes, 'x'));
    EXPECT_EQ(DownloadReply::Parse(huge).outcome(), DownloadReply::Outcome::Malformed);
    QByteArray many = "<ANSWER>\r\n";
    for (int i = 0; i <= DownloadReply::kMaxLines; ++i) many += "1!~@a\r\n";
    many += "</ANSWER>";
    EXPECT_EQ(DownloadReply::Parse(many).outcome(), DownloadReply::Outcome::Malformed);
}

TEST(DownloadReplyParse, WireDatesAndTimes)
{
    EXPECT_EQ(ParseHhmm(QString()), QTime(0, 0));
    EXPECT_EQ(ParseHhmm(QStringLiteral("5")), QTime(0, 5));
    EXPECT_EQ(ParseHhmm(QStringLiteral("2359")), QTime(23, 59));
    // midnight and the half hour after it as the exchange writes them
    EXPECT_EQ(ParseHhmm(QStringLiteral("2400")), QTime(0, 0));
    EXPECT_EQ(ParseHhmm(QStringLiteral("2430")), QTime(0, 30));
    EXPECT_FALSE(ParseHhmm(QStringLiteral("2500")));
    EXPECT_FALSE(ParseHhmm(QStringLiteral("12345")));
    EXPECT_EQ(ParseWireDateTime(QStringLiteral("20260310")), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_EQ(ParseWireDateTime(QStringLiteral("202603101945")), QDateTime(QDate(2026, 3, 10), QTime(19, 45)));
    EXPECT_EQ(ParseWireDateTime(QStringLiteral("2026-3-1 12:05 am")), QDateTime(QDate(2026, 3, 1), QTime(0, 5)));
    EXPECT_FALSE(ParseWireDateTime(QStringLiteral("2026-03-01 13:00 PM")));
    EXPECT_FALSE(ParseYyyymmdd(QStringLiteral("2026031")));
}

TEST_F(InetDownload, ANewWebBookingComesInWithItsWebCustomer)
{
    Rec fresh;
    fresh.icust = QStringLiteral("88");
    fresh.name = QStringLiteral("O'Brien");
    Rec again = fresh; // a second booking of the same customer reuses the row
    again.web = QStringLiteral("9002");
    Rec anonymous;
    anonymous.web = QStringLiteral("9003");
    anonymous.icust.clear();
    anonymous.covers.clear();
    anonymous.item = QStringLiteral("77"); // no such meal period: duration 0
    const ApplyResult r = Apply(IBook({fresh.Line(), again.Line(), anonymous.Line()}), 7);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.newCount, 3);
    EXPECT_TRUE(r.newRecords());

    auto rs = qv::g().gConn->Query(QStringLiteral(
        "SELECT r.handle_status, r.isNewInetResv, r.reserveCustomerType, r.book_type, r.calendar_date, r.schedule_time, "
        "r.duration, r.ReservedCovers, r.download_batch_number, r.inet_download_date, n.cust_name, n.icust_id, r.book_date "
        "FROM P_Reservation r LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id WHERE r.ibooking_id=9001"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["handle_status"].toString(), QStringLiteral("NEW"));
    EXPECT_NE(rs["isNewInetResv"].toInt(), 0);
    EXPECT_EQ(rs["reserveCustomerType"].toInt(), 1);
    EXPECT_EQ(rs["book_type"].toString(), QStringLiteral("I"));
    EXPECT_EQ(rs["calendar_date"].toString(), QStringLiteral("2026-03-10 00:00:00"));
    EXPECT_EQ(rs["schedule_time"].toString(), QStringLiteral("1899-12-30 19:30:00"));
    EXPECT_EQ(rs["duration"].toInt(), 90);
    EXPECT_EQ(rs["ReservedCovers"].toInt(), 4);
    EXPECT_EQ(rs["download_batch_number"].toInt(), 7);
    EXPECT_EQ(rs["inet_download_date"].toString(), QStringLiteral("2026-03-02 09:00:00"));
    EXPECT_EQ(rs["cust_name"].toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs["icust_id"].toInt(), 88);
    EXPECT_EQ(rs["book_date"].toString(), QStringLiteral("2026-03-01 10:15:00"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE icust_id=88").toInt(), 1);
    EXPECT_EQ(One("SELECT nonmember_id FROM P_Reservation WHERE ibooking_id=9002").toInt(),
              One("SELECT nonmember_id FROM P_Reservation WHERE ibooking_id=9001").toInt());
    // No web customer: no customer at all, not customer 0.
    EXPECT_TRUE(One("SELECT nonmember_id FROM P_Reservation WHERE ibooking_id=9003").isNull());
    EXPECT_EQ(One("SELECT duration FROM P_Reservation WHERE ibooking_id=9003").toInt(), 0);
    EXPECT_TRUE(One("SELECT ReservedCovers FROM P_Reservation WHERE ibooking_id=9003").isNull());
    EXPECT_EQ(DownloadApplier::Summary(r), bas_common::GetLangText(2016).replace(QStringLiteral("%s"), QStringLiteral("3")));
}

TEST_F(InetDownload, AKnownWebBookingIsNotChangedAgain)
{
    Book(200, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL, 30L);
    Rec moved;
    moved.date = QStringLiteral("20260320");
    const ApplyResult r = Apply(IBook({moved.Line()}));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.newRecords());
    EXPECT_EQ(One("SELECT calendar_date FROM P_Reservation WHERE booking_id=200").toString(), QStringLiteral("2026-03-10 00:00:00"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation").toInt(), 1);
}

TEST_F(InetDownload, AWebNumberLinksOnlyToAnInternetBookingWithoutOne)
{
    Book(300, "2026-03-10", "19:30:00", 2, "I", "SET");             // web booking awaiting its web number
    Book(301, "2026-03-10", "19:30:00", 2, "", "SET");              // made at the desk
    Book(302, "2026-03-10", "19:30:00", 2, "I", "SET", 8000LL);     // already linked to another
    Rec link;
    link.local = QStringLiteral("300");
    link.cancelled = QStringLiteral("Y"); // linked, then its cancellation applies
    link.cancelDate = QStringLiteral("20260305");
    Rec desk;
    desk.web = QStringLiteral("9002");
    desk.local = QStringLiteral("301");
    Rec other;
    other.web = QStringLiteral("9003");
    other.local = QStringLiteral("302");
    const ApplyResult r = Apply(IBook({link.Line(), desk.Line(), other.Line()}), 9);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(One("SELECT ibooking_id FROM P_Reservation WHERE booking_id=300").toInt(), 9001);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=300").toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(One("SELECT cancel_date FROM P_Reservation WHERE booking_id=300").toString(), QStringLiteral("2026-03-05 00:00:00"));
    EXPECT_EQ(One("SELECT download_batch_number FROM P_Reservation WHERE booking_id=300").toInt(), 9);
    EXPECT_TRUE(One("SELECT ibooking_id FROM P_Reservation WHERE booking_id=301").isNull());
    EXPECT_EQ(One("SELECT ibooking_id FROM P_Reservation WHERE booking_id=302").toInt(), 8000);
    // The two that could not be linked come in as new web bookings.
    EXPECT_EQ(r.newCount, 2);
    EXPECT_EQ(r.cancelledCount, 1);
}

TEST_F(InetDownload, CancellationsOfWebAndLocalBookings)
{
    Book(400, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    Book(401, "2026-03-10", "19:30:00", 2, "I", "CANCEL", 9002LL);
    Book(402, "2026-03-11", "12:00:00", 1, "", "SET");
    Rec web;
    web.cancelled = QStringLiteral("Y");
    Rec already;
    already.web = QStringLiteral("9002");
    already.cancelled = QStringLiteral("Y");
    Rec local;
    local.web = QStringLiteral("9100");
    local.local = QStringLiteral("402");
    local.origin = QStringLiteral("P");
    local.cancelled = QStringLiteral("Y");
    Rec unknown; // cancelled on the web before this system heard of it
    unknown.web = QStringLiteral("9003");
    unknown.cancelled = QStringLiteral("Y");
    unknown.cancelDate = QStringLiteral("20260304");
    Rec other; // neither I nor P: nothing happens
    other.web = QStringLiteral("9004");
    other.origin = QStringLiteral("X");
    const ApplyResult r = Apply(IBook({web.Line(), already.Line(), local.Line(), unknown.Line(), other.Line()}), 4);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.cancelledCount, 2);
    EXPECT_EQ(r.newCount, 1);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=400").toString(), QStringLiteral("CANCEL"));
    EXPECT_TRUE(One("SELECT cancel_date FROM P_Reservation WHERE booking_id=400").isNull());
    EXPECT_TRUE(One("SELECT download_batch_number FROM P_Reservation WHERE booking_id=401").isNull());
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=402").toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE ibooking_id=9003").toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(One("SELECT cancel_date FROM P_Reservation WHERE ibooking_id=9003").toString(), QStringLiteral("2026-03-04 00:00:00"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9004").toInt(), 0);
}

TEST_F(InetDownload, ACancellationFromTheWebLeavesABookingDeletedHereDeleted)
{
    Book(500, "2026-03-10", "19:30:00", 2, "I", "DELETED", 9001LL);
    Book(501, "2026-03-11", "12:00:00", 1, "", "DELETED");
    Rec web;
    web.cancelled = QStringLiteral("Y");
    Rec local;
    local.web = QStringLiteral("9100");
    local.local = QStringLiteral("501");
    local.origin = QStringLiteral("P");
    local.cancelled = QStringLiteral("Y");
    const ApplyResult r = Apply(IBook({web.Line(), local.Line()}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.cancelledCount, 0);
    for (long id : {500L, 501L})
        EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {id}).toString(), QStringLiteral("DELETED"))
            << id;
    // The web still hears of the deletion at the next upload.
    EXPECT_EQ(One("SELECT COUNT(*) FROM (" + DeletedUploadSelectionSql() + ")").toInt(), 1);
}

TEST_F(InetDownload, ACancellationFromTheWebFreesTheTablesStillWaitingForTheParty)
{
    Book(600, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    Book(601, "2026-03-10", "19:30:00", 2, "", "ARRIVED");
    Book(602, "2026-03-10", "19:30:00", 2, "", "SET");
    // The web booking holds two tables, one held longer for a late party; the local party sits
    // at one of its tables and never came to the other.
    Exec("INSERT INTO P_TableReserved (id, booking_id, table_id, ReserveStatus) VALUES"
         " (1,600,3,'SET'),(2,600,4,'KEEP'),(3,601,6,'ARRIVED'),(4,601,7,'PAST'),(5,602,8,'SET')");
    Rec web;
    web.cancelled = QStringLiteral("Y");
    Rec local;
    local.web = QStringLiteral("9100");
    local.local = QStringLiteral("601");
    local.origin = QStringLiteral("P");
    local.cancelled = QStringLiteral("Y");
    const ApplyResult r = Apply(IBook({web.Line(), local.Line()}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.cancelledCount, 2);
    struct Case {
        long row;
        const char* status;
    } cases[] = {{1, "CANCEL"}, {2, "CANCEL"}, {3, "ARRIVED"}, {4, "CANCEL"}, {5, "SET"}};
    for (const Case& c : cases)
        EXPECT_EQ(One("SELECT ReserveStatus FROM P_TableReserved WHERE id=?", {c.row}).toString(), QString::fromLatin1(c.status))
            << c.row;
}

TEST_F(InetDownload, AWebDeleteTakesTheTablesAndOnlyAnUnusedCustomer)
{
    Exec("INSERT INTO P_NonMbrCustomer (id, icust_id, cust_name) VALUES (31, 58, 'Regular')");
    Book(500, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL, 30L); // customer 30 only here
    Book(501, "2026-03-10", "19:30:00", 2, "I", "SET", 9002LL, 31L);
    Book(502, "2026-03-12", "19:30:00", 2, "", "SET", qv::Value::null(), 31L); // customer 31 booked again
    Exec("INSERT INTO P_TableReserved (id, booking_id, table_id) VALUES (1,500,3),(2,501,4),(3,502,5)");
    Rec first;
    first.deleted = QStringLiteral("Y");
    Rec second = first;
    second.web = QStringLiteral("9002");
    Rec unknown = first; // deleted before it came here: nothing
    unknown.web = QStringLiteral("9050");
    const ApplyResult r = Apply(IBook({first.Line(), second.Line(), unknown.Line()}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.deletedCount, 2);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation").toInt(), 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_TableReserved").toInt(), 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id=30").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id=31").toInt(), 1);
    EXPECT_TRUE(DownloadApplier::Summary(r).startsWith(QStringLiteral("\r\n\r\n")));
}

TEST_F(InetDownload, AWebDeleteUnlinksTheBookingFromItsChecksWhichKeepTheirTables)
{
    Book(510, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    Book(511, "2026-03-10", "19:30:00", 2, "", "SET");
    Book(512, "2026-03-11", "19:30:00", 2, "I", "SET", 9002LL);
    // Check 70 of booking 510 spans tables 3 and 4; 71 is a booking made here; 72 of booking 512.
    Exec("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (1,510,3,70),(2,510,4,70),(3,511,5,71),(4,512,6,72)");
    Rec gone;
    gone.deleted = QStringLiteral("Y");
    ASSERT_TRUE(Apply(IBook({gone.Line()})).ok);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ResTableCheck WHERE booking_id=510").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ResTableCheck WHERE CheckId=70 AND booking_id IS NULL AND table_id IN (3,4)").toInt(), 2);
    EXPECT_EQ(One("SELECT booking_id FROM P_ResTableCheck WHERE id=3").toInt(), 511);

    // The unlinking is part of the delete: a delete that fails leaves the link as it was.
    Exec("CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON P_Reservation BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Rec refused = gone;
    refused.web = QStringLiteral("9002");
    EXPECT_FALSE(Apply(IBook({refused.Line()})).ok);
    EXPECT_EQ(One("SELECT booking_id FROM P_ResTableCheck WHERE id=4").toInt(), 512);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE booking_id=512").toInt(), 1);
}

TEST_F(InetDownload, AnswersBecomeTheSpecialInstruction)
{
    Book(600, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    const ApplyResult r = Apply("<ANSWER>\r\n9001!~@Yes,<br>we'll keep it\r\n</ANSWER>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.newRecords());
    EXPECT_EQ(One("SELECT Special_Instruction FROM P_Reservation WHERE booking_id=600").toString(), QStringLiteral("Yes,\r\nwe'll keep it"));
}

TEST_F(InetDownload, QuotesAndSqlInFieldsAreStoredAsText)
{
    Rec evil;
    evil.name = QStringLiteral("x'); DELETE FROM P_Reservation; --");
    evil.status = QStringLiteral("A' OR '1'='1");
    evil.icust = QStringLiteral("99");
    const ApplyResult r = Apply(IBook({evil.Line()}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE icust_id=99").toString(), evil.name);
    EXPECT_EQ(One("SELECT ibook_status FROM P_Reservation WHERE ibooking_id=9001").toString(), evil.status);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation").toInt(), 1);
}

TEST_F(InetDownload, AFailedWriteRollsBackTheWholeReply)
{
    Book(700, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    Exec("CREATE TEMP TRIGGER refuse_cancel BEFORE UPDATE OF handle_status ON P_Reservation "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Rec fresh;
    fresh.web = QStringLiteral("9002");
    Rec cancel;
    cancel.cancelled = QStringLiteral("Y");
    const ApplyResult r = Apply(IBook({fresh.Line(), cancel.Line()}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.newCount, 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9002").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE icust_id=57").toInt(), 1);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=700").toString(), QStringLiteral("SET"));
}

TEST_F(InetDownload, TheSyncLogViewListsABatchWithItsGuests)
{
    Exec("INSERT INTO P_Customer (cust_id, cust_name) VALUES (7, 'Member Tom')");
    Book(800, "2026-03-10", "19:30:00", 2, "I", "NEW", 9001LL, 30L);
    Exec("UPDATE P_Reservation SET download_batch_number=3 WHERE booking_id=800");
    Book(801, "2026-03-10", "12:00:00", 1, "I", "NEW", 9002LL);
    Exec("UPDATE P_Reservation SET download_batch_number=3, cust_id=7 WHERE booking_id=801");
    auto rs = qv::g().gConn->Query(
        QStringLiteral("SELECT booking_id, guest_name, MealPeriodDesc FROM qryResvCustPeriod WHERE download_batch_number=? "
                       "ORDER BY booking_id"),
        {3});
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs["guest_name"].toString(), QStringLiteral("Web Guest"));
    EXPECT_EQ(rs["MealPeriodDesc"].toString(), QStringLiteral("Daily - Dinner"));
    rs.MoveNext();
    EXPECT_EQ(rs["guest_name"].toString(), QStringLiteral("Member Tom"));
}

// The statements that read bookings by batch or by upload state find them through an index: the
// sync log and the uploads run on every sync, on a table that holds every booking ever made.
TEST_F(InetDownload, SyncStatementsNeverReadEveryBooking)
{
    // A site's own bookings, counted by the engine as a workstation's PRAGMA optimize does: web
    // numbers and the web's booking type then look rare only to an index of the web's bookings.
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
         "INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, service_item_id, book_type, handle_status) "
         "SELECT 100000+i, '2026-03-10 00:00:00', '1899-12-30 19:00:00', 1, 'P', 'SET' FROM n");
    Exec("ANALYZE");
    const QDate from(2026, 3, 1), to(2099, 12, 31);
    const auto [changed, changedParams] = ResvUploadSelectionSql(0, from, to);
    const auto [dated, datedParams] = ResvUploadSelectionSql(1, from, to);
    const struct {
        const char* name;
        QString sql;
        qv::Params params;
        const char* index;
    } cases[] = {
        {"sync log batch", ListIBLogLogic::BookingsSql(), {3}, "ix_p_reservation_webbatch"},
        {"changes since upload", changed, changedParams, "ix_p_reservation_webupload"},
        {"dates", dated, datedParams, nullptr},
        {"deleted", DeletedUploadSelectionSql(), {}, "ix_p_reservation_webupload"},
    };
    for (const auto& c : cases) {
        auto plan = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql, c.params);
        QStringList steps;
        for (const auto& row : plan.Rows()) steps << row.back().toString();
        const QString all = steps.join(QStringLiteral(" | "));
        for (const QString& step : steps)
            EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN r")) || step.startsWith(QStringLiteral("SCAN P_Reservation")))
                << c.name << ": " << all.toStdString();
        if (c.index) {
            EXPECT_TRUE(all.contains(QString::fromLatin1(c.index))) << c.name << ": " << all.toStdString();
        }
    }
}

} // namespace
