#pragma once
// The touch table picker: the tables of the floor plan a venue uses in a meal period, 35 to
// a page, one button each.
//
// Modal protocol: SetVenueID, SetServiceItemId, optionally SetExcludeTableList (ids separated
// by commas) and SetVenueFixed(true) to keep the venue; exec(); then CancelForm(),
// TableIdSelected() and VenueID() (the venue of the table pressed). A fresh instance per use.
#include "core/ui/TouchUi.h"
#include "tables/SelectTableLogic.h"

#include <vector>

class QLabel;
class QPushButton;

class frmSelectTable : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectTable(QWidget* parent = nullptr);

    void SetVenueID(long id) { logic_.VenueID = id; }
    void SetServiceItemId(long id) { logic_.ServiceItemId = id; }
    // False when the text is not a list of table ids: the picker then offers no table.
    bool SetExcludeTableList(const QString& ids) { return logic_.SetExcludeTableList(ids); }
    // Disables the venue button, so the table comes from the caller's venue.
    void SetVenueFixed(bool fixed);

    long TableIdSelected() const { return logic_.TableIdSelected(); }
    long VenueID() const { return logic_.VenueID; }

protected:
    void Load() override;

private:
    void ShowPage();
    void SwitchVenue();

    qv::tables::SelectTableLogic logic_;
    QLabel* lbpPrompt_;
    QPushButton* cmdVenue_;
    QPushButton* cmdLastPage_;
    QPushButton* cmdNextPage_;
    QPushButton* cmdExit_;
    std::vector<QPushButton*> cmdTable_;
};
