/*
 * Builds, fills and reads the check list grid, and wires the controls around it. The grid holds
 * only text, so CurrentCheck finds the record behind the current row through the id that
 * FillCheckGrid wrote in column 0. The caller must therefore pass both functions the same rows.
 */
#include "checkops/ui/CheckGrids.h"

#include "core/ui/ListGrid.h"
#include "core/ui/TouchUi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTableWidget>

namespace checkops_ui {

QTableWidget* NewCheckGrid(QWidget* parent)
{
    auto* grid = qvui::NewListGrid(QStringLiteral("hfxgCheck"), parent);
    qvui::SetFormatString(grid, qvui::Text(3434));
    // Width 0 keeps the id column out of sight while its text stays readable.
    const int widths[] = {0, 2000, 2300, 1500, 1500, 1000};
    for (int c = 0; c < 6; ++c) qvui::SetColWidth(grid, c, widths[c]);
    grid->setFont(qvui::TouchFont(12));
    return grid;
}

void FillCheckGrid(QTableWidget* grid, const std::vector<qv::checkops::CheckListRow>& rows)
{
    std::vector<QStringList> cells;
    for (const auto& r : rows)
        cells.push_back({QString::number(r.id), r.serial, r.dateText, r.totalText, r.employee, r.statusText});
    if (cells.empty()) cells.push_back(QStringList());
    qvui::SetRows(grid, cells);
    qvui::FitColumns(grid);
    qvui::SelectGridRow(grid, 0);
}

const qv::checkops::CheckListRow* CurrentCheck(const QTableWidget* grid, const std::vector<qv::checkops::CheckListRow>& rows)
{
    const long id = qvui::CellText(grid, grid->currentRow(), 0).toLong();
    // An empty row's text converts to 0, which must not match a record. The pointer returned
    // refers into the caller's vector and is valid only until that vector changes.
    for (const auto& r : rows)
        if (r.id == id && id != 0) return &r;
    return nullptr;
}

QHBoxLayout* NavButtons(QTableWidget* grid, QWidget* parent, const char* upName, const char* downName)
{
    auto* box = new QHBoxLayout;
    auto* up = qvui::TouchButton(QString::fromLatin1(upName), qvui::Text(3086), parent);
    auto* down = qvui::TouchButton(QString::fromLatin1(downName), qvui::Text(3087), parent);
    QObject::connect(up, &QPushButton::clicked, grid, [grid] { qvui::StepGridRow(grid, true); });
    QObject::connect(down, &QPushButton::clicked, grid, [grid] { qvui::StepGridRow(grid, false); });
    box->addWidget(up);
    box->addWidget(down);
    return box;
}

void ConnectAllServersBox(QCheckBox* box, const std::function<bool(bool on)>& set, const std::function<void()>& reload)
{
    // The callbacks are captured by value because they run long after this function has returned.
    QObject::connect(box, &QCheckBox::toggled, box, [box, set, reload](bool on) {
        if (set(on)) {
            reload();
            return;
        }
        // Without the blocker, clearing the box would fire toggled again and call set(false).
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    });
}

} // namespace checkops_ui
