#include "printing/PreviewPrintOutLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"

namespace qv::printing {

using namespace PrintRoutines;

namespace {
constexpr double kPictureHeight = 100000;
} // namespace

PreviewPrintOutLogic::PreviewPrintOutLogic(const PreviewRequest& request) : request_(request) {}

bool PreviewPrintOutLogic::Paged() const
{
    const int k = request_.printName;
    return k == kAllKitchenTickets || k == kOrderStatusTickets || k == kOrderListAndKitchenTickets;
}

int PreviewPrintOutLogic::PageCount() const
{
    if (!Paged() || nothingFound_) return 0;
    const int n = static_cast<int>(kitchens_.size());
    return request_.printName == kOrderListAndKitchenTickets ? n + 1 : n;
}

template <class F>
void PreviewPrintOutLogic::Safely(F&& draw)
{
    try {
        draw();
    } catch (const PrintError&) {
        // A preview has no device that could refuse; only a failed read ends up here, and the
        // data layer has shown it.
    }
}

void PreviewPrintOutLogic::Load(PrintOutput& picture)
{
    const int kind = request_.printName;
    page_ = 0;
    if (kind == kReceipt || kind == kInvoice || kind == kOrderList) navPrev_ = navNext_ = false;
    if (kind == kOrderStatusTickets || kind == kOrderListAndKitchenTickets) navPrev_ = navNext_ = true;
    picture.SetHeight(kPictureHeight);
    SetUpJob(request_);
    switch (kind) {
    case kWaitingListTicket:
        Safely([&] { PrintWaitingListTicket(picture, request_.waitingListId); });
        navPrev_ = navNext_ = false;
        return;
    case kTableTicket:
        Safely([&] { PrintTableTicket(picture, request_.bookingId); });
        navPrev_ = navNext_ = false;
        return;
    case kKitchenTicket:
        Safely([&] { PrintKitchenTicket(picture, request_.kitchenId); });
        navPrev_ = navNext_ = false;
        return;
    case kFoodServeTicket:
        Safely([&] { PrintFoodServeTicket(picture, request_.checkDtlId); });
        navPrev_ = navNext_ = false;
        return;
    case kAllKitchenTickets:
    case kOrderStatusTickets:
    case kOrderListAndKitchenTickets: break;
    default: GoPrint(picture, kind); return;
    }
    // Every kitchen of the check's job, one page each (the order list first for kind 6). The
    // job is always the check's: a preview without a check shows nothing rather than every check.
    kitchens_ = KitchensToPrint(kind, request_.checkId, request_.printAll);
    nothingFound_ = kitchens_.empty();
    if (nothingFound_) {
        ui().ShowMsg(bas_common::GetLangText(3322), vbExclamation, QString(), 0);
        picture.Cls();
        picture.SetFont(PrintFont{QStringLiteral("Courier New"), 12, false});
        picture.SetCurrentX(0);
        picture.SetCurrentY(0);
        Safely([&] { picture.Print(QStringLiteral(" *** ") + bas_common::GetLangText(3322) + QStringLiteral(" ***"), true); });
        picture.SetHeight(picture.CurrentY() + 1000);
        return;
    }
    DrawPage(picture);
}

void PreviewPrintOutLogic::DrawPage(PrintOutput& picture)
{
    const int kind = request_.printName;
    Safely([&] {
        if (kind == kOrderStatusTickets) {
            PrintOrderStatusTickets(picture, kitchens_.at(static_cast<size_t>(page_)));
        } else if (kind == kOrderListAndKitchenTickets) {
            if (page_ == 0)
                PrintOrderList(picture);
            else
                PrintKitchenTicket(picture, kitchens_.at(static_cast<size_t>(page_ - 1)));
        } else {
            PrintKitchenTicket(picture, kitchens_.at(static_cast<size_t>(page_)));
        }
    });
}

void PreviewPrintOutLogic::Navigate(PrintOutput& picture, int index)
{
    if (nothingFound_ || request_.printName == kKitchenTicket || !Paged()) return;
    const int last = PageCount() - 1;
    if (index == 0 && page_ > 0) --page_;
    if (index == 1 && page_ < last) ++page_;
    picture.SetHeight(kPictureHeight);
    DrawPage(picture);
}

PrintResult PreviewPrintOutLogic::Print()
{
    // The whole job, not only the page shown: every kitchen of a kitchen or order-status job.
    // Set up again, since another job may have run while the window was open.
    SetUpJob(request_);
    PrintResult r = GoPrint(Printer(), request_.printName);
    if (r.reachedPrinter) ui().ShowMsg(bas_common::GetLangText(3321), vbInformation, QString(), 4);
    return r;
}

} // namespace qv::printing
