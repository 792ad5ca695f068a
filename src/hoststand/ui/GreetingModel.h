#pragma once
// The host stand's rows in a table view: the model over GreetingLogic's rows and the delegate
// that draws the row colours, the struck-through cancelled rows and the pictures.
#include "core/ui/GridFormat.h"
#include "hoststand/GreetingLogic.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace hoststand_ui {

class GreetingModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GreetingModel(const qv::hoststand::GreetingLogic& logic, QObject* parent = nullptr);

    // Takes the rows, the headers (text 3452 or 3453) and the marked row anew.
    void Reload(const qvui::GridFormat& format);
    // The row that carries the current-row marker "--->"; -1 none.
    void SetMarkedRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Where a cell's picture sits.
    enum IconPlace { kIconLeft, kIconBottomLeft, kIconBottomRight };
    static constexpr int kIconRole = Qt::UserRole + 1;
    static constexpr int kIconPlaceRole = Qt::UserRole + 2;

private:
    const qv::hoststand::GreetingLogic& logic_;
    qvui::GridFormat format_;
    int marked_ = -1;
};

class GreetingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace hoststand_ui
