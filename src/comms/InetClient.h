#pragma once
// The transfers of the internet sync as jobs on a worker thread: an HTTP GET whose reply is
// kept (bounded), or an FTP put of one file. A job ends in exactly one Finished signal, on
// the thread of the client: done, failed, timed out or cancelled. The screen's event loop runs
// meanwhile, so its timer and its Cancel button stay live; Wait() lets a routine that reads
// like a sequence of steps wait for its job the same way.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <atomic>
#include <memory>
#include <thread>

namespace qv::comms {

struct InetResult {
    enum class Status { Ok, Failed, TimedOut, Cancelled };
    Status status = Status::Failed;
    QByteArray body;   // the reply of a GET
    long httpCode = 0;
    QString error;     // what went wrong, without the address's query or a password
    bool ok() const { return status == Status::Ok; }
};

struct FtpPut {
    QString server;
    int port = 0;
    QString user;
    QString password;
    bool requireTls = false;
    QString localFile;
    QString remoteName;
};

class InetClient : public QObject {
    Q_OBJECT
public:
    // The largest reply a GET keeps; a longer one fails.
    static constexpr qsizetype kMaxReplyBytes = 4 * 1024 * 1024 + 1;

    explicit InetClient(QObject* parent = nullptr);
    ~InetClient() override; // cancels a running job and waits for its thread

    // Starts a job; false while another runs. timeoutSec 0: no limit.
    bool Get(const QUrl& url, int timeoutSec);
    bool Put(const FtpPut& put, int timeoutSec);
    bool Busy() const { return static_cast<bool>(job_); }
    // Ends the running job as cancelled (its Finished comes at once); the worker stops at
    // its next block.
    void Cancel();
    // Runs the event loop until the job started last has finished; its result.
    InetResult Wait();

Q_SIGNALS:
    void Finished(const qv::comms::InetResult& result);
    void Progress(qint64 done, qint64 total);

private:
    struct Job;
    void Start(std::shared_ptr<Job> job, int timeoutSec);
    void Complete(const std::shared_ptr<Job>& job, InetResult result);

    std::shared_ptr<Job> job_;
    std::thread worker_;
    InetResult last_;
    bool haveLast_ = false;
};

} // namespace qv::comms

Q_DECLARE_METATYPE(qv::comms::InetResult)
