// Every import that hands numbers out from a start number, run through its screen over
// registered swimmers and teams whose numbers hold seats, results or relay legs: such a
// number is not given to another entrant, the record is left out and counted. Keeping the
// file's numbers updates the entrant the file names, results and all.

#include "exchange/csv_inp.h"
#include "exchange/csv_team_screen.h"
#include "exchange/form200.h"
#include "exchange/kdw_team_screen.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "import_screen_fixture.h"
#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/sjis/cp932.h"
#include "test_text.h"

#include <QTemporaryDir>

#include <functional>
#include <set>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// Registered 21 to 25. Swimmer 22 has a result, 23 swam a relay leg for team 23, and 24
// (swimmer and team) holds a seat of an event no longer in the programme.
const char* const kMeet =
    "INSERT INTO プログラム (競技番号, 種目, 距離) VALUES (1, '自由形', ' 100m'), (2, 'リレー', ' 400m');"
    "INSERT INTO 選手マスター (選手番号, 氏名) VALUES (21, '旧21'), (22, '旧22'), (23, '旧23'), (24, '旧24'), (25, '旧25');"
    "INSERT INTO エントリー (選手番号, 種目) VALUES (22, '旧');"
    "INSERT INTO チームマスター (チーム番号, チーム名) VALUES (21, '旧21'), (22, '旧22'), (23, '旧23'), (24, '旧24'), (25, '旧25');"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 4, 22, '   41.0#');"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 第1泳者, 第2泳者, ゴール) VALUES (2, 1, 4, 23, 0, 23, ' 4:01.0#');"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (9, 1, 4, 24);";

const std::set<int> kHeldSwimmers{22, 23, 24};
const std::set<int> kHeldTeams{23, 24};

QString csvCount(int held)
{
    return u("処理を完了しました。") + (held > 0 ? u("\r\n記録データのある番号のため取り込まなかった行：%1行").arg(held) : QString());
}

// One import: its records k = 1 to 5 named 新k under the given file numbers, written and run
// through the screen from the start number (0: the file's numbers); the messages shown.
struct Importer {
    const char* name;
    bool swimmers;
    std::function<QStringList(const QString& folder, const QList<int>& numbers, int start)> run;
    std::function<QStringList(int held)> messages; // after the question of the import screens
};

QString newName(int k, int bytes)
{
    return u("新%1").arg(k).leftJustified(bytes - 1, QLatin1Char(' ')); // 新 takes two bytes
}

QStringList runPartner(const QString& folder, const QList<int>& numbers, int start)
{
    QByteArray swimmers, entries;
    for (int k = 1; k <= numbers.size(); ++k) {
        const QString number = QString::number(numbers.at(k - 1));
        swimmers += kdwfixture::swimmer(number, {{11, newName(k, 16)}});
        entries += kdwfixture::entry(number, u(" 1"), u("1"), u("3"));
    }
    return importfixture::runPartnerImport(folder, swimmers, entries, start);
}

template <class Screen>
QStringList runCsv(const QString& folder, const QList<int>& numbers, int start, bool swimmers)
{
    QString text = u("heading\r\n");
    for (int k = 1; k <= numbers.size(); ++k) {
        const QString number = QString::number(numbers.at(k - 1));
        text += (swimmers ? importfixture::csvSwimmerLine(number, newName(k, 4).trimmed(), u("ｼﾝ"))
                          : importfixture::csvTeamLine(number, newName(k, 4).trimmed(), u("ｼﾝ")))
            + u("\r\n");
    }
    const QString path = folder + u("/IN.CSV");
    importfixture::writeFile(path, sjis::toCp932(text));
    return importfixture::runImportScreen<Screen>(path, start).mid(1); // after the question
}

QStringList runKdwTeam(const QString& folder, const QList<int>& numbers, int start)
{
    QByteArray records;
    for (int k = 1; k <= numbers.size(); ++k)
        records += kdwfixture::team({{0, QString::number(numbers.at(k - 1)).rightJustified(4)}, {4, newName(k, 30)}});
    const QString path = folder + u("/SWTEAM.TXT");
    importfixture::writeFile(path, records);
    return importfixture::runImportScreen<KDWTeam>(path, start).mid(1); // after the question
}

const Importer kImporters[] = {
    {"CSV swimmers", true, [](const QString& f, const QList<int>& n, int s) { return runCsv<CSVInp>(f, n, s, true); },
     [](int held) { return QStringList{csvCount(held)}; }},
    {"CSV teams", false, [](const QString& f, const QList<int>& n, int s) { return runCsv<CSVTeam>(f, n, s, false); },
     [](int held) { return QStringList{csvCount(held)}; }},
    {"partner teams", false, runKdwTeam, [](int held) { return QStringList{csvCount(held)}; }},
    {"partner swimmers", true, runPartner,
     [](int held) {
         return held == 0 ? QStringList()
                          : QStringList{u("処理を完了しました。\r\n記録データのある登録Ｎｏのため取り込まなかった選手：%1人").arg(held)};
     }},
};

class ImportHeldNumbers : public importfixture::ImportScreenTest {};

} // namespace

TEST_F(ImportHeldNumbers, ANumberHoldingResultsIsNotHandedToAnotherEntrant)
{
    const struct {
        const char* name;
        QList<int> fileNumbers;
        int start;
    } cases[] = {
        {"from start number 21", {101, 102, 103, 104, 105}, 21},
        {"the file's own numbers", {21, 22, 23, 24, 25}, 0},
    };
    for (const Importer& importer : kImporters) {
        for (const auto& c : cases) {
            testsupport::MeetDatabase meet{u(kMeet)};
            testsupport::OpenedMeet opened{meet.path()};
            swgene::gSwimMdbPath = meet.path();
            QTemporaryDir folder;
            const QStringList shown = importer.run(folder.path(), c.fileNumbers, c.start);
            const std::set<int>& heldSet = importer.swimmers ? kHeldSwimmers : kHeldTeams;
            QStringList expected;
            int held = 0;
            for (int n = 21; n <= 25; ++n) {
                const bool kept = c.start > 0 && heldSet.count(n) != 0;
                held += kept ? 1 : 0;
                QString row = QString::number(n) + u(":") + (kept ? u("旧%1").arg(n) : u("新%1").arg(n - 20));
                if (importer.swimmers)
                    row += kept && n == 22 ? u(":1") : u(":0"); // the old entry stays with its swimmer
                expected << row;
            }
            const QString stored = importer.swimmers
                ? meet.value(u("SELECT group_concat(選手番号 || ':' || trim(氏名) || ':' || (SELECT count(*) FROM エントリー e "
                               "WHERE e.選手番号 = s.選手番号 AND e.種目 = '旧')) FROM (SELECT * FROM 選手マスター ORDER BY 選手番号) s"))
                      .toString()
                : meet.value(u("SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM "
                               "(SELECT * FROM チームマスター ORDER BY チーム番号)"))
                      .toString();
            EXPECT_EQ(stored, expected.join(u(","))) << importer.name << ", " << c.name;
            EXPECT_EQ(shown, importer.messages(held)) << importer.name << ", " << c.name;
            EXPECT_EQ(meet.value(u("SELECT count(*) FROM 記録マスター")).toInt(), 3) << importer.name << ", " << c.name;
            ui::forms::unloadAll();
        }
    }
}
