#pragma once
// The restaurant's own record (P_Company): its name, phones, fax and addresses, read when the
// reference-file editor opens and written when it is closed.
#include <QString>

namespace reffiles {

struct BusinessInfo {
    QString name, phone1, phone2, fax, address, shippingAddress;
};

bool operator==(const BusinessInfo& a, const BusinessInfo& b);

class BusinessInfoLogic {
public:
    // False when the row could not be read (reported); `info` is then empty.
    static bool Load(BusinessInfo& info);
    // Stores the record: the first row is inserted with the next key (1 in an empty table),
    // afterwards the row is updated. False, with nothing written, for a blank name (the
    // warning names `nameLabel`) or a refused or failed write (reported).
    // With `opened`, the record as it was read: when another workstation has stored a
    // different one since, nothing is written; an unchanged `info` then counts as saved, a
    // changed one is refused with text 41500 and `changedElsewhere` set.
    static bool Save(const BusinessInfo& info, const QString& nameLabel, const BusinessInfo* opened = nullptr,
                     bool* changedElsewhere = nullptr);

    // The phone fields' entry mask from the phone format (PHONE_NO_FORMAT): each "9" an
    // optional digit, every other character shown as it is, "_" for a position not filled.
    // "" without a format (free text).
    static QString InputMask(const QString& phoneFormat);
    // What a phone field keeps once left: the text as shown, or "" when nothing was typed
    // into the mask.
    static QString StoredPhone(const QString& shown, const QString& phoneFormat);
};

} // namespace reffiles
