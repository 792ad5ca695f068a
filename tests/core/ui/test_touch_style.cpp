// The program's touch style, the fitting of designed window sizes to the screen, and the keys of
// pads filled from a list.
#include "core/ui/PadKeys.h"
#include "core/ui/TouchStyle.h"
#include "core/ui/TouchUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Controls a form leaves to the style are a touch row high, whatever their font.
TEST(TouchStyle, ControlsAndRowsAreATouchRowHigh)
{
    // The program's style, as the program sets it.
    qvui::UseTouchStyle();
    std::vector<std::pair<const char*, std::unique_ptr<QWidget>>> controls;
    controls.emplace_back("check box", std::make_unique<QCheckBox>(QStringLiteral("Members only")));
    controls.emplace_back("radio button", std::make_unique<QRadioButton>(QStringLiteral("By name")));
    controls.emplace_back("entry field", std::make_unique<QLineEdit>(QStringLiteral("12")));
    controls.emplace_back("quantity", std::make_unique<QSpinBox>());
    controls.emplace_back("combo box", std::make_unique<QComboBox>());
    for (auto& [what, w] : controls) {
        EXPECT_GE(w->sizeHint().height(), qvui::kTouchRow) << what;
    }
    QTableWidget table(3, 2);
    EXPECT_GE(table.verticalHeader()->defaultSectionSize(), qvui::kTouchRow);

    QListWidget list;
    list.addItem(QStringLiteral("M1"));
    list.resize(200, 300);
    list.show();
    EXPECT_GE(list.visualItemRect(list.item(0)).height(), qvui::kTouchRow);
}

TEST(TouchStyle, CheckMarksAreLargeEnoughToHit)
{
    qvui::TouchStyle style;
    for (auto m : {QStyle::PM_IndicatorWidth, QStyle::PM_IndicatorHeight, QStyle::PM_ExclusiveIndicatorWidth,
                   QStyle::PM_ExclusiveIndicatorHeight})
        EXPECT_EQ(style.pixelMetric(m), qvui::kTouchMark) << m;
}

// The arrows of spin boxes, date and time boxes and the scroll bars of lists are as large as a
// finger; the text of a spin box keeps the room its value needs.
TEST(TouchStyle, SpinArrowsAndScrollBarsAreTouchSized)
{
    qvui::UseTouchStyle();
    QSpinBox spin;
    spin.setRange(0, 99999);
    spin.resize(spin.sizeHint());
    spin.show();
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.rect = spin.rect();
    option.buttonSymbols = spin.buttonSymbols();
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QRect up = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin);
    const QRect down = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &spin);
    const QRect text = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &spin);
    for (const QRect& arrow : {up, down}) {
        EXPECT_GE(arrow.width(), qvui::kTouchRow - 4);
        EXPECT_GE(arrow.height(), qvui::kTouchRow - 4);
    }
    EXPECT_FALSE(up.intersects(down));
    EXPECT_FALSE(text.intersects(down));
    EXPECT_GE(text.width(), spin.fontMetrics().horizontalAdvance(QStringLiteral("99999")));
    // A press on the right-hand key counts up, on the one beside it down.
    spin.setValue(5);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(spin.value(), 6);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, down.center());
    QTest::mouseClick(&spin, Qt::LeftButton, {}, down.center());
    EXPECT_EQ(spin.value(), 4);
    // No room for two keys beside the text: the keys share what there is, the text keeps a third.
    option.rect = QRect(0, 0, 60, 40);
    const QRect narrowUp = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin);
    EXPECT_LE(narrowUp.width(), 20);

    QListWidget list;
    for (int i = 0; i < 50; ++i) list.addItem(QString::number(i));
    list.resize(200, 200);
    list.show();
    EXPECT_GE(list.verticalScrollBar()->sizeHint().width(), qvui::kTouchRow);
    EXPECT_GE(list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list), qvui::kTouchRow);
}

class FitDialog : public qvui::TouchDialog {
public:
    FitDialog(QSize designed, QSize least)
    {
        auto* l = new QVBoxLayout(this);
        auto* body = new QWidget(this);
        body->setMinimumSize(least);
        l->addWidget(body);
        resize(designed);
    }
};

// Designed sizes larger than the screen are brought down to it, and the whole frame, title bar
// and close box included, lies on the screen.
TEST(FitToScreen, ALargerDesignIsBroughtOntoTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QSize designed, least;
        QPoint at;
    };
    const Case cases[] = {
        {"designed larger", {room.width() + 256, room.height() + 32}, {200, 200}, {0, 0}},
        {"least larger than the screen", {300, 300}, {room.width() + 100, room.height() + 121}, {0, 0}},
        {"placed past the corner", {300, 200}, {100, 100}, {room.right() - 100, room.bottom() - 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitDialog d(c.designed, c.least);
        d.move(c.at);
        d.show();
        EXPECT_TRUE(room.contains(d.frameGeometry())) << d.frameGeometry().x() << "," << d.frameGeometry().y() << " "
                                                      << d.frameGeometry().width() << "x" << d.frameGeometry().height();
        d.hide();
    }
}

// A design that fits keeps its size.
TEST(FitToScreen, ADesignThatFitsKeepsItsSize)
{
    FitDialog d({320, 240}, {100, 100});
    d.show();
    EXPECT_EQ(d.size(), QSize(320, 240));
}

// A caption is drawn whole inside its button: smaller and wrapped when it is long, at its own size
// when it fits.
// A key of a pad left without a caption is not drawn as a live button, and the keys beside it
// keep their places.
TEST(PadKeys, AKeyWithoutACaptionIsHiddenAndKeepsItsPlace)
{
    QWidget pad;
    auto* grid = new QGridLayout(&pad);
    QPushButton* keys[3];
    for (int i = 0; i < 3; ++i) grid->addWidget(keys[i] = new QPushButton(&pad), 0, i);
    pad.resize(600, 80);
    struct Case {
        const char* caption;
        bool shown;
    };
    const Case cases[] = {{"Cash", true}, {"", false}, {"  ", false}, {"Visa", true}};
    for (const Case& c : cases) {
        qvui::SetPadKey(keys[1], QString::fromUtf8(c.caption));
        for (int i : {0, 2}) qvui::SetPadKey(keys[i], QStringLiteral("Key"));
        pad.show();
        QApplication::processEvents();
        EXPECT_EQ(keys[1]->isVisible(), c.shown) << c.caption;
        EXPECT_EQ(keys[1]->isEnabled(), c.shown) << c.caption;
        // The third key stays in the third column whether the middle one shows or not.
        EXPECT_GT(keys[2]->x(), pad.width() / 2) << c.caption;
    }
    // A caption given again brings the key back.
    qvui::SetPadKey(keys[1], QStringLiteral("Cash"));
    EXPECT_TRUE(keys[1]->isVisible());
}

// A label that shortens its text to its room shows the whole text at the size it asks for:
// whatever its margins, frame and font, and whatever fraction of a pixel the text measures.
TEST(ElidedLabel, AWholeTextThatFitsItsSizeHintIsShownUnshortened)
{
    qvui::UseTouchStyle();
    struct Case {
        const char* text;
        double points;
        int margin;
        int contents; // contents margins on each side
        bool framed;
    };
    const Case cases[] = {
        {"Dinner", 12, 0, 0, false},
        {"Daily - Lunch", 12, 0, 0, false},
        {"Weekend brunch", 10.5, 3, 0, false},
        {"Late supper", 12, 0, 5, true},
        {"晚餐 - 週末", 12, 2, 1, false},
        {"Illl iiii WWW", 11, 1, 2, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* label = new qvui::ElidedLabel(QStringLiteral("lblName"), &window);
        label->setFont(qvui::TouchFont(c.points));
        label->setMargin(c.margin);
        if (c.framed) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        if (c.contents > 0) label->setContentsMargins(c.contents, c.contents, c.contents, c.contents);
        label->SetText(text);
        // Given exactly what it asks for, beside a stretch that takes the rest.
        label->setFixedWidth(label->sizeHint().width());
        layout->addWidget(label);
        layout->addStretch(1);
        window.resize(800, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(label->text(), text);
        EXPECT_GE(label->sizeHint().height(), label->minimumSizeHint().height());
        // A room clearly too small still ends in "…", the whole text kept for the tip.
        label->setFixedWidth(label->sizeHint().width() / 2);
        QApplication::processEvents();
        EXPECT_NE(label->text(), text);
        EXPECT_EQ(label->FullText(), text);
    }
}

// A name or note holding what looks like a tag is shown as written, on the label and in its tip.
TEST(ElidedLabel, ATextThatLooksLikeFormattingIsShownAsWritten)
{
    qvui::UseTouchStyle();
    for (const char* raw : {"<b>Bob</b> & <i>Ann</i>", "Table <u>7</u>", "Plain name"}) {
        const QString text = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new qvui::ElidedLabel(QStringLiteral("lblName"), &window);
        auto* plain = new QLabel(&window);
        plain->setTextFormat(Qt::PlainText);
        label->SetText(text);
        plain->setText(text);
        for (QLabel* l : {static_cast<QLabel*>(label), plain}) {
            l->setFixedSize(400, 40);
            layout->addWidget(l);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(label->grab().toImage(), plain->grab().toImage());
        // The tip reads as the text itself, whichever way the tip window takes it.
        const QString tip = label->toolTip();
        QTextDocument shown;
        if (Qt::mightBeRichText(tip)) shown.setHtml(tip);
        else shown.setPlainText(tip);
        EXPECT_EQ(shown.toPlainText(), text);
    }
}

TEST(FitCaption, ALongCaptionIsDrawnSmallerNeverCut)
{
    const QFont font = qvui::TouchFont(12);
    struct Case {
        const char* text;
        QRect box;
    } cases[] = {
        {"Split check", QRect(0, 0, 70, 40)},
        {"Move check", QRect(0, 0, 60, 40)},
        {"Lounge - Late Bar", QRect(0, 0, 90, 40)},
        {"QUANTITYCHANGED", QRect(0, 0, 60, 40)}, // one word longer than the button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const qvui::CaptionFit fit = qvui::FitCaption(font, text, c.box);
        QFont f = font;
        f.setPointSizeF(fit.points);
        const QRect needed = QFontMetrics(f).boundingRect(c.box, fit.flags, text);
        EXPECT_LE(needed.width(), c.box.width());
        EXPECT_LE(needed.height(), c.box.height());
    }
    EXPECT_EQ(qvui::FitCaption(font, QStringLiteral("OK"), QRect(0, 0, 200, 60)).points, 12.0);
}

} // namespace
