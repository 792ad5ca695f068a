// Members and non-members imported from CSV files: checked whole before one transaction.
#include "ShownText.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "settings/DataImportLogic.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace qvtest;
using qv::datamaint::DataImportLogic;

namespace {

// Fixture for the import tests. A test writes a CSV file with File, often from Member lines,
// passes it to Load and then to Proceed of a DataImportLogic, and reads the result back through
// gConn and the messages collected in user.shown. The tests build the logic with 0 for P_Customer
// and with 1 for P_NonMbrCustomer.
class DataImportTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        QDir().mkpath(qv::g().gDataPath); // where the site key that seals card numbers is made
        qv::g().gLoginEmployeeId = 5;
        // The card type of a member line is a name. This row lets "visa" resolve to id 41, while
        // "Diners" has no row added here and counts as a fault.
        Exec("INSERT INTO P_PaymentMethod (id, PaymentMethod) VALUES (41, 'Visa')");
    }
    void TearDown() override
    {
        // Messages are printed for a failed test only, and before the base class takes its state
        // down. The carriage return becomes a space, since a terminal would otherwise overwrite
        // the start of the line.
        if (HasFailure())
            for (const auto& m : user.shown)
                std::fprintf(stderr, "shown: %s\n", qPrintable(QString(m.message).replace(u'\r', u' ')));
        QvTest::TearDown();
    }
    void Exec(const char* sql) { qv::g().gConn->ExecuteScript(QString::fromUtf8(sql)); }
    qv::Recordset Rows(const char* sql) { return qv::g().gConn->Query(QString::fromUtf8(sql)); }
    // The table name goes into the SQL as it stands, so pass fixed names only.
    long long Count(const char* table)
    {
        return qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table))[0].toInt();
    }
    // The counter gives each call a file of its own, import1.csv, import2.csv and so on. The QFile
    // closes on return, so the content is written out before a test loads the path.
    QString File(const QByteArray& content)
    {
        const QString path = dir.path() + QStringLiteral("/import%1.csv").arg(++files_);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // A member line: number, first name, last name, then the given columns from 3 on.
    static QByteArray Member(const char* no, const char* first, std::map<int, const char*> more = {})
    {
        // Indexes run from 0 to 34, and a key beyond that would write out of range. Values are
        // joined without quoting, so one that holds a comma must bring its own quotes, as "Chan,
        // Jr" does.
        QList<QByteArray> cols(35);
        cols[0] = no;
        cols[1] = first;
        for (const auto& [c, v] : more) cols[c] = v;
        return cols.join(',') + "\r\n";
    }
    bool Shown(long text) const { return qvtest::ShownText(user.shown, text); }
    int files_ = 0;
};

TEST_F(DataImportTest, MembersAreInsertedWithTheirValuesConverted)
{
    DataImportLogic logic(0);
    // The byte order mark in front must not become part of the first number, or the comparison
    // with M1 below would fail.
    ASSERT_TRUE(logic.Load(File(
        "\xEF\xBB\xBF" +
        Member("M1", "Tai Man", {{2, "\"Chan, Jr\""}, {4, "1980/2/29"}, {20, "4111111111111111"}, {22, "visa"}, {34, "vip"}}) +
        Member("", "Ada"))));
    const auto out = logic.Proceed();
    EXPECT_TRUE(out.written);
    EXPECT_EQ(out.inserted, 2);
    auto rs = Rows("SELECT membership_no, cust_lastname, dob, CCNumber, CCTypeID, user_field8, title, cust_id FROM P_Customer "
                   "ORDER BY cust_id");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[0].toString(), QStringLiteral("M1"));
    EXPECT_EQ(rs[1].toString(), QStringLiteral("Chan, Jr"));
    EXPECT_EQ(rs[2].toString(), QStringLiteral("1980-02-29 00:00:00"));
    EXPECT_FALSE(rs[3].toString().contains(QStringLiteral("4111111111111111"))); // sealed
    // An empty column would pass the check above too, so the sealed value must also be there.
    EXPECT_FALSE(rs[3].toString().isEmpty());
    EXPECT_EQ(rs[4].toInt(), 41);
    EXPECT_EQ(rs[5].toString(), QStringLiteral("vip"));
    EXPECT_TRUE(rs[6].isNull()); // empty is Null
    EXPECT_GT(rs[7].toInt(), 0);
    rs.MoveNext();
    EXPECT_TRUE(rs[0].isNull()); // no number: always a new member
    EXPECT_TRUE(Shown(4563));
}

TEST_F(DataImportTest, ExistingMembersAreUpdatedAfterYesAndSkippedAfterNo)
{
    Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name, city) VALUES (7, 'M7', 'Old', 'Kowloon')");
    // With No, M7 is skipped, the first M8 is inserted and the second finds that number taken.
    // With Yes, M8 is there from the first run, so all three lines update and the last one wins
    // with Eve2.
    const QString path = File(Member("M7", "New", {{13, "Sha Tin"}}) + Member("M8", "Eve") + Member("M8", "Eve2"));
    {
        DataImportLogic logic(0);
        ASSERT_TRUE(logic.Load(path));
        // The answer is set before Proceed, which asks its question while it runs.
        user.Answer(qv::vbNo);
        const auto out = logic.Proceed();
        EXPECT_EQ(out.inserted, 1);
        EXPECT_EQ(out.updated, 0);
        EXPECT_EQ(out.skipped, 2); // M7 and the second M8
        EXPECT_EQ(Rows("SELECT cust_name FROM P_Customer WHERE cust_id=7")[0].toString(), QStringLiteral("Old"));
    }
    {
        DataImportLogic logic(0);
        ASSERT_TRUE(logic.Load(path));
        user.Answer(qv::vbYes);
        const auto out = logic.Proceed();
        EXPECT_EQ(out.inserted, 0);
        EXPECT_EQ(out.updated, 3);
        auto rs = Rows("SELECT cust_name, city FROM P_Customer WHERE cust_id=7");
        EXPECT_EQ(rs[0].toString(), QStringLiteral("New"));
        EXPECT_EQ(rs[1].toString(), QStringLiteral("Sha Tin"));
        EXPECT_EQ(Rows("SELECT cust_name FROM P_Customer WHERE membership_no='M8'")[0].toString(), QStringLiteral("Eve2"));
    }
    EXPECT_EQ(Count("P_Customer"), 2);
}

TEST_F(DataImportTest, ABadRowWritesNothingAndEveryFaultIsListedByLine)
{
    DataImportLogic logic(0);
    ASSERT_TRUE(logic.Load(File(Member("M1", "Good") + Member("M2", "") + Member("M3", "Bad date", {{17, "31/12/2020"}}) +
                                Member("M4", "Card", {{22, "Diners"}}))));
    const auto out = logic.Proceed();
    EXPECT_FALSE(out.written);
    ASSERT_EQ(out.errors.size(), 3);
    EXPECT_TRUE(out.errors[0].contains(u'2'));
    EXPECT_TRUE(out.errors[1].contains(QStringLiteral("31/12/2020")));
    EXPECT_TRUE(out.errors[2].contains(QStringLiteral("Diners")));
    EXPECT_EQ(Count("P_Customer"), 0);
    EXPECT_TRUE(Shown(49043));
}

TEST_F(DataImportTest, AFileFaultyOnEveryRowIsRefusedWithItsFirstFaultsShown)
{
    // A member file read as non-members: no first name in column 1 on any of its rows.
    QByteArray content;
    for (int i = 0; i < 5000; ++i) content += "M" + QByteArray::number(i) + ",,Chan\r\n";
    DataImportLogic logic(1);
    ASSERT_TRUE(logic.Load(File(content)));
    // Compared with a count taken beforehand, so the test holds even if the table starts with
    // rows.
    const long long before = Count("P_NonMbrCustomer");
    user.shown.clear();
    const auto out = logic.Proceed();
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.errors.size(), 5000);
    EXPECT_EQ(Count("P_NonMbrCustomer"), before);
    ASSERT_EQ(user.shown.size(), 1u);
    // Faults 0 to 19 are spelled out and the rest given as a number: 5000 - 20 = 4980. The limit
    // on line breaks keeps the message box from growing with the file.
    const QString shown = user.shown[0].message;
    EXPECT_TRUE(shown.contains(out.errors[0]));
    EXPECT_TRUE(shown.contains(out.errors[19]));
    EXPECT_FALSE(shown.contains(out.errors[20]));
    EXPECT_TRUE(shown.contains(QStringLiteral("4980")));
    EXPECT_LT(shown.count(QStringLiteral("\r\n")), 30);
}

// Dates are year, month and day, parted by two slashes or two hyphens; anything else refuses the file.
TEST_F(DataImportTest, ADateIsTakenOnlyAsYearMonthDay)
{
    // The first three are accepted, the third with its blanks trimmed. 1980 is a leap year and
    // 1981 is not, so 29 February passes once and fails once.
    const struct {
        const char* text;
        const char* stored; // nullptr: refused
    } cases[] = {
        {"1980/2/29", "1980-02-29 00:00:00"},
        {"1981-12-01", "1981-12-01 00:00:00"},
        {" 2020/01/05 ", "2020-01-05 00:00:00"},
        {"1981/2/29", nullptr},
        {"2020/1-5", nullptr},
        {"20/1/5", nullptr},
        {"2020/1/5x", nullptr},
        {"2020/13/1", nullptr},
        {"2020/1/123", nullptr},
        {"02020/1/5", nullptr},
        {"2020.1.5", nullptr},
        {"5/1/2020", nullptr},
    };
    for (const auto& c : cases) {
        // Without this, D1 would be an existing member from the second stored date on, and the
        // query for dob could read the row of an earlier case.
        Exec("DELETE FROM P_Customer");
        DataImportLogic logic(0);
        // A bad date does not fail Load; it is found in Proceed.
        ASSERT_TRUE(logic.Load(File(Member("D1", "Dee", {{4, c.text}})))) << c.text;
        const auto out = logic.Proceed();
        EXPECT_EQ(out.written, c.stored != nullptr) << c.text;
        if (c.stored)
            EXPECT_EQ(Rows("SELECT dob FROM P_Customer")[0].toString(), QString::fromLatin1(c.stored)) << c.text;
        else
            EXPECT_EQ(Count("P_Customer"), 0) << c.text;
    }
}

TEST_F(DataImportTest, AFailingInsertRollsBackTheRowsBeforeIt)
{
    // The trigger fails the third line after A and B went in. ABORT undoes only its own statement,
    // so A and B disappear only if the import rolls its transaction back.
    Exec("CREATE TEMP TRIGGER no_third BEFORE INSERT ON P_NonMbrCustomer WHEN NEW.cust_name='C' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const long long before = Count("P_NonMbrCustomer");
    DataImportLogic logic(1);
    // The first line has all eight columns and the others stop after the name; short lines are
    // accepted.
    ASSERT_TRUE(logic.Load(File("x,A,,,,,,\r\n,B\r\n,C\r\n")));
    EXPECT_FALSE(logic.Proceed().written);
    EXPECT_EQ(Count("P_NonMbrCustomer"), before);
}

TEST_F(DataImportTest, NonMembersIgnoreTheFirstColumnAndAreAlwaysInserted)
{
    const QString path = File("ignored,Mei,Lee,Ms,123,456,mei@example.com,\"window seat\"\n");
    // Two runs over one file give two equal rows, because non-members are not matched with rows
    // already stored.
    for (int run = 1; run <= 2; ++run) {
        DataImportLogic logic(1);
        ASSERT_TRUE(logic.Load(path));
        EXPECT_EQ(logic.Proceed().inserted, 1);
    }
    auto rs = Rows("SELECT cust_name, cust_lastname, title, contact_phone1, contact_phone2, email, notes FROM P_NonMbrCustomer "
                   "WHERE cust_name='Mei'");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[0].toString(), QStringLiteral("Mei"));
    EXPECT_EQ(rs[3].toString(), QStringLiteral("123"));
    EXPECT_EQ(rs[5].toString(), QStringLiteral("mei@example.com"));
    EXPECT_EQ(rs[6].toString(), QStringLiteral("window seat"));
    EXPECT_TRUE(Shown(4569));
}

TEST_F(DataImportTest, AMalformedFileIsRefusedWhenLoaded)
{
    DataImportLogic logic(1);
    EXPECT_FALSE(logic.Load(File(",A\r\n,B,,,,,,,extra\r\n")));
    EXPECT_TRUE(logic.Loaded().records.empty());
    ASSERT_FALSE(user.shown.empty());
    EXPECT_TRUE(user.shown.back().message.contains(u'2'));
    EXPECT_FALSE(logic.Load(dir.path() + QStringLiteral("/missing.csv")));
}

} // namespace
