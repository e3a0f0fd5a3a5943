// One table of files through every door a name comes in by: the CSV swimmer and team files,
// the partner swimmer and team files and the settings file. A file is written in one
// encoding and judged whole: a CP932 file is stored as written, a UTF-8 file is refused whole
// (the settings file reads it), and a file that reads plausibly both ways is asked about
// before anything is held, storing nothing on Cancel. In a CP932 file one line (record) may be
// UTF-8: judged on its own, one that reads plausibly both ways is asked about too, and taken
// for UTF-8 it refuses a CSV file and leaves a partner record out. What each import stored is
// read through a connection of its own.

#include "exchange/csv_inp.h"
#include "exchange/csv_team_screen.h"
#include "exchange/form200.h"
#include "exchange/kdw_team_screen.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "import_screen_fixture.h"
#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/dao/workspace.h"
#include "platform/ini/profile_file.h"
#include "platform/sjis/cp932.h"
#include "test_text.h"

#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

using Answers = std::vector<ui::MsgAnswer>;

enum class Written { Cp932, Utf8 };
enum class Outcome {
    Stored,      // the names as written (as CP932 reads them, when the operator chose CP932)
    Refused,     // refused as UTF-8: nothing stored
    Cancelled,   // the question cancelled: nothing stored
    PartRefused, // the line asked about taken for UTF-8: a CSV file refused, a partner record left out
};

// A check that leaves a line (record) out whichever way its names are read.
enum class Refusal {
    None,
    Number, // the number the door numbers by in the file's numbers, past what it takes
    Sex,    // sex 5, a code no door takes
    // Its reading (kana) in full-width katakana, in the entrant's encoding: CP932 reads the
    // UTF-8 bytes of セタ as kanji, which no reading may hold; UTF-8 reads katakana.
    Reading,
};

// A person and the club they swim for; with no club, a given name alone, which the team doors
// take for a team's name.
struct Entrant {
    const char* name;
    const char* club = nullptr;
    bool utf8 = false; // its line (record) written in UTF-8, whatever the file's encoding
    Refusal refused = Refusal::None;

    const char* clubOf() const { return club ? club : ""; }
    const char* team() const { return club ? club : name; }
};

struct Case {
    std::string label;
    Written written;
    std::vector<Entrant> entrants;
    Answers answers; // to the confirmation and to the encoding questions, when any are asked
    Outcome outcome;
    int partAsked = -1; // the entrant whose own line (record) is asked about or refused; -1: the file whole
    const char* heading = nullptr; // a CSV heading saved as UTF-8, whatever the file's encoding
    // The team doors and the settings file hold the clubs alone; true where those read
    // plausibly both ways though the names beside them do not: a team door asks (and is
    // answered No), the settings file reads them as CP932.
    bool clubsAloneReadBothWays = false;
    // The settings file, which cannot ask, reads the texts in their likelier reading: true where
    // that is not the one they were written in (咖啡 in UTF-8 scores as its CP932 reading 蜥門複).
    bool settingsReadOtherwise = false;
};

Written writtenOf(const Entrant& e, Written file)
{
    return e.utf8 ? Written::Utf8 : file;
}

QByteArray bytesOf(const char* text, Written w)
{
    return w == Written::Cp932 ? sjis::toCp932(u(text)) : QByteArray(text);
}

// What a CP932 reading of the file stores for the text.
QString storedAs(const char* text, Written w)
{
    return sjis::fromCp932(bytesOf(text, w));
}

// Entrants whose names and clubs many prefectures share, enough for a whole file.
std::vector<Entrant> manyEntrants()
{
    std::vector<Entrant> list;
    const char* const names[] = {"山田太郎", "佐藤花子", "鈴木一郎", "高橋結衣", "田中翔太", "伊藤美咲", "渡辺蓮", "中村陽菜"};
    const char* const clubs[] = {"佐藤SC", "秋田県SC", "野口SC", "東京ＳＣ", "横浜スイミング", "大阪水泳部", "札幌SC", "福岡SS"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        list.push_back({names[i], clubs[i]});
    return list;
}

// Teams of one JIS level 1 kanji and SC whose UTF-8 bytes read in CP932 with the S taken into
// the kanji's last byte as a kana or a sign (境SC as 蠅ゴC, 桂SC as 譯４C), in UTF-8 lines.
std::vector<Entrant> utf8KanjiScTeams()
{
    static const std::vector<std::string> teams = [] {
        std::vector<std::string> out;
        for (unsigned code = 0x889F; code <= 0x9872; ++code) {
            const char bytes[] = {char(code >> 8), char(code & 0xFF)};
            const QString kanji = sjis::fromCp932(QByteArray(bytes, 2));
            const QByteArray team = (kanji + u("SC")).toUtf8();
            const auto last = static_cast<unsigned char>(team[2]);
            if (kanji.size() == 1 && kanji[0] != QChar(QChar::ReplacementCharacter) && last >= 0x81 && last <= 0x84
                && !sjis::fromCp932(team).contains(QChar(QChar::ReplacementCharacter)))
                out.push_back(team.toStdString());
        }
        return out;
    }();
    std::vector<Entrant> list;
    for (const std::string& team : teams)
        list.push_back({team.c_str(), nullptr, true});
    return list;
}

std::vector<Case> cases()
{
    const Answers yes{ui::MsgAnswer::Yes};
    const Answers takenAsCp932{ui::MsgAnswer::Yes, ui::MsgAnswer::Yes};
    const Answers takenAsUtf8{ui::MsgAnswer::Yes, ui::MsgAnswer::No};
    // The bytes of 丈刮 in UTF-8 read in CP932 as 荳亥旭: names both ways.
    return {
        // 佐藤SC in UTF-8 reads in CP932 as 菴占陸SC, 野口望早 as 驥主哨譛帶掠: names too.
        {"佐藤SC in UTF-8, one line", Written::Utf8, {{"野口望早", "佐藤SC"}}, takenAsUtf8, Outcome::Refused},
        {"佐藤SC and 秋田県SC in UTF-8, two lines", Written::Utf8, {{"野口望早", "佐藤SC"}, {"佐藤一郎", "秋田県SC"}}, yes,
         Outcome::Refused, -1, nullptr, true},
        {"秋田県SC in UTF-8, one line", Written::Utf8, {{"秋田太郎", "秋田県SC"}}, yes, Outcome::Refused, -1, nullptr, true},
        {"野口望早 of 野口SC in UTF-8", Written::Utf8, {{"野口望早", "野口SC"}}, takenAsUtf8, Outcome::Refused},
        {"a whole file in UTF-8", Written::Utf8, manyEntrants(), yes, Outcome::Refused},
        {"莉望 in CP932", Written::Cp932, {{"莉望", "莉望"}}, takenAsCp932, Outcome::Stored},
        {"莉弓 in CP932", Written::Cp932, {{"莉弓", "莉弓"}}, takenAsCp932, Outcome::Stored},
        {"ﾂｴ in CP932", Written::Cp932, {{"ﾂｴ", "ﾂｴ"}}, takenAsCp932, Outcome::Stored},
        {"莉望 and 莉弓 in CP932, two lines", Written::Cp932, {{"莉望", "莉弓"}, {"莉弓", "莉望"}}, takenAsCp932, Outcome::Stored},
        {"a whole file in CP932", Written::Cp932, manyEntrants(), yes, Outcome::Stored},
        {"read both ways, cancelled", Written::Utf8, {{"丈刮", "丈刮"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Cancel},
         Outcome::Cancelled},
        {"read both ways, taken as UTF-8", Written::Utf8, {{"丈刮", "丈刮"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::No},
         Outcome::Refused},
        {"read both ways, taken as CP932", Written::Utf8, {{"丈刮", "丈刮"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes},
         Outcome::Stored},
        // A given name alone: 櫂斗 in UTF-8 reads in CP932 as 讚よ沫, and 蜻浦B in CP932 reads in
        // UTF-8 as 呉YB, so that in a CP932 file each line reads both ways on its own.
        {"a CP932 file with one line in UTF-8 that reads both ways, taken as CP932", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"櫂斗", nullptr, true}, {"佐藤花子", "大阪ＳＣ"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes},
         Outcome::Stored, 1},
        {"a CP932 file with one line in UTF-8 that reads both ways, taken as UTF-8", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"櫂斗", nullptr, true}, {"佐藤花子", "大阪ＳＣ"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::No},
         Outcome::PartRefused, 1},
        {"a CP932 file with one line in UTF-8 that reads both ways, cancelled", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"櫂斗", nullptr, true}, {"佐藤花子", "大阪ＳＣ"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Cancel},
         Outcome::Cancelled, 1},
        {"a CP932 file with a CP932 line that reads both ways, taken as CP932", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"蜻浦B"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes}, Outcome::Stored, 1},
        // 莉久 reads in UTF-8 as 介v: a name too.
        {"a CP932 file with a CP932 line of 莉久", Written::Cp932, {{"山田太郎", "東京ＳＣ"}, {"莉久"}}, takenAsCp932,
         Outcome::Stored, 1},
        // Names CP932 cannot hold: what CP932 makes of their bytes lands in its user-defined
        // area (𠮷 F0 A0 AE B7) or in other kanji (咖啡 reads 蜥門複).
        {"𠮷田 of 𠮷田SC in UTF-8", Written::Utf8, {{"𠮷田", "𠮷田SC"}}, takenAsUtf8, Outcome::Refused},
        {"𩸽 and the one-dot 辻 in UTF-8", Written::Utf8, {{"𩸽", "𦚰田SC"}, {"辻\U000E0100", "𣘺本SC"}}, takenAsUtf8,
         Outcome::Refused},
        {"a CP932 file with one line of 𠮷田 in UTF-8", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"𠮷田", "𠮷田SC", true}, {"佐藤花子", "大阪ＳＣ"}}, takenAsUtf8, Outcome::PartRefused, 1},
        {"咖啡 in UTF-8, taken as UTF-8", Written::Utf8, {{"咖啡", "咖啡"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::No},
         Outcome::Refused, -1, nullptr, false, true},
        // A line UTF-8 holds with a Greek letter, which CP932 cannot read.
        {"a CP932 file with one line of 劇団μ in UTF-8", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"劇団μ", "講談社＋α新書", true}}, yes, Outcome::PartRefused, 1},
        // CP932 names whose bytes are UTF-8 too and go on in Latin letters: 莉絵SC reads in
        // UTF-8 as 今GSC, 莉絵 as 今G (asked about).
        {"莉絵SC in CP932", Written::Cp932, {{"莉絵SC"}}, takenAsCp932, Outcome::Stored},
        {"莉絵 in CP932", Written::Cp932, {{"莉絵"}}, takenAsCp932, Outcome::Stored},
        {"a CP932 file with a CP932 line of 莉絵SC, taken as CP932", Written::Cp932, {{"山田太郎", "東京ＳＣ"}, {"莉絵SC"}},
         {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes}, Outcome::Stored, 1},
        // Sound CP932 that UTF-8 reads too: 蜻浦A reads in UTF-8 as 呉YA, 隨處 as 笙| (asked about);
        // a user-defined character a site keeps for a rare kanji, before 原 (F0 A0 8C B4, in
        // UTF-8 an ideograph beyond the basic plane).
        {"蜻浦A in CP932", Written::Cp932, {{"蜻浦A"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes}, Outcome::Stored},
        {"a CP932 file with a CP932 line of 蜻浦A", Written::Cp932, {{"山田太郎", "東京ＳＣ"}, {"蜻浦A"}},
         {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes}, Outcome::Stored, 1},
        {"隨處 in CP932", Written::Cp932, {{"隨處"}}, takenAsCp932, Outcome::Stored},
        {"a CP932 file with a CP932 line of 隨處", Written::Cp932, {{"山田太郎", "東京ＳＣ"}, {"隨處"}}, yes, Outcome::Stored},
        {"a user-defined character before 原 in CP932", Written::Cp932, {{"\uE05F原"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes},
         Outcome::Stored},
        // Rare kanji in UTF-8 whose bytes read in CP932 as kanji and kana too (囎唹 as 蝗主隼, 珈琲
        // as 迴育栖): asked about, never stored misread.
        {"囎唹 in UTF-8, taken as UTF-8", Written::Utf8, {{"囎唹", "囎唹"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::No},
         Outcome::Refused},
        {"珈琲 in UTF-8, taken as UTF-8", Written::Utf8, {{"珈琲", "珈琲"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::No},
         Outcome::Refused},
        {"a CP932 file with one line of 鮑勛 in UTF-8, taken as UTF-8", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"鮑勛", nullptr, true}, {"佐藤花子", "大阪ＳＣ"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::No},
         Outcome::PartRefused, 1},
        // UTF-8 team names with a letter or sign after a kanji: 神戸高A reads in CP932 as
        // 逾樊虻鬮連, 上ヶ原A as 荳翫Ω蜴蘗, 柏_SC as 譟柔SC, 名古屋s.c. as 蜷榊商螻虐.c. (names too).
        {"神戸高A in UTF-8, taken as UTF-8", Written::Utf8, {{"神戸高A"}}, takenAsUtf8, Outcome::Refused},
        {"上ヶ原A in UTF-8, taken as UTF-8", Written::Utf8, {{"上ヶ原A"}}, takenAsUtf8, Outcome::Refused},
        // Names whose CP932 reading holds a sign: 小金井A reads 蟆城≡莠柊, Dvořák Dvoﾅ凖｡k (asked about).
        {"小金井A in UTF-8, taken as UTF-8", Written::Utf8, {{"小金井A"}}, takenAsUtf8, Outcome::Refused},
        {"Dvořák in UTF-8, taken as UTF-8", Written::Utf8, {{"Dvořák"}}, takenAsUtf8, Outcome::Refused},
        {"名古屋s.c. in UTF-8, taken as UTF-8", Written::Utf8, {{"名古屋s.c."}}, takenAsUtf8, Outcome::Refused},
        {"a CP932 file with one line of 神戸高A in UTF-8, taken as UTF-8", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"神戸高A", nullptr, true}, {"佐藤花子", "大阪ＳＣ"}}, takenAsUtf8, Outcome::PartRefused, 1},
        {"a CP932 file with one line of 柏_SC in UTF-8, taken as UTF-8", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"柏_SC", nullptr, true}}, takenAsUtf8, Outcome::PartRefused, 1},
        // Sound CP932 of rare kanji: 驟雨A reads in UTF-8 as 酉JA, 闍彌B as 苜\B, ﾅイ as ŃC.
        {"驟雨A in CP932", Written::Cp932, {{"驟雨A"}}, takenAsCp932, Outcome::Stored},
        {"闍彌B in CP932", Written::Cp932, {{"闍彌B"}}, takenAsCp932, Outcome::Stored},
        {"辯解ｱｸｱ in CP932", Written::Cp932, {{"辯解ｱｸｱ"}}, takenAsCp932, Outcome::Stored},
        {"ﾅイ in CP932", Written::Cp932, {{"ﾅイ"}}, takenAsCp932, Outcome::Stored},
        {"a CP932 file with a line of 闍彌B", Written::Cp932,
         [] {
             std::vector<Entrant> list = manyEntrants();
             list.push_back({"闍彌B"});
             return list;
         }(),
         takenAsCp932, Outcome::Stored, 8},
        // A UTF-8 club that a partner swimmer record cuts to 16 bytes (チェナブ川S): its CP932
        // reading 繝√ぉ繝翫ヶ蟾抓 is asked about at every door, the cut or not.
        {"チェナブ川SC in UTF-8", Written::Utf8, {{"YAMADA TARO", "チェナブ川SC"}}, takenAsUtf8, Outcome::Refused},
        {"a CP932 file with one line of チェナブ川SC in UTF-8", Written::Cp932,
         {{"山田太郎", "東京ＳＣ"}, {"YAMADA TARO", "チェナブ川SC", true}}, takenAsUtf8, Outcome::PartRefused, 1},
        // The heading is dropped unread, whatever it was saved as.
        {"a heading saved as UTF-8", Written::Cp932, manyEntrants(), yes, Outcome::Stored, -1, "番号,氏名,所属"},
        {"the heading No,櫂斗 saved as UTF-8", Written::Cp932, {{"山田太郎", "東京ＳＣ"}}, yes, Outcome::Stored, -1, "No,櫂斗"},
    };
}

const char* const kMeet = "INSERT INTO 選手マスター (選手番号, 氏名, 所属名称1) VALUES (1, '旧', '旧'), (101, '旧', '旧');"
                          "INSERT INTO チームマスター (チーム番号, チーム名) VALUES (12, '旧'), (1001, '旧');";

const QString kQuestion = u("このファイルはシフトJISとしてもUTF-8としても読めます。");

QByteArray fixedField(const QByteArray& bytes, int width)
{
    return bytes.leftJustified(width, ' ', true);
}

// A door: writes the entrants into a file of its kind in the folder and runs the import as
// the operator does, answering as the case says; `stored` reads what it wrote.
struct Door {
    const char* name;
    std::function<QStringList(const QString& folder, const Case&)> run;
    const char* stored;
    std::function<QString(const Case&)> storedRows; // what an import of the case's names stores
    bool asksFirst = false; // no confirmation comes before the encoding question
    const char* part = "%1行目"; // how the question names the line (record) of the nth entrant
    int firstPart = 2;          // the line (record) of the first entrant
    bool partRefusesFile = true;
    bool teamsOnly = false; // reads the entrants' clubs alone
};

QStringList runCsv(const QString& path, const QByteArray& heading, const QByteArray& body, const QStringList& lines,
                   const Case& c, bool teams)
{
    QByteArray bytes = c.heading ? QByteArray(c.heading) + "\r\n" : heading;
    for (std::size_t i = 0; i < c.entrants.size(); ++i)
        bytes += (writtenOf(c.entrants[i], c.written) == Written::Cp932 ? sjis::toCp932(lines[qsizetype(i)])
                                                                      : lines[qsizetype(i)].toUtf8())
                 + "\r\n";
    importfixture::writeFile(path, bytes + body);
    return teams ? importfixture::runImportScreen<CSVTeam>(path, 0, c.answers)
                 : importfixture::runImportScreen<CSVInp>(path, 0, c.answers);
}

// What the door stores for the case's entrants, numbered from `first`: all of them, or all but
// the one a partner door leaves out.
QString rows(const Case& c, int first, bool withClub)
{
    QStringList out;
    for (std::size_t i = 0; i < c.entrants.size(); ++i) {
        const Entrant& e = c.entrants[i];
        if (c.outcome == Outcome::PartRefused && int(i) == c.partAsked)
            continue;
        const Written w = writtenOf(e, c.written);
        out << QString::number(first + int(i)) + u(":") + storedAs(withClub ? e.name : e.team(), w)
                   + (withClub ? u(":") + storedAs(e.clubOf(), w) : QString());
    }
    return out.join(u','); // numbers in order
}

const Door kDoors[] = {
    {"CSV swimmers",
     [](const QString& folder, const Case& c) {
         QStringList lines;
         for (std::size_t i = 0; i < c.entrants.size(); ++i) {
             const Entrant& e = c.entrants[i];
             lines << (e.refused == Refusal::Number ? u("123456") : QString::number(101 + i)) + u(",,")
                          + (e.refused == Refusal::Sex ? u("5") : u("1")) + u(",") + u(e.name) + u(",")
                          + (e.refused == Refusal::Reading ? u("セタ") : u("NOGUCHI")) + u(",,0,0,0,,")
                          + u(e.clubOf()) + u(",,,,,,1,10100,102.34") + QString(18, u',');
         }
         return runCsv(folder + u("/IN.CSV"), "No,Name\r\n", {}, lines, c, false);
     },
     "SELECT group_concat(選手番号 || ':' || trim(氏名) || ':' || trim(所属名称1)) FROM (SELECT * FROM 選手マスター WHERE 選手番号 > 100 "
     "ORDER BY 選手番号)",
     [](const Case& c) { return rows(c, 101, true); }},
    {"CSV teams",
     [](const QString& folder, const Case& c) {
         QStringList lines;
         for (std::size_t i = 0; i < c.entrants.size(); ++i) {
             const Entrant& e = c.entrants[i];
             QString line = importfixture::csvTeamLine(e.refused == Refusal::Number ? u("10000") : QString::number(1001 + i),
                                                       u(e.team()), e.refused == Refusal::Reading ? u("セタ") : u("SATO"));
             if (e.refused == Refusal::Sex)
                 line.replace(u(",3,1,60400,"), u(",3,5,60400,"));
             lines << line;
         }
         return runCsv(folder + u("/IN.CSV"), "No,Name\r\n", {}, lines, c, true);
     },
     "SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM (SELECT * FROM チームマスター WHERE チーム番号 > 1000 ORDER BY チーム番号)",
     [](const Case& c) { return rows(c, 1001, false); }, false, "%1行目", 2, true, true},
    {"partner swimmers",
     [](const QString& folder, const Case& c) {
         QByteArray swimmers, entries;
         for (std::size_t i = 0; i < c.entrants.size(); ++i) {
             const QString number = QString::number(101 + i);
             const Written w = writtenOf(c.entrants[i], c.written);
             const Refusal refused = c.entrants[i].refused;
             // Number 0 ends the import there, so such a record comes last.
             QByteArray record = kdwfixture::swimmer(refused == Refusal::Number ? u("0") : number, {{10, refused == Refusal::Sex ? u("5") : u("1")}})
                                     .replace(11, 16, fixedField(bytesOf(c.entrants[i].name, w), 16))
                                     .replace(64, 16, fixedField(bytesOf(c.entrants[i].clubOf(), w), 16));
             if (refused == Refusal::Reading)
                 record.replace(31, 18, fixedField(bytesOf("セタ", w), 18));
             swimmers += record;
             entries += kdwfixture::entry(number, u(" 1"), u("1"), u("3"));
         }
         // No confirmation comes before the encoding question.
         return importfixture::runPartnerImport(folder, swimmers, entries, 0, Answers(c.answers.begin() + 1, c.answers.end()));
     },
     "SELECT group_concat(選手番号 || ':' || trim(氏名) || ':' || trim(所属名称1)) FROM (SELECT * FROM 選手マスター WHERE 選手番号 > 100 "
     "ORDER BY 選手番号)",
     [](const Case& c) { return rows(c, 101, true); }, true, "%1件目のレコード", 1, false},
    {"partner teams",
     [](const QString& folder, const Case& c) {
         QByteArray teams;
         for (std::size_t i = 0; i < c.entrants.size(); ++i) {
             const Refusal refused = c.entrants[i].refused;
             const Written w = writtenOf(c.entrants[i], c.written);
             QByteArray record = kdwfixture::team({{0, refused == Refusal::Number ? u("   0") : QString::number(1001 + i)},
                                                   {162, refused == Refusal::Sex ? u("5") : u("1")}})
                                     .replace(4, 30, fixedField(bytesOf(c.entrants[i].team(), w), 30));
             if (refused == Refusal::Reading)
                 record.replace(126, 15, fixedField(bytesOf("セタ", w), 15));
             teams += record;
         }
         const QString path = folder + u("/SWTEAM.TXT");
         importfixture::writeFile(path, teams);
         return importfixture::runImportScreen<KDWTeam>(path, 0, c.answers);
     },
     "SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM (SELECT * FROM チームマスター WHERE チーム番号 > 1000 ORDER BY チーム番号)",
     [](const Case& c) { return rows(c, 1001, false); }, false, "%1件目のレコード", 1, false, true},
};

class FileEncodingDoors : public importfixture::ImportScreenTest {};

} // namespace

TEST_F(FileEncodingDoors, EachImportReadsAFileInTheOneEncodingItWasWrittenIn)
{
    for (const Door& door : kDoors) {
        for (Case c : cases()) {
            if (door.teamsOnly && c.clubsAloneReadBothWays)
                c.answers.push_back(ui::MsgAnswer::No);
            testsupport::MeetDatabase meet{u(kMeet)};
            testsupport::OpenedMeet opened{meet.path()};
            swgene::gSwimMdbPath = meet.path();
            QTemporaryDir folder;
            const QString before = meet.value(u(door.stored)).toString();
            const QStringList shown = door.run(folder.path(), c);
            const std::string where = std::string(door.name) + ", " + c.label;
            const QString stored = meet.value(u(door.stored)).toString();
            const bool storedAny = c.outcome == Outcome::Stored || (c.outcome == Outcome::PartRefused && !door.partRefusesFile);
            EXPECT_EQ(stored.toStdString(), (storedAny ? door.storedRows(c) : before).toStdString())
                << where << ": " << shown.join(u'|').toStdString();
            // The question comes right after the confirmation, and only for a file or a line
            // (record) that reads both ways, showing both readings of what it asks about.
            const bool asked = c.answers.size() > 1;
            const qsizetype at = door.asksFirst ? 0 : 1;
            const QString partAsked = u(door.part).arg(door.firstPart + c.partAsked);
            const QString question =
                c.partAsked < 0 ? kQuestion : u("このファイルの") + partAsked + u("はシフトJISとしてもUTF-8としても読めます。");
            EXPECT_EQ(shown.value(at).startsWith(question), asked) << where << ": " << shown.join(u'|').toStdString();
            if (asked) {
                const Entrant& e = c.entrants[std::size_t(std::max(c.partAsked, 0))];
                // The first text beyond ASCII, as the door holds it (a partner swimmer's club cut to 16 bytes).
                const QByteArray name(e.name);
                const bool nameBeyondAscii = std::any_of(name.begin(), name.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
                const char* text = door.teamsOnly ? e.team() : nameBeyondAscii ? e.name : e.clubOf();
                const QByteArray bytes = bytesOf(text, writtenOf(e, c.written)).left(door.asksFirst ? 16 : 64);
                EXPECT_TRUE(shown.value(at).contains(u("「") + sjis::fromCp932(bytes) + u("」"))
                            && shown.value(at).contains(u("「") + QString::fromUtf8(bytes) + u("」")))
                    << where << ": " << shown.value(at).toStdString();
            }
            if (c.outcome == Outcome::Refused) {
                EXPECT_TRUE(shown.join(u'|').contains(u("ファイルがUTF-8で保存されています。"))) << where;
            }
            if (c.outcome == Outcome::PartRefused && door.partRefusesFile) {
                EXPECT_TRUE(shown.join(u'|').contains(u("UTF-8で保存された行があります。（") + partAsked + u("）"))) << where;
            }
            if (c.outcome == Outcome::Cancelled) {
                EXPECT_EQ(shown.size(), at + 1) << where << ": nothing after the question";
            }
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << where;
            ui::forms::unloadAll();
        }
    }
}

// The settings file is read before any screen can ask: each file reads as it was written, one
// that reads both ways in its likelier reading, and a write keeps the file's encoding.
TEST_F(FileEncodingDoors, TheSettingsFileReadsEachEncodingAsWrittenAndKeepsIt)
{
    QTemporaryDir folder;
    const QString file = folder.path() + u("/SWIM.INI");
    for (const Case& c : cases()) {
        if (c.partAsked >= 0)
            continue; // a settings file has no lines asked about: it is read in one encoding whole
        QByteArray before = "[Path]\r\nSystemNow=NET\r\n";
        for (std::size_t i = 0; i < c.entrants.size(); ++i)
            before += "DB_Path" + QByteArray::number(qulonglong(i)) + "=\\\\SV\\SWIM\\" + bytesOf(c.entrants[i].team(), c.written) + "\\\r\n";
        importfixture::writeFile(file, before);
        const Written read = c.settingsReadOtherwise ? (c.written == Written::Utf8 ? Written::Cp932 : Written::Utf8) : c.written;
        for (std::size_t i = 0; i < c.entrants.size(); ++i) {
            const QByteArray bytes = bytesOf(c.entrants[i].team(), c.written);
            const QString club = read == Written::Cp932 ? sjis::fromCp932(bytes) : QString::fromUtf8(bytes);
            EXPECT_EQ(ini::readValue(file, u("Path"), u("DB_Path%1").arg(i)), u("\\\\SV\\SWIM\\") + club + u("\\")) << c.label;
        }
        ASSERT_TRUE(ini::writeValue(file, u("Path"), u("Title"), u("表彰状")));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), before + "Title=" + bytesOf("表彰状", read) + "\r\n") << c.label;
    }
}

// The file is read again when the import runs: a line (record) that reads both ways and was
// not asked about, because it came into the file while the question was open, is not stored
// as either reading. A CSV file is refused at that line; the partner import logs the record.
TEST_F(FileEncodingDoors, ALineThatReadsBothWaysAndWasNotAskedAboutIsNotStored)
{
    const QByteArray kaito = u("櫂斗").toUtf8(); // reads in CP932 as 讚よ沫
    const auto csvLine = [&](const char* number) {
        return QByteArray(number) + ",," + "1," + kaito + ",KAITO,,0,0,0,,,,,,,,1,10100,102.34" + QByteArray(18, ',') + "\r\n";
    };
    const auto record = [&](const char* number) {
        return kdwfixture::swimmer(u(number)).replace(11, 16, fixedField(kaito, 16)).replace(64, 16, fixedField("TOKYO SC", 16));
    };
    struct Door {
        const char* name;
        QString file;                                                    // in the folder
        std::function<QByteArray(const char* number)> line;              // a line (record) that reads both ways
        QByteArray start;                                                // the file before it
        std::function<QWidget*(const QString& folder)> open;             // the screen; the control F5 goes to
        QString stored;
        QString told; // the message or the log line that names what was not asked about
    };
    const Door doors[] = {
        {"CSV swimmers", u("IN.CSV"), csvLine,
         "No,Name\r\n" + sjis::toCp932(importfixture::csvSwimmerLine(u("101"), u("山田太郎"), u("ﾔﾏﾀﾞ")) + u("\r\n")),
         [](const QString& folder) -> QWidget* {
             CSVInp& screen = ui::forms::instance<CSVInp>();
             screen.showModeless();
             screen.Label5->setText(folder + u("/IN.CSV"));
             return screen.Command5;
         },
         u("101:旧"), u("シフトJISかUTF-8か判別できません。（4行目）")},
        {"partner swimmers", u("Swcomp.txt"), record, kdwfixture::swimmer(u("101")),
         [](const QString& folder) -> QWidget* {
             importfixture::writeFile(folder + u("/Swent.txt"), kdwfixture::entry(u("101"), u(" 1"), u("1"), u("3")));
             Form200& form = ui::forms::instance<Form200>();
             form.showModeless();
             form.chooseFolder(folder);
             form.Option1[1]->setChecked(true); // the file's numbers
             return form.Text1;
         },
         u("101:山田太郎,102:讚よ沫"), u("氏名がシフトJISかUTF-8か判別できません。")},
    };
    for (const Door& door : doors) {
        testsupport::MeetDatabase meet{u(kMeet)};
        testsupport::OpenedMeet opened{meet.path()};
        swgene::gSwimMdbPath = meet.path();
        QTemporaryDir folder;
        const QString file = folder.path() + u("/") + door.file;
        importfixture::writeFile(file, door.start + door.line("102"));
        QWidget* control = door.open(folder.path());
        ui::ScriptedMessageBoxes boxes;
        boxes.push(ui::MsgAnswer::Yes);
        boxes.push(ui::MsgAnswer::Yes);
        boxes.onShown([&](const ui::MsgRequest& box) {
            if (box.text.startsWith(u("このファイルの"))) // someone saves the file meanwhile
                importfixture::writeFile(file, door.start + door.line("102") + door.line("103"));
        });
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(control, &f5);
        QString told;
        for (const auto& box : boxes.shown())
            told += box.text + u("|");
        QFile log(folder.path() + u("/Log.txt"));
        if (log.open(QIODevice::ReadOnly))
            told += sjis::fromCp932(log.readAll());
        EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号 || ':' || trim(氏名)) FROM (SELECT * FROM 選手マスター "
                                "WHERE 選手番号 > 100 ORDER BY 選手番号)"))
                      .toString(),
                  door.stored)
            << door.name;
        EXPECT_TRUE(told.contains(door.told)) << door.name << ": " << told.toStdString();
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << door.name;
        ui::forms::unloadAll();
    }
}

// The encoding questions of a run: each box that asks which encoding a text is in.
struct EncodingQuestions {
    EncodingQuestions()
    {
        ui::setMessageBoxWatch([this](const ui::MsgRequest& box) {
            if (box.text.contains(u("はシフトJISとしてもUTF-8としても読めます。")))
                boxes.push_back(box);
        });
    }
    ~EncodingQuestions() { ui::setMessageBoxWatch({}); }
    EncodingQuestions(const EncodingQuestions&) = delete;
    EncodingQuestions& operator=(const EncodingQuestions&) = delete;
    std::vector<ui::MsgRequest> boxes;
};

// One question for each distinct text that reads both ways, however many lines (records) hold
// it, each offering first the reading the text was written in: the operator who takes every
// default stores each text as written or refuses it as UTF-8, never stores it misread. A line
// (record) whose number or code the door refuses is left out whichever way it reads: it is not
// asked about, and is left out and counted while the rest of the file is stored.
TEST_F(FileEncodingDoors, EachDistinctTextIsAskedAboutOnceWithTheReadingItWasWrittenInTheDefault)
{
    // 瀬田工中 in UTF-8 reads in CP932 as 轢ｬ逕ｰ蟾･荳ｭ, 莉望 in CP932 reads in UTF-8 as 他].
    const Entrant seta{"瀬田工中", nullptr, true};
    const Entrant kobe{"神戸高A", nullptr, true};
    const Entrant yamada{"山田太郎", "東京ＳＣ"};
    const Entrant sato{"佐藤花子", "大阪ＳＣ"};
    const std::vector<Entrant> kanjiSc = utf8KanjiScTeams();
    std::vector<Entrant> yamadaThenKanjiSc{yamada};
    yamadaThenKanjiSc.insert(yamadaThenKanjiSc.end(), kanjiSc.begin(), kanjiSc.end());
    std::vector<int> allButYamada(kanjiSc.size());
    std::iota(allButYamada.begin(), allButYamada.end(), 1);
    struct DefaultCase {
        std::string label;
        Written written;
        std::vector<Entrant> entrants;
        int csvQuestions;    // a CSV door asks no more after a line taken for UTF-8
        int recordQuestions;
        Written askedIn;          // what the texts asked about were written in
        std::vector<int> leftOut; // the entrants a partner door leaves out; a CSV door refuses the file for any
        bool byChecksAlone = false; // every entrant left out is left out by its number or code: a CSV door stores the rest
    };
    std::vector<DefaultCase> cases{
        {"one UTF-8 team line among CP932 lines", Written::Cp932,
         [&] {
             std::vector<Entrant> list = manyEntrants();
             list.push_back(seta);
             return list;
         }(),
         1, 1, Written::Utf8, {8}},
        {"the same UTF-8 text in three lines", Written::Cp932, {yamada, seta, sato, seta, seta}, 1, 1, Written::Utf8, {1, 3, 4}},
        {"two UTF-8 texts", Written::Cp932, {yamada, seta, kobe}, 1, 2, Written::Utf8, {1, 2}},
        {"the same CP932 text in two lines", Written::Cp932, {yamada, {"莉望"}, {"莉望"}}, 1, 1, Written::Cp932, {}},
        {"one UTF-8 team", Written::Utf8, {{"瀬田工中"}}, 1, 1, Written::Utf8, {0}},
        {"東京SC※ in UTF-8", Written::Utf8, {{"東京SC※"}}, 1, 1, Written::Utf8, {0}},
        {"〒東京 in UTF-8", Written::Utf8, {{"〒東京"}}, 1, 1, Written::Utf8, {0}},
        {"山田‰SC in UTF-8", Written::Utf8, {{"山田‰SC"}}, 1, 1, Written::Utf8, {0}},
        {"O´NEIL SC in UTF-8", Written::Utf8, {{"O´NEIL SC"}}, 1, 1, Written::Utf8, {0}},
        {"TEAM ¨A in UTF-8", Written::Utf8, {{"TEAM ¨A"}}, 1, 1, Written::Utf8, {0}},
        // A UTF-8 team after a CP932 one whose last kanji's last byte takes the letter after it
        // in CP932: 三股SSC-A as 荳芽ぃSSC-A, 桂SC as 譯４C, 土肥s.c. as 蝨溯ぇs.c., 伊那_SC as
        // 莨企ぅ_SC, 佃SS as 菴ゴS, 境SCA as 蠅ゴCA.
        {"三股SSC-A in UTF-8 after a CP932 team", Written::Cp932, {yamada, {"三股SSC-A", nullptr, true}}, 1, 1, Written::Utf8, {1}},
        {"桂SC in UTF-8 after a CP932 team", Written::Cp932, {yamada, {"桂SC", nullptr, true}}, 1, 1, Written::Utf8, {1}},
        {"土肥s.c. in UTF-8 after a CP932 team", Written::Cp932, {yamada, {"土肥s.c.", nullptr, true}}, 1, 1, Written::Utf8, {1}},
        {"伊那_SC in UTF-8 after a CP932 team", Written::Cp932, {yamada, {"伊那_SC", nullptr, true}}, 1, 1, Written::Utf8, {1}},
        {"佃SS in UTF-8 after a CP932 team", Written::Cp932, {yamada, {"佃SS", nullptr, true}}, 1, 1, Written::Utf8, {1}},
        {"境SCA in UTF-8 after a CP932 team", Written::Cp932, {yamada, {"境SCA", nullptr, true}}, 1, 1, Written::Utf8, {1}},
        {"distinct teams of a kanji and SC in UTF-8 after a CP932 team", Written::Cp932, yamadaThenKanjiSc, 1, int(kanjiSc.size()),
         Written::Utf8, allButYamada},
        // 雍州SSC in CP932 reads in UTF-8 as 贏BSSC.
        {"雍州SSC in CP932", Written::Cp932, {{"雍州SSC"}}, 1, 1, Written::Cp932, {}},
        // Numbered past what the door takes (10000 as a CSV team's number, 123456 as a CSV
        // swimmer's; 0 in a partner record, whose field holds no more) or of sex 5.
        {"a UTF-8 line numbered past its field among CP932 lines", Written::Cp932,
         [&] {
             std::vector<Entrant> list = manyEntrants();
             list.push_back({"瀬田工中", nullptr, true, Refusal::Number});
             return list;
         }(),
         0, 0, Written::Utf8, {8}, true},
        {"a UTF-8 line of sex 5 among CP932 lines", Written::Cp932, {yamada, {"瀬田工中", nullptr, true, Refusal::Sex}, sato}, 0, 0,
         Written::Utf8, {1}, true},
        {"a CP932 line of 莉望 numbered past its field", Written::Cp932, {yamada, {"莉望", nullptr, false, Refusal::Number}}, 0, 0,
         Written::Cp932, {1}, true},
        {"a CP932 line of 莉望 of sex 5", Written::Cp932, {yamada, {"莉望", nullptr, false, Refusal::Sex}, sato}, 0, 0,
         Written::Cp932, {1}, true},
        // A reading that only CP932 refuses: a CSV line is asked about, its No refusing the file;
        // a partner record, which its No leaves out too, is not.
        {"a UTF-8 line whose reading is full-width katakana", Written::Cp932,
         {yamada, {"瀬田工中", nullptr, true, Refusal::Reading}, sato}, 1, 0, Written::Utf8, {1}},
        // The text is asked about for the line that can be stored, and its answer stands for both.
        {"one UTF-8 text in a line of sex 5 and in a line that can be stored", Written::Cp932,
         {yamada, {"瀬田工中", nullptr, true, Refusal::Sex}, seta}, 1, 1, Written::Utf8, {1, 2}},
        // Sound CP932 whose UTF-8 reading is a kanji and a letter or sign running on: 關山s.c.A
        // reads 萎Rs.c.A (in the sixth line of a CSV file), 關山Jr 萎RJr, 莉１C 仂PC, 蜀江BA
        // 再]BA, 菫能 俔\ (its last byte 5C).
        {"關山s.c.A in CP932 among CP932 teams", Written::Cp932,
         [&] {
             std::vector<Entrant> list = manyEntrants();
             list.insert(list.begin() + 4, {"關山s.c.A"});
             return list;
         }(),
         1, 1, Written::Cp932, {}},
    };
    for (const char* cp932 : {"關山Jr", "莉１C", "蜀江BA", "菫能"})
        cases.push_back({std::string(cp932) + " in CP932 after a CP932 team", Written::Cp932, {yamada, {cp932}}, 1, 1, Written::Cp932, {}});
    // One kanji and a team's letters in UTF-8, whose CP932 readings hold as many characters as
    // common (荒A as 闕但, 広s.c. as 蠎ピ.c., 勇Jr as 蜍⑪r, 井CC as 莠匹C): UTF-8 is offered, never
    // stored garbled.
    for (const char* utf8 : {"広s.c.", "栄s.c.", "佃s.c.", "勇Jr", "宇Jr", "元Jr", "荒A", "安A", "井B", "泉B",
                             "県C", "井CC", "喜BA", "組BB", "原BC", "暗CB", "首AA"})
        cases.push_back({std::string(utf8) + " in UTF-8 after a CP932 team", Written::Cp932, {yamada, {utf8, nullptr, true}}, 1, 1, Written::Utf8, {1}});
    for (const Door& door : kDoors) {
        for (const auto& t : cases) {
            Case c{t.label, t.written, t.entrants, {ui::MsgAnswer::Yes}, Outcome::Stored};
            testsupport::MeetDatabase meet{u(kMeet)};
            testsupport::OpenedMeet opened{meet.path()};
            swgene::gSwimMdbPath = meet.path();
            QTemporaryDir folder;
            const QString before = meet.value(u(door.stored)).toString();
            EncodingQuestions questions;
            const QStringList shown = door.run(folder.path(), c); // every question answered by its default
            const std::string where = std::string(door.name) + ", " + t.label + ": " + shown.join(u'|').toStdString();
            EXPECT_EQ(qsizetype(questions.boxes.size()), door.partRefusesFile ? t.csvQuestions : t.recordQuestions) << where;
            for (const ui::MsgRequest& box : questions.boxes)
                EXPECT_EQ(box.defaultButton, t.askedIn == Written::Cp932 ? 1 : 2) << where; // Yes reads as CP932
            QStringList stored;
            for (std::size_t i = 0; i < t.entrants.size(); ++i) {
                const Entrant& e = t.entrants[i];
                if (std::find(t.leftOut.begin(), t.leftOut.end(), int(i)) == t.leftOut.end())
                    stored << QString::number((door.teamsOnly ? 1001 : 101) + int(i)) + u(":") + storedAs(door.teamsOnly ? e.team() : e.name, writtenOf(e, t.written))
                                  + (door.teamsOnly ? QString() : u(":") + storedAs(e.clubOf(), writtenOf(e, t.written)));
            }
            const bool nothing =
                t.leftOut.size() == t.entrants.size() || (door.partRefusesFile && !t.leftOut.empty() && !t.byChecksAlone);
            EXPECT_EQ(meet.value(u(door.stored)).toString().toStdString(), (nothing ? before : stored.join(u',')).toStdString())
                << where;
            // The screens of the file imports count what they left out in their closing message.
            if (t.byChecksAlone && !door.asksFirst) {
                EXPECT_TRUE(shown.join(u'|').contains(u("項目の誤りで取り込まなかった行：%1行").arg(t.leftOut.size()))) << where;
            }
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << where;
            ui::forms::unloadAll();
        }
    }
}

// A partner record whose reading (a half-width kana field) was saved as UTF-8 with its name
// is left out whichever way its name is read: CP932 cannot read the reading, and UTF-8 is
// refused. It is not asked about; the other records are stored.
TEST_F(FileEncodingDoors, ARecordLeftOutWhicheverWayItsNameIsReadIsNotAskedAbout)
{
    const QByteArray name = u("瀬田工中").toUtf8();
    const QByteArray reading = u("ｾﾀｺｳﾁｭｳ").toUtf8(); // EF BE 8E …: no CP932
    const struct {
        const char* name;
        std::function<QStringList(const QString& folder)> run;
        const char* stored;
        const char* expected;
    } doors[] = {
        {"partner swimmers",
         [&](const QString& folder) {
             const QByteArray swimmers =
                 kdwfixture::swimmer(u("101"))
                 + kdwfixture::swimmer(u("102")).replace(11, 16, fixedField(name, 16)).replace(31, 18, fixedField(reading, 18));
             const QByteArray entries = kdwfixture::entry(u("101"), u(" 1"), u("1"), u("3")) + kdwfixture::entry(u("102"), u(" 1"), u("1"), u("3"));
             return importfixture::runPartnerImport(folder, swimmers, entries, 0, {});
         },
         "SELECT group_concat(選手番号 || ':' || trim(氏名)) FROM (SELECT * FROM 選手マスター WHERE 選手番号 > 100 ORDER BY 選手番号)",
         "101:山田太郎"},
        {"partner teams",
         [&](const QString& folder) {
             const QString path = folder + u("/SWTEAM.TXT");
             importfixture::writeFile(path, kdwfixture::team({{0, u("1001")}})
                                                + kdwfixture::team({{0, u("1002")}}).replace(4, 30, fixedField(name, 30)).replace(126, 15, fixedField(reading, 15)));
             return importfixture::runImportScreen<KDWTeam>(path, 0, {ui::MsgAnswer::Yes});
         },
         "SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM (SELECT * FROM チームマスター WHERE チーム番号 > 1000 ORDER BY チーム番号)",
         "1001:東京ＳＣ　Ａ"},
    };
    for (const auto& door : doors) {
        testsupport::MeetDatabase meet{u(kMeet)};
        testsupport::OpenedMeet opened{meet.path()};
        swgene::gSwimMdbPath = meet.path();
        QTemporaryDir folder;
        EncodingQuestions questions;
        const QStringList shown = door.run(folder.path());
        EXPECT_TRUE(questions.boxes.empty()) << door.name << ": " << shown.join(u'|').toStdString();
        EXPECT_EQ(meet.value(u(door.stored)).toString(), u(door.expected)) << door.name << ": " << shown.join(u'|').toStdString();
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << door.name;
        ui::forms::unloadAll();
    }
}
