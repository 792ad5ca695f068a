#pragma once
// The time grid on screen: a table view over the grid the screen's logic draws (its header row
// and label column become the view's headers), painted by a delegate that fills each cell with
// its state's colour and puts its picture where the grid says. The model is reset once per
// redraw, so the view paints once however many cells changed.
#include "floorplan/TimeGrid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

namespace floorplan_ui {

// The colour of a display state from the table colour scheme; white when the scheme has none.
QColor StateColour(long state);

class TimeGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles { PictureRole = Qt::UserRole + 1, PictureAlignmentRole };

    explicit TimeGridModel(const qv::floorplan::TimeGrid& grid, QObject* parent = nullptr);
    // The grid was drawn anew (rows and columns may differ).
    void Reset();
    // Cells changed in place (the chooser's marks).
    void CellsChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const qv::floorplan::TimeGrid& grid_;
};

class TimeGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The grid's view: a touch in a cell selects its column's table, and so does a move to another
// column by the keyboard.
class TimeGridView : public QTableView {
    Q_OBJECT
public:
    explicit TimeGridView(QWidget* parent = nullptr);
    // Grid column (1 + the table's slot) of the current cell; 0 when none.
    int CurrentGridColumn() const;
    void SetCurrentGridColumn(int column);
    // Highlights rows first..last (grid rows) of the current column.
    void SelectGridRows(long first, long last);
    // Scrolls so that the grid row is the first one shown.
    void ScrollToGridRow(long row);

Q_SIGNALS:
    // The keyboard moved the current cell to another column.
    void columnKeyed();
    // The view's size changed, so the rows and columns may be fitted anew.
    void resized();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace floorplan_ui
