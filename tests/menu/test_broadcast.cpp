// Broadcast messages: the current message, the maintenance rules and the list sort.
#include "menu/Broadcast.h"
#include "menu/MenuHooks.h"
#include "staff/StaffFixture.h"

#include "core/Clock.h"

using namespace qvtest;
using CommonRoutines::MntMessageLogic;

namespace {

// Test moments go through the database's own conversion, so they compare with stored ones on equal
// terms.
QDateTime At(const char* text) { return qv::FromDbDateTime(QString::fromLatin1(text)); }

class BroadcastTest : public StaffTest {
protected:
    // Writes the row directly and not through MntMessageLogic, so a test can also store what Save
    // refuses, such as an empty body.
    void AddMessage(long id, const char* body, const char* show, const char* expire)
    {
        Exec(QStringLiteral("INSERT INTO P_Message (id,MessageBody,ShowDateTime,ExpireDateTime) VALUES (?,?,?,?)"),
             {id, body, show, expire});
    }
    QString Label() const { return QStringLiteral("Message"); }
};

TEST_F(BroadcastTest, WindowIncludesBothEndsAndNothingCurrentShowsText4158)
{
    AddMessage(1, "Staff meeting at 3", "2024-05-01 09:00:00", "2024-05-01 17:30:00");
    AddMessage(2, "", "2024-06-01 09:00:00", "2024-06-01 17:30:00");
    // The moments lie one second outside, exactly on, and inside the first window. The last falls
    // inside the second message's window, but that message has no text, so it counts as nothing to
    // show.
    struct Case {
        const char* moment;
        bool current;
    } cases[] = {
        {"2024-05-01 08:59:59", false}, {"2024-05-01 09:00:00", true},  {"2024-05-01 12:00:00", true},
        {"2024-05-01 17:30:00", true},  {"2024-05-01 17:30:01", false}, {"2024-06-01 10:00:00", false}, // empty text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        EXPECT_EQ(CommonRoutines::GetCurrentBroadcast(At(c.moment)), c.current ? QStringLiteral("Staff meeting at 3") : T(4158));
    }
}

TEST_F(BroadcastTest, OverlappingWindowsShowOnlyTheLatestStarted)
{
    AddMessage(1, "older", "2024-05-01 08:00:00", "2024-05-02 08:00:00");
    AddMessage(2, "newer", "2024-05-01 10:00:00", "2024-05-01 20:00:00");
    // Both windows cover 12:00, and the message that started at 10:00 wins over the one from
    // 08:00. By 21:00 the newer has expired, so the older, which runs until the next morning,
    // comes back.
    EXPECT_EQ(CommonRoutines::GetCurrentBroadcast(At("2024-05-01 12:00:00")), QStringLiteral("newer"));
    EXPECT_EQ(CommonRoutines::GetCurrentBroadcast(At("2024-05-01 21:00:00")), QStringLiteral("older"));
}

TEST_F(BroadcastTest, DisplayFollowsTheDatabaseClockWhenNoMomentIsGiven)
{
    AddMessage(1, "Clock message", "2024-05-01 09:00:00", "2024-05-01 10:00:00");
    QString shown;
    // The hook writes to the local variable above, so it is installed only for this scope. It is
    // declared after that variable and therefore goes first.
    const auto display = menu::hooks().ShowBroadcast.InstallScoped([&](const QString& t) { shown = t; });
    qv::clock::SetOverride(At("2024-05-01 09:30:00"));
    // A null moment means "now" by the clock set above, 09:30, which is inside the window.
    EXPECT_EQ(CommonRoutines::GetBroadcastMessage(QDateTime()), QStringLiteral("Clock message"));
    EXPECT_EQ(shown, QStringLiteral("Clock message"));
    EXPECT_EQ(CommonRoutines::DisplayedBroadcast(), QStringLiteral("Clock message"));
    // A given moment goes before the clock: the override still says 09:30, but at 11:00 the
    // message has expired.
    CommonRoutines::GetBroadcastMessage(At("2024-05-01 11:00:00"));
    EXPECT_EQ(shown, T(4158));
}

// The main menu's 30-second refresh is not the user at work: it leaves the idle logout's
// last-activity time alone.
TEST_F(BroadcastTest, RefreshIsNotCountedAsActivity)
{
    AddMessage(1, "Staff meeting at 3", "2024-05-01 09:00:00", "2024-05-01 17:30:00");
    const QDateTime last = At("2024-05-01 09:10:00");
    // Set to a moment other than the one asked for below, so any update during the read would
    // show. The message text is checked as well, to prove that the read took place.
    qv::g().gLastDbAccessTime = last;
    EXPECT_EQ(CommonRoutines::GetBroadcastMessage(At("2024-05-01 12:00:00")), QStringLiteral("Staff meeting at 3"));
    EXPECT_EQ(qv::g().gLastDbAccessTime, last);
}

TEST_F(BroadcastTest, InvalidInputIsRefusedAndNothingWritten)
{
    // A body of blanks and line breaks counts as empty. An expiry only one minute before the show
    // moment is enough to be refused.
    struct Case {
        const char* what;
        const char* body;
        const char* show;
        const char* expire;
        MntMessageLogic::Invalid why;
        long text;
    } cases[] = {
        {"empty text", "", "2024-05-01 09:00:00", "2024-05-01 10:00:00", MntMessageLogic::Invalid::Body, 340},
        {"blank text", "   \n ", "2024-05-01 09:00:00", "2024-05-01 10:00:00", MntMessageLogic::Invalid::Body, 340},
        {"expiry before show", "x", "2024-05-01 09:00:00", "2024-05-01 08:59:00", MntMessageLogic::Invalid::ShowDate, 4159},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases expect the same text 340, so one left over from the case before would hide a
        // missing message.
        user.shown.clear();
        MntMessageLogic logic;
        logic.New();
        EXPECT_EQ(logic.Save(Label(), QString::fromLatin1(c.body), At(c.show), At(c.expire)),
                  MntMessageLogic::SaveResult::Invalid);
        EXPECT_EQ(logic.LastInvalid(), c.why);
        EXPECT_TRUE(Shown(c.text));
        // A refused save keeps edit mode, so the user can correct the input and save again.
        EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Edit);
        EXPECT_EQ(Count(QStringLiteral("P_Message")), 0);
    }
}

TEST_F(BroadcastTest, NewMessageIsSavedToTheMinuteWithAuditColumns)
{
    MntMessageLogic logic;
    logic.New();
    // One moment serves as both show and expiry, as only an earlier expiry is refused. Its 42
    // seconds are dropped on saving, which the checks below see as 09:15:00.
    const QDateTime same = At("2024-05-01 09:15:42");
    // The quotes and the line break must come back from the database exactly as entered.
    ASSERT_EQ(logic.Save(Label(), QStringLiteral("It's \"quoted\"\nand two lines"), same, same),
              MntMessageLogic::SaveResult::Saved); // equal moments pass
    EXPECT_TRUE(Shown(3171));
    EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Browse);
    EXPECT_FALSE(logic.IsNew());
    // A new message has no id until it is written; afterwards SavedId gives the one to look it up
    // by.
    const long id = logic.SavedId();
    ASSERT_GT(id, 0);
    const auto m = logic.Find(id);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->body, QStringLiteral("It's \"quoted\"\nand two lines"));
    EXPECT_EQ(qv::ToDbDateTime(m->show), QStringLiteral("2024-05-01 09:15:00"));
    EXPECT_EQ(qv::ToDbDateTime(m->expire), QStringLiteral("2024-05-01 09:15:00"));
    EXPECT_FALSE(One(QStringLiteral("SELECT LastUpdated FROM P_Message WHERE id=?"), {id}).toString().isEmpty());
}

TEST_F(BroadcastTest, EditWritesTheRowChosenWhenEditStarted)
{
    AddMessage(1, "one", "2024-05-01 09:00:00", "2024-05-01 10:00:00");
    AddMessage(2, "two", "2024-05-01 09:00:00", "2024-05-01 10:00:00");
    MntMessageLogic logic;
    // Save takes no id, so the row is fixed here. The unchanged first message and the count of 2
    // show that Save updated that row and neither touched another nor added one.
    logic.Edit(2);
    ASSERT_EQ(logic.Save(Label(), QStringLiteral("two, changed"), At("2024-05-02 09:00:00"), At("2024-05-03 09:00:00")),
              MntMessageLogic::SaveResult::Saved);
    EXPECT_EQ(One(QStringLiteral("SELECT MessageBody FROM P_Message WHERE id=2")).toString(), QStringLiteral("two, changed"));
    EXPECT_EQ(One(QStringLiteral("SELECT MessageBody FROM P_Message WHERE id=1")).toString(), QStringLiteral("one"));
    EXPECT_EQ(Count(QStringLiteral("P_Message")), 2);
}

// A refused or failed write is reported, never followed by "saved", and keeps edit mode.
TEST_F(BroadcastTest, FailedWriteIsReportedAndKeepsEditMode)
{
    AddMessage(1, "one", "2024-05-01 09:00:00", "2024-05-01 10:00:00");
    {
        SCOPED_TRACE("refused by the replication group");
        // With this group number the write is refused with text 4040. The number is put back at
        // the end of the block, because later steps need to write.
        qv::g().gRepGroupId = 5;
        MntMessageLogic logic;
        logic.New();
        EXPECT_EQ(logic.Save(Label(), QStringLiteral("new"), At("2024-05-01 09:00:00"), At("2024-05-01 10:00:00")),
                  MntMessageLogic::SaveResult::Failed);
        EXPECT_TRUE(Shown(4040));
        EXPECT_FALSE(Shown(3171));
        EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Edit);
        // The message still counts as new, so saving again would be another attempt to add it.
        EXPECT_TRUE(logic.IsNew());
        EXPECT_EQ(Count(QStringLiteral("P_Message")), 1);
        qv::g().gRepGroupId = 99;
    }
    {
        SCOPED_TRACE("row deleted at another workstation during the edit");
        user.shown.clear();
        MntMessageLogic logic;
        logic.Edit(1);
        // The row goes between Edit and Save. Save must report that with text 9121 and not bring
        // the message back as a new row, hence the count of 0.
        Exec(QStringLiteral("DELETE FROM P_Message WHERE id=1"));
        EXPECT_EQ(logic.Save(Label(), QStringLiteral("lost"), At("2024-05-01 09:00:00"), At("2024-05-01 10:00:00")),
                  MntMessageLogic::SaveResult::Failed);
        EXPECT_TRUE(Shown(9121));
        EXPECT_FALSE(Shown(3171));
        EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Edit);
        EXPECT_EQ(Count(QStringLiteral("P_Message")), 0);
    }
}

// Two managers editing one message: the later save must not write over the earlier one unseen.
TEST_F(BroadcastTest, AMessageChangedElsewhereDuringTheEditIsKept)
{
    AddMessage(1, "one", "2024-05-01 09:00:00", "2024-05-01 10:00:00");
    // One change touches the text and the other only the expiry, so comparing the body alone would
    // not be enough. In the second pass the body already reads "one, changed" when the edit
    // begins, and only the expiry differs at Save.
    const char* const elsewhere[] = {"UPDATE P_Message SET MessageBody='one, changed' WHERE id=1",
                                     "UPDATE P_Message SET ExpireDateTime='2024-05-01 11:00:00' WHERE id=1"};
    for (const char* change : elsewhere) {
        SCOPED_TRACE(change);
        user.shown.clear();
        MntMessageLogic logic;
        logic.Edit(1);
        Exec(QString::fromLatin1(change));
        // Text and expiry are joined into one string, so a single comparison shows whether Save
        // wrote over either of them.
        const QString before = One(QStringLiteral("SELECT MessageBody||ExpireDateTime FROM P_Message WHERE id=1")).toString();
        EXPECT_EQ(logic.Save(Label(), QStringLiteral("mine"), At("2024-05-01 09:00:00"), At("2024-05-01 10:00:00")),
                  MntMessageLogic::SaveResult::Failed);
        EXPECT_TRUE(Shown(9121));
        EXPECT_FALSE(Shown(3171));
        EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Edit);
        EXPECT_EQ(One(QStringLiteral("SELECT MessageBody||ExpireDateTime FROM P_Message WHERE id=1")).toString(), before);
    }
    // Begun again on the message as it now stands, the edit is saved.
    MntMessageLogic logic;
    // A new Edit takes the row's present state as its starting point, so the input refused above
    // now goes through.
    logic.Edit(1);
    EXPECT_EQ(logic.Save(Label(), QStringLiteral("mine"), At("2024-05-01 09:00:00"), At("2024-05-01 10:00:00")),
              MntMessageLogic::SaveResult::Saved);
    EXPECT_EQ(One(QStringLiteral("SELECT MessageBody FROM P_Message WHERE id=1")).toString(), QStringLiteral("mine"));
}

TEST_F(BroadcastTest, CancelAsksAndSavesOnlyOnYes)
{
    const QDateTime show = At("2024-05-01 09:00:00"), expire = At("2024-05-01 10:00:00");
    {
        SCOPED_TRACE("No");
        MntMessageLogic logic;
        logic.New();
        // The answer has to be in place before Cancel asks its question. Each further Cancel asks
        // again and needs an answer of its own.
        user.Answer(qv::vbNo);
        // True means that editing is over and the form may leave it. On No the draft is dropped
        // without being checked or written.
        EXPECT_TRUE(logic.Cancel(Label(), QStringLiteral("draft"), show, expire));
        EXPECT_TRUE(Shown(3170));
        EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Browse);
        EXPECT_EQ(Count(QStringLiteral("P_Message")), 0);
    }
    {
        SCOPED_TRACE("Yes with invalid input: edit mode and the input stay");
        MntMessageLogic logic;
        logic.New();
        user.Answer(qv::vbYes);
        // Yes saves under the same rules as Save. An empty text is refused, so Cancel returns
        // false and the edit goes on.
        EXPECT_FALSE(logic.Cancel(Label(), QString(), show, expire));
        EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Edit);
        EXPECT_EQ(logic.LastInvalid(), MntMessageLogic::Invalid::Body);
        user.Answer(qv::vbYes);
        // The two moments are swapped, giving a show at 10:00 and an expiry at 09:00. The same
        // logic object is used again, which works because the refusal left it in edit mode.
        EXPECT_FALSE(logic.Cancel(Label(), QStringLiteral("draft"), expire, show)); // expiry before the show
        EXPECT_EQ(logic.LastInvalid(), MntMessageLogic::Invalid::ShowDate);
        EXPECT_TRUE(Shown(4159));
        EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Edit);
        EXPECT_EQ(Count(QStringLiteral("P_Message")), 0);
    }
    {
        SCOPED_TRACE("Yes with a failed write: edit mode stays");
        // Here the input is valid and only the write is refused, so a false result does not always
        // mean wrong input.
        qv::g().gRepGroupId = 5;
        MntMessageLogic logic;
        logic.New();
        user.Answer(qv::vbYes);
        EXPECT_FALSE(logic.Cancel(Label(), QStringLiteral("draft"), show, expire));
        EXPECT_EQ(logic.CurrentMode(), MntMessageLogic::Mode::Edit);
        qv::g().gRepGroupId = 99;
    }
    {
        SCOPED_TRACE("Yes");
        MntMessageLogic logic;
        logic.New();
        user.Answer(qv::vbYes);
        // True again, but this time with the row written; the blocks before left the table empty,
        // so the count is exactly 1.
        EXPECT_TRUE(logic.Cancel(Label(), QStringLiteral("draft"), show, expire));
        EXPECT_EQ(Count(QStringLiteral("P_Message")), 1);
    }
}

TEST_F(BroadcastTest, DeleteNeedsTheTypedConfirmation)
{
    AddMessage(1, "one", "2024-05-01 09:00:00", "2024-05-01 10:00:00");
    MntMessageLogic logic;
    // One answer for each Delete below: the first refuses and must leave the row in place, the
    // second confirms.
    user.safeConfirmAnswers = {false, true};
    EXPECT_FALSE(logic.Delete(1));
    EXPECT_EQ(Count(QStringLiteral("P_Message")), 1);
    EXPECT_TRUE(logic.Delete(1));
    EXPECT_EQ(Count(QStringLiteral("P_Message")), 0);
    ASSERT_EQ(user.safeConfirmAsked.size(), 2u);
    EXPECT_EQ(user.safeConfirmAsked[0], T(302));
    // Tells the caller that the stored messages are no longer what its list shows.
    EXPECT_TRUE(logic.Changed());
}

TEST_F(BroadcastTest, HeaderClicksSortAscendingThenSwitchDirection)
{
    CommonRoutines::HeaderSort sort;
    const QStringList plain{QStringLiteral("ID"), QStringLiteral("Show"), QStringLiteral("Expire")};
    // A column clicked for the first time sorts ascending, marked "v"; clicking it again turns the
    // direction, marked "^". Three clicks on column 1 therefore give true, false, true.
    struct Step {
        int column;
        bool ascending;
        const char* titles;
    } steps[] = {
        {1, true, "ID|Showv|Expire"}, {1, false, "ID|Show^|Expire"}, {1, true, "ID|Showv|Expire"},
        {2, true, "ID|Show|Expirev"}, {0, true, "IDv|Show|Expire"},  {0, false, "ID^|Show|Expire"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.titles);
        EXPECT_EQ(sort.Click(s.column), s.ascending);
        // The plain titles are passed in each time and only the sorted column gets a mark, so
        // marks do not pile up or stay on the column used before.
        EXPECT_EQ(sort.Titles(plain).join(u'|'), QString::fromLatin1(s.titles));
    }
}

TEST_F(BroadcastTest, ListMomentsFollowTheDateSetting)
{
    const QDateTime t = At("2024-05-01 14:05:00");
    // In this setting mm stands for the month, so 1 May reads 01/05/2024. The setting governs the
    // date only; 14:05 is shown on the 12-hour clock as 02:05 PM.
    qv::g().gDateFormat = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(CommonRoutines::FormatMessageMoment(t), QStringLiteral("01/05/2024 02:05 PM"));
    // Chinese screens put their afternoon mark before the time.
    const long lang = qv::g().gLangIndex;
    qv::g().gLangIndex = 1;
    EXPECT_EQ(CommonRoutines::FormatMessageMoment(t), QStringLiteral("01/05/2024 下午 02:05"));
    // The language goes back first, since the last check expects the English mark after the time.
    qv::g().gLangIndex = lang;
    qv::g().gDateFormat.clear();
    // With no date setting only the end of the text is checked, so the test leaves open which date
    // form is used then.
    EXPECT_TRUE(CommonRoutines::FormatMessageMoment(t).endsWith(QStringLiteral(" 02:05 PM")));
}

} // namespace
