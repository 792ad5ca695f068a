// Every closed check of the period, dine-in checks and quick-service checks in two sections: one
// line per check with its item total, discount, surcharge, extras and total, its payments beside
// and under it; a subtotal per section and a total.
#include "reports/SalesReports.h"
#include "reports/SummedRows.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace qv::reports {

namespace {

// The list is ordered by check type, serial, check and payment. The database would sort a year
// of checks and payments before giving the first of them, and the report would lay out every
// line only after that. Instead the rows are read as the days' index gives them (a check's
// payments together), each check's lines laid out as soon as its last payment is read, and the
// checks are put in the order by's order once all are read. A range longer than the list may
// keep (PagedReport::KeptBudget) is read again in that order from the database and printed as it
// comes.
class clsDailyCheck : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsDailyCheck"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.orientation = 2;
        p.headMargin = 0.5;
        p.headline = QStringLiteral("Check#   Date     Item Total   Discount   Surcharge   Extra Total  Total       Pay Amt  "
                                    "     Pay type \r\n"
                                    "------- --------- ----------- ----------- ----------- ----------- ----------- "
                                    "----------- --------------");
        return p;
    }
    QString Statement() const override
    {
        // No order by: see the class.
        return JoinFilter(QStringLiteral("select * from qrptDailyCheck"), Criteria());
    }
    void ClearRun() override
    {
        cash_ = Text(kCashText);
        columns_.reset();
        sections_.clear();
        // Their room given back too: a list too long to keep starts over in order.
        std::vector<Check>().swap(checks_);
        std::vector<Payment>().swap(payments_);
        std::unordered_multimap<int64_t, Payment>().swap(scattered_);
        std::vector<Value>().swap(oddSerials_);
        std::unordered_map<int64_t, uint32_t>().swap(byId_);
        texts_.Clear();
        isOpen_ = false;
        report_ = Figures();
        orderedType_.reset();
        orderedCheck_.reset();
        orderedSection_ = Figures();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;
    // The criteria choose the checks' business days.
    QString DaySpanStatement() const override { return DaySpanOf(QStringLiteral("P_Check"), QStringLiteral("CheckDate")); }
    QString OrderedStatement() const override
    {
        return Statement() + QStringLiteral(" order by CheckType,CheckSerial,CheckId,PaymentId");
    }
    void PrintOrderedRow(const ReportRow& row) override;
    void EndOrderedRows() override;

private:
    struct Figures {
        Currency items, discount, surcharge, extra, total, paid;
        void Add(const Figures& f)
        {
            items += f.items;
            discount += f.discount;
            surcharge += f.surcharge;
            extra += f.extra;
            total += f.total;
        }
    };
    // The positions of the list's columns, found on the first row of a pass.
    struct Columns {
        int type, check, serial, date, items, discount, surcharge, extra, total, amount, method, payment;
        explicit Columns(const ReportRow& r)
            : type(r.Position("CheckType")), check(r.Position("CheckId")), serial(r.Position("CheckSerial")),
              date(r.Position("CheckDate")), items(r.Position("ItemSubTotal")), discount(r.Position("DiscountTotal")),
              surcharge(r.Position("SurchargeTotal")), extra(r.Position("ExtraTotal")), total(r.Position("TotalPrice")),
              amount(r.Position("Amount")), method(r.Position("PaymentMethod")), payment(r.Position("PaymentId"))
        {}
    };
    // The checks of one check type, and their figures.
    struct Section {
        Value type;
        Figures figures;
    };
    // A payment line (or the payment on its check's line): its texts in texts_ (amount, pay type).
    struct Payment {
        Value id;
        size_t texts;
        reportlib::clsMultiPgPreview::DraftLine line;
    };
    struct Check {
        uint32_t section;
        uint64_t serial; // the serial's order key (NoCaseTextKey); kOddKey: oddSerials_[odd]
        uint32_t odd;
        int64_t id;      // the check's key: always a whole number
        size_t texts;    // serial, date, items, discount, surcharge, extra, total in texts_
        uint32_t payments, paymentCount; // in payments_, in their order
        reportlib::clsMultiPgPreview::DraftLine line; // the check's figures and its first payment
    };
    // The check whose rows are being read, with its payments so far.
    struct OpenPayment {
        Value id;
        QString amount, type;
    };
    struct OpenCheck {
        Check check;
        QString texts[7];
        std::vector<OpenPayment> payments;
    };
    // Where the check's figures stand, as the column titles.
    static constexpr double kFigureAt[] = {2.1, 3.2, 4.3, 5.4, 6.5};

    // The check's texts (serial, day, items, discount, surcharge, extras, total) and figures.
    void CheckTexts(const ReportRow& row, QString (&texts)[7]) const;
    static Figures CheckFigures(const ReportRow& row, const Columns& c);
    // The payment's texts: its amount and pay type (none for a check without a payment).
    void PaymentTexts(const ReportRow& row, QString (&texts)[2]) const;
    // The memory the checks kept so far take.
    KeptMemory Kept() const;
    static QString SectionTitle(const Value& type)
    {
        return type.toString() == QLatin1String("D") ? QStringLiteral("Dine in") : QStringLiteral("Quick Service");
    }
    bool Before(const Check& a, const Check& b) const;
    void StartCheck(const ReportRow& row);
    void CloseCheck();
    // Prints a check's lines; `scattered` holds payments of it read apart from its others.
    void PrintCheck(const Check& check, const std::vector<const Payment*>* scattered);
    void PrintCheckValues(const Check& check);
    void PrintPayment(const Payment& p, bool drafted);
    void PrintFigures(const QString& label, const Figures& f) const;
    void PrintSubtotal(const Figures& f);

    QString cash_;
    std::optional<Columns> columns_;
    std::vector<Section> sections_; // a few check types
    std::vector<Check> checks_;
    std::vector<Payment> payments_;
    // Payments of a check read after another check's rows, by the check (the days' index reads a
    // check's payments together; this keeps a list right should it not).
    std::unordered_multimap<int64_t, Payment> scattered_;
    std::vector<Value> oddSerials_;
    KeptTexts texts_;
    std::unordered_map<int64_t, uint32_t> byId_; // checks read so far
    OpenCheck open_;
    bool isOpen_ = false;
    Figures report_;
    // Read in the list's order: the check type and the check being printed, the section's figures.
    std::optional<Value> orderedType_;
    std::optional<int64_t> orderedCheck_;
    Figures orderedSection_;
};

} // namespace

bool clsDailyCheck::Before(const Check& a, const Check& b) const
{
    if (a.serial != kOddKey && b.serial != kOddKey) {
        if (a.serial != b.serial) return a.serial < b.serial;
    } else {
        const auto serialOf = [this](const Check& c) {
            return c.serial == kOddKey ? oddSerials_[c.odd] : Value(NoCaseTextOfKey(c.serial));
        };
        if (const int d = CompareStored(serialOf(a), serialOf(b), true)) return d < 0;
    }
    return a.id < b.id;
}

void clsDailyCheck::CheckTexts(const ReportRow& row, QString (&texts)[7]) const
{
    const Columns& c = *columns_;
    texts[0] = AsStored(row.At(c.serial));
    texts[1] = AsStored(row.At(c.date)).left(10);
    texts[2] = Money(row.At(c.items));
    texts[3] = Money(row.At(c.discount));
    texts[4] = Money(row.At(c.surcharge));
    texts[5] = Money(row.At(c.extra));
    texts[6] = Money(row.At(c.total));
}

clsDailyCheck::Figures clsDailyCheck::CheckFigures(const ReportRow& row, const Columns& c)
{
    Figures f;
    AddMoney(f.items, row.At(c.items));
    AddMoney(f.discount, row.At(c.discount));
    AddMoney(f.surcharge, row.At(c.surcharge));
    AddMoney(f.extra, row.At(c.extra));
    AddMoney(f.total, row.At(c.total));
    return f;
}

void clsDailyCheck::PaymentTexts(const ReportRow& row, QString (&texts)[2]) const
{
    const Columns& c = *columns_;
    // A check without a payment has no pay method either.
    const Value &method = row.At(c.method), &payment = row.At(c.payment);
    texts[0] = Money(row.At(c.amount));
    texts[1] = payment.isNothing() ? QString() : method.isNothing() ? cash_ : method.toString();
}

KeptMemory clsDailyCheck::Kept() const
{
    KeptMemory kept;
    kept.Add(static_cast<int64_t>(texts_.Bytes()), static_cast<int64_t>(texts_.HeldBytes()));
    kept.Add(checks_);
    kept.Add(payments_);
    kept.Add(oddSerials_);
    // A hash entry takes its pair, a link and a bucket.
    const auto entries = [&kept](size_t n, size_t pair) {
        const auto bytes = static_cast<int64_t>(n * (pair + 2 * sizeof(void*)));
        kept.Add(bytes, bytes);
    };
    entries(byId_.size(), sizeof(std::pair<int64_t, uint32_t>));
    entries(scattered_.size(), sizeof(std::pair<int64_t, Payment>));
    kept.Add(E().DraftBytes(), E().DraftHeldBytes());
    return kept;
}

void clsDailyCheck::StartCheck(const ReportRow& row)
{
    const Columns& c = *columns_;
    const Value& type = row.At(c.type);
    // The check types as texts, each a section (Null its own, as the order by lists it first).
    uint32_t section = 0;
    while (section < sections_.size() && !(sections_[section].type.isNothing() ? type.isNothing()
                                           : !type.isNothing() && sections_[section].type.toString() == type.toString()))
        ++section;
    if (section == sections_.size()) sections_.push_back({type, {}});
    const Value& serial = row.At(c.serial);
    OpenCheck& o = open_;
    isOpen_ = true;
    o.payments.clear();
    o.check = Check{section, NoCaseTextKey(serial), 0, row.At(c.check).toInt(), 0, 0, 0, {}};
    if (o.check.serial == kOddKey) {
        o.check.odd = static_cast<uint32_t>(oddSerials_.size());
        oddSerials_.push_back(serial);
    }
    CheckTexts(row, o.texts);
    const Figures f = CheckFigures(row, c);
    sections_[section].figures.Add(f);
    report_.Add(f);
}

void clsDailyCheck::CloseCheck()
{
    if (!isOpen_) return;
    isOpen_ = false;
    OpenCheck& o = open_;
    Check& check = o.check;
    // The payments in the order of their number, Null (no payment) first.
    if (o.payments.size() > 1)
        std::stable_sort(o.payments.begin(), o.payments.end(),
                         [](const OpenPayment& a, const OpenPayment& b) { return CompareStored(a.id, b.id) < 0; });
    check.texts = texts_.End();
    for (const QString& text : o.texts) texts_.Keep(text);
    check.payments = static_cast<uint32_t>(payments_.size());
    check.paymentCount = static_cast<uint32_t>(o.payments.size());
    const bool draft = E().CanDraftLines();
    if (draft) {
        Draft(check.line, o.texts[0], 0.5);
        Draft(check.line, o.texts[1], 1.1, 10, 1);
        for (int i = 2; i < 7; ++i) Draft(check.line, o.texts[i], kFigureAt[i - 2], 12, 1);
    }
    for (size_t i = 0; i < o.payments.size(); ++i) {
        const OpenPayment& op = o.payments[i];
        Payment& p = payments_.emplace_back(Payment{op.id, texts_.End(), {}});
        texts_.Keep(op.amount);
        texts_.Keep(op.type);
        if (!draft) continue;
        auto& line = i == 0 ? check.line : p.line;
        Draft(line, op.amount, 7.6, 12, 1);
        Draft(line, op.type, 8.8, 15);
    }
    byId_.emplace(check.id, static_cast<uint32_t>(checks_.size()));
    checks_.push_back(check);
}

void clsDailyCheck::PrintRow(const ReportRow& row)
{
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    const int64_t id = row.At(c.check).toInt();
    const Value &amount = row.At(c.amount), &payment = row.At(c.payment);
    QString texts[2];
    PaymentTexts(row, texts);
    if (!isOpen_ || open_.check.id != id) {
        CloseCheck();
        // Asked at every new check now and then: the room grows by a few hundred bytes a check.
        if (checks_.size() % 4096 == 1 && KeepsTooMuch(Kept(), row.At(c.date))) return;
        if (const auto seen = byId_.find(id); seen != byId_.end()) {
            // A payment of a check whose lines are laid out already: printed value by value.
            Payment p{payment, texts_.End(), {}};
            texts_.Keep(texts[0]);
            texts_.Keep(texts[1]);
            scattered_.emplace(id, p);
            AddMoney(sections_[checks_[seen->second].section].figures.paid, amount);
            AddMoney(report_.paid, amount);
            return;
        }
        StartCheck(row);
    }
    open_.payments.push_back({payment, std::move(texts[0]), std::move(texts[1])});
    AddMoney(sections_[open_.check.section].figures.paid, amount);
    AddMoney(report_.paid, amount);
}

void clsDailyCheck::PrintPayment(const Payment& p, bool drafted)
{
    if (drafted && E().pPrintDraft(p.line)) return;
    size_t at = p.texts;
    Item(texts_.Next(at), 7.6, 12, true, 1);
    Item(texts_.Next(at), 8.8, 15, false);
}

void clsDailyCheck::PrintCheck(const Check& check, const std::vector<const Payment*>* scattered)
{
    if (!scattered) {
        if (!E().pPrintDraft(check.line)) {
            PrintCheckValues(check);
            if (check.paymentCount == 0) E().pReportLF();
            else PrintPayment(payments_[check.payments], false);
        }
        for (uint32_t i = 1; i < check.paymentCount; ++i) PrintPayment(payments_[check.payments + i], true);
        return;
    }
    // The payments read apart from the check's others go in among them; all printed value by value.
    std::vector<const Payment*> payments;
    for (uint32_t i = 0; i < check.paymentCount; ++i) payments.push_back(&payments_[check.payments + i]);
    payments.insert(payments.end(), scattered->begin(), scattered->end());
    std::stable_sort(payments.begin(), payments.end(),
                     [](const Payment* a, const Payment* b) { return CompareStored(a->id, b->id) < 0; });
    PrintCheckValues(check);
    for (const Payment* p : payments) PrintPayment(*p, false);
}

// The check's serial, day and figures, value by value, on the line its first payment ends.
void clsDailyCheck::PrintCheckValues(const Check& check)
{
    size_t at = check.texts;
    Item(texts_.Next(at), 0.5);
    Item(texts_.Next(at), 1.1, 10, true, 1);
    for (int i = 2; i < 7; ++i) Item(texts_.Next(at), kFigureAt[i - 2], 12, true, 1);
}

void clsDailyCheck::EndRows()
{
    CloseCheck();
    // The check types as the order by lists them (NOCASE, Null first), then the checks of each.
    std::vector<uint32_t> sectionOrder(sections_.size());
    for (uint32_t i = 0; i < sectionOrder.size(); ++i) sectionOrder[i] = i;
    std::stable_sort(sectionOrder.begin(), sectionOrder.end(), [this](uint32_t a, uint32_t b) {
        return CompareStored(sections_[a].type, sections_[b].type, true) < 0;
    });
    std::vector<uint32_t> place(sections_.size());
    for (uint32_t i = 0; i < sectionOrder.size(); ++i) place[sectionOrder[i]] = i;
    const std::vector<uint32_t> order = ListOrder(
        checks_.size(), oddSerials_.empty(),
        [&](uint32_t i) { return std::tuple(place[checks_[i].section], checks_[i].serial, checks_[i].id); },
        [&](uint32_t a, uint32_t b) {
            const Check &x = checks_[a], &y = checks_[b];
            if (x.section != y.section) return place[x.section] < place[y.section];
            return Before(x, y);
        });
    std::optional<uint32_t> section;
    std::vector<const Payment*> scattered;
    for (const uint32_t i : order) {
        const Check& check = checks_[i];
        if (section != check.section) {
            if (section) {
                PrintSubtotal(sections_[*section].figures);
                NextPageWithHeader();
            }
            section = check.section;
            const Value& type = sections_[check.section].type;
            Item(SectionTitle(type), 0.5, -1, false);
        }
        if (scattered_.empty() || scattered_.count(check.id) == 0) {
            PrintCheck(check, nullptr);
            continue;
        }
        scattered.clear();
        for (auto [at, end] = scattered_.equal_range(check.id); at != end; ++at) scattered.push_back(&at->second);
        PrintCheck(check, &scattered);
    }
    if (section)
        PrintSubtotal(sections_[*section].figures);
    else
        E().pReportLF();
    E().pReportLF();
    PrintFigures(QStringLiteral("*** Total ***"), report_);
    E().pReportLF();
}

void clsDailyCheck::PrintOrderedRow(const ReportRow& row)
{
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    const Value& type = row.At(c.type);
    // A section per check type as a text, as the kept list has it.
    const bool sameType = orderedType_ && (orderedType_->isNothing() ? type.isNothing()
                                                                      : !type.isNothing() && orderedType_->toString() == type.toString());
    if (!sameType) {
        if (orderedType_) {
            PrintSubtotal(orderedSection_);
            NextPageWithHeader();
        }
        orderedType_ = type;
        orderedCheck_.reset();
        orderedSection_ = Figures();
        Item(SectionTitle(type), 0.5, -1, false);
    }
    const int64_t id = row.At(c.check).toInt();
    if (orderedCheck_ != id) {
        // The check's line, its first payment beside.
        orderedCheck_ = id;
        QString texts[7];
        CheckTexts(row, texts);
        Item(texts[0], 0.5);
        Item(texts[1], 1.1, 10, true, 1);
        for (int i = 2; i < 7; ++i) Item(texts[i], kFigureAt[i - 2], 12, true, 1);
        const Figures f = CheckFigures(row, c);
        orderedSection_.Add(f);
        report_.Add(f);
    }
    QString payment[2];
    PaymentTexts(row, payment);
    Item(payment[0], 7.6, 12, true, 1);
    Item(payment[1], 8.8, 15, false);
    AddMoney(orderedSection_.paid, row.At(c.amount));
    AddMoney(report_.paid, row.At(c.amount));
}

void clsDailyCheck::EndOrderedRows()
{
    if (orderedType_)
        PrintSubtotal(orderedSection_);
    else
        E().pReportLF();
    E().pReportLF();
    PrintFigures(QStringLiteral("*** Total ***"), report_);
    E().pReportLF();
}

// The figures under the headings of the columns; the line ends.
void clsDailyCheck::PrintFigures(const QString& label, const Figures& f) const
{
    Item(label, 0.5);
    Item(Money(f.items), 2.1, 12, true, 1);
    Item(Money(f.discount), 3.2, 12, true, 1);
    Item(Money(f.surcharge), 4.3, 12, true, 1);
    Item(Money(f.extra), 5.4, 12, true, 1);
    Item(Money(f.total), 6.5, 12, true, 1);
    Item(Money(f.paid), 7.6, 12, false, 1);
}

void clsDailyCheck::PrintSubtotal(const Figures& f)
{
    E().pReportLF();
    PrintFigures(QStringLiteral("*** SubTotal ***"), f);
}

std::unique_ptr<reportlib::IReport> NewDailyCheck() { return std::make_unique<clsDailyCheck>(); }

} // namespace qv::reports
