/*
 * Checks the core helpers by calling them and comparing the results with worked values, from text,
 * time and locale formatting up to database copies and the sealing of secrets. The first tests
 * need no database; those on the GeneralDb fixture open the test databases in SetUp and then work
 * through the shared state that qv::g() returns. The printer hook and the locale override are
 * shared too, so a test sets them before the calls that depend on them. The sealing tests also use
 * a key file on disk, and its presence or absence decides what can be opened.
 */
#include "core/AwakeWait.h"
#include "core/CoreHooks.h"
#include "core/GeneralRoutines.h"
#include "core/Locale.h"
#include "core/Secrets.h"
#include "core/Settings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

using namespace bas_common;

// Watching for another thread's work: true as soon as it is done, false once the time is up.
TEST(WaitAwake, TellsWhetherTheWorkWasDoneInTime)
{
    std::atomic<bool> done{false};
    const auto start = std::chrono::steady_clock::now();
    // Nothing sets done yet, so the wait has to run its full 300 microseconds. The check after it
    // gives only a lower bound, since a busy machine may wake the thread later.
    EXPECT_FALSE(qv::WaitAwake([&] { return done.load(); }, std::chrono::microseconds(300)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(300));
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        done = true;
    });
    // The limit is far above the worker's 2 ms, so a slow machine does not fail the test; the call
    // returns once done is seen, not after 30 seconds.
    EXPECT_TRUE(qv::WaitAwake([&] { return done.load(); }, std::chrono::seconds(30)));
    // The worker holds a reference to done, and destroying a thread that is still joinable ends
    // the program.
    worker.join();
    // With no time at all the condition is still tested once, so work already finished counts as
    // done.
    EXPECT_TRUE(qv::WaitAwake([] { return true; }, std::chrono::microseconds(0)));
}

TEST(GeneralRoutines, TimeToHHMM)
{
    // An empty text gives 0, which is why midnight is 2400: the two stay distinct. An afternoon
    // hour gains 12, so 07:30 PM becomes 19 * 100 + 30 = 1930.
    EXPECT_EQ(TimeToHHMM(QString()), 0);
    EXPECT_EQ(TimeToHHMM(QStringLiteral("00:00")), 2400);
    EXPECT_EQ(TimeToHHMM(QStringLiteral("13:05")), 1305);
    EXPECT_EQ(TimeToHHMM(QStringLiteral("07:30 PM")), 1930);
    EXPECT_EQ(TimeToHHMM(QStringLiteral("12:00 AM")), 2400);
    EXPECT_THROW(TimeToHHMM(QStringLiteral("noon")), ConversionError);
}

TEST(GeneralRoutines, FormatMinutesAndPadRight)
{
    // Hours appear only above 60 minutes: 60 stays "60m", while 61 is "1h1m". Zero minutes are
    // dropped after whole hours, and a negative value carries one sign in front, so -90 is
    // "-1h30m".
    const std::pair<long, const char*> minutes[] = {{0, "0m"},   {45, "45m"},     {60, "60m"},  {61, "1h1m"},
                                                    {120, "2h"}, {-90, "-1h30m"}, {-30, "-30m"}};
    for (const auto& [m, text] : minutes) EXPECT_EQ(FormatMinutes(m), QLatin1String(text)) << m;
    EXPECT_EQ(PadRight(QStringLiteral("Table"), 8), QStringLiteral("Table   "));
    EXPECT_EQ(PadRight(QStringLiteral("Table"), 5), QStringLiteral("Table"));
    // A text wider than the column is not cut short, which could pass for another value; the width
    // is filled with stars instead.
    EXPECT_EQ(PadRight(QStringLiteral("Table"), 3), QStringLiteral("***"));
}

TEST(GeneralRoutines, IsValidEmail)
{
    // The refused rows differ in what is wrong: a second @ or none, nothing before it, a domain
    // without an inner dot, a dot at either end of the domain, two dots in a row, or a space,
    // quote or semicolon.
    const std::pair<const char*, bool> cases[] = {
        {"ann@example.com", true},      {"ann@b@example.com", false},    {"@example.com", false},
        {"ann.lee@example", false},     {"ann@example.", false},         {"ann@.example.com", false},
        {"ann lee@example.com", false}, {"ann..lee@example.com", false}, {"\"ann\"@example.com", false},
        {"ann;@example.com", false},    {"annexample.com", false},       {"a.b@c.d", true},
    };
    for (const auto& [address, valid] : cases) EXPECT_EQ(IsValidEmail(QLatin1String(address)), valid) << address;
}

TEST(GeneralRoutines, XorStringWrapsTheKey)
{
    EXPECT_EQ(XorString(QString(), QStringLiteral("12")), QString());
    // 'a'(97)^'1'(49)=80, 'b'(98)^'2'(50)=80, 'c'(99)^'1'=82
    EXPECT_EQ(XorString(QStringLiteral("abc"), QStringLiteral("12")), QStringLiteral("80,80,82"));
    // Equal characters give 0, which is still written out as a number, so no character drops out
    // of the list.
    EXPECT_EQ(XorString(QStringLiteral("A"), QStringLiteral("A")), QStringLiteral("0"));
}

TEST(GeneralRoutines, RandomDigitsAndSqlDateTime)
{
    const QString d = GetRandomDigits(12);
    ASSERT_EQ(d.size(), 12);
    for (const QChar c : d) EXPECT_TRUE(c.isDigit());
    EXPECT_EQ(GetRandomDigits(0), QString());
    // The hour is on the 12-hour clock with a leading zero: 18 becomes 06 with pm.
    EXPECT_EQ(GeneralRoutines::FormatSQLDateTime(QDateTime(QDate(2024, 5, 1), QTime(18, 5, 9))),
              QStringLiteral("2024/05/01 06:05:09 pm"));
}

TEST(GeneralRoutines, PrinterList)
{
    QStringList items;
    std::vector<QString> names;
    // The hook stands in for the machine's own printers, so the expected list is the same
    // everywhere.
    qv::coreHooks().PrinterNames.Install([] {
        return QStringList{QStringLiteral("Kitchen"), QStringLiteral("Bar"), QStringLiteral("Office")};
    });
    EXPECT_TRUE(FillPrinterList(items, names));
    // A blank entry comes first, and names runs parallel to items: "Bar" is at index 2 in both.
    EXPECT_EQ(items, QStringList({"", "Kitchen", "Bar", "Office"}));
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[2], QStringLiteral("Bar"));
    qv::coreHooks().PrinterNames.Install([] { return QStringList(); });
    // Both lists still hold the four earlier entries, so this also shows that items is emptied
    // before it is filled. Having no printer still returns true.
    EXPECT_TRUE(FillPrinterList(items, names));
    EXPECT_EQ(items, QStringList({"(No Printer Installed)"}));
    qv::coreHooks().PrinterNames.Remove();
}

TEST(LocaleInfo, FollowsTheUserLocale)
{
    EXPECT_EQ(qv::Locale::WidenYear(QStringLiteral("M/d/yyyy")), QStringLiteral("M/d/yyyy"));
    // Only an upper-case YY is widened; a lower-case yy and a year already in four letters stay as
    // they are.
    EXPECT_EQ(qv::Locale::WidenYear(QStringLiteral("dd.MM.YY")), QStringLiteral("dd.MM.YYYY"));
    EXPECT_EQ(qv::Locale::WidenYear(QStringLiteral("dd.MM.yy")), QStringLiteral("dd.MM.yy"));
    qv::Locale::SetOverrideForTests(QStringLiteral("en_US"));
    const qv::Locale loc;
    // Days count from Monday as 1 to Sunday as 7, and the second argument picks the short name.
    EXPECT_EQ(loc.DayName(1, false), QStringLiteral("Monday"));
    EXPECT_EQ(loc.DayName(7, true), QStringLiteral("Sun"));
    EXPECT_EQ(loc.MonthName(12, false), QStringLiteral("December"));
    EXPECT_EQ(loc.NumberFormat(), QStringLiteral("##,##0.00"));
    EXPECT_LE(loc.TimeFormat().size(), 8);
    EXPECT_EQ(loc.DecimalSpecifier(), QStringLiteral("."));
    EXPECT_EQ(loc.CurrencySpecifier(), QStringLiteral("$"));
    qv::Locale::SetOverrideForTests(QString());
}

namespace {
class GeneralDb : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gDbFolder = dir.path() + u'/';
    }
};
} // namespace

TEST_F(GeneralDb, WeekDayNames)
{
    EXPECT_EQ(GetWeekDayName(QDate(2024, 5, 5)), QStringLiteral("Sunday"));
    EXPECT_EQ(GetWeekDayName(QDate(2024, 5, 4)), QStringLiteral("Saturday"));
    qv::g().gLangIndex = 1;
    EXPECT_EQ(GetWeekDayName(QDate(2024, 5, 6)), QStringLiteral("星期一"));
    qv::g().gLangIndex = 0;
    // Summer time begins at midnight there: the local clock has no 00:00 on that Friday.
    qvtest::LocalZoneScope cairo("Africa/Cairo");
    // The name has to come from the date itself; going through local midnight would ask for a time
    // that does not exist on this day.
    EXPECT_EQ(GetWeekDayName(QDate(2026, 4, 24)), QStringLiteral("Friday"));
}

TEST_F(GeneralDb, CompactDbCopiesAndEndsOnFailure)
{
    const QString src = CreateMainDbFile(QStringLiteral("src.mdb"));
    const QString dst = dir.path() + QStringLiteral("/compact.mdb");
    EXPECT_TRUE(CompactDB(src, dst));
    // Reading a row from the copy shows that the data came across, not just that a file was made.
    auto copy = qv::OpenDatabase(dst, qv::OpenMode::Existing);
    EXPECT_EQ(copy->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='DB_VERSION'"))[0].toString(),
              QStringLiteral("R1.3.4"));
    copy->Close();
    // A missing source ends the program, which the test sees as an exception. The single message
    // counted next belongs to this call, so the good copy above showed none.
    EXPECT_THROW(CompactDB(dir.path() + QStringLiteral("/missing.mdb"), dst), qvtest::ProgramEnded);
    EXPECT_EQ(user.shown.size(), 1u);
}

// The internet password is kept sealed with the site key; the scrambler key is a setting.
TEST_F(GeneralDb, InternetPasswordIsSealedAndReadBackThroughOneFunction)
{
    ASSERT_TRUE(InitApp());
    const QString keyFile = qv::secrets::SiteKeyPath();
    EXPECT_FALSE(QFile::exists(keyFile));
    // The first password saved creates the key file; InitApp alone did not. The quote in the
    // password checks that it survives being stored through SQL.
    SaveInetPassword(QStringLiteral("s3cret'pw"));
    ASSERT_TRUE(QFile::exists(keyFile));
    EXPECT_EQ(QFileInfo(keyFile).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const QString stored =
        qv::g()
            .gConn->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='INET' AND paraname='PASSWORD'"))[0]
            .toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(qv::secrets::IsSealed(stored));

    ASSERT_TRUE(InitApp()); // a later start reads the stored form back
    EXPECT_EQ(GetInetPassword(), QStringLiteral("s3cret'pw"));
    EXPECT_EQ(GetInetSendPassword(), QStringLiteral("s3cret'pw"));
    // The sending form is the plain password until this flag is set, then the scrambled one;
    // GetInetPassword is the unscrambled form.
    qv::g().gEncryptPassword = true;
    EXPECT_EQ(GetInetSendPassword(), XorString(QStringLiteral("s3cret'pw"), QStringLiteral("4817263950")));

    // Another site's key does not open it.
    QFile::remove(keyFile);
    EXPECT_EQ(GetInetPassword(), QString());
    // A value stored before sealing comes back as it is.
    qv::g().gInetPassword = QStringLiteral("plain");
    EXPECT_EQ(GetInetPassword(), QStringLiteral("plain"));
}

// Two workstations sealing their first secret at once both need the one site key: the one that
// does not make it takes the other's, and neither stores an empty secret.
TEST_F(GeneralDb, SecretsSealedAtOnceBeforeAnyKeyAllOpenWithTheOneKey)
{
    const QString keyFile = qv::secrets::SiteKeyPath();
    constexpr int kSealers = 8;
    // A clash between threads depends on timing, so the race is run many times, each round
    // starting without a key.
    for (int round = 0; round < 25; ++round) {
        QFile::remove(keyFile);
        std::vector<QString> sealed(kSealers);
        std::latch start(kSealers);
        std::vector<std::thread> sealers;
        for (int i = 0; i < kSealers; ++i)
            sealers.emplace_back([&, i] {
                // Each thread waits here until all eight have arrived, so the calls to Seal start
                // as close together as possible.
                start.arrive_and_wait();
                // The vector has its full size before the threads start and each writes only its
                // own element, so no lock is needed; the results are read after the joins.
                sealed[static_cast<size_t>(i)] = qv::secrets::Seal(QStringLiteral("4111111111111111"));
            });
        for (auto& t : sealers) t.join();
        const auto key = qv::secrets::SiteKeyAt(keyFile);
        ASSERT_TRUE(key) << "round " << round;
        for (int i = 0; i < kSealers; ++i)
            ASSERT_EQ(qv::secrets::OpenWith(sealed[static_cast<size_t>(i)], *key).value_or(QString()),
                      QStringLiteral("4111111111111111"))
                << "round " << round << ", sealer " << i;
        // Nothing of the making is left beside the key.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("qvsite.key*")}, QDir::Files | QDir::Hidden).size(), 1);
    }
}
