// The reservation manager: the filters made into one bound query over fixture bookings and
// waiting entries, the cells and marks, the sort, the shown columns, the button states, the
// actions on a row with their re-checks, the table assignment and the automatic sync.
#include "ReservationsFixture.h"
#include "core/Registry.h"
#include "core/VbFunctions.h"
#include "reservations/AutoSyncSchedule.h"
#include "reservations/ManageReserveLogic.h"
#include "rules/TableColors.h"

#include <QRegularExpression>
#include <set>

using namespace qv::reservations;
using namespace restest;

namespace {

class Manager : public ReservationsTest {
protected:
    void SetUp() override
    {
        ReservationsTest::SetUp();
        qv::g().gCurrentPeriodId = kDinner;
        // Today is 2024-05-15. 1 member Ada on T1; 2 non-member 5 (Ada's number) on T11 and T2,
        // flagged; 3 Grace cancelled without tables; 4 a walk-in; 5 deleted; 6 Grace tomorrow,
        // an internet booking confirmed by the service, lunch; 8 Ada yesterday.
        Row r;
        r.id = 1, r.type = 0, r.cust = kMember, r.date = QStringLiteral("2024-05-15"), r.time = QStringLiteral("19:00"),
        r.tables = QStringLiteral("T1");
        AddBooking(r);
        AddTableRow(1, 1);
        r = Row{};
        r.id = 2, r.nonMember = 5, r.date = QStringLiteral("2024-05-15"), r.time = QStringLiteral("18:30"),
        r.tables = QStringLiteral("T11, T2");
        AddBooking(r);
        AddTableRow(2, 11);
        AddTableRow(2, 2);
        Exec(QStringLiteral("UPDATE P_Reservation SET MarkFlag=1 WHERE booking_id=2"));
        r = Row{};
        r.id = 3, r.status = QStringLiteral("CANCEL"), r.date = QStringLiteral("2024-05-15");
        AddBooking(r);
        r = Row{};
        r.id = 4, r.type = 2, r.nonMember = 1, r.walkIn = true, r.status = QStringLiteral("ARRIVED"),
        r.date = QStringLiteral("2024-05-15");
        AddBooking(r);
        r = Row{};
        r.id = 5, r.status = QStringLiteral("DELETED"), r.date = QStringLiteral("2024-05-15");
        AddBooking(r);
        r = Row{};
        r.id = 6, r.date = QStringLiteral("2024-05-16"), r.period = kLunch, r.time = QStringLiteral("12:30"),
        r.bookType = QStringLiteral("I");
        AddBooking(r);
        Exec(QStringLiteral("UPDATE P_Reservation SET ibook_status='C' WHERE booking_id=6"));
        r = Row{};
        r.id = 8, r.type = 0, r.cust = kMember, r.date = QStringLiteral("2024-05-14");
        AddBooking(r);
        // A future waiting entry of Grace today (its own key sequence: id 1 as well).
        Exec(QStringLiteral("INSERT INTO P_ResWaiting (booking_id, calendar_date, schedule_time, reserveCustomerType, "
                            "nonmember_id, handle_status, ReservedCovers, service_item_id) VALUES "
                            "(1,'2024-05-15 00:00:00','1899-12-30 20:00:00',1,7,'SET',4,10)"));
    }
    std::unique_ptr<ManageReserveLogic> Logic()
    {
        auto l = std::make_unique<ManageReserveLogic>([this] { return now; });
        l->filter.fromDate = now.date();
        l->LoadDispCols();
        return l;
    }
    // The rows listed, as booking ids (waiting entries as negative ids).
    static std::set<long> Ids(ManageReserveLogic& l)
    {
        EXPECT_TRUE(l.Refresh());
        std::set<long> out;
        for (const auto& r : l.Rows()) out.insert(r.IsWaiting() ? -r.bookingId : r.bookingId);
        return out;
    }
    static ManageRow RowOf(ManageReserveLogic& l, long id, int type = 0)
    {
        l.Refresh();
        const ManageRow* r = l.RowOf(id, type);
        EXPECT_NE(r, nullptr) << id;
        return r ? *r : ManageRow{};
    }
};

TEST_F(Manager, FiltersListTheirBookings)
{
    struct Case {
        const char* name;
        std::function<void(ManageFilter&)> set;
        std::set<long> ids;
    };
    const std::vector<Case> cases = {
        {"defaults: today, walk-ins and deleted never", [](ManageFilter&) {}, {1, 2, 3, -1}},
        {"without cancelled", [](ManageFilter& f) { f.showCancel = false; }, {1, 2, -1}},
        {"members only", [](ManageFilter& f) { f.memberOnly = true; }, {1}},
        {"from today on", [](ManageFilter& f) { f.oneDayOnly = false; }, {1, 2, 3, 6, -1}},
        {"the member of number 5",
         [](ManageFilter& f) {
             f.custId = kMember;
             f.custIsMember = true;
         },
         {1}},
        {"the non-member of number 5 is not the member",
         [](ManageFilter& f) {
             f.custId = 5;
             f.custIsMember = false;
         },
         {2}},
        {"any table of the booking", [](ManageFilter& f) { f.tableId = 2; }, {2}},
        {"with tables", [](ManageFilter& f) { f.tableAssigned = 1; }, {1, 2}},
        {"without tables, and every waiting entry", [](ManageFilter& f) { f.tableAssigned = 2; }, {3, -1}},
        {"confirmed by the service",
         [](ManageFilter& f) {
             f.oneDayOnly = false;
             f.confirmed = 1;
         },
         {6}},
        {"lunch",
         [](ManageFilter& f) {
             f.oneDayOnly = false;
             f.mealPeriodId = kLunch;
         },
         {6}},
        {"flagged", [](ManageFilter& f) { f.markOnly = true; }, {2}},
        {"venue of the tables", [](ManageFilter& f) { f.venueId = kVenue; }, {1, 2}},
        {"booked after (the waiting entry was taken today)", [](ManageFilter& f) { f.bookedAfter = QDate(2024, 5, 2); }, {-1}},
    };
    for (const Case& c : cases) {
        auto l = Logic();
        c.set(l->filter);
        EXPECT_EQ(Ids(*l), c.ids) << c.name;
    }
}

TEST_F(Manager, ConditionBindsEveryValue)
{
    auto l = Logic();
    l->filter.custId = 5;
    l->filter.tableId = 2;
    l->filter.mealPeriodId = kDinner;
    l->filter.bookedAfter = QDate(2024, 1, 1);
    const auto q = l->Condition();
    EXPECT_FALSE(q.sql.contains(QStringLiteral("2024")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("= 5")));
    EXPECT_EQ(q.params.size(), 5u);
}

TEST_F(Manager, AFailedQueryGivesAnEmptyList)
{
    auto l = Logic();
    ASSERT_FALSE(Ids(*l).empty());
    Exec(QStringLiteral("DROP VIEW qryResResWaiting"));
    EXPECT_FALSE(l->Refresh());
    EXPECT_TRUE(l->Rows().empty());
}

TEST_F(Manager, CellsAndMarks)
{
    auto l = Logic();
    ASSERT_TRUE(l->Refresh());
    const ManageRow two = *l->RowOf(2, 0);
    EXPECT_EQ(l->Cell(two, 12), QStringLiteral("T11, T2"));
    EXPECT_EQ(l->Cell(two, 14), QStringLiteral("Main Hall"));
    EXPECT_EQ(l->Cell(two, 5), QStringLiteral("2024/05/15 06:30 PM"));
    EXPECT_EQ(l->Cell(two, 22), QStringLiteral("20240515183000"));
    EXPECT_EQ(l->Cell(two, 37), QStringLiteral("N"));
    EXPECT_EQ(l->Marks(two).flagIcon, qv::rules::GetFlagColorKey(1));

    // A cancelled booking without tables: "*", no status caption, struck through.
    const ManageRow three = *l->RowOf(3, 0);
    EXPECT_EQ(l->Cell(three, 1), QStringLiteral("*"));
    EXPECT_EQ(l->Cell(three, 31), QString());
    EXPECT_TRUE(l->Marks(three).struck);
    EXPECT_EQ(l->Cell(three, 21), T(3201)); // no canceller named

    // Today in the current meal period: bold dark red; a waiting entry dark blue with a seat.
    EXPECT_EQ(l->Marks(*l->RowOf(1, 0)).colour, RowMarks::Colour::DarkRed);
    EXPECT_TRUE(l->Marks(*l->RowOf(1, 0)).member);
    const ManageRow wait = *l->RowOf(1, 1);
    EXPECT_EQ(l->Marks(wait).colour, RowMarks::Colour::DarkBlue);
    EXPECT_TRUE(l->Marks(wait).seat);
    EXPECT_FALSE(l->Marks(wait).star);

    // A past booking: grey and bold.
    l->filter.fromDate = QDate(2024, 5, 14);
    ASSERT_TRUE(l->Refresh());
    EXPECT_EQ(l->Marks(*l->RowOf(8, 0)).colour, RowMarks::Colour::Grey);
}

TEST_F(Manager, TheDayIndicatorTurnsAtMidnight)
{
    auto l = Logic();
    l->filter.fromDate = QDate(2024, 5, 14);
    l->filter.oneDayOnly = false;
    ASSERT_TRUE(l->Refresh());
    const ManageRow yesterday = *l->RowOf(8, 0), today = *l->RowOf(1, 0), tomorrow = *l->RowOf(6, 0);
    const QString past = qv::g().gLangCap303, now = qv::g().gLangCap304;
    struct Case {
        QDateTime at;
        QString yesterday, today, tomorrow;
    };
    const Case cases[] = {
        {QDateTime(QDate(2024, 5, 15), QTime(0, 0)), past, QString(), QString()},
        {QDateTime(QDate(2024, 5, 15), QTime(0, 0, 1)), past, now, QString()},
        {QDateTime(QDate(2024, 5, 15), QTime(23, 59, 59)), past, now, QString()},
        {QDateTime(QDate(2024, 5, 16), QTime(0, 0)), past, past, QString()},
        {QDateTime(QDate(2024, 5, 16), QTime(0, 0, 1)), past, past, now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString());
        SetNow(c.at);
        EXPECT_EQ(l->Cell(yesterday, ManageReserveLogic::kColIndicator), c.yesterday);
        EXPECT_EQ(l->Cell(today, ManageReserveLogic::kColIndicator), c.today);
        EXPECT_EQ(l->Cell(tomorrow, ManageReserveLogic::kColIndicator), c.tomorrow);
    }
}

TEST_F(Manager, DateCellsFollowTheFormatAndABookingWithoutTime)
{
    Exec(QStringLiteral("UPDATE P_Reservation SET schedule_time=NULL WHERE booking_id=3"));
    auto l = Logic();
    ASSERT_TRUE(l->Refresh());
    const ManageRow two = *l->RowOf(2, 0), three = *l->RowOf(3, 0);
    EXPECT_EQ(l->Cell(three, 5), QStringLiteral("2024/05/15 "));
    EXPECT_EQ(l->Cell(three, 22), QStringLiteral("20240515000000"));
    EXPECT_EQ(l->Cell(three, 33), QStringLiteral("2024/05/15 "));
    // The day texts are kept between repaints, but not across a change of the format.
    const QString saved = qv::g().gDateFormat;
    qv::g().gDateFormat = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(l->Cell(two, 5), QStringLiteral("15/05/2024 06:30 PM"));
    qv::g().gDateFormat = saved;
    EXPECT_EQ(l->Cell(two, 5), QStringLiteral("2024/05/15 06:30 PM"));
}

TEST_F(Manager, HeadingSortsByTheDateKeyThenBack)
{
    auto l = Logic();
    ASSERT_TRUE(l->Refresh());
    auto order = [&] {
        std::vector<long> ids;
        for (const auto& r : l->Rows()) ids.push_back(r.IsWaiting() ? -r.bookingId : r.bookingId);
        return ids;
    };
    ASSERT_TRUE(l->SortBy(5));
    EXPECT_TRUE(l->SortAscending());
    EXPECT_TRUE(l->Headings()[5].endsWith(u'v'));
    EXPECT_EQ(order(), (std::vector<long>{2, 1, 3, -1}));
    ASSERT_TRUE(l->SortBy(5));
    EXPECT_FALSE(l->SortAscending());
    EXPECT_TRUE(l->Headings()[5].endsWith(u'^'));
    EXPECT_EQ(order().front(), -1);

    l->filter.fromDate = QDate(2030, 1, 1);
    ASSERT_TRUE(l->Refresh());
    EXPECT_FALSE(l->SortBy(5)); // nothing to sort
}

// No heading stays English on a Chinese screen: the marks column's heading is a text too.
TEST_F(Manager, HeadingsComeFromTheLanguageTexts)
{
    auto l = Logic();
    qv::g().gLangIndex = 1;
    const QStringList zh = l->Headings();
    qv::g().gLangIndex = 0;
    EXPECT_EQ(zh[6], QStringLiteral("標記"));
    for (const QString& h : zh) EXPECT_FALSE(h.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << qPrintable(h);
}

TEST_F(Manager, ColumnWidthsFollowTheChosenColumns)
{
    auto l = Logic();
    EXPECT_EQ(l->ColumnWidth(11), 600);
    EXPECT_EQ(l->ColumnWidth(6), 0);  // the indicator is never shown
    EXPECT_EQ(l->ColumnWidth(24), 0); // a key beside the shown columns
    Exec(QStringLiteral("UPDATE bk_disp_cols SET disp_yn=0 WHERE formid=2 AND column_name='ReservedCovers'"));
    l->LoadDispCols();
    EXPECT_EQ(l->ColumnWidth(11), 0);
    l->showAllCols = true;
    EXPECT_EQ(l->ColumnWidth(11), 600);
    EXPECT_EQ(l->ColumnWidth(6), 0);
}

TEST_F(Manager, ButtonsFollowTheRowAndTheMode)
{
    auto l = Logic();
    ASSERT_TRUE(l->Refresh());
    const ManageRow* cancelled = l->RowOf(3, 0);
    EXPECT_FALSE(l->ButtonsFor(cancelled).edit);
    EXPECT_FALSE(l->ButtonsFor(cancelled).resAction);
    EXPECT_EQ(l->ButtonsFor(cancelled).removeCaption, 3443);
    l->ToggleDeleteMode();
    EXPECT_EQ(l->ButtonsFor(cancelled).removeCaption, 4317);
    EXPECT_EQ(l->ButtonsFor(cancelled).removeIcon, QStringLiteral("UNDOCANCEL"));
    EXPECT_EQ(l->ButtonsFor(l->RowOf(1, 0)).removeCaption, 3827);
    EXPECT_TRUE(l->ButtonsFor(l->RowOf(1, 0)).resAction);
    EXPECT_FALSE(l->ButtonsFor(l->RowOf(1, 1)).resAction); // a waiting entry
    l->ToggleDeleteMode();
    EXPECT_EQ(l->deleteMode, ManageReserveLogic::kErase);
}

TEST_F(Manager, ConfirmTogglesWhatWasShown)
{
    auto l = Logic();
    Exec(QStringLiteral("UPDATE P_Reservation SET ChangeUploaded=-1, isNewInetResv=-1 WHERE booking_id=1"));
    EXPECT_TRUE(l->Confirm(RowOf(*l, 1)));
    EXPECT_NE(Field("P_Reservation", "isConfirmed", 1).toInt(), 0);
    EXPECT_EQ(Field("P_Reservation", "ConfirmBy", 1).toInt(), qvtest::kManager);
    EXPECT_FALSE(Field("P_Reservation", "ConfirmDate", 1).isNull());
    EXPECT_EQ(Field("P_Reservation", "ChangeUploaded", 1).toInt(), 0);
    EXPECT_EQ(Field("P_Reservation", "isNewInetResv", 1).toInt(), 0);
    EXPECT_TRUE(l->Confirm(RowOf(*l, 1)));
    EXPECT_EQ(Field("P_Reservation", "isConfirmed", 1).toInt(), 0);

    // Confirmed at another workstation after the list was read: nothing changes here.
    const ManageRow shown = RowOf(*l, 1);
    Exec(QStringLiteral("UPDATE P_Reservation SET isConfirmed=-1 WHERE booking_id=1"));
    l->Confirm(shown);
    EXPECT_NE(Field("P_Reservation", "isConfirmed", 1).toInt(), 0);
    EXPECT_TRUE(Shown(12001));
}

TEST_F(Manager, ConfirmRefusesABookingNoLongerSet)
{
    // Cancelled, seated or marked a no-show at another workstation after the list was read:
    // the booking is neither confirmed nor queued for upload.
    for (const char* status : {"CANCEL", "ARRIVED", "NOSHOW"}) {
        SCOPED_TRACE(status);
        auto l = Logic();
        l->filter.oneDayOnly = false; // booking 6 is tomorrow's
        Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='SET', isConfirmed=0, ConfirmBy=NULL, "
                            "ChangeUploaded=-1 WHERE booking_id=6"));
        const ManageRow shown = RowOf(*l, 6);
        ASSERT_EQ(shown.status, QStringLiteral("SET"));
        Exec(QStringLiteral("UPDATE P_Reservation SET handle_status=? WHERE booking_id=6"), {QString::fromLatin1(status)});
        user.shown.clear();
        l->Confirm(shown);
        EXPECT_EQ(Field("P_Reservation", "isConfirmed", 6).toInt(), 0);
        EXPECT_TRUE(Field("P_Reservation", "ConfirmBy", 6).isNull());
        EXPECT_NE(Field("P_Reservation", "ChangeUploaded", 6).toInt(), 0);
        EXPECT_TRUE(Shown(12001));
    }
}

TEST_F(Manager, NoteAndFlagAreBoundAndRechecked)
{
    auto l = Logic();
    l->SaveNote(RowOf(*l, 1), QStringLiteral("O'Brien's table"));
    EXPECT_EQ(Field("P_Reservation", "special_instruction", 1).toString(), QStringLiteral("O'Brien's table"));
    l->SaveNote(RowOf(*l, 1, 1), QStringLiteral("wait"));
    EXPECT_EQ(Field("P_ResWaiting", "special_instruction", 1).toString(), QStringLiteral("wait"));

    l->SaveFlag(RowOf(*l, 1), 2);
    EXPECT_EQ(Field("P_Reservation", "MarkFlag", 1).toInt(), 2);
    EXPECT_FALSE(Field("P_Reservation", "FlagDate", 1).isNull());
    l->SaveFlag(RowOf(*l, 1), 0);
    EXPECT_TRUE(Field("P_Reservation", "FlagDate", 1).isNull());
    EXPECT_EQ(Field("P_Reservation", "FlagBy", 1).toInt(), qvtest::kManager);

    // The flag picker: cancelled writes nothing.
    EXPECT_FALSE(l->ChooseFlag(RowOf(*l, 1)));
    auto pick = qv::floorplan::hooks().SelectFlag.InstallScoped([](const qv::floorplan::SelectFlagRequest& r) {
        EXPECT_EQ(r.InitFlagType, 0);
        qv::floorplan::SelectFlagResult res;
        res.cancelled = false;
        res.SelectedFlag = 3;
        return res;
    });
    EXPECT_TRUE(l->ChooseFlag(RowOf(*l, 1)));
    EXPECT_EQ(Field("P_Reservation", "MarkFlag", 1).toInt(), 3);
    // The picker is shown when the flag was set, in the site's date form.
    Exec(QStringLiteral("UPDATE P_Reservation SET FlagDate='2024-05-14 18:00:00' WHERE booking_id=1"));
    QString shownDate;
    auto dated = qv::floorplan::hooks().SelectFlag.InstallScoped([&](const qv::floorplan::SelectFlagRequest& r) {
        shownDate = r.FlagDate;
        return qv::floorplan::SelectFlagResult{};
    });
    l->ChooseFlag(RowOf(*l, 1));
    EXPECT_EQ(shownDate, qv::vb::Format(QDateTime(QDate(2024, 5, 14), QTime(18, 0)), qv::g().gDateFormat));
    EXPECT_FALSE(shownDate.isEmpty());

    // Cancelled elsewhere since the list was read: the note is not written.
    const ManageRow shown = RowOf(*l, 2);
    Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='CANCEL' WHERE booking_id=2"));
    l->SaveNote(shown, QStringLiteral("late"));
    EXPECT_TRUE(Field("P_Reservation", "special_instruction", 2).isNull());
    EXPECT_TRUE(Shown(12001));
}

TEST_F(Manager, ANoteWrittenElsewhereIsNotOverwritten)
{
    // The note shown was edited at another workstation since: the edit made here from the old
    // text is refused; one made from the note as it stands is written.
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        const char* table = type == 0 ? "P_Reservation" : "P_ResWaiting";
        auto l = Logic();
        Exec(QStringLiteral("UPDATE %1 SET special_instruction='window' WHERE booking_id=1").arg(QString::fromLatin1(table)));
        const ManageRow shown = RowOf(*l, 1, type);
        ASSERT_EQ(shown.specialInstruction, QStringLiteral("window"));
        Exec(QStringLiteral("UPDATE %1 SET special_instruction='window, allergic to nuts' WHERE booking_id=1")
                 .arg(QString::fromLatin1(table)));
        user.shown.clear();
        l->SaveNote(shown, QStringLiteral("window, high chair"));
        EXPECT_EQ(Field(table, "special_instruction", 1).toString(), QStringLiteral("window, allergic to nuts"));
        EXPECT_TRUE(Shown(12001));

        user.shown.clear();
        l->SaveNote(RowOf(*l, 1, type), QStringLiteral("window, allergic to nuts, high chair"));
        EXPECT_EQ(Field(table, "special_instruction", 1).toString(), QStringLiteral("window, allergic to nuts, high chair"));
        EXPECT_FALSE(Shown(12001));
    }
}

TEST_F(Manager, RemoveFollowsTheModeAndTheRowsStatus)
{
    auto l = Logic();
    // No row: asked to choose a booking (not the host stand's walk-in text).
    EXPECT_FALSE(l->Remove(nullptr));
    EXPECT_TRUE(Shown(3152));
    EXPECT_FALSE(Shown(3454));

    // Cancel mode: a question, then cancelled; a cancelled one restored without a question.
    l->deleteMode = ManageReserveLogic::kCancelRestore;
    user.Answer(qv::vbNo);
    ManageRow one = RowOf(*l, 1);
    EXPECT_FALSE(l->Remove(&one));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l->Remove(&one));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("CANCEL"));
    EXPECT_TRUE(Shown(4330));
    const size_t asked = user.shown.size();
    one = RowOf(*l, 1);
    EXPECT_TRUE(l->Remove(&one));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));
    EXPECT_EQ(user.shown.size(), asked);

    // Erase mode asks for the typed confirmation, not a Yes that one touch gives.
    l->deleteMode = ManageReserveLogic::kErase;
    ManageRow wait = RowOf(*l, 1, 1);
    user.Answer(qv::vbYes);
    EXPECT_FALSE(l->Remove(&wait));
    ASSERT_EQ(user.safeConfirmAsked.size(), 1u);
    EXPECT_EQ(user.safeConfirmAsked[0], bas_common::GetLangText(302));
    EXPECT_EQ(Field("P_ResWaiting", "handle_status", 1).toString(), QStringLiteral("SET"));
    // Confirmed on a waiting entry: the waiting entry goes, not booking 1.
    user.safeConfirmAnswers.push_back(true);
    EXPECT_TRUE(l->Remove(&wait));
    EXPECT_EQ(Field("P_ResWaiting", "handle_status", 1).toString(), QStringLiteral("DELETED"));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));

    // A booking with an open check is not erased.
    Exec(QStringLiteral("INSERT INTO P_Check (id, CheckSerial, CheckStatus) VALUES (900,'900','O')"));
    Exec(QStringLiteral("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (1,1,1,900)"));
    user.safeConfirmAnswers.push_back(true);
    ManageRow withCheck = RowOf(*l, 1);
    EXPECT_FALSE(l->Remove(&withCheck));
    EXPECT_TRUE(Shown(26001));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));
    // Nor cancelled: its rows would read CANCEL and its table look free under the party.
    l->deleteMode = ManageReserveLogic::kCancelRestore;
    user.Answer(qv::vbYes);
    EXPECT_FALSE(l->Remove(&withCheck));
    EXPECT_TRUE(Shown(36001));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND ReserveStatus='CANCEL'")), 0);
    l->deleteMode = ManageReserveLogic::kErase;

    // Changed elsewhere since the list was read: nothing written, the list is read again.
    ManageRow two = RowOf(*l, 2);
    Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='ARRIVED' WHERE booking_id=2"));
    user.safeConfirmAnswers.push_back(true);
    EXPECT_TRUE(l->Remove(&two));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 2).toString(), QStringLiteral("ARRIVED"));
    EXPECT_TRUE(Shown(12001));
}

// Booking 1 (19:00 on T1) was cancelled, and T1 booked for 19:30 since: restoring booking 1
// gives it T1 back only once the user agrees to share it, as the table chooser asks.
TEST_F(Manager, RestoringACancelledBookingAsksAboutItsTablesBookedSince)
{
    Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='CANCEL' WHERE booking_id=1"));
    Exec(QStringLiteral("UPDATE P_TableReserved SET ReserveStatus='CANCEL' WHERE booking_id=1"));
    Row r;
    r.id = 30, r.date = QStringLiteral("2024-05-15"), r.time = QStringLiteral("19:30"), r.tables = QStringLiteral("T1");
    AddBooking(r);
    AddTableRow(30, 1);
    auto l = Logic();
    l->deleteMode = ManageReserveLogic::kCancelRestore;
    const ManageRow one = RowOf(*l, 1);
    ASSERT_EQ(one.status, QStringLiteral("CANCEL"));

    user.Answer(qv::vbNo);
    EXPECT_FALSE(l->Remove(&one));
    EXPECT_TRUE(Shown(3044));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND ReserveStatus='CANCEL'")), 1);

    user.shown.clear();
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l->Remove(&one));
    EXPECT_TRUE(Shown(3044));
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND ReserveStatus='SET'")), 1);

    // The other booking moved out of the way: the restore asks nothing.
    Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='CANCEL' WHERE booking_id=1"));
    Exec(QStringLiteral("UPDATE P_TableReserved SET ReserveStatus='CANCEL' WHERE booking_id=1"));
    Exec(QStringLiteral("UPDATE P_Reservation SET schedule_time='1899-12-30 21:00:00' WHERE booking_id=30"));
    user.shown.clear();
    EXPECT_TRUE(l->Remove(&one));
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));
}

// Restoring asks about a clash on its last table; while that question stands open another
// workstation books its first table, tested before without a clash. The restore must not give
// that table back unasked.
TEST_F(Manager, RestoringAsksAboutATableBookedWhileItsQuestionStoodOpen)
{
    AddTableRow(1, 3);
    Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='CANCEL' WHERE booking_id=1"));
    Exec(QStringLiteral("UPDATE P_TableReserved SET ReserveStatus='CANCEL' WHERE booking_id=1"));
    Row r;
    r.id = 30, r.date = QStringLiteral("2024-05-15"), r.time = QStringLiteral("19:30"), r.tables = QStringLiteral("T3");
    AddBooking(r);
    AddTableRow(30, 3);
    auto l = Logic();
    l->deleteMode = ManageReserveLogic::kCancelRestore;
    const ManageRow one = RowOf(*l, 1);
    ASSERT_EQ(one.status, QStringLiteral("CANCEL"));

    // The question about T3 is answered while booking 31 takes T1 at another workstation.
    user.Answer(qv::vbYes); // T3
    user.Answer(qv::vbNo);  // asked again: T1, booked meanwhile
    const bool restored = WithWhileAsked(
        [this] {
            Row other;
            other.id = 31, other.date = QStringLiteral("2024-05-15"), other.time = QStringLiteral("19:15"),
            other.tables = QStringLiteral("T1");
            AddBooking(other);
            AddTableRow(31, 1);
        },
        [&] { return l->Remove(&one); });
    EXPECT_FALSE(restored);
    EXPECT_EQ(ShownCount(3044), 2);
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND ReserveStatus='SET'")), 0);

    // Asked again, yes to both: restored on both tables knowingly.
    user.shown.clear();
    user.Answer(qv::vbYes);
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l->Remove(&one));
    EXPECT_EQ(ShownCount(3044), 2);
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND ReserveStatus='SET'")), 2);
}

// A party arrived and seated without a check, its booking cancelled or erased: its table is
// free again. It stayed seated with nobody at it.
TEST_F(Manager, RemovingASeatedPartyFreesItsTable)
{
    struct Case {
        const char* name;
        int mode;
        const char* status;
    };
    const Case cases[] = {{"cancelled", ManageReserveLogic::kCancelRestore, "CANCEL"},
                          {"erased", ManageReserveLogic::kErase, "DELETED"}};
    long id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row r;
        r.id = ++id, r.status = QStringLiteral("ARRIVED"), r.date = QStringLiteral("2024-05-15");
        AddBooking(r);
        AddTableRow(id, 3, "SEATED");
        Exec(QStringLiteral("UPDATE P_Tables SET TableStatus='SEATED' WHERE id=3"));
        auto l = Logic();
        l->deleteMode = c.mode;
        // Cancelling asks Yes or No, erasing the typed confirmation.
        if (c.mode == ManageReserveLogic::kCancelRestore)
            user.Answer(qv::vbYes);
        else
            user.safeConfirmAnswers.push_back(true);
        const ManageRow row = RowOf(*l, id);
        EXPECT_TRUE(l->Remove(&row));
        EXPECT_EQ(Field("P_Reservation", "handle_status", id).toString(), QString::fromLatin1(c.status));
        EXPECT_TRUE(One(QStringLiteral("SELECT TableStatus FROM P_Tables WHERE id=3")).isNull());
    }
}

TEST_F(Manager, EditAndNewBookingProperties)
{
    auto l = Logic();
    Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='ARRIVED', book_type='I' WHERE booking_id=2"));
    const auto arrived = l->EditProps(RowOf(*l, 2));
    EXPECT_FALSE(arrived.updateAllow);
    EXPECT_TRUE(arrived.isInetResv);
    EXPECT_EQ(arrived.actionMode, 1);
    EXPECT_EQ(arrived.customerType, 1);
    EXPECT_EQ(arrived.custId, 5);
    const auto waiting = l->EditProps(RowOf(*l, 1, 1));
    EXPECT_TRUE(waiting.updateAllow);
    EXPECT_TRUE(waiting.isResWaiting);
    const auto fresh = l->NewBookingProps();
    EXPECT_EQ(fresh.actionMode, 0);
    EXPECT_EQ(fresh.customerType, 1);
}

TEST_F(Manager, ChooserDateAcrossMidnight)
{
    struct Case {
        long period;
        QTime time;
        QDate expected;
    };
    const QDate day(2024, 5, 16);
    const std::vector<Case> cases = {
        {kDinner, QTime(0, 30), day.addDays(-1)}, // dinner ran from the evening before
        {kDinner, QTime(2, 30), day},             // after dinner's end
        {kDinner, QTime(19, 0), day},
        {kLate, QTime(0, 0), day}, // not marked as running past midnight
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManageReserveLogic::ChooserDate(c.period, day, c.time), c.expected)
            << c.period << c.time.toString().toStdString();
}

TEST_F(Manager, AssignTableRewritesRowsInOneTransaction)
{
    auto l = Logic();
    Exec(QStringLiteral("UPDATE P_TableReserved SET ReserveStatus='KEEP' WHERE booking_id=2 AND table_id=11"));
    menu::TableLayoutRequest asked;
    auto chooser = qv::floorplan::hooks().ChooseTables.InstallScoped([&](const menu::TableLayoutRequest& r) {
        asked = r;
        qv::floorplan::ChooseTablesResult res;
        res.cancelled = false;
        res.tableIds = {11, 3, 0, 0, 0};
        res.tableNames = QStringLiteral("T11, T3");
        return res;
    });
    EXPECT_TRUE(l->AssignTable(RowOf(*l, 2)));
    EXPECT_EQ(asked.ActionMode, 1);
    EXPECT_EQ(asked.arrTablesIDSelected[0], 11);
    EXPECT_EQ(asked.arrTablesIDSelected[1], 2);
    EXPECT_EQ(asked.AppMode, 2);
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 2).toString(), QStringLiteral("T11, T3"));
    // The table that stays keeps its row and status; T2 left, T3 came.
    EXPECT_EQ(One(QStringLiteral("SELECT ReserveStatus FROM P_TableReserved WHERE booking_id=2 AND table_id=11")).toString(),
              QStringLiteral("KEEP"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=2 AND table_id=2")), 0);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=2 AND table_id=3")), 1);

    // A failed insert leaves the rows and the names as they were.
    Refuse("INSERT", "P_TableReserved");
    const ManageRow before = RowOf(*l, 1);
    EXPECT_FALSE(l->AssignTable(before));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND table_id=1")), 1);
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 1).toString(), QStringLiteral("T1"));
}

TEST_F(Manager, AssignTableKeepsTablesGivenElsewhereMeanwhile)
{
    // Another workstation gave booking 1 table T3 while this one chose T2 from T1: the choice
    // made from the old tables is refused, and T3 stays the booking's.
    auto l = Logic();
    auto chooser = qv::floorplan::hooks().ChooseTables.InstallScoped([&](const menu::TableLayoutRequest&) {
        Exec(QStringLiteral("UPDATE P_TableReserved SET table_id=3 WHERE booking_id=1"));
        Exec(QStringLiteral("UPDATE P_Reservation SET reservedtables='T3' WHERE booking_id=1"));
        qv::floorplan::ChooseTablesResult res;
        res.cancelled = false;
        res.tableIds = {2, 0, 0, 0, 0};
        res.tableNames = QStringLiteral("T2");
        return res;
    });
    EXPECT_TRUE(l->AssignTable(RowOf(*l, 1))); // the list is read again
    EXPECT_TRUE(Shown(12001));
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 1).toString(), QStringLiteral("T3"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND table_id=3")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND table_id=2")), 0);

    // A booking still without tables, as the list showed it, gets the ones chosen.
    auto first = qv::floorplan::hooks().ChooseTables.InstallScoped([&](const menu::TableLayoutRequest&) {
        qv::floorplan::ChooseTablesResult res;
        res.cancelled = false;
        res.tableIds = {2, 0, 0, 0, 0};
        res.tableNames = QStringLiteral("T2");
        return res;
    });
    l->filter.oneDayOnly = false; // booking 6 is tomorrow's
    const ManageRow bare = RowOf(*l, 6);
    ASSERT_TRUE(bare.tableName.isEmpty());
    user.shown.clear();
    EXPECT_TRUE(l->AssignTable(bare));
    EXPECT_FALSE(Shown(12001));
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 6).toString(), QStringLiteral("T2"));
}

TEST_F(Manager, AssignTableRefusesABookingMovedElsewhereMeanwhile)
{
    // Booking 1 at 19:00 on T1; T2 is free then. While the floor plan is open, another
    // workstation moves booking 1 (or makes it longer, larger or another day's): T2 was tested
    // for the moment the list showed, so it is not written for the new one unasked.
    struct Case {
        const char* name;
        const char* change;
    };
    const Case cases[] = {
        {"later", "schedule_time='1899-12-30 21:00:00'"},
        {"longer", "duration=240"},
        {"larger", "ReservedCovers=8"},
        {"another day", "calendar_date='2024-05-16 00:00:00'"},
        {"another meal period", "service_item_id=11"},
    };
    for (const Case& c : cases) {
        auto l = Logic();
        const ManageRow shown = RowOf(*l, 1);
        auto chooser = qv::floorplan::hooks().ChooseTables.InstallScoped([&](const menu::TableLayoutRequest&) {
            Exec(QStringLiteral("UPDATE P_Reservation SET ") + QString::fromLatin1(c.change) +
                 QStringLiteral(" WHERE booking_id=1"));
            qv::floorplan::ChooseTablesResult res;
            res.cancelled = false;
            res.tableIds = {2, 0, 0, 0, 0};
            res.tableNames = QStringLiteral("T2");
            return res;
        });
        user.shown.clear();
        EXPECT_TRUE(l->AssignTable(shown)) << c.name; // the list is read again
        EXPECT_TRUE(Shown(12001)) << c.name;
        EXPECT_EQ(Field("P_Reservation", "reservedtables", 1).toString(), QStringLiteral("T1")) << c.name;
        EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND table_id=2")), 0) << c.name;
        EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND table_id=1")), 1) << c.name;
        Exec(QStringLiteral("UPDATE P_Reservation SET schedule_time='1899-12-30 19:00:00', duration=90, ReservedCovers=2, "
                            "calendar_date='2024-05-15 00:00:00', service_item_id=? WHERE booking_id=1"),
             {shown.serviceItemId});
    }
}

TEST_F(Manager, AssignTableRefusesATableBookedElsewhereWhileChoosing)
{
    // Booking 1 at 19:00 for 90 minutes on T1, being given T3 as well. Booking 20 is another
    // party's dinner on T3; what happens to it at another workstation while the floor plan is
    // open decides whether T3 may still be written for booking 1 unasked.
    struct Case {
        const char* name;
        const char* before; // booking 20 as the floor plan opens ("" none)
        const char* during; // and what another workstation does meanwhile
        bool refused;
    };
    const Case cases[] = {
        {"booked meanwhile", "", "INSERT 20 19:30 T3", true},
        {"moved onto the time", "20 22:00 T3", "UPDATE P_Reservation SET schedule_time='1899-12-30 19:30:00' WHERE booking_id=20",
         true},
        {"restored", "20 19:30 T3 CANCEL", "UPDATE P_TableReserved SET ReserveStatus='SET' WHERE booking_id=20", true},
        {"shown and asked about", "20 19:30 T3", "", false},
        {"booked for a later time", "", "INSERT 20 20:30 T3", false},
        {"on a table it held", "", "INSERT 20 19:30 T1", false},
    };
    auto addTwenty = [&](const QString& time, long table, const char* status) {
        Row r;
        r.id = 20, r.date = QStringLiteral("2024-05-15"), r.time = time, r.tables = QStringLiteral("T%1").arg(table);
        AddBooking(r);
        AddTableRow(20, table, status);
    };
    // "20 <time> T<table> [CANCEL]": booking 20 at that time on that table, its table row cancelled or set.
    auto addBooking20 = [&](const char* words) {
        const QStringList p = QString::fromLatin1(words).split(u' ');
        addTwenty(p[1], p[2].mid(1).toLong(), p.size() > 3 ? "CANCEL" : "SET");
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM P_Reservation WHERE booking_id=20"));
        Exec(QStringLiteral("DELETE FROM P_TableReserved WHERE booking_id=20 OR (booking_id=1 AND table_id<>1)"));
        Exec(QStringLiteral("UPDATE P_Reservation SET reservedtables='T1' WHERE booking_id=1"));
        if (*c.before) addBooking20(c.before);
        auto l = Logic();
        const ManageRow shown = RowOf(*l, 1);
        auto chooser = qv::floorplan::hooks().ChooseTables.InstallScoped([&](const menu::TableLayoutRequest&) {
            const QString during = QString::fromLatin1(c.during);
            if (during.startsWith(QLatin1String("INSERT")))
                addBooking20(c.during + 7); // after "INSERT "
            else if (!during.isEmpty())
                Exec(during);
            qv::floorplan::ChooseTablesResult res;
            res.cancelled = false;
            res.tableIds = {1, 3, 0, 0, 0};
            res.tableNames = QStringLiteral("T1, T3");
            return res;
        });
        user.shown.clear();
        EXPECT_TRUE(l->AssignTable(shown)) << c.name; // the list is read again either way
        EXPECT_EQ(Shown(25008), c.refused) << c.name;
        EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND table_id=3")), c.refused ? 0 : 1)
            << c.name;
        EXPECT_EQ(Field("P_Reservation", "reservedtables", 1).toString(),
                  c.refused ? QStringLiteral("T1") : QStringLiteral("T1, T3"))
            << c.name;
        EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND table_id=1")), 1) << c.name;
    }
}

TEST_F(Manager, AssignTableRefusesABookingNoLongerSet)
{
    auto l = Logic();
    bool opened = false;
    auto chooser = qv::floorplan::hooks().ChooseTables.InstallScoped([&](const menu::TableLayoutRequest&) {
        opened = true;
        qv::floorplan::ChooseTablesResult res;
        res.cancelled = false;
        res.tableIds = {3, 0, 0, 0, 0};
        res.tableNames = QStringLiteral("T3");
        return res;
    });
    const ManageRow shown = RowOf(*l, 1);
    Exec(QStringLiteral("UPDATE P_Reservation SET handle_status='CANCEL' WHERE booking_id=1"));
    l->AssignTable(shown);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Shown(12001));
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 1).toString(), QStringLiteral("T1"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=1 AND table_id=3")), 0);

    // Cancelled chooser: nothing written.
    auto cancel = qv::floorplan::hooks().ChooseTables.InstallScoped(
        [](const menu::TableLayoutRequest&) { return qv::floorplan::ChooseTablesResult{}; });
    EXPECT_FALSE(l->AssignTable(RowOf(*l, 2)));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=2")), 2);
}

// Another workstation holds the write lock: each action is told, writes nothing, and the
// program runs on.
TEST_F(Manager, ABusyDatabaseIsToldAndNothingIsWritten)
{
    auto l = Logic();
    const ManageRow one = RowOf(*l, 1);
    const ManageRow two = RowOf(*l, 2);
    const QString path = dir.path() + QStringLiteral("/busy.mdb");
    Exec(QStringLiteral("VACUUM INTO '") + path + u'\'');
    auto& s = qv::g();
    auto memory = std::move(s.gConn);
    s.gConn = qv::OpenDatabase(path);
    s.gConn->Execute(QStringLiteral("PRAGMA busy_timeout=50"));
    auto other = qv::OpenDatabase(path);
    other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
    auto chooser = qv::floorplan::hooks().ChooseTables.InstallScoped([](const menu::TableLayoutRequest&) {
        qv::floorplan::ChooseTablesResult res;
        res.cancelled = false;
        res.tableIds = {3, 0, 0, 0, 0};
        res.tableNames = QStringLiteral("T3");
        return res;
    });
    user.shown.clear();
    l->deleteMode = ManageReserveLogic::kErase;
    user.safeConfirmAnswers.push_back(true);
    EXPECT_NO_THROW(l->Remove(&one));
    EXPECT_EQ(user.shown.size(), 1u);
    l->deleteMode = ManageReserveLogic::kCancelRestore;
    user.Answer(qv::vbYes);
    EXPECT_NO_THROW(l->Remove(&one));
    EXPECT_NO_THROW(l->AssignTable(two));
    other->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(user.shown.size(), 4u); // the question, and each action told once
    EXPECT_EQ(Field("P_Reservation", "handle_status", 1).toString(), QStringLiteral("SET"));
    EXPECT_EQ(Field("P_Reservation", "reservedtables", 2).toString(), QStringLiteral("T11, T2"));
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=2")), 2);
    other.reset();
    s.gConn = std::move(memory);
}

// The from-date stepping back day by day asks once as it comes three days back, not at each step.
TEST_F(Manager, AFromDateLongPastIsAskedOnce)
{
    auto l = Logic();
    const QDate today = now.date();
    QDate shown = today;
    user.shown.clear();
    user.Answer(qv::vbYes);
    for (int back = 1; back <= 6; ++back) {
        shown = l->CheckFromDate(today.addDays(-back), shown);
        EXPECT_EQ(shown, today.addDays(-back));
    }
    EXPECT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(Shown(4397));
    // No gives today; stepping back again asks again.
    user.shown.clear();
    user.Answer(qv::vbNo);
    shown = l->CheckFromDate(today.addDays(-4), today);
    EXPECT_EQ(shown, today);
    EXPECT_EQ(user.shown.size(), 1u);
}

TEST_F(Manager, MailNeedsItsRight)
{
    auto l = Logic();
    int sent = 0;
    auto mail = hooks().SendMail.InstallScoped([&](int type, const QDate& d) {
        ++sent;
        EXPECT_EQ(type, 1);
        EXPECT_EQ(d, now.date());
    });
    LogInAs(qvtest::kServer, qvtest::gServers);
    l->SendMail(1);
    EXPECT_EQ(sent, 0);
    LogInAs(qvtest::kManager, qvtest::gManagers);
    Grant(qvtest::gManagers, "NOTREMMAIL");
    l->SendMail(1);
    EXPECT_EQ(sent, 1);
}

// ---- automatic sync ----

class AutoSync : public Manager {
protected:
    void SetUp() override
    {
        Manager::SetUp();
        qv::g().gResvAutoSyncInterval = 30;
    }
    int uploads = 0, downloads = 0;
    bool uploadOk = true;
    std::function<void()> duringUpload;
    void Install()
    {
        hooks().InetUploadResv.Install([this](long) {
            ++uploads;
            if (duringUpload) duringUpload();
            return uploadOk;
        });
        hooks().InetDownloadResv.Install([this](long) {
            ++downloads;
            return true;
        });
    }
};

TEST_F(AutoSync, RunsWhenDueAndMovesPastNow)
{
    Install();
    AutoSyncSchedule s([this] { return now; });
    SetNow(QDateTime(QDate(2024, 5, 15), QTime(10, 5, 40)));
    s.SetOn(true);
    EXPECT_EQ(s.NextSyncTime(), QDateTime(QDate(2024, 5, 15), QTime(10, 35)));
    SetNow(QDateTime(QDate(2024, 5, 15), QTime(10, 34, 59)));
    EXPECT_EQ(s.Tick(false), AutoSyncSchedule::Result::Idle);
    SetNow(QDateTime(QDate(2024, 5, 15), QTime(10, 35, 10)));
    EXPECT_EQ(s.Tick(false), AutoSyncSchedule::Result::Synced);
    EXPECT_EQ(s.NextSyncTime(), QDateTime(QDate(2024, 5, 15), QTime(11, 5)));
    EXPECT_EQ(AutoSyncSchedule::StoredStatus(), QStringLiteral("Success"));

    // The program was busy past the minute: the sync runs late, then the next time lies ahead.
    SetNow(QDateTime(QDate(2024, 5, 15), QTime(12, 20)));
    EXPECT_EQ(s.Tick(false), AutoSyncSchedule::Result::Synced);
    EXPECT_EQ(s.NextSyncTime(), QDateTime(QDate(2024, 5, 15), QTime(12, 35)));

    // Across midnight.
    SetNow(QDateTime(QDate(2024, 5, 15), QTime(23, 50)));
    s.SetOn(true);
    EXPECT_EQ(s.NextSyncTime(), QDateTime(QDate(2024, 5, 16), QTime(0, 20)));
    SetNow(QDateTime(QDate(2024, 5, 16), QTime(0, 20, 5)));
    EXPECT_EQ(s.Tick(false), AutoSyncSchedule::Result::Synced);
    EXPECT_EQ(uploads, 3);
    EXPECT_EQ(downloads, 3);
}

TEST_F(AutoSync, NeverTwiceAtOnceNorUnderADialog)
{
    Install();
    AutoSyncSchedule s([this] { return now; });
    s.SetOn(true);
    SetNow(now.addSecs(31 * 60));
    EXPECT_EQ(s.Tick(true), AutoSyncSchedule::Result::Idle);
    EXPECT_EQ(uploads, 0);
    // A tick that arrives while the upload dialog runs does not start another sync.
    AutoSyncSchedule::Result inner = AutoSyncSchedule::Result::Synced;
    duringUpload = [&] { inner = s.Tick(false); };
    EXPECT_EQ(s.Tick(false), AutoSyncSchedule::Result::Synced);
    EXPECT_EQ(inner, AutoSyncSchedule::Result::Idle);
    EXPECT_EQ(uploads, 1);
    // Off: nothing.
    s.SetOn(false);
    SetNow(now.addSecs(3600));
    EXPECT_EQ(s.Tick(false), AutoSyncSchedule::Result::Idle);
}

TEST_F(AutoSync, AFailureStopsItAndIsRemembered)
{
    Install();
    uploadOk = false;
    AutoSyncSchedule s([this] { return now; });
    s.SetOn(true);
    SetNow(now.addSecs(30 * 60));
    EXPECT_EQ(s.Tick(false), AutoSyncSchedule::Result::Failed);
    EXPECT_EQ(downloads, 0); // a failed upload skips the download
    EXPECT_TRUE(Shown(4329));
    EXPECT_FALSE(s.On());
    EXPECT_EQ(AutoSyncSchedule::StoredStatus(), QStringLiteral("Fail"));
}

} // namespace
