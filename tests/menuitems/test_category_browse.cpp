// The category screen's rules without a screen: the edit bar's states and masks, the moves
// and the find through the categories, the saves that keep an add or edit open when refused,
// the meal-period buttons and the picker's order.
#include "MenuItemsFixture.h"
#include "menuitems/MntCatLogic.h"

using namespace menuitems;
using menuitems_test::MenuItemsTest;
using Action = qv::ButtonBar::Action;
using State = qv::ButtonBar::State;

namespace {

// Three categories whose key order (Brunch, Afternoon, Christmas) differs from their name order,
// so a test can tell which of the two a result follows.
class CategoryBrowse : public MenuItemsTest {
protected:
    void SetUp() override
    {
        MenuItemsTest::SetUp();
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Brunch'),(2,'Afternoon'),"
             "(3,'Christmas')");
    }
    // Built with the fixture object, before SetUp opens the databases, so the tests reading stored
    // categories call Open first.
    MntCatLogic logic;
};

TEST_F(CategoryBrowse, TheMovesAndTheFindWalkTheCategoriesInKeyOrder)
{
    ASSERT_TRUE(logic.Open(2));
    EXPECT_EQ(logic.CurrentId(), 2);
    EXPECT_EQ(logic.CurrentName(), QStringLiteral("Afternoon"));
    EXPECT_FALSE(logic.Pending());
    EXPECT_EQ(logic.Mask(), QStringLiteral("11011111")); // no delete button on this bar

    // The steps form one walk that starts at category 2, each beginning where the one before
    // ended, so their order matters. MovePrevious at category 1 stays there and says 2168;
    // MoveNext at category 3 stays and says 2169.
    const struct {
        Action move;
        long id;
        const char* mask;
        long said; // the message of a step past an end
    } steps[] = {
        {Action::MoveFirst, 1, "11010011", 0},   {Action::MovePrevious, 1, "11010011", 2168},
        {Action::MoveNext, 2, "11011111", 0},    {Action::MoveLast, 3, "11011100", 0},
        {Action::MoveNext, 3, "11011100", 2169}, {Action::MovePrevious, 2, "11011111", 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.move));
        // Emptied so that a message from an earlier step can neither satisfy nor spoil this step's
        // check.
        user.shown.clear();
        logic.Move(s.move);
        EXPECT_EQ(logic.CurrentId(), s.id);
        EXPECT_EQ(logic.Mask(), QString::fromLatin1(s.mask));
        if (s.said)
            EXPECT_TRUE(Said(s.said));
        else
            EXPECT_TRUE(user.shown.empty());
    }

    // A find that succeeds moves to the category; the two that fail below leave 3 on screen.
    EXPECT_TRUE(logic.Find(3));
    EXPECT_EQ(logic.CurrentName(), QStringLiteral("Christmas"));
    EXPECT_FALSE(logic.Find(99)); // gone meanwhile: nothing moves
    EXPECT_FALSE(logic.Find(0));  // the picker closed without a pick
    EXPECT_EQ(logic.CurrentId(), 3);
}

TEST_F(CategoryBrowse, ANewCategoryIsAddedCancelledAndSaved)
{
    // Key 0 opens the screen straight in an add, with no category shown.
    ASSERT_TRUE(logic.Open(0));
    EXPECT_EQ(logic.Bar().CurrentState(), State::Adding);
    EXPECT_TRUE(logic.Pending());
    EXPECT_EQ(logic.CurrentId(), 0);
    EXPECT_TRUE(logic.CurrentName().isEmpty());
    EXPECT_EQ(logic.Mask(), QStringLiteral("11000000"));
    logic.Move(Action::MoveLast); // no move leaves a pending add behind
    EXPECT_TRUE(logic.Pending());
    EXPECT_FALSE(logic.Find(1));

    // Cancel goes back to the stored categories.
    logic.Cancel();
    EXPECT_FALSE(logic.Pending());
    // The add began with nothing on screen, and the cancel lands on the lowest key.
    EXPECT_EQ(logic.CurrentId(), 1);

    logic.StartAdd();
    // The blanks around the name are dropped before it is stored.
    const CategorySave s = logic.Save(QStringLiteral(" Weekend "), QStringLiteral("Category"));
    ASSERT_TRUE(s.saved);
    EXPECT_FALSE(logic.Pending());
    EXPECT_EQ(logic.CurrentId(), s.id); // the new category is the one shown, the last by key
    EXPECT_EQ(logic.CurrentName(), QStringLiteral("Weekend"));
    EXPECT_EQ(logic.Mask(), QStringLiteral("11011100"));
    // A category just added has no meal period yet, and the result says so. The service row it
    // names is the one a lookup by category finds.
    EXPECT_TRUE(s.needsFirstPeriod);
    EXPECT_EQ(ServiceOfCategory(s.id), s.serviceId);
}

TEST_F(CategoryBrowse, ARefusedOrFailedSaveKeepsTheEditOpen)
{
    ASSERT_TRUE(logic.Open(1));
    // The set-ups add up, as neither the triggers nor the lost right is undone between cases. The
    // last case therefore runs with failing writes too and must still report the missing right,
    // 3878. The first shows that names clash regardless of case, the second that blanks are no
    // name.
    const struct {
        const char* what;
        const char* name;
        long said;
        std::function<void()> setUp;
    } cases[] = {
        {"another category's name", "afternoon", 2036, [] {}},
        {"no name", "  ", 340, [] {}},
        {"a failing write", "Breakfast", 0, [this] { FailWrites(QStringLiteral("P_MealPeriodCategory")); }},
        {"no right", "Breakfast", 3878, [this] { TakeRightsAway(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        user.shown.clear();
        // The edit opens even after the right is gone; it is the save that refuses.
        logic.StartEdit();
        ASSERT_EQ(logic.Bar().CurrentState(), State::Editing);
        EXPECT_FALSE(logic.Save(QString::fromLatin1(c.name), QStringLiteral("Category")).saved);
        EXPECT_EQ(logic.Bar().CurrentState(), State::Editing);
        EXPECT_TRUE(logic.Pending());
        EXPECT_EQ(logic.Mask(), QStringLiteral("11000000"));
        // For the failing write no particular text is expected, so 0 skips the check.
        if (c.said) {
            EXPECT_TRUE(Said(c.said));
        }
        EXPECT_EQ(One(QStringLiteral("SELECT category_name FROM P_MealPeriodCategory WHERE MealPeriodCategoryId=1")).toString(),
                  QStringLiteral("Brunch"));
        // Back to browsing, so that the next case opens an edit of its own.
        logic.Cancel();
        EXPECT_FALSE(logic.Pending());
    }
}

TEST_F(CategoryBrowse, AnEditShowsTheSavedNameAndACancelWhatIsStored)
{
    ASSERT_TRUE(logic.Open(3));
    logic.StartEdit();
    ASSERT_TRUE(logic.Save(QStringLiteral("Xmas"), QStringLiteral("Category")).saved);
    EXPECT_EQ(logic.CurrentId(), 3);
    EXPECT_EQ(logic.CurrentName(), QStringLiteral("Xmas"));
    // Another workstation renames it while this one edits: Cancel shows the stored name.
    logic.StartEdit();
    // Written straight to the table, behind the logic's back: a Cancel that put back the name held
    // in memory would show Xmas and fail here.
    Exec("UPDATE P_MealPeriodCategory SET category_name='Noel' WHERE MealPeriodCategoryId=3");
    logic.Cancel();
    EXPECT_EQ(logic.CurrentName(), QStringLiteral("Noel"));
}

TEST_F(CategoryBrowse, WithoutCategoriesOnlyNewIsOffered)
{
    // With the table empty, Open(0) still starts an add, and the cancel has no category to fall
    // back on: the key is 0 and the mask leaves the first button alone enabled.
    Exec("DELETE FROM P_MealPeriodCategory");
    ASSERT_TRUE(logic.Open(0));
    logic.Cancel();
    EXPECT_EQ(logic.CurrentId(), 0);
    EXPECT_EQ(logic.Mask(), QStringLiteral("10000000"));
    logic.StartEdit(); // nothing on screen to edit
    EXPECT_FALSE(logic.Pending());
}

// The buttons follow from the three arguments alone, so no fixture or database is needed. Adding
// takes browsing and a stored category, modifying takes a selected row as well, and removing takes
// a stored category and a row while browsing or editing.
TEST(CategoryPeriodButtons, FollowTheBarStateTheStoredCategoryAndTheRow)
{
    const struct {
        State state;
        bool stored, onRow;
        bool add, modify, remove;
    } cases[] = {
        {State::Adding, false, false, false, false, false}, {State::Browse, false, false, false, false, false},
        {State::Browse, true, false, true, false, false},   {State::Browse, true, true, true, true, true},
        {State::Editing, true, true, false, false, true},   {State::Editing, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        const PeriodButtons b = PeriodButtonsFor(c.state, c.stored, c.onRow);
        // The three inputs are printed on a failure to tell which case broke.
        EXPECT_EQ(b.add, c.add) << static_cast<int>(c.state) << c.stored << c.onRow;
        EXPECT_EQ(b.modify, c.modify) << static_cast<int>(c.state) << c.stored << c.onRow;
        EXPECT_EQ(b.remove, c.remove) << static_cast<int>(c.state) << c.stored << c.onRow;
    }
}

// Descending names give Christmas, Brunch, Afternoon, that is keys 3, 1, 2, an order that sorting
// by key in either direction would not give.
TEST_F(CategoryBrowse, ThePickerListsTheNamesFromZToA)
{
    const auto list = CategoriesForPicker();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (std::pair<long, QString>{3, QStringLiteral("Christmas")}));
    EXPECT_EQ(list[1].second, QStringLiteral("Brunch"));
    EXPECT_EQ(list[2].second, QStringLiteral("Afternoon"));
}

} // namespace
