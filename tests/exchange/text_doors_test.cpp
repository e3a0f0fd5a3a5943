// One table of texts run through every door a name comes in by: the CSV swimmer and team
// files, the partner swimmer, entry and team files, and the settings file. A text a one-line
// CP932 field can hold is stored as it stands. A control character leaves its record out,
// counted in the completion message (CSV and partner team files) or logged with its reason
// (partner swimmer and entry files). UTF-8 text and bytes that are no CP932 refuse a CSV
// file whole and a partner record. The settings file reads either encoding and keeps it.

#include "exchange/csv_inp.h"
#include "exchange/csv_team_screen.h"
#include "exchange/form200.h"
#include "exchange/kdw_log.h"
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

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

enum class Kind { Fits, Utf8, Control, NotCp932 };

struct Text {
    std::string label;
    QByteArray bytes; // as the file holds them
    Kind kind;
    QString text;  // Fits, Utf8: the text the bytes hold; Control: the character's code
    int lines = 1; // the lines a CSV record holding it takes
};

QByteArray cp932(const char* text)
{
    return sjis::toCp932(u(text));
}

std::vector<Text> texts()
{
    std::vector<Text> list = {
        {"齊田 (EA 8E 93 63)", QByteArray("\xEA\x8E\x93\x63"), Kind::Fits, u("齊田")},
        {"tab", cp932("東京\tＳＣ"), Kind::Control, u("(U+0009)")},
        {"line break in quotes", cp932("山田\r\n太郎"), Kind::Control, u("(U+000D)"), 2},
        {"NUL", QByteArray("A\0B", 3), Kind::Control, u("(U+0000)")},
        {"vertical tab", QByteArray("A\x0B" "B"), Kind::Control, u("(U+000B)")},
        {"end-of-file mark", QByteArray("A\x1A" "B"), Kind::Control, u("(U+001A)")},
        {"file separator", QByteArray("A\x1C" "B"), Kind::Control, u("(U+001C)")},
        {"DEL", QByteArray("A\x7F" "B"), Kind::Control, u("(U+007F)")},
        {"unassigned double-byte code", QByteArray("A\x85\x40"), Kind::NotCp932, {}},
        {"byte FD", QByteArray("A\xFD" "B"), Kind::NotCp932, {}},
    };
    // At an item's end, where blanks around an item are trimmed: only blanks go.
    list.push_back({"vertical tab at the end", cp932("山田\v"), Kind::Control, u("(U+000B)")});
    list.push_back({"form feed at the end", cp932("山田\f"), Kind::Control, u("(U+000C)")});
    // Names whose bytes only their own encoding reads: CP932 that is no sound UTF-8, UTF-8 that
    // CP932 cannot read. Names that read both ways (ﾂｴ C2 B4 as "´", 隨處 as "笙|", 小金井A as
    // 蟆城≡莠柊, 山田 as 螻ｱ逕ｰ) are asked about first: the encoding doors test takes them.
    for (const char* name : {"髙橋", "﨑山", "①", "㈱東京", "ｶﾞｸ", "ﾃｨﾑ", "ﾅｶﾆｼ"})
        list.push_back({name, cp932(name), Kind::Fits, u(name)});
    for (const char* name : {"髙橋", "﨑山", "①", "ｶﾞｸ", "ﾃｨﾑ", "ﾅｶﾆｼ", "Łódź", "莉子", "東京ＳＣ"})
        list.push_back({std::string(name) + " in UTF-8", QByteArray(name), Kind::Utf8, u(name)});
    return list;
}

const char* const kMeet = "INSERT INTO 選手マスター (選手番号, 氏名) VALUES (5, '旧');"
                          "INSERT INTO エントリー (選手番号, 種目) VALUES (5, '旧');"
                          "INSERT INTO チームマスター (チーム番号, チーム名) VALUES (5, '旧');"
                          "INSERT INTO プログラム (競技番号, 種目, 距離) VALUES (1, '自由形', ' 100m');"
                          "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 4, 5, '   41.0#');";

// Every row of every table but those named, read through a connection of its own.
QString tablesBut(const testsupport::MeetDatabase& meet, const QStringList& skipped)
{
    const QStringList tables = meet.value(u("SELECT group_concat(name, '|') FROM (SELECT name FROM sqlite_master "
                                            "WHERE type = 'table' ORDER BY name)"))
                                   .toString()
                                   .split(u'|');
    QString dump;
    for (const QString& table : tables) {
        if (skipped.contains(table))
            continue;
        const QString columns =
            meet.value(u("SELECT group_concat('quote([' || name || '])', ' || '','' || ') FROM pragma_table_info('%1')").arg(table))
                .toString();
        dump += table + u(":")
            + meet.value(u("SELECT group_concat(%1, ';') FROM (SELECT * FROM [%2] ORDER BY rowid)").arg(columns, table)).toString()
            + u("\n");
    }
    return dump;
}

// A file line with the text's bytes where the placeholder stands; a UTF-8 text makes the
// whole line UTF-8, as an editor saves it.
QByteArray withText(const QString& line, const Text& t)
{
    if (t.kind == Kind::Utf8)
        return QString(line).replace(u("@@"), t.text).toUtf8();
    const bool quoted = t.bytes.contains('\r') || t.bytes.contains('\n');
    return sjis::toCp932(line).replace("@@", quoted ? "\"" + t.bytes + "\"" : t.bytes);
}

QByteArray fixedField(const QByteArray& bytes, int width)
{
    return bytes.leftJustified(width, ' ', true);
}

const QString kCompleted = u("処理を完了しました。");

QString leftOut(int lines)
{
    return kCompleted + u("\r\n項目の誤りで取り込まなかった行：%1行").arg(lines);
}

// What a door stores and shows for a text. An empty `stored`: the door's tables as they were.
struct Expected {
    QString stored;
    QStringList shown;   // after the import screens' question
    QString logged = {}; // the partner import's rejection, "" when none
};

// The reason the partner import gives for a text it refuses in the field.
QString rejection(const QString& field, const Text& t)
{
    switch (t.kind) {
    case Kind::Utf8: return field + u("がUTF-8で保存されています。");
    case Kind::NotCp932: return field + u("にシフトJISの文字でないバイトがあります。");
    default: return field + u("に制御文字") + t.text + u("があります。");
    }
}

Expected csvExpected(const Text& t, const QString& folder)
{
    const QString stored = u("5:旧,101:山田太郎");
    const auto refused = [&](const char* reason) {
        return Expected{{}, {u(reason) + u("\r\nシフトJISで保存したファイルを指定してください。\r\n[") + folder + u("/IN.CSV]\r\n取り込みを取り消しました。")}};
    };
    switch (t.kind) {
    case Kind::Fits: return {stored + u(",102:") + t.text, {kCompleted}};
    case Kind::Control: return {stored, {leftOut(t.lines)}};
    case Kind::Utf8: return refused("UTF-8で保存された行があります。（3行目）");
    case Kind::NotCp932: return refused("シフトJISの文字でないバイトがあります。（3行目）");
    }
    return {};
}

template <class Screen>
QStringList runCsv(const QString& folder, const QString& heading, const QString& first, const QString& second, const Text& t)
{
    const QString path = folder + u("/IN.CSV");
    importfixture::writeFile(path, sjis::toCp932(heading + first + u("\r\n")) + withText(second + u("\r\n"), t));
    return importfixture::runImportScreen<Screen>(path).mid(1);
}

// The partner import numbering from 1, its rejection log after it.
QStringList runPartner(const QString& folder, const QByteArray& swimmers, const QByteArray& entries)
{
    return importfixture::runPartnerImport(folder, swimmers, entries, 1);
}

// A door: writes the text into a file of its kind in the folder and runs the import as the
// operator does; `stored` reads what it wrote.
struct Door {
    const char* name;
    QStringList written; // the tables the door writes
    std::function<QStringList(const QString& folder, const Text&)> run;
    const char* stored;
    std::function<Expected(const Text&, const QString& folder)> expected;
    int loggedOld = 0, loggedNew = 0; // the numbers a rejection line names
};

const Door kDoors[] = {
    {"CSV swimmers", {u("選手マスター"), u("エントリー")},
     [](const QString& folder, const Text& t) {
         return runCsv<CSVInp>(folder, u("番号,氏名\r\n"), importfixture::csvSwimmerLine(u("101"), u("山田太郎"), u("ﾔﾏﾀﾞ")),
                               importfixture::csvSwimmerLine(u("102"), u("@@"), u("ﾔﾏﾀﾞ")), t);
     },
     "SELECT group_concat(選手番号 || ':' || trim(氏名)) FROM (SELECT * FROM 選手マスター ORDER BY 選手番号)", csvExpected},
    {"CSV teams", {u("チームマスター")},
     [](const QString& folder, const Text& t) {
         return runCsv<CSVTeam>(folder, u("番号,名前\r\n"), importfixture::csvTeamLine(u("101"), u("山田太郎"), u("ﾔﾏﾀﾞ")),
                                importfixture::csvTeamLine(u("102"), u("@@"), u("ﾔﾏﾀﾞ")), t);
     },
     "SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM (SELECT * FROM チームマスター ORDER BY チーム番号)", csvExpected},
    {"partner swimmers", {u("選手マスター"), u("エントリー")},
     [](const QString& folder, const Text& t) {
         return runPartner(folder,
                           kdwfixture::swimmer(u("101")) + kdwfixture::swimmer(u("102")).replace(11, 16, fixedField(t.bytes, 16)),
                           kdwfixture::entry(u("101"), u(" 1"), u("1"), u("3")) + kdwfixture::entry(u("102"), u(" 1"), u("1"), u("3")));
     },
     "SELECT group_concat(選手番号 || ':' || trim(氏名) || ':' || (SELECT count(*) FROM エントリー e WHERE e.選手番号 = s.選手番号)) "
     "FROM (SELECT * FROM 選手マスター ORDER BY 選手番号) s",
     [](const Text& t, const QString&) {
         const QString first = u("1:山田太郎:1,");
         return t.kind == Kind::Fits ? Expected{first + u("2:") + t.text + u(":1,5:旧:1"), {}}
                                     : Expected{first + u("5:旧:1"), {}, rejection(u("氏名"), t)};
     },
     102, 2},
    {"partner entries", {u("選手マスター"), u("エントリー")},
     [](const QString& folder, const Text& t) {
         return runPartner(folder, kdwfixture::swimmer(u("101")),
                           kdwfixture::entry(u("101"), u(" 1"), u("1"), u("3")).replace(17, 8, fixedField(t.bytes, 8))
                               + kdwfixture::entry(u("101"), u(" 2"), u("2"), u("3")));
     },
     "SELECT group_concat(選手番号 || ':' || trim(距離)) FROM (SELECT * FROM エントリー ORDER BY 選手番号, rowid)",
     [](const Text& t, const QString&) {
         return Expected{u("1:100m"), {}, rejection(u("エントリータイム"), t) + u(" エントリーNo. 1")};
     },
     101, 1},
    {"partner teams", {u("チームマスター")},
     [](const QString& folder, const Text& t) {
         const QString path = folder + u("/SWTEAM.TXT");
         importfixture::writeFile(path, kdwfixture::team({{0, u("  11")}}).replace(4, 30, fixedField(cp932("山田ＳＣ"), 30))
                                            + kdwfixture::team().replace(4, 30, fixedField(t.bytes, 30)));
         return importfixture::runImportScreen<KDWTeam>(path).mid(1);
     },
     "SELECT group_concat(チーム番号 || ':' || trim(チーム名)) FROM (SELECT * FROM チームマスター ORDER BY チーム番号)",
     [](const Text& t, const QString&) {
         return t.kind == Kind::Fits ? Expected{u("5:旧,11:山田ＳＣ,12:") + t.text, {kCompleted}}
                                     : Expected{u("5:旧,11:山田ＳＣ"), {leftOut(1)}};
     }},
};

QByteArray logFile(const QString& folder)
{
    QFile log(folder + u("/Log.txt"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

class TextDoors : public importfixture::ImportScreenTest {};

} // namespace

TEST_F(TextDoors, EveryImportStoresWhatAOneLineFieldHoldsAndRefusesTheRest)
{
    for (const Door& door : kDoors) {
        for (const Text& t : texts()) {
            if (door.loggedNew == 1 && (t.kind == Kind::Fits || t.kind == Kind::Utf8))
                continue; // an entry record holds no name
            testsupport::MeetDatabase meet{u(kMeet)};
            testsupport::OpenedMeet opened{meet.path()};
            swgene::gSwimMdbPath = meet.path();
            QTemporaryDir folder;
            const QString storedBefore = meet.value(u(door.stored)).toString();
            const QString othersBefore = tablesBut(meet, door.written);
            const QStringList shown = door.run(folder.path(), t);
            const Expected want = door.expected(t, folder.path());
            const std::string where = std::string(door.name) + ", " + t.label;
            EXPECT_EQ(meet.value(u(door.stored)).toString(), want.stored.isEmpty() ? storedBefore : want.stored) << where;
            EXPECT_EQ(shown, want.shown) << where;
            EXPECT_EQ(tablesBut(meet, door.written), othersBefore) << where;
            if (door.loggedNew > 0) {
                EXPECT_EQ(logFile(folder.path()), want.logged.isEmpty() ? QByteArray()
                                                                        : logFileBytes(logHeading()
                                                                                       + rejectionLine(door.loggedOld, door.loggedNew, want.logged)))
                    << where;
            }
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << where;
            ui::forms::unloadAll();
        }
    }
}

// An item of a CSV file is taken alike quoted or not: only the blanks around it go, so that an
// ideographic space at its end is stored and a VT or FF there leaves the line out.
TEST_F(TextDoors, AnUnquotedCsvItemKeepsWhatAQuotedOneKeepsAtItsEnds)
{
    const struct {
        const char* label;
        const char* name;
        const char* stored; // "": the line left out
    } cases[] = {
        {"ideographic space", "山田　", "5:旧,101:山田太郎,102:山田　"},
        {"ideographic space before a blank", "山田　 ", "5:旧,101:山田太郎,102:山田　"},
        {"vertical tab", "山田\v", ""},
        {"form feed", "\f山田", ""},
    };
    for (const auto& c : cases) {
        for (const bool quoted : {false, true}) {
            testsupport::MeetDatabase meet{u(kMeet)};
            testsupport::OpenedMeet opened{meet.path()};
            swgene::gSwimMdbPath = meet.path();
            QTemporaryDir folder;
            const QString name = quoted ? u("\"") + u(c.name) + u("\"") : u(c.name);
            const QStringList shown = runCsv<CSVInp>(folder.path(), u("番号,氏名\r\n"),
                                                     importfixture::csvSwimmerLine(u("101"), u("山田太郎"), u("ﾔﾏﾀﾞ")),
                                                     importfixture::csvSwimmerLine(u("102"), name, u("ﾔﾏﾀﾞ")),
                                                     Text{c.label, {}, Kind::Fits, {}});
            const std::string where = std::string(c.label) + (quoted ? ", quoted" : ", unquoted");
            const bool stored = *c.stored != '\0';
            EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号 || ':' || rtrim(氏名)) FROM (SELECT * FROM 選手マスター ORDER BY 選手番号)"))
                          .toString(),
                      stored ? u(c.stored) : u("5:旧,101:山田太郎"))
                << where;
            EXPECT_EQ(shown, QStringList{stored ? kCompleted : leftOut(1)}) << where;
            ui::forms::unloadAll();
        }
    }
}

// Every partner entry is stored or logged: a control character in a number field is found
// before the number is read (read first, NUL or DEL made a number that matched nothing and the
// entry vanished), and the log names it by its code, never as the raw byte. An entry whose
// swimmer number cannot be read belongs to no swimmer and is logged on its own.
TEST_F(TextDoors, APartnerEntryWithAControlCharacterInANumberIsLoggedByItsCode)
{
    struct Field {
        const char* caption;
        int offset;
        QByteArray before, after; // the field's bytes around the character
        int loggedOld, loggedNew;
    };
    const Field fields[] = {{"登録No", 0, "", "101 ", 0, 0}, {"エントリーNo.", 10, "", "2", 101, 1}};
    for (const Field& f : fields) {
        for (const char control : {'\0', '\x1A', '\x1C', '\x7F', '\t', '\v', '\f'}) {
            testsupport::MeetDatabase meet{u(kMeet)};
            testsupport::OpenedMeet opened{meet.path()};
            swgene::gSwimMdbPath = meet.path();
            QTemporaryDir folder;
            const QByteArray field = f.before + control + f.after;
            runPartner(folder.path(), kdwfixture::swimmer(u("101")),
                       kdwfixture::entry(u("101"), u(" 1"), u("1"), u("3"))
                           + kdwfixture::entry(u("101"), u(" 2"), u("1"), u("4")).replace(f.offset, field.size(), field)
                           + kdwfixture::entry(u("101"), u(" 3"), u("1"), u("2")));
            const QString code = u("(U+%1)").arg(int(control), 4, 16, QLatin1Char('0')).toUpper();
            const QString number = f.offset == 10 ? code + u("2") : u(" 2");
            const std::string where = std::string(f.caption) + " holding " + code.toStdString();
            EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号 || ':' || trim(距離)) FROM (SELECT * FROM エントリー ORDER BY rowid)"))
                          .toString(),
                      u("1:100m,1:50m"))
                << where;
            EXPECT_EQ(logFile(folder.path()),
                      logFileBytes(logHeading()
                                   + rejectionLine(f.loggedOld, f.loggedNew,
                                                   u(f.caption) + u("に制御文字") + code + u("があります。 エントリーNo.") + number)))
                << where;
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << where;
            ui::forms::unloadAll();
        }
    }
}

// A name the partner's writer cut inside its last UTF-8 character is UTF-8 all the same.
TEST_F(TextDoors, APartnerNameInUtf8CutInsideItsLastCharacterIsRefusedAsUtf8)
{
    testsupport::MeetDatabase meet{u(kMeet)};
    testsupport::OpenedMeet opened{meet.path()};
    swgene::gSwimMdbPath = meet.path();
    QTemporaryDir folder;
    // Cut inside 田 (E7 94 B0): 東京ＳＣ山 and E7; code page 932 cannot read ＳＣ (EF BC B3).
    const QByteArray cut = u("東京ＳＣ山田").toUtf8().left(16);
    ASSERT_EQ(cut.size(), 16);
    runPartner(folder.path(), kdwfixture::swimmer(u("101")) + kdwfixture::swimmer(u("102")).replace(11, 16, cut),
               kdwfixture::entry(u("101"), u(" 1"), u("1"), u("3")));
    EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号) FROM (SELECT * FROM 選手マスター ORDER BY 選手番号)")).toString(),
              u("1,5"));
    EXPECT_EQ(logFile(folder.path()),
              logFileBytes(logHeading() + rejectionLine(102, 2, u("氏名がUTF-8で保存されています。"))));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

// A line whose only text beyond ASCII is one name is read by that name alone, whether the file
// holds nothing else beyond ASCII or its other lines are CP932 that no UTF-8 reads: CP932
// names whose bytes are well-formed UTF-8 as well are stored, names in UTF-8 refuse the file.
TEST_F(TextDoors, ACsvLineWhoseOnlyTextBeyondAsciiIsOneNameIsReadAsTheNameWasWritten)
{
    for (const bool amongCp932Lines : {false, true}) {
        for (const Text& t : texts()) {
            if (t.kind != Kind::Fits && t.kind != Kind::Utf8)
                continue;
            testsupport::MeetDatabase meet{u(kMeet)};
            testsupport::OpenedMeet opened{meet.path()};
            swgene::gSwimMdbPath = meet.path();
            QTemporaryDir folder;
            const QString path = folder.path() + u("/IN.CSV");
            const QString first = amongCp932Lines ? importfixture::csvSwimmerLine(u("101"), u("山田太郎"), u("ﾔﾏﾀﾞ")) + u("\r\n")
                                                  : QString();
            importfixture::writeFile(path, sjis::toCp932(u("No,Name\r\n") + first)
                                               + withText(importfixture::csvSwimmerLine(u("102"), u("@@"), u("YAMADA"))
                                                              + u("\r\n"),
                                                          t));
            const QStringList shown = importfixture::runImportScreen<CSVInp>(path).mid(1);
            const bool cp932File = t.kind == Kind::Fits;
            const QString before = amongCp932Lines ? u("5:旧,101:山田太郎") : u("5:旧");
            const QString refusal = amongCp932Lines ? u("UTF-8で保存された行があります。（3行目）")
                                                    : u("ファイルがUTF-8で保存されています。（2行目）");
            const std::string where = t.label + (amongCp932Lines ? ", among CP932 lines" : ", alone");
            EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号 || ':' || trim(氏名)) FROM (SELECT * FROM 選手マスター ORDER BY 選手番号)"))
                          .toString(),
                      cp932File ? before + u(",102:") + t.text : u("5:旧"))
                << where;
            EXPECT_EQ(shown, cp932File ? QStringList{kCompleted}
                                       : QStringList{refusal + u("\r\nシフトJISで保存したファイルを指定してください。\r\n[") + path
                                                     + u("]\r\n取り込みを取り消しました。")})
                << where;
            EXPECT_EQ(swgene::gWs->transactionLevel(), 0) << where;
            ui::forms::unloadAll();
        }
    }
}

// The settings file takes the same names in either encoding and writes back in the one it had.
TEST_F(TextDoors, TheSettingsFileReadsEitherEncodingAndKeepsIt)
{
    QTemporaryDir folder;
    const QString file = folder.path() + u("/SWIM.INI");
    for (const Text& t : texts()) {
        // A value loses the blanks around it, as the profile functions read it.
        if ((t.kind != Kind::Fits && t.kind != Kind::Utf8) || t.text.trimmed() != t.text)
            continue;
        const QByteArray before = "[Print]\r\nPrinter=" + t.bytes + "\r\n";
        importfixture::writeFile(file, before);
        EXPECT_EQ(ini::readValue(file, u("Print"), u("Printer")), t.text) << t.label;
        ASSERT_TRUE(ini::writeValue(file, u("Print"), u("Title"), u("表彰状")));
        const QByteArray title = t.kind == Kind::Utf8 ? u("表彰状").toUtf8() : sjis::toCp932(u("表彰状"));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), before + "Title=" + title + "\r\n") << t.label;
    }
}
