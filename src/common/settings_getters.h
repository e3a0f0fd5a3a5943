#pragma once
// Answers about the open meet read straight from its database (swgene::gDB), not from the
// settings cache, and the small pure helpers the screens use beside them. Each database
// getter shows its failure under its own title and returns its fixed failure value.

#include <QString>
#include <QVariant>

#include <functional>

namespace dao {
class Recordset;
}

// `選手使用所属` of the settings row; -1 on failure.
short 使用所属取得();
// `始期間` into sStartDate (today as "yyyy/MM/dd" when empty) and `選手使用所属`; -1 on failure.
short 大会設定取得(QString& sStartDate);
// `大会名1` as stored; empty on failure.
QString 大会名取得();
// Line nLine (1 to 4) of the remarks `備考`, cut at CR LF or after 50 bytes; empty on failure.
QString 備考欄取得(short nLine);
// `クラス分け`; false on failure.
bool クラス有無取得();
// The class name in 20 bytes; 20 blanks without class division, "クラス名なし" for a class
// that does not exist.
QString クラス名取得(short nClass);
// The class's scoreboard name `カナ` in 20 bytes; 20 blanks without class division or class.
QString 電光クラス名取得(short nClass);
// True when `印刷用競技番号` is 1.
bool 印刷用競技番号使用の有無取得();
// Lanes in use: mode 1 by round text, 2 preliminaries/timed finals, 3 overall; 0 otherwise.
short 使用水路数取得(short nMode, const QString& sRound);

// The member body's name in 6 bytes; 6 blanks when there is not exactly one row or on any
// failure (no message).
QString FNC_KameiDantaiName(short nNo);
// The affiliation name (16 bytes) a swimmer uses: `主所属` 1-3, or 4 for the meet's choice.
QString FNC_SenshuShozokuGet(const dao::Recordset& rsSettings, const dao::Recordset& rsSwimmer);
// The same from the swimmer's `主所属`, the meet's `選手使用所属` (read only for 4) and its
// `所属名称`1 to 3 (only the one used is read); blanks when none of 1 to 3 is used.
QString swimmerAffiliationName(const QVariant& mainAffiliation, const std::function<QVariant()>& meetChoice,
                               const std::function<QVariant(int number)>& affiliationName);
// Age on sDate of someone born on sBirth ("yyyy/mm/dd").
short FNC_NenreiGet(const QString& sBirth, const QString& sDate);
// School-kind abbreviation and year ("中 2"); sSchool is trimmed in place.
QString FNC_GakkoRyakuGet(QString& sSchool, short nGrade);
// New top row of a list after one page up / down.
short FNC_PageUpTop(short nTop, short nPage);
short FNC_PageDownTop(short nTop, short nPage, short nCount);
