#include "common/time_text.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/message_box.h"

#include <QLineEdit>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace {

const QString kNoTime = QStringLiteral("99:99.99");
const QString kEmptyTime = QString(8, QLatin1Char(' '));

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool onlyDigitsOrBlanks(QStringView s)
{
    for (const QChar c : s)
        if (!isDigit(c) && c != QLatin1Char(' '))
            return false;
    return true;
}

// Characters that normalisation would drop may only be blanks or zeros.
bool nothingSignificant(QStringView s)
{
    for (const QChar c : s)
        if (c != QLatin1Char(' ') && c != QLatin1Char('0'))
            return false;
    return true;
}

// Reads a field of digits and blanks as a number 0..59; a blank between digits refuses it.
// Read by hand: every typed time passes here twice. A number beyond the int range reads as
// 0, as QString::toInt has it.
bool readSexagesimal(QStringView field, int& value)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' '))
        ++i;
    qint64 number = 0;
    for (; i < field.size() && isDigit(field[i]); ++i)
        if (number <= std::numeric_limits<int>::max())
            number = number * 10 + (field[i].unicode() - u'0');
    for (; i < field.size(); ++i) // blanks alone may follow the digits
        if (field[i] != QLatin1Char(' '))
            return false;
    value = number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
    return value <= 59;
}

// Writes a value of 0 to 99 in two places, a blank for a leading zero.
void putTwoPlaces(char16_t* at, int value)
{
    at[0] = value >= 10 ? char16_t(u'0' + value / 10) : u' ';
    at[1] = char16_t(u'0' + value % 10);
}

// The characters a time box takes: digits, ":", "." and blanks.
bool isTimeCharacter(QChar c)
{
    return isDigit(c) || c == QLatin1Char(':') || c == QLatin1Char('.') || c == QLatin1Char(' ');
}

// A zero time: the normalised text, its blanks aside, is part of "00:00.00" ("    0.00",
// "    0.0 ").
// Searched by hand: the library's substring search costs more than the 8 characters it reads.
bool isZeroTime(QStringView time)
{
    static constexpr QStringView kZero = u"00:00.00";
    const QStringView shown = time.trimmed();
    return std::search(kZero.begin(), kZero.end(), shown.begin(), shown.end()) != kZero.end();
}

// The characters of a time text in any of its forms: those of a typed time and the marks.
bool isMarkedTimeCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'+':
    case u'-':
    case u'#':
    case u'&':
    case 0xFF65:
        return true;
    default:
        return isTimeCharacter(c);
    }
}

} // namespace

bool FNC_TimeTextFormat(QString& text)
{
    // Worked in one buffer on the stack: every time typed into a lane passes through here.
    // Eight blanks stand before the text: room for the minutes it may lack.
    QVarLengthArray<QChar, 40> w(8 + text.size());
    std::copy(text.cbegin(), text.cend(), std::fill_n(w.begin(), 8, QLatin1Char(' ')));
    const auto find = [&w](QChar c) -> qsizetype {
        const auto it = std::find(w.cbegin(), w.cend(), c);
        return it == w.cend() ? -1 : it - w.cbegin();
    };
    const auto append = [&w](QLatin1StringView tail) {
        for (const char c : tail)
            w.append(QLatin1Char(c));
    };
    qsizetype dot = find(QLatin1Char('.'));
    if (dot < 0) {
        dot = w.size();
        append(QLatin1StringView(".0 "));
    } else if (dot == w.size() - 1) {
        append(QLatin1StringView("0 "));
    } else if (dot == w.size() - 2) {
        append(QLatin1StringView(" "));
    }
    qsizetype colon = find(QLatin1Char(':'));
    if (colon >= 0 && dot < colon)
        return false;
    if (colon < 0) {
        // The two characters before "." are the seconds; what stands before them the minutes.
        if (w.at(dot - 3) == QLatin1Char(' ')) {
            colon = dot - 3;
            w[colon] = QLatin1Char(':');
        } else {
            colon = dot - 2;
            w.insert(w.begin() + colon, QLatin1Char(':'));
            ++dot;
        }
    }
    const QStringView all(w.constData(), w.size());
    if (!nothingSignificant(all.left(colon - 2)) || !nothingSignificant(all.mid(dot + 3)))
        return false;

    QChar fraction[2] = {all.at(dot + 1), all.at(dot + 2)};
    if (fraction[0] == QLatin1Char(' '))
        fraction[0] = QLatin1Char('0');
    if (!onlyDigitsOrBlanks(QStringView(fraction, 2)))
        return false;

    // The result "MM:SS.FF" is written in place: minutes (with their colon) blank below one.
    char16_t out[8] = {u' ', u' ', u' ', u' ', u' ', u'.', fraction[0].unicode(), fraction[1].unicode()};
    // The seconds: "00" when none stand between ":" and "."; a blank last place reads as 0.
    QStringView secondsField = colon + 1 == dot ? QStringView(u"00") : all.mid(colon + 1, dot - colon - 1);
    QVarLengthArray<QChar, 8> zeroEnded;
    if (secondsField.back() == QLatin1Char(' ')) {
        zeroEnded.append(secondsField.constData(), secondsField.size());
        zeroEnded.back() = QLatin1Char('0');
        secondsField = QStringView(zeroEnded.constData(), zeroEnded.size());
    }
    int secondsValue = 0;
    if (!readSexagesimal(secondsField, secondsValue))
        return false;
    putTwoPlaces(out + 3, secondsValue);

    const QStringView minutesField = all.mid(colon - 2, 2);
    if (minutesField != u"  ") {
        int minutesValue = 0;
        if (!readSexagesimal(minutesField, minutesValue))
            return false;
        if (minutesValue > 0) {
            putTwoPlaces(out, minutesValue);
            out[2] = u':';
            if (out[3] == u' ')
                out[3] = u'0';
        }
    }
    text = QString(reinterpret_cast<const QChar*>(out), 8);
    return true;
}

TimeInputResult checkTimeInput(const QString& boxText)
{
    // A text of time characters alone (what is typed nearly always) is ASCII: it has no wider
    // form to convert and passes the width check as it stands.
    const bool plain = std::all_of(boxText.cbegin(), boxText.cend(), [](QChar c) { return isTimeCharacter(c); });
    QString time = plain ? boxText : sjis::toHalfWidth(boxText);
    if (!plain && !FNC_HankakuCheck(time))
        return {false, {}, QStringLiteral("半角文字以外の入力があります。")};
    if (!plain && !std::all_of(time.cbegin(), time.cend(), [](QChar c) { return isTimeCharacter(c); }))
        return {false, {}, QStringLiteral("指定以外の入力があります。")};
    if (!FNC_TimeTextFormat(time))
        return {false, {}, QStringLiteral("指定範囲外の入力があります。")};
    if (isZeroTime(time))
        time = kEmptyTime;
    return {true, time, {}};
}

bool FNC_TimeInputCheck(QWidget* control)
{
    auto* box = qobject_cast<QLineEdit*>(control);
    if (!box)
        return false;
    const TimeInputResult result = checkTimeInput(box->text());
    if (result.ok) {
        box->setText(result.time);
        return true;
    }
    ui::msgBox(result.message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("入力エラー"));
    QString kept = box->text();
    while (kept.endsWith(QLatin1Char(' ')))
        kept.chop(1);
    box->setText(kept);
    box->setFocus();
    ui::selectWholeText(*box);
    return false;
}

QString FNC_TimeTextConv(short mode, const QString& text)
{
    // Blanks for a text that is no time, made only then: most texts converted are times.
    const auto fallback = [&] { return QString(text.size() >= 9 ? 9 : 8, QLatin1Char(' ')); };
    // The time: the first 8 characters, blanks padding a short text, in half-width form, worked
    // on the stack. ASCII (what times are) has no wider form: it is taken as it is.
    const QStringView head = QStringView(text).left(8);
    const bool ascii = std::all_of(head.begin(), head.end(), [](QChar c) { return c.unicode() < 0x80; });
    QVarLengthArray<QChar, 16> w(8);
    if (ascii) {
        std::fill(std::copy(head.begin(), head.end(), w.begin()), w.end(), QLatin1Char(' '));
    } else {
        const QString halfWidth = sjis::toHalfWidth(text.leftJustified(8, QLatin1Char(' '), true));
        if (!FNC_HankakuCheck(halfWidth))
            return fallback();
        w.resize(halfWidth.size());
        std::copy(halfWidth.cbegin(), halfWidth.cend(), w.begin());
    }
    if (!std::all_of(w.cbegin(), w.cend(), [](QChar c) { return isMarkedTimeCharacter(c); }))
        return fallback();

    // What the text held before any mark was changed (read only before the marks are); a text
    // with a wider character is none of the ASCII times asked about.
    const auto rawIs = [&](const QString& time) { return ascii && QStringView(w.constData(), w.size()) == time; };
    const auto setTime = [&](const QString& time) {
        w.clear();
        w.append(time.constData(), time.size());
    };
    const QChar last = w.at(7);
    auto markIf = [&](std::initializer_list<char16_t> from, QChar to) {
        for (const char16_t f : from)
            if (last == QChar(f))
                w[7] = to;
    };
    switch (mode) {
    case 1: markIf({u'+', u'#'}, QLatin1Char('0')); markIf({u'-', u'&'}, QLatin1Char(' ')); break;
    case 2: markIf({u'0'}, QLatin1Char('#')); markIf({u' '}, QLatin1Char('&')); break;
    case 3: markIf({u'+', u'#'}, QLatin1Char('0')); markIf({u'-', u'&'}, QChar(0xFF65)); break;
    case 4: markIf({u'+', u'-', u'#', u'&'}, QLatin1Char('0')); break;
    case 5: markIf({u' '}, QChar(0xFF65)); break;
    case 6: markIf({u' '}, QLatin1Char('0')); break;
    case 7: if (rawIs(kNoTime)) setTime(kEmptyTime); break;
    case 8: if (rawIs(kEmptyTime)) setTime(kNoTime); break;
    case 10: markIf({u'#'}, QLatin1Char('+')); markIf({u'&'}, QLatin1Char('-')); break;
    case 11: markIf({u'+'}, QLatin1Char('#')); markIf({u'-'}, QLatin1Char('&')); break;
    default: return fallback();
    }
    const QStringView time = FNC_StrToInt(QStringView(w.constData(), 7)) < 1 ? QStringView(kEmptyTime)
                                                                             : QStringView(w.constData(), w.size());
    const QStringView rest = QStringView(text).mid(std::min<qsizetype>(text.size(), 8));
    QString converted(time.size() + rest.size(), Qt::Uninitialized);
    std::copy(rest.begin(), rest.end(), std::copy(time.begin(), time.end(), converted.begin()));
    return converted;
}

QString FNC_LapBlockConv(short direction, const QString& block, short everyOther)
{
    QString out;
    if (direction == 0 && block.size() == 540) {
        for (int k = 0; k < 30; ++k) {
            const int cell = everyOther == -1 ? 2 * k + 1 : k; // cells 2, 4, ...: where direction 1 puts them back
            out += FNC_TimeTextConv(10, block.mid(cell * 9, 9)).left(8);
        }
    } else if (direction == 1 && block.size() == 240) {
        for (int cell = 0; cell < 60; ++cell) {
            QString source = kEmptyTime;
            if (everyOther == -1 && cell % 2 == 1)
                source = block.mid((cell / 2) * 8, 8);
            else if (everyOther != -1 && cell < 30)
                source = block.mid(cell * 8, 8);
            out += FNC_TimeTextConv(11, source) + QLatin1Char(' ');
        }
    }
    return out;
}
