/*
 * Runs one transfer at a time on a worker thread while the owner's event loop goes on. Start()
 * creates a shared Job and the thread; the worker side watches the job's cancelled flag and posts
 * its result back to the client's thread. The worker, the time-out timer and Cancel() can each end
 * a job, and all three go through Complete(), where the first one wins and sends Finished. Wait()
 * turns this into a sequential call by running an event loop until that signal.
 */
#include "comms/InetClient.h"

#include "comms/InetAccount.h"
#include "comms/cFTP.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <curl/curl.h>

namespace qv::comms {

// Held by shared_ptr from the client, the timer's handler and the worker, so it outlives whichever
// lets go first. The two flags are atomic because cancelled is set on one thread and read on
// another.
struct InetClient::Job {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    QUrl url;
    FtpPut put;
    bool isPut = false;
    int timeoutSec = 0;
    QTimer* timer = nullptr; // the time-out, on the client's thread
};

namespace {

struct GetState {
    QByteArray body;
    bool tooLarge = false;
    std::atomic<bool>* cancelled = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* p)
{
    auto* s = static_cast<GetState*>(p);
    const size_t n = size * count;
    if (s->body.size() + static_cast<qsizetype>(n) > InetClient::kMaxReplyBytes) {
        // Returning less than was offered makes libcurl end the transfer with a write error; the
        // flag lets RunGet name the real reason.
        s->tooLarge = true;
        return 0;
    }
    s->body.append(data, static_cast<qsizetype>(n));
    return n;
}

int Abort(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes libcurl abandon the transfer, which is how a cancel or time-out
    // reaches a running GET.
    return static_cast<GetState*>(p)->cancelled->load() ? 1 : 0;
}

InetResult RunGet(const QUrl& url, int timeoutSec, std::atomic<bool>& cancelled)
{
    InetResult r;
    CURL* h = curl_easy_init();
    if (!h) {
        r.error = QStringLiteral("no transfer handle");
        return r;
    }
    GetState state;
    state.cancelled = &cancelled;
    const QByteArray address = url.toEncoded(QUrl::FullyEncoded);
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    // Keeps libcurl from using signals for its time-outs, which is unsuitable off the main thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: a 302 ends as CURLE_OK with code 302 and is reported below as a
    // failure.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);
    // libcurl calls the progress function only when NOPROGRESS is switched off.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Abort);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state);
    // One second longer than the client's timer, so with 60 the timer normally ends the job first
    // and libcurl's 61 is the backstop.
    if (timeoutSec > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(timeoutSec) + 1);
    const CURLcode rc = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.httpCode);
    curl_easy_cleanup(h);
    if (rc == CURLE_OK && r.httpCode == 200) {
        r.status = InetResult::Status::Ok;
        r.body = std::move(state.body);
        return r;
    }
    // A reply cut off, too large, or refused by the server is no reply: nothing of it is kept.
    if (rc == CURLE_OPERATION_TIMEDOUT) r.status = InetResult::Status::TimedOut;
    if (rc == CURLE_OK) r.error = QStringLiteral("HTTP %1 from %2").arg(r.httpCode).arg(Redacted(url));
    else if (state.tooLarge) r.error = QStringLiteral("the reply of %1 is too large").arg(Redacted(url));
    else r.error = QString::fromUtf8(curl_easy_strerror(rc)) + QStringLiteral(" (") + Redacted(url) + u')';
    return r;
}

} // namespace

InetClient::InetClient(QObject* parent) : QObject(parent)
{
    // The static runs libcurl's global set-up once per process, before a client can start a
    // worker.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
    qRegisterMetaType<InetResult>();
}

InetClient::~InetClient()
{
    if (job_) job_->cancelled = true;
    // A std::thread destroyed while joinable terminates the program, so the worker is told to stop
    // and then awaited.
    if (worker_.joinable()) worker_.join();
}

bool InetClient::Get(const QUrl& url, int timeoutSec)
{
    if (job_) return false;
    auto job = std::make_shared<Job>();
    job->url = url;
    Start(job, timeoutSec);
    return true;
}

bool InetClient::Put(const FtpPut& put, int timeoutSec)
{
    if (job_) return false;
    auto job = std::make_shared<Job>();
    job->put = put;
    job->isPut = true;
    Start(job, timeoutSec);
    return true;
}

void InetClient::Start(std::shared_ptr<Job> job, int timeoutSec)
{
    // The thread of an earlier job has already delivered its result; wait for it to end.
    if (worker_.joinable()) worker_.join();
    // Cleared before the new job runs, or Wait() would return the previous job's result at once.
    haveLast_ = false;
    job_ = job;
    job->timeoutSec = timeoutSec;
    if (timeoutSec > 0) {
        job->timer = new QTimer(this);
        job->timer->setSingleShot(true);
        connect(job->timer, &QTimer::timeout, this, [this, job] {
            // Tells the worker to stop, while Complete reports the time-out without waiting for
            // it.
            job->cancelled = true;
            InetResult r;
            r.status = InetResult::Status::TimedOut;
            r.error = QStringLiteral("no answer within %1 seconds").arg(job->timeoutSec);
            Complete(job, r);
        });
        job->timer->start(timeoutSec * 1000);
    }
    QPointer<InetClient> self(this);
    worker_ = std::thread([self, job] {
        InetResult r;
        if (job->isPut) {
            cFTP ftp;
            ftp.SetTransferBinary();
            ftp.SetModeActive();
            if (job->timeoutSec > 0) ftp.SetTimeout(job->timeoutSec + 1);
            // Cancel reaches the FTP client through the job's flag.
            std::atomic<bool> stop{false};
            // The FTP calls block the worker, so a second thread looks at the flag every 20 ms and
            // passes a cancel on.
            std::thread watch([&] {
                while (!stop && !job->cancelled) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (job->cancelled) ftp.Cancel();
            });
            const FtpPut& p = job->put;
            bool ok = ftp.OpenConnection(p.server, p.user, p.password, p.port, p.requireTls);
            if (ok) ok = ftp.FTPUploadFile(p.localFile, p.remoteName);
            ftp.CloseConnection();
            // Must come before the join: without a cancel, this is the only thing that ends the
            // watching loop.
            stop = true;
            watch.join();
            r.status = ok ? InetResult::Status::Ok : InetResult::Status::Failed;
            if (!ok) r.error = ftp.GetLastErrorMessage();
        } else {
            r = RunGet(job->url, job->timeoutSec, job->cancelled);
        }
        // Delivered on the client's thread; a job already ended there (time-out, cancel) is not
        // delivered twice.
        if (self) QMetaObject::invokeMethod(self.data(), [self, job, r] { if (self) self->Complete(job, r); }, Qt::QueuedConnection);
    });
}

void InetClient::Complete(const std::shared_ptr<Job>& job, InetResult result)
{
    // If the timer fires at 60 seconds and the worker reports at 61, the second call finds done
    // already true and is dropped, so a job sends one Finished.
    if (job->done.exchange(true)) return;
    if (job->timer) {
        job->timer->stop();
        job->timer->deleteLater();
        job->timer = nullptr;
    }
    // Released before Finished goes out, so that a slot of the signal can start the next job.
    if (job_ == job) job_.reset();
    last_ = result;
    haveLast_ = true;
    Q_EMIT Finished(result);
}

void InetClient::Cancel()
{
    // A copy, because Complete takes its job by reference and resets job_; passing job_ itself
    // would empty the argument.
    auto job = job_;
    if (!job) return;
    job->cancelled = true;
    InetResult r;
    r.status = InetResult::Status::Cancelled;
    r.error = QStringLiteral("cancelled");
    Complete(job, r);
}

InetResult InetClient::Wait()
{
    if (!haveLast_ && job_) {
        // The worker's result arrives as a queued call on this thread, so events must run here;
        // merely blocking would keep it from being delivered.
        QEventLoop loop;
        connect(this, &InetClient::Finished, &loop, &QEventLoop::quit);
        if (!haveLast_) loop.exec();
    }
    return last_;
}

} // namespace qv::comms
