#pragma once
// The business-data upload's progress: Start runs the login check, the file, the FTP put and
// the processing page; the button then reads Finish and closes the dialog. A failed run
// closes it after its message.
#include "comms/ui/InetProgress.h"

class frmULProc : public comms_ui::InetProgressDialog {
    Q_OBJECT
public:
    explicit frmULProc(QWidget* parent = nullptr);
    bool Succeeded() const { return done_; }

private:
    void cmdBtn_Click();
    QPushButton* cmdBtn_;
    bool done_ = false;
};
