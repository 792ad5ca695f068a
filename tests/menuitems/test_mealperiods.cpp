// Meal periods without a screen: the weekly hours rules, the time lists, the duration rule,
// the saves of a meal period and a category, and the deletes under their guards.
#include "MenuItemsFixture.h"
#include "core/Clock.h"
#include "core/MealPeriod.h"
#include "core/Settings.h"
#include "menu/MenuHooks.h"
#include "menuitems/MealPeriods.h"

using namespace menuitems;
using menuitems_test::MenuItemsTest;

namespace {

// These stand for the button pressed in a yes/no question and are queued with user.Answer before
// the call that asks it. Deleting a category takes its answer from safeConfirmAnswers instead, as
// a bool.
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// Gives the seven days the same hours, with no next-day end and no rest day. Index 0 is Monday and
// 6 is Sunday. The default 10:00 AM to 10:00 PM breaks none of the hours rules, so a test that
// changes one day sees only the fault it made.
WeekHours Week(const char* from = "10:00 AM", const char* to = "10:00 PM")
{
    WeekHours w;
    for (DayHours& d : w) d = {QString::fromLatin1(from), QString::fromLatin1(to), false, false};
    return w;
}

TEST(MealPeriodTimes, QuarterHoursRunFromTheBusinessDayStartToItsEnd)
{
    // The end time is itself listed unless it is midnight. 10:00 to 22:00 is 12 hours of 4
    // quarters plus the closing one, 49; 10:00 to midnight is 14 hours, 56, stopping at 11:45 PM;
    // 10:00 to 02:00 is 16 hours and the closing one, 65. Equal midnights mean a whole day of 96,
    // not an empty list.
    const struct {
        QTime start, end;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {QTime(10, 0), QTime(22, 0), 49, "10:00 AM", "10:00 PM"},
        {QTime(10, 0), QTime(0, 0), 56, "10:00 AM", "11:45 PM"}, // midnight closes the day
        {QTime(10, 0), QTime(2, 0), 65, "10:00 AM", "02:00 AM"}, // past midnight to the end next day
        {QTime(0, 0), QTime(0, 0), 96, "12:00 AM", "11:45 PM"},
    };
    for (const auto& c : cases) {
        const QStringList list = modMealPeriod::QuarterHourTimes(c.start, c.end);
        EXPECT_EQ(list.size(), c.count) << c.first << " " << c.last;
        // value(0) gives an empty string on an empty list, and the next check tests isEmpty before
        // last(), so a missing list fails the comparison instead of stopping the run.
        EXPECT_EQ(list.value(0), QString::fromLatin1(c.first));
        EXPECT_EQ(list.isEmpty() ? QString() : list.last(), QString::fromLatin1(c.last));
    }
    // The am/pm mark is read in lower case as well; text without that form comes back as an
    // invalid QTime, not as a guess.
    EXPECT_EQ(modMealPeriod::ReadAmPmText(QStringLiteral("02:15 pm")), QTime(14, 15));
    EXPECT_FALSE(modMealPeriod::ReadAmPmText(QStringLiteral("14h")).isValid());
}

TEST(MealPeriodHours, EachWeekdayKeepsTheFourRules)
{
    struct Case {
        const char* what;
        std::function<void(WeekHours&)> change;
        long text;
        int day;
    };
    // Text 0 with day -1 means the week has no fault. Otherwise the day is the index of the one
    // whose hours are wrong; for an overlap that is the day running past midnight, not the day it
    // runs into.
    const std::vector<Case> cases = {
        {"plain week", [](WeekHours&) {}, 0, -1},
        {"start equals end", [](WeekHours& w) { w[2].to = w[2].from; }, 4045, 2},
        {"a rest day keeps a valid pair",
         [](WeekHours& w) {
             // The rest flag does not excuse a day from the rule that start and end differ, so the
             // pair under a rest day must stay valid too.
             w[3] = {"10:00 AM", "10:00 AM", false, true};
         },
         4045, 3},
        {"end before start", [](WeekHours& w) { w[1].to = QStringLiteral("09:00 AM"); }, 4046, 1},
        {"next-day end after start", [](WeekHours& w) { w[4].nextDay = true; }, 4044, 4},
        {"past midnight before Tuesday starts",
         [](WeekHours& w) {
             // The end at 02:00 AM belongs to Tuesday and lies before Tuesday's 10:00 AM start, so
             // the two days do not touch.
             w[0] = {"06:00 PM", "02:00 AM", true, false};
         },
         0, -1},
        {"past midnight into Tuesday's start",
         [](WeekHours& w) {
             w[0] = {"06:00 PM", "02:00 AM", true, false};
             // Touching is already a fault: Monday ends at 02:00 AM and Tuesday starts at that
             // same minute. Tuesday's own pair, 02:00 AM to 10:00 PM, is valid, so only the
             // overlap can be reported.
             w[1].from = QStringLiteral("02:00 AM");
         },
         4043, 0},
        {"Tuesday a rest day",
         [](WeekHours& w) {
             w[0] = {"06:00 PM", "02:00 AM", true, false};
             // The same touching times pass here because a resting Tuesday has no opening for
             // Monday to run into.
             w[1] = {"02:00 AM", "10:00 PM", false, true};
         },
         0, -1},
        {"Sunday runs into Monday",
         [](WeekHours& w) {
             w[6] = {"06:00 PM", "01:00 AM", true, false};
             // The week is a ring: the day after index 6 is index 0, so Sunday's late end is held
             // against Monday's start.
             w[0].from = QStringLiteral("01:00 AM");
         },
         4043, 6},
        {"Sunday into a resting Monday",
         [](WeekHours& w) {
             w[6] = {"06:00 PM", "01:00 AM", true, false};
             w[0] = {"01:00 AM", "10:00 PM", false, true};
         },
         0, -1},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh valid week, so no fault carries over to the next one.
        WeekHours w = Week();
        c.change(w);
        const HoursFault f = CheckWeekHours(w);
        EXPECT_EQ(f.text, c.text) << c.what;
        EXPECT_EQ(f.day, c.day) << c.what;
    }
}

TEST(MealPeriodDuration, ALeftDurationIsAFiveMinuteStepBetween15And9999)
{
    // Text that gives no number above zero falls back to the default; the result is then raised to
    // at least 15 and brought down to a step of five. So 37 gives 35, 9999 gives 9995 rather than
    // 10000, and "abc" with a default of 10 ends at 15, because the default has to meet the lower
    // limit too.
    const struct {
        const char* typed;
        int defaultDuration;
        int result;
    } cases[] = {{"abc", 90, 90}, {"0", 90, 90},  {"-5", 90, 90},     {"7", 90, 15},   {"12.5", 90, 15},
                 {"37", 90, 35},  {"60", 90, 60}, {"9999", 90, 9995}, {"abc", 10, 15}, {"", 120, 120}};
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseDuration(QString::fromLatin1(c.typed), c.defaultDuration), c.result) << c.typed;
}

class MealPeriodTest : public MenuItemsTest {
protected:
    // Builds an unsaved meal period that still needs tidying: the name has spaces around it and 37
    // is no five-minute step. Its hours come from the ends of the time list, 10:00 AM to 10:00 PM.
    // The service row it names must exist before it is saved.
    MealPeriodRecord Lunch(long service = 1)
    {
        MealPeriodRecord r = NewMealPeriod(service, modMealPeriod::QuarterHourTimes(QTime(10, 0), QTime(22, 0)));
        r.name = QStringLiteral(" Lunch ");
        r.duration = QStringLiteral("37");
        return r;
    }
};

TEST_F(MealPeriodTest, AMealPeriodIsStoredWithItsHoursAndNulls)
{
    // This seeds the service row that the new meal period belongs to; without one the save is
    // refused.
    Period(1, 1, 1, "Dinner");
    MealPeriodRecord r = Lunch();
    r.effectiveFrom = QDate(2026, 1, 1);
    const PeriodSave s = SaveMealPeriod(r, QStringLiteral("Duration"));
    ASSERT_TRUE(s.saved);
    qv::Recordset rs =
        Query(QStringLiteral("SELECT * FROM P_MealPeriodItem WHERE Service_Item_Id=?"), {static_cast<long long>(s.id)});
    EXPECT_EQ(rs["service_item"].toString(), QStringLiteral("Lunch"));
    // The typed 37 is brought to its five-minute step during the save, so callers need not do it
    // first.
    EXPECT_EQ(rs["duration"].toInt(), 35);
    EXPECT_EQ(rs["effective_from"].toString(), QStringLiteral("2026-01-01 00:00:00"));
    // A date or text left unset is stored as NULL, not as an empty string, and queries on these
    // columns have to allow for that.
    EXPECT_TRUE(rs["effective_to"].isNull());
    EXPECT_TRUE(rs["item_desc"].isNull());
    EXPECT_TRUE(rs["formula_id"].isNull());
    EXPECT_EQ(rs["accept_ibook"].toString(), QStringLiteral("Y"));
    EXPECT_EQ(rs["sun_to_time"].toString(), QStringLiteral("10:00 PM"));
    // Reading the row back checks both directions: the hours return to their weekday index and the
    // stored date text becomes a QDate again.
    const auto back = LoadMealPeriod(s.id);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->hours[6].from, QStringLiteral("10:00 AM"));
    EXPECT_EQ(back->effectiveFrom, QDate(2026, 1, 1));
}

TEST_F(MealPeriodTest, RefusedMealPeriodsWriteNothing)
{
    Period(1, 1, 1, "Lunch");
    Period(2, 2, 2, "--");
    // For a refused save, field names the input at fault and text is the number of the message
    // shown.
    const struct {
        const char* what;
        std::function<void(MealPeriodRecord&)> change;
        PeriodField field;
        long text;
    } cases[] = {
        {"name taken in the category", [](MealPeriodRecord&) {}, PeriodField::Name, 2080},
        {"blank name stored as -- taken",
         [](MealPeriodRecord& r) {
             r.serviceId = 2;
             // A blank name becomes "--" before the clash check, so it collides with the "--"
             // already seeded under service 2.
             r.name = QStringLiteral("  ");
         },
         PeriodField::Name, 2080},
        {"no duration",
         [](MealPeriodRecord& r) {
             // The name is changed because "Lunch" is taken in this category and would be refused
             // for that reason instead.
             r.name = QStringLiteral("Tea");
             // An empty duration is refused here, although NormaliseDuration alone would turn it
             // into the default: the save does not fill in a missing value.
             r.duration = QString();
         },
         PeriodField::Duration, 340},
        {"to before from",
         [](MealPeriodRecord& r) {
             r.name = QStringLiteral("Tea");
             r.effectiveFrom = QDate(2026, 2, 2);
             r.effectiveTo = QDate(2026, 2, 1);
         },
         PeriodField::Dates, 2081},
        {"hours",
         [](MealPeriodRecord& r) {
             r.name = QStringLiteral("Tea");
             r.hours[5].to = r.hours[5].from;
         },
         PeriodField::Hours, 4045},
    };
    for (const auto& c : cases) {
        MealPeriodRecord r = Lunch();
        c.change(r);
        const PeriodSave s = SaveMealPeriod(r, QStringLiteral("Duration"));
        EXPECT_FALSE(s.saved) << c.what;
        EXPECT_EQ(s.field, c.field) << c.what;
        EXPECT_TRUE(Said(c.text)) << c.what;
    }
    // Only the two seeded rows are left, so none of the five refusals wrote anything.
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodItem")), 2);
    // The same name in another category is accepted; equal dates too.
    MealPeriodRecord other = Lunch(2);
    // A range that starts and ends on the same date is valid; only an end before the start is
    // refused.
    other.effectiveFrom = other.effectiveTo = QDate(2026, 3, 3);
    EXPECT_TRUE(SaveMealPeriod(other, QStringLiteral("Duration")).saved);
}

TEST_F(MealPeriodTest, AFailedMealPeriodWriteKeepsTheStoredRow)
{
    Period(1, 1, 1, "Lunch");
    auto r = LoadMealPeriod(1);
    ASSERT_TRUE(r.has_value());
    // Valid hours make sure the save gets as far as the write, so the failure comes from the table
    // and not from the hours rule.
    r->hours = Week();
    r->name = QStringLiteral("Brunch");
    FailWrites(QStringLiteral("P_MealPeriodItem"));
    EXPECT_FALSE(SaveMealPeriod(*r, QStringLiteral("Duration")).saved);
    EXPECT_EQ(One(QStringLiteral("SELECT service_item FROM P_MealPeriodItem")).toString(), QStringLiteral("Lunch"));
}

TEST_F(MealPeriodTest, AMealPeriodChangedElsewhereSinceItWasReadIsNotOverwritten)
{
    // The updates touch the duration, a weekday's start and the end date while the screen changes
    // only the name, so the comparison must cover the whole row as it was read. The first case is
    // the control: with nothing changed elsewhere, the same save goes through.
    const struct {
        const char* elsewhere; // what another workstation did after the screen read the meal period
        bool saved;
        long text; // the message said, 0 none
    } cases[] = {
        {nullptr, true, 0},
        {"UPDATE P_MealPeriodItem SET duration=120", false, 41500},
        {"UPDATE P_MealPeriodItem SET mon_from_time='11:00 AM'", false, 41500},
        {"UPDATE P_MealPeriodItem SET effective_to='2026-06-30 00:00:00'", false, 41500},
        {"DELETE FROM P_MealPeriodItem", false, 39001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere ? c.elsewhere : "nothing");
        // The cases reuse the same ids and look for messages, so rows and shown messages from the
        // previous case must go first.
        Exec("DELETE FROM P_MealPeriodItem");
        Exec("DELETE FROM P_MealPeriod");
        Exec("DELETE FROM P_MealPeriodCategory");
        user.shown.clear();
        Period(1, 1, 1, "Dinner");
        MealPeriodRecord first = Lunch();
        // A set date and user field put more than NULLs into the row; the control case then shows
        // that reading them back does not look like a change.
        first.effectiveFrom = QDate(2026, 1, 1);
        first.userField1 = QStringLiteral("Terrace");
        const PeriodSave made = SaveMealPeriod(first, QStringLiteral("Duration"));
        ASSERT_TRUE(made.saved);
        auto r = LoadMealPeriod(made.id);
        ASSERT_TRUE(r.has_value());
        if (c.elsewhere) Exec(c.elsewhere);
        // Taken after the other workstation's write, so it holds that write's values. IFNULL is
        // needed because joining a NULL with || makes the whole SQL text NULL.
        const QString before = One(QStringLiteral("SELECT service_item || '/' || duration || '/' || mon_from_time || '/' || "
                                                  "IFNULL(effective_to,'') FROM P_MealPeriodItem WHERE Service_Item_Id=?"),
                                   {static_cast<long long>(made.id)})
                                   .toString();
        r->name = QStringLiteral("Brunch");
        const PeriodSave s = SaveMealPeriod(*r, QStringLiteral("Duration"));
        EXPECT_EQ(s.saved, c.saved);
        // The changed flag marks only a row that differs; a row that is gone is refused with
        // message 39001 and leaves the flag false.
        EXPECT_EQ(s.changed, c.text == 41500);
        if (c.text) {
            EXPECT_TRUE(Said(c.text));
            // For the deleted row both reads find nothing, which shows that the refused save did
            // not insert it again.
            EXPECT_EQ(One(QStringLiteral("SELECT service_item || '/' || duration || '/' || mon_from_time || '/' || "
                                         "IFNULL(effective_to,'') FROM P_MealPeriodItem WHERE Service_Item_Id=?"),
                          {static_cast<long long>(made.id)})
                          .toString(),
                      before);
        } else {
            EXPECT_EQ(One(QStringLiteral("SELECT service_item FROM P_MealPeriodItem WHERE Service_Item_Id=?"),
                          {static_cast<long long>(made.id)})
                          .toString(),
                      QStringLiteral("Brunch"));
        }
    }
}

TEST_F(MealPeriodTest, ANewMealPeriodOfACategoryDeletedElsewhereIsNotStored)
{
    Period(1, 1, 1, "Dinner");
    Period(2, 2, 2, "Dinner");
    // Another workstation deletes the second category while this screen adds a period to it.
    user.safeConfirmAnswers.push_back(true);
    ASSERT_EQ(DeleteCategory(2), GuardOutcome::Deleted);
    const PeriodSave s = SaveMealPeriod(Lunch(2), QStringLiteral("Duration"));
    EXPECT_FALSE(s.saved);
    EXPECT_TRUE(Said(39001));
    // The one row left is "Dinner" of the first category; the second category's own period went
    // when it was deleted.
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodItem")), 1);
}

TEST_F(MealPeriodTest, ANewCategoryComesWithItsServiceRowAndAsksForAFirstPeriod)
{
    // Id 0 asks for a new category. The save trims the name, adds the service row with it and
    // returns both ids, which ServiceOfCategory must agree on.
    const CategorySave s = SaveCategory(0, QStringLiteral("  Weekend "), QStringLiteral("Category"));
    ASSERT_TRUE(s.saved);
    EXPECT_TRUE(s.needsFirstPeriod);
    EXPECT_EQ(One(QStringLiteral("SELECT category_name FROM P_MealPeriodCategory")).toString(), QStringLiteral("Weekend"));
    EXPECT_EQ(ServiceOfCategory(s.id), s.serviceId);
    EXPECT_EQ(One(QStringLiteral("SELECT Service_desc FROM P_MealPeriod")).toString(), QStringLiteral("--"));
    // Renaming to its own name is no clash; another's name is.
    EXPECT_TRUE(SaveCategory(s.id, QStringLiteral("Weekend"), QStringLiteral("Category")).saved);
    // Saving an existing category again must not add a second service row.
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriod")), 1);
    // Names are compared without regard to case, so "weekend" clashes with "Weekend".
    EXPECT_FALSE(SaveCategory(0, QStringLiteral("weekend"), QStringLiteral("Category")).saved);
    EXPECT_TRUE(Said(2036));
    EXPECT_FALSE(SaveCategory(0, QStringLiteral(" "), QStringLiteral("Category")).saved);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodCategory")), 1);
}

// The two rows stand or fall together: when the service row cannot be written, no category is left
// behind without one.
TEST_F(MealPeriodTest, AFailedServiceRowTakesTheNewCategoryBack)
{
    FailWrites(QStringLiteral("P_MealPeriod"));
    EXPECT_FALSE(SaveCategory(0, QStringLiteral("Weekend"), QStringLiteral("Category")).saved);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodCategory")), 0);
}

TEST_F(MealPeriodTest, TheLastPeriodAndABookedOneAreNotDeleted)
{
    Period(1, 1, 1, "Lunch");
    EXPECT_EQ(DeleteMealPeriod(1), GuardOutcome::LastPeriod);
    EXPECT_TRUE(Said(2091));
    // With a second period in place the last-period rule no longer applies, so the next delete
    // reaches the booking check.
    Period(1, 1, 2, "Dinner");
    Exec("INSERT INTO P_Reservation (booking_id,service_item_id,handle_status) VALUES (1,2,'CXL')");
    EXPECT_EQ(DeleteMealPeriod(2), GuardOutcome::InUse); // a cancelled booking counts too
    EXPECT_TRUE(Said(4170));
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodItem")), 2);
}

TEST_F(MealPeriodTest, ABookingWaitingForATableKeepsItsMealPeriodAndCategory)
{
    Period(1, 1, 1, "Lunch");
    Period(1, 1, 2, "Dinner");
    Exec("INSERT INTO P_ResWaiting (booking_id,service_item_id,handle_status) VALUES (1,2,'SET')");
    EXPECT_EQ(DeleteMealPeriod(2), GuardOutcome::InUse);
    EXPECT_TRUE(Said(4170));
    // Even with the confirmation answered yes, one waiting booking on one of its periods keeps the
    // whole category.
    user.safeConfirmAnswers.push_back(true);
    EXPECT_EQ(DeleteCategory(1), GuardOutcome::InUse);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodItem")), 2);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodCategory")), 1);
    // The other meal period of the category is free to go.
    user.Answer(vbYes);
    EXPECT_EQ(DeleteMealPeriod(1), GuardOutcome::Deleted);
}

TEST_F(MealPeriodTest, DeletingAMealPeriodTakesItsPricesAndFloorPlanLinks)
{
    Period(1, 1, 1, "Lunch");
    Period(1, 1, 2, "Dinner");
    // Each table gets one row for the period to be deleted and one for its neighbour, so a final
    // count of 1 shows that the delete removed linked rows and was limited to its own period.
    Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (1,2,7,5),(2,1,7,6)");
    Exec("INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES (1,2,1),(2,1,1)");
    // Answering no must come back as Cancelled, apart from the guard outcomes, with both periods
    // still there.
    user.Answer(vbNo);
    EXPECT_EQ(DeleteMealPeriod(2), GuardOutcome::Cancelled);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodItem")), 2);
    user.Answer(vbYes);
    EXPECT_EQ(DeleteMealPeriod(2), GuardOutcome::Deleted);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodItem")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_PriceLevel")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodFloorPlan")), 1);
}

TEST_F(MealPeriodTest, ACategoryGoesWithItsServiceRowAndPeriodsUnlessBooked)
{
    Period(1, 1, 1, "Lunch");
    Period(1, 1, 2, "Dinner");
    Period(2, 2, 3, "Lunch");
    Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (1,2,7,5),(2,3,7,6)");
    // The booking is on period 1 only and has the status DEL, yet it blocks the category as a
    // cancelled one blocks a period: the guard does not look at the status.
    Exec("INSERT INTO P_Reservation (booking_id,service_item_id,handle_status) VALUES (1,1,'DEL')");
    user.safeConfirmAnswers.push_back(true);
    EXPECT_EQ(DeleteCategory(1), GuardOutcome::InUse);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodCategory")), 2);
    Exec("DELETE FROM P_Reservation");
    user.safeConfirmAnswers.push_back(true);
    // The rule about the last period guards single deletes only; here both periods go together
    // with their category, while the price of period 3 in the other category stays.
    EXPECT_EQ(DeleteCategory(1), GuardOutcome::Deleted);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodCategory")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriod")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodItem")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_PriceLevel")), 1);
    TakeRightsAway();
    EXPECT_EQ(DeleteCategory(2), GuardOutcome::NoRight);
    // Period 3 is also the last of its category, but the answer is NoRight, so the right is
    // checked before that guard.
    EXPECT_EQ(DeleteMealPeriod(3), GuardOutcome::NoRight);
}

TEST_F(MealPeriodTest, NewHoursOfTheCurrentMealPeriodMoveItsWindowAndTheMenuLine)
{
    Period(1, 1, 1, "Lunch");
    Period(1, 1, 2, "Dinner");
    // The hours are stored through the normal save so that both periods have a full week to work
    // out a window from.
    for (long id : {1L, 2L}) {
        auto r = LoadMealPeriod(id);
        ASSERT_TRUE(r.has_value());
        r->hours = Week("11:00 AM", "02:00 PM");
        ASSERT_TRUE(SaveMealPeriod(*r, QStringLiteral("Duration")).saved);
    }
    auto& s = qv::g();
    s.gCurrentPeriodId = 1;
    s.gCurrentPeriodName = QStringLiteral("Lunch");
    // The clock is fixed so that the window falls on a known date; otherwise the expected times
    // would depend on the day of the run.
    qv::clock::SetOverride(QDateTime(QDate(2024, 5, 1), QTime(12, 0))); // a Wednesday
    // This sets the starting window, 11:00 on that date, from the current period's stored hours.
    // The test does not call it again, so any later move of the window comes from the save.
    bas_common::GetBusinessDayRange();
    ASSERT_EQ(s.gPeriodStart, QDateTime(QDate(2024, 5, 1), QTime(11, 0)));
    // The hook writes into this list by reference, so the list is declared first and outlives it.
    QStringList lines;
    const qv::Hook<void(const QString&, const QString&)>::Scoped shown(
        menu::hooks().ShowMealPeriodLine, [&](const QString& period, const QString&) { lines << period; });

    // Another meal period's hours leave the current window alone.
    auto dinner = LoadMealPeriod(2);
    dinner->hours = Week("06:00 PM", "09:00 PM");
    ASSERT_TRUE(SaveMealPeriod(*dinner, QStringLiteral("Duration")).saved);
    EXPECT_EQ(s.gPeriodStart, QDateTime(QDate(2024, 5, 1), QTime(11, 0)));
    EXPECT_TRUE(lines.isEmpty());

    // The current one's new hours are the window at once, and the main menu shows them.
    auto lunch = LoadMealPeriod(1);
    lunch->hours = Week("11:30 AM", "03:00 PM");
    ASSERT_TRUE(SaveMealPeriod(*lunch, QStringLiteral("Duration")).saved);
    EXPECT_EQ(s.gPeriodStart, QDateTime(QDate(2024, 5, 1), QTime(11, 30)));
    EXPECT_EQ(s.gPeriodEnd, QDateTime(QDate(2024, 5, 1), QTime(15, 0)));
    // Exactly one entry is expected: the save of the current period refreshes the menu line once.
    EXPECT_EQ(lines, QStringList{QStringLiteral("Lunch")});
}

} // namespace
