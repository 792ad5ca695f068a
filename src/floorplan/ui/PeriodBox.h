#pragma once
// The table screen's meal-period box: as wide as its longest name where the header has room;
// where it has not (the status view's full header on a small terminal) the shown name ends with
// "…" instead of being cut through a letter, and the whole name is its tool tip.
#include <QComboBox>

namespace floorplan_ui {

class PeriodBox : public QComboBox {
public:
    explicit PeriodBox(QWidget* parent = nullptr);
    // The name as drawn in the box at its present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextField() const;
};

} // namespace floorplan_ui
