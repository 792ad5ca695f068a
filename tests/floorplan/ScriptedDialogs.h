/*
 * Installs handlers in the global hook tables that store each request in a vector and answer from
 * a queue. A test fills the queues, often with the makers at the end of the struct, calls Install,
 * drives the screen and then looks at the vectors. Next hands out prepared results in order, Moved
 * turns queued flags into a done or cancelled result, and Done answers the dialogs that need no
 * script. The handlers keep a pointer to the struct, so it must live as long as they can be
 * called.
 */
#pragma once
// The dialogs of other subsystems that the table screen opens, scripted: each records what it
// was asked and gives the next scripted answer (cancelled when none is left). The covers
// question of the check rules goes to the scripted user. Installed for one test.
#include "floorplan/FloorPlanHooks.h"
#include "rules/RulesHooks.h"
#include "support/TestSupport.h"

#include <deque>
#include <functional>
#include <vector>

namespace floorplantest {

struct ScriptedDialogs {
    // Requests stand in the order the dialogs were opened, so the size tells how often a dialog
    // came up and the last element what it was asked last.
    std::vector<qv::floorplan::OrderItemsRequest> orderItems;
    std::vector<qv::floorplan::OrderProcOptionRequest> options;
    std::vector<long> bills;
    std::vector<qv::floorplan::RequestCheckRequest> requestChecks;
    std::vector<long> manageOrders;
    std::vector<qv::floorplan::TableDialogRequest> changeTables, tableInfos, listTables, panels, changeResvTables;
    std::vector<qv::floorplan::SelectFlagRequest> flags;
    std::vector<qv::floorplan::SelectResvRecordRequest> resvRecords;
    std::vector<qv::floorplan::BlockTimeCriteriaRequest> blockTimes;
    std::vector<qv::floorplan::WaitingListRequest> waitingLists;

    // Each opening takes one answer from the front. Answers that are never asked for stay in the
    // queue, so a test can check that it is empty.
    std::deque<qv::floorplan::SelectFlagResult> flagAnswers;
    std::deque<qv::floorplan::TablePickResult> listAnswers, panelAnswers;
    std::deque<qv::floorplan::SelectResvRecordResult> resvAnswers;
    std::deque<qv::floorplan::BlockTimeCriteriaResult> blockAnswers;
    std::deque<bool> changeTableDone, changeResvDone; // true: the dialog moved something

    // Runs inside the order screen, the table options and the choice of a party (another
    // workstation's work, a block).
    std::function<void()> duringOrderItems, duringResvRecord;
    std::function<void(const qv::floorplan::OrderProcOptionRequest&)> duringOptions;

    // A default DialogResult counts as cancelled, so the flag has to be cleared to report a
    // finished dialog.
    static qv::floorplan::DialogResult Done()
    {
        qv::floorplan::DialogResult r;
        r.cancelled = false;
        return r;
    }
    // An empty queue gives a default result, which counts as cancelled. The answer is copied
    // before pop_front, since that call destroys the element front() refers to.
    template <class T>
    static T Next(std::deque<T>& answers)
    {
        if (answers.empty()) return T();
        T a = answers.front();
        answers.pop_front();
        return a;
    }
    // A queued false and an empty queue both come back as cancelled, but the false is used up.
    // With {false, true} the first opening is cancelled, the second reports a move, and the third
    // is cancelled again.
    static qv::floorplan::DialogResult Moved(std::deque<bool>& answers)
    {
        const bool moved = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        return moved ? Done() : qv::floorplan::DialogResult();
    }

    // The lambdas capture this struct by pointer and the user by reference. Neither may be moved
    // or destroyed while the hooks are in place; the fixture's TearDown replaces them.
    void Install(qvtest::ScriptedInteraction& user)
    {
        using namespace qv::floorplan;
        auto& h = hooks();
        h.OrderItems.Install([this](const OrderItemsRequest& r) {
            orderItems.push_back(r);
            // The request is recorded first, so the callback can already look at it, and whatever
            // the callback writes to the database is in place when the screen gets its answer.
            if (duringOrderItems) duringOrderItems();
            return Done();
        });
        h.OrderProcOption.Install([this](const OrderProcOptionRequest& r) {
            options.push_back(r);
            if (duringOptions) duringOptions(r);
            return Done();
        });
        h.Bill.Install([this](long tableId) {
            bills.push_back(tableId);
            return Done();
        });
        h.RequestCheck.Install([this](const RequestCheckRequest& r) {
            requestChecks.push_back(r);
            return Done();
        });
        h.ManageOrder.Install([this](long tableId) {
            manageOrders.push_back(tableId);
            return Done();
        });
        h.ChangeTable.Install([this](const TableDialogRequest& r) {
            changeTables.push_back(r);
            return Moved(changeTableDone);
        });
        h.ViewTableInfo.Install([this](const TableDialogRequest& r) {
            tableInfos.push_back(r);
            return Done();
        });
        h.SelectFlag.Install([this](const SelectFlagRequest& r) {
            flags.push_back(r);
            return Next(flagAnswers);
        });
        h.ListTables.Install([this](const TableDialogRequest& r) {
            listTables.push_back(r);
            return Next(listAnswers);
        });
        h.SelectTable.Install([this](const TableDialogRequest& r) {
            panels.push_back(r);
            return Next(panelAnswers);
        });
        h.SelectResvRecord.Install([this](const SelectResvRecordRequest& r) {
            resvRecords.push_back(r);
            // Runs before the answer is taken from the queue, so the callback may still add the
            // one for this very opening.
            if (duringResvRecord) duringResvRecord();
            return Next(resvAnswers);
        });
        h.BlockTimeCriteria.Install([this](const BlockTimeCriteriaRequest& r) {
            blockTimes.push_back(r);
            return Next(blockAnswers);
        });
        h.ChangeResvTable.Install([this](const TableDialogRequest& r) {
            changeResvTables.push_back(r);
            return Moved(changeResvDone);
        });
        h.ListWaitingList.Install([this](const WaitingListRequest& r) {
            waitingLists.push_back(r);
            return Done();
        });
        // This question belongs to the hooks of the check rules, not to those of the floor plan.
        // Covers and duration are references, so what the user fills in goes back to the rules
        // along with the returned answer.
        qv::rules::hooks().AskOpenTableInfo.Install(
            [&user](long mealPeriod, int& covers, int& duration) { return user.AskOpenTableInfo(mealPeriod, covers, duration); });
    }

    static qv::floorplan::SelectFlagResult Flag(float flag)
    {
        qv::floorplan::SelectFlagResult r;
        r.cancelled = false;
        r.SelectedFlag = flag;
        return r;
    }
    // Not cancelled whatever the id, so Booking(0) is still an answer, unlike Pick(0, 1).
    static qv::floorplan::SelectResvRecordResult Booking(long id)
    {
        qv::floorplan::SelectResvRecordResult r;
        r.cancelled = false;
        r.BookingId = id;
        return r;
    }
    // A table id of 0 or less makes a cancelled result, yet both ids are still filled in: Pick(0,
    // 2) is cancelled and carries venue 2.
    static qv::floorplan::TablePickResult Pick(long tableId, long venueId)
    {
        qv::floorplan::TablePickResult r;
        r.cancelled = tableId <= 0;
        r.TableId = tableId;
        r.VenueID = venueId;
        return r;
    }
    // Left out, the times stay invalid, for a mode that is tested without a time range.
    static qv::floorplan::BlockTimeCriteriaResult Block(long mode, const QDateTime& from = {}, const QDateTime& to = {})
    {
        qv::floorplan::BlockTimeCriteriaResult r;
        r.cancelled = false;
        r.BlockMode = mode;
        r.BlockFromTime = from;
        r.BlockToTime = to;
        return r;
    }
};

} // namespace floorplantest
