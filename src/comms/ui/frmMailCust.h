#pragma once
// A free-text mail to one customer: subject, body and blind copies typed here, sent with the
// kept mail account on a worker thread; the server's replies show in the status list.
#include "comms/MailCustLogic.h"
#include "comms/ui/MailWorker.h"
#include "core/ui/TouchUi.h"

#include <QElapsedTimer>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class frmMailCust : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMailCust(QWidget* parent = nullptr);
    QString SendToName;
    QString SendToEmail;
    comms_ui::MailWorker& Worker() { return worker_; }

protected:
    void Load() override;
    void reject() override;

private:
    void cmdSend_Click();
    void cmdMailSettings_Click();
    void AddStatus(const QString& line);

    qv::comms::MailCustLogic logic_;
    comms_ui::MailWorker worker_;
    QElapsedTimer clock_;
    QLabel *lblSentTo_, *lbpSubject_, *lblTime_;
    QLineEdit *txtSubject_, *txteMailcc_;
    QPlainTextEdit* txtBody_;
    QPushButton *cmdSend_, *cmdMailSettings_;
    QListWidget* lstStatus_;
};
