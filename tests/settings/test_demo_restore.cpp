// The demo restaurant backed up in the middle of its dinner service, while another workstation
// writes, and restored after a disk failure onto a new machine: a fresh folder and settings of
// its own. Every documented login works there at once and the card numbers typed during
// service read back.
#include "DemoData.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/DbMaintenance.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/Secrets.h"
#include "menu/CommonRoutines.h"
#include "rules/Bookings.h"
#include "settings/BackupLogic.h"
#include "staff/StaffHooks.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using namespace qvtest;
using namespace qv::datamaint;

namespace {

class DemoRestore : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases(); // language and system databases
        // An employee of one login group is never asked to choose; one of several takes the first.
        staff::hooks().PickLoginGroup.Install([](const auto& groups) { return groups.empty() ? 0L : groups.front().first; });
    }
    void TearDown() override
    {
        staff::hooks() = staff::StaffHooks();
        QvTest::TearDown();
    }
    // Makes the file at `path` the program's main database, as the workstation `name`.
    static void RunOn(const QString& path, const QString& name)
    {
        auto& s = qv::g();
        s.gConn.reset();
        s.gDbPath = path;
        s.gDbFolder = QFileInfo(path).absolutePath() + u'/';
        s.gConn = qv::OpenDatabase(path, qv::OpenMode::Existing);
        s.gWorkstationName = name;
        s.gCurrentSiteId = 1;
        s.gRepGroupId = 99;
    }
    qv::Value One(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p)[0]; }
};

TEST_F(DemoRestore, EveryLoginWorksAndTheCardsReadBackOnANewMachine)
{
    // The restaurant at the height of dinner, on a small year.
    qvdbgen::Options o;
    o.seed = 11;
    o.today = QDate(2026, 3, 14);
    o.now = QTime(19, 30);
    o.days = 6;
    o.scale = 0.03;
    o.cheapHashes = true;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("site")));
    const QString site = dir.path() + QStringLiteral("/site/Quorvane134.mdb");
    QString error;
    ASSERT_TRUE(qvdbgen::WriteDatabase(site, DbSourceDir(), true, false, o, &error)) << error.toStdString();
    RunOn(site, QStringLiteral("FRONT1"));
    auto& s = qv::g();

    // During service: a manager at this workstation and a cashier at the bar are logged in, the
    // bar's register is held by the cashier's session, and card numbers are typed in.
    user.ScriptLogin(QStringLiteral("2001"), QStringLiteral("2468"));
    ASSERT_TRUE(CommonRoutines::GetLogin(false));
    s.gWorkstationName = QStringLiteral("BAR");
    user.ScriptLogin(QStringLiteral("3001"), QStringLiteral("3579"));
    ASSERT_TRUE(CommonRoutines::GetLogin(false));
    const long barSession = s.gSessionId;
    s.gConn->Execute(QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=? WHERE CashRegisterId=(SELECT "
                                    "MIN(CashRegisterId) FROM P_CashRegister)"),
                     {barSession});
    s.gWorkstationName = QStringLiteral("FRONT1");
    struct Card {
        QString table, key;
        qv::Value id;
        QString number;
    };
    std::vector<Card> cards = {
        {QStringLiteral("P_Customer"), QStringLiteral("cust_id"), One(QStringLiteral("SELECT MIN(cust_id) FROM P_Customer")),
         QStringLiteral("4111111111111111")},
        {QStringLiteral("P_Reservation"), QStringLiteral("booking_id"),
         One(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation")), QStringLiteral("5500000000000004")},
    };
    for (const Card& c : cards) {
        ASSERT_FALSE(c.id.isNull()) << c.table.toStdString();
        s.gConn->Execute(QStringLiteral("UPDATE %1 SET CCNumber=? WHERE %2=?").arg(c.table, c.key),
                         {qv::rules::SealCardNumber(c.number), c.id});
    }

    // The backup, while another workstation goes on writing.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("backups")));
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread other([&] {
        auto conn = qv::OpenDatabase(site, qv::OpenMode::Existing);
        while (!stop) {
            try {
                conn->Execute(QStringLiteral("INSERT INTO P_WaitingList (Covers) VALUES (2)"));
                ++written;
            } catch (const qv::DbError&) {}
        }
    });
    const BackupStep made = BkupNameLogic(dir.path() + QStringLiteral("/backups")).Proceed(QStringLiteral("service"));
    stop = true;
    other.join();
    ASSERT_EQ(made, BackupStep::Made);
    EXPECT_GT(written.load(), 0);
    const QString set = dir.path() + QStringLiteral("/backups/service/Quorvane134.mdb");

    // The new machine: an empty folder but for a new main database, and settings of its own.
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    qv::registry::SetRootForTests(settings.path());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("machine")));
    const QString fresh = dir.path() + QStringLiteral("/machine/Quorvane134.mdb");
    qv::schema::BuildMainDatabase(*qv::OpenDatabase(fresh, qv::OpenMode::Create), DbSourceDir());
    CommonRoutines::RestoreLoginState(CommonRoutines::LoginState());
    RunOn(fresh, QStringLiteral("NEWPC"));
    s.gIsSuperUser = true;
    s.gLoginEmployeeId = 1;
    RestoreLogic logic;
    ASSERT_TRUE(logic.CheckSource(set));
    EXPECT_THROW(logic.Restore(set), ProgramEnded); // the program would start again on it
    ASSERT_TRUE(qv::CheckDatabase(fresh, QStringLiteral("R1.3.4")).ok);

    // The start on the restored file: nobody is logged in there.
    CommonRoutines::RestoreLoginState(CommonRoutines::LoginState());
    RunOn(fresh, QStringLiteral("NEWPC"));
    EXPECT_FALSE(qv::OtherSessionActive());
    std::vector<std::pair<QString, QString>> logins{{QStringLiteral("1"), QStringLiteral("1234")}};
    for (const auto& l : qvdbgen::kDemoLogins)
        logins.emplace_back(QString::fromLatin1(l.loginId), QString::fromLatin1(l.password));
    for (const auto& [id, password] : logins) {
        SCOPED_TRACE(id.toStdString());
        user.shown.clear();
        user.ScriptLogin(id, password);
        EXPECT_TRUE(CommonRoutines::GetLogin(false));
        EXPECT_TRUE(user.shown.empty()) << (user.shown.empty() ? std::string() : user.shown[0].message.toStdString());
        EXPECT_TRUE(CommonRoutines::Logoff(0));
    }
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_CashRegister WHERE CurrentSessionId=?"), {barSession}).toInt(), 0);
    for (const Card& c : cards)
        EXPECT_EQ(
            qv::rules::ReadCardNumber(One(QStringLiteral("SELECT CCNumber FROM %1 WHERE %2=?").arg(c.table, c.key), {c.id})),
            c.number)
            << c.table.toStdString();
}

} // namespace
