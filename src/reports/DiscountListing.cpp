// The discounts granted, one line each, with a subtotal per business day and a total: check
// discounts (clsCheckDiscount) and item discounts (clsItemDiscount) differ only in their list and
// the places of their columns.
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

// A derived class supplies only a Layout. The day break, both sums and the printing of the columns
// are done here, so the two listings cannot drift apart in their arithmetic.
class DiscountListing : public PagedReport {
protected:
    struct Column {
        // Points to a string literal: the layout is copied and kept for the pass, so the text must
        // live at least as long.
        const char* name;
        double left;
        double width; // -1: no limit
        bool money;
    };
    struct Layout {
        QString query;
        PageSetup page;
        std::vector<Column> columns; // the last one ends the line
        double labelLeft = 0;
        double amountLeft = 0;
    };
    virtual Layout Describe() const = 0;

    PageSetup Setup() const override { return Describe().page; }
    // A day's discounts together, in the order they were granted.
    QString Statement() const override
    {
        // The day must come first in the ordering: a subtotal is printed whenever ChkDate2
        // changes, so scattered rows of one day would get several subtotals.
        return JoinFilter(QStringLiteral("select * from ") + Describe().query, Criteria(),
                          QStringLiteral("order by ChkDate2,DiscountLineId"));
    }
    void ClearRun() override
    {
        // Clears the open day as well as the sums; otherwise the first row of a new pass could
        // print a subtotal for the old one.
        run_ = Run();
        layout_ = Describe();
    }
    void PrintRow(const ReportRow& row) override
    {
        // Read before Starts(), which may open the day. On the first row it is false, so no
        // subtotal precedes the listing.
        const bool inDay = run_.day.IsOpen();
        // Starts() stands first so that it runs for every row, even when inDay is false. With days
        // A, A, B the third row prints A's subtotal before its own line.
        if (run_.day.Starts(row["ChkDate2"]) && inDay) PrintSubtotal();
        const auto& columns = layout_.columns;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& c = columns[i];
            // Only the last column passes false to Item, which ends the line, so the order of the
            // columns in the layout matters.
            const bool last = i + 1 == columns.size();
            const Value v = row[c.name];
            Item(c.money ? Money(v) : AsStored(v), c.left, c.width, !last, c.money ? 1 : 0);
        }
        // Added after the break above, so a row that starts a day counts in the new day and not in
        // the subtotal just printed.
        AddMoney(run_.day_total, row["DiscountAmt"]);
        AddMoney(run_.total, row["DiscountAmt"]);
    }
    void EndRows() override
    {
        // No later row closes the last day, so its subtotal is printed here. Without rows no day
        // is open and only the total line appears.
        if (run_.day.IsOpen()) PrintSubtotal();
        Item(QStringLiteral("      *** Total ***"), layout_.labelLeft);
        Item(Money(run_.total), layout_.amountLeft, 12, false, 1);
        E().pReportLF();
    }

private:
    struct Run {
        GroupKey day;
        Currency day_total;
        Currency total;
    };
    void PrintSubtotal()
    {
        E().pReportLF();
        Item(QStringLiteral("*** Date Subtotal ***"), layout_.labelLeft);
        Item(Money(run_.day_total), layout_.amountLeft, 12, false, 1);
        E().pReportLF();
        // Only the day's sum starts again. Amounts of 5.00 and 3.00 on one day and 2.00 on the
        // next give subtotals of 8.00 and 2.00 and a total of 10.00.
        run_.day_total = Currency();
    }

    Run run_;
    Layout layout_; // read once per pass
};

class clsCheckDiscount : public DiscountListing {
protected:
    QString ClassName() const override { return QStringLiteral("clsCheckDiscount"); }
    Layout Describe() const override
    {
        Layout l;
        l.query = QStringLiteral("qrptCheckDiscount");
        l.page.headMargin = 1.0;
        l.page.headline = QStringLiteral("Check#   Date & Time         Discount Amt   Discount Type       By \r\n"
                                         "------   ------------------  ------------   --------------  ------------");
        l.columns = {{"CheckSerial", 1.0, -1, false},
                     {"CheckDate", 1.9, -1, false},
                     {"DiscountAmt", 3.7, 12, true},
                     // The 1.5 inches up to the employee hold 16 characters of the body font: a
                     // longer name ran over the employee's.
                     {"DiscountName", 5.0, 16, false},
                     {"EmployeeName", 6.5, 12, false}};
        l.labelLeft = 1.6;
        // The same place as the DiscountAmt column, so subtotals and total stand under the
        // amounts; move both together.
        l.amountLeft = 3.7;
        return l;
    }
};

class clsItemDiscount : public DiscountListing {
protected:
    QString ClassName() const override { return QStringLiteral("clsItemDiscount"); }
    Layout Describe() const override
    {
        Layout l;
        l.query = QStringLiteral("qrptItemDiscount");
        l.page.orientation = 2;
        l.page.headMargin = 0.5;
        // The last two literals join into one dashed line, as only the first ends with a line
        // break.
        l.page.headline = QStringLiteral(
            "Item name               Date & Time       Check#    Discount     Discount name        Employee    \r\n"
            "------------------  ------------------  --------  -----------  -------------------- "
            "------------------");
        // The limits of 18 for Item and 20 for DiscountName keep each within the 2.0 inches up to
        // its neighbour.
        l.columns = {{"Item", 0.5, 18, false},       {"CheckDate", 2.5, -1, false},    {"CheckSerial", 4.3, -1, false},
                     {"DiscountAmt", 5.0, 12, true}, {"DiscountName", 6.3, 20, false}, {"EmployeeName", 8.3, 18, false}};
        l.labelLeft = 3.0;
        l.amountLeft = 5.0;
        return l;
    }
};

} // namespace

std::unique_ptr<reportlib::IReport> NewCheckDiscount() { return std::make_unique<clsCheckDiscount>(); }
std::unique_ptr<reportlib::IReport> NewItemDiscount() { return std::make_unique<clsItemDiscount>(); }

} // namespace qv::reports
