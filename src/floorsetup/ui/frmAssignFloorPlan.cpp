/*
 * Links two grids through one logic object: the current meal period decides which plans are marked
 * as assigned, and the current plan row decides what Set does. Load fills both grids once; after
 * that only the mark column changes, copied from the logic after each choice or Set. Grid rows
 * double as indexes into the logic's plans, so the plan grid has to keep their order.
 */
#include "floorsetup/ui/frmAssignFloorPlan.h"

#include "core/ui/ListGrid.h"
#include "floorsetup/ui/PlanScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using Action = qv::floorsetup::AssignFloorPlanLogic::SetAction;

frmAssignFloorPlan::frmAssignFloorPlan(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmAssignFloorPlan"));
    openEditor = [this](const LayoutRequest& r) { ShowSetupLayout(r, this); };
    const floorsetup_ui::PlanScreen screen =
        floorsetup_ui::BuildPlanScreen(this, 4262, QStringLiteral("fxgMealPeriod"), QStringLiteral("lblMealPeriod"));
    fxgMealPeriod_ = screen.chooser;
    lblMealPeriod_ = screen.chosen;
    fxgFloorPlan_ = screen.plans;
    QWidget* group = fxgFloorPlan_->parentWidget();
    cmdSet_ = qvui::TouchButton(QStringLiteral("cmdSet"), qvui::Text(4261), group);
    auto* cmdModify = qvui::TouchButton(QStringLiteral("cmdModify"), qvui::Text(4257), group);
    // Inserted at 0 and 1, ahead of what the row already holds, so it reads Set, Modify, stretch,
    // Exit.
    screen.buttons->insertWidget(0, cmdSet_);
    screen.buttons->insertWidget(1, cmdModify);
    connect(cmdSet_, &QPushButton::clicked, this, [this] { Set(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { ModifyLayout(); });
    connect(screen.exit, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(fxgMealPeriod_, &QTableWidget::currentCellChanged, this, [this] { MealPeriodChosen(); });
    connect(fxgFloorPlan_, &QTableWidget::currentCellChanged, this, [this] { PlanRowChosen(); });
}

void frmAssignFloorPlan::Load()
{
    // Plans go in before meal periods because MealPeriodChosen, at the end, writes its marks into
    // plan rows that must already exist. Until then the last column of each row holds N.
    logic_.BuildFloorPlanGrid();
    qvui::SetFormatString(fxgFloorPlan_, qvui::Text(4275));
    {
        // Filling and selecting would fire currentCellChanged and run PlanRowChosen before a meal
        // period has been chosen.
        const QSignalBlocker quiet(fxgFloorPlan_);
        std::vector<QStringList> rows;
        for (const auto& p : logic_.Plans())
            rows.push_back({QString::number(p.planId), QString::number(p.venueId), p.venueName, p.planName,
                            p.isDefault ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral("N")});
        qvui::SetRows(fxgFloorPlan_, rows);
        const int widths[] = {0, 0, 2000, 2400, 0, 1200};
        for (int c = 0; c < 6; ++c) qvui::SetColWidth(fxgFloorPlan_, c, widths[c]);
        if (!rows.empty()) qvui::SelectGridRow(fxgFloorPlan_, 0);
    }
    logic_.RefreshMealPeriodGrid();
    qvui::SetFormatString(fxgMealPeriod_, qvui::Text(4276));
    std::vector<QStringList> periods;
    for (const auto& m : logic_.MealPeriods()) periods.push_back({QString::number(m.id), m.desc});
    {
        const QSignalBlocker quiet(fxgMealPeriod_);
        qvui::SetRows(fxgMealPeriod_, periods);
        qvui::SetColWidth(fxgMealPeriod_, 0, 0);
        qvui::SetColWidth(fxgMealPeriod_, 1, 3000);
        if (!periods.empty()) qvui::SelectGridRow(fxgMealPeriod_, 0);
    }
    // The first period was selected with signals blocked, so its choice is carried out by hand.
    // With no periods the call returns early and the marks stay N.
    MealPeriodChosen();
}

void frmAssignFloorPlan::MealPeriodChosen()
{
    const int row = fxgMealPeriod_->currentRow();
    // No current row gives id 0, which leaves the name, the logic's period and the marks as they
    // were.
    const long id = row >= 0 ? qvui::CellText(fxgMealPeriod_, row, 0).toLong() : 0;
    if (id <= 0) return;
    lblMealPeriod_->setText(qvui::CellText(fxgMealPeriod_, row, 1));
    logic_.ChooseMealPeriod(id);
    ShowMarks();
}

// The grid keeps the logic's order (it is never sorted), so a row is the plan's index.
void frmAssignFloorPlan::ShowMarks()
{
    for (int r = 0; r < fxgFloorPlan_->rowCount() && r < static_cast<int>(logic_.Plans().size()); ++r)
        if (QTableWidgetItem* it = fxgFloorPlan_->item(r, 5))
            it->setText(logic_.Plans()[static_cast<size_t>(r)].assigned ? QStringLiteral("Y") : QStringLiteral("N"));
    // Marks can change while the current cell stays put, as after Set, and then no signal would
    // refresh the button's caption.
    PlanRowChosen();
}

void frmAssignFloorPlan::PlanRowChosen()
{
    const Action a = logic_.ActionFor(fxgFloorPlan_->currentRow());
    // With Action::None the button keeps its last caption, which is 4261 until a row first calls
    // for another.
    if (a != Action::None) cmdSet_->setText(qvui::Text(a == Action::Withdraw ? 4260 : 4261));
}

void frmAssignFloorPlan::Set()
{
    // The logic decides between assigning and withdrawing; the caption plays no part. ShowMarks
    // then redraws from the logic whatever came of it.
    logic_.Set(fxgFloorPlan_->currentRow());
    ShowMarks();
}

void frmAssignFloorPlan::ModifyLayout()
{
    const int row = fxgFloorPlan_->currentRow();
    if (row < 0 || row >= static_cast<int>(logic_.Plans().size())) return;
    const auto& plan = logic_.Plans()[static_cast<size_t>(row)];
    LayoutRequest r;
    // Mode 1 is the meal-period mode, in which the layout model treats the plan's name as
    // read-only.
    r.SetupMode = 1;
    r.VenueID = plan.venueId;
    r.ServiceItemId = logic_.MealPeriodId();
    r.FloorPlanID = plan.planId;
    r.ActionMode = 1;
    openEditor(r);
}

void ShowAssignFloorPlan(QWidget* parent)
{
    frmAssignFloorPlan f(parent);
    f.exec();
}
