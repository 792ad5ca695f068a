/*
 * Choosing a venue makes the logic read its plans, and FillPlans rebuilds the plan grid from them.
 * Add, edit and delete work on the logic's current venue and, for the last two, on the current
 * plan row, and then the grid is rebuilt. The plan grid's own selection has no handler: its row is
 * looked up when a button needs it.
 */
#include "floorsetup/ui/frmMntFloorPlan.h"

#include "core/ui/ListGrid.h"
#include "floorsetup/ui/PlanScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

frmMntFloorPlan::frmMntFloorPlan(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntFloorPlan"));
    openEditor = [this](const LayoutRequest& r) { ShowSetupLayout(r, this); };
    const floorsetup_ui::PlanScreen screen =
        floorsetup_ui::BuildPlanScreen(this, 4263, QStringLiteral("fxgVenue"), QStringLiteral("lblVenue"));
    fxgVenue_ = screen.chooser;
    lblVenue_ = screen.chosen;
    fxgFloorPlan_ = screen.plans;
    QWidget* group = fxgFloorPlan_->parentWidget();
    auto* cmdAdd = qvui::TouchButton(QStringLiteral("cmdAdd"), qvui::Text(248), group);
    auto* cmdEdit = qvui::TouchButton(QStringLiteral("cmdEdit"), qvui::Text(102), group);
    auto* cmdDelete = qvui::TouchButton(QStringLiteral("cmdDelete"), qvui::Text(250), group);
    int at = 0;
    // Positions 0, 1 and 2 keep the three buttons in this order, ahead of the stretch and Exit.
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete}) screen.buttons->insertWidget(at++, b);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Edit(true); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { Edit(false); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(screen.exit, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(fxgVenue_, &QTableWidget::currentCellChanged, this, [this] { VenueChosen(); });
}

void frmMntFloorPlan::Load()
{
    logic_.LoadVenues();
    qvui::SetFormatString(fxgVenue_, qvui::Text(4369));
    std::vector<QStringList> rows;
    for (const auto& [id, name] : logic_.Venues()) rows.push_back({QString::number(id), name});
    // Selecting the first venue must not fire VenueChosen by itself, as the direct call below does
    // that once. The blocker lasts to the end of Load but covers only the venue grid.
    const QSignalBlocker quiet(fxgVenue_);
    qvui::SetRows(fxgVenue_, rows);
    qvui::SetColWidth(fxgVenue_, 0, 0);
    qvui::SetColWidth(fxgVenue_, 1, 3000);
    if (!rows.empty()) qvui::SelectGridRow(fxgVenue_, 0);
    VenueChosen();
}

void frmMntFloorPlan::VenueChosen()
{
    const int row = fxgVenue_->currentRow();
    const long id = row >= 0 ? qvui::CellText(fxgVenue_, row, 0).toLong() : 0;
    // Without a venue row the id is 0, and the label, the logic's venue and the plan grid stay as
    // they are.
    if (id <= 0) return;
    lblVenue_->setText(qvui::CellText(fxgVenue_, row, 1));
    logic_.ChooseVenue(id);
    FillPlans();
}

void frmMntFloorPlan::FillPlans()
{
    qvui::SetFormatString(fxgFloorPlan_, qvui::Text(4277));
    std::vector<QStringList> rows;
    for (const auto& p : logic_.Plans())
        rows.push_back({QString::number(p.id), p.name, p.isDefault ? QStringLiteral("Y") : QStringLiteral("N"), p.pictureFile});
    qvui::SetRows(fxgFloorPlan_, rows);
    // Only the name gets a width; the id, the default mark and the picture file have 0. The
    // selection returns to the first plan after each refill, also after an edit or a delete.
    const int widths[] = {0, 3000, 0, 0};
    for (int c = 0; c < 4; ++c) qvui::SetColWidth(fxgFloorPlan_, c, widths[c]);
    if (!rows.empty()) qvui::SelectGridRow(fxgFloorPlan_, 0);
}

// The plan row in the logic's order; the grid is not sorted, so its row is the plan's index.
int frmMntFloorPlan::PlanRow() const
{
    const int row = fxgFloorPlan_->currentRow();
    // Gives -1 for no current row and for a row past the logic's list, so callers test a single
    // value before indexing Plans().
    return row >= 0 && row < static_cast<int>(logic_.Plans().size()) ? row : -1;
}

void frmMntFloorPlan::Edit(bool isNew)
{
    LayoutRequest r;
    r.VenueID = logic_.VenueId();
    // A new plan passes the venue alone; an existing one adds its id and ActionMode 1, the layout
    // model's mode for opening the plan FloorPlanID.
    if (!isNew) {
        const int row = PlanRow();
        if (row < 0) return;
        r.FloorPlanID = logic_.Plans()[static_cast<size_t>(row)].id;
        r.ActionMode = 1;
    }
    if (r.VenueID <= 0) return;
    openEditor(r);
    // The editor returns no result, so the plans are read again even if nothing was saved. This
    // needs openEditor to block until the editor has closed.
    logic_.ReadPlans();
    FillPlans();
}

void frmMntFloorPlan::Delete()
{
    const int row = PlanRow();
    if (row < 0) return;
    // The outcome is not looked at: the grid is redrawn from the logic's list, whether or not the
    // plan went.
    logic_.DeletePlan(row);
    FillPlans();
}

void ShowMntFloorPlan(QWidget* parent)
{
    frmMntFloorPlan f(parent);
    f.exec();
}
