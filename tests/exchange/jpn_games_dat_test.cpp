/*
 * Checks the Games.Dat writer and reader against a stored golden file, and the check that names an
 * item the line cannot carry. The golden bytes and a record built by hand describe the same meet,
 * so most tests alter one side slightly and compare the result with the other. Reading is held to
 * two standards: missing items and numbers out of range are refused with an error text, while
 * other irregularities are tolerated. The last test writes to disk, over an existing file and into
 * a folder that does not exist.
 */
#include "exchange/jpn_games_dat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace exchange;

// A golden file that cannot be opened gives empty bytes. The comparison with a written record then
// fails, so the problem does not pass unnoticed.
QByteArray goldenGames()
{
    QFile f(QStringLiteral(ZU_SOURCE_DIR "/tests/exchange/golden/games.dat"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The meet of the golden file, as it reads back (texts without surrounding blanks).
TGamesRecord goldenRecord()
{
    // Fields not set here keep their defaults and stand for the blank items of the line. The
    // arrays count from 0, so classNames[2] is class 3, and class 2 is left blank between two
    // named ones.
    TGamesRecord r;
    r.code = QStringLiteral("0126101");
    r.course = 1;
    r.name1 = QStringLiteral("第1回大会");
    r.venue = QStringLiteral("辰巳");
    r.year = QStringLiteral("2026");
    r.firstDay = QStringLiteral("2026/07/01");
    r.days = QStringLiteral("3");
    r.facility = 1;
    r.timingSide = 2;
    r.timingSystem = 1;
    r.classNames[0] = QStringLiteral("小学生");
    r.classNames[2] = QStringLiteral("中学生");
    r.pool[0] = {1, QStringLiteral("09:00"), 27.5, 30.0};
    r.pool[1] = {10, QStringLiteral("13:30"), 26.0, 31.2};
    return r;
}

TEST(GamesDatTest, WrittenByteForByteAndReadBackEqual)
{
    // Blanks are added around two texts as an operator might type them. The bytes must still equal
    // the golden file, which shows that the writer drops them.
    TGamesRecord typed = goldenRecord();
    typed.name1 = QStringLiteral(" 第1回大会  ");
    typed.classNames[2] = QStringLiteral("中学生 ");
    EXPECT_EQ(gamesDatBytes(typed), goldenGames());

    QString error;
    const auto read = readGamesDat(goldenGames(), error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(*read, goldenRecord());
    // Writing what was just read closes the circle: the reader loses nothing that the writer
    // needs.
    EXPECT_EQ(gamesDatBytes(*read), goldenGames());
}

TEST(GamesDatTest, ReadingRefusesShortFilesAndNumbersTooLargeAndForgivesTheRest)
{
    const QByteArray golden = goldenGames();
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error;
    };
    // The ending of the golden line is cut off and put back with one comma fewer, which leaves 189
    // items, one too few. The chop relies on the golden file ending in exactly these characters.
    QByteArray missingLast = golden;
    missingLast.chop(QByteArray(" 0 ,,,,\r\n").size());
    missingLast += " 0 ,,,\r\n"; // 189 items
    QByteArray overflow = golden;
    // 40000 is above 32767, the largest signed 16-bit number, and must be reported as an overflow
    // instead of wrapping to a negative course.
    overflow.replace(QByteArray("0126101,1,"), QByteArray("0126101,40000,"));
    const std::vector<Case> refused = {
        {"empty file", QByteArray(), QStringLiteral("ファイルにこれ以上データがありません。 (62)")},
        {"189 items", missingLast, QStringLiteral("ファイルにこれ以上データがありません。 (62)")},
        {"course 40000", overflow, QStringLiteral("オーバーフローしました。 (6)")},
    };
    for (const auto& c : refused) {
        QString error;
        EXPECT_FALSE(readGamesDat(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }

    // Three irregularities at once: a course that is not a number, surplus text at the end of the
    // line and a second line. The first reads as 0 and the others are ignored. Had the replacement
    // of the course not matched, it would still be 1 and the final comparison would fail.
    QByteArray forgiving = golden;
    forgiving.replace(QByteArray("0126101,1,"), QByteArray("0126101,x,"));
    forgiving.replace(QByteArray("\r\n"), QByteArray("extra,items\r\nsecond line\r\n"));
    QString error;
    const auto read = readGamesDat(forgiving, error);
    ASSERT_TRUE(read) << error.toStdString();
    TGamesRecord expected = goldenRecord();
    expected.course = 0;
    EXPECT_EQ(*read, expected);
}

TEST(GamesDatTest, ACommaOrACharacterTheItemCannotCarryIsRefused)
{
    // An empty text means that the record can be written, so callers can test the result for
    // emptiness.
    EXPECT_EQ(gamesDatItemRefusal(goldenRecord()), QString());
    TGamesRecord name = goldenRecord();
    name.name2 = QStringLiteral("春季,夏季");
    EXPECT_EQ(gamesDatItemRefusal(name), QStringLiteral("大会名２にカンマ(,)は使用できません。"));
    TGamesRecord cls = goldenRecord();
    // Index 98 is the last class. The message counts from 1 and says クラス99.
    cls.classNames[98] = QStringLiteral("A,B");
    EXPECT_EQ(gamesDatItemRefusal(cls), QStringLiteral("クラス99の名称にカンマ(,)は使用できません。"));
    TGamesRecord venue = goldenRecord();
    // Of the two characters in the line break the first one is named, hence U+000D and not U+000A.
    venue.venue = QStringLiteral("東京\r\n辰巳");
    EXPECT_EQ(gamesDatItemRefusal(venue), QStringLiteral("会場名に(U+000D)は使用できません。"));
    cls = goldenRecord();
    cls.classNames[0] = QStringLiteral("小学\t男子");
    EXPECT_EQ(gamesDatItemRefusal(cls), QStringLiteral("クラス1の名称に(U+0009)は使用できません。"));
}

// Every text item of the line, each in turn holding what the line cannot carry, is refused by
// its name; the refused record would have written the line with a shifted or split item.
TEST(GamesDatTest, EveryTextItemOfTheLineIsRefusedByItsName)
{
    using Item = std::pair<QString, QString TGamesRecord::*>;
    // Pairs the caption used in the message with a function returning a reference to the field, so
    // that plain members and array elements can be overwritten by the same loop below.
    std::vector<std::pair<QString, std::function<QString&(TGamesRecord&)>>> items;
    for (const auto& [caption, member] : {Item{QStringLiteral("大会ｺｰﾄﾞ"), &TGamesRecord::code},
                                          Item{QStringLiteral("大会名１"), &TGamesRecord::name1},
                                          Item{QStringLiteral("大会名２"), &TGamesRecord::name2},
                                          Item{QStringLiteral("会場名"), &TGamesRecord::venue},
                                          Item{QStringLiteral("開催年度"), &TGamesRecord::year},
                                          Item{QStringLiteral("開催年月日"), &TGamesRecord::firstDay},
                                          Item{QStringLiteral("大会日数"), &TGamesRecord::days}})
        items.emplace_back(caption, [member](TGamesRecord& r) -> QString& { return r.*member; });
    // The index is captured by value because the functions run after this loop has ended.
    for (int n = 0; n < 99; ++n)
        items.emplace_back(QStringLiteral("クラス%1の名称").arg(n + 1), [n](TGamesRecord& r) -> QString& { return r.classNames[n]; });
    for (int n = 0; n < 20; ++n)
        items.emplace_back(QStringLiteral("プールコンディション%1の時間").arg(n + 1),
                           [n](TGamesRecord& r) -> QString& { return r.pool[n].time; });
    // The text with U+0000 is built with an explicit length of 4, as a terminated string would end
    // after the 9. U+20BB7 takes two UTF-16 units but must be reported as one character, and it is
    // shown in the message because it is printable.
    const std::pair<QString, QString> unfit[] = {
        {QStringLiteral("9,30"), QStringLiteral("カンマ(,)")},
        {QStringLiteral("9\v30"), QStringLiteral("(U+000B)")},
        {QString::fromUtf16(u"9\u000030", 4), QStringLiteral("(U+0000)")},
        {QStringLiteral("9\n30"), QStringLiteral("(U+000A)")},
        {QStringLiteral("\U00020BB7"), QStringLiteral("「\U00020BB7」(U+20BB7)")},
    };
    for (const auto& [caption, item] : items) {
        for (const auto& [text, named] : unfit) {
            // A fresh record for each pair keeps one unfit item at a time. With 7 single texts, 99
            // classes and 20 pool times, 126 items each meet 5 texts.
            TGamesRecord r = goldenRecord();
            item(r) = text;
            EXPECT_EQ(gamesDatItemRefusal(r), QStringLiteral("%1に%2は使用できません。").arg(caption, named))
                << caption.toStdString() << " " << named.toStdString();
        }
    }
}

TEST(GamesDatTest, WritingReplacesTheFileWholeOrLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Games.Dat"));
    {
        // The old content is closed before the write, and a remnant of its 5000 bytes would make
        // the comparison below fail.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    QString error;
    ASSERT_TRUE(writeGamesDat(path, goldenRecord(), error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), goldenGames());

    // The parent folder none is never created, so the write must fail with the path error and must
    // not leave a file behind.
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("none/Games.Dat"));
    EXPECT_FALSE(writeGamesDat(missing, goldenRecord(), error));
    EXPECT_EQ(error, QStringLiteral("パス/ファイル アクセス エラーです。 (75)"));
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
