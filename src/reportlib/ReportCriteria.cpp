#include "reportlib/ReportCriteria.h"

#include "core/VbFunctions.h"

namespace qv::reportlib {

namespace {

// The stored form of a day's first moment.
Value DayStart(const QDate& d) { return vb::ToDbText(QDateTime(d, QTime(0, 0), Qt::UTC)); }

QString FormatDate(const std::optional<QDate>& d, const QString& format)
{
    return d ? vb::Format(QDateTime(*d, QTime(0, 0), Qt::UTC), format) : QString();
}

// Whether a stored date text can follow the day: the texts compare as text, and a day after
// the year 9999 would be written with five digits of year and sort before every stored date.
bool HasNextDay(const QDate& d) { return d.addDays(1).year() <= 9999; }

// yyyymm shown as mm/yyyy.
QString MonthText(const QString& m) { return m.isEmpty() ? QString() : m.mid(4, 2) + u'/' + m.left(4); }

} // namespace

CriteriaKind CriteriaKindOf(int report)
{
    switch (report) {
    case 1: case 4: case 5: case 7: case 8: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 20: case 28: case 30: case 31: case 32: case 33: case 36: case 38: case 39:
        return CriteriaKind::DateRange;
    case 2: case 6: case 9: return CriteriaKind::MonthRange;
    case 0: case 3: case 29: return CriteriaKind::SingleDate;
    case 23: return CriteriaKind::MemberExpiry;
    case 21: case 22: case 26: return CriteriaKind::ListChoice;
    default: return CriteriaKind::None;
    }
}

QString DateColumnOf(int report)
{
    switch (report) {
    case 20: return QStringLiteral("CheckCreationTime");
    case 28: return QStringLiteral("ClockInDateTime");
    case 31: return QStringLiteral("RecCreationDate");
    case 32: return QStringLiteral("PayoutDate");
    case 33: return QStringLiteral("Calendar_date");
    case 36: case 38: return QStringLiteral("RptDate");
    case 39: return QStringLiteral("PODate");
    default: return QStringLiteral("CheckDate");
    }
}

ListChoiceKind ListChoiceOf(int report)
{
    if (report == 21 || report == 26) return ListChoiceKind::FoodCategory;
    if (report == 22) return ListChoiceKind::Menu;
    return ListChoiceKind::None;
}

QString ReportFilter::Where() const { return terms.isEmpty() ? QString() : QStringLiteral(" where ") + terms.join(QStringLiteral(" and ")); }

void ReportFilter::Add(const QString& term, Params termValues)
{
    terms << term;
    for (auto& v : termValues) values.push_back(std::move(v));
}

std::optional<int> ParseYearMonth(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() != 6) return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int year = t.left(4).toInt();
    const int month = t.mid(4).toInt();
    if (year < 100 || month < 1 || month > 12) return std::nullopt;
    return year * 100 + month;
}

CriteriaResult BuildCriteria(int report, CriteriaKind kind, const CriteriaInput& in)
{
    CriteriaResult r;
    switch (kind) {
    case CriteriaKind::DateRange: {
        if (!in.fromDate && !in.toDate) {
            r.messageId = 4624;
            return r;
        }
        std::optional<QDate> to = in.toDate;
        if (in.fromDate && to && *in.fromDate > *to) {
            to = in.fromDate;
            r.adjustedToDate = to;
        }
        const QString col = DateColumnOf(report);
        if (in.fromDate) r.filter.Add(col + QStringLiteral(" >= ?"), {DayStart(*in.fromDate)});
        // The whole of the to date counts, up to the next midnight and not including it.
        if (to && HasNextDay(*to)) r.filter.Add(col + QStringLiteral(" < ?"), {DayStart(to->addDays(1))});
        r.range = FormatDate(in.fromDate, in.dateFormat) + QStringLiteral(" - ") + FormatDate(to, in.dateFormat);
        break;
    }
    case CriteriaKind::MonthRange: {
        const QString from = in.fromMonth.trimmed(), toText = in.toMonth.trimmed();
        if (from.isEmpty() && toText.isEmpty()) {
            r.messageId = 4624;
            return r;
        }
        for (const QString& m : {from, toText}) {
            if (!m.isEmpty() && !ParseYearMonth(m)) {
                r.messageId = 50000;
                r.messageArg = m;
                return r;
            }
        }
        QString to = toText;
        // A from month after the to month is taken as that one month, as a reversed date range is.
        if (!from.isEmpty() && !to.isEmpty() && *ParseYearMonth(from) > *ParseYearMonth(to)) {
            to = from;
            r.adjustedToMonth = to;
        }
        // The months as a range of business days, so that the lists' day index finds them: a
        // computed year and month would read every row of the list.
        const auto firstDay = [](int yearMonth) { return QDate(yearMonth / 100, yearMonth % 100, 1); };
        if (!from.isEmpty()) r.filter.Add(QStringLiteral("CheckDate >= ?"), {DayStart(firstDay(*ParseYearMonth(from)))});
        if (!to.isEmpty() && HasNextDay(firstDay(*ParseYearMonth(to)).addMonths(1).addDays(-1)))
            r.filter.Add(QStringLiteral("CheckDate < ?"), {DayStart(firstDay(*ParseYearMonth(to)).addMonths(1))});
        r.range = MonthText(from) + QStringLiteral(" - ") + MonthText(to);
        break;
    }
    case CriteriaKind::SingleDate: {
        if (!in.date.isValid()) {
            r.messageId = 4624;
            return r;
        }
        // The day's range on a stored date: the close time of the checks for the cashier report.
        const QString col = report == 0 ? QStringLiteral("CloseCheckTime") : QStringLiteral("CheckDate");
        r.filter.Add(col + QStringLiteral(" >= ?"), {DayStart(in.date)});
        if (HasNextDay(in.date)) r.filter.Add(col + QStringLiteral(" < ?"), {DayStart(in.date.addDays(1))});
        r.range = FormatDate(in.date, in.dateFormat);
        break;
    }
    case CriteriaKind::MemberExpiry: {
        if (report != 23) break;
        const Value now = vb::ToDbText(in.now);
        if (in.expiredMembers) {
            r.filter.Add(QStringLiteral("memb_expiry_date < ?"), {now});
            r.range = QStringLiteral("Expired Member as of ") + FormatDate(in.now.date(), in.dateFormat);
        } else {
            r.filter.Add(QStringLiteral("(memb_expiry_date >= ? OR memb_expiry_date IS NULL)"), {now});
        }
        break;
    }
    case CriteriaKind::ListChoice: {
        const ListChoiceKind list = ListChoiceOf(report);
        if (list == ListChoiceKind::FoodCategory) {
            r.filter.Add(QStringLiteral("rec_status = ?"), {QStringLiteral("A")});
            if (in.listId > 0) r.filter.Add(QStringLiteral("CategoryId = ?"), {static_cast<long long>(in.listId)});
        } else if (list == ListChoiceKind::Menu) {
            r.filter.Add(QStringLiteral("MenuStatus = ?"), {QStringLiteral("A")});
            if (in.listId > 0) r.filter.Add(QStringLiteral("MenuId = ?"), {static_cast<long long>(in.listId)});
        }
        break;
    }
    case CriteriaKind::None: break;
    }
    r.ok = true;
    return r;
}

} // namespace qv::reportlib
