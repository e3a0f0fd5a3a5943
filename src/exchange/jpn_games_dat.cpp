/*
 * Converts a TGamesRecord to the single line of Games.Dat and back. gamesDatBytes and readGamesDat
 * walk the same item sequence, so a change of order or count in one must be made in the other and
 * in kItems. writeGamesDat does not look for forbidden characters itself; gamesDatItemRefusal is a
 * separate step for the caller to take first.
 */
#include "exchange/jpn_games_dat.h"

#include "common/text_trim.h"
#include "exchange/jpn_item_check.h"
#include "platform/sjis/cp932.h"

#include <QSaveFile>
#include <QStringList>

#include <limits>
#include <utility>
#include <vector>

namespace exchange {

namespace {

constexpr int kItems = 190;
const QString kPastEnd = QStringLiteral("ファイルにこれ以上データがありません。 (62)");
const QString kOverflow = QStringLiteral("オーバーフローしました。 (6)");

// One decimal is written, so 25 becomes "25.0"; a missing value becomes an empty item.
QString temperatureText(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'f', 1) : QString();
}

// A cursor over the split items: each read takes the item at next and moves on, so the order of
// calls decides which field gets which item. It does not check for the end, which is why
// readGamesDat counts the items first. The overflow flag stays set once raised, so one test after
// the last read is enough.
struct ItemReader {
    QStringList items;
    int next = 0;
    bool overflow = false;

    QString text() { return items.at(next++); }
    short integer()
    {
        bool ok = false;
        const qlonglong v = items.at(next++).trimmed().toLongLong(&ok);
        // An empty or non-numeric item reads as 0 and is not an error.
        if (!ok)
            return 0;
        // A 40000, for example, exceeds 32767 and raises the flag; the narrowed value returned
        // below is then discarded with the whole record.
        if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
            overflow = true;
        return short(v);
    }
    // A temperature; 0 reads as an empty cell.
    std::optional<double> temperature()
    {
        bool ok = false;
        const double v = items.at(next++).trimmed().toDouble(&ok);
        if (ok && std::abs(v) > std::numeric_limits<float>::max())
            overflow = true;
        return ok && v != 0 ? std::optional<double>(v) : std::nullopt;
    }
};

} // namespace

QByteArray gamesDatBytes(const TGamesRecord& r)
{
    // The order is that of the file, not of the struct: course comes second here, though it is
    // declared after the texts.
    QStringList items = {r.code,
                         QString::number(r.course),
                         trimHalfWidthBlanks(r.name1),
                         trimHalfWidthBlanks(r.name2),
                         trimHalfWidthBlanks(r.venue),
                         r.year,
                         r.firstDay,
                         r.days,
                         QString::number(r.facility),
                         QString::number(r.timingSide),
                         QString::number(r.timingSystem)};
    for (const QString& name : r.classNames)
        items << trimHalfWidthBlanks(name);
    // The day is written with a blank on both sides, 3 as " 3 ", and integer() trims them off when
    // reading.
    for (const GamesPoolRow& row : r.pool)
        items << QStringLiteral(" %1 ").arg(row.day) << row.time << temperatureText(row.water) << temperatureText(row.air);
    QString line;
    for (const QString& item : items)
        line += item + u',';
    // The last item has its comma too, so the line ends in a comma followed by CR LF.
    return sjis::toCp932(line + QStringLiteral("\r\n"));
}

QString gamesDatItemRefusal(const TGamesRecord& r)
{
    // Every item of text the line carries; the numbers are written by the program itself.
    std::vector<std::pair<QString, QString>> texts = {
        {QStringLiteral("大会ｺｰﾄﾞ"), r.code},   {QStringLiteral("大会名１"), r.name1},
        {QStringLiteral("大会名２"), r.name2},  {QStringLiteral("会場名"), r.venue},
        {QStringLiteral("開催年度"), r.year},   {QStringLiteral("開催年月日"), r.firstDay},
        {QStringLiteral("大会日数"), r.days},
    };
    // The captions count from 1 while the arrays count from 0, so classNames[0] is reported as
    // クラス1の名称.
    for (int n = 0; n < 99; ++n)
        texts.emplace_back(QStringLiteral("クラス%1の名称").arg(n + 1), r.classNames[n]);
    for (int n = 0; n < 20; ++n)
        texts.emplace_back(QStringLiteral("プールコンディション%1の時間").arg(n + 1), r.pool[n].time);
    for (const auto& [caption, text] : texts)
        if (const QString forbidden = forbiddenInItem(text); !forbidden.isEmpty())
            return QStringLiteral("%1に%2は使用できません。").arg(caption, forbidden);
    return {};
}

std::optional<TGamesRecord> readGamesDat(const QByteArray& bytes, QString& error)
{
    QString line = sjis::fromCp932(bytes);
    // Just the first line is used; without a line feed the whole text is taken as that line.
    line = line.left(line.indexOf(u'\n') < 0 ? line.size() : line.indexOf(u'\n'));
    if (line.endsWith(u'\r'))
        line.chop(1);
    ItemReader in;
    in.items = line.split(u',');
    // Splitting "a,b," gives three pieces, the last one empty. Dropping it makes the count equal
    // the number of items, here 2.
    if (line.endsWith(u','))
        in.items.removeLast();
    // Fewer than 190 items is refused before any is read; items beyond the 190th are ignored.
    if (in.items.size() < kItems) {
        error = kPastEnd;
        return std::nullopt;
    }
    TGamesRecord r;
    r.code = in.text();
    r.course = in.integer();
    r.name1 = in.text();
    r.name2 = in.text();
    r.venue = in.text();
    r.year = in.text();
    r.firstDay = in.text();
    r.days = in.text();
    r.facility = in.integer();
    r.timingSide = in.integer();
    r.timingSystem = in.integer();
    for (QString& name : r.classNames)
        name = in.text();
    for (GamesPoolRow& row : r.pool) {
        row.day = in.integer();
        row.time = in.text();
        row.water = in.temperature();
        row.air = in.temperature();
    }
    if (in.overflow) {
        error = kOverflow;
        return std::nullopt;
    }
    return r;
}

bool writeGamesDat(const QString& path, const TGamesRecord& record, QString& error)
{
    // QSaveFile replaces the target at commit, so when opening, writing or committing fails, a
    // file already at path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gamesDatBytes(record)) < 0 || !file.commit()) {
        error = QStringLiteral("パス/ファイル アクセス エラーです。 (75)");
        return false;
    }
    return true;
}

} // namespace exchange
