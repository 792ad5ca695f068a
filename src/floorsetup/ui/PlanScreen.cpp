/*
 * Lays out the widgets of a plan screen on a dialog passed in and hands back pointers to those a
 * screen fills or wires. No signal is connected here: the caller connects the grids and Exit
 * itself. All widgets end up under the form, so the pointers last only as long as the form does.
 */
#include "floorsetup/ui/PlanScreen.h"

#include "core/ui/ListGrid.h"
#include "core/ui/TouchUi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace floorsetup_ui {

PlanScreen BuildPlanScreen(qvui::TouchDialog* form, long title, const QString& chooserName, const QString& chosenName)
{
    PlanScreen s{};
    form->setWindowTitle(qvui::Text(title));
    form->resize(1000, 700);
    auto* root = new QVBoxLayout(form);
    auto* lbpTitle = new QLabel(qvui::Text(title), form);
    lbpTitle->setObjectName(QStringLiteral("lbpTitle"));
    lbpTitle->setFont(qvui::TouchFont(20));
    root->addWidget(lbpTitle);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    s.chooser = qvui::NewListGrid(chooserName, form);
    body->addWidget(s.chooser, 2);
    auto* fraFloorPlan = new QGroupBox(qvui::Text(4263), form);
    fraFloorPlan->setObjectName(QStringLiteral("fraFloorPlan"));
    body->addWidget(fraFloorPlan, 3);
    auto* inner = new QVBoxLayout(fraFloorPlan);
    s.chosen = new QLabel(fraFloorPlan);
    s.chosen->setObjectName(chosenName);
    s.chosen->setFont(qvui::TouchFont(16));
    inner->addWidget(s.chosen);
    s.plans = qvui::NewListGrid(QStringLiteral("fxgFloorPlan"), fraFloorPlan);
    inner->addWidget(s.plans, 1);
    s.buttons = new QHBoxLayout;
    inner->addLayout(s.buttons);
    s.exit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(3007), fraFloorPlan);
    // The row holds nothing but the stretch and Exit. A caller inserting at index 0, 1 and so on
    // pushes both to the right, while addWidget would land after Exit.
    s.buttons->addStretch();
    s.buttons->addWidget(s.exit);
    return s;
}

} // namespace floorsetup_ui
