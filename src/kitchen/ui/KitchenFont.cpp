/*
 * Builds the 12-point fixed-pitch font, with CJK faces later in the family list for characters the
 * first face lacks.
 */
#include "kitchen/ui/KitchenFont.h"

#include <QStringList>

namespace kitchen_ui {

QFont KitchenTextFont()
{
    QFont mono(QStringLiteral("Liberation Mono"), 12);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFamilies(
        {QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono CJK TC"), QStringLiteral("Noto Sans CJK TC")});
    return mono;
}

} // namespace kitchen_ui
