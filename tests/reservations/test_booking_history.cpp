// The booking history: the criteria made into one bound query over fixture bookings, the cells
// the program makes, sorting, the shown columns, the row buttons and the actions on a row.
#include "ReservationsFixture.h"
#include "reservations/ApptHistLogic.h"
#include "reservations/GetDateRangeLogic.h"

#include <algorithm>
#include <set>

using namespace qv::reservations;
using namespace restest;

namespace {

// Each test starts from the same seven bookings, so the ids in the expected lists refer to the
// rows made in SetUp. Changing one of those rows shifts the expectations of several tests at once.
class BookingHistory : public ReservationsTest {
protected:
    // The base fixture runs first because the rows below are inserted into the tables it prepares.
    // A field left unset here keeps the default of Row, which is how bookings 3 and 7 get their
    // guest.
    void SetUp() override
    {
        ReservationsTest::SetUp();
        // 1 member Ada on T1, today; 2 non-member 5 (same number as Ada) on T11; 3 Grace, a
        // cancelled internet booking, confirmed; 4 a walk-in; 5 deleted; 6 a birthday booking
        // of Ada on her special date, past; 7 Grace's booking through a friend, tomorrow.
        Row r;
        r.id = 1, r.type = 0, r.cust = kMember, r.date = QStringLiteral("2024-05-15"), r.time = QStringLiteral("19:00"),
        r.tables = QStringLiteral("T1");
        AddBooking(r);
        AddTableRow(1, 1);
        // Row is reset before each booking; otherwise a member key or table text of the previous
        // one would leak into the next.
        r = Row{};
        r.id = 2, r.nonMember = 5, r.date = QStringLiteral("2024-05-15"), r.time = QStringLiteral("18:30"),
        r.tables = QStringLiteral("T11");
        AddBooking(r);
        // Table T11 is there to catch a table criterion that matches by prefix: a search for T1
        // must not find booking 2.
        AddTableRow(2, 11);
        r = Row{};
        r.id = 3, r.status = QStringLiteral("CANCEL"), r.bookType = QStringLiteral("I"), r.confirmed = true,
        r.date = QStringLiteral("2024-05-20");
        AddBooking(r);
        r = Row{};
        r.id = 4, r.type = 2, r.nonMember = 1, r.walkIn = true, r.status = QStringLiteral("ARRIVED"),
        r.date = QStringLiteral("2024-05-10");
        AddBooking(r);
        r = Row{};
        // No expected list in these tests contains booking 5, so a query that lets deleted
        // bookings through fails nearly everywhere.
        r.id = 5, r.status = QStringLiteral("DELETED");
        AddBooking(r);
        r = Row{};
        // Booking 6 names T1 only in its table text and gets no table row of its own, yet the T1
        // criterion must find it. Its booking date of 20 April puts it just outside the "booked
        // after" case of 21 April.
        r.id = 6, r.type = 0, r.cust = kMember, r.date = QStringLiteral("2024-05-01"), r.birthday = true, r.custSpecialDate = 40,
        r.status = QStringLiteral("ARRIVED"), r.tables = QStringLiteral("T2, T1(released)"),
        r.bookDate = QStringLiteral("2024-04-20 09:00:00");
        AddBooking(r);
        r = Row{};
        r.id = 7, r.date = QStringLiteral("2024-05-16"), r.specialDate = 2, r.period = kLunch, r.time = QStringLiteral("12:30");
        AddBooking(r);
        // A check of booking 1, which a delete leaves standing.
        Exec(QStringLiteral("INSERT INTO P_ResTableCheck (id, booking_id, table_id, checkid) VALUES (1,1,1,900)"));
    }
    // Makes a fresh logic object with default criteria and sort order. The clock reads the
    // fixture's now at each call, so the object must not outlive the fixture. The shown columns
    // are loaded here, so a test that edits bk_disp_cols has to do so before calling this.
    std::unique_ptr<ApptHistLogic> Logic()
    {
        auto l = std::make_unique<ApptHistLogic>([this] { return now; });
        l->LoadDisplayColumns();
        return l;
    }
    // Runs the query with the current criteria and sort and returns the booking ids in displayed
    // order. Total is compared with the rows fetched, so a count that filters differently from the
    // page fails in each test that comes through here.
    std::vector<long> Ids(ApptHistLogic& l)
    {
        l.Run();
        std::vector<long> ids;
        for (const auto& r : l.Fetch(0, 1000)) ids.push_back(r.bookingId);
        EXPECT_EQ(static_cast<long>(ids.size()), l.Total());
        return ids;
    }
    // Runs the query again and returns a copy of the row, which stays usable after later runs. A
    // missing id marks the test as failed but does not stop it; the caller goes on with an empty
    // row.
    const HistRow Row0(ApptHistLogic& l, long id)
    {
        l.Run();
        for (const auto& r : l.Fetch(0, 1000))
            if (r.bookingId == id) return r;
        ADD_FAILURE() << "no row " << id;
        return {};
    }
};

TEST_F(BookingHistory, WithoutCriteriaNewestDateFirstEarlierTimesFirst)
{
    auto l = Logic();
    // Dates run 20, 16, 15, 15, 10 and 1 May. On 15 May booking 2 at 18:30 stands before booking 1
    // at 19:00, so the time ascends although the date descends.
    EXPECT_EQ(Ids(*l), (std::vector<long>{3, 7, 2, 1, 4, 6}));
}

TEST_F(BookingHistory, CriteriaAsOneBoundQuery)
{
    // One criterion, or combination of criteria, with the ids it must leave in default sort order;
    // a wrong order fails as well as a wrong set.
    struct Case {
        const char* name;
        std::function<void(HistCriteria&)> set;
        std::vector<long> ids;
    };
    // Several cases depend on a near miss. Walk-in 4 is ARRIVED too, yet the status case expects
    // only 6; the end date of 15 May must still include the bookings at 18:30 and 19:00 that day.
    const Case cases[] = {
        {"member by type and key", [](HistCriteria& c) { c.custId = kMember, c.custIsMember = true; }, {1, 6}},
        {"the non-member of the same number", [](HistCriteria& c) { c.custId = 5, c.custIsMember = false; }, {2}},
        {"meal period", [](HistCriteria& c) { c.mealPeriodId = kLunch; }, {7}},
        {"referral source of the guest", [](HistCriteria& c) { c.referralId = 1; }, {3, 7}},
        {"birthday entry", [](HistCriteria& c) { c.specialDateId = kBirthdayEntry; }, {6}},
        {"the guest's special date by its kind", [](HistCriteria& c) { c.specialDateId = 1; }, {6}},
        {"the booking's occasion", [](HistCriteria& c) { c.specialDateId = 2; }, {7}},
        {"table T1, not T11",
         [](HistCriteria& c) {
             // The criterion takes both the key and the name. Booking 1 has a table row for T1,
             // while booking 6 can be found only through the name in its text, even though it is
             // marked as released.
             c.tableId = 1;
             c.tableName = QStringLiteral("T1");
         },
         {1, 6}},
        {"table T11",
         [](HistCriteria& c) {
             c.tableId = 11;
             c.tableName = QStringLiteral("T11");
         },
         {2}},
        {"booked after", [](HistCriteria& c) { c.bookedAfter = QDate(2024, 4, 21); }, {3, 7, 2, 1, 4}},
        {"reserved from", [](HistCriteria& c) { c.reservedFrom = QDate(2024, 5, 16); }, {3, 7}},
        {"reserved to, the whole day", [](HistCriteria& c) { c.reservedTo = QDate(2024, 5, 15); }, {2, 1, 4, 6}},
        {"walk-ins", [](HistCriteria& c) { c.reservationType = 0; }, {4}},
        {"bookings", [](HistCriteria& c) { c.reservationType = 1; }, {3, 7, 2, 1, 6}},
        {"members only and walk-ins", [](HistCriteria& c) { c.membersOnly = true, c.reservationType = 0; }, {}},
        {"status excludes walk-ins", [](HistCriteria& c) { c.status = QStringLiteral("ARRIVED"); }, {6}},
        {"internet", [](HistCriteria& c) { c.internetOnly = true; }, {3}},
        {"confirmed", [](HistCriteria& c) { c.confirmed = 1; }, {3}},
        {"not confirmed", [](HistCriteria& c) { c.confirmed = 2; }, {7, 2, 1, 4, 6}},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps the criteria of one case from narrowing the next.
        auto l = Logic();
        c.set(l->criteria);
        EXPECT_EQ(Ids(*l), c.ids) << c.name;
        // Every value is bound: no criterion's value stands in the statement's text.
        const auto q = l->PageQuery(0, 10);
        // The closing quote limits the match to a quoted literal ending in T1, which is what an
        // unbound table name would leave in the text.
        EXPECT_FALSE(q.sql.contains(QStringLiteral("T1'"))) << c.name;
        EXPECT_FALSE(q.sql.contains(QStringLiteral("2024"))) << c.name;
    }
}

TEST_F(BookingHistory, CellsMadeByTheProgram)
{
    auto l = Logic();
    const HistRow walkIn = Row0(*l, 4);
    // The walk-in is stored as ARRIVED, but its status cell shows the walk-in caption, the same
    // text that replaces the guest's name.
    EXPECT_EQ(l->Cell(walkIn, ApptHistLogic::kColStatus), T(3441));
    EXPECT_EQ(l->Cell(walkIn, ApptHistLogic::kColCustName), T(3441));
    EXPECT_EQ(l->Cell(walkIn, ApptHistLogic::kColIsReservation), QStringLiteral("N"));
    // The indicator has three outcomes relative to the clock: one text for a past date, as here
    // for 10 May, another for today, and an empty cell for a later date such as booking 3.
    EXPECT_EQ(l->Cell(walkIn, ApptHistLogic::kColDateIndicator), T(303));

    const HistRow today = Row0(*l, 1);
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColStatus), T(3872));
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColMemberNo), QStringLiteral("M005"));
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColCustName), QStringLiteral("Ada"));
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColDate), QStringLiteral("2024/05/15"));
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColTime), QStringLiteral("07:00 PM"));
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColDateIndicator), T(304));
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColMealPeriod), QStringLiteral("Daily - Dinner"));
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColBookDate), QStringLiteral("2024/05/01 10:00:00 AM"));
    // The sort key is the date as fourteen digits, so text order equals date order. The time part
    // stays zero even though this booking is at 19:00.
    EXPECT_EQ(l->Cell(today, ApptHistLogic::kColSortDate), QStringLiteral("20240515000000"));

    const HistRow later = Row0(*l, 3);
    EXPECT_EQ(l->Cell(later, ApptHistLogic::kColInternet), QStringLiteral("*"));
    EXPECT_EQ(l->Cell(later, ApptHistLogic::kColStatus), T(3827));
    EXPECT_EQ(l->Cell(later, ApptHistLogic::kColDateIndicator), QString());
    EXPECT_EQ(l->Cell(later, ApptHistLogic::kColConfirmed), QStringLiteral("Y"));
    EXPECT_EQ(l->Cell(later, ApptHistLogic::kColReferral), QStringLiteral("Friend"));

    // The guest's special date is named by its kind, and the birthday mark follows it.
    EXPECT_EQ(l->Cell(Row0(*l, 6), ApptHistLogic::kColSpecialDate), QStringLiteral("Anniversary{Birthday}"));
    // Here the occasion belongs to the booking and not to the guest, and without the birthday flag
    // no braces follow.
    EXPECT_EQ(l->Cell(Row0(*l, 7), ApptHistLogic::kColSpecialDate), QStringLiteral("Wedding"));
}

TEST_F(BookingHistory, HeadingSortsAscendingThenDescending)
{
    auto l = Logic();
    // The marks may read the other way round from what one expects: '^' stands for descending, the
    // starting order, and 'v' for ascending.
    EXPECT_TRUE(l->Headings()[ApptHistLogic::kColDate].endsWith(u'^'));
    // An empty list does not sort.
    l->criteria.internetOnly = true;
    // Booking 3 is the only internet booking and it is confirmed, so these two criteria together
    // leave nothing.
    l->criteria.confirmed = 2;
    l->Run();
    EXPECT_FALSE(l->SortBy(ApptHistLogic::kColId));
    l->criteria = HistCriteria{};

    // This shows that the refused sort changed nothing, and it also reloads the list: SortBy on
    // the still empty result would be refused again.
    EXPECT_EQ(Ids(*l).front(), 3);
    ASSERT_TRUE(l->SortBy(ApptHistLogic::kColDate)); // the first click on the date sorts ascending
    // Only the date turns round. Booking 2 still precedes booking 1, because the time within a day
    // ascends in both directions.
    EXPECT_EQ(Ids(*l), (std::vector<long>{6, 4, 2, 1, 7, 3}));
    EXPECT_TRUE(l->Headings()[ApptHistLogic::kColDate].endsWith(u'v'));
    ASSERT_TRUE(l->SortBy(ApptHistLogic::kColDate));
    EXPECT_EQ(Ids(*l).front(), 3);
    EXPECT_TRUE(l->Headings()[ApptHistLogic::kColDate].endsWith(u'^'));
    // A newly chosen column starts ascending, whatever direction the previous one had.
    ASSERT_TRUE(l->SortBy(ApptHistLogic::kColId));
    EXPECT_EQ(Ids(*l), (std::vector<long>{1, 2, 3, 4, 6, 7}));
    const QStringList h = l->Headings();
    EXPECT_TRUE(h[ApptHistLogic::kColId].endsWith(u'v'));
    EXPECT_FALSE(h[ApptHistLogic::kColDate].endsWith(u'^')); // the mark moved
    // The headings come from the language texts: none stays English on a Chinese screen.
    qv::g().gLangIndex = 1;
    const QStringList zh = l->Headings();
    // The language index is global, so it is set back at once; the caption comparisons below would
    // otherwise run in the other language.
    qv::g().gLangIndex = 0;
    EXPECT_TRUE(zh[ApptHistLogic::kColId].startsWith(QStringLiteral("編號")));
    EXPECT_EQ(zh[ApptHistLogic::kColInternet], QStringLiteral("網上"));
    // By the status caption the cell shows, an internet booking unanswered past its time too.
    Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='NEW' WHERE booking_id IN (6,7)"));
    ASSERT_TRUE(l->SortBy(ApptHistLogic::kColStatus));
    // The first pass checks the ascending order left by the click above, and the click at the end
    // of the body turns it round for the second. The expected order is built from the displayed
    // captions, so sorting by the stored status code would fail.
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        // Stops the test here, since a wrong direction would make the comparison below
        // meaningless.
        ASSERT_EQ(l->SortAscending(), ascending);
        l->Run();
        const auto rows = l->Fetch(0, 100);
        QStringList cells;
        for (const auto& r : rows) cells << l->Cell(r, ApptHistLogic::kColStatus);
        // Makes sure the computed caption is really among the rows; without it the order check
        // could pass without covering that case.
        EXPECT_TRUE(cells.contains(T(344)));
        QStringList sorted = cells;
        std::sort(sorted.begin(), sorted.end());
        if (!ascending) std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(cells, sorted);
        l->SortBy(ApptHistLogic::kColStatus);
    }
}

TEST_F(BookingHistory, ShownColumnsAndWidths)
{
    // Both changes come before Logic(), which reads the table: one column is switched off, the
    // other loses its entry, and both must end up with width 0.
    Exec(QStringLiteral("UPDATE bk_disp_cols SET disp_yn=0 WHERE formid=1 AND column_name='membership_no'"));
    Exec(QStringLiteral("DELETE FROM bk_disp_cols WHERE formid=1 AND column_name='ReferralSource'"));
    auto l = Logic();
    EXPECT_EQ(l->ColumnWidth(ApptHistLogic::kColCustName), 1800);
    EXPECT_EQ(l->ColumnWidth(ApptHistLogic::kColMemberNo), 0);
    EXPECT_EQ(l->ColumnWidth(ApptHistLogic::kColReferral), 0); // a key missing from the table
    EXPECT_EQ(l->ColumnWidth(ApptHistLogic::kColIsReservation), 0);
    // The first toggle shows the columns hidden by the settings, the second goes back. The
    // returned number differs between the two states.
    EXPECT_EQ(l->ToggleAllCols(), 191);
    EXPECT_EQ(l->ColumnWidth(ApptHistLogic::kColReferral), 1200);
    EXPECT_EQ(l->ColumnWidth(ApptHistLogic::kColIsReservation), 1000);
    // These columns stay at width 0 even while all columns are shown.
    for (int c :
         {ApptHistLogic::kColSortDate, ApptHistLogic::kColSortBookDate, ApptHistLogic::kColCustId, ApptHistLogic::kColCustType})
        EXPECT_EQ(l->ColumnWidth(c), 0) << c;
    EXPECT_EQ(l->ToggleAllCols(), 190);
    // The chooser not built yet: "not available", the columns stay.
    EXPECT_FALSE(l->ChooseColumns());
    EXPECT_TRUE(Shown(9701));
}

TEST_F(BookingHistory, RowButtonsAndActions)
{
    auto l = Logic();
    // A null pointer means that no row is selected, and every button is off.
    const auto none = l->ButtonsFor(nullptr);
    EXPECT_FALSE(none.view || none.showCust || none.details || none.del);
    const HistRow walkIn = Row0(*l, 4);
    const auto w = l->ButtonsFor(&walkIn);
    EXPECT_FALSE(w.view);
    EXPECT_TRUE(w.del);
    // ViewProps refuses a walk-in by itself, in agreement with the disabled view button, so a
    // caller must test the result before using it.
    EXPECT_FALSE(l->ViewProps(walkIn));
    l->ShowCustomer(walkIn);
    EXPECT_TRUE(Shown(3661));

    const HistRow member = Row0(*l, 1);
    const auto props = l->ViewProps(member);
    // An assertion, because the lines below dereference the result.
    ASSERT_TRUE(props);
    EXPECT_EQ(props->actionMode, 1);
    EXPECT_EQ(props->bookingId, 1);
    EXPECT_EQ(props->customerType, 0);
    EXPECT_FALSE(props->updateAllow);

    // The customer shown is chosen by the booking's type, not by a membership number.
    std::vector<std::pair<long, bool>> shown;
    // The hooks capture locals by reference, so they must not be called after this test has ended.
    hooks().ShowCustomerDetail.Install([&](long id, bool isMember) { shown.emplace_back(id, isMember); });
    l->ShowCustomer(member);
    l->ShowCustomer(Row0(*l, 2));
    // Ada and the non-member share the number 5, so only the flag tells the two calls apart.
    EXPECT_EQ(shown, (std::vector<std::pair<long, bool>>{{kMember, true}, {5, false}}));
    std::vector<long> checks;
    hooks().FuncViewCheckInfo.Install([&](long id, bool byCheck) {
        EXPECT_FALSE(byCheck);
        checks.push_back(id);
    });
    l->ViewDetails(member);
    // The hook receives the booking id 1 and not the check id 900, which is why byCheck has to be
    // false.
    EXPECT_EQ(checks, std::vector<long>{1});
}

TEST_F(BookingHistory, DeleteNeedsTheRightAndTakesTheTableRowsAlong)
{
    auto l = Logic();
    const HistRow row = Row0(*l, 1);
    // No: nothing deleted.
    EXPECT_FALSE(l->Delete(row));
    EXPECT_TRUE(Shown(2040));
    EXPECT_EQ(user.shown.back().title, T(302));
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=1")), 1);

    LogInAs(qvtest::kServer, qvtest::gServers);
    // The answer is Yes this time, so the refusal can only come from the missing right.
    user.Answer(qv::vbYes);
    EXPECT_FALSE(l->Delete(row));
    EXPECT_TRUE(Shown(3582));
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=1")), 1);

    LogInAs(qvtest::kManager, qvtest::gManagers);
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l->Delete(row));
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=1")), 0);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1")), 0);
    EXPECT_EQ(Count(QStringLiteral("P_ResTableCheck"), QStringLiteral("booking_id=1")), 1);

    // A failing delete of the booking keeps its table rows too.
    Refuse("DELETE", "P_Reservation");
    user.Answer(qv::vbYes);
    EXPECT_FALSE(l->Delete(Row0(*l, 2)));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=2")), 1);
}

// The walk-in of row 4 sits at T1 and T2 before ordering, another party at T2 too. Erasing the
// booking frees T1 and leaves T2 seated for the other party: both stayed seated, T1 with nobody
// at it.
TEST_F(BookingHistory, DeleteFreesTheTablesOfAPartyStillSeated)
{
    AddTableRow(4, 1, "SEATED");
    AddTableRow(4, 2, "SEATED");
    AddTableRow(2, 2, "ARRIVED");
    // Both tables start as SEATED, so the null status of T1 below can only come from the delete.
    Exec(QStringLiteral("UPDATE P_Tables SET TableStatus='SEATED' WHERE id IN (1,2)"));
    auto l = Logic();
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l->Delete(Row0(*l, 4)));
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=4")), 0);
    // A freed table has a null status, not an empty text.
    EXPECT_TRUE(One(QStringLiteral("SELECT TableStatus FROM P_Tables WHERE id=1")).isNull());
    EXPECT_EQ(One(QStringLiteral("SELECT TableStatus FROM P_Tables WHERE id=2")).toString(), QStringLiteral("SEATED"));
}

TEST_F(BookingHistory, DeleteRefusedWhileThePartySitsWithAnOpenCheck)
{
    // The walk-in of row 4 sits at T2 with an open check: erasing its booking would take the
    // table's party away under the check, and settling it could no longer clear the table.
    AddTableRow(4, 2, "SEATED");
    Exec(QStringLiteral("INSERT INTO P_Check (id, CheckSerial, CheckStatus) VALUES (901,'901','O')"));
    // The link row ties check 901 to booking 4 at T2; the delete is refused while that check has
    // status O.
    Exec(QStringLiteral("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (2,4,2,901)"));
    auto l = Logic();
    const HistRow row = Row0(*l, 4);
    user.Answer(qv::vbYes);
    EXPECT_FALSE(l->Delete(row));
    EXPECT_TRUE(Shown(26001));
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=4")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=4 AND ReserveStatus='SEATED'")), 1);

    // Settled, the booking is history like any other and may go.
    Exec(QStringLiteral("UPDATE P_Check SET CheckStatus='C' WHERE id=901"));
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l->Delete(row));
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=4")), 0);
}

TEST_F(BookingHistory, CriteriaLists)
{
    auto l = Logic();
    const auto special = l->SpecialDateList();
    ASSERT_EQ(special.size(), 5u); // all, the three kinds, the birthday entry
    EXPECT_EQ(special[0].id, 0);
    EXPECT_EQ(special[0].text, QStringLiteral(" ---") + T(163) + QStringLiteral("---"));
    std::set<long> ids;
    for (const auto& e : special) ids.insert(e.id);
    EXPECT_TRUE(ids.count(kBirthdayEntry));
    const auto statuses = l->StatusList();
    ASSERT_EQ(statuses.size(), 5u);
    // The entry at index 0 comes before the status codes, so the codes start at index 1.
    EXPECT_EQ(statuses[1].code, QStringLiteral("SET"));
    EXPECT_EQ(statuses[4].code, QStringLiteral("NOSHOW"));
    EXPECT_EQ(l->ConfirmedList().size(), 3);
    EXPECT_EQ(l->TableList().size(), 7u);
    // The customer search not built yet: "not available", all customers stay.
    EXPECT_FALSE(l->ChooseCustomer());
    // The hook stands in for the search dialog: it fills in the choice and returns true to accept
    // it.
    hooks().SearchCust.Install([](bool, CustomerChoice& c) {
        c.custId = 5;
        c.isMember = false;
        return true;
    });
    EXPECT_TRUE(l->ChooseCustomer());
    EXPECT_EQ(l->CustomerCaption(), QStringLiteral("Bob Same-Number"));
    // The choice has become a criterion. Were the member flag lost, number 5 would find Ada's
    // bookings 1 and 6 instead.
    EXPECT_EQ(Ids(*l), std::vector<long>{2});
}

// ---------------------------------------------------------------- date range

TEST_F(BookingHistory, DateRangeDialog)
{
    GetDateRangeLogic d;
    EXPECT_EQ(d.StartShown(QDate(2024, 5, 15)), QDate(2024, 5, 15));
    // A start after the end is refused with a message, and cancelForm is set so that the caller
    // can tell the dialog gave no range.
    EXPECT_FALSE(d.Ok(QDate(2024, 5, 10), QDate(2024, 5, 9)));
    EXPECT_TRUE(Shown(2006));
    EXPECT_EQ(user.shown.back().title, T(2074));
    EXPECT_TRUE(d.cancelForm);
    // Equal dates are a valid range of one day, and the successful call clears the flag left by
    // the refusal.
    EXPECT_TRUE(d.Ok(QDate(2024, 5, 10), QDate(2024, 5, 10)));
    EXPECT_FALSE(d.cancelForm);
    // An unticked optional date gives none, and no range check.
    EXPECT_TRUE(d.Ok(std::nullopt, QDate(2020, 1, 1)));
    EXPECT_FALSE(d.fromDate);
    EXPECT_EQ(d.toDate, QDate(2020, 1, 1));
}

} // namespace
