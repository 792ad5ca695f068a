#include "core/ui/TouchUi.h"

#include "core/AppState.h"
#include "core/LangText.h"

#include <QPalette>
#include <QPushButton>

namespace qvui {

QFont TouchFont(double pointSize)
{
    QFont f;
    QStringList families{QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC"),
                         QStringLiteral("DejaVu Sans")};
    // Han characters look right only in the font of their own script.
    if (qv::g().gLangIndex == 2) families.swapItemsAt(1, 2);
    f.setFamilies(families);
    f.setPointSizeF(pointSize);
    return f;
}

QString Text(long n) { return bas_common::ExpandTextMarks(n).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

void Colour(QWidget* w, const QColor& background)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, background);
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::ButtonText, Qt::black);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPushButton* TouchButton(const QString& objectName, const QString& caption, QWidget* parent, int minW, int minH)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setMinimumSize(minW, minH);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

TouchDialog::TouchDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFont(TouchFont(12));
}

void TouchDialog::Finish(bool cancelled)
{
    cancelForm_ = cancelled;
    done(cancelled ? QDialog::Rejected : QDialog::Accepted);
}

void TouchDialog::reject() { Finish(true); }

void TouchDialog::showEvent(QShowEvent* e)
{
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QDialog::showEvent(e);
}

} // namespace qvui
