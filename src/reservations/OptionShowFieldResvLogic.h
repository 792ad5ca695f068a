#pragma once
// The booking form's optional fields (frmOptionShowFieldResv): five switches kept in the
// program state and in the settings rows of sysinfo ("OPT"). OK writes the rows of the switches
// the user changed in one transaction; only then does the program state take them.
#include <QString>
#include <array>

namespace qv::reservations {

class OptionShowFieldResvLogic {
public:
    static constexpr int kCount = 5;
    // paraname and caption text of each switch, in box order.
    static QString ParaName(int index);
    static long CaptionText(int index);

    // The switches as the program state holds them.
    static std::array<bool, kCount> Current();
    // Stores the switches that differ from the program state; false (reported, program state
    // unchanged) when a write failed.
    static bool Save(const std::array<bool, kCount>& shown);
};

} // namespace qv::reservations
