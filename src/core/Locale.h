#pragma once
// The user's regional settings, read afresh on every call. Day 1 is Monday, as the system's
// own day-name list counts.
#include <QString>

namespace qv {

class Locale {
public:
    QString DateFormat() const;   // short date, a two-digit "YY" widened to "YYYY"
    QString TimeFormat() const;   // at most 8 characters
    QString NumberFormat() const; // "##" + thousands + "##0" + decimal + "00"
    QString ThousandSpecifier() const;
    QString DecimalSpecifier() const;
    QString CurrencySpecifier() const;
    QString SLanguage() const;
    int16_t SysLanguageID() const;
    QString SysLanguageName() const;
    QString Country() const;
    QString EngLanguageName() const;
    QString LanguageName() const;
    QString NativeCountryName() const;
    QString PositiveSign() const;
    QString NegativeSign() const;
    QString DayName(int16_t day, bool abbreviated) const;
    QString MonthName(int16_t month, bool abbreviated) const;

    // The widening rule of DateFormat on a given pattern.
    static QString WidenYear(const QString& shortDateFormat);

    // Tests read a fixed locale instead of the user's.
    static void SetOverrideForTests(const QString& localeName);
};

} // namespace qv
