// The checks the menu functions make before they open a screen that needs data.
#include "core/Screens.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuFixture.h"
#include "menu/MenuFunctions.h"
#include "menu/PreChecks.h"

using namespace qvtest;

namespace {

// Checks what each pre-check returns, and which message it shows, when meal periods, venues or
// floor tables are absent or inactive. Two helpers insert a row with a chosen rec_status; the
// tests then call the SysFunction checks or run GREETING and read the outcome from user.shown.
// That list gathers messages across calls, so it is cleared before a step that counts them. The
// running meal period is no table row here but the global gCurrentPeriodId.
class PreCheckTest : public MenuTest {
protected:
    void AddMealPeriod(const char* status)
    {
        Exec(QStringLiteral("INSERT INTO P_MealPeriodItem (service_item, rec_status) VALUES ('Lunch',?)"),
             {QString::fromLatin1(status)});
    }
    void AddVenue(const char* status)
    {
        Exec(QStringLiteral("INSERT INTO P_Venue (VenueName, rec_status) VALUES ('Hall',?)"), {QString::fromLatin1(status)});
    }
};

// Each way into the floor plan needs an active meal period and an active venue; the first
// missing one is said, and only that one.
TEST_F(PreCheckTest, DineInNamesTheFirstMissingThing)
{
    // A null pointer means no row at all, while "I" inserts a row that does not count as active;
    // both must give the same message. With {nullptr, nullptr} both things are missing, yet 3050
    // alone is expected because the meal period is tested first.
    struct Case {
        const char* period;
        const char* venue;
        bool ok;
        long shown; // 0: nothing
    } cases[] = {{nullptr, nullptr, false, 3050},
                 {"I", "A", false, 3050},
                 {"A", nullptr, false, 3841},
                 {"A", "I", false, 3841},
                 {"A", "A", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.period ? c.period : "-") << (c.venue ? c.venue : "-"));
        // An active row left from an earlier case would satisfy the check, so both tables start
        // empty each time.
        Exec(QStringLiteral("DELETE FROM P_MealPeriodItem"));
        Exec(QStringLiteral("DELETE FROM P_Venue"));
        if (c.period) AddMealPeriod(c.period);
        if (c.venue) AddVenue(c.venue);
        user.shown.clear();
        EXPECT_EQ(SysFunction::DineIn(), c.ok);
        if (c.shown) {
            // This has to be an ASSERT, since shown[0] is read below and does not exist in an
            // empty list.
            ASSERT_EQ(user.shown.size(), 1u);
            EXPECT_TRUE(Shown(c.shown));
            EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
        } else {
            EXPECT_TRUE(user.shown.empty());
        }
    }
}

TEST_F(PreCheckTest, VenueAndSilentChecks)
{
    EXPECT_FALSE(SysFunction::VenueExist());
    EXPECT_TRUE(Shown(3841));
    user.shown.clear();
    // Unlike VenueExist, these two only answer false and leave any message to their caller.
    EXPECT_FALSE(SysFunction::MealPeriodExist());
    EXPECT_FALSE(SysFunction::FloorTablesExist());
    EXPECT_TRUE(user.shown.empty());

    AddVenue("A");
    AddMealPeriod("A");
    Exec(QStringLiteral("INSERT INTO P_FloorTables (Table_Id, FloorPlanId) VALUES (1, 1)"));
    EXPECT_TRUE(SysFunction::VenueExist());
    EXPECT_TRUE(SysFunction::MealPeriodExist());
    EXPECT_TRUE(SysFunction::FloorTablesExist());
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(PreCheckTest, TheHostStandAndWaitingListNeedARunningMealPeriod)
{
    qv::g().gCurrentPeriodId = 0;
    EXPECT_FALSE(SysFunction::CurrentMealPeriodExist());
    EXPECT_TRUE(Shown(4384));
    user.shown.clear();
    qv::g().gCurrentPeriodId = 2;
    EXPECT_TRUE(SysFunction::CurrentMealPeriodExist());
    EXPECT_TRUE(user.shown.empty());
}

// GREETING: no running meal period says 4384 and asks nothing more; no active venue says
// 3841; otherwise the registered host stand opens, or "not available" without one.
TEST_F(PreCheckTest, GreetingOpensTheHostStandOnlyAfterItsChecks)
{
    int opened = 0;
    qv::screens().Register(QStringLiteral("GREETING"), [&] { ++opened; });
    struct Case {
        long period;
        const char* venue;
        long shown;
        int opened;
    } cases[] = {{0, nullptr, 4384, 0}, {0, "A", 4384, 0}, {1, nullptr, 3841, 0}, {1, "I", 3841, 0}, {1, "A", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.period << (c.venue ? c.venue : "-"));
        Exec(QStringLiteral("DELETE FROM P_Venue"));
        if (c.venue) AddVenue(c.venue);
        qv::g().gCurrentPeriodId = c.period;
        user.shown.clear();
        opened = 0;
        CommonRoutines::RunMenuFunction(QStringLiteral("GREETING"));
        EXPECT_EQ(opened, c.opened);
        if (c.shown) {
            ASSERT_EQ(user.shown.size(), 1u);
            EXPECT_TRUE(Shown(c.shown));
        } else {
            EXPECT_TRUE(user.shown.empty());
        }
    }
    // A null function takes the screen away again, and with it the lambda that refers to the local
    // counter. Period 1 and the active venue from the last case still stand, so only the missing
    // screen is left to report.
    qv::screens().Register(QStringLiteral("GREETING"), nullptr);
    user.shown.clear();
    SysFunction::ShowGreeting();
    EXPECT_TRUE(Shown(9701));
}

} // namespace
