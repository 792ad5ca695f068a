/*
 * Carries out the sync runs: two uploads, a booking download, and a sequence that joins upload and
 * download through function members. Both uploads take the same path: check the account, log in,
 * write a file into a private folder, put it by FTP, then ask the service to process it and look
 * for its confirmation. The download fetches one reply, parses it whole and hands it to the
 * applier. Steps wait for the client one after another and share the cancelled and timed-out
 * flags, which tell the code after them whether to stop and which message is due.
 */
#include "comms/InetRun.h"

#include "comms/DownloadReply.h"
#include "comms/SyncLog.h"
#include "comms/UploadFiles.h"
#include "core/AppState.h"
#include "core/InetService.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

#include <QDir>
#include <QTemporaryDir>

namespace qv::comms {

namespace {

QString T(long n) { return bas_common::GetLangText(n); }

// The upload files live in a folder of their own, readable by this user alone, and go with
// it when the run ends, whatever way it ends.
std::unique_ptr<QTemporaryDir> PrivateFolder()
{
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qvinet-XXXXXX"));
    if (!dir->isValid()) return nullptr;
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

// Looked for anywhere in the reply of both processing pages; HTTP success alone does not count as
// processed.
constexpr const char* kProcessComplete = "PROCESS_COMPLETE";

} // namespace

QString LoginRefusal(const QString& reply)
{
    // The rest of the reply after the tag, which a page gone wrong can make megabytes long: a
    // box of it would hang the screen, as the download's and the processing page's would.
    const auto reason = TextAfterMessageTag(reply);
    // A missing tag and a tag with nothing after it both give the general text 2149.
    return reason && !reason->isEmpty() ? reason->left(DownloadReply::kMaxShownChars) : T(2149);
}

InetRun::InetRun(InetClient& client, InetAccount account) : client_(client), account_(std::move(account)) {}

void InetRun::Cancel()
{
    // Set before the client is told, because its Cancel finishes the job within the call. The flag
    // also covers the time between two jobs, when the client has nothing to end: the next Request
    // or PutFile then returns without starting.
    cancelled_ = true;
    client_.Cancel();
}

void InetRun::Status(long text) { Status(T(text)); }

void InetRun::Status(const QString& text)
{
    if (onStatus) onStatus(text);
}

void InetRun::Fail(const QString& message)
{
    // The secrets are taken out here, so callers can pass on a server's reply or an FTP error as
    // it came.
    ui().ShowMsg(WithoutAccountSecrets(message, account_), vbCritical, T(2076), 0);
}

void InetRun::ShowTimeout()
{
    ui().ShowMsg(T(636) + QStringLiteral("\r\n") + T(669), vbInformation, T(636), 0);
}

bool InetRun::CheckAccount()
{
    // Runs before the first transfer, so an incomplete account or a login id that is not
    // acceptable ends with a message and nothing is sent.
    if (!account_.IsSetUp()) {
        ui().ShowMsg(T(47001), vbExclamation, T(2076), 0);
        return false;
    }
    if (!inet::LoginIdAcceptable(account_.loginId)) {
        ui().ShowMsg(T(47003), vbExclamation, T(2076), 0);
        return false;
    }
    return true;
}

// Fetches a page and waits for its text. On nullopt the user has already been told, or has
// cancelled, so callers return without a box of their own; cancelled_ and timedOut_ tell them
// which case it was.
std::optional<QString> InetRun::Request(const QUrl& url)
{
    if (cancelled_) return std::nullopt;
    client_.Get(url, account_.timeoutSec);
    const InetResult r = client_.Wait();
    if (r.ok()) return QString::fromUtf8(r.body);
    if (r.status == InetResult::Status::Cancelled || cancelled_) {
        cancelled_ = true;
        return std::nullopt;
    }
    if (r.status == InetResult::Status::TimedOut) {
        timedOut_ = true;
        ShowTimeout();
        return std::nullopt;
    }
    // The detail goes to the error log, while the user sees only the general text 2148.
    bas_common::ErrLog(-1, r.error, QStringLiteral("InetRun"), QStringLiteral("Request"), QString());
    Fail(T(2148));
    return std::nullopt;
}

bool InetRun::PutFile(const QString& localFile, const QString& fileName, QString& ftpError)
{
    // Unlike Request, this shows no message: a failure comes back as false with the flags and
    // ftpError set, and the caller chooses what to say. A run already cancelled leaves ftpError as
    // it was.
    if (cancelled_) return false;
    FtpPut put;
    put.server = account_.service.host();
    put.port = account_.ftpPort;
    put.user = account_.ftpUser;
    put.password = account_.ftpPassword;
    put.requireTls = account_.FtpNeedsTls();
    put.localFile = localFile;
    put.remoteName = account_.FtpRemoteName(fileName);
    client_.Put(put, account_.timeoutSec);
    const InetResult r = client_.Wait();
    if (r.ok()) return true;
    if (r.status == InetResult::Status::Cancelled || cancelled_) cancelled_ = true;
    if (r.status == InetResult::Status::TimedOut) timedOut_ = true;
    ftpError = WithoutAccountSecrets(r.error, account_);
    return false;
}

// ---- the booking-change upload ----

void InetUlResvLogic::UpdateInetlog(const QString& message, long statusText)
{
    // Secrets are removed before the cut to 150 characters; cutting first could leave part of a
    // password that no longer matches the whole one.
    QString m = WithoutAccountSecrets(message, account_).trimmed();
    if (m.size() > 150) m.truncate(150);
    WriteSyncLog(kUploadLogType, SyncBatchNumber, m, statusText, QStringLiteral("frmInetUlResv"), QStringLiteral("UpdateInetlog"));
}

bool InetUlResvLogic::Run()
{
    if (!CheckAccount()) return false;
    Status(2147);
    const auto login = Request(account_.PageUrl(QStringLiteral("/crm/asp/vxl/pcinterface/checklogin.asp")));
    if (!login) return false;
    // A page that loads is not yet a login: without CHECKOK in it, the reply is taken as a refusal
    // and its reason goes to both the sync log and the user.
    if (!login->contains(QStringLiteral("CHECKOK"))) {
        const QString reason = LoginRefusal(*login);
        UpdateInetlog(reason, 701);
        Fail(reason);
        return false;
    }

    Status(2025);
    // Has to stay in scope until the transfer is over, since its destruction removes the folder
    // together with the upload file.
    const auto folder = PrivateFolder();
    if (!folder) {
        UpdateInetlog(T(2150), 701);
        Fail(T(2150));
        return false;
    }
    const QString path = folder->filePath(QString::fromLatin1(kResvUploadFile));
    // A missing date opens the range on its side: with neither set, it runs from 30 December 1899
    // to 31 December 2099.
    const QDate to = toDate.isValid() ? toDate : QDate(2099, 12, 31);
    const ResvFile file = WriteResvUploadFile(path, UploadMode, FromDate.isValid() ? FromDate : QDate(1899, 12, 30), to);
    if (!file.ok) {
        // A bad option is named in text 47004 in place of "%s"; other write failures give the
        // general text 2150.
        const QString why = file.badOption.isEmpty() ? T(2150) : T(47004).replace(QStringLiteral("%s"), file.badOption);
        UpdateInetlog(why, 701);
        Fail(why);
        return false;
    }
    Status(47002);

    Status(2026);
    QString ftpError;
    if (!PutFile(path, QString::fromLatin1(kResvUploadFile), ftpError)) {
        // A cancel ends silently and a time-out with its own box; only other failures go on to the
        // sync log and the error message below.
        if (cancelled_) return false;
        if (timedOut_) {
            ShowTimeout();
            return false;
        }
        UpdateInetlog(T(2151), 701);
        Fail(T(2151) + QStringLiteral("\r\n") + ftpError);
        return false;
    }

    Status(2029);
    const auto processed = Request(account_.PageUrl(QStringLiteral("/crm/asp/restaurant/pcinterface/syncresv.asp")));
    if (!processed) {
        // Request has already shown the failure, so only the log row is added, and not for a
        // cancel or a time-out.
        if (!cancelled_ && !timedOut_) UpdateInetlog(T(2148), 701);
        return false;
    }
    // Only a confirmed processing marks the bookings: otherwise they would never be sent again.
    if (!processed->contains(QString::fromLatin1(kProcessComplete))) {
        UpdateInetlog(processed->isEmpty() ? T(47005) : *processed, 701);
        Fail(processed->trimmed().isEmpty() ? T(47005) : processed->left(DownloadReply::kMaxShownChars));
        return false;
    }
    // Logs what follows the message tag, or the whole trimmed reply when there is no tag. Status
    // 700 marks the confirmed upload; the failures above use 701.
    UpdateInetlog(TextAfterMessageTag(*processed).value_or(processed->trimmed()), 700);
    if (!MarkUploaded(file)) return false;
    Status(2030);
    return true;
}

// ---- the business-data upload ----

bool ULProcLogic::Run()
{
    if (!CheckAccount()) return false;
    // Read before the login, so a bad option ends the run without a request. This run writes no
    // sync log rows itself; its outcome shows in the boxes and status texts.
    const GeneralUploadOptions options = GeneralUploadOptions::Load();
    if (!options.badOption.isEmpty()) {
        Fail(T(47004).replace(QStringLiteral("%s"), options.badOption));
        return false;
    }
    Status(2147);
    const auto login = Request(account_.PageUrl(QStringLiteral("/crm/asp/vxl/pcinterface/checklogin.asp")));
    if (!login) return false;
    if (!login->contains(QStringLiteral("CHECKOK"))) {
        Fail(LoginRefusal(*login));
        return false;
    }
    Status(2025);
    const auto folder = PrivateFolder();
    const QString path = folder ? folder->filePath(QString::fromLatin1(kGeneralUploadFile)) : QString();
    // The folder is tested first, so the writer is not called with the empty path that stands for
    // a missing folder.
    if (!folder || !WriteGeneralUploadFile(path, options)) {
        Fail(T(2150));
        return false;
    }
    Status(2026);
    QString ftpError;
    if (!PutFile(path, QString::fromLatin1(kGeneralUploadFile), ftpError)) {
        if (cancelled_) return false;
        if (timedOut_) {
            ShowTimeout();
            return false;
        }
        Fail(T(2151) + QStringLiteral("\r\n") + ftpError);
        return false;
    }
    Status(2029);
    const auto processed = Request(account_.PageUrl(QStringLiteral("/crm/asp/restaurant/pcinterface/ulresdata.asp")));
    // Request has already dealt with the message, whether for a failure or a time-out.
    if (!processed) return false;
    if (!processed->contains(QString::fromLatin1(kProcessComplete))) {
        Fail(processed->trimmed().isEmpty() ? T(47005) : processed->left(DownloadReply::kMaxShownChars));
        return false;
    }
    Status(2030);
    return true;
}

} // namespace qv::comms

#include "comms/DownloadApplier.h"

namespace qv::comms {

bool InetDlResvLogic::Run()
{
    // Both flags are reset first, so a run that ends early leaves no result of an earlier one
    // behind.
    bDownloadSuccess = false;
    bNewDownloadRec = false;
    if (!CheckAccount()) return false;
    Status(2020);
    std::optional<QDate> from;
    // Mode 0 asks without a date; other modes send the chosen date, or today's when none is valid.
    if (DownloadMode != 0) from = DownloadFromDate.isValid() ? DownloadFromDate : QDate::currentDate();
    // Calls the client directly instead of through Request, because the download's boxes have
    // texts and captions of their own.
    client_.Get(account_.DownloadUrl(from), account_.timeoutSec);
    const InetResult r = client_.Wait();
    if (!r.ok()) {
        if (r.status == InetResult::Status::Cancelled || cancelled_) {
            cancelled_ = true;
            return false;
        }
        if (r.status == InetResult::Status::TimedOut) {
            timedOut_ = true;
            ui().ShowMsg(T(636) + QStringLiteral("\r\n") + T(669), vbInformation, T(2047), 0);
            return false;
        }
        // A reply cut off on its way is no reply: nothing of it is applied.
        bas_common::ErrLog(-1, r.error, QStringLiteral("frmInetDlResv"), QStringLiteral("Inet1_StateChanged"), QString());
        ui().ShowMsg(T(47007), vbInformation, T(453), 0);
        return false;
    }
    return Process(r.body);
}

bool InetDlResvLogic::Process(const QByteArray& body)
{
    // The whole reply is parsed before the applier sees it, so a reply that is refused, empty or
    // only a notice changes nothing here; Records is the one outcome that goes past the switch.
    const DownloadReply reply = DownloadReply::Parse(body);
    switch (reply.outcome()) {
    case DownloadReply::Outcome::Empty:
        ui().ShowMsg(T(47007), vbInformation, T(453), 0);
        return false;
    case DownloadReply::Outcome::Error:
    case DownloadReply::Outcome::Message:
        ui().ShowMsg(WithoutAccountSecrets(reply.message(), account_), vbInformation, T(453), 0);
        return false;
    case DownloadReply::Outcome::NoBlocks:
        ui().ShowMsg(T(2143), vbInformation, T(453), 0);
        return false;
    case DownloadReply::Outcome::Malformed: {
        bas_common::ErrLog(-1, QStringLiteral("Booking reply refused at line %1: %2").arg(reply.line()).arg(reply.message()),
                           QStringLiteral("frmInetDlResv"), QStringLiteral("UpdateDB"), QString());
        // "%s" is filled before "%r", so a "%s" inside the reason is left as it stands.
        ui().ShowMsg(T(47000).replace(QStringLiteral("%s"), QString::number(reply.line())).replace(QStringLiteral("%r"), reply.message()),
                     vbExclamation, T(453), 0);
        return false;
    }
    case DownloadReply::Outcome::Records:
        break;
    }
    DownloadApplier applier(SyncBatchNumber, bas_common::GetCurrentTime());
    // The applier is built without the account, so it gets the removal of secrets as a function,
    // set before Apply runs. The captured this outlives the applier, which is local.
    applier.scrub = [this](const QString& text) { return WithoutAccountSecrets(text, account_); };
    const ApplyResult applied = applier.Apply(reply);
    if (!applied.ok) {
        ui().ShowMsg(T(47006), vbExclamation, T(453), 0);
        return false;
    }
    bNewDownloadRec = applied.newRecords();
    bDownloadSuccess = true;
    // An empty summary means no box; the run still counts as successful.
    const QString summary = DownloadApplier::Summary(applied);
    if (!summary.isEmpty()) ui().ShowMsg(summary, vbInformation, T(453), 0);
    return true;
}

// Runs the upload and, only if it succeeds, the download, both under one batch number (0 without
// getBatch). A step whose function is not set counts as failed, and either failure ends in message
// 4329.
bool InetSyncLogic::Start()
{
    CancelForm = false;
    bNewDownloadRec = false;
    const long batch = getBatch ? getBatch() : 0;
    bool ok = upload && upload(batch, uploadMode != 0, uploadFrom, UploadRangeEnd());
    if (ok) {
        bool fresh = false;
        // The download reports new records through fresh, which is taken over even when it returns
        // false.
        ok = download && download(batch, downloadMode != 0, downloadFrom, fresh);
        bNewDownloadRec = fresh;
    }
    if (!ok) ui().ShowMsg(T(4329), vbExclamation, QString(), 0);
    return ok;
}

} // namespace qv::comms
