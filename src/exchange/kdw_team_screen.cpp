/*
 * Fills the general import frame with the wording and limits for one kind of team file and passes
 * the work on. Judging and importing each build a request from the screen's settings at that
 * moment and hand it to a free function.
 */
#include "exchange/kdw_team_screen.h"

#include "common/settings_getters.h"
#include "exchange/kdw_team.h"

#include <QProgressBar>

namespace exchange {

KDWTeam::KDWTeam(QWidget* parent)
    : ImportFrame({QStringLiteral("DEVEVIチームデータ取り込み （ KDW版 ）"), QStringLiteral("ファイルのチーム番号のまま"),
                   QStringLiteral("先頭のチーム番号指定"), QStringLiteral("チームファイルの指定"),
                   QStringLiteral("先頭のチーム番号を指定してください｡ "),
                   QStringLiteral("］からチームデータを入力します。よろしいですか？"), 9999, 4},
                  parent)
{
}

CsvTeamRequest KDWTeam::request(const QString& path) const
{
    return {path, bUseFileNo(), nStartNo, クラス有無取得(), fileEncoding()};
}

ImportOutcome KDWTeam::importRoutine(dao::Database& db, const QString& path)
{
    SUB_ImportStatus1(QStringLiteral("チームファイル読込中..."));
    const CsvTeamRequest request = this->request(path);
    const auto progress = [this](int position, int count, int number) {
        // The maximum is set first because QProgressBar ignores a value outside its current range.
        ProgressBar1->setMaximum(count);
        ProgressBar1->setValue(position);
        SUB_ImportStatus2(QStringLiteral("現在チームNo.") + QString::number(number) + QStringLiteral("処理中"));
    };
    return SUB_KdwTeamImport(db, request, progress);
}

FileJudgement KDWTeam::judgeFile(const QString& path) const
{
    return judgeTeamFile(request(path));
}

} // namespace exchange
