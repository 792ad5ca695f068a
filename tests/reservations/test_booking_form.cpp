// The booking form's rules: the checks, every save path with an injected failure, the reading
// of each kind of booking, the guest's special date and birthday, the card and the write-backs.
#include "ReservationsFixture.h"
#include "core/Secrets.h"
#include "core/modDBRtn.h"
#include "reservations/MakeReservationLogic.h"
#include "rules/Bookings.h"

#include <functional>

using namespace qv::reservations;
using namespace restest;

namespace {

// Tests the booking form's logic without a window: a test fills a BookingFields, lets
// MakeReservationLogic check or save it, then reads the outcome, the messages told and the
// database rows. Fields() gives a booking that passes the checks, so a test changes just what it
// is about. Logic() builds the form's state, and ChooserAnswers() stands in for the floor plan and
// keeps its requests in asked. BuildTimes comes before ChooseTables in the tests that choose
// tables, while Save also works without it. "Elsewhere" is played by SQL or fixture rows written
// between opening and saving.
class BookingForm : public ReservationsTest {
protected:
    // A complete new booking of the non-member Grace for Monday evening.
    BookingFields Fields() const
    {
        // The date is five days after the fixture's clock, which stands at noon on 15 May 2024, so
        // the past-time check stays silent unless a test moves the date. 19:30 with 90 minutes
        // makes the party end at 21:00, the boundary the clash tests work with.
        BookingFields f;
        f.date = QDate(2024, 5, 20);
        f.timeText = QStringLiteral("07:30 pm");
        f.mealPeriodId = kDinner;
        f.durationText = QStringLiteral("90");
        f.coversText = QStringLiteral("4");
        f.custName = QStringLiteral("Grace");
        f.phone1 = QStringLiteral("555-0199");
        f.referralId = 2;
        f.referralDesc = QStringLiteral("O'Brien's blog");
        f.ccTypeId = 1;
        f.takenBy = qvtest::kManager;
        f.confirmBy = qvtest::kManager;
        return f;
    }
    // Action mode 0 is a new booking and 1 an opened one; customer type 0 is a member and 1 a
    // non-member. The defaults therefore give a new non-member booking, matching Fields().
    std::unique_ptr<MakeReservationLogic> Logic(long actionMode = 0, long bookingId = 0, long custType = 1)
    {
        // The clock goes in as a function returning the fixture's time at the moment of the call,
        // so moving the time after construction still takes effect. It captures the fixture, so
        // the logic must not outlive the test.
        auto l = std::make_unique<MakeReservationLogic>([this] { return now; });
        l->props.actionMode = actionMode;
        l->props.bookingId = bookingId;
        l->props.customerType = custType;
        l->props.venueId = kVenue;
        // The opened row is read here, before a caller can set isResWaiting. A test on a waiting
        // entry must therefore set that flag and call ReadOpened() again, or it works with what
        // was read as an ordinary booking.
        if (actionMode == 1) l->ReadOpened();
        return l;
    }
    // The table chooser answers with these tables and records what it was asked.
    void ChooserAnswers(std::array<long, 5> tables, const QString& names, bool cancel = false)
    {
        // The tables and names are captured by value because the hook runs long after this method
        // has returned. Installing again replaces the answer, so a test can call this once per
        // choice, but asked keeps growing across those calls.
        qv::floorplan::hooks().ChooseTables.Install([this, tables, names, cancel](const menu::TableLayoutRequest& r) {
            asked.push_back(r);
            qv::floorplan::ChooseTablesResult c;
            c.cancelled = cancel;
            // A cancelled answer carries no tables or names, so a test would notice if the form
            // took tables from a choice that was called off.
            if (!cancel) {
                c.tableIds = tables;
                c.tableNames = names;
            }
            return c;
        });
    }
    // The default condition 1=1 holds for each row, so a call without an argument counts the whole
    // table, including bookings a test added for other parties and rows whose status is DELETED.
    long Bookings(const QString& where = QStringLiteral("1=1")) { return Count(QStringLiteral("P_Reservation"), where); }
    std::vector<menu::TableLayoutRequest> asked;
};

// ---------------------------------------------------------------- checks

TEST_F(BookingForm, ChecksInTheirOrderWithTheirMessages)
{
    // text is the number of the message expected, and 0 stands for a booking that passes.
    // phoneMandatory has a default, so the cases that do not depend on the setting can leave it
    // out.
    struct Case {
        const char* name;
        std::function<void(BookingFields&)> change;
        long text; // 0: passes
        FocusField focus;
        bool phoneMandatory = false;
    };
    // Each case alters the complete booking for one rule only, so a wrong message points at that
    // rule. For the expiry, 1325 fails because 13 is no month, 125 has a digit too few, 12/5 has
    // four characters but not four digits, and four blanks count as no expiry at all.
    const Case cases[] = {
        {"complete", [](BookingFields&) {}, 0, FocusField::None},
        {"no meal period", [](BookingFields& f) { f.mealPeriodId = 0; }, 25002, FocusField::MealPeriod},
        {"unreadable time", [](BookingFields& f) { f.timeText = QStringLiteral("pm"); }, 3494, FocusField::Time},
        {"empty duration", [](BookingFields& f) { f.durationText.clear(); }, 25005, FocusField::Duration},
        {"no covers", [](BookingFields& f) { f.coversText.clear(); }, 25007, FocusField::Covers},
        {"covers of nobody", [](BookingFields& f) { f.coversText = QStringLiteral("0"); }, 25007, FocusField::Covers},
        {"covers in words", [](BookingFields& f) { f.coversText = QStringLiteral("four"); }, 25007, FocusField::Covers},
        {"negative covers", [](BookingFields& f) { f.coversText = QStringLiteral("-2"); }, 25007, FocusField::Covers},
        {"outside the meal period", [](BookingFields& f) { f.timeText = QStringLiteral("03:00 pm"); }, 3896, FocusField::Time},
        {"no name", [](BookingFields& f) { f.custName.clear(); }, 4362, FocusField::CustName},
        {"last name alone passes",
         [](BookingFields& f) {
             // The first name is emptied as well, since otherwise the case would pass on "Grace"
             // and prove nothing about the last name.
             f.custName.clear();
             f.lastName = QStringLiteral("Hopper");
         },
         0, FocusField::None},
        {"a minute already past today",
         [](BookingFields& f) {
             // The date moves to the clock's own day and the period to lunch, so that the time
             // lies inside its meal period and the past-time check alone can object. 11:59 is one
             // minute before the clock's 12:00.
             f.date = QDate(2024, 5, 15);
             f.mealPeriodId = kLunch;
             f.timeText = QStringLiteral("11:59 am");
         },
         4199, FocusField::Time},
        {"the clock's own minute passes",
         [](BookingFields& f) {
             // The other side of that boundary: a time equal to the clock's minute is not past
             // yet, so the comparison must be strictly "earlier than now".
             f.date = QDate(2024, 5, 15);
             f.mealPeriodId = kLunch;
             f.timeText = QStringLiteral("12:00 pm");
         },
         0, FocusField::None},
        {"phone mandatory, none", [](BookingFields& f) { f.phone1.clear(); }, 265, FocusField::Phone1, true},
        {"phone mandatory, second only",
         [](BookingFields& f) {
             // Just the second phone is filled, which shows that the mandatory setting asks for
             // either phone and not for the first one in particular.
             f.phone1.clear();
             f.phone2 = QStringLiteral("555-0200");
         },
         0, FocusField::None, true},
        {"expiry 1325", [](BookingFields& f) { f.ccExpiry = QStringLiteral("1325"); }, 25003, FocusField::CCExpiry},
        {"expiry 0199", [](BookingFields& f) { f.ccExpiry = QStringLiteral("0199"); }, 0, FocusField::None},
        {"expiry 12/5", [](BookingFields& f) { f.ccExpiry = QStringLiteral("12/5"); }, 4596, FocusField::CCExpiry},
        {"expiry 125", [](BookingFields& f) { f.ccExpiry = QStringLiteral("125"); }, 4664, FocusField::CCExpiry},
        {"expiry of blanks", [](BookingFields& f) { f.ccExpiry = QStringLiteral("    "); }, 0, FocusField::None},
    };
    for (const auto& c : cases) {
        // Messages pile up in the fixture, so they are emptied for each case; otherwise the count
        // of one below would include those of earlier cases.
        user.shown.clear();
        // The setting is global and is written for each case, also back to false, so a mandatory
        // case does not leak into the one after it.
        qv::g().gPhoneNoNewResvMandatory = c.phoneMandatory;
        BookingFields f = Fields();
        c.change(f);
        // A new logic object per case keeps state from an earlier check out of the next one.
        const CheckResult r = Logic()->ValidateBooking(f, false);
        EXPECT_EQ(r.ok, c.text == 0) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
        if (c.text == 0) {
            EXPECT_TRUE(user.shown.empty()) << c.name;
        } else {
            // This has to be an ASSERT, because the style check below indexes the first message
            // and would read past the end of an empty list.
            ASSERT_EQ(user.shown.size(), 1u) << c.name; // the first failure alone is told
            EXPECT_TRUE(Shown(c.text)) << c.name;
            EXPECT_EQ(user.shown[0].style, qv::vbExclamation) << c.name;
        }
    }
    // The two expiry texts of the card carry the warning title.
    user.shown.clear();
    BookingFields f = Fields();
    f.ccExpiry = QStringLiteral("1325");
    Logic()->ValidateBooking(f, false);
    EXPECT_EQ(user.shown.at(0).title, T(305));
}

TEST_F(BookingForm, PastDateIsRefusedOnlyWhenDateOrTimeChanged)
{
    // The booking lies five days before the clock. Merely opening and saving such a booking must
    // stay possible, so the past-date check has to compare the form with what was opened and not
    // with the clock alone.
    Row r;
    r.id = 50;
    r.date = QStringLiteral("2024-05-10"); // five days ago
    r.time = QStringLiteral("19:30");
    AddBooking(r);
    // CheckPastDate compares against the opened row, so the logic must be in action mode 1 and
    // have read booking 50 before the check means anything.
    auto l = Logic(1, 50);
    ASSERT_TRUE(l->Opened());
    EXPECT_EQ(OpenedTimeText(l->Opened()->scheduleTime), QStringLiteral("07:30 PM"));
    BookingFields f = Fields();
    f.date = QDate(2024, 5, 10);
    f.timeText = QStringLiteral("07:30 PM"); // the list's text of the same time
    EXPECT_TRUE(l->CheckPastDate(f).ok);
    // The date is still the stored one, but 19:30 became 20:00. That change is enough to bring the
    // check into force, and 10 May is then refused as past.
    f.timeText = QStringLiteral("08:00 pm");
    EXPECT_FALSE(l->CheckPastDate(f).ok);
    EXPECT_TRUE(Shown(4554));
    f.timeText = QStringLiteral("07:30 pm");
    // Now the time is back and only the date moved, from 10 to 14 May, which is still before the
    // clock's 15 May. The focus goes to the date box.
    f.date = QDate(2024, 5, 14);
    EXPECT_EQ(l->CheckPastDate(f).focus, FocusField::Date);
}

// ---------------------------------------------------------------- new bookings

TEST_F(BookingForm, NewBookingWithTablesFromTheChooser)
{
    // The form was called from table 3, which is why it sits both in props.tableId and in the
    // first slot. noTables marks that no tables have been chosen in the form yet.
    auto l = Logic();
    l->noTables = true;
    l->props.tableId = 3;
    l->selectedTableIds[0] = 3;
    l->BuildTimes(kDinner, QDate(2024, 5, 20));
    ChooserAnswers({1, 2, 0, 0, 0}, QStringLiteral("T1, T2"));
    const auto out = l->ChooseTables(Fields());
    // ChooseTables returns nothing when the choice was cancelled or not allowed, so the result is
    // asserted before it is read. wrote tells whether the choice also saved: it does for a new
    // booking, while an ordinary opened one waits for Save.
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->wrote);
    EXPECT_EQ(out->outcome, SaveOutcome::Saved);
    EXPECT_FALSE(l->cancelForm);
    // The chooser was asked with the caller's table taken out of the first slot.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arrTablesIDSelected[0], 0);
    EXPECT_EQ(asked[0].AppMode, 2);
    EXPECT_EQ(asked[0].CoversRequired, 4);
    EXPECT_EQ(asked[0].CalendarDate, QDate(2024, 5, 20));
    // The request carries date and time joined: "07:30 pm" on 20 May becomes 19:30 of that day,
    // which the plan can compare with other bookings.
    EXPECT_EQ(asked[0].ReservationTime, QDateTime(QDate(2024, 5, 20), QTime(19, 30)));
    // The number is given out while saving and not returned, so the tests pick up the row just
    // written as the one with the highest number.
    const long id = One(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation")).toInt();
    EXPECT_EQ(Field("P_Reservation", "reservedtables", id).toString(), QStringLiteral("T1, T2"));
    EXPECT_EQ(Field("P_Reservation", "handle_status", id).toString(), QStringLiteral("SET"));
    // The time column holds a full date-time on the base day 1899-12-30, so only its time part
    // counts. The day of the booking is stored in another column.
    EXPECT_EQ(Field("P_Reservation", "schedule_time", id).toString(), QStringLiteral("1899-12-30 19:30:00"));
    // The chooser answered {1, 2, 0, 0, 0}. Zeros mark empty slots and must not become rows, so
    // exactly two table rows belong to the booking.
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=?"), {id}), 2);
    // The new guest's row holds what was typed, the quote stored once.
    const long guest = Field("P_Reservation", "nonmember_id", id).toInt();
    EXPECT_EQ(One(QStringLiteral("SELECT ReferralDesc FROM P_NonMbrCustomer WHERE id=?"), {guest}).toString(),
              QStringLiteral("O'Brien's blog"));
}

// On a Chinese screen the box holds the list's 下午 07:30; the booking is for 19:30 all the same.
TEST_F(BookingForm, TimeChosenFromAChineseListIsBookedAsItsTime)
{
    // The language is switched before the times are built, so the list and the text taken from it
    // are in the same language.
    qv::g().gLangIndex = 1;
    auto l = Logic();
    l->noTables = true;
    l->props.tableId = 3;
    l->selectedTableIds[0] = 3;
    l->BuildTimes(kDinner, QDate(2024, 5, 20));
    ChooserAnswers({1, 0, 0, 0, 0}, QStringLiteral("T1"));
    BookingFields f = Fields();
    // SlotText builds the text the same way the list does, so the test hands over what a user's
    // choice would put in the box.
    f.timeText = SlotText(QTime(19, 30));
    // Makes sure the text really is the Chinese one. If the language switch had no effect, the
    // rest would pass with English text and show nothing.
    EXPECT_EQ(f.timeText, QStringLiteral("下午 07:30"));
    const auto out = l->ChooseTables(f);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->outcome, SaveOutcome::Saved);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].ReservationTime, QDateTime(QDate(2024, 5, 20), QTime(19, 30)));
    const long id = One(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation")).toInt();
    EXPECT_EQ(Field("P_Reservation", "schedule_time", id).toString(), QStringLiteral("1899-12-30 19:30:00"));
}

TEST_F(BookingForm, AfterMidnightTimeChoosesTablesOnThePreviousDaysPlan)
{
    auto l = Logic();
    l->BuildTimes(kDinner, QDate(2024, 3, 25));
    ChooserAnswers({1, 0, 0, 0, 0}, QStringLiteral("T1"), true);
    // The fixture's clock stands in May, which would make 25 March a past date and stop the form
    // before the chooser opens. The clock is set back to 20 March; the logic built above sees this
    // because it asks for the time on each call.
    SetNow(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
    BookingFields f = Fields();
    f.date = QDate(2024, 3, 25);
    // The guest comes at one in the morning of the 25th, but that hour belongs to the dinner that
    // began on the 24th. The plan must therefore be the 24th's, while the form's date remains the
    // 25th.
    f.timeText = QStringLiteral("01:00 am");
    EXPECT_FALSE(l->ChooseTables(f)); // cancelled: nothing written
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].CalendarDate, QDate(2024, 3, 24));
    EXPECT_EQ(Bookings(), 0);
}

TEST_F(BookingForm, NewBookingSavedWithoutTableNamesKeepsTheCallersTable)
{
    auto l = Logic();
    l->noTables = true;
    // The slot alone is filled and the chooser never opens, so there are no table names to store.
    // The name column stays null, yet the table itself must still be reserved through its row.
    l->selectedTableIds[0] = 3;
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Saved);
    const long id = One(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation")).toInt();
    EXPECT_TRUE(Field("P_Reservation", "reservedtables", id).isNull());
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=? AND table_id=3"), {id}), 1);
    // No card: no card type.
    EXPECT_TRUE(Field("P_Reservation", "CCTypeID", id).isNull());
}

TEST_F(BookingForm, SaveAfterAFailedTableSaveNamesTheChosenTables)
{
    auto l = Logic();
    l->noTables = true;
    l->BuildTimes(kDinner, QDate(2024, 5, 20));
    ChooserAnswers({1, 0, 0, 0, 0}, QStringLiteral("T1"));
    // Refuse sets a database trigger that makes this statement fail, named refuse_ with the
    // statement and the table. It stays in force until it is dropped, so a later save that should
    // succeed needs the DROP TRIGGER first.
    Refuse("INSERT", "P_Reservation");
    const auto out = l->ChooseTables(Fields());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->outcome, SaveOutcome::Failed);
    EXPECT_TRUE(Shown(3496));
    // cancelForm tells the caller how the save went: it is true after a failed write and false
    // after a saved one, as the successful tests check.
    EXPECT_TRUE(l->cancelForm);
    Exec(QStringLiteral("DROP TRIGGER refuse_INSERT_P_Reservation"));
    // The Save button now writes the tables' names: the choice ended the no-tables state.
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Saved);
    const long id = One(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation")).toInt();
    EXPECT_EQ(Field("P_Reservation", "reservedtables", id).toString(), QStringLiteral("T1"));
}

// Grace's party on Monday at 19:30 for 90 minutes. The chooser asks about another party's
// booking as a table is clicked; one made at another workstation after that, before the write,
// must not be written over unasked.
TEST_F(BookingForm, ATableBookedElsewhereMeanwhileIsNotWrittenUnasked)
{
    // Writes the other workstation's booking straight into the tables, past the form's logic, so
    // that neither checks nor questions get in the way. The table row is needed too, since a
    // booking without one holds no table.
    auto bookElsewhere = [this](long id, long table, const char* time) {
        Row r;
        r.id = id, r.nonMember = 5, r.time = QString::fromLatin1(time), r.tables = QStringLiteral("T%1").arg(table);
        AddBooking(r);
        AddTableRow(id, table);
    };
    // Counts the rows of a table across all bookings, so a result of two means the table is held
    // twice.
    auto onTable = [this](long table) { return Count(QStringLiteral("P_TableReserved"), QStringLiteral("table_id=?"), {table}); };

    // A new booking saves with its choice: T2 was booked for 20:00 while the chooser was open.
    auto l = Logic();
    l->noTables = true;
    l->BuildTimes(kDinner, QDate(2024, 5, 20));
    // The other booking is made inside the hook, that is, after the form asked for the chooser and
    // before the form writes. The hook captures by reference, which holds because it is called
    // while this test's locals are alive and is replaced further down.
    qv::floorplan::hooks().ChooseTables.Install([&](const menu::TableLayoutRequest&) {
        // Grace's party sits from 19:30 to 21:00, so a booking at 20:00 on T2 falls inside her
        // time, while T1 stays free.
        bookElsewhere(70, 2, "20:00");
        qv::floorplan::ChooseTablesResult c;
        c.cancelled = false;
        c.tableIds = {1, 2, 0, 0, 0};
        c.tableNames = QStringLiteral("T1, T2");
        return c;
    });
    const auto out = l->ChooseTables(Fields());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->outcome, SaveOutcome::Failed);
    EXPECT_TRUE(Shown(25008));
    EXPECT_EQ(Bookings(), 1); // the other party's alone
    // Save asks about T2 as the chooser would: No writes nothing, Yes books it knowingly.
    user.shown.clear();
    // Answers are given before the call that asks, because the question is answered inside Save.
    // The tables from the failed choice are still in the form, so Save needs no new visit to the
    // chooser.
    user.Answer(qv::vbNo);
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Declined);
    EXPECT_TRUE(Shown(3044));
    EXPECT_EQ(Bookings(), 1);
    user.Answer(qv::vbYes);
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Saved);
    // One row is the other party's and one is Grace's: after a Yes the table is deliberately held
    // twice.
    EXPECT_EQ(onTable(2), 2);

    // An opened booking on T1 is given T3 as well; Save comes later, after another workstation
    // booked T3 for 19:00. A booking made meanwhile on T1, which it held, is that one's affair.
    Row r;
    // Booking 900 holds T1 at the same time as the booking saved above, so it already shares its
    // table. That old overlap must not be what stops the first Save below.
    r.id = 900, r.tables = QStringLiteral("T1");
    AddBooking(r);
    AddTableRow(900, 1);
    auto o = Logic(1, 900);
    o->BuildTimes(kDinner, QDate(2024, 5, 20));
    ChooserAnswers({1, 3, 0, 0, 0}, QStringLiteral("T1, T3"));
    const auto chosen = o->ChooseTables(Fields());
    ASSERT_TRUE(chosen);
    // For an opened booking the choice stays in the form until Save. This leaves the gap in which
    // the other workstation can take T3.
    EXPECT_FALSE(chosen->wrote);
    bookElsewhere(901, 3, "19:00");
    user.shown.clear();
    // T3 was free when it was chosen and is taken now, so the save ends without a question and
    // writes nothing. The two checks below confirm it: there is still one table row, and the names
    // still read T1.
    EXPECT_EQ(o->Save(Fields()), SaveOutcome::Failed);
    EXPECT_TRUE(Shown(25008));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=900")), 1);
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 900).toString(), QStringLiteral("T1"));
    // Saved again, every table is asked about: T1 shares its time with the first party, T3 with
    // the one booked meanwhile.
    user.shown.clear();
    // Two answers are lined up because the question comes once per clashing table: T1 and then T3
    // each use up one Yes.
    user.Answer(qv::vbYes);
    user.Answer(qv::vbYes);
    EXPECT_EQ(o->Save(Fields()), SaveOutcome::Saved);
    EXPECT_EQ(ShownCount(3044), 2);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=900 AND table_id=3")), 1);

    // Nothing new on a chosen table: the choice saves without a word.
    auto quiet = Logic();
    quiet->BuildTimes(kDinner, QDate(2024, 5, 20));
    ChooserAnswers({4, 0, 0, 0, 0}, QStringLiteral("T4"));
    // There is another booking on T4 that evening, but it starts at 22:00 and Grace leaves at
    // 21:00. A booking on the same table is no clash unless the times overlap.
    bookElsewhere(902, 4, "22:00");
    user.shown.clear();
    const auto saved = quiet->ChooseTables(Fields());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->outcome, SaveOutcome::Saved);
    EXPECT_TRUE(user.shown.empty());
}

// Two tables kept for Grace's party: T3 shares its time with another party, and while that
// question stands open another workstation books T1, tested before without a clash.
TEST_F(BookingForm, ATableBookedWhileTheSaveAskedIsNotWrittenUnasked)
{
    Row r;
    r.id = 70, r.nonMember = 5, r.time = QStringLiteral("20:00"), r.tables = QStringLiteral("T3");
    AddBooking(r);
    AddTableRow(70, 3);
    auto l = Logic();
    l->BuildTimes(kDinner, QDate(2024, 5, 20));
    // The slots are filled directly, without the chooser, so that Save itself has to test both
    // tables and ask.
    l->selectedTableIds = {1, 3, 0, 0, 0};
    // Only one answer is prepared, for T3. T1 is free when Save starts, so no question about it is
    // expected in this attempt.
    user.Answer(qv::vbYes); // T3
    // The first function runs while the T3 question is open and books T1 at 19:00, running into
    // 19:30. The Yes for T3 must not cover T1, so what was found before the question cannot be
    // relied on after it and the save has to fail.
    const SaveOutcome o = WithWhileAsked(
        [this] {
            Row other;
            other.id = 71, other.nonMember = 5, other.time = QStringLiteral("19:00"), other.tables = QStringLiteral("T1");
            AddBooking(other);
            AddTableRow(71, 1);
        },
        [&] { return l->Save(Fields()); });
    EXPECT_EQ(o, SaveOutcome::Failed);
    EXPECT_TRUE(Shown(25008));
    EXPECT_EQ(Bookings(), 2); // the two other parties' alone
    // Saved again, both tables are asked about.
    user.shown.clear();
    user.Answer(qv::vbYes);
    user.Answer(qv::vbYes);
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Saved);
    EXPECT_EQ(ShownCount(3044), 2);
    // Four rows: one each for the two other parties on T3 and T1, and Grace's own two.
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("table_id IN (1,3)")), 4);
}

TEST_F(BookingForm, FailedNewBookingWritesNothingAndKeepsTheInput)
{
    auto l = Logic();
    // The failure is placed at the table rows, so the booking row and the new guest's row belong
    // to the same save and have to disappear with them. Checking the bookings alone would miss a
    // guest left behind.
    Refuse("INSERT", "P_TableReserved");
    l->selectedTableIds = {1, 0, 0, 0, 0};
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Failed);
    EXPECT_TRUE(Shown(3496));
    EXPECT_EQ(Bookings(), 0);
    EXPECT_EQ(Count(QStringLiteral("P_NonMbrCustomer")), 3); // the anonymous guest and the two of the fixture
    EXPECT_TRUE(l->cancelForm);
}

// ---------------------------------------------------------------- rights

TEST_F(BookingForm, EveryWriteAsksTheBookingRight)
{
    LogInAs(qvtest::kServer, qvtest::gServers); // servers lack MGTMBRRES
    auto l = Logic();
    l->BuildTimes(kDinner, QDate(2024, 5, 20));
    ChooserAnswers({1, 0, 0, 0, 0}, QStringLiteral("T1"));
    // Three ways to write are tried without the right. Save and the waiting list report Failed,
    // while ChooseTables returns nothing because it stops before opening the chooser; each tells
    // message 3582 once, which gives the count of three.
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Failed);
    EXPECT_EQ(l->AddToWaitingList(Fields()), SaveOutcome::Failed);
    EXPECT_FALSE(l->ChooseTables(Fields()));
    EXPECT_TRUE(asked.empty()); // the chooser never opened
    EXPECT_EQ(ShownCount(3582), 3);
    EXPECT_EQ(Bookings(), 0);
    EXPECT_EQ(Count(QStringLiteral("P_ResWaiting")), 0);

    // A manager's login authorises the one save, which names him.
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Saved);
    EXPECT_EQ(One(QStringLiteral("SELECT LastUpdatedBy FROM P_Reservation")).toInt(), qvtest::kManager);
    EXPECT_EQ(qv::g().gLoginEmployeeId, qvtest::kServer);
}

// ---------------------------------------------------------------- opened bookings

TEST_F(BookingForm, SavingAnOpenedBookingKeepsWhatTheFormDoesNotShow)
{
    Row r;
    r.id = 60;
    r.status = QStringLiteral("NOSHOW");
    AddBooking(r);
    // These two columns are set by SQL because the form has no say over them here; a save that
    // wrote its own empty or default values would wipe them out.
    Exec(QStringLiteral("UPDATE P_Reservation SET Special_Instruction='Birthday cake at nine', ConfirmBy=3 WHERE booking_id=60"));
    AddTableRow(60, 1);
    auto l = Logic(1, 60);
    ASSERT_TRUE(l->Opened());
    // Forgetting the guest must not cut the booking loose. The new name is then written to the
    // guest the booking already has, instead of creating a second guest called Grace H.
    l->ForgetGuest(); // the name box was left
    BookingFields f = Fields();
    f.custName = QStringLiteral("Grace H.");
    f.coversText = QStringLiteral("3");
    f.confirmBy = qvtest::kAdmin; // the hidden list holds someone: an unconfirmed booking names nobody new
    EXPECT_EQ(l->Save(f), SaveOutcome::Saved);
    // Saving also brings a NOSHOW booking back to SET, since it is being planned again.
    EXPECT_EQ(Field("P_Reservation", "handle_status", 60).toString(), QStringLiteral("SET"));
    EXPECT_EQ(Field("P_Reservation", "ReservedCovers", 60).toInt(), 3);
    EXPECT_EQ(Field("P_Reservation", "Special_Instruction", 60).toString(), QStringLiteral("Birthday cake at nine"));
    EXPECT_EQ(Field("P_Reservation", "ConfirmBy", 60).toInt(), 3);
    // The booking stays with its guest, whose row took the new name.
    EXPECT_EQ(Field("P_Reservation", "nonmember_id", 60).toInt(), kGuest);
    EXPECT_EQ(One(QStringLiteral("SELECT cust_name FROM P_NonMbrCustomer WHERE id=?"), {kGuest}).toString(),
              QStringLiteral("Grace H."));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=60")), 1);
}

TEST_F(BookingForm, MoreThanFiveTablesStayUntilTablesAreChosenAgain)
{
    Row r;
    r.id = 61;
    // The form has five table slots, and this booking has six tables. Writing back the slots would
    // silently drop T11, so Save may touch the table rows only after a new choice.
    r.tables = QStringLiteral("T1, T2, T3, T4, T5, T11");
    AddBooking(r);
    for (long t : {1, 2, 3, 4, 5, 11}) AddTableRow(61, t);
    auto l = Logic(1, 61);
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Saved);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=61")), 6);
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 61).toString(), QStringLiteral("T1, T2, T3, T4, T5, T11"));

    // A new choice on the opened booking is written by Save, rewriting the rows.
    auto again = Logic(1, 61);
    again->BuildTimes(kDinner, QDate(2024, 5, 20));
    ChooserAnswers({2, 0, 0, 0, 0}, QStringLiteral("T2"));
    const auto out = again->ChooseTables(Fields());
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->wrote);
    // Choosing alone has changed nothing yet: the six old rows remain until Save replaces them
    // with the single T2.
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=61")), 6);
    EXPECT_EQ(again->Save(Fields()), SaveOutcome::Saved);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=61")), 1);
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 61).toString(), QStringLiteral("T2"));
}

TEST_F(BookingForm, ChangedOrRemovedElsewhereSinceOpenedWritesNothing)
{
    Row r;
    r.id = 62;
    AddBooking(r);
    // elsewhere is the statement run between opening and saving. Only the first case moves
    // LastUpdated; the others change the status, the row's existence or its table, so comparing
    // the time stamp alone would not catch them.
    struct Case {
        const char* name;
        const char* elsewhere;
        long text;
    } cases[] = {
        {"flagged meanwhile", "UPDATE P_Reservation SET MarkFlag=2, LastUpdated='2024-05-15 11:59:59' WHERE booking_id=62",
         25001},
        {"cancelled meanwhile", "UPDATE P_Reservation SET handle_status='CANCEL' WHERE booking_id=62", 25001},
        {"deleted meanwhile", "DELETE FROM P_Reservation WHERE booking_id=62", 25006},
        // The floor plan moves an arrived party to another table without touching the booking's
        // row: saving the tables read at opening would take the party off the table it sits at.
        {"party moved to another table meanwhile",
         "UPDATE P_TableReserved SET table_id=2, ReserveStatus='SEATED' WHERE booking_id=62", 25001},
    };
    for (const auto& c : cases) {
        // Each case leaves the booking altered or gone, so both tables are cleared and rebuilt
        // before the next one starts from the same state.
        Exec(QStringLiteral("DELETE FROM P_Reservation WHERE booking_id=62"));
        Exec(QStringLiteral("DELETE FROM P_TableReserved WHERE booking_id=62"));
        AddBooking(r);
        AddTableRow(62, 1, "ARRIVED");
        auto l = Logic(1, 62);
        // The order matters: the logic above has already read the booking, so this change is one
        // the form does not know about.
        Exec(QString::fromLatin1(c.elsewhere));
        user.shown.clear();
        BookingFields f = Fields();
        // Nine covers serve as a marker. No other row has that number, so a count of zero
        // afterwards proves that nothing of the form was written.
        f.coversText = QStringLiteral("9");
        EXPECT_EQ(l->Save(f), SaveOutcome::Changed) << c.name;
        EXPECT_TRUE(Shown(c.text)) << c.name;
        EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("ReservedCovers=9")), 0) << c.name;
        // The party stays where it was put.
        EXPECT_EQ(
            Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=62 AND ReserveStatus IN ('ARRIVED','SEATED')")),
            1)
            << c.name;
        // Read again, the next save goes through.
        if (c.text == 25001) {
            l->ReadOpened();
            EXPECT_EQ(l->Save(f), SaveOutcome::Saved) << c.name;
        }
    }
}

TEST_F(BookingForm, GuestChangedElsewhereSinceOpenedIsNotWrittenOver)
{
    Row r;
    r.id = 65;
    AddBooking(r);
    auto entryForm = Logic();
    ASSERT_EQ(entryForm->AddToWaitingList(Fields()), SaveOutcome::Saved);
    const long entry = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();
    // The entry was saved without a chosen guest and so has a guest row of its own, other than the
    // fixture's kGuest. The second case must change that row, or the save would have nothing to
    // object to.
    const long entryGuest = One(QStringLiteral("SELECT nonmember_id FROM P_ResWaiting")).toInt();
    struct Case {
        const char* name;
        long bookingId;
        long guest;
        bool waiting;
    } cases[] = {{"booking", 65, kGuest, false}, {"future waiting entry", entry, entryGuest, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = Logic(1, c.bookingId);
        // Logic() has already read with the flag unset, so the flag is set and the row read again;
        // this also works for the plain booking, where it is merely a second read.
        l->props.isResWaiting = c.waiting;
        l->ReadOpened();
        ASSERT_TRUE(l->Opened());
        // Only the guest's row changes here, while the booking or entry stays as it was. Save
        // writes the guest along with the booking, so it must also notice a newer guest and not
        // put the old phone number back.
        Exec(QStringLiteral("UPDATE P_NonMbrCustomer SET contact_phone1='555-0777', LastUpdated='2024-05-15 11:59:59', "
                            "LastUpdatedBy=3 WHERE id=?"),
             {c.guest});
        user.shown.clear();
        BookingFields f = Fields();
        f.coversText = QStringLiteral("9");
        EXPECT_EQ(l->Save(f), SaveOutcome::Changed);
        EXPECT_TRUE(Shown(25001));
        EXPECT_EQ(One(QStringLiteral("SELECT contact_phone1 FROM P_NonMbrCustomer WHERE id=?"), {c.guest}).toString(),
                  QStringLiteral("555-0777"));
        // Read again, the guest as it now stands is saved with the booking.
        l->ReadOpened();
        f.phone1 = QStringLiteral("555-0778");
        EXPECT_EQ(l->Save(f), SaveOutcome::Saved);
        EXPECT_EQ(One(QStringLiteral("SELECT contact_phone1 FROM P_NonMbrCustomer WHERE id=?"), {c.guest}).toString(),
                  QStringLiteral("555-0778"));
    }
    // The form's own contact button is no change made elsewhere.
    auto l = Logic(1, 65);
    BookingFields f = Fields();
    f.phone1 = QStringLiteral("555-0779");
    // This writes the same guest row that Save later compares. The form has to take over the new
    // state after its own write, or the save below would be refused as a change made elsewhere.
    ASSERT_TRUE(l->UpdateContact(f));
    f.coversText = QStringLiteral("3");
    EXPECT_EQ(l->Save(f), SaveOutcome::Saved);
    EXPECT_EQ(Field("P_Reservation", "ReservedCovers", 65).toInt(), 3);
}

TEST_F(BookingForm, GuestMadeAMemberElsewhereSinceOpenedStaysWithTheMember)
{
    Row r;
    r.id = 66;
    AddBooking(r);
    auto entryForm = Logic();
    ASSERT_EQ(entryForm->AddToWaitingList(Fields()), SaveOutcome::Saved);
    const long entry = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();
    struct Case {
        const char* table;
        long bookingId;
        bool waiting;
    } cases[] = {{"P_Reservation", 66, false}, {"P_ResWaiting", entry, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        auto l = Logic(1, c.bookingId);
        l->props.isResWaiting = c.waiting;
        l->ReadOpened();
        ASSERT_TRUE(l->Opened());
        // The guest's card is moved to the members at another workstation: its bookings and
        // entries name the member from then on, and no stamp of theirs changes.
        Exec(QStringLiteral("UPDATE ") + QString::fromLatin1(c.table) +
                 QStringLiteral(" SET reserveCustomerType=0, nonmember_id=NULL, cust_id=? WHERE booking_id=?"),
             {kMember, c.bookingId});
        user.shown.clear();
        BookingFields f = Fields();
        f.coversText = QStringLiteral("9");
        // Writing now would put the non-member back in place of the member. The checks below make
        // sure the row still names the member and customer type 0.
        EXPECT_EQ(l->Save(f), SaveOutcome::Changed);
        EXPECT_TRUE(Shown(25001));
        EXPECT_EQ(
            One(QStringLiteral("SELECT cust_id FROM ") + QString::fromLatin1(c.table) + QStringLiteral(" WHERE booking_id=?"),
                {c.bookingId})
                .toInt(),
            kMember);
        EXPECT_EQ(One(QStringLiteral("SELECT reserveCustomerType FROM ") + QString::fromLatin1(c.table) +
                          QStringLiteral(" WHERE booking_id=?"),
                      {c.bookingId})
                      .toInt(),
                  0);
        // Read again, the booking is saved as the member's (whose booking of that evening the
        // entry is then asked about, and kept).
        l->ReadOpened();
        // The answer is prepared for the entry only, because the question is not expected for the
        // booking. A member already has booking 66 on that evening from the first pass of the
        // loop.
        if (c.waiting) user.Answer(qv::vbYes);
        EXPECT_EQ(l->Save(f), SaveOutcome::Saved);
        EXPECT_EQ(
            One(QStringLiteral("SELECT cust_id FROM ") + QString::fromLatin1(c.table) + QStringLiteral(" WHERE booking_id=?"),
                {c.bookingId})
                .toInt(),
            kMember);
        EXPECT_EQ(One(QStringLiteral("SELECT reserveCustomerType FROM ") + QString::fromLatin1(c.table) +
                          QStringLiteral(" WHERE booking_id=?"),
                      {c.bookingId})
                      .toInt(),
                  0);
    }
}

TEST_F(BookingForm, OpenedBookingMovedOntoAnotherBookingsTableAsksFirst)
{
    Row mine;
    mine.id = 70;
    AddBooking(mine); // 7:30 pm for 90 minutes at T1
    AddTableRow(70, 1);
    Row other;
    other.id = 71;
    other.time = QStringLiteral("21:00");
    other.nonMember = 99; // another party
    AddBooking(other);    // T1 again from 9 pm: the two only touch
    AddTableRow(71, 1);
    // Booking 70 runs from 19:30 to 21:00 and the other starts at 21:00, so touching is no clash.
    // Moved to 20:00 it would end at 21:30, and with 120 minutes from 19:30 also at 21:30, each
    // time half an hour into the other party.
    struct Case {
        const char* name;
        const char* time;
        const char* duration;
        int answer; // 0: no question is asked
        SaveOutcome outcome;
        const char* storedTime;
        // The table chooser was opened at the new time first and left T1 as it stood: the plan
        // asks only about a table clicked.
        bool chooserFirst = false;
    } cases[] = {
        {"left at its time", "07:30 pm", "90", 0, SaveOutcome::Saved, "19:30"},
        {"moved onto the other party, refused", "08:00 pm", "90", qv::vbNo, SaveOutcome::Declined, "19:30"},
        {"stay lengthened onto it, refused", "07:30 pm", "120", qv::vbNo, SaveOutcome::Declined, "19:30"},
        {"moved onto the other party, taken", "08:00 pm", "90", qv::vbYes, SaveOutcome::Saved, "20:00"},
        {"moved, its table kept on the plan, refused", "08:00 pm", "90", qv::vbNo, SaveOutcome::Declined, "19:30", true},
        {"moved, its table kept on the plan, taken", "08:00 pm", "90", qv::vbYes, SaveOutcome::Saved, "20:00", true},
    };
    ChooserAnswers({1, 0, 0, 0, 0}, QStringLiteral("T1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that was taken leaves the booking at 20:00, so the time and duration are put back
        // before the next one opens it.
        Exec(QStringLiteral("UPDATE P_Reservation SET schedule_time='1899-12-30 19:30:00', duration=90 WHERE booking_id=70"));
        auto l = Logic(1, 70);
        user.shown.clear();
        BookingFields f = Fields();
        f.timeText = QString::fromLatin1(c.time);
        f.durationText = QString::fromLatin1(c.duration);
        // Here the chooser returns the table the booking already has. That must not count as the
        // user's consent to the clash, so the Save below still has to ask.
        if (c.chooserFirst) {
            l->BuildTimes(kDinner, f.date);
            const auto chosen = l->ChooseTables(f);
            ASSERT_TRUE(chosen);
            EXPECT_FALSE(chosen->wrote);
        }
        if (c.answer) user.Answer(c.answer);
        EXPECT_EQ(l->Save(f), c.outcome);
        // Compares the question with the case in both directions: it must appear where an answer
        // is expected and must stay away where the booking keeps its time.
        EXPECT_EQ(Shown(3044), c.answer != 0);
        // A declined save has to leave 19:30 in the row, which shows that the question comes
        // before the write takes effect.
        EXPECT_EQ(Field("P_Reservation", "schedule_time", 70).toString(),
                  QStringLiteral("1899-12-30 ") + QString::fromLatin1(c.storedTime) + QStringLiteral(":00"));
    }
}

TEST_F(BookingForm, FailedUpdateRollsBack)
{
    Row r;
    r.id = 63;
    AddBooking(r);
    AddTableRow(63, 1);
    auto l = Logic(1, 63);
    // The choice is set by hand, including tablesChosen. Without that flag Save would leave the
    // table rows alone, and the refused insert would never be reached.
    l->selectedTableIds = {2, 0, 0, 0, 0};
    l->tablesChosen = true;
    Refuse("INSERT", "P_TableReserved");
    BookingFields f = Fields();
    f.coversText = QStringLiteral("6");
    EXPECT_EQ(l->Save(f), SaveOutcome::Failed);
    EXPECT_TRUE(Shown(3497));
    EXPECT_EQ(Field("P_Reservation", "ReservedCovers", 63).toInt(), 2);
    // Rewriting the tables takes the old row away before the new one goes in. The row for table 1
    // must be back after the failure, or the booking would be left without a table.
    EXPECT_EQ(One(QStringLiteral("SELECT table_id FROM P_TableReserved WHERE booking_id=63")).toInt(), 1);
}

TEST_F(BookingForm, ReReservingAPastBookingSavesWithTheChosenTables)
{
    Row r;
    r.id = 64;
    r.date = QStringLiteral("2024-05-15");
    // At 11:00 this booking is one hour before the clock's noon and therefore past. It can only be
    // saved at a time that is not past, which is why the form's time moves to 12:00.
    r.time = QStringLiteral("11:00");
    r.period = kLunch;
    r.status = QStringLiteral("NOSHOW");
    AddBooking(r);
    auto l = Logic(1, 64);
    // Unlike an ordinary opened booking, one reserved again saves together with the table choice.
    // That is why wrote is expected to be true below although the action mode is 1.
    l->props.isReservePast = true;
    l->BuildTimes(kLunch, QDate(2024, 5, 15));
    ChooserAnswers({11, 0, 0, 0, 0}, QStringLiteral("T11"));
    BookingFields f = Fields();
    f.date = QDate(2024, 5, 15);
    f.mealPeriodId = kLunch;
    f.timeText = QStringLiteral("12:00 pm"); // the clock's minute
    const auto out = l->ChooseTables(f);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->wrote);
    EXPECT_EQ(out->outcome, SaveOutcome::Saved);
    EXPECT_EQ(Field("P_Reservation", "handle_status", 64).toString(), QStringLiteral("SET"));
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 64).toString(), QStringLiteral("T11"));
    EXPECT_EQ(Field("P_Reservation", "schedule_time", 64).toString(), QStringLiteral("1899-12-30 12:00:00"));
}

// ---------------------------------------------------------------- future waiting list

TEST_F(BookingForm, NewWaitingEntryWithItsTicket)
{
    auto l = Logic();
    EXPECT_EQ(l->AddToWaitingList(Fields()), SaveOutcome::Saved);
    EXPECT_FALSE(l->cancelForm);
    const long id = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();
    ASSERT_GT(id, 0);
    // A waiting entry consists of two rows: the entry itself in P_ResWaiting and its ticket in
    // P_WaitingList, joined by Booking_Id. Both have to be written for the entry to be complete.
    qv::Recordset t = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_WaitingList WHERE Booking_Id=?"), {id});
    ASSERT_FALSE(t.eof());
    EXPECT_EQ(t["QueueSequence"].toInt(), 200); // four covers: the medium band's first ticket
    // The ticket keeps date and time apart: AccountDate is the day at midnight, and ArrivalTime is
    // the time on the base day 1899-12-30.
    EXPECT_EQ(t["AccountDate"].toString(), QStringLiteral("2024-05-20 00:00:00"));
    EXPECT_EQ(t["ArrivalTime"].toString(), QStringLiteral("1899-12-30 19:30:00"));
    EXPECT_EQ(t["duration"].toInt(), 90);
    EXPECT_EQ(t["isWalkin"].toInt(), 0);
    EXPECT_EQ(t["ReserveCustomerType"].toInt(), 1);
    // The ticket points at the guest row written with the entry.
    EXPECT_EQ(t["nonmember_id"].toInt(), Field("P_ResWaiting", "nonmember_id", id).toInt());
}

TEST_F(BookingForm, FailedTicketWritesNoEntry)
{
    // The ticket's insert is the one that fails, so the entry written with it has to be rolled
    // back as well. An entry without a ticket must not remain.
    Refuse("INSERT", "P_WaitingList");
    auto l = Logic();
    EXPECT_EQ(l->AddToWaitingList(Fields()), SaveOutcome::Failed);
    EXPECT_TRUE(Shown(3496));
    EXPECT_EQ(Count(QStringLiteral("P_ResWaiting")), 0);
    EXPECT_TRUE(l->cancelForm);
}

TEST_F(BookingForm, OpenedWaitingEntryUpdatedOrMadeABooking)
{
    auto first = Logic();
    ASSERT_EQ(first->AddToWaitingList(Fields()), SaveOutcome::Saved);
    const long entry = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();

    // Without tables: the entry is updated.
    auto l = Logic(1, entry);
    // The entry's number is looked up in P_ResWaiting only when this flag is set, so it has to be
    // there before the second read.
    l->props.isResWaiting = true;
    l->ReadOpened();
    ASSERT_TRUE(l->Opened());
    BookingFields f = Fields();
    f.preference = QStringLiteral("Terrace");
    EXPECT_EQ(l->Save(f), SaveOutcome::Saved);
    EXPECT_EQ(Field("P_ResWaiting", "preference", entry).toString(), QStringLiteral("Terrace"));

    // A failed booking insert leaves the entry as it was.
    auto fail = Logic(1, entry);
    fail->props.isResWaiting = true;
    fail->ReadOpened();
    fail->BuildTimes(kDinner, QDate(2024, 5, 20));
    ChooserAnswers({2, 0, 0, 0, 0}, QStringLiteral("T2"));
    // The insert of the table rows is refused, which fails the new booking. The entry and its
    // ticket may go only with a booking that was written, so all of it must stand as before.
    Refuse("INSERT", "P_TableReserved");
    const auto failed = fail->ChooseTables(f);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->outcome, SaveOutcome::Failed);
    EXPECT_EQ(Field("P_ResWaiting", "handle_status", entry).toString(), QStringLiteral("SET"));
    EXPECT_EQ(Count(QStringLiteral("P_WaitingList"), QStringLiteral("Booking_Id=?"), {entry}), 1);
    EXPECT_EQ(Bookings(), 0);
    Exec(QStringLiteral("DROP TRIGGER refuse_INSERT_P_TableReserved"));

    // Tables chosen: the booking is written, then the entry removed.
    auto book = Logic(1, entry);
    book->props.isResWaiting = true;
    book->ReadOpened();
    book->BuildTimes(kDinner, QDate(2024, 5, 20));
    // The chooser's answer from the failed attempt is still installed, so this choice returns T2
    // again, now without the trigger in the way.
    const auto out = book->ChooseTables(f);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->outcome, SaveOutcome::Saved);
    // The entry's row is kept with the status DELETED, while its ticket is really removed.
    // Counting the rows of P_ResWaiting would therefore not show that the entry is done.
    EXPECT_EQ(Field("P_ResWaiting", "handle_status", entry).toString(), QStringLiteral("DELETED"));
    EXPECT_EQ(Count(QStringLiteral("P_WaitingList"), QStringLiteral("Booking_Id=?"), {entry}), 0);
    const long booking = One(QStringLiteral("SELECT booking_id FROM P_Reservation")).toInt();
    EXPECT_EQ(Field("P_Reservation", "reservedtables", booking).toString(), QStringLiteral("T2"));
    EXPECT_EQ(Field("P_Reservation", "preference", booking).toString(), QStringLiteral("Terrace"));
}

// A waiting entry's table choice that failed because another workstation booked one of the
// tables meanwhile leaves the tables in the form: Save then books them as the entry's, and must
// ask about that clash as the chooser would, even with a booking of the entry's own number.
TEST_F(BookingForm, WaitingEntrySavedOnATableBookedMeanwhileAsksFirst)
{
    auto first = Logic();
    ASSERT_EQ(first->AddToWaitingList(Fields()), SaveOutcome::Saved);
    const long entry = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();
    auto onTable = [this] { return Count(QStringLiteral("P_TableReserved"), QStringLiteral("table_id=2")); };

    auto l = Logic(1, entry);
    l->props.isResWaiting = true;
    l->ReadOpened();
    ASSERT_TRUE(l->Opened());
    l->BuildTimes(kDinner, QDate(2024, 5, 20));
    qv::floorplan::hooks().ChooseTables.Install([&](const menu::TableLayoutRequest&) {
        Row r;
        // The other party's booking gets the entry's own number on purpose. Entries and bookings
        // are numbered separately, so a clash test that passed over "its own number" would miss
        // this booking.
        r.id = entry, r.nonMember = 5, r.time = QStringLiteral("20:00"), r.tables = QStringLiteral("T2");
        AddBooking(r);
        AddTableRow(entry, 2);
        qv::floorplan::ChooseTablesResult c;
        c.cancelled = false;
        c.tableIds = {2, 0, 0, 0, 0};
        c.tableNames = QStringLiteral("T2");
        return c;
    });
    const auto out = l->ChooseTables(Fields());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->outcome, SaveOutcome::Failed);
    EXPECT_TRUE(Shown(25008));
    // One row belongs to the other party. This is asserted because the counts after No and Yes are
    // measured against it.
    ASSERT_EQ(onTable(), 1);

    user.shown.clear();
    user.Answer(qv::vbNo);
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Declined);
    EXPECT_TRUE(Shown(3044));
    EXPECT_EQ(onTable(), 1);
    EXPECT_EQ(Bookings(), 1);
    // After a No the entry has to remain open, since no booking took its place.
    EXPECT_EQ(Field("P_ResWaiting", "handle_status", entry).toString(), QStringLiteral("SET"));
    user.Answer(qv::vbYes);
    EXPECT_EQ(l->Save(Fields()), SaveOutcome::Saved);
    EXPECT_EQ(onTable(), 2);
    EXPECT_EQ(Field("P_ResWaiting", "handle_status", entry).toString(), QStringLiteral("DELETED"));
}

TEST_F(BookingForm, TableChoiceOfAWaitingEntryTestsEveryBookingForClashes)
{
    // A waiting entry and another party's booking that happen to share their number.
    auto first = Logic();
    ASSERT_EQ(first->AddToWaitingList(Fields()), SaveOutcome::Saved);
    const long entry = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();
    auto other = Logic();
    other->selectedTableIds = {2, 0, 0, 0, 0};
    ASSERT_EQ(other->Save(Fields()), SaveOutcome::Saved);
    const long booking = One(QStringLiteral("SELECT booking_id FROM P_Reservation")).toInt();
    // The whole test rests on the two numbers being equal, so it stops here if they are not. With
    // different numbers a wrongly exempted booking would go unnoticed.
    ASSERT_EQ(booking, entry);

    ChooserAnswers({2, 0, 0, 0, 0}, QStringLiteral("T2"));
    struct Case {
        const char* name;
        bool waiting;
        long exempt; // the booking whose tables the chooser may pass over as the party's own
    };
    // A waiting entry has no booking of its own, so 0 must be passed and no booking is left out of
    // the clash test. An opened booking passes its own number, or it would clash with itself on
    // its own table.
    const Case cases[] = {{"waiting entry", true, 0}, {"opened booking", false, booking}};
    for (const auto& c : cases) {
        asked.clear();
        auto l = Logic(1, entry);
        l->props.isResWaiting = c.waiting;
        l->ReadOpened();
        ASSERT_TRUE(l->Opened()) << c.name;
        l->BuildTimes(kDinner, QDate(2024, 5, 20));
        // The result is left aside on purpose: only the request that reached the chooser is
        // checked.
        l->ChooseTables(Fields());
        ASSERT_EQ(asked.size(), 1u) << c.name;
        EXPECT_EQ(asked[0].BookingId, c.exempt) << c.name;
    }
}

TEST_F(BookingForm, FailedWaitingEntryUpdateRollsBack)
{
    auto first = Logic();
    ASSERT_EQ(first->AddToWaitingList(Fields()), SaveOutcome::Saved);
    const long entry = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();
    auto l = Logic(1, entry);
    l->props.isResWaiting = true;
    l->ReadOpened();
    // The update of the ticket fails while the entry's own row is changed in the same save, so the
    // new preference has to be taken back too.
    Refuse("UPDATE", "P_WaitingList");
    BookingFields f = Fields();
    f.preference = QStringLiteral("Terrace");
    EXPECT_EQ(l->Save(f), SaveOutcome::Failed);
    EXPECT_TRUE(Shown(3497));
    // No preference was ever stored, and QString() compares equal to an empty text as well as to a
    // null one, so either form in the column passes.
    EXPECT_EQ(Field("P_ResWaiting", "preference", entry).toString(), QString());
}

TEST_F(BookingForm, BookingMovedToTheWaitingListInOneStep)
{
    Row r;
    r.id = 70;
    AddBooking(r);
    AddTableRow(70, 1);
    {
        auto l = Logic(1, 70);
        // Moving a booking means writing an entry and a ticket and giving up the booking with its
        // table. The ticket fails here, so the party must not lose its table without having gained
        // a place on the list.
        Refuse("INSERT", "P_WaitingList");
        EXPECT_EQ(l->AddToWaitingList(Fields()), SaveOutcome::Failed);
        // Nothing happened: the booking still holds its table.
        EXPECT_EQ(Field("P_Reservation", "handle_status", 70).toString(), QStringLiteral("SET"));
        EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=70")), 1);
        EXPECT_EQ(Count(QStringLiteral("P_ResWaiting")), 0);
        // The form must still regard itself as working on the opened booking; in action mode 0 a
        // later Save would create a second one.
        EXPECT_EQ(l->props.actionMode, 1);
        Exec(QStringLiteral("DROP TRIGGER refuse_INSERT_P_WaitingList"));
    }
    {
        // A party of no size is not moved: the booking stays as it was.
        auto l = Logic(1, 70);
        BookingFields f = Fields();
        // The booking being moved has covers in its row, but the form's empty box decides. The
        // check runs before anything is given up.
        f.coversText.clear();
        user.shown.clear();
        EXPECT_EQ(l->AddToWaitingList(f), SaveOutcome::Failed);
        EXPECT_TRUE(Shown(25007));
        EXPECT_EQ(Field("P_Reservation", "handle_status", 70).toString(), QStringLiteral("SET"));
        EXPECT_EQ(Count(QStringLiteral("P_ResWaiting")), 0);
    }
    auto l = Logic(1, 70);
    EXPECT_EQ(l->AddToWaitingList(Fields()), SaveOutcome::Saved);
    // The booking's row stays with the status DELETED, but its table row is removed, which frees
    // the table for others.
    EXPECT_EQ(Field("P_Reservation", "handle_status", 70).toString(), QStringLiteral("DELETED"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=70")), 0);
    const long entry = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();
    // The entry is the booking's guest's, with its ticket.
    EXPECT_EQ(Field("P_ResWaiting", "nonmember_id", entry).toInt(), kGuest);
    EXPECT_EQ(Count(QStringLiteral("P_WaitingList"), QStringLiteral("Booking_Id=?"), {entry}), 1);
    // The opened booking is gone, so the form goes back to action mode 0 and no longer points at
    // it.
    EXPECT_EQ(l->props.actionMode, 0);
}

// ---------------------------------------------------------------- reading

TEST_F(BookingForm, ReadsEachKindOfBooking)
{
    Row member;
    member.id = 80;
    member.type = 0;
    member.cust = kMember;
    member.tables = QStringLiteral("T1, T2");
    AddBooking(member);
    AddTableRow(80, 1);
    AddTableRow(80, 2);
    // The card is stored sealed, as the program itself would keep it, so that the masked display
    // below has a number it can open.
    Exec(QStringLiteral("UPDATE P_Reservation SET CCNumber=?, MarkFlag=2, FlagBy=1, FlagDate='2024-05-14 09:05:00' "
                        "WHERE booking_id=80"),
         {qv::rules::SealCardNumber(QStringLiteral("5500000000000004"))});
    Row cancelled;
    cancelled.id = 81;
    cancelled.status = QStringLiteral("CANCEL");
    AddBooking(cancelled);
    Exec(
        QStringLiteral("UPDATE P_Reservation SET CancelBy=3, cancel_date='2024-05-12 18:00:00', MarkFlag=5 WHERE booking_id=81"));
    Row confirmed;
    confirmed.id = 82;
    confirmed.confirmed = true;
    AddBooking(confirmed);
    Exec(QStringLiteral("UPDATE P_Reservation SET ConfirmBy=1, ConfirmDate='2024-05-13 10:00:00' WHERE booking_id=82"));
    Row arrived;
    arrived.id = 83;
    arrived.status = QStringLiteral("ARRIVED");
    AddBooking(arrived);

    const auto m = ReadBooking(80, 0, false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->guestId, kMember);
    EXPECT_EQ(m->membershipNo, QStringLiteral("M005"));
    EXPECT_EQ(m->notes, QStringLiteral("Window seat"));
    EXPECT_EQ(m->tableIds, (std::vector<long>{1, 2}));
    EXPECT_EQ(m->reservedTables, QStringLiteral("T1, T2"));
    StatusView v = DescribeStatus(*m);
    EXPECT_EQ(v.statusText, T(3345));
    EXPECT_FALSE(v.confirmByShown);
    EXPECT_EQ(v.flagIcon, QStringLiteral("FLAGGREEN"));
    EXPECT_EQ(v.flagBy, QStringLiteral("Ada Admin"));
    EXPECT_EQ(v.flagTime, QStringLiteral("2024/05/14 09:05 AM"));
    auto l = Logic(1, 80, 0);
    // Sixteen digits become twelve stars and the last four digits, so the length is kept while
    // only 0004 is readable.
    EXPECT_EQ(l->ShownCard(), QStringLiteral("************0004"));

    const auto n = ReadBooking(81, 1, false);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->guestId, kGuest);
    EXPECT_EQ(n->notes, QStringLiteral("Prefers quiet"));
    EXPECT_TRUE(n->membershipNo.isEmpty());
    v = DescribeStatus(*n);
    EXPECT_EQ(v.statusIcon, QStringLiteral("CANCELREC"));
    EXPECT_EQ(v.confirmByCaption, 4421);
    // A cancelled booking uses the confirm-by field for whoever cancelled it: CancelBy 3 is the
    // server, the time comes from cancel_date, and the caption changes to say so.
    EXPECT_EQ(v.confirmByEmployee, qvtest::kServer);
    EXPECT_EQ(v.confirmTime, QStringLiteral("2024/05/12 06:00 PM"));
    EXPECT_TRUE(v.flagIcon.isEmpty()); // flag 5 is of another group

    v = DescribeStatus(*ReadBooking(82, 1, false));
    EXPECT_EQ(v.statusText, T(520));
    EXPECT_TRUE(v.confirmedIcon);
    EXPECT_EQ(v.confirmByEmployee, qvtest::kAdmin);
    EXPECT_TRUE(v.reminderTime.isEmpty());

    // Only a set or not-shown booking, or one booked again, takes tables or goes to the waiting list.
    EXPECT_TRUE(TableButtonsEnabled(QStringLiteral("SET"), false));
    EXPECT_TRUE(TableButtonsEnabled(QStringLiteral("NOSHOW"), false));
    EXPECT_FALSE(TableButtonsEnabled(QStringLiteral("ARRIVED"), false));
    EXPECT_FALSE(TableButtonsEnabled(QStringLiteral("CANCEL"), false));
    EXPECT_TRUE(TableButtonsEnabled(QStringLiteral("ARRIVED"), true));
    EXPECT_FALSE(TableButtonsEnabled(QString(), false)); // no row read

    // A customer type other than member or non-member reads nothing.
    EXPECT_FALSE(ReadBooking(80, 2, false));
    EXPECT_FALSE(ReadBooking(999, 0, false));
}

TEST_F(BookingForm, ReadsAWaitingEntry)
{
    auto first = Logic();
    ASSERT_EQ(first->AddToWaitingList(Fields()), SaveOutcome::Saved);
    const long entry = One(QStringLiteral("SELECT booking_id FROM P_ResWaiting")).toInt();
    const auto w = ReadBooking(entry, 1, true);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->custName, QStringLiteral("Grace"));
    // An entry on the waiting list holds no tables yet, so its list is empty and not filled with
    // zeros.
    EXPECT_TRUE(w->tableIds.empty());
    const StatusView v = DescribeStatus(*w);
    EXPECT_EQ(v.windowCaption, T(3447));
    EXPECT_EQ(v.statusText, T(3447));
    EXPECT_EQ(v.statusIcon, QStringLiteral("WAITINGLIST"));
    EXPECT_FALSE(v.mailCaptionsShown);
}

// ---------------------------------------------------------------- customer

TEST_F(BookingForm, SpecialDateAndBirthdayOnTheBookingDate)
{
    struct Case {
        const char* name;
        QDate date;
        const char* label;
        bool birthday;
        long custSpecialDate;
    } cases[] = {
        {"special date and birthday", QDate(2024, 5, 20), "Anniversary, Birthday", true, 40},
        {"another day", QDate(2024, 5, 21), "", false, 0},
    };
    for (const auto& c : cases) {
        user.shown.clear();
        const SpecialDateMatch m = FindSpecialDate(kMember, c.date);
        EXPECT_EQ(m.label, QString::fromLatin1(c.label)) << c.name;
        EXPECT_EQ(m.birthday, c.birthday) << c.name;
        EXPECT_EQ(m.custSpecialDateId, c.custSpecialDate) << c.name;
        TellSpecialDate(m, c.date);
        // The member's day with both occasions gives two messages, and a day without either gives
        // none, so the user is not bothered with an empty text.
        EXPECT_EQ(user.shown.size(), c.birthday ? 2u : 0u) << c.name;
    }
    // A birthday alone: a blank and the birthday text.
    Exec(QStringLiteral("DELETE FROM P_CustomerSpecialDate"));
    EXPECT_EQ(FindSpecialDate(kMember, QDate(2024, 5, 20)).label, QStringLiteral(" Birthday"));
    // Saved with the booking.
    auto l = Logic(0, 0, 0);
    l->SetGuest(kMember);
    l->CheckSpecialDate(kMember, QDate(2024, 5, 20), false);
    BookingFields f = Fields();
    f.memberOption = true;
    ASSERT_EQ(l->Save(f), SaveOutcome::Saved);
    // True is stored as -1 and false as 0, as the last check of this test shows; a query testing
    // for 1 would find nothing.
    EXPECT_EQ(One(QStringLiteral("SELECT isBirthday FROM P_Reservation WHERE cust_id=5")).toInt(), -1);
    // An opened member booking knows the birthday on its date.
    const long id = One(QStringLiteral("SELECT booking_id FROM P_Reservation WHERE cust_id=5")).toInt();
    // CheckSpecialDate is not called here. Opening the booking alone has to find the birthday, or
    // saving it again would lose the mark.
    EXPECT_TRUE(Logic(1, id, 0)->SpecialDate().birthday);
    // A non-member chosen after a member's check carries no member's birthday.
    auto nm = Logic(0, 0, 0);
    nm->CheckSpecialDate(kMember, QDate(2024, 5, 20), false);
    // The check above found the member's birthday. Changing the type has to drop that result along
    // with the guest, or it would be written into the non-member's booking.
    nm->SetCustomerType(1);
    ASSERT_EQ(nm->Save(Fields()), SaveOutcome::Saved);
    EXPECT_EQ(One(QStringLiteral("SELECT isBirthday FROM P_Reservation WHERE reserveCustomerType=1")).toInt(), 0);
}

TEST_F(BookingForm, ChangingTheCustomerTypeForgetsTheChosenGuest)
{
    // Ada, member 5, was found; the user then books a non-member by last name only. Non-member
    // 5 is another person: the booking must not go to that guest.
    auto l = Logic(0, 0, 0);
    l->SetGuest(kMember);
    ASSERT_TRUE(l->LoadCustomer(kMember, true));
    l->SetCustomerType(1);
    BookingFields f = Fields();
    // With the first name empty, the last name alone identifies the guest, and there is nothing
    // but the remembered number 5 that could lead to an existing non-member.
    f.custName.clear();
    f.lastName = QStringLiteral("Smith");
    ASSERT_EQ(l->Save(f), SaveOutcome::Saved);
    const long id = One(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation")).toInt();
    const long guest = Field("P_Reservation", "nonmember_id", id).toInt();
    EXPECT_NE(guest, kMember);
    EXPECT_EQ(One(QStringLiteral("SELECT cust_lastname FROM P_NonMbrCustomer WHERE id=?"), {guest}).toString(),
              QStringLiteral("Smith"));
    // Non-member 5 must keep his own name: a save that reused the number would have overwritten it
    // with the booking's.
    EXPECT_EQ(One(QStringLiteral("SELECT cust_name FROM P_NonMbrCustomer WHERE id=5")).toString(),
              QStringLiteral("Bob Same-Number"));

    // A guest found with the other type is that guest: the search picks the type, then the guest.
    auto found = Logic(0, 0, 0);
    found->SetGuest(kGuest);
    // The change of type forgets the guest set just before. The booking reaches kGuest only
    // because LoadCustomer, called afterwards, chooses the guest anew; in the opposite order the
    // guest would be lost.
    found->SetCustomerType(1);
    ASSERT_TRUE(found->LoadCustomer(kGuest, false));
    ASSERT_EQ(found->Save(Fields()), SaveOutcome::Saved);
    const long second = One(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation")).toInt();
    EXPECT_EQ(Field("P_Reservation", "nonmember_id", second).toInt(), kGuest);
}

TEST_F(BookingForm, BookingCountsOfAGuest)
{
    Row r;
    r.type = 0;
    r.cust = kMember;
    // Statuses and dates are paired by position. The second SET lies on 1 May, before the clock's
    // day, and the DELETED one belongs to no group, so neither is counted: six rows give a total
    // of 1 + 1 + 1 + 1 = 4.
    const char* statuses[] = {"SET", "SET", "ARRIVED", "NOSHOW", "CANCEL", "DELETED"};
    const char* dates[] = {"2024-05-20", "2024-05-01", "2024-04-01", "2024-04-02", "2024-04-03", "2024-04-04"};
    for (int i = 0; i < 6; ++i) {
        r.id = 90 + i;
        r.status = QString::fromLatin1(statuses[i]);
        r.date = QString::fromLatin1(dates[i]);
        AddBooking(r);
    }
    const BookingCounts c = ReadBookingCounts(kMember, true);
    EXPECT_EQ(c.upcoming, 1); // the set booking of earlier days is no longer upcoming
    EXPECT_EQ(c.served, 1);
    EXPECT_EQ(c.noShow, 1);
    EXPECT_EQ(c.cancelled, 1);
    EXPECT_EQ(c.Total(), 4);
    // The non-member of the same number has none.
    EXPECT_EQ(ReadBookingCounts(kMember, false).Total(), 0);
}

TEST_F(BookingForm, CardShownMaskedAndKeptSealed)
{
    auto l = Logic(0, 0, 0);
    ASSERT_TRUE(l->LoadCustomer(kMember, true));
    const auto copy = l->CopyMemberCard();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->shown, QStringLiteral("************1111"));
    EXPECT_EQ(copy->typeId, 2);
    BookingFields f = Fields();
    f.memberOption = true;
    f.ccGuarantee = true;
    // The box holds only the masked text. Save has to recognise it as unchanged and keep the
    // member's real number, because storing the stars would lose the card.
    f.ccNumberText = copy->shown; // untouched
    f.ccTypeId = copy->typeId;
    ASSERT_EQ(l->Save(f), SaveOutcome::Saved);
    const QString stored = One(QStringLiteral("SELECT CCNumber FROM P_Reservation")).toString();
    EXPECT_TRUE(qv::secrets::IsSealed(stored));
    EXPECT_EQ(qv::rules::ReadCardNumber(stored), QStringLiteral("4111111111111111"));
    EXPECT_EQ(One(QStringLiteral("SELECT CCTypeID FROM P_Reservation")).toInt(), 2);

    // A number typed again replaces it, sealed.
    EXPECT_EQ(l->EffectiveCardNumber(QStringLiteral("5500-0000-0000-0004")), QStringLiteral("5500000000000004"));
    // Nine stars here and twelve in the shown text give the same card. What counts is that the
    // text is masked, not how many stars are left after editing.
    EXPECT_EQ(l->EffectiveCardNumber(QStringLiteral("*********1111")), l->EffectiveCardNumber(copy->shown));
    for (const auto& m : user.shown) EXPECT_FALSE(m.message.contains(QStringLiteral("4111"))) << m.message.toStdString();
    EXPECT_FALSE(l->CardUnreadable());

    // A card sealed with a key this database's folder does not hold: the box stands empty and
    // says so, and left empty it keeps the card.
    const QString foreign = qv::secrets::SealWith(QStringLiteral("4111111111111111"), QByteArray(32, 'f'));
    l->SetStoredCard(qv::Value(foreign));
    EXPECT_TRUE(l->ShownCard().isEmpty());
    EXPECT_TRUE(l->CardUnreadable());
    // The card cannot be opened, so the sealed text itself is handed on unchanged. An empty box
    // must not be taken as a wish to remove the card, since the user could not see that there was
    // one.
    EXPECT_EQ(l->EffectiveCardNumber(QString()), foreign);
}

TEST_F(BookingForm, CardWrittenBackSealedAndToldOnlyOnSuccess)
{
    const QString card = QStringLiteral("5500000000000004");
    EXPECT_TRUE(UpdateMemberCard(kMember, QStringLiteral("Ada"), card, QStringLiteral("ADA L"), 0, QStringLiteral("1226")));
    const QString stored = One(QStringLiteral("SELECT CCNumber FROM P_Customer WHERE cust_id=5")).toString();
    EXPECT_TRUE(qv::secrets::IsSealed(stored));
    EXPECT_EQ(qv::rules::ReadCardNumber(stored), card);
    EXPECT_TRUE(One(QStringLiteral("SELECT CCTypeID FROM P_Customer WHERE cust_id=5")).isNull()); // no type chosen: none
    EXPECT_TRUE(Shown(4597));

    user.shown.clear();
    // The update now fails in the database, which is the moment when a statement and its values
    // could end up in a log or message. Both are searched for the start of the card number.
    Refuse("UPDATE", "P_Customer");
    EXPECT_FALSE(UpdateMemberCard(kMember, QStringLiteral("Ada"), card, QStringLiteral("ADA L"), 1, QStringLiteral("1226")));
    EXPECT_FALSE(Shown(4597));
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("5500"))); // the number never reaches the log
    for (const auto& m : user.shown) EXPECT_FALSE(m.message.contains(QStringLiteral("5500")));

    // Without the right to change customers nothing is written.
    Exec(QStringLiteral("DROP TRIGGER refuse_UPDATE_P_Customer"));
    LogInAs(qvtest::kServer, qvtest::gServers);
    user.shown.clear();
    EXPECT_FALSE(UpdateMemberCard(kMember, QStringLiteral("Ada"), QStringLiteral("4000000000000002"), QString(), 1, QString()));
    EXPECT_TRUE(Shown(3878));
    // Still the card from the first update, so the attempt without the right has left the row
    // alone.
    EXPECT_EQ(qv::rules::ReadCardNumber(One(QStringLiteral("SELECT CCNumber FROM P_Customer WHERE cust_id=5"))), card);
}

TEST_F(BookingForm, ContactWrittenBack)
{
    // Both phones empty, answered No: nothing written, nothing told.
    EXPECT_FALSE(UpdateContact(kGuest, false, QStringLiteral("Grace"), QString(), QString(), QStringLiteral("g@example.com")));
    EXPECT_TRUE(Shown(4598));
    EXPECT_FALSE(Shown(4599));
    EXPECT_TRUE(One(QStringLiteral("SELECT email FROM P_NonMbrCustomer WHERE id=7")).isNull());

    user.Answer(qv::vbYes);
    EXPECT_TRUE(UpdateContact(kGuest, false, QStringLiteral("Grace"), QString(), QString(), QStringLiteral("g@example.com")));
    EXPECT_EQ(One(QStringLiteral("SELECT email FROM P_NonMbrCustomer WHERE id=7")).toString(), QStringLiteral("g@example.com"));
    EXPECT_TRUE(Shown(4599));

    // The member's row, by the member's key (the non-member 5 is another guest).
    EXPECT_TRUE(UpdateContact(kMember, true, QStringLiteral("Ada"), QStringLiteral("555-0303"), QString(), QString()));
    EXPECT_EQ(One(QStringLiteral("SELECT contact_phone1 FROM P_Customer WHERE cust_id=5")).toString(),
              QStringLiteral("555-0303"));
    EXPECT_TRUE(One(QStringLiteral("SELECT contact_phone1 FROM P_NonMbrCustomer WHERE id=5")).isNull());

    // No such guest, or none chosen: told so, not as done, and the card the same.
    struct Case {
        // An update that matches no row is not an error for the database, so the code has to
        // notice it and say so. Number 999 is a guest that does not exist, and 0 means none was
        // chosen; they have different messages.
        const char* what;
        std::function<bool()> act;
        long text;
    } cases[] = {
        {"contact of a guest gone",
         [] { return UpdateContact(999, true, QStringLiteral("Nobody"), QStringLiteral("1"), QString(), QString()); }, 36003},
        {"contact without a guest",
         [] { return UpdateContact(0, true, QStringLiteral("Nobody"), QStringLiteral("1"), QString(), QString()); }, 36002},
        {"card of a guest gone",
         [] { return UpdateMemberCard(999, QStringLiteral("Nobody"), QString(), QString(), 0, QString()); }, 36003},
        {"card without a guest", [] { return UpdateMemberCard(0, QStringLiteral("Nobody"), QString(), QString(), 0, QString()); },
         36002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        EXPECT_FALSE(c.act());
        EXPECT_FALSE(Shown(4599));
        EXPECT_FALSE(Shown(4597));
        EXPECT_TRUE(Shown(c.text));
    }
}

TEST_F(BookingForm, DepositAndCountsReadFromTheStartOfTheText)
{
    // The number at the start is read and written out anew, so 12.50abc loses both the letters and
    // the trailing zero. Text without a leading number gives 0 and not an empty string.
    EXPECT_EQ(LeadingNumberText(QStringLiteral("12.50abc")), QStringLiteral("12.5"));
    EXPECT_EQ(LeadingNumberText(QStringLiteral("abc")), QStringLiteral("0"));
    EXPECT_EQ(LeadingNumberText(QStringLiteral("  7")), QStringLiteral("7"));
    EXPECT_EQ(CountOf(QStringLiteral("4")), 4);
    EXPECT_EQ(CountOf(QString()), 0);
}

TEST_F(BookingForm, NewBookingNeedsAnActiveMealPeriod)
{
    // Setting all meal periods inactive leaves a new booking nothing to choose from, so the form
    // must not open for it.
    Exec(QStringLiteral("UPDATE P_MealPeriodItem SET rec_status='I'"));
    auto l = Logic();
    EXPECT_FALSE(l->CanOpen());
    EXPECT_TRUE(Shown(25002));
    // An opened booking is let through even so, because it already has its meal period and must
    // stay reachable.
    auto opened = Logic(1, 1);
    EXPECT_TRUE(opened->CanOpen());
}

TEST_F(BookingForm, CoversAndDurationProposed)
{
    // One expected duration is stored, 75 minutes for two covers. A party of two gets it, while a
    // party of six has no row and falls back to the meal period's 90 minutes.
    Exec(QStringLiteral("INSERT INTO P_MealPeriodDuration (id, service_item_id, Covers, ExpectedDuration) VALUES (1,10,2,75)"));
    auto l = Logic();
    // With no covers handed over by the caller the form proposes two; a number given by the
    // caller, as the 5 further down, is taken as it is.
    l->props.covers = 0;
    EXPECT_EQ(l->ProposedCovers(), 2);
    EXPECT_EQ(l->ProposedDuration(kDinner, 2), 75);
    EXPECT_EQ(l->ProposedDuration(kDinner, 6), 90); // the meal period's own duration
    l->props.covers = 5;
    EXPECT_EQ(l->ProposedCovers(), 5);
}

} // namespace
