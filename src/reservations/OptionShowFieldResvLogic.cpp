#include "reservations/OptionShowFieldResvLogic.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::reservations {

namespace {
const QString kModule = QStringLiteral("frmOptionShowFieldResv");
const char* const kNames[] = {"RESV_SHOW_SPECIAL_DATE", "RESV_SHOW_ROOM_NO", "RESV_SHOW_DEPOSIT", "RESV_SHOW_ADULT",
                              "RESV_SHOW_CCINFO"};
const long kTexts[] = {4579, 4576, 4577, 4614, 4613};

std::array<bool*, OptionShowFieldResvLogic::kCount> Flags()
{
    auto& s = g();
    return {&s.gResvShowSpecialDate, &s.gResvShowRoomNo, &s.gResvShowDeposit, &s.gResvShowAdult, &s.gResvShowCCInfo};
}
} // namespace

QString OptionShowFieldResvLogic::ParaName(int index) { return QString::fromLatin1(kNames[index]); }
long OptionShowFieldResvLogic::CaptionText(int index) { return kTexts[index]; }

std::array<bool, OptionShowFieldResvLogic::kCount> OptionShowFieldResvLogic::Current()
{
    std::array<bool, kCount> out{};
    const auto flags = Flags();
    for (int i = 0; i < kCount; ++i) out[i] = *flags[i];
    return out;
}

bool OptionShowFieldResvLogic::Save(const std::array<bool, kCount>& shown)
{
    // The rows are the site's, while the program state is what this workstation read at its
    // start: a switch left as the dialog showed it is not written, or an untouched box would put
    // back what another workstation has chosen since.
    const auto before = Current();
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("cmdOk_Click"), [&] {
        for (int i = 0; i < kCount; ++i) {
            if (shown[i] == before[i]) continue;
            // A missing row stays missing: the switch then lasts until the program ends.
            QString sql = QStringLiteral("UPDATE sysinfo SET paravalue=?,&s1 WHERE paratype='OPT' AND paraname=?");
            const auto res = modDBRtn::SaveRecord(sql, {shown[i] ? QStringLiteral("True") : QStringLiteral("False"), ParaName(i)},
                                                  kModule, QStringLiteral("cmdOk_Click"));
            if (!res.ok()) return false;
        }
        return true;
    });
    if (!ok) return false;
    const auto flags = Flags();
    for (int i = 0; i < kCount; ++i) *flags[i] = shown[i];
    return true;
}

} // namespace qv::reservations
