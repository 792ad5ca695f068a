/*
 * Follows settings from their stored text to the program's global state and back. The conversion
 * tests need no database: they look up a catalogue row and convert a value by its rule. The
 * fixture tests open the databases, alter rows through the global connection, call InitApp and
 * then read the globals, so rows must be changed before the load they are meant to affect. The
 * remaining tests cover saving, where the stored row is read back, and the account date, which is
 * worked out from switches set directly in the globals.
 */
#include "core/AmountText.h"
#include "core/Clock.h"
#include "core/CoreHooks.h"
#include "core/Settings.h"
#include "core/SettingsCatalogue.h"
#include "core/Startup.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "support/TestSupport.h"

#include <chrono>
#include <thread>

using namespace qv::settings;
using bas_common::GetAccountDate;
using bas_common::InitApp;

namespace {

// Flattens a converted value to a tag and a text, so one table can check both kind and content: a
// flag gives "bool:1" where a number gives "num:1". The tags also keep a real result from ever
// equalling the bare word "fail".
QString Show(const Converted& c)
{
    // The lambda is instantiated for each alternative of the variant.
    return std::visit(
        [](const auto& v) -> QString {
            using V = std::decay_t<decltype(v)>;
            // The branches have to be "if constexpr", since calls such as toString would not
            // compile for a plain number. The last branch takes whatever the earlier ones left, so
            // bool must be picked out before it or it would be printed as a number.
            if constexpr (std::is_same_v<V, QString>)
                return QStringLiteral("text:") + v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? QStringLiteral("bool:1") : QStringLiteral("bool:0");
            else if constexpr (std::is_same_v<V, QDateTime>)
                return QStringLiteral("time:") + v.toString(QStringLiteral("HH:mm"));
            else if constexpr (std::is_same_v<V, qv::Value>)
                return QStringLiteral("kept:") + v.toString();
            else
                return QStringLiteral("num:") + QString::number(v);
        },
        c.value);
}

// Each test gets a new fixture object with its databases opened, and changes only the rows it is
// about.
class Settings : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
    }
    // Leaves exactly one row for the type and name, whether or not one was there before, by
    // deleting and then inserting. The table name is put into the text because SQL cannot bind
    // one; the values are bound.
    void Set(const char* table, const char* type, const char* name, const qv::Value& value)
    {
        auto& c = *qv::g().gConn;
        c.Execute(QStringLiteral("DELETE FROM %1 WHERE paratype=? AND paraname=?").arg(QLatin1String(table)),
                  {QString::fromLatin1(type), QString::fromLatin1(name)});
        // The new id is one above the highest in use, and COALESCE makes it 1 when the table is
        // empty.
        c.Execute(QStringLiteral("INSERT INTO %1 (id, paratype, paraname, paravalue) VALUES "
                                 "((SELECT COALESCE(MAX(id),0)+1 FROM %1), ?, ?, ?)")
                      .arg(QLatin1String(table)),
                  {QString::fromLatin1(type), QString::fromLatin1(name), value});
    }
    // Reads the value straight from the table, past the globals, so it shows what was really
    // saved. The row must exist, as the first record is read without a test for an empty result.
    QString Stored(const char* table, const char* type, const char* name)
    {
        return qv::g()
            .gConn
            ->Query(QStringLiteral("SELECT paravalue FROM %1 WHERE paratype=? AND paraname=?").arg(QLatin1String(table)),
                    {QString::fromLatin1(type), QString::fromLatin1(name)})[0]
            .toString();
    }
};

} // namespace

// One row per conversion kind and per Null/blank rule; "fail" marks a value that stops the load.
TEST(SettingsConversion, ByKind)
{
    const qv::Value null = qv::Value::null();
    // Null and blank are separate inputs: for DATE_FORMAT both give the default, while
    // APPT_UPLOAD_LOG_RETENTION_DAYS keeps a blank and refuses Null. Flags follow their own row as
    // well: SHOW_EXTRA is set by a capital "Y" alone among the values tried, whereas
    // ALLOW_TABLE_SHARING takes True, false or a number and fails on "Y".
    struct Case {
        const char* type;
        const char* name;
        qv::Value stored;
        // Numeric limits belong to the setting: CONNECT_TIMEOUT takes 32767, the largest signed
        // 16-bit value, and refuses 32768, while TIMEBAR_FORMAT takes 70000 but not 3000000000,
        // which is beyond 32 bits. CHECK_NO_DIGITS keeps the fraction of 4.5.
        const char* expected;
    } cases[] = {
        {"SYS", "DATE_FORMAT", "", "text:MM/dd/yy"},
        {"SYS", "DATE_FORMAT", null, "text:MM/dd/yy"},
        {"SYS", "DATE_FORMAT", "yyyy-mm-dd", "text:yyyy-mm-dd"},
        {"VER", "DB_VERSION", null, "fail"},
        {"VER", "DB_VERSION", "  ", "text:  "},
        {"SYS", "APPT_UPLOAD_LOG_RETENTION_DAYS", "", "text:"},
        {"SYS", "APPT_UPLOAD_LOG_RETENTION_DAYS", null, "fail"},
        {"SYS", "MEMBERSHIP_NO_FORMAT", "999999", "text:>999999"},
        {"SYS", "MEMBERSHIP_NO_FORMAT", " ", "text:>AAAAAA"},
        {"SYS", "SHOW_EXTRA", "Y", "bool:1"},
        {"SYS", "SHOW_EXTRA", "y", "bool:0"},
        {"SYS", "SHOW_EXTRA", "True", "bool:0"},
        {"SYS", "SHOW_EXTRA", null, "bool:0"},
        {"SETUP", "STATUS", "OK", "bool:1"},
        {"SETUP", "STATUS", "ok", "bool:0"},
        {"SYS", "ALLOW_TABLE_SHARING", "True", "bool:1"},
        {"SYS", "ALLOW_TABLE_SHARING", "false", "bool:0"},
        {"SYS", "ALLOW_TABLE_SHARING", "0", "bool:0"},
        {"SYS", "ALLOW_TABLE_SHARING", "-1", "bool:1"},
        {"SYS", "ALLOW_TABLE_SHARING", "", "bool:0"},
        {"SYS", "ALLOW_TABLE_SHARING", "Y", "fail"},
        {"SYS", "SHOW_CUST_LASTNAME", null, "bool:1"},
        {"OPT", "RESV_SHOW_DEPOSIT", "", "fail"},
        {"OPT", "RESV_SHOW_DEPOSIT", "False", "bool:0"},
        {"SYS", "RESET_WAITINGLIST_TICKET_PER_DAY", null, "fail"},
        {"INET", "CONNECT_TIMEOUT", "", "num:60"},
        {"INET", "CONNECT_TIMEOUT", "15", "num:15"},
        {"INET", "CONNECT_TIMEOUT", "32767", "num:32767"},
        {"INET", "CONNECT_TIMEOUT", "32768", "fail"},
        {"INET", "CONNECT_TIMEOUT", "abc", "fail"},
        {"INET", "RESV_AUTOSYNC_INTERVAL", "", "num:30"},
        {"SYS", "TIMEBAR_FORMAT", "70000", "num:70000"},
        {"SYS", "TIMEBAR_FORMAT", "3000000000", "fail"},
        {"SYS", "CHECK_NO_DIGITS", "4.5", "num:4.5"},
        {"SYS", "CHECK_NO_DIGITS", "", "num:4"},
        {"SYS", "BUSINESS_START_TIME", "06:30 AM", "time:06:30"},
        {"SYS", "BUSINESS_START_TIME", "18:15", "time:18:15"},
        {"SYS", "BUSINESS_START_TIME", "", "fail"},
        {"SYS", "BUSINESS_START_TIME", "soon", "fail"},
        {"SYS", "NEXT_MEMBERSHIP_NO", "A17", "kept:A17"},
        {"SYS", "NEXT_MEMBERSHIP_NO", "", "kept:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.name + " = " + c.stored.toString().toStdString());
        // A null pointer here means the catalogue has no such row; the ASSERT stops the test
        // before the pointer is dereferenced.
        const Row* row = Find(Table::sysinfo, QLatin1String(c.type), QLatin1String(c.name));
        ASSERT_NE(row, nullptr);
        // Declared inside the loop so that neither a result nor an error text is carried over from
        // the case before.
        Converted out;
        QString error;
        const bool ok = Convert(*row, c.stored, out, &error);
        if (QLatin1String(c.expected) == QLatin1String("fail")) {
            EXPECT_FALSE(ok);
            // A refused value must be reported under its setting's name, since that is how a user
            // can find the row.
            EXPECT_TRUE(error.contains(QLatin1String(c.name)));
        } else {
            ASSERT_TRUE(ok) << error.toStdString();
            EXPECT_EQ(Show(out), QLatin1String(c.expected));
        }
    }
}

TEST(SettingsCatalogue, LookupIsExactAndEveryDeliveredValueConverts)
{
    // A group in another letter case, or the right name looked up in the other table, finds
    // nothing.
    EXPECT_EQ(Find(Table::sysinfo, QStringLiteral("sys"), QStringLiteral("DATE_FORMAT")), nullptr);
    EXPECT_EQ(Find(Table::l_sysinfo, QStringLiteral("SYS"), QStringLiteral("DATE_FORMAT")), nullptr);
    for (const Row& r : Catalogue()) {
        // Rows without a seed deliver no value, and rows whose target is monostate have no place
        // to load one into, so there is no conversion to check.
        if (!r.seed || std::holds_alternative<std::monostate>(r.target)) continue;
        Converted out;
        QString error;
        EXPECT_TRUE(Convert(r, qv::Value(QString::fromUtf8(r.seed)), out, &error)) << error.toStdString();
    }
}

// Loads the databases as delivered, with no row changed, and samples globals of several kinds:
// text, flag, number, time, caption and status table. An empty message list shows that the load
// had nothing to report.
TEST_F(Settings, DeliveredDatabaseLoadsEveryRowAndTheCaptions)
{
    ASSERT_TRUE(InitApp());
    const auto& s = qv::g();
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(s.gDbVersion, QStringLiteral("R1.3.4"));
    EXPECT_FALSE(s.gSetupDone);
    EXPECT_EQ(s.gInetConnectTimeout, 60);
    EXPECT_EQ(s.gMembershipNoFormat, QStringLiteral(">AAAAAA"));
    EXPECT_EQ(s.gBusinessStartTime.time(), QTime(6, 0));
    EXPECT_TRUE(s.gAutoNoShowMgt);
    EXPECT_EQ(s.gNextCheckNo.toString(), QStringLiteral("1"));
    EXPECT_EQ(s.gInetXorKey, QStringLiteral("4817263950"));
    EXPECT_EQ(s.gLangCap3347, QStringLiteral("No-show"));
    EXPECT_EQ(s.gResvStatus[7][1], QStringLiteral("NOSHOW"));
    EXPECT_EQ(s.gSiteName, QStringLiteral("Main"));
    // Every row the start-up load knows is delivered.
    for (const Row& r : Catalogue()) {
        // Rows without a target are counted here too, unlike in the conversion test, because
        // delivery matters even where the load stores nothing.
        if (!r.seed) continue;
        const char* table = r.table == Table::sysinfo ? "sysinfo" : "l_sysinfo";
        // The count must be exactly 1, so a setting delivered twice fails as well as a missing
        // one.
        EXPECT_EQ(qv::g()
                      .gConn
                      ->Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE paratype=? AND paraname=?").arg(QLatin1String(table)),
                              {QString::fromLatin1(r.type), QString::fromLatin1(r.name)})[0]
                      .toInt(),
                  1)
            << r.name;
    }
}

// Money reads one way wherever it is shown: in the site's amount format. Item names start in
// the first description language, as on the order screen, for print-outs made elsewhere.
TEST_F(Settings, AmountsFollowTheSitesFormatAndItemNamesStartInTheFirstLanguage)
{
    // Set to the opposite first, so that the true value afterwards can only come from InitApp.
    qv::g().gItemDescLang1 = false;
    ASSERT_TRUE(InitApp());
    EXPECT_TRUE(qv::g().gItemDescLang1);
    struct Case {
        const char* amount;
        const char* shown;
    };
    // One decimal is shown and a half goes up: 1234567.25 becomes 1,234,567.3, where rounding to
    // the even digit would give .2.
    for (const Case& c : {Case{"186", "186.0"}, Case{"1234567.25", "1,234,567.3"}, Case{"-2.5", "-2.5"}, Case{"0", "0.0"}})
        EXPECT_EQ(qv::FormatAmount(*qv::Currency::parse(QString::fromLatin1(c.amount))), QString::fromLatin1(c.shown)) << c.amount;
    // The formatter reads the global at the time of the call, so a changed format works without
    // another load.
    qv::g().gAmountFormat = QStringLiteral("#,##0.00");
    EXPECT_EQ(qv::FormatAmount(*qv::Currency::parse(QStringLiteral("25"))), QStringLiteral("25.00"));
}

TEST_F(Settings, LoadStopsAtTheFirstRowThatDoesNotConvert)
{
    // "Y" does not convert for this flag, so the load has to stop in sysinfo. The second row is
    // valid and would turn its flag on if it were reached, which makes the flag staying off the
    // proof that the load went no further.
    Set("sysinfo", "SYS", "ALLOW_TABLE_SHARING", "Y");
    Set("l_sysinfo", "PRN", "DINE_DISABLE_PRINT_RECEIPT", "True");
    EXPECT_FALSE(InitApp());
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("ALLOW_TABLE_SHARING")));
    EXPECT_FALSE(qv::g().gDineDisablePrintReceipt); // the local rows were never reached
    EXPECT_TRUE(qv::g().gLangCap3347.isEmpty());
}

TEST_F(Settings, TheBillingLocatorsTableInputIsLoadedAtStartUp)
{
    // The value 2 shows that the setting is kept as a number and not reduced to on or off.
    Set("l_sysinfo", "SYS", "LOCATE_TABLE_BY_SETTLECHECK", "2");
    ASSERT_TRUE(InitApp());
    EXPECT_EQ(qv::g().gLocateTableBySettleCheck, 2);
}

// Amounts the program shows keep a digit before the point: nothing due reads "0.0", not ".0".
TEST_F(Settings, TheAmountFormatKeepsALeadingZero)
{
    ASSERT_TRUE(InitApp());
    // Taken after the load, so the format under test is the delivered one. These amounts are
    // doubles given to the general formatter, and 0.04 rounds away entirely yet still has to read
    // "0.0".
    const QString f = qv::g().gAmountFormat;
    const std::pair<double, const char*> cases[] = {
        {0, "0.0"}, {0.5, "0.5"}, {-0.5, "-0.5"}, {0.04, "0.0"}, {1234567.25, "1,234,567.3"}};
    for (const auto& [amount, shown] : cases) EXPECT_EQ(qv::vb::FormatNumber(amount, f), QString::fromLatin1(shown)) << amount;
}

TEST_F(Settings, EmptySettingsTableIsADatabaseOfAnotherVersion)
{
    // Without any row there is no stored version to compare with the program's own.
    qv::g().gConn->Execute(QStringLiteral("DELETE FROM sysinfo"));
    auto& s = qv::g();
    // Cleared so that the format found after the refused start must have been put there by
    // InitApp: even a start that fails leaves amounts printable.
    s.gAmountFormat.clear();
    // No migration comes with the program: the user is told which versions met.
    EXPECT_FALSE(InitApp());
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(s.gAppVersion));
    EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
    EXPECT_FALSE(s.gSetupDone);
    EXPECT_EQ(s.gAmountFormat, QStringLiteral("###,###,##0.0"));
    EXPECT_TRUE(s.gLangCap3347.isEmpty());

    // With a migration the question comes; Yes runs it and ends the program.
    const auto migration = qv::coreHooks().RunDatabaseMigration.InstallScoped(
        [this](const QString&) { return dir.path() + QStringLiteral("/Quorvane134.mdb"); });
    // The answer is queued before the call because InitApp asks while it runs. No leaves the
    // program unstarted with a false return.
    user.Answer(qv::vbNo);
    EXPECT_FALSE(InitApp());
    // The earlier version message is still in the list, so the question is looked up as its last
    // entry.
    EXPECT_EQ(user.shown.back().style, qv::vbYesNo | qv::vbQuestion);
    user.Answer(qv::vbYes);
    // The test support reports the end of the program as an exception, so InitApp does not return
    // here.
    EXPECT_THROW(InitApp(), qvtest::ProgramEnded);
}

TEST_F(Settings, MissingRowsLeaveTheirValuesAndOtherGroupsAreIgnored)
{
    bas_common::InitDataPath();
    auto& c = *qv::g().gConn;
    // A missing row is not a blank one: a blank RESV_AUTOSYNC_INTERVAL converts to 30, but without
    // the row the global stays 0.
    c.Execute(QStringLiteral("DELETE FROM sysinfo WHERE paraname IN ('CONNECT_TIMEOUT','RESV_AUTOSYNC_INTERVAL')"));
    // A group in lower case is another group.
    c.Execute(QStringLiteral("UPDATE sysinfo SET paratype='sys', paravalue='dd.MM' WHERE paraname='DATE_FORMAT'"));
    // A marker that no row holds. If the lower-case group were read, "dd.MM" would replace it.
    qv::g().gDateFormat = QStringLiteral("before");
    ASSERT_TRUE(InitApp());
    EXPECT_EQ(qv::g().gInetConnectTimeout, 60);
    EXPECT_EQ(qv::g().gResvAutoSyncInterval, 0);
    EXPECT_EQ(qv::g().gDateFormat, QStringLiteral("before"));
}

TEST_F(Settings, CurrentPeriodCountsOnlyWhenPeriodsAreClosedByHand)
{
    // The stored period is present for both loads; only the switch set further down decides
    // whether it counts.
    Set("l_sysinfo", "STAT", "CURRENT_PERIOD", "7");
    ASSERT_TRUE(InitApp());
    EXPECT_EQ(qv::g().gCurrentPeriodId, 0);

    Set("sysinfo", "SYS", "MANUAL_PERIOD_CLOSE", "True");
    // The clock must be fixed before the load, which builds the window on the current date: 1 May
    // 2024 from 06:00 to 23:45.
    qv::clock::SetOverride(QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
    ASSERT_TRUE(InitApp());
    EXPECT_EQ(qv::g().gCurrentPeriodId, 7);
    // No such meal period: the business-day hours make the window.
    EXPECT_EQ(qv::g().gPeriodStart, QDateTime(QDate(2024, 5, 1), QTime(6, 0)));
    EXPECT_EQ(qv::g().gPeriodEnd, QDateTime(QDate(2024, 5, 1), QTime(23, 45)));
}

TEST_F(Settings, SaveSysInfoInsertsThenUpdatesAndKeepsQuotes)
{
    // Both arguments are variables because SaveSysInfo changes them to upper case in place, and
    // the second save then passes the changed texts.
    QString type = QStringLiteral("sys");
    QString name = QStringLiteral("appt_upload_log_retention_days_x");
    bas_common::SaveSysInfo(type, name, QStringLiteral("it's 5"));
    EXPECT_EQ(type, QStringLiteral("SYS"));
    EXPECT_EQ(name, QStringLiteral("APPT_UPLOAD_LOG_RETENTION_DAYS_X"));
    EXPECT_EQ(Stored("sysinfo", "SYS", "APPT_UPLOAD_LOG_RETENTION_DAYS_X"), QStringLiteral("it's 5"));
    // If this value were pasted into the statement, its OR would match every row. The single count
    // and the unchanged DATE_FORMAT show that it was stored as plain text in its own row.
    bas_common::SaveSysInfo(type, name, QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM sysinfo WHERE paraname=?"), {name})[0].toInt(), 1);
    EXPECT_EQ(Stored("sysinfo", "SYS", "APPT_UPLOAD_LOG_RETENTION_DAYS_X"), QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(Stored("sysinfo", "SYS", "DATE_FORMAT"), QStringLiteral("MM/dd/yy"));
}

TEST_F(Settings, SaveSysInfoWaitsForASettingFirstSavedAtAnotherWorkstation)
{
    // A file is needed because two connections to ":memory:" would each have a database of their
    // own.
    const QString path = CreateMainDbFile(QStringLiteral("shared.mdb"));
    qv::g().gConn = qv::OpenDatabase(path, qv::OpenMode::Existing);
    // The other workstation is saving the same new setting and has not committed yet.
    auto other = qv::OpenDatabase(path, qv::OpenMode::Existing);
    // IMMEDIATE takes the write lock at once, so the save below meets it from its first write.
    other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
    other->Execute(QStringLiteral("INSERT INTO sysinfo (id,paratype,paraname,paravalue) VALUES (9001,'SYS','RACE_X','theirs')"));
    // The commit needs its own thread, as this one is held inside SaveSysInfo until the lock is
    // released.
    std::thread commitSoon([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->Execute(QStringLiteral("COMMIT"));
    });
    QString type = QStringLiteral("SYS");
    QString name = QStringLiteral("RACE_X");
    bas_common::SaveSysInfo(type, name, QStringLiteral("ours"));
    // Joined before the checks: the thread uses the other connection by reference, and destroying
    // a thread that is still joinable would end the process.
    commitSoon.join();

    EXPECT_TRUE(user.shown.empty());
    // One row holding "ours" means the save noticed the row committed while it waited and updated
    // it, without a second insert or a message.
    EXPECT_EQ(qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM sysinfo WHERE paraname='RACE_X'"))[0].toInt(), 1);
    EXPECT_EQ(Stored("sysinfo", "SYS", "RACE_X"), QStringLiteral("ours"));
}

TEST_F(Settings, UpdateSysParaBindsTheValueAndInsertsNothing)
{
    // The arguments are table, value, type and name, in that order. The value carries both kinds
    // of quote to show that it arrives unchanged.
    GeneralRoutines::updateSysPara(QStringLiteral("sysinfo"), QStringLiteral("O'Brien \"Laser\" 5"), QStringLiteral("SYS"),
                                   QStringLiteral("REPORT_PRINT_DEVICE"));
    EXPECT_EQ(Stored("sysinfo", "SYS", "REPORT_PRINT_DEVICE"), QStringLiteral("O'Brien \"Laser\" 5"));
    GeneralRoutines::updateSysPara(QStringLiteral("l_sysinfo"), QStringLiteral("True"), QStringLiteral("PRN"),
                                   QStringLiteral("QS_DISABLE_PRINT_INVOICE"));
    EXPECT_EQ(Stored("l_sysinfo", "PRN", "QS_DISABLE_PRINT_INVOICE"), QStringLiteral("True"));

    const auto count = [] { return qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM sysinfo"))[0].toInt(); };
    const auto before = count();
    // An update that matches no row is silent and adds none, unlike SaveSysInfo, which inserts.
    GeneralRoutines::updateSysPara(QStringLiteral("sysinfo"), QStringLiteral("1"), QStringLiteral("SYS"),
                                   QStringLiteral("NO_SUCH_ROW"));
    // A text that is not a plain table name must have no effect. The count that follows could not
    // even run if the table had gone.
    GeneralRoutines::updateSysPara(QStringLiteral("sysinfo; DROP TABLE sysinfo"), QStringLiteral("1"), QStringLiteral("SYS"),
                                   QStringLiteral("DATE_FORMAT"));
    EXPECT_EQ(count(), before);
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(Settings, AccountDateAroundMidnight)
{
    auto& s = qv::g();
    // With manual closing off, the clock decides, less one day if the previous-day switch is on: 1
    // January 2024 gives 31 December 2023. With it on, the stored date wins over that switch, a
    // blank one falls back to today, and no row at all gives 30 December 1899, day zero of Visual
    // Basic dates.
    struct Case {
        bool manual;
        bool prevDay;
        QDateTime now;
        const char* stored; // nullptr: no row
        QDate expected;
    } cases[] = {
        {false, false, QDateTime(QDate(2024, 5, 2), QTime(0, 30)), "", QDate(2024, 5, 2)},
        {false, true, QDateTime(QDate(2024, 5, 2), QTime(0, 30)), "", QDate(2024, 5, 1)},
        {false, true, QDateTime(QDate(2024, 1, 1), QTime(1, 0)), "", QDate(2023, 12, 31)},
        {true, true, QDateTime(QDate(2024, 5, 2), QTime(0, 30)), "2024/04/30", QDate(2024, 4, 30)},
        {true, false, QDateTime(QDate(2024, 5, 2), QTime(23, 59)), " ", QDate(2024, 5, 2)},
        {true, false, QDateTime(QDate(2024, 5, 2), QTime(9, 0)), nullptr, QDate(1899, 12, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        s.gManualDayClose = c.manual;
        s.gAccountDatePrevDay = c.prevDay;
        // The clock and the global time are set to the same moment, so the result cannot depend on
        // which of them is read.
        qv::clock::SetOverride(c.now);
        s.gCurrentTime = c.now;
        // Always removed first, so a null entry really means no row while an empty text means a
        // row with a blank value.
        s.gConn->Execute(QStringLiteral("DELETE FROM l_sysinfo WHERE paraname='CURRENT_ACCOUNT_DATE'"));
        if (c.stored) Set("l_sysinfo", "SYS", "CURRENT_ACCOUNT_DATE", QString::fromLatin1(c.stored));
        EXPECT_EQ(GetAccountDate(), c.expected);
    }
}
