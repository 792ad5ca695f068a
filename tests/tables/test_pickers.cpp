// The open-table dialog, the touch table picker and the table list on the fixture restaurant.
#include "TablesFixture.h"

#include "tables/ListTablesLogic.h"
#include "tables/OpenTableInfoLogic.h"
#include "tables/SelectTableLogic.h"
#include <functional>

using namespace qv::tables;
using namespace tablestest;

namespace {

// Shared by the tests of three dialogs and adds nothing to the base fixture. The tests create
// their own logic objects and call Load on them before reading lists or pressing buttons; inputs
// such as the venue and the meal period are normally set before that call.
class Pickers : public TablesTest {};

// ---- open-table dialog ----

TEST_F(Pickers, OpenTableProposesTheDurationForTheCoversShown)
{
    // The steps run one after another on a single dialog, so each expected count builds on the row
    // before it. Inserting or reordering a row shifts all that follow.
    struct Step {
        const char* what;
        std::function<void(OpenTableInfoLogic&)> act;
        int covers;
        int duration;
    };
    // Both values are captured by copy because the returned function runs long after press has
    // returned.
    auto press = [](bool more, int times) {
        return [more, times](OpenTableInfoLogic& l) {
            for (int i = 0; i < times; ++i) more ? l.MoreCovers() : l.FewerCovers();
        };
    };
    // The count runs 2, 3, 12, 13, 40, 50, then stays at 50, drops by 49 to 1, stays at 1, and
    // ends at 4. Above 12 covers the duration for 12 is kept, so 13, 40 and 50 all propose 120.
    const std::vector<Step> steps = {
        {"loaded: two covers", [](OpenTableInfoLogic&) {}, 2, 75},
        {"one more", press(true, 1), 3, 80},
        {"up to 12", press(true, 9), 12, 120},
        {"13 proposes as 12", press(true, 1), 13, 120},
        {"40 proposes as 12", press(true, 27), 40, 120},
        {"up to 50", press(true, 10), 50, 120},
        {"+ at 50 keeps 50", press(true, 1), 50, 120},
        {"down to 1", press(false, 49), 1, 45},
        {"- at 1 keeps 1", press(false, 1), 1, 45},
        // No duration row for 4 covers: the meal period's own 60 minutes.
        {"4 covers", press(true, 3), 4, 60},
    };
    OpenTableInfoLogic l;
    l.MealPeriodId = kLunch;
    l.Load();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(l);
        EXPECT_EQ(l.ShownCovers(), s.covers);
        EXPECT_EQ(l.ShownDuration(), s.duration);
    }
}

TEST_F(Pickers, OpenTableDurationFromThePadUntilTheCoversChange)
{
    OpenTableInfoLogic l;
    l.MealPeriodId = kLunch;
    l.Load();
    EXPECT_EQ(l.MealPeriodName(), "Daily - Lunch");
    // Cancelled, zero or empty: no change.
    for (const QString& answer : {QString(), QStringLiteral("0"), QStringLiteral("")}) {
        // One scripted answer is queued for each AskDuration call. The null text stands for a
        // cancelled pad, the other two for a zero and an empty entry.
        user.numPadAnswers.push_back(answer);
        EXPECT_FALSE(l.AskDuration());
        EXPECT_EQ(l.ShownDuration(), 75);
    }
    // Stops the test here if the pad was never opened, since back() on an empty list is undefined.
    ASSERT_FALSE(user.numPadAsked.empty());
    EXPECT_EQ(user.numPadAsked.back().maxLength, 3);
    EXPECT_FALSE(user.numPadAsked.back().allowZero);
    EXPECT_FALSE(user.numPadAsked.back().allowEmpty);
    EXPECT_EQ(user.numPadAsked.back().displayPrompt, T(4267));
    user.numPadAnswers.push_back(QStringLiteral("90"));
    EXPECT_TRUE(l.AskDuration());
    EXPECT_EQ(l.ShownDuration(), 90);
    EXPECT_EQ(l.ShownCovers(), 2);
    l.MoreCovers();
    EXPECT_EQ(l.ShownDuration(), 80); // the proposal for 3, not 90
}

TEST_F(Pickers, OpenTableOkAndCancel)
{
    // The last step of the fallback: a duration row for the covers comes first (75 for two at
    // lunch), then the period's own default (60 for four at lunch), then this setting.
    qv::g().gDineInDefaultDuration = 95;
    OpenTableInfoLogic l;
    l.MealPeriodId = kDinner; // no durations and no default of its own: the site's setting
    l.Load();
    l.Confirm();
    EXPECT_FALSE(l.CancelForm());
    EXPECT_EQ(l.Covers(), 2);
    EXPECT_EQ(l.Duration(), 95);
    OpenTableInfoLogic c;
    c.MealPeriodId = kLunch;
    c.Load();
    c.Cancel();
    EXPECT_TRUE(c.CancelForm());
    // Covers() is the dialog's result and not the count on screen: after Cancel it is 0, although
    // the dialog opens showing two.
    EXPECT_EQ(c.Covers(), 0);
}

TEST_F(Pickers, OpenTableVenueChoiceKeepsTheCallersVenueOnTheFirstEntry)
{
    OpenTableInfoLogic l;
    l.MealPeriodId = kLunch;
    l.OpenTableMode = 1;
    l.VenueID = kTerrace;
    l.Load();
    ASSERT_EQ(l.Venues().size(), 3u); // "all venues", then the active venues by name
    EXPECT_EQ(l.Venues()[0].id, 0);
    EXPECT_EQ(l.Venues()[0].name, T(3854));
    EXPECT_EQ(l.Venues()[1].name, "Garden");
    EXPECT_EQ(l.Venues()[l.VenueIndex()].id, kTerrace);
    // The first entry has id 0, which is no real venue. Confirming on it leaves the caller's
    // VenueID as it was, while a named entry replaces it.
    l.SelectVenue(0);
    l.Confirm();
    EXPECT_EQ(l.VenueID, kTerrace);
    l.SelectVenue(1);
    l.Confirm();
    EXPECT_EQ(l.VenueID, kGarden);
    // With OpenTableMode left at its default, the dialog offers no venue choice and the list stays
    // empty.
    OpenTableInfoLogic plain;
    plain.MealPeriodId = kLunch;
    plain.Load();
    EXPECT_FALSE(plain.ShowsVenues());
    EXPECT_TRUE(plain.Venues().empty());
}

// ---- touch table picker ----

QStringList Names(const SelectTableLogic& l)
{
    QStringList n;
    // Walks the slots of the current page only and skips empty ones. The result shows order and
    // content but not the slot numbers.
    for (int i = 0; i < SelectTableLogic::kPageSize; ++i)
        if (auto t = l.Slot(i)) n << t->name;
    return n;
}

TEST_F(Pickers, TablePickerOffersThePlanInNameOrder)
{
    SelectTableLogic l;
    l.VenueID = kGarden;
    l.ServiceItemId = kLunch;
    l.Load();
    // By the names' numbers: 2 before 10.
    EXPECT_EQ(Names(l), (QStringList{"1", "1A", "2", "10", "T5", "T6"}));
    EXPECT_EQ(l.VenueName(), "Garden");
    EXPECT_FALSE(l.HasNextPage());
    EXPECT_FALSE(l.HasPreviousPage());
    // Press takes a slot position on the page. Slot 1 holds "1A", whose table id is 4.
    EXPECT_TRUE(l.Press(1));
    EXPECT_EQ(l.TableIdSelected(), 4);
    EXPECT_FALSE(l.CancelForm());
    // Six tables fill slots 0 to 5, so slot 6 is the first empty one, and pressing it is refused.
    EXPECT_FALSE(l.Press(6)); // an empty slot
}

TEST_F(Pickers, TablePickerExclusionsAreIdsOnly)
{
    struct Case {
        const char* list;
        bool accepted;
        QStringList names;
    };
    // The list holds table ids, not names: "4,2" removes "1A" (id 4) and "10" (id 2), while the
    // table named "2" stays. Blanks and a trailing comma are accepted. A list with anything but
    // whole ids is refused, and the picker then offers nothing instead of ignoring the exclusions.
    const std::vector<Case> cases = {
        {"", true, {"1", "1A", "2", "10", "T5", "T6"}},
        {"4,2", true, {"1", "2", "T5", "T6"}}, // the gaps close
        {" 4 , 2 ,", true, {"1", "2", "T5", "T6"}},
        {"1,2,3,4,5,6", true, {}},
        {"4) OR (1=1", false, {}},
        {"4,x", false, {}},
        {"2.5", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        SelectTableLogic l;
        l.VenueID = kGarden;
        l.ServiceItemId = kLunch;
        EXPECT_EQ(l.SetExcludeTableList(QString::fromLatin1(c.list)), c.accepted);
        l.Load();
        EXPECT_EQ(Names(l), c.names);
        EXPECT_EQ(l.NothingToOffer(), c.names.isEmpty());
    }
}

TEST_F(Pickers, TablePickerPagesOf35)
{
    // 36 tables on the terrace plan, named so that their text order is their number order.
    Exec("DELETE FROM P_FloorTables WHERE FloorPlanId=20");
    // Ids run from 100 to 135 and names from "Q00" to "Q35". The two-digit padding keeps text
    // order and number order the same, so the test does not depend on which one sorts.
    for (int i = 0; i < 36; ++i)
        AddTable(100 + i, kTerrace, QStringLiteral("Q%1").arg(i, 2, 10, QChar(u'0')).toLatin1().constData(), kTerracePlan, 4);
    SelectTableLogic l;
    l.VenueID = kTerrace;
    l.ServiceItemId = kLunch;
    l.Load();
    EXPECT_EQ(l.Page(), 1);
    EXPECT_EQ(Names(l).size(), 35);
    EXPECT_TRUE(l.HasNextPage());
    l.NextPage();
    EXPECT_EQ(Names(l), QStringList{"Q35"});
    EXPECT_TRUE(l.HasPreviousPage());
    EXPECT_FALSE(l.HasNextPage());
    // Slots are counted from the start of the current page: slot 0 on page two is the 36th table,
    // id 135, not id 100.
    EXPECT_TRUE(l.Press(0));
    EXPECT_EQ(l.TableIdSelected(), 135);
    // One fewer: a single page.
    SelectTableLogic one;
    one.VenueID = kTerrace;
    one.ServiceItemId = kLunch;
    // Excluding id 135 leaves exactly 35 tables, the boundary at which a full page must not
    // announce a next one.
    one.SetExcludeTableList(QStringLiteral("135"));
    one.Load();
    EXPECT_EQ(Names(one).size(), 35);
    EXPECT_FALSE(one.HasNextPage());
}

TEST_F(Pickers, TablePickerVenueSwitchAndExit)
{
    SelectTableLogic l;
    l.VenueID = kGarden;
    l.ServiceItemId = kDinner; // the terrace has no dinner plan
    l.Load();
    // An id of 0 is no venue, so the switch is refused and the old venue stays.
    EXPECT_FALSE(l.SwitchVenue(0));
    EXPECT_EQ(l.VenueID, kGarden);
    // True means that the venue was switched, not that it has tables: the picker is now on the
    // terrace with nothing to offer.
    EXPECT_TRUE(l.SwitchVenue(kTerrace));
    EXPECT_TRUE(l.NothingToOffer());
    EXPECT_EQ(l.VenueName(), "Terrace");
    l.ServiceItemId = kLunch;
    // Switching to the venue already selected still reloads, which is how the changed meal period
    // takes effect here.
    EXPECT_TRUE(l.SwitchVenue(kTerrace));
    EXPECT_EQ(Names(l), (QStringList{"P1", "P2"}));
    EXPECT_TRUE(l.Press(1));
    EXPECT_EQ(l.TableIdSelected(), 8);
    EXPECT_EQ(l.VenueID, kTerrace);
    SelectTableLogic e;
    e.Load();
    e.Exit();
    EXPECT_TRUE(e.CancelForm());
    EXPECT_EQ(e.TableIdSelected(), 0);
}

TEST(TablePickerLayout, SevenColumnsOfDesignButtons)
{
    struct Case {
        int index, column, row, left, top;
    };
    // The column is the index modulo 7 and the row is the index divided by 7. Index 34 gives
    // column 6 and row 4, so left is 350 + 8940 = 9290 and top is 600 + 4460 = 5060. Index 35 lies
    // past a page of 35 and still gets a place, at the start of a sixth row.
    const std::vector<Case> cases = {
        {0, 0, 0, 350, 600},
        {6, 6, 0, 350 + 6 * 1490, 600},
        {7, 0, 1, 350, 600 + 1115},
        {34, 6, 4, 350 + 6 * 1490, 600 + 4 * 1115},
        {35, 0, 5, 350, 600 + 5 * 1115},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto p = SelectTableLogic::SlotPlace(c.index, 600);
        EXPECT_EQ(p.column, c.column);
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
    }
}

// ---- table list ----

QStringList Listed(const ListTablesLogic& l)
{
    QStringList n;
    for (const auto& r : l.Rows()) n << r.name;
    return n;
}

TEST_F(Pickers, TableListFiltersAndOrder)
{
    ListTablesLogic l;
    l.VenueID = kGarden;
    l.ServiceItemId = kLunch;
    l.Load();
    // From two covers up, by the leading number of the name.
    EXPECT_EQ(l.MinCovers(), 2);
    // Names without a leading number count as 0 and come first, whereas the touch picker above
    // puts "T5" and "T6" last. The table named "2" is missing because it seats fewer than two.
    EXPECT_EQ(Listed(l), (QStringList{"T5", "T6", "1", "1A", "10"}));
    l.SetMinCovers(1);
    EXPECT_EQ(Listed(l), (QStringList{"T5", "T6", "1", "1A", "2", "10"}));
    // The filters add up: with the minimum at 1, smoking leaves "1A" and "10", and members only
    // then leaves "1A".
    l.SetSmokeOnly(true);
    EXPECT_EQ(Listed(l), (QStringList{"1A", "10"}));
    l.SetMemberOnly(true);
    EXPECT_EQ(Listed(l), QStringList{"1A"});
    const auto& r = l.Rows().front();
    EXPECT_EQ(r.covers, "6");
    EXPECT_EQ(r.smoke, T(341));
    EXPECT_EQ(r.memberOnly, T(341));
    EXPECT_TRUE(r.status.isEmpty());
    // "1A" has six covers, so a minimum of 7 empties the list, and with no row left there is
    // nothing to locate.
    l.SetMinCovers(7);
    EXPECT_TRUE(l.Rows().empty());
    EXPECT_FALSE(l.CanLocate());
}

TEST(TableListOrder, LeadingNumberAsValReadsIt)
{
    std::vector<ListTablesLogic::Row> rows;
    // Ties are entered in reverse ("1A" before "1", "B" before "A"), so the test fails if equal
    // numbers merely keep their input order instead of being sorted by name.
    for (const char* n : {"10", "2", "1A", "B", "1", "A"}) rows.push_back({0, QString::fromLatin1(n), {}, {}, {}, {}, {}});
    ListTablesLogic::SortByLeadingNumber(rows);
    QStringList order;
    for (const auto& r : rows) order << r.name;
    EXPECT_EQ(order, (QStringList{"A", "B", "1", "1A", "2", "10"}));
}

TEST_F(Pickers, TableListWithoutPlanListsEachTableOnce)
{
    ListTablesLogic l;
    l.VenueID = kGarden; // the check locator: no meal period
    l.Load();
    EXPECT_EQ(Listed(l).count("1"), 1); // on the garden and the spare plan
    // The default minimum of two covers applies without a meal period too, so the table named "2"
    // is left out and five remain.
    EXPECT_EQ(Listed(l).size(), 5);
    ListTablesLogic spare;
    spare.VenueID = kGarden;
    spare.ServiceItemId = kDinner;
    spare.Load();
    EXPECT_EQ(Listed(spare).count("1"), 1);
}

TEST_F(Pickers, TableListVenueAndSetup)
{
    ListTablesLogic l;
    l.VenueID = kOldVenue; // not offered: the first venue is selected
    l.ServiceItemId = kLunch;
    l.Load();
    ASSERT_EQ(l.Venues().size(), 2u);
    EXPECT_EQ(l.SelectedVenueId(), kGarden);
    // The position counts real venues only; there is no "all venues" entry as in the open-table
    // dialog. The rows follow the new venue without another Load.
    l.SelectVenue(1);
    EXPECT_EQ(l.SelectedVenueId(), kTerrace);
    EXPECT_EQ(Listed(l), (QStringList{"P1", "P2"}));

    ListTablesLogic setup;
    setup.VenueID = kTerrace;
    setup.IsSetup = true;
    setup.Load();
    EXPECT_TRUE(setup.VenueLocked());
    // In setup the venue is locked, so this call is ignored and the terrace stays selected.
    setup.SelectVenue(0);
    EXPECT_EQ(setup.SelectedVenueId(), kTerrace);
}

TEST_F(Pickers, TableListLocatesWhateverTheNotesSay)
{
    // Notes that read like the refusal text do not refuse the table: only its status would.
    Exec("UPDATE P_FloorTables SET Notes=? WHERE Table_Id=5", {T(3258)});
    ListTablesLogic l;
    l.VenueID = kGarden;
    l.ServiceItemId = kLunch;
    l.Load();
    // Locate(0) below works on the first row, so the test stops if "T5" is not there.
    ASSERT_EQ(l.Rows().front().name, "T5");
    EXPECT_EQ(l.Rows().front().notes, T(3258));
    EXPECT_TRUE(l.Locate(0));
    EXPECT_EQ(l.TableId(), 5);
    EXPECT_FALSE(Shown(4196));
    ListTablesLogic closed;
    // A list that was loaded but never used to locate a table reports id 0.
    closed.Load();
    EXPECT_EQ(closed.TableId(), 0);
}

} // namespace
