#pragma once
// The salutation picker: one large button per active salutation (at most ten, in rows of
// five), Exit to leave without a choice.
#include "core/ui/TouchUi.h"

class frmSelectTitle : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectTitle(QWidget* parent = nullptr);
    long TitleIdSelected = 0;
    QString SalutationSelected;
};

// True with the chosen salutation; false when left with Exit.
bool SelectTitle(QString& salutationSelected, QWidget* parent = nullptr);
