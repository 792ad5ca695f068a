#pragma once
// A list of payments by pay type (the payments by pay type, the card slips): a heading per pay
// type, a line per payment with its amount, tips, their sum and the time of payment, a subtotal
// and a count per pay type, then the list's.
//
// The list is ordered by pay type, then by a column of the class's and a whole number. The
// database would sort a year of payments before giving the first of them, and the report would
// lay out every line only after that. Instead the payments are read as the date's index gives
// them, each line laid out while the rows are still read, and the few pay types and their
// payments are ordered once all are read, as the order by would list them. A range longer than
// the list may keep (PagedReport::KeptBudget) is read again in that order from the database and
// printed as it comes.
#include "reports/ReportRun.h"
#include "reports/SummedRows.h"

#include <optional>
#include <vector>

namespace qv::reports {

class PaymentList : public PagedReport {
protected:
    // What sets one list apart. The statement gives the columns Id (the pay type), PaymentMethod,
    // CheckSerial, PaymentAmount, Tips, PayDate and the two that order a pay type's payments.
    struct Form {
        const char* orderColumn; // a date-time in the stored form, or a text (as a NOCASE column)
        bool orderByText;
        const char* tieColumn;   // a whole number
        // A payment's total is blank when its amount or its tips is Null; otherwise Null adds 0.
        bool blankTotalOfNull;
        QString subtotalLabel, countLabel;
    };
    virtual Form ListForm() const = 0;
    // The pay type's heading, from its name as its first payment in the list's order gives it.
    virtual QString Heading(const Value& method) const = 0;

    void ClearRun() override;
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;
    // The lists' criteria choose the checks' business days.
    QString DaySpanStatement() const override;
    QString OrderedStatement() const override;
    void PrintOrderedRow(const ReportRow& row) override;
    void EndOrderedRows() override;

private:
    struct Figures {
        Currency amount;
        Currency tips;
        int64_t count = 0;
    };
    // The positions of the list's columns, found on the first row of a pass.
    struct Columns {
        int type, method, serial, amount, tips, paid, order, tie;
    };
    // A payment of a pay type: where it comes in the list, its line laid out as it was read, and
    // the line's texts for a line that must be printed value by value (the printer's pass).
    struct Payment {
        uint64_t key;  // the ordering column's key; kOddKey: oddValues_[odd]
        int64_t tie;
        size_t texts;  // where its texts begin in texts_
        uint32_t odd;
        reportlib::clsMultiPgPreview::DraftLine line;
    };
    // One pay type's payments in the order read, and its figures.
    struct Group {
        Value id;
        Value method;      // the pay type's name as the first payment in the list's order gives it
        size_t first = 0; // that payment
        std::vector<Payment> payments;
        Figures figures;
    };

    // The positions of the columns, on the first row of a read.
    void FindColumns(const ReportRow& row);
    // The payment's texts: check serial, amount, tips, their sum and the time of payment.
    void PaymentTexts(const ReportRow& row, QString (&texts)[5]) const;
    void AddPayment(Figures& group, const ReportRow& row);
    // The memory the payments kept so far take.
    KeptMemory Kept() const;
    Value OrderValue(const Payment& p) const;
    // The list's order of two payments of one pay type.
    bool Before(const Payment& a, const Payment& b) const;
    Group& GroupOf(const Value& id, const Value& method);
    void PrintPayment(const Payment& p);
    void PrintTrailer(const QString& label, const Figures& f) const;

    Form form_;
    Figures report_;
    std::optional<Columns> columns_;
    std::vector<Group> groups_; // a busy year has a handful
    size_t lastGroup_ = 0;      // the group of the row before
    KeptTexts texts_;           // the texts of every payment's line
    // The ordering column's values that have no key (Null, another form), as read.
    std::vector<Value> oddValues_;
    // Read in the list's order: the pay type being printed and its figures.
    std::optional<Value> orderedType_;
    Figures orderedGroup_;
};

} // namespace qv::reports
