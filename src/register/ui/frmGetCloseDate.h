#pragma once
// The date a day close moves to (the day after, moved on with "+"), or its revert moves back
// to (the day before, fixed).
#include "core/ui/TouchUi.h"

#include <QDate>

class QLabel;
class QPushButton;

class frmGetCloseDate : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmGetCloseDate(QWidget* parent = nullptr);

    QString FormCaption;
    long DayCloseAction = 0;
    QDate AccountDate;

protected:
    void Load() override;

private:
    void ShowDate();
    QLabel* lbpNextAccountDate_ = nullptr;
    QLabel* lblDate_ = nullptr;
    QPushButton* cmdNav_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
