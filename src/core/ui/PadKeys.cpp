/*
 * Captions a key, then hides and disables it when unused, first making its size policy hold its
 * space in the layout.
 */
#include "core/ui/PadKeys.h"

#include <QAbstractButton>
#include <QSizePolicy>
#include <QString>

namespace qvui {

void SetPadKey(QAbstractButton* key, const QString& caption)
{
    if (!key) return;
    key->setText(caption);
    // Trimmed, so a caption of blanks counts as none.
    ShowPadKeyIfUsed(key, !caption.trimmed().isEmpty());
}

void ShowPadKeyIfUsed(QAbstractButton* key, bool used)
{
    if (!key) return;
    QSizePolicy policy = key->sizePolicy();
    if (!policy.retainSizeWhenHidden()) {
        policy.setRetainSizeWhenHidden(true);
        key->setSizePolicy(policy);
    }
    key->setEnabled(used);
    key->setVisible(used);
}

} // namespace qvui
