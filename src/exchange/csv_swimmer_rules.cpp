#include "exchange/csv_swimmer_rules.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/sjis/width_conversion.h"

#include <QSet>

namespace exchange {

namespace {

const QSet<QString>& eventCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> set;
        const QStringList list = QStringLiteral(
            "10025 10050 10100 10200 10400 10800 11500 20025 20050 20100 20200 30025 30050 30100 30200 "
            "40025 40050 40100 40200 50100 50200 50400 60100 60200 60400 60800 70100 70200 70400 70800")
                                     .split(QLatin1Char(' '));
        for (const QString& code : list)
            set.insert(code);
        return set;
    }();
    return codes;
}

const QSet<QString> kSchoolYears = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                    QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
                                    QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
                                    QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33")};

// The item (1-based) cut or padded to width bytes, made half-width first when asked.
QString kept(const QStringList& items, int position, int width, bool halfWidth)
{
    const QString item = items.value(position - 1);
    return FNC_FieldConv(halfWidth ? sjis::toHalfWidth(item) : item, kFieldFixedText, width).toString();
}

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// Blank: ""; eight digits YYYYMMDD with a sound year, month and day: "YYYY/MM/DD".
std::optional<QString> birthDate(const QString& date)
{
    if (date.trimmed().isEmpty())
        return QString();
    if (!allDigits(date))
        return std::nullopt;
    const QString y = date.mid(0, 4), m = date.mid(4, 2), d = date.mid(6, 2);
    const int month = FNC_StrToInt(m), day = FNC_StrToInt(d);
    if (FNC_StrToInt(y) < 1 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return y + QLatin1Char('/') + m + QLatin1Char('/') + d;
}

QString distanceText(const QString& code)
{
    return QString::number(code.mid(1).toInt()).rightJustified(4, QLatin1Char(' ')) + QLatin1Char('m');
}

} // namespace

std::optional<QString> csvEntryTime(const QString& time)
{
    const QString t = sjis::toHalfWidth(time).trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString whole = (point < 0 ? t : t.left(point)).right(4).rightJustified(4, QLatin1Char(' '));
    const QString fraction = point < 0 ? QStringLiteral("0 ") : t.mid(point + 1, 2).leftJustified(2, QLatin1Char(' '));
    const QString shaped = whole + QLatin1Char('.') + fraction; // MMSS.ff
    if (FNC_StrToInt(shaped.mid(0, 2)) > 59 || FNC_StrToInt(shaped.mid(2, 2)) > 59)
        return std::nullopt;
    if (!(FNC_StrToSng(shaped) > 0))
        return QStringLiteral("99:99.99 ");
    const int minutes = FNC_StrToInt(shaped.mid(0, 2));
    const QString seconds = shaped.mid(2, 5);
    const QString text = minutes < 1 ? QStringLiteral("   ") + seconds
                                     : QString::number(minutes).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(':') + seconds;
    return FNC_TimeTextConv(2, text) + QLatin1Char(' ');
}

std::optional<CsvSwimmer> csvSwimmer(const QStringList& items, bool useFileNumber, bool classDivision)
{
    CsvSwimmer out;
    auto& s = out.swimmer;
    out.fileNumber = FNC_StrToInt(kept(items, 1, 5, true));
    if (useFileNumber && (out.fileNumber < 1 || out.fileNumber > 29999))
        return std::nullopt;
    const int sex = FNC_StrToInt(kept(items, 3, 1, true));
    if (sex != 1 && sex != 2)
        return std::nullopt;
    s.性別 = static_cast<std::int16_t>(sex);
    s.カナ = kept(items, 5, 30, true);
    if (!FNC_HankakuCheck(s.カナ))
        return std::nullopt;
    QString* kanas[3] = {&s.所属名称1カナ, &s.所属名称2カナ, &s.所属名称3カナ};
    for (int i = 0; i < 3; ++i) {
        *kanas[i] = kept(items, 12 + 2 * i, 16, true);
        if (!FNC_HankakuCheck(*kanas[i]))
            return std::nullopt;
    }
    int main = FNC_StrToInt(kept(items, 17, 1, true));
    main = main == 0 ? 4 : main;
    if (main < 1 || main > 4)
        return std::nullopt;
    s.主所属 = static_cast<std::int16_t>(main);
    const QString school = kept(items, 7, 1, true);
    const QString year = kept(items, 8, 1, true);
    const int schoolCode = FNC_StrToInt(school);
    if (schoolCode < 0 || schoolCode > 3)
        return std::nullopt;
    if ((schoolCode != 0 || FNC_StrToInt(year) != 0) && !kSchoolYears.contains(school + year))
        return std::nullopt;
    const auto birth = birthDate(kept(items, 6, 8, true));
    if (!birth)
        return std::nullopt;
    const int cls = FNC_StrToInt(kept(items, 9, 2, true));
    if (classDivision && (cls < 0 || cls > 99))
        return std::nullopt;

    s.日水連コード = kept(items, 2, 12, true);
    s.氏名 = kept(items, 4, 30, false);
    s.生年月日 = *birth;
    s.学校 = FNC_CodeText(6, static_cast<short>(schoolCode));
    s.学年 = static_cast<std::int16_t>(FNC_StrToInt(year));
    const QString newCode = kept(items, 10, 7, true).trimmed();
    s.新日水連コード = newCode.isEmpty() ? QString() : newCode.rightJustified(7, QLatin1Char('0'));
    QString* names[3] = {&s.所属名称1, &s.所属名称2, &s.所属名称3};
    for (int i = 0; i < 3; ++i)
        *names[i] = kept(items, 11 + 2 * i, 16, false);

    for (int k = 0; k < 10; ++k) {
        const QString code = sjis::toHalfWidth(items.value(17 + 2 * k));
        if (code.size() != 5 || !eventCodes().contains(code))
            continue;
        const int stroke = code.left(1).toInt();
        const auto time = stroke >= 6 ? std::optional<QString>(QStringLiteral("99:99.99 ")) : csvEntryTime(items.value(18 + 2 * k));
        if (!time)
            continue;
        swimmers::TEntryRecord e;
        e.種目 = FNC_CodeText(2, static_cast<short>(stroke));
        e.距離 = distanceText(code);
        e.クラス番号 = static_cast<std::int16_t>(classDivision ? cls : 0);
        e.性別 = s.性別;
        e.エントリータイム = *time;
        out.entries.push_back(e);
    }
    return out;
}

} // namespace exchange
