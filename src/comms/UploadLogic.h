#pragma once
// The option dialog of the business-data upload (frmUpload): which data groups go, kept as
// the "UPL" settings. Index 0 customers, 1 meal periods, 2 e-mail templates, 3 business
// information; boxes 0 and 2 are not offered.
#include <array>

namespace qv::comms {

class UploadLogic {
public:
    static constexpr int kBoxes = 4;
    // The boxes as the dialog opens: meal periods and business information ticked, then the
    // stored values of meal periods, templates and business information; customers stay off.
    static std::array<bool, kBoxes> Load();
    // False with text 3664 when nothing is ticked; else the four stored ("-1"/"0") in one
    // transaction. False when the write failed.
    static bool Start(const std::array<bool, kBoxes>& ticked);
};

} // namespace qv::comms
