#pragma once
// The labels of the user-defined fields of members, meal-period items and bookings. OK saves
// all twelve with the right UDF; Cancel and the close box leave them.
#include "core/ui/TouchUi.h"

class QLineEdit;

class frmUserDefineField : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmUserDefineField(QWidget* parent = nullptr);

private:
    void Ok();
    QLineEdit* cust_[8];
    QLineEdit* svri_[2];
    QLineEdit* resv_[2];
};

// Menu code UDF.
void ShowUserDefineField(QWidget* parent = nullptr);
