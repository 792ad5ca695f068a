#pragma once
// What the report picker's criteria panel turns into: a filter on the report's own list
// (column names the program chooses, every value bound) and the range text the report prints
// in its header.
#include "core/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv::reportlib {

// The panel a report asks for.
enum class CriteriaKind { None = 0, DateRange = 1, MonthRange = 2, SingleDate = 3, MemberExpiry = 4, ListChoice = 5 };
CriteriaKind CriteriaKindOf(int report);
// The stored date column a date range of the report filters on.
QString DateColumnOf(int report);
// The list choice of the report: food categories (21, 26), menus (22); none otherwise.
enum class ListChoiceKind { None, FoodCategory, Menu };
ListChoiceKind ListChoiceOf(int report);

// A filter of a report's rows: conditions joined by "and", with "?" for each bound value.
struct ReportFilter {
    QStringList terms;
    Params values;

    bool IsEmpty() const { return terms.isEmpty(); }
    // "" or " where <term> and <term>".
    QString Where() const;
    void Add(const QString& term, Params termValues = {});
};

// The panel's fields.
struct CriteriaInput {
    std::optional<QDate> fromDate;
    std::optional<QDate> toDate;
    QString fromMonth; // yyyymm
    QString toMonth;
    QDate date;                  // single date
    bool expiredMembers = false; // member list
    long listId = 0;             // 0: all
    QDateTime now;               // the moment the criteria are built
    QString dateFormat = QStringLiteral("yyyy/mm/dd");
};

struct CriteriaResult {
    bool ok = false;
    // When not ok: the text to show, and what fills its %s1.
    long messageId = 0;
    QString messageArg;
    ReportFilter filter;
    QString range;
    // A date range whose from date came after its to date: the to date it was set to.
    std::optional<QDate> adjustedToDate;
    // A month range whose from month came after its to month: the to month it was set to.
    QString adjustedToMonth;
};

// A month text "yyyymm" as yyyy * 100 + mm; nothing unless it is six digits with a month 1-12.
std::optional<int> ParseYearMonth(const QString& text);

CriteriaResult BuildCriteria(int report, CriteriaKind kind, const CriteriaInput& input);

} // namespace qv::reportlib
