// The waiting-ticket dialog's pad, queue, estimate and checks, and the walk-in screen's paths:
// seating, saving, a booking opened on it, and a party moved to the waiting list.
#include "WaitingFixture.h"
#include "core/GeneralRoutines.h"
#include "core/modDBRtn.h"
#include "rules/Bookings.h"
#include "waitinglist/WaitingRequestLogic.h"
#include "waitinglist/WalkinLogic.h"

#include <functional>

using namespace waitingtest;
using qv::waitinglist::TicketRequest;
using qv::waitinglist::WaitingRequestLogic;
using qv::waitinglist::WalkinLogic;

namespace {

// Pad keys by their captions.
enum Key { k7 = 0, k8, k9, k4, k5, k6, k1, k2, k3, kNone, k0, kClr };

// Tests of the ticket dialog's logic without its window. The fixture supplies the database, the
// clock and the recorded messages; a test builds the request, calls Load, presses keys and reads
// the result back from p.
class RequestTest : public WaitingTest {
protected:
    // Builds a loaded dialog for a new lunch ticket. The covers go in before Load, so they count
    // as a preset number that the first key replaces, not as digits already typed.
    WaitingRequestLogic New(const QString& covers = QString())
    {
        WaitingRequestLogic l;
        l.p.actionMode = 0;
        l.p.serviceItemId = kLunch;
        l.p.numberEntered = covers;
        l.Load();
        return l;
    }
    // Presses the keys one after another on the same dialog, so the queue and estimate pass
    // through the intermediate numbers too: 4 then 9 is first a party of 4, then one of 49.
    static void Type(WaitingRequestLogic& l, const std::vector<Key>& keys)
    {
        for (Key k : keys) l.PressKey(k);
    }
};

// Tests of the walk-in screen's logic. The inputs are set as public fields, Load turns them into
// the screen's state, and SaveWalkin or AddWaitinglist then writes to the fixture's database,
// which the tests query directly.
class WalkinTest : public WaitingTest {
protected:
    // Opens the screen for a new party, with customer type 2, the unnamed walk-in. Table 0 means
    // that no table was chosen beforehand; the save option is then hidden and a save is refused
    // until tables are taken.
    WalkinLogic NewWalkin(long table = 0, int covers = 2)
    {
        WalkinLogic w;
        w.VenueID = kMain;
        w.ServiceItemId = kLunch;
        w.ActionMode = 0;
        w.Covers = covers;
        w.CustomerType = 2;
        w.TableId = table;
        w.Load();
        return w;
    }
    // Opens the screen on a stored booking. The customer type and id come from the caller and must
    // agree with the booking's row. Set late for a party that sits down now instead of at its
    // booked time, and clear isReservation for one already seated.
    WalkinLogic Opened(long booking, int custType, bool isReservation, bool late = false, long custId = 0)
    {
        WalkinLogic w;
        w.VenueID = kMain;
        w.ServiceItemId = kLunch;
        w.ActionMode = 1;
        w.BookingId = booking;
        w.CustomerType = custType;
        w.CustId = custId;
        w.IsReservation = isReservation;
        w.IsReservePast = late;
        w.Load();
        return w;
    }
    // The ticket dialog as the host confirms it, opened with the walk-in's preset.
    static TicketRequest Confirmed(const WalkinLogic& w)
    {
        // Takes the whole route from screen to ticket: the preset fills the dialog, Load completes
        // it, and Accept settles the customer type from the member option and the names. The
        // returned request is what AddWaitinglist expects.
        WaitingRequestLogic d;
        d.p = w.WaitingRequestPreset();
        d.Load();
        d.Accept(!w.member, w.smoke, false);
        return d.p;
    }
    long Count(const char* sql, const qv::Params& p = {}) { return static_cast<long>(Val(sql, p).toInt()); }
};

// ---- the ticket dialog ----

TEST_F(RequestTest, ThePadKeepsThreeDigitsAndTheFirstKeyReplacesAPresetNumber)
{
    // Four keys are pressed and the fourth is ignored: 1, 2, 3, 4 leaves 123, not 1234 or 234.
    WaitingRequestLogic typed = New();
    Type(typed, {k1, k2, k3, k4});
    EXPECT_EQ(typed.Covers(), QStringLiteral("123"));

    // The preset 4 followed by the key 6 gives 6, not 46. The request's numberEntered has to
    // follow the pad, because the ticket's covers are taken from there.
    WaitingRequestLogic preset = New(QStringLiteral("4"));
    Type(preset, {k6});
    EXPECT_EQ(preset.Covers(), QStringLiteral("6"));
    EXPECT_EQ(preset.p.numberEntered, QStringLiteral("6"));

    // Clearing leaves no covers at all, which OK must refuse with its own message.
    Type(preset, {kClr});
    EXPECT_FALSE(preset.CheckOk());
    EXPECT_TRUE(Shown(3674));
}

// The estimate has a table, a wait in minutes and a text. Both "-" and "0" come with a wait of 0,
// so the text alone tells a table that is free now from one whose party has outstayed its time.
TEST_F(RequestTest, TheEstimateFollowsTheQueueOfTheCovers)
{
    struct Case {
        const char* name;
        // Changes the database for one case. The lambdas capture this to reach the fixture's Exec
        // and Seat.
        std::function<void()> setUp;
        std::vector<Key> keys;
        bool smoke;
        QString text;
        // The table expected to be proposed, or 0 when none can be.
        long table;
        long wait;
    };
    // The clock stands at 12:30. A party seated at 12:00 for 45 minutes leaves at 12:45, hence
    // "15m"; one seated at 11:00 was due out at 11:45, and its wait stops at 0 instead of going
    // negative. A table marked SEATED without a booking has no end to count from, hence "--".
    const std::vector<Case> cases{
        {"a free small table, smoking or not, lowest first", [] {}, {k2}, false, "-", kT2, 0},
        {"a table proposed to another ticket is not free",
         [this] { Exec("UPDATE P_WaitingList SET WaitTableId=? WHERE id=1", {long{kT2}}); },
         {k2},
         false,
         "-",
         kT4,
         0},
        {"an assigned ticket's table is free again",
         [this] { Exec("UPDATE P_WaitingList SET WaitTableId=?, isAssigned=-1 WHERE id=1", {long{kT2}}); },
         {k1},
         false,
         "-",
         kT2,
         0},
        {"a smoking party waits for the smoking table", [this] { Seat(900, kT2, QTime(12, 0), 45); }, {k2}, true, "15m", kT2, 15},
        {"an overstayed table gives 0", [this] { Seat(900, kT2, QTime(11, 0), 45); }, {k2}, true, "0", kT2, 0},
        {"no table of the queue can be foreseen",
         [this] { Exec("UPDATE P_Tables SET TableStatus='SEATED' WHERE id=?", {long{kT10}}); },
         {k6},
         true,
         "--",
         0,
         0},
        {"a party seated from the host stand takes the table",
         [this] { Seat(900, kT1, QTime(12, 0), 90); },
         {k4},
         false,
         "-",
         kTerraceT,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, and several seat a booking numbered 900. Without this
        // reset, an earlier case's party, table status or proposal would decide the next one's
        // table.
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        Exec("UPDATE P_Tables SET TableStatus=NULL");
        Exec("UPDATE P_WaitingList SET WaitTableId=NULL, isAssigned=0");
        // The change must be in place before the dialog loads and the keys ask for an estimate.
        c.setUp();
        WaitingRequestLogic l = New();
        // The smoking wish is set before the covers are typed, so the estimate made by the key
        // already takes it into account.
        l.SetSmoke(c.smoke);
        Type(l, c.keys);
        EXPECT_EQ(l.EstimateText(), c.text);
        EXPECT_EQ(l.p.waitTableId, c.table);
        EXPECT_EQ(l.p.estimateWait, c.wait);
    }
}

// Wednesday's dinner runs to 02:00. At 00:30 on Thursday a table blocked for Wednesday is still
// blocked for the party asking, and one blocked only for Thursday is not yet.
TEST_F(RequestTest, PastMidnightTheQuoteTakesTheBlocksOfTheNightServed)
{
    // The period served is global state. It is set by hand here because the clock's date and the
    // date of the night served differ.
    auto& s = qv::g();
    const QDate wednesday = now.date();
    // With 90 minutes a party sitting down at 00:30 leaves at 02:00, exactly when the dinner ends.
    Exec("UPDATE P_MealPeriodItem SET duration=90");
    // Without other tickets no table is proposed elsewhere, so the block alone decides between the
    // two tables.
    Exec("DELETE FROM P_WaitingList");
    SetNow(QDateTime(wednesday.addDays(1), QTime(0, 30)));
    s.gCurrentPeriodId = kDinner;
    // The start is what ties the night to Wednesday: at 00:30 the clock already says Thursday.
    s.gPeriodStart = QDateTime(wednesday, QTime(18, 0));
    s.gPeriodEnd = QDateTime(wednesday.addDays(1), QTime(2, 0));
    // A block dated Wednesday takes kT2 away and the next table, kT4, is offered. A block dated
    // Thursday leaves kT2 on offer, although Thursday is the calendar date at that moment.
    const struct {
        QDate blocked;
        long offered;
    } cases[] = {{wednesday, kT4}, {wednesday.addDays(1), kT2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked.toString(Qt::ISODate).toStdString());
        // The block is inserted with the fixed id 1, so the former one has to go first; it would
        // also keep kT2 blocked in the second case.
        Exec("DELETE FROM P_BlockedServiceTableDate");
        Exec("INSERT INTO P_BlockedServiceTableDate (id,calendar_date,service_item_id,table_id,Status) VALUES (1,?,NULL,?,1)",
             {qv::Value(QDateTime(c.blocked, QTime(0, 0))), long{kT2}});
        // The dialog is built by hand because New() asks for lunch, while this night is a dinner.
        WaitingRequestLogic l;
        l.p.actionMode = 0;
        l.p.serviceItemId = kDinner;
        l.Load();
        Type(l, {k2});
        EXPECT_EQ(l.EstimateText(), QStringLiteral("-"));
        EXPECT_EQ(l.p.waitTableId, c.offered);
    }
}

// A number that no queue takes does not reset the dialog: the queue, text and table found for 4
// stay while the pad reads 49. QueueId is therefore no sign that the present covers are accepted;
// CheckOk has to look again.
TEST_F(RequestTest, CoversOfNoQueueLeaveTheEstimateAndAreRefusedAtOk)
{
    WaitingRequestLogic l = New();
    Type(l, {k4});
    EXPECT_EQ(l.QueueId(), 2);
    EXPECT_EQ(l.EstimateText(), QStringLiteral("-"));
    EXPECT_EQ(l.p.waitTableId, kT1);
    Type(l, {k9}); // 49: no queue
    EXPECT_EQ(l.QueueId(), 2);
    EXPECT_EQ(l.EstimateText(), QStringLiteral("-"));
    EXPECT_EQ(l.p.waitTableId, kT1);
    EXPECT_FALSE(l.CheckOk());
    EXPECT_TRUE(Shown(4831));
}

TEST_F(RequestTest, AQueueNotInUseIsAskedAbout)
{
    // Queue 2 takes parties of 3, as it does those of 4. Switched off, it still matches the
    // covers, which makes this a question to the host and not the refusal given when no queue
    // fits.
    Exec("UPDATE P_WaitingQueue SET isEnable=0 WHERE id=2");
    WaitingRequestLogic l = New(QStringLiteral("3"));
    // The answer to the question decides the result: No makes CheckOk fail and Yes lets the same
    // dialog pass, so a refusal leaves nothing behind that would block a second try.
    user.Answer(qv::vbNo);
    EXPECT_FALSE(l.CheckOk());
    EXPECT_TRUE(Shown(4832));
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l.CheckOk());
    // An enabled queue is not asked about.
    user.shown.clear();
    // A party of 2 belongs to another queue, which is still enabled.
    WaitingRequestLogic small = New(QStringLiteral("2"));
    EXPECT_TRUE(small.CheckOk());
    EXPECT_TRUE(user.shown.empty());
}

// The host's hold time replaces the wait and its text, while the table proposed by the estimate
// stays with the ticket.
TEST_F(RequestTest, TheHoldTimeOverridesTheEstimateButNotTheTable)
{
    WaitingRequestLogic l = New(QStringLiteral("2"));
    const long table = l.p.waitTableId;
    l.Override(0);
    EXPECT_EQ(l.EstimateText(), QStringLiteral("-"));
    // The minutes are rounded, not cut off: 44.6 becomes 45, where truncation would give 44.
    l.Override(44.6);
    EXPECT_EQ(l.p.estimateWait, 45);
    EXPECT_EQ(l.EstimateText(), bas_common::FormatMinutes(45));
    EXPECT_EQ(l.p.waitTableId, table);
}

// For a new ticket Load replaces even a title that came with the request: "Sir" gives way to the
// stored "Dr". An edited ticket, by contrast, shows the title from its own row.
TEST_F(RequestTest, ANewTicketStartsWithTheDefaultSalutation)
{
    Exec("INSERT INTO P_Salutation (id,salutation,rec_status) VALUES (1,'Dr','A')");
    WaitingRequestLogic l;
    l.p.serviceItemId = kLunch;
    l.p.title = QStringLiteral("Sir");
    l.Load();
    EXPECT_EQ(l.p.title, QStringLiteral("Dr"));
}

// Changing the type drops the customer's id and membership number but leaves the name, as the last
// check shows. The link to a stored customer must go, since an id found for a member means someone
// else among the non-members.
TEST_F(RequestTest, ChangingTheCustomerTypeDropsTheFormerCustomer)
{
    WaitingRequestLogic l = New();
    ASSERT_TRUE(l.GetMemberCustDetails(kMember, true));
    EXPECT_EQ(l.p.custId, kMember);
    EXPECT_EQ(l.p.customerName, QStringLiteral("Ann"));
    EXPECT_EQ(l.MembershipNo(), QStringLiteral("M100"));
    l.SetCustomerType(qv::rules::kCustNonMember);
    EXPECT_EQ(l.p.custId, 0);
    EXPECT_TRUE(l.MembershipNo().isEmpty());
    // A customer that is gone changes nothing.
    EXPECT_FALSE(l.GetMemberCustDetails(999, false));
    EXPECT_EQ(l.p.customerName, QStringLiteral("Ann"));
}

// Accept decides the final type from the names. With none, the ticket becomes a walk-in, gets the
// word for nobody and loses its customer id; a last name alone is enough to make it a
// non-member's, and the empty first name is then not filled in.
TEST_F(RequestTest, OkWithoutNamesGivesAnUnnamedTicket)
{
    WaitingRequestLogic l = New(QStringLiteral("2"));
    // An id left from an earlier choice, set here to show that Accept clears it when there is no
    // name.
    l.p.custId = kNonMember;
    l.Accept(true, true, false);
    EXPECT_EQ(l.p.customerType, qv::rules::kCustWalkIn);
    EXPECT_EQ(l.p.customerName, bas_common::GetLangText(3441));
    EXPECT_EQ(l.p.custId, 0);
    EXPECT_TRUE(l.p.smoke);

    WaitingRequestLogic named = New(QStringLiteral("2"));
    named.p.lastName = QStringLiteral("Wu");
    named.Accept(true, false, false);
    EXPECT_EQ(named.p.customerType, qv::rules::kCustNonMember);
    EXPECT_TRUE(named.p.customerName.isEmpty());
}

// An unnamed ticket stores the word for nobody as its name and shows it in the name field: an
// edit (the covers, say) keeps it nobody's, so seating it makes no guest row of that word.
TEST_F(RequestTest, AnEditOfAnUnnamedTicketKeepsItNobodys)
{
    WaitingRequestLogic issued = New(QStringLiteral("4"));
    issued.Accept(true, false, false);
    ASSERT_EQ(issued.p.customerType, qv::rules::kCustWalkIn);
    // Accept changes just the request, so the name it produced is written to the ticket's row here
    // for the edit below to read.
    Exec("UPDATE P_WaitingList SET Cust_Name=? WHERE id=4", {issued.p.customerName});
    WaitingRequestLogic l;
    l.p.actionMode = 1;
    l.p.waitingId = 4;
    l.p.serviceItemId = kLunch;
    l.Load();
    ASSERT_EQ(l.p.customerName, bas_common::GetLangText(3441));
    Type(l, {k3});
    // Accept has to recognise the word for nobody as no name. Taken as a typed name it would make
    // the customer a non-member, just as "Wu" does for a named ticket.
    l.Accept(true, false, false);
    EXPECT_EQ(l.p.customerType, qv::rules::kCustWalkIn);
    EXPECT_EQ(l.p.custId, 0);
    EXPECT_EQ(l.p.customerName, bas_common::GetLangText(3441));
}

// In an edit the ticket's row fills the dialog: the covers go on the pad, the customer type and id
// bring the membership number, and an empty wait or table is read as 0.
TEST_F(RequestTest, AnEditReadsTheTicketWithItsCustomer)
{
    Exec("UPDATE P_WaitingList SET ReserveCustomerType=0, Cust_id=?, Contact_Phone1='555', EstimateWait=NULL, "
         "WaitTableId=NULL, Title='Ms' WHERE id=4",
         {kMember});
    WaitingRequestLogic l;
    l.p.actionMode = 1;
    l.p.waitingId = 4;
    l.p.serviceItemId = kLunch;
    l.Load();
    EXPECT_EQ(l.Covers(), QStringLiteral("4"));
    EXPECT_EQ(l.p.customerType, qv::rules::kCustMember);
    EXPECT_EQ(l.p.custId, kMember);
    EXPECT_EQ(l.p.customerName, QStringLiteral("Guest 4"));
    EXPECT_EQ(l.p.contactNumber, QStringLiteral("555"));
    EXPECT_EQ(l.MembershipNo(), QStringLiteral("M100"));
    EXPECT_EQ(l.p.estimateWait, 0);
    EXPECT_EQ(l.p.waitTableId, 0);
    EXPECT_EQ(l.p.title, QStringLiteral("Ms"));
    // The edit keeps its queue whatever the queues say now.
    Exec("DELETE FROM P_WaitingQueue");
    // With no queues left, a new ticket would be refused; an edit passes because its ticket
    // already stands in one.
    EXPECT_TRUE(l.CheckOk());
}

// Two hosts edit one ticket: the later OK must not write back over what the first changed, while
// the proposals every list's timer rewrites are no edit of anyone's.
TEST_F(RequestTest, AnEditDoesNotOverwriteAnEditMadeElsewhere)
{
    // Each case is another host's write, made between this host's Load and OK, and whether this
    // host's edit may still be stored.
    struct Case {
        const char* meanwhile;
        bool written;
    };
    // Covers, name, phone and the host's own wait are what people enter, so a change of these
    // refuses the later edit. The calculated wait, the proposed table and the mark may change
    // under an open dialog without costing the host the edit.
    const Case cases[] = {
        {"UPDATE P_WaitingList SET Covers=3 WHERE id=4", false},
        {"UPDATE P_WaitingList SET Cust_Name='Bo', Contact_Phone1='777' WHERE id=4", false},
        {"UPDATE P_WaitingList SET EstimateWait=25 WHERE id=4", false},
        {"UPDATE P_WaitingList SET CalculatedWait=12, WaitTableId=7 WHERE id=4", true},
        {"UPDATE P_WaitingList SET MarkFlag=3 WHERE id=4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // Puts back the columns that the cases and the edit change, so that each one starts from
        // the same ticket.
        Exec("UPDATE P_WaitingList SET Covers=4, Cust_Name='Guest 4', Contact_Phone1=NULL, EstimateWait=NULL, "
             "Preference=NULL WHERE id=4");
        WaitingRequestLogic l;
        l.p.actionMode = 1;
        l.p.waitingId = 4;
        l.p.serviceItemId = kLunch;
        l.Load();
        // This must come after Load: the stamp taken there still describes the row as it was
        // before the other write.
        Exec(c.meanwhile);
        // Read after the other host's write, so it holds what must survive. In the first case that
        // is "Guest 4/3", while this dialog still carries 4 covers.
        const QString before = Val("SELECT Cust_Name || '/' || Covers FROM P_WaitingList WHERE id=4").toString();
        // The edit's own change; finding it in the row afterwards shows whether the edit was
        // written.
        l.p.preference = QStringLiteral("window");
        l.Accept(true, false, false);
        qv::waitinglist::TicketEdit e;
        e.ticketId = 4;
        e.custType = static_cast<int>(l.p.customerType);
        e.custId = l.p.custId;
        e.name = l.p.customerName;
        e.lastName = l.p.lastName;
        e.title = l.p.title;
        e.phone1 = l.p.contactNumber;
        e.preference = l.p.preference;
        e.venueId = l.p.venueId;
        e.estimateWait = l.p.estimateWait;
        e.waitTableId = l.p.waitTableId;
        e.covers = l.p.numberEntered.toInt();
        // The stamp from Load goes along with the edit, so that EditTicket can tell whether the
        // row has changed since.
        e.asRead = l.p.ticketStamp;
        user.shown.clear();
        EXPECT_EQ(qv::waitinglist::EditTicket(e), c.written);
        // The message and the write exclude each other: a refused edit must tell the host, and a
        // stored one must not show the warning.
        EXPECT_EQ(Shown(4844), !c.written);
        EXPECT_EQ(Val("SELECT COALESCE(Preference,'') FROM P_WaitingList WHERE id=4").toString(),
                  c.written ? QStringLiteral("window") : QString());
        if (!c.written) {
            EXPECT_EQ(Val("SELECT Cust_Name || '/' || Covers FROM P_WaitingList WHERE id=4").toString(), before);
        }
    }
}

// With sharing on, neither Load nor a key makes an estimate. The table and wait that came with the
// request stay as given, and the text is empty instead of the "-" of a free table.
TEST_F(RequestTest, WithTableSharingNoEstimateIsMade)
{
    qv::g().gAllowTableSharing = true;
    WaitingRequestLogic l;
    l.p.serviceItemId = kLunch;
    l.p.waitTableId = 7;
    l.p.estimateWait = 12;
    l.Load();
    Type(l, {k2});
    EXPECT_TRUE(l.EstimateText().isEmpty());
    EXPECT_EQ(l.p.waitTableId, 7);
    EXPECT_EQ(l.p.estimateWait, 12);
}

// ---- the walk-in screen ----

TEST_F(WalkinTest, ANewWalkInAtItsPreselectedTableIsSeatedAsAnArrivedBooking)
{
    // The preselected table is enough for a save; the table chooser is not opened here.
    WalkinLogic w = NewWalkin(kT1, 3);
    EXPECT_TRUE(w.saveVisible);
    EXPECT_EQ(w.tableSelectedText, bas_common::GetLangText(4156) + QStringLiteral(" : 1"));
    EXPECT_EQ(w.covers, 3);
    SetNow(QDateTime(now.date(), QTime(19, 30)));
    // The clock and the screen's time are moved together, so the arrival is recorded at the time
    // written to the booking.
    w.walkinTime = QTime(19, 30);
    ASSERT_TRUE(w.SaveWalkin());
    const long b = w.newBookingId;
    ASSERT_GT(b, 0);
    EXPECT_EQ(Handle(b), QStringLiteral("ARRIVED"));
    EXPECT_EQ(Status(b, kT1), QStringLiteral("ARRIVED"));
    // Flags are stored as -1 for true, not 1.
    EXPECT_EQ(Val("SELECT isWalkin FROM P_Reservation WHERE booking_id=?", {b}).toInt(), -1);
    EXPECT_EQ(Val("SELECT reserveCustomerType FROM P_Reservation WHERE booking_id=?", {b}).toInt(), 2);
    // The time column carries the fixed base date 1899-12-30; the booking's real date is in
    // calendar_date. Code that reads this column alone gets a time of day, not a moment.
    EXPECT_EQ(Val("SELECT schedule_time FROM P_Reservation WHERE booking_id=?", {b}).toString(),
              QStringLiteral("1899-12-30 19:30:00"));
    EXPECT_EQ(Val("SELECT ReservedCovers FROM P_Reservation WHERE booking_id=?", {b}).toInt(), 3);
    // Comparing the whole list shows that exactly one ticket was printed, and for this booking.
    EXPECT_EQ(ticketsPrinted, std::vector<long>{b});

    EXPECT_FALSE(NewWalkin(0).saveVisible);
}

// A table chosen a moment ago may be gone at the save, so SaveWalkin checks the tables again. The
// save is all or nothing: with table 5 taken, the party gets no row for the free table 1 either.
TEST_F(WalkinTest, SeatingRechecksTheTablesAndWritesNothingWhenOneIsTaken)
{
    WalkinLogic w = NewWalkin();
    // There are five table slots, and 0 marks an unused one.
    w.TakeChosenTables({kT1, kT5, 0, 0, 0}, QStringLiteral("1, 5"), kMain);
    // Another workstation seats a party at table 5 meanwhile.
    Seat(900, kT5, QTime(12, 20), 60);
    // Counted after the other party was seated, so that its booking is not mistaken for one
    // written by the refused save.
    const long before = Count("SELECT COUNT(*) FROM P_Reservation");
    EXPECT_FALSE(w.SaveWalkin());
    EXPECT_TRUE(Shown(4801));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation"), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=?", {long{kT1}}), 0);

    // With no table at all the refusal has a message of its own, separate from the one for a taken
    // table.
    WalkinLogic none = NewWalkin();
    EXPECT_FALSE(none.SaveWalkin());
    EXPECT_TRUE(Shown(3474));
}

// The type stored is worked out at the save from the member option and the names, not taken from
// the type the screen was opened with, which is 2 in these cases.
TEST_F(WalkinTest, TheCustomerTypeOfTheBookingFollowsTheScreen)
{
    struct Case {
        const char* name;
        bool member;
        QString first, last;
        long custId;
        int type;
        long guestRows; // new P_NonMbrCustomer rows
    };
    // A member who was not searched for keeps type 0 with customer id 0. Of the four, the named
    // non-member is the one case that adds a guest row.
    const std::vector<Case> cases{
        {"non-member with a name", false, "Kim", "", 0, 1, 1},
        {"non-member without names is a walk-in", false, "", "", 0, 2, 0},
        {"member chosen but not searched", true, "", "", 0, 0, 0},
        {"member found by the search", true, "Ann", "Lee", kMember, 0, 0},
    };
    long table = kT1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long guests = Count("SELECT COUNT(*) FROM P_NonMbrCustomer");
        WalkinLogic w = NewWalkin(table);
        // The party of the previous case still sits at its table, so each case takes another: kT1,
        // kT5, kT4, then the terrace table.
        table = table == kT1 ? long{kT5} : table == kT5 ? long{kT4} : long{kTerraceT};
        w.member = c.member;
        w.cust.name = c.first;
        w.cust.lastName = c.last;
        // A phone is given in all the cases, so the second one also shows that a phone without a
        // name creates no guest row.
        w.cust.phone1 = QStringLiteral("777");
        w.rec.customerId = c.custId;
        ASSERT_TRUE(w.SaveWalkin());
        EXPECT_EQ(w.CustomerType, c.type);
        EXPECT_EQ(Val("SELECT reserveCustomerType FROM P_Reservation WHERE booking_id=?", {w.newBookingId}).toInt(), c.type);
        // Compared as a difference, because the fixture and the earlier cases have guest rows of
        // their own.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer") - guests, c.guestRows);
        if (c.type == 0) {
            EXPECT_EQ(Val("SELECT cust_id FROM P_Reservation WHERE booking_id=?", {w.newBookingId}).toInt(), c.custId);
        }
    }
}

// Switching the type empties the customer part of the form, the name included, whereas the ticket
// dialog keeps the name. Both places that hold the id, rec.customerId and CustId, must be cleared,
// or a save could still link the booking to the former customer.
TEST_F(WalkinTest, SwitchingTheTypeClearsTheCustomerAndItsVisits)
{
    // An arrived booking of three days ago gives the member one past visit.
    AddBooking(Bk(800).At(QTime(12, 0)).Handle(QStringLiteral("ARRIVED")).Date(now.date().addDays(-3)));
    WalkinLogic w = NewWalkin();
    w.member = true;
    w.FoundCustomer(kMember, true);
    EXPECT_EQ(w.cust.name, QStringLiteral("Ann"));
    EXPECT_EQ(w.cust.membershipNo, QStringLiteral("M100"));
    EXPECT_EQ(w.visits, 1);
    EXPECT_FALSE(w.lastVisitText.isEmpty());
    w.ChangeCustomerType(false);
    EXPECT_TRUE(w.cust.name.isEmpty());
    EXPECT_TRUE(w.cust.membershipNo.isEmpty());
    EXPECT_EQ(w.visits, 0);
    EXPECT_TRUE(w.lastVisitText.isEmpty());
    EXPECT_EQ(w.rec.customerId, 0);
    EXPECT_EQ(w.CustId, 0);
}

// The search can bring a member while the non-member option showed: the visits shown are the
// member's, not those of the non-member who has the same number.
TEST_F(WalkinTest, AFoundCustomersVisitsAreItsOwn)
{
    AddBooking(Bk(801).At(QTime(12, 0)).Handle(QStringLiteral("ARRIVED")).Date(now.date().addDays(-3)));
    AddBooking(Bk(802).At(QTime(12, 0)).Handle(QStringLiteral("ARRIVED")).Date(now.date().addDays(-2)));
    WalkinLogic w = NewWalkin();
    ASSERT_FALSE(w.member);
    // The member flag has to be switched before the visits are counted. Counted as a member's, the
    // two arrived bookings above give 2.
    w.FoundCustomer(kMember, true);
    EXPECT_TRUE(w.member);
    EXPECT_EQ(w.visits, 2);
    EXPECT_FALSE(w.lastVisitText.isEmpty());
}

// An empty form is valid, since a party may stay unnamed. A phone number makes a name necessary,
// and the last name alone will do.
TEST_F(WalkinTest, ContactDataWithoutANameIsRefused)
{
    WalkinLogic w = NewWalkin();
    EXPECT_TRUE(w.ValidCustomerInfo());
    w.cust.phone2 = QStringLiteral("555");
    EXPECT_FALSE(w.ValidCustomerInfo());
    EXPECT_TRUE(Shown(4362));
    w.cust.lastName = QStringLiteral("Wu");
    EXPECT_TRUE(w.ValidCustomerInfo());
}

// Once the preselected table is dropped, the chooser starts with empty slots but keeps the party's
// covers and time. It must not close without a table, because a walk-in cannot be seated without
// one.
TEST_F(WalkinTest, TheChooserIsAskedForTheParty)
{
    WalkinLogic w = NewWalkin(kT1, 5);
    w.DropPreselectedTable();
    EXPECT_TRUE(w.tableSelectedText.isEmpty());
    const auto r = w.ChooserRequest();
    EXPECT_EQ(r.AppMode, 2);
    EXPECT_TRUE(r.IsWalkin);
    EXPECT_FALSE(r.AllowNoTables);
    EXPECT_EQ(r.CoversRequired, 5);
    EXPECT_EQ(r.arrTablesIDSelected[0], 0);
    EXPECT_EQ(r.ReservationTime, QDateTime(now.date(), QTime(12, 30)));
}

// ---- a booking on the walk-in screen ----

TEST_F(WalkinTest, AMemberBookingShowsItsSpecialDates)
{
    Exec("INSERT INTO P_SpecialDate (id,SpecialDateDesc) VALUES (5,'Anniversary')");
    AddBooking(Bk(810).At(QTime(13, 0)).Covers(4));
    // A birthday and a special date are set together, to check that the description joins them
    // with a comma: the word for birthday first, then "Anniversary".
    Exec("UPDATE P_Reservation SET isBirthday=-1, SpecialDateId=5, preference='window', duration=75 WHERE booking_id=810");
    // The booking is not late, so the screen keeps its own time of 13:00 instead of the clock's
    // 12:30, and its stored stay of 75 minutes.
    WalkinLogic w = Opened(810, 0, true, false, kMember);
    EXPECT_EQ(w.specialDateDesc, bas_common::GetLangText(4611) + QStringLiteral(",Anniversary"));
    EXPECT_TRUE(w.specialDate);
    EXPECT_EQ(w.cust.membershipNo, QStringLiteral("M100"));
    EXPECT_EQ(w.rec.customerId, kMember);
    EXPECT_EQ(w.walkinTime, QTime(13, 0));
    EXPECT_EQ(w.covers, 4);
    EXPECT_EQ(w.durationMinutes, 75);
    EXPECT_EQ(w.preference, QStringLiteral("window"));
    EXPECT_EQ(w.slots[0], kT1);
    // The party has not arrived yet, so its tables may be changed and it can move to the waiting
    // list; its customer type is fixed.
    EXPECT_TRUE(w.selectTableEnabled);
    EXPECT_TRUE(w.addWaitingEnabled);
    EXPECT_FALSE(w.typeEnabled);
}

// A party already at its table cannot be given others here or be sent to the waiting list, but
// saving stays possible, for a longer stay for instance. The time shown is the seating at 12:10,
// not the present 12:30.
TEST_F(WalkinTest, ARecordedWalkInAndAnArrivedBookingKeepTheirTables)
{
    Seat(820, kT2, QTime(12, 10), 60);
    WalkinLogic w = Opened(820, 2, false);
    EXPECT_EQ(w.cust.name, bas_common::GetLangText(3441));
    EXPECT_EQ(w.walkinTime, QTime(12, 10));
    EXPECT_FALSE(w.selectTableEnabled);
    EXPECT_FALSE(w.addWaitingEnabled);
    EXPECT_TRUE(w.saveEnabled);
    EXPECT_EQ(w.statusAtLoad, QStringLiteral("ARRIVED"));
}

// An arrived walk-in shows the word for nobody in its name field; saving it changes its stay
// and keeps it nobody's: the shared guest row of all walk-ins is not renamed after it.
TEST_F(WalkinTest, SavingAnUnnamedWalkInKeepsItNobodys)
{
    Seat(820, kT2, QTime(12, 10), 60);
    // The COALESCE calls matter: in SQL a NULL joined with || makes the whole text NULL, and a
    // changed name could then go unnoticed.
    const char* guestRow = "SELECT COALESCE(cust_name,'') || '|' || COALESCE(contact_phone1,'') FROM P_NonMbrCustomer WHERE id=1";
    const QString guest = Val(guestRow).toString();
    // The customer id 1 is the shared guest row read above, so a save that wrote customer data
    // would land on it.
    WalkinLogic w = Opened(820, 2, false, false, 1);
    ASSERT_EQ(w.cust.name, bas_common::GetLangText(3441));
    w.SetDuration(120, QStringLiteral("2:00"));
    // A phone is typed as well, to show that this does not reach the shared row either.
    w.cust.phone1 = QStringLiteral("555");
    ASSERT_TRUE(w.SaveWalkin());
    EXPECT_EQ(Val("SELECT duration FROM P_Reservation WHERE booking_id=820").toInt(), 120);
    EXPECT_EQ(Val("SELECT reserveCustomerType FROM P_Reservation WHERE booking_id=820").toInt(), qv::rules::kCustWalkIn);
    EXPECT_EQ(Val(guestRow).toString(), guest);
}

// The check works on the text alone, so it needs no fixture. An empty text passes, which keeps the
// phone optional; dots, commas, letters and brackets are refused.
TEST(PhoneNumbers, DigitsPlusMinusAndBlanksOnly)
{
    for (const char* ok : {"", "91234567", "+852 9123-4567", "0 12"})
        EXPECT_TRUE(qv::waitinglist::IsPhoneNumberText(QString::fromLatin1(ok))) << ok;
    for (const char* bad : {"9123.45", "12a", "1,2", "(02)"})
        EXPECT_FALSE(qv::waitinglist::IsPhoneNumberText(QString::fromLatin1(bad))) << bad;
}

// Neither the covers nor the meal period set a stay: the walk-in takes the site's
// DINEIN_DEFAULT_DURATION, not a figure of its own.
TEST_F(WalkinTest, AWalkinWithoutADurationTakesTheSitesSetting)
{
    // Both sources of a stay are emptied first, the durations by covers and the period's own, so
    // that the site's 95 minutes are the last resort.
    Exec("DELETE FROM P_MealPeriodDuration");
    Exec("UPDATE P_MealPeriodItem SET duration=0");
    qv::g().gDineInDefaultDuration = 95;
    WalkinLogic w = NewWalkin(0, 3);
    EXPECT_EQ(w.durationMinutes, 95);
    // Changing the covers works out the stay again, and that path must end at the same setting.
    w.SetCovers(5);
    EXPECT_EQ(w.durationMinutes, 95);
}

// A late booking opens with the clock's time, 12:30 instead of the booked 12:00, and a stay looked
// up for its 2 covers, 50 minutes. Saving is disabled at first, while the tables may be chosen.
TEST_F(WalkinTest, ALateBookingIsSeatedNowForItsCovers)
{
    Exec("INSERT INTO P_MealPeriodDuration (id,service_item_id,Covers,ExpectedDuration) VALUES (1,?,2,50)", {long{kLunch}});
    AddBooking(Bk(830).At(QTime(12, 0)).Cust(1).Handle(QStringLiteral("NOSHOW")));
    WalkinLogic w = Opened(830, 1, true, true, kNonMember);
    EXPECT_EQ(w.walkinTime, QTime(12, 30));
    EXPECT_EQ(w.durationMinutes, 50);
    EXPECT_FALSE(w.saveEnabled);
    EXPECT_TRUE(w.selectTableEnabled);
    EXPECT_EQ(w.cust.name, QStringLiteral("Bob"));
    // Seated at other tables: the booking's rows are rewritten.
    w.TakeChosenTables({kT5, 0, 0, 0, 0}, QStringLiteral("5"), kMain);
    ASSERT_TRUE(w.SaveWalkin());
    // The old table's row must disappear as the new one is written; otherwise the party would hold
    // both tables.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=830 AND table_id=?", {long{kT5}}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=830 AND table_id=?", {long{kT1}}), 0);
}

// Wednesday's dinner runs to 02:00: a party booked for 23:30 and seated late at 00:10 sits
// down on Thursday, and its booking says so.
TEST_F(WalkinTest, ALatePartySeatedPastMidnightIsSeatedOnTheNewDate)
{
    const QDate wednesday = now.date();
    AddBooking(Bk(860).Date(wednesday).At(QTime(23, 30)).Period(kDinner).Cust(1).Tables({kT1}));
    SetNow(QDateTime(wednesday.addDays(1), QTime(0, 10)));
    // Built by hand because Opened() sets the lunch period.
    WalkinLogic w;
    w.VenueID = kMain;
    w.ServiceItemId = kDinner;
    w.ActionMode = 1;
    w.BookingId = 860;
    w.CustomerType = 1;
    w.CustId = kNonMember;
    w.IsReservation = true;
    w.IsReservePast = true;
    w.Load();
    EXPECT_EQ(w.walkinDate, wednesday.addDays(1));
    // The chooser has to ask for Thursday 00:10 as well, or it would look for free tables on the
    // wrong date.
    EXPECT_EQ(w.ChooserRequest().ReservationTime, QDateTime(wednesday.addDays(1), QTime(0, 10)));
    w.TakeChosenTables({kT5, 0, 0, 0, 0}, QStringLiteral("5"), kMain);
    ASSERT_TRUE(w.SaveWalkin());
    // Date and time are stored in two columns, and both must be rewritten. With the time alone
    // changed, the booking would read Wednesday 00:10, more than 23 hours before the 23:30 it was
    // made for.
    const QDateTime booked = qv::rules::BookingMoment(Val("SELECT calendar_date FROM P_Reservation WHERE booking_id=860"),
                                                      Val("SELECT schedule_time FROM P_Reservation WHERE booking_id=860"));
    EXPECT_EQ(booked, QDateTime(wednesday.addDays(1), QTime(0, 10)));
}

// The walk-in screen shows a booking's party, not its deposit, card, instructions or who took
// it: saving a change of the covers, or seating the late party, keeps all of that as stored.
TEST_F(WalkinTest, SavingABookingKeepsWhatTheScreenDoesNotShow)
{
    // Joins the columns into one text so that a single comparison covers them. One NULL would make
    // the whole text NULL, so a column added here must also get a value in the update below.
    const char* kept = "SELECT DepositAmt || '|' || isCCGuarantee || '|' || CCName || '|' || CCNumber || '|' || CCTypeID || "
                       "'|' || CCExpiry || '|' || Contact_Phone1 || '|' || eMail || '|' || Special_Instruction || '|' || "
                       "SpecialDateId || '|' || AdultNo || '|' || RoomNo || '|' || User_Field1 || '|' || TakenBy || '|' || "
                       "ConfirmBy FROM P_Reservation WHERE booking_id=?";
    const char* referral = "SELECT referral_source_id || '|' || ReferralDesc FROM P_NonMbrCustomer WHERE id=?";
    Exec("INSERT INTO P_SpecialDate (id,SpecialDateDesc) VALUES (5,'Anniversary')");
    Exec("UPDATE P_NonMbrCustomer SET referral_source_id=3, ReferralDesc='Friend' WHERE id=?", {long{kNonMember}});
    struct Case {
        const char* what;
        long booking;
        int custType;
        long custId;
        bool late;
        // Marks a party already seated. The default lets the other cases leave it out.
        bool arrived = false;
    };
    const Case cases[] = {{"a member's booking", 870, 0, kMember, false},
                          {"a non-member's booking", 871, 1, kNonMember, false},
                          {"a late member seated now", 872, 0, kMember, true},
                          {"a member's party at its table", 873, 0, kMember, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        const long table = c.late ? long{kT5} : long{kT1};
        // The clock is at 12:30, so a booking for 12:00 is late and one for 13:30 is still to
        // come.
        Booking b = Bk(c.booking).At(c.late ? QTime(12, 0) : QTime(13, 30)).Cust(c.custType).Tables({table});
        if (c.arrived)
            b.Status(QStringLiteral("ARRIVED")).Handle(QStringLiteral("ARRIVED")).Arrival(QDateTime(now.date(), QTime(12, 0)));
        AddBooking(b);
        // Fills each column that the comparison reads. The card number is stored sealed and
        // compared in that form.
        Exec("UPDATE P_Reservation SET DepositAmt=50.25, isCCGuarantee=-1, CCName='A LEE', CCNumber=?, CCTypeID=2, "
             "CCExpiry='12/29', Contact_Phone1='5551', eMail='a@b.c', Special_Instruction='cake', SpecialDateId=5, "
             "AdultNo=3, RoomNo='12', User_Field1='vip', TakenBy=7, ConfirmBy=8 WHERE booking_id=?",
             {qv::rules::SealCardNumber(QStringLiteral("4111111111111234")), c.booking});
        if (c.late) Exec("UPDATE P_Reservation SET handle_status='NOSHOW' WHERE booking_id=?", {c.booking});
        // Taken after the last set-up write, so a difference found later can only come from the
        // save.
        const QString before = Val(kept, {c.booking}).toString();
        const QString referralBefore = Val(referral, {long{kNonMember}}).toString();
        // An empty text would mean that a column was NULL, and the comparison below would then
        // prove nothing.
        ASSERT_FALSE(before.isEmpty());
        WalkinLogic w = Opened(c.booking, c.custType, !c.arrived, c.late, c.custId);
        w.covers = 3;
        ASSERT_TRUE(w.SaveWalkin());
        // Shows that the save really wrote the row; without this, a save that did nothing would
        // pass the comparisons that follow.
        EXPECT_EQ(Val("SELECT ReservedCovers FROM P_Reservation WHERE booking_id=?", {c.booking}).toInt(), 3);
        EXPECT_EQ(Val(kept, {c.booking}).toString(), before);
        EXPECT_EQ(Val(referral, {long{kNonMember}}).toString(), referralBefore);
    }
}

// Another workstation's change while the walk-in screen shows the booking: cancelled, its
// covers and time changed in the booking form, or the party moved to another table at the
// host stand. Neither saving the screen nor moving the party to the list writes over it.
TEST_F(WalkinTest, ABookingChangedElsewhereIsNotOverwritten)
{
    struct Case {
        const char* what;
        const char* sql; // the other workstation's write, audited as every save is
        // A query for what the other workstation left, with its expected value, to be found
        // unchanged afterwards.
        const char* kept;
        QString keptValue;
    };
    const Case cases[] = {
        {"cancelled", "UPDATE P_Reservation SET handle_status='CANCEL',&s1 WHERE booking_id=840",
         "SELECT ReservedCovers FROM P_Reservation WHERE booking_id=840", QStringLiteral("2")},
        {"booked for four at 13:30",
         "UPDATE P_Reservation SET ReservedCovers=4, schedule_time='1899-12-30 13:30:00',&s1 "
         "WHERE booking_id=840",
         "SELECT ReservedCovers || ' ' || schedule_time FROM P_Reservation WHERE booking_id=840",
         QStringLiteral("4 1899-12-30 13:30:00")},
        {"moved to table 5", "UPDATE P_TableReserved SET table_id=8,&s1 WHERE booking_id=840",
         "SELECT group_concat(table_id) FROM P_TableReserved WHERE booking_id=840", QStringLiteral("8")},
    };
    // The SQL texts above name table 5 by its id, 8. If the fixture's ids change, the test stops
    // here instead of moving the party to some other table.
    ASSERT_EQ(long{kT5}, 8);
    // The same changes are tried on both ways out of the screen, since saving and moving to the
    // list each need the check.
    for (const bool toList : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (toList ? " and the party moved to the list" : " and the screen saved"));
            Exec("DELETE FROM P_TableReserved");
            Exec("DELETE FROM P_Reservation");
            AddBooking(Bk(840).At(QTime(13, 0)).Tables({kT1}));
            WalkinLogic w = Opened(840, 0, true, false, kMember);
            user.shown.clear();
            // The write must come after the screen was opened. It goes through SaveRecord because
            // the &s1 in its text is for that routine to fill in.
            ASSERT_TRUE(
                modDBRtn::SaveRecord(QString::fromLatin1(c.sql), {}, QStringLiteral("test"), QStringLiteral("test")).ok());
            const long tickets = Count("SELECT COUNT(*) FROM P_WaitingList");
            if (toList) {
                // AddWaitinglist returns the new ticket's number; 0 or less means that none was
                // issued.
                EXPECT_LE(w.AddWaitinglist(Confirmed(w)), 0);
                EXPECT_EQ(Count("SELECT COUNT(*) FROM P_WaitingList"), tickets);
            } else {
                // 6 differs from both the stored 2 and the 4 booked elsewhere, so an overwrite
                // would show in the value read below.
                w.covers = 6;
                EXPECT_FALSE(w.SaveWalkin());
            }
            EXPECT_TRUE(Shown(4834));
            EXPECT_EQ(Val(c.kept).toString(), c.keptValue);
        }
    }
}

// ---- to the waiting list ----

TEST_F(WalkinTest, AWalkInWithATypedNameBecomesANamedTicket)
{
    WalkinLogic w = NewWalkin(0, 2);
    w.cust.name = QStringLiteral("Kim");
    w.cust.phone1 = QStringLiteral("9123");
    w.preference = QStringLiteral("quiet");
    // The typed name and the preference pass through the dialog, so this also checks that the
    // preset carries them.
    const TicketRequest d = Confirmed(w);
    const int number = w.AddWaitinglist(d);
    // A party of 2 gets 104 here, while parties of 3 or 4 get numbers from 203 on: the numbers run
    // separately for each queue.
    ASSERT_EQ(number, 104);
    const long id = Count("SELECT id FROM P_WaitingList WHERE QueueSequence=104");
    EXPECT_EQ(Val("SELECT ReserveCustomerType FROM P_WaitingList WHERE id=?", {id}).toInt(), 1);
    EXPECT_EQ(Val("SELECT Cust_Name FROM P_WaitingList WHERE id=?", {id}).toString(), QStringLiteral("Kim"));
    EXPECT_EQ(Val("SELECT Contact_Phone1 FROM P_WaitingList WHERE id=?", {id}).toString(), QStringLiteral("9123"));
    EXPECT_EQ(Val("SELECT Preference FROM P_WaitingList WHERE id=?", {id}).toString(), QStringLiteral("quiet"));
    // The ticket keeps the typed name itself and points to no guest row yet; that row appears when
    // the party is seated.
    EXPECT_TRUE(Val("SELECT nonmember_id FROM P_WaitingList WHERE id=?", {id}).isNothing());

    // Seated from the list, the typed name reaches the booking.
    qv::waitinglist::WaitingListLogic list = Open();
    long booking = 0;
    ASSERT_EQ(list.AssignTableToTicket(id, {kT4}, &booking), qv::waitinglist::AssignResult::Done);
    // The inner join finds a name only if the booking is linked to a guest row, so it checks the
    // link as well as the name.
    EXPECT_EQ(Val("SELECT n.cust_name FROM P_Reservation r JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id "
                  "WHERE r.booking_id=?",
                  {booking})
                  .toString(),
              QStringLiteral("Kim"));
}

// A customer found by the search is fixed: the preset forbids editing the customer's data in the
// dialog, and the ticket stores the member's id with type 0.
TEST_F(WalkinTest, AFoundMemberGoesToTheListLocked)
{
    WalkinLogic w = NewWalkin(0, 4);
    w.member = true;
    w.FoundCustomer(kMember, true);
    const TicketRequest preset = w.WaitingRequestPreset();
    EXPECT_FALSE(preset.allowEditCustInfo);
    EXPECT_EQ(preset.customerType, 0);
    EXPECT_EQ(preset.custId, kMember);
    const int number = w.AddWaitinglist(Confirmed(w));
    ASSERT_EQ(number, 203);
    EXPECT_EQ(Val("SELECT Cust_id FROM P_WaitingList WHERE QueueSequence=203").toInt(), kMember);
    EXPECT_EQ(Val("SELECT ReserveCustomerType FROM P_WaitingList WHERE QueueSequence=203").toInt(), 0);
}

// Moving to the list replaces the booking: it stays as a row marked DELETED, its table rows are
// removed, and exactly one ticket is added. Were the booking left active, the party would hold a
// table and wait for one at once.
TEST_F(WalkinTest, ALateBookingMovedToTheListBecomesOneTicketAndNoBooking)
{
    // An unusual value, so that the ticket's duration can be traced to the meal period.
    Exec("UPDATE P_MealPeriodItem SET duration=80 WHERE Service_Item_Id=?", {long{kLunch}});
    AddBooking(Bk(850).At(QTime(12, 0)).Cust(1).Covers(3).Handle(QStringLiteral("NOSHOW")));
    WalkinLogic w = Opened(850, 1, true, true, kNonMember);
    const long tickets = Count("SELECT COUNT(*) FROM P_WaitingList");
    ASSERT_EQ(w.AddWaitinglist(Confirmed(w)), 203);
    EXPECT_EQ(Handle(850), QStringLiteral("DELETED"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=850"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_WaitingList") - tickets, 1);
    // The meal period's own duration, not the covers' expected one.
    EXPECT_EQ(Val("SELECT duration FROM P_WaitingList WHERE QueueSequence=203").toInt(), 80);
}

// The ticket and the end of the booking belong together. Whatever stops the ticket, the booking
// must not become DELETED and must keep its table row, or the party would be in neither place.
TEST_F(WalkinTest, ATicketNotWrittenLeavesTheBooking)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int covers;
        long text;
    };
    const std::vector<Case> cases{
        {"no queue takes the party", [] {}, 9, 4831},
        {"the ticket's insert fails",
         [this] {
             // Makes the database itself refuse the insert, a failure that the checks made
             // beforehand cannot foresee.
             Exec("CREATE TEMP TRIGGER no_ticket BEFORE INSERT ON P_WaitingList BEGIN SELECT RAISE(ABORT, 'refused'); END");
         },
         2, 4833},
        {"the booking was seated meanwhile",
         [this] { Exec("UPDATE P_Reservation SET handle_status='ARRIVED' WHERE booking_id=860"); }, 2, 4834},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_TableReserved WHERE booking_id=860");
        Exec("DELETE FROM P_Reservation WHERE booking_id=860");
        AddBooking(Bk(860).At(QTime(12, 0)).Cust(1).Handle(QStringLiteral("NOSHOW")));
        WalkinLogic w = Opened(860, 1, true, true, kNonMember);
        w.covers = c.covers;
        // The dialog is confirmed before the case's change is made, so the trouble arises between
        // the host's OK and the write.
        const TicketRequest d = Confirmed(w);
        c.setUp();
        const long tickets = Count("SELECT COUNT(*) FROM P_WaitingList");
        // Earlier messages are cleared so that the expected one must come from this call.
        user.shown.clear();
        EXPECT_LE(w.AddWaitinglist(d), 0);
        EXPECT_TRUE(Shown(c.text));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_WaitingList"), tickets);
        EXPECT_NE(Handle(860), QStringLiteral("DELETED"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=860"), 1);
        // Only the second case creates the trigger, hence IF EXISTS. Left in place, it would
        // refuse the third case's ticket for the wrong reason.
        Exec("DROP TRIGGER IF EXISTS no_ticket");
    }
}

} // namespace
