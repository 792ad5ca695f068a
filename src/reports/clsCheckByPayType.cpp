// The payments of the period grouped by pay type: each payment's amount, tips, their sum and the
// time of payment; a subtotal and a count per pay type, then the report's.
#include "reports/SalesReports.h"
#include "reports/SummedRows.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qv::reports {

namespace {

// The payments of the period by pay type, with subtotals and a total.
//
// The list is ordered by pay type, then time of payment and check. The database would sort a
// year of payments before giving the first of them, and the report would lay out every line
// only after that. Instead the payments are read as the date's index gives them, each line laid
// out while the rows are still read, and the few pay types and their payments are ordered once
// all are read, as the order by would list them.
class clsCheckByPayType : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsCheckByPayType"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        report_ = Figures();
        columns_.reset();
        groups_.clear();
        lastGroup_ = 0;
        texts_.Clear();
        oddTimes_.clear();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Figures {
        Currency amount;
        Currency tips;
        int64_t checks = 0;
    };
    // The positions of the list's columns, found on the first row of a pass.
    struct Columns {
        int type, method, serial, amount, tips, paid, check;
        explicit Columns(const ReportRow& r)
            : type(r.Position("Id")), method(r.Position("PaymentMethod")), serial(r.Position("CheckSerial")),
              amount(r.Position("PaymentAmount")), tips(r.Position("Tips")), paid(r.Position("PayDate")),
              check(r.Position("CheckId"))
        {}
    };
    // A payment of a pay type: where it comes in the list, its line laid out as it was read, and
    // the line's texts for a line that must be printed value by value (the printer's pass).
    struct Payment {
        int64_t time;  // its time of payment in the stored form, as a number (TimeKey); kOddTime: oddTimes_[odd]
        int64_t check; // the check's id: its key, always a whole number
        size_t texts;  // where its texts begin in texts_
        uint32_t odd;
        reportlib::clsMultiPgPreview::DraftLine line;
    };
    static constexpr int64_t kOddTime = -1;
    // One pay type's payments in the order read, and its figures.
    struct Group {
        Value id;
        Value method;      // the pay type's name as the first payment in the list's order gives it
        size_t first = 0; // that payment
        std::vector<Payment> payments;
        Figures figures;
    };

    static int64_t TimeKey(const Value& paid);
    Value TimeOf(const Payment& p) const;
    // The list's order of two payments of one pay type: time of payment, then check.
    bool Before(const Payment& a, const Payment& b) const;
    Group& GroupOf(const Value& id, const Value& method);
    void PrintPayment(const Payment& p);
    void PrintTrailer(const QString& label, const Figures& f) const;

    Figures report_;
    std::optional<Columns> columns_;
    std::vector<Group> groups_; // a busy year has a handful
    size_t lastGroup_ = 0;      // the group of the row before
    KeptTexts texts_; // the texts of every payment's line
    // The times of payment that are not in the stored form (Null, another text), as read.
    std::vector<Value> oddTimes_;
};

} // namespace

PagedReport::PageSetup clsCheckByPayType::Setup() const
{
    PageSetup p;
    p.orientation = 1;
    p.bodyFontSize = 11;
    p.headMargin = 1.0;
    p.headline = QStringLiteral("Check#           Amount        Tips          Total      Pay Time \r\n"
                                "--------   ------------  ------------  ------------  -------------");
    return p;
}

QString clsCheckByPayType::Statement() const
{
    // Only the columns the list prints or orders by: no order by (see the class).
    return JoinFilter(QStringLiteral("select Id,PaymentMethod,CheckSerial,PaymentAmount,Tips,PayDate,CheckId "
                                     "from qrptCheckListingByPayType"),
                      Criteria());
}

// A time in the stored form "YYYY-MM-DD HH:MM:SS" as the number YYYYMMDDHHMMSS, which orders as
// the text does; kOddTime for any other value.
int64_t clsCheckByPayType::TimeKey(const Value& paid)
{
    const QString* text = paid.text();
    if (!text || text->size() != 19) return kOddTime;
    int64_t key = 0;
    for (qsizetype i = 0; i < 19; ++i) {
        const char16_t c = (*text)[i].unicode();
        const char16_t mark = i == 4 || i == 7 ? u'-' : i == 10 ? u' ' : i == 13 || i == 16 ? u':' : 0;
        if (mark) {
            if (c != mark) return kOddTime;
        } else if (c >= u'0' && c <= u'9') {
            key = key * 10 + (c - u'0');
        } else {
            return kOddTime;
        }
    }
    return key;
}

Value clsCheckByPayType::TimeOf(const Payment& p) const
{
    if (p.time == kOddTime) return oddTimes_[p.odd];
    int64_t k = p.time;
    char16_t text[19];
    for (int i = 18; i >= 0; --i) {
        if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) {
            text[i] = i == 10 ? u' ' : i < 10 ? u'-' : u':';
            continue;
        }
        text[i] = static_cast<char16_t>(u'0' + k % 10);
        k /= 10;
    }
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

bool clsCheckByPayType::Before(const Payment& a, const Payment& b) const
{
    if (a.time != kOddTime && b.time != kOddTime) {
        if (a.time != b.time) return a.time < b.time;
    } else if (const int d = CompareStored(TimeOf(a), TimeOf(b))) {
        return d < 0;
    }
    return a.check < b.check;
}

clsCheckByPayType::Group& clsCheckByPayType::GroupOf(const Value& id, const Value& method)
{
    if (lastGroup_ < groups_.size() && CompareStored(groups_[lastGroup_].id, id) == 0) return groups_[lastGroup_];
    for (lastGroup_ = 0; lastGroup_ < groups_.size(); ++lastGroup_)
        if (CompareStored(groups_[lastGroup_].id, id) == 0) return groups_[lastGroup_];
    Group& g = groups_.emplace_back();
    g.id = id;
    g.method = method;
    return g;
}

void clsCheckByPayType::PrintRow(const ReportRow& row)
{
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    Group& g = GroupOf(row.At(c.type), row.At(c.method));
    const Value &amount = row.At(c.amount), &tips = row.At(c.tips), &paid = row.At(c.paid);
    Payment p{TimeKey(paid), row.At(c.check).toInt(), texts_.End(), 0, {}};
    if (p.time == kOddTime) {
        p.odd = static_cast<uint32_t>(oddTimes_.size());
        oddTimes_.push_back(paid);
    }
    // The pay type's heading names it as the first of its payments in the list's order does.
    if (!g.payments.empty() && Before(p, g.payments[g.first])) {
        g.method = row.At(c.method);
        g.first = g.payments.size();
    }
    const QString texts[] = {
        AsStored(row.At(c.serial)), Money(amount), Money(tips),
        amount.isNothing() || tips.isNothing() ? QString() : Money(amount.toCurrency() + tips.toCurrency()),
        TimeOfDay(paid, QStringLiteral("hh:mm:ss am/pm"))};
    for (const QString& text : texts) texts_.Keep(text);
    if (E().CanDraftLines()) {
        Draft(p.line, texts[0], 1.0);
        Draft(p.line, texts[1], 2.0, 12, 1);
        Draft(p.line, texts[2], 3.3, 12, 1);
        Draft(p.line, texts[3], 4.6, 12, 1);
        Draft(p.line, texts[4], 6.0);
    }
    g.payments.push_back(p);
    for (Figures* f : {&g.figures, &report_}) {
        ++f->checks;
        AddMoney(f->amount, amount);
        AddMoney(f->tips, tips);
    }
}

void clsCheckByPayType::PrintPayment(const Payment& p)
{
    if (E().pPrintDraft(p.line)) return;
    size_t at = p.texts;
    Item(texts_.Next(at), 1.0);
    Item(texts_.Next(at), 2.0, 12, true, 1);
    Item(texts_.Next(at), 3.3, 12, true, 1);
    Item(texts_.Next(at), 4.6, 12, true, 1);
    Item(texts_.Next(at), 6.0, -1, false);
}

void clsCheckByPayType::EndRows()
{
    std::vector<Group*> groups;
    groups.reserve(groups_.size());
    for (Group& g : groups_) groups.push_back(&g);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group* a, const Group* b) { return CompareStored(a->id, b->id) < 0; });
    std::vector<uint32_t> order;
    for (const Group* g : groups) {
        // Payments alike in time and check keep the order they were read in.
        const std::vector<Payment>& payments = g->payments;
        order.resize(payments.size());
        for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        if (std::none_of(payments.begin(), payments.end(), [](const Payment& p) { return p.time == kOddTime; })) {
            // The usual case, sorted on the keys alone, side by side.
            struct Key {
                int64_t time, check;
                uint32_t at;
                bool operator<(const Key& o) const
                {
                    return time != o.time ? time < o.time : check != o.check ? check < o.check : at < o.at;
                }
            };
            std::vector<Key> keys(payments.size());
            for (uint32_t i = 0; i < keys.size(); ++i) keys[i] = {payments[i].time, payments[i].check, i};
            std::sort(keys.begin(), keys.end());
            for (uint32_t i = 0; i < keys.size(); ++i) order[i] = keys[i].at;
        } else {
            std::stable_sort(order.begin(), order.end(),
                             [&](uint32_t a, uint32_t b) { return Before(payments[a], payments[b]); });
        }
        E().pReportLF();
        Item(reportlib::RptNVL(g->method, QStringLiteral("Cash")).toString(), 0.75, -1, false);
        E().pReportLF();
        for (const uint32_t i : order) PrintPayment(payments[i]);
        PrintTrailer(QStringLiteral("Sub Total  : "), g->figures);
    }
    PrintTrailer(QStringLiteral("    Total : "), report_);
}

void clsCheckByPayType::PrintTrailer(const QString& label, const Figures& f) const
{
    E().pReportLF();
    Item(label, 1.0);
    Item(Money(f.amount), 2.0, 12, true, 1);
    Item(Money(f.tips), 3.3, 12, true, 1);
    Item(Money(f.amount + f.tips), 4.6, 12, false, 1);
    Item(QStringLiteral("# of Checks: ") + QString::number(f.checks), 1.0, -1, false);
}

std::unique_ptr<reportlib::IReport> NewCheckByPayType() { return std::make_unique<clsCheckByPayType>(); }

} // namespace qv::reports
