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
    // The defaults make a valid new web booking: number 9001 for 10 March 2026 at 19:30, four
    // covers, meal period 2, customer 57, neither cancelled nor deleted. Many expected values
    // below rest on them, so a changed default changes those tests.
    QString web = QStringLiteral("9001"), local = QString(), date = QStringLiteral("20260310"), time = QStringLiteral("1930"),
            item = QStringLiteral("2"), booked = QStringLiteral("2026-03-01 10:15:00"), status = QStringLiteral("A"),
            unused = QString(), icust = QStringLiteral("57"), name = QStringLiteral("Web Guest"),
            email = QStringLiteral("guest@example.com"), title = QStringLiteral("Ms"), phone = QStringLiteral("555 123"),
            origin = QStringLiteral("I"), covers = QStringLiteral("4"), cancelled = QStringLiteral("N"),
            deleted = QStringLiteral("N"), cancelDate = QString();
    QString Line() const
    {
        // The order of this list is the wire format; a field is known by its position alone.
        // Nothing is escaped, so a field that holds the separator itself makes two fields, which
        // the "too many fields" case uses.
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
    // Takes a reply the whole way, from bytes through the parser into the database. The time of
    // the download is fixed at 2 March 2026, 09:00, so that tests can compare it, and a test picks
    // its own batch number where it reads the log or the batch column.
    ApplyResult Apply(const QByteArray& reply, long batch = 5)
    {
        const DownloadReply parsed = DownloadReply::Parse(reply);
        // An EXPECT, not an ASSERT, because an ASSERT returns without a value and cannot stand in
        // a function that returns one. A wrong outcome is reported and the applier still runs.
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
    // The outcome is decided for the reply as a whole. A reply of blanks counts as empty, a
    // message needs no closing tag, and a block without records is still a good reply with nothing
    // in it, unlike text that has no block at all. Text outside the blocks does not matter.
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
        // The message is checked for every outcome, so it has to be empty wherever the reply has
        // nothing to tell.
        const DownloadReply r = DownloadReply::Parse(QByteArray(c.reply));
        EXPECT_EQ(r.outcome(), c.outcome) << c.reply;
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message)) << c.reply;
    }
}

TEST(DownloadReplyParse, ReadsEachFieldToItsType)
{
    Rec rec;
    // "0" is read as no local booking number, the three digits "930" as 09:30, and the cancel date
    // uses slashes and a 12-hour clock where the booked date uses dashes and 24 hours. All of
    // these forms occur in one record, so one parse covers them.
    rec.local = QStringLiteral("0");
    rec.time = QStringLiteral("930");
    rec.cancelled = QStringLiteral("Y");
    rec.cancelDate = QStringLiteral("2026/03/05 7:30 PM");
    const DownloadReply r = DownloadReply::Parse(IBook({rec.Line()}) + "<ANSWER>\r\n9001!~@Table by<br>the window\r\n</ANSWER>");
    ASSERT_EQ(r.outcome(), DownloadReply::Outcome::Records);
    // One block for each pair of tags, in the order of the reply; bookings and answers are kept in
    // separate lists of a block.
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
    // The service writes a line break as "<br>", which becomes a carriage return and line feed.
    EXPECT_EQ(r.blocks()[1].answers.at(0).answer, QStringLiteral("Table by\r\nthe window"));
}

TEST(DownloadReplyParse, ABadRecordIsRefusedAloneWithItsTextAndReason)
{
    struct Case {
        const char* what;
        std::function<void(Rec&)> change;
    };
    // Each case spoils one field of a record that is otherwise valid, so the refusal can have no
    // other cause. The last one puts a separator into the final field, which makes 19 fields of
    // 18.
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
        {"tab in a name", [](Rec& r) { r.name = QStringLiteral("Web\tGuest"); }},
        {"covers not a number", [](Rec& r) { r.covers = QStringLiteral("four"); }},
        {"cancelled flag not Y/N", [](Rec& r) { r.cancelled = QStringLiteral("yes"); }},
        {"deleted flag not Y/N", [](Rec& r) { r.deleted = QStringLiteral("1"); }},
        {"cancel date not a date", [](Rec& r) { r.cancelDate = QStringLiteral("31/31/2026"); }},
        {"too many fields", [](Rec& r) { r.cancelDate = QStringLiteral("x!~@y"); }},
    };
    Rec after;
    after.web = QStringLiteral("9003");
    for (const Case& c : cases) {
        Rec bad;
        bad.web = QStringLiteral("9002");
        c.change(bad);
        // The bad record stands between two good ones, to show that reading goes on after it and
        // that nothing of the earlier one is lost.
        const DownloadReply r = DownloadReply::Parse(IBook({Rec().Line(), bad.Line(), after.Line()}));
        ASSERT_EQ(r.outcome(), DownloadReply::Outcome::Records) << c.what;
        ASSERT_EQ(r.refused().size(), 1u) << c.what;
        EXPECT_EQ(r.refused()[0].line, 3) << c.what;
        // The text is kept as it came, so that the log can show the record to whoever has to look
        // into it.
        EXPECT_EQ(r.refused()[0].text, bad.Line()) << c.what;
        EXPECT_FALSE(r.refused()[0].why.isEmpty()) << c.what;
        // The records on either side are read.
        ASSERT_EQ(r.blocks().size(), 1u) << c.what;
        ASSERT_EQ(r.blocks()[0].bookings.size(), 2u) << c.what;
        EXPECT_EQ(r.blocks()[0].bookings[0].ibookingId, 9001) << c.what;
        EXPECT_EQ(r.blocks()[0].bookings[1].ibookingId, 9003) << c.what;
    }
    // A blank line, a short record and an answer without its text are records refused alone too.
    const DownloadReply mixed = DownloadReply::Parse(IBook({QString(), QStringLiteral("9001!~@0!~@20260310")}) +
                                                     "<ANSWER>\r\n9001\r\n9001!~@fine\r\n</ANSWER>");
    ASSERT_EQ(mixed.outcome(), DownloadReply::Outcome::Records);
    // Refusals of all blocks share one list in the order of the reply: the blank line, the record
    // of three fields, then the answer "9001" that has no separator. The good answer after it is
    // still read.
    ASSERT_EQ(mixed.refused().size(), 3u);
    EXPECT_EQ(mixed.refused()[0].line, 2);
    EXPECT_EQ(mixed.refused()[2].text, QStringLiteral("9001"));
    ASSERT_EQ(mixed.blocks().size(), 2u);
    EXPECT_EQ(mixed.blocks()[1].answers.size(), 1u);
    // A refused record's text is kept bounded.
    Rec huge;
    // The name is three times the bound, so the whole record is certain to exceed it. The refused
    // text is cut to exactly the bound, which limits what one record can put into the log.
    huge.name = QString(DownloadReply::kMaxRefusedText * 3, u'x');
    const DownloadReply big = DownloadReply::Parse(IBook({huge.Line()}));
    ASSERT_EQ(big.refused().size(), 1u);
    EXPECT_EQ(big.refused()[0].text.size(), DownloadReply::kMaxRefusedText);
}

TEST(DownloadReplyParse, AReplyThatIsNotWholeIsRefusedWhole)
{
    // In both replies a block lacks its end, and then there is no telling what else is lacking.
    // The first one holds a perfectly good record, which must not be taken either.
    const QByteArray cases[] = {
        // cut off inside a block
        "<IBOOK>\r\n" + Rec().Line().toUtf8() + "\r\n",
        // a block opened inside another: the first was never closed
        "<IBOOK>\r\n<ANSWER>\r\n</ANSWER>\r\n</IBOOK>",
    };
    for (const QByteArray& reply : cases) {
        const DownloadReply r = DownloadReply::Parse(reply + "\r\n");
        EXPECT_EQ(r.outcome(), DownloadReply::Outcome::Malformed) << reply.toStdString();
        // Neither records nor refusals are handed on, so a caller cannot apply or log a part of
        // such a reply by mistake.
        EXPECT_TRUE(r.blocks().empty());
        EXPECT_TRUE(r.refused().empty());
    }
}

TEST(DownloadReplyParse, RepliesBeyondTheBoundsAreRefused)
{
    QByteArray huge = "<IBOOK>\r\n";
    huge.append(QByteArray(DownloadReply::kMaxReplyBytes, 'x'));
    EXPECT_EQ(DownloadReply::Parse(huge).outcome(), DownloadReply::Outcome::Malformed);
    QByteArray many = "<ANSWER>\r\n";
    // The loop includes the bound itself, so it writes one record more than kMaxLines. Each record
    // is valid and the block is closed, which leaves the number of lines as the only reason to
    // refuse.
    for (int i = 0; i <= DownloadReply::kMaxLines; ++i) many += "1!~@a\r\n";
    many += "</ANSWER>";
    EXPECT_EQ(DownloadReply::Parse(many).outcome(), DownloadReply::Outcome::Malformed);
}

TEST(DownloadReplyParse, WireDatesAndTimes)
{
    // The digits are read from the right as on a number without leading zeros: "5" is five minutes
    // past midnight and nothing at all is midnight.
    EXPECT_EQ(ParseHhmm(QString()), QTime(0, 0));
    EXPECT_EQ(ParseHhmm(QStringLiteral("5")), QTime(0, 5));
    EXPECT_EQ(ParseHhmm(QStringLiteral("2359")), QTime(23, 59));
    // midnight and the half hour after it as the exchange writes them
    EXPECT_EQ(ParseHhmm(QStringLiteral("2400")), QTime(0, 0));
    // Hour 24 is taken as hour 0 of the same value, with minutes up to 59: 2430 gives 00:30. Hour
    // 25 and a fifth digit are refused with an empty result rather than a made-up time.
    EXPECT_EQ(ParseHhmm(QStringLiteral("2430")), QTime(0, 30));
    EXPECT_FALSE(ParseHhmm(QStringLiteral("2500")));
    EXPECT_FALSE(ParseHhmm(QStringLiteral("12345")));
    // Eight digits are a date at midnight and twelve a date with hour and minute. The form with
    // separators allows one-digit months and days, and 12:05 am is 00:05.
    EXPECT_EQ(ParseWireDateTime(QStringLiteral("20260310")), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_EQ(ParseWireDateTime(QStringLiteral("202603101945")), QDateTime(QDate(2026, 3, 10), QTime(19, 45)));
    EXPECT_EQ(ParseWireDateTime(QStringLiteral("2026-3-1 12:05 am")), QDateTime(QDate(2026, 3, 1), QTime(0, 5)));
    // An hour of 13 contradicts the PM beside it, so the text is refused instead of one of the two
    // being ignored.
    EXPECT_FALSE(ParseWireDateTime(QStringLiteral("2026-03-01 13:00 PM")));
    EXPECT_FALSE(ParseYyyymmdd(QStringLiteral("2026031")));
}

TEST_F(InetDownload, ANewWebBookingComesInWithItsWebCustomer)
{
    // The three records go in together: two bookings of one new customer and one booking without a
    // customer. Whether the customer row is shared can only be seen when both of its bookings are
    // in the reply.
    Rec fresh;
    fresh.icust = QStringLiteral("88");
    fresh.name = QStringLiteral("O'Brien");
    Rec again = fresh; // a second booking of the same customer reuses the row
    again.web = QStringLiteral("9002");
    Rec anonymous;
    anonymous.web = QStringLiteral("9003");
    // An empty customer number and empty covers are valid on the wire. They have to arrive as
    // NULL, so that "not given" stays apart from zero.
    anonymous.icust.clear();
    anonymous.covers.clear();
    anonymous.item = QStringLiteral("77"); // no such meal period: duration 0
    const ApplyResult r = Apply(IBook({fresh.Line(), again.Line(), anonymous.Line()}), 7);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.newCount, 3);
    EXPECT_TRUE(r.newRecords());

    // A left join, so that a booking without its customer would still give a row and fail at the
    // name, not at the end-of-data check.
    auto rs = qv::g().gConn->Query(QStringLiteral(
        "SELECT r.handle_status, r.isNewInetResv, r.reserveCustomerType, r.book_type, r.calendar_date, r.schedule_time, "
        "r.duration, r.ReservedCovers, r.download_batch_number, r.inet_download_date, n.cust_name, n.icust_id, r.book_date "
        "FROM P_Reservation r LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id WHERE r.ibooking_id=9001"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["handle_status"].toString(), QStringLiteral("NEW"));
    // Compared with zero and not with 1, as any other value counts as set.
    EXPECT_NE(rs["isNewInetResv"].toInt(), 0);
    EXPECT_EQ(rs["reserveCustomerType"].toInt(), 1);
    EXPECT_EQ(rs["book_type"].toString(), QStringLiteral("I"));
    EXPECT_EQ(rs["calendar_date"].toString(), QStringLiteral("2026-03-10 00:00:00"));
    // A time alone is stored on 1899-12-30, the zero day of OLE dates, and a date alone at
    // midnight. Statements that compare these columns have to use the same forms.
    EXPECT_EQ(rs["schedule_time"].toString(), QStringLiteral("1899-12-30 19:30:00"));
    // The reply carries no duration: the 90 minutes come from meal period 2, and the unknown
    // period 77 of the third record gives 0.
    EXPECT_EQ(rs["duration"].toInt(), 90);
    EXPECT_EQ(rs["ReservedCovers"].toInt(), 4);
    EXPECT_EQ(rs["download_batch_number"].toInt(), 7);
    // The time handed to the applier, not the clock of the machine.
    EXPECT_EQ(rs["inet_download_date"].toString(), QStringLiteral("2026-03-02 09:00:00"));
    EXPECT_EQ(rs["cust_name"].toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs["icust_id"].toInt(), 88);
    EXPECT_EQ(rs["book_date"].toString(), QStringLiteral("2026-03-01 10:15:00"));
    // The second booking found the row that the first one had just made, within the same reply;
    // two rows here would mean one guest listed twice.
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
    // The booking has web number 9001 already, the number of the default record, so the record is
    // matched to it.
    Book(200, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL, 30L);
    Rec moved;
    // A changed date makes an unwanted update visible. Booking 200 must stay on 10 March and no
    // second row may appear, so the same reply can come twice without undoing work done here.
    moved.date = QStringLiteral("20260320");
    const ApplyResult r = Apply(IBook({moved.Line()}));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.newRecords());
    EXPECT_EQ(One("SELECT calendar_date FROM P_Reservation WHERE booking_id=200").toString(), QStringLiteral("2026-03-10 00:00:00"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation").toInt(), 1);
}

TEST_F(InetDownload, AWebNumberLinksOnlyToAnInternetBookingWithoutOne)
{
    Book(300, "2026-03-10", "19:30:00", 2, "I", "SET");             // internet booking sent, awaiting its web number
    MarkSent(300);
    Book(301, "2026-03-10", "19:30:00", 2, "", "SET");              // made at the desk
    Book(302, "2026-03-10", "19:30:00", 2, "I", "SET", 8000LL);     // already linked to another
    Book(303, "2026-03-10", "19:30:00", 2, "I", "SET");             // never sent: the service cannot know it
    Rec link;
    // The record names booking 300 by its local number and brings its web number. Linking comes
    // before the cancellation, and both take effect from this one record.
    link.local = QStringLiteral("300");
    link.cancelled = QStringLiteral("Y"); // linked, then its cancellation applies
    link.cancelDate = QStringLiteral("20260305");
    Rec desk;
    desk.web = QStringLiteral("9002");
    desk.local = QStringLiteral("301");
    Rec other;
    other.web = QStringLiteral("9003");
    other.local = QStringLiteral("302");
    Rec unsent;
    unsent.web = QStringLiteral("9004");
    unsent.local = QStringLiteral("303");
    // Each record names one of the four bookings, and only the first meets all the conditions:
    // internet type, no web number yet, and already sent.
    const ApplyResult r = Apply(IBook({link.Line(), desk.Line(), other.Line(), unsent.Line()}), 9);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(One("SELECT ibooking_id FROM P_Reservation WHERE booking_id=300").toInt(), 9001);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=300").toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(One("SELECT cancel_date FROM P_Reservation WHERE booking_id=300").toString(), QStringLiteral("2026-03-05 00:00:00"));
    // A linked booking carries the number of the batch that linked it, like a new one.
    EXPECT_EQ(One("SELECT download_batch_number FROM P_Reservation WHERE booking_id=300").toInt(), 9);
    EXPECT_TRUE(One("SELECT ibooking_id FROM P_Reservation WHERE booking_id=301").isNull());
    // Booking 302 keeps 8000: a link once made is not moved to another web number.
    EXPECT_EQ(One("SELECT ibooking_id FROM P_Reservation WHERE booking_id=302").toInt(), 8000);
    EXPECT_TRUE(One("SELECT ibooking_id FROM P_Reservation WHERE booking_id=303").isNull());
    // The three that could not be linked come in as new web bookings.
    EXPECT_EQ(r.newCount, 3);
    // The linked and cancelled booking counts as a cancellation only; it is not among the three
    // new ones.
    EXPECT_EQ(r.cancelledCount, 1);
}

TEST_F(InetDownload, CancellationsOfWebAndLocalBookings)
{
    Book(400, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    // Cancelled before the reply comes. Its record must change nothing, not even the batch number.
    Book(401, "2026-03-10", "19:30:00", 2, "I", "CANCEL", 9002LL);
    Book(402, "2026-03-11", "12:00:00", 1, "I", "SET"); // an internet booking of this system, sent
    MarkSent(402);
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
    // These are bookings 400 and 402. The one cancelled earlier does not count again, and the
    // unknown one counts as new although it comes in with the status CANCEL.
    EXPECT_EQ(r.cancelledCount, 2);
    EXPECT_EQ(r.newCount, 1);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=400").toString(), QStringLiteral("CANCEL"));
    // The record gave no cancel date, and none is invented: the column stays NULL.
    EXPECT_TRUE(One("SELECT cancel_date FROM P_Reservation WHERE booking_id=400").isNull());
    // NULL here proves that the row was not written at all; its status alone would look the same
    // after a second cancellation.
    EXPECT_TRUE(One("SELECT download_batch_number FROM P_Reservation WHERE booking_id=401").isNull());
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=402").toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE ibooking_id=9003").toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(One("SELECT cancel_date FROM P_Reservation WHERE ibooking_id=9003").toString(), QStringLiteral("2026-03-04 00:00:00"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9004").toInt(), 0);
}

TEST_F(InetDownload, ACancellationFromTheWebLeavesABookingDeletedHereDeleted)
{
    // Deleted is the stronger state. One booking is reached by its web number and the other by its
    // local number, so both ways into the cancellation are held to the rule.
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
    // A cancellation that changes nothing is not reported to the host as one.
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
    Book(601, "2026-03-10", "19:30:00", 2, "I", "SET");
    MarkSent(601);
    Book(602, "2026-03-10", "19:30:00", 2, "", "SET");
    // The web booking holds two tables, one held longer for a late party; the party of the
    // booking sent from here is late past its time; the desk's booking is not touched.
    Exec("INSERT INTO P_TableReserved (id, booking_id, table_id, ReserveStatus) VALUES"
         " (1,600,3,'SET'),(2,600,4,'KEEP'),(3,601,7,'PAST'),(4,602,8,'SET')");
    // The cancellation has to reach the tables as well as the booking, or they would stay reserved
    // for a party that is not coming. One record takes the way by web number and the other by
    // local number.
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
    // SET, KEEP and PAST all mean that the party has not come yet, so all three are released. Row
    // 4 has the same status as row 1 but belongs to a booking that is not in the reply.
    struct Case {
        long row;
        const char* status;
    } cases[] = {{1, "CANCEL"}, {2, "CANCEL"}, {3, "CANCEL"}, {4, "SET"}};
    for (const Case& c : cases)
        EXPECT_EQ(One("SELECT ReserveStatus FROM P_TableReserved WHERE id=?", {c.row}).toString(), QString::fromLatin1(c.status))
            << c.row;
}

TEST_F(InetDownload, AWebCancellationLeavesAPartyAlreadyHereAsItIsAndSaysSo)
{
    struct Case {
        const char* what;
        const char* handleStatus;
        const char* tableStatus; // nullptr: no table row
        bool check;              // a check of the party is open
        bool applied;
    };
    // A party counts as here by any one of three signs: the booking's own status, the status of
    // its table, or an open check. Most cases show one sign alone while the other places still say
    // SET or nothing, and the last case, with no sign, proves that the cancellation does work with
    // this setup.
    const Case cases[] = {
        {"arrived", "ARRIVED", nullptr, false, false},
        {"seated", "SET", "SEATED", false, false},
        {"at its table, arrived", "SET", "ARRIVED", false, false},
        {"ordered with a check", "ARRIVED", "ORDERED", true, false},
        {"asked for the bill", "SET", "REQCHECK", false, false},
        {"billed", "SET", "BILLED", false, false},
        {"a check without a table row", "SET", nullptr, true, false},
        {"still to come", "SET", "SET", false, true},
    };
    long id = 700;
    // All cases run for web bookings and again for bookings sent from here, as the two are found
    // in different ways but have to obey the same rule.
    for (const bool web : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (web ? " (web booking)" : " (sent from here)"));
            // A new number for each round, since earlier bookings stay in the table. The first
            // round uses booking 701 and web number 9701, so no record can match a row of another
            // round.
            ++id;
            const long long webNo = 9000 + id;
            if (web) {
                Book(id, "2026-03-10", "19:30:00", 2, "I", c.handleStatus, webNo);
            } else {
                Book(id, "2026-03-10", "19:30:00", 2, "I", c.handleStatus);
                MarkSent(id);
            }
            if (c.tableStatus)
                Exec("INSERT INTO P_TableReserved (id, booking_id, table_id, ReserveStatus) VALUES (?,?,3,?)",
                     {id, id, QString::fromLatin1(c.tableStatus)});
            if (c.check) Exec("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (?,?,3,70)", {id, id});
            Rec cancel;
            cancel.web = QString::number(webNo);
            cancel.cancelled = QStringLiteral("Y");
            if (!web) {
                cancel.local = QString::number(id);
                cancel.origin = QStringLiteral("P");
            }
            // The booking number doubles as the batch number, so the log read below holds the
            // entries of this round alone.
            const ApplyResult r = Apply(IBook({cancel.Line()}), id);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {id}).toString(),
                      QString::fromLatin1(c.applied ? "CANCEL" : c.handleStatus));
            // Booking and table have to change together or not at all; a cancelled booking with a
            // seated table would be a contradiction.
            if (c.tableStatus)
                EXPECT_EQ(One("SELECT ReserveStatus FROM P_TableReserved WHERE id=?", {id}).toString(),
                          QString::fromLatin1(c.applied ? "CANCEL" : c.tableStatus));
            EXPECT_EQ(r.cancelledCount, c.applied ? 1 : 0);
            // Every cancellation in this test is counted once, either as done or as not applied,
            // so the host can see that one was left open.
            EXPECT_EQ(r.notAppliedCount, c.applied ? 0 : 1);
            const auto log = DownloadLog(id);
            if (c.applied) {
                EXPECT_TRUE(log.empty());
                continue;
            }
            // The sync log keeps it, and the summary of the download tells the host.
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].first, bas_common::GetLangText(47011));
            // The text names the booking by both numbers: %s is the local one and %w the one on
            // the web.
            EXPECT_EQ(log[0].second, bas_common::GetLangText(47013)
                                         .replace(QStringLiteral("%s"), QString::number(id))
                                         .replace(QStringLiteral("%w"), QString::number(webNo)));
            EXPECT_TRUE(DownloadApplier::Summary(r).contains(
                bas_common::GetLangText(47016).replace(QStringLiteral("%s"), QStringLiteral("1"))));
        }
    }
}

TEST_F(InetDownload, ACancellationChangesOnlyABookingTheServiceWasSent)
{
    struct Case {
        const char* what;
        const char* type;
        bool sent;
        bool applied;
    };
    // The booking type is not enough: an internet booking changes only after it was sent, because
    // the service cannot have learned its number before. The desk's booking typed P shows that a P
    // in the row is not the P that the record gives as its origin.
    const Case cases[] = {
        {"made at the desk", "", false, false},
        {"made at the desk, typed P", "P", false, false},
        {"internet booking never sent", "I", false, false},
        {"internet booking sent", "I", true, true},
    };
    long id = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        Book(id, "2026-03-10", "19:30:00", 2, c.type, "SET");
        if (c.sent) MarkSent(id);
        Rec cancel;
        // The web number is the same in each round and belongs to no booking; the match is made by
        // the local number alone.
        cancel.web = QStringLiteral("9100");
        cancel.local = QString::number(id);
        cancel.origin = QStringLiteral("P");
        cancel.cancelled = QStringLiteral("Y");
        const ApplyResult r = Apply(IBook({cancel.Line()}), id);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {id}).toString(),
                  QString::fromLatin1(c.applied ? "CANCEL" : "SET"));
        EXPECT_EQ(r.cancelledCount, c.applied ? 1 : 0);
        const auto log = DownloadLog(id);
        // A refused cancellation leaves one log entry and an applied one leaves none. The text is
        // another than for a party that is already here, so the log tells the two reasons apart.
        ASSERT_EQ(log.size(), c.applied ? 0u : 1u);
        if (!c.applied)
            EXPECT_EQ(log[0].second, bas_common::GetLangText(47014)
                                         .replace(QStringLiteral("%s"), QString::number(id))
                                         .replace(QStringLiteral("%w"), QStringLiteral("9100")));
    }
}

TEST_F(InetDownload, TheOtherRecordsOfAReplyComeInAndTheRefusedOneIsLogged)
{
    Book(900, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    Rec fresh;
    fresh.web = QStringLiteral("9002");
    Rec bad;
    bad.web = QStringLiteral("9003");
    bad.name = QString(101, u'x');
    Rec cancel;
    cancel.cancelled = QStringLiteral("Y");
    // The reply mixes a new booking, a record with a name of 101 characters, a cancellation and an
    // answer. The answer is for booking 900, which the same reply cancels, and it is stored all
    // the same.
    const QByteArray reply = IBook({fresh.Line(), bad.Line(), cancel.Line()}) + "<ANSWER>\r\n9001!~@See you\r\n</ANSWER>\r\n";
    const ApplyResult r = Apply(reply, 12);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.newCount, 1);
    EXPECT_EQ(r.cancelledCount, 1);
    // A refused record does not make the result a failure: ok stays true, and this count is how a
    // caller learns of it.
    EXPECT_EQ(r.refusedCount, 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9002").toInt(), 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9003").toInt(), 0);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=900").toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(One("SELECT Special_Instruction FROM P_Reservation WHERE booking_id=900").toString(), QStringLiteral("See you"));
    const auto log = DownloadLog(12);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, bas_common::GetLangText(47010));
    EXPECT_TRUE(log[0].second.contains(QStringLiteral("line 3"))) << log[0].second.toStdString();
    EXPECT_TRUE(log[0].second.endsWith(bad.Line()));
    // The log's list shows it under the batch, and the summary counts it.
    const auto rows = ListIBLogLogic::LogRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].batch, 12);
    // The list shows the entry unchanged, so the refused record can be read in full from the log
    // view.
    EXPECT_EQ(rows[0].message, log[0].second);
    EXPECT_TRUE(DownloadApplier::Summary(r).endsWith(bas_common::GetLangText(47015).replace(QStringLiteral("%s"), QStringLiteral("1"))));
}

TEST_F(InetDownload, AWebDeleteTakesTheTablesAndOnlyAnUnusedCustomer)
{
    // Customer 31 has a second booking that stays, while customer 30 has no other. That is the
    // whole difference between the two deletions.
    Exec("INSERT INTO P_NonMbrCustomer (id, icust_id, cust_name) VALUES (31, 58, 'Regular')");
    Book(500, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL, 30L); // customer 30 only here
    Book(501, "2026-03-10", "19:30:00", 2, "I", "SET", 9002LL, 31L);
    Book(502, "2026-03-12", "19:30:00", 2, "", "SET", qv::Value::null(), 31L); // customer 31 booked again
    // Booking 502 is not in the reply; its table is the one that must be left at the end.
    Exec("INSERT INTO P_TableReserved (id, booking_id, table_id) VALUES (1,500,3),(2,501,4),(3,502,5)");
    Rec first;
    first.deleted = QStringLiteral("Y");
    Rec second = first;
    second.web = QStringLiteral("9002");
    Rec unknown = first; // deleted before it came here: nothing
    unknown.web = QStringLiteral("9050");
    const ApplyResult r = Apply(IBook({first.Line(), second.Line(), unknown.Line()}));
    ASSERT_TRUE(r.ok);
    // The unknown number 9050 is passed over without an error and without being counted.
    EXPECT_EQ(r.deletedCount, 2);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation").toInt(), 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_TableReserved").toInt(), 1);
    // The customer goes with the last booking that refers to it. Customer 31 is still needed by
    // booking 502, which would otherwise lose its guest.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id=30").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id=31").toInt(), 1);
    // Nothing but deletions happened here, and the summary then begins with two line breaks.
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
    // This delete has to come before the trigger below is made, since the trigger refuses every
    // delete on the reservation table.
    ASSERT_TRUE(Apply(IBook({gone.Line()})).ok);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ResTableCheck WHERE booking_id=510").toInt(), 0);
    // Both rows of the check survive with their tables and only the link is emptied. Deleting the
    // rows would take the open check off its tables.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ResTableCheck WHERE CheckId=70 AND booking_id IS NULL AND table_id IN (3,4)").toInt(), 2);
    EXPECT_EQ(One("SELECT booking_id FROM P_ResTableCheck WHERE id=3").toInt(), 511);

    // The unlinking is part of the delete: a delete that fails leaves the link as it was.
    Exec("CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON P_Reservation BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Rec refused = gone;
    refused.web = QStringLiteral("9002");
    // The trigger raises an error inside the transaction, after the reply was parsed without
    // fault, so the failure comes from the database and shows as ok being false.
    EXPECT_FALSE(Apply(IBook({refused.Line()})).ok);
    // The link of check 72 is back at 512. Without the common transaction the booking would still
    // exist but its check would no longer know it.
    EXPECT_EQ(One("SELECT booking_id FROM P_ResTableCheck WHERE id=4").toInt(), 512);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE booking_id=512").toInt(), 1);
}

TEST_F(InetDownload, AnswersBecomeTheSpecialInstruction)
{
    Book(600, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    // The reply has an answer block only. The answer finds its booking by web number and is not
    // counted as news, so newRecords stays false.
    const ApplyResult r = Apply("<ANSWER>\r\n9001!~@Yes,<br>we'll keep it\r\n</ANSWER>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.newRecords());
    EXPECT_EQ(One("SELECT Special_Instruction FROM P_Reservation WHERE booking_id=600").toString(), QStringLiteral("Yes,\r\nwe'll keep it"));
}

TEST_F(InetDownload, QuotesAndSqlInFieldsAreStoredAsText)
{
    // The quotes and the semicolon are ordinary characters of a name and pass the parser, unlike a
    // customer number with letters, which it refuses. What is tested here is how the values are
    // written.
    Rec evil;
    evil.name = QStringLiteral("x'); DELETE FROM P_Reservation; --");
    evil.status = QStringLiteral("A' OR '1'='1");
    evil.icust = QStringLiteral("99");
    const ApplyResult r = Apply(IBook({evil.Line()}));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE icust_id=99").toString(), evil.name);
    // The status is free text as well and has to come back letter for letter.
    EXPECT_EQ(One("SELECT ibook_status FROM P_Reservation WHERE ibooking_id=9001").toString(), evil.status);
    // The one booking is the one just added; a statement hidden in the name, had it run, would
    // have left none.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation").toInt(), 1);
}

TEST_F(InetDownload, AFailedWriteRollsBackTheWholeReply)
{
    Book(700, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    Exec("CREATE TEMP TRIGGER refuse_cancel BEFORE UPDATE OF handle_status ON P_Reservation "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The new booking comes first so that something has been written when the cancellation fails;
    // otherwise there would be nothing to roll back.
    Rec fresh;
    fresh.web = QStringLiteral("9002");
    Rec cancel;
    cancel.cancelled = QStringLiteral("Y");
    const ApplyResult r = Apply(IBook({fresh.Line(), cancel.Line()}));
    EXPECT_FALSE(r.ok);
    // The counts are cleared with the rows, so a caller cannot announce a booking that is not in
    // the database.
    EXPECT_EQ(r.newCount, 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9002").toInt(), 0);
    // The one row was there before the reply, and the failed reply neither removed it nor left a
    // second one.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE icust_id=57").toInt(), 1);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=700").toString(), QStringLiteral("SET"));
}

TEST_F(InetDownload, TheSyncLogViewListsABatchWithItsGuests)
{
    Exec("INSERT INTO P_Customer (cust_id, cust_name) VALUES (7, 'Member Tom')");
    // This booking has only a non-member as guest and the next gets a member, so the view has to
    // take the name from a different table for each.
    Book(800, "2026-03-10", "19:30:00", 2, "I", "NEW", 9001LL, 30L);
    Exec("UPDATE P_Reservation SET download_batch_number=3 WHERE booking_id=800");
    Book(801, "2026-03-10", "12:00:00", 1, "I", "NEW", 9002LL);
    Exec("UPDATE P_Reservation SET download_batch_number=3, cust_id=7 WHERE booking_id=801");
    auto rs = qv::g().gConn->Query(
        QStringLiteral("SELECT booking_id, guest_name, MealPeriodDesc FROM qryResvCustPeriod WHERE download_batch_number=? "
                       "ORDER BY booking_id"),
        {3});
    // The rows come in order of booking number, so the first is the non-member's and the second
    // the member's.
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
    // Has to follow the insert: the planner chooses by the figures gathered here, and with the
    // 3000 local bookings counted a poor index choice shows up that an almost empty table would
    // hide.
    Exec("ANALYZE");
    const QDate from(2026, 3, 1), to(2099, 12, 31);
    // The selection returns its text and the matching parameters together, and the two must be
    // used as a pair. The first argument makes the difference between what changed since the last
    // upload and a range of dates.
    const auto [changed, changedParams] = ResvUploadSelectionSql(0, from, to);
    const auto [dated, datedParams] = ResvUploadSelectionSql(1, from, to);
    // A null index means that the name of the index is left open for that statement; that it does
    // not read the whole table is still required.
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
        // SQLite answers with its plan and does not run the statement, so the result depends on
        // the schema and the gathered figures and not on which rows would match.
        auto plan = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql, c.params);
        QStringList steps;
        // The last column of a plan row is the description of the step, such as "SEARCH r USING
        // INDEX" or "SCAN r".
        for (const auto& row : plan.Rows()) steps << row.back().toString();
        const QString all = steps.join(QStringLiteral(" | "));
        // SCAN means going through the whole table and SEARCH a look-up by key. The table is named
        // by its alias r in some statements and in full in others, so both are checked, and the
        // message gives the whole plan.
        for (const QString& step : steps)
            EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN r")) || step.startsWith(QStringLiteral("SCAN P_Reservation")))
                << c.name << ": " << all.toStdString();
        if (c.index) {
            EXPECT_TRUE(all.contains(QString::fromLatin1(c.index))) << c.name << ": " << all.toStdString();
        }
    }
}

} // namespace
