#pragma once
// A range of dates, from and to, either of which the caller may make optional; the end may
// not lie before the start. The caller presets the dates, exec()s, reads CancelForm() and the
// dates. The rules live in GetDateRangeLogic.
#include "core/ui/TouchUi.h"
#include "reservations/GetDateRangeLogic.h"

class QLabel;
class QPushButton;

namespace qvui {
class OptionalDateEdit;
}

namespace reservations_ui {
}

class frmGetDateRange : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmGetDateRange(QWidget* parent = nullptr);

    void SetFromDate(const QDate& d) { logic_.fromDate = d; }
    void SetToDate(const QDate& d) { logic_.toDate = d; }
    void SetOptionalFromDate(bool on) { logic_.optionalFromDate = on; }
    void SetOptionalToDate(bool on) { logic_.optionalToDate = on; }
    // The range after OK; nullopt for an optional date left unticked.
    std::optional<QDate> FromDate() const { return logic_.fromDate; }
    std::optional<QDate> ToDate() const { return logic_.toDate; }

protected:
    void Load() override;

private:
    void Ok();

    qv::reservations::GetDateRangeLogic logic_;
    QLabel *lbpPrompt_, *lbpFrom_, *lbpTo_;
    qvui::OptionalDateEdit *dtpFromDate_, *dtpToDate_;
    QPushButton *cmdOk_, *cmdCancel_;
};
