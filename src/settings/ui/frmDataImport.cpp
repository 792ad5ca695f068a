/*
 * Lets the user pick a CSV file, look through its rows in a grid and import them. DataImportLogic
 * holds the rows; CsvRowsModel reads them by reference and keeps only the column headers itself.
 * The steps run in order: Browse sets the path, Load File reads it and refreshes the model, and
 * Proceed becomes usable once there are rows to import.
 */
#include "settings/ui/frmDataImport.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace settings_ui {

using qvui::Text;

CsvRowsModel::CsvRowsModel(const qv::datamaint::DataImportLogic& logic, QObject* parent)
    : QAbstractTableModel(parent), logic_(logic)
{
    // The headers come from one text listing the columns. A list such as "A, B、C" gives the three
    // headers A, B and C, with blanks trimmed and empty parts dropped.
    const QString list = logic.ColumnList();
    // The names are separated by commas in English and by enumeration commas in Chinese.
    for (const QString& name : list.split(QRegularExpression(QStringLiteral("[,、]")), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty()) headers_ << name.trimmed();
}

// Nothing stands between begin and end because the logic has already replaced its rows by then.
// The reset makes the grid ask again for counts and cells, so this must follow every load.
void CsvRowsModel::Reload()
{
    beginResetModel();
    endResetModel();
}

int CsvRowsModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0, as Qt expects of a flat model.
    return parent.isValid() ? 0 : static_cast<int>(logic_.Loaded().records.size());
}

int CsvRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : logic_.Columns(); }

QVariant CsvRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
    // Row and column index the records directly, without a range check: each record must hold at
    // least Columns() values. An empty value is shown as a blank cell.
    const auto& v = logic_.Loaded().records[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    return v.isNothing() ? QVariant() : QVariant(v.toString());
}

QVariant CsvRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QVariant();
    // The row headers come from the logic's lines, which run parallel to the records. A column
    // without a name falls back to its number counted from 1, so section 4 shows 5 when only four
    // names were listed.
    if (orientation == Qt::Vertical) {
        const auto& lines = logic_.Loaded().lines;
        return section < static_cast<int>(lines.size()) ? QVariant(lines[static_cast<size_t>(section)]) : QVariant();
    }
    return section < headers_.size() ? QVariant(headers_[section]) : QVariant(section + 1);
}

frmDataImport::frmDataImport(long importDataType, QWidget* parent) : TouchDialog(parent), logic_(importDataType)
{
    setObjectName(QStringLiteral("frmDataImport"));
    setMinimumSize(760, 640); // room for the review grid on a 1024 × 768 screen
    auto* box = new QVBoxLayout(this);
    auto* hints = new QLabel(this);
    hints->setObjectName(QStringLiteral("lbpHints"));
    hints->setWordWrap(true);
    box->addWidget(hints);
    auto* location = new QHBoxLayout;
    auto* lbp = new QLabel(this);
    lbp->setObjectName(QStringLiteral("lbpCurrentLocation"));
    txtDBName_ = new QLineEdit(this);
    txtDBName_->setObjectName(QStringLiteral("txtDBName"));
    txtDBName_->setReadOnly(true); // the file read is the one chosen with Browse
    txtDBName_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    location->addWidget(lbp);
    location->addWidget(txtDBName_, 1);
    auto* browse = qvui::TouchButton(QStringLiteral("cmdBrowse"), QString(), this);
    auto* load = qvui::TouchButton(QStringLiteral("cmdLoadFile"), QString(), this);
    location->addWidget(browse);
    location->addWidget(load);
    box->addLayout(location);
    // The model keeps a reference to logic_, which is a member of this dialog and already
    // constructed here.
    model_ = new CsvRowsModel(logic_, this);
    DataGrid1_ = new QTableView(this);
    DataGrid1_->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1_->setModel(model_);
    DataGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1_->verticalHeader()->setDefaultSectionSize(40);
    box->addWidget(DataGrid1_, 1);
    cmdProceed_ = qvui::TouchButton(QStringLiteral("cmdProceed"), QString(), this);
    cmdProceed_->setDefault(true);
    auto* cancel = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProceed_);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    connect(browse, &QPushButton::clicked, this, &frmDataImport::OnBrowse);
    connect(load, &QPushButton::clicked, this, &frmDataImport::OnLoadFile);
    connect(cmdProceed_, &QPushButton::clicked, this, &frmDataImport::OnProceed);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmDataImport::Load()
{
    setWindowTitle(Text(4567));
    // The constructor created these widgets without captions, and they are found again by object
    // name. A name changed there must be changed here too, or findChild returns null.
    findChild<QLabel*>(QStringLiteral("lbpHints"))->setText(logic_.Hints());
    findChild<QLabel*>(QStringLiteral("lbpCurrentLocation"))->setText(Text(4637));
    findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->setText(Text(652));
    findChild<QPushButton*>(QStringLiteral("cmdLoadFile"))->setText(Text(4636));
    cmdProceed_->setText(Text(4633));
    findChild<QPushButton*>(QStringLiteral("CancelButton"))->setText(Text(243));
    cmdProceed_->setEnabled(false);
}

void frmDataImport::SetPath(const QString& path)
{
    // path_ is what Load File reads; the text box only displays it.
    path_ = path;
    txtDBName_->setText(path);
}

void frmDataImport::OnBrowse()
{
    const QString file =
        QFileDialog::getOpenFileName(this, Text(4567), qv::g().gAppPath, QStringLiteral("data files(*.csv) (*.csv)"));
    // An empty name means the file dialog was cancelled, and the earlier choice then stays.
    if (!file.isEmpty()) SetPath(file);
}

void frmDataImport::OnLoadFile()
{
    if (!bas_common::CheckRequired(Text(4637), path_)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    logic_.Load(path_);
    QApplication::restoreOverrideCursor();
    // The model is reset before the columns are sized, because their widths are measured from the
    // newly loaded cells.
    model_->Reload();
    DataGrid1_->resizeColumnsToContents();
    // Decided anew after each load: a file that yields no rows disables the button again.
    cmdProceed_->setEnabled(!logic_.Loaded().records.empty());
}

// The dialog is not finished here, so the user still sees the rows after the import and closes it
// with Cancel.
void frmDataImport::OnProceed() { logic_.Proceed(); }

} // namespace settings_ui
