#pragma once
// The check locator of the billing screen: a check number or a table name, handed back for
// the billing screen to search its list.
#include "core/ui/TouchUi.h"

class frmLocateCheck : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmLocateCheck(QWidget* parent = nullptr);

    void SetVenueID(long id) { venueId_ = id; }
    QString CheckNoSelected() const { return checkNo_; }
    QString TableNameSelected() const { return tableName_; }

private:
    void ByCheckNo();
    void ByTableName();

    long venueId_ = 0;
    QString checkNo_;
    QString tableName_;
};
