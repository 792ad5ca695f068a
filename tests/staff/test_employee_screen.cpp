// The employee maintenance screen's rules: the buttons per right, mode and current row, the
// group lists, and a save or delete through the screen's logic.
#include "staff/StaffFixture.h"

#include "staff/MntEmployeeLogic.h"

using namespace qvtest;
using staff::EmployeeMode;
using staff::MntEmployeeLogic;

namespace {

// The fixture the screen tests share: on top of StaffTest it adds titles, one system employee and
// two more rights for the managers' group. Tests drive MntEmployeeLogic directly, without a
// window, and set the logged-in user through LogInAs before the logic is used.
class EmployeeScreenTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // Two active titles and one with rec_status 'D': the list test counts on exactly two being
        // offered, and the save test uses title 1.
        Exec("INSERT INTO P_EmployeeTitle (id,Title,rec_status) VALUES (1,'Waiter','A'),(2,'Chef','A'),(3,'Gone','D')");
        // Flags are stored as -1 for true. This row becomes the system employee of the button
        // cases.
        Exec("UPDATE P_Employee SET IsSystem=-1 WHERE EmployeeId=?", {kNullLocked});
        // The servers' group allows these two functions. Without them a manager could not put a
        // new employee into gServers, because nobody may give a group that holds more than he
        // does.
        Grant(gManagers, "ACCEPTPAY");
        Grant(gManagers, "CLOCKIN");
    }
    // The group and the super-user flag are two separate globals, so they are set together; a
    // manager's group with a leftover super-user flag would pass checks meant to refuse him.
    static void LogInAs(long group)
    {
        qv::g().gLoginGroupId = group;
        qv::g().gIsSuperUser = group == gSuper;
    }
};

TEST_F(EmployeeScreenTest, ButtonsFollowTheRightTheModeAndTheCurrentRow)
{
    // One row is a situation and the buttons expected in it. The panel and cancel states have no
    // column, because the loop derives them from save and mode.
    struct Case {
        const char* what;
        long group;
        bool right;
        EmployeeMode mode;
        // The employee id of the current row, 0 when none is current.
        long row;
        bool newB, edit, del, save, grid, codeBox, onlyPassword;
    };
    const EmployeeMode V = EmployeeMode::View, N = EmployeeMode::New, E = EmployeeMode::Edit;
    const Case cases[] = {
        {"an ordinary employee", gManagers, true, V, kServer, true, true, true, false, true, false, false},
        {"no row current (after a sort)", gManagers, true, V, 0, true, false, false, false, true, false, false},
        {"a system employee", gSuper, true, V, kNullLocked, true, true, false, false, true, false, false},
        {"editing a system employee", gSuper, true, E, kNullLocked, false, false, false, true, false, false, true},
        {"the super user, seen by a manager", gManagers, true, V, kAdmin, true, false, false, false, true, false, false},
        {"the super user, seen by a super user", gSuper, true, V, kAdmin, true, true, true, false, true, false, false},
        {"new mode", gManagers, true, N, kServer, false, false, false, true, false, true, false},
        {"edit mode", gManagers, true, E, kServer, false, false, false, true, false, false, false},
        {"without the modify right", gManagers, false, V, kServer, false, false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogInAs(c.group);
        MntEmployeeLogic logic(c.right);
        // ButtonRules is given only an employee id, so the rows are loaded before it is asked
        // about one.
        logic.refreshGrid();
        const auto b = logic.ButtonRules(c.mode, c.row);
        EXPECT_EQ(b.newButton, c.newB);
        EXPECT_EQ(b.edit, c.edit);
        EXPECT_EQ(b.del, c.del);
        EXPECT_EQ(b.save, c.save);
        // The input panel is open exactly when saving is possible, and cancel is offered in new
        // and edit mode but not in view mode.
        EXPECT_EQ(b.panel, c.save);
        EXPECT_EQ(b.cancel, c.mode != V);
        EXPECT_EQ(b.grid, c.grid);
        EXPECT_EQ(b.codeBox, c.codeBox);
        EXPECT_EQ(b.onlyPassword, c.onlyPassword);
    }
}

TEST_F(EmployeeScreenTest, ListsOfferActiveTitlesAndAGroupIsNeverAssignedUnseen)
{
    MntEmployeeLogic logic(true);
    logic.LoadLists();
    ASSERT_EQ(logic.Titles().size(), 2u);
    // Chef has id 2 and still comes first: the titles are ordered by their text, not by id.
    EXPECT_EQ(logic.Titles()[0].second, QStringLiteral("Chef"));
    // Slot 0 is the required first group. With a stored group that exists, it offers the four
    // groups and no blank entry.
    const auto first = logic.GroupEntries(0, gServers);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].second, QStringLiteral("Cashiers"));
    // A stored id without a group: a blank entry, which the save refuses (3513).
    const auto missing = logic.GroupEntries(0, 99);
    // The four groups plus the blank one with id 0, so an unknown id does not silently turn into
    // the first real group of the list.
    ASSERT_EQ(missing.size(), 5u);
    EXPECT_EQ(missing[0].first, 0);
    EXPECT_EQ(logic.GroupEntries(0, 0)[0].first, 0);
    // Slot 2 is optional: its blank entry comes first even though the stored group exists, which
    // makes 1 + 4 = 5 entries.
    EXPECT_EQ(logic.GroupEntries(2, gServers)[0].first, 0);
    EXPECT_EQ(logic.GroupEntries(2, gServers).size(), 5u);
}

TEST_F(EmployeeScreenTest, ASavedNewEmployeeIsListedAndAFailedSaveKeepsTheInput)
{
    LogInAs(gManagers);
    MntEmployeeLogic logic(true);
    logic.refreshGrid();
    staff::EmployeeRecord r;
    r.EmpId = QStringLiteral("A00");
    r.EmployeeName = QStringLiteral("Abe Added");
    r.TitleID = 1;
    r.LoginId = QStringLiteral("71");
    r.LoginPassword = QStringLiteral("7171");
    // No first group: the save must refuse with 3513 and leave the typed values in the record,
    // which is then corrected and saved again.
    r.LoginGroups = {0, 0, 0, 0};
    EXPECT_FALSE(logic.Save(r, true));
    EXPECT_TRUE(Shown(3513));
    EXPECT_EQ(r.EmployeeName, QStringLiteral("Abe Added"));
    r.LoginGroups = {gServers, 0, 0, 0};
    ASSERT_TRUE(logic.Save(r, true));
    // Save has put the new id into the record and reloaded the rows, as no refreshGrid is called
    // here.
    ASSERT_NE(logic.Row(r.EmployeeId), nullptr);
    EXPECT_EQ(logic.Rows()[0].empId, QStringLiteral("A00")); // code order
    EXPECT_TRUE(logic.Delete(r.EmployeeId));
    EXPECT_EQ(logic.Row(r.EmployeeId), nullptr);
    // A manager cannot delete the super user, nor anything without the modify right.
    EXPECT_FALSE(logic.Delete(kAdmin));
    // A second logic object without the modify right, while the same manager stays logged in.
    MntEmployeeLogic viewer(false);
    viewer.refreshGrid();
    EXPECT_FALSE(viewer.Delete(kServer));
    // Both refused deletes left their rows in the table.
    EXPECT_EQ(Count("P_Employee", "EmployeeId IN (1,3)"), 2);
}

} // namespace
