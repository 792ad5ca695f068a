#pragma once
// The discount definitions that the settlement pads offer (P_PromotionDiscount): the method
// (0 percentage, 1 fixed amount, 2 adjustment) and its amount, whether it applies to checks,
// items or both, and the pad button's colour. At most 25; each new one is granted to login
// group 1 in the same transaction (and, in the system type whose login-group screen grants no
// discounts, to every group that gives discounts), and a deleted one takes its grants with it.
#include "core/MaintenanceLogic.h"
#include "reffiles/ChargeRules.h"

#include <array>

namespace reffiles {

struct DiscountRecord {
    QString name;
    int method = 0; // 0 percentage, 1 fixed amount, 2 adjustment
    double percent = 0;
    double fixPrice = 0;
    double adjustment = 0;
    int type = 0; // 0 check discount, 1 item discount, 2 both
    long buttonColor = kDefaultButtonColor;
};

class DiscountLogic {
public:
    static constexpr int kLimit = 25;
    using Field = ChargeField; // Amount: the fixed amount
    using Outcome = qv::MaintenanceLogic::SaveOutcome;

    DiscountLogic();
    qv::MaintenanceLogic& List() { return list_; }
    const qv::MaintenanceLogic& List() const { return list_; }

    // The messages in the current language (the limit note among them).
    void LoadTexts();
    // The messages, then the list.
    bool Load();
    // The note under the fields: the limit text with 25.
    QString LimitNote() const { return list_.Msgs().limit; }

    // The current row's values; the defaults when no row is current.
    DiscountRecord Current() const;
    // A new discount: a check discount by percentage, every amount 0, the default colour.
    static DiscountRecord ForNew() { return DiscountRecord(); }

    // The amount fields (percentage, fixed amount, adjustment) a method opens; false for a
    // method outside 0 to 2, which changes nothing.
    static bool OpenFields(int method, std::array<bool, 3>& open);
    // The user chose a method: the other two amounts become 0.
    static void ChooseMethod(DiscountRecord& r, int method);
    // The check when a field is left: 3168 percentage above 100, 3169 fixed amount below 0,
    // 3165 adjustment above 99999.99; 0 when it passes.
    static long LeaveRefusal(Field field, double value);

    // The checks in order (name, the method's amount, unique name), then the record and, for
    // a new one, its grant, in one transaction. `refused` names the field a refusal concerns.
    Outcome Save(const DiscountRecord& r, Field* refused = nullptr);
    // Typed YES, then the discount and its grants.
    qv::MaintenanceLogic::DeleteOutcome Delete();

private:
    qv::MaintenanceLogic list_;
};

} // namespace reffiles
