#pragma once
// What the three progress dialogs of the internet sync share: the step line, the seconds
// counted by a one-second timer, the Cancel button, and the limit after which a run that
// hangs is given up. The run itself is a logic class of the sync (comms/InetRun.h); while it
// waits for the network the dialog's events run, so the timer and Cancel stay live.
#include "comms/InetRun.h"
#include "core/ui/TouchUi.h"

#include <QTimer>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace comms_ui {

class InetProgressDialog : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit InetProgressDialog(const QString& objectName, QWidget* parent = nullptr);

protected:
    // The run to stop on Cancel or at the limit; null while none runs.
    void Watch(qv::comms::InetRun* run, int limitSeconds);
    void StopWatching();
    // The limit passed: the run is stopped; the texts of a time-out are shown (title given).
    virtual void OnTimeout(long titleText);
    void SetStatus(const QString& text);
    void cmdCancel_Click();
    // The close box and Escape cancel as the Cancel button does.
    void reject() override { cmdCancel_Click(); }
    // The account the runs use: the stored one unless a caller (a test) sets another.
    qv::comms::InetAccount RunAccount() const { return account ? *account : qv::comms::InetAccount::Load(); }

public:
    std::optional<qv::comms::InetAccount> account;

protected:

    QVBoxLayout* body_;
    QLabel* lbpProcStatus_;
    QLabel* lblSeconds_;
    QLabel* lbpSeconds_;
    QPushButton* cmdCancel_;
    QHBoxLayout* buttons_;
    QTimer Timer1_;
    long timeoutTitle_ = 636;
    bool timedOut_ = false;

private:
    void Tick();
    qv::comms::InetRun* run_ = nullptr;
    int seconds_ = 0;
    int limit_ = 0;
    bool ticking_ = false;
};

} // namespace comms_ui
