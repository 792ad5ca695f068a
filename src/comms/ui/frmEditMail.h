#pragma once
// One booking's mail as it will go out, read-only: recipient, blind copies, subject and body
// with the tags filled. The template button opens the editor and shows the mail again.
#include "core/ui/TouchUi.h"

class QLineEdit;
class QPlainTextEdit;

class frmEditMail : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmEditMail(QWidget* parent = nullptr);
    long Id = 0;
    int MailType = 0; // 5 confirmed, 6 denied, 7 cancelled, 8 rescheduled, 9 reminder

protected:
    void Load() override;

private:
    void getMailContent();

    QLineEdit *txteMail_, *txteMailcc_, *txtMailSubject_;
    QPlainTextEdit* txtMailBody_;
};
