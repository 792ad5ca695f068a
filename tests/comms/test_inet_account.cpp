// The internet account's portal, the service's message, the automatic sync interval and the
// sync log, without a screen.
#include "InetAccountFixture.h"

#include "comms/InetMsgLogic.h"
#include "comms/ListIBLogLogic.h"
#include "comms/SetAutoSyncTimeLogic.h"
#include "core/GeneralRoutines.h"
#include "core/Secrets.h"
#include "menu/InetPortal.h"
#include "menu/MenuHooks.h"

#include <QUrlQuery>
#include <map>

using namespace qv::comms;

namespace {

// Starts each test from a complete account, so that a test changes just the value it is about. The
// settings screen and the portal window are replaced by hooks that only record what they were
// asked to show; a test reads those records together with the messages in user.shown to see which
// way the code went.
class Inet : public inettest::InetAccountFixture {
protected:
    void SetUp() override
    {
        // The base goes first: SetInet below only updates rows, so the database and its INET rows
        // have to be there already.
        InetAccountFixture::SetUp();
        auto& s = qv::g();
        s.gLangIndex = 1;
        s.gVersionText = QStringLiteral("R1.3.4");
        s.gBuildNo = QStringLiteral("134");
        s.gInetXorKey = QStringLiteral("4817263950");
        SetInet("LOGIN_ID", QStringLiteral("jade01"));
        SetInet("SERVICE_URL", QStringLiteral("https://booking.example.com:8443"));
        bas_common::SaveInetPassword(QStringLiteral("pa55"));
        settingsAt.clear();
        opened.clear();
        // The hook is held in an optional so that it can be installed here, after the base is
        // ready, and taken out at a chosen moment. Its function captures this fixture and must not
        // outlive it.
        settings.emplace(menu::hooks().ShowSystemSettings, [this](int tab) {
            settingsAt.push_back(tab);
            return false;
        });
        // Answering true tells the caller that the window was shown. A test that resets this hook
        // sees the program as it is without a portal window.
        window.emplace(menu::inetHooks().ShowPortal, [this](const QUrl& url, bool modal) {
            opened.push_back(url);
            modals.push_back(modal);
            return true;
        });
    }
    void TearDown() override
    {
        // The hooks go in reverse order of their installation and before the base cleans up.
        // Resetting an optional that is already empty does nothing, which lets a test drop the
        // window early.
        window.reset();
        settings.reset();
        InetAccountFixture::TearDown();
    }
    void SetInet(const char* name, const qv::Value& value)
    {
        // A null value is stored as SQL NULL. When the row has been deleted the update matches
        // nothing and makes no new row.
        Exec("UPDATE sysinfo SET paravalue=? WHERE paratype='INET' AND paraname=?", {value, QString::fromLatin1(name)});
    }
    // The pairs of a query as a web server's form decoder reads them ("+" is a blank there).
    static std::map<QString, QString> ServerReads(const QString& query)
    {
        std::map<QString, QString> out;
        // The split comes before the decoding, so an encoded "&" or "=" stays inside its value. A
        // name that occurs twice keeps its last value, and a piece without "=" becomes both name
        // and value.
        for (const QString& pair : query.split(u'&')) {
            const qsizetype eq = pair.indexOf(u'=');
            // The blanks are put in before the percent codes are read. In the other order "x%2By"
            // would first become "x+y" and then wrongly "x y".
            auto decode = [](QString s) { return QUrl::fromPercentEncoding(s.replace(u'+', u' ').toUtf8()); };
            out[decode(pair.left(eq))] = decode(pair.mid(eq + 1));
        }
        return out;
    }
    std::vector<int> settingsAt;
    // Filled in step with modals: the same index in both belongs to one call of the window hook.
    std::vector<QUrl> opened;
    std::vector<bool> modals;
    std::optional<qv::Hook<bool(int)>::Scoped> settings;
    std::optional<qv::Hook<bool(const QUrl&, bool)>::Scoped> window;
};

} // namespace

TEST_F(Inet, ThePortalOpensTheLoginPageInItsWindowWithoutThePasswordInTheAddress)
{
    // Both ways of opening must give the same address; only the flag handed to the window differs.
    for (const bool modal : {true, false}) {
        opened.clear();
        modals.clear();
        // SERVICE_URL holds just scheme, host and port, so the path checked below is added by the
        // code under test, and port 8443 shows that a port in the setting is carried over.
        EXPECT_EQ(CommonRoutines::OpenInetPortal(modal), CommonRoutines::PortalResult::Opened);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(modals, std::vector<bool>{modal});
        const QUrl& url = opened[0];
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_EQ(url.host(), QStringLiteral("booking.example.com"));
        EXPECT_EQ(url.port(), 8443);
        EXPECT_EQ(url.path(), QStringLiteral("/crm/asp/vxl/pcinterface/vxllogin.asp"));
        // The window posts the portal query; the address names the account alone.
        EXPECT_EQ(url.query(QUrl::FullyEncoded), QStringLiteral("id=jade01"));
    }
    EXPECT_TRUE(user.shown.empty());
    EXPECT_TRUE(settingsAt.empty());
}

TEST_F(Inet, AScrambledPasswordGoesAsNumbersAndSaysSo)
{
    // Only the flag changes; the key is the one from SetUp. The comma checked at the end tells the
    // number list from the plain password, as "pa55" has none.
    qv::g().gEncryptPassword = true;
    const auto pairs = ServerReads(CommonRoutines::GetPortalQuery());
    EXPECT_EQ(pairs.at(QStringLiteral("encrypt")), QStringLiteral("Y"));
    EXPECT_EQ(pairs.at(QStringLiteral("pwd")), bas_common::XorString(QStringLiteral("pa55"), qv::g().gInetXorKey));
    EXPECT_TRUE(pairs.at(QStringLiteral("pwd")).contains(u','));
}

// Whatever a password or version holds, the service reads back exactly that value and no
// other pair.
TEST_F(Inet, EveryValueOfThePortalQueryReachesTheServiceUnchanged)
{
    // Each value holds something with a meaning of its own in a query or address. "a%2Bb" finds a
    // double decoding, which would give "a+b", and "pwd=1&encrypt=Y" would add or replace pairs if
    // it were not encoded.
    const char* const values[] = {"a&b=c", "x+y", "50%", "#top", "a%2Bb", "ü é", "pwd=1&encrypt=Y", "semi;colon"};
    for (const char* v : values) {
        SCOPED_TRACE(v);
        const QString value = QString::fromUtf8(v);
        bas_common::SaveInetPassword(value);
        // The same value serves as version, so two fields of one query are tested at once.
        qv::g().gVersionText = value;
        const auto pairs = ServerReads(CommonRoutines::GetPortalQuery());
        // A value that broke out of its field under a new name would raise this count, and one
        // that reused the name "encrypt" would turn the N checked below into Y.
        EXPECT_EQ(pairs.size(), 5u);
        EXPECT_EQ(pairs.at(QStringLiteral("pwd")), value);
        EXPECT_EQ(pairs.at(QStringLiteral("ver")), value);
        EXPECT_EQ(pairs.at(QStringLiteral("encrypt")), QStringLiteral("N"));
        const QUrl url = CommonRoutines::PortalAddress(QStringLiteral("jade01"));
        // The address is compared in decoded form, so a value hidden behind percent codes would be
        // found too. A "#" taken over raw would show as a fragment.
        EXPECT_FALSE(url.query(QUrl::FullyDecoded).contains(value));
        EXPECT_FALSE(url.hasFragment());
    }
}

TEST_F(Inet, ALoginIdThatCouldLeaveTheAccountIsRefusedAndNothingOpens)
{
    // Path separators of both kinds, two dots in a row and control characters are refused
    // outright, not encoded or stripped. "x..y" shows that the dots count even without a slash.
    const QString ids[] = {QStringLiteral("../admin"), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("x..y"),
                           QStringLiteral("ja\tde"), QStringLiteral("jade\r\nHost: evil")};
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        // Cleared for each id, so that the message found below was shown for this one and not for
        // an earlier one.
        user.shown.clear();
        SetInet("LOGIN_ID", id);
        EXPECT_EQ(CommonRoutines::OpenInetPortal(true), CommonRoutines::PortalResult::BadLoginId);
        // The address builder refuses the id by itself as well, with an empty address, so a caller
        // that does not come through OpenInetPortal gets none either.
        EXPECT_TRUE(CommonRoutines::PortalAddress(id).isEmpty());
        EXPECT_TRUE(Said(47500));
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(settingsAt.empty());
}

TEST_F(Inet, WithoutALoginIdOrServiceTheSettingsOpenAtTheInternetTab)
{
    struct Case {
        qv::Value loginId;
        qv::Value serviceUrl;
        CommonRoutines::PortalResult result;
        long text;
    };
    // A super user, who may open the settings, is at work.
    Exec("INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName,SessStatus) "
         "VALUES (7,1,'2026-03-10 08:00:00','WS1','A')");
    // The session and employee numbers have to match the row just inserted.
    auto& s = qv::g();
    s.gSessionId = 7;
    s.gLoginEmployeeId = 1;
    s.gIsSuperUser = true;
    // Empty, NULL and blank ids all count as missing. Each case has one bad value beside a good
    // one, so the result names its cause; an ftp address is treated like no service at all.
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral("https://booking.example.com"), CommonRoutines::PortalResult::NoLoginId, 306},
        {qv::Value::null(), QStringLiteral("https://booking.example.com"), CommonRoutines::PortalResult::NoLoginId, 306},
        {QStringLiteral("   "), QStringLiteral("https://booking.example.com"), CommonRoutines::PortalResult::NoLoginId, 306},
        {QStringLiteral("jade01"), QStringLiteral(""), CommonRoutines::PortalResult::NoService, 47507},
        {QStringLiteral("jade01"), QStringLiteral("ftp://booking.example.com"), CommonRoutines::PortalResult::NoService, 47507},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        user.shown.clear();
        settingsAt.clear();
        SetInet("LOGIN_ID", c.loginId);
        SetInet("SERVICE_URL", c.serviceUrl);
        EXPECT_EQ(CommonRoutines::OpenInetPortal(false), c.result);
        // One message and then one call of the settings at tab 5: the user is told why before
        // being taken there, and is not told twice.
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(c.text));
        EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
        EXPECT_EQ(settingsAt, std::vector<int>{5});
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(Inet, TheLoginIdIsReadTrimmedAndStaysWithoutItsRow)
{
    // The argument is both input and output. The marker "before" shows whether the function wrote
    // to it: with a row it is replaced by the trimmed id, without one it is left alone.
    QString id = QStringLiteral("before");
    SetInet("LOGIN_ID", QStringLiteral("  jade01 "));
    CommonRoutines::GetInetLoginId(id);
    EXPECT_EQ(id, QStringLiteral("jade01"));
    Exec("DELETE FROM sysinfo WHERE paratype='INET' AND paraname='LOGIN_ID'");
    id = QStringLiteral("before");
    CommonRoutines::GetInetLoginId(id);
    EXPECT_EQ(id, QStringLiteral("before"));
}

TEST_F(Inet, WithoutThePortalWindowThePortalIsNotAvailable)
{
    window.reset();
    EXPECT_EQ(CommonRoutines::OpenInetPortal(true), CommonRoutines::PortalResult::NotOpened);
    ASSERT_EQ(user.shown.size(), 1u);
    // The message never carries the address and its password.
    EXPECT_FALSE(user.shown[0].message.contains(QStringLiteral("pa55")));
}

TEST_F(Inet, TheServicesMessageIsTheTextBetweenItsTags)
{
    struct Case {
        const char* reply;
        const char* message;
        const char* url;
        bool link;
    };
    // Without a closing tag the text runs to the end, and a closing tag ahead of the opening one
    // is ignored. Tags are matched in capitals only. Blanks are cut at the ends, while a line
    // break inside the text stays.
    const Case cases[] = {
        {"no tags at all", "", "", false},
        {"x<MESSAGE>  Closed on Monday  </MESSAGE>y", "Closed on Monday", "", false},
        {"<MESSAGE> all the rest\r\nline two ", "all the rest\r\nline two", "", false},
        {"<MESSAGE></MESSAGE>", "", "", false},
        {"</MESSAGE><MESSAGE>after a stray close", "after a stray close", "", false},
        {"<message>lower case</message>", "", "", false},
        {"<MESSAGE>Hi</MESSAGE><URL> https://booking.example.com/news </URL>", "Hi", "https://booking.example.com/news", true},
        {"<MESSAGE>Hi</MESSAGE><URL></URL>", "Hi", "", false},
        {"<MESSAGE>Hi</MESSAGE><URL>file:///etc/passwd</URL>", "Hi", "file:///etc/passwd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const InetMsgLogic logic(QString::fromUtf8(c.reply));
        EXPECT_EQ(logic.Message(), QString::fromUtf8(c.message));
        EXPECT_EQ(logic.HasMessage(), *c.message != 0);
        EXPECT_EQ(logic.Url(), QString::fromUtf8(c.url));
        // ShowsLink tells only that an address came with the message, so the file address counts
        // here; whether a link may be opened is the question of IsOpenableLink.
        EXPECT_EQ(logic.ShowsLink(), c.link);
        EXPECT_EQ(logic.Answer(), InetMsgLogic::kYes);
    }
}

TEST_F(Inet, OnlyWebPagesAreOpenableLinks)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://booking.example.com/news", true}, {"http://10.0.0.1:8080/x?y=1", true}, {"HTTPS://Booking.example.com", true},
        {"file:///etc/passwd", false},              {"javascript:alert(1)", false},       {"mailto:a@b.c", false},
        {"booking.example.com", false},             {"https://", false},                  {"smb://server/share", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(InetMsgLogic::IsOpenableLink(QString::fromLatin1(url)), ok) << url;
}

TEST_F(Inet, TheSyncIntervalIsChosenFromThirtyToSevenHundredTwentyMinutes)
{
    const QStringList entries = SetAutoSyncTimeLogic::Entries();
    // Steps of 15 from 30 to 720 give (720 - 30) / 15 + 1 = 47 entries.
    ASSERT_EQ(entries.size(), 47);
    EXPECT_EQ(entries.front(), QStringLiteral("30"));
    EXPECT_EQ(entries[1], QStringLiteral("45"));
    EXPECT_EQ(entries.back(), QStringLiteral("720"));
    // A listed value m is at (m - 30) / 15, so 720 is at 46. Values off the step, such as 50, or
    // outside the range, such as 735, fall back to the first entry.
    const std::pair<int, int> initial[] = {{30, 0}, {45, 1}, {720, 46}, {50, 0}, {0, 0}, {735, 0}, {15, 0}};
    for (const auto& [minutes, index] : initial) EXPECT_EQ(SetAutoSyncTimeLogic::InitialIndex(minutes), index) << minutes;

    EXPECT_TRUE(SetAutoSyncTimeLogic::Save(90));
    EXPECT_EQ(qv::g().gResvAutoSyncInterval, 90);
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='INET' AND paraname='RESV_AUTOSYNC_INTERVAL'"))
                  .toString(),
              QStringLiteral("90"));
    // 15 and 735 are on the step but out of range, 50 is in range but off the step. A refused
    // value leaves the running interval at 90.
    for (int bad : {15, 50, 735, 0, -30}) {
        EXPECT_FALSE(SetAutoSyncTimeLogic::Save(bad)) << bad;
        EXPECT_EQ(qv::g().gResvAutoSyncInterval, 90);
    }
    // Without its row the interval holds for this run only; no row is made.
    Exec("DELETE FROM sysinfo WHERE paratype='INET' AND paraname='RESV_AUTOSYNC_INTERVAL'");
    // False has a second meaning here: the value was valid and is in force, but could not be
    // stored. A caller cannot take false alone as "nothing changed".
    EXPECT_FALSE(SetAutoSyncTimeLogic::Save(120));
    EXPECT_EQ(qv::g().gResvAutoSyncInterval, 120);
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM sysinfo WHERE paraname='RESV_AUTOSYNC_INTERVAL'")).toInt(), 0);
}

TEST_F(Inet, TheSyncLogListsUploadRunsNewestFirstAndABatchsBookings)
{
    // The batches run 4, 3, 2 because the newest run comes first; the checks by index below depend
    // on that order.
    const auto log = ListIBLogLogic::LogRows();
    ASSERT_EQ(log.size(), 3u); // the business-data run is not one of them
    EXPECT_EQ(log[0].batch, 4);
    EXPECT_EQ(log[0].status, QStringLiteral("FAIL"));
    EXPECT_EQ(log[0].logDate, QStringLiteral("2026/03/10 09:30 am"));
    EXPECT_EQ(log[1].message, QStringLiteral("Line one\nline two"));
    EXPECT_EQ(log[2].batch, 2);

    const auto batch3 = ListIBLogLogic::Bookings(3);
    ASSERT_EQ(batch3.size(), 2u); // 104 was deleted
    EXPECT_EQ(batch3[0].bookingId, 101);
    EXPECT_EQ(batch3[0].customer, QStringLiteral("Tom")); // the member's name first
    EXPECT_EQ(batch3[0].date, QStringLiteral("2026/03/10"));
    EXPECT_EQ(batch3[0].time, QStringLiteral("07:30 pm"));
    EXPECT_EQ(batch3[0].mealPeriod, QStringLiteral("Daily - Dinner"));
    EXPECT_EQ(batch3[0].downloaded, QStringLiteral("2026/03/10 08:16 am"));
    EXPECT_EQ(batch3[0].ibookStatus, bas_common::GetLangText(450));
    EXPECT_EQ(batch3[1].bookingId, 102);
    EXPECT_EQ(batch3[1].customer, QStringLiteral("Ann")); // a non-member's booking
    EXPECT_EQ(ListIBLogLogic::Bookings(2).at(0).ibookStatus, bas_common::GetLangText(451));
    // Batch 4 is the failed run at the top of the log; it has no bookings, and the answer is an
    // empty list.
    EXPECT_TRUE(ListIBLogLogic::Bookings(4).empty());
}

TEST_F(Inet, TheRetentionDaysStayWithinOneToOneHundredEighty)
{
    // The setting is text. What is not a number reads as 1, and a number out of range is moved to
    // the nearer end: 181 becomes 180 and -5 becomes 1.
    const std::pair<const char*, int> stored[] = {{"30", 30}, {"", 1}, {"abc", 1}, {"0", 1}, {"181", 180}, {"-5", 1}};
    for (const auto& [text, days] : stored) {
        qv::g().gApptUploadLogRetentionDays = QString::fromLatin1(text);
        EXPECT_EQ(ListIBLogLogic::StoredRetentionDays(), days) << text;
    }
    EXPECT_EQ(ListIBLogLogic::Step(1, false), 1);
    EXPECT_EQ(ListIBLogLogic::Step(180, true), 180);
    EXPECT_EQ(ListIBLogLogic::Step(30, true), 31);

    // Reads the row afresh at each call, so the stored value is checked apart from the global that
    // is set with it.
    const auto stored45 = [this] {
        return One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='SYS' AND "
                                  "paraname='APPT_UPLOAD_LOG_RETENTION_DAYS'"))
            .toString();
    };
    EXPECT_TRUE(ListIBLogLogic::SaveRetentionDays(45));
    EXPECT_EQ(stored45(), QStringLiteral("45"));
    EXPECT_EQ(qv::g().gApptUploadLogRetentionDays, QStringLiteral("45"));
    // Saving refuses a value out of range where reading would move it into range; the row keeps
    // 45.
    for (int bad : {0, 181, -1}) {
        EXPECT_FALSE(ListIBLogLogic::SaveRetentionDays(bad)) << bad;
        EXPECT_EQ(stored45(), QStringLiteral("45"));
    }
    EXPECT_TRUE(ListIBLogLogic::SaveRetentionDays(180));
    EXPECT_TRUE(ListIBLogLogic::SaveRetentionDays(1));
}
