/*
 * Fills the header fields 51 to 60 of one screen from the event data and settings in the swgene
 * globals and from the heat's record times. The layout number decides between Japanese texts cut
 * to a fixed length and English words, which englishRoundAndClass fits to the board mode. Rounds 1
 * and 2 carry the heat number behind the round name. Nothing is kept between calls, so the globals
 * must hold the current event first.
 */
#include "board/board_fields.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/vocabulary.h"

namespace board {

namespace {

short info(int index)
{
    return FNC_StrToInt(swgene::gKyogiInfo[index]);
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Rounds 1 and 2 (preliminaries, timed finals) show their heat.
bool roundHasHeats(short round)
{
    return round == 1 || round == 2;
}

QString heatText()
{
    // Always two characters for a heat of one or two digits: "3" becomes " 3".
    return (blanks(2) + swgene::gKyogiInfo[6]).right(2);
}

QString slotText(const std::array<QString, 21>& texts, const QVariant& slotSetting)
{
    // A setting outside 1 to 20, or one that is no number, gives a null text instead of an index
    // beyond the array.
    const int slot = slotSetting.toInt();
    return slot >= 1 && slot <= 20 ? texts[slot] : QString();
}

// Round and class in English words, for layouts without Japanese texts.
void englishRoundAndClass(std::array<QString, 101>& f, const QString& layoutNumber, short boardMode, short round,
                          bool classes)
{
    const QString word = FNC_CodeTextEng(4, round);
    if (boardMode == 2) {
        // Each round owns three characters of the string: round 4 takes "A-F" from position 9, and
        // round 1 with heat 3 becomes "H 3".
        const QString code = round >= 1 && round <= 6 ? QStringLiteral("H  T  B-FA-FFINOFF").mid(3 * round - 3, 3)
                                                      : blanks(3);
        f[55] = roundHasHeats(round) ? code.left(1) + heatText() : code;
    } else if (roundHasHeats(round)) {
        f[55] = boardMode == 4 ? word.left(5).trimmed() + heatText() : word.left(5) + heatText();
    } else {
        f[55] = word + blanks(2);
    }
    // Without classes, field 56 keeps the 20 blanks that composeBoardHeader put there before the
    // call.
    if (!classes)
        return;
    const QString kana = 電光クラス名取得(info(7));
    if (layoutNumber == QLatin1String("13"))
        f[56] = kana;
    else if (boardMode == 2)
        f[56] = kana.left(8);
    else if (boardMode >= 1 && boardMode <= 4)
        f[56] = blanks(2) + kana;
    else
        f[56] = blanks(4) + kana;
}

} // namespace

void composeBoardHeader(std::array<QString, 101>& f, const QString& layoutNumber, short boardMode,
                        const BoardHeat& heat)
{
    f[51] = swgene::gSysd[17].toInt() == 1 ? swgene::gKyogiInfo[14] : swgene::gKyogiInfo[1];
    const short round = info(5);
    const bool classes = swgene::gSysd[1].toBool();
    const QString sex = FNC_CodeText(3, info(2));
    const QString roundText = FNC_CodeText(1, round);
    const QString heatOrBlanks = roundHasHeats(round) ? heatText() : blanks(2);
    const bool japanese = layoutNumber == QLatin1String("14") || layoutNumber == QLatin1String("15") ||
                          layoutNumber == QLatin1String("17") || layoutNumber == QLatin1String("18") ||
                          layoutNumber == QLatin1String("22");
    // Must come before the branches, which overwrite it only when classes are in use.
    f[56] = blanks(20);
    if (japanese) {
        f[52] = FNC_ByteMid(sex, 1, layoutNumber == QLatin1String("15") ? 4 : 2);
        f[54] = FNC_ByteMid(FNC_CodeText(2, info(4)), 1, 14);
        if (layoutNumber == QLatin1String("22")) {
            // The names are padded to six characters each, so round 2 starts at position 6;
            // trimmed and joined with heat 3 it reads "タ決 3".
            const QString shortName = round >= 1 && round <= 6
                ? QStringLiteral("予選    タ決    Ｂ決勝   Ａ決勝   決　勝   ｽｲﾑｵﾌ ").mid(6 * round - 6, 6)
                : blanks(6);
            f[55] = roundHasHeats(round) ? shortName.trimmed() + heatText() : shortName;
        } else {
            // True for "17" and "18" among the layouts that reach this line; "14" and "15" use the
            // longer cut.
            const bool eight = layoutNumber.startsWith(QLatin1Char('1')) && layoutNumber.at(1) >= QLatin1Char('7');
            f[55] = FNC_ByteMid(roundText, 1, eight ? 8 : 10) + heatOrBlanks;
        }
        if (classes)
            f[56] = blanks(4) + FNC_ByteMid(クラス名取得(info(7)), 1, 16);
    } else {
        f[52] = FNC_CodeTextEng(2, info(2));
        f[54] = FNC_CodeTextEng(3, info(4));
        englishRoundAndClass(f, layoutNumber, boardMode, round, classes);
    }
    f[53] = FNC_CodeText(4, info(3));
    // Fields 57 and 59 use the same slot setting, as do 58 and 60, which keeps each record time
    // with its own name.
    f[57] = slotText(heat.recordTime, swgene::gSysd[13]);
    f[58] = slotText(heat.recordTime, swgene::gSysd[14]);
    f[59] = slotText(swgene::gKirokuMeisho, swgene::gSysd[13]);
    f[60] = slotText(swgene::gKirokuMeisho, swgene::gSysd[14]);
}

} // namespace board
