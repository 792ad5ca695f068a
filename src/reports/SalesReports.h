#pragma once
// The sales and check reports: voided checks, items and payments, periodic sales, daily sales
// and surcharges, payments by pay type, takings per server, pay-outs per register. Each reads
// its list of the main database (db/main/25_reports.sql) through PagedReport's print cycle.
#include "reports/ReportRun.h"

namespace qv::reports {

// The text that names the venue of checks without a table.
inline constexpr long kNoTableVenueText = 53000;

// The report classes that live in their own files, each made by its function.
std::unique_ptr<reportlib::IReport> NewCashierReport();
std::unique_ptr<reportlib::IReport> NewCheckDiscount();
std::unique_ptr<reportlib::IReport> NewCreditCard();
std::unique_ptr<reportlib::IReport> NewItemDiscount();
std::unique_ptr<reportlib::IReport> NewPaymentHistory();
std::unique_ptr<reportlib::IReport> NewDailyCheck();
std::unique_ptr<reportlib::IReport> NewHourSalesBreakDown();
std::unique_ptr<reportlib::IReport> NewDetailItem();
std::unique_ptr<reportlib::IReport> NewDiscountVoid();
std::unique_ptr<reportlib::IReport> NewDailySales();

// A listing of voided rows, one line each, then "*** Total ***" with their number and amount.
class VoidListing : public PagedReport {
protected:
    enum class Kind { Text, DateTime, Money, AsStored, MethodOrCash };
    struct Column {
        const char* name;
        Kind kind;
        double left;
        double width; // -1: no limit
        int align;    // 1: right
    };
    struct Listing {
        QString query;
        QString headline;
        std::vector<Column> columns;
        const char* amountColumn = nullptr;
        QString unit; // "check(s)"
        double totalLeft = 0;
        double totalWidth = 0;
    };
    virtual Listing Describe() const = 0;

    PageSetup Setup() const override;
    QString Statement() const override;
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

// Sales per venue and meal period, with venue subtotals and a total.
class clsPeriodSalesBreakdown : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsPeriodSalesBreakDown"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Figures {
        Currency sales;
        int64_t checks = 0;
        int64_t guests = 0;
    };
    struct Run {
        GroupKey venue;
        Figures group;
        Figures report;
    };
    void PrintFigures(const QString& label, const Figures& f) const;
    Run run_;
};

// One line per day with a total line and a line of averages per day: the sales history and the
// surcharge history differ only in their list, amount column and positions.
class DailyHistory : public PagedReport {
protected:
    struct Places {
        QString query;
        const char* amountColumn = nullptr;
        const char* orderBy = nullptr;
        QString headline;
        int fontSize = 11;
        bool fontBeforeHeader = false;
        double weekday = 0, amount = 0, checks = 0, perCheck = 0, perCheckZero = 0, guests = 0, perGuest = 0;
        double checksPerDay = 0; // the average line's checks per day
        QString perDayFormat;    // checks and guests per day
    };
    virtual Places Describe() const = 0;

    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        run_ = Run();
        places_ = Describe();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Run {
        Currency amount;
        int64_t checks = 0;
        int64_t guests = 0;
    };
    Run run_;
    Places places_; // the layout, read once per pass
};

class clsSalesHistory : public DailyHistory {
protected:
    QString ClassName() const override { return QStringLiteral("clsSalesHistory"); }
    Places Describe() const override;

public:
    // Character column n of the page, in inches.
    static double TabPos(int n) { return n * 0.08 + 0.5; }
};

class clsSurCharge : public DailyHistory {
protected:
    QString ClassName() const override { return QStringLiteral("clsSurcharge"); }
    Places Describe() const override;
};

// The payments of the period by pay type, with subtotals and a total.
class clsCheckByPayType : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsCheckByPayType"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Figures {
        Currency amount;
        Currency tips;
        int64_t checks = 0;
    };
    struct Run {
        GroupKey payType;
        Figures group;
        Figures report;
    };
    void PrintTrailer(const QString& label, const Figures& f) const;
    Run run_;
};

// Takings per server and payment method, with a subtotal per server.
class clsServerPerformance : public PagedReport {
public:
    // Character column n of the page, in inches (to a tenth).
    static double TabPos(int n);

protected:
    QString ClassName() const override { return QStringLiteral("clsServerPerformance"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Run {
        GroupKey employee;
        Currency amount;
        Currency tips;
        int64_t checks = 0;
    };
    void PrintTrailer();
    Run run_;
};

// The pay-outs of the period per cash register.
class clsPayOut : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.075 + 0.75; }

protected:
    QString ClassName() const override { return QStringLiteral("clsPayOut"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { register_.Reset(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override {}

private:
    GroupKey register_;
};

} // namespace qv::reports
