#pragma once
// The tables on the grid-and-detail frame: venue, name, default covers, status and notes. The
// rules live in qv::floorsetup::MntTablesLogic.
#include "core/ui/MaintenanceFrame.h"
#include "core/ui/TouchUi.h"
#include "floorsetup/MntTablesLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmMntTables : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntTables(QWidget* parent = nullptr);
    qvui::MaintenanceFrame* Frame() const { return frame_; }
    qv::floorsetup::MntTablesLogic& Logic() { return logic_; }

protected:
    void Load() override;
    // The close box: Cancel while a record is being edited; closes only from browse mode.
    void reject() override;

private:
    void BuildFields();
    void ShowDetail();
    // The venue list from the logic's venues, the chosen venue kept where it is still listed.
    void FillVenues();
    void ClearDetail();
    qv::MaintenanceLogic::SaveOutcome SaveDB();

    qv::floorsetup::MntTablesLogic logic_;
    qvui::MaintenanceFrame* frame_ = nullptr;
    QLabel* lblId_ = nullptr;
    QComboBox* cboVenue_ = nullptr;
    QLineEdit* txtTableName_ = nullptr;
    QComboBox* cboCovers_ = nullptr;
    QComboBox* cboStatus_ = nullptr;
    QPlainTextEdit* txtNotes_ = nullptr;
};

// Menu code MNTTABLE.
void ShowMntTables(QWidget* parent = nullptr);
