// The list grid helper and the pictures every screen shares, on the offscreen platform.
#include "core/ui/HeaderSort.h"
#include "core/ui/ListGrid.h"
#include "core/ui/Pictures.h"
#include "core/ui/TouchUi.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ListGrid, FormatStringGivesTitlesColumnsAndHiddenKeys)
{
    QWidget owner;
    QTableWidget* grid = qvui::NewListGrid(QStringLiteral("fxgList"), &owner);
    // Bars separate the columns, so the empty part between two bars still counts and makes five. A
    // leading <, > or ^ is taken off the title; > sets the column's cells to the right.
    qvui::SetFormatString(grid, QStringLiteral("ID|<Name|>Amount||^Y/N"));
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Name");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Amount");
    EXPECT_TRUE(grid->isColumnHidden(3)); // no title
    qvui::SetColWidth(grid, 0, 0);        // the key
    EXPECT_TRUE(grid->isColumnHidden(0));
    // A width above zero brings back a column that was hidden for want of a title.
    qvui::SetColWidth(grid, 3, 1500);
    EXPECT_FALSE(grid->isColumnHidden(3));
    qvui::SetColWidth(grid, 1, -1); // keeps what its title gave it
    EXPECT_FALSE(grid->isColumnHidden(1));

    // The first row has three cells for five columns; the cells it lacks read as empty text, as
    // does a row beyond the end.
    qvui::SetRows(grid, {{"7", "Tea", "2.5"}, {"9", "Cake", "3", "x", "Y"}});
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(qvui::CellText(grid, 0, 3), "");
    EXPECT_EQ(qvui::CellText(grid, 1, 4), "Y");
    EXPECT_EQ(qvui::CellText(grid, 5, 0), "");
    EXPECT_TRUE(grid->item(0, 2)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(grid->currentRow(), 0);
    // Column 0 was hidden before the fill, so the current cell lands in column 1.
    EXPECT_EQ(grid->currentColumn(), 1); // the first column shown
}

TEST(HeaderSort, AmountsSortAsNumbersAndTheKeptRowStaysCurrent)
{
    QWidget owner;
    QTableWidget* grid = qvui::NewListGrid(QStringLiteral("flex"), &owner);
    qvui::SetFormatString(grid, QStringLiteral("ID|<Name|>Amount"));
    // Compared as text, "1,250.00" would come before "300" and "99.50". The expected order needs
    // the comma dropped and the values compared as numbers.
    qvui::SetRows(grid, {{"1", "tea", "1,250.00"}, {"2", "Cake", "99.50"}, {"3", "bun", "300"}});
    qvui::SelectGridRow(grid, 1); // Cake
    // Carries the last sorted column and direction from one call to the next, so the same state
    // must be passed each time for a second sort to reverse the first.
    qvui::HeaderSortState state;
    const auto column = [grid](int c) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << qvui::CellText(grid, r, c);
        return out;
    };
    qvui::SortByHeaderKeepingRow(grid, 2, state);
    EXPECT_EQ(column(0), QStringList({"2", "3", "1"})); // 99.50 < 300 < 1,250.00
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Amountv");
    // Cake, ID 2, was in row 1. It moves to row 0 when ascending and to row 2 when descending, and
    // the current row goes with it.
    EXPECT_EQ(grid->currentRow(), 0);
    qvui::SortByHeaderKeepingRow(grid, 2, state); // again: descending
    EXPECT_EQ(column(0), QStringList({"1", "3", "2"}));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Amount^");
    EXPECT_EQ(grid->currentRow(), 2);
    // Texts without regard to case; the plain sort leaves no row current.
    qvui::SortByHeader(grid, 1, state);
    // With regard to case, "Cake" would come first, because capitals sort before small letters.
    EXPECT_EQ(column(1), QStringList({"bun", "Cake", "tea"}));
    // Sorting by another column takes the direction mark off the earlier title.
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Amount");
    EXPECT_EQ(grid->currentRow(), -1);
}

TEST(ListGrid, StepsStopAtTheEnds)
{
    QWidget owner;
    QTableWidget* grid = qvui::NewListGrid(QStringLiteral("fxgList"), &owner);
    qvui::SetFormatString(grid, QStringLiteral("A"));
    EXPECT_FALSE(qvui::StepGridRow(grid, false)); // empty
    qvui::SetRows(grid, {{"1"}, {"2"}, {"3"}});
    // Filling made row 0 current, and true steps back, so there is nowhere to go. The two forward
    // steps reach row 2, and a third is refused without moving.
    EXPECT_FALSE(qvui::StepGridRow(grid, true));
    EXPECT_TRUE(qvui::StepGridRow(grid, false));
    EXPECT_TRUE(qvui::StepGridRow(grid, false));
    EXPECT_FALSE(qvui::StepGridRow(grid, false));
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    qvui::SetRows(grid, {});
    EXPECT_EQ(grid->rowCount(), 0);
}

// The rule's widths: each column its widest text, the last column shown the rest of the room.
TEST(ListGrid, TheLastColumnShownTakesTheRestAndNoneIsCut)
{
    struct Case {
        const char* what;
        // The width each column needs, with -1 for a hidden one, which stays -1 in the result and
        // takes no room.
        std::vector<int> needs;
        int room;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"room to spare goes to the last", {50, 80, 40}, 300, {50, 80, 170}},
        {"too little room cuts nothing", {50, 80, 40}, 100, {50, 80, 40}},
        {"exactly the room", {50, 80, 40}, 170, {50, 80, 40}},
        {"a hidden last column: the last shown stretches", {50, 80, -1}, 200, {50, 150, -1}},
        {"hidden columns between", {-1, 60, -1, 30}, 200, {-1, 60, -1, 140}},
        {"one column", {40}, 90, {90}},
        {"none shown", {-1, -1}, 90, {-1, -1}},
        {"no columns", {}, 90, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the first case the last column gets 300 - 50 - 80 = 170. With a room of 100 the needs
        // add up to 170, so the last column keeps its own 40 and the total runs past the room.
        EXPECT_EQ(qvui::FittedWidths(c.needs, c.room), c.widths);
    }
}

// A heading wider than its design is shown whole, a design wider than every text gives way, and
// after a resize the last column again reaches the grid's right edge.
TEST(ListGrid, HeadingsAreReadableAndTheLastColumnFollowsTheWidth)
{
    QWidget owner;
    owner.resize(1000, 400);
    owner.show();
    QTableWidget* grid = qvui::NewListGrid(QStringLiteral("fxgList"), &owner);
    grid->resize(900, 300);
    grid->show();
    qvui::SetFormatString(grid, QStringLiteral("ID|Name|Accept online bookings|Note"));
    qvui::SetRows(grid, {{"1", "Mains", "Y", "a"}, {"2", "Desserts", "N", "b"}});
    qvui::SetColWidth(grid, 0, 0);
    qvui::SetColWidth(grid, 1, 6000); // a design far wider than "Desserts"
    qvui::SetColWidth(grid, 2, 300);  // narrower than its heading
    // Lets pending events run before the widths are read.
    QApplication::processEvents();
    QHeaderView* header = grid->horizontalHeader();
    EXPECT_GE(grid->columnWidth(2), header->sectionSizeHint(2));
    EXPECT_LT(grid->columnWidth(1), qvui::Px(6000));
    // QTableView makes sizeHintForColumn protected while its base class has it public, so the call
    // goes through the base type.
    EXPECT_GE(grid->columnWidth(1), static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(1));
    const auto shownWidth = [grid] {
        int sum = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) sum += grid->columnWidth(c);
        return sum;
    };
    // The scroll bar's width is set aside whether or not the bar is showing, so the columns fill
    // what remains.
    const int room = grid->contentsRect().width() - grid->verticalScrollBar()->sizeHint().width();
    EXPECT_EQ(shownWidth(), room);
    grid->resize(600, 300);
    // No events are processed after the resize, so the last column must have been refitted by the
    // time resize() returns.
    EXPECT_EQ(shownWidth(), grid->contentsRect().width() - grid->verticalScrollBar()->sizeHint().width());
    // Longer texts widen their column at the next fill.
    qvui::SetRows(grid, {{"1", "A name far longer than any design gave it", "Y", "a"}});
    QApplication::processEvents();
    EXPECT_GE(grid->columnWidth(1), static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(1));
}

TEST(Pictures, EveryFlagAndTableMarkHasItsPicture)
{
    const char* names[] = {"FLAGRED",  "FLAGGREEN",  "FLAGBLUE",  "FLAGCYAN", "FLAGDGREEN", "FLAGGREY",
                           "FLAGPINK", "FLAGYELLOW", "FLAGWHITE", "SMOKE",    "MEMBERONLY", "SPECIALDATE"};
    // Collects the colour of each flag to show that no two flags share one; the other pictures are
    // left out.
    QList<QRgb> cloths;
    for (const char* n : names) {
        SCOPED_TRACE(n);
        const QString name = QString::fromLatin1(n);
        EXPECT_TRUE(qvui::HasPicture(name));
        const QPixmap pm = qvui::Picture(name, 32);
        ASSERT_FALSE(pm.isNull());
        EXPECT_EQ(pm.size(), QSize(32, 32));
        // Drawn once: the same picture every time, whatever the case of the name.
        EXPECT_EQ(qvui::Picture(name.toLower(), 32).cacheKey(), pm.cacheKey());
        if (name.startsWith(QStringLiteral("FLAG"))) {
            const QRgb c = qvui::FlagColour(name).rgb();
            EXPECT_FALSE(cloths.contains(c));
            cloths << c;
        }
    }
    EXPECT_GT(qvui::Picture(QStringLiteral("FLAGRED"), 16).toImage().pixelColor(10, 5).red(), 150);
    // An unknown name gives a null picture, a name that is no flag gives an invalid colour, and an
    // empty name gives a null icon.
    EXPECT_TRUE(qvui::Picture(QStringLiteral("FLAGPURPLE")).isNull());
    EXPECT_FALSE(qvui::FlagColour(QStringLiteral("SMOKE")).isValid());
    EXPECT_TRUE(qvui::PictureIcon(QString()).isNull());
}

} // namespace
