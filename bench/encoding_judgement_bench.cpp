// Counts how the encoding judgement reads import and settings files built from common Japanese
// names: surnames, given names (kanji, hiragana, katakana, half-width kana), names holding a
// kanji CP932 cannot hold (槗本, 麴谷; a CP932 file leaves them out) and club names (a surname
// or a place followed by SC, スイミング, two relay letters…). Each text goes into files of one line, two
// lines and all of them, in CP932 and in UTF-8, into a CP932 file of all of them where its own
// line alone is UTF-8 ("mixed"), with and without the reading items, and through the readers
// every door uses: the CSV swimmer and team files, the partner swimmer and team files, and the
// settings file. It prints, per door, how many files were stored misread, how many files
// whose only sound reading is CP932 were refused, how many files the operator would be asked
// about and how many questions that makes (a file that reads both ways whole is one question,
// each distinct text of the lines or records that do on their own one more) with how many of
// them offer CP932 and how many UTF-8 as the default, and exits 1 when any file
// was stored misread unasked or refused though sound CP932. The settings file cannot ask: one
// that reads both ways is read in its likelier reading; how many of those were read as written
// and how many not is printed apart.

#include "common/byte_text.h"
#include "door_judgements.h"
#include "exchange/csv_file_text.h"
#include "exchange/csv_swimmer_import.h"
#include "exchange/kdw_import.h"
#include "exchange/kdw_record_text.h"
#include "exchange/kdw_records.h"
#include "exchange/kdw_team.h"
#include "platform/ini/profile_text.h"
#include "platform/sjis/cp932.h"
#include "platform/sjis/file_encoding.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace exchange;

namespace {

// name:reading, the readings in half-width kana.
const char* const kSurnames =
    "佐藤:ｻﾄｳ 鈴木:ｽｽﾞｷ 高橋:ﾀｶﾊｼ 田中:ﾀﾅｶ 伊藤:ｲﾄｳ 渡辺:ﾜﾀﾅﾍﾞ 山本:ﾔﾏﾓﾄ 中村:ﾅｶﾑﾗ 小林:ｺﾊﾞﾔｼ 加藤:ｶﾄｳ "
    "吉田:ﾖｼﾀﾞ 山田:ﾔﾏﾀﾞ 佐々木:ｻｻｷ 山口:ﾔﾏｸﾞﾁ 松本:ﾏﾂﾓﾄ 井上:ｲﾉｳｴ 木村:ｷﾑﾗ 林:ﾊﾔｼ 斎藤:ｻｲﾄｳ 清水:ｼﾐｽﾞ "
    "山崎:ﾔﾏｻﾞｷ 森:ﾓﾘ 池田:ｲｹﾀﾞ 橋本:ﾊｼﾓﾄ 阿部:ｱﾍﾞ 石川:ｲｼｶﾜ 山下:ﾔﾏｼﾀ 中島:ﾅｶｼﾞﾏ 石井:ｲｼｲ 小川:ｵｶﾞﾜ "
    "前田:ﾏｴﾀﾞ 岡田:ｵｶﾀﾞ 長谷川:ﾊｾｶﾞﾜ 藤田:ﾌｼﾞﾀ 後藤:ｺﾞﾄｳ 近藤:ｺﾝﾄﾞｳ 村上:ﾑﾗｶﾐ 遠藤:ｴﾝﾄﾞｳ 青木:ｱｵｷ 坂本:ｻｶﾓﾄ "
    "斉藤:ｻｲﾄｳ 福田:ﾌｸﾀﾞ 太田:ｵｵﾀ 西村:ﾆｼﾑﾗ 藤井:ﾌｼﾞｲ 金子:ｶﾈｺ 岡本:ｵｶﾓﾄ 藤原:ﾌｼﾞﾜﾗ 中野:ﾅｶﾉ 三浦:ﾐｳﾗ "
    "原田:ﾊﾗﾀﾞ 中川:ﾅｶｶﾞﾜ 松田:ﾏﾂﾀﾞ 竹内:ﾀｹｳﾁ 小野:ｵﾉ 田村:ﾀﾑﾗ 中山:ﾅｶﾔﾏ 和田:ﾜﾀﾞ 石田:ｲｼﾀﾞ 森田:ﾓﾘﾀ "
    "上田:ｳｴﾀﾞ 原:ﾊﾗ 内田:ｳﾁﾀﾞ 柴田:ｼﾊﾞﾀ 酒井:ｻｶｲ 宮崎:ﾐﾔｻﾞｷ 横山:ﾖｺﾔﾏ 高木:ﾀｶｷﾞ 安藤:ｱﾝﾄﾞｳ 宮本:ﾐﾔﾓﾄ "
    "大野:ｵｵﾉ 小島:ｺｼﾞﾏ 谷口:ﾀﾆｸﾞﾁ 今井:ｲﾏｲ 工藤:ｸﾄﾞｳ 高田:ﾀｶﾀﾞ 増田:ﾏｽﾀﾞ 丸山:ﾏﾙﾔﾏ 杉山:ｽｷﾞﾔﾏ 村田:ﾑﾗﾀ "
    "大塚:ｵｵﾂｶ 新井:ｱﾗｲ 小山:ｺﾔﾏ 平野:ﾋﾗﾉ 藤本:ﾌｼﾞﾓﾄ 河野:ｺｳﾉ 上野:ｳｴﾉ 野口:ﾉｸﾞﾁ 武田:ﾀｹﾀﾞ 松井:ﾏﾂｲ "
    "千葉:ﾁﾊﾞ 岩崎:ｲﾜｻｷ 菅原:ｽｶﾞﾜﾗ 木下:ｷﾉｼﾀ 久保:ｸﾎﾞ 佐野:ｻﾉ 野村:ﾉﾑﾗ 松尾:ﾏﾂｵ 市川:ｲﾁｶﾜ 菊地:ｷｸﾁ "
    "杉本:ｽｷﾞﾓﾄ 古川:ﾌﾙｶﾜ 大西:ｵｵﾆｼ 島田:ｼﾏﾀﾞ 水野:ﾐｽﾞﾉ 桜井:ｻｸﾗｲ 高野:ﾀｶﾉ 渡部:ﾜﾀﾅﾍﾞ 吉川:ﾖｼｶﾜ 山内:ﾔﾏｳﾁ "
    "西田:ﾆｼﾀﾞ 飯田:ｲｲﾀﾞ 菊池:ｷｸﾁ 西川:ﾆｼｶﾜ 小松:ｺﾏﾂ 北村:ｷﾀﾑﾗ 安田:ﾔｽﾀﾞ 五十嵐:ｲｶﾞﾗｼ 川口:ｶﾜｸﾞﾁ 平田:ﾋﾗﾀ "
    "関:ｾｷ 中田:ﾅｶﾀ 久保田:ｸﾎﾞﾀ 服部:ﾊｯﾄﾘ 東:ｱｽﾞﾏ 岩田:ｲﾜﾀ 土屋:ﾂﾁﾔ 川崎:ｶﾜｻｷ 福島:ﾌｸｼﾏ 本田:ﾎﾝﾀﾞ "
    "辻:ﾂｼﾞ 樋口:ﾋｸﾞﾁ 秋山:ｱｷﾔﾏ 田口:ﾀｸﾞﾁ 永井:ﾅｶﾞｲ 山中:ﾔﾏﾅｶ 中西:ﾅｶﾆｼ 吉村:ﾖｼﾑﾗ 川上:ｶﾜｶﾐ 大橋:ｵｵﾊｼ "
    "石原:ｲｼﾊﾗ 松岡:ﾏﾂｵｶ 浜田:ﾊﾏﾀﾞ 馬場:ﾊﾞﾊﾞ 森本:ﾓﾘﾓﾄ 矢野:ﾔﾉ 浅野:ｱｻﾉ 松下:ﾏﾂｼﾀ 星野:ﾎｼﾉ 大久保:ｵｵｸﾎﾞ "
    "吉岡:ﾖｼｵｶ 小池:ｺｲｹ 野田:ﾉﾀﾞ 荒木:ｱﾗｷ 大谷:ｵｵﾀﾆ 内藤:ﾅｲﾄｳ 松浦:ﾏﾂｳﾗ 熊谷:ｸﾏｶﾞｲ 黒田:ｸﾛﾀﾞ 尾崎:ｵｻﾞｷ "
    "齊藤:ｻｲﾄｳ 髙橋:ﾀｶﾊｼ 邊見:ﾍﾝﾐ 濱田:ﾊﾏﾀﾞ 澤田:ｻﾜﾀﾞ 廣瀬:ﾋﾛｾ 﨑山:ｻｷﾔﾏ 齋藤:ｻｲﾄｳ 渡邊:ﾜﾀﾅﾍﾞ 國分:ｺｸﾌﾞﾝ ";
const char* const kGivenNames =
    "太郎:ﾀﾛｳ 翔太:ｼｮｳﾀ 大輝:ﾀﾞｲｷ 拓海:ﾀｸﾐ 蓮:ﾚﾝ 陽翔:ﾊﾙﾄ 悠真:ﾕｳﾏ 湊:ﾐﾅﾄ 大和:ﾔﾏﾄ 颯太:ｿｳﾀ "
    "健太:ｹﾝﾀ 翔:ｼｮｳ 大樹:ﾀﾞｲｷ 優斗:ﾕｳﾄ 海斗:ｶｲﾄ 陸:ﾘｸ 樹:ｲﾂｷ 蒼:ｱｵｲ 颯:ﾊﾔﾃ 律:ﾘﾂ "
    "一郎:ｲﾁﾛｳ 健一:ｹﾝｲﾁ 浩二:ｺｳｼﾞ 誠:ﾏｺﾄ 学:ﾏﾅﾌﾞ 隆:ﾀｶｼ 剛:ﾂﾖｼ 亮:ﾘｮｳ 仁:ｼﾞﾝ 智也:ﾄﾓﾔ "
    "花子:ﾊﾅｺ 陽菜:ﾋﾅ 結衣:ﾕｲ 美咲:ﾐｻｷ 葵:ｱｵｲ 凛:ﾘﾝ 結菜:ﾕｲﾅ 芽依:ﾒｲ 莉子:ﾘｺ 美羽:ﾐｳ "
    "彩:ｱﾔ 愛:ｱｲ 優花:ﾕｳｶ 七海:ﾅﾅﾐ 真央:ﾏｵ 楓:ｶｴﾃﾞ 桜:ｻｸﾗ 咲良:ｻｸﾗ 心春:ｺﾊﾙ 紬:ﾂﾑｷﾞ "
    "望:ﾉｿﾞﾐ 莉望:ﾘﾉ 莉弓:ﾘﾕ 望早:ﾐｻ 茉子:ﾏｺ 茉由:ﾏﾕ 莉江:ﾘｴ 莉枝:ﾘｴ 菫:ｽﾐﾚ 遙:ﾊﾙｶ "
    "琉生:ﾙｲ 凜:ﾘﾝ 椛:ﾓﾐｼﾞ 柊:ｼｭｳ 杏:ｱﾝ 梓:ｱｽﾞｻ 雫:ｼｽﾞｸ 澪:ﾐｵ 渚:ﾅｷﾞｻ 汐里:ｼｵﾘ "
    "恵:ﾒｸﾞﾐ 洋子:ﾖｳｺ 裕子:ﾕｳｺ 明美:ｱｹﾐ 直子:ﾅｵｺ 久美子:ｸﾐｺ 由美:ﾕﾐ 真理:ﾏﾘ 幸子:ｻﾁｺ 京子:ｷｮｳｺ "
    "さくら:ｻｸﾗ ひなた:ﾋﾅﾀ あおい:ｱｵｲ ゆい:ﾕｲ はると:ﾊﾙﾄ そら:ｿﾗ こはる:ｺﾊﾙ めい:ﾒｲ りこ:ﾘｺ みお:ﾐｵ "
    "サクラ:ｻｸﾗ ケン:ｹﾝ エマ:ｴﾏ ジョウ:ｼﾞｮｳ ノア:ﾉｱ リナ:ﾘﾅ マリア:ﾏﾘｱ ユウ:ﾕｳ アン:ｱﾝ レイ:ﾚｲ "
    "ﾂｴ:ﾂｴ ﾅｵ:ﾅｵ ﾀﾛｳ:ﾀﾛｳ ﾊﾅ:ﾊﾅ ﾕｷ:ﾕｷ ﾏｲ:ﾏｲ ｹﾝ:ｹﾝ ﾘｺ:ﾘｺ ｻﾁ:ｻﾁ ｿﾗ:ｿﾗ "
    "千尋:ﾁﾋﾛ 光:ﾋｶﾙ 優:ﾕｳ 歩:ｱﾕﾑ 渉:ﾜﾀﾙ 駿:ｼｭﾝ 慧:ｹｲ 瑛太:ｴｲﾀ 琥珀:ｺﾊｸ 碧:ｱｵｲ "
    // Alone, each reads plausibly both ways: 櫂斗 and 俊吾 in UTF-8, 莉久 and 莉海 in CP932.
    "櫂斗:ｶｲﾄ 俊吾:ｼｭﾝｺﾞ 莉久:ﾘｸ 莉海:ﾘﾐ ";
// Names holding a kanji CP932 cannot hold: only a UTF-8 file or line can, and a CP932 file
// leaves them out.
const char* const kNamesBeyondCp932 = "槗本:ﾊｼﾓﾄ 𠮷田:ﾖｼﾀﾞ 麴谷:ｺｳｼﾞﾔ 姸:ｹﾝ 煒:ｲ 瑈:ｼﾞｭｳ ";
const char* const kPlaces =
    "北海道 青森 岩手 宮城 秋田 山形 福島 茨城 栃木 群馬 "
    "埼玉 千葉 東京 神奈川 新潟 富山 石川 福井 山梨 長野 "
    "岐阜 静岡 愛知 三重 滋賀 京都 大阪 兵庫 奈良 和歌山 "
    "鳥取 島根 岡山 広島 山口 徳島 香川 愛媛 高知 福岡 "
    "佐賀 長崎 熊本 大分 宮崎 鹿児島 沖縄 秋田県 札幌 仙台 "
    "横浜 川崎 名古屋 神戸 堺 浜松 豊田 船橋 八王子 町田 ";

struct Name {
    QString text;
    QString reading; // half-width kana, may be empty
    bool utf8 = false; // its line (record) written in UTF-8 whatever the file's encoding
};

std::vector<Name> parsed(const char* list)
{
    std::vector<Name> out;
    for (const QString& word : QString::fromUtf8(list).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(u':');
        out.push_back({parts.value(0), parts.value(1)});
    }
    return out;
}

std::vector<Name> people()
{
    const auto surnames = parsed(kSurnames);
    const auto given = parsed(kGivenNames);
    std::vector<Name> out;
    for (std::size_t i = 0; i < surnames.size(); ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            const Name& g = given[(i * 7 + k * 41) % given.size()];
            out.push_back({surnames[i].text + g.text, surnames[i].reading + u' ' + g.reading});
        }
    }
    for (const Name& g : given) // a given name alone, as a short file holds it
        out.push_back(g);
    for (const Name& n : parsed(kNamesBeyondCp932))
        out.push_back(n);
    return out;
}

std::vector<Name> clubs()
{
    std::vector<Name> out;
    for (const Name& s : parsed(kSurnames)) {
        out.push_back({s.text + QStringLiteral("SC"), s.reading + QStringLiteral("SC")});
        out.push_back({s.text + QStringLiteral("ＳＣ"), s.reading + QStringLiteral("SC")});
        out.push_back({s.text + QStringLiteral("スイミング"), s.reading + QStringLiteral("ｽｲﾐﾝｸﾞ")});
        out.push_back({s.text + QStringLiteral("BA"), s.reading + QStringLiteral("BA")}); // 林BA, 佐藤BA
    }
    for (const Name& p : parsed(kPlaces)) {
        for (const char16_t* tail : {u"SC", u"ＳＣ", u"県SC", u"水泳部", u"スイミングクラブ", u"SS"})
            out.push_back({p.text + QString::fromUtf16(tail), {}});
    }
    return out;
}

using doorjudgement::Outcome;

struct Count {
    long files = 0, misread = 0, soundRefused = 0, asked = 0, utf8Refused = 0;
    doorjudgement::Questions questions;
    long likelierRight = 0, likelierWrong = 0; // settings files that read both ways, read by the score
};

// A file in the encoding; what the reader made of it.
struct Built {
    QByteArray bytes;
    QStringList texts; // the names as written
};

QByteArray encoded(const QString& text, sjis::Encoding e)
{
    return e == sjis::Encoding::Cp932 ? sjis::toCp932(text) : text.toUtf8();
}

sjis::Encoding encodingOf(const Name& n, sjis::Encoding file)
{
    return n.utf8 ? sjis::Encoding::Utf8 : file;
}

// Left-aligned in a fixed field of width bytes, cut at a character boundary in CP932 and
// byte-wise in UTF-8, as each writer does.
QByteArray fixed(const QString& text, int width, sjis::Encoding e)
{
    QByteArray bytes = encoded(text, e);
    if (e == sjis::Encoding::Cp932)
        bytes = sjis::toCp932(FNC_ByteLeft(text, width));
    return bytes.leftJustified(width, ' ', true);
}

using Door = std::function<Outcome(const std::vector<Name>& names, sjis::Encoding e, bool withReading, QStringList& read,
                                   doorjudgement::Questions& questions)>;

Outcome readCsv(const QByteArray& bytes, QStringList& read, doorjudgement::Questions& questions)
{
    QString text;
    const Outcome outcome = doorjudgement::csvOutcome(bytes, questions, &text);
    read = text.split(QStringLiteral("\r\n"));
    return outcome;
}

Outcome csvSwimmers(const std::vector<Name>& names, sjis::Encoding e, bool withReading, QStringList& read, doorjudgement::Questions& questions)
{
    QByteArray bytes = encoded(QStringLiteral("番号,コード,性別,氏名,カナ\r\n"), e);
    int n = 100;
    for (const Name& p : names)
        bytes += encoded(QStringLiteral("%1,,1,%2,%3,20100401,1,4,0,,%4,,,,,,1,10025,5834\r\n")
                             .arg(++n)
                             .arg(p.text, withReading ? p.reading : QString(), withReading ? QStringLiteral("県SC") : QString()),
                         encodingOf(p, e));
    return readCsv(bytes, read, questions);
}

Outcome csvTeams(const std::vector<Name>& names, sjis::Encoding e, bool withReading, QStringList& read, doorjudgement::Questions& questions)
{
    QByteArray bytes = encoded(QStringLiteral("番号,チーム名\r\n"), e);
    int n = 1000;
    for (const Name& c : names)
        bytes += encoded(QStringLiteral("%1,%2,%3,0,0,0,0,1,60400,5832.10\r\n").arg(++n).arg(c.text, withReading ? c.reading : QString()),
                         encodingOf(c, e));
    return readCsv(bytes, read, questions);
}

Outcome partnerSwimmers(const std::vector<Name>& names, sjis::Encoding file, bool withReading, QStringList& read,
                        doorjudgement::Questions& questions)
{
    std::vector<FixedRecord> records;
    int n = 100;
    for (const Name& p : names) {
        const sjis::Encoding e = encodingOf(p, file);
        QByteArray r(256, ' ');
        r.replace(0, 5, QByteArray::number(++n).leftJustified(5, ' '));
        r.replace(10, 1, "1");
        r.replace(11, 16, fixed(p.text, 16, e));
        if (withReading) {
            r.replace(31, 18, fixed(p.reading, 18, sjis::Encoding::Cp932));
            r.replace(64, 16, fixed(p.text.left(2) + QStringLiteral("SC"), 16, e));
        }
        records.push_back({r});
    }
    return doorjudgement::recordOutcome(records, swimmerFields(), questions, swcomp::kName, &read);
}

Outcome partnerTeams(const std::vector<Name>& names, sjis::Encoding e, bool withReading, QStringList& read, doorjudgement::Questions& questions)
{
    std::vector<FixedRecord> records;
    int n = 1000;
    for (const Name& c : names) {
        QByteArray r(193, ' ');
        r.replace(0, 4, QByteArray::number(++n));
        r.replace(4, 30, fixed(c.text, 30, encodingOf(c, e)));
        if (withReading)
            r.replace(126, 15, fixed(c.reading, 15, sjis::Encoding::Cp932));
        records.push_back({r});
    }
    return doorjudgement::recordOutcome(records, teamFields(), questions, swteam::kName, &read);
}

// The settings file never asks: what reads both ways is read in its likelier reading. Such a
// file comes back as Asked, to be counted apart.
Outcome settings(const std::vector<Name>& names, sjis::Encoding e, bool withReading, QStringList& read, doorjudgement::Questions&)
{
    QString text = QStringLiteral("[Path]\r\nSystemNow=NET\r\n");
    for (std::size_t i = 0; i < names.size(); ++i)
        text += QStringLiteral("DB_Path%1=\\\\SV\\SWIM\\%2\\\r\n").arg(i).arg(names[i].text);
    if (withReading)
        text += QStringLiteral("[Print]\r\nTitle=表彰状\r\n");
    const ini::ProfileText profile = ini::ProfileText::decode(encoded(text, e));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString value = profile.value(QStringLiteral("Path"), QStringLiteral("DB_Path%1").arg(i)).value_or(QString());
        read << value.mid(9, value.size() - 10);
    }
    return profile.judged == sjis::Verdict::Either ? Outcome::Asked : Outcome::Read;
}

// Whether what was read holds each name as written (a fixed field may have cut it).
bool readRight(const QStringList& read, const std::vector<Name>& names, bool fixedWidth)
{
    QString all = read.join(u'\n');
    for (const Name& n : names) {
        const QString want = fixedWidth ? FNC_ByteLeft(n.text, 16).trimmed() : n.text;
        if (!all.contains(want))
            return false;
    }
    return true;
}

enum class Reader { Asks, TakesLikelier };

// mixed: also the CP932 files of all names with one name's line in UTF-8 (not for a settings
// file, which is read in one encoding whole). True when no file was stored misread and no
// sound CP932 file refused.
bool run(const char* label, const Door& door, const std::vector<Name>& names, bool fixedWidth, bool mixed = true,
         Reader reader = Reader::Asks)
{
    std::map<std::string, Count> counts;
    for (const sjis::Encoding e : {sjis::Encoding::Cp932, sjis::Encoding::Utf8}) {
        for (const bool withReading : {false, true}) {
            const auto once = [&](const char* shape, std::vector<Name> file, const Name* utf8Line = nullptr) {
                if (e == sjis::Encoding::Cp932) // a CP932 file leaves out what CP932 cannot hold
                    std::erase_if(file,
                                  [](const Name& n) { return !n.utf8 && !sjis::isCp932Encodable(n.text); });
                if (file.empty())
                    return;
                Count& c = counts[std::string(shape) + (e == sjis::Encoding::Cp932 ? " CP932" : " UTF-8")];
                ++c.files;
                QStringList read;
                const Outcome outcome = door(file, e, withReading, read, c.questions);
                const auto show = [&](const char* what) {
                    if ((file.size() <= 2 || utf8Line) && qEnvironmentVariableIsSet("ZU_BENCH_SHOW"))
                        std::printf("  %s %s: %s\n", label, what,
                                    (utf8Line ? utf8Line->text
                                              : file.front().text + (file.size() > 1 ? u'/' + file.back().text : QString()))
                                        .toUtf8()
                                        .constData());
                };
                if (outcome == Outcome::Asked && reader == Reader::TakesLikelier) {
                    if (readRight(read, file, fixedWidth)) {
                        ++c.likelierRight;
                    } else {
                        show("read both ways, the likelier reading not as written");
                        ++c.likelierWrong;
                    }
                    return;
                }
                if (outcome == Outcome::Asked) {
                    show("asked");
                    ++c.asked;
                    return;
                }
                const bool right = outcome == Outcome::Read && readRight(read, file, fixedWidth);
                if (utf8Line) {
                    if (outcome == Outcome::Refused) {
                        ++c.utf8Refused;
                    } else if (!right) {
                        show("UTF-8 line misread");
                        ++c.misread;
                    }
                } else if (e == sjis::Encoding::Cp932) {
                    if (outcome == Outcome::Refused) {
                        show("CP932 refused");
                        ++c.soundRefused;
                    } else if (!right) {
                        show("CP932 misread");
                        ++c.misread;
                    }
                } else if (outcome == Outcome::Read && !right) {
                    show("UTF-8 misread");
                    ++c.misread;
                } else if (outcome == Outcome::Refused) {
                    ++c.utf8Refused;
                }
            };
            for (std::size_t i = 0; i < names.size(); ++i) {
                once("one line ", {names[i]});
                once("two lines", {names[i], names[(i + 1) % names.size()]});
            }
            once("whole    ", names);
            if (mixed && e == sjis::Encoding::Cp932) {
                std::vector<Name> file = names;
                for (Name& n : file) {
                    n.utf8 = true;
                    once("mixed    ", file, &n);
                    n.utf8 = false;
                }
            }
        }
    }
    bool sound = true;
    for (const auto& [shape, c] : counts) {
        std::printf("%-18s %s: files %6ld  stored misread %4ld  sound refused %4ld  asked %4ld (%5ld questions: %5ld CP932 "
                    "the default, %5ld UTF-8)  UTF-8 refused %6ld\n",
                    label, shape.c_str(), c.files, c.misread, c.soundRefused, c.asked, c.questions.asked,
                    c.questions.cp932Default, c.questions.utf8Default(), c.utf8Refused);
        if (c.likelierRight + c.likelierWrong > 0)
            std::printf("%-18s %s: read both ways, taken in the likelier reading: %ld as written, %ld not\n", label,
                        shape.c_str(), c.likelierRight, c.likelierWrong);
        sound = sound && c.misread == 0 && c.soundRefused == 0;
    }
    return sound;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto persons = people();
    const auto clubNames = clubs();
    std::printf("%zu person names, %zu club names\n", persons.size(), clubNames.size());
    bool sound = run("CSV swimmers", csvSwimmers, persons, false);
    sound = run("CSV teams", csvTeams, clubNames, false) && sound;
    sound = run("partner swimmers", partnerSwimmers, persons, true) && sound;
    sound = run("partner teams", partnerTeams, clubNames, false) && sound;
    sound = run("settings (persons)", settings, persons, false, false, Reader::TakesLikelier) && sound;
    sound = run("settings (clubs)", settings, clubNames, false, false, Reader::TakesLikelier) && sound;
    if (!sound)
        std::printf("FAILED: a file was stored misread, or a sound CP932 file refused\n");
    return sound ? 0 : 1;
}
