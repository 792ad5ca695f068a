/*
 * Checks how MenuTree turns the rows of p_SysMenu into pages for the logged-in user and when an
 * entry's action may run. Most page tests empty the delivered tree, insert a few rows, log in and
 * ask a MenuState for a page by level and parent. The state is kept between pages, because it
 * supplies the way back and the menu that remains after a log-off. gMainButtonMode chooses between
 * the front and back families and has to be set before a page is built. The last test builds the
 * delivered tree for three system types and walks it from level 1 down.
 */
#include "menu/MenuFixture.h"

#include "core/Schema.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuTree.h"

#include <set>

using namespace qvtest;
using MenuTree::MenuEntry;
using MenuTree::MenuPage;
using MenuTree::MenuState;

namespace {

// Serve only as titles: a level 1 page returns kFront with gMainButtonMode 0 and kBack with
// gMainButtonMode 1.
const QString kFront = QStringLiteral("FRONT");
const QString kBack = QStringLiteral("BACKOFFICE");

// Adds an employee whose group has role 1 but lacks super-user rights, so the tests can tell what
// depends on the role from what depends on the right.
class MenuTreeTest : public MenuTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the captions, the group and the employee below rely
        // on the environment it prepares.
        MenuTest::SetUp();
        bas_common::LoadLangCaptions();
        // A group of role 1 without super-user rights.
        AddGroup(5, "Admins", false, 1);
        // Logs in as "71" with password "7171". Group 5 fills the first of the four group places
        // and the others stay 0.
        AddEmployee(8, "A02", "Ann Admin", "71", "7171", {5, 0, 0, 0});
    }
    // The menu table is reached through the system connection, not through gConn, which other
    // tests use for the site's own tables.
    void Sys(const QString& sql, const qv::Params& p = {}) { qv::g().gSysConn->Execute(sql, p); }
    // Replaces the delivered tree with rows of the test: (id, code, level, parent, sort, mode, roles, bottom).
    void Row(long id, const char* code, double level, long parent, double sort, const char* mode, const char* roles,
             bool bottom = true, bool checkAuth = false)
    {
        // Only inserts, always as an active row: the test has to delete the delivered rows first.
        // A null mode is stored as SQL NULL, not as an empty string.
        Sys(QStringLiteral("INSERT INTO p_SysMenu (id,MenuCode,MenuLevel,ParentId,SortOrder,MenuMode,RoleIDList,isActive,"
                           "IsBottom,IsCheckAuth) VALUES (?,?,?,?,?,?,?,-1,?,?)"),
            {id, code, level, parent, sort, mode ? qv::Value(mode) : qv::Value::null(), roles, qv::Value(bottom),
             qv::Value(checkAuth)});
    }
    // Takes level and parent by value, so changes that ShowMenu makes to them are lost here. A
    // test that needs those changes calls ShowMenu itself.
    MenuPage Show(MenuState& st, double level, long parent = 0) { return st.ShowMenu(level, parent, kFront, kBack); }
    // Keeps the page order and includes the closing EXIT or BACK entry, so expected lists have to
    // end with it.
    static std::vector<QString> Codes(const MenuPage& p)
    {
        std::vector<QString> out;
        for (const auto& e : p.entries) out.push_back(e.code);
        return out;
    }
    static std::vector<QString> V(std::initializer_list<const char*> l)
    {
        std::vector<QString> out;
        for (const char* c : l) out.push_back(QString::fromLatin1(c));
        return out;
    }
};

// The list is split at commas and the parts are compared as whole numbers with blanks ignored:
// "11,21" does not contain 1, but "4, 1" does. Parts that are empty or not numbers are passed over
// without ending the search, as in "1,,2" and "x,1".
TEST(MenuRoleList, WholeRoleIdsOnly)
{
    struct Case {
        const char* list;
        long role;
        bool has;
    } cases[] = {{"1,2,3", 1, true}, {"11,21", 1, false}, {"21", 2, false}, {"12", 2, false}, {"4, 1", 1, true},
                 {" 3 ,5", 3, true}, {"", 1, false},      {"1", 11, false}, {"x,1", 1, true}, {"1,,2", 2, true}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuTree::RoleListHas(QString::fromLatin1(c.list), c.role), c.has) << c.list << " / " << c.role;
}

TEST_F(MenuTreeTest, RoleFilterComparesWholeIds)
{
    Sys(QStringLiteral("DELETE FROM p_SysMenu"));
    // For role 4 only the first and last rows match. "14,24" and "1,44" contain the digit 4 but
    // not the id, so a plain text search would wrongly show them.
    Row(1, "CLOCKIN", 1, 0, 1, "F", "4");
    Row(2, "CLOCKOUT", 1, 0, 2, "F", "14,24");
    Row(3, "LOCKSCREEN", 1, 0, 3, "F", "1,44");
    Row(4, "LOGOFF", 1, 0, 4, "B", "3,4");
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121"))); // role 4, SERVER
    MenuState st;
    EXPECT_EQ(Codes(Show(st, 1)), V({"CLOCKIN", "LOGOFF", "EXIT"}));
}

TEST_F(MenuTreeTest, WhoSeesTheMainButtonsAndWhatClosesThePage)
{
    Sys(QStringLiteral("DELETE FROM p_SysMenu"));
    Row(1, "CLOCKIN", 1, 0, 1, "F", "1,2,4");
    Row(2, "SETTINGS", 1, 0, 2, "B", "1,2,4");
    Row(3, "LOCKSCREEN", 1, 0, 3, "A", "1,2,4");
    // A row without a mode belongs to neither family, and none of the expected pages below
    // contains it.
    Row(4, "NOMODE", 1, 0, 4, nullptr, "1,2,4");
    // Two separate rules show here. The super user and the role 1 user see one family at a time
    // plus the "A" rows, while the manager and the server see both families in either mode. Main
    // buttons, however, go to the super user and the manager, and only the server's level 1 page
    // closes with EXIT instead of BACK.
    struct Case {
        const char* who;
        const char* login;
        const char* password;
        bool mainAtLevel0;
        std::vector<QString> level1Front; // gMainButtonMode 0
        std::vector<QString> level1Back;  // gMainButtonMode 1
    } cases[] = {
        {"super user", "1", "1234", true, V({"CLOCKIN", "LOCKSCREEN", "BACK"}), V({"SETTINGS", "LOCKSCREEN", "BACK"})},
        {"manager", "9", "5555", true, V({"CLOCKIN", "SETTINGS", "LOCKSCREEN", "BACK"}),
         V({"CLOCKIN", "SETTINGS", "LOCKSCREEN", "BACK"})},
        {"server", "21", "2121", false, V({"CLOCKIN", "SETTINGS", "LOCKSCREEN", "EXIT"}),
         V({"CLOCKIN", "SETTINGS", "LOCKSCREEN", "EXIT"})},
        {"role 1 without super-user rights", "71", "7171", false, V({"CLOCKIN", "LOCKSCREEN", "BACK"}),
         V({"SETTINGS", "LOCKSCREEN", "BACK"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        // Ends the login of the previous round, so that each user starts from a logged-off state.
        CommonRoutines::Logoff(0);
        ASSERT_TRUE(LogIn(QString::fromLatin1(c.login), QString::fromLatin1(c.password)));
        MenuState st;
        qv::g().gMainButtonMode = 0;
        // Named variables, because ShowMenu writes to them: a user without main buttons who asks
        // for level 0 is moved on to level 1.
        double level = 0;
        long parent = 0;
        const MenuPage start = st.ShowMenu(level, parent, kFront, kBack);
        EXPECT_EQ(start.showMain, c.mainAtLevel0);
        EXPECT_EQ(level, c.mainAtLevel0 ? 0 : 1);
        if (c.mainAtLevel0) {
            EXPECT_EQ(start.title, T(3012));
            EXPECT_EQ(Codes(start), V({"EXIT"}));
        }
        MenuPage front = Show(st, 1);
        EXPECT_EQ(Codes(front), c.level1Front);
        EXPECT_EQ(front.title, kFront);
        // The mode changes while the same state is in use, so the second page must follow the
        // current mode and not repeat the first.
        qv::g().gMainButtonMode = 1;
        MenuPage back = Show(st, 1);
        EXPECT_EQ(Codes(back), c.level1Back);
        EXPECT_EQ(back.title, kBack);
        // Back from level 1 leads to the main buttons, or to level 1 again for a user without them.
        double l = 0;
        long p = 0;
        // The closing entry is the last one on the page. BackTarget turns it into the level and
        // parent to show next.
        st.BackTarget(back.entries.back(), l, p);
        EXPECT_EQ(Show(st, l, p).showMain, c.mainAtLevel0);
    }
}

TEST_F(MenuTreeTest, PageOfFifteenFitsSixteenIsCut)
{
    ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
    // A page holds 16 entries, one of them the closing entry. 15 rows fill it exactly; with 16
    // rows the last row is dropped, BACK keeps its place, and the page is marked truncated with
    // message 4789.
    for (int rows : {15, 16}) {
        SCOPED_TRACE(rows);
        user.shown.clear();
        Sys(QStringLiteral("DELETE FROM p_SysMenu"));
        // The rows share one code, so the checks below tell them apart by id, which equals the
        // sort position.
        for (int i = 1; i <= rows; ++i) Row(i, "CLOCKIN", 1, 0, i, "F", "1");
        MenuState st;
        const MenuPage page = Show(st, 1);
        // An assertion that stops the test, because the lines below index entries 14 and 15
        // directly.
        ASSERT_EQ(page.entries.size(), 16u);
        EXPECT_EQ(page.entries[15].code, QStringLiteral("BACK"));
        EXPECT_EQ(page.entries[15].id, 99);
        // The row with id 15 is the last one kept in both rounds, so the cut falls on the highest
        // sort order.
        EXPECT_EQ(page.entries[14].id, 15);
        EXPECT_EQ(page.truncated, rows == 16);
        EXPECT_EQ(Shown(4789), rows == 16);
    }
}

TEST_F(MenuTreeTest, GroupsOpenTheirChildrenAndBackFindsTheWayUp)
{
    Sys(QStringLiteral("DELETE FROM p_SysMenu"));
    Row(1, "SYSSETTING", 1, 0, 1, "B", "1,2", false);
    Row(2, "DATABASE", 2, 1, 1, "B", "1,2", false);
    Row(3, "SETTINGS", 2, 1, 2, "B", "1,2");
    Row(4, "BACKUPDB", 3, 2, 1, "B", "1,2");
    // Has the same level as BACKUPDB, so it would appear on the level 3 page if rows were selected
    // by level alone.
    Row(5, "RESTOREDB", 3, 99, 1, "B", "1,2"); // another parent: not on the page
    ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
    qv::g().gMainButtonMode = 1;
    MenuState st;
    const MenuPage l1 = Show(st, 1);
    ASSERT_EQ(Codes(l1), V({"SYSSETTING", "BACK"}));
    // The trailing " +" marks an entry that opens a further page.
    EXPECT_TRUE(l1.entries[0].caption.endsWith(QStringLiteral(" +")));
    // A group's page is found by taking the group's level plus one and its id as the parent.
    const MenuPage l2 = Show(st, l1.entries[0].level + 1, l1.entries[0].id);
    ASSERT_EQ(Codes(l2), V({"DATABASE", "SETTINGS", "BACK"}));
    EXPECT_EQ(l2.title, bas_common::GetMenuDescription(QStringLiteral("SYSSETTING")));
    const MenuPage l3 = Show(st, 3, l2.entries[0].id);
    ASSERT_EQ(Codes(l3), V({"BACKUPDB", "BACK"}));
    EXPECT_EQ(l3.entries.back().caption, QStringLiteral("<-- ") + T(3131));
    double level = 0;
    long parent = 0;
    // The page below DATABASE (id 2) goes back to level 2 with parent 1, since DATABASE itself is
    // a child of row 1. The page below row 1 then goes back to level 1 with parent 0.
    st.BackTarget(l3.entries.back(), level, parent);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(parent, 1);
    // Passes the closing entry of the older page: the result is one step up from l2, although l3
    // was the last page shown.
    st.BackTarget(l2.entries.back(), level, parent);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(parent, 0);
}

TEST_F(MenuTreeTest, AfterALogOffTheLastLoginsMenuStaysAndItsEntriesTestWhoeverPresses)
{
    Sys(QStringLiteral("DELETE FROM p_SysMenu"));
    Row(1, "ACTIVITY", 1, 0, 1, "F", "4", false);
    Row(2, "CHANGLOGIN", 2, 1, 1, "F", "4");
    Row(3, "CLOCKIN", 2, 1, 2, "F", "4", true, true);
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121"))); // role 4
    // The state has to show a page while the user is logged in; that is how it learns whose menu
    // to keep after the log-off.
    MenuState st;
    ASSERT_EQ(Codes(Show(st, 1)), V({"ACTIVITY", "EXIT"}));
    CommonRoutines::Logoff(0);
    // Built for nobody the pages would hold Exit alone, and the change of login could not be reached.
    EXPECT_EQ(Codes(Show(st, 1)), V({"ACTIVITY", "EXIT"}));
    // This page was not opened before the log-off, so the state keeps enough to build further
    // pages of that menu, not just the last page shown.
    EXPECT_EQ(Codes(Show(st, 2, 1)), V({"CHANGLOGIN", "CLOCKIN", "BACK"}));
    // What the entries run is still decided by the rights of whoever presses them.
    bool ran = false;
    // Being visible is not permission: the entry is flagged for a rights test and nobody is logged
    // in, so the action is refused and not run.
    EXPECT_FALSE(MenuTree::RunBottomEntry(QStringLiteral("CLOCKIN"), true, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    // A menu that no login has seen shows nothing.
    MenuState fresh;
    EXPECT_EQ(Codes(Show(fresh, 1)), V({"EXIT"}));
}

TEST_F(MenuTreeTest, SettingsDisableEntriesButKeepThemVisible)
{
    auto& s = qv::g();
    // Each setting is switched on and then off, and the entry must follow both times. DSWAITLIST
    // works the other way round: allowing table sharing disables it.
    struct Case {
        const char* code;
        bool* setting;
        bool enabledWhenOn;
    } cases[] = {{"INETMGR", &s.gInternetEnable, true},      {"INETULDATA", &s.gInternetEnable, true},
                 {"INETRESV", &s.gInternetEnable, true},     {"DAYCLOSE", &s.gManualDayClose, true},
                 {"RVDAYCLOSE", &s.gManualDayClose, true},   {"PERIODCLOS", &s.gManualPeriodClose, true},
                 {"KITCHEN", &s.gEnableKitchenSystem, true}, {"DSWAITLIST", &s.gAllowTableSharing, false},
                 {"AUTOEXTRA", &s.gShowExtra, true},         {"SURCHARGE", &s.gShowSurcharge, true}};
    for (const auto& c : cases) {
        *c.setting = true;
        EXPECT_EQ(MenuTree::EntryEnabled(QString::fromLatin1(c.code)), c.enabledWhenOn) << c.code;
        *c.setting = false;
        EXPECT_EQ(MenuTree::EntryEnabled(QString::fromLatin1(c.code)), !c.enabledWhenOn) << c.code;
    }
    // A code that depends on none of these settings is enabled, even though the loop has left them
    // all off.
    EXPECT_TRUE(MenuTree::EntryEnabled(QStringLiteral("CLOCKIN")));
    // The set-up of a charge the site makes stays reachable with its setting off.
    s.gShowExtra = s.gShowSurcharge = false;
    // The first two rows make the extra charge count as in use, by linking a meal period item to a
    // formula. The third does the same for the surcharge with an active row.
    for (const char* sql : {"INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (1,'Dinner','Tea','2')",
                            "INSERT INTO P_MealPeriodItem (service_item_id,Service_id,service_item,formula_id) VALUES (1,1,'Dinner',1)",
                            "INSERT INTO P_Surcharge (id,SurchargeName) VALUES (1,'Service')"})
        qv::g().gConn->Execute(QString::fromLatin1(sql));
    EXPECT_TRUE(MenuTree::EntryEnabled(QStringLiteral("AUTOEXTRA")));
    EXPECT_TRUE(MenuTree::EntryEnabled(QStringLiteral("SURCHARGE")));
    // Removes the use but not the rows. The formula still exists, yet without the link it no
    // longer keeps AUTOEXTRA enabled, and an inactive surcharge no longer counts either.
    for (const char* sql : {"UPDATE P_MealPeriodItem SET formula_id=NULL", "UPDATE P_Surcharge SET rec_status='I'"})
        qv::g().gConn->Execute(QString::fromLatin1(sql));
    EXPECT_FALSE(MenuTree::EntryEnabled(QStringLiteral("AUTOEXTRA")));
    EXPECT_FALSE(MenuTree::EntryEnabled(QStringLiteral("SURCHARGE")));

    Sys(QStringLiteral("DELETE FROM p_SysMenu"));
    Row(1, "DSWAITLIST", 1, 0, 1, "F", "1");
    // Turns the waiting list entry off before the page is built. The page must still hold two
    // entries, the disabled one and the closing one.
    s.gAllowTableSharing = true;
    ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
    MenuState st;
    const MenuPage page = Show(st, 1);
    ASSERT_EQ(page.entries.size(), 2u);
    EXPECT_FALSE(page.entries[0].enabled);
}

TEST_F(MenuTreeTest, LanguageChangeShowsOnlyInMultiLanguageMode)
{
    Sys(QStringLiteral("DELETE FROM p_SysMenu"));
    Row(1, "CHGSYSLANG", 1, 0, 1, "A", "1");
    ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
    for (long version : {0, 1, 2}) {
        qv::g().gLanguageVersion = version;
        MenuState st;
        // The closing entry is on the page in each mode, so 2 means that the language entry is
        // shown and 1 that it is hidden.
        EXPECT_EQ(Show(st, 1).entries.size(), version == 1 ? 2u : 1u) << version;
    }
}

// Administrative and destructive codes are tested whatever the menu row says; other codes
// follow the row's flag.
TEST_F(MenuTreeTest, ForcedRightsWhateverTheMenuRowSays)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121"))); // a server without these rights
    for (const QString& code : MenuTree::ForcedRightsCodes()) {
        SCOPED_TRACE(code.toStdString());
        user.shown.clear();
        bool ran = false;
        // The flag passed is false, as for a row that asks for no test, yet the code is still
        // refused with message 3582.
        EXPECT_FALSE(MenuTree::RunBottomEntry(code, false, [&] { ran = true; }));
        EXPECT_FALSE(ran);
        EXPECT_TRUE(Shown(3582));
    }
    bool ran = false;
    // CUSTOMER is not a forced code, so the flag decides: the same server may run it without the
    // test and is refused with it.
    EXPECT_TRUE(MenuTree::RunBottomEntry(QStringLiteral("CUSTOMER"), false, [&] { ran = true; }));
    EXPECT_TRUE(ran);
    ran = false;
    EXPECT_FALSE(MenuTree::RunBottomEntry(QStringLiteral("CUSTOMER"), true, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    // A manager with the right passes the forced test.
    CommonRoutines::Logoff(0);
    ASSERT_TRUE(LogIn(QStringLiteral("9"), QStringLiteral("5555")));
    // ran is still false from the refused call above, so the check below proves that this call ran
    // the action.
    EXPECT_TRUE(MenuTree::RunBottomEntry(QStringLiteral("MNTEMP"), false, [&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST_F(MenuTreeTest, AnotherUsersAuthorisationLastsForTheOneAction)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    // Prepares the login that the refused server is asked for. The action then runs as that user
    // and the server is put back afterwards.
    user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    long during = 0;
    // The user has to be read inside the action, because the temporary login is gone once
    // RunBottomEntry returns.
    EXPECT_TRUE(MenuTree::RunBottomEntry(QStringLiteral("BACKUPDB"), false, [&] { during = qv::g().gLoginEmployeeId; }));
    EXPECT_EQ(during, kAdmin);
    EXPECT_EQ(qv::g().gLoginEmployeeId, kServer);
}

// The delivered menu of each edition: every menu code of the dispatcher has its row, every
// group has a caption, and no page an administrator can open holds more entries than buttons.
TEST_F(MenuTreeTest, DeliveredMenusOfEveryEdition)
{
    ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
    // In the other language modes CHGSYSLANG is hidden, so an active row with that code would
    // count as unreachable below.
    qv::g().gLanguageVersion = 1;
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        // Has to match the type passed to BuildSysDatabase, so that settings and menu describe the
        // same edition.
        qv::g().gSystemType = type;
        // A new in-memory database for each type, so rows of one edition cannot satisfy the checks
        // of the next.
        qv::g().gSysConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildSysDatabase(*qv::g().gSysConn, DbSourceDir(), type);
        std::set<QString> rows;
        qv::Recordset rs = qv::g().gSysConn->Query(QStringLiteral("SELECT MenuCode FROM p_SysMenu"));
        for (; !rs.eof(); rs.MoveNext()) rows.insert(rs[0].toString());
        for (const auto& c : MenuDispatch::Commands()) {
            const QString code = QString::fromLatin1(c.code);
            EXPECT_TRUE(rows.count(code)) << c.code;
            const QString caption = bas_common::GetMenuDescription(code);
            // A caption that is empty or begins with "?" counts as missing.
            EXPECT_FALSE(caption.isEmpty() || caption.startsWith(u'?')) << c.code;
        }
        // Walk both families from level 1 down.
        std::set<QString> reached;
        // Makes the check for message 4789 after the walk cover this edition only.
        user.shown.clear();
        // The administrator sees one family at a time, so both modes have to be walked to reach
        // all active entries.
        for (long mode : {0, 1}) {
            qv::g().gMainButtonMode = mode;
            MenuState st;
            // Pages still to be visited, as pairs of level and parent. The page found last is
            // opened next, and the walk ends when no group is left.
            std::vector<std::pair<double, long>> todo{{1, 0}};
            while (!todo.empty()) {
                // Copies the pair before it is removed, and gives ShowMenu variables of its own to
                // change.
                auto [level, parent] = todo.back();
                todo.pop_back();
                const MenuPage page = st.ShowMenu(level, parent, kFront, kBack);
                EXPECT_FALSE(page.truncated) << level << "/" << parent;
                for (const auto& e : page.entries) {
                    reached.insert(e.code);
                    // Only groups lead to another page; bottom entries, which run an action, are
                    // recorded but not followed.
                    if (!e.bottom) todo.push_back({e.level + 1, e.id});
                }
            }
        }
        EXPECT_FALSE(Shown(4789));
        // Every active entry is on some page.
        rs = qv::g().gSysConn->Query(QStringLiteral("SELECT MenuCode FROM p_SysMenu WHERE isActive<>0"));
        // Catches rows that are active but cannot be opened, for example because their parent or
        // level does not fit the tree.
        for (; !rs.eof(); rs.MoveNext()) EXPECT_TRUE(reached.count(rs[0].toString())) << rs[0].toString().toStdString();
        // Every rights-tested entry names a right of the catalogue.
        rs = qv::g().gSysConn->Query(QStringLiteral("SELECT MenuCode FROM p_SysMenu WHERE IsCheckAuth<>0"));
        // The query does not ask for isActive, so inactive rows need their right in the catalogue
        // as well.
        for (; !rs.eof(); rs.MoveNext())
            EXPECT_GT(One(QStringLiteral("SELECT COUNT(*) FROM P_FunctionCode WHERE SysMenuCode=?"), {rs[0]}).toInt(), 0)
                << rs[0].toString().toStdString();
    }
}

} // namespace
