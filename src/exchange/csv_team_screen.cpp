/*
 * Runs the CSV team import behind the common import frame, which supplies the numbering, the start
 * number and the encoding choice. Both overrides build their settings through request, so the
 * judgement of a file and its import follow the same numbering and class division.
 */
#include "exchange/csv_team_screen.h"

#include "common/settings_getters.h"
#include "exchange/csv_file_text.h"
#include "exchange/csv_team.h"

#include <QProgressBar>

namespace exchange {

CSVTeam::CSVTeam(QWidget* parent)
    : ImportFrame({QStringLiteral("指定CSVチームデータ入力 （ KDW版 ）"), QStringLiteral("ファイルのチーム番号のまま"),
                   QStringLiteral("先頭のチーム番号指定"), QStringLiteral("ＣＳＶチームファイルの指定"),
                   QStringLiteral("先頭のチーム番号を指定してください。"),
                   QStringLiteral("］からチームデータを入力します。よろしいですか？"), 9999, 4},
                  parent)
{
}

CsvTeamRequest CSVTeam::request(const QString& path) const
{
    return {path, bUseFileNo(), nStartNo, クラス有無取得(), fileEncoding()};
}

ImportOutcome CSVTeam::importRoutine(dao::Database& db, const QString& path)
{
    SUB_ImportStatus1(QStringLiteral("ＣＳＶチームﾌｧｲﾙ読込中..."));
    ProgressBar1->setMaximum(11);
    // Starting at -1 makes the first team show 0. The value then runs up to 10 and wraps to 0, so
    // the bar stays short of its maximum of 11 until the file is finished.
    int tick = -1;
    const CsvTeamRequest request = this->request(path);
    const ImportOutcome outcome = SUB_CsvTeamImport(db, request, [&](int number) {
        tick = (tick + 1) % 11; // shows activity, not a share of the file
        ProgressBar1->setValue(tick);
        SUB_ImportStatus2(QStringLiteral("現在チームNo.") + QString::number(number) + QStringLiteral("処理中"));
    });
    if (outcome.stop == 0)
        ProgressBar1->setValue(ProgressBar1->maximum()); // the whole file read: a full bar
    return outcome;
}

FileJudgement CSVTeam::judgeFile(const QString& path) const
{
    return judgeCsvFileAt(path, csvTeamCheck(request(path)));
}

} // namespace exchange
