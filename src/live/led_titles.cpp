/*
 * Builds the title bytes for both LED boards from swgene::gKyogiInfo, without touching the line
 * itself. currentLedEvent turns the record's texts into numbers, and ledFrame0 or ledTitleLines1
 * turns those into fixed-width words in code page 932, so changing one word's width shifts what
 * follows it. A type 0 frame is complete, while a type 1 line still needs its position code from
 * ledTransmission1.
 */
#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/vocabulary.h"
#include "live/led_board.h"
#include "platform/sjis/cp932.h"

namespace live {

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
const QByteArray kEsc("\x1b");

// Stroke words of both board types, 6 bytes each; codes 1 to 7.
QString strokeWord(short stroke)
{
    // Full-width characters take two bytes and half-width kana one, the voicing mark counting as
    // its own byte.
    static const std::array<QString, 7> words = {
        QStringLiteral("自由形"), QStringLiteral("背泳ぎ"), QStringLiteral("平泳ぎ"),
        QStringLiteral("ﾊﾞﾀﾌﾗｲ"), QStringLiteral("個人メ"), QStringLiteral("リレー"),
        QStringLiteral("ﾒﾄﾞﾚｰR")};
    return stroke >= 1 && stroke <= 7 ? words[stroke - 1] : QString();
}

// The last two characters of the heat after two blanks.
QString heatText(short heat)
{
    // Heat 3 gives " 3" and heat 12 gives "12".
    return (QStringLiteral("  ") + QString::number(heat)).right(2);
}

// Round words; the preliminary and timed final carry the heat.
QString roundWord(const LedEvent& e, const std::array<QString, 6>& words)
{
    if (e.round < 1 || e.round > 6)
        return {};
    const QString word = words[e.round - 1];
    // The words of rounds 1 and 2 are two bytes shorter than the others, which leaves room for the
    // heat.
    return e.round <= 2 ? word + heatText(e.heat) : word;
}

// The first character of 男子, 女子 or 混合 (2 blanks for another code) and a blank.
QString sexMark(short sex)
{
    return FNC_ByteMid(FNC_SeibetsuText(sex), 1, 2) + QLatin1Char(' ');
}

QByteArray attributes(char c, int n)
{
    return QByteArray(n, c);
}

QByteArray segment(bool firstOfLine, const QString& text)
{
    QByteArray bytes;
    if (firstOfLine)
        bytes += kEsc + "[SF";
    bytes += kEsc + "[33m";
    if (firstOfLine)
        bytes += kEsc + "[40m" + kEsc + "[0m";
    return bytes + sjis::toCp932(text);
}

} // namespace

LedEvent currentLedEvent()
{
    // Entries 1 to 7 must stay in the order of LedEvent's fields, since the braces fill them by
    // position.
    const auto code = [](int i) { return FNC_StrToInt(swgene::gKyogiInfo[i]); };
    return {code(1), code(2), code(3), code(4), code(5), code(6), code(7)};
}

QByteArray ledFrame0(short mode, const LedEvent& e)
{
    if (mode == 0)
        return QByteArray(1, kStx) + "R0" + kEtx;
    if (mode != 1)
        return {};
    static const std::array<QString, 6> rounds = {
        QStringLiteral("予選"), QStringLiteral("タ決"), QStringLiteral("Ｂ決勝"),
        QStringLiteral("Ａ決勝"), QStringLiteral("  決勝"), QStringLiteral(" ｽｲﾑｵﾌ")};
    const QString title = sexMark(e.sex) + strokeWord(e.stroke) + FNC_CodeText(4, e.distance)
        + roundWord(e, rounds);
    // One mark for each title byte: sex 3, stroke 6, distance 5, round 6, together 20. STX,
    // "M20:", the colon and ETX bring the frame to 47.
    const QByteArray marks = attributes('"', 3) + attributes('#', 6) + attributes('"', 5)
        + attributes('#', 6);
    return QByteArray(1, kStx) + "M20:" + sjis::toCp932(title) + ':' + marks + kEtx;
}

std::array<QByteArray, 2> ledTitleLines1(const LedEvent& e, bool classDivision,
                                         const QString& className)
{
    // Each round field is 7 bytes here, one more than on type 0.
    static const std::array<QString, 6> rounds = {
        QStringLiteral(" 予選"), QStringLiteral("ﾀｲﾑ決"), QStringLiteral(" Ｂ決勝"),
        QStringLiteral(" Ａ決勝"), QStringLiteral(" 決  勝"), QStringLiteral("  ｽｲﾑｵﾌ")};
    const QString classText = classDivision
        ? FNC_FieldConv(className, kFieldFixedText, 12).toString()
        : QString(12, QLatin1Char(' '));
    const QString number = (QStringLiteral("   ") + QString::number(e.number)).right(3);
    return {segment(true, number) + segment(false, sexMark(e.sex)) + segment(false, classText),
            segment(true, strokeWord(e.stroke)) + segment(false, FNC_CodeText(4, e.distance))
                + segment(false, roundWord(e, rounds))};
}

QByteArray ledTransmission1(int number, const QByteArray& text)
{
    if (number == 1)
        return kEsc + "[CU" + text;
    if (number == 2)
        return kEsc + "[CL" + text;
    // transmit1 takes an empty result as nothing to send and reports "0".
    return {};
}

} // namespace live
