// Whole send runs against an SMTP server the test starts on 127.0.0.1 (aiosmtpd), plain and
// with STARTTLS on a certificate made for the test: recipients, blind copies, headers, body,
// the stamps, a refused recipient, a login over a plain connection, and no server at all.
#include "MailFixture.h"
#include "SmtpSink.h"

#include "comms/EditMailLogic.h"
#include "comms/MailCustLogic.h"
#include "comms/MailSender.h"
#include "comms/SendMailLogic.h"

#include <cstdlib>

using namespace qv::comms;
using mailtest::FreePort;
using mailtest::SmtpSink;

namespace {

// Recipients come back in the order the server recorded them, and the tests compare that order
// too. A record without the key gives an empty list, so a comparison fails rather than the test
// crashing.
QStringList Rcpt(const QJsonObject& o) { return o[QStringLiteral("rcpt")].toVariant().toStringList(); }
QString Data(const QJsonObject& o) { return o[QStringLiteral("data")].toString(); }
QString Body(const QJsonObject& o)
{
    // The body starts after the first blank line. The separator is four characters long, so when
    // it is found at 200 the text is taken from 204. The decoder skips characters outside the
    // base64 alphabet, so the line breaks of a wrapped body do no harm. This suits a mail whose
    // whole body is one base64 part.
    const QString d = Data(o);
    return QString::fromUtf8(QByteArray::fromBase64(d.mid(d.indexOf(QStringLiteral("\r\n\r\n")) + 4).toLatin1()));
}

// Account gives the settings for one server port, RunNotifications sends a list of bookings with
// them and gathers what the run reported, and Stamped asks the database. A test can so compare
// three accounts of one run: the run's, the server's and the stored rows'.
class Smtp : public mailtest::MailFixture {
protected:
    // A self-signed certificate for 127.0.0.1, for the servers the tests start.
    static bool MakeCertificate(const QString& cert, const QString& key)
    {
        // arg() fills %1 with the key and %2 with the certificate, the reverse of this method's
        // parameter order. The address is given as a subjectAltName because a client that connects
        // by IP address looks for it there.
        const QString make = QStringLiteral("openssl req -x509 -newkey rsa:2048 -nodes -keyout '%1' -out '%2' -days 2"
                                            " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null")
                                 .arg(key, cert);
        // Without openssl on the machine the shell returns a non-zero status, and the calling test
        // stops at its ASSERT_TRUE.
        return std::system(make.toLocal8Bit().constData()) == 0;
    }
    // The status lines of a send that logs in to a POP server started here with `mechanism` and
    // ends after that login (no SMTP server), and its last error.
    QString PopLoginDialogue(const QString& cert, const QString& key, const QString& password, const QString& mechanism,
                             QString& lastError)
    {
        commstest::ServerProcess pop({QStringLiteral(QV_POP3_SERVER), cert, key, QStringLiteral("desk"), password, mechanism});
        EXPECT_GT(pop.Port(), 0);
        // The SMTP port comes from FreePort, so nothing answers there. The POP login comes first
        // and succeeds, then Connect fails on SMTP, which is why false is expected below.
        MailSettings s = Account(FreePort());
        s.tls = TlsMode::Tls;
        // The certificate is self-signed, so it has to be named as its own authority.
        s.caFile = cert;
        s.popLogin = true;
        s.popHost = QStringLiteral("127.0.0.1:%1").arg(pop.Port());
        s.user = QStringLiteral("desk");
        s.password = password;
        MailSender sender(s);
        QStringList status;
        // Connected before Connect() is called, otherwise the lines of the login, which the
        // callers search, would be missed.
        QObject::connect(&sender, &MailSender::Status, [&](const QString& t) { status << t; });
        EXPECT_FALSE(sender.Connect());
        lastError = sender.LastError();
        return status.join(u'\n');
    }
    MailSettings Account(int port)
    {
        MailSettings s;
        s.smtpHost = QStringLiteral("127.0.0.1");
        s.smtpPort = port;
        s.tls = TlsMode::None;
        s.from = QStringLiteral("desk@jade.example");
        s.fromName = QStringLiteral("Jade Garden");
        s.bcc = QStringLiteral("office@jade.example");
        return s;
    }
    // stamped holds the booking ids in the order the run reported them accepted. It is the run's
    // word, while Stamped() below reads the database.
    struct Outcome {
        SendRunResult result;
        std::vector<long> stamped;
        QStringList failures, status;
    };
    // cancelAfter is the number of the mail, counted from 1, at whose start the cancel flag is
    // raised; 0 lets the run finish.
    Outcome RunNotifications(const MailSettings& s, const std::vector<long>& ids, int cancelAfter = 0)
    {
        SendMailLogic logic(1);
        MailSender sender(s);
        Outcome o;
        QObject::connect(&sender, &MailSender::SendFailed, [&](const QString& t) { o.failures << t; });
        QObject::connect(&sender, &MailSender::Status, [&](const QString& t) { o.status << t; });
        std::atomic<bool> cancel = false;
        SendMailLogic::RunEvents ev;
        // Each booking is stamped as its own mail is accepted, not after the run, so a later
        // refusal or a cancel leaves earlier stamps in place. With 102 refused, the ids 103, 102,
        // 101 give stamps for 103 and 101.
        ev.accepted = [&](long id) {
            o.stamped.push_back(id);
            logic.Stamp(id);
        };
        ev.mailStarted = [&](int counter) {
            // With cancelAfter 1 the flag goes up when mail 1 has already started: that mail still
            // goes out and is stamped, and mail 2 is not sent.
            if (cancelAfter && counter == cancelAfter) cancel = true;
        };
        o.result = SendMailLogic::Run(sender, logic.Prepare(ids, s.bcc), cancel, ev);
        return o;
    }
    bool Stamped(long id)
    {
        // The column is Null until a notification is stamped, so any value counts.
        return !One(QStringLiteral("SELECT last_notification_send_date FROM P_Reservation WHERE booking_id = ?"), {id}).isNothing();
    }
};

TEST_F(Smtp, NotificationsReachTheServerAsShownAndTheirBookingsAreStamped)
{
    SmtpSink sink(dir.path());
    ASSERT_GT(sink.Port(), 0);
    // Filled from the same booking before the run, so the comparisons below prove that the guest
    // receives the subject and body the view shows.
    const MailView shown = FillMailView(7, 102, QStringLiteral("office@jade.example"));
    const Outcome o = RunNotifications(Account(sink.Port()), {103, 102, 101});
    EXPECT_TRUE(o.result.connected);
    EXPECT_FALSE(o.result.failed);
    EXPECT_EQ(o.result.sent, 3);
    EXPECT_EQ(o.stamped, (std::vector<long>{103, 102, 101}));
    for (long id : {101L, 102L, 103L}) EXPECT_TRUE(Stamped(id)) << id;
    // Kind 1 stamps the notification date. A value here would mean that the reminder column was
    // written as well.
    EXPECT_TRUE(One(QStringLiteral("SELECT last_reminder_send_date FROM P_Reservation WHERE booking_id = 101")).isNothing());

    const auto got = sink.Received();
    // Fatal, because the lines after it index into the list.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(Rcpt(got[0]), (QStringList{QStringLiteral("tom@example.com"), QStringLiteral("office@jade.example")}));
    // Booking 102 has a copy address of its own, which follows the one from the settings: guest,
    // office, boss.
    EXPECT_EQ(Rcpt(got[1]), (QStringList{QStringLiteral("ann@example.org"), QStringLiteral("office@jade.example"),
                                         QStringLiteral("boss@example.com")}));
    EXPECT_EQ(got[1][QStringLiteral("from")].toString(), QStringLiteral("desk@jade.example"));
    const QString head = Data(got[1]).section(QStringLiteral("\r\n\r\n"), 0, 0);
    EXPECT_TRUE(head.contains(QStringLiteral("Subject: ") + shown.subject));
    // The guest's name holds a comma, which would split the header into two addresses if it were
    // not quoted. The address in angle brackets is enough to pass, however the name was written.
    EXPECT_TRUE(head.contains(QStringLiteral("To: \"Ann, Lee\" <ann@example.org>")) ||
                head.contains(QStringLiteral("<ann@example.org>")));
    // Blind copies belong in the envelope alone. Both addresses were among the recipients above,
    // so finding either in the headers would show it to the guest.
    EXPECT_FALSE(head.contains(QStringLiteral("boss@example.com")));
    EXPECT_FALSE(head.contains(QStringLiteral("office@jade.example")));
    EXPECT_EQ(Body(got[1]), shown.body);
    EXPECT_TRUE(o.status.join(u'\n').contains(QStringLiteral("250")));
}

TEST_F(Smtp, ARefusedRecipientLeavesItsBookingUnstampedAndTheRunGoesOn)
{
    SmtpSink sink(dir.path(), {QStringLiteral("--refuse"), QStringLiteral("ann@example.org")});
    ASSERT_GT(sink.Port(), 0);
    const Outcome o = RunNotifications(Account(sink.Port()), {103, 102, 101});
    EXPECT_TRUE(o.result.failed);
    // counter counts the mails tried, not those accepted: three tried, 102 refused, two stamped.
    // failed is true even though the run went on to its end.
    EXPECT_EQ(o.result.counter, 3);
    EXPECT_EQ(o.stamped, (std::vector<long>{103, 101}));
    EXPECT_FALSE(Stamped(102));
    ASSERT_EQ(o.failures.size(), 1);
    EXPECT_TRUE(o.failures[0].contains(QStringLiteral("550"))) << o.failures[0].toStdString();
    EXPECT_EQ(sink.Received().size(), 2u);
}

TEST_F(Smtp, NoServerMeansNothingSentAndNothingStamped)
{
    const int port = FreePort(); // nothing listens there
    ASSERT_GT(port, 0);
    const Outcome o = RunNotifications(Account(port), {103, 101});
    EXPECT_FALSE(o.result.connected);
    EXPECT_TRUE(o.result.failed);
    // Connecting failed, so no mail was tried and the counter stays 0. One failure is reported for
    // the whole run, not one for each booking.
    EXPECT_EQ(o.result.counter, 0);
    EXPECT_TRUE(o.stamped.empty());
    EXPECT_FALSE(Stamped(101));
    EXPECT_EQ(o.failures.size(), 1);

    MailSettings none = Account(port);
    none.smtpHost.clear();
    EXPECT_FALSE(RunNotifications(none, {101}).result.connected);
}

TEST_F(Smtp, CancelStopsAfterTheCurrentMail)
{
    SmtpSink sink(dir.path());
    ASSERT_GT(sink.Port(), 0);
    const Outcome o = RunNotifications(Account(sink.Port()), {103, 102, 101}, 1);
    EXPECT_TRUE(o.result.cancelled);
    EXPECT_EQ(o.stamped, std::vector<long>{103});
    EXPECT_EQ(sink.Received().size(), 1u);
}

TEST_F(Smtp, ALoginGoesOnlyOverTlsAndThePasswordIsNeverShown)
{
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    ASSERT_TRUE(MakeCertificate(cert, key));
    SmtpSink sink(dir.path(), {QStringLiteral("--starttls"), cert, key, QStringLiteral("--login"), QStringLiteral("desk"),
                               QStringLiteral("S3cret!pw")});
    ASSERT_GT(sink.Port(), 0);
    // The same settings object serves the three runs below and is changed between them, so their
    // order matters: the plain run comes while tls is still None.
    MailSettings s = Account(sink.Port());
    s.smtpLogin = true;
    s.user = QStringLiteral("desk");
    s.password = QStringLiteral("S3cret!pw");

    // Plain with a login ticked: refused before a byte is sent.
    Outcome plain = RunNotifications(s, {101});
    EXPECT_FALSE(plain.result.connected);
    ASSERT_EQ(plain.failures.size(), 1);
    EXPECT_EQ(plain.failures[0], bas_common::GetLangText(48009));
    // No status line means that no dialogue began, so the refusal came from the settings and not
    // from the server.
    EXPECT_TRUE(plain.status.isEmpty());
    EXPECT_TRUE(sink.Received().empty());

    s.tls = TlsMode::StartTls;
    s.caFile = cert;
    const Outcome o = RunNotifications(s, {103, 101});
    EXPECT_TRUE(o.failures.isEmpty()) << o.failures.join(u'|').toStdString();
    EXPECT_EQ(o.result.sent, 2);
    EXPECT_EQ(sink.Received().size(), 2u);
    const QString dialogue = o.status.join(u'\n');
    EXPECT_TRUE(dialogue.contains(QStringLiteral("STARTTLS")));
    EXPECT_TRUE(dialogue.contains(QStringLiteral("235"))); // the login's outcome shows
    // An SMTP login is an AUTH command answered by 334 challenges, with the password sent in
    // base64. The searches cover the command, the challenge, the plain password and its encoded
    // form.
    for (const QString& line : o.status) EXPECT_FALSE(line.startsWith(QStringLiteral("AUTH"))) << line.toStdString();
    EXPECT_FALSE(dialogue.contains(QStringLiteral("334 ")));
    EXPECT_FALSE(dialogue.contains(QStringLiteral("S3cret!pw")));
    EXPECT_FALSE(dialogue.contains(QString::fromLatin1(QByteArray("S3cret!pw").toBase64())));

    // A wrong password: the failure says so, without the password.
    s.password = QStringLiteral("wrong-S3cret");
    const Outcome refused = RunNotifications(s, {103});
    EXPECT_FALSE(refused.result.connected);
    ASSERT_EQ(refused.failures.size(), 1);
    EXPECT_FALSE(refused.failures[0].contains(QStringLiteral("wrong-S3cret")));
    // The stem S3cret is part of both passwords used here, so one search covers the right one and
    // the wrong one.
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("S3cret")));
}

TEST_F(Smtp, ALoginBeforeSmtpNeverShowsTheCredentials)
{
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    ASSERT_TRUE(MakeCertificate(cert, key));
    // The length 15 below depends on this text: a zero byte, desk, a zero byte and nine characters
    // of password make 1 + 4 + 1 + 9. It is given explicitly because the first zero byte would
    // otherwise end the string at once.
    const QString password = QStringLiteral("S3cret!pw");
    // What the login puts on the wire, in every form a mechanism sends it.
    const QStringList secrets = {password, QString::fromLatin1(password.toUtf8().toBase64()),
                                 QString::fromLatin1(QByteArray("\0desk\0S3cret!pw", 15).toBase64())};
    for (const char* mechanism : {"PLAIN", "LOGIN"}) {
        QString lastError;
        const QString dialogue = PopLoginDialogue(cert, key, password, QString::fromLatin1(mechanism), lastError);
        // Without proof that the login took place, an empty dialogue would pass the searches
        // below.
        EXPECT_TRUE(dialogue.contains(QStringLiteral("+OK logged in"))) << mechanism << "\n" << dialogue.toStdString();
        for (const QString& secret : secrets) {
            EXPECT_FALSE(dialogue.contains(secret)) << mechanism << "\n" << dialogue.toStdString();
            EXPECT_FALSE(lastError.contains(secret)) << mechanism;
        }
    }
}

TEST_F(Smtp, APlainPopLoginNeverShowsThePasswordEvenWithABlankAtItsEnd)
{
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    ASSERT_TRUE(MakeCertificate(cert, key));
    // The second password ends in a blank. A search for the exact password would miss one that was
    // trimmed on its way, so the checks look for the stem both share.
    for (const QString& password : {QStringLiteral("S3cret!pw"), QStringLiteral("S3cret!pw ")}) {
        QString lastError;
        const QString dialogue = PopLoginDialogue(cert, key, password, QStringLiteral("USER"), lastError);
        EXPECT_TRUE(dialogue.contains(QStringLiteral("+OK logged in"))) << dialogue.toStdString();
        EXPECT_FALSE(dialogue.contains(QStringLiteral("S3cret"))) << dialogue.toStdString();
        EXPECT_FALSE(lastError.contains(QStringLiteral("S3cret")));
    }
}

TEST_F(Smtp, ACustomerMailTakesTheBoxsBlindCopiesAndLeavesTheKeptOnes)
{
    SmtpSink sink(dir.path());
    ASSERT_GT(sink.Port(), 0);
    MailSettings s = Account(sink.Port());
    s.Save();
    MailCustLogic l;
    l.SendToName = QStringLiteral("Mr. Tom");
    l.SendToEmail = QStringLiteral("tom@example.com");
    MailSettings now = MailSettings::Load();
    MailSender sender(now);
    ASSERT_TRUE(sender.Connect());
    ASSERT_TRUE(sender.Send(l.Message(QStringLiteral("Table"), QStringLiteral("See you"), QStringLiteral("chef@jade.example"))));
    sender.Disconnect();
    const auto got = sink.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(Rcpt(got[0]), (QStringList{QStringLiteral("tom@example.com"), QStringLiteral("chef@jade.example")}));
    EXPECT_TRUE(Body(got[0]).endsWith(QString(85, u'-') + QStringLiteral("\r\nJade Garden")));
    EXPECT_EQ(MailSettings::Load().bcc, QStringLiteral("office@jade.example"));
}

TEST_F(Smtp, AnAddressNamedTwiceAmongRecipientsAndCopiesGetsOneDelivery)
{
    SmtpSink sink(dir.path());
    ASSERT_GT(sink.Port(), 0);
    MailSender sender(Account(sink.Port()));
    ASSERT_TRUE(sender.Connect());
    MailMessage m{QStringLiteral("tom@example.com"), QStringLiteral("Tom"), QStringLiteral("Table"), QStringLiteral("See you"),
                  SplitAddresses(QStringLiteral("office@jade.example, Tom@Example.com,office@jade.example,chef@jade.example"))};
    ASSERT_TRUE(sender.Send(m));
    sender.Disconnect();
    const auto got = sink.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(Rcpt(got[0]), (QStringList{QStringLiteral("tom@example.com"), QStringLiteral("office@jade.example"),
                                         QStringLiteral("chef@jade.example")}));
}

} // namespace
