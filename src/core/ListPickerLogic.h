#pragma once
// What the list pickers share below the screen: the rows of the caller's query, the line a
// code picker shows, the id a row hands back, and the current row of the touch grid.
#include "core/Db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace qv {

struct PickRow {
    Value id;          // first column of the query, as it came
    QStringList texts; // the shown columns, in order
};

class ListPickerLogic {
public:
    static constexpr int kCodeWidth = 10;

    // Find by name in a list of items: the first name, in the order shown, that holds `text`
    // (letter case counts, as the item lists have always found); -1 none.
    static int FindByName(const QStringList& names, const QString& text);

    // Rows of an open recordset: column 0 the id, then `textColumns` shown columns (missing
    // columns read empty). A recordset that is not open gives no rows.
    static std::vector<PickRow> ReadRows(const Recordset& rs, int textColumns);
    // A code padded with blanks to ten characters, then the description. A Null code counts as
    // empty; a code of exactly ten characters is followed directly by the description, a longer
    // one by a single blank so it does not run into it.
    static QString CodeLine(const Value& code, const Value& description);
    // The id a row hands back: a number as a 32-bit integer, a text holding a whole number as
    // that number, anything else (a food code, Null) 0. The row's id as text stays available
    // to callers whose first column is a code.
    static int32_t IdOf(const Value& id);
    static QString IdText(const Value& id) { return id.isNothing() ? QString() : id.toString(); }
};

// The current row of the touch grid with its up and down buttons. Filling leaves the last
// row current; up on the first row and down on the last leave it where it is.
class PickCursor {
public:
    void Reset(int rowCount)
    {
        count_ = rowCount;
        current_ = rowCount - 1;
    }
    int Current() const { return current_; }
    int Count() const { return count_; }
    bool HasRow() const { return current_ >= 0 && current_ < count_; }
    void Up()
    {
        if (current_ > 0) --current_;
    }
    void Down()
    {
        if (current_ < count_ - 1) ++current_;
    }
    void Set(int row)
    {
        if (row >= 0 && row < count_) current_ = row;
    }

private:
    int count_ = 0;
    int current_ = -1;
};

// Pages of a button panel that has more entries than buttons. Entries keep their order;
// every page but the last is full.
class PanelPager {
public:
    PanelPager(int entryCount = 0, int pageSize = 1);
    int PageSize() const { return pageSize_; }
    int EntryCount() const { return count_; }
    int PageCount() const;
    int Page() const { return page_; }
    bool HasPrevious() const { return page_ > 0; }
    bool HasNext() const { return page_ + 1 < PageCount(); }
    void Next()
    {
        if (HasNext()) ++page_;
    }
    void Previous()
    {
        if (HasPrevious()) --page_;
    }
    // Entry index of the first button on the current page, and how many buttons it shows.
    int First() const { return page_ * pageSize_; }
    int CountOnPage() const;
    // Entry shown on button `slot` of the current page; -1 when the button is unused.
    int EntryAt(int slot) const;

private:
    int count_;
    int pageSize_;
    int page_ = 0;
};

} // namespace qv
