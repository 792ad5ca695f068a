// The connection manager and the time-card editor on the offscreen platform, driven through
// their buttons, with a screenshot per language.
#include "staff/StaffFixture.h"

#include "core/Screens.h"
#include "core/ShownTimes.h"
#include "staff/ui/RegisterScreens.h"
#include "staff/ui/frmManageConnections.h"
#include "staff/ui/frmMntEmployee.h"
#include "staff/ui/frmMntLoginGroup.h"
#include "staff/ui/frmMntTimeCard.h"
#include "staff/ui/frmShowClockIn.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

using namespace qvtest;

namespace {

// Indexed by gLangIndex, which the tests run from 0 to 2: index 1 makes Shot write
// "frmShowClockIn-zh-Hant.png". Entry 0 has to stay English, since the checks for "AM" and for
// Latin words branch on lang == 0. The loops count to a literal 3, so another entry here also
// needs longer loops.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// The fixture under all the tests here. It lays sessions, registers and time cards over what
// StaffTest sets up and logs a super user in. The helpers are static and take the form, so each
// test can build its forms after the language, rights and rows it needs are in place.
class StaffScreens : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // With type 1 the connection manager shows its register list; type 2 hides that list and
        // cmdFunction1.
        qv::g().gSystemType = 1;
        // Session 11 logs in later than session 10, so the connection manager lists it first, in
        // row 0. Session 10 is the one the tests run under by default.
        Exec("INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName,SessStatus) VALUES "
             "(10,1,'2024-01-01 08:00:00','WS1','A'),(11,3,'2024-01-01 09:30:00','WS2','A')");
        // Bar is held by session 11 and so shows that session's employee and login time; Front has
        // no session at all.
        Exec("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName,CurrentSessionId) VALUES (1,'Bar',11),(2,'Front',NULL)");
        // Card 1 is closed, card 2 still open. The clocked-in list must show card 2 alone, the
        // time-card editor both.
        Exec("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,ClockOutDateTime) VALUES "
             "(1,3,'2024-03-01 09:00:00','2024-03-01 17:00:00'),(2,3,'2024-03-02 09:00:00',NULL)");
        // A test that needs fewer rights calls LogIn again before it builds its form.
        LogIn(10, kAdmin, gSuper);
    }
    // Writes the login straight into the global state, with no login screen and no password.
    static void LogIn(long session, long employee, long group)
    {
        auto& s = qv::g();
        s.gSessionId = session;
        s.gLoginEmployeeId = employee;
        s.gLoginGroupId = group;
        // Follows from the group alone: gSuper sets it, and a later login with gManagers or
        // gServers clears it again.
        s.gIsSuperUser = group == gSuper;
    }
    // Looks a widget up by object name at any depth below the form. The check is an EXPECT because
    // an ASSERT can't be used in a function that returns a value; callers that must stop on a
    // missing widget make their own ASSERT_NE on the result.
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        // Class and name must both match: a widget of the right name but another class gives
        // nullptr, just like a missing one.
        auto* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    // isEnabled() is also false when a parent widget is disabled, so this tells whether the user
    // could really use the control.
    static bool Enabled(QWidget& form, const QString& name) { return Child(form, name)->isEnabled(); }
    // Clicks as a user would. click() on a disabled button silently does nothing, so the state is
    // asserted first and the failure names the button. A failed ASSERT leaves only this helper;
    // the calling test runs on.
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        // Slots connected directly have run when click() returns, so callers can check the
        // database and the form on their next line.
        b->click();
    }
    // Saves the form as "<form>-<language>.png". An existing folder is fine, as mkpath then also
    // returns true; an older picture of the same name is overwritten.
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        // Lets pending layout and paint work finish, so the picture shows the form as it stands
        // now.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    // On a Chinese screen a Latin word in a visible text counts as a caption left untranslated,
    // and the message gives its place and wording. English rounds return at once. Names such as
    // "Sam Server" are data, so the employee name label is left out, matched by the end of its
    // place.
    static void NoEnglishOnAChineseScreen(QWidget& w, long lang)
    {
        if (lang == 0) return;
        for (const auto& [place, text] : VisibleTexts(w))
            if (!place.endsWith(QStringLiteral("lblEmployeeName"))) { // data, not a caption
                EXPECT_FALSE(HasLatinWord(text)) << qPrintable(place) << " " << qPrintable(text);
            }
    }
};

TEST_F(StaffScreens, TheStaffScreensAreRegistered)
{
    qv::ScreenRegistry registry;
    staff_ui::RegisterScreens(registry);
    // EXPECT rather than ASSERT, so one run reports each missing code instead of stopping at the
    // first.
    for (const char* code : {"MNTEMP", "MNTLOGINGP", "MGTCONN", "EDTIMECARD", "CURCLKIN"})
        EXPECT_TRUE(registry.Has(QString::fromLatin1(code))) << code;
}

// Goes through the whole life of the form once per language on the same database, so each round
// first has to undo what the round before did to the sessions.
TEST_F(StaffScreens, ASuperUserEndsAnotherSessionFromTheConnectionManager)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The round before left session 11 at 'K' with its row gone from the list. Setting both
        // sessions back to 'A' gives each language two rows again.
        Exec("UPDATE P_Session SET SessStatus='A',LogoutTime=NULL");
        frmManageConnections f;
        f.show();
        auto* sessions = Child<QTreeWidget>(f, QStringLiteral("lvConnections"));
        auto* registers = Child<QTreeWidget>(f, QStringLiteral("lvCashRegister"));
        // An ASSERT, because topLevelItem(0) of an empty list is null and the next lines read from
        // it.
        ASSERT_EQ(sessions->topLevelItemCount(), 2);
        EXPECT_EQ(sessions->topLevelItem(0)->text(1), QStringLiteral("Sam Server")); // newest first
        EXPECT_EQ(sessions->topLevelItem(0)->text(3), QStringLiteral("Bar"));
        // The login of session 11. Bar is bound to that session, so both lists must show the same
        // moment, written by ShowDateTime in the language of the round.
        const QDateTime login(QDate(2024, 1, 1), QTime(9, 30));
        EXPECT_EQ(sessions->topLevelItem(0)->text(2), qv::ShowDateTime(login));
        EXPECT_EQ(registers->topLevelItem(0)->text(3), qv::ShowDateTime(login));
        // One comparison for both directions: "AM" must be there in English and must be absent in
        // Chinese.
        EXPECT_EQ(sessions->topLevelItem(0)->text(2).contains(QStringLiteral("AM")), lang == 0);
        ASSERT_EQ(registers->topLevelItemCount(), 2);
        EXPECT_TRUE(registers->isVisible());
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdFunction0")));
        Shot(f, "frmManageConnections", lang);
        NoEnglishOnAChineseScreen(f, lang);

        // One's own session is not ended here.
        user.shown.clear();
        // Row 1 is session 10, the 08:00 login and the one in gSessionId. The button stays enabled
        // for it; the press is answered with message 3908 and the status stays 'A'.
        sessions->setCurrentItem(sessions->topLevelItem(1));
        Press(f, QStringLiteral("cmdFunction0"));
        EXPECT_TRUE(Shown(3908));
        EXPECT_EQ(One("SELECT SessStatus FROM P_Session WHERE id=10").toString(), QStringLiteral("A"));

        // Row 0 is session 11. Ending it sets 'K' and takes it off the list, from two rows to one,
        // while Bar keeps its link to the session and goes on showing the employee.
        sessions->setCurrentItem(sessions->topLevelItem(0));
        Press(f, QStringLiteral("cmdFunction0"));
        EXPECT_EQ(One("SELECT SessStatus FROM P_Session WHERE id=11").toString(), QStringLiteral("K"));
        ASSERT_EQ(sessions->topLevelItemCount(), 1);
        EXPECT_EQ(registers->topLevelItem(0)->text(2), QStringLiteral("Sam Server")); // still bound
        Press(f, QStringLiteral("cmdFunction3"));
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(StaffScreens, TheClockedInListShowsWhoIsInOnRowsATouchHigh)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmShowClockIn f;
        f.show();
        auto* list = Child<QTreeWidget>(f, QStringLiteral("lvClockIn"));
        ASSERT_EQ(list->topLevelItemCount(), 1); // the open card only
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Sam Server"));
        // The time as every screen shows it, with 上午/下午 on the Chinese ones.
        const QString shown = list->topLevelItem(0)->text(2);
        EXPECT_EQ(shown, qv::ShowDateTime(QDateTime(QDate(2024, 3, 2), QTime(9, 0))));
        EXPECT_EQ(shown.contains(QStringLiteral("AM")), lang == 0) << qPrintable(shown);
        // visualItemRect gives a real height only for a row that is laid out, so this has to come
        // after show().
        EXPECT_GE(list->visualItemRect(list->topLevelItem(0)).height(), 40);
        Shot(f, "frmShowClockIn", lang);
        NoEnglishOnAChineseScreen(f, lang);
        Press(f, QStringLiteral("cmdExit"));
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(StaffScreens, TheConnectionManagerOffersNoActionOutsideASuperUserGroup)
{
    // Session 11 with the manager group: gIsSuperUser becomes false, and both action buttons must
    // be off from the start, before any row is chosen.
    LogIn(11, kServer, gManagers);
    frmManageConnections f;
    f.show();
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdFunction0")));
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdFunction1")));

    // Changed after the first form was built, so a second form is made to take the new type up.
    // Its show() matters too: isVisible() is false for each child of a form not yet shown, and the
    // two checks would pass without proving anything.
    qv::g().gSystemType = 2;
    frmManageConnections reservations;
    reservations.show();
    EXPECT_FALSE(Child(reservations, QStringLiteral("lvCashRegister"))->isVisible());
    EXPECT_FALSE(Child(reservations, QStringLiteral("cmdFunction1"))->isVisible());
}

// Edits card 1, has one save refused and the next accepted, then deletes card 2 and sorts the
// list. Each round needs both cards as they were at the start.
TEST_F(StaffScreens, AManagerCorrectsAndDeletesATimeCard)
{
    // Granted once, before the loop: the rounds rewrite the cards but leave the rights alone.
    Grant(gSuper, "EDTIMECARD", qv::Value(-1));
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The round before changed the times of card 1 and deleted card 2. Both come back with
        // fixed ids, because the checks below ask for id=1 and id=2.
        Exec("DELETE FROM P_EmployeeClockInOut");
        Exec("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,ClockOutDateTime) VALUES "
             "(1,3,'2024-03-01 09:00:00','2024-03-01 17:00:00'),(2,3,'2024-03-02 09:00:00',NULL)");
        // Messages recorded in the round before would otherwise satisfy the checks for 43011 and
        // 3171.
        user.shown.clear();
        frmMntTimeCard f;
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        auto* cards = Child<QTableWidget>(f, QStringLiteral("fxgClockIO"));
        ASSERT_EQ(flex->rowCount(), 7);
        EXPECT_EQ(cards->rowCount(), 0); // Ada has no time card
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
        // Row 2 is employee 3, the owner of both cards. Making a cell current is what fills the
        // card list, so no click is needed.
        flex->setCurrentCell(2, 1);
        // The newest card comes first: row 0 is the open card 2 of 2 March, row 1 the closed card
        // 1 of 1 March. The edit and the delete below count on this order.
        ASSERT_EQ(cards->rowCount(), 2);
        EXPECT_FALSE(Child<QCheckBox>(f, QStringLiteral("ckClockIO1"))->isChecked()); // still clocked in
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSave")));

        // Another card chosen while editing is the one that is saved.
        Press(f, QStringLiteral("cmdEdit"));
        // The employee list is locked during an edit but the card list is not, which is what lets
        // the next line move to another card.
        EXPECT_FALSE(flex->isEnabled());
        cards->setCurrentCell(1, 1);
        // dtpClockIOTime1 holds the clock-out and dtpClockIOTime0 the clock-in. This 18:30 is
        // typed once and must outlast the refused save below.
        Child<QDateTimeEdit>(f, QStringLiteral("dtpClockIOTime1"))->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(18, 30)));
        Shot(f, "frmMntTimeCard", lang);
        NoEnglishOnAChineseScreen(f, lang);

        // A clock-out before the clock-in is refused: edit state and input stay.
        auto* in = Child<QDateTimeEdit>(f, QStringLiteral("dtpClockIOTime0"));
        // 19:00 lies after the 18:30 clock-out, so the save is refused with 43011. With 08:45 the
        // order is right again and the same edit goes through.
        in->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(19, 0)));
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Shown(43011));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdSave")));
        EXPECT_EQ(in->dateTime().time(), QTime(19, 0));
        in->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(8, 45)));
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Shown(3171));
        EXPECT_EQ(One("SELECT ClockInDateTime FROM P_EmployeeClockInOut WHERE id=1").toString(),
                  QStringLiteral("2024-03-01 08:45:00"));
        // 18:30 was typed before the refusal and never again, so finding it stored shows that the
        // refused save kept the input.
        EXPECT_EQ(One("SELECT ClockOutDateTime FROM P_EmployeeClockInOut WHERE id=1").toString(),
                  QStringLiteral("2024-03-01 18:30:00"));
        // Card 2 was current when Edit was pressed. A save tied to that card would have written a
        // clock-out here.
        EXPECT_TRUE(One("SELECT ClockOutDateTime FROM P_EmployeeClockInOut WHERE id=2").isNull());
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSave")));
        EXPECT_TRUE(flex->isEnabled());

        // Deleted after the typed YES.
        cards->setCurrentCell(0, 1);
        // Queued before the press, since the confirmation is asked and answered inside click().
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(Count("P_EmployeeClockInOut"), 1);
        EXPECT_EQ(Count("P_EmployeeClockInOut", "id=2"), 0);
        EXPECT_EQ(cards->rowCount(), 1);

        // After a sort no employee is current until one is chosen.
        flex->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(flex->currentRow(), -1);
        EXPECT_EQ(cards->rowCount(), 0);
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdDelete")));
        Press(f, QStringLiteral("cmdClose"));
    }
}

TEST_F(StaffScreens, WithoutTheModifyRightTheTimeCardsAreOnlyShown)
{
    // The server group gets no EDTIMECARD grant here, unlike the super-user group in the test
    // before.
    LogIn(11, kServer, gServers);
    frmMntTimeCard f;
    f.show();
    auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
    flex->setCurrentCell(2, 1);
    // The two rows matter: they show that Edit and Delete are off for want of the right and not
    // for want of a card.
    EXPECT_EQ(Child<QTableWidget>(f, QStringLiteral("fxgClockIO"))->rowCount(), 2);
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdDelete")));
}

} // namespace

namespace {

// Adds the titles an employee needs before he can be saved, and helpers to find a row by its code
// and a combo entry by its id.
class EmployeeScreen : public StaffScreens {
protected:
    void SetUp() override
    {
        StaffScreens::SetUp();
        // Fixed ids, so that choosing title 2 can be checked later as TitleID=2.
        Exec("INSERT INTO P_EmployeeTitle (id,Title,rec_status) VALUES (1,'Waiter','A'),(2,'Chef','A')");
    }
    // Finds an employee by the code in column 1, so tests needn't know the sort order. A cell
    // without an item is skipped; -1 means the code isn't listed.
    static int RowOf(QTableWidget* grid, const QString& code)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1) && grid->item(r, 1)->text() == code) return r;
        return -1;
    }
    // Picks a combo entry by its stored id rather than by its text, which keeps the tests
    // independent of order and language.
    static void Choose(QWidget& f, const QString& combo, long id)
    {
        auto* c = Child<QComboBox>(f, combo);
        ASSERT_NE(c, nullptr);
        // QVariant has no constructor for a plain long, hence the cast. findData gives -1 for an
        // unknown id, which would just clear the choice, so the index is checked after it is set.
        c->setCurrentIndex(c->findData(qlonglong(id)));
        ASSERT_GE(c->currentIndex(), 0) << qPrintable(combo);
    }
};

// One employee, N01, goes through New, a refused save, a good save, Edit, Cancel and Delete in
// each language. Each step starts from the state the step before left, so their order matters.
TEST_F(EmployeeScreen, AManagerAddsEditsLocksAndDeletesAnEmployee)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // Does nothing when the round before deleted N01 itself. If that delete failed, this
        // brings the list back to the seven rows the next round counts on.
        Exec("DELETE FROM P_Employee WHERE EmpId='N01'");
        user.shown.clear();
        frmMntEmployee f;
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(flex->rowCount(), 7);
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtEmpId"))->text(), QStringLiteral("ADMIN"));
        EXPECT_FALSE(Child(f, QStringLiteral("txtEmployeeName"))->isEnabled());

        // The gender choices are large enough for a finger, as the tick boxes are.
        for (const char* name : {"optGender0", "optGender1", "ckisLocked"}) {
            auto* choice = Child<QAbstractButton>(f, QString::fromLatin1(name));
            QStyleOptionButton opt;
            // Copies size and state of the real widget into the option, so the style works out the
            // tick area as it would when painting.
            opt.initFrom(choice);
            // The tick box and the gender buttons have different style elements; the cast finds
            // out which one to measure.
            const auto indicator =
                qobject_cast<QCheckBox*>(choice) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
            EXPECT_GE(choice->style()->subElementRect(indicator, &opt, choice).height(), 40) << name;
        }

        // New: a failed save (no title) keeps new mode and the input.
        Press(f, QStringLiteral("cmdNew"));
        EXPECT_TRUE(Child(f, QStringLiteral("txtEmpId"))->isEnabled());
        EXPECT_FALSE(flex->isEnabled());
        Child<QLineEdit>(f, QStringLiteral("txtEmpId"))->setText(QStringLiteral("N01"));
        Child<QLineEdit>(f, QStringLiteral("txtEmployeeName"))->setText(QStringLiteral("Ned New"));
        Child<QLineEdit>(f, QStringLiteral("txtLoginId"))->setText(QStringLiteral("81"));
        Child<QLineEdit>(f, QStringLiteral("txtPassword"))->setText(QStringLiteral("8181"));
        Choose(f, QStringLiteral("cboLoginGroup0"), gServers);
        Press(f, QStringLiteral("cmdSave"));
        // 3511 is the message for a missing title. Everything else was filled in, so choosing a
        // title is enough for the second save to succeed.
        EXPECT_TRUE(Shown(3511));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdSave")));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtEmployeeName"))->text(), QStringLiteral("Ned New"));
        Choose(f, QStringLiteral("cboTitle"), 2);
        Shot(f, "frmMntEmployee", lang);
        NoEnglishOnAChineseScreen(f, lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Shown(3171));
        EXPECT_EQ(Count("P_Employee", "EmpId='N01' AND TitleID=2 AND LoginGroupID=3"), 1);
        ASSERT_EQ(flex->rowCount(), 8);
        // Looked up by code, because where N01 lands depends on the order of the list.
        EXPECT_EQ(flex->currentRow(), RowOf(flex, QStringLiteral("N01"))); // the new row is current
        EXPECT_TRUE(Child<QLineEdit>(f, QStringLiteral("txtPassword"))->text().isEmpty());

        // Edit: lock him; the empty password box keeps his password.
        Press(f, QStringLiteral("cmdEdit"));
        // The code can be typed for a new employee only; once stored it is fixed.
        EXPECT_FALSE(Child(f, QStringLiteral("txtEmpId"))->isEnabled());
        Child<QCheckBox>(f, QStringLiteral("ckisLocked"))->setChecked(true);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_EQ(Count("P_Employee", "EmpId='N01' AND isLocked<>0"), 1);
        // The stored value goes through VerifyPassword instead of a plain text comparison. The
        // edit was saved with an empty box, so 8181 must still be accepted.
        EXPECT_TRUE(staff::VerifyPassword(One("SELECT LoginPassword FROM P_Employee WHERE EmpId='N01'").toString(),
                                          QStringLiteral("8181")));

        // Cancel answered No shows the stored values again.
        Press(f, QStringLiteral("cmdEdit"));
        Child<QLineEdit>(f, QStringLiteral("txtEmployeeName"))->setText(QStringLiteral("Changed"));
        // Queued before the press, since the question comes up and is answered while click() runs.
        user.Answer(qv::vbNo);
        Press(f, QStringLiteral("cmdCancel"));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtEmployeeName"))->text(), QStringLiteral("Ned New"));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdNew")));

        // Deleted after the typed YES; the list stays at its place, on the employee after him.
        const int deletedRow = flex->currentRow();
        ASSERT_EQ(deletedRow, RowOf(flex, QStringLiteral("N01")));
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(Count("P_Employee", "EmpId='N01'"), 0);
        EXPECT_EQ(flex->rowCount(), 7);
        EXPECT_EQ(flex->currentRow(), deletedRow);
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtEmpId"))->text(), flex->item(deletedRow, 1)->text());
        // Were N01 in row 0, a list that simply jumped to the top would pass the check on
        // currentRow() too.
        EXPECT_NE(deletedRow, 0);

        // After a sort no employee is current: Edit and Delete are off.
        flex->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(flex->currentRow(), -1);
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdDelete")));
        EXPECT_TRUE(Child<QLineEdit>(f, QStringLiteral("txtEmpId"))->text().isEmpty());
        Press(f, QStringLiteral("cmdClose"));
    }
}

// Leaving the login box reports a bad number, but only in edit mode and only if the focus isn't on
// its way to Cancel or Close.
TEST_F(EmployeeScreen, ALoginIdWithoutANumberIsSaidAsTheBoxIsLeftButNotOnTheWayToCancel)
{
    frmMntEmployee f;
    f.show();
    auto* login = Child<QLineEdit>(f, QStringLiteral("txtLoginId"));
    // Sent by hand, so the test doesn't depend on the platform delivering focus changes. sendEvent
    // handles the event before it returns and takes no ownership, so one object on the stack
    // serves for all the cases.
    QFocusEvent out(QEvent::FocusOut);
    // Not editing: leaving the box says nothing.
    QCoreApplication::sendEvent(login, &out);
    EXPECT_FALSE(Shown(3507));
    Press(f, QStringLiteral("cmdNew"));
    // The text typed, the widget that gets the focus next, and whether message 3507 must follow.
    struct Case {
        const char* text;
        const char* next;
        bool said;
    };
    // "12a" and the empty box are reported on the way to the password. " 42 " passes, so blanks
    // around a number are allowed. The last two are as wrong as the first two, yet nothing is
    // said.
    const Case cases[] = {{"", "txtPassword", true},     {"12a", "txtPassword", true}, {" 42 ", "txtPassword", false},
                          {"", "cmdCancel", false},      {"x", "cmdClose", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        user.shown.clear();
        login->setText(QString::fromLatin1(c.text));
        // The focus moves before the event is sent, so that the form can already see where the
        // user is going when it handles the event.
        Child(f, QString::fromLatin1(c.next))->setFocus();
        QCoreApplication::sendEvent(login, &out);
        // Gives work the form may have queued, such as taking the focus back, a chance to run
        // before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(Shown(3507), c.said);
        if (c.said) {
            // focusWidget() of the form gives the child that last took the focus, whether or not
            // the window is active.
            EXPECT_EQ(f.focusWidget(), login);
            EXPECT_EQ(login->selectedText(), login->text());
        }
    }
}

// A refused save puts the focus on the box of the rule that failed, its text selected, so the
// manager corrects it at once; Cancel then shows the last employee of the list.
TEST_F(EmployeeScreen, ARefusedSaveFocusesTheBoxOfTheRuleThatFailed)
{
    frmMntEmployee f;
    f.show();
    auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
    // Each case breaks one rule of an otherwise valid employee through spoil, then names the box
    // that must get the focus and the message that must appear.
    struct Case {
        const char* what;
        std::function<void(frmMntEmployee&)> spoil;
        const char* box;
        long said;
    };
    // Builds a spoil step that overwrites one line edit. The two pointers are captured by value,
    // because the parameters are gone by the time the step runs.
    const auto text = [](const char* box, const char* value) {
        return [box, value](frmMntEmployee& form) { Child<QLineEdit>(form, QString::fromLatin1(box))->setText(value); };
    };
    // Message 3507 serves both number rules, so there only the focused box tells them apart. A
    // login id without a password sends the focus to the login id, not to the password box.
    const Case cases[] = {
        {"no name", text("txtEmployeeName", ""), "txtEmployeeName", 340},
        {"a code already used", text("txtEmpId", "S01"), "txtEmpId", 3172},
        {"a login id without a password", text("txtPassword", ""), "txtLoginId", 3509},
        {"a login id that is no number", text("txtLoginId", "8a"), "txtLoginId", 3507},
        {"a password that is no number", text("txtPassword", "ab"), "txtPassword", 3507},
        {"a login id already used", text("txtLoginId", "21"), "txtLoginId", 4030},
        {"no title", [](frmMntEmployee& form) { Child<QComboBox>(form, QStringLiteral("cboTitle"))->setCurrentIndex(-1); },
         "cboTitle", 3511},
        {"no first group",
         [](frmMntEmployee& form) { Child<QComboBox>(form, QStringLiteral("cboLoginGroup0"))->setCurrentIndex(-1); },
         "cboLoginGroup0", 3513},
        {"left before joining",
         [](frmMntEmployee& form) {
             // The leaving date has a tick box of its own, set before the date is entered. No
             // joining date is typed, so the case rests on the form proposing one later than 1
             // January 2000.
             Child<QCheckBox>(form, QStringLiteral("dtpDateTerminateSet"))->setChecked(true);
             Child<QDateEdit>(form, QStringLiteral("dtpDateTerminate"))->setDate(QDate(2000, 1, 1));
         },
         "dtpDateTerminate", 4063},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ended on the last row. Starting from row 0 makes sure that it is Cancel
        // that moves the list to the end.
        flex->setCurrentCell(0, 1);
        Press(f, QStringLiteral("cmdNew"));
        Child<QLineEdit>(f, QStringLiteral("txtEmpId"))->setText(QStringLiteral("N01"));
        Child<QLineEdit>(f, QStringLiteral("txtEmployeeName"))->setText(QStringLiteral("Ned New"));
        Child<QLineEdit>(f, QStringLiteral("txtLoginId"))->setText(QStringLiteral("81"));
        Child<QLineEdit>(f, QStringLiteral("txtPassword"))->setText(QStringLiteral("8181"));
        Choose(f, QStringLiteral("cboLoginGroup0"), gServers);
        Choose(f, QStringLiteral("cboTitle"), 2);
        // Runs after the valid entries, so it replaces one of them and a single rule is left to
        // fail.
        c.spoil(f);
        // Two cases in a row expect 3507, and the first one's message must not count for the
        // second.
        user.shown.clear();
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Shown(c.said));
        QWidget* box = Child(f, QString::fromLatin1(c.box));
        EXPECT_EQ(f.focusWidget(), box);
        // Only line edits are checked for selected text; for the combos and the date, having the
        // focus is enough.
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            EXPECT_EQ(line->selectedText(), line->text());
        }
        EXPECT_EQ(Count("P_Employee", "EmpId='N01'"), 0);
        user.Answer(qv::vbNo);
        Press(f, QStringLiteral("cmdCancel"));
        // Cancel after New shows the last row.
        EXPECT_EQ(flex->currentRow(), flex->rowCount() - 1);
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtEmpId"))->text(), flex->item(flex->rowCount() - 1, 1)->text());
    }
}

TEST_F(EmployeeScreen, AManagerNeitherEditsTheSuperUserNorSeesAGroupAssignedUnseen)
{
    Grant(gManagers, "ACCEPTPAY");
    Grant(gManagers, "CLOCKIN");
    LogIn(11, kManager, gManagers);
    // Group 99 is not among the groups the form can offer. It is written before the form is built,
    // so the form meets it as stored data.
    Exec("UPDATE P_Employee SET LoginGroupID=99 WHERE EmployeeId=?", {kServer});
    frmMntEmployee f;
    f.show();
    auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
    flex->setCurrentCell(RowOf(flex, QStringLiteral("ADMIN")), 1);
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdDelete")));
    flex->setCurrentCell(RowOf(flex, QStringLiteral("S01")), 1);
    // The box must stay empty. Falling back to some listed group would let the save below quietly
    // replace 99.
    EXPECT_TRUE(Child<QComboBox>(f, QStringLiteral("cboLoginGroup0"))->currentText().isEmpty());
    Press(f, QStringLiteral("cmdEdit"));
    // A title is picked first, so that the unset group and not a missing title is what stops the
    // save.
    Child<QComboBox>(f, QStringLiteral("cboTitle"))->setCurrentIndex(0);
    Press(f, QStringLiteral("cmdSave"));
    EXPECT_TRUE(Shown(3513));
    EXPECT_EQ(One("SELECT LoginGroupID FROM P_Employee WHERE EmployeeId=?", {kServer}).toInt(), 99);
}

} // namespace

namespace {

// Adds nothing to the set-up; it only groups the login-group tests under a name of their own.
class LoginGroupScreen : public StaffScreens {};

// Builds the group Hosts with one function and one discount, tries to rename it to a name in use,
// and deletes it, once per language.
TEST_F(LoginGroupScreen, ASuperUserBuildsALoginGroupWithRightsAndADiscount)
{
    qv::g().gSystemType = 1;
    // Inserted outside the loop, as the ids are fixed and the rounds only read these rows.
    Exec("INSERT INTO P_PromotionDiscount (id,DiscountName,DiscountType) VALUES (7,'Staff meal',0),(8,'Happy hour',1)");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_LoginGroup WHERE LoginGroupName='Hosts'");
        user.shown.clear();
        frmMntLoginGroup f;
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(flex->rowCount(), 4);
        // The super-user group (the first one made) is shown, never edited, and the screen says
        // what it is.
        auto* groupType = Child<QLabel>(f, QStringLiteral("lblGroupType"));
        ASSERT_NE(groupType, nullptr);
        flex->setCurrentCell(0, 1);
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdDelete")));
        // Compared with the text table, so the check holds in each language. Both sides could
        // still be the same placeholder, which is why the next check rules out an empty text or
        // one starting with '?'.
        EXPECT_EQ(groupType->text(), bas_common::GetLangText(3812));
        EXPECT_FALSE(groupType->text().isEmpty() || groupType->text().startsWith(u'?')); // a text of its own
        // Moving to an ordinary group must clear the label. The list then goes back to row 0, so
        // New is pressed from a group that can't itself be edited.
        flex->setCurrentCell(1, 1);
        EXPECT_TRUE(groupType->text().isEmpty());
        flex->setCurrentCell(0, 1);

        Press(f, QStringLiteral("cmdNew"));
        Child<QLineEdit>(f, QStringLiteral("txtLoginGroupName"))->setText(QStringLiteral("Hosts"));
        auto* functions = Child<QTableWidget>(f, QStringLiteral("lvFunction"));
        ASSERT_GT(functions->rowCount(), 1);
        // Each row's tick box is large enough for a finger.
        for (QTableWidget* list : {functions, Child<QTableWidget>(f, QStringLiteral("lvDiscount"))}) {
            QStyleOptionViewItem opt;
            opt.initFrom(list);
            // No delegate fills this option in, so the tick has to be announced by hand; without
            // the flag the style has no tick box to measure.
            opt.features |= QStyleOptionViewItem::HasCheckIndicator;
            opt.rect = list->visualItemRect(list->item(0, 0));
            const QRect tick = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
            EXPECT_GE(tick.height(), 40) << qPrintable(list->objectName());
            EXPECT_GE(tick.width(), 40) << qPrintable(list->objectName());
        }
        // "Select all" ticks every function, and unticks them again.
        for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked}) {
            Press(f, QStringLiteral("ckCheckAll0"));
            for (int r = 0; r < functions->rowCount(); ++r) EXPECT_EQ(functions->item(r, 0)->checkState(), state) << r;
        }
        functions->item(0, 0)->setCheckState(Qt::Checked);
        auto* discounts = Child<QTableWidget>(f, QStringLiteral("lvDiscount"));
        ASSERT_EQ(discounts->rowCount(), 2);
        // Row 1 is "Staff meal", id 7, although it was inserted first; the check on DiscountID=7
        // depends on this order.
        discounts->item(1, 0)->setCheckState(Qt::Checked);
        Shot(f, "frmMntLoginGroup", lang);
        NoEnglishOnAChineseScreen(f, lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Shown(3171));
        // The database hands out the id, so it is read back by name for the checks on the
        // dependent tables.
        const long id = static_cast<long>(One("SELECT id FROM P_LoginGroup WHERE LoginGroupName='Hosts'").toInt());
        ASSERT_GT(id, 0);
        EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=?", {id}), 1);
        EXPECT_EQ(Count("P_LoginGroupDiscount", "LoginGroupId=? AND DiscountID=7", {id}), 1);
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtLoginGroupName"))->text(), QStringLiteral("Hosts")); // current

        // A duplicate name is refused and keeps edit mode.
        Press(f, QStringLiteral("cmdEdit"));
        // Differs from the stored "Servers" only in case, so this also shows that names are
        // compared without regard to case.
        Child<QLineEdit>(f, QStringLiteral("txtLoginGroupName"))->setText(QStringLiteral("servers"));
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Shown(3172));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdSave")));
        Press(f, QStringLiteral("cmdCancel"));

        // Deleted, the list stays at its place: on the group after it, or the last one.
        const int deletedRow = flex->currentRow();
        // The delete below is checked against the row before, which is right only if nothing
        // follows Hosts. Four groups fill rows 0 to 3 and Hosts is row 4, so row 3 must be current
        // afterwards.
        ASSERT_EQ(deletedRow, flex->rowCount() - 1); // the newest group comes last
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(Count("P_LoginGroup", "id=?", {id}), 0);
        // The function rows must go together with the group and not stay behind under an id that
        // no longer exists.
        EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=?", {id}), 0);
        EXPECT_EQ(flex->currentRow(), deletedRow - 1);
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtLoginGroupName"))->text(), flex->item(deletedRow - 1, 1)->text());
        Press(f, QStringLiteral("cmdClose"));
    }
}

// The groups are listed in the order they were made. Cancel drops what was typed and shows the
// stored group without a question; after New it shows the last group. Close waits for it.
// Each function row carries what the side controls of a mouse screen would show: its tick, its
// name, its allow-modify tick and its category, every column on screen at 1024 x 768.
TEST_F(LoginGroupScreen, CancelShowsTheStoredGroupWithoutAskingAndCloseWaitsForIt)
{
    frmMntLoginGroup f;
    // Sized before show(), so the columns are laid out for this width from the start.
    f.resize(1024, 768);
    f.show();
    auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
    auto* name = Child<QLineEdit>(f, QStringLiteral("txtLoginGroupName"));
    QStringList keys;
    for (int r = 0; r < flex->rowCount(); ++r) keys << flex->item(r, 0)->text();
    EXPECT_EQ(keys.join(u','), QStringLiteral("1,2,3,4"));

    flex->setCurrentCell(1, 1); // Managers
    ASSERT_EQ(name->text(), QStringLiteral("Managers"));
    Press(f, QStringLiteral("cmdEdit"));
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdClose")));
    auto* functions = Child<QTableWidget>(f, QStringLiteral("lvFunction"));
    ASSERT_GT(functions->rowCount(), 0);
    // Each column must begin at or right of the left edge and end within the viewport; otherwise
    // the user would have to scroll sideways to reach a tick.
    for (int c = 0; c < functions->columnCount(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(functions->isColumnHidden(c));
        EXPECT_GE(functions->columnViewportPosition(c), 0);
        EXPECT_LE(functions->columnViewportPosition(c) + functions->columnWidth(c), functions->viewport()->width());
    }
    name->setText(QStringLiteral("Changed"));
    user.shown.clear();
    Press(f, QStringLiteral("cmdCancel"));
    // Nothing shown means nothing asked. The employee form does put a question on Cancel, which is
    // why its tests queue an answer and this one doesn't.
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(name->text(), QStringLiteral("Managers"));
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSave")));
    EXPECT_TRUE(Enabled(f, QStringLiteral("cmdClose")));
    EXPECT_EQ(Count("P_LoginGroup", "LoginGroupName='Changed'"), 0);

    Press(f, QStringLiteral("cmdNew"));
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdClose")));
    name->setText(QStringLiteral("Hosts"));
    Press(f, QStringLiteral("cmdCancel"));
    EXPECT_TRUE(user.shown.empty());
    // Managers was current before New, yet Cancel goes to the last group, row 3, which is
    // Cashiers.
    EXPECT_EQ(flex->currentRow(), flex->rowCount() - 1);
    EXPECT_EQ(name->text(), QStringLiteral("Cashiers"));
    EXPECT_EQ(Count("P_LoginGroup", "LoginGroupName='Hosts'"), 0);
    Press(f, QStringLiteral("cmdClose"));
}

TEST_F(LoginGroupScreen, AManagerDeletesOnlyAGroupWithinHisOwnRights)
{
    // Lets managers change groups at all. An UPDATE adds no row, so it relies on the managers
    // already holding MNTLOGINGP; it has to come before the form is built.
    Exec("UPDATE P_LoginGroupDtl SET IsAllowModify=-1 WHERE LoginGroupId=? AND FunctionID=?",
         {long(gManagers), FunctionId("MNTLOGINGP")});
    LogIn(11, kManager, gManagers);
    frmMntLoginGroup f;
    f.show();
    auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
    // Makes the group of that name current. An unknown name leaves the current row alone, and the
    // check on the name box then reports it.
    const auto choose = [&](const QString& name) {
        for (int r = 0; r < flex->rowCount(); ++r)
            if (flex->item(r, 1) && flex->item(r, 1)->text() == name) flex->setCurrentCell(r, 1);
        ASSERT_EQ(Child<QLineEdit>(f, QStringLiteral("txtLoginGroupName"))->text(), name);
    };
    choose(QStringLiteral("Servers")); // holds rights the managers lack
    // Edit and Delete follow different rules: Servers may be edited, but a manager can't delete
    // it. Cashiers passes both rules and is really deleted below.
    EXPECT_TRUE(Enabled(f, QStringLiteral("cmdEdit")));
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdDelete")));
    choose(QStringLiteral("Cashiers"));
    user.safeConfirmAnswers = {true};
    Press(f, QStringLiteral("cmdDelete"));
    EXPECT_EQ(Count("P_LoginGroup", "id=?", {long(gCashiers)}), 0);
}

} // namespace
