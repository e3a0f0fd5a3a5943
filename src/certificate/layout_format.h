#pragma once
// What a certificate layout is made of: the nineteen layout items with their column names and
// the values a new layout gets, the paper-size table, the settings shown on the print settings
// screen with their built-in defaults, and the list lines "number<TAB>name".

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace crs {

inline constexpr int kLayoutItemCount = 18; // items 0..17 carry a font and a print flag
inline constexpr int kHonorificItem = 18;   // "殿": a position only

struct LayoutItem {
    const char* name;       // 座標 columns name + X/Y
    const char* fontPrefix; // フォント columns prefix + F/S/B/i
    const char* flagColumn; // showornot column
    short newSize;          // size a new layout receives
};

// Items 0 to 17 in the order the in-memory layout indexes them.
const std::array<LayoutItem, kLayoutItemCount>& layoutItems();

// The font every item of a new layout gets; bold and italic stored as 2 (off).
QString newLayoutFont();
inline constexpr short kMarkOff = 2;

// A stored bold or italic code counts as set only when it is exactly 1.
bool FNC_FlagOn(short code);

// The paper sizes offered, in order, and their stored codes (8 to 13). Any text not in the
// table gives 12, any code not in it gives B4's text.
QStringList paperTexts();
short FNC_SheetCode(const QString& text);
QString FNC_SheetText(short code);

// The settings of the print settings screen, as the boxes hold them.
struct PrintSettings {
    std::array<QString, 4> ranks; // 予選, タイム決勝, 決勝・Ａ決勝, Ｂ決勝
    std::array<QString, 8> texts; // タイトル .. 授与者 (FLDF .. FLDM)
    QString paper;                // the paper box's text
};

// What the fields show for a layout without a settings row (always so for layout 0).
PrintSettings defaultPrintSettings();

// The four rank limits as whole numbers; nullopt when one is no whole number of 16 bits
// (blanks around the digits allowed).
std::optional<std::array<short, 4>> rankLimits(const PrintSettings& settings);

// Index 0..3 of the first empty rank box, in the order the screen checks them.
std::optional<int> firstEmptyRankBox(const PrintSettings& settings);
QString emptyRankBoxMessage(int box);

// List lines: the number before the first tab, the text after it. A character other than
// a digit before the tab, or a number beyond 16 bits, throws the conversion error (13 or 6).
QString listLine(int number, const QString& name);
short FNC_ListNo(const QString& line);
QString FNC_ListName(const QString& line);
QString defaultLayoutLine(); // "0<TAB>デフォルト"

// Layout names: at most this many characters, whatever their width.
inline constexpr int kLayoutNameLimit = 50;
enum class NameVerdict { Cancelled, TooLong, Accepted };
NameVerdict checkLayoutName(const QString& answer);

} // namespace crs
