#include "core/ui/PadKeys.h"

#include <QAbstractButton>
#include <QSizePolicy>
#include <QString>

namespace qvui {

void SetPadKey(QAbstractButton* key, const QString& caption)
{
    if (!key) return;
    QSizePolicy policy = key->sizePolicy();
    if (!policy.retainSizeWhenHidden()) {
        policy.setRetainSizeWhenHidden(true);
        key->setSizePolicy(policy);
    }
    key->setText(caption);
    const bool used = !caption.trimmed().isEmpty();
    key->setEnabled(used);
    key->setVisible(used);
}

} // namespace qvui
