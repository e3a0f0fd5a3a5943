#pragma once
// What a text box takes of an edit. The system stores its texts in code page 932 fields, so
// a box keeps only what those fields can hold: characters that CP932 has (a base character
// followed by combining marks is composed first, so か + U+3099 is が), no control character
// (line break, tab, VT, NUL, DEL, …) in a one-line box, each character as CP932 gives it back
// (sjis::asCp932GivesBack: 〜 is kept as ～), and never more than its limit, counted
// in CP932 bytes for a byte field or in characters elsewhere, cut at a whole letter (a
// half-width kana keeps its sound mark: ｶﾞ).

#include <QString>

namespace sjis {

struct TextLimit {
    enum class Unit { Bytes, Characters };
    int count = 0; // 0: no limit
    Unit unit = Unit::Characters;

    static TextLimit bytes(int n) { return {n, Unit::Bytes}; }
    static TextLimit characters(int n) { return {n, Unit::Characters}; }
};

// Size of the text in the limit's unit (a surrogate pair is one character).
int measure(const QString& text, TextLimit limit);

struct TakenInput {
    QString text;    // what the box keeps
    int cursor = 0;  // where the caret goes: after what was taken of the inserted text
    QString refused; // a character with no CP932 code; the edit is then refused whole
};

// Takes the edit that turned `before` into `proposed`, the caret standing at `cursor` after it.
// Only the inserted stretch is cut to the limit; a stored text already beyond the limit is
// kept whole and may shrink but not grow.
TakenInput takeInput(const QString& before, const QString& proposed, int cursor, TextLimit limit,
                     bool oneLine);

// The text without control characters (line breaks, tabs and the rest), for a box of one line.
QString withoutControlCharacters(const QString& text);

// A text read from a padded field as a box shows it: without its trailing blanks.
QString withoutPadding(const QString& stored);

} // namespace sjis
