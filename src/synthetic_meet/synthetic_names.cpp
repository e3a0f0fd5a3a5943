/*
 * Builds names by combining entries of fixed word tables, each entry pairing a written form with
 * its reading so that the two stay in step. Swimmers' names are drawn with the caller's random
 * generator, while an affiliation's name follows from its number alone and can be worked out again
 * at any time. The order and length of the tables are therefore part of the result: changing them
 * gives other names for the same seed or number.
 */
#include "synthetic_meet/synthetic_names.h"

#include <array>

namespace synthetic {

namespace {

struct Word {
    const char* name;
    const char* reading;
};

constexpr std::array kFamilies{
    Word{"佐藤", "ｻﾄｳ"},     Word{"鈴木", "ｽｽﾞｷ"},   Word{"高橋", "ﾀｶﾊｼ"},   Word{"田中", "ﾀﾅｶ"},
    Word{"伊藤", "ｲﾄｳ"},     Word{"渡辺", "ﾜﾀﾅﾍﾞ"},  Word{"山本", "ﾔﾏﾓﾄ"},   Word{"中村", "ﾅｶﾑﾗ"},
    Word{"小林", "ｺﾊﾞﾔｼ"},   Word{"加藤", "ｶﾄｳ"},    Word{"吉田", "ﾖｼﾀﾞ"},   Word{"山田", "ﾔﾏﾀﾞ"},
    Word{"佐々木", "ｻｻｷ"},   Word{"山口", "ﾔﾏｸﾞﾁ"},  Word{"松本", "ﾏﾂﾓﾄ"},   Word{"井上", "ｲﾉｳｴ"},
    Word{"木村", "ｷﾑﾗ"},     Word{"林", "ﾊﾔｼ"},      Word{"斎藤", "ｻｲﾄｳ"},   Word{"清水", "ｼﾐｽﾞ"},
    Word{"山崎", "ﾔﾏｻﾞｷ"},   Word{"森", "ﾓﾘ"},       Word{"池田", "ｲｹﾀﾞ"},   Word{"橋本", "ﾊｼﾓﾄ"},
    Word{"阿部", "ｱﾍﾞ"},     Word{"石川", "ｲｼｶﾜ"},   Word{"山下", "ﾔﾏｼﾀ"},   Word{"中島", "ﾅｶｼﾞﾏ"},
    Word{"川口", "ｶﾜｸﾞﾁ"},   Word{"前田", "ﾏｴﾀﾞ"},   Word{"藤田", "ﾌｼﾞﾀ"},   Word{"岡田", "ｵｶﾀﾞ"},
};

constexpr std::array kBoys{
    Word{"太郎", "ﾀﾛｳ"},   Word{"翔太", "ｼｮｳﾀ"},  Word{"大輝", "ﾀﾞｲｷ"},  Word{"健太", "ｹﾝﾀ"},
    Word{"拓海", "ﾀｸﾐ"},   Word{"蓮", "ﾚﾝ"},      Word{"悠斗", "ﾕｳﾄ"},   Word{"大和", "ﾔﾏﾄ"},
    Word{"陽翔", "ﾊﾙﾄ"},   Word{"湊", "ﾐﾅﾄ"},     Word{"颯太", "ｿｳﾀ"},   Word{"直樹", "ﾅｵｷ"},
    Word{"亮", "ﾘｮｳ"},     Word{"誠", "ﾏｺﾄ"},     Word{"翼", "ﾂﾊﾞｻ"},    Word{"航", "ﾜﾀﾙ"},
};

constexpr std::array kGirls{
    Word{"花子", "ﾊﾅｺ"},   Word{"美咲", "ﾐｻｷ"},   Word{"陽菜", "ﾋﾅ"},    Word{"結衣", "ﾕｲ"},
    Word{"葵", "ｱｵｲ"},     Word{"さくら", "ｻｸﾗ"}, Word{"凛", "ﾘﾝ"},      Word{"芽依", "ﾒｲ"},
    Word{"愛", "ｱｲ"},      Word{"彩花", "ｱﾔｶ"},   Word{"七海", "ﾅﾅﾐ"},   Word{"真央", "ﾏｵ"},
    Word{"優奈", "ﾕｳﾅ"},   Word{"千尋", "ﾁﾋﾛ"},   Word{"遥", "ﾊﾙｶ"},     Word{"舞", "ﾏｲ"},
};

// With 24 places and 5 club kinds there are 120 plain affiliation names before a digit is needed.
constexpr std::array kPlaces{
    Word{"札幌", "ｻｯﾎﾟﾛ"}, Word{"仙台", "ｾﾝﾀﾞｲ"}, Word{"新潟", "ﾆｲｶﾞﾀ"}, Word{"千葉", "ﾁﾊﾞ"},
    Word{"横浜", "ﾖｺﾊﾏ"},  Word{"東京", "ﾄｳｷｮｳ"}, Word{"静岡", "ｼｽﾞｵｶ"}, Word{"名古屋", "ﾅｺﾞﾔ"},
    Word{"金沢", "ｶﾅｻﾞﾜ"}, Word{"京都", "ｷｮｳﾄ"},  Word{"大阪", "ｵｵｻｶ"},  Word{"神戸", "ｺｳﾍﾞ"},
    Word{"奈良", "ﾅﾗ"},    Word{"岡山", "ｵｶﾔﾏ"},  Word{"広島", "ﾋﾛｼﾏ"},  Word{"松山", "ﾏﾂﾔﾏ"},
    Word{"高知", "ｺｳﾁ"},   Word{"福岡", "ﾌｸｵｶ"},  Word{"長崎", "ﾅｶﾞｻｷ"}, Word{"熊本", "ｸﾏﾓﾄ"},
    Word{"大分", "ｵｵｲﾀ"},  Word{"宮崎", "ﾐﾔｻﾞｷ"}, Word{"那覇", "ﾅﾊ"},    Word{"函館", "ﾊｺﾀﾞﾃ"},
};

constexpr std::array kClubKinds{
    Word{"ＳＣ", "ｴｽｼｰ"}, Word{"ＳＳ", "ｴｽｴｽ"}, Word{"水泳部", "ｽｲｴｲﾌﾞ"},
    Word{"スイミング", "ｽｲﾐﾝｸﾞ"}, Word{"ＤＣ", "ﾃﾞｨｰｼｰ"},
};

// The table must not be empty, since size() - 1 would wrap round to a huge upper bound. The
// reference returned leads into a static table and stays valid.
template <typename Table>
const Word& pick(std::mt19937& random, const Table& table)
{
    return table[std::uniform_int_distribution<std::size_t>(0, table.size() - 1)(random)];
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

// The family name is drawn before the given name, in statements of their own, which fixes the
// order of the draws. A sex other than 1 takes the girls' table. The written name is joined by a
// full-width space, the reading by a half-width one.
NamePair swimmerName(std::mt19937& random, int sex)
{
    const Word& family = pick(random, kFamilies);
    const Word& given = sex == 1 ? pick(random, kBoys) : pick(random, kGirls);
    return {text(family.name) + QChar(0x3000) + text(given.name),
            text(family.reading) + QLatin1Char(' ') + text(given.reading)};
}

// The place changes fastest, then the kind: 1 is 札幌ＳＣ, 24 函館ＳＣ, 25 札幌ＳＳ. Number 121 starts the
// second round and becomes 札幌ＳＣ１. Since only the last digit of the round is used, round 11 repeats
// round 1, so 1321 has the name of 121.
NamePair affiliationName(int n)
{
    const int index = n - 1;
    const Word& place = kPlaces[static_cast<std::size_t>(index) % kPlaces.size()];
    const std::size_t kindIndex = static_cast<std::size_t>(index) / kPlaces.size();
    const Word& kind = kClubKinds[kindIndex % kClubKinds.size()];
    NamePair pair{text(place.name) + text(kind.name), text(place.reading) + text(kind.reading)};
    const std::size_t round = kindIndex / kClubKinds.size();
    if (round > 0) {
        pair.name += QChar(0xFF10 + static_cast<int>(round % 10)); // full-width digit
        pair.reading += QString::number(round % 10);
    }
    return pair;
}

} // namespace synthetic
