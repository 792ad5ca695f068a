#pragma once
// The surcharge definitions that the surcharge pad offers (P_Surcharge): the method
// (0 percentage, 1 amount), its amount and the pad button's colour. At most 10.
#include "core/MaintenanceLogic.h"
#include "reffiles/ChargeRules.h"

#include <array>

namespace reffiles {

struct SurchargeRecord {
    QString name;
    int method = 0; // 0 percentage, 1 amount
    double percent = 0;
    double amount = 0;
    long buttonColor = kDefaultButtonColor;
};

class SurchargeLogic {
public:
    static constexpr int kLimit = 10;
    using Field = ChargeField;
    using Outcome = qv::MaintenanceLogic::SaveOutcome;

    SurchargeLogic();
    qv::MaintenanceLogic& List() { return list_; }
    const qv::MaintenanceLogic& List() const { return list_; }

    // The messages in the current language (the limit note among them).
    void LoadTexts();
    // The messages, then the list.
    bool Load();
    // The note under the fields: the limit text with 10.
    QString LimitNote() const { return list_.Msgs().limit; }
    SurchargeRecord Current() const;
    // A new surcharge: a percentage, both amounts 0, the default colour.
    static SurchargeRecord ForNew() { return SurchargeRecord(); }

    // The amount fields (percentage, amount) a method opens; false for any other method.
    static bool OpenFields(int method, std::array<bool, 2>& open);
    // The user chose a method: the other amount becomes 0.
    static void ChooseMethod(SurchargeRecord& r, int method);

    // The checks in order (name, the method's amount, unique name), then the record.
    Outcome Save(const SurchargeRecord& r, Field* refused = nullptr);
    qv::MaintenanceLogic::DeleteOutcome Delete() { return list_.Delete(); }

private:
    qv::MaintenanceLogic list_;
};

} // namespace reffiles
