/*
 * Reads and writes the language mode of one user, reduced to 0 or 1 in both directions, and
 * supplies the fixed English texts shown around a change of it.
 */
#include "utilities/LinguorLogic.h"

#include "core/Registry.h"

namespace qv::utilities {

namespace {
// Reading and writing share these three names; changing one makes a mode stored earlier
// unreachable, and StoredMode then falls back to 0.
const QString kApp = QStringLiteral("Quorvane");
const QString kSection = QStringLiteral("1.3.4");
const QString kKey = QStringLiteral("LanguageVersion");
} // namespace

// Only a stored 1 means multi-language: a stored 2 reads as 0, like a missing value.
long LinguorLogic::StoredMode() { return qv::registry::GetNumber(kApp, kSection, kKey, 0) == 1 ? 1 : 0; }

bool LinguorLogic::StoreMode(long mode)
{
    return qv::registry::SaveSetting(kApp, kSection, kKey, QString::number(mode == 1 ? 1 : 0));
}

QString LinguorLogic::EnglishOnlyMessage()
{
    return QStringLiteral("Quorvane is now configured as English version.\r\n\r\nProgram will now be terminated. Please run "
                          "Quorvane again.");
}

QString LinguorLogic::MultiLanguageQuestion(bool chineseFontInstalled)
{
    // With a font the question stands alone; the missing-font hint goes before it and does not
    // prevent the change.
    QString q;
    if (!chineseFontInstalled)
        q = QStringLiteral("No font for Chinese characters is installed on this computer, so Chinese texts would show as "
                           "empty boxes.\r\nPlease install one first (for example the package fonts-noto-cjk).\r\n\r\n");
    return q + QStringLiteral("Do you really want to change the system interface?");
}

QString LinguorLogic::MultiLanguageMessage()
{
    return QStringLiteral("Quorvane is now configured as Multi-Language Chinese support version.\r\n\r\nProgram will now be "
                          "terminated. Please run Quorvane again.");
}

QString LinguorLogic::NotStoredMessage()
{
    return QStringLiteral("The language interface could not be saved: the settings file of this user cannot be written."
                          "\r\n\r\nQuorvane keeps its present language interface.");
}

} // namespace qv::utilities
