#pragma once
// The guests' display board (frmWaitingListBoard) without its window: a panel per enabled
// queue with the ticket whose turn it is and the ten after it, for a chosen meal period, and
// the board's layout worked out from the window's size alone.
#include "waitinglist/WaitingQueueLogic.h"

#include <QString>
#include <array>
#include <vector>

namespace qv::waitinglist {

constexpr int kBoardPanels = 3;
constexpr int kBoardNext = 10; // following tickets a panel can show

struct BoardQueue {
    long id = 0;
    QString title; // empty for a queue without a name
    int minCovers = 0, maxCovers = 0;
};

struct BoardMealPeriod {
    long id = 0;
    QString name;
};

struct BoardPanel {
    QString current;                        // the lowest open number of the band, or empty
    std::array<QString, kBoardNext> next{}; // the numbers after it, empty where there are none
};

class WaitingListBoardLogic {
public:
    // Reads the enabled queues (one untitled panel with table sharing) and the meal periods,
    // choosing the running one, else the first. False when no meal period is defined.
    bool Open();

    int QueueCount() const { return queueCount_; }
    const std::array<BoardQueue, kBoardPanels>& Queues() const { return queues_; }
    const std::vector<BoardMealPeriod>& MealPeriods() const { return periods_; }
    int SelectedPeriod() const { return selected_; } // index into MealPeriods(), -1 for none
    long MealPeriod() const;
    void SelectPeriod(int index);

    // The open, unassigned tickets of each panel's band in the meal period, within the running
    // meal period's business dates: one query per panel, eleven rows at most. Without a meal
    // period nothing is read. False when a read failed (its panel is left empty).
    bool Refresh();
    const std::array<BoardPanel, kBoardPanels>& Panels() const { return panels_; }

private:
    bool sharing_ = false;
    int queueCount_ = 0;
    std::array<BoardQueue, kBoardPanels> queues_{};
    std::vector<BoardMealPeriod> periods_;
    int selected_ = -1;
    std::array<BoardPanel, kBoardPanels> panels_{};
};

// ---- the layout, as a calculation on the window's client size (pixels) ----

struct BoardRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const BoardRect&) const = default;
};

struct BoardPanelLayout {
    BoardRect frame, title, current;
    std::array<BoardRect, kBoardNext> next{};
    std::array<bool, kBoardNext> nextShown{};
};

struct BoardLayout {
    bool valid = false; // false before the board is loaded: nothing is placed
    BoardRect frame;    // the panels' container, below the title line
    int restaurantNameX = 0;
    int productX = 0, productY = 0;
    int bigPoints = 0, smallPoints = 0; // the current ticket and the following ones
    std::array<BoardPanelLayout, kBoardPanels> panels{};
    std::array<bool, kBoardPanels> panelShown{};
};

// The big number's design size, and the ratio of the client height to it that the board
// keeps at every size (worked out once, when it opens).
constexpr double kBoardTicketDesignPoints = 80.25;
int BoardFontRatio(int clientHeightAtOpening);

// `restaurantNameWidth` and `productWidth` are the widths of those two labels.
BoardLayout LayoutBoard(int clientWidth, int clientHeight, int queueCount, int fontRatio, bool loaded,
                        int restaurantNameWidth = 0, int productWidth = 0);

} // namespace qv::waitinglist
