/*
 * Maps each shared key to its language text number, looked up afresh on every call.
 */
#include "core/CommonCaptions.h"

#include "core/LangText.h"

namespace qv {

QString CommonCaption(CommonKey key)
{
    switch (key) {
    case CommonKey::Ok: return bas_common::GetLangText(13003);
    case CommonKey::Cancel: return bas_common::GetLangText(3164);
    case CommonKey::Clear: return bas_common::GetLangText(3147);
    }
    return QString();
}

} // namespace qv
