#pragma once
// The on-screen keyboard's keys and what each does to the text being edited. Capitals,
// digits and a few signs only: the keyboard has no shift and no lower case.
#include <QString>
#include <QStringList>

namespace qv {

class KeyboardLogic {
public:
    static constexpr int kKeyCount = 52;
    static constexpr int kColumns = 13;
    static constexpr int kRows = 4;
    static constexpr int kMaxLength = 200;

    // The 52 key captions, row by row: digits and brackets with "<-", Q to "\", A to "'" with
    // "LF", Z to "%".
    static const QStringList& Captions();
    static QString Caption(int key) { return Captions().value(key); }
    static int Row(int key) { return key / kColumns; }
    static int Column(int key) { return key % kColumns; }

    // The text after key `key` was pressed: "<-" removes the last character, "LF" adds a line
    // break, any other key adds its caption at the end. A text at its 200 characters takes
    // nothing more.
    static QString Press(const QString& text, int key);
    // The space bar adds one blank.
    static QString Space(const QString& text);
    // What the text box keeps after an edit from `before` to `after` (typed or pasted on a real
    // keyboard): what the edit put in is cut so that the text holds 200 characters, but a note
    // that came in longer (written on a screen without the limit) keeps its length: it may
    // shrink, not grow.
    static QString Limit(const QString& before, const QString& after) { return LimitEdit(before, after).text; }
    // The same with the place of the caret afterwards: just after what was kept of the edit
    // (-1 when the edit is kept whole and the caret stays where the edit left it).
    struct Kept {
        QString text;
        int caret = -1;
    };
    static Kept LimitEdit(const QString& before, const QString& after);
};

} // namespace qv
