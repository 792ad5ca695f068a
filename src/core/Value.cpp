/*
 * Converts between the database's value types and the program's numbers, amounts, texts and dates.
 * The constructors choose how an amount or date is stored, and the to... methods read any stored
 * type, giving zero, false or an empty result where no conversion fits. Dates are kept as text, so
 * they pass through ToDbDateTime on the way in and FromDbDateTime on the way out. ReadWallTime
 * takes a shorter path for the usual layout and falls back on toDateTime.
 */
#include "core/Value.h"

#include "core/VbFunctions.h"

#include <cmath>

namespace qv {

Value::Value(Currency c)
{
    // A whole amount is kept as an Integer and so stays exact: 5 is stored as Integer 5, while 5.5
    // becomes Real 5.5.
    if (c.raw() % Currency::kScale == 0)
        v_ = c.raw() / Currency::kScale;
    else
        v_ = c.toDouble();
}

Value::Value(const QDateTime& dt)
{
    // A date that counts as having no value becomes Null rather than an empty text.
    if (vb::HasValue(dt))
        v_ = ToDbDateTime(dt);
    else
        v_ = NullValue{};
}

int64_t Value::toInt() const
{
    switch (type()) {
    case Type::Integer: return std::get<int64_t>(v_);
    case Type::Real: {
        const double d = std::get<double>(v_);
        // The bound lies just below the int64 limit of about 9.223e18, past which llround has no
        // defined result. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return 0;
        return static_cast<int64_t>(std::llround(d));
    }
    case Type::Text: {
        const QString t = std::get<QString>(v_).trimmed();
        bool ok = false;
        // Tried before the double, which would lose digits of whole numbers beyond 2^53. A text
        // such as "12.5" fails here and is rounded to 13 below.
        const qlonglong i = t.toLongLong(&ok);
        if (ok) return i;
        const double d = t.toDouble(&ok);
        if (ok && std::isfinite(d) && std::fabs(d) < 9.2e18) return static_cast<int64_t>(std::llround(d));
        // -1 is the value the SQLite dialect writes for true.
        if (t.compare(u"true", Qt::CaseInsensitive) == 0) return -1;
        return 0;
    }
    default: return 0;
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Integer: return static_cast<double>(std::get<int64_t>(v_));
    case Type::Real: return std::get<double>(v_);
    case Type::Text: {
        bool ok = false;
        const double d = std::get<QString>(v_).trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default: return 0.0;
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Integer: return QString::number(std::get<int64_t>(v_));
    case Type::Real: {
        // Shortest text that reads back to the same number, without an exponent for money-sized values.
        const double d = std::get<double>(v_);
        // Fifteen digits hide binary noise: the sum of 0.1 and 0.2 reads "0.3".
        QString s = QString::number(d, 'g', 15);
        // The 'g' format turns to an exponent from 1e15 upwards and below 0.0001; such numbers are
        // written with four decimals instead.
        if (s.contains(u'e')) s = QString::number(d, 'f', 4);
        return s;
    }
    case Type::Text: return std::get<QString>(v_);
    case Type::Blob: return QString::fromUtf8(std::get<QByteArray>(v_));
    default: return QString();
    }
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Integer: return std::get<int64_t>(v_) != 0;
    case Type::Real: return std::get<double>(v_) != 0.0;
    case Type::Text: {
        const QString t = std::get<QString>(v_).trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"yes", Qt::CaseInsensitive) == 0 ||
            t.compare(u"y", Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        // Any other text counts by its number: "-1" is true, "0.0" is false, and a text that is no
        // number is false.
        const double d = t.toDouble(&ok);
        return ok && d != 0.0;
    }
    default: return false;
    }
}

Currency Value::toCurrency() const
{
    switch (type()) {
    case Type::Integer: {
        // A whole number beyond the largest amount is read as that amount, like a real one.
        const int64_t units = std::get<int64_t>(v_);
        // The limit is divided instead of multiplying units by the scale, as that product could
        // itself overflow.
        if (units > INT64_MAX / Currency::kScale || units < -(INT64_MAX / Currency::kScale))
            return Currency::fromDouble(static_cast<double>(units));
        return Currency::fromUnits(units);
    }
    case Type::Real: return Currency::fromDouble(std::get<double>(v_));
    case Type::Text: return Currency::parse(std::get<QString>(v_)).value_or(Currency());
    default: return Currency();
    }
}

QDateTime Value::toDateTime() const
{
    if (type() == Type::Text) return FromDbDateTime(std::get<QString>(v_));
    return QDateTime();
}

QByteArray Value::toBlob() const
{
    if (type() == Type::Blob) return std::get<QByteArray>(v_);
    if (type() == Type::Text) return std::get<QString>(v_).toUtf8();
    return QByteArray();
}

QString ToDbDateTime(const QDateTime& dt) { return vb::ToDbText(dt); }

QDateTime FromDbDateTime(const QString& text)
{
    const auto d = vb::ParseDate(text);
    if (!d) return QDateTime();
    // Stored date-times are wall-clock values of the site: read them as local time.
    const QDateTime local(d->date(), d->time());
    if (local.isValid()) return local;
    // A time the local clock skips when summer time begins (in some places midnight itself) is
    // read as the clock shows it once the skip is over: the day stays, so a booking of that day
    // keeps its date instead of reading as none.
    return QDateTime(d->date().addDays(-1), d->time()).addSecs(24 * 60 * 60);
}

WallTime ReadWallTime(const Value& value)
{
    if (value.isNothing()) return {};
    if (value.type() == Value::Type::Text) {
        const QString& s = value.toString();
        auto digits = [&s](qsizetype at, qsizetype count) {
            int n = 0;
            for (qsizetype i = at; i < at + count; ++i) {
                const char16_t c = s[i].unicode();
                if (c < u'0' || c > u'9') return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        // The length is tested first, so the fixed positions can be indexed. Date and time are
        // taken as written, without a time zone, so an hour the local clock skips is not moved
        // here as FromDbDateTime would move it.
        if (s.size() == 19 && s[4] == u'-' && s[7] == u'-' && s[10] == u' ' && s[13] == u':' && s[16] == u':') {
            const WallTime t{QDate(digits(0, 4), digits(5, 2), digits(8, 2)), QTime(digits(11, 2), digits(14, 2), digits(17, 2))};
            if (t.IsValid()) return t;
        }
    }
    // Other layouts take the general parser; what it cannot read, and any type other than text,
    // gives an empty WallTime.
    const QDateTime dt = value.toDateTime();
    return dt.isValid() ? WallTime{dt.date(), dt.time()} : WallTime{};
}

} // namespace qv
