// The customer records without a screen: membership numbers and their counter, the card
// expiry, the member's save with its special dates, deletes, the lists and the search, and the
// guest's save, delete and move to the members.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Secrets.h"
#include "core/bas_common.h"
#include "customers/CheckCustLogic.h"
#include "customers/CustListLogic.h"
#include "customers/MemberRecord.h"
#include "customers/MntCustLogic.h"
#include "customers/NonMbrLogic.h"
#include "customers/SpecialDatesLogic.h"
#include "customers/UdfLogic.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <set>

using namespace qv::customers;

namespace {

// Each test runs the real customer logic on the databases SetUp opens, then judges it by reading
// the tables back with SQL and by the messages gathered in user.shown. The logic reads its
// settings from qv::g(), so the helpers change those globals as well as the tables. A test plays
// another workstation by writing rows with plain SQL between a load and a save, and forces a
// failure with a temp trigger that aborts one kind of statement. Rows put in by SQL bypass the
// logic's checks, which is how states its own saves would refuse get into the tables.
class CustomersTest : public qvtest::QvTest {
protected:
    // The order matters: the base class prepares the test first, OpenDatabases must run before
    // Exec because Exec goes through gConn, and the special-date kinds 1 and 2 are the ones the
    // tests below refer to.
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        // Points the database path into the test's own directory, so pictures expected in the
        // database's folder are looked for there and not somewhere on the machine.
        qv::g().gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb"));
        Exec("INSERT INTO P_SpecialDate (id, SpecialDateDesc) VALUES (1, 'Birthday'), (2, 'Anniversary')");
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    // Gives the first column of the first row. A query without rows yields a default-made Value
    // instead of a failure, so a mistaken WHERE does not announce itself; tests that must know a
    // row exists count it separately.
    qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        auto rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // Converts the single value One returns, so it also reads a plain number column: with "SELECT
    // SpecialDD ..." a result of 14 is the stored day, not fourteen rows.
    long Count(const QString& sql, const qv::Params& p = {}) { return static_cast<long>(One(sql, p).toInt()); }
    // Looks through every message shown so far for the text with this id, and accepts other words
    // around it. The list keeps growing during a test, so a test with several cases clears
    // user.shown before each one, or an earlier message would satisfy a later case.
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
    // Sets the numbering options and brings both copies of the counter, the one held in memory and
    // the stored sysinfo row, to the same value. A test that needs them to differ, as after work
    // at another workstation, updates the row again afterwards.
    void Numbering(bool autoGenerate, bool fixLength, const QString& format, long counter)
    {
        auto& s = qv::g();
        s.gMembershipNoAutoGenerate = autoGenerate;
        s.gMembershipNoFixLength = fixLength;
        // The held format carries a leading '>', so "999999" is held as ">999999"; the sign takes
        // up no place in the number.
        s.gMembershipNoFormat = u'>' + format;
        s.gNextMembershipNo = qv::Value(QString::number(counter));
        // This is an UPDATE, so it counts on the counter's row already being in the database;
        // without that row StoredCounter would have nothing to read.
        Exec("UPDATE sysinfo SET paravalue = ? WHERE paratype = 'SYS' AND paraname = 'NEXT_MEMBERSHIP_NO'",
             {QString::number(counter)});
    }
    // Reads the table and not gNextMembershipNo, so a test sees what other workstations would see.
    // The counter is stored as plain text without padding: "43", not "000043".
    QString StoredCounter()
    {
        return One("SELECT paravalue FROM sysinfo WHERE paratype = 'SYS' AND paraname = 'NEXT_MEMBERSHIP_NO'").toString();
    }
    // Builds the smallest input a save accepts. An empty number goes in as null, not as empty
    // text, so it stands for a member without a number.
    static MemberInput Member(const QString& name, const QString& number = QString())
    {
        MemberInput in;
        in.Set("cust_name", name);
        in.Set("membership_no", number.isEmpty() ? qv::Value::null() : qv::Value(number));
        return in;
    }
    // Writes the row directly, so no number is checked and the counter does not move. The fixed
    // LastUpdated lets a later UPDATE with another stamp pass for a change made elsewhere.
    long Insert(long id, const QString& name, const QString& number = QString())
    {
        Exec("INSERT INTO P_Customer (cust_id, cust_name, membership_no, LastUpdated) VALUES (?, ?, ?, '2026-01-01 10:00:00')",
             {id, name, number.isEmpty() ? qv::Value::null() : qv::Value(number)});
        return id;
    }
};

// ---- membership numbers ----

TEST(MembershipNumber, ProposalFollowsTheFormatAndTheFixedLength)
{
    // With the fixed length on, the counter is filled with zeros up to the places in the format:
    // 42 in "999999" gives "000042". A leading '>' is not a place, so 7 in ">999999" still has six
    // digits. A counter longer than the format is kept whole, as 12345 in "999" shows, because
    // cutting it would produce a number that may already be taken.
    struct Case {
        const char* format;
        bool fix;
        long counter;
        const char* proposal;
    } cases[] = {{"999999", true, 42, "000042"},
                 {"999999", false, 42, "42"},
                 {">999999", true, 7, "000007"},
                 {"999", true, 12345, "12345"},
                 {"AAAAAA", false, 42, "42"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProposeMembershipNo(QString::fromLatin1(c.format), c.fix, qv::Value(c.counter)),
                  QString::fromLatin1(c.proposal))
            << c.format;
}

TEST(MembershipNumber, FormatBecomesAnOptionalUpperCaseQtMask)
{
    // In a Qt input mask 'n' permits a letter or digit but does not require one, so a number
    // shorter than the format can be entered. '>' turns letters to upper case, and ";_" makes the
    // underscore the sign for an empty place.
    EXPECT_EQ(MembershipInputMask(QStringLiteral(">AAAAAA")), QStringLiteral(">nnnnnn;_"));
    // The format has no '>' here, yet the mask starts with it, so the mask adds one only when it
    // is not there already. '0' is Qt's optional digit.
    EXPECT_EQ(MembershipInputMask(QStringLiteral("999999")), QStringLiteral(">000000;_"));
    // A literal that is a mask character of Qt is escaped; others stay as they are.
    EXPECT_EQ(MembershipInputMask(QStringLiteral("?"
                                                 "?-9#")),
              QStringLiteral(">aa-0\\#;_"));
    // The length counts what appears in the box: two letters, the dash and three digits make 6.
    // The '>' is left out because it never shows.
    EXPECT_EQ(MembershipMaskLength(QStringLiteral(">AA-999")), 6);
}

// The first two digits are the month; the last two are not range-checked in these cases, so "0130"
// and "1226" pass.
TEST(CardExpiry, FourDigitsWithAMonthFrom01To12)
{
    // Where a text breaks two rules, the cases fix which fault is told. "13a9" has month 13 but is
    // reported as not numeric, and "139" also starts with 13 but is reported as too short, so the
    // month is judged only once four digits are there. An empty text passes, because a member need
    // not have a card.
    struct Case {
        const char* text;
        ExpiryFault fault;
    } cases[] = {{"", ExpiryFault::None},           {"1226", ExpiryFault::None},       {"0130", ExpiryFault::None},
                 {"1399", ExpiryFault::BadMonth},   {"0026", ExpiryFault::BadMonth},   {"13a9", ExpiryFault::NotNumeric},
                 {"12 6", ExpiryFault::NotNumeric}, {"139", ExpiryFault::WrongLength}, {"12345", ExpiryFault::WrongLength}};
    for (const auto& c : cases) EXPECT_EQ(CheckCardExpiry(QString::fromLatin1(c.text)), c.fault) << c.text;
}

// The name can come from a database row or a file dialog, so PicturePath keeps only its last part
// and puts "cu_", the customer's id and "_" in front. The id keeps two members with the same file
// name apart.
TEST_F(CustomersTest, APictureNameStaysInsideTheDatabaseFolder)
{
    const QString folder = QDir(dir.path()).absolutePath();
    EXPECT_EQ(PicturePath(17, QStringLiteral("photo.jpg")), folder + QStringLiteral("/cu_17_photo.jpg"));
    EXPECT_EQ(PicturePath(17, QStringLiteral("../../etc/passwd")), folder + QStringLiteral("/cu_17_passwd"));
    // The backslash is treated as a separator here too, whatever the platform. If it were kept as
    // part of the name, the result would be "cu_17_C:\pics\me.bmp".
    EXPECT_EQ(PicturePath(17, QStringLiteral("C:\\pics\\me.bmp")), folder + QStringLiteral("/cu_17_me.bmp"));
    // ".." names a folder and not a file, so there is nothing to store. An empty path is the
    // answer for that and for an empty name, and callers have to take it as "no picture".
    EXPECT_TRUE(PicturePath(17, QStringLiteral("..")).isEmpty());
    EXPECT_TRUE(PicturePath(17, QString()).isEmpty());
}

// ---- the member's save ----

TEST_F(CustomersTest, ANewMemberTakesTheProposedNumberAndAdvancesTheStoredCounter)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    EXPECT_EQ(ProposedMembershipNo(), QStringLiteral("000042"));
    MntCustLogic logic;
    // Load(-1) starts a new member. The real id exists only after the save, so the queries below
    // ask logic.CustId() for it.
    logic.Load(-1);
    MemberInput in = Member(QStringLiteral("Ada"), QStringLiteral("000042"));
    // proposedNumber tells Save that the number in the box is the one offered and not one the user
    // typed. The next tests show the difference: a proposal may be replaced by a fresher number, a
    // typed one is kept.
    in.proposedNumber = QStringLiteral("000042");
    ASSERT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT membership_no FROM P_Customer WHERE cust_id = ?", {logic.CustId()}).toString(),
              QStringLiteral("000042"));
    EXPECT_EQ(StoredCounter(), QStringLiteral("43"));
    // The copy in memory has to follow the stored row, otherwise the next proposal at this
    // workstation would offer 000042 again.
    EXPECT_EQ(qv::g().gNextMembershipNo.toString(), QStringLiteral("43"));
    EXPECT_FALSE(One("SELECT creation_date FROM P_Customer WHERE cust_id = ?", {logic.CustId()}).isNothing());
}

// The proposal is only a preview; the number is settled during the save. The stored row says 43,
// so Ada gets "000043" and the counter goes on to 44, although the input still carries "000042".
// Keeping 000042 would clash with member 1.
TEST_F(CustomersTest, TheCounterIsReadFromTheStoredRowNotThisWorkstationsCopy)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    Insert(1, QStringLiteral("Other"), QStringLiteral("000042"));
    // Another workstation numbered member 42 and advanced the stored counter; this one still
    // holds 42 and proposed it.
    Exec("UPDATE sysinfo SET paravalue = '43' WHERE paratype = 'SYS' AND paraname = 'NEXT_MEMBERSHIP_NO'");
    MntCustLogic logic;
    logic.Load(-1);
    MemberInput in = Member(QStringLiteral("Ada"), QStringLiteral("000042"));
    in.proposedNumber = QStringLiteral("000042");
    ASSERT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT membership_no FROM P_Customer WHERE cust_id = ?", {logic.CustId()}).toString(),
              QStringLiteral("000043"));
    EXPECT_EQ(StoredCounter(), QStringLiteral("44"));
}

TEST_F(CustomersTest, ACounterNumberTypedForAnotherMemberIsRefusedWithItsMessage)
{
    // The number is taken from the stored row, 43, and becomes "000043", which member 1 holds
    // already. The save gives up with the message and does not try 44, and the stored counter
    // stays at 43.
    Numbering(true, true, QStringLiteral("999999"), 42);
    // The counter moved on at another workstation, to a number already typed for a member.
    Insert(1, QStringLiteral("Other"), QStringLiteral("000043"));
    Exec("UPDATE sysinfo SET paravalue = '43' WHERE paratype = 'SYS' AND paraname = 'NEXT_MEMBERSHIP_NO'");
    MntCustLogic logic;
    logic.Load(-1);
    MemberInput in = Member(QStringLiteral("Ada"), QStringLiteral("000042"));
    in.proposedNumber = QStringLiteral("000042");
    // The check is for anything but Saved, so this test leaves open which of the other outcomes is
    // returned; what matters is the message, the single row and the unmoved counter.
    EXPECT_NE(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_TRUE(Said(2005));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 1);
    EXPECT_EQ(StoredCounter(), QStringLiteral("43"));
}

TEST_F(CustomersTest, ATypedNumberIsKeptAndTheCounterStillAdvances)
{
    Numbering(true, false, QStringLiteral("AAAAAA"), 42);
    MntCustLogic logic;
    logic.Load(-1);
    // proposedNumber is left unset, so "VIP1" counts as typed and is stored as it stands. The
    // counter still goes from 42 to 43 for this new member.
    MemberInput in = Member(QStringLiteral("Ada"), QStringLiteral("VIP1"));
    ASSERT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT membership_no FROM P_Customer WHERE cust_id = ?", {logic.CustId()}).toString(), QStringLiteral("VIP1"));
    EXPECT_EQ(StoredCounter(), QStringLiteral("43"));
}

TEST_F(CustomersTest, AnEditedNumberlessMemberSavingTheProposalAdvancesTheCounter)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    Insert(5, QStringLiteral("Bo"));
    MntCustLogic logic;
    // An existing member without a number is offered one just as a new member is. Taking the offer
    // has to use up the counter value, or 000042 would be proposed again for the next member.
    ASSERT_TRUE(logic.Load(5));
    MemberInput in = Member(QStringLiteral("Bo"), QStringLiteral("000042"));
    in.proposedNumber = QStringLiteral("000042");
    ASSERT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(StoredCounter(), QStringLiteral("43"));
    // A later save of the same member does not advance it again.
    MemberInput again = Member(QStringLiteral("Bo B."), QStringLiteral("000042"));
    // The member now holds its number and the input names no proposal, so there is nothing to use
    // up and the counter stays at 43.
    ASSERT_EQ(logic.Save(again), MntCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(StoredCounter(), QStringLiteral("43"));
}

TEST_F(CustomersTest, RefusedSavesWriteNothingAndKeepTheCounter)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    Insert(1, QStringLiteral("Other"), QStringLiteral("A1"));
    // Each case breaks one rule, and the last field is the id of the message expected: no name, a
    // number another member holds, month 13, and an expiry of three digits. The number "A1"
    // clashes because member 1 was inserted with it.
    struct Case {
        const char* name;
        const char* number;
        const char* expiry;
        long text;
    } cases[] = {{"", "", "", 340}, {"Ada", "A1", "", 2005}, {"Ada", "", "1399", 4596}, {"Ada", "", "139", 4664}};
    for (const auto& c : cases) {
        // Without this the message of an earlier case would still be in the list when the next one
        // is looked for.
        user.shown.clear();
        MntCustLogic logic;
        logic.Load(-1);
        MemberInput in = Member(QString::fromLatin1(c.name), QString::fromLatin1(c.number));
        in.Set("CCExpiry", QString::fromLatin1(c.expiry));
        EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Refused) << c.text;
        EXPECT_TRUE(Said(c.text)) << c.text;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 1);
    // Numbering is automatic here, so an accepted new member would have moved the counter to 43.
    // Seeing 42 after four attempts shows that a refusal comes before the counter is touched or
    // undoes the step.
    EXPECT_EQ(StoredCounter(), QStringLiteral("42"));
}

// The search for a duplicate number has to leave out the member being saved. Otherwise "A1" would
// be found on its own row, and no numbered member could be edited.
TEST_F(CustomersTest, AMemberKeepsItsOwnNumberOnSave)
{
    Insert(1, QStringLiteral("Ada"), QStringLiteral("A1"));
    MntCustLogic logic;
    ASSERT_TRUE(logic.Load(1));
    MemberInput in = Member(QStringLiteral("Ada Lovelace"), QStringLiteral("A1"));
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT cust_name FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("Ada Lovelace"));
}

TEST_F(CustomersTest, AFailingSpecialDateRollsBackTheMemberAndTheCounter)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    // RAISE(ABORT) makes the insert of the special date fail in the middle of the save. A temp
    // trigger belongs to the connection that made it, so it needs no clean-up in the database
    // itself.
    Exec("CREATE TEMP TRIGGER fail_sd BEFORE INSERT ON P_CustomerSpecialDate BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    MntCustLogic logic;
    logic.Load(-1);
    MemberInput in = Member(QStringLiteral("Ada"));
    // The fields are row id, kind, month, day and a text. Id 0 marks a date that has no row yet,
    // so this one has to be inserted and runs into the trigger.
    in.specialDates.push_back({0, 1, 3, 14, QString()});
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Failed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 0);
    EXPECT_EQ(StoredCounter(), QStringLiteral("42"));
    // The logic must still count the member as new after the rollback. If it kept the id of the
    // row that was undone, a second try would update a row that does not exist.
    EXPECT_TRUE(logic.IsNew());
}

TEST_F(CustomersTest, AMemberChangedElsewhereIsNotOverwritten)
{
    Insert(1, QStringLiteral("Ada"));
    MntCustLogic logic;
    ASSERT_TRUE(logic.Load(1));
    Exec("UPDATE P_Customer SET cust_name = 'Changed', LastUpdated = '2026-02-02 10:00:00' WHERE cust_id = 1");
    MemberInput in = Member(QStringLiteral("Mine"));
    // The refusal also renews what the logic compares with: the same object saves the same input
    // successfully below, with no Load in between. The user has been told by then, so the second
    // save is a deliberate overwrite.
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Changed);
    EXPECT_EQ(One("SELECT cust_name FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("Changed"));
    EXPECT_TRUE(Said(9121));
    // Read again: the next save goes through.
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
}

TEST_F(CustomersTest, ABookingTakenForTheMemberMeanwhileDoesNotRefuseItsSave)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("UPDATE P_Customer SET contact_phone1 = '111' WHERE cust_id = 1");
    MntCustLogic logic;
    ASSERT_TRUE(logic.Load(1));
    // The booking rules stamp the member when they set its last booking date, a column the
    // member screen never writes.
    Exec("UPDATE P_Customer SET last_reservation_date = '2026-03-01 19:00:00', LastUpdated = '2026-02-02 10:00:00'"
         " WHERE cust_id = 1");
    MemberInput in = Member(QStringLiteral("Ada"));
    in.Set("contact_phone1", QStringLiteral("222"));
    // The stamp alone differs, so it cannot decide the refusal. Save has to compare the columns it
    // writes, and none of those changed since Load; refusing on the stamp would block an edit
    // whenever a booking was taken.
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_FALSE(Said(9121));
    EXPECT_EQ(One("SELECT contact_phone1 FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("222"));
    // The booking date must come through untouched, which fails if Save writes back the whole row
    // as it was read.
    EXPECT_EQ(One("SELECT last_reservation_date FROM P_Customer WHERE cust_id = 1").toString(),
              QStringLiteral("2026-03-01 19:00:00"));

    // A column written here that was changed there still refuses the save.
    ASSERT_TRUE(logic.Load(1));
    Exec("UPDATE P_Customer SET contact_phone1 = '333', LastUpdated = '2026-02-03 10:00:00' WHERE cust_id = 1");
    MemberInput mine = Member(QStringLiteral("Ada"));
    mine.Set("contact_phone1", QStringLiteral("444"));
    // This time contact_phone1 was '222' when it was read and is '333' in the table, while the
    // input wants '444'. A column this save would write has changed underneath it, so nothing is
    // written.
    EXPECT_EQ(logic.Save(mine), MntCustLogic::SaveOutcome::Changed);
    EXPECT_EQ(One("SELECT contact_phone1 FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("333"));
}

TEST_F(CustomersTest, TheCardNumberIsStoredSealedAndShownMasked)
{
    MntCustLogic logic;
    logic.Load(-1);
    MemberInput in = Member(QStringLiteral("Ada"));
    // The flag, not the text, decides whether the card number is written. The screen shows a
    // masked number, so an unflagged save must leave the column alone or the mask would end up in
    // the table.
    in.cardNumberEdited = true;
    in.cardNumber = QStringLiteral("4111-1111-1111-1234");
    ASSERT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    const QString stored = One("SELECT CCNumber FROM P_Customer").toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("4111")));
    // After the save the logic shows the new number by its last four digits; the first group must
    // not appear either here or in the stored text.
    EXPECT_TRUE(logic.ShownCardNumber().endsWith(QStringLiteral("1234")));
    EXPECT_FALSE(logic.ShownCardNumber().contains(QStringLiteral("4111")));
    // A save that leaves the box alone keeps the stored number.
    MemberInput again = Member(QStringLiteral("Ada L."));
    ASSERT_EQ(logic.Save(again), MntCustLogic::SaveOutcome::Saved);
    // The stored text is compared as a whole, so sealing the number again into a different text
    // would fail this line too, not just losing it.
    EXPECT_EQ(One("SELECT CCNumber FROM P_Customer").toString(), stored);
}

TEST_F(CustomersTest, ACardThatCannotBeSealedIsRefusedAndTheStoredCardKept)
{
    Insert(1, QStringLiteral("Ada"));
    // Stands for a card stored earlier. The test never opens it; it only has to be the same text
    // after the refused save.
    Exec("UPDATE P_Customer SET CCNumber = 'sb1:stored' WHERE cust_id = 1");
    // The site key beside the database cannot be used here, such as one another workstation's
    // account made and this one may not read.
    QFile key(qv::secrets::SiteKeyPath());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    // The content written replaces whatever the key file held, so a new card number cannot be
    // sealed from here on.
    key.write("not a key");
    key.close();
    MntCustLogic logic;
    ASSERT_TRUE(logic.Load(1));
    MemberInput in = Member(QStringLiteral("Ada"));
    in.cardNumberEdited = true;
    in.cardNumber = QStringLiteral("4111-1111-1111-1111");
    // The refusal has to happen before the column is written. Falling back to plain text or to
    // null would either store the number readable or lose the card that was there.
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Refused);
    EXPECT_TRUE(Said(49044));
    EXPECT_EQ(One("SELECT CCNumber FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("sb1:stored"));
    // Clearing the card needs no key.
    in.cardNumber = QStringLiteral("____-____-____-____");
    // cardNumberEdited is still set from above. An input mask with only blanks and dashes counts
    // as an empty card, which is stored as null, so the unusable key does not matter.
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_TRUE(One("SELECT CCNumber FROM P_Customer WHERE cust_id = 1").isNull());
}

// The booking screen changes the card without giving the member a new stamp, so comparing stamps
// cannot reveal it. The card fields have to be compared one by one with what Load read.
TEST_F(CustomersTest, ACardEnteredOnTheBookingScreenMeanwhileIsNotPutBack)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("UPDATE P_Customer SET CCName = 'ADA OLD', CCTypeID = 1, CCExpiry = '0126' WHERE cust_id = 1");
    MntCustLogic logic;
    ASSERT_TRUE(logic.Load(1));
    // The screen's boxes as they were read, the name typed over.
    MemberInput in = Member(QStringLiteral("Ada L."));
    // The three card fields go back exactly as Load gave them, as a screen does with boxes nobody
    // touched. Equal to the loaded values, they count as unchanged.
    for (const char* col : {"CCName", "CCTypeID", "CCExpiry"}) in.Set(col, logic.Field(col));
    // The booking screen writes the card without the member's stamp.
    Exec("UPDATE P_Customer SET CCName = 'ADA NEW', CCTypeID = 2, CCExpiry = '1229' WHERE cust_id = 1");
    // Only the name differs from what was loaded, so only the name may replace what the table
    // holds. Writing all the boxes would put 'ADA OLD', 1 and '0126' over the card just entered.
    ASSERT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    auto rs = qv::g().gConn->Query("SELECT cust_name, CCName, CCTypeID, CCExpiry FROM P_Customer WHERE cust_id = 1");
    EXPECT_EQ(rs[0].toString(), QStringLiteral("Ada L."));
    EXPECT_EQ(rs[1].toString(), QStringLiteral("ADA NEW"));
    EXPECT_EQ(rs[2].toInt(), 2);
    EXPECT_EQ(rs[3].toString(), QStringLiteral("1229"));
    // A card field changed here is written, and one emptied here is emptied.
    MemberInput mine = Member(QStringLiteral("Ada L."));
    mine.Set("CCName", QStringLiteral("ADA MINE"));
    // Null in the input is a wish to empty the field and must be written, unlike a value that
    // merely equals the loaded one.
    mine.Set("CCExpiry", qv::Value::null());
    // Sent back as the logic holds it now, so it counts as untouched and the 2 from the booking
    // screen has to remain.
    mine.Set("CCTypeID", logic.Field("CCTypeID"));
    ASSERT_EQ(logic.Save(mine), MntCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT CCName FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("ADA MINE"));
    EXPECT_TRUE(One("SELECT CCExpiry FROM P_Customer WHERE cust_id = 1").isNull());
    // Count returns the stored value here: the card type is still 2.
    EXPECT_EQ(Count("SELECT CCTypeID FROM P_Customer WHERE cust_id = 1"), 2);
}

// ---- special dates ----

TEST_F(CustomersTest, SpecialDatesSaveAsADifference)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("INSERT INTO P_CustomerSpecialDate (id, cust_id, SpecialDateId, SpecialMM, SpecialDD) VALUES (10, 1, 1, 3, 14), (11, 1, "
         "2, 6, 1)");
    // A date of another customer. Removing unlisted dates must be limited to the customer being
    // saved, or this row would go as well.
    Exec("INSERT INTO P_CustomerSpecialDate (id, cust_id, SpecialDateId, SpecialMM, SpecialDD) VALUES (12, 2, 1, 1, 1)");
    // The assertions below depend on the order of the list: rows[0] is the date with id 10 and
    // rows[1] the one with id 11.
    auto rows = SpecialDatesLogic::Load(1);
    ASSERT_EQ(rows.size(), 2u);
    rows[0].day = 15;                         // edited in place
    rows.erase(rows.begin() + 1);             // no longer listed
    rows.push_back({0, 2, 2, 29, QString()}); // new, 29 February exists
    // The list leads to one update, one delete and one insert: id 10 gets day 15, id 11 is no
    // longer listed, and the entry with id 0 is new. Save is called inside the caller's
    // transaction, so the three belong together.
    ASSERT_TRUE(bas_common::RunInTransaction("t", "t", [&] { return SpecialDatesLogic::Save(1, rows); }));
    auto after = qv::g().gConn->Query("SELECT id, SpecialMM, SpecialDD FROM P_CustomerSpecialDate WHERE cust_id = 1 ORDER BY id");
    ASSERT_EQ(after.RecordCount(), 2);
    // The id is still 10, so the row was updated in place and not deleted and inserted again under
    // a new id.
    EXPECT_EQ(after[0].toInt(), 10);
    EXPECT_EQ(after[2].toInt(), 15);
    after.MoveNext();
    EXPECT_EQ(after[1].toInt(), 2);
    EXPECT_EQ(after[2].toInt(), 29);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_CustomerSpecialDate WHERE cust_id = 2"), 1);

    // A row whose kind was taken away is not kept, and a row that never had one is not added.
    rows = SpecialDatesLogic::Load(1);
    // Kind 0 means none chosen. For a stored row this works as a removal, and for the new entry
    // below it means there is nothing to add.
    for (auto& r : rows)
        if (r.id == 10) r.specialDateId = 0;
    rows.push_back({0, 0, 5, 5, QString()});
    ASSERT_TRUE(bas_common::RunInTransaction("t", "t", [&] { return SpecialDatesLogic::Save(1, rows); }));
    // Of the three entries given to Save only the 29 February still has a kind, so it is the one
    // row left for customer 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_CustomerSpecialDate WHERE cust_id = 1"), 1);
    EXPECT_EQ(Count("SELECT SpecialDD FROM P_CustomerSpecialDate WHERE cust_id = 1"), 29);
}

TEST_F(CustomersTest, SpecialDatesChangedElsewhereAreNotUndone)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("INSERT INTO P_CustomerSpecialDate (id, cust_id, SpecialDateId, SpecialMM, SpecialDD) VALUES (10, 1, 1, 3, 14)");
    MntCustLogic logic;
    ASSERT_TRUE(logic.Load(1));
    const auto shown = SpecialDatesLogic::Load(1);
    // Another workstation adds a date and saves the member, which stamps it.
    Exec("INSERT INTO P_CustomerSpecialDate (id, cust_id, SpecialDateId, SpecialMM, SpecialDD) VALUES (11, 1, 2, 6, 1)");
    Exec("UPDATE P_Customer SET LastUpdated = '2026-02-02 10:00:00' WHERE cust_id = 1");

    // Dates left alone here: the other workstation's date stays, and the change made here is saved.
    MemberInput mine = Member(QStringLiteral("Ada"));
    mine.Set("contact_phone1", QStringLiteral("222"));
    // The list is the one read before the other workstation added id 11. Compared with the table
    // alone it would look as if id 11 had been removed here; compared with the dates as loaded,
    // nothing was changed, so the dates are left alone.
    mine.specialDates = shown;
    EXPECT_EQ(logic.Save(mine), MntCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT contact_phone1 FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("222"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_CustomerSpecialDate WHERE cust_id = 1"), 2);

    // Dates edited here over dates changed there: refused and told, nothing written.
    ASSERT_TRUE(logic.Load(1));
    auto edited = SpecialDatesLogic::Load(1);
    // The other workstation now takes away id 11 while this one still lists it and edits id 10.
    // Writing the edited list could bring the deleted date back.
    Exec("DELETE FROM P_CustomerSpecialDate WHERE id = 11");
    Exec("UPDATE P_Customer SET LastUpdated = '2026-02-03 10:00:00' WHERE cust_id = 1");
    edited[0].day = 15;
    MemberInput again = Member(QStringLiteral("Ada"));
    again.specialDates = edited;
    // A conflict in the dates refuses the whole save, not just the dates, so the member and its
    // dates cannot come from two different versions.
    EXPECT_EQ(logic.Save(again), MntCustLogic::SaveOutcome::Changed);
    EXPECT_TRUE(Said(9121));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_CustomerSpecialDate WHERE cust_id = 1"), 1);
    EXPECT_EQ(Count("SELECT SpecialDD FROM P_CustomerSpecialDate WHERE id = 10"), 14);
}

TEST_F(CustomersTest, A31stOfFebruaryIsRefusedBeforeAnythingIsWritten)
{
    // No year is stored with a special date, so 29 February is a valid day, because some years
    // have it. 31 February and 31 April exist in no year, and month 13 is out of range.
    EXPECT_TRUE(SpecialDatesLogic::ValidDay(2, 29));
    EXPECT_FALSE(SpecialDatesLogic::ValidDay(2, 31));
    EXPECT_FALSE(SpecialDatesLogic::ValidDay(4, 31));
    EXPECT_FALSE(SpecialDatesLogic::ValidDay(13, 1));
    MntCustLogic logic;
    logic.Load(-1);
    MemberInput in = Member(QStringLiteral("Ada"));
    in.specialDates.push_back({0, 1, 2, 31, QString()});
    // Refused, and not Failed, means the day was found wrong while the input was checked. The
    // empty customer table confirms that nothing was left behind.
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Refused);
    EXPECT_TRUE(Said(4665));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 0);
}

// Rows stored earlier may hold a day that ValidDay rejects. Save tests only dates that are new or
// changed, because otherwise such a member could not be saved at all until someone repaired a date
// they had not touched.
TEST_F(CustomersTest, AStoredDayThatNoYearHasDoesNotStopTheMembersSave)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("INSERT INTO P_CustomerSpecialDate (id, cust_id, SpecialDateId, SpecialMM, SpecialDD) VALUES (10, 1, 1, 2, 31)");
    MntCustLogic logic;
    ASSERT_TRUE(logic.Load(1));
    MemberInput in = Member(QStringLiteral("Ada L."));
    in.specialDates = SpecialDatesLogic::Load(1);
    // A new, valid date goes in beside the old invalid one, so the list does differ from the
    // stored rows and really is written.
    in.specialDates.push_back({0, 2, 2, 29, QString()});
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
    EXPECT_FALSE(Said(4665));
    EXPECT_EQ(One("SELECT cust_name FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("Ada L."));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_CustomerSpecialDate WHERE cust_id = 1 AND id = 10 AND SpecialDD = 31"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_CustomerSpecialDate WHERE cust_id = 1 AND SpecialMM = 2 AND SpecialDD = 29"), 1);

    // A stored date changed here is tested like a new one.
    ASSERT_TRUE(logic.Load(1));
    in.specialDates = SpecialDatesLogic::Load(1);
    // Only the 29 February is changed, to 31 April. The stored 31 February stays in the list as it
    // was read, and the save above showed it does no harm, so the refusal below comes from the
    // changed row.
    for (auto& d : in.specialDates) {
        if (d.day != 29) continue;
        d.month = 4;
        d.day = 31;
    }
    // Message 4665 was not shown up to here, and the list is cleared so that the check below sees
    // only what this save says.
    user.shown.clear();
    EXPECT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Refused);
    EXPECT_TRUE(Said(4665));
}

// ---- deleting a member ----

TEST_F(CustomersTest, AMemberWithAnyBookingIsNotDeleted)
{
    // A cancelled booking, a booking still waiting for a table, and a party on the waiting list
    // not yet seated.
    const char* const bookings[] = {
        "INSERT INTO P_Reservation (booking_id, cust_id, handle_status) VALUES (1, ?, 'CANCEL')",
        "INSERT INTO P_ResWaiting (booking_id, cust_id, reserveCustomerType) VALUES (1, ?, 0)",
        "INSERT INTO P_WaitingList (id, Cust_id, ReserveCustomerType, AccountDate) VALUES (1, ?, 0, '2026-03-10 00:00:00')",
    };
    // The waiting list is judged by date, so today has to be fixed. With 10 March as today, the
    // party of 10 March still counts and the one of 9 March, further down, does not.
    qv::clock::SetOverride(QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
    long id = 0;
    for (const char* booking : bookings) {
        SCOPED_TRACE(booking);
        // A fresh member for each case, so that a single booking decides the outcome and an
        // earlier case cannot hold the member back.
        Insert(++id, QStringLiteral("Ada"));
        Exec(QString::fromLatin1(booking), {id});
        user.shown.clear();
        EXPECT_EQ(DeleteMember(id), DeleteOutcome::HasBookings);
        EXPECT_TRUE(Said(3901));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer WHERE cust_id = ?", {id}), 1);
    }
    // A place on an earlier day's waiting list, never seated, keeps the member no longer.
    Insert(++id, QStringLiteral("Bo"));
    // This differs from the waiting-list case above only in AccountDate. An unseated party from a
    // past day will not be seated any more, so it is no reason to keep the member.
    Exec("INSERT INTO P_WaitingList (id, Cust_id, ReserveCustomerType, AccountDate) VALUES (2, ?, 0, '2026-03-09 00:00:00')",
         {id});
    EXPECT_EQ(DeleteMember(id), DeleteOutcome::Deleted);
    // Nor do bookings deleted from the member's history, which it no longer shows.
    Insert(++id, QStringLiteral("Cy"));
    // The status decides: a booking marked 'CANCEL' kept its member above, one marked 'DELETED'
    // does not. Merging the two states would lose members that still have a history to show.
    Exec("INSERT INTO P_Reservation (booking_id, cust_id, handle_status) VALUES (3, ?, 'DELETED')", {id});
    Exec("INSERT INTO P_ResWaiting (booking_id, cust_id, reserveCustomerType, handle_status) VALUES (4, ?, 0, 'DELETED')", {id});
    user.shown.clear();
    EXPECT_EQ(DeleteMember(id), DeleteOutcome::Deleted);
    EXPECT_FALSE(Said(3901));
}

TEST_F(CustomersTest, AMemberBookedAtAnotherWorkstationWhileBeingDeletedIsKept)
{
    // A database file is needed here, because a second connection has to open the same data by its
    // path.
    const QString path = CreateMainDbFile(QStringLiteral("two.mdb"));
    // Replaces the connection the whole test uses, so it must come before Insert; otherwise Ada
    // would be in the other database.
    qv::g().gConn = qv::OpenDatabase(path);
    Insert(1, QStringLiteral("Ada"));
    // Declared outside the block so it outlives the other workstation, which is gone before the
    // tables are read below.
    DeleteOutcome outcome;
    {
        // The other workstation books the member while this one deletes it.
        qvtest::OtherWorkstation other(
            path, {QStringLiteral("INSERT INTO P_Reservation (booking_id, cust_id, reserveCustomerType) VALUES (5, 1, 0)")});
        // The booking arrives while the delete is under way, so a look at the bookings beforehand
        // is not enough. The outcome has to be HasBookings with its message, as if the booking had
        // been there from the start, and the member's row must remain.
        outcome = DeleteMember(1);
    }
    EXPECT_EQ(outcome, DeleteOutcome::HasBookings);
    EXPECT_TRUE(Said(3901));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer WHERE cust_id = 1"), 1);
}

TEST_F(CustomersTest, DeletingAMemberTakesItsSpecialDatesAndPictures)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("UPDATE P_Customer SET image_filename1 = 'me.jpg' WHERE cust_id = 1");
    Exec("INSERT INTO P_CustomerSpecialDate (id, cust_id, SpecialDateId, SpecialMM, SpecialDD) VALUES (10, 1, 1, 3, 14)");
    const QString pic = PicturePath(1, QStringLiteral("me.jpg"));
    {
        // Opening the file for writing creates it, and the block closes it again before the
        // delete. Windows will not remove a file that is still open.
        QFile f(pic);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(DeleteMember(1), DeleteOutcome::Deleted);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_CustomerSpecialDate"), 0);
    // The picture lies outside the database, so deleting the row does not remove it; DeleteMember
    // has to work out the same path from the stored name.
    EXPECT_FALSE(QFile::exists(pic));
}

// A file that was removed cannot be brought back by a rollback, so the pictures may go only after
// the row's delete has succeeded. In the other order this failure would leave a member without its
// picture.
TEST_F(CustomersTest, AFailedDeleteKeepsThePictures)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("UPDATE P_Customer SET image_filename1 = 'me.jpg' WHERE cust_id = 1");
    const QString pic = PicturePath(1, QStringLiteral("me.jpg"));
    {
        QFile f(pic);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Exec("CREATE TEMP TRIGGER fail_del BEFORE DELETE ON P_Customer BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_EQ(DeleteMember(1), DeleteOutcome::Failed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 1);
    EXPECT_TRUE(QFile::exists(pic));
}

// Each picture as stored, then as saved: its name and, for a newly chosen file, that file's
// content. An untouched picture has no file to copy from.
TEST_F(CustomersTest, APictureChosenIsCopiedAndAnOldCopyGoesOnlyWhenNeitherPictureNamesIt)
{
    // content is what the file holds. In an "after" entry a null content means that no new file
    // was chosen for that picture.
    struct Shot {
        const char* name;
        const char* content;
    };
    // Both pictures of a member share one folder and may even share one file, so the cases cover
    // each way an old file can still be in use: named by the other picture, named by the new
    // choice, or named by neither.
    const struct {
        const char* what;
        Shot before[2];
        Shot after[2];
    } cases[] = {
        {"one file for both, the second cleared", {{"me.jpg", "me"}, {"me.jpg", "me"}}, {{"me.jpg", nullptr}, {"", nullptr}}},
        {"one file for both, the first cleared", {{"me.jpg", "me"}, {"me.jpg", "me"}}, {{"", nullptr}, {"me.jpg", nullptr}}},
        {"the two names swapped", {{"a.jpg", "old a"}, {"b.jpg", "old b"}}, {{"b.jpg", "new b"}, {"a.jpg", "new a"}}},
        {"a picture of its own replaced", {{"a.jpg", "old a"}, {"b.jpg", "old b"}}, {{"c.jpg", "new c"}, {"b.jpg", nullptr}}},
        {"a new file of the old name", {{"a.jpg", "old a"}, {"b.jpg", "old b"}}, {{"a.jpg", "new a"}, {"b.jpg", nullptr}}},
    };
    // A missing file gives a marker text and not an error, so the comparison below fails with a
    // readable difference.
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(no file)");
    };
    // The assertion inside ends only this lambda on failure, not the test, because it returns from
    // the function it stands in.
    const auto write = [](const QString& path, const char* content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    long id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Insert(++id, QStringLiteral("Ada"));
        Exec("UPDATE P_Customer SET image_filename1 = ?, image_filename2 = ? WHERE cust_id = ?",
             {QString::fromLatin1(c.before[0].name), QString::fromLatin1(c.before[1].name), id});
        for (const Shot& s : c.before) write(PicturePath(id, QString::fromLatin1(s.name)), s.content);
        MntCustLogic logic;
        ASSERT_TRUE(logic.Load(id));
        MemberInput in = Member(QStringLiteral("Ada"));
        QDir(dir.path()).mkpath(QStringLiteral("chosen"));
        // The name is set for both pictures, the source only for one newly chosen. An entry
        // without a source therefore means "keep the file already stored under this name".
        for (int n = 0; n < 2; ++n) {
            in.picture[n] = QString::fromLatin1(c.after[n].name);
            if (!c.after[n].content) continue;
            // The slot number in front keeps the two chosen files apart. The stored name comes
            // from picture, not from the source: "chosen/0_b.jpg" is saved under the name "b.jpg".
            in.pictureSource[n] = dir.filePath(QStringLiteral("chosen/%1_%2").arg(n).arg(in.picture[n]));
            write(in.pictureSource[n], c.after[n].content);
        }
        ASSERT_EQ(logic.Save(in), MntCustLogic::SaveOutcome::Saved);
        for (int n = 0; n < 2; ++n) {
            if (in.picture[n].isEmpty()) continue;
            // A picture kept shows what it showed; a new one what was chosen.
            const char* expected = c.after[n].content;
            // An untouched picture should still hold what was stored under its name, so the
            // expected content is taken from the entry before with the same name. With the names
            // swapped both files are new: b.jpg must read "new b", so clearing away old files must
            // not remove a copy just made.
            for (const Shot& s : c.before)
                if (!expected && in.picture[n] == QLatin1String(s.name)) expected = s.content;
            EXPECT_EQ(read(PicturePath(id, in.picture[n])), std::string(expected)) << n;
        }
        for (const Shot& s : c.before) {
            const QString name = QString::fromLatin1(s.name);
            // An old file goes only if neither picture names it any more. In the first case me.jpg
            // is cleared from the second picture but stays, since the first still uses it; in the
            // fourth a.jpg has no user left and must be gone.
            if (name != in.picture[0] && name != in.picture[1]) EXPECT_FALSE(QFile::exists(PicturePath(id, name))) << s.name;
        }
    }
}

// ---- lists and search ----

TEST_F(CustomersTest, ListFiltersBindQuotesAndKeepPercentAsWildcard)
{
    Insert(1, QStringLiteral("O'Brien"), QStringLiteral("100"));
    Insert(2, QStringLiteral("Obama"), QStringLiteral("1005"));
    Insert(3, QStringLiteral("Zed"), QStringLiteral("200"));
    // The number has to match exactly, so "100" does not find 1005. The name matches from its
    // start and keeps '%' as a wildcard, so "O%a" finds Obama but not O'Brien. The text with the
    // quote and OR is bound as a value and finds no one, and an empty filter lists everyone.
    struct Case {
        MemberFilter f;
        std::set<long> ids;
    } cases[] = {{{QStringLiteral("100"), {}, {}}, {1}},
                 {{{}, QStringLiteral("O'B"), {}}, {1}},
                 {{{}, QStringLiteral("O%a"), {}}, {2}},
                 {{{}, QStringLiteral("' OR 1=1 --"), {}}, {}},
                 {{}, {1, 2, 3}}};
    for (const auto& c : cases) {
        const auto rs = ListMembers(c.f);
        // A query that failed would have no rows either, and the case that expects an empty result
        // would then pass for the wrong reason.
        ASSERT_TRUE(rs.IsOpen());
        std::set<long> ids;
        for (const auto& r : rs.Rows()) ids.insert(static_cast<long>(r[0].toInt()));
        EXPECT_EQ(ids, c.ids) << qPrintable(c.f.name + c.f.membershipNo);
    }
}

TEST_F(CustomersTest, SearchByKindNumberPrefixPhoneAndExpiry)
{
    qv::g().gShowCustLastname = true;
    Insert(1, QStringLiteral("Ada"), QStringLiteral("1005"));
    Insert(2, QStringLiteral("Adam"), QStringLiteral("2005"));
    Insert(3, QStringLiteral("Expired Ada"), QStringLiteral("1006"));
    Exec("UPDATE P_Customer SET memb_expiry_date = '2000-01-01 00:00:00' WHERE cust_id = 3");
    // The guests start at id 2 because 1 is the shared default guest. '555' stands once in the
    // first phone and once in the second, and '5551' is there to show that a phone is not matched
    // by its beginning.
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, contact_phone1, contact_phone2, isDefault) VALUES"
         " (2, 'Guest Ada', '555', NULL, 0), (3, 'Guest Bo', NULL, '555', 0), (4, 'Guest Cy', '5551', NULL, 0)");
    // Members and guests both have their id in the first column, so one helper serves both kinds
    // of search.
    auto ids = [](const qv::Recordset& rs) {
        std::set<long> s;
        for (const auto& r : rs.Rows()) s.insert(static_cast<long>(r[0].toInt()));
        return s;
    };
    // Member 3 is missing because its membership expired in 2000. It is left out even with empty
    // criteria.
    EXPECT_EQ(ids(SearchCustomers(true, {})), (std::set<long>{1, 2}));
    // The wildcard works in the number as well: "1%5" fits 1005. 2005 begins differently, and 1006
    // has no 5.
    EXPECT_EQ(ids(SearchCustomers(true, {QStringLiteral("1%5"), {}, {}, {}})), (std::set<long>{1}));
    // The name is matched without regard to case and from the beginning, so "ada" finds Ada and
    // Adam.
    EXPECT_EQ(ids(SearchCustomers(true, {{}, QStringLiteral("ada"), {}, {}})), (std::set<long>{1, 2}));
    // The default guest is never offered.
    EXPECT_EQ(ids(SearchCustomers(false, {})), (std::set<long>{2, 3, 4}));
    // Blanks around the phone are trimmed before the search. The rest must equal one of the two
    // phone fields, so guests 2 and 3 are found and guest 4 with '5551' is not.
    EXPECT_EQ(ids(SearchCustomers(false, {{}, {}, {}, QStringLiteral(" 555 ")})), (std::set<long>{2, 3}));
    // The membership number applies to members only.
    EXPECT_EQ(ids(SearchCustomers(false, {QStringLiteral("1"), QStringLiteral("Guest"), {}, {}})), (std::set<long>{2, 3, 4}));
}

// ---- guests ----

TEST_F(CustomersTest, AGuestWithoutANameOrRightIsNotWritten)
{
    NonMbrRecord rec;
    // The first argument is 0 for a new guest, and the later tests pass 1 for one read from the
    // table; the second is the user's right to save. The missing name is reported here although
    // the right is there.
    EXPECT_EQ(NonMbrLogic::Save(0, true, rec), NonMbrLogic::SaveOutcome::NoName);
    EXPECT_TRUE(Said(340));
    // A last name alone is enough to count as a name.
    rec.lastName = QStringLiteral("O'Hara");
    EXPECT_EQ(NonMbrLogic::Save(0, false, rec), NonMbrLogic::SaveOutcome::NoRight);
    EXPECT_TRUE(Said(4566));
    // The one row is the shared guest the database starts with, so neither refused save added
    // another.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer"), 1);
    EXPECT_EQ(NonMbrLogic::Save(0, true, rec), NonMbrLogic::SaveOutcome::Saved);
    // Save puts the id of the new row into rec, which is how the caller gets to know it.
    EXPECT_EQ(One("SELECT cust_lastname FROM P_NonMbrCustomer WHERE id = ?", {rec.id}).toString(), QStringLiteral("O'Hara"));
    // No referral source was chosen, and that is stored as null, not as 0, which would look like
    // the id of a source.
    EXPECT_TRUE(One("SELECT referral_source_id FROM P_NonMbrCustomer WHERE id = ?", {rec.id}).isNull());
}

TEST_F(CustomersTest, AGuestChangedElsewhereIsNotOverwritten)
{
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, LastUpdated) VALUES (7, 'Guest', '2026-01-01 10:00:00')");
    NonMbrRecord rec;
    ASSERT_TRUE(NonMbrLogic::Read(7, rec));
    Exec("UPDATE P_NonMbrCustomer SET cust_name = 'Theirs', LastUpdated = '2026-01-02 10:00:00' WHERE id = 7");
    rec.custName = QStringLiteral("Mine");
    // The record carries what Read found, and the row has changed since. Unlike the member's save,
    // this test reads the guest again before its next try, so rec describes the row as it now
    // stands.
    EXPECT_EQ(NonMbrLogic::Save(1, true, rec), NonMbrLogic::SaveOutcome::Changed);
    EXPECT_TRUE(Said(9121));
    EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE id = 7").toString(), QStringLiteral("Theirs"));
    ASSERT_TRUE(NonMbrLogic::Read(7, rec));
    rec.custName = QStringLiteral("Mine");
    EXPECT_EQ(NonMbrLogic::Save(1, true, rec), NonMbrLogic::SaveOutcome::Saved);
}

TEST_F(CustomersTest, DeletingAGuestUnlinksEveryReferenceInOneTransaction)
{
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (7, 'Guest')");
    Exec("INSERT INTO P_Reservation (booking_id, nonmember_id, reserveCustomerType) VALUES (1, 7, 1)");
    Exec("INSERT INTO P_ResWaiting (booking_id, nonmember_id, reserveCustomerType) VALUES (2, 7, 1)");
    Exec("INSERT INTO P_WaitingList (id, nonmember_id) VALUES (3, 7)");
    Exec("INSERT INTO P_Check (id, NonMember_Id) VALUES (4, 7)");
    EXPECT_TRUE(NonMbrLogic::Delete(7));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id = 7"), 0);
    // None of the four counts can be negative, so their sum is 0 only if each table has let go of
    // guest 7. A link left behind would point at a guest that no longer exists.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation WHERE nonmember_id = 7") +
                  Count("SELECT COUNT(*) FROM P_ResWaiting WHERE nonmember_id = 7") +
                  Count("SELECT COUNT(*) FROM P_WaitingList WHERE nonmember_id = 7") +
                  Count("SELECT COUNT(*) FROM P_Check WHERE NonMember_Id = 7"),
              0);
    // The shared guest stays.
    EXPECT_FALSE(NonMbrLogic::Delete(1));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id = 1"), 1);
}

TEST_F(CustomersTest, MovingAGuestToTheMembersRepointsEverythingAndNumbersIt)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (7, 'Guest')");
    Exec("INSERT INTO P_Reservation (booking_id, nonmember_id, reserveCustomerType) VALUES (1, 7, 1)");
    Exec("INSERT INTO P_ResWaiting (booking_id, nonmember_id, reserveCustomerType) VALUES (2, 7, 1)");
    Exec("INSERT INTO P_WaitingList (id, nonmember_id, ReserveCustomerType) VALUES (3, 7, 1)");
    Exec("INSERT INTO P_Check (id, NonMember_Id) VALUES (4, 7)");
    NonMbrRecord rec;
    ASSERT_TRUE(NonMbrLogic::Read(7, rec));
    // The move builds the member from the record in memory, not from the stored guest. The notes
    // must arrive as the member's remark although they were never saved for the guest.
    rec.notes = QStringLiteral("window seat"); // typed, not saved with OK
    long member = 0;
    // The second argument asks for a membership number. The new member's id comes back in the last
    // argument.
    ASSERT_EQ(NonMbrLogic::MoveToMember(rec, true, member), NonMbrLogic::MoveOutcome::Moved);
    EXPECT_EQ(One("SELECT membership_no FROM P_Customer WHERE cust_id = ?", {member}).toString(), QStringLiteral("000042"));
    EXPECT_EQ(One("SELECT remark FROM P_Customer WHERE cust_id = ?", {member}).toString(), QStringLiteral("window seat"));
    EXPECT_EQ(StoredCounter(), QStringLiteral("43"));
    EXPECT_EQ(One("SELECT cust_id FROM P_Reservation WHERE booking_id = 1").toInt(), member);
    // The type has to change along with the id: with cust_id filled but the type still 1, the
    // booking would go on counting as a guest's.
    EXPECT_EQ(One("SELECT reserveCustomerType FROM P_Reservation WHERE booking_id = 1").toInt(), 0);
    EXPECT_EQ(One("SELECT cust_id FROM P_ResWaiting WHERE booking_id = 2").toInt(), member);
    EXPECT_EQ(One("SELECT Cust_id FROM P_WaitingList WHERE id = 3").toInt(), member);
    EXPECT_EQ(One("SELECT Cust_id FROM P_Check WHERE id = 4").toInt(), member);
    EXPECT_TRUE(One("SELECT NonMember_Id FROM P_Check WHERE id = 4").isNull());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id = 7"), 0);
}

TEST_F(CustomersTest, AFailedMoveLeavesTheGuestItsBookingsAndTheCounter)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (7, 'Guest')");
    Exec("INSERT INTO P_Reservation (booking_id, nonmember_id, reserveCustomerType) VALUES (1, 7, 1)");
    // Blocks the delete of the guest, by which time the new member and the changed bookings may
    // already be written. They all have to be undone, or the customer would exist twice.
    Exec("CREATE TEMP TRIGGER fail_del BEFORE DELETE ON P_NonMbrCustomer BEGIN SELECT RAISE(ABORT, 'locked'); END");
    NonMbrRecord rec;
    ASSERT_TRUE(NonMbrLogic::Read(7, rec));
    long member = 0;
    EXPECT_EQ(NonMbrLogic::MoveToMember(rec, true, member), NonMbrLogic::MoveOutcome::Failed);
    // The caller's id stays 0, so it cannot go on with a member whose row was rolled back.
    EXPECT_EQ(member, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 0);
    EXPECT_EQ(One("SELECT nonmember_id FROM P_Reservation WHERE booking_id = 1").toInt(), 7);
    EXPECT_EQ(StoredCounter(), QStringLiteral("42"));
}

TEST_F(CustomersTest, AMoveDoesNotGiveANumberAMemberAlreadyHolds)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    // This number was put in without advancing the counter, so the counter's own next number, 42
    // as "000042", is already in use.
    Insert(1, QStringLiteral("Typed"), QStringLiteral("000042"));
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (7, 'Guest')");
    NonMbrRecord rec;
    ASSERT_TRUE(NonMbrLogic::Read(7, rec));
    long member = 0;
    // The move fails instead of going on to 43, and the guest and the counter stay as they were.
    // The same record can then be moved without a number, as happens below.
    EXPECT_EQ(NonMbrLogic::MoveToMember(rec, true, member), NonMbrLogic::MoveOutcome::Failed);
    EXPECT_TRUE(Said(2005));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer WHERE membership_no = '000042'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id = 7"), 1);
    EXPECT_EQ(StoredCounter(), QStringLiteral("42"));
    // Moved without a number, the guest still becomes a member.
    EXPECT_EQ(NonMbrLogic::MoveToMember(rec, false, member), NonMbrLogic::MoveOutcome::Moved);
    EXPECT_TRUE(One("SELECT membership_no FROM P_Customer WHERE cust_id = ?", {member}).isNull());
}

TEST_F(CustomersTest, AGuestMovedOrDeletedElsewhereIsNotMovedAgain)
{
    Numbering(true, true, QStringLiteral("999999"), 42);
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (7, 'Guest')");
    NonMbrRecord rec;
    ASSERT_TRUE(NonMbrLogic::Read(7, rec));
    // Another workstation moved the guest to the members while this one showed it.
    long first = 0;
    // The first move plays the other workstation. It takes no number, so the counter is still 42
    // and any later step would come from the second move.
    ASSERT_EQ(NonMbrLogic::MoveToMember(rec, false, first), NonMbrLogic::MoveOutcome::Moved);
    long second = 0;
    // rec still describes guest 7, but the row is gone. Building a member from the record alone
    // would create the same person twice.
    EXPECT_EQ(NonMbrLogic::MoveToMember(rec, true, second), NonMbrLogic::MoveOutcome::Failed);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(Said(9121));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 1);
    EXPECT_EQ(StoredCounter(), QStringLiteral("42"));
}

TEST_F(CustomersTest, AGuestChangedElsewhereIsNotMovedWithItsOldDetails)
{
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, contact_phone1, LastUpdated) VALUES (7, 'Guest', '111', "
         "'2026-01-01 10:00:00')");
    NonMbrRecord rec;
    ASSERT_TRUE(NonMbrLogic::Read(7, rec));
    Exec("UPDATE P_NonMbrCustomer SET contact_phone1 = '222', LastUpdated = '2026-01-02 10:00:00' WHERE id = 7");
    long member = 0;
    // Since the member is built from the record in memory, an outdated record would carry the old
    // phone '111' over and the new one would be deleted with the guest. The move is therefore
    // refused when the row has changed since Read.
    EXPECT_EQ(NonMbrLogic::MoveToMember(rec, false, member), NonMbrLogic::MoveOutcome::Failed);
    EXPECT_TRUE(Said(9121));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Customer"), 0);
    EXPECT_EQ(One("SELECT contact_phone1 FROM P_NonMbrCustomer WHERE id = 7").toString(), QStringLiteral("222"));
    // Read again, the move takes the new details.
    ASSERT_TRUE(NonMbrLogic::Read(7, rec));
    ASSERT_EQ(NonMbrLogic::MoveToMember(rec, false, member), NonMbrLogic::MoveOutcome::Moved);
    EXPECT_EQ(One("SELECT contact_phone1 FROM P_Customer WHERE cust_id = ?", {member}).toString(), QStringLiteral("222"));
}

// ---- the customer of a check ----

TEST_F(CustomersTest, TheCheckCustomerIsWrittenPerMode)
{
    // One check passes through both modes in turn, so the test also shows that each save clears
    // the link left by the other.
    Insert(3, QStringLiteral("Ada"));
    Exec("INSERT INTO P_Check (id) VALUES (9)");
    // A typed guest: a new guest row, the check points at it.
    CheckCustomer guest;
    guest.name = QStringLiteral("Walk O'Hara");
    guest.title = QStringLiteral("Ms");
    ASSERT_EQ(CheckCustLogic::Save(9, guest), CheckCustLogic::SaveOutcome::Saved);
    // Id 1 is the shared guest, so a typed name must get a higher id. Save writes it back into the
    // struct, and the check has to hold the same one.
    EXPECT_GT(guest.nonMemberId, 1);
    EXPECT_EQ(One("SELECT NonMember_Id FROM P_Check WHERE id = 9").toInt(), guest.nonMemberId);
    EXPECT_TRUE(One("SELECT Cust_id FROM P_Check WHERE id = 9").isNull());
    EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE id = ?", {guest.nonMemberId}).toString(),
              QStringLiteral("Walk O'Hara"));
    // Read back from the check.
    CheckCustomer read;
    ASSERT_TRUE(CheckCustLogic::ReadCheck(9, read));
    EXPECT_FALSE(read.isMember);
    EXPECT_EQ(read.title, QStringLiteral("Ms"));

    // A member: its notes become the remark, the check points at it and forgets the guest.
    CheckCustomer member;
    // ReadMember fills the struct for the member's mode, and Save decides by that mode which link
    // of the check to set.
    ASSERT_TRUE(CheckCustLogic::ReadMember(3, member));
    member.notes = QStringLiteral("no nuts");
    ASSERT_EQ(CheckCustLogic::Save(9, member), CheckCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT Cust_id FROM P_Check WHERE id = 9").toInt(), 3);
    EXPECT_TRUE(One("SELECT NonMember_Id FROM P_Check WHERE id = 9").isNull());
    // The same notes field lands in a different column for each mode: remark for a member, notes
    // for a guest.
    EXPECT_EQ(One("SELECT remark FROM P_Customer WHERE cust_id = 3").toString(), QStringLiteral("no nuts"));
}

// A seated walk-in's check points at the shared anonymous guest; the name the server types is
// this party's, not a new name for every walk-in.
TEST_F(CustomersTest, ANameTypedOnACheckOfTheSharedWalkInGuestBecomesAGuestOfItsOwn)
{
    // The database may or may not have row 1 already. This insert and the update after it bring it
    // to the same known state in both cases; -1 is the stored form of "yes".
    Exec("INSERT OR IGNORE INTO P_NonMbrCustomer (id, cust_name, isDefault) VALUES (1, 'Walk-in', -1)");
    Exec("UPDATE P_NonMbrCustomer SET cust_name = 'Walk-in', isDefault = -1 WHERE id = 1");
    // Check 10 belongs to another party with the same shared guest, and shows whether the save
    // reaches further than check 9.
    Exec("INSERT INTO P_Check (id, NonMember_Id) VALUES (9, 1), (10, 1)");
    CheckCustomer c;
    ASSERT_TRUE(CheckCustLogic::ReadCheck(9, c));
    EXPECT_EQ(c.nonMemberId, 1);
    c.name = QStringLiteral("John");
    c.phone1 = QStringLiteral("555 0101");
    // c was read from guest 1, yet the save must not update that row, as it would rename the guest
    // on every check that uses it. A new guest is made and only check 9 is pointed at it.
    ASSERT_EQ(CheckCustLogic::Save(9, c), CheckCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE id = 1").toString(), QStringLiteral("Walk-in"));
    EXPECT_TRUE(One("SELECT contact_phone1 FROM P_NonMbrCustomer WHERE id = 1").isNull());
    EXPECT_GT(c.nonMemberId, 1);
    EXPECT_EQ(One("SELECT NonMember_Id FROM P_Check WHERE id = 9").toInt(), c.nonMemberId);
    EXPECT_EQ(One("SELECT NonMember_Id FROM P_Check WHERE id = 10").toInt(), 1);
    EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE id = ?", {c.nonMemberId}).toString(), QStringLiteral("John"));
    // The new guest must not inherit the default flag, because a default guest is never offered in
    // the search.
    EXPECT_EQ(One("SELECT isDefault FROM P_NonMbrCustomer WHERE id = ?", {c.nonMemberId}).toInt(), 0);
}

TEST_F(CustomersTest, TheCheckCustomerRefusesMemberModeWithoutAMemberAndNeverPointsAtAnUnwrittenGuest)
{
    Exec("INSERT INTO P_Check (id) VALUES (9)");
    CheckCustomer c;
    // The mode says member but no member was picked. A typed name cannot stand in for one, so the
    // save asks for a member and does not quietly make a guest.
    c.isMember = true;
    c.name = QStringLiteral("Typed");
    EXPECT_EQ(CheckCustLogic::Save(9, c), CheckCustLogic::SaveOutcome::NoMember);
    EXPECT_TRUE(Said(45007));
    CheckCustomer none;
    EXPECT_EQ(CheckCustLogic::Save(9, none), CheckCustLogic::SaveOutcome::NoName);

    // Lets the guest's insert fail before the check can be pointed at it. The check's link must
    // stay null, or it would name a guest that was never written.
    Exec("CREATE TEMP TRIGGER fail_guest BEFORE INSERT ON P_NonMbrCustomer BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CheckCustomer guest;
    guest.name = QStringLiteral("Walk");
    EXPECT_EQ(CheckCustLogic::Save(9, guest), CheckCustLogic::SaveOutcome::Failed);
    EXPECT_TRUE(Said(3649));
    EXPECT_TRUE(One("SELECT NonMember_Id FROM P_Check WHERE id = 9").isNull());
}

TEST_F(CustomersTest, TheCheckCustomerIsNotWrittenForAMemberOrACheckDeletedElsewhere)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("INSERT INTO P_Check (id) VALUES (9)");
    // Member 2 and check 8 do not exist, which is how a row deleted elsewhere looks to this save.
    // In each case one side of the link is missing.
    const struct {
        const char* what;
        bool member;
        long memberId;
        long checkId;
    } cases[] = {
        {"a member deleted since it was found", true, 2, 9},
        {"a member on a check deleted meanwhile", true, 1, 8},
        {"a guest on a check deleted meanwhile", false, 0, 8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        user.shown.clear();
        CheckCustomer c;
        c.isMember = k.member;
        c.memberId = k.memberId;
        c.name = QStringLiteral("Ada");
        c.notes = QStringLiteral("window seat");
        EXPECT_EQ(CheckCustLogic::Save(k.checkId, c), CheckCustLogic::SaveOutcome::Failed);
        EXPECT_TRUE(Said(9121));
        EXPECT_TRUE(One("SELECT Cust_id FROM P_Check WHERE id = 9").isNull());
        // In the second case member 1 does exist and could receive the remark before the missing
        // check is noticed. It has to be undone then, and the same goes for the new guest in the
        // third case.
        EXPECT_TRUE(One("SELECT remark FROM P_Customer WHERE cust_id = 1").isNull());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE cust_name = 'Ada'"), 0);
    }
}

TEST_F(CustomersTest, TheCheckCustomerDoesNotPutBackAGuestChangedElsewhere)
{
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, contact_phone1, LastUpdated) VALUES (7, 'Guest', '555 0101',"
         " '2026-01-01 10:00:00')");
    Exec("INSERT INTO P_Check (id, NonMember_Id) VALUES (9, 7)");
    CheckCustomer c;
    ASSERT_TRUE(CheckCustLogic::ReadCheck(9, c));
    // The guest's new phone saved at another workstation while this one showed the old one.
    Exec("UPDATE P_NonMbrCustomer SET contact_phone1 = '555 0202', LastUpdated = '2026-01-02 10:00:00' WHERE id = 7");
    c.notes = QStringLiteral("window seat");
    // Only the notes were edited, but c also carries the phone as it was read. Writing the record
    // would put '555 0101' over the number just saved elsewhere, so the save is refused.
    EXPECT_EQ(CheckCustLogic::Save(9, c), CheckCustLogic::SaveOutcome::Failed);
    EXPECT_TRUE(Said(9121));
    EXPECT_EQ(One("SELECT contact_phone1 FROM P_NonMbrCustomer WHERE id = 7").toString(), QStringLiteral("555 0202"));
    EXPECT_TRUE(One("SELECT notes FROM P_NonMbrCustomer WHERE id = 7").isNull());
    // Leaving out the shared guest, there is still just guest 7, so the refusal did not get round
    // the conflict by making a second guest.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id <> 1"), 1);
    // Read again, the notes go onto the guest as it now stands.
    CheckCustomer again;
    ASSERT_TRUE(CheckCustLogic::ReadCheck(9, again));
    again.notes = QStringLiteral("window seat");
    EXPECT_EQ(CheckCustLogic::Save(9, again), CheckCustLogic::SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT contact_phone1 FROM P_NonMbrCustomer WHERE id = 7").toString(), QStringLiteral("555 0202"));
    EXPECT_EQ(One("SELECT notes FROM P_NonMbrCustomer WHERE id = 7").toString(), QStringLiteral("window seat"));
}

TEST_F(CustomersTest, TheCheckCustomerKeepsAMembersRemarkChangedElsewhere)
{
    Insert(1, QStringLiteral("Ada"));
    Exec("UPDATE P_Customer SET remark = 'no nuts' WHERE cust_id = 1");
    Exec("INSERT INTO P_Check (id) VALUES (9)");
    const struct {
        const char* what;
        QString typed; // empty: the notes are left as read
        CheckCustLogic::SaveOutcome outcome;
    } cases[] = {
        {"notes left alone", QString(), CheckCustLogic::SaveOutcome::Saved},
        {"notes typed over a remark changed meanwhile", QStringLiteral("window seat"), CheckCustLogic::SaveOutcome::Failed},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        user.shown.clear();
        // The case before has changed the remark and may have set the check's customer, so both
        // are put back before each round.
        Exec("UPDATE P_Customer SET remark = 'no nuts' WHERE cust_id = 1");
        Exec("UPDATE P_Check SET Cust_id = NULL WHERE id = 9");
        CheckCustomer c;
        ASSERT_TRUE(CheckCustLogic::ReadMember(1, c));
        // Another workstation edits the member while the check's customer is open.
        Exec("UPDATE P_Customer SET remark = 'allergic to shellfish' WHERE cust_id = 1");
        if (!k.typed.isEmpty()) c.notes = k.typed;
        // The remark is changed above without a new stamp, so the conflict can only be found by
        // comparing the remark itself. Notes left as 'no nuts' are no edit: the check gets its
        // member and the newer remark stays. Notes typed over it would wipe out the allergy, so
        // that save fails and the check gets no customer.
        EXPECT_EQ(CheckCustLogic::Save(9, c), k.outcome);
        EXPECT_EQ(One("SELECT remark FROM P_Customer WHERE cust_id = 1").toString(), QStringLiteral("allergic to shellfish"));
        const bool saved = k.outcome == CheckCustLogic::SaveOutcome::Saved;
        EXPECT_EQ(One("SELECT Cust_id FROM P_Check WHERE id = 9").isNull(), !saved);
        EXPECT_EQ(Said(9121), !saved);
    }
}

// ---- user-defined field labels ----

TEST_F(CustomersTest, UdfLabelsAreSavedTrimmedTogether)
{
    // Starts from the labels in use, so the ones the test does not mention are saved as they were
    // and not emptied.
    UdfLabels l = CurrentUdfLabels();
    l.cust[0] = QStringLiteral("  Favourite wine ");
    // A label of nothing but blanks is trimmed to an empty one. The arrays count from 0 and the
    // stored names from 1, so cust[2] is CUST_UDF3.
    l.cust[2] = QStringLiteral("   ");
    l.resv[1] = QStringLiteral("Kid's seat");
    ASSERT_TRUE(SaveUdfLabels(l));
    EXPECT_EQ(One("SELECT paravalue FROM sysinfo WHERE paratype = 'UDF' AND paraname = 'CUST_UDF1'").toString(),
              QStringLiteral("Favourite wine"));
    EXPECT_EQ(One("SELECT paravalue FROM sysinfo WHERE paratype = 'UDF' AND paraname = 'CUST_UDF3'").toString(), QString());
    // The labels held in memory change with the stored ones, so the new text is in use without
    // reading sysinfo again.
    EXPECT_EQ(qv::g().gUdfResv2, QStringLiteral("Kid's seat"));

    // A failing row leaves every label, stored and held, as it was.
    Exec("CREATE TEMP TRIGGER fail_udf BEFORE UPDATE ON sysinfo WHEN NEW.paraname = 'RESV_UDF2' BEGIN SELECT RAISE(ABORT, "
         "'locked'); END");
    UdfLabels m = CurrentUdfLabels();
    // Only the first customer label is changed, while the trigger blocks RESV_UDF2. The failure
    // therefore relies on a save writing that label too, although its text is the same.
    m.cust[0] = QStringLiteral("Changed");
    EXPECT_FALSE(SaveUdfLabels(m));
    EXPECT_EQ(One("SELECT paravalue FROM sysinfo WHERE paratype = 'UDF' AND paraname = 'CUST_UDF1'").toString(),
              QStringLiteral("Favourite wine"));
    // The held labels may change only after all rows are stored. Otherwise this workstation would
    // show "Changed" while the table, rolled back, still says "Favourite wine".
    EXPECT_EQ(qv::g().gUdfCust1, QStringLiteral("Favourite wine"));
}

} // namespace

TEST_F(CustomersTest, TheCheckCustomerDoesNotReplaceACustomerGivenToTheCheckElsewhere)
{
    Insert(1, QStringLiteral("Ada"));
    Insert(2, QStringLiteral("Bob"));
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (7, 'Walk')");
    // In both cases the check has a different customer by the time of the save than when it was
    // read. One swaps a guest for a member, the other gives a guest to a check that had no
    // customer.
    const struct {
        const char* what;
        const char* shown;     // the check as this screen read it
        const char* elsewhere; // what another workstation wrote meanwhile
        bool member;
    } cases[] = {
        {"a guest typed over a check given a member", "UPDATE P_Check SET NonMember_Id = 7, Cust_id = NULL WHERE id = 9",
         "UPDATE P_Check SET NonMember_Id = NULL, Cust_id = 2 WHERE id = 9", false},
        {"a member chosen for a check given a guest", "UPDATE P_Check SET NonMember_Id = NULL, Cust_id = NULL WHERE id = 9",
         "UPDATE P_Check SET NonMember_Id = 7 WHERE id = 9", true},
    };
    Exec("INSERT INTO P_Check (id) VALUES (9)");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        user.shown.clear();
        Exec(k.shown);
        CheckCustomer c;
        // The result is not asserted, because in the second case the check has no customer to
        // read.
        CheckCustLogic::ReadCheck(9, c);
        // The member is chosen after the check was read, into the same struct, in the order a user
        // would do it on the screen.
        if (k.member) ASSERT_TRUE(CheckCustLogic::ReadMember(1, c));
        c.name = QStringLiteral("Typed");
        c.notes = QStringLiteral("window seat");
        Exec(k.elsewhere);
        // Read after the other workstation's write, so these are the links that have to survive
        // the save, not the ones this screen was shown.
        const qv::Value member = One("SELECT Cust_id FROM P_Check WHERE id = 9");
        const qv::Value guest = One("SELECT NonMember_Id FROM P_Check WHERE id = 9");
        // In the first case c came from guest 7, but the check now belongs to member 2. Saving
        // would take the check away from that member, so it is refused and told, as with any other
        // change made elsewhere.
        EXPECT_EQ(CheckCustLogic::Save(9, c), CheckCustLogic::SaveOutcome::Failed);
        EXPECT_TRUE(Said(9121));
        EXPECT_EQ(One("SELECT Cust_id FROM P_Check WHERE id = 9"), member);
        EXPECT_EQ(One("SELECT NonMember_Id FROM P_Check WHERE id = 9"), guest);
        // The typed name and notes must not reach any customer either: guest 7 keeps its name,
        // member 1 gets no remark, and no new guest is left over.
        EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE id = 7").toString(), QStringLiteral("Walk"));
        EXPECT_TRUE(One("SELECT remark FROM P_Customer WHERE cust_id = 1").isNull());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE cust_name = 'Typed'"), 0);
    }
}
