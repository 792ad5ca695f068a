// The internet sync against servers the tests start on 127.0.0.1: the two upload files byte
// for byte, whole upload and download runs, their failures, the time-out and Cancel.
#include "InetFixture.h"
#include "InetServers.h"

#include "DemoData.h"
#include "comms/DownloadReply.h"
#include "comms/InetRun.h"
#include "comms/ListIBLogLogic.h"
#include "comms/UploadFiles.h"
#include "comms/cFTP.h"
#include "core/Secrets.h"
#include "menu/InetLaunchers.h"
#include "rules/Bookings.h"

#include <QDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace qv::comms;

namespace {

// A golden file (UTF-8, one line per line) as the service receives it: UTF-16LE with the
// byte-order mark, lines ended by CR LF.
QByteArray Golden(const char* name)
{
    // A file that cannot be opened gives a fixed text instead of empty bytes, so a comparison
    // against it fails with a readable reason and cannot match an upload file that was never
    // written.
    QFile f(QStringLiteral(QV_INET_GOLDEN) + u'/' + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("missing golden file");
    QString text = QString::fromUtf8(f.readAll());
    // The golden file must hold bare LF line ends. A CR LF in it would come out here as CR CR LF
    // and match nothing.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : text) {
        // The low byte goes first: 'A' (U+0041) becomes 41 00 and U+4E0A becomes 0A 4E.
        out.append(static_cast<char>(c.unicode() & 0xff));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

// Gives empty bytes when the file cannot be opened. Golden never returns empty, so comparing the
// two still fails. Tests that skip the byte-order mark with constData() + 2 count on the file
// having been written first.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The common ground of the run tests: six bookings that differ in the one thing deciding whether
// they are uploaded, plus helpers that look at what a run leaves behind in the FTP home, the
// temporary folder, the log table and the booking marks.
class InetRuns : public inettest::InetServedFixture {
protected:
    void SetUp() override
    {
        // Comes first, as the settings and bookings below are written through what the base
        // fixture sets up.
        InetServedFixture::SetUp();
        qv::g().gDineInDefaultDuration = 75;
        // The upload files go to a temporary folder of the run, which must be gone after it.
        tmp_ = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(tmp_);
        // The environment belongs to the whole test process, so the old value is kept and TearDown
        // puts it back for the tests that follow.
        oldTmp_ = qgetenv("TMPDIR");
        // Qt takes its temporary path from TMPDIR on Unix. Pointing it at a folder of this test's
        // own lets TmpIsEmpty see a file a run forgot to delete.
        qputenv("TMPDIR", tmp_.toLocal8Bit());
        // A valid answer as the starting point: a value that is neither yes nor no makes the
        // booking upload fail before anything is sent.
        SetUpl("APPT_UPDATE_STAT", "N");
        //   id   date          time        meal type status
        Book(200, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
        // In change mode 200 and 201 go up as bookings and 203 as a deletion. 202, 204 and 205
        // stay behind, each for the reason beside it. The last number, where given, is the
        // booking's web number, by which the service refers to it.
        Book(201, "2026-03-11", "12:00:00", 1, "I", "CANCEL");
        Book(202, "2026-03-11", "12:00:00", 1, "I", "NEW", 9002LL);        // nobody has handled it
        Book(203, "2026-03-12", "12:00:00", 1, "I", "DELETED", 9003LL);
        Book(204, "2026-03-12", "12:00:00", 1, "I", "SET", 9004LL);        // already uploaded
        Book(205, "2026-03-12", "12:00:00", 1, "", "SET");                 // made at the desk
        Exec("UPDATE P_Reservation SET duration=90 WHERE booking_id=200");
        Exec("UPDATE P_Reservation SET ibook_status='R' WHERE booking_id=201");
        // Yes is stored as -1 in these flag columns, which is why Marked compares with zero and
        // not with 1.
        Exec("UPDATE P_Reservation SET isNewInetResv=-1 WHERE booking_id=202");
        Exec("UPDATE P_Reservation SET ChangeUploaded=-1 WHERE booking_id=204");
    }
    void TearDown() override
    {
        qputenv("TMPDIR", oldTmp_);
        InetServedFixture::TearDown();
    }
    // A run whose page answers after the account's one-second time-out: it fails, reports the
    // time-out and says so with that text. The page stays slow for the rest of the test.
    template <class Run>
    void ExpectTimeOut(const QString& page, const QByteArray& body, long text)
    {
        // The braces fill the reply's first field, its body; the status and the delay keep their
        // defaults.
        inettest::HttpScript::Reply slow{body};
        // Three seconds against a one-second limit leaves a wide margin, so a slow machine cannot
        // turn the time-out into a normal answer.
        slow.delayMs = 3000;
        http.On(page, slow);
        // Port 0 means that no FTP server is running. The run has to end at the HTTP page, before
        // any transfer.
        InetAccount a = Account(0);
        a.timeoutSec = 1;
        InetClient client;
        Run run(client, a);
        EXPECT_FALSE(run.Run());
        EXPECT_TRUE(run.TimedOut());
        EXPECT_TRUE(Said(text));
    }
    // Without NoDotAndDotDot the entries "." and ".." would be listed and the folder would never
    // count as empty.
    bool TmpIsEmpty() const { return QDir(tmp_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty(); }
    // The remote name is one string with backslashes in it. The test server stores it as a single
    // file name directly in its home, so "\shopftp\jade\pc2netappt.txt" is a file here and not a
    // path through two folders.
    QString Uploaded(const char* file) const { return ftpHome_ + QStringLiteral("/\\shopftp\\jade\\") + QString::fromLatin1(file); }
    int LogRows() { return static_cast<int>(One("SELECT COUNT(*) FROM Internet_log").toInt()); }
    // Tells whether a booking counts as uploaded. A marked booking is left out of the next change
    // file, so a wrong mark would lose a change and a lacking one would send it again.
    bool Marked(long id) { return One("SELECT ChangeUploaded FROM P_Reservation WHERE booking_id=?", {id}).toInt() != 0; }

    QString tmp_;
    QByteArray oldTmp_;
};

TEST_F(InetRuns, TheChangeFileHoldsTheChangedWebBookingsAndTheDeletedOnes)
{
    const QString path = dir.filePath(QStringLiteral("pc2netappt.txt"));
    // Mode 0 picks bookings by their upload state. The two null dates show that no range is needed
    // for it.
    const ResvFile file = WriteResvUploadFile(path, 0, QDate(), QDate());
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(ReadAll(path), Golden("pc2netappt.txt"));
    // The two bookings are 200 and 201, the deletion is 203. A run later marks the bookings in
    // these two lists, so their content matters as much as the bytes of the file.
    ASSERT_EQ(file.reservations.size(), 2u);
    ASSERT_EQ(file.deleted.size(), 1u);
}

TEST_F(InetRuns, DateModeSendsTheDatesBookingsWhateverTheirUploadState)
{
    const QString path = dir.filePath(QStringLiteral("pc2netappt.txt"));
    // Mode 1 picks by date and ignores the upload mark. From 11 March on, 200 is too early, 202 is
    // still unhandled, 203 is deleted and 205 was made at the desk. That leaves 201 and the
    // already uploaded 204.
    const ResvFile file = WriteResvUploadFile(path, 1, QDate(2026, 3, 11), QDate(2099, 12, 31));
    ASSERT_TRUE(file.ok);
    std::vector<long> ids;
    for (const auto& b : file.reservations) ids.push_back(b.bookingId);
    EXPECT_EQ(ids, (std::vector<long>{201, 204}));
    const QByteArray bytes = ReadAll(path);
    // Skips the two bytes of the byte-order mark and halves the rest, since fromUtf16 counts
    // 16-bit units: 22 bytes give 10 characters. The cast reads the units in the machine's own
    // order, which must be little-endian.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // The range is a line of its own; the line breaks in the pattern rule out a match inside a
    // longer record.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n20260311!~@20991231\r\n")));
}

TEST_F(InetRuns, WithoutBookingCopyTheFileHoldsTheOptionsAlone)
{
    // Written as a word on purpose: the stored options come as -1 and 0, as True and False or as Y
    // and N.
    SetUpl("APPT_COPY_APPT", "False");
    const QString path = dir.filePath(QStringLiteral("pc2netappt.txt"));
    const ResvFile file = WriteResvUploadFile(path, 0, QDate(), QDate());
    ASSERT_TRUE(file.ok);
    EXPECT_TRUE(file.reservations.empty());
    const QByteArray bytes = ReadAll(path);
    // The start of a reservation tag in UTF-16LE. The literal shows seven bytes; its closing NUL
    // is the eighth and serves as the high byte of the S.
    EXPECT_FALSE(bytes.contains(QByteArray("<\0R\0E\0S", 8)));
}

TEST_F(InetRuns, UploadOptionsReadOnlyAsYesOrNo)
{
    struct Case {
        const char* stored;
        // Three outcomes are needed: an empty optional means the stored text is neither yes nor
        // no, which a caller must not take for a plain no.
        std::optional<bool> value;
    };
    // Note that "-1" is yes while "1" is not accepted at all, and that an empty setting is
    // undecided and not off. The mixed spellings show that case does not matter.
    const Case cases[] = {{"-1", true}, {"0", false}, {"True", true}, {"false", false}, {"Y", true},
                          {"n", false}, {"", std::nullopt}, {"1", std::nullopt}, {"maybe", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(UploadOptionValue(QString::fromUtf8(c.stored)), c.value) << c.stored;
}

TEST_F(InetRuns, TheBusinessFileHoldsTheTickedGroups)
{
    // The tables are emptied because rows already in them would appear in the file and upset the
    // comparison with the golden bytes.
    Exec("DELETE FROM P_Company");
    Exec("DELETE FROM P_Venue");
    Exec("DELETE FROM template");
    // The two characters after the name are chosen for their bytes: U+0D41 and U+4E0A are written
    // as 41 0D 0A 4E, which puts 0D 0A in the middle. Code that treats the file as byte text and
    // touches line ends would damage the name here.
    Exec("INSERT INTO P_Company (company_id, CompanyName, contact_phone, fax, address) VALUES "
         "(1, 'Jade Garden \u0D41\u4E0A', '555-0000', '555-1000', '1 Harbour Road')");
    Exec("INSERT INTO P_Venue (id, VenueName) VALUES (1, 'Main hall'), (2, 'Terrace')");
    // A CR LF inside a field. Written through unchanged it would break the record over two lines,
    // because CR LF is what ends a record.
    Exec("UPDATE P_MealPeriod SET Service_desc=?, accept_ibook='Y' WHERE Service_id=1", {QStringLiteral("Service\r\ntwo lines")});
    Exec("UPDATE P_MealPeriodItem SET upload=0 WHERE Service_Item_Id=2");
    // The times are kept as 12-hour text. Sunday starts at 12:00 AM, the midnight case, where the
    // hour reads 12 but means 0.
    Exec("UPDATE P_MealPeriodItem SET item_desc=?, effective_from='2026-01-01 00:00:00', sun_rest=-1, sat_rest=-1, "
         "mon_from_time='11:30 AM', mon_to_time='02:30 PM', tue_from_time='11:30 AM', tue_to_time='02:30 PM', "
         "sun_from_time='12:00 AM', sun_to_time='11:45 PM' WHERE Service_Item_Id=1",
         {QStringLiteral("Light\r\nmeals")});
    // Three kinds of customer: one with all fields filled, one with NULL in the optional fields,
    // and one whose upload flag is 0. The first one's phone number has brackets, a blank and a
    // dash in it.
    Exec("INSERT INTO P_Customer (cust_id, membership_no, email, contact_phone1, cust_name, title, upload) VALUES "
         "(1, 'M001', 'tom@example.com', '(02) 123-4567', 'Tom', 'Mr', -1), (2, 'M002', NULL, NULL, NULL, NULL, -1), "
         "(3, 'M000', 'x@example.com', '1', 'Not sent', NULL, 0)");
    Exec("INSERT INTO template (template_type, subject, content) VALUES ('EMAIL_OFFER', '<b>Offer</b>', ?), ('NOTIFY', 's', 'c')",
         {QStringLiteral("Line one\r\n<br> two")});
    // Midnight again, this time as the end of the business day. It is a valid time, unlike the
    // "soon" further down.
    Exec("UPDATE sysinfo SET paravalue='12:00 AM' WHERE paratype='SYS' AND paraname='BUSINESS_END_TIME'");
    GeneralUploadOptions all;
    // The options start switched off, as the second half of this test shows, so all four groups
    // have to be turned on by hand.
    all.companyInfo = all.serviceInfo = all.custInfo = all.emailTemplate = true;
    const QString path = dir.filePath(QStringLiteral("ulresvdata.txt"));
    ASSERT_TRUE(WriteGeneralUploadFile(path, all));
    EXPECT_EQ(ReadAll(path), Golden("ulresvdata.txt"));

    // Groups switched off give no tag line; a business time that is no time gives no line.
    Exec("UPDATE sysinfo SET paravalue='soon' WHERE paratype='SYS' AND paraname='BUSINESS_END_TIME'");
    // Writes to the same path again. The exact comparison below also proves that the second file
    // replaces the first and is not added to it.
    ASSERT_TRUE(WriteGeneralUploadFile(path, GeneralUploadOptions{}));
    const QByteArray none = ReadAll(path);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(none.constData() + 2), (none.size() - 2) / 2);
    // The general block does not depend on the ticked groups: it stays with its start time, and
    // only the unreadable end time drops its line.
    EXPECT_EQ(text, QStringLiteral("<GENERAL>\r\n<DEFAULT>\r\nBUSINESS_START_TIME!~@600\r\n</GENERAL>\r\n"));
}

TEST_F(InetRuns, ALineBreakInAnyTextOfTheBusinessFileStaysInsideItsRecord)
{
    // The screens keep a multi-line text with LF alone; older rows and imports have CR LF or CR.
    Exec("DELETE FROM P_Company");
    Exec("DELETE FROM P_Venue");
    Exec("DELETE FROM template");
    // The address holds one LF, one CR LF and one CR. The expected record has three <br> for them,
    // so a CR LF has to count as one break and not as two.
    Exec("INSERT INTO P_Company (company_id, CompanyName, fax, address) VALUES (1, ?, '555', ?)",
         {QStringLiteral("Jade\nGarden"), QStringLiteral("1 Harbour Road\nKowloon\r\nHong Kong\rChina")});
    Exec("INSERT INTO P_Venue (id, VenueName) VALUES (1, ?)", {QStringLiteral("Main\nhall")});
    Exec("UPDATE P_MealPeriodCategory SET category_name=? WHERE MealPeriodCategoryId=1", {QStringLiteral("Daily\nmeals")});
    Exec("UPDATE P_MealPeriod SET Full_desc=? WHERE Service_id=1", {QStringLiteral("Set\nmenus")});
    Exec("INSERT INTO P_Customer (cust_id, membership_no, email, contact_phone1, cust_name, title, upload) VALUES "
         "(1, 'M001', 'tom@example.com', '123', ?, 'Mr', -1)",
         {QStringLiteral("Tom\nWong")});
    // The placeholder's angle brackets come out as square ones, giving [CUSTOMER], while the <br>
    // made from the line break keeps its own. The two replacements must not run into each other.
    Exec("INSERT INTO template (template_type, subject, content) VALUES ('EMAIL_CONFIRM_C', 'Booked', ?)",
         {QStringLiteral("Dear <CUSTOMER>\nSee you")});
    GeneralUploadOptions all;
    all.companyInfo = all.serviceInfo = all.custInfo = all.emailTemplate = true;
    const QString path = dir.filePath(QStringLiteral("ulresvdata.txt"));
    ASSERT_TRUE(WriteGeneralUploadFile(path, all));
    const QByteArray bytes = ReadAll(path);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // Every line ends in CR LF and no CR or LF is left anywhere else.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(u'\n'));
    // A lone LF or CR would raise its own count above the number of pairs: "a CR LF b LF c" has
    // one pair but two LFs.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(u'\r'));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QStringList expected = {
        QStringLiteral("Jade<br>Garden!~@555!~@1 Harbour Road<br>Kowloon<br>Hong Kong<br>China"),
        QStringLiteral("1!~@Main<br>hall"),
        QStringLiteral("1!~@Daily<br>meals"),
        QStringLiteral("1!~@Service!~@Set<br>menus!~@1!~@"),
        QStringLiteral("M001!~@tom@example.com!~@123!~@Tom<br>Wong!~@Mr!~@"),
        QStringLiteral("EMAIL_CONFIRM_C!~@Booked!~@Dear [CUSTOMER]<br>See you"),
    };
    // The list's contains compares whole lines, so a record cut in two by a break, or one with
    // text added to it, is not found.
    for (const QString& line : expected) EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

TEST_F(InetRuns, AnUploadFileWhoseRowsCouldNotBeReadIsNotSent)
{
    // Each read made to fail by taking its table away: the file would go out with a section
    // empty, which the service would take for data that is no more.
    struct Case {
        const char* table;
        bool general; // the business-data file, else the booking-change file
    };
    // The first four tables feed the business file. The last two are read for the change file,
    // which needs more than the booking rows themselves.
    const Case cases[] = {{"P_Venue", true},  {"P_MealPeriodCategory", true}, {"P_Customer", true},
                          {"template", true}, {"P_MealPeriodItem", false},    {"sysinfo", false}};
    GeneralUploadOptions all;
    all.companyInfo = all.serviceInfo = all.custInfo = all.emailTemplate = true;
    const QString path = dir.filePath(QStringLiteral("upload.txt"));
    for (const Case& c : cases) {
        // The table is dropped inside a transaction of its own, so each case begins with the full
        // database and fails for its own table alone.
        qv::Transaction tx(*qv::g().gConn);
        // The same call succeeds while the table is still there. This ties the failure below to
        // the dropped table and not to the path or the options.
        ASSERT_TRUE(c.general ? WriteGeneralUploadFile(path, all) : WriteResvUploadFile(path, 0, QDate(), QDate()).ok) << c.table;
        Exec(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(c.table)));
        if (c.general) {
            EXPECT_FALSE(WriteGeneralUploadFile(path, all)) << c.table;
        } else {
            const ResvFile file = WriteResvUploadFile(path, 0, QDate(), QDate());
            EXPECT_FALSE(file.ok) << c.table;
            // A failed file hands back no bookings either, so a caller has nothing it could mark
            // as uploaded by mistake.
            EXPECT_TRUE(file.reservations.empty() && file.deleted.empty()) << c.table;
        }
        tx.Rollback(); // the table back for the next case
    }
}

TEST_F(InetRuns, AChangeUploadRunSendsLogsAndMarks)
{
    // The server accepts just this user and password, the ones the fixture's account logs in with.
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    ASSERT_GT(ftp.Port(), 0);
    http.On("/crm/asp/vxl/pcinterface/checklogin.asp", "CHECKOK");
    // The reply has two parts: the leading word confirms the processing, and the text after
    // <MESSAGE> is what the log row must hold.
    http.On("/crm/asp/restaurant/pcinterface/syncresv.asp", "PROCESS_COMPLETE<MESSAGE>2 bookings taken");
    InetClient client;
    InetUlResvLogic run(client, Account(ftp.Port()));
    run.SyncBatchNumber = 12;
    QStringList steps;
    // Collects the status texts in order; the last of them must be the closing one.
    run.onStatus = [&steps](const QString& s) { steps << s; };
    ASSERT_TRUE(run.Run());
    // The file reached the account's home under its backslash name, byte for byte.
    EXPECT_EQ(ReadAll(Uploaded("pc2netappt.txt")), Golden("pc2netappt.txt"));
    EXPECT_TRUE(Marked(200));
    EXPECT_TRUE(Marked(201));
    EXPECT_TRUE(Marked(203));
    // 202 was not in the file. A mark on it would keep it out of later change files, as the mark
    // on 204 does.
    EXPECT_FALSE(Marked(202));
    EXPECT_FALSE(One("SELECT LastUploadDateTime FROM P_Reservation WHERE booking_id=200").isNothing());
    EXPECT_EQ(One("SELECT LogMessage FROM Internet_log WHERE BatchNumber=12 AND logType='ULRESV'").toString(),
              QStringLiteral("2 bookings taken"));
    // Text 700 is the log status of a successful upload and 701 that of a failed one; the failure
    // test below looks for the latter.
    EXPECT_EQ(One("SELECT LogStatus FROM Internet_log WHERE BatchNumber=12").toString(), bas_common::GetLangText(700));
    EXPECT_TRUE(TmpIsEmpty());
    // A successful upload is silent. Its result is found in the log row and the status texts, not
    // in a message box.
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(steps.last(), bas_common::GetLangText(2030));
    // The login and the processing page carried the login id and the portal query.
    ASSERT_EQ(http.requests.size(), 2u);
    const QUrlQuery q(http.requests[0]);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("id")), QStringLiteral("jade"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("encrypt")), QStringLiteral("N"));
}

TEST_F(InetRuns, ABookingChangedDuringTheRunIsNotMarked)
{
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    http.On("/crm/asp/vxl/pcinterface/checklogin.asp", "CHECKOK");
    // Another workstation cancels booking 200 while the service processes the file.
    inettest::HttpScript::Reply processing{"PROCESS_COMPLETE"};
    processing.delayMs = 50;
    http.On(QStringLiteral("/crm/asp/restaurant/pcinterface/syncresv.asp"), processing);
    QTimer::singleShot(0, [] {});
    InetClient client;
    InetUlResvLogic run(client, Account(ftp.Port()));
    // The callback runs inside the run itself, so the change surely falls after the file was
    // written and before the marks are set. No timing or second thread is needed. The late
    // LastUpdated makes the row newer than the one that was sent.
    run.onStatus = [this](const QString& s) {
        if (s == bas_common::GetLangText(2029))
            Exec("UPDATE P_Reservation SET handle_status='CANCEL', LastUpdated='2030-01-01 00:00:00' WHERE booking_id=200");
    };
    ASSERT_TRUE(run.Run());
    // Left unmarked, the cancellation goes up with the next run. 201 is still marked, so the check
    // is made for each booking and one change does not hold back the rest.
    EXPECT_FALSE(Marked(200));
    EXPECT_TRUE(Marked(201));
}

TEST_F(InetRuns, ChangeUploadFailuresLogAndMarkNothing)
{
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    struct Case {
        const char* what;
        QByteArray login;
        QByteArray processing;
        const char* ftpPassword;
        // A null pointer stands for the valid value "N", so a case names an option only when that
        // option is what fails.
        const char* badOption;
        QString logged;
        // Whether the file reached the server. This is so just for the last case, where the upload
        // itself went well and the confirmation did not come.
        bool sent;
    };
    // The logged text comes from the best source there is: the service's own reason after
    // <MESSAGE>, a standard text when a refusal gives none, or the reply itself when the
    // processing page answers without the confirming word.
    const Case cases[] = {
        {"login refused with a reason", "NO<MESSAGE>Account expired", "PROCESS_COMPLETE", "ftp-secret", nullptr,
         QStringLiteral("Account expired"), false},
        {"login refused without a reason", "nothing", "PROCESS_COMPLETE", "ftp-secret", nullptr, bas_common::GetLangText(2149), false},
        {"wrong FTP password", "CHECKOK", "PROCESS_COMPLETE", "wrong-secret", nullptr, bas_common::GetLangText(2151), false},
        {"an upload option not yes or no", "CHECKOK", "PROCESS_COMPLETE", "ftp-secret", "maybe",
         bas_common::GetLangText(47004).replace(QStringLiteral("%s"), QStringLiteral("APPT_UPDATE_STAT")), false},
        {"processing not confirmed", "CHECKOK", "<html>busy</html>", "ftp-secret", nullptr, QStringLiteral("<html>busy</html>"), true},
    };
    long batch = 20;
    for (const Case& c : cases) {
        // Set anew for each case, since the one before may have left its bad value behind.
        SetUpl("APPT_UPDATE_STAT", c.badOption ? c.badOption : "N");
        // An earlier upload must not count for this case, so the result does not depend on the
        // order of the cases.
        QFile::remove(Uploaded("pc2netappt.txt"));
        user.shown.clear();
        http.On(QStringLiteral("/crm/asp/vxl/pcinterface/checklogin.asp"), {c.login});
        http.On(QStringLiteral("/crm/asp/restaurant/pcinterface/syncresv.asp"), {c.processing});
        InetAccount account = Account(ftp.Port());
        account.ftpPassword = QString::fromLatin1(c.ftpPassword);
        InetClient client;
        InetUlResvLogic run(client, account);
        // Counts from 21 to 25, so that each case finds its own log row by its batch number.
        run.SyncBatchNumber = ++batch;
        EXPECT_FALSE(run.Run()) << c.what;
        EXPECT_EQ(One("SELECT LogMessage FROM Internet_log WHERE BatchNumber=?", {batch}).toString(), c.logged) << c.what;
        EXPECT_EQ(One("SELECT LogStatus FROM Internet_log WHERE BatchNumber=?", {batch}).toString(), bas_common::GetLangText(701))
            << c.what;
        // One booking and one deletion are looked at, as the two come from separate lists of the
        // file.
        EXPECT_FALSE(Marked(200)) << c.what;
        EXPECT_FALSE(Marked(203)) << c.what;
        EXPECT_EQ(QFile::exists(Uploaded("pc2netappt.txt")), c.sent) << c.what;
        ASSERT_EQ(user.shown.size(), 1u) << c.what;
        // The word "secret" is part of both the right and the wrong password, so this one check
        // catches either of them.
        EXPECT_FALSE(user.shown[0].message.contains(QStringLiteral("secret"))) << c.what;
        EXPECT_TRUE(TmpIsEmpty()) << c.what;
    }
}

TEST_F(InetRuns, TheLogKeeps150CharactersAndQuotes)
{
    InetClient client;
    InetUlResvLogic run(client, Account(0));
    run.SyncBatchNumber = 3;
    // Exactly at the limit: all 150 characters must be kept.
    run.UpdateInetlog(QString(150, u'a'), 700);
    // The text has 157 characters: two blanks, "it's " and 150 times b. The blanks must be trimmed
    // before the cut, which leaves "it's " and 145 times b. Cutting first would keep only 148
    // characters. The apostrophe must not end the SQL text.
    run.UpdateInetlog(QStringLiteral("  it's ") + QString(150, u'b'), 701);
    // Sorted by Id to read the rows in the order they were written.
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT LogMessage FROM Internet_log ORDER BY Id"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[0].toString(), QString(150, u'a'));
    rs.MoveNext();
    EXPECT_EQ(rs[0].toString(), (QStringLiteral("it's ") + QString(150, u'b')).left(150));
}

TEST_F(InetRuns, NothingIsSentWithoutAServiceOrWithAnUnsafeLoginId)
{
    struct Case {
        const char* url;
        const char* login;
        long text;
    };
    // The first four cases have no usable service or login. In the last three the login id would
    // change the remote file name, as it becomes a folder part of it: the separators lead
    // elsewhere, and a CR ends a line in an FTP command.
    const Case cases[] = {
        {"", "jade", 47001},
        {"ftp://127.0.0.1", "jade", 47001},
        {"http://booking.example.com", "jade", 47001}, // the password would go in the clear
        {"http://127.0.0.1", "", 47001},
        {"http://127.0.0.1", "..\\other", 47003},
        {"http://127.0.0.1", "a/b", 47003},
        {"http://127.0.0.1", "ja\rde", 47003},
    };
    for (const Case& c : cases) {
        user.shown.clear();
        InetAccount a = Account(0);
        a.service = QUrl(QString::fromLatin1(c.url));
        a.loginId = QString::fromLatin1(c.login);
        InetClient client;
        InetUlResvLogic run(client, a);
        EXPECT_FALSE(run.Run()) << c.url << " " << c.login;
        EXPECT_TRUE(Said(c.text)) << c.url << " " << c.login;
    }
    // Checked once after all cases: these accounts are turned down before the first request, so
    // the password has gone nowhere. No log row is written either, unlike a refusal by the
    // service.
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(LogRows(), 0);
}

TEST_F(InetRuns, ATimeOutOrCancelEndsTheRunWithoutALogRow)
{
    ExpectTimeOut<InetUlResvLogic>(QStringLiteral("/crm/asp/vxl/pcinterface/checklogin.asp"), "CHECKOK", 669);
    // Removes the time-out message, so that the check below sees only what the cancelled run
    // shows.
    user.shown.clear();
    {
        InetClient client;
        InetUlResvLogic run(client, Account(0));
        // The login page is still the slow one from above, so at 200 ms the run is waiting for it.
        // The timer can fire because the run keeps the event loop going while it waits.
        QTimer::singleShot(200, [&run] { run.Cancel(); });
        EXPECT_FALSE(run.Run());
        EXPECT_TRUE(run.Cancelled());
        // Whoever cancels knows it already, so no box appears, whereas a time-out is reported.
        EXPECT_TRUE(user.shown.empty());
    }
    EXPECT_EQ(LogRows(), 0);
    EXPECT_FALSE(Marked(200));
}

TEST_F(InetRuns, ABusinessUploadRunSendsTheFile)
{
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    // Only the company group is ticked, in the -1 and 0 form of the stored options. Its tag is
    // looked for below.
    SetUpl("COMPANY_INFO", "-1");
    SetUpl("SERVICE_INFO", "0");
    SetUpl("CUST_INFO", "0");
    SetUpl("EMAIL_TEMPLATE", "0");
    http.On("/crm/asp/vxl/pcinterface/checklogin.asp", "CHECKOK");
    http.On("/crm/asp/restaurant/pcinterface/ulresdata.asp", "PROCESS_COMPLETE");
    InetClient client;
    ULProcLogic run(client, Account(ftp.Port()));
    ASSERT_TRUE(run.Run());
    const QByteArray sent = ReadAll(Uploaded("ulresvdata.txt"));
    // Ten bytes: the two of the byte-order mark and four characters of two bytes each. As before,
    // the literal's closing NUL is the last high byte.
    EXPECT_TRUE(sent.startsWith(QByteArray("\xFF\xFE<\0G\0E\0N", 10)));
    EXPECT_TRUE(sent.contains(QByteArray("<\0R\0E\0S\0T\0A\0U\0R\0A\0N\0T\0>\0", 24)));
    EXPECT_TRUE(TmpIsEmpty());
    // Without a confirmed processing the run has failed.
    http.On("/crm/asp/restaurant/pcinterface/ulresdata.asp", "later");
    // The login page still answers CHECKOK, so the second run gets as far as the processing page
    // and fails there.
    InetClient again;
    ULProcLogic second(again, Account(ftp.Port()));
    EXPECT_FALSE(second.Run());
    EXPECT_TRUE(user.shown.back().message.contains(QStringLiteral("later")));
}

TEST_F(InetRuns, ALoginRefusalShowsABoundedPartOfTheServicesReason)
{
    // A page gone wrong can answer with megabytes after its tag; a box of them would hang the screen.
    const QByteArray reason = "Account expired " + QByteArray(1 << 20, 'x');
    // The reason is 16 characters and then 1,048,576 times x, far beyond what the box may show.
    http.On("/crm/asp/vxl/pcinterface/checklogin.asp", "NO<MESSAGE>" + reason);
    // Both uploads go through the same check, because each of them logs in by itself. Neither
    // needs an FTP server, as the refusal comes before the transfer.
    for (const bool business : {false, true}) {
        user.shown.clear();
        InetClient client;
        // Starts as true, so the expectation below can only hold if a run really returned false.
        bool ok = true;
        if (business) {
            ULProcLogic run(client, Account(0));
            ok = run.Run();
        } else {
            InetUlResvLogic run(client, Account(0));
            run.SyncBatchNumber = 9;
            ok = run.Run();
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(user.shown.size(), 1u) << business;
        EXPECT_TRUE(user.shown[0].message.startsWith(QStringLiteral("Account expired xxx"))) << business;
        // The limit applies to the whole message, not only to the service's part of it.
        EXPECT_LE(user.shown[0].message.size(), DownloadReply::kMaxShownChars) << business;
    }
}

TEST_F(InetRuns, FtpOverAnHttpsServiceRequiresTls)
{
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    InetAccount a = Account(ftp.Port());
    a.service = QUrl(QStringLiteral("https://127.0.0.1"));
    // The account takes this from its address: an https service means that FTP has to be encrypted
    // too.
    EXPECT_TRUE(a.FtpNeedsTls());
    cFTP plain;
    // The plain login works, so the refusal below is due to the demand for TLS and not to the
    // user, the password or the port.
    EXPECT_TRUE(plain.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("shopftp"), QStringLiteral("ftp-secret"), ftp.Port()));
    cFTP tls;
    // The last argument demands TLS, which this server does not offer. The connection must fail
    // and not fall back to sending the password in the clear.
    EXPECT_FALSE(tls.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("shopftp"), QStringLiteral("ftp-secret"), ftp.Port(), true));
    EXPECT_FALSE(tls.GetLastErrorMessage().contains(QStringLiteral("ftp-secret")));
}

TEST_F(InetRuns, TheFtpClientMovesFilesByteForByte)
{
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    // Bytes an ASCII transfer would rewrite: CR LF pairs and a lone LF.
    QByteArray data("a\r\nb\nc\r\n\x0D\x0A\x00", 11);
    // Makes 1011 bytes. The explicit length of 11 keeps the NUL at the end of the first part,
    // where a C string would stop.
    data.append(QByteArray(1000, 'x'));
    const QString local = dir.filePath(QStringLiteral("data.bin"));
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    cFTP c;
    // Set before the transfer starts; the comparisons of the bytes below depend on it.
    c.SetTransferBinary();
    // A value no progress report can give, so a signal that never came would be noticed.
    qint64 last = -1;
    QObject::connect(&c, &cFTP::FileTransferProgress, [&last](qint64 done, qint64) { last = done; });
    ASSERT_TRUE(c.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("shopftp"), QStringLiteral("ftp-secret"), ftp.Port()));
    // The blanks around the remote name are dropped while the backslashes inside it stay, as the
    // file name looked up below shows.
    ASSERT_TRUE(c.FTPUploadFile(local, QStringLiteral("  \\in\\data.bin ")));
    EXPECT_EQ(last, data.size());
    EXPECT_EQ(ReadAll(ftpHome_ + QStringLiteral("/\\in\\data.bin")), data);
    EXPECT_EQ(c.GetFTPFileSize(QStringLiteral("\\in\\data.bin")), data.size());
    // A file that is not there gives -1, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(c.GetFTPFileSize(QStringLiteral("none.bin")), -1);
    ASSERT_TRUE(c.RenameFTPFile(QStringLiteral("\\in\\data.bin"), QStringLiteral("moved.bin")));
    const QString back = dir.filePath(QStringLiteral("back.bin"));
    ASSERT_TRUE(c.FTPDownloadFile(back, QStringLiteral("moved.bin")));
    EXPECT_EQ(ReadAll(back), data);
    EXPECT_TRUE(c.DeleteFTPFile(QStringLiteral("moved.bin")));
    // The file is gone after the first call, so the second must report a failure. The error text
    // then names the operation.
    EXPECT_FALSE(c.DeleteFTPFile(QStringLiteral("moved.bin")));
    EXPECT_TRUE(c.GetLastErrorMessage().startsWith(QStringLiteral("DeleteFTPFile error code:")));
    EXPECT_FALSE(c.FTPUploadFile(QStringLiteral("   "), QStringLiteral("x")));
    // A wrong password: refused at the login, the password in no text.
    cFTP wrong;
    EXPECT_FALSE(wrong.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("shopftp"), QStringLiteral("bad-pass"), ftp.Port()));
    // 530 is the FTP reply code for a login that was not accepted.
    EXPECT_TRUE(wrong.GetLastErrorMessage().contains(QStringLiteral("530")));
    EXPECT_FALSE(wrong.GetLastErrorMessage().contains(QStringLiteral("bad-pass")));
}

TEST_F(InetRuns, AClientJobEndsInExactlyOneSignal)
{
    inettest::HttpScript::Reply slow{"late"};
    // The delay fits two cases at once: it is longer than the one-second limit of the time-out
    // case, and short enough for the late answer to arrive within the two seconds the test keeps
    // watching.
    slow.delayMs = 1500;
    inettest::HttpScript::Reply cut{"partial"};
    cut.cutOff = true;
    http.On("/fast", "hello");
    http.On(QStringLiteral("/slow"), slow);
    http.On(QStringLiteral("/cut"), cut);
    struct Case {
        const char* path;
        int timeoutSec;
        bool cancel;
        InetResult::Status status;
        QByteArray body;
    };
    // Only the successful job hands out a body. The page that breaks off after "partial" gives an
    // empty one, so half a reply cannot be taken for a whole one.
    const Case cases[] = {
        {"/fast", 5, false, InetResult::Status::Ok, "hello"},
        {"/slow", 1, false, InetResult::Status::TimedOut, ""},
        {"/slow", 5, true, InetResult::Status::Cancelled, ""},
        {"/cut", 5, false, InetResult::Status::Failed, ""},
        {"/missing", 5, false, InetResult::Status::Failed, ""},
    };
    for (const Case& c : cases) {
        InetClient client;
        std::vector<InetResult> finished;
        QObject::connect(&client, &InetClient::Finished, [&finished](const InetResult& r) { finished.push_back(r); });
        ASSERT_TRUE(client.Get(QUrl(http.Url() + QString::fromLatin1(c.path)), c.timeoutSec)) << c.path;
        // A client does one job at a time. The second call is refused, and the first job must go
        // on undisturbed, as its result below shows.
        EXPECT_FALSE(client.Get(QUrl(http.Url() + QStringLiteral("/fast")), 5)) << "busy";
        // The client is also the timer's context object, so the call is dropped if the client is
        // gone by then.
        if (c.cancel) QTimer::singleShot(100, &client, [&client] { client.Cancel(); });
        // Returns the same end that the Finished signal reports, and keeps events running
        // meanwhile, without which the cancel timer could not fire.
        const InetResult r = client.Wait();
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        // The worker's own end, arriving after a time-out or a cancel, is not a second signal.
        QElapsedTimer wait;
        // Two seconds of event handling are spent on purpose: a second signal would come from the
        // queue and go unseen if the test counted at once.
        wait.start();
        while (wait.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(finished.size(), 1u) << c.path;
        EXPECT_FALSE(client.Busy()) << c.path;
    }
}

// ---- the booking download ----

QByteArray BookingReply()
{
    return "<IBOOK>\r\n"
           "9100!~@0!~@20260320!~@1930!~@2!~@2026-03-01 10:00:00!~@A!~@!~@57!~@Web Guest!~@g@example.com!~@Ms!~@555!~@I!~@2!~@N!~@N!~@\r\n"
           "</IBOOK>\r\n<ANSWER>\r\n9001!~@See you<br>soon\r\n</ANSWER>\r\n";
}

TEST_F(InetRuns, ADownloadRunBringsInTheBookingsUnderTheBatch)
{
    http.On("/crm/asp/vxl/pcinterface/genstream.asp", BookingReply());
    InetClient client;
    InetDlResvLogic run(client, Account(0));
    // The caller sets the batch number; the run writes it into each booking it brings in.
    run.SyncBatchNumber = 31;
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(run.bDownloadSuccess);
    EXPECT_TRUE(run.bNewDownloadRec);
    EXPECT_EQ(One("SELECT download_batch_number FROM P_Reservation WHERE ibooking_id=9100").toInt(), 31);
    EXPECT_EQ(One("SELECT nonmember_id FROM P_Reservation WHERE ibooking_id=9100").toInt(), 30);
    // The answer finds its booking by the web number 9001, and the <br> in it turns back into a
    // line break.
    EXPECT_EQ(One("SELECT Special_Instruction FROM P_Reservation WHERE booking_id=200").toString(), QStringLiteral("See you\r\nsoon"));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(2016).replace(QStringLiteral("%s"), QStringLiteral("1")));
    ASSERT_EQ(http.requests.size(), 1u);
    // By default the address has no date. The parameter appears only in the date mode tried next.
    EXPECT_FALSE(QUrlQuery(http.requests[0]).hasQueryItem(QStringLiteral("cdate")));

    InetClient again;
    InetDlResvLogic byDate(again, Account(0));
    byDate.DownloadMode = 1;
    byDate.DownloadFromDate = QDate(2026, 4, 2);
    ASSERT_TRUE(byDate.Run());
    EXPECT_EQ(QUrlQuery(http.requests[1]).queryItemValue(QStringLiteral("cdate")), QStringLiteral("20260402"));
    EXPECT_FALSE(byDate.bNewDownloadRec); // the same booking again changes nothing
}

TEST_F(InetRuns, ADownloadThatIsNotAWholeReplyStoresNothing)
{
    struct Case {
        const char* what;
        inettest::HttpScript::Reply reply;
        long text; // 0: the server's own text
    };
    // The body is complete and would be accepted by itself. The failure must therefore come from
    // the broken transfer and not from the content.
    inettest::HttpScript::Reply cut{BookingReply()};
    cut.cutOff = true;
    // A valid body again, now with status 500: the status alone is enough to refuse it.
    inettest::HttpScript::Reply refused{BookingReply(), 500};
    const Case cases[] = {
        {"cut off", cut, 47007},
        {"server error", refused, 47007},
        {"empty", {QByteArray()}, 47007},
        {"ERROR", {"ERROR: bad login"}, 0},
        {"notice", {"<MESSAGE>Closed today"}, 0},
        {"no blocks", {"<html></html>"}, 2143},
        {"cut off inside its block", {BookingReply().left(BookingReply().indexOf("</IBOOK>"))}, 0},
    };
    for (const Case& c : cases) {
        user.shown.clear();
        http.On(QStringLiteral("/crm/asp/vxl/pcinterface/genstream.asp"), c.reply);
        InetClient client;
        InetDlResvLogic run(client, Account(0));
        EXPECT_FALSE(run.Run()) << c.what;
        EXPECT_FALSE(run.bDownloadSuccess) << c.what;
        // Three of the replies do contain booking 9100, and in the last its record is even whole.
        // It still must not be stored, because the closing tag of its block never came.
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9100").toInt(), 0) << c.what;
        ASSERT_EQ(user.shown.size(), 1u) << c.what;
        if (c.text) {
            EXPECT_TRUE(Said(c.text)) << c.what;
        }
    }
    // The last case: the line and the reason are named.
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("(line 3: the reply ends inside a block)")));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("refused at line 3")));
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("pwd=")));
}

TEST_F(InetRuns, ARefusedRecordIsLoggedAndTheRestOfTheReplyComesIn)
{
    // A guest name the reader refuses, with the password the service echoed into it.
    bas_common::SaveInetPassword(QStringLiteral("pa55word"));
    const QByteArray bad = "9200!~@0!~@20260320!~@1930!~@2!~@!~@A!~@!~@58!~@" + QByteArray(101, 'x') +
                           " pa55word!~@b@example.com!~@Mr!~@556!~@I!~@2!~@N!~@N!~@";
    QByteArray reply = BookingReply();
    // Goes in just before the closing tag, as the second record of the block. The good record is
    // read first and must stay in although the next one fails.
    reply.insert(reply.indexOf("</IBOOK>"), bad + "\r\n");
    http.On("/crm/asp/vxl/pcinterface/genstream.asp", reply);
    InetClient client;
    InetDlResvLogic run(client, Account(0));
    run.SyncBatchNumber = 33;
    // A refused record does not fail the run: it is counted and logged, and the download as a
    // whole succeeds.
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(run.bDownloadSuccess);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9100").toInt(), 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9200").toInt(), 0);
    const auto log = DownloadLog(33);
    ASSERT_EQ(log.size(), 1u);
    // The log keeps the refused record's own text, so that someone can look into it, but with the
    // password taken out.
    EXPECT_TRUE(log[0].second.contains(QString(101, u'x')));
    EXPECT_FALSE(log[0].second.contains(QStringLiteral("pa55word")));
    // One summary: the booking that came in and the record refused.
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(2016).replace(QStringLiteral("%s"), QStringLiteral("1")) +
                                         QStringLiteral("\r\n\r\n") +
                                         bas_common::GetLangText(47015).replace(QStringLiteral("%s"), QStringLiteral("1")));
}

TEST_F(InetRuns, ADownloadThatTimesOutIsDiscarded)
{
    // The reply held back is a complete one. Coming after the time-out it must change nothing,
    // which the count below confirms.
    ExpectTimeOut<InetDlResvLogic>(QStringLiteral("/crm/asp/vxl/pcinterface/genstream.asp"), BookingReply(), 636);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9100").toInt(), 0);
}

TEST_F(InetRuns, TheAddressesCarryTheAccountEncoded)
{
    // The characters & and = have a meaning in a query. Unencoded, "jade&co" would be read as the
    // id "jade" and a second item named "co".
    bas_common::SaveInetPassword(QStringLiteral("p&w=d x"));
    InetAccount a = Account(0);
    a.loginId = QStringLiteral("jade&co");
    const QUrl page = a.PageUrl(QStringLiteral("/crm/asp/vxl/pcinterface/checklogin.asp"));
    const QUrlQuery q(page);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), QStringLiteral("jade&co"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("pwd"), QUrl::FullyDecoded), QStringLiteral("p&w=d x"));
    // The redacted form ends before the query, so it carries neither the login id nor the
    // password.
    EXPECT_EQ(Redacted(page), http.Url() + QStringLiteral("/crm/asp/vxl/pcinterface/checklogin.asp"));
    // The FTP name takes the login id as it is. URL encoding belongs to the web addresses alone.
    EXPECT_EQ(a.FtpRemoteName(QStringLiteral("pc2netappt.txt")), QStringLiteral("\\shopftp\\jade&co\\pc2netappt.txt"));
}

TEST_F(InetRuns, APasswordEchoedInTheFormItWasSentIsNeitherShownNorLogged)
{
    bas_common::SaveInetPassword(QStringLiteral("p@ss&w0rd"));
    const QString sent = QStringLiteral("p%40ss%26w0rd");
    // Makes sure that this is the form the address really carries, with @ as %40 and & as %26.
    // Otherwise the checks below would look for a text that could never appear.
    ASSERT_EQ(QUrlQuery(Account(0).DownloadUrl(std::nullopt)).queryItemValue(QStringLiteral("pwd"), QUrl::FullyEncoded), sent);

    InetClient client;
    InetDlResvLogic download(client, Account(0));
    // Hands the reply straight to the processing step, so no page has to be served. Searching for
    // the plain password would not find it here, as the service repeats the encoded form.
    EXPECT_FALSE(download.Process("ERROR: no such account in /genstream.asp?pwd=p%40ss%26w0rd&id=jade"));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("no such account")));
    EXPECT_FALSE(user.shown[0].message.contains(sent));

    InetUlResvLogic upload(client, Account(0));
    upload.UpdateInetlog(QStringLiteral("refused: pwd=p%40ss%26w0rd"), 701);
    const QString logged = One("SELECT LogMessage FROM Internet_log ORDER BY Id DESC LIMIT 1").toString();
    // Only the password is taken out; the words around it stay, so the entry can still be
    // understood.
    EXPECT_TRUE(logged.startsWith(QStringLiteral("refused: pwd=")));
    EXPECT_FALSE(logged.contains(sent));
}

TEST_F(InetRuns, TheFtpPasswordIsReadSealedOrPlain)
{
    // The setting may hold either form. A sealed value is opened on loading, and one that is not
    // sealed is used as it stands.
    SetInet("FTP_PASSWORD", qv::secrets::Seal(QStringLiteral("sealed-one")));
    EXPECT_EQ(InetAccount::Load().ftpPassword, QStringLiteral("sealed-one"));
    SetInet("FTP_PASSWORD", "plain-one");
    EXPECT_EQ(InetAccount::Load().ftpPassword, QStringLiteral("plain-one"));
}

// ---- one synchronisation ----

TEST_F(InetRuns, ASyncUploadsThenDownloadsUnderOneBatch)
{
    EXPECT_EQ(SysFunction::GetSyncBatchNumber(), 2);
    Exec("INSERT INTO Internet_log (logType, BatchNumber) VALUES ('ULRESV', 7)");
    const long next = SysFunction::GetSyncBatchNumber();
    // The number follows the highest one in the log: 7 gives 8. The next call must go beyond 8
    // although no log row with 8 was written, so the numbers handed out are remembered apart from
    // the log.
    EXPECT_EQ(next, 8);
    EXPECT_GT(SysFunction::GetSyncBatchNumber(), next); // never handed out twice

    std::vector<long> uploads, downloads;
    InetSyncLogic sync;
    // The three steps are replaced by small functions, so this test sees only their order and what
    // is passed between them, without any server.
    sync.getBatch = [] { return 40L; };
    sync.upload = [&uploads](long batch, bool range, const QDate&, const QDate& last) {
        uploads.push_back(batch);
        EXPECT_FALSE(range);
        EXPECT_EQ(last, QDate(2099, 12, 31));
        return true;
    };
    // The last parameter is filled in by the download and ends up in the sync's own
    // bNewDownloadRec.
    sync.download = [&downloads](long batch, bool, const QDate&, bool& fresh) {
        downloads.push_back(batch);
        fresh = true;
        return true;
    };
    EXPECT_TRUE(sync.Start());
    EXPECT_TRUE(sync.bNewDownloadRec);
    EXPECT_EQ(uploads, std::vector<long>{40});
    EXPECT_EQ(downloads, std::vector<long>{40});
    EXPECT_TRUE(user.shown.empty());

    sync.upload = [](long, bool, const QDate&, const QDate&) { return false; };
    EXPECT_FALSE(sync.Start());
    // Still one download, the one of the first sync. A failed upload ends the sync before the
    // download and is reported to the user.
    EXPECT_EQ(downloads.size(), 1u);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(Said(4329));
}

// ---- a sync on the demo restaurant ----

class DemoSync : public inettest::InetServedFixture {
protected:
    void SetUp() override
    {
        InetServedFixture::SetUp();
        // The demo restaurant as the generator delivers it, its account sent to the test's servers.
        qvdbgen::Options o;
        // The date and time are fixed, so the generated bookings do not change with the day the
        // test is run.
        o.today = QDate(2026, 3, 14);
        o.now = QTime(12, 0);
        o.cheapHashes = true;
        const QString path = dir.filePath(QStringLiteral("demo.mdb"));
        QString error;
        ASSERT_TRUE(qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), false, true, o, &error)) << error.toStdString();
        // Replaces the connection the base fixture opened. It has to happen before the settings
        // below are written, as those belong in the demo database.
        qv::g().gConn = qv::OpenDatabase(path);
        SetInet("LOGIN_ID", "jade");
        SetInet("SERVICE_URL", http.Url());
        SetInet("FTP_USER", "shopftp");
        SetInet("FTP_PASSWORD", "ftp-secret");
        // Read from the data and not written as a number, because the records the test makes up
        // must name a meal period that exists in the demo.
        meal = One("SELECT MIN(Service_Item_Id) FROM P_MealPeriodItem").toInt();
    }
    // One sync as the synchronisation dialog runs it: the changed bookings up, then the new ones
    // down, under one batch number.
    bool Sync(int ftpPort)
    {
        InetSyncLogic sync;
        sync.getBatch = [] { return SysFunction::GetSyncBatchNumber(); };
        // The range arguments are not used: without a mode set, the run picks the changed bookings
        // by their upload state.
        sync.upload = [this, ftpPort](long batch, bool, const QDate&, const QDate&) {
            InetClient client;
            InetUlResvLogic run(client, Account(ftpPort));
            run.SyncBatchNumber = batch;
            return run.Run();
        };
        sync.download = [this, ftpPort](long batch, bool, const QDate&, bool& fresh) {
            InetClient client;
            InetDlResvLogic run(client, Account(ftpPort));
            run.SyncBatchNumber = batch;
            const bool ok = run.Run();
            // Read after Run, which is what sets it. InetSyncLogic learns through this reference
            // whether new bookings came in.
            fresh = run.bNewDownloadRec;
            return ok;
        };
        return sync.Start();
    }
    // A web booking record of the demo's first meal period.
    QByteArray Record(const char* web, const QString& name) const
    {
        // The three values go in with one call of arg, so a percent sign in the name could not be
        // mistaken for a placeholder.
        return QStringLiteral("%1!~@0!~@20260320!~@1930!~@%2!~@!~@A!~@!~@!~@%3!~@g@example.com!~@Ms!~@555!~@I!~@2!~@N!~@N!~@")
            .arg(QString::fromLatin1(web), QString::number(meal), name)
            .toUtf8();
    }
    long meal = 0;
};

TEST_F(DemoSync, ADeskCancellationGoesUpAndTheWebBookingsComeDownPastABadRecord)
{
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    ASSERT_GT(ftp.Port(), 0);
    ASSERT_GT(meal, 0);
    http.On("/crm/asp/vxl/pcinterface/checklogin.asp", "CHECKOK");
    http.On("/crm/asp/restaurant/pcinterface/syncresv.asp", "PROCESS_COMPLETE<MESSAGE>taken");
    const QString page = QStringLiteral("/crm/asp/vxl/pcinterface/genstream.asp");

    // A guest books on the web; the first sync brings the booking in.
    http.On(page, {"<IBOOK>\r\n" + Record("9100", QStringLiteral("Web Guest")) + "\r\n</IBOOK>\r\n"});
    // The first sync also uploads before it downloads, so it leaves an upload row in the log, the
    // oldest of the three counted at the end.
    ASSERT_TRUE(Sync(ftp.Port()));
    const long booking = static_cast<long>(One("SELECT booking_id FROM P_Reservation WHERE ibooking_id=9100").toInt());
    ASSERT_GT(booking, 0);

    // The desk cancels it. The next sync sends the cancellation and brings a new web booking,
    // while a record of the same reply the reader refuses is left in the log.
    ASSERT_TRUE(qv::rules::CancelReservation(booking, false, false));
    // Two records: 9101 is to be stored, 9102 to be refused for its name of 101 characters.
    http.On(page, {"<IBOOK>\r\n" + Record("9101", QStringLiteral("Second Guest")) + "\r\n" + Record("9102", QString(101, u'x')) +
                   "\r\n</IBOOK>\r\n"});
    // Drops the message about the first booking, so that just the second sync's box is counted.
    user.shown.clear();
    ASSERT_TRUE(Sync(ftp.Port()));
    const QByteArray sent = ReadAll(ftpHome_ + QStringLiteral("/\\shopftp\\jade\\pc2netappt.txt"));
    const QString file = QString::fromUtf16(reinterpret_cast<const char16_t*>(sent.constData() + 2), (sent.size() - 2) / 2);
    // The record begins with the desk's own number followed by the web number, which is how the
    // service knows the booking it sent. The line break in front ties the match to the start of a
    // line.
    EXPECT_TRUE(file.contains(QStringLiteral("\r\nI!~@%1!~@9100!~@20260320!~@").arg(booking))) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("!~@CANCEL!~@A\r\n"))) << file.toStdString();
    EXPECT_NE(One("SELECT ChangeUploaded FROM P_Reservation WHERE booking_id=?", {booking}).toInt(), 0);
    // The cancellation must also outlive the download that follows the upload in the same sync.
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {booking}).toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9101").toInt(), 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE ibooking_id=9102").toInt(), 0);
    // The sync log lists the refused record under the second run's batch, beside its upload.
    const auto rows = ListIBLogLogic::LogRows();
    // The newest row comes first: the refused record, the second upload, then the first upload. A
    // download that goes through adds no row of its own.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].status, bas_common::GetLangText(47010));
    EXPECT_TRUE(rows[0].message.contains(QString(101, u'x')));
    EXPECT_EQ(rows[1].status, bas_common::GetLangText(700));
    // The download runs after the upload but under the same batch number, which is what keeps the
    // two rows together in the list.
    EXPECT_EQ(rows[0].batch, rows[1].batch);
    EXPECT_GT(rows[1].batch, rows[2].batch);
    // The host is told of the booking that came and of the record refused.
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(bas_common::GetLangText(47015).replace(QStringLiteral("%s"), QStringLiteral("1"))));
}

} // namespace
