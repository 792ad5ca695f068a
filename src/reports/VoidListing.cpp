// The three void listings: checks, items and payments.
#include "reports/SalesReports.h"

#include "core/LeftChars.h"
#include "core/VbFunctions.h"

namespace qv::reports {

namespace {

// A listing of voided rows, one line each, then "*** Total ***" with their number and amount.
class VoidListing : public PagedReport {
protected:
    // Text and AsStored fetch their text the same way; they part in PrintRow, where only an
    // AsStored column that is right-aligned and has a width is cut before printing.
    enum class Kind { Text, DateTime, Money, AsStored, MethodOrCash };
    struct Column {
        // Held as a bare pointer and looked up in each printed row, so it needs storage that
        // outlives the pass; the layouts below use string literals.
        const char* name;
        Kind kind;
        double left;
        double width; // -1: no limit
        int align;    // 1: right
    };
    struct Listing {
        QString query;
        // In print order: PrintRow keeps the line open after each column but the last, so the last
        // entry is what ends a row's line.
        QString headline;
        std::vector<Column> columns;
        // PrintRow reads this column for every row without testing the pointer, so each Describe
        // has to set it.
        const char* amountColumn = nullptr;
        QString unit; // "check(s)"
        double totalLeft = 0;
        double totalWidth = 0;
    };
    // Setup, Statement and ClearRun each call this anew, so it must give the same layout every
    // time, or the headline, the query and the printed columns would no longer match.
    virtual Listing Describe() const = 0;

    PageSetup Setup() const override;
    QString Statement() const override;
    // Has to come before the first row of a pass: it drops the sum of an earlier pass and fills
    // the layout that PrintRow and EndRows read.
    void ClearRun() override
    {
        total_ = Currency();
        listing_ = Describe();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    Currency total_;
    Listing listing_; // the layout, read once per pass
};

class clsVoidCheck : public VoidListing {
protected:
    QString ClassName() const override { return QStringLiteral("clsVoidCheck"); }
    Listing Describe() const override;
};

class clsVoidItem : public VoidListing {
protected:
    QString ClassName() const override { return QStringLiteral("clsVoidItem"); }
    Listing Describe() const override;
};

class clsVoidPayment : public VoidListing {
protected:
    QString ClassName() const override { return QStringLiteral("clsVoidPayment"); }
    Listing Describe() const override;
};

} // namespace

namespace {
// The leading blank is part of the pattern and parts the time from the text before it.
const QString kTime = QStringLiteral(" hh:mmam/pm");
}

// Asks Describe rather than listing_, so the headline does not depend on ClearRun having run.
PagedReport::PageSetup VoidListing::Setup() const { return PageSetup::Of(2, 11, 0.5, Describe().headline); }

// No order by is added, so the rows print in the order the query gives them.
QString VoidListing::Statement() const { return JoinFilter(QStringLiteral("select * from ") + Describe().query, Criteria()); }

void VoidListing::PrintRow(const ReportRow& row)
{
    const Listing& l = listing_;
    for (size_t i = 0; i < l.columns.size(); ++i) {
        const Column& c = l.columns[i];
        const Value v = row[c.name];
        QString text;
        switch (c.kind) {
        case Kind::Text: text = AsStored(v); break;
        case Kind::AsStored:
            // Example: a Quantity stored as 0.3333 in its width of 4 prints as 0.33; the digits
            // are dropped, not rounded.
            text = AsStored(v);
            // A number wider than its right-aligned column (a third of a dish split over three
            // checks) would run over the column before it: it is cut on the right like a text.
            if (c.align == 1 && c.width > 0) text = LeftChars(text, static_cast<qsizetype>(c.width));
            break;
        case Kind::DateTime: text = DateTime(v, kTime); break;
        case Kind::Money: text = Money(v); break;
        case Kind::MethodOrCash: text = reportlib::RptNVL(v, QStringLiteral("Cash")).toString(); break;
        }
        Item(text, c.left, c.width, i + 1 < l.columns.size(), c.align);
    }
    // Sums the row's own value rather than the printed text, so the layout of the amount column
    // cannot change the total.
    AddMoney(total_, row[l.amountColumn]);
}

// Has no special case for an empty list: the total is then the zero that ClearRun left, printed
// beside the row count.
void VoidListing::EndRows()
{
    const Listing& l = listing_;
    E().pReportLF();
    E().pReportLF();
    Item(QStringLiteral("*** Total ***"), 0.5);
    // Right-aligned in four characters ahead of the unit, so that counts of different length end
    // at the same place.
    Item(QString::number(RowCount()), 2.0, 4, true, 1);
    Item(l.unit, 2.5);
    Item(Money(total_), l.totalLeft, l.totalWidth, false, 1);
    E().pReportLF();
}

// The values follow the order of Listing's fields. The headline's titles and dashes are plain
// text, not derived from the columns, so a column that moves needs both changed.
VoidListing::Listing clsVoidCheck::Describe() const
{
    return {QStringLiteral("qrptVoidCheck"),
            QStringLiteral("Check#    Date               Void Date        Check Amount   Void By        Void Reason \r\n"
                           "--------  ---------------  -----------------  ------------  ---------------  --------------------"),
            {{"CheckSerial", Kind::AsStored, 0.5, -1, 0},
             // When the check was opened; the range filters its business day (CheckDate).
             {"CheckTime", Kind::DateTime, 1.4, -1, 0},
             {"VoidDate", Kind::DateTime, 3.0, -1, 0},
             {"TotalPrice", Kind::Money, 4.7, 12, 1},
             {"EmployeeName", Kind::Text, 6.0, 15, 0},
             {"VoidReason", Kind::Text, 7.6, 30, 0}},
            "TotalPrice",
            QStringLiteral("check(s)"),
            4.7,
            12};
}

// The total starts at 5.2 with 12 characters, where the amount column starts at 5.5 with 9: a sum
// gets more room than a single item's amount.
VoidListing::Listing clsVoidItem::Describe() const
{
    return {QStringLiteral("qrptVoidItem"),
            QStringLiteral("Check#   Void Date        Code  Item             Qty  Amount    Void By      Void Reason \r\n"
                           "-------- ---------------- ----- --------------- ----- --------- ------------ --------------------"),
            {{"CheckSerial", Kind::AsStored, 0.5, -1, 0},
             {"VoidDate", Kind::DateTime, 1.3, -1, 0},
             {"FoodCode", Kind::AsStored, 3.0, 6, 0},
             {"ItemName", Kind::Text, 3.4, 15, 0},
             {"Quantity", Kind::AsStored, 4.9, 4, 1},
             {"TotalPrice", Kind::Money, 5.5, 9, 1},
             {"EmployeeName", Kind::Text, 6.4, 12, 0},
             {"VoidReason", Kind::Text, 7.6, 30, 0}},
            "TotalPrice",
            QStringLiteral("Item(s)"),
            5.2,
            12};
}

// Here the amount comes from Amount, not TotalPrice, and is named twice: once as a printed column,
// once as the column to sum.
VoidListing::Listing clsVoidPayment::Describe() const
{
    return {QStringLiteral("qrptVoidPayment"),
            QStringLiteral(
                "Check#     Void Date       Payment Method       Amount    Void By          Void Reason         Verified by\r\n"
                "--------  ---------------  ---------------  ------------  -------------  --------------------  -------------"),
            {{"CheckSerial", Kind::AsStored, 0.5, -1, 0},
             {"VoidDate", Kind::DateTime, 1.4, -1, 0},
             {"PaymentMethod", Kind::MethodOrCash, 3.0, 15, 0},
             {"Amount", Kind::Money, 4.5, 12, 1},
             {"VoidBy", Kind::Text, 5.8, 12, 0},
             {"VoidReason", Kind::Text, 7.3, 20, 0},
             {"VerifiedBy", Kind::Text, 9.5, 12, 0}},
            "Amount",
            QStringLiteral("payment(s)"),
            4.5,
            12};
}

// The report classes are local to this source, so other sources can create them only through these
// three functions. Each call makes a new object that the caller owns, with its own total and
// layout.
std::unique_ptr<reportlib::IReport> NewVoidCheck() { return std::make_unique<clsVoidCheck>(); }
std::unique_ptr<reportlib::IReport> NewVoidItem() { return std::make_unique<clsVoidItem>(); }
std::unique_ptr<reportlib::IReport> NewVoidPayment() { return std::make_unique<clsVoidPayment>(); }

} // namespace qv::reports
