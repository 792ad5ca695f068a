#pragma once
// The entry rules of the on-screen number pad: which key does what, the limits on length,
// decimals and sign, and the checks on OK. The pad form only shows what this class holds.
#include <QString>

namespace qv {

class NumberPadLogic {
public:
    // Key indexes of the pad, laid out in five rows of three.
    enum Key {
        Key7 = 0,
        Key8,
        Key9,
        Key4,
        Key5,
        Key6,
        Key1,
        Key2,
        Key3,
        KeyPointOrClear = 9,
        Key0 = 10,
        KeyOk = 11,
        KeyCancel = 12,
        KeyDel = 13,
        KeySign = 14
    };
    static constexpr int kKeyCount = 15;
    static constexpr int kDefaultMaxLength = 25;
    static constexpr int kDefaultMaxDecimal = 2;

    enum class Outcome {
        Changed,   // the entry took the key
        Ignored,   // the key did nothing (limit reached, blank key)
        Refused,   // OK refused: show RefusalTextId with RefusalStyle, the pad stays open
        Accepted,  // OK passed its checks: CancelForm False, the pad closes
        Cancelled, // the cancel key: CancelForm True, the pad closes
    };

    // The caller's limits; Load() turns the zero defaults into the working values.
    int MaxLength = 0;
    int MaxDecimal = 0;
    bool AllowDecimal = false;
    bool AllowZero = false;
    bool AllowNegative = false;
    bool AllowEmpty = false;
    bool Password = false;

    // Empties the entry and applies the defaults (length 25; 2 decimals when allowed).
    void Load();
    Outcome Press(int key);

    const QString& Entry() const { return entry_; }
    // What the display shows: the entry, or 18 asterisks in password mode.
    QString Display() const;
    int RefusalTextId() const { return refusalTextId_; }
    int RefusalStyle() const { return refusalStyle_; }

    // The caption of a key that needs no language text (digits, point, minus); empty for the
    // keys that take one (clear without decimals: text 3147, cancel: text 3164, OK: 13003,
    // delete: 13012) and for the blank sign key.
    QString FixedCaption(int key) const;
    // Language text number for the key's caption, 0 when FixedCaption applies.
    int CaptionTextId(int key) const;
    // The language button shows only at the login, and only when several languages are in use.
    static bool LanguageButtonVisible(long languageVersion, bool isLogin) { return languageVersion == 1 && isLogin; }

    // The number at the start of a text: an optional sign, digits, a point and digits
    // ("12.5x" reads 12.5; "", ".", "-" and "-0" read 0).
    static double LeadingValue(const QString& text);
    // The plain text of the negated leading number of `text` ("12.50" -> "-12.5", "-7" -> "7").
    static QString Negated(const QString& text);

private:
    Outcome AppendDigit(QChar digit);
    Outcome AppendPoint();
    Outcome ToggleSign();

    QString entry_;
    int refusalTextId_ = 0;
    int refusalStyle_ = 0;
};

} // namespace qv
