/*
 * Each Start runs one job on a fresh thread, and the sender's signals, the job's posts and the
 * thread's end all come back as queued calls to this object, so its thread must run an event loop.
 */
#include "comms/ui/MailWorker.h"

#include <QCoreApplication>
#include <QThread>

namespace comms_ui {

MailWorker::~MailWorker()
{
    if (!thread_) return;
    cancel_ = true;
    thread_->wait();
    delete thread_;
}

void MailWorker::Start(qv::comms::MailSettings settings, Job job)
{
    // A second Start while a job runs is ignored, before cancel_ is reset, so it can't revive a
    // job being cancelled.
    if (thread_) return;
    cancel_ = false;
    // Read here: the language database's connection serves this thread alone.
    auto texts = qv::comms::MailSenderTexts::Load();
    thread_ = QThread::create([this, settings = std::move(settings), texts = std::move(texts), job = std::move(job)] {
        qv::comms::MailSender sender(settings, texts);
        connect(&sender, &qv::comms::MailSender::Progress, this, &MailWorker::Progress, Qt::QueuedConnection);
        connect(&sender, &qv::comms::MailSender::SendFailed, this, &MailWorker::SendFailed, Qt::QueuedConnection);
        connect(&sender, &qv::comms::MailSender::SendSuccesful, this, &MailWorker::SendSuccesful, Qt::QueuedConnection);
        connect(&sender, &qv::comms::MailSender::Status, this, &MailWorker::Status, Qt::QueuedConnection);
        job(sender, cancel_);
    });
    connect(thread_, &QThread::finished, this, [this] {
        // thread_ is cleared before Finished goes out, so a slot of that signal sees Running()
        // false and may call Start again.
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
        Q_EMIT Finished();
    }, Qt::QueuedConnection);
    thread_->start();
}

void MailWorker::Post(std::function<void()> f) { QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection); }

void MailWorker::Wait()
{
    while (thread_) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace comms_ui
