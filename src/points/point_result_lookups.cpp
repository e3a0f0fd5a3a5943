/*
 * Answers the small questions of the result screens: places from sorted totals, an event's
 * two-digit kind and its vertical heading, and the names of scoring targets. The kind ties two
 * functions together: eventKind builds it from positions in the stroke and distance tables, and
 * verticalHeading takes it apart through the same tables. TargetNames reads all names once on
 * construction and then answers from memory. What cannot be recognised comes back as an empty
 * optional or an empty text.
 */
#include "points/point_result_lookups.h"

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "points/target_code.h"

#include <array>

namespace points {

namespace {

// A stroke's position, counted from 1, is the tens digit of the event kind, and a position in
// kDistances is the units digit. Reordering either table changes the meaning of every kind.
const std::array<QString, 7> kStrokes = {
    QStringLiteral("自由形"), QStringLiteral("背泳ぎ"), QStringLiteral("平泳ぎ"), QStringLiteral("バタフライ"),
    QStringLiteral("個人メドレー"), QStringLiteral("リレー"), QStringLiteral("メドレーリレー")};
const std::array<QString, 8> kDistances = {QStringLiteral("25"),  QStringLiteral("50"),  QStringLiteral("100"),
                                           QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400"),
                                           QStringLiteral("800"), QStringLiteral("1500")};

// Returns the position counted from 1, leaving 0 free to mean that the text is not in the table.
template <size_t N> int digitOf(const std::array<QString, N>& table, const QString& text)
{
    for (size_t i = 0; i < N; ++i)
        if (table[i] == text)
            return static_cast<int>(i) + 1;
    return 0;
}

// The number a target code of units 1 to 3 stands for, as text ("0" when not a number).
QString numberKey(const QString& code)
{
    bool ok = false;
    const int number = code.trimmed().toInt(&ok);
    return QString::number(ok ? number : 0);
}

} // namespace

// Example: "30", "20", "20", "10", "" gives 1, 2, 2, 4, 0. Texts are compared, not numbers, so
// "20" and "20.0" would not tie, and equal totals must stand next to each other.
std::vector<int> competitionPlaces(const QStringList& totals)
{
    std::vector<int> places(static_cast<size_t>(totals.size()), 0);
    for (qsizetype i = 0; i < totals.size(); ++i) {
        if (totals[i].isEmpty())
            break;
        const bool tied = i > 0 && totals[i].compare(totals[i - 1], Qt::CaseInsensitive) == 0;
        places[size_t(i)] = tied ? places[size_t(i - 1)] : static_cast<int>(i) + 1;
    }
    return places;
}

std::optional<int> eventKind(const QString& stroke, const QString& distance)
{
    const int strokeDigit = digitOf(kStrokes, stroke.trimmed());
    const QString metres = distance.trimmed();
    // The distance has to end in "m": "200m" with バタフライ gives 44, while a bare "200" gives
    // nothing.
    const int distanceDigit = metres.endsWith(QLatin1Char('m')) ? digitOf(kDistances, metres.chopped(1)) : 0;
    if (strokeDigit == 0 || distanceDigit == 0)
        return std::nullopt;
    return strokeDigit * 10 + distanceDigit;
}

std::optional<QString> verticalHeading(int kind)
{
    const int strokeDigit = kind / 10;
    const int distanceDigit = kind % 10;
    // Both digits are checked before they index the tables; 49, for instance, is refused because
    // there is no ninth distance.
    if (strokeDigit < 1 || strokeDigit > 7 || distanceDigit < 1 || distanceDigit > 8)
        return std::nullopt;
    QStringList lines;
    // The long vowel mark lies flat in horizontal writing, so it is replaced by an upright bar.
    // Kind 61 gives the lines リ, レ, |, a blank, 25 and m.
    for (const QChar c : kStrokes[size_t(strokeDigit - 1)])
        lines << (c == QChar(u'ー') ? QStringLiteral("|") : QString(c));
    lines << QStringLiteral(" ") << kDistances[size_t(distanceDigit - 1)] << QStringLiteral("m");
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<TargetCaptions> targetCaptions(const QString& unit)
{
    if (unit == QLatin1String("1"))
        return TargetCaptions{QStringLiteral("加盟団体番号"), QStringLiteral("加盟団体名")};
    if (unit == QLatin1String("2"))
        return TargetCaptions{QStringLiteral("所属Ｎｏ．"), QStringLiteral("所属名")};
    if (unit == QLatin1String("3"))
        return TargetCaptions{QStringLiteral("団体番号"), QStringLiteral("団体名")};
    if (unit == QLatin1String("4"))
        return TargetCaptions{QStringLiteral("検索コード"), QStringLiteral("検索コード")};
    return std::nullopt;
}

TargetNames::TargetNames(dao::Database& db, const QString& settingsCode)
{
    static const QStringList codes = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                      QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
                                      QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33"),
                                      QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43")};
    // The first digit is the unit and selects the table read below. With a code outside this list
    // no query is run, and nameOf then answers with an empty text.
    if (!codes.contains(settingsCode))
        return;
    const QChar unit = settingsCode.front();
    bySearchCode_ = unit == QLatin1Char('4');
    // Column 0 is the key and column 1 the name. Unit 4 selects the search code twice, so a known
    // code is its own name.
    const QString sql = unit == QLatin1Char('1')   ? QStringLiteral("SELECT 加盟団体番号, 加盟団体名称 FROM 加盟団体")
                        : unit == QLatin1Char('2') ? QStringLiteral("SELECT 所属番号, 所属名 FROM 所属")
                        : unit == QLatin1Char('3') ? QStringLiteral("SELECT 団体番号, 団体名 FROM 団体")
                                                   : QStringLiteral("SELECT DISTINCT 検索コード, 検索コード FROM 選手マスター");
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant key = rs.field(0);
        // A null number would turn into 0, the very key that nameOf looks up for a code that is
        // not a number, and give such codes a name.
        if (key.isNull())
            continue;
        // Keys must be formed here as nameOf forms them. Numbers go through an integer, so a
        // stored code "007" finds the row numbered 7.
        const QString text = bySearchCode_ ? foldedTarget(key.toString().trimmed()) : QString::number(key.toLongLong());
        if (!names_.contains(text)) // the first row of a number is the one kept
            names_.insert(text, rs.field(1).toString().trimmed());
    }
}

QString TargetNames::nameOf(const QString& targetCode) const
{
    if (bySearchCode_) {
        const QString code = foldedTarget(targetCode.trimmed());
        return code.isEmpty() ? QString() : names_.value(code);
    }
    return names_.value(numberKey(targetCode));
}

} // namespace points
