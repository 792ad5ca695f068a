#pragma once
// The guests' board of the waiting queues: a window of its own beside the program, full screen
// on the screen last chosen for it, with each queue's current ticket and the ones after it in
// type that follows the window's height. It only reads, every 30 seconds. Escape or the close
// box ends it. Open it with ShowBoard(); a second call brings the open board forward.
#include "waitinglist/WaitingListBoardLogic.h"

#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScreen;
class QTimer;

class frmWaitingListBoard : public QWidget {
    Q_OBJECT
public:
    explicit frmWaitingListBoard(QWidget* parent = nullptr);
    ~frmWaitingListBoard() override;

    static frmWaitingListBoard* ShowBoard();
    // The board's screen: the one saved last, else the primary one.
    static QScreen* ChosenScreen();

    const qv::waitinglist::WaitingListBoardLogic& Logic() const { return logic_; }
    void RefreshQueue();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Load();
    void LayOut();
    void NextScreen();
    void SaveScreen();

    qv::waitinglist::WaitingListBoardLogic logic_;
    bool loaded_ = false;
    bool readFailed_ = false; // told once until a read succeeds
    bool telling_ = false;    // the message is up: the timer's ticks wait
    int fontRatio_ = 1;
    QComboBox* cboService_;
    QLabel* lblMealPeriod_;
    QLabel* lblRestaurantName_;
    QLabel* lblProduct_;
    QPushButton* cmdScreen_;
    QWidget* Frame1_;
    std::array<QFrame*, qv::waitinglist::kBoardPanels> fraQueue_{};
    std::array<QLabel*, qv::waitinglist::kBoardPanels> lblQueueName_{};
    std::array<QLabel*, qv::waitinglist::kBoardPanels> lblTicketNumber_{};
    std::array<std::array<QLabel*, qv::waitinglist::kBoardNext>, qv::waitinglist::kBoardPanels> lblNext_{};
    QTimer* Timer1_;
};
