#pragma once
// The check list grid the finder, the picker and the management screen share: the header of
// text 3434, the key in column 0, and the header with one empty row when nothing is listed.
#include "checkops/ManageCheckLogic.h"

#include <vector>

class QTableWidget;
class QWidget;
class QPushButton;
class QHBoxLayout;

namespace checkops_ui {

QTableWidget* NewCheckGrid(QWidget* parent);
void FillCheckGrid(QTableWidget* grid, const std::vector<qv::checkops::CheckListRow>& rows);
// The row of the current grid row, or nullptr for the empty row.
const qv::checkops::CheckListRow* CurrentCheck(const QTableWidget* grid, const std::vector<qv::checkops::CheckListRow>& rows);
// Up and down buttons (cmdNav0, cmdNav1 or the names given) moving the grid's current row.
QHBoxLayout* NavButtons(QTableWidget* grid, QWidget* parent, const char* upName, const char* downName);

} // namespace checkops_ui
