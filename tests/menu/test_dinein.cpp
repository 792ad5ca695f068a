// The menu functions that open the table screen: what they set on it, and nothing opened when
// the pre-check fails.
#include "core/Settings.h"
#include "menu/DineInFunctions.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuFixture.h"

#include <vector>

using namespace qvtest;

namespace {

// Fixture whose hook stands in for the table screen: whatever the menu code asks to open lands in
// opened, so a test can check the request field by field, or check that none was made.
class DineInTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // push_back stores a copy of the request, so it can still be read after the menu call has
        // returned.
        menu::hooks().ShowTableLayout.Install([this](const menu::TableLayoutRequest& r) { opened.push_back(r); });
        Exec(QStringLiteral("INSERT INTO P_MealPeriodItem (service_item, rec_status) VALUES ('Lunch','A')"));
        // Id 3 is the same value given to gDefaultVenueId below, so the default venue points to an
        // existing row with status 'A'.
        Exec(QStringLiteral("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (3,'Hall','A')"));
        auto& s = qv::g();
        s.gCurrentTime = QDateTime(QDate(2026, 5, 8), QTime(19, 40, 12));
        s.gDefaultVenueId = 3;
    }
    std::vector<menu::TableLayoutRequest> opened;
};

TEST_F(DineInTest, DineInAndChangeStatusOpenTheScreenOnTheClockAndDefaultVenue)
{
    struct Case {
        const char* code;
        long mode;
    } cases[] = {{"DINEIN", 1}, {"CHGTABSTAT", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Emptied for each code, so that opened[0] is the request of this case and not the one
        // before.
        opened.clear();
        CommonRoutines::RunMenuFunction(QString::fromLatin1(c.code));
        ASSERT_EQ(opened.size(), 1u);
        const auto& r = opened[0];
        EXPECT_EQ(r.AppMode, c.mode);
        EXPECT_TRUE(r.IsWalkin);
        EXPECT_EQ(r.ActionMode, 3);
        EXPECT_EQ(r.CalendarDate, QDate(2026, 5, 8));
        // The whole date and time is compared, 19:40:12 here, so a value cut to the minute would
        // fail.
        EXPECT_EQ(r.ReservationTime, qv::g().gCurrentTime);
        EXPECT_EQ(r.ServiceItemId, 0);
        EXPECT_EQ(r.VenueID, 3);
        EXPECT_FALSE(r.ShowEstimateWait);
    }
}

TEST_F(DineInTest, TableStatusCarriesTheCallersValues)
{
    CommonRoutines::RunMenuFunction(QStringLiteral("TABLESTAT"));
    // The fifth argument picks the mode (true gives AppMode 4, false gives 3) and the sixth is
    // passed on as ShowEstimateWait. Calls are recorded in order, so this one is opened[1].
    SysFunction::ShowTableStatus(QDate(2026, 6, 1), 3, 9, 14, true, false);
    SysFunction::ShowTableStatus(QDate(2026, 6, 1), 3, 9, -5, false, true);
    ASSERT_EQ(opened.size(), 3u);
    // The menu's view: today, default venue and current meal period, no table, estimated waits.
    EXPECT_EQ(opened[0].AppMode, 3);
    EXPECT_EQ(opened[0].CalendarDate, QDate(2026, 5, 8));
    // 0 although gDefaultVenueId is 3: this request leaves the venue at 0, unlike DINEIN, which
    // fills in 3.
    EXPECT_EQ(opened[0].VenueID, 0);
    EXPECT_EQ(opened[0].ServiceItemId, 0);
    EXPECT_EQ(opened[0].InitTableID, 0);
    EXPECT_TRUE(opened[0].ShowEstimateWait);
    // The host stand's view with the change right.
    EXPECT_EQ(opened[1].AppMode, 4);
    EXPECT_EQ(opened[1].VenueID, 3);
    EXPECT_EQ(opened[1].ServiceItemId, 9);
    EXPECT_EQ(opened[1].InitTableID, 14);
    EXPECT_FALSE(opened[1].ShowEstimateWait);
    // A table id below 1 selects none.
    EXPECT_EQ(opened[2].InitTableID, 0);
    EXPECT_EQ(opened[2].AppMode, 3);
}

TEST_F(DineInTest, FailedPreCheckOpensNothing)
{
    // Without a WHERE clause this takes every venue out of status 'A', which is what makes the
    // pre-check fail.
    Exec(QStringLiteral("UPDATE P_Venue SET rec_status='I'"));
    for (const char* code : {"DINEIN", "CHGTABSTAT", "TABLESTAT"}) CommonRoutines::RunMenuFunction(QString::fromLatin1(code));
    SysFunction::ShowTableStatus(QDate(2026, 6, 1), 3, 9, 14, true, true);
    EXPECT_TRUE(opened.empty());
    // Three menu codes and one direct call give four messages, so each path reports its own
    // failure.
    EXPECT_EQ(ShownCount(3841), 4);
}

TEST_F(DineInTest, WithoutTheScreenInstalledItIsNotAvailable)
{
    menu::hooks().ShowTableLayout.Remove();
    CommonRoutines::RunMenuFunction(QStringLiteral("DINEIN"));
    EXPECT_TRUE(Shown(9701));
}

TEST_F(DineInTest, TheWaitingListOpensOnTheRunningMealPeriodOnly)
{
    struct Opened {
        long venue, period;
        QDate date;
        long mode;
    };
    std::vector<Opened> lists;
    menu::hooks().ShowWaitingList.Install([&](long v, long p, const QDate& d, long m) { lists.push_back({v, p, d, m}); });
    auto& s = qv::g();
    // With period 0 no list opens and message 4384 appears; with 4 that number is handed on as the
    // period.
    s.gCurrentPeriodId = 0;
    CommonRoutines::RunMenuFunction(QStringLiteral("WAITLIST"));
    EXPECT_TRUE(lists.empty());
    EXPECT_TRUE(Shown(4384));

    s.gCurrentPeriodId = 4;
    CommonRoutines::RunMenuFunction(QStringLiteral("WAITLIST"));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].venue, 0);
    EXPECT_EQ(lists[0].period, 4);
    EXPECT_EQ(lists[0].date, bas_common::GetAccountDate());
    EXPECT_EQ(lists[0].mode, 0);
}

} // namespace
