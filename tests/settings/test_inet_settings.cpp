// The internet tab's account: loaded from the rows, saved in the dialog's transaction with both
// passwords sealed, an off-list time-out kept, hostile login ids and addresses refused.
#include "SettingsFixture.h"
#include "core/InetService.h"
#include "core/LangText.h"
#include "core/Secrets.h"
#include "settings/InetSettingsLogic.h"

using namespace qv::syssettings;

namespace {

// The tests set InetSettingsLogic against the INET rows of sysinfo. Most load it, change the
// account with Set, save through SaveAll, and then read the rows back with their own SQL, so a
// fault in the logic's loading cannot hide one in its saving. A save is also judged by the
// program's globals, which must follow a successful save and stay put after a failed one.
class InetSettings : public qvtest::SettingsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first. Only the path is changed here, not the open connection, so
        // a test can later point gDbPath at a missing folder and lose the site key while the rows
        // stay reachable.
        SettingsTest::SetUp();
        qv::g().gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb")); // the site key lies beside it
    }
    // Reads a value past the logic under test. A missing row and a row without a value both come
    // back as an empty string, so an empty result does not prove that the row exists.
    QString Inet(const char* name)
    {
        auto rs = qv::g().gConn->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='INET' AND paraname=?"),
                                       {QString::fromLatin1(name)});
        return rs.eof() || rs[0].isNothing() ? QString() : rs[0].toString();
    }
    // Changes a row behind the logic's back, as another workstation would. It is an UPDATE, so a
    // name without a row is passed over silently, and LastUpdated is left alone.
    void SetInet(const char* name, const QString& value)
    {
        qv::g().gConn->Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paratype='INET' AND paraname=?"),
                               {value, QString::fromLatin1(name)});
    }
    // Every INET row as stored, to compare what a save wrote.
    QStringList InetRows()
    {
        QStringList out;
        auto rs = qv::g().gConn->Query(
            QStringLiteral("SELECT paraname, paravalue, LastUpdated FROM sysinfo WHERE paratype='INET' ORDER BY id"));
        // LastUpdated is part of each entry, so a save that stamps a row shows up even if its
        // value stayed the same. The order by id keeps two lists comparable.
        for (; !rs.eof(); rs.MoveNext()) out << rs[0].toString() + u'=' + rs[1].toString() + u'@' + rs[2].toString();
        return out;
    }
};

// An account that differs from the delivered one. The blanks around the login id must be trimmed
// by the save, and the apostrophes in both passwords would break SQL that was put together without
// parameters.
InetAccount Sample()
{
    InetAccount a;
    a.loginId = QStringLiteral("  jade01 ");
    a.password = QStringLiteral("o'hara");
    a.timeout = QStringLiteral("120");
    a.encrypt = true;
    a.serviceUrl = QStringLiteral("https://booking.example.com:8443");
    a.ftpUser = QStringLiteral("jadeftp");
    a.ftpPassword = QStringLiteral("ftp'pass");
    return a;
}

} // namespace

TEST_F(InetSettings, TheDeliveredDatabaseHoldsTheServiceAndTheFtpAccount)
{
    InetSettingsLogic logic;
    ASSERT_TRUE(logic.Load());
    const InetAccount& a = logic.Account();
    EXPECT_TRUE(a.serviceUrl.isEmpty());
    EXPECT_EQ(a.ftpUser, QStringLiteral("shopftp"));
    EXPECT_EQ(a.ftpPassword, QStringLiteral("tr3w9qz"));
    EXPECT_EQ(InetSettingsLogic::FtpPassword(), QStringLiteral("tr3w9qz"));
    EXPECT_EQ(a.timeout, QStringLiteral("60"));
    EXPECT_FALSE(a.encrypt);
    // The delivered time-out is already one of the standard entries, so the list gets no extra
    // one.
    EXPECT_EQ(logic.TimeoutList(), InetSettingsLogic::TimeoutEntries());
}

TEST_F(InetSettings, TheRowsAreSavedInOneTransactionWithThePasswordsSealedAndReadBack)
{
    InetSettingsLogic logic;
    ASSERT_TRUE(logic.Load());
    logic.Set(Sample());
    ASSERT_EQ(logic.Check(), InetSettingsLogic::Box::None);
    SaveOutcome outcome;
    ASSERT_TRUE(SaveAll(outcome, logic));

    // Sample() gives the id with two leading blanks and one trailing blank; the row holds it
    // trimmed.
    EXPECT_EQ(Inet("LOGIN_ID"), QStringLiteral("jade01"));
    EXPECT_EQ(Inet("CONNECT_TIMEOUT"), QStringLiteral("120"));
    EXPECT_EQ(Inet("ENCRYPT_PASSWORD"), QStringLiteral("Y"));
    // Sample() sets nothing for this row, and N is what the save must leave in it.
    EXPECT_EQ(Inet("GET_INETMSG"), QStringLiteral("N"));
    EXPECT_EQ(Inet("SERVICE_URL"), QStringLiteral("https://booking.example.com:8443"));
    EXPECT_EQ(Inet("FTP_USER"), QStringLiteral("jadeftp"));
    // Neither password is in the database in clear, in whole or in part.
    for (const char* name : {"PASSWORD", "FTP_PASSWORD"}) {
        EXPECT_TRUE(qv::secrets::IsSealed(Inet(name))) << name;
        // Both fragments are looked for in both rows. They are the parts after the apostrophe, so
        // a password stored with its quote doubled or escaped would still be found.
        EXPECT_FALSE(Inet(name).contains(QStringLiteral("hara"))) << name;
        EXPECT_FALSE(Inet(name).contains(QStringLiteral("pass"))) << name;
    }
    // The program uses the new account at once.
    const auto& s = qv::g();
    EXPECT_EQ(s.gInetLoginId, QStringLiteral("jade01"));
    EXPECT_EQ(s.gInetConnectTimeout, 120);
    EXPECT_TRUE(s.gEncryptPassword);
    EXPECT_EQ(bas_common::GetInetPassword(), QStringLiteral("o'hara"));
    EXPECT_EQ(InetSettingsLogic::FtpPassword(), QStringLiteral("ftp'pass"));

    InetSettingsLogic again;
    ASSERT_TRUE(again.Load());
    const InetAccount& a = again.Account();
    EXPECT_EQ(a.loginId, QStringLiteral("jade01"));
    EXPECT_EQ(a.password, QStringLiteral("o'hara"));
    EXPECT_EQ(a.timeout, QStringLiteral("120"));
    EXPECT_TRUE(a.encrypt);
    EXPECT_EQ(a.serviceUrl, QStringLiteral("https://booking.example.com:8443"));
    EXPECT_EQ(a.ftpUser, QStringLiteral("jadeftp"));
    EXPECT_EQ(a.ftpPassword, QStringLiteral("ftp'pass"));

    // Loaded and saved untouched: nothing is written, the sealed passwords stay as they are.
    const QStringList before = InetRows();
    // This logic was loaded after the first save, so its picture of the rows is current and the
    // save meets no conflict.
    ASSERT_TRUE(SaveAll(outcome, again));
    EXPECT_EQ(InetRows(), before);
}

TEST_F(InetSettings, TheDeliveredFtpPasswordIsSealedAtTheFirstSave)
{
    InetSettingsLogic logic;
    ASSERT_TRUE(logic.Load());
    SaveOutcome outcome;
    // Set is not called, yet this save does write: the delivered FTP password is not sealed, and
    // sealing it needs no edit by the user.
    ASSERT_TRUE(SaveAll(outcome, logic));
    EXPECT_TRUE(qv::secrets::IsSealed(Inet("FTP_PASSWORD")));
    EXPECT_EQ(InetSettingsLogic::FtpPassword(), QStringLiteral("tr3w9qz"));
    EXPECT_EQ(Inet("LOGIN_ID"), QString()); // nothing else was touched
    // The delivered rows carry no LastUpdated, so the count of stamped rows is the count of rows
    // written: one, the FTP password.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM sysinfo WHERE paratype='INET' AND LastUpdated IS NOT NULL")).toInt(), 1);
}

TEST_F(InetSettings, ATimeOutOffTheListIsShownAndWrittenBack)
{
    struct Case {
        const char* stored;
        const char* shown;
        bool listed; // one of the five lengths, or the default
    };
    // 90 is usable though off the list, so it is kept and offered as a sixth entry. An empty
    // value, text, 0 and 40000 are not usable and fall back to 60, which is on the list, so those
    // lists stay at five.
    const Case cases[] = {{"90", "90", false}, {"150", "150", true}, {"", "60", true}, {"abc", "60", true}, {"0", "60", true},
                          {"40000", "60", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetInet("CONNECT_TIMEOUT", QString::fromLatin1(c.stored));
        InetSettingsLogic logic;
        ASSERT_TRUE(logic.Load());
        EXPECT_EQ(logic.Account().timeout, QString::fromLatin1(c.shown));
        const QStringList list = logic.TimeoutList();
        EXPECT_EQ(list.size(), c.listed ? 5 : 6);
        EXPECT_TRUE(list.contains(QString::fromLatin1(c.shown)));
        InetAccount a = logic.Account();
        // The login id is changed so that the account counts as edited. The save then also writes
        // the time-out as shown: a stored "abc" becomes "60" in the row and 60 in the global.
        a.loginId = QStringLiteral("jade");
        logic.Set(a);
        SaveOutcome outcome;
        ASSERT_TRUE(SaveAll(outcome, logic));
        EXPECT_EQ(Inet("CONNECT_TIMEOUT"), QString::fromLatin1(c.shown));
        EXPECT_EQ(qv::g().gInetConnectTimeout, QString::fromLatin1(c.shown).toInt());
        // Clears the id again, so that setting it to the same name is a real change in the next
        // case too.
        SetInet("LOGIN_ID", QString());
    }
}

TEST_F(InetSettings, AnAccountChangedAfterTheRowsCouldNotBeReadIsNotReportedAsSaved)
{
    // A table of the settings' name in the connection's own schema hides the rows while they load.
    Exec("CREATE TEMP TABLE sysinfo (id INTEGER)");
    InetSettingsLogic logic;
    EXPECT_FALSE(logic.Load());
    Exec("DROP TABLE temp.sysinfo");
    // Gives the program a known account, so that a save putting the account that failed to load in
    // its place would be noticed.
    qv::g().gInetLoginId = QStringLiteral("jade01");
    const QString login = qv::g().gInetLoginId;
    SaveOutcome outcome;
    EXPECT_TRUE(SaveAll(outcome, logic)); // untouched: the program keeps its account
    EXPECT_EQ(qv::g().gInetLoginId, login);
    logic.Set(Sample());
    const QStringList before = InetRows();
    // Once the account is edited, the save has to fail, since the logic has no loaded rows to
    // compare with. Neither the rows nor the program's login id may move.
    EXPECT_FALSE(SaveAll(outcome, logic));
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(InetRows(), before);
    EXPECT_EQ(qv::g().gInetLoginId, login);
}

TEST_F(InetSettings, ARowChangedElsewhereSinceLoadingRollsEveryRowBack)
{
    InetSettingsLogic logic;
    ASSERT_TRUE(logic.Load());
    logic.Set(Sample());
    SetInet("FTP_USER", QStringLiteral("changed elsewhere"));
    // Taken after the foreign change, so equality later means both that the other workstation's
    // FTP user survived and that none of Sample()'s values stayed behind.
    const QStringList before = InetRows();
    SaveOutcome outcome;
    EXPECT_FALSE(SaveAll(outcome, logic));
    EXPECT_TRUE(outcome.conflict);
    EXPECT_EQ(InetRows(), before);
    // The program's account must not run ahead of the database: after the rollback the login id is
    // still the empty one.
    EXPECT_TRUE(qv::g().gInetLoginId.isEmpty());
}

TEST_F(InetSettings, APasswordThatCannotBeSealedIsNeverStoredInClear)
{
    // No site key can be made where the database supposedly lies.
    qv::g().gDbPath = dir.filePath(QStringLiteral("missing/folder/Quorvane134.mdb"));
    InetSettingsLogic logic;
    // Loading works without a key, because the delivered rows hold nothing sealed. The key is
    // first needed when the new passwords are saved.
    ASSERT_TRUE(logic.Load());
    InetAccount a = Sample();
    logic.Set(a);
    const QStringList before = InetRows();
    SaveOutcome outcome;
    EXPECT_FALSE(SaveAll(outcome, logic));
    EXPECT_TRUE(outcome.failed);
    // The whole account is refused, not just the passwords: login id, time-out and address are
    // unchanged as well.
    EXPECT_EQ(InetRows(), before);
    EXPECT_FALSE(InetRows().join(u' ').contains(QStringLiteral("o'hara")));
}

TEST_F(InetSettings, HostileLoginIdsAndAddressesAreRefusedWithAMessage)
{
    using Box = InetSettingsLogic::Box;
    struct Case {
        QString loginId;
        const char* serviceUrl;
        Box expected;
        // The number of the language text expected in the message box; 0 means that no message may
        // appear.
        long text;
    };
    const Case cases[] = {
        {QStringLiteral("jade01"), "https://booking.example.com", Box::None, 0},
        // The addresses carry the passwords: plain http only to this computer.
        {QStringLiteral("jade01"), "http://127.0.0.1:8080/", Box::None, 0},
        {QStringLiteral("jade01"), "http://localhost:8080", Box::None, 0},
        {QStringLiteral("jade01"), "http://10.0.0.5:8080/", Box::ServiceUrl, 47502},
        {QStringLiteral("jade01"), "http://booking.example.com", Box::ServiceUrl, 47502},
        {QString(), "", Box::None, 0}, // an empty account is allowed: nothing is sent then
        {QStringLiteral("a/b"), "", Box::LoginId, 47500},
        {QStringLiteral("a\\b"), "", Box::LoginId, 47500},
        {QStringLiteral(".."), "", Box::LoginId, 47500},
        {QStringLiteral("x..y"), "", Box::LoginId, 47500},
        {QStringLiteral("ja\nde"), "", Box::LoginId, 47500},
        {QStringLiteral("ja") + QChar(0x7f) + QStringLiteral("de"), "", Box::LoginId, 47500},
        {QStringLiteral("jade"), "ftp://booking.example.com", Box::ServiceUrl, 47502},
        {QStringLiteral("jade"), "https://user:pw@booking.example.com", Box::ServiceUrl, 47502},
        {QStringLiteral("jade"), "https://booking.example.com/crm", Box::ServiceUrl, 47502},
        {QStringLiteral("jade"), "https://booking.example.com?x=1", Box::ServiceUrl, 47502},
        {QStringLiteral("jade"), "javascript:alert(1)", Box::ServiceUrl, 47502},
        {QStringLiteral("jade"), "booking.example.com", Box::ServiceUrl, 47502},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginId.toStdString() + " " + c.serviceUrl);
        // Messages pile up in this list, so it is emptied for each case to make the count below
        // hold.
        user.shown.clear();
        InetSettingsLogic logic;
        ASSERT_TRUE(logic.Load());
        InetAccount a;
        a.loginId = c.loginId;
        // A valid time-out leaves the login id and the address as the only things Check can object
        // to.
        a.timeout = QStringLiteral("60");
        a.serviceUrl = QString::fromLatin1(c.serviceUrl);
        logic.Set(a);
        EXPECT_EQ(logic.Check(), c.expected);
        if (c.text) {
            ASSERT_EQ(user.shown.size(), 1u);
            EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(c.text));
        } else {
            EXPECT_TRUE(user.shown.empty());
        }
    }
}

TEST_F(InetSettings, TheServiceAddressKeepsOnlySchemeHostAndPort)
{
    // An accepted address comes back trimmed, in lower case and without its final slash; a refused
    // one comes back empty. Plain http passes for localhost, [::1] and 127.x.x.x addresses such as
    // 127.20.0.9. The host is judged as a whole, so localhost.example.com and
    // 127.0.0.1.example.com are refused despite how they begin.
    const std::pair<const char*, const char*> cases[] = {
        {"https://booking.example.com", "https://booking.example.com"},
        {" HTTPS://Booking.Example.com:8443/ ", "https://booking.example.com:8443"},
        {"http://127.0.0.1:5000", "http://127.0.0.1:5000"},
        {"http://127.20.0.9", "http://127.20.0.9"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"HTTP://LocalHost:81", "http://localhost:81"},
        {"http://booking.example.com", ""},
        {"http://192.168.1.20:8080", ""},
        {"http://localhost.example.com", ""},
        {"http://127.0.0.1.example.com", ""},
        {"", ""},
        {"https://", ""},
        {"file:///etc/passwd", ""},
        {"https://booking.example.com#top", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(qv::inet::ServiceBase(QString::fromLatin1(in)).toString(), QString::fromLatin1(out)) << in;
}

TEST_F(InetSettings, AnUntouchedTabWithoutASiteKeyLeavesTheDeliveredFtpPasswordAsItWas)
{
    qv::g().gDbPath = dir.filePath(QStringLiteral("missing/folder/Quorvane134.mdb"));
    InetSettingsLogic logic;
    ASSERT_TRUE(logic.Load());
    const QStringList before = InetRows();
    SaveOutcome outcome;
    // The FTP password cannot be sealed without a key, but as the user changed nothing this counts
    // as success and not as a failed save. Otherwise such a workstation could not save the dialog
    // at all.
    EXPECT_TRUE(SaveAll(outcome, logic));
    EXPECT_EQ(InetRows(), before);
}

TEST_F(InetSettings, AnUntouchedTabOnAWorkstationWithoutTheSiteKeyKeepsTheSealedPasswords)
{
    InetSettingsLogic logic;
    ASSERT_TRUE(logic.Load());
    logic.Set(Sample());
    SaveOutcome outcome;
    ASSERT_TRUE(SaveAll(outcome, logic));
    const QStringList before = InetRows();

    // The counterpart with the key in reach: the same sealed rows load without either flag, so the
    // flags below come from the missing key alone.
    InetSettingsLogic keyed;
    ASSERT_TRUE(keyed.Load());
    EXPECT_FALSE(keyed.Account().passwordUnreadable);
    EXPECT_FALSE(keyed.Account().ftpPasswordUnreadable);

    // This workstation cannot read the site key, so the passwords show empty, and the tab
    // says they cannot be read here.
    qv::g().gDbPath = dir.filePath(QStringLiteral("missing/folder/Quorvane134.mdb"));
    InetSettingsLogic keyless;
    ASSERT_TRUE(keyless.Load());
    EXPECT_TRUE(keyless.Account().password.isEmpty());
    EXPECT_TRUE(keyless.Account().passwordUnreadable);
    EXPECT_TRUE(keyless.Account().ftpPasswordUnreadable);
    // The empty password shown here must not be taken for one the user cleared. If it were, saving
    // the dialog on this workstation would wipe the sealed passwords for the whole site.
    ASSERT_TRUE(SaveAll(outcome, keyless));
    EXPECT_EQ(InetRows(), before);
}
