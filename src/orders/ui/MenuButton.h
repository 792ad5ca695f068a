#pragma once
// The graphical buttons of the order screen and the menu chooser: a background colour, a
// caption over several lines and, where set, a picture. A change of look repaints only when
// something changed, so a page of buttons is restyled without rebuilding it.
#include <QAbstractButton>
#include <QColor>
#include <QIcon>

namespace orders_ui {

class MenuButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit MenuButton(const QString& objectName, QWidget* parent = nullptr);

    // colour: the stored 24-bit value with red in the low byte; -1 the button face.
    void SetLook(const QString& caption, long colour, const QString& iconName = QString());
    void SetPointSize(double points);
    long Colour() const { return colour_; }
    const QString& IconName() const { return iconName_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    long colour_ = -1;
    QString iconName_;
    QIcon icon_;
};

// A stored colour (red in the low byte) as a QColor; invalid for -1.
QColor StoredColour(long colour);

// The program's pictures by resource name: "HOME", "EXIT", "MONEY", "RIGHTARROW",
// "LEFTARROW", "PENDING". An unknown name gives an empty icon.
QIcon Icon(const QString& name);

} // namespace orders_ui
