/*
 * Composes one page of an event's ranking, with its headings, into the numbered fields of one
 * screen. composeBoardPage blanks the shown fields, lets composeLines fill times from field 1,
 * marks from 11, places from 21 and names from 31, and then sets the headings from 51 up.
 * PagingState carries the last time and place from page to page, so the pages of a run must be
 * composed in order from one state that starts fresh.
 */
#include "board/event_board.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "common/wait.h"
#include "online/event_ranking.h"

namespace board {

namespace {

QString blanks(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}

short info(int element)
{
    return FNC_StrToInt(swgene::gKyogiInfo[static_cast<size_t>(element)]);
}

int sysd(int element)
{
    return swgene::gSysd[static_cast<size_t>(element)].toInt();
}

// Takes a 1-based start and a length, not an end: B(t, 77, 5) covers bytes 77 to 81.
QString B(const QString& text, int start, int bytes)
{
    return FNC_ByteMid(text, start, bytes);
}

bool organisationShown()
{
    return sysd(30) == 10 && sysd(7) == 2;
}

QString swimmerItem(const QString& t, const QString& screen, int mode)
{
    if (screen == QLatin1String("12")) {
        if (mode == 1 || mode == 4)
            return B(t, 31, 11) + blanks(1) + B(t, 77, 5);
        if (mode == 2)
            return B(t, 31, 7) + blanks(3) + B(t, 77, 8);
        if (mode == 3)
            return B(t, 31, 12) + blanks(1) + B(t, 77, 7);
        return B(t, 31, 12) + blanks(1) + (swgene::gKokutaiFlg != 0 ? B(t, 155, 8) : B(t, 77, 8));
    }
    if (screen == QLatin1String("16"))
        return B(t, 1, 16) + blanks(2) + B(t, 61, 16);
    if (screen == QLatin1String("19"))
        return B(t, 1, 16) + blanks(2) + (organisationShown() ? B(t, 93, 6) + blanks(8) : B(t, 61, 14));
    if (screen == QLatin1String("17"))
        return B(t, 1, 12) + blanks(1) + (organisationShown() ? B(t, 93, 6) : B(t, 61, 14));
    if (screen == QLatin1String("23"))
        return B(t, 1, 14);
    return {};
}

// Relay counterpart of swimmerItem. On screens "12", "16" and "19" the trailing blanks match the
// swimmer's width, for example 30 + 4 = 16 + 2 + 16 = 34 on "16". An unlisted screen number gives
// an empty text.
QString teamItem(const QString& t, const QString& screen, int mode)
{
    if (screen == QLatin1String("12")) {
        if (mode == 1 || mode == 4)
            return B(t, 31, 14) + blanks(3);
        if (mode == 2)
            return B(t, 31, 7);
        return B(t, 31, 14) + blanks(mode == 3 ? 6 : 7);
    }
    if (screen == QLatin1String("16"))
        return B(t, 1, 30) + blanks(4);
    if (screen == QLatin1String("19") || screen == QLatin1String("17"))
        return B(t, 1, 30) + blanks(2);
    if (screen == QLatin1String("23"))
        return B(t, 1, 14);
    return {};
}

// The one positive status code, 7 for relays and 4 otherwise, with which composeLines still shows
// the time beside the mark.
bool isOpenSwim(const PageLine& line, bool relay)
{
    return line.statusCode == (relay ? 7 : 4);
}

// Fills the ranking fields of the page; returns when a place passes N under places up to N.
void composeLines(FieldTable& fields, int screen, const ComposerSettings& s, PagingState& state,
                  const std::vector<PageLine>& page, bool relay)
{
    auto& f = fields[static_cast<size_t>(screen)];
    // A places text whose number is below 1 sets the limit to 990.
    const int limit = FNC_StrToInt(s.placesText) < 1 ? 990 : FNC_StrToInt(s.placesText);
    for (int i = 1; i <= static_cast<int>(page.size()); ++i) {
        const PageLine& line = page[static_cast<size_t>(i - 1)];
        if (line.timed()) {
            QString time = line.goal.left(8);
            // A blank eighth character compares as '0', so two times that differ only there count
            // as a tie.
            if (time.size() == 8 && time[7] == QLatin1Char(' '))
                time[7] = QLatin1Char('0');
            if (time != state.previousTime) {
                state.currentPlace = state.pagesComposed * s.linesPerPage + i;
                // The limit applies to the place, not the line count, so with a limit of 8 two
                // entries tied at 8 both appear. Returning here leaves the rest of the page as the
                // blanks set beforehand.
                if (s.option == kShowPlacesUpTo && state.currentPlace > limit)
                    return;
                state.previousTime = time;
            }
        } else {
            // A line without a time has no place; 0 keeps its place field blank.
            state.currentPlace = 0;
        }
        if (state.currentPlace != 0) {
            // The place is right-aligned in its field: 7 becomes " 7" at width 2 and "  7" at
            // width 3.
            const int width = (s.denkoMode == 3 || s.screenNumber == QLatin1String("17")) ? 2 : 3;
            f[static_cast<size_t>(20 + i)] = QString::number(state.currentPlace).rightJustified(width, QLatin1Char(' ')).right(width);
        }
        f[static_cast<size_t>(30 + i)] = boardNameItem(line, relay, s.screenNumber, s.denkoMode);
        const bool open = isOpenSwim(line, relay);
        // Any other positive status shows its mark only; the time field stays blank from the
        // clearing. Mode 2 has room for just the last character of the mark.
        if (line.statusCode > 0 && !open) {
            f[static_cast<size_t>(10 + i)] = s.denkoMode == 2 ? line.mark.right(1) : line.mark;
            continue;
        }
        QString time = line.goal.left(8);
        if (FNC_StrToInt(time) > 0) {
            time = FNC_TimeTextConv(5, time).left(8);
            // U+FF65 is the half-width middle dot; in mode 5 a blank takes its place at the end of
            // the time.
            if (s.denkoMode == 5 && time.size() == 8 && time[7] == QChar(0xFF65))
                time[7] = QLatin1Char(' ');
        }
        f[static_cast<size_t>(i)] = time;
        f[static_cast<size_t>(10 + i)] = (s.denkoMode == 2 && open) ? line.mark.right(1) : line.mark;
    }
}

QString roundWord12(int denkoMode, short round)
{
    if (denkoMode == 1 || denkoMode == 3 || denkoMode == 4)
        return FNC_CodeTextEng(4, round).left(5) + blanks(2);
    // Six three-character words stand end to end, picked by round number: round 5 starts at (5 -
    // 1) * 3 = 12 and gives "FIN".
    if (denkoMode == 2)
        return QStringLiteral("H  TR B-FA-FFINOFF").mid((round - 1) * 3, 3);
    return FNC_CodeTextEng(4, round) + blanks(2);
}

// Screen "12" takes its words from FNC_CodeTextEng, the other four from FNC_CodeText cut to a byte
// width. For any other screen number these fields stay as they were cleared. With classes switched
// off, field 56 is 20 blanks.
void composeHeadings(std::array<QString, 101>& f, const ComposerSettings& s)
{
    const QString& screen = s.screenNumber;
    const short sex = info(2), stroke = info(4), round = info(5), classNo = info(7);
    const bool classes = swgene::gSysd[1].toBool();
    if (screen == QLatin1String("12")) {
        f[52] = FNC_CodeTextEng(2, sex);
        f[54] = FNC_CodeTextEng(3, stroke);
        f[55] = roundWord12(s.denkoMode, round);
        QString cls = blanks(20);
        if (classes) {
            const QString kana = 電光クラス名取得(classNo);
            cls = (s.denkoMode == 1 || s.denkoMode == 3 || s.denkoMode == 4) ? blanks(2) + kana
                : s.denkoMode == 2                                          ? kana.left(8)
                                                                            : blanks(4) + kana;
        }
        f[56] = cls;
    } else if (screen == QLatin1String("16") || screen == QLatin1String("19") || screen == QLatin1String("23")
               || screen == QLatin1String("17")) {
        f[52] = FNC_ByteMid(FNC_CodeText(3, sex), 1, screen == QLatin1String("16") ? 4 : 2);
        f[54] = FNC_ByteMid(FNC_CodeText(2, stroke), 1, 14);
        f[55] = (screen != QLatin1String("16") && round == 2 && s.denkoMode == 5)
            ? QStringLiteral("タ決")
            : FNC_ByteMid(FNC_CodeText(1, round), 1, 10) + blanks(2);
        f[56] = classes ? blanks(4) + FNC_ByteMid(クラス名取得(classNo), 1, 16) : blanks(20);
    }
}

} // namespace

// Hidden fields, and those from 61 up, keep their earlier text.
void clearBoardFields(FieldTable& fields, int screen)
{
    const auto s = static_cast<size_t>(screen);
    for (size_t n = 1; n <= 60; ++n)
        if (swgene::gDenFlg[s][n] == 0)
            fields[s][n] = blanks(swgene::gDenWidth[s][n]);
}

QString boardNameItem(const PageLine& line, bool relay, const QString& screenNumber, int denkoMode)
{
    return relay ? teamItem(line.nameText, screenNumber, denkoMode) : swimmerItem(line.nameText, screenNumber, denkoMode);
}

void composeBoardPage(FieldTable& fields, int screen, const ComposerSettings& s, PagingState& state,
                      const std::vector<PageLine>& page, const std::array<QString, 21>& recordTimes)
{
    clearBoardFields(fields, screen);
    auto& f = fields[static_cast<size_t>(screen)];
    // Stroke codes from 6 up are treated as relays, which decides both the name cut and the
    // open-swim code.
    composeLines(fields, screen, s, state, page, info(4) >= 6);
    if (s.denkoMode == 5)
        f[61] = QStringLiteral("P");
    f[51] = sysd(17) == 1 ? swgene::gKyogiInfo[14] : swgene::gKyogiInfo[1];
    composeHeadings(f, s);
    f[53] = FNC_CodeText(4, info(3));
    // Clamping keeps the setting inside the 21 record slots: 25 would read slot 20.
    const auto upper = static_cast<size_t>(std::clamp(sysd(13), 0, 20));
    const auto lower = static_cast<size_t>(std::clamp(sysd(14), 0, 20));
    f[57] = recordTimes[upper];
    f[58] = recordTimes[lower];
    f[59] = swgene::gKirokuMeisho[upper];
    f[60] = swgene::gKirokuMeisho[lower];
    // The wait comes after composing and before the caller sends, so the previous page stays on
    // the board meanwhile. The counter rises last because composeLines needs the number of pages
    // before this one.
    if (state.pagesComposed > 0)
        SUB_Wait(static_cast<float>(s.interval));
    ++state.pagesComposed;
}

} // namespace board
