/*
 * Prints payments grouped by pay type, with a subtotal per type and a grand total, in one of two
 * ways. PrintRow() collects rows in whatever order they arrive, and EndRows() then sorts and
 * prints them. PrintOrderedRow() and EndOrderedRows() instead print at once and keep only running
 * sums, which needs the rows in the order of OrderedStatement(). Both ways share PaymentTexts(),
 * AddPayment() and PrintTrailer(), so texts and sums agree. ClearRun() must come before either.
 */
#include "reports/PaymentList.h"

#include <algorithm>
#include <tuple>

namespace qv::reports {

// Resets the state of both ways of printing, so that a run may follow another of either kind.
void PaymentList::ClearRun()
{
    form_ = ListForm();
    report_ = Figures();
    columns_.reset();
    groups_.clear();
    lastGroup_ = 0;
    texts_.Clear();
    oddValues_.clear();
    orderedType_.reset();
    orderedGroup_ = Figures();
}

void PaymentList::FindColumns(const ReportRow& row)
{
    // Names are looked up once per run and rows are then read by position. The last two names come
    // from form_, so it must be set before the first row.
    if (!columns_)
        columns_ = Columns{row.Position("Id"),           row.Position("PaymentMethod"), row.Position("CheckSerial"),
                           row.Position("PaymentAmount"), row.Position("Tips"),          row.Position("PayDate"),
                           row.Position(form_.orderColumn), row.Position(form_.tieColumn)};
}

KeptMemory PaymentList::Kept() const
{
    KeptMemory kept;
    // Each pair is the bytes in use and the bytes held, since a buffer may have reserved more than
    // it has filled.
    kept.Add(static_cast<int64_t>(texts_.Bytes()), static_cast<int64_t>(texts_.HeldBytes()));
    kept.Add(oddValues_);
    kept.Add(E().DraftBytes(), E().DraftHeldBytes());
    for (const Group& g : groups_) kept.Add(g.payments);
    return kept;
}

void PaymentList::PaymentTexts(const ReportRow& row, QString (&texts)[5]) const
{
    const Columns& c = *columns_;
    const Value &amount = row.At(c.amount), &tips = row.At(c.tips);
    QString total;
    // With blankTotalOfNull set, a Null amount or tip leaves the total blank, while 20.00 and 3.00
    // give 23.00. Without it a total is printed for every payment.
    if (!form_.blankTotalOfNull) {
        Currency sum;
        AddMoney(sum, amount);
        AddMoney(sum, tips);
        total = Money(sum);
    } else if (!amount.isNothing() && !tips.isNothing()) {
        total = Money(amount.toCurrency() + tips.toCurrency());
    }
    // This order is a contract: PrintRow() stores the five texts in it, and PrintPayment() reads
    // them back in it.
    texts[0] = AsStored(row.At(c.serial));
    texts[1] = Money(amount);
    texts[2] = Money(tips);
    texts[3] = total;
    texts[4] = TimeOfDay(row.At(c.paid), QStringLiteral("hh:mm:ss am/pm"));
}

void PaymentList::AddPayment(Figures& group, const ReportRow& row)
{
    const Columns& c = *columns_;
    // One loop feeds the group and the report, so the grand total is the sum of the subtotals.
    for (Figures* f : {&group, &report_}) {
        ++f->count;
        AddMoney(f->amount, row.At(c.amount));
        AddMoney(f->tips, row.At(c.tips));
    }
}

Value PaymentList::OrderValue(const Payment& p) const
{
    // A value that has no ordinary key is kept whole in oddValues_; for the others the value is
    // rebuilt from the key, which saves storing it.
    if (p.key == kOddKey) return oddValues_[p.odd];
    return form_.orderByText ? NoCaseTextOfKey(p.key) : StoredTimeOfKey(p.key);
}

bool PaymentList::Before(const Payment& a, const Payment& b) const
{
    // Two ordinary keys compare directly. If either is odd, both are compared as stored values,
    // since an odd key says nothing about order. Equal values fall through to the tie column: ties
    // 10 and 12 put the first payment ahead.
    if (a.key != kOddKey && b.key != kOddKey) {
        if (a.key != b.key) return a.key < b.key;
    } else if (const int d = CompareStored(OrderValue(a), OrderValue(b), form_.orderByText)) {
        return d < 0;
    }
    return a.tie < b.tie;
}

PaymentList::Group& PaymentList::GroupOf(const Value& id, const Value& method)
{
    // Tries the group of the previous row first, which spares the search when rows of one type
    // follow each other. The size test covers the empty list.
    if (lastGroup_ < groups_.size() && CompareStored(groups_[lastGroup_].id, id) == 0) return groups_[lastGroup_];
    // The member itself is the loop counter. If no group matches, it ends at groups_.size(), the
    // index the new group is about to get, so the next row finds that group at once.
    for (lastGroup_ = 0; lastGroup_ < groups_.size(); ++lastGroup_)
        if (CompareStored(groups_[lastGroup_].id, id) == 0) return groups_[lastGroup_];
    Group& g = groups_.emplace_back();
    g.id = id;
    g.method = method;
    return g;
}

void PaymentList::PrintRow(const ReportRow& row)
{
    FindColumns(row);
    const Columns& c = *columns_;
    Group& g = GroupOf(row.At(c.type), row.At(c.method));
    const Value& order = row.At(c.order);
    // texts_.End() is taken before this payment's texts are stored, so it marks where they begin.
    Payment p{form_.orderByText ? NoCaseTextKey(order) : StoredTimeKey(order), row.At(c.tie).toInt(), texts_.End(), 0,
              {}};
    if (p.key == kOddKey) {
        // The size before the push is the index the value is about to get.
        p.odd = static_cast<uint32_t>(oddValues_.size());
        oddValues_.push_back(order);
    }
    // The pay type's heading names it as the first of its payments in the list's order does.
    if (!g.payments.empty() && Before(p, g.payments[g.first])) {
        g.method = row.At(c.method);
        // Again the index before the push: the payment itself is added further down.
        g.first = g.payments.size();
    }
    QString texts[5];
    PaymentTexts(row, texts);
    // Kept even if a draft is made, because PrintPayment() falls back on the texts when a draft
    // cannot be printed.
    for (const QString& text : texts) texts_.Keep(text);
    if (E().CanDraftLines()) {
        Draft(p.line, texts[0], 1.0);
        Draft(p.line, texts[1], 2.0, 12, 1);
        Draft(p.line, texts[2], 3.3, 12, 1);
        Draft(p.line, texts[3], 4.6, 12, 1);
        Draft(p.line, texts[4], 6.0);
    }
    // Stores a copy, so the draft must be complete by now.
    g.payments.push_back(p);
    AddPayment(g.figures, row);
    // Asked now and then: the room grows by a few hundred bytes a payment.
    if (RowCount() % 4096 == 1) KeepsTooMuch(Kept(), row.At(c.paid));
}

QString PaymentList::DaySpanStatement() const { return DaySpanOf(QStringLiteral("P_Check"), QStringLiteral("CheckDate")); }

QString PaymentList::OrderedStatement() const
{
    // Id comes first so that the rows of a type stand together; the other two columns match the
    // order of Before(). The arg() call applies to the literal alone, so a percent sign in
    // Statement() is left as it is.
    return Statement() + QStringLiteral(" order by Id,%1,%2").arg(QLatin1String(form_.orderColumn), QLatin1String(form_.tieColumn));
}

void PaymentList::PrintOrderedRow(const ReportRow& row)
{
    FindColumns(row);
    const Columns& c = *columns_;
    const Value& type = row.At(c.type);
    // An empty orderedType_ means no row has come yet, which differs from a type that is Null. The
    // trailer must print before the figures are reset for the new type.
    if (!orderedType_ || CompareStored(*orderedType_, type) != 0) {
        if (orderedType_) PrintTrailer(form_.subtotalLabel, orderedGroup_);
        orderedType_ = type;
        orderedGroup_ = Figures();
        E().pReportLF();
        Item(Heading(row.At(c.method)), 0.75, -1, false);
        E().pReportLF();
    }
    QString texts[5];
    PaymentTexts(row, texts);
    Item(texts[0], 1.0);
    Item(texts[1], 2.0, 12, true, 1);
    Item(texts[2], 3.3, 12, true, 1);
    Item(texts[3], 4.6, 12, true, 1);
    Item(texts[4], 6.0, -1, false);
    AddPayment(orderedGroup_, row);
}

void PaymentList::EndOrderedRows()
{
    // The last type has no successor to close it. Without rows only the total is printed.
    if (orderedType_) PrintTrailer(form_.subtotalLabel, orderedGroup_);
    PrintTrailer(QStringLiteral("    Total : "), report_);
}

void PaymentList::PrintPayment(const Payment& p)
{
    if (E().pPrintDraft(p.line)) return;
    // Next() moves this position on, so the five calls must stay separate statements in the stored
    // order.
    size_t at = p.texts;
    Item(texts_.Next(at), 1.0);
    Item(texts_.Next(at), 2.0, 12, true, 1);
    Item(texts_.Next(at), 3.3, 12, true, 1);
    Item(texts_.Next(at), 4.6, 12, true, 1);
    Item(texts_.Next(at), 6.0, -1, false);
}

void PaymentList::EndRows()
{
    // Sorting pointers leaves the groups and their payments where they are.
    std::vector<Group*> groups;
    groups.reserve(groups_.size());
    for (Group& g : groups_) groups.push_back(&g);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group* a, const Group* b) { return CompareStored(a->id, b->id) < 0; });
    for (const Group* g : groups) {
        const std::vector<Payment>& payments = g->payments;
        // Yields indexes, so the payments are not moved. Key and tie alone give the right order
        // only when no key is odd, which the second argument reports; Before() handles the mixed
        // case.
        const std::vector<uint32_t> order = ListOrder(
            payments.size(),
            std::none_of(payments.begin(), payments.end(), [](const Payment& p) { return p.key == kOddKey; }),
            [&](uint32_t i) { return std::tuple(payments[i].key, payments[i].tie); },
            [&](uint32_t a, uint32_t b) { return Before(payments[a], payments[b]); });
        E().pReportLF();
        Item(Heading(g->method), 0.75, -1, false);
        E().pReportLF();
        for (const uint32_t i : order) PrintPayment(payments[i]);
        PrintTrailer(form_.subtotalLabel, g->figures);
    }
    PrintTrailer(QStringLiteral("    Total : "), report_);
}

void PaymentList::PrintTrailer(const QString& label, const Figures& f) const
{
    E().pReportLF();
    Item(label, 1.0);
    Item(Money(f.amount), 2.0, 12, true, 1);
    Item(Money(f.tips), 3.3, 12, true, 1);
    // Adds the two sums rather than the printed row totals, some of which may be blank: 120.00 and
    // 15.00 give 135.00. The false ends the line, so the count starts a new one.
    Item(Money(f.amount + f.tips), 4.6, 12, false, 1);
    Item(form_.countLabel + QString::number(f.count), 1.0, -1, false);
}

} // namespace qv::reports
