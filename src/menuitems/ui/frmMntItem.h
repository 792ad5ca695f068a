#pragma once
// One meal period of a category: its name, description, duration, validity, status, flags,
// formula, user fields and the hours of each weekday chosen from the quarter-hour list of the
// business day. Save checks and stores it (menuitems/MealPeriods.h) and closes the screen; a
// refused save keeps it open with its input.
#include "core/ui/TouchUi.h"
#include "menuitems/MealPeriods.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
namespace qvui {
class OptionalDateEdit;
}

class frmMntItem : public qvui::TouchDialog {
    Q_OBJECT
public:
    // periodId 0: a new meal period in the category's service row `serviceId`.
    frmMntItem(long periodId, long serviceId, QWidget* parent = nullptr);
    ~frmMntItem() override;
    long SavedId() const { return savedId_; }

protected:
    void Load() override;
    // The close box (and Escape) while the period is open for input: text 307, the screen stays,
    // so typed hours are never dropped unseen. Save or Cancel leaves it.
    void reject() override;

private:
    void Show(const menuitems::MealPeriodRecord& r);
    menuitems::MealPeriodRecord Entry() const;
    void Save();

    long periodId_;
    long serviceId_;
    menuitems::StoredRow stored_; // the meal period's row as last read
    long savedId_ = 0;
    QStringList times_;
    QLabel* category_;
    QLineEdit* name_;
    QLineEdit* desc_;
    QLineEdit* duration_;
    qvui::OptionalDateEdit* from_;
    qvui::OptionalDateEdit* to_;
    QComboBox* status_;
    QCheckBox* ibook_;
    QCheckBox* upload_;
    QComboBox* formula_;
    QLineEdit* user1_;
    QLineEdit* user2_;
    std::array<QComboBox*, 7> fromTime_{};
    std::array<QComboBox*, 7> toTime_{};
    std::array<QCheckBox*, 7> nextDay_{};
    std::array<QCheckBox*, 7> rest_{};
};
