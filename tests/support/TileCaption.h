#pragma once
// Whether a tile of a button grid shows its caption whole, measured again from what the tile
// says it draws: the point size and the text flags it chose for its present size.
#include "core/ui/TouchUi.h"

#include <QFontMetrics>

namespace qvtest {

// True when the tile's caption, at the size the tile draws it, lies inside the tile's text area
// with its lines broken only between words: nothing cut, no word split. The text area is the
// tile less its 6 px padding, and less the picture and one more padding when it has one.
inline bool CaptionWhole(const qvui::TileButton& tile)
{
    constexpr int padding = 6;
    QRect room = tile.rect().adjusted(padding, padding, -padding, -padding);
    if (!tile.icon().isNull()) room.setLeft(room.left() + tile.iconSize().width() + padding);
    if ((tile.FittedFlags() & Qt::TextWordWrap) == 0) return false;
    QFont font = tile.font();
    font.setPointSizeF(tile.FittedPointSize());
    const QRect needed = QFontMetrics(font).boundingRect(room, tile.FittedFlags(), tile.text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

} // namespace qvtest
