#pragma once
// What every run against the web reservation service shares: the account checks before
// anything is sent, a page request or an FTP put that waits with the screen live, and the
// time-out and Cancel that end it. The messages go through the user-interaction interface.
#include "comms/InetAccount.h"
#include "comms/InetClient.h"

#include <QString>
#include <functional>
#include <optional>

namespace qv::comms {

class InetRun {
public:
    explicit InetRun(InetClient& client, InetAccount account = InetAccount::Load());
    virtual ~InetRun() = default;

    // The step shown on the screen.
    std::function<void(const QString&)> onStatus;
    // Ends the running request; the run then returns false without a message.
    void Cancel();
    bool Cancelled() const { return cancelled_; }
    // A request or a transfer is on its way: the only time the run can hang.
    bool Waiting() const { return client_.Busy(); }
    bool TimedOut() const { return timedOut_; }
    const InetAccount& Account() const { return account_; }
    InetAccount& Account() { return account_; }

protected:
    // The account is set up and its login id safe; else the message and false.
    bool CheckAccount();
    // The reply of a page; nullopt after a failure (shown unless cancelled).
    std::optional<QString> Request(const QUrl& url);
    // Sends the local file as the remote file of the account; false with the reason in ftpError.
    bool PutFile(const QString& localFile, const QString& fileName, QString& ftpError);
    void Status(long text);
    void Status(const QString& text);
    // Shows a message as the uploads show their failures (critical, title 2076).
    void Fail(const QString& message);
    void ShowTimeout();

    InetClient& client_;
    InetAccount account_;
    bool cancelled_ = false;
    bool timedOut_ = false;
};

// The service's reason for a refused login: the text after "<MESSAGE>" (at most as much as a
// box shows of a reply), or text 2149.
QString LoginRefusal(const QString& reply);

// The booking-change upload (frmInetUlResv): login check, "pc2netappt.txt", FTP, the
// processing page, one log row, and the marks of the bookings sent.
class InetUlResvLogic : public InetRun {
public:
    using InetRun::InetRun;
    int UploadMode = 0; // 0 changed bookings; otherwise the dates FromDate..toDate
    QDate FromDate;
    QDate toDate;
    long SyncBatchNumber = 0;

    // The run; true when the service processed the file and the bookings were marked.
    bool Run();
    // One row of the sync log: the message trimmed and cut to 150 characters, without secrets.
    void UpdateInetlog(const QString& message, long statusText);
};

// The business-data upload (frmULProc): login check, "ulresvdata.txt", FTP, processing page.
class ULProcLogic : public InetRun {
public:
    using InetRun::InetRun;
    bool Run();
};

} // namespace qv::comms

namespace qv::comms {

// The internet booking download (frmInetDlResv): one page request, the reply read strictly
// and applied in one transaction, the summary shown.
class InetDlResvLogic : public InetRun {
public:
    using InetRun::InetRun;
    long DownloadMode = 0; // 0 every new booking; otherwise from DownloadFromDate
    QDate DownloadFromDate;
    long SyncBatchNumber = 0;
    bool bNewDownloadRec = false;
    bool bDownloadSuccess = false;

    bool Run();
    // What a reply does to the bookings, without the page request (the run's second half).
    bool Process(const QByteArray& reply);
};

// The synchronisation dialog (frmInetSync): one batch number, the upload and, when it
// succeeded, the download under it. The three steps are given by the caller.
class InetSyncLogic {
public:
    int uploadMode = 0;   // 0 changed bookings; 1 from uploadFrom
    int downloadMode = 0; // 0 all new bookings; 1 from downloadFrom
    QDate uploadFrom;
    QDate downloadFrom;
    bool CancelForm = false;
    bool bNewDownloadRec = false;

    std::function<long()> getBatch;
    std::function<bool(long batch, bool range, const QDate& first, const QDate& last)> upload;
    std::function<bool(long batch, bool byDate, const QDate& first, bool& newRecords)> download;

    // The date-mode upload runs to the end of 2099: every booking from the chosen date on.
    static QDate UploadRangeEnd() { return QDate(2099, 12, 31); }
    // Start: true when both directions succeeded; a failure says text 4329.
    bool Start();
};

} // namespace qv::comms
