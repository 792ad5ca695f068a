#pragma once
// The details of one waiting ticket, read-only. Protocol: set WaitingListId, exec(); nothing is
// read back. Close and the close box close it. Caller: the waiting list.
#include "core/ui/TouchUi.h"

class QGroupBox;
class QLabel;
class QPushButton;

class frmTicketInfo : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmTicketInfo(QWidget* parent = nullptr);
    void SetWaitingListId(long id) { waitingListId_ = id; }

protected:
    void Load() override;

private:
    QLabel* Value(const char* name);
    long waitingListId_ = 0;
    QGroupBox* fraCustomerInfo_;
    QPushButton* cmdClose_;
};
