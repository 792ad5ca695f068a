#pragma once
// The table block criteria. Protocol: set BlockFromTime and BlockToTime (the meal period's
// start and end as date-times of the shown date; the end on the next day for a period past
// midnight), exec(), read CancelForm(); when it is false read BlockMode() (0 the whole
// period, 1 a time range) and, for a range, BlockFromTime() and BlockToTime() (times of
// day). Cancel and the close box cancel. Caller: the floor plan's block action.
#include "core/ui/TouchUi.h"
#include "hoststand/BlockTimeCriteriaLogic.h"

#include <QDateTime>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmBlockTimeCriteria : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmBlockTimeCriteria(QWidget* parent = nullptr);
    void SetBlockFromTime(const QDateTime& t) { from_ = t; }
    void SetBlockToTime(const QDateTime& t) { to_ = t; }
    QDateTime BlockFromTime() const { return logic_.BlockFromTime(); }
    QDateTime BlockToTime() const { return logic_.BlockToTime(); }
    int BlockMode() const { return logic_.BlockMode(); }

protected:
    void Load() override;

private:
    QDateTime from_, to_;
    qv::hoststand::BlockTimeCriteriaLogic logic_;
    std::array<QRadioButton*, 2> optBlockMode_{};
    QLabel* lbpBlockFromTime_;
    QLabel* lbpBlockToTime_;
    QComboBox* cboBlockFromTime_;
    QComboBox* cboBlockToTime_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};
