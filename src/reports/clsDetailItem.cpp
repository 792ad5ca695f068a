// Every sale of each item: a heading per item, one line per sale with its check, time, quantity,
// amount and employee, an item total and a grand total. Quantities add exactly and are rounded
// only in print.
#include "reports/SalesReports.h"
#include "reports/SummedRows.h"

namespace qv::reports {

namespace {

class clsDetailItem : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsDetailItem"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headMargin = 1.0;
        p.headline = QStringLiteral("Check#  Date & Time          Quantity      Sales        Employee \r\n"
                                    "------  -------------------  --------  -----------  ---------------");
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select * from qrptDetailItem"), Criteria(),
                          QStringLiteral("order by ItemId,ItemName,CheckSerial,CheckDate,LineId"));
    }
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override
    {
        const bool inItem = run_.item.IsOpen();
        if (run_.item.Starts(row["ItemId"])) {
            if (inItem) PrintItemTotal();
            Item(AsStored(row["FoodCode"]), 0.5);
            Item(AsStored(row["ItemName"]), 1.0, -1, false);
        }
        const Value quantity = row["Quantity"], price = row["Price"];
        Item(AsStored(row["CheckSerial"]), 1.0);
        Item(AsStored(row["CheckDate"]), 1.8);
        Item(run_.quantities.Of(quantity), 4.0, 5, true, 1);
        Item(Money(price), 4.5, 12, true, 1);
        Item(AsStored(row["EmployeeName"]), 5.8, 12, false);
        for (Figures* f : {&run_.group, &run_.report}) {
            AddMoney(f->quantity, quantity);
            AddMoney(f->sales, price);
        }
    }
    void EndRows() override
    {
        if (run_.item.IsOpen()) PrintItemTotal();
        Item(QStringLiteral("      *** Total ***"), 1.6);
        Item(run_.report.quantity.toString(), 3.7, 12, true, 1);
        Item(Money(run_.report.sales), 5.0, 12, false, 1);
        E().pReportLF();
    }

private:
    struct Figures {
        Currency quantity; // exact to the fourth decimal, as quantities are kept
        Currency sales;
    };
    struct Run {
        StoredTexts quantities; // a year of lines repeats a few quantities
        GroupKey item;
        Figures group;
        Figures report;
    };
    void PrintItemTotal()
    {
        E().pReportLF();
        Item(QStringLiteral("*** Item Total ***"), 1.6);
        Item(run_.group.quantity.toString(), 4.0, 5, true, 1);
        Item(Money(run_.group.sales), 4.5, 12, false, 1);
        E().pReportLF();
        run_.group = Figures();
    }

    Run run_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewDetailItem() { return std::make_unique<clsDetailItem>(); }

} // namespace qv::reports
