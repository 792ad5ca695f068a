#pragma once
// Maintenance of the logical printers: the list on the left, the printer's name and print
// queue on the right, browse and edit mode. The rules live in qv::printing::MntPrinterLogic.
#include "core/ui/TouchUi.h"
#include "menu/Broadcast.h"
#include "printing/MntPrinterLogic.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmMntPrinter : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntPrinter(QWidget* parent = nullptr);
    const qv::printing::MntPrinterLogic& Logic() const { return logic_; }
    // Called once by the load, after the list is filled; nothing to set up yet.
    void DoInitialSettings() {}

protected:
    void Load() override;

private:
    void SetLangCaptions();
    void SetColWidths();
    void RefreshGrid();
    void SelectRow(int row);
    long CurrentId() const;
    void ClearDetail();
    void ShowDetail();
    void ApplyState();
    void HeaderClicked(int column);
    QStringList PlainTitles() const;
    void NewPrinter();
    void EditPrinter();
    void SaveDB();
    void CancelEdit();
    void DeletePrinter();
    // Reloads the list and shows the new printer (an addition) or the one of that id.
    void AfterSave(bool wasAdding, long id);

    qv::printing::MntPrinterLogic logic_;
    CommonRoutines::HeaderSort sort_;
    std::optional<int> picked_; // the queue entry the user picked in this edit
    // The printer as the fields show it: an edit saves over this reading only, never over a
    // change another workstation made after it.
    std::optional<qv::printing::PrinterRow> shown_;
    bool filling_ = false;
    bool hasRows_ = false;

    QLabel* lbpTitle_;
    QTableWidget* flex_;
    QGroupBox* fraButton_;
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    QLabel* lbpPrinterName_;
    QLineEdit* txtPrinterName_;
    QLabel* lbpPrinterDevice_;
    QComboBox* cboPrinterDevice_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdClose_;
};

// Menu code MNTPRINTER, the workstation settings and the set-up checklist: the form, modal.
void ShowMntPrinter(QWidget* parent = nullptr);
