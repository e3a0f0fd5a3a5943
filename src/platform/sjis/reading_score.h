#pragma once
// How unlike the names and words of a meet's files a reading of some bytes is, so that of two
// readings of the same bytes (as CP932 and as UTF-8) the likelier can be offered first. Each
// reading is weighed by the characters it holds, the same way for both: a cost for each
// character by how common its kind is in names and words, and a cost for neighbours that names
// do not put together. The lower the score, the likelier the reading.
//
// Characters, roughly by how rarely names and words hold them:
//   - kana, the iteration mark 々 and the prolonged sound mark: 5; the letters A, B, C, D and S
//     of relay teams and clubs: 3; other ASCII letters, digits and the blank: 6, the rare
//     letters Q, X, Z: 10; the signs . - _ ' & / ( ): 7, other ASCII signs: 10;
//   - kanji of JIS level 1 (the common ones): 10, of level 2: 14, of the vendor extensions: 15;
//     kanji CP932 does not hold: 20, compatibility ideographs 18, those of Extension A 22, of
//     Extension B 16 (𠮷), of the later extensions 32;
//   - half-width kana 6; full-width letters, digits, signs and the full-width blank 8; Latin-1
//     letters 10, Latin Extended-A, Greek and Cyrillic letters 15; user-defined characters 18;
//     other signs CP932 holds 12, any other character 16;
//   - and 10 more for each character this meet's CP932 fields cannot store.
// Neighbours: a half-width kana beside a kanji, or beside an ASCII letter or digit: 12, beside
// a full-width kana 4; an ASCII character beside a kanji: 11, and right after one 6 more for a
// lowercase letter and 10 more for a sign no name puts there (@ [ \ ] ^ ` { | } ~); a small
// kana but っ, ヵ and ヶ right after a kanji: 10; a full-width letter or digit beside an ASCII
// one: 10; a lowercase ASCII letter followed by an uppercase one: 8. An ASCII character right
// after a kanji, a kana or a full-width sign costs 10 more unless it starts a team's letters
// after a name (a kanji, a word of kana) or the full-width blank: a relay team's letters, one
// or two of A to D standing alone (井B, 井CC), the S or s of SC, SS and s.c., the J of Jr and
// JSC, a team's number, the signs _ - . (or, after a full-width digit, a relay team's letters:
// １C). In a name a team's letters right after a kanji pay neither the 11 nor the 6: 荒A,
// 広s.c., 勇Jr and 井CC cost what their characters do, as their CP932 readings 闕但, 蠎ピ.c.,
// 蜍⑪r and 莠匹C do; in a folder's path they pay both. What stands between items, words and
// folders (the blank, the comma, the quote, the slash, tab and line ends, and in a folder's
// path a backslash that ends a folder's name, which costs what the slash does) has no
// neighbours.
//
// So the CP932 reading of UTF-8 kanji (山田 as 螻ｱ逕ｰ: rare kanji interleaved with half-width
// kana) and the UTF-8 reading of CP932 kanji (莉望 as 他], a kanji CP932 cannot store and a
// stray sign) both weigh more than the text as written, and so do the CP932 readings of a
// UTF-8 kanji whose last byte takes the letter or backslash after it (佃SS as 菴ゴS, 桂SC as
// 譯４C, 三股SSC as 荳芽ぃSSC, 元\ as 蜈ソ) and the UTF-8 readings of CP932 kanji whose trail
// byte is a letter that runs on or a sign (雍州SSC as 贏BSSC, 關山s.c.A as 萎Rs.c.A, 蜀江BA as
// 再]BA, 菫能 as 俔\).

#include <QStringView>

namespace sjis {

// What a text is: a name or word, or a folder's path, where a backslash that ends a folder's
// name stands between folders.
enum class Text { Name, Folder };

// The score of a reading. With lastMayBeCut its last character is not weighed: a field cut to
// its width may end in what the cut left of a character.
int readingScore(QStringView reading, bool lastMayBeCut = false, Text text = Text::Name);

// The part of readingScore charged for kanji of the basic plane that this meet's CP932 fields
// cannot store (10 for each), where they stand as a UTF-8 word puts them: not right before an
// ASCII letter, digit or sign, as the UTF-8 reading of a CP932 kanji whose trail byte is a
// letter or sign puts them (雋祐 as 貗S, 驛傳A as 郙BA), where the charge tells of that
// misreading. Beyond the basic plane four UTF-8 bytes are read as readily out of CP932 kana
// and kanji (辯解ｱｸｱ as 燉𱸱). The CP932 reading of any bytes holds no such kanji.
int unstorableChargeApart(QStringView reading, bool lastMayBeCut = false);

} // namespace sjis
