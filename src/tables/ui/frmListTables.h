#pragma once
// The list of the tables of one venue, filtered by covers, smoking and member-only tables and
// the floor plan of a meal period; Locate hands back the selected table.
//
// Modal protocol: SetVenueID, SetServiceItemId (0: every table of the venue), SetIsSetup
// (true locks the venue); exec(); then TableId() (0 when closed without one) and VenueID()
// (the venue selected in the list). A fresh instance per use.
#include "core/ui/TouchUi.h"
#include "tables/ListTablesLogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmListTables : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListTables(QWidget* parent = nullptr);

    void SetVenueID(long id) { logic_.VenueID = id; }
    void SetServiceItemId(long id) { logic_.ServiceItemId = id; }
    void SetIsSetup(bool on) { logic_.IsSetup = on; }

    long TableId() const { return logic_.TableId(); }
    long VenueID() const { return logic_.SelectedVenueId(); }

protected:
    void Load() override;

private:
    void ShowList();
    void Locate();

    qv::tables::ListTablesLogic logic_;
    bool loaded_ = false;
    QLabel* lbpVenue_;
    QComboBox* cboVenue_;
    QLabel* lbpCoversLarger_;
    QComboBox* cboCovers_;
    QCheckBox* ckSmoke_;
    QCheckBox* ckMemberOnly_;
    QTreeWidget* lvTables_;
    QPushButton* cmdLocate_;
    QPushButton* cmdClose_;
};
