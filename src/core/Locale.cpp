/*
 * Answers each question about regional settings from a QLocale fetched at the time of the call, so
 * nothing is cached between calls. Most methods go through User(), which prefers the override set
 * for tests; the two Sys methods ask the system directly and ignore it.
 */
#include "core/Locale.h"

#include <QLocale>
#include <optional>

namespace qv {

namespace {
// One override for the whole program: setting it changes the answers of every Locale object until
// it is reset.
std::optional<QLocale>& Override()
{
    static std::optional<QLocale> o;
    return o;
}
QLocale User() { return Override() ? *Override() : QLocale::system(); }
} // namespace

// An empty name removes the override, so a test should end with that call to give later ones the
// system's settings back.
void Locale::SetOverrideForTests(const QString& localeName)
{
    if (localeName.isEmpty())
        Override().reset();
    else
        Override() = QLocale(localeName);
}

QString Locale::WidenYear(const QString& f)
{
    // Must come before the replacement: "YYYY" holds "YY" twice and would grow to eight letters.
    // "DD/MM/YY" becomes "DD/MM/YYYY".
    if (f.contains(QStringLiteral("YYYY"), Qt::CaseInsensitive)) return f;
    QString out = f;
    out.replace(QStringLiteral("YY"), QStringLiteral("YYYY"), Qt::CaseSensitive);
    return out;
}

QString Locale::DateFormat() const { return WidenYear(User().dateFormat(QLocale::ShortFormat)); }
// The cut drops what follows the seconds: "HH:mm:ss t" gives "HH:mm:ss".
QString Locale::TimeFormat() const { return User().timeFormat(QLocale::LongFormat).left(8); }
QString Locale::NumberFormat() const
{
    const QString t = ThousandSpecifier();
    const QString d = DecimalSpecifier();
    if (d.isEmpty()) return QStringLiteral("##,##,0.00");
    // With "," and "." this gives "##,##0.00".
    return QStringLiteral("##") + t + QStringLiteral("##0") + d + QStringLiteral("00");
}
QString Locale::ThousandSpecifier() const { return User().groupSeparator(); }
QString Locale::DecimalSpecifier() const { return User().decimalPoint(); }
QString Locale::CurrencySpecifier() const { return User().currencySymbol(QLocale::CurrencySymbol); }
QString Locale::SLanguage() const { return QLocale::languageToString(User().language()); }
// The number is Qt's own QLocale::Language value, not a Windows language id.
int16_t Locale::SysLanguageID() const { return static_cast<int16_t>(QLocale::system().language()); }
QString Locale::SysLanguageName() const { return QLocale::languageToString(QLocale::system().language()); }
QString Locale::Country() const { return QLocale::territoryToString(User().territory()); }
QString Locale::EngLanguageName() const { return QLocale::languageToString(User().language()); }
QString Locale::LanguageName() const { return User().nativeLanguageName(); }
QString Locale::NativeCountryName() const { return User().nativeTerritoryName(); }
QString Locale::PositiveSign() const { return User().positiveSign(); }
QString Locale::NegativeSign() const { return User().negativeSign(); }

QString Locale::DayName(int16_t day, bool abbreviated) const
{
    // Days outside 1 to 7 give an empty name, as do months outside 1 to 12 below.
    if (day < 1 || day > 7) return QString();
    return User().dayName(day, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat); // Qt: 1 = Monday
}

QString Locale::MonthName(int16_t month, bool abbreviated) const
{
    if (month < 1 || month > 12) return QString();
    return User().monthName(month, abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

} // namespace qv
