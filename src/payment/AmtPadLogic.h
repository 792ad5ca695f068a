#pragma once
// The amount pad's keys: the first key replaces the preset (OK accepts it), digits up to ten
// characters, the quick amounts, delete, clear or change of sign, and the reading of the
// display's leading number with "." as the decimal point whatever the locale.
#include "core/Currency.h"

#include <QString>

namespace qv::payment {

class AmtPadLogic {
public:
    enum Key {
        k7,
        k8,
        k9,
        k4,
        k5,
        k6,
        k1,
        k2,
        k3,
        kClearOrSign,
        k0,
        kDel,
        kPoint,
        kDoubleZero,
        kHalf,
        k10Dollars,
        k20Dollars,
        k50Dollars,
        kCancel,
        k100Dollars,
        kOk,
        kKeyCount
    };

    AmtPadLogic(Currency preset, bool allowNegative);

    // The fixed caption of a key (the pad's captions are not translated).
    QString Caption(int key) const;
    // Applies one key. Returns true when the pad is finished (Cancel or OK).
    bool Press(int key);

    const QString& Display() const { return display_; }
    bool CancelForm() const { return cancel_; }
    Currency AmountEntered() const { return amount_; }
    bool AllowNegative() const { return allowNegative_; }

    // The value of a display's leading number; 0 when it has none.
    static Currency ReadAmount(const QString& text);

private:
    QString display_;
    Currency amount_;
    bool allowNegative_;
    bool firstKey_ = true;
    bool cancel_ = true;
};

} // namespace qv::payment
