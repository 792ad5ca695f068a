#pragma once
// The check list grid the finder, the picker and the management screen share: the header of
// text 3434, the key in column 0, and the header with one empty row when nothing is listed.
#include "checkops/ManageCheckLogic.h"

#include <functional>
#include <vector>

class QCheckBox;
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
// The every-server box: a change goes to `set` (false when the right was refused), then the
// list is reloaded; a refused tick is taken off the box again.
void ConnectAllServersBox(QCheckBox* box, const std::function<bool(bool on)>& set, const std::function<void()>& reload);

} // namespace checkops_ui
