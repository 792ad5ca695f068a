#pragma once
// The keys of pads and button grids (tenders, discounts, surcharges, number pads) that a page
// fills from a list: a key without a caption has nothing to do, so it is not drawn as a
// pressable button.
class QAbstractButton;
class QString;

namespace qvui {

// Gives the key its caption; a key left without one is hidden and disabled but keeps its place
// in the grid, so the keys around it do not move.
void SetPadKey(QAbstractButton* key, const QString& caption);
// The same rule for a key whose use its owner decides (a picture without a caption is a use):
// an unused key is hidden and disabled, keeping its place.
void ShowPadKeyIfUsed(QAbstractButton* key, bool used);

} // namespace qvui
