#pragma once
// The table screen: a venue's floor plan for a meal period and a date, each table in its
// state's colour with its tags and icons, refreshed on a timer, or the day as a time grid; the
// table actions start from its buttons. Callers set the request, show it modally and read the
// chooser's result (Logic().Result()) after it closes. It decides nothing itself:
// TableLayoutLogic and TableActions do, and it runs the redraws they ask for.
#include "core/ui/TouchUi.h"
#include "floorplan/FloorPlanHooks.h"
#include "floorplan/TableActions.h"
#include "floorplan/TableLayoutLogic.h"

#include <QPixmap>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace floorplan_ui {
class FloorPlanView;
class TableItem;
class TimeGridModel;
class TimeGridView;
} // namespace floorplan_ui

class frmTableLayout : public qvui::TouchDialog, public qv::floorplan::ITableLayoutScreen {
    Q_OBJECT
public:
    explicit frmTableLayout(const menu::TableLayoutRequest& request, QWidget* parent = nullptr);
    ~frmTableLayout() override;

    qv::floorplan::TableLayoutLogic& Logic() { return logic_; }
    qv::floorplan::TableActions& Actions() { return actions_; }
    floorplan_ui::FloorPlanView* View() const { return picFrame_; }
    floorplan_ui::TimeGridView* Grid() const { return fxgTableStatus_; }
    floorplan_ui::TableItem* Item(int slot) const;
    QTimer* tmrCheckStatus() const { return tmrCheckStatus_; }
    QTimer* TmrShowTime() const { return TmrShowTime_; }
    long ViewMode() const { return viewMode_; }

    // ---- public operations ----
    void RefreshLayout() override;
    void ReQueryRefreshLayout() override;
    bool BlockTable(bool block) override;

    // The timers' handlers: the 60-second status refresh (dine-in operation only) and the
    // 30-second clock.
    void StatusTick();
    void ClockTick();

    // Selects the table in the slot and sets the buttons; click is true for a user's touch.
    void SelectTable(int slot, bool click);
    void SetViewMode(long mode);
    // The captions of the table-service buttons.
    void SetTableFunctionCaptions();

    // The time grid drawn anew from the last refresh.
    void refreshGrid();
    // Rows and columns of the time grid sized to the grid's room (Fit ticked) or to their own.
    void FitGrid();
    // The plan or the grid, or the meal period's message in their place.
    void ShowPeriodMessage();
    // The information panel: limited and pending items (dine-in operation), or the expected
    // waits by table size.
    void RefreshList();
    void RefreshEstimateWait();
    void MarkChosenTablesOnGrid();
    // A touch in the grid (click true) or the switch to it: the column's table is selected and
    // the party's window highlighted in it.
    void SelectGridColumn(bool click);

protected:
    void Load() override;
    void done(int result) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void InitCaptions();
    void SetupModeControls();
    void BuildLegend();
    void LoadFloorPlan();
    void ShowLayoutImage();
    void ApplyFit();
    void PaintTables();
    void PaintTable(int slot);
    void ShowStatusCounters(const QString& text);
    void ShowCurrentTime();
    void ShowPeriodStartEnd();
    void SetCheckButtonCaption();
    void ApplySelection(const qv::floorplan::TableLayoutLogic::Selection& s);
    void UpdateChooserLabels();
    void OnMealPeriodChosen(int index);
    void OnVenue();
    void OnDateChanged();
    void StepDate(int days);
    void OnRefreshButton();
    void OnFitClicked();
    void OnComplete();
    void OnCancelReserve();
    void OnViewMode();
    void OnGridInterval(int index);
    void OnShowBlockGrid();
    void OnListTables();
    void OnNav(int index);
    void ArrangeGenInfoPanel();
    // The panel grid's columns across its width, without a scroll bar.
    void FitInfoColumns();
    // Runs a table action and the redraws it asks for.
    void Act(const std::function<qv::floorplan::ActionResult()>& action);
    void ApplyResult(const qv::floorplan::ActionResult& r);
    void PaintChooserChange();
    // The screen is in front: no dialog of its own (or of anyone) covers it.
    bool ScreenActive() const;
    // Runs an action of the screen; the refresh timer waits for it to end.
    void RunAction(const std::function<void()>& action);
    void RunTimerRefresh();
    void RunDueRefresh();

    qv::floorplan::TableLayoutLogic logic_;
    qv::floorplan::TableActions actions_;
    long requestedVenue_ = 0;
    QPixmap picture_;
    long viewMode_ = 0;
    bool loading_ = false;
    bool dateSignals_ = false;
    long genInfoCaptions_[2] = {0, 0};

    // Header and actions.
    QFrame* fraControl_;
    QPushButton* cmdVenue_;
    QLabel* lbpPeriod_;
    QComboBox* cboService_;
    QDateEdit* dtpBookDate_;
    QWidget* UDDtpDate_;
    QPushButton* cmdDateDown_;
    QPushButton* cmdDateUp_;
    QLabel* lbpPeriodStart_;
    QLabel* lbpPeriodStEnd_;
    QLabel* lbpCurrentTime_;
    QLabel* lblTime_;
    QLabel* lblResvWalkinStat_;
    QFrame* fraLayoutStatus_;
    QFrame* fraCounter_;
    std::vector<QPushButton*> cmdTsFunction_;
    QFrame* fraResActionBtns_;
    std::vector<QPushButton*> cmdResvFunction_;
    QFrame* fraTableAction_;
    QPushButton* cmdMarkFlag_;
    QPushButton* cmdBlockTable_;
    QPushButton* cmdSetFull_;
    QPushButton* cmdViewInfo_;
    QFrame* fraAdditionalFunction_;
    QPushButton* cmdListTables_;
    QPushButton* cmdViewMode_;
    QPushButton* cmdRef_;
    QPushButton* cmdClose_;
    // Chooser.
    QFrame* fraReserve_;
    QLabel* lbpCoversRequired_;
    QLabel* lblCoversRequired_;
    QLabel* lbpCoversSelected_;
    QLabel* lblCoversSelected_;
    QLineEdit* txtSelectedTable_;
    QPushButton* cmdCompleteReserve_;
    QPushButton* cmdCancelReserve_;
    // Plan, time grid and message.
    QStackedWidget* stack_;
    floorplan_ui::FloorPlanView* picFrame_;
    QFrame* fraTableStatus_;
    floorplan_ui::TimeGridView* fxgTableStatus_;
    floorplan_ui::TimeGridModel* gridModel_;
    QCheckBox* ckShowBlockGrid_;
    QComboBox* cboGridInterval_;
    QLabel* lbpTimeInterval_;
    QLabel* lbpPrompt_;
    QFrame* fraMessage_;
    QLabel* lblInformation_;
    // Information panel.
    QFrame* fraGenInfo_;
    QTableWidget* fxgItemStatus_;
    QPushButton* cmdNav_[2];
    QLabel* lblInfoPrompt_;
    QPlainTextEdit* txtMod_;
    QCheckBox* ckShowGenInfo_;
    // Bottom line.
    QFrame* fraLegend_;
    std::vector<QFrame*> ShpLegend_;
    std::vector<QLabel*> lblColorLegend_;
    std::vector<long> legendStates_; // the states the legend's swatches show, in order
    QLabel* ImgLegendReserve_ = nullptr;
    QLabel* lbpLegendReserve_ = nullptr;
    QGroupBox* fraLocateTable_;
    QRadioButton* optLocateTableMethod_[4];
    QCheckBox* ckFit_;
    QPushButton* cmdShowWaitingList_;
    // Timers.
    QTimer* tmrCheckStatus_;
    QTimer* TmrShowTime_;
};
