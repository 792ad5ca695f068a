// The migration of an older main database into a current one: refusals, what is carried over
// and what stays, and a failure that leaves the current file as it was.
#include "core/AppState.h"
#include "core/Schema.h"
#include "core/Secrets.h"
#include "core/modDBRtn.h"
#include "staff/Password.h"
#include "support/TestSupport.h"
#include "utilities/ConvLogic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace qvtest;
using namespace qv::utilities;

namespace {

class ConvTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        staff::UseMinimalPasswordHashLimits();
        oldPath = Make(QStringLiteral("old.mdb"), QStringLiteral("R1.2.0"), QStringLiteral("oldpw"));
        newPath = Make(QStringLiteral("Quorvane134.mdb"), QStringLiteral("R1.3.4"), QStringLiteral("newpw"));
        auto o = Open(oldPath);
        o->ExecuteScript(QStringLiteral(
            "INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName, IsSystem) VALUES (910, 'E1', 'Old cook', 0), "
            "(911, 'SYS', 'Old system', -1);"
            "INSERT INTO P_Customer (cust_id, cust_name, cust_lastname, city) VALUES (5, 'Ada', '', 'Kowloon');"
            "INSERT INTO P_Printer (PrinterName) VALUES ('old printer');"
            "INSERT INTO P_Venue (VenueName, rec_status) VALUES ('Old hall', 'A');"
            "INSERT INTO P_Check (id, CheckSerial, CheckStatus, CheckDate) VALUES (4, '0004', 'C', '2026-03-04 00:00:00');"
            "INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemType, Quantity, Price, OrderItemStatus) VALUES "
            "(40, 4, 9, 'F', 0.5, 4.5, 'S');"));
        auto n = Open(newPath);
        n->ExecuteScript(QStringLiteral(
            "INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName, IsSystem) VALUES (920, 'SYS2', 'New system', -1), "
            "(921, 'E9', 'New temp', 0);"
            "INSERT INTO P_Printer (PrinterName) VALUES ('new printer');"
            "INSERT INTO P_Customer (cust_id, cust_name) VALUES (77, 'Placeholder');"));
    }
    void TearDown() override
    {
        staff::UseInteractivePasswordHashLimits();
        QvTest::TearDown();
    }
    std::unique_ptr<qv::IConnection> Open(const QString& path) { return qv::OpenDatabase(path, qv::OpenMode::Existing); }
    // A main database of the version given, with a super user "1" of the password given, and a
    // former owner "3" of the same password whose login is locked.
    QString Make(const QString& name, const QString& version, const QString& password)
    {
        const QString path = dir.path() + u'/' + name;
        auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
        qv::schema::BuildMainDatabase(*c, DbSourceDir());
        c->Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paraname='DB_VERSION' AND paratype='VER'"), {version});
        c->Execute(QStringLiteral("INSERT INTO P_LoginGroup (id, LoginGroupName, isSuperUser) VALUES (900, 'Owners', -1), "
                                  "(901, 'Staff', 0)"));
        c->Execute(
            QStringLiteral("INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName, LoginId, LoginPassword, LoginGroupID2, "
                           "IsSystem, isLocked) VALUES (900, 'BOSS', 'Owner', '1', ?, 900, 0, 0), "
                           "(901, 'W', 'Waiter', '2', ?, 901, 0, 0), (902, 'EX', 'Former owner', '3', ?, 900, 0, -1)"),
            {staff::HashPassword(password), staff::HashPassword(password), staff::HashPassword(password)});
        return path;
    }
    // Answers the two login questions in turn.
    std::function<bool(bool, Credentials&)> Logins(std::vector<Credentials> answers)
    {
        return [answers, i = size_t(0)](bool, Credentials& c) mutable {
            if (i >= answers.size()) return false;
            c = answers[i++];
            return true;
        };
    }
    qint64 Count(const QString& path, const char* sql) { return Open(path)->Query(QString::fromUtf8(sql))[0].toInt(); }
    QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    const Credentials oldLogin{QStringLiteral("1"), QStringLiteral("oldpw")};
    const Credentials newLogin{QStringLiteral("1"), QStringLiteral("newpw")};
    QString oldPath, newPath;
};

TEST_F(ConvTest, AnOlderFileIsCarriedOverAndWhatTheCurrentFileKeepsStays)
{
    int told = 0;
    const auto r = ConvLogic::Migrate(oldPath, newPath, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin}), [&] { ++told; });
    ASSERT_EQ(r.outcome, ConvOutcome::Migrated) << r.detail.toStdString();
    EXPECT_EQ(told, 1);
    EXPECT_GT(r.tables, 10);
    // The old file's employees replace the new file's, its system employees stay out; the new
    // file's system employees stay.
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_Employee WHERE EmployeeId IN (910, 920)"), 2);
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_Employee WHERE EmployeeId IN (911, 921)"), 0);
    // Logins and printers are the current file's.
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_Printer WHERE PrinterName='new printer'"), 1);
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_Printer WHERE PrinterName='old printer'"), 0);
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_LoginGroup WHERE id=900"), 1);
    // Customers are the old file's; an empty text arrives as Null.
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_Customer WHERE cust_id=77"), 0);
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_Customer WHERE cust_id=5 AND cust_lastname IS NULL AND city='Kowloon'"), 1);
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM sysinfo WHERE paraname='DB_VERSION' AND paravalue='R1.3.4'"), 1);
    // The checks come with the day sums their lines make, each line counted as its check counts it.
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM S_DailyItemSales WHERE ItemId=9 AND Quantity=0.5 AND Amount=2.2"), 1);
    EXPECT_FALSE(QFileInfo::exists(newPath + QStringLiteral(".migrating")));
    // The old file is only read.
    EXPECT_EQ(Count(oldPath, "SELECT COUNT(*) FROM P_Printer WHERE PrinterName='old printer'"), 1);
}

// Keys the older file handed out are not handed out again: a customer deleted there (its key
// still on a print-out or at another site) gives its key to no new customer, while a sequence
// the current file had further on keeps its place.
TEST_F(ConvTest, KeysGoOnFromWhereEitherFileLeftThem)
{
    Open(oldPath)->ExecuteScript(
        QStringLiteral("INSERT INTO S_KeySequence (TableName, ColumnName, NextKey) VALUES ('P_Customer', 'cust_id', 40), "
                       "('P_Employee', 'EmployeeId', 950);"));
    Open(newPath)->ExecuteScript(
        QStringLiteral("INSERT INTO S_KeySequence (TableName, ColumnName, NextKey) VALUES ('P_Employee', 'EmployeeId', 1000);"));
    const auto r = ConvLogic::Migrate(oldPath, newPath, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin}), {});
    ASSERT_EQ(r.outcome, ConvOutcome::Migrated) << r.detail.toStdString();
    auto migrated = Open(newPath);
    struct Case {
        const char* table;
        const char* column;
        long next;
    };
    for (const Case& c : {Case{"P_Customer", "cust_id", 40}, Case{"P_Employee", "EmployeeId", 1000}})
        EXPECT_EQ(modDBRtn::GetPk(QString::fromLatin1(c.table), QString::fromLatin1(c.column), migrated.get()), c.next)
            << c.table;
}

TEST_F(ConvTest, TheRightsVocabularyStaysTheCurrentReleases)
{
    // An older release knew fewer functions; a right to one added since must still be found.
    Open(oldPath)->Execute(QStringLiteral("DELETE FROM P_FunctionCode WHERE FunctionCode='CURCLKIN'"));
    const qint64 functions = Count(newPath, "SELECT COUNT(*) FROM P_FunctionCode");
    const auto r = ConvLogic::Migrate(oldPath, newPath, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin}));
    ASSERT_EQ(r.outcome, ConvOutcome::Migrated) << r.detail.toStdString();
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_FunctionCode"), functions);
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_FunctionCode WHERE FunctionCode='CURCLKIN'"), 1);
}

TEST_F(ConvTest, TheSiteKeyGoesWithTheSecretsToACurrentFileInAnotherFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("current")));
    const QByteArray oldKey(32, 'k');
    const auto writeKey = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    writeKey(qv::secrets::SiteKeyPathOf(oldPath), oldKey);
    // A card number of the old file, sealed with its key.
    const QString card = QStringLiteral("4111111111111111");
    Open(oldPath)->Execute(QStringLiteral("UPDATE P_Customer SET city=? WHERE cust_id=5"), {qv::secrets::SealWith(card, oldKey)});
    struct Case {
        const char* what;
        QByteArray keyThere; // the current folder's key before the migration; empty: none
        QByteArray keyAfter;
    };
    const Case cases[] = {
        {"no key there yet: the old one comes along", QByteArray(), oldKey},
        {"a key of its own there stays, and the secrets are sealed again with it", QByteArray(32, 'n'), QByteArray(32, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString current =
            Make(QStringLiteral("current/Quorvane134.mdb"), QStringLiteral("R1.3.4"), QStringLiteral("newpw"));
        const QString key = qv::secrets::SiteKeyPathOf(current);
        QFile::remove(key);
        if (!c.keyThere.isEmpty()) writeKey(key, c.keyThere);
        const auto r = ConvLogic::Migrate(oldPath, current, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin}));
        ASSERT_EQ(r.outcome, ConvOutcome::Migrated) << r.detail.toStdString();
        EXPECT_EQ(Bytes(key), c.keyAfter);
        // The card number opens with the key beside the current file.
        const QString stored = Open(current)->Query(QStringLiteral("SELECT city FROM P_Customer WHERE cust_id=5"))[0].toString();
        EXPECT_TRUE(qv::secrets::IsSealed(stored));
        EXPECT_EQ(qv::secrets::OpenWith(stored, c.keyAfter).value_or(QString()), card);
        EXPECT_EQ(QFile::permissions(key) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QFile::remove(current);
    }
    // In the same folder the two files share their key already.
    const auto r = ConvLogic::Migrate(oldPath, newPath, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin}));
    ASSERT_EQ(r.outcome, ConvOutcome::Migrated) << r.detail.toStdString();
    EXPECT_EQ(Bytes(qv::secrets::SiteKeyPathOf(newPath)), oldKey);
}

TEST_F(ConvTest, RefusalsWriteNothing)
{
    const QByteArray before = Bytes(newPath);
    struct Case {
        QString oldFile, newFile;
        std::vector<Credentials> logins;
        ConvOutcome outcome;
        bool toldToWait; // both logins were accepted, so the copy was announced
    };
    const QString text = dir.path() + QStringLiteral("/notes.mdb");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    const Credentials waiter{QStringLiteral("2"), QStringLiteral("oldpw")};
    const Credentials lockedOwner{QStringLiteral("3"), QStringLiteral("oldpw")};
    const Case cases[] = {
        {QStringLiteral("  "), newPath, {}, ConvOutcome::MissingNames, false},
        {oldPath, QString(), {}, ConvOutcome::MissingNames, false},
        {text, newPath, {oldLogin, newLogin}, ConvOutcome::CannotOpen, false},
        {dir.path() + QStringLiteral("/none.mdb"), newPath, {oldLogin, newLogin}, ConvOutcome::CannotOpen, false},
        {oldPath, newPath, {}, ConvOutcome::NoLogin, false},
        {oldPath, newPath, {{QStringLiteral("1"), QString()}}, ConvOutcome::NoLogin, false},
        {oldPath, newPath, {{QStringLiteral("1"), QStringLiteral("newpw")}, newLogin}, ConvOutcome::WrongLogin, false},
        {oldPath, newPath, {waiter, newLogin}, ConvOutcome::WrongLogin, false},      // not a super user
        {oldPath, newPath, {lockedOwner, newLogin}, ConvOutcome::WrongLogin, false}, // a locked login
        {oldPath, newPath, {oldLogin, oldLogin}, ConvOutcome::WrongLogin, false},
        {newPath, newPath, {newLogin, newLogin}, ConvOutcome::OldIsCurrent, true},
        {oldPath, oldPath, {oldLogin, oldLogin}, ConvOutcome::NewNotCurrent, true},
    };
    for (const Case& c : cases) {
        int told = 0;
        const auto r = ConvLogic::Migrate(c.oldFile, c.newFile, QStringLiteral("R1.3.4"), Logins(c.logins), [&] { ++told; });
        EXPECT_EQ(r.outcome, c.outcome) << c.oldFile.toStdString() << " -> " << c.newFile.toStdString();
        EXPECT_EQ(told, c.toldToWait ? 1 : 0) << c.oldFile.toStdString() << " -> " << c.newFile.toStdString();
    }
    EXPECT_EQ(Bytes(newPath), before);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/none.mdb")));
    // An old file without its version row is not taken for an older one.
    Open(oldPath)->Execute(QStringLiteral("DELETE FROM sysinfo WHERE paraname='DB_VERSION'"));
    EXPECT_EQ(ConvLogic::Migrate(oldPath, newPath, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin})).outcome,
              ConvOutcome::OldIsCurrent);
}

TEST_F(ConvTest, AFailureHalfwayLeavesTheCurrentFileAsItWas)
{
    // A table of the current file refuses the old rows: the whole copy rolls back.
    Open(newPath)->Execute(
        QStringLiteral("CREATE TRIGGER refuse_venue BEFORE INSERT ON P_Venue BEGIN SELECT RAISE(ABORT, 'full'); END"));
    const QByteArray before = Bytes(newPath);
    const auto r = ConvLogic::Migrate(oldPath, newPath, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin}));
    EXPECT_EQ(r.outcome, ConvOutcome::Failed);
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_EQ(Bytes(newPath), before);
    EXPECT_EQ(Count(newPath, "SELECT COUNT(*) FROM P_Employee WHERE EmployeeId=921"), 1);
    EXPECT_FALSE(QFileInfo::exists(newPath + QStringLiteral(".migrating")));
}

// The old file with a journal beside it that holds a change cut off halfway (its program
// stopped mid-write): copies of the pair, taken while the change was under way.
class ConvRecoveryTest : public ConvTest {
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        auto w = Open(oldPath);
        w->Execute(QStringLiteral("CREATE TABLE filler (x TEXT)"));
        w->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                                  "INSERT INTO filler SELECT hex(zeroblob(250)) FROM n"));
        // A small cache makes the change spill into the file before its end.
        w->Execute(QStringLiteral("PRAGMA cache_size=2"));
        w->Execute(QStringLiteral("BEGIN"));
        w->Execute(QStringLiteral("UPDATE filler SET x=replace(x, '0', 'b')"));
        ASSERT_TRUE(QFileInfo::exists(oldPath + QStringLiteral("-journal")));
        hot = Bytes(oldPath);
        hotJournal = Bytes(oldPath + QStringLiteral("-journal"));
        w->Execute(QStringLiteral("ROLLBACK"));
        ASSERT_FALSE(hotJournal.isEmpty());
    }
    // Puts the cut-off pair in the old file's place.
    void LeaveHalfway()
    {
        for (const auto& [path, bytes] : {std::pair{oldPath, hot}, std::pair{oldPath + QStringLiteral("-journal"), hotJournal}}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
    }
    void ExpectLeftAsItWas()
    {
        EXPECT_TRUE(Bytes(oldPath) == hot) << "the old file was changed";
        EXPECT_TRUE(Bytes(oldPath + QStringLiteral("-journal")) == hotJournal) << "its journal was changed";
    }
    QByteArray hot, hotJournal;
};

// A migration only reads the old file: a change it finds cut off halfway is not rolled back
// into the file (which would change it), and the file is refused with the reason.
TEST_F(ConvRecoveryTest, AnOldFileLeftHalfwayIsRefusedWithTheReasonAndLeftAsItIs)
{
    LeaveHalfway();
    EXPECT_FALSE(ConvLogic::CheckLogin(oldPath, oldLogin));
    ExpectLeftAsItWas();
    const QByteArray before = Bytes(newPath);
    const auto r = ConvLogic::Migrate(oldPath, newPath, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin}));
    EXPECT_EQ(r.outcome, ConvOutcome::NeedsRecovery);
    ExpectLeftAsItWas();
    EXPECT_EQ(Bytes(newPath), before);
}

// The same when the old file is left so while the migration runs: the copy reads it as it is.
TEST_F(ConvRecoveryTest, AnOldFileLeftHalfwayDuringTheCopyIsOnlyRead)
{
    const QByteArray before = Bytes(newPath);
    bool left = false;
    const auto r =
        ConvLogic::Migrate(oldPath, newPath, QStringLiteral("R1.3.4"), Logins({oldLogin, newLogin}), {}, [&](int, int) {
            if (!left) LeaveHalfway();
            left = true;
            return true;
        });
    ASSERT_TRUE(left);
    EXPECT_EQ(r.outcome, ConvOutcome::NeedsRecovery) << r.detail.toStdString();
    ExpectLeftAsItWas();
    EXPECT_EQ(Bytes(newPath), before);
    EXPECT_FALSE(QFileInfo::exists(newPath + QStringLiteral(".migrating")));
}

TEST_F(ConvTest, OnlyTheProgramsDataTablesAreCarried)
{
    for (const char* t : {"P_Customer", "p_check", "P_Employee"}) EXPECT_TRUE(ConvLogic::Carried(QString::fromLatin1(t))) << t;
    for (const char* t :
         {"P_LoginGroup", "P_Printer", "p_printer", "P_FunctionCode", "sysinfo", "S_KeySequence", "P_X; DROP TABLE y", "PX"})
        EXPECT_FALSE(ConvLogic::Carried(QString::fromLatin1(t))) << t;
}

} // namespace
