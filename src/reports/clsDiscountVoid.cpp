// The discounts and voided items of each month: check discounts and item discounts with their
// numbers and the voided items' amount, one line per month, then a total line.
#include "reports/SalesReports.h"

#include <QDate>

namespace qv::reports {

namespace {

// Prints one line per month from rows the database has already summed, then a total line. PrintRow
// collects a row into its own Figures, prints it and adds it to run_, which EndRows prints at the
// end. Both go through PrintFigures, so the totals stand under the month columns. ClearRun resets
// run_, or a second pass would add to the totals of the first.
class clsDiscountVoid : public PagedReport {
public:
    // Character column n of the page, in inches.
    static double TabPos(int n) { return n * 0.08 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsVoidDiscount"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headFontSize = 10;
        p.bodyFontSize = 10;
        p.headMargin = 0.5;
        p.fontBeforeHeader = true;
        // The dashes start at character columns 10, 19, 33, 45, 59 and 72, the same numbers that
        // PrintRow and PrintFigures pass to TabPos. A width changed here has to be changed there
        // too.
        p.headline = QStringLiteral("Date      Weekday  Check Disc    # chk disc  Item disc     # item disc    Void Item\r\n"
                                    "--------  -------  ------------  ----------  ------------  -----------  ------------");
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select CheckYear,CheckMonth,Round(Sum(CheckDiscount),4) as CheckDiscount,"
                                         "Sum(CheckDiscountCount) as CheckDiscountCount,Round(Sum(ItemDiscount),4) as "
                                         "ItemDiscount,Sum(ItemDiscountCount) as ItemDiscountCount,"
                                         "Round(Sum(VoidItemAmount),4) as VoidItemAmount from qrptDiscountVoid"),
                          Criteria(), QStringLiteral("group by CheckYear,CheckMonth order by CheckYear,CheckMonth"));
    }
    void ClearRun() override { run_ = Figures(); }
    void PrintRow(const ReportRow& row) override
    {
        // The first day stands for the whole month: year 2024 and month 3 print as 1 March 2024
        // with its weekday, Friday.
        const QDate first(static_cast<int>(row["CheckYear"].toInt()), static_cast<int>(row["CheckMonth"].toInt()), 1);
        const Value day(QDateTime(first, QTime(0, 0)));
        Item(Date(day), 0.5);
        Item(WeekdayName(day, QLocale::ShortFormat), TabPos(10));
        // Starts from zero for each row, so the line shows this month alone while run_ keeps the
        // running sums.
        Figures f;
        AddMoney(f.checkDiscount, row["CheckDiscount"]);
        AddCount(f.checkDiscounts, row["CheckDiscountCount"]);
        AddMoney(f.itemDiscount, row["ItemDiscount"]);
        AddCount(f.itemDiscounts, row["ItemDiscountCount"]);
        AddMoney(f.voided, row["VoidItemAmount"]);
        PrintFigures(f);
        run_.checkDiscount += f.checkDiscount;
        run_.checkDiscounts += f.checkDiscounts;
        run_.itemDiscount += f.itemDiscount;
        run_.itemDiscounts += f.itemDiscounts;
        run_.voided += f.voided;
    }
    void EndRows() override
    {
        E().pReportLF();
        E().pReportLF();
        Item(QStringLiteral("      *** Total ***"), 0.5);
        PrintFigures(run_);
        E().pReportLF();
    }

private:
    // Serves for one month as well as for the whole pass; a new one is all zeros.
    struct Figures {
        Currency checkDiscount;
        int64_t checkDiscounts = 0;
        Currency itemDiscount;
        int64_t itemDiscounts = 0;
        Currency voided;
    };
    // Prints from column 19 on; the caller has already put the date or the total label to the
    // left.
    void PrintFigures(const Figures& f) const
    {
        Item(Money(f.checkDiscount), TabPos(19), 12, true, 1);
        Item(QString::number(f.checkDiscounts), TabPos(33), 6, true, 1);
        Item(Money(f.itemDiscount), TabPos(45), 12, true, 1);
        Item(QString::number(f.itemDiscounts), TabPos(59), 6, true, 1);
        Item(Money(f.voided), TabPos(72), 12, false, 1);
    }

    Figures run_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewDiscountVoid() { return std::make_unique<clsDiscountVoid>(); }

} // namespace qv::reports
