#pragma once
// The captions of the keys many dialogs and pads share, from the language texts in the current
// language, so that no Chinese screen is left with an English "OK" or "Clr". Dialogs and the
// pads the logic libraries lay out both take them from here.
#include <QString>

namespace qv {

enum class CommonKey { Ok, Cancel, Clear };

QString CommonCaption(CommonKey key);

} // namespace qv
