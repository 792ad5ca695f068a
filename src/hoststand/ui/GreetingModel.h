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

    // Takes the logic's rows and the headers (text 3452 or 3453). The list is read again every
    // few seconds, mostly to find it as it was: only rows that changed are announced, so the
    // view repaints them alone. A list of another length or with other headers is taken anew
    // (the marked row cleared); true then.
    bool Reload(const qvui::GridFormat& format);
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
    // What the headers show: the titles and the sort mark.
    struct Heading {
        qvui::GridFormat format;
        bool sorted = false;
        int column = -1;
        bool ascending = true;
        bool operator==(const Heading& o) const
        {
            return format.titles == o.format.titles && format.alignments == o.format.alignments && sorted == o.sorted &&
                   column == o.column && ascending == o.ascending;
        }
    };
    const qv::hoststand::GreetingLogic& logic_;
    Heading heading_;
    // The rows the view was told of; the logic's own may have moved on since.
    std::vector<qv::hoststand::GreetingRow> rows_;
    int marked_ = -1;
};

class GreetingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell with a picture needs its text's room and the picture's beside it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The largest picture a cell draws, and the gap between it and the text.
    static constexpr int kIconMax = 22;
    static constexpr int kIconGap = 5;
};

} // namespace hoststand_ui
