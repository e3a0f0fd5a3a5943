/*
 * Generates a complete random swimming meet and writes it to a database whose registers are empty.
 * buildMeet copies a template file and hands the opened copy to fillMeet, which works out the
 * programme in memory and then writes settings, classes, programme, affiliations, swimmers,
 * entries and relay teams in one transaction. The event list and the swimmer list are passed on to
 * the later steps, which match them by sex and class. One random generator runs through swimmers,
 * entries and teams in that order, so an added, removed or moved draw changes what follows for the
 * same seed.
 */
#include "synthetic_meet/synthetic_meet.h"

#include "common/byte_text.h"
#include "common/time_text.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "synthetic_meet/synthetic_names.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace synthetic {

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kYear = 2026; // the meet's first day is kYear/08/01

// The basic time of an event is pacePer50 times its number of 50 m lengths, so for a relay the
// pace covers the whole team's distance: the 200 m リレー counts 4 lengths at 25.5, 102 seconds.
struct Combination {
    const char* stroke;
    int metres;
    double pacePer50; // seconds per 50 m of a fast senior man
    bool relay = false;
};

// The programme follows the order of this table within each class and is cut off once the wanted
// count is reached, so moving a line changes which events a given count yields.
constexpr Combination kCombinations[] = {
    {"自由形", 50, 25.0},       {"自由形", 100, 27.0},      {"自由形", 200, 29.0},
    {"自由形", 400, 30.5},      {"自由形", 800, 31.5},      {"自由形", 1500, 32.0},
    {"背泳ぎ", 50, 28.5},       {"背泳ぎ", 100, 30.0},      {"背泳ぎ", 200, 32.0},
    {"平泳ぎ", 50, 31.5},       {"平泳ぎ", 100, 33.5},      {"平泳ぎ", 200, 36.0},
    {"バタフライ", 50, 26.5},   {"バタフライ", 100, 28.5},  {"バタフライ", 200, 31.5},
    {"個人メドレー", 200, 31.0}, {"個人メドレー", 400, 33.0},
    {"リレー", 200, 25.5, true},      {"リレー", 400, 27.0, true},      {"リレー", 800, 29.0, true},
    {"メドレーリレー", 200, 28.0, true}, {"メドレーリレー", 400, 29.5, true},
};

struct AgeClass {
    const char* name;
    int fromAge; // 0: no lower bound
    int toAge;   // 0: no upper bound
    double slower;
};

// Class numbers are positions in this table counted from 1, so its order is the numbering written
// to the database. The ranges adjoin without gap or overlap, and the loops elsewhere count on
// exactly four lines.
constexpr AgeClass kClasses[] = {
    {"１０歳以下", 0, 10, 1.45}, {"１１・１２歳", 11, 12, 1.25},
    {"１３・１４歳", 13, 14, 1.12}, {"１５歳以上", 15, 0, 1.0},
};

// The pointer leads into the static table kCombinations, so a copied Event stays valid wherever it
// is kept.
struct Event {
    int number;
    int sex;
    int classNo;
    const Combination* combination;
    bool relay() const { return combination->relay; }
};

// Four places for the number plus the "m" give five characters for each distance in the table: "
// 50m", " 100m", "1500m".
QString distanceText(int metres) { return QString::number(metres).rightJustified(4) + QLatin1Char('m'); }

// The blanks are added before the cut, so that a short name is filled up to 14 bytes instead of
// ending early.
QString strokeText(const Combination& c) { return FNC_ByteMid(text(c.stroke) + QString(14, QLatin1Char(' ')), 1, 14); }

// "##:##.##" with the minutes right-aligned and blanks for them under one minute; a time
// to tenths leaves the hundredths place blank. Stored with the marks and a trailing blank.
QString storedTime(double seconds, bool tenthsOnly)
{
    // Rounding once to whole hundredths, before the split, keeps 60 seconds from showing up in the
    // seconds place: 59.996 becomes 6000 and so " 1:00.00".
    int hundredths = static_cast<int>(std::lround(seconds * 100.0));
    if (tenthsOnly)
        hundredths -= hundredths % 10;
    const int minutes = hundredths / 6000;
    const int rest = hundredths % 6000;
    QString time = minutes > 0 ? QStringLiteral("%1:%2").arg(minutes, 2).arg(rest / 100, 2, 10, QLatin1Char('0'))
                               : QStringLiteral("   %1").arg(rest / 100, 2);
    time += QStringLiteral(".%1").arg(rest % 100, 2, 10, QLatin1Char('0'));
    // Both forms are eight characters long, so index 7 is the last digit. The hundredths were cut
    // off above, not rounded: 27.48 gives "   27.4 ".
    if (tenthsOnly)
        time[7] = QLatin1Char(' ');
    return FNC_TimeTextConv(2, time) + QLatin1Char(' ');
}

// A girl of class 1 over 100 m 自由形 starts from 2 * 27.0 * 1.45 * 1.1 = 86.13 seconds; the random
// factor then slows this by up to 16 percent, to just under 100 seconds.
double plausibleSeconds(std::mt19937& random, const Event& event)
{
    const Combination& c = *event.combination;
    const double lengths = c.metres / 50.0;
    double seconds = lengths * c.pacePer50 * kClasses[event.classNo - 1].slower;
    if (event.sex == 2)
        seconds *= 1.1;
    return seconds * std::uniform_real_distribution<double>(1.0, 1.16)(random);
}

// Of twenty equally likely kinds, one gives the fixed 99:99.99, one a time to tenths and the other
// eighteen a time to hundredths. The fixed text carries the same trailing blank as storedTime
// gives.
QString entryTime(std::mt19937& random, const Event& event)
{
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    if (kind == 0)
        return QStringLiteral("99:99.99 ");
    return storedTime(plausibleSeconds(random, event), kind == 1);
}

// Runs through classes, combinations and sexes until `count` events exist. A skipped event uses up
// no number, so numbers run from 1 without gaps. One full pass gives 40 events for each of classes
// 1 and 2 and 44 for each of classes 3 and 4, 168 in all; a larger count starts the pass again.
// With 150 events class 4 is cut off after 26, before its relays.
std::vector<Event> programme(int count)
{
    std::vector<Event> events;
    for (int number = 1; static_cast<int>(events.size()) < count;) {
        for (int classNo = 1; classNo <= 4 && number <= count; ++classNo)
            for (const Combination& c : kCombinations)
                for (int sex = 1; sex <= 2 && number <= count; ++sex) {
                    if (classNo <= 2 && c.metres >= 800 && !c.relay)
                        continue; // no long individual distances for the youngest
                    events.push_back({number++, sex, classNo, &c});
                }
    }
    return events;
}

// The organisation (団体) a club registers its swimmers through: every second club has one,
// numbered as the club; the others register theirs directly (0).
int organisationOf(int affiliation) { return affiliation % 2 == 1 ? affiliation : 0; }

// What the later steps need of a written swimmer; `entries` counts the entry rows written so far
// and is held to ten by writeEntries.
struct Swimmer {
    int number;
    int sex;
    int affiliation;
    int classNo;
    int entries = 0;
};

// The age the class check tests: completed years on the first day, plus one.
int testedAge(int birthYear, int birthMonthDay) { return kYear - birthYear + (801 >= birthMonthDay ? 1 : 0); }

// A bound of 0 is passed over, so age 9 matches class 1 by its upper bound alone and age 19
// matches class 4 by its lower one.
int classOfAge(int age)
{
    for (int k = 0; k < 4; ++k)
        if ((kClasses[k].fromAge == 0 || age >= kClasses[k].fromAge)
            && (kClasses[k].toAge == 0 || age <= kClasses[k].toAge))
            return k + 1;
    return 4;
}

// The settings are updated, not inserted, so the template must already hold that row; the classes
// are inserted with numbers 1 to 4. The two dates are the days writeProgramme spreads the events
// over.
void writeSettingsAndClasses(dao::Database& db)
{
    db.execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?, 開催地 = ?, 始期間 = ?, 終期間 = ?,"
                              " クラス分け = -1, 選手エントリーチェック = 4, 選手使用所属 = 1"),
               {text("合成記録会"), text("合成市民プール"), QStringLiteral("%1/08/01").arg(kYear),
                QStringLiteral("%1/08/02").arg(kYear)});
    for (int k = 0; k < 4; ++k) {
        const AgeClass& c = kClasses[k];
        db.execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, 始年齢, 終年齢) VALUES (?, ?, ?, ?)"),
                   {k + 1, text(c.name), QString::number(c.fromAge), QString::number(c.toAge)});
    }
}

// The first half of the numbers falls on the first day: of 150 events, 1 to 75. With an odd count
// the middle event goes to the second day, so of 5 events only 1 and 2 are on the first.
void writeProgramme(dao::Database& db, const std::vector<Event>& events)
{
    for (const Event& e : events)
        db.execute(QStringLiteral("INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号,"
                                  " 日付, 時間) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, '')"),
                   {e.number, e.number, e.sex, text(e.combination->stroke), distanceText(e.combination->metres),
                    text("タイム決勝"), e.classNo,
                    QStringLiteral("%1/08/0%2").arg(kYear).arg(e.number * 2 <= static_cast<int>(events.size()) ? 1 : 2)});
}

// Numbers the swimmers from 1 and returns them in that order. At least one affiliation is needed,
// since the range 1 to 0 is not a valid distribution; fillMeet sees to that. Days stop at 28 so
// that each one exists in every month.
std::vector<Swimmer> writeSwimmers(dao::Database& db, std::mt19937& random, const MeetSize& size)
{
    std::vector<Swimmer> swimmers;
    std::uniform_int_distribution<int> affiliationOf(1, size.affiliations);
    std::uniform_int_distribution<int> yearOf(kYear - 18, kYear - 8);
    std::uniform_int_distribution<int> monthOf(1, 12);
    std::uniform_int_distribution<int> dayOf(1, 28);
    for (int number = 1; number <= size.swimmers; ++number) {
        const int sex = std::uniform_int_distribution<int>(1, 2)(random);
        const int affiliation = affiliationOf(random);
        const int year = yearOf(random), month = monthOf(random), day = dayOf(random);
        const NamePair name = swimmerName(random, sex);
        const NamePair club = affiliationName(affiliation);
        // School years start in April: grade 1 of 小学 is the seventh April after birth.
        const int grade = kYear - (year + (month * 100 + day >= 402 ? 7 : 6)) + 1;
        QString school;
        int schoolYear = 0;
        // The birth years drawn above give grades 2 to 13: born on 2018/04/01 is grade 3, a day
        // later grade 2. Grade 8 becomes the second year of 中学, and grade 13 keeps the empty
        // school and year 0.
        if (grade >= 1 && grade <= 6) { school = text("小学"); schoolYear = grade; }
        else if (grade <= 9) { school = text("中学"); schoolYear = grade - 6; }
        else if (grade <= 12) { school = text("高校"); schoolYear = grade - 9; }
        // The longer code is "13", three digits of the affiliation and seven of the swimmer
        // number: affiliation 120 and number 45 give 131200000045. The swimmer number keeps both
        // codes distinct even where affiliations agree in their last three digits.
        db.execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属1, 所属2, 所属3,"
                                  " 所属名称1, 所属名称2, 所属名称3, 所属名称1カナ, 所属名称2カナ, 所属名称3カナ, 学校,"
                                  " 学年, 生年月日, 団体番号, 日水連コード, 検索コード, 加盟団体番号, 主所属,"
                                  " 新日水連コード) VALUES (?, ?, ?, ?, ?, 0, 0, ?, '', '', ?, '', '', ?, ?, ?, ?,"
                                  " ?, '', 0, 4, ?)"),
                   {number, sex, name.name, name.reading, affiliation, club.name, club.reading, school,
                    schoolYear, QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0')),
                    organisationOf(affiliation),
                    QStringLiteral("13%1%2").arg(affiliation % 1000, 3, 10, QLatin1Char('0')).arg(number, 7, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(1000000 + number)});
        swimmers.push_back({number, sex, affiliation, classOfAge(testedAge(year, month * 100 + day))});
    }
    return swimmers;
}

// Deals out entries in rounds, at most one per swimmer and round, so that they spread evenly over
// the register. Returns the number written, which is below `wanted` when the swimmers run out of
// events or reach ten entries.
int writeEntries(dao::Database& db, std::mt19937& random, std::vector<Swimmer>& swimmers,
                 const std::vector<Event>& events, int wanted)
{
    std::vector<std::vector<const Event*>> open(swimmers.size()); // events each swimmer may still enter
    for (std::size_t s = 0; s < swimmers.size(); ++s)
        for (const Event& e : events)
            if (!e.relay() && e.sex == swimmers[s].sex && e.classNo == swimmers[s].classNo)
                open[s].push_back(&e);
    int written = 0;
    // A whole round without an entry means that nobody can take another, and ends the loop that
    // would otherwise never reach `wanted`.
    bool progress = true;
    while (written < wanted && progress) {
        progress = false;
        for (std::size_t s = 0; s < swimmers.size() && written < wanted; ++s) {
            if (open[s].empty() || swimmers[s].entries >= 10)
                continue;
            const std::size_t k = std::uniform_int_distribution<std::size_t>(0, open[s].size() - 1)(random);
            const Event& e = *open[s][k];
            // Taking the drawn event off the swimmer's list keeps it from being drawn for him
            // again.
            open[s].erase(open[s].begin() + static_cast<std::ptrdiff_t>(k));
            db.execute(QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム,"
                                      " 不参加) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                       {strokeText(*e.combination), distanceText(e.combination->metres), e.classNo,
                        swimmers[s].number, swimmers[s].sex, entryTime(random, e)});
            ++swimmers[s].entries;
            ++written;
            progress = true;
        }
    }
    return written;
}

// Shares the teams out over the relays in turn: with 10 relays, teams 1 and 11 enter the same one.
// The early return for no relays also guards the remainder below against a division by zero.
int writeRelayTeams(dao::Database& db, std::mt19937& random, const std::vector<Swimmer>& swimmers,
                    const std::vector<Event>& events, int affiliations, int wanted)
{
    std::vector<const Event*> relays;
    for (const Event& e : events)
        if (e.relay())
            relays.push_back(&e);
    if (relays.empty() || affiliations < 1)
        return 0;
    for (int team = 1; team <= wanted; ++team) {
        const Event& e = *relays[static_cast<std::size_t>(team - 1) % relays.size()];
        const int club = std::uniform_int_distribution<int>(1, affiliations)(random);
        QVariantList legs;
        // The first four matching swimmers in number order are taken, so two teams of one club,
        // sex and class get the same swimmers.
        for (const Swimmer& s : swimmers)
            if (legs.size() < 4 && s.affiliation == club && s.sex == e.sex && s.classNo == e.classNo)
                legs << s.number;
        // A leg without a swimmer is stored as 0, and the row needs four values for its last four
        // placeholders.
        while (legs.size() < 4)
            legs << 0;
        const NamePair name = affiliationName(club);
        db.execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 所属番号, 加盟団体番号, 学校,"
                                  " クラス番号, 種目, 距離, 性別, エントリータイム, 第1泳者, 第2泳者, 第3泳者, 第4泳者)"
                                  " VALUES (?, ?, ?, ?, 13, '', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList{team, name.name, name.reading, club, e.classNo, strokeText(*e.combination),
                                distanceText(e.combination->metres), e.sex, entryTime(random, e)}
                       + legs);
    }
    return wanted;
}

} // namespace

// Sizes out of range are brought to the nearest bound, not refused, and the counts returned show
// the sizes used. An exception before the commit leaves the transaction uncommitted.
MeetCounts fillMeet(dao::Database& db, const MeetSize& asked)
{
    MeetSize size = asked;
    size.swimmers = std::clamp(size.swimmers, 0, 29999);
    size.affiliations = std::clamp(size.affiliations, 1, 9999);
    size.relayTeams = std::clamp(size.relayTeams, 0, 9999);
    std::mt19937 random(size.seed);
    MeetCounts counts;
    const std::vector<Event> events = programme(std::max(0, size.events));
    dao::Transaction transaction(db);
    writeSettingsAndClasses(db);
    writeProgramme(db, events);
    for (int a = 1; a <= size.affiliations; ++a) {
        const NamePair name = affiliationName(a);
        db.execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, ?)"),
                   {a, name.name, name.reading});
        if (organisationOf(a) != 0)
            db.execute(QStringLiteral("INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (?, ?, ?)"),
                       {organisationOf(a), name.name, name.reading});
    }
    // Not const, because writeEntries counts each swimmer's entries in it.
    std::vector<Swimmer> swimmers = writeSwimmers(db, random, size);
    counts.entries = writeEntries(db, random, swimmers, events, size.entries);
    counts.relayTeams = writeRelayTeams(db, random, swimmers, events, size.affiliations, size.relayTeams);
    transaction.commit();
    counts.events = static_cast<int>(events.size());
    counts.swimmers = size.swimmers;
    counts.affiliations = size.affiliations;
    return counts;
}

// The former target is removed before the copy is tried, so it is gone even when the copy fails.
// When fillMeet throws, the copied file stays at `target` with the template's contents.
MeetCounts buildMeet(const QString& templatePath, const QString& target, const MeetSize& size)
{
    // QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    QFile source(templatePath);
    if (!source.copy(target))
        throw std::runtime_error("cannot copy " + templatePath.toStdString() + " to " + target.toStdString()
                                 + ": " + source.errorString().toStdString());
    // The copy takes over the template's permissions; without this a read-only template would give
    // a database that cannot be written.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    auto database = dao::Database::open(target);
    const MeetCounts counts = fillMeet(*database, size);
    database->close();
    return counts;
}

} // namespace synthetic
