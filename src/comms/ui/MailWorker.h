#pragma once
// Runs a mail job on a thread of its own, so the screen answers while the server talks. The
// sender's signals and the job's posts arrive on the screen's thread, in order, before
// Finished. A worker still running when it is destroyed is cancelled and waited for.
#include "comms/MailSender.h"

#include <QObject>
#include <atomic>
#include <functional>

class QThread;

namespace comms_ui {

class MailWorker : public QObject {
    Q_OBJECT
public:
    using Job = std::function<void(qv::comms::MailSender& sender, const std::atomic<bool>& cancel)>;
    explicit MailWorker(QObject* parent = nullptr) : QObject(parent) {}
    ~MailWorker() override;

    void Start(qv::comms::MailSettings settings, Job job);
    bool Running() const { return thread_ != nullptr; }
    // The job stops after its current mail.
    void Cancel() { cancel_ = true; }
    // Runs f on the screen's thread (from the job).
    void Post(std::function<void()> f);
    // Blocks until the job has ended and Finished was delivered (tests).
    void Wait();

Q_SIGNALS:
    void Progress(int percent);
    void SendFailed(const QString& explanation);
    void SendSuccesful();
    void Status(const QString& line);
    void Finished();

private:
    QThread* thread_ = nullptr;
    std::atomic<bool> cancel_ = false;
};

} // namespace comms_ui
