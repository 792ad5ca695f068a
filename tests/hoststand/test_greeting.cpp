// The host stand's list, buttons and actions on the fixture restaurant.
#include "HostStandFixture.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "hoststand/GreetingLogic.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>

using namespace qv::hoststand;
using namespace hoststandtest;

namespace {

class Greeting : public HostStandTest {
protected:
    void SetUp() override
    {
        HostStandTest::SetUp();
        logic.Open();
    }
    // The rows of one table, top first, as "kind:record".
    std::vector<QString> TableRows(long table) const
    {
        std::vector<QString> out;
        for (const auto& r : logic.Rows())
            if (r.tableId == table) out.push_back(QStringLiteral("%1:%2").arg(static_cast<int>(r.kind)).arg(r.recordId));
        return out;
    }
    const GreetingRow* RowOf(RowKind kind, long record) const
    {
        for (const auto& r : logic.Rows())
            if (r.kind == kind && r.recordId == record) return &r;
        return nullptr;
    }
    // Selects the row of the record; fails the test when it is not listed.
    void Select(RowKind kind, long record, long table = 0)
    {
        const auto& rows = logic.Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == kind && rows[i].recordId == record && (table == 0 || rows[i].tableId == table)) {
                logic.SetCurrentRow(static_cast<int>(i));
                return;
            }
        FAIL() << "row not listed: " << static_cast<int>(kind) << " " << record;
    }
    QString Row(RowKind kind) { return QString::number(static_cast<int>(kind)); }

    GreetingLogic logic{[this] { return now; }};
};

// ---- the list ----

// Two bookings on one table, a check beside a booking, a billed table and two blocks: the
// booking read last is on top, the check above the booking, the bill on its own row, the
// block marks on the bare table rows.
TEST_F(Greeting, PlacesBookingsChecksBillsAndBlocksOnTheirTables)
{
    AddBooking(Bk(11).At(QTime(12, 0)).Tables({kT1}));
    AddBooking(Bk(12).At(QTime(13, 0)).Cust(1).Tables({kT1}));
    AddBooking(
        Bk(13).At(QTime(12, 15)).Tables({kT2}).Status("ARRIVED").Handle("ARRIVED").Arrival(QDateTime(now.date(), QTime(12, 10))));
    AddCheck(501, kT2, QDateTime(now.date(), QTime(12, 12)));
    Exec("UPDATE P_Tables SET TableStatus='BILLED' WHERE id=3");
    AddCheck(502, kT3, QDateTime(now.date(), QTime(11, 5)));
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=502");
    Exec("INSERT INTO P_Service_Table (id,table_id,floorplan_id,status) VALUES (1,4,10,1)");
    Exec("INSERT INTO P_BlockedServiceTableDate (id,calendar_date,service_item_id,table_id,Status) VALUES "
         "(1,'2026-03-04 00:00:00',NULL,5,1)");
    logic.SetShowAllTables(true);
    ASSERT_TRUE(logic.Refresh());

    const auto B = [](long id) { return QStringLiteral("1:%1").arg(id); };
    EXPECT_EQ(TableRows(kT1), (std::vector<QString>{B(12), B(11)}));
    EXPECT_EQ(TableRows(kT2), (std::vector<QString>{QStringLiteral("2:501"), B(13)}));
    EXPECT_EQ(TableRows(kT3), (std::vector<QString>{QStringLiteral("3:0")}));
    EXPECT_EQ(TableRows(kT10), (std::vector<QString>{QStringLiteral("0:0")}));
    EXPECT_EQ(TableRows(kTerraceT), (std::vector<QString>{QStringLiteral("0:0")}));

    // Tables in the natural order of their names (numbers by value, before letters), labelled
    // smoking "*" and members-only "+".
    std::vector<QString> labels;
    for (const auto& r : logic.Rows())
        if (labels.empty() || labels.back() != r.cells[kColLabel]) labels.push_back(r.cells[kColLabel]);
    EXPECT_EQ(labels, (std::vector<QString>{"1", "2*", "3+", "10*+", "T1"}));

    const auto& s = qv::g();
    const GreetingRow* member = RowOf(RowKind::Booking, 11);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->cells[kColGuest], qv::rules::FormatCustName("Ms", "Ann", "Lee"));
    EXPECT_EQ(member->icons[kColGuest], QStringLiteral("MEMBER"));
    EXPECT_EQ(member->icons[kColLabel], QStringLiteral("RESERVEFLAG"));
    EXPECT_EQ(member->cells[kColTime], QStringLiteral("12:00 PM"));
    EXPECT_EQ(member->cells[kColVenue], QStringLiteral("Main"));
    EXPECT_EQ(member->cells[kColKind], QStringLiteral("R"));
    EXPECT_EQ(member->cells[kColIsBooking], QStringLiteral("Y"));
    EXPECT_EQ(member->paint, QStringLiteral("SET"));
    EXPECT_EQ(RowOf(RowKind::Booking, 12)->cells[kColGuest], qv::rules::FormatCustName("Mr", "Bob", "Ray"));
    const GreetingRow* arrived = RowOf(RowKind::Booking, 13);
    EXPECT_EQ(arrived->cells[kColLateness], QStringLiteral("12:10 PM"));
    EXPECT_EQ(arrived->cells[kColSince], QStringLiteral("20") + bas_common::GetLangText(12002));
    const GreetingRow* check = RowOf(RowKind::Check, 501);
    EXPECT_EQ(check->cells[kColTime], bas_common::GetLangText(12004) + QStringLiteral("501"));
    EXPECT_EQ(check->cells[kColGuest], qv::rules::FormatCustName("", "Bob", "Ray"));
    EXPECT_EQ(check->cells[kColCovers], QStringLiteral("3"));
    EXPECT_EQ(check->cells[kColKind], QStringLiteral("C"));
    EXPECT_EQ(check->paint, QStringLiteral("ORDERED"));
    const GreetingRow* bill = RowOf(RowKind::Bill, 0);
    EXPECT_EQ(bill->cells[kColStatus], bas_common::GetLangText(3353));
    EXPECT_TRUE(bill->cells[kColId].isEmpty());
    for (const auto& r : logic.Rows()) {
        if (r.tableId == kT10) {
            EXPECT_EQ(r.cells[kColStatusCode], QStringLiteral("LOCKED"));
        }
        if (r.tableId == kTerraceT) {
            EXPECT_EQ(r.cells[kColStatusCode], QStringLiteral("TMLOCKED"));
            EXPECT_EQ(r.paint, QStringLiteral("TIMEBLOCKED"));
        }
    }
    (void)s;
}

// Unticked "show all tables" hides every row without a booking or check: bare tables, bill
// rows and block marks; the summary still counts them.
TEST_F(Greeting, ShowsOnlyRowsWithARecordUnlessAllTablesAreAsked)
{
    AddBooking(Bk(11).At(QTime(12, 0)).Tables({kT1}));
    AddBooking(Bk(14)
                   .At(QTime(12, 20))
                   .Cust(2)
                   .Tables({kT3})
                   .Status("ARRIVED")
                   .Handle("ARRIVED")
                   .Arrival(QDateTime(now.date(), QTime(12, 20))));
    AddCheck(501, kT2, QDateTime(now.date(), QTime(12, 12)));
    Exec("INSERT INTO P_Service_Table (id,table_id,floorplan_id,status) VALUES (1,4,10,1)");
    ASSERT_TRUE(logic.Refresh());

    std::vector<long> shown;
    for (const auto& r : logic.Rows())
        if (!r.hidden) shown.push_back(r.tableId);
    EXPECT_EQ(shown, (std::vector<long>{kT1, kT2, kT3}));
    // T = 5 tables of lunch, L = 1 block, A = the walk-in and the check, B = one booking.
    const QString expected = SummaryText(bas_common::GetLangText(3980), 5, 0, TableCounts{2, 1, 1});
    EXPECT_EQ(logic.Summary(), expected);
    EXPECT_TRUE(expected.startsWith(QStringLiteral("Tables open: 4/5")));
    EXPECT_TRUE(expected.contains(QStringLiteral("Free: 1")));
    // A walk-in shows the walk-in caption and no booking time.
    const GreetingRow* walkin = RowOf(RowKind::Booking, 14);
    EXPECT_EQ(walkin->cells[kColGuest], qv::g().gLangCap3441);
    EXPECT_TRUE(walkin->cells[kColTime].isEmpty());
    EXPECT_EQ(walkin->cells[kColIsBooking], QStringLiteral("N"));

    logic.SetShowAllTables(true);
    int hidden = 0;
    for (const auto& r : logic.Rows()) hidden += r.hidden;
    EXPECT_EQ(hidden, 0);
}

// Dinner runs to 02:00 and it is 00:30: the parties waiting are the one since 23:00 and the one
// that came after midnight, dated the new day. A party already seated and a ticket booked ahead
// for the next evening (dated that day as well) are not waiting.
TEST_F(Greeting, TheNightsWaitingPartiesAreCountedPastMidnight)
{
    const QDate evening = now.date();
    const QString day = evening.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString next = evening.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Exec("INSERT INTO P_WaitingList (id,QueueSequence,service_item_id,Covers,ReserveCustomerType,Cust_Name,AccountDate,"
         "ArrivalTime,isAssigned,RecStatus) VALUES "
         "(41,101,2,2,2,'Evening',?,'1899-12-30 23:00:00',0,'SET'),"
         "(42,100,2,2,2,'After midnight',?,'1899-12-30 00:10:00',0,'SET'),"
         "(43,102,2,2,2,'Tomorrow evening',?,'1899-12-30 19:00:00',0,'SET'),"
         "(44,103,2,2,2,'Seated',?,'1899-12-30 19:30:00',-1,'SET')",
         {day, next, next, day});
    SetNow(QDateTime(evening.addDays(1), QTime(0, 30)));
    logic.SetMealPeriod(kDinner);
    logic.SetDate(evening);
    ASSERT_TRUE(logic.Refresh());
    EXPECT_EQ(logic.Summary(), SummaryText(bas_common::GetLangText(3980), 5, 2, CountTableRows(logic.Rows())));
}

// The summary's first-row counting, on rows written directly.
TEST_F(Greeting, CountsEachTableOnceByItsFirstRow)
{
    std::vector<GreetingRow> rows(5);
    rows[0].tableId = 1; // booking above a walk-in: counts as a booking
    rows[0].cells[kColGuest] = "A";
    rows[0].cells[kColIsBooking] = "Y";
    rows[1].tableId = 1;
    rows[1].cells[kColGuest] = "B";
    rows[1].cells[kColIsBooking] = "N";
    rows[2].tableId = 2; // check row: no "Y"
    rows[2].cells[kColGuest] = "C";
    rows[3].tableId = 3; // blocked, no guest
    rows[3].cells[kColStatusCode] = "TMLOCKED";
    rows[4].tableId = 4;
    rows[4].cells[kColStatusCode] = "LOCKED";
    const TableCounts c = CountTableRows(rows);
    EXPECT_EQ(c.bookings, 1);
    EXPECT_EQ(c.walkinsAndChecks, 1);
    EXPECT_EQ(c.locked, 2);
}

// The grid's columns: every shown column as wide as its texts need, a wide grid's room shared
// by design, a narrow one's taken from the columns wider than their texts.
TEST(GreetingColumns, EachColumnKeepsItsTextsAndTheGridTakesItsRoom)
{
    struct Case {
        const char* name;
        std::vector<int> designed, needs;
        int room;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"room to share by design", {100, 0, 50, 50}, {40, 30, 40, 20}, 400, {200, 0, 100, 100}},
        {"a text wider than its design", {100, 0, 50, 50}, {40, 0, 90, 20}, 240, {100, 0, 90, 50}},
        {"short of room: the slack goes", {100, 0, 50, 50}, {40, 0, 50, 20}, 140, {60, 0, 50, 30}},
        {"shorter than the texts: they stay whole", {100, 50}, {90, 60}, 100, {90, 60}},
        {"all hidden", {0, 0}, {10, 10}, 100, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> w = FitColumnWidths(c.designed, c.needs, c.room);
        EXPECT_EQ(w, c.widths);
        for (size_t i = 0; i < w.size(); ++i) {
            if (c.designed[i] > 0) {
                EXPECT_GE(w[i], c.needs[i]) << i;
            }
        }
    }
}

// Dinner runs 6 PM to 2 AM: the window ends on the next day, the label shows both dates, and
// a booking at 1 AM of the next day belongs to the shown date.
TEST_F(Greeting, DinnerWindowRunsPastMidnight)
{
    logic.SetMealPeriod(kDinner);
    const QDate next = now.date().addDays(1);
    AddBooking(Bk(21).At(QTime(18, 0)).Period(kDinner).Tables({kT1}));
    AddBooking(Bk(22).Date(next).At(QTime(1, 0)).Period(kDinner).Tables({kT2}));
    AddBooking(Bk(23).Date(next).At(QTime(3, 0)).Period(kDinner).Tables({kT3}));
    AddBooking(Bk(24).At(QTime(17, 45)).Period(kDinner).Tables({kT10}));
    AddBooking(Bk(25).At(QTime(19, 0)).Period(kLunch).Tables({kTerraceT}));
    ASSERT_TRUE(logic.Refresh());
    EXPECT_EQ(logic.PeriodLabel(), QStringLiteral("06:00 PM(2026/03/04) - 02:00 AM (2026/03/05)"));
    EXPECT_EQ(logic.WindowEnd(), QDateTime(next, QTime(2, 0)));
    std::vector<long> bookings;
    for (const auto& r : logic.Rows())
        if (r.kind == RowKind::Booking) bookings.push_back(r.recordId);
    std::sort(bookings.begin(), bookings.end());
    EXPECT_EQ(bookings, (std::vector<long>{21, 22}));
    // A booking of the next calendar day shows its date, in the small font.
    const GreetingRow* late = RowOf(RowKind::Booking, 22);
    EXPECT_EQ(late->cells[kColTime], QStringLiteral("03/05 01:00 AM"));
    EXPECT_TRUE(late->smallFont[kColTime]);
}

// An open check holds its table whatever period the list shows, as on the floor plan: one
// opened before lunch began (shown before it began too), and one of lunch on the dinner list
// of a site that resets the tables' states by period. A later date shows none.
TEST_F(Greeting, AnOpenCheckHoldsItsTableWhateverThePeriodShown)
{
    struct Case {
        const char* name;
        QTime clock;
        long period;
        bool resetByPeriod;
        int dayOffset;
        bool listed;
    };
    const Case cases[] = {
        {"before lunch began", QTime(10, 45), kLunch, false, 0, true},
        {"lunch running", QTime(12, 30), kLunch, false, 0, true},
        {"dinner, reset by period", QTime(12, 30), kDinner, true, 0, true},
        {"dinner, kept", QTime(18, 30), kDinner, false, 0, true},
        {"tomorrow's lunch", QTime(12, 30), kLunch, false, 1, false},
    };
    AddCheck(501, kT2, QDateTime(now.date(), QTime(10, 40)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(QDateTime(QDate(2026, 3, 4), c.clock));
        qv::g().gResTableStatResetByPeriod = c.resetByPeriod;
        logic.SetMealPeriod(c.period);
        logic.SetDate(now.date().addDays(c.dayOffset));
        ASSERT_TRUE(logic.Refresh());
        EXPECT_EQ(RowOf(RowKind::Check, 501) != nullptr, c.listed);
        if (c.listed) {
            EXPECT_EQ(TableRows(kT2).front(), QStringLiteral("2:501"));
        }
    }
}

// The list's times and the period line follow the interface language and the settings' date
// format; a booking of another day shows that format's day and month.
TEST_F(Greeting, TimesAndDatesFollowTheLanguageAndTheDateFormat)
{
    auto& s = qv::g();
    logic.SetMealPeriod(kDinner);
    AddBooking(Bk(21).At(QTime(18, 0)).Period(kDinner).Tables({kT1}));
    AddBooking(Bk(22).Date(now.date().addDays(1)).At(QTime(1, 0)).Period(kDinner).Tables({kT2}));
    const struct {
        long lang;
        const char* dateFormat;
        const char* today;
        const char* nextDay;
        const char* period;
    } cases[] = {
        {0, "yyyy/mm/dd", "06:00 PM", "03/05 01:00 AM", "06:00 PM(2026/03/04) - 02:00 AM (2026/03/05)"},
        {0, "dd/mm/yyyy", "06:00 PM", "05/03 01:00 AM", "06:00 PM(04/03/2026) - 02:00 AM (05/03/2026)"},
        {1, "yyyy/mm/dd", "下午 06:00", "03/05 上午 01:00", "下午 06:00(2026/03/04) - 上午 02:00 (2026/03/05)"},
        {2, "mm/dd/yy", "下午 06:00", "03/05 上午 01:00", "下午 06:00(03/04/26) - 上午 02:00 (03/05/26)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        s.gLangIndex = c.lang;
        s.gDateFormat = QString::fromLatin1(c.dateFormat);
        ASSERT_TRUE(logic.Refresh());
        EXPECT_EQ(RowOf(RowKind::Booking, 21)->cells[kColTime], QString::fromUtf8(c.today));
        EXPECT_EQ(RowOf(RowKind::Booking, 22)->cells[kColTime], QString::fromUtf8(c.nextDay));
        EXPECT_EQ(logic.PeriodLabel(), QString::fromUtf8(c.period));
    }
}

// A party still at its table from an earlier day is listed whatever its date and meal period.
TEST_F(Greeting, ListsPartiesStillSeatedFromEarlierDays)
{
    const QDateTime yesterday(now.date().addDays(-1), QTime(20, 0));
    AddBooking(Bk(31)
                   .Date(yesterday.date())
                   .At(QTime(19, 30))
                   .Period(kDinner)
                   .Tables({kT1})
                   .Status("SEATED")
                   .Handle("ARRIVED")
                   .Arrival(yesterday));
    AddBooking(Bk(32).Date(yesterday.date()).At(QTime(19, 30)).Period(kDinner).Tables({kT2}).Status("SET"));
    ASSERT_TRUE(logic.Refresh());
    const GreetingRow* seated = RowOf(RowKind::Booking, 31);
    ASSERT_NE(seated, nullptr);
    EXPECT_EQ(seated->cells[kColLateness], QStringLiteral("03/03 08:00 PM"));
    EXPECT_TRUE(seated->smallFont[kColLateness]);
    EXPECT_EQ(RowOf(RowKind::Booking, 32), nullptr);
}

// Cancelled rows only when asked; the no-show list ignores the box.
TEST_F(Greeting, CancelledBookingsOnlyWhenAsked)
{
    AddBooking(Bk(41).At(QTime(13, 0)).Status("CANCEL").Handle("CANCEL"));
    ASSERT_TRUE(logic.Refresh());
    EXPECT_EQ(RowOf(RowKind::Booking, 41), nullptr);
    logic.SetShowCancelled(true);
    ASSERT_TRUE(logic.Refresh());
    ASSERT_NE(RowOf(RowKind::Booking, 41), nullptr);
    EXPECT_TRUE(PaintOf(RowOf(RowKind::Booking, 41)->paint).strikeOut);
}

// Lateness by the time of day: up to 60 minutes in minutes, from 61 in whole hours, nothing
// for a booking still to come; a kept booking shows its keeps and, with automatic no-show
// handling, the minutes left.
TEST_F(Greeting, LatenessInMinutesThenHoursAndTheMinutesLeftOfAKeep)
{
    struct Case {
        QTime booked;
        const char* status;
        int keeps;
        bool autoNoShow;
        QString lateness;
        QString statusSuffix;
    };
    const QString m = bas_common::GetLangText(12002), h = bas_common::GetLangText(12003);
    const Case cases[] = {
        {QTime(11, 30), "PAST", 0, false, "60" + m, ""},
        {QTime(11, 29), "PAST", 0, false, "1" + h, ""},
        {QTime(11, 15), "PAST", 0, false, "1" + h, ""},
        {QTime(13, 0), "SET", 0, false, "", ""}, // still to come: not late
        {QTime(13, 45), "SET", 0, false, "", ""}, // not "-1hour"
        {QTime(12, 20), "PAST", 0, true, "10" + m + "(5" + m + ")", ""},
        {QTime(12, 0), "KEEP", 1, true, "30" + m + "(-5" + m + ")", "(1)"},
        {QTime(12, 0), "KEEP", 1, false, "30" + m, "(1)"},
    };
    long id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booked.toString().toStdString() + c.status);
        qv::g().gAutoNoShowMgt = c.autoNoShow;
        Exec("DELETE FROM P_TableReserved");
        AddBooking(Bk(++id).At(c.booked).Status(QString::fromLatin1(c.status)).Keeps(c.keeps));
        ASSERT_TRUE(logic.Refresh());
        const GreetingRow* r = RowOf(RowKind::Booking, id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->cells[kColLateness], c.lateness);
        EXPECT_EQ(r->cells[kColStatus], qv::rules::GetResvStatusName(QString::fromLatin1(c.status)) + c.statusSuffix);
    }
}

TEST_F(Greeting, NoShowListOfTheWindowOrderedByTitle)
{
    AddBooking(Bk(51).At(QTime(11, 0)).Cust(1).Tables({}).Handle("NOSHOW").Flag(5));
    AddBooking(Bk(52).At(QTime(13, 0)).Tables({}).Handle("NOSHOW").Confirmed(true));
    AddBooking(Bk(53).At(QTime(19, 0)).Tables({}).Handle("NOSHOW"));
    logic.SetListMode(true);
    ASSERT_TRUE(logic.Refresh());
    ASSERT_EQ(logic.Rows().size(), 2u);
    // "Ms" before "Mr", descending.
    EXPECT_EQ(logic.Rows()[0].recordId, 52);
    EXPECT_EQ(logic.Rows()[1].recordId, 51);
    EXPECT_EQ(logic.Rows()[0].icons[kColLabel], QStringLiteral("RESERVEFLAGCONF"));
    EXPECT_EQ(logic.Rows()[1].icons[kColId], QStringLiteral("FLAGDGREEN"));
    EXPECT_EQ(logic.Rows()[1].cells[kColFlag], QStringLiteral("5"));
    EXPECT_TRUE(logic.Summary().isEmpty());
}

TEST_F(Greeting, PeriodNoticeOutsideTheEffectiveDatesAndOnRestDays)
{
    struct Case {
        const char* from;
        const char* to;
        bool rest;
        long text;
    };
    const Case cases[] = {{"2026-04-01 00:00:00", nullptr, false, 3998},
                          {nullptr, "2026-03-01 00:00:00", false, 3999},
                          {"2026-01-01 00:00:00", "2026-02-01 00:00:00", false, 4000},
                          {nullptr, nullptr, true, 4360},
                          {nullptr, nullptr, false, 0}};
    for (const Case& c : cases) {
        Exec("UPDATE P_MealPeriodItem SET effective_from=?, effective_to=?, wed_rest=? WHERE Service_Item_Id=1",
             {c.from ? qv::Value(c.from) : qv::Value::null(), c.to ? qv::Value(c.to) : qv::Value::null(), qv::Value(c.rest)});
        logic.ReadPeriod();
        const QString notice = logic.NoticeText();
        if (c.text == 0) {
            EXPECT_TRUE(notice.isEmpty());
            EXPECT_TRUE(logic.Buttons().newWalkin);
            continue;
        }
        EXPECT_TRUE(notice.startsWith(bas_common::GetLangText(c.text).section(QStringLiteral("&s"), 0, 0))) << c.text;
        // The notice disables the day's actions and the venue button.
        const ButtonStates b = logic.Buttons();
        EXPECT_FALSE(b.newWalkin);
        EXPECT_FALSE(b.waitingList);
        EXPECT_FALSE(b.venue);
    }
}

// A failed query keeps the list shown and is reported once, however often the timer tries.
TEST_F(Greeting, FailedQueryKeepsTheListAndIsReportedOnce)
{
    AddBooking(Bk(11).At(QTime(12, 0)));
    ASSERT_TRUE(logic.Refresh());
    const auto before = logic.Rows();
    Exec("DROP VIEW qryReservationAll");
    user.shown.clear();
    EXPECT_FALSE(logic.Refresh());
    EXPECT_FALSE(logic.Refresh());
    EXPECT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(logic.Rows(), before);
}

// A refresh keeps the selected booking selected, even when rows above it came or went.
TEST_F(Greeting, RefreshKeepsTheSelectedRowByIdentity)
{
    AddBooking(Bk(11).At(QTime(12, 0)).Tables({kT2}));
    logic.SetShowAllTables(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11);
    const int before = logic.CurrentRow();
    AddBooking(Bk(12).At(QTime(12, 0)).Tables({kT1}));
    AddBooking(Bk(13).At(QTime(13, 0)).Tables({kT1}));
    ASSERT_TRUE(logic.Refresh());
    EXPECT_EQ(logic.CurrentRow(), before + 1);
    EXPECT_EQ(logic.Selected().recordId, 11);
}

// Header clicks: ascending, descending, ascending; another column starts ascending; the
// time column sorts by its key.
TEST_F(Greeting, HeaderClicksSortAndToggle)
{
    AddBooking(Bk(11).At(QTime(13, 0)).Tables({kT1}));
    AddBooking(Bk(12).At(QTime(11, 30)).Tables({kT2}));
    AddBooking(Bk(13).At(QTime(12, 15)).Tables({kT3}));
    ASSERT_TRUE(logic.Refresh());
    const auto order = [&] {
        std::vector<long> ids;
        for (const auto& r : logic.Rows())
            if (r.kind == RowKind::Booking) ids.push_back(r.recordId);
        return ids;
    };
    logic.HeaderClicked(kColTime);
    EXPECT_TRUE(logic.SortAscending());
    EXPECT_EQ(order(), (std::vector<long>{12, 13, 11}));
    logic.HeaderClicked(kColTime);
    EXPECT_FALSE(logic.SortAscending());
    EXPECT_EQ(order(), (std::vector<long>{11, 13, 12}));
    logic.HeaderClicked(kColTime);
    EXPECT_TRUE(logic.SortAscending());
    logic.HeaderClicked(kColId);
    EXPECT_TRUE(logic.SortAscending());
    EXPECT_EQ(order(), (std::vector<long>{11, 12, 13}));
    // The refresh sorts again as last chosen.
    ASSERT_TRUE(logic.Refresh());
    EXPECT_EQ(order(), (std::vector<long>{11, 12, 13}));
}

// ---- buttons ----

enum DayFlag : int { kList = 1, kNotice = 2, kRest = 4, kPast = 8, kFuture = 16, kAuto = 32 };
DayFacts Day(int flags)
{
    DayFacts d;
    d.listMode = flags & kList;
    d.noticeShown = flags & kNotice;
    d.restDay = flags & kRest;
    d.pastDay = flags & kPast;
    d.futureDay = flags & kFuture;
    d.autoNoShow = flags & kAuto;
    return d;
}

TEST(GreetingButtons, DecisionTable)
{
    struct Case {
        const char* name;
        RowKind kind;
        const char* status;
        bool reservation;
        DayFacts day;
        // cancel keep arrive edit remove newWalkin flag ticket
        std::array<bool, 8> expect;
        CancelAction ca = CancelAction::Cancel;
        ArriveAction aa = ArriveAction::Arrive;
    };
    const DayFacts today = Day(0);
    const DayFacts todayAuto = Day(kAuto);
    const DayFacts past = Day(kPast | kAuto);
    const DayFacts future = Day(kFuture);
    const DayFacts rest = Day(kNotice | kRest);
    const Case cases[] = {
        {"set", RowKind::Booking, "SET", true, today, {1, 0, 1, 1, 0, 1, 1, 0}},
        {"keep auto", RowKind::Booking, "KEEP", true, todayAuto, {1, 1, 1, 1, 0, 1, 1, 0}},
        {"keep", RowKind::Booking, "KEEP", true, today, {1, 0, 1, 1, 0, 1, 1, 0}},
        {"past auto", RowKind::Booking, "PAST", true, todayAuto, {0, 1, 1, 1, 0, 1, 1, 0}},
        {"arrived",
         RowKind::Booking,
         "ARRIVED",
         true,
         today,
         {0, 0, 1, 1, 0, 1, 1, 1},
         CancelAction::Cancel,
         ArriveAction::UndoArrive},
        {"seated",
         RowKind::Booking,
         "SEATED",
         true,
         today,
         {0, 0, 1, 1, 0, 1, 1, 1},
         CancelAction::Cancel,
         ArriveAction::UndoArrive},
        {"ordered", RowKind::Booking, "ORDERED", true, today, {0, 0, 0, 1, 0, 1, 1, 0}},
        {"cancelled", RowKind::Booking, "CANCEL", true, today, {1, 0, 0, 1, 0, 1, 1, 0}, CancelAction::UndoCancel},
        {"departed", RowKind::Booking, "DEPART", true, today, {0, 0, 0, 0, 0, 1, 1, 0}},
        // A reservation is never removed; a walk-in at its table is, and its status buttons stay off.
        {"walk-in arrived", RowKind::Booking, "ARRIVED", false, today, {0, 0, 0, 1, 1, 1, 1, 0}},
        {"walk-in set", RowKind::Booking, "SET", false, today, {0, 0, 0, 0, 0, 1, 1, 1}},
        {"free table", RowKind::Table, "", false, today, {0, 0, 0, 0, 0, 1, 0, 0}},
        {"blocked table", RowKind::Table, "LOCKED", false, today, {0, 0, 0, 0, 0, 0, 0, 0}},
        // A check row carries a check id: no booking action, no table ticket of another booking.
        {"check", RowKind::Check, "", false, today, {0, 0, 0, 0, 0, 1, 0, 0}},
        {"set yesterday", RowKind::Booking, "SET", true, past, {0, 0, 0, 1, 0, 0, 1, 0}},
        {"set tomorrow", RowKind::Booking, "SET", true, future, {1, 0, 1, 1, 0, 0, 1, 0}},
        {"rest day",
         RowKind::Booking,
         "ARRIVED",
         true,
         rest,
         {0, 0, 0, 0, 0, 0, 1, 0},
         CancelAction::Cancel,
         ArriveAction::UndoArrive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowSnapshot row;
        row.valid = true;
        row.kind = c.kind;
        row.recordId = c.kind == RowKind::Table ? 0 : 9;
        row.status = QString::fromLatin1(c.status);
        row.isReservation = c.reservation;
        const ButtonStates b = DecideButtons(c.day, row);
        const std::array<bool, 8> got{b.cancel, b.keep, b.arrive, b.edit, b.remove, b.newWalkin, b.setFlag, b.printTicket};
        EXPECT_EQ(got, c.expect);
        EXPECT_EQ(b.cancelAction, c.ca);
        EXPECT_EQ(b.arriveAction, c.aa);
    }
}

TEST(GreetingButtons, DayButtonsAndTheNoShowList)
{
    RowSnapshot none;
    const ButtonStates today = DecideButtons(Day(kAuto), none);
    EXPECT_TRUE(today.waitingList && today.timePastList && today.newWalkin && today.venue);
    EXPECT_FALSE(DecideButtons(Day(0), none).timePastList);
    const ButtonStates past = DecideButtons(Day(kPast | kAuto), none);
    EXPECT_FALSE(past.waitingList || past.timePastList || past.newWalkin);
    EXPECT_TRUE(past.venue);
    const ButtonStates tomorrow = DecideButtons(Day(kFuture), none);
    EXPECT_FALSE(tomorrow.newWalkin);
    EXPECT_TRUE(tomorrow.waitingList);

    RowSnapshot noShow;
    noShow.valid = true;
    noShow.kind = RowKind::NoShow;
    noShow.recordId = 5;
    const ButtonStates list = DecideButtons(Day(kList), noShow);
    EXPECT_TRUE(list.pastArrive && list.reReserve && list.printTicket);
    EXPECT_FALSE(list.cancel || list.arrive || list.edit || list.remove || list.setFlag || list.venue || list.newWalkin);
    EXPECT_FALSE(DecideButtons(Day(kList), none).pastArrive);
}

// ---- actions ----

// The day is judged by the business day: after midnight in a dinner that began yesterday, the
// shown day is still today's service and its buttons are on.
TEST_F(Greeting, ButtonsFollowTheBusinessDayNotTheClock)
{
    struct Case {
        const char* name;
        QDateTime clock;
        bool accountBehind; // the business day is the clock's yesterday
        int shownDaysBack;  // the day shown, before the business day
        bool past;
    } cases[] = {
        {"account date is the clock's", QDateTime(QDate(2026, 3, 4), QTime(19, 0)), false, 0, false},
        {"00:30 in a dinner of 18:00-02:00", QDateTime(QDate(2026, 3, 5), QTime(0, 30)), true, 0, false},
        {"a past day", QDateTime(QDate(2026, 3, 5), QTime(0, 30)), true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.clock);
        qv::g().gAccountDatePrevDay = c.accountBehind;
        qv::g().gCurrentPeriodId = kDinner;
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        logic.Open();
        const QDate business = c.accountBehind ? c.clock.date().addDays(-1) : c.clock.date();
        ASSERT_EQ(logic.Date(), business);
        const QDate shown = business.addDays(-c.shownDaysBack);
        logic.SetDate(shown);
        AddBooking(Bk(31).Date(shown).At(QTime(23, 45)).Period(kDinner).Tables({kT1}));
        ASSERT_TRUE(logic.Refresh());
        Select(RowKind::Booking, 31);
        EXPECT_EQ(logic.Day().pastDay, c.past);
        EXPECT_FALSE(logic.Day().futureDay);
        const ButtonStates b = logic.Buttons();
        EXPECT_EQ(b.arrive, !c.past);
        EXPECT_EQ(b.cancel, !c.past);
        EXPECT_EQ(b.newWalkin, !c.past);
    }
    qv::g().gAccountDatePrevDay = false;
}

TEST_F(Greeting, CancelAndUndoWriteBothRows)
{
    AddBooking(Bk(11).At(QTime(13, 0)).Tables({kT1, kT2}));
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11, kT1);
    EXPECT_EQ(logic.Cancel(), Outcome::Done);
    EXPECT_EQ(Handle(11), QStringLiteral("CANCEL"));
    EXPECT_EQ(Status(11, kT1), QStringLiteral("CANCEL"));
    EXPECT_EQ(Status(11, kT2), QStringLiteral("CANCEL"));
    EXPECT_EQ(Val("SELECT CancelBy FROM P_Reservation WHERE booking_id=11").toInt(), qvtest::kAdmin);
    EXPECT_EQ(statusChanged, (std::vector<long>{11}));

    logic.SetShowCancelled(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11, kT1);
    EXPECT_EQ(logic.Buttons().cancelAction, CancelAction::UndoCancel);
    EXPECT_EQ(logic.UndoCancel(), Outcome::Done);
    EXPECT_EQ(Handle(11), QStringLiteral("SET"));
    EXPECT_EQ(Status(11, kT2), QStringLiteral("SET"));
}

// What another workstation did between the refresh and the touch is caught: nothing written,
// the user told, the list to be read again.
TEST_F(Greeting, ActionsFindTheRowChangedElsewhere)
{
    struct Case {
        const char* name;
        const char* status;
        std::function<Outcome(GreetingLogic&)> act;
        const char* meanwhile;
    };
    const Case cases[] = {
        {"cancel after arrival", "SET", [](GreetingLogic& l) { return l.Cancel(); },
         "UPDATE P_TableReserved SET ReserveStatus='ARRIVED' WHERE booking_id=11"},
        {"arrive after cancel", "SET", [](GreetingLogic& l) { return l.Arrive(); },
         "UPDATE P_TableReserved SET ReserveStatus='CANCEL' WHERE booking_id=11"},
        {"keep after a keep", "PAST", [](GreetingLogic& l) { return l.Keep(); },
         "UPDATE P_TableReserved SET ReserveStatus='KEEP', curKeepCount=1 WHERE booking_id=11"},
        {"undo arrival after removal", "ARRIVED", [](GreetingLogic& l) { return l.UndoArrive(); },
         "DELETE FROM P_TableReserved WHERE booking_id=11"},
        {"flag after a flag", "SET", [](GreetingLogic& l) { return l.SetFlag(); },
         "UPDATE P_Reservation SET MarkFlag=6 WHERE booking_id=11"},
    };
    qv::hoststand::hooks().SelectFlag.Install([](int, double, const QString&, double& f) {
        f = 4;
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        AddBooking(Bk(11).At(QTime(12, 0)).Status(QString::fromLatin1(c.status)).Arrival(now));
        ASSERT_TRUE(logic.Refresh());
        Select(RowKind::Booking, 11);
        Exec(c.meanwhile);
        const QString before =
            Val("SELECT group_concat(ReserveStatus || curKeepCount) FROM P_TableReserved").toString() + Handle(11);
        user.shown.clear();
        EXPECT_EQ(c.act(logic), Outcome::Changed);
        EXPECT_TRUE(Shown(12001));
        EXPECT_EQ(Val("SELECT group_concat(ReserveStatus || curKeepCount) FROM P_TableReserved").toString() + Handle(11), before);
    }
    EXPECT_TRUE(ticketsPrinted.empty());
}

TEST_F(Greeting, KeepAddsToEveryRowUntilTheLimit)
{
    AddBooking(Bk(11).At(QTime(12, 0)).Tables({kT1, kT2}).Status("PAST").Keeps(1));
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11, kT1);
    EXPECT_EQ(logic.Keep(), Outcome::Done);
    EXPECT_EQ(Val("SELECT group_concat(ReserveStatus || curKeepCount) FROM P_TableReserved").toString(),
              QStringLiteral("KEEP2,KEEP2"));
    EXPECT_EQ(Handle(11), QStringLiteral("SET"));
    // MAX_KEEP_COUNT is 2: a third keep is refused without a write or a refresh.
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11, kT1);
    user.shown.clear();
    EXPECT_EQ(logic.Keep(), Outcome::Nothing);
    EXPECT_TRUE(user.shown.size() == 1 && user.shown[0].message.contains(QStringLiteral("2")));
    EXPECT_TRUE(Shown(3456));
    EXPECT_EQ(Val("SELECT MAX(curKeepCount) FROM P_TableReserved").toInt(), 2);
}

TEST_F(Greeting, ArrivalWritesBothRowsMarksTheTableAndPrintsOneTicket)
{
    qv::g().gAllowTableSharing = true;
    AddBooking(Bk(11).At(QTime(12, 30)).Tables({kT1, kT2}).Status("KEEP").Keeps(1));
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11, kT1);
    EXPECT_EQ(logic.Arrive(), Outcome::Done);
    EXPECT_EQ(Handle(11), QStringLiteral("ARRIVED"));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=11 AND ReserveStatus='ARRIVED' "
                  "AND ArrivalTime='2026-03-04 12:30:00'")
                  .toInt(),
              2);
    EXPECT_EQ(Val("SELECT arrival_time FROM P_Reservation WHERE booking_id=11").toString(),
              QStringLiteral("2026-03-04 12:30:00"));
    // Each table follows the parties at it: two of the four seats of T1, both of T2.
    EXPECT_EQ(Val("SELECT isFull FROM P_Tables WHERE id=1").toInt(), 0);
    EXPECT_EQ(Val("SELECT isFull FROM P_Tables WHERE id=2").toInt(), -1);
    EXPECT_EQ(ticketsPrinted, (std::vector<long>{11}));
    // Another party of four sits at T1 meanwhile; both tables show as seated.
    AddBooking(Bk(12).At(QTime(12, 0)).Tables({kT1}).Covers(4).Status("SEATED").Handle("ARRIVED").Arrival(now));
    Exec("UPDATE P_Tables SET TableStatus='SEATED' WHERE id IN (1,2)");

    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11, kT1);
    EXPECT_EQ(logic.Buttons().arriveAction, ArriveAction::UndoArrive);
    EXPECT_EQ(logic.UndoArrive(), Outcome::Done);
    EXPECT_EQ(Handle(11), QStringLiteral("SET"));
    EXPECT_EQ(
        Val("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=11 AND ReserveStatus='SET' AND ArrivalTime IS NULL").toInt(),
        2);
    EXPECT_TRUE(Val("SELECT arrival_time FROM P_Reservation WHERE booking_id=11").isNull());
    // The undo follows who is still there: T1 full of the other party and still seated, T2
    // empty and free again.
    EXPECT_EQ(Val("SELECT isFull FROM P_Tables WHERE id=1").toInt(), -1);
    EXPECT_EQ(Val("SELECT TableStatus FROM P_Tables WHERE id=1").toString(), QStringLiteral("SEATED"));
    EXPECT_EQ(Val("SELECT isFull FROM P_Tables WHERE id=2").toInt(), 0);
    EXPECT_TRUE(Val("SELECT TableStatus FROM P_Tables WHERE id=2").isNull());
    EXPECT_EQ(ticketsPrinted.size(), 1u);
}

// A failing write rolls the whole arrival back and is reported.
TEST_F(Greeting, FailedArrivalIsRolledBack)
{
    AddBooking(Bk(11).At(QTime(12, 30)));
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11);
    Exec("CREATE TEMP TRIGGER fail_arrival BEFORE UPDATE ON P_Reservation BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(logic.Arrive(), Outcome::Failed);
    EXPECT_EQ(Status(11, kT1), QStringLiteral("SET"));
    EXPECT_EQ(Handle(11), QStringLiteral("SET"));
    EXPECT_TRUE(ticketsPrinted.empty());
    EXPECT_FALSE(user.shown.empty());
}

// A table of the booking held by another arrived party: asked; No writes nothing, Yes opens
// the booking for a change of tables.
TEST_F(Greeting, ArrivalOnATableStillTakenAsksToChangeTables)
{
    AddBooking(Bk(11).At(QTime(12, 30)).Tables({kT1}));
    AddBooking(
        Bk(12).At(QTime(12, 0)).Tables({kT1}).Status("ARRIVED").Handle("ARRIVED").Arrival(QDateTime(now.date(), QTime(12, 0))));
    std::vector<WalkinRequest> opened;
    qv::hoststand::hooks().ShowWalkin.Install([&](const WalkinRequest& r) {
        opened.push_back(r);
        return false;
    });
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11);
    user.Answer(qv::vbNo);
    EXPECT_EQ(logic.Arrive(), Outcome::Nothing);
    EXPECT_TRUE(user.shown.back().message.contains(QStringLiteral("1")));
    EXPECT_TRUE(opened.empty());
    user.Answer(qv::vbYes);
    EXPECT_EQ(logic.Arrive(), Outcome::Nothing);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].bookingId, 11);
    EXPECT_EQ(opened[0].actionMode, 1);
    EXPECT_TRUE(opened[0].isReservation);
    EXPECT_EQ(Status(11, kT1), QStringLiteral("SET"));
}

// Another host seats a party at the table between the question and the write (the trigger
// stands for that workstation): nothing is marked and the host is told.
TEST_F(Greeting, ArrivalRefusedWhenTheTableWasTakenMeanwhile)
{
    AddBooking(Bk(11).At(QTime(12, 30)).Tables({kT1}));
    AddBooking(Bk(12).At(QTime(12, 0)).Tables({kT1}));
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11);
    Exec("CREATE TEMP TRIGGER other_host BEFORE UPDATE ON P_TableReserved WHEN NEW.booking_id=11 "
         "BEGIN UPDATE P_TableReserved SET ReserveStatus='ARRIVED', ArrivalTime='2026-03-04 12:29:00' "
         "WHERE booking_id=12; END");
    EXPECT_EQ(logic.Arrive(), Outcome::Changed);
    Exec("DROP TRIGGER other_host");
    EXPECT_EQ(Status(11, kT1), QStringLiteral("SET"));
    EXPECT_EQ(Handle(11), QStringLiteral("SET"));
    EXPECT_TRUE(ticketsPrinted.empty());
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(12001));
}

// Remove takes the row before its question: a refresh while the question is up changes nothing.
TEST_F(Greeting, RemoveDeletesOnlyAWalkinAtItsTable)
{
    class Confirming : public qvtest::ScriptedInteraction {
    public:
        std::function<void()> during;
        bool SafeConfirm(const QString&) override
        {
            if (during) during();
            return true;
        }
    } confirming;
    qv::SetUserInteraction(&confirming);
    qv::g().gAllowTableSharing = true;
    Exec("UPDATE P_Tables SET isFull=-1 WHERE id=3");
    AddBooking(Bk(11).At(QTime(12, 0)).Tables({kT1}));
    AddBooking(Bk(14).At(QTime(12, 20)).Cust(2).Tables({kT3}).Status("ARRIVED").Handle("ARRIVED").Arrival(now));
    ASSERT_TRUE(logic.Refresh());

    // A reservation is not removed, whatever enabled the button.
    Select(RowKind::Booking, 11);
    EXPECT_EQ(logic.Remove(), Outcome::Changed);
    EXPECT_EQ(Handle(11), QStringLiteral("SET"));

    Select(RowKind::Booking, 14);
    confirming.during = [&] {
        Select(RowKind::Booking, 11); // a tick moved the selection while the question was up
    };
    EXPECT_EQ(logic.Remove(), Outcome::Done);
    EXPECT_EQ(Handle(14), QStringLiteral("DELETED"));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=14").toInt(), 0);
    EXPECT_EQ(Handle(11), QStringLiteral("SET"));
    EXPECT_EQ(Val("SELECT isFull FROM P_Tables WHERE id=3").toInt(), 0);

    // With every venue shown there is no current plan: the table's own decides. Two walk-ins of
    // two share T1 (four seats); one leaves and the table is not full.
    logic.SetVenue(0);
    ASSERT_LT(logic.FloorPlanId(), 0);
    AddBooking(Bk(15).At(QTime(12, 0)).Cust(2).Tables({kT1}).Status("ARRIVED").Handle("ARRIVED").Arrival(now));
    AddBooking(Bk(16).At(QTime(12, 5)).Cust(2).Tables({kT1}).Status("ARRIVED").Handle("ARRIVED").Arrival(now));
    Exec("UPDATE P_Tables SET isFull=-1 WHERE id=1");
    confirming.during = nullptr;
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 15);
    EXPECT_EQ(logic.Remove(), Outcome::Done);
    EXPECT_EQ(Handle(16), QStringLiteral("ARRIVED"));
    EXPECT_EQ(Val("SELECT isFull FROM P_Tables WHERE id=1").toInt(), 0);
    qv::SetUserInteraction(&user);
}

// A walk-in seated at two joined tables leaves both: the table of the row not selected was
// left seated and full with nobody at it.
TEST_F(Greeting, RemovingAWalkinFreesEveryTableItSatAt)
{
    qv::g().gAllowTableSharing = true;
    AddBooking(Bk(14).At(QTime(12, 20)).Cust(2).Covers(6).Tables({kT1, kT2}).Status("SEATED").Handle("ARRIVED").Arrival(now));
    Exec("UPDATE P_Tables SET TableStatus='SEATED', isFull=-1 WHERE id IN (1,2)");
    user.safeConfirmAnswers.push_back(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 14, kT1);
    EXPECT_EQ(logic.Remove(), Outcome::Done);
    EXPECT_EQ(Handle(14), QStringLiteral("DELETED"));
    for (const long table : {kT1, kT2}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(Val("SELECT TableStatus FROM P_Tables WHERE id=?", {table}).isNull());
        EXPECT_EQ(Val("SELECT isFull FROM P_Tables WHERE id=?", {table}).toInt(), 0);
    }
}

TEST_F(Greeting, FlagIsStoredWithItsDateAndAuthor)
{
    AddBooking(Bk(11).At(QTime(12, 0)).Flag(4));
    AddCheck(501, kT2, QDateTime(now.date(), QTime(12, 0)));
    std::deque<double> answers{6, 0};
    std::vector<double> offered;
    qv::hoststand::hooks().SelectFlag.Install([&](int type, double init, const QString&, double& f) {
        EXPECT_EQ(type, 1);
        offered.push_back(init);
        f = answers.front();
        answers.pop_front();
        return true;
    });
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11);
    EXPECT_EQ(logic.SetFlag(), Outcome::Done);
    EXPECT_EQ(Val("SELECT MarkFlag FROM P_Reservation WHERE booking_id=11").toDouble(), 6);
    EXPECT_EQ(Val("SELECT FlagDate FROM P_Reservation WHERE booking_id=11").toString(), QStringLiteral("2026-03-04 12:30:00"));
    EXPECT_EQ(Val("SELECT FlagBy FROM P_Reservation WHERE booking_id=11").toInt(), qvtest::kAdmin);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11);
    EXPECT_EQ(logic.SetFlag(), Outcome::Done);
    EXPECT_TRUE(Val("SELECT FlagDate FROM P_Reservation WHERE booking_id=11").isNull());
    EXPECT_EQ(offered, (std::vector<double>{4, 6}));
    // A check row has no booking: the flag picker does not open.
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Check, 501);
    EXPECT_EQ(logic.SelectedBookingId(), -1);
    EXPECT_EQ(logic.SetFlag(), Outcome::Nothing);
    EXPECT_EQ(offered.size(), 2u);
}

// The table ticket of a check row would be another booking's: nothing prints.
TEST_F(Greeting, TableTicketOnlyForABooking)
{
    AddBooking(Bk(11).At(QTime(12, 0)).Tables({kT1}));
    AddCheck(11, kT2, QDateTime(now.date(), QTime(12, 0)));
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Check, 11);
    logic.PrintTableTicket();
    EXPECT_TRUE(ticketsPrinted.empty());
    Select(RowKind::Booking, 11);
    logic.PrintTableTicket();
    EXPECT_EQ(ticketsPrinted, (std::vector<long>{11}));
}

TEST_F(Greeting, NewWalkinNeedsWholeCoversAndPreselectsAFreeTable)
{
    std::vector<WalkinRequest> opened;
    qv::hoststand::hooks().ShowWalkin.Install([&](const WalkinRequest& r) {
        opened.push_back(r);
        return true;
    });
    AddBooking(Bk(11).At(QTime(12, 0)).Tables({kT1}));
    logic.SetShowAllTables(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Table, 0, kT2);
    // Past the pad's three digits (a number pasted in) is no party either.
    for (const char* typed : {"0", "2.5", "-3", "", "1000", "3000000000", "1e30", "nan"}) {
        user.numPadAnswers.push_back(QString::fromLatin1(typed));
        EXPECT_EQ(logic.NewWalkin(), Outcome::Nothing) << typed;
    }
    user.numPadAnswers.push_back(QString()); // cancelled
    EXPECT_EQ(logic.NewWalkin(), Outcome::Nothing);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(user.numPadAsked.back().displayPrompt, bas_common::GetLangText(3941));
    EXPECT_FALSE(user.numPadAsked.back().allowDecimal || user.numPadAsked.back().allowZero);
    EXPECT_EQ(user.numPadAsked.back().maxLength, 3);

    user.numPadAnswers.push_back(QStringLiteral("3"));
    EXPECT_EQ(logic.NewWalkin(), Outcome::Done);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].covers, 3);
    EXPECT_EQ(opened[0].tableId, kT2);
    EXPECT_EQ(opened[0].actionMode, 0);
    EXPECT_EQ(opened[0].customerType, 2);
    // Started on a booking's row, no table is preselected.
    Select(RowKind::Booking, 11);
    user.numPadAnswers.push_back(QStringLiteral("2"));
    EXPECT_EQ(logic.NewWalkin(), Outcome::Done);
    EXPECT_EQ(opened[1].tableId, 0);
}

// The walk-in screen can move a late party to the waiting list, which removes its booking:
// there is then no arrival to mark, and nothing was changed elsewhere to report.
TEST_F(Greeting, ALatePartyMovedToTheWaitingListIsNotMarkedArrived)
{
    AddBooking(Bk(53).At(QTime(11, 0)).Cust(1).Tables({kT1}).Status("SET").Handle("NOSHOW"));
    qv::hoststand::hooks().ShowWalkin.Install([&](const WalkinRequest& r) {
        Exec("UPDATE P_Reservation SET handle_status='DELETED' WHERE booking_id=?",
             {qv::Value(static_cast<int64_t>(r.bookingId))});
        return true;
    });
    logic.SetListMode(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::NoShow, 53);
    user.shown.clear();
    EXPECT_EQ(logic.PastArrive(), Outcome::Done);
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(Handle(53), QStringLiteral("DELETED"));
    EXPECT_TRUE(ticketsPrinted.empty());
}

// The walk-in form's first save wrote the arrival and was rolled back; the party then went to
// the waiting list. No table ticket is printed for it.
TEST_F(Greeting, AnArrivalRolledBackInTheFormPrintsNoTicket)
{
    AddBooking(Bk(54).At(QTime(11, 0)).Cust(1).Tables({kT1}).Status("SET").Handle("NOSHOW"));
    qv::hoststand::hooks().ShowWalkin.Install([&](const WalkinRequest& r) {
        const bool committed = bas_common::RunInTransaction(QStringLiteral("test"), QStringLiteral("Save"), [&] {
            r.alsoOnSave();
            return false; // a later write of the form failed
        });
        EXPECT_FALSE(committed);
        Exec("UPDATE P_Reservation SET handle_status='DELETED' WHERE booking_id=?",
             {qv::Value(static_cast<int64_t>(r.bookingId))});
        return true;
    });
    logic.SetListMode(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::NoShow, 54);
    EXPECT_EQ(logic.PastArrive(), Outcome::Done);
    EXPECT_EQ(Handle(54), QStringLiteral("DELETED"));
    EXPECT_TRUE(ticketsPrinted.empty());
}

TEST_F(Greeting, NoShowArrivesOrIsBookedAgain)
{
    AddBooking(Bk(51).At(QTime(11, 0)).Cust(1).Tables({kT1}).Status("SET").Handle("NOSHOW"));
    AddBooking(Bk(52).At(QTime(11, 30)).Tables({}).Handle("NOSHOW"));
    std::deque<bool> walkinSaves{false, true};
    std::vector<WalkinRequest> opened;
    // As the forms save: their own write, then the caller's, in one transaction.
    auto formSave = [this](long booking, const std::function<bool()>& alsoOnSave) {
        return bas_common::RunInTransaction(QStringLiteral("test"), QStringLiteral("Save"), [&] {
            Exec("UPDATE P_Reservation SET ReservedCovers=5 WHERE booking_id=?", {qv::Value(static_cast<int64_t>(booking))});
            return !alsoOnSave || alsoOnSave();
        });
    };
    qv::hoststand::hooks().ShowWalkin.Install([&](const WalkinRequest& r) {
        opened.push_back(r);
        const bool saved = walkinSaves.front();
        walkinSaves.pop_front();
        return saved && formSave(r.bookingId, r.alsoOnSave);
    });
    std::vector<MakeReservationRequest> booked;
    qv::hoststand::hooks().ShowMakeReservation.Install([&](const MakeReservationRequest& r) {
        booked.push_back(r);
        return formSave(r.bookingId, r.alsoOnSave);
    });
    logic.SetListMode(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::NoShow, 51);
    EXPECT_EQ(logic.PastArrive(), Outcome::Nothing); // the walk-in form was cancelled
    EXPECT_EQ(Handle(51), QStringLiteral("NOSHOW"));
    EXPECT_EQ(logic.PastArrive(), Outcome::Done);
    EXPECT_TRUE(opened[1].isReservePast);
    EXPECT_EQ(opened[1].customerType, 1);
    EXPECT_EQ(opened[1].custId, kNonMember);
    EXPECT_EQ(Handle(51), QStringLiteral("ARRIVED"));
    EXPECT_EQ(Status(51, kT1), QStringLiteral("ARRIVED"));
    EXPECT_EQ(ticketsPrinted, (std::vector<long>{51}));

    Select(RowKind::NoShow, 52);
    EXPECT_EQ(logic.ReReserve(), Outcome::Done);
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].bookingId, 52);
    EXPECT_EQ(booked[0].calendarDate, now.date());
    EXPECT_EQ(Handle(52), QStringLiteral("SET"));
}

// The arrival of a late party is one step with the walk-in form's save: a failed arrival
// rolls the form's save back too, never leaving half of it written.
TEST_F(Greeting, ALateArrivalThatFailsTakesTheFormsSaveBackWithIt)
{
    AddBooking(Bk(51).At(QTime(11, 0)).Cust(1).Tables({kT1}).Status("SET").Handle("NOSHOW"));
    qv::hoststand::hooks().ShowWalkin.Install([&](const WalkinRequest& r) {
        return bas_common::RunInTransaction(QStringLiteral("test"), QStringLiteral("Save"), [&] {
            Exec("UPDATE P_Reservation SET ReservedCovers=5 WHERE booking_id=51");
            return r.alsoOnSave && r.alsoOnSave();
        });
    });
    logic.SetListMode(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::NoShow, 51);
    Exec("CREATE TEMP TRIGGER fail_arrival BEFORE UPDATE ON P_TableReserved BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_EQ(logic.PastArrive(), Outcome::Nothing);
    EXPECT_EQ(Handle(51), QStringLiteral("NOSHOW"));
    EXPECT_EQ(Val("SELECT ReservedCovers FROM P_Reservation WHERE booking_id=51").toInt(), 2);
    EXPECT_EQ(Status(51, kT1), QStringLiteral("SET"));
    EXPECT_TRUE(ticketsPrinted.empty());
}

// Another workstation booked the party again after this list was read: a late arrival pressed
// on the stale row must not seat the booking made again, nor print its ticket.
TEST_F(Greeting, ALateArrivalLeavesABookingMadeAgainElsewhereAlone)
{
    AddBooking(Bk(56).At(QTime(11, 0)).Cust(1).Tables({kT1}).Status("SET").Handle("NOSHOW"));
    bool saved = true;
    qv::hoststand::hooks().ShowWalkin.Install([&](const WalkinRequest& r) {
        saved = bas_common::RunInTransaction(QStringLiteral("test"), QStringLiteral("Save"),
                                             [&] { return r.alsoOnSave && r.alsoOnSave(); });
        return saved;
    });
    logic.SetListMode(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::NoShow, 56);
    Exec("UPDATE P_Reservation SET handle_status='SET' WHERE booking_id=56");
    EXPECT_EQ(logic.PastArrive(), Outcome::Nothing);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Handle(56), QStringLiteral("SET"));
    EXPECT_EQ(Status(56, kT1), QStringLiteral("SET"));
    EXPECT_TRUE(ticketsPrinted.empty());
}

TEST_F(Greeting, BookingAgainNeedsTheRight)
{
    AddBooking(Bk(52).At(QTime(11, 30)).Tables({}).Handle("NOSHOW"));
    ASSERT_TRUE(LogInAsServer());
    bool opened = false;
    qv::hoststand::hooks().ShowMakeReservation.Install([&](const MakeReservationRequest&) { return opened = true; });
    logic.SetListMode(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::NoShow, 52);
    user.shown.clear();
    EXPECT_EQ(logic.ReReserve(), Outcome::Nothing);
    EXPECT_TRUE(Shown(3582));
    EXPECT_FALSE(opened);
    EXPECT_EQ(Handle(52), QStringLiteral("NOSHOW"));
}

TEST_F(Greeting, FloorPlanWithChangesForTheRightElseForViewing)
{
    std::vector<long> modes;
    menu::hooks().ShowTableLayout.Install([&](const menu::TableLayoutRequest& r) {
        EXPECT_EQ(r.CalendarDate, now.date());
        EXPECT_EQ(r.VenueID, 0);
        EXPECT_EQ(r.ServiceItemId, kLunch);
        EXPECT_EQ(r.InitTableID, 0);
        EXPECT_TRUE(r.ShowEstimateWait);
        modes.push_back(r.AppMode);
    });
    EXPECT_EQ(logic.ViewFloorPlan(), Outcome::Done);
    ASSERT_TRUE(LogInAsServer());
    Grant(qvtest::gServers, "VTABLESTAT");
    EXPECT_EQ(logic.ViewFloorPlan(), Outcome::Done);
    // Changes with the change-status right (mode 4), viewing only with the view right (mode 3).
    EXPECT_EQ(modes, (std::vector<long>{4, 3}));
}

// Without the screens installed the host stand says "not available" and writes nothing.
TEST_F(Greeting, ScreensNotInstalledAreNotAvailable)
{
    AddBooking(Bk(11).At(QTime(12, 0)));
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Booking, 11);
    user.shown.clear();
    EXPECT_EQ(logic.Edit(), Outcome::Nothing);
    EXPECT_EQ(logic.SetFlag(), Outcome::Nothing);
    EXPECT_EQ(user.shown.size(), 2u);
    EXPECT_TRUE(Shown(9701));
}

TEST_F(Greeting, NoBookingSelectedIsSaid)
{
    logic.SetShowAllTables(true);
    ASSERT_TRUE(logic.Refresh());
    Select(RowKind::Table, 0, kT1);
    struct Case {
        std::function<Outcome(GreetingLogic&)> act;
        long text;
    };
    const Case cases[] = {{[](GreetingLogic& l) { return l.Cancel(); }, 3152},
                          {[](GreetingLogic& l) { return l.Keep(); }, 3152},
                          {[](GreetingLogic& l) { return l.Arrive(); }, 3152},
                          {[](GreetingLogic& l) { return l.Edit(); }, 3152},
                          {[](GreetingLogic& l) { return l.Remove(); }, 3454}};
    for (const Case& c : cases) {
        user.shown.clear();
        EXPECT_EQ(c.act(logic), Outcome::Nothing);
        EXPECT_TRUE(Shown(c.text)) << c.text;
    }
}

// The sweep gives way to another workstation's write and runs at its next turn.
TEST_F(Greeting, SweepSkipsItsTurnWhileTheDatabaseIsBusy)
{
    const QString path = CreateMainDbFile(QStringLiteral("sweep.mdb"));
    auto& s = qv::g();
    auto memory = std::move(s.gConn);
    s.gConn = qv::OpenDatabase(path);
    s.gConn->Execute(QStringLiteral("INSERT INTO P_Reservation (booking_id,calendar_date,schedule_time,service_item_id) "
                                    "VALUES (11,'2026-03-04 00:00:00','1899-12-30 12:00:00',1)"));
    s.gConn->Execute(QStringLiteral("INSERT INTO P_TableReserved (id,booking_id,table_id,ReserveStatus) VALUES (1,11,1,'SET')"));
    auto other = qv::OpenDatabase(path);
    other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(logic.Sweep());
    EXPECT_LT(t.elapsed(), 1000);
    other->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(logic.Sweep());
    EXPECT_EQ(s.gConn->Query(QStringLiteral("SELECT ReserveStatus FROM P_TableReserved"))[0].toString(), QStringLiteral("PAST"));
    other.reset();
    s.gConn = std::move(memory);
}

} // namespace
