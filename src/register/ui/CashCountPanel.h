#pragma once
// The denomination grid with its number pad, shared by the sign-in and sign-out screens: the
// pad types into the active count box; every change recounts at once.
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace qv::cashreg {
class CashCount;
}

namespace register_ui {

class CashCountPanel : public QWidget {
    Q_OBJECT
public:
    CashCountPanel(qv::cashreg::CashCount& count, QWidget* parent);
    // Shows the count's rows (after it was loaded).
    void Reload();
    // Lets the pad write nowhere until a box is chosen again.
    void ReleaseActive();
    std::function<void()> Changed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetActive(int row);
    void Pad(int key);
    void Move(int step);

    qv::cashreg::CashCount& count_;
    std::array<QLabel*, 12> amount_{};
    std::array<QLineEdit*, 12> qty_{};
    std::array<QLabel*, 12> total_{};
    int active_ = -1;
    int current_ = 0;
};

} // namespace register_ui
