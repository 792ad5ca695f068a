#pragma once
// What every touch dialog of the program shares: the modal protocol (the caller sets the
// properties, exec(), reads CancelForm and the results; the close box is Cancel), touch-sized
// controls, fonts that carry Chinese, and texts by number in the current language.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>

class QWidget;

namespace qvui {

// Twips of the design to pixels at 96 dpi.
constexpr int Px(int twips) { return twips / 15; }
// Touch targets are never smaller than this.
constexpr int kMinTouch = 56;

// A font whose fallbacks cover the interface language (Noto CJK for the Chinese texts).
QFont TouchFont(double pointSize);
// The type size of every touch dialog, the size its controls take unless they set their own.
constexpr double kDialogPoints = 12;
// Language text by number; marks ("\n" and the like) expanded.
QString Text(long n);
void Colour(QWidget* w, const QColor& background);
QPushButton* TouchButton(const QString& objectName, const QString& caption, QWidget* parent, int minW = kMinTouch * 2,
                         int minH = kMinTouch);

// The size and the text flags a caption is drawn with so that it fits the box: its font's
// size or smaller, wrapped between words, and only a word that fits no line is broken inside.
struct CaptionFit {
    double points;
    int flags;
};
CaptionFit FitCaption(const QFont& font, const QString& text, const QRect& box);

// A tile of a button grid (menus, pickers): its caption wraps onto more lines and, when it
// still does not fit, is drawn smaller, so no caption is cut; a long caption never makes the
// tile wider than its neighbours. Hidden tiles keep their place, so the tiles of a grid keep
// their size whatever the number shown.
class TileButton : public QPushButton {
    Q_OBJECT
public:
    TileButton(const QString& objectName, QWidget* parent, int minW, int minH);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The point size the caption is drawn at in the tile's present size, and the text flags:
    // wrapped at word boundaries, or, for a word longer than the tile, anywhere.
    double FittedPointSize() const { return Fitted().points; }
    int FittedFlags() const { return Fitted().flags; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Fit {
        double points;
        int flags;
    };
    Fit Fitted() const;
    QRect TextRect() const;
};

// A one-line label that ends with "…" when its text is longer than its width; the whole text
// is its tool tip. A long text never widens the layout it stands in.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& objectName, QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);
    void SetText(const QString& text);
    const QString& FullText() const { return full_; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QSize Chrome() const;
    void Elide();
    QString full_;
    Qt::TextElideMode mode_;
};

// Makes a top-level window cover its screen: the available area (or the whole screen), set as
// its geometry so that it holds even where no window manager honours the maximised state.
void FillScreen(QWidget* w, bool wholeScreen = false);

// Brings a top-level window onto its screen: a size designed for a larger screen is reduced to
// the room the screen has, the frame included, and the window is moved so that its title bar
// and close box are on the screen. Every touch dialog does this when it is shown.
void FitToScreen(QWidget* w);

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
