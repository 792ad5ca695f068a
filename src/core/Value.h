#pragma once
// A database value as the original program's Variant knew it: Empty (no value read),
// Null, a whole number, a real number, a text or a blob.
#include "core/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace qv {

struct EmptyValue {
    bool operator==(const EmptyValue&) const = default;
};
struct NullValue {
    bool operator==(const NullValue&) const = default;
};

class Value {
public:
    enum class Type { Empty, Null, Integer, Real, Text, Blob };

    Value() = default;
    static Value null()
    {
        Value v;
        v.v_ = NullValue{};
        return v;
    }
    Value(int i) : v_(static_cast<int64_t>(i)) {}
    Value(long i) : v_(static_cast<int64_t>(i)) {}
    Value(long long i) : v_(static_cast<int64_t>(i)) {}
    Value(unsigned i) : v_(static_cast<int64_t>(i)) {}
    Value(double d) : v_(d) {}
    // Yes/no values are stored as -1 and 0.
    Value(bool b) : v_(static_cast<int64_t>(b ? -1 : 0)) {}
    Value(const QString& s) : v_(s) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(const QByteArray& b) : v_(b) {}
    // Money is stored as a plain number of at most four decimals.
    Value(Currency c);
    // Date-times are stored as text "YYYY-MM-DD HH:MM:SS"; a date-time without a date is Null.
    Value(const QDateTime& dt);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    // Empty or Null: nothing there.
    bool isNothing() const { return isEmpty() || isNull(); }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }

    // Conversions never throw: what does not convert gives 0, "", false or an invalid date.
    int64_t toInt() const;
    double toDouble() const;
    QString toString() const;
    bool toBool() const; // any non-zero number, "true", "yes", "-1" is true
    Currency toCurrency() const;
    QDateTime toDateTime() const; // from the stored text form (and a few display forms)
    QByteArray toBlob() const;
    // The text of a text value where it is held, for a reader of many that only looks at it;
    // null for any other value.
    const QString* text() const { return std::get_if<QString>(&v_); }

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<EmptyValue, NullValue, int64_t, double, QString, QByteArray> v_;
};

using Params = std::vector<Value>;

// The one stored form of dates and times.
QString ToDbDateTime(const QDateTime& dt);
// Reads the stored form and the display forms the program accepts; invalid when it does not parse.
QDateTime FromDbDateTime(const QString& text);

// A stored date-time as the site's clock shows it: its day and time, without asking the time
// zone. Lists that read hundreds of times per refresh use it, since a local QDateTime costs a
// zone look-up each. Not valid when the value is empty or not a date-time; the stored form is
// read directly, anything else through toDateTime.
struct WallTime {
    QDate date;
    QTime time;
    bool IsValid() const { return date.isValid() && time.isValid(); }
};
WallTime ReadWallTime(const Value& value);

} // namespace qv
