#pragma once
// The settings a table has on one floor plan: covers, smoking, members only and notes. Only
// OK hands the values back; Cancel and the close box leave what the caller set.
#include "core/ui/TouchUi.h"
#include "floorsetup/EditFloorTableLogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

class frmEditFloorTable : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmEditFloorTable(QWidget* parent = nullptr);
    // Set before exec; read after it when CancelForm is false.
    void Set(const QString& venueName, const QString& floorPlanName, const QString& tableName,
             const qv::floorsetup::FloorTableDetails& details);
    const qv::floorsetup::FloorTableDetails& Details() const { return details_; }

private:
    void Ok();

    qv::floorsetup::FloorTableDetails details_;
    QLabel* lblTableName_;
    QLabel* lblVenue_;
    QComboBox* cboCovers_;
    QCheckBox* ckSmoke_;
    QCheckBox* ckMemberOnly_;
    QPlainTextEdit* txtNotes_;
};
