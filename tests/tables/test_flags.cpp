// The flag picker and the flag descriptions.
#include "TablesFixture.h"
#include "tables/SelectFlagLogic.h"

using namespace qv::tables;
using namespace tablestest;

namespace {

// Works on the three-flag groups of P_Flag. Tests open the picker through Open, act on the
// returned object, and check the result either on the object or straight in the database. Editing
// is refused until MayEditDescriptions has granted the right, so a test that edits has to call it
// before BeginEdit.
class Flags : public TablesTest {
protected:
    SelectFlagLogic Open(long type, float flag)
    {
        // The inputs go in before Load, because the group, the lock and the chosen option are read
        // right afterwards with no further setup.
        SelectFlagLogic l;
        l.InitFlagType = type;
        l.InitFlag = flag;
        l.FlagDate = QStringLiteral("2026/03/04");
        l.Load();
        return l;
    }
    // Reads the row itself, not the picker's copy. toString turns NULL into an empty text, so
    // tests that must tell "never written" from "empty" call One(...).isNull() instead.
    QString Description(long id) { return One("SELECT FlagDescription FROM P_Flag WHERE id=?", {id}).toString(); }
    void MayEditDescriptions() { Grant(qvtest::gServers, "CHFLAGDESC"); }
};

TEST_F(Flags, CallersSeeTheRecordsFlagInItsGroup)
{
    struct Case {
        const char* caller;
        long type;
        float flag;
        int group;
        bool locked;
        int option;
    };
    // The ids run in threes: group 0 holds 1 to 3, group 1 holds 4 to 6, group 2 holds 7 to 9.
    // Flag 9 is therefore option 2 of group 2. The second row shows that the record's flag wins
    // over the caller's type: type 1 with flag 2 opens group 0, not group 1.
    const std::vector<Case> cases = {
        {"host stand, flag 5", 1, 5, 1, true, 1},
        {"host stand, a booking flag of group 0", 1, 2, 0, true, 1},
        {"waiting list, flag 9", 2, 9, 2, true, 2},
        {"reservation manager, no flag", 0, 0, 0, true, SelectFlagLogic::kNoFlag},
        {"settings", -1, 0, 0, false, SelectFlagLogic::kNoFlag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        SelectFlagLogic l = Open(c.type, c.flag);
        EXPECT_EQ(l.Group(), c.group);
        EXPECT_EQ(l.GroupLocked(), c.locked);
        EXPECT_EQ(l.ChosenOption(), c.option);
        // OK without a change returns the record's flag.
        l.Confirm();
        EXPECT_FALSE(l.CancelForm());
        EXPECT_EQ(l.SelectedFlag(), c.flag);
    }
    const SelectFlagLogic host = Open(1, 5);
    EXPECT_EQ(host.Flags()[1].id, 5);
    EXPECT_EQ(host.Flags()[1].imageName, "FLAGDGREEN");
}

TEST_F(Flags, ChoosingAFlagOrNone)
{
    SelectFlagLogic l = Open(1, 5);
    // Choose takes the position within the group, not a flag id: position 2 of group 1 is flag 6.
    l.Choose(2);
    EXPECT_EQ(l.SelectedFlag(), 6);
    l.Choose(SelectFlagLogic::kNoFlag);
    EXPECT_EQ(l.SelectedFlag(), 0);
    EXPECT_FALSE(l.CancelForm());
    // A locked group cannot be left.
    l.SelectGroup(2);
    EXPECT_EQ(l.Group(), 1);
    l.Cancel();
    EXPECT_TRUE(l.CancelForm());
}

TEST_F(Flags, SettingsSwitchGroups)
{
    // Type -1 leaves the group unlocked, so SelectGroup takes effect here, unlike in the test
    // above.
    SelectFlagLogic l = Open(-1, 0);
    l.SelectGroup(2);
    EXPECT_EQ(l.Group(), 2);
    EXPECT_EQ(l.Flags()[0].id, 7);
    EXPECT_EQ(l.Flags()[0].imageName, "FLAGPINK");
    EXPECT_EQ(l.Flags()[2].imageName, "FLAGWHITE");
}

TEST_F(Flags, DescriptionsNeedTheRightAndAFreeGroup)
{
    EXPECT_FALSE(Open(-1, 0).CanModify()); // servers lack CHFLAGDESC
    SelectFlagLogic refused = Open(-1, 0);
    EXPECT_FALSE(refused.BeginEdit());
    EXPECT_TRUE(user.shown.empty()); // no message, no second login
    EXPECT_EQ(user.loginsAsked, 0);
    MayEditDescriptions();
    EXPECT_TRUE(Open(-1, 0).CanModify());
    EXPECT_FALSE(Open(1, 0).CanModify()); // from a booking screen the group is fixed
}

TEST_F(Flags, DescriptionsAreSavedTogetherWithQuotesIntact)
{
    MayEditDescriptions();
    SelectFlagLogic l = Open(-1, 0);
    l.SelectGroup(1);
    ASSERT_TRUE(l.BeginEdit());
    EXPECT_TRUE(l.Editing());
    l.SelectGroup(2); // the group stays while editing
    EXPECT_EQ(l.Group(), 1);
    // Texts are matched to flags by position, here to ids 4, 5 and 6. The empty third text equals
    // the description flag 6 already has, so that row is left alone and its NULL survives.
    EXPECT_EQ(l.SaveDescriptions({QStringLiteral("Chef's friend"), QStringLiteral("VIP"), QString()}),
              SelectFlagLogic::SaveResult::Saved);
    EXPECT_FALSE(l.Editing());
    EXPECT_EQ(Description(4), "Chef's friend");
    EXPECT_EQ(Description(5), "VIP");
    EXPECT_TRUE(One("SELECT FlagDescription FROM P_Flag WHERE id=6").isNull()); // unchanged, not written
    EXPECT_EQ(l.Flags()[0].description, "Chef's friend");
    EXPECT_EQ(One("SELECT LastUpdatedBy FROM P_Flag WHERE id=4").toInt(), qvtest::kServer);
}

TEST_F(Flags, ARefusedDescriptionWritesNoneAndStaysEditing)
{
    MayEditDescriptions();
    SelectFlagLogic l = Open(-1, 0);
    ASSERT_TRUE(l.BeginEdit());
    // The second write fails: the first is rolled back with it.
    MenuTest::Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_flag2 BEFORE UPDATE ON P_Flag WHEN OLD.id=2 "
                                  "BEGIN SELECT RAISE(ABORT,'refused'); END"));
    // "Birthday" for flag 1 is accepted and "Allergy" for flag 2 hits the trigger. Both rows must
    // still be NULL afterwards, which only holds if the two writes share one transaction.
    EXPECT_EQ(l.SaveDescriptions({QStringLiteral("Birthday"), QStringLiteral("Allergy"), QString()}),
              SelectFlagLogic::SaveResult::Refused);
    EXPECT_TRUE(l.Editing());
    EXPECT_TRUE(One("SELECT FlagDescription FROM P_Flag WHERE id=1").isNull());
    EXPECT_TRUE(One("SELECT FlagDescription FROM P_Flag WHERE id=2").isNull());
}

TEST_F(Flags, ADescriptionChangedElsewhereIsNotOverwritten)
{
    MayEditDescriptions();
    // Both rows are filled before the picker loads, so "Regular" is the text it later compares
    // with the database.
    Exec("UPDATE P_Flag SET FlagDescription='Regular' WHERE id IN (1,2)");
    SelectFlagLogic l = Open(-1, 0);
    ASSERT_TRUE(l.BeginEdit());
    // Another workstation renames flag 2 after this one read it.
    Exec("UPDATE P_Flag SET FlagDescription='Late' WHERE id=2");
    // Flag 1 was not touched elsewhere, yet "Family" is not written either: one changed row holds
    // back the whole save.
    EXPECT_EQ(l.SaveDescriptions({QStringLiteral("Family"), QStringLiteral("Big spender"), QString()}),
              SelectFlagLogic::SaveResult::Changed);
    EXPECT_TRUE(Shown(90902));
    EXPECT_TRUE(l.Editing());
    EXPECT_EQ(Description(1), "Regular"); // nothing written
    EXPECT_EQ(Description(2), "Late");
    EXPECT_EQ(l.Flags()[1].description, "Late"); // re-read
    // A case change elsewhere counts too.
    Exec("UPDATE P_Flag SET FlagDescription='LATE' WHERE id=2");
    EXPECT_EQ(l.SaveDescriptions({QStringLiteral("Regular"), QStringLiteral("Later"), QString()}),
              SelectFlagLogic::SaveResult::Changed);
    // The same texts now go through, because the refused save before it re-read the rows and
    // "LATE" became the text to compare with.
    EXPECT_EQ(l.SaveDescriptions({QStringLiteral("Regular"), QStringLiteral("Later"), QString()}),
              SelectFlagLogic::SaveResult::Saved);
    EXPECT_EQ(Description(2), "Later");
}

} // namespace
