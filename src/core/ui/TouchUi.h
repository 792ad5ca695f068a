#pragma once
// What every touch dialog of the program shares: the modal protocol (the caller sets the
// properties, exec(), reads CancelForm and the results; the close box is Cancel), touch-sized
// controls, fonts that carry Chinese, and texts by number in the current language.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>

class QPushButton;
class QWidget;

namespace qvui {

// Twips of the design to pixels at 96 dpi.
constexpr int Px(int twips) { return twips / 15; }
// Touch targets are never smaller than this.
constexpr int kMinTouch = 56;

// A font whose fallbacks cover the interface language (Noto CJK for the Chinese texts).
QFont TouchFont(double pointSize);
// Language text by number; marks ("\n" and the like) expanded.
QString Text(long n);
void Colour(QWidget* w, const QColor& background);
QPushButton* TouchButton(const QString& objectName, const QString& caption, QWidget* parent, int minW = kMinTouch * 2,
                         int minH = kMinTouch);

class TouchDialog : public QDialog {
    Q_OBJECT
public:
    explicit TouchDialog(QWidget* parent = nullptr);
    // True when the dialog was last closed with its cancel (or close) button.
    bool CancelForm() const { return cancelForm_; }

protected:
    // Ends the modal display with the given CancelForm; the caller then reads the results.
    void Finish(bool cancelled);
    // The close box and Escape act as the cancel button.
    void reject() override;
    // Applies the properties the caller set; runs once, at the first showing.
    virtual void Load() {}
    void showEvent(QShowEvent* e) override;
    bool loaded_ = false;
    bool cancelForm_ = false;
};

} // namespace qvui
