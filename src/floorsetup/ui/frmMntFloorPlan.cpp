#include "floorsetup/ui/frmMntFloorPlan.h"

#include "core/ui/ListGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmMntFloorPlan::frmMntFloorPlan(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntFloorPlan"));
    setWindowTitle(qvui::Text(4263));
    resize(1000, 700);
    openEditor = [this](const LayoutRequest& r) { ShowSetupLayout(r, this); };
    auto* root = new QVBoxLayout(this);
    auto* lbpTitle = new QLabel(qvui::Text(4263), this);
    lbpTitle->setObjectName(QStringLiteral("lbpTitle"));
    lbpTitle->setFont(qvui::TouchFont(20));
    root->addWidget(lbpTitle);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    fxgVenue_ = qvui::NewListGrid(QStringLiteral("fxgVenue"), this);
    body->addWidget(fxgVenue_, 2);
    auto* fraFloorPlan = new QGroupBox(qvui::Text(4263), this);
    fraFloorPlan->setObjectName(QStringLiteral("fraFloorPlan"));
    body->addWidget(fraFloorPlan, 3);
    auto* inner = new QVBoxLayout(fraFloorPlan);
    lblVenue_ = new QLabel(fraFloorPlan);
    lblVenue_->setObjectName(QStringLiteral("lblVenue"));
    lblVenue_->setFont(qvui::TouchFont(16));
    inner->addWidget(lblVenue_);
    fxgFloorPlan_ = qvui::NewListGrid(QStringLiteral("fxgFloorPlan"), fraFloorPlan);
    inner->addWidget(fxgFloorPlan_, 1);
    auto* buttons = new QHBoxLayout;
    inner->addLayout(buttons);
    auto* cmdAdd = qvui::TouchButton(QStringLiteral("cmdAdd"), qvui::Text(248), fraFloorPlan);
    auto* cmdEdit = qvui::TouchButton(QStringLiteral("cmdEdit"), qvui::Text(102), fraFloorPlan);
    auto* cmdDelete = qvui::TouchButton(QStringLiteral("cmdDelete"), qvui::Text(250), fraFloorPlan);
    auto* cmdExit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(3007), fraFloorPlan);
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Edit(true); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { Edit(false); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(fxgVenue_, &QTableWidget::currentCellChanged, this, [this] { VenueChosen(); });
}

void frmMntFloorPlan::Load()
{
    logic_.LoadVenues();
    qvui::SetFormatString(fxgVenue_, qvui::Text(4369));
    std::vector<QStringList> rows;
    for (const auto& [id, name] : logic_.Venues()) rows.push_back({QString::number(id), name});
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
    const int widths[] = {0, 3000, 0, 0};
    for (int c = 0; c < 4; ++c) qvui::SetColWidth(fxgFloorPlan_, c, widths[c]);
    if (!rows.empty()) qvui::SelectGridRow(fxgFloorPlan_, 0);
}

// The plan row in the logic's order; the grid is not sorted, so its row is the plan's index.
int frmMntFloorPlan::PlanRow() const
{
    const int row = fxgFloorPlan_->currentRow();
    return row >= 0 && row < static_cast<int>(logic_.Plans().size()) ? row : -1;
}

void frmMntFloorPlan::Edit(bool isNew)
{
    LayoutRequest r;
    r.VenueID = logic_.VenueId();
    if (!isNew) {
        const int row = PlanRow();
        if (row < 0) return;
        r.FloorPlanID = logic_.Plans()[static_cast<size_t>(row)].id;
        r.ActionMode = 1;
    }
    if (r.VenueID <= 0) return;
    openEditor(r);
    logic_.ReadPlans();
    FillPlans();
}

void frmMntFloorPlan::Delete()
{
    const int row = PlanRow();
    if (row < 0) return;
    logic_.DeletePlan(row);
    FillPlans();
}

void ShowMntFloorPlan(QWidget* parent)
{
    frmMntFloorPlan f(parent);
    f.exec();
}
