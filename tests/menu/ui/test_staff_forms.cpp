// The lock screen, the login-group chooser, the clocked-in list and the questions of the
// program's user interaction, driven through their buttons on the offscreen platform.
#include "core/Screens.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/ui/QtUserInteraction.h"
#include "core/ui/TextEntryDialogs.h"
#include "core/ui/frmNumPad.h"
#include "core/ui/frmShowMsg.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuFixture.h"
#include "menu/MenuHooks.h"
#include "menu/SysFunction.h"
#include "menu/ui/RegisterScreens.h"
#include "menu/ui/frmLockScreen.h"
#include "staff/ui/RegisterScreens.h"
#include "staff/ui/frmSelectLoginGroup.h"
#include "staff/ui/frmShowClockIn.h"
#include "support/UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

namespace {

using qvtest::StaffTest;

// A question opened over another dialog is answered first: a step acts only on the dialog
// that has the input.
class Script : public qvtest::DialogScript {
public:
    Script() : DialogScript(Match::ActiveModal) {}
};

using qvtest::Caption;
using qvtest::Click;

// Digits on the number pad, then OK. Keys: 7 8 9 / 4 5 6 / 1 2 3 / clear 0 OK.
void TypeOnPad(frmNumPad& pad, const QString& digits)
{
    // Indexed by digit, giving the number of the key, which counts along the rows from 0: digit 7
    // is key 0, digit 1 is key 6, digit 0 is key 10. "21" thus presses keys 7 and 6, then 11 for
    // OK. Only digits may be passed, as anything else has no entry.
    static const int key[10] = {10, 6, 7, 8, 3, 4, 5, 0, 1, 2};
    for (QChar c : digits) Click(pad, QStringLiteral("cmdNumPad_%1").arg(key[c.digitValue()]));
    Click(pad, QStringLiteral("cmdNumPad_11"));
}

// Compares field by field, so a failure names the part of the login that changed. A field added to
// LoginState has to be added here too, or a change in it goes unseen.
void ExpectSameLogin(const CommonRoutines::LoginState& a, const CommonRoutines::LoginState& b)
{
    EXPECT_EQ(a.employeeId, b.employeeId);
    EXPECT_EQ(a.empId, b.empId);
    EXPECT_EQ(a.loginId, b.loginId);
    EXPECT_EQ(a.loginGroupId, b.loginGroupId);
    EXPECT_EQ(a.isSuperUser, b.isSuperUser);
    EXPECT_EQ(a.sysRoleId, b.sysRoleId);
    EXPECT_EQ(a.roleCode, b.roleCode);
    EXPECT_EQ(a.sessionId, b.sessionId);
}

class StaffFormTest : public qvtest::MenuTest {
protected:
    // The program's own dialogs answer every question from here on.
    void UseProgramDialogs()
    {
        // Hands over the address of the fixture's member, so the dialogs stay usable throughout
        // the test body. From here on questions need a step in the Script; the scripted answers in
        // user no longer apply.
        qv::SetUserInteraction(&qtui);
        InstallProgramForms();
    }
    // The lock screen and the login-group chooser as the program installs them.
    static void InstallProgramForms()
    {
        staff_ui::RegisterScreens(qv::screens());
        menu_ui::RegisterScreens(qv::screens());
    }
    QtUserInteraction qtui;
};

// ---- lock screen ----

TEST_F(StaffFormTest, LockScreenOpensOnlyForTheEmployeeWhoLockedItAndNeverChangesTheLogin)
{
    // The login must come before the lock screen is created, because the screen keeps the employee
    // who is logged in at that time and later accepts nobody else.
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    const auto before = CommonRoutines::CaptureLoginState();
    const long sessions = Count(QStringLiteral("P_Session"));
    user.shown.clear();

    frmLockScreen lock;
    Script s;
    s.On<frmLockScreen>([&](frmLockScreen& f) {
        // It covers the whole screen, so nothing behind it can be touched.
        EXPECT_EQ(f.frameGeometry(), f.screen()->geometry());
        EXPECT_EQ(f.windowTitle(), T(4002));
        EXPECT_EQ(Caption(f, QStringLiteral("cmdUnlock")), T(4068));
        EXPECT_EQ(f.LockedEmployeeId(), qvtest::kServer);
        struct Attempt {
            const char* what;
            const char* loginId;
            const char* password; // nullptr: the pads are cancelled
            long message;
        };
        // The super user and the manager are refused although they can identify themselves: they
        // get 4028, while a wrong password of the right employee gets 3655. A message of 0 means
        // that giving up on the pads must stay silent.
        const Attempt refused[] = {{"a super user", "1", "1234", 4028},
                                   {"a manager", "9", "5555", 4028},
                                   {"a wrong password", "21", "9999", 3655},
                                   {"cancelled pads", nullptr, nullptr, 0}};
        for (const auto& a : refused) {
            SCOPED_TRACE(a.what);
            if (a.loginId)
                user.ScriptLogin(QString::fromLatin1(a.loginId), QString::fromLatin1(a.password));
            else
                user.ScriptLoginCancel();
            // Cleared for each attempt, so the size check below counts the messages of this
            // attempt alone.
            user.shown.clear();
            Click(f, QStringLiteral("cmdUnlock"));
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(user.shown.size(), a.message ? 1u : 0u);
            if (a.message) {
                EXPECT_TRUE(Shown(a.message));
            }
            ExpectSameLogin(CommonRoutines::CaptureLoginState(), before);
        }
        // Both usual ways out of a QDialog are tried, the close request and Esc, which would
        // normally reject it. Neither may end the lock.
        f.close();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()) << "only the unlock button ends the lock";
        user.ScriptLogin(QStringLiteral("21"), QStringLiteral("2121"));
        Click(f, QStringLiteral("cmdUnlock"));
    });
    lock.exec();
    EXPECT_FALSE(lock.isVisible());
    EXPECT_FALSE(lock.CancelForm());
    ExpectSameLogin(CommonRoutines::CaptureLoginState(), before);
    // Checking a password for the unlock must not open a session, neither for the refused
    // employees nor for the right one; the session from the login stays the only active one.
    EXPECT_EQ(Count(QStringLiteral("P_Session")), sessions);
    EXPECT_EQ(Count(QStringLiteral("P_Session"), QStringLiteral("SessStatus='A'")), 1);
}

TEST_F(StaffFormTest, LockScreenMenuFunctionThroughTheNumberPadsAndMessageBox)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    const auto before = CommonRoutines::CaptureLoginState();
    UseProgramDialogs();
    Script s;
    // The steps are listed in the order in which the dialogs come up: unlock, a pad for the login
    // id, a pad for the password, then the message. The second round with 21 and 2121 follows the
    // same path and ends the lock, so LockScreen can return.
    s.On<frmLockScreen>([](frmLockScreen& f) { Click(f, QStringLiteral("cmdUnlock")); });
    s.On<frmNumPad>([](frmNumPad& p) { TypeOnPad(p, QStringLiteral("9")); });
    s.On<frmNumPad>([](frmNumPad& p) { TypeOnPad(p, QStringLiteral("5555")); });
    s.On<frmShowMsg>([&](frmShowMsg& m) {
        EXPECT_TRUE(Caption(m, QStringLiteral("lblMsg")).contains(T(4028)));
        // Compared while the message is still open, so the manager's login may not even be in
        // place for a moment while his refusal is on show.
        ExpectSameLogin(CommonRoutines::CaptureLoginState(), before);
        Click(m, QStringLiteral("cmdOkOnly"));
    });
    s.On<frmLockScreen>([](frmLockScreen& f) { Click(f, QStringLiteral("cmdUnlock")); });
    s.On<frmNumPad>([](frmNumPad& p) { TypeOnPad(p, QStringLiteral("21")); });
    s.On<frmNumPad>([](frmNumPad& p) { TypeOnPad(p, QStringLiteral("2121")); });
    SysFunction::LockScreen();
    ExpectSameLogin(CommonRoutines::CaptureLoginState(), before);
}

TEST_F(StaffFormTest, ShowLockScreenStaysUntilTheUnlockTestPasses)
{
    // Counts the calls of the unlock test, which passes on the third. The counter shows whether an
    // action on the screen led to a try at all.
    int tries = 0;
    auto unlockOnThird = [&tries] { return ++tries == 3; };

    // The program's lock screen: each press is one try; closing it does nothing.
    InstallProgramForms();
    Script s;
    s.On<frmLockScreen>([&](frmLockScreen& f) {
        // Nobody has logged in during this test, so there is no locked employee and the id is 0;
        // the handed-in test alone decides.
        EXPECT_EQ(f.LockedEmployeeId(), 0);
        Click(f, QStringLiteral("cmdUnlock"));
        // Placed between two presses on purpose: tries is 2 after the second press, so closing
        // neither ended the screen nor counted as an attempt.
        f.close();
        Click(f, QStringLiteral("cmdUnlock"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(tries, 2);
        Click(f, QStringLiteral("cmdUnlock"));
    });
    menu::hooks().ShowLockScreen(unlockOnThird);
    EXPECT_EQ(tries, 3);
}

// ---- login-group choice ----

TEST_F(StaffFormTest, LoginGroupChooserOffersOneButtonPerGroup)
{
    using qvtest::gCashiers, qvtest::gManagers, qvtest::gServers, qvtest::gSuper;
    // The list has four slots, in which 0 stands for an empty one. Empty slots, repeated ids and
    // ids without a group row must give no button, and the remaining buttons close up from the
    // left.
    struct Case {
        const char* what;
        std::vector<long> list;
        std::vector<QString> names; // the buttons, left to right
    };
    const Case cases[] = {
        {"first and third slot", {gServers, 0, gCashiers, 0}, {QStringLiteral("Servers"), QStringLiteral("Cashiers")}},
        {"a group named twice", {gManagers, gManagers, 0, 0}, {QStringLiteral("Managers")}},
        {"four groups",
         {gSuper, gManagers, gServers, gCashiers},
         {QStringLiteral("Super User"), QStringLiteral("Managers"), QStringLiteral("Servers"), QStringLiteral("Cashiers")}},
        {"ids without a row", {0, 99, gServers, 0}, {QStringLiteral("Servers")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmSelectLoginGroup dlg;
        dlg.SetLoginGroupList(c.list);
        long lastId = 0;
        Script s;
        s.On<frmSelectLoginGroup>([&](frmSelectLoginGroup& d) {
            EXPECT_EQ(d.windowTitle(), T(3988));
            EXPECT_EQ(Caption(d, QStringLiteral("lbpPrompt")), T(3987));
            const auto buttons = d.findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^cmdLoginGroup_")));
            ASSERT_EQ(buttons.size(), static_cast<qsizetype>(c.names.size()));
            // Left edges in the form's own units, 1535 apart: 550, 2085, 3620, 5155. Position
            // follows the button's number and not the slot, so in the first case Cashiers, from
            // the third slot, stands at 2085.
            const int lefts[] = {550, 2085, 3620, 5155};
            for (std::size_t i = 0; i < c.names.size(); ++i) {
                auto* b = d.findChild<QAbstractButton*>(QStringLiteral("cmdLoginGroup_%1").arg(i));
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->text(), c.names[i]);
                EXPECT_EQ(b->x(), qvui::Px(lefts[i]));
                EXPECT_EQ(b->y(), qvui::Px(1095));
            }
            // The id is read before the click, from the list the dialog really offers, whose last
            // entry belongs to the last button. The original list would not do, as it still holds
            // zeros and unknown ids.
            lastId = d.Groups().back().first;
            Click(d, QStringLiteral("cmdLoginGroup_%1").arg(c.names.size() - 1));
        });
        dlg.exec();
        EXPECT_FALSE(dlg.CancelForm());
        // Guards the comparison below: had the step never run, lastId and the selection could both
        // be 0 and would match.
        EXPECT_GT(lastId, 0);
        EXPECT_EQ(dlg.IdSelected(), lastId);
    }
}

TEST_F(StaffFormTest, LoginGroupChooserClosedWithoutAChoiceSelectsNothing)
{
    frmSelectLoginGroup dlg;
    dlg.SetLoginGroupList({qvtest::gServers, 0, qvtest::gCashiers, 0});
    Script s;
    s.On<frmSelectLoginGroup>([](frmSelectLoginGroup& d) { d.close(); });
    dlg.exec();
    EXPECT_TRUE(dlg.CancelForm());
    EXPECT_EQ(dlg.IdSelected(), 0);
}

TEST_F(StaffFormTest, LoginWithSeveralGroupsChoosesOnTheChooser)
{
    UseProgramDialogs();
    Script s;
    s.On<frmSelectLoginGroup>([](frmSelectLoginGroup& d) {
        EXPECT_EQ(Caption(d, QStringLiteral("cmdLoginGroup_0")), QStringLiteral("Servers"));
        EXPECT_EQ(Caption(d, QStringLiteral("cmdLoginGroup_1")), QStringLiteral("Cashiers"));
        EXPECT_EQ(d.findChild<QWidget*>(QStringLiteral("cmdLoginGroup_2")), nullptr);
        Click(d, QStringLiteral("cmdLoginGroup_1"));
    });
    // This employee belongs to more than one group, so CheckLogin stops to ask and returns only
    // after the step above has chosen. The second button gives Cashiers, which must end up as the
    // group of the login.
    ASSERT_TRUE(CommonRoutines::CheckLogin(QStringLiteral("31"), QStringLiteral("3131"), false));
    EXPECT_EQ(qv::g().gLoginEmployeeId, qvtest::kMulti);
    EXPECT_EQ(qv::g().gLoginGroupId, qvtest::gCashiers);

    // Closing the chooser fails the login without a message (a message box would not close).
    CommonRoutines::RestoreLoginState(CommonRoutines::LoginState{});
    // Starts from the empty login restored above, so the 0 checked at the end shows that the
    // failed attempt left no employee behind.
    s.On<frmSelectLoginGroup>([](frmSelectLoginGroup& d) { d.close(); });
    EXPECT_FALSE(CommonRoutines::CheckLogin(QStringLiteral("31"), QStringLiteral("3131"), false));
    EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
}

// ---- clocked-in list ----

TEST_F(StaffFormTest, ClockedInListShowsEveryOpenTimeCard)
{
    const char* in1 = "2024-03-01 08:00:00";
    const char* in2 = "2024-03-01 09:30:00";
    // Four cards, two of which may be listed: cards 1 and 2 are open, card 3 has a clock-out time,
    // and card 4 belongs to employee 99, who does not exist.
    Exec(QStringLiteral("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,ClockOutDateTime) VALUES "
                        "(1,?,?,NULL),(2,?,?,NULL),(3,?,'2024-03-01 07:00:00','2024-03-01 11:00:00'),"
                        "(4,99,'2024-03-01 07:00:00',NULL)"),
         {qvtest::kServer, in1, qvtest::kServer, in2, qvtest::kManager});
    Script s;
    s.On<frmShowClockIn>([&](frmShowClockIn& f) {
        EXPECT_EQ(f.windowTitle(), T(3527));
        EXPECT_EQ(Caption(f, QStringLiteral("cmdExit")), T(113));
        auto* lv = f.findChild<QTreeWidget*>(QStringLiteral("lvClockIn"));
        ASSERT_NE(lv, nullptr);
        EXPECT_EQ(lv->headerItem()->text(0), T(3526));
        EXPECT_EQ(lv->headerItem()->text(1), T(3504));
        EXPECT_EQ(lv->headerItem()->text(2), T(3523));
        // Twice for the employee with two open cards; not the closed card, not the card
        // whose employee is gone.
        ASSERT_EQ(lv->topLevelItemCount(), 2);
        QStringList times;
        for (int i = 0; i < 2; ++i) {
            const QTreeWidgetItem* item = lv->topLevelItem(i);
            EXPECT_EQ(item->text(0), QString::number(qvtest::kServer));
            EXPECT_EQ(item->text(1), QStringLiteral("Sam Server"));
            times << item->text(2);
        }
        times.sort();
        // Looks up each time in the gathered texts instead of by row, so the test sets no order
        // for two cards of one employee. The expected text comes from ShowDateTime, so it follows
        // the program's own date format.
        for (const char* t : {in1, in2})
            EXPECT_TRUE(times.contains(qv::ShowDateTime(*qv::vb::ParseDate(QString::fromLatin1(t))))) << t;
        Click(f, QStringLiteral("cmdExit"));
    });
    staff_ui::ShowCurrentClockIn();
    // All four cards are still there: looking at the list neither closes nor removes a card.
    EXPECT_EQ(Count(QStringLiteral("P_EmployeeClockInOut")), 4);
}

TEST_F(StaffFormTest, ClockedInListIsEmptyWhenNobodyIsClockedIn)
{
    frmShowClockIn f;
    Script s;
    s.On<frmShowClockIn>([](frmShowClockIn& form) {
        EXPECT_EQ(form.findChild<QTreeWidget*>(QStringLiteral("lvClockIn"))->topLevelItemCount(), 0);
        // Closes by the window's close request instead of the exit button, which is enough to let
        // exec() return.
        form.close();
    });
    f.exec();
}

// ---- input box and typed confirmation ----

TEST_F(StaffFormTest, InputBoxAnswersTheTypedTextOrEmptyOnCancel)
{
    Script s;
    s.On<frmInputBox>([](frmInputBox& b) {
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Searching Name"));
        EXPECT_EQ(Caption(b, QStringLiteral("lbpPrompt")), QStringLiteral("Enter Search Value:"));
        auto* txt = b.findChild<QLineEdit*>(QStringLiteral("txtValue"));
        // The third argument of InputBox is the starting text, so it must be in the box before
        // anything is typed.
        EXPECT_EQ(txt->text(), QStringLiteral("Sam"));
        txt->setText(QStringLiteral("Max"));
        Click(b, QStringLiteral("cmdOk"));
    });
    EXPECT_EQ(qtui.InputBox(QStringLiteral("Enter Search Value:"), QStringLiteral("Searching Name"), QStringLiteral("Sam")),
              QStringLiteral("Max"));

    // The box still holds the starting text "Sam" when Cancel is pressed, yet the answer is empty:
    // the default is not an answer.
    s.On<frmInputBox>([](frmInputBox& b) { Click(b, QStringLiteral("cmdCancel")); });
    EXPECT_EQ(qtui.InputBox(QStringLiteral("Enter Search Value:"), QString(), QStringLiteral("Sam")), QString());
}

TEST_F(StaffFormTest, SafeConfirmAcceptsOnlyTheWordYes)
{
    Script s;
    s.On<frmSafeConfirm>([&](frmSafeConfirm& d) {
        EXPECT_EQ(d.windowTitle(), T(450));
        EXPECT_EQ(Caption(d, QStringLiteral("lblPromptMsg")), QStringLiteral("Delete the plan?"));
        EXPECT_EQ(Caption(d, QStringLiteral("lblPrompt2")), T(542));
        EXPECT_EQ(Caption(d, QStringLiteral("CancelButton")), T(3164));
        auto* txt = d.findChild<QLineEdit*>(QStringLiteral("txtYes"));
        // Near misses: blanks before or after the word, one letter too many, another word and
        // nothing at all. The text is therefore compared as a whole and not trimmed.
        for (const char* wrong : {"", " YES", "YES ", "YESS", "NO"}) {
            SCOPED_TRACE(wrong);
            user.shown.clear();
            txt->setText(QString::fromLatin1(wrong));
            Click(d, QStringLiteral("OKButton"));
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(user.shown.size(), 1u);
            EXPECT_EQ(user.shown[0].message, T(542));
            EXPECT_EQ(user.shown[0].style, qv::vbInformation);
            EXPECT_EQ(txt->selectedText(), txt->text()) << "typing goes over the wrong word";
        }
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible()) << "Esc is not Cancel";
        // Leaving the box writes the word in capitals.
        txt->setText(QStringLiteral("yEs"));
        // The event is sent by hand, so the change to capitals can be checked without another
        // widget taking the focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(txt, &out);
        EXPECT_EQ(txt->text(), QStringLiteral("YES"));
        // Put back to mixed case, so Enter has to accept the word although the box has not been
        // left and nothing has been put in capitals yet.
        txt->setText(QStringLiteral("yEs"));
        QTest::keyClick(txt, Qt::Key_Return); // Enter is OK
    });
    EXPECT_TRUE(qtui.SafeConfirm(QStringLiteral("Delete the plan?")));

    s.On<frmSafeConfirm>([](frmSafeConfirm& d) {
        // The right word stands in the box, so the false answer can come only from the Cancel
        // button. The last case shows that closing the window refuses as well.
        d.findChild<QLineEdit*>(QStringLiteral("txtYes"))->setText(QStringLiteral("YES"));
        Click(d, QStringLiteral("CancelButton"));
    });
    EXPECT_FALSE(qtui.SafeConfirm(QStringLiteral("Delete the plan?")));

    s.On<frmSafeConfirm>([](frmSafeConfirm& d) { d.close(); });
    EXPECT_FALSE(qtui.SafeConfirm(QStringLiteral("Delete the plan?")));
}

} // namespace
