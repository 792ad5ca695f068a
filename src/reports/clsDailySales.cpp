// The takings of each venue, a page per venue: its sales split, a table of payments and one of
// tips per pay type and cash register, a table of discounts per register, and its check
// statistics.
#include "reports/SalesReports.h"

#include <algorithm>
#include <optional>

namespace qv::reports {

namespace {

// Prints one page per venue from three queries. The main statement brings one row per venue for
// the sales line and the averages, while ClearRun has already read the payments and discounts of
// all venues into pays_ and discounts_. PrintRow picks its venue's cells out of those lists
// through PrintTable. The register list has to be complete before the first page is drawn, because
// PrintTable takes its column positions from it. PrintTable also relies on cells with the same key
// lying next to each other, which the order by clauses of the queries provide.
class clsDailySales : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsDailySales"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.orientation = 2;
        p.headMargin = 0.5;
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select VenueId,VenueName,Round(Sum(SumItemTotal),4) as ItemTotal,"
                                         "Round(Sum(SumDiscountTotal),4) as DiscountTotal,Round(Sum(SumSurchargeTotal),4) as "
                                         "SurchargeTotal,Round(Sum(SumExtraTotal),4) as ExtraTotal,Round(Sum(SumTotalPrice),4) "
                                         "as TotalPrice,Sum(SumNumberOfGuest) as NumberOfGuest,Sum(SumNumberOfCheck) as "
                                         "NumberOfCheck from qrptDailySales1"),
                          Criteria(), QStringLiteral("group by VenueId,VenueName order by VenueId"));
    }
    // The pass's tables of every venue, each read with one statement, and the register columns.
    void ClearRun() override
    {
        // Set before the payment query runs, because that query's row handler uses it for payments
        // without a method name.
        cash_ = Text(kCashText);
        venues_ = 0;
        pays_.clear();
        discounts_.clear();
        registers_.clear();
        // Read first, so that active registers take the leading columns in id order and have a
        // column even when nothing was taken on them.
        ForEachRow(QStringLiteral("select CashRegisterId,CashRegisterName from P_CashRegister where rec_status='A' "
                                  "order by CashRegisterId"),
                   {}, [this](const ReportRow& row) { AddRegister(row); });
        // Uses the same criteria as the main statement, so the tables cover the same selection as
        // the venue line. The order keeps a method's registers together within a venue, as
        // PrintTable needs.
        ForEachRow(JoinFilter(QStringLiteral("select VenueId,CashRegisterId,CashRegisterName,PaymentMethodId,PaymentMethod,"
                                             "Round(Sum(SumTips),4) as TotalTips,Round(Sum(SumAmount),4) as TotalAmt "
                                             "from qrptDailySales2"),
                              Criteria(),
                              QStringLiteral("group by VenueId,CashRegisterId,CashRegisterName,PaymentMethodId,PaymentMethod "
                                             "order by VenueId,PaymentMethodId,CashRegisterId")),
                   Criteria().values, [this](const ReportRow& row) {
                       AddRegister(row);
                       const Value method = row["PaymentMethod"];
                       // The method's id is the key and the name is only shown. The type stays
                       // empty because the payment tables do not print it.
                       pays_.push_back({row["VenueId"].toInt(), row["PaymentMethodId"].toString(),
                                        method.isNothing() ? cash_ : method.toString(), QString(), row["CashRegisterId"].toInt(),
                                        row["TotalAmt"], row["TotalTips"]});
                   });
        ForEachRow(JoinFilter(QStringLiteral("select VenueId,CashRegisterId,CashRegisterName,DiscountType,DiscountName,"
                                             "Round(Sum(SumTotalDiscount),4) as TotalDiscount from qrptDailySales3"),
                              Criteria(),
                              QStringLiteral("group by VenueId,CashRegisterId,CashRegisterName,DiscountType,DiscountName "
                                             "order by VenueId,DiscountType,DiscountName,CashRegisterId")),
                   Criteria().values, [this](const ReportRow& row) {
                       AddRegister(row);
                       const QString type = row["DiscountType"].toString(), name = row["DiscountName"].toString();
                       // The separator keeps different pairs apart: type "A" with name "BC" and
                       // type "AB" with name "C" would otherwise share a key and be added up on
                       // one line.
                       discounts_.push_back({row["VenueId"].toInt(), type + u'\x1f' + name, name, type,
                                             row["CashRegisterId"].toInt(), row["TotalDiscount"], Value::null()});
                   });
    }
    void PrintRow(const ReportRow& row) override
    {
        // The break comes before every venue except the first, so the report neither starts nor
        // ends with an empty page.
        if (venues_++ > 0) NextPageWithHeader();
        const int64_t venue = row["VenueId"].toInt();
        Item(QStringLiteral("Venue               F&B Total     Discount    Surcharge       Extra         Total "), 0.5, -1,
             false);
        Item(QStringLiteral("----------------- ------------ ------------ ------------ ------------- -----------"), 0.5, -1,
             false);
        Item(venue == 0 ? Text(kNoTableVenueText) : AsStored(row["VenueName"]), 0.75, 20);
        Item(Money(row["ItemTotal"]), 2.1, 12, true, 1);
        Item(Money(row["DiscountTotal"]), 3.3, 12, true, 1);
        Item(Money(row["SurchargeTotal"]), 4.5, 12, true, 1);
        Item(Money(row["ExtraTotal"]), 5.7, 12, true, 1);
        Item(Money(row["TotalPrice"]), 6.9, 12, false, 1);
        E().pReportLF();
        // The payment cells are printed twice, first their amounts and then their tips. The empty
        // label in the third call selects the discount layout.
        PrintTable(venue, pays_, false, QStringLiteral("Pay Type"), 2);
        PrintTable(venue, pays_, true, QStringLiteral("Tips Type"), 2);
        PrintTable(venue, discounts_, false, QString(), 4);
        Item(QStringLiteral("Check Total  No. of check No.of guests   Avg./Check  Avg./Guest "), 0.5, -1, false);
        Item(QStringLiteral("------------ ------------ ------------ ------------- -----------"), 0.5, -1, false);
        const Value total = row["TotalPrice"], checks = row["NumberOfCheck"], guests = row["NumberOfGuest"];
        // Both averages below divide this figure: 250 over 4 checks and 10 guests gives 62.5 per
        // check and 25 per guest.
        const double amount = total.toCurrency().toDouble();
        Item(Money(total), 0.5, 12, true, 1);
        Item(AsStored(checks), 1.7, 12, true, 1);
        Item(AsStored(guests), 2.9, 12, true, 1);
        // An average over no checks or no guests stays empty.
        Item(checks.toDouble() > 0 ? Money(amount / checks.toDouble()) : QString(), 4.1, 12, true, 1);
        Item(guests.toDouble() > 0 ? Money(amount / guests.toDouble()) : QString(), 5.3, 12, false, 1);
    }

private:
    // A cell of a table: the venue, the line's key and texts, the register and the amounts.
    struct Cell {
        int64_t venue;
        // Neighbouring cells of a venue with equal keys share one printed line, with one amount
        // per register.
        QString key;
        QString name;
        QString type; // the discount's
        // 0 stands for no register; such a cell counts in the totals only.
        int64_t registerId;
        Value amount;
        // Filled for payments; discount cells hold Null here.
        Value tips;
    };
    // A register's index in registers_ is its column number in all the tables.
    struct Register {
        int64_t id;
        QString name;
    };

    // The active registers first, then any other register the rows name, so that every amount
    // has its column and the tables add up to the venue line. An amount taken on no register
    // has the total column alone.
    void AddRegister(const ReportRow& row)
    {
        const int64_t id = row["CashRegisterId"].toInt();
        // Id 0 gets no column, and a known id is skipped, so the first name read for a register
        // stays. With active registers 1 and 2, a payment row on register 5 adds a third column.
        if (id != 0 && std::none_of(registers_.begin(), registers_.end(), [id](const Register& r) { return r.id == id; }))
            registers_.push_back({id, row["CashRegisterName"].toString()});
    }
    // The index serves both for the print position and for the column total. Nothing is returned
    // for id 0, which AddRegister does not store.
    std::optional<size_t> Column(int64_t registerId) const
    {
        for (size_t i = 0; i < registers_.size(); ++i)
            if (registers_[i].id == registerId) return i;
        return std::nullopt;
    }

    // The pay-type or tips table (discounts: `label` empty) of the venue, with its total line
    // followed by `feeds` line feeds.
    void PrintTable(int64_t venue, const std::vector<Cell>& cells, bool tips, const QString& label, int feeds)
    {
        const bool discounts = label.isEmpty();
        const double origin = discounts ? 2.75 : 1.7;
        // Columns are 1.1 apart, and the total takes the place after the last register. With three
        // registers the payment columns start at 1.7, 2.8 and 3.9 and the total at 5.0; discounts
        // start further right to leave room for the type.
        const auto at = [origin](size_t i) { return origin + 1.1 * static_cast<double>(i); };
        const double totalAt = at(registers_.size());
        if (discounts) {
            Item(QStringLiteral("Discount name"), 0.5, 13);
            Item(QStringLiteral("Type "), 1.75, 10);
        } else {
            Item(label, 0.5, 12);
        }
        for (size_t i = 0; i < registers_.size(); ++i) Item(registers_[i].name, at(i), 10);
        Item(QStringLiteral("   Total"), totalAt, 10);
        E().pReportLF();
        if (discounts) {
            Item(QStringLiteral("-------------"), 0.5);
            Item(QStringLiteral("----------"), 1.76);
        } else {
            Item(QStringLiteral("------------"), 0.5);
        }
        // Runs one step past the registers to draw the dashes of the total column too.
        for (size_t i = 0; i <= registers_.size(); ++i) Item(QStringLiteral("----------"), at(i), 10);
        E().pReportLF();

        std::vector<Currency> columns(registers_.size());
        Currency tableTotal, lineTotal;
        // Points into `cells`, which does not change while the table prints. Null means that no
        // line has been started yet.
        const QString* key = nullptr;
        // Finishes the open line with its total and clears lineTotal for the next key.
        const auto endLine = [&] {
            Item(Money(lineTotal), totalAt, 10, true, 1);
            E().pReportLF();
            lineTotal = Currency();
        };
        for (const Cell& c : cells) {
            // The list holds the cells of all venues, so those of other pages are passed over.
            if (c.venue != venue) continue;
            // A new key closes the line before it. Card payments of 100 on register 1 and 50 on
            // register 2 print as 100, 50 and 150; cash of 30 on register 1 then starts its own
            // line, and the total line reads 130, 50 and 180.
            if (!key || *key != c.key) {
                if (key) endLine();
                key = &c.key;
                Item(c.name, 0.5, discounts ? 13 : 10);
                if (discounts) Item(c.type, 1.76, 10);
            }
            const Value& amount = tips ? c.tips : c.amount;
            // Without a column the amount is not printed by itself, but it still enters the line
            // and table totals below.
            if (const std::optional<size_t> i = Column(c.registerId)) {
                Item(Money(amount), at(*i), 10, true, 1);
                AddMoney(columns[*i], amount);
            }
            AddMoney(lineTotal, amount);
            AddMoney(tableTotal, amount);
        }
        // The last line has no following key to close it. A venue without cells has no open line
        // and gets just the headings and the total line.
        if (key) endLine();
        E().pReportLF();
        Item(QStringLiteral("** Total **"), 0.5);
        // Every column with a total, refunds included; an empty column stays blank.
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] != Currency()) Item(Money(columns[i]), at(i), 10, true, 1);
        Item(Money(tableTotal), totalAt, 10, true, 1);
        for (int n = 0; n < feeds; ++n) E().pReportLF();
    }

    QString cash_;
    // Venues printed so far in this pass; it decides whether a page break is due.
    int64_t venues_ = 0;
    // Shared by all venues, so the columns are the same on every page.
    std::vector<Register> registers_;
    std::vector<Cell> pays_;
    std::vector<Cell> discounts_;
};

} // namespace

// The class is local to this source, so callers obtain the report through this function.
std::unique_ptr<reportlib::IReport> NewDailySales() { return std::make_unique<clsDailySales>(); }

} // namespace qv::reports
