#pragma once
// The interface-language mode of the main program for this user: English only (0) or English
// with Traditional and Simplified Chinese (1). Stored where the main program reads it at start.
// The switcher has no language database: its texts are fixed English.
#include <QString>

namespace qv::utilities {

class LinguorLogic {
public:
    // The mode stored now (0 when none or not a number).
    static long StoredMode();
    // False when the mode could not be stored.
    static bool StoreMode(long mode);
    // The message after English only was stored.
    static QString EnglishOnlyMessage();
    // The question before the multi-language mode is stored; without a font that carries
    // Chinese it says which package brings one.
    static QString MultiLanguageQuestion(bool chineseFontInstalled);
    static QString MultiLanguageMessage();
    // The message when the mode could not be stored.
    static QString NotStoredMessage();
};

} // namespace qv::utilities
