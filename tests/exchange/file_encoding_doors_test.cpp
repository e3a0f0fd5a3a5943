// One table of files through every door a name comes in by: the CSV swimmer and team files,
// the partner swimmer and team files and the settings file. A file is written in one
// encoding and judged once, whole: a CP932 file is stored as written, a UTF-8 file is refused
// whole (the settings file reads it), and a file that reads plausibly both ways is asked about
// before anything is held, storing nothing on Cancel. What each import stored is read through
// a connection of its own.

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

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

using Answers = std::vector<ui::MsgAnswer>;

enum class Written { Cp932, Utf8 };
enum class Outcome {
    Stored,   // the names as written (as CP932 reads them, when the operator chose CP932)
    Refused,  // refused as UTF-8: nothing stored
    Cancelled // the question cancelled: nothing stored
};

// A person and the club they swim for.
struct Entrant {
    const char* name;
    const char* club;
};

struct Case {
    std::string label;
    Written written;
    std::vector<Entrant> entrants;
    Answers answers; // to the encoding question, when one is asked
    Outcome outcome;
};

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

std::vector<Case> cases()
{
    const Answers yes{ui::MsgAnswer::Yes};
    // The bytes of 丈刮 in UTF-8 read in CP932 as 荳亥旭: odd both ways alike.
    return {
        {"佐藤SC in UTF-8, one line", Written::Utf8, {{"野口望早", "佐藤SC"}}, yes, Outcome::Refused},
        {"佐藤SC and 秋田県SC in UTF-8, two lines", Written::Utf8, {{"野口望早", "佐藤SC"}, {"佐藤一郎", "秋田県SC"}}, yes,
         Outcome::Refused},
        {"秋田県SC in UTF-8, one line", Written::Utf8, {{"秋田太郎", "秋田県SC"}}, yes, Outcome::Refused},
        {"野口望早 of 野口SC in UTF-8", Written::Utf8, {{"野口望早", "野口SC"}}, yes, Outcome::Refused},
        {"a whole file in UTF-8", Written::Utf8, manyEntrants(), yes, Outcome::Refused},
        {"莉望 in CP932", Written::Cp932, {{"莉望", "莉望"}}, yes, Outcome::Stored},
        {"莉弓 in CP932", Written::Cp932, {{"莉弓", "莉弓"}}, yes, Outcome::Stored},
        {"ﾂｴ in CP932", Written::Cp932, {{"ﾂｴ", "ﾂｴ"}}, yes, Outcome::Stored},
        {"莉望 and 莉弓 in CP932, two lines", Written::Cp932, {{"莉望", "莉弓"}, {"莉弓", "莉望"}}, yes, Outcome::Stored},
        {"a whole file in CP932", Written::Cp932, manyEntrants(), yes, Outcome::Stored},
        {"read both ways, cancelled", Written::Utf8, {{"丈刮", "丈刮"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Cancel},
         Outcome::Cancelled},
        {"read both ways, taken as UTF-8", Written::Utf8, {{"丈刮", "丈刮"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::No},
         Outcome::Refused},
        {"read both ways, taken as CP932", Written::Utf8, {{"丈刮", "丈刮"}}, {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes},
         Outcome::Stored},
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
};

QStringList runCsv(const QString& path, const QByteArray& heading, const QByteArray& body, const QStringList& lines,
                   const Case& c, bool teams)
{
    QByteArray bytes = heading;
    for (const QString& line : lines)
        bytes += (c.written == Written::Cp932 ? sjis::toCp932(line) : line.toUtf8()) + "\r\n";
    importfixture::writeFile(path, bytes + body);
    return teams ? importfixture::runImportScreen<CSVTeam>(path, 0, c.answers)
                 : importfixture::runImportScreen<CSVInp>(path, 0, c.answers);
}

QString rows(const Case& c, int first, bool withClub)
{
    QStringList out;
    for (std::size_t i = 0; i < c.entrants.size(); ++i) {
        const Entrant& e = c.entrants[i];
        out << QString::number(first + int(i)) + u(":") + storedAs(withClub ? e.name : e.club, c.written)
                   + (withClub ? u(":") + storedAs(e.club, c.written) : QString());
    }
    return out.join(u','); // numbers in order
}

const Door kDoors[] = {
    {"CSV swimmers",
     [](const QString& folder, const Case& c) {
         QStringList lines;
         for (std::size_t i = 0; i < c.entrants.size(); ++i)
             lines << QString::number(101 + i) + u(",,1,") + u(c.entrants[i].name) + u(",NOGUCHI,,0,0,0,,") + u(c.entrants[i].club)
                          + u(",,,,,,1,10100,102.34") + QString(18, u',');
         return runCsv(folder + u("/IN.CSV"), "No,Name\r\n", {}, lines, c, false);
     },
     "SELECT group_concat(選手番号 || ':' || trim(氏名) || ':' || trim(所属名称1)) FROM (SELECT * FROM 選手マスター WHERE 選手番号 > 100 "
     "ORDER BY 選手番号)",
     [](const Case& c) { return rows(c, 101, true); }},
    {"CSV teams",
     [](const QString& folder, const Case& c) {
         QStringList lines;
         for (std::size_t i = 0; i < c.entrants.size(); ++i)
             lines << importfixture::csvTeamLine(QString::number(1001 + i), u(c.entrants[i].club), u("SATO"));
         return runCsv(folder + u("/IN.CSV"), "No,Name\r\n", {}, lines, c, true);
     },
     "SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM (SELECT * FROM チームマスター WHERE チーム番号 > 1000 ORDER BY チーム番号)",
     [](const Case& c) { return rows(c, 1001, false); }},
    {"partner swimmers",
     [](const QString& folder, const Case& c) {
         QByteArray swimmers, entries;
         for (std::size_t i = 0; i < c.entrants.size(); ++i) {
             const QString number = QString::number(101 + i);
             swimmers += kdwfixture::swimmer(number)
                             .replace(11, 16, fixedField(bytesOf(c.entrants[i].name, c.written), 16))
                             .replace(64, 16, fixedField(bytesOf(c.entrants[i].club, c.written), 16));
             entries += kdwfixture::entry(number, u(" 1"), u("1"), u("3"));
         }
         // No confirmation comes before the encoding question.
         return importfixture::runPartnerImport(folder, swimmers, entries, 0, Answers(c.answers.begin() + 1, c.answers.end()));
     },
     "SELECT group_concat(選手番号 || ':' || trim(氏名) || ':' || trim(所属名称1)) FROM (SELECT * FROM 選手マスター WHERE 選手番号 > 100 "
     "ORDER BY 選手番号)",
     [](const Case& c) { return rows(c, 101, true); }, true},
    {"partner teams",
     [](const QString& folder, const Case& c) {
         QByteArray teams;
         for (std::size_t i = 0; i < c.entrants.size(); ++i)
             teams += kdwfixture::team({{0, QString::number(1001 + i)}}).replace(4, 30, fixedField(bytesOf(c.entrants[i].club, c.written), 30));
         const QString path = folder + u("/SWTEAM.TXT");
         importfixture::writeFile(path, teams);
         return importfixture::runImportScreen<KDWTeam>(path, 0, c.answers);
     },
     "SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM (SELECT * FROM チームマスター WHERE チーム番号 > 1000 ORDER BY チーム番号)",
     [](const Case& c) { return rows(c, 1001, false); }},
};

class FileEncodingDoors : public importfixture::ImportScreenTest {};

} // namespace

TEST_F(FileEncodingDoors, EachImportReadsAFileInTheOneEncodingItWasWrittenIn)
{
    for (const Door& door : kDoors) {
        for (const Case& c : cases()) {
            testsupport::MeetDatabase meet{u(kMeet)};
            testsupport::OpenedMeet opened{meet.path()};
            swgene::gSwimMdbPath = meet.path();
            QTemporaryDir folder;
            const QString before = meet.value(u(door.stored)).toString();
            const QStringList shown = door.run(folder.path(), c);
            const std::string where = std::string(door.name) + ", " + c.label;
            const QString stored = meet.value(u(door.stored)).toString();
            EXPECT_EQ(stored.toStdString(), (c.outcome == Outcome::Stored ? door.storedRows(c) : before).toStdString())
                << where << ": " << shown.join(u'|').toStdString();
            // The question comes right after the confirmation, and only for a file read both ways.
            const bool asked = c.answers.size() > 1;
            const qsizetype at = door.asksFirst ? 0 : 1;
            EXPECT_EQ(shown.value(at).startsWith(kQuestion), asked) << where << ": " << shown.join(u'|').toStdString();
            if (asked) {
                EXPECT_TRUE(shown.value(at).contains(u("「荳亥旭」")) && shown.value(at).contains(u("「丈刮」"))) << where;
            }
            if (c.outcome == Outcome::Refused) {
                EXPECT_TRUE(shown.join(u'|').contains(u("ファイルがUTF-8で保存されています。"))) << where;
            }
            if (c.outcome == Outcome::Cancelled) {
                EXPECT_EQ(shown.size(), at + 1) << where << ": nothing after the question";
            }
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << where;
            ui::forms::unloadAll();
        }
    }
}

// The settings file is read before any screen can ask: each file reads as it was written,
// one that reads plausibly both ways reads as CP932, and a write keeps the file's encoding.
TEST_F(FileEncodingDoors, TheSettingsFileReadsEachEncodingAsWrittenAndKeepsIt)
{
    QTemporaryDir folder;
    const QString file = folder.path() + u("/SWIM.INI");
    for (const Case& c : cases()) {
        QByteArray before = "[Path]\r\nSystemNow=NET\r\n";
        for (std::size_t i = 0; i < c.entrants.size(); ++i)
            before += "DB_Path" + QByteArray::number(qulonglong(i)) + "=\\\\SV\\SWIM\\" + bytesOf(c.entrants[i].club, c.written) + "\\\r\n";
        importfixture::writeFile(file, before);
        const bool both = c.answers.size() > 1;
        for (std::size_t i = 0; i < c.entrants.size(); ++i) {
            const QString club = both ? storedAs(c.entrants[i].club, c.written) : u(c.entrants[i].club);
            EXPECT_EQ(ini::readValue(file, u("Path"), u("DB_Path%1").arg(i)), u("\\\\SV\\SWIM\\") + club + u("\\")) << c.label;
        }
        ASSERT_TRUE(ini::writeValue(file, u("Path"), u("Title"), u("表彰状")));
        const bool utf8 = c.written == Written::Utf8 && !both;
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), before + "Title=" + (utf8 ? u("表彰状").toUtf8() : sjis::toCp932(u("表彰状"))) + "\r\n") << c.label;
    }
}
