#pragma once
// The editor of the three waiting queues. Opened by the menu; OK saves the three rows when
// the bands rise, Cancel and the close box leave without writing.
#include "core/ui/TouchUi.h"
#include "waitinglist/WaitingQueueLogic.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmWaitingQueue : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmWaitingQueue(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void Collect();
    void Ok();

    qv::waitinglist::WaitingQueueLogic logic_;
    QLabel* lbpPrompt_;
    std::array<QLabel*, 5> labels_{};
    std::array<QLineEdit*, 3> txtQueueName_{}, txtMinCovers_{}, txtMaxCovers_{}, txtTicketStartNumber_{};
    std::array<QCheckBox*, 3> ckEnable_{};
    QPushButton* OKButton_;
    QPushButton* CancelButton_;
};
