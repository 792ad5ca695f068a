// The customer mail without a server: the tag rule, the templates and their defaults, the
// booking list of a notification or reminder run, the mail view, the message on the wire and
// the mail account's store and checks.
#include "MailFixture.h"

#include "comms/EditMailLogic.h"
#include "comms/MailCustLogic.h"
#include "comms/MailSender.h"
#include "comms/MailSettings.h"
#include "comms/MailTemplates.h"
#include "comms/SendMailLogic.h"
#include "settings/MailSettingsLogic.h"

#include <functional>

using namespace qv::comms;

namespace {

// Adds nothing to the fixture and only gives the tests their suite name. GoogleTest builds a new
// object for each test, but the tests also change global state through qv::g() and rows through
// Exec. They count on bookings 101 to 106, which none of them creates.
class Mail : public mailtest::MailFixture {};

// Keeps the row order, so one vector comparison checks which bookings came, in what order and
// whether one came twice.
std::vector<long> Ids(const std::vector<SendListRow>& rows)
{
    std::vector<long> out;
    for (const auto& r : rows) out.push_back(r.bookingId);
    return out;
}

TEST_F(Mail, ReplaceSymbolFillsEachTagExactlyAsWritten)
{
    struct Case {
        long booking;
        const char* text;
        const char* expected;
    };
    // The square brackets make an empty result visible: "[]" means the tag was replaced by
    // nothing, while a tag that is not recognised stays in the text as written. Matching is exact,
    // so lower case or a blank inside the angle brackets leaves the tag alone.
    const Case cases[] = {
        {101, "<RESERVATION DATE>", "2026/03/10"},
        {101, "<RESERVATION TIME>", "07:30 pm"},
        {103, "<RESERVATION TIME>", "12:15 pm"},
        {101, "<MEAL_PERIOD>", "Daily - Dinner"},
        // type 0 takes the member even though a non-member is linked
        {101, "<TITLE>|<CUSTOMER>", "Mr|Tom, Wong"},
        {102, "<TITLE>|<CUSTOMER>", "Ms|Ann, Lee"},
        {101, "<BUSINESS NAME>", "Jade Garden"},
        {101, "<NO OF GUESTS>", "4"},
        {102, "[<NO OF GUESTS>]", "[]"},
        {101, "[<HOME PAGE ADDRESS>]", "[]"}, // no service set up here
        {101, "<CUSTOMER><CUSTOMER>", "Tom, WongTom, Wong"},
        {101, "<customer> < CUSTOMER> <OTHER>\r\nend", "<customer> < CUSTOMER> <OTHER>\r\nend"},
        // the anonymous guest has no mail: nothing is filled
        {105, "<CUSTOMER>", "<CUSTOMER>"},
        {999, "<CUSTOMER>", "<CUSTOMER>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceSymbol(QString::fromUtf8(c.text), c.booking), QString::fromUtf8(c.expected)) << c.booking << " " << c.text;
}

TEST_F(Mail, TheHomePageIsTheRestaurantsPageOnTheServiceOfTheAccount)
{
    struct Case {
        const char* service;
        const char* login;
        const char* expected;
    };
    const Case cases[] = {
        {"https://book.example.net:8443/", "jade", "https://book.example.net:8443/jade"},
        {"http://127.0.0.1:8080", "jade", "http://127.0.0.1:8080/jade"},
        // a link in a mail is one word
        {"https://book.example.net", "jade garden", "https://book.example.net/jade%20garden"},
        // no service set up, or none fit to reach, or no account on it: no address at all
        {"", "jade", ""},
        {"ftp://book.example.net", "jade", ""},
        {"http://book.example.net", "jade", ""},
        {"https://book.example.net", "", ""},
    };
    for (const Case& c : cases) {
        // Service and login change on every pass, so ReplaceSymbol has to use the current values;
        // one kept from an earlier case would fail the next.
        Exec("UPDATE sysinfo SET paravalue=? WHERE paratype='INET' AND paraname='SERVICE_URL'", {QString::fromUtf8(c.service)});
        qv::g().gInetLoginId = QString::fromUtf8(c.login);
        EXPECT_EQ(ReplaceSymbol(QStringLiteral("Book at <HOME PAGE ADDRESS>"), 101).toStdString(),
                  std::string("Book at ") + c.expected)
            << c.service;
        // An empty expected text stands for "not set up", so HomePageIsSetUp must agree with what
        // the tag was replaced by.
        EXPECT_EQ(HomePageIsSetUp(), *c.expected != 0) << c.service;
    }
}

TEST_F(Mail, AMemberWithoutNamesGivesEmptyTexts)
{
    // A title of blanks counts as empty. With no last name the separator goes too: "Tom, Wong"
    // becomes "Tom", not "Tom, ".
    Exec("UPDATE P_Customer SET title = '  ', cust_lastname = NULL WHERE cust_id = 7");
    EXPECT_EQ(ReplaceSymbol(QStringLiteral("[<TITLE>][<CUSTOMER>]"), 101), QStringLiteral("[][Tom]"));
}

TEST_F(Mail, EnglishDefaultsAreTheDeliveredTemplates)
{
    const auto stored = LoadTemplates();
    ASSERT_TRUE(stored);
    for (const QString& type : kEditorTypes) {
        // Stops the test here if a type has no row, because at() on the next line would throw.
        ASSERT_TRUE(stored->count(type)) << type.toStdString();
        EXPECT_EQ(DefaultTemplate(type), stored->at(type)) << type.toStdString();
    }
    // The reschedule row must exist, since at() throws on a missing key, but both its subject and
    // its body are empty.
    EXPECT_EQ(stored->at(kReschedule), MailText{});
    EXPECT_EQ(DefaultTemplate(kReschedule), MailText{});
}

TEST_F(Mail, DefaultsFollowTheInterfaceLanguage)
{
    // Has to be taken before the loop changes gLangIndex, or there would be no English text to
    // compare with.
    const MailText english = DefaultTemplate(kRemind);
    for (long lang : {1L, 2L}) {
        qv::g().gLangIndex = lang;
        const MailText t = DefaultTemplate(kRemind);
        EXPECT_NE(t.body, english.body);
        // Tags must stay untranslated in every language, because ReplaceSymbol fills them only
        // when they are written exactly like this.
        for (const char* tag : {"<TITLE>", "<CUSTOMER>", "<MEAL_PERIOD>", "<NO OF GUESTS>", "<RESERVATION DATE>",
                                "<RESERVATION TIME>", "<BUSINESS NAME>"})
            EXPECT_TRUE(t.body.contains(QString::fromLatin1(tag))) << lang << tag;
        EXPECT_TRUE(t.subject.contains(QStringLiteral("<RESERVATION DATE>")));
        // A percent sign here would point to a QString placeholder such as %1 that was left
        // unfilled.
        EXPECT_FALSE(t.body.contains(u'%'));
    }
}

TEST_F(Mail, EditorTemplatesAreSavedExactlyAndAllOrNone)
{
    std::array<MailText, 4> texts;
    // The number makes each subject different, from "It's <CUSTOMER> 0" to "... 3", so texts
    // stored under the wrong type are noticed. Quotes, a doubled quote and the line break must
    // come back unchanged.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = {QStringLiteral("It's <CUSTOMER> %1").arg(i), QStringLiteral("Don't\r\nforget '' <NO OF GUESTS>")};
    ASSERT_TRUE(SaveEditorTemplates(texts));
    auto stored = LoadTemplates();
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(stored->at(kEditorTypes[i]), texts[i]);
    EXPECT_EQ(stored->at(kReschedule), MailText{});

    // The last write fails: the first three stay as they were.
    Exec("CREATE TEMP TRIGGER fail_remind BEFORE UPDATE ON template WHEN OLD.template_type = 'EMAIL_REMIND_C'"
         " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    std::array<MailText, 4> other;
    other.fill(MailText{QStringLiteral("new"), QStringLiteral("new")});
    EXPECT_FALSE(SaveEditorTemplates(other));
    stored = LoadTemplates();
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(stored->at(kEditorTypes[i]), texts[i]);
}

TEST_F(Mail, TheListFollowsModeAndFilters)
{
    struct Case {
        const char* what;
        int type;
        std::function<void(SendFilter&)> set; // on a filter from 2026-03-01, no end
        std::vector<long> expected;
    };
    // The end date is included: booking 101 is on 2026-03-10 and stays in a range ending that day.
    // Booking 101 is found both through member 7 and through non-member 20, as both are linked to
    // it.
    const Case cases[] = {
        // latest day first, earliest time first within a day; no address, the anonymous
        // guest and a waiting booking never come
        {"notification", 1, [](SendFilter&) {}, {103, 102, 101}},
        {"reminder", 0, [](SendFilter&) {}, {101}},
        {"range end", 1, [](SendFilter& f) { f.to = QDate(2026, 3, 10); }, {102, 101}},
        {"range start", 1, [](SendFilter& f) { f.from = QDate(2026, 3, 11); }, {103}},
        {"member", 1, [](SendFilter& f) { f.custId = 7; }, {103, 101}},
        // the guest linked to a booking, whichever kind the booking names
        {"non-member", 1, [](SendFilter& f) { f.custId = 20, f.isMember = false; }, {102, 101}},
        {"meal period", 1, [](SendFilter& f) { f.serviceItemId = 1; }, {103, 102}},
        {"confirmed", 1, [](SendFilter& f) { f.confirmedOnly = true; }, {101}},
        // one booking: no other filter, the fixed ones still
        {"one booking", 0,
         [](SendFilter& f) {
             // The range in 2030 and the other filters are set on purpose to show that a booking
             // id overrides them. Booking 106 comes back here although the plain reminder run
             // above lists only 101.
             f.bookingId = 106, f.from = QDate(2030, 1, 1), f.to = QDate(2030, 1, 2);
             f.custId = 20, f.isMember = false, f.serviceItemId = 1, f.confirmedOnly = true;
         },
         {106}},
        {"one without address", 1, [](SendFilter& f) { f.bookingId = 104; }, {}},
    };
    for (const Case& c : cases) {
        SendFilter f;
        // Set before the case's own change, so that a case such as "range start" can replace it.
        f.from = QDate(2026, 3, 1);
        c.set(f);
        const auto rows = SendMailLogic(c.type).Select(f);
        ASSERT_TRUE(rows) << c.what;
        EXPECT_EQ(Ids(*rows), c.expected) << c.what;
    }
    SendFilter march;
    march.from = QDate(2026, 3, 1);
    const auto rows = *SendMailLogic(1).Select(march);
    // The order is 103, 102, 101 as in the first case above, so index 2 is booking 101 and index 1
    // is booking 102.
    EXPECT_EQ(rows[2].email, QStringLiteral("tom@example.com"));
    EXPECT_EQ(rows[1].email, QStringLiteral("ann@example.org"));
    EXPECT_EQ(rows[1].handleStatus, QStringLiteral("CANCEL"));
    EXPECT_EQ(rows[1].emailCc, QStringLiteral("boss@example.com"));
}

TEST_F(Mail, TheListReadsTheRangeThroughAnIndex)
{
    SendFilter range, one;
    range.from = QDate(2026, 3, 1);
    one.bookingId = 101;
    // The date range and the single booking are both tried, as each may lead to a different query
    // plan.
    for (const SendFilter& f : {range, one}) {
        const auto [sql, params] = SendMailLogic(1).SelectionSql(f);
        QString plan;
        // Column 3 of SQLite's EXPLAIN QUERY PLAN holds the readable step. SCAN means reading from
        // end to end, SEARCH means going straight to matching rows.
        for (auto rs = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params); !rs.eof(); rs.MoveNext())
            plan += rs[3].toString() + u'\n';
        // The text depends on the name r used in the selection's SQL. If that name changes there,
        // it must change here too, or the check no longer tests anything.
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN r"))) << plan.toStdString();
    }
}

TEST_F(Mail, EachStatusTakesItsTemplateAndTheBookingsCopiesGoAsBlindCopies)
{
    SendMailLogic notify(1);
    EXPECT_EQ(notify.ViewMailType(101), 5);
    EXPECT_EQ(notify.ViewMailType(102), 7);
    EXPECT_EQ(notify.ViewMailType(103), 6);
    EXPECT_EQ(notify.ViewMailType(106), 0);
    // A reminder ignores the status: cancelled booking 102 gives 7 as a notification but 9 here.
    EXPECT_EQ(SendMailLogic(0).ViewMailType(102), 9);

    // Prepare returns one entry per id in the order asked for, each with either a mail or a
    // problem. Four ids give four entries even though two have no mail.
    const auto mails = notify.Prepare({103, 102, 106, 999}, QStringLiteral("office@example.com"));
    ASSERT_EQ(mails.size(), 4u);
    ASSERT_TRUE(mails[0].mail);
    EXPECT_EQ(mails[0].mail->subject, ReplaceSymbol(DefaultTemplate(kDeny).subject, 103));
    // Booking 103 has an empty copy address, which must not become an empty entry in the list.
    EXPECT_EQ(mails[0].mail->bcc, QStringList{QStringLiteral("office@example.com")});
    ASSERT_TRUE(mails[1].mail);
    EXPECT_EQ(mails[1].mail->toAddress, QStringLiteral("ann@example.org"));
    // The copy given to the run comes first, then the booking's own.
    EXPECT_EQ(mails[1].mail->bcc, (QStringList{QStringLiteral("office@example.com"), QStringLiteral("boss@example.com")}));
    // a waiting booking has no notification; a missing booking no mail
    EXPECT_FALSE(mails[2].mail);
    EXPECT_EQ(mails[2].problem, bas_common::GetLangText(48010));
    EXPECT_FALSE(mails[3].mail);
    EXPECT_EQ(mails[3].problem, bas_common::GetLangText(48011));

    // Without the stored row there is no reminder, although DefaultTemplate still has a text for
    // it: sending does not fall back to the default.
    Exec("DELETE FROM template WHERE template_type = 'EMAIL_REMIND_C'");
    const auto none = SendMailLogic(0).Prepare({101}, QString());
    EXPECT_FALSE(none[0].mail);
}

TEST_F(Mail, TheViewShowsWhatTheSenderSends)
{
    struct Case {
        const char* stored;
        long booking;
        const char* bcc;
    };
    const Case cases[] = {
        {"", 101, ""},                                                     // both empty
        {"a@example.com", 102, "a@example.com,boss@example.com"},          // stored, then the booking's
        {"a@example.com", 103, "a@example.com,"},                          // booking's empty, not Null
        {"", 102, "boss@example.com"},
    };
    // Type 5 is used for all bookings, whatever their status, because only the blind copies are
    // compared here.
    for (const Case& c : cases)
        EXPECT_EQ(FillMailView(5, c.booking, QString::fromUtf8(c.stored)).bcc, QString::fromUtf8(c.bcc)) << c.booking;

    const MailView v = FillMailView(7, 102, QString());
    EXPECT_EQ(v.captionText, 4177);
    EXPECT_EQ(v.to, QStringLiteral("ann@example.org"));
    const auto sent = SendMailLogic(1).Prepare({102}, QString());
    EXPECT_EQ(v.subject, sent[0].mail->subject);
    EXPECT_EQ(v.body, sent[0].mail->body);
    // Shows that the texts compared above are filled in, and not merely equal because both are
    // empty or still hold their tags.
    EXPECT_TRUE(v.body.contains(QStringLiteral("Ann, Lee")));

    // Types 4 and 10 fail with a booking that exists; type 9 is a real type and fails because
    // booking 999 does not exist.
    EXPECT_FALSE(FillMailView(4, 101, QString()).problem.isEmpty());
    EXPECT_FALSE(FillMailView(10, 101, QString()).problem.isEmpty());
    EXPECT_FALSE(FillMailView(9, 999, QString()).problem.isEmpty());
}

TEST_F(Mail, TheMessageCarriesNoBlindCopyAndNoLineBreakInAHeader)
{
    MailSettings s;
    s.from = QStringLiteral("desk@jade.example");
    s.fromName = QStringLiteral("Jade, Garden");
    s.receipt = true;
    // The line break in the subject would start a header of its own if written as it is, and the
    // body has a bare line feed that must be turned into CR LF.
    const MailMessage m{QStringLiteral("ann@example.org"), QStringLiteral("陳 小明"), QStringLiteral("Hi\r\nBcc: evil@example.com"),
                        QStringLiteral("line 1\nline 2 你好"), {QStringLiteral("office@example.com")}};
    const QByteArray wire = BuildMessage(s, m, QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QStringLiteral("x@jade.example"));
    const QString text = QString::fromUtf8(wire);
    const QString head = text.section(QStringLiteral("\r\n\r\n"), 0, 0);
    // Recipients can read the headers, so a blind copy must not be named there.
    EXPECT_FALSE(head.contains(QStringLiteral("office@example.com")));
    EXPECT_FALSE(head.contains(QStringLiteral("\r\nBcc:")));
    // CR and LF each become one blank, hence the two blanks. The "Bcc:" text may stay because it
    // is now just part of the subject line.
    EXPECT_TRUE(head.contains(QStringLiteral("Subject: Hi  Bcc: evil@example.com\r\n")));
    EXPECT_TRUE(head.contains(QStringLiteral("To: =?UTF-8?B?") + QString::fromLatin1(QStringLiteral("陳 小明").toUtf8().toBase64())));
    // The comma in "Jade, Garden" would separate two addresses if it stood unquoted in the header,
    // so the name is encoded although it is plain ASCII.
    EXPECT_TRUE(head.contains(QStringLiteral("From: =?UTF-8?B?")));
    EXPECT_TRUE(head.contains(QStringLiteral("Disposition-Notification-To: desk@jade.example")));
    // The 4 skips the blank line itself, CR LF CR LF. QByteArray::fromBase64 by default ignores
    // characters outside the alphabet, so line breaks in the encoded body do no harm.
    const QByteArray body = QByteArray::fromBase64(wire.mid(wire.indexOf("\r\n\r\n") + 4));
    EXPECT_EQ(QString::fromUtf8(body), QStringLiteral("line 1\r\nline 2 你好"));
    EXPECT_FALSE(IsMailAddress(QStringLiteral("ann@example.org\r\nRCPT TO:<x@y.com>")));
    EXPECT_TRUE(IsMailAddress(QStringLiteral("ann@example.org")));
}

TEST_F(Mail, TheAccountIsKeptWithItsPasswordSealed)
{
    MailSettings s;
    s.smtpHost = QStringLiteral("mail.example.com");
    s.tls = TlsMode::Tls;
    s.from = QStringLiteral("desk@jade.example");
    s.bcc = QStringLiteral("a@example.com,b@example.com");
    s.smtpLogin = true;
    s.user = QStringLiteral("desk");
    s.password = QStringLiteral("pa55word");
    qv::syssettings::MailSettingsLogic().SaveMail(s);
    // A second object reads the account back, so the values must really have gone through the
    // store.
    const MailSettings back = qv::syssettings::MailSettingsLogic().InitMail();
    EXPECT_EQ(back.smtpHost, s.smtpHost);
    EXPECT_EQ(back.tls, TlsMode::Tls);
    // No port was set above; 465 follows from TlsMode::Tls and also appears in the URL.
    EXPECT_EQ(back.EffectivePort(), 465);
    EXPECT_EQ(back.SmtpUrl(), QStringLiteral("smtps://mail.example.com:465"));
    EXPECT_EQ(back.bcc, s.bcc);
    EXPECT_TRUE(back.smtpLogin);
    EXPECT_EQ(back.password, QStringLiteral("pa55word"));
    // Reads the stored entry directly, because InitMail already returns the password in plain
    // text.
    const QString raw = qv::registry::GetSetting(qv::g().gExeName, QStringLiteral("MAIL"), QStringLiteral("Password"));
    EXPECT_FALSE(raw.contains(QStringLiteral("pa55word")));
    // Also proves that the entry was found: an empty string would pass the check before this one.
    EXPECT_TRUE(raw.startsWith(QStringLiteral("sb1:")));
}

TEST_F(Mail, TheMailTabChecksEveryAddress)
{
    using Box = qv::syssettings::MailSettingsLogic::Box;
    struct Case {
        const char* from;
        const char* bcc;
        Box expected;
    };
    const Case cases[] = {
        {"", "", Box::None},
        {"desk@jade.example", "a@example.com,b@example.com", Box::None},
        {"desk@jade", "", Box::From},
        {"", "a@example.com, b@example.com", Box::Bcc}, // the blank after the comma counts
        {"", "a@example.com,", Box::Bcc},               // an empty last piece
    };
    for (const Case& c : cases) {
        // Messages from the case before must go, or Said(2084) could report an old one. The
        // message has to appear exactly when a box is refused.
        user.shown.clear();
        EXPECT_EQ(qv::syssettings::MailSettingsLogic().ValidMail(QString::fromUtf8(c.from), QString::fromUtf8(c.bcc)), c.expected)
            << c.from << "|" << c.bcc;
        EXPECT_EQ(Said(2084), c.expected != Box::None);
    }
}

TEST_F(Mail, TheCustomerMailChecksItsBoxesAndSignsWithTheCompany)
{
    MailCustLogic l;
    l.SendToName = QStringLiteral("Mr. Tom");
    l.SendToEmail = QStringLiteral("tom@example.com");
    EXPECT_EQ(l.SentToLine(), QStringLiteral("Mr. Tom<tom@example.com>"));
    // Check returns the number of the first box that is wrong: 0 subject, 1 text, 2 blind copies,
    // or -1 when all are fine. Blanks alone count as empty.
    EXPECT_EQ(l.Check(QStringLiteral("  "), QStringLiteral("b"), QString(), QStringLiteral("Subject")), 0);
    EXPECT_EQ(l.Check(QStringLiteral("s"), QStringLiteral(" "), QString(), QStringLiteral("Subject")), 1);
    EXPECT_EQ(l.Check(QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("x@y"), QStringLiteral("Subject")), 2);
    EXPECT_TRUE(Said(3667));
    // Unlike the mail tab, this box accepts a blank after the comma, and Message splits the same
    // text into two addresses.
    EXPECT_EQ(l.Check(QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("a@example.com, b@example.com"), QStringLiteral("S")), -1);
    const MailMessage m = l.Message(QStringLiteral("s"), QStringLiteral("Hello"), QStringLiteral("a@example.com, b@example.com"));
    EXPECT_EQ(m.body, QStringLiteral("Hello\r\n\r\n") + QString(85, u'-') + QStringLiteral("\r\nJade Garden"));
    EXPECT_EQ(m.bcc.size(), 2);
    // 1.25 is exact in binary, so this is a true tie and must round up to 1.3; formatting that
    // rounds ties to even would give 1.2.
    EXPECT_EQ(SendMailLogic::SummaryText(3, 1.25), QStringLiteral(" 3 Messages sent in 1.3 seconds."));
}

} // namespace
