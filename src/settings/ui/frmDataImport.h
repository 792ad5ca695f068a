#pragma once
// Members or non-members from a CSV file: choose the file, review its rows, import them.
#include "core/ui/TouchUi.h"
#include "settings/DataImportLogic.h"

#include <QAbstractTableModel>

class QLineEdit;
class QTableView;

namespace settings_ui {

// The loaded rows as the review grid shows them; the model only reads the logic's rows.
class CsvRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CsvRowsModel(const qv::datamaint::DataImportLogic& logic, QObject* parent);
    void Reload();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const qv::datamaint::DataImportLogic& logic_;
    QStringList headers_;
};

class frmDataImport : public qvui::TouchDialog {
    Q_OBJECT
public:
    // 0 members, anything else non-members; set before showing.
    explicit frmDataImport(long importDataType, QWidget* parent = nullptr);
    // The file to read, as Browse sets it (tests set it directly).
    void SetPath(const QString& path);

protected:
    void Load() override;

private:
    void OnBrowse();
    void OnLoadFile();
    void OnProceed();

    qv::datamaint::DataImportLogic logic_;
    CsvRowsModel* model_;
    QString path_;
    QLineEdit* txtDBName_;
    QTableView* DataGrid1_;
    QPushButton* cmdProceed_;
};

} // namespace settings_ui
