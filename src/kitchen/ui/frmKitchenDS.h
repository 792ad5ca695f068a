#pragma once
// The quick-service ticket display: up to ten orders of one kitchen as ticket boxes, each
// with its order ticket number and the time since the check was opened. Reloads every 60 s,
// counts the elapsed times every second; reads only. Modal; the close box closes it.
#include "core/ui/TouchUi.h"
#include "kitchen/KitchenDSLogic.h"

#include <QStringList>
#include <array>

class QLabel;
class QTimer;
namespace kitchen_ui {
class TicketPicture;
}

class frmKitchenDS : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmKitchenDS(QWidget* parent = nullptr);
    void RefreshKitchenList();
    void ShowElapsedTimes();
    long KitchenId() const { return kitchenId_; }
    int BoxesFilled() const { return boxesFilled_; }
    int HighlightedBox() const { return highlighted_; }
    void ClickBox(int index);
    // The highlighted order is ready: it leaves the display and the next order takes a box.
    void ReadyClick();
    // How far the widest row of a box's ticket runs past the box (0 or below: nothing is cut),
    // and the rows it draws.
    int TicketOverhang(int box) const;
    QStringList TicketRows(int box) const;

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseKitchen();
    void Scroll(int index);
    void ShowTimeLabel();

    static constexpr int kBoxes = qv::kitchen::KitchenDSLogic::kBoxesPerPage;
    qv::kitchen::KitchenDSLogic logic_;
    long kitchenId_ = 0;
    float kitchenLangId_ = 0;
    int boxesFilled_ = 0;
    int highlighted_ = -1;
    int scrollBox_ = 0;
    bool busy_ = false;
    std::vector<QDateTime> ticketTimes_;
    std::vector<long> ticketChecks_;
    // What each box's ticket showed, so Ready marks only what the cook saw.
    std::vector<std::vector<qv::kitchen::TicketLine>> ticketLines_;
    QPushButton* cmdKitchen_;
    QPushButton* cmdReady_;
    QLabel* lblTime_;
    std::array<QPushButton*, 2> cmdNav_{};
    std::array<QWidget*, kBoxes> picContainer_{};
    std::array<kitchen_ui::TicketPicture*, kBoxes> picOrder_{};
    std::array<QLabel*, kBoxes> lblTicketNbr_{};
    std::array<QLabel*, kBoxes> lblElapsedTime_{};
    QTimer* Timer1_;
    QTimer* TmrSec_;
};
