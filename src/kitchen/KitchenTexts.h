/*
 * Names the numbers that the kitchen code passes to GetLangText to get the wording it shows. The
 * constants hold no text themselves, so changing a value makes a screen show a different entry.
 * Being inline, they can be included by several source files without a separate definition.
 */
#pragma once
// Language text numbers of the kitchen screens.
namespace qv::kitchen {

inline constexpr long kTextExit = 113;
inline constexpr long kTextDate = 352;
inline constexpr long kTextRefresh = 3010;
inline constexpr long kTextUp = 3086;
inline constexpr long kTextDown = 3087;
inline constexpr long kTextSendPrint = 3110;
inline constexpr long kTextKitchenCaption = 3195;
inline constexpr long kTextNothingToPrint = 3322;
inline constexpr long kTextChooseKitchenPrompt = 3325;
inline constexpr long kTextSelectKitchen = 3326;
inline constexpr long kTextReprint = 3327;
inline constexpr long kTextOrderDetail = 3328;
inline constexpr long kTextPrepare = 3329;
inline constexpr long kTextReady = 3330;
inline constexpr long kTextKitchenColumns = 3331;
inline constexpr long kTextManageOrder = 3358;
inline constexpr long kTextKitchenStatus = 3359;
inline constexpr long kTextTrackingHeadings = 3360;
inline constexpr long kTextStatusServed = 3361;
inline constexpr long kTextStatusReady = 3362;
inline constexpr long kTextStatusPrepared = 3363;
inline constexpr long kTextCancelOrder = 3364;
inline constexpr long kTextRemind = 3365;
inline constexpr long kTextAddComment = 3366;
inline constexpr long kTextChangeQty = 3367;
inline constexpr long kTextRush = 3368;
inline constexpr long kTextCancelItem = 3369;
inline constexpr long kTextHoldItem = 3370;
inline constexpr long kTextRemoveComment = 3371;
inline constexpr long kTextServe = 3372;
inline constexpr long kTextRestoreItem = 3374;
inline constexpr long kTextLegendReady = 3375;
inline constexpr long kTextLegendServed = 3376;
inline constexpr long kTextLegendPreparing = 3377;
inline constexpr long kTextAllKitchens = 3458;
inline constexpr long kTextChangesWaiting = 3676;
inline constexpr long kTextRelease = 3825;
// Prompt of the number pad in Ready, reached when more than 1 is left to make; 1 or less is marked
// whole without asking.
inline constexpr long kTextReadyPrompt = 4212;
inline constexpr long kTextNothingReady = 4213;
inline constexpr long kTextTooMuchReady = 4216;
inline constexpr long kTextHoldOrder = 4244;
inline constexpr long kTextSetContentsToo = 4248;
// Refresh puts " - " in front of this, so the entry needs no separator of its own.
inline constexpr long kTextSetSuffix = 4251;
inline constexpr long kTextOrderHasFood = 4252;
inline constexpr long kTextLineHasFood = 4254;
inline constexpr long kTextServePrompt = 4464;
inline constexpr long kTextTooMuchServed = 4465;
// Prepare and Ready show this when their UPDATE matches no row, as the line changed or left the
// list meanwhile; nothing is written then.
inline constexpr long kTextLineChanged = 4470;
inline constexpr long kTextMorePages = 4471;
inline constexpr long kTextBelowKitchenQty = 35505;

} // namespace qv::kitchen
