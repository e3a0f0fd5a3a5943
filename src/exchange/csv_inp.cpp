/*
 * Joins the CSV swimmer import to the shared import screen. Both the judging of a file's encoding
 * and the run itself build their request from the screen's current settings, so a record is judged
 * by the rules it will be imported under.
 */
#include "exchange/csv_inp.h"

#include "common/settings_getters.h"
#include "exchange/csv_file_text.h"
#include "exchange/csv_swimmer_import.h"

#include <QLabel>
#include <QProgressBar>

namespace exchange {

// 29999 is also the top number SUB_CsvSenshuImport gives its loop, so the two have to change
// together.
CSVInp::CSVInp(QWidget* parent)
    : ImportFrame({QStringLiteral("指定CSV選手データ入力 （ KDW版 ）"), QStringLiteral("ファイルの選手番号のまま"),
                   QStringLiteral("先頭の選手番号指定"), QStringLiteral("ＣＳＶ選手ファイルの指定"),
                   QStringLiteral("先頭の選手番号を指定してください。"),
                   QStringLiteral("］から選手データを入力します。よろしいですか？"), 29999, 5},
                  parent)
{
}

CsvSwimmerRequest CSVInp::request(const QString& path) const
{
    return {path, bUseFileNo(), nStartNo, クラス有無取得(), fileEncoding()};
}

ImportOutcome CSVInp::importRoutine(dao::Database& db, const QString& path)
{
    SUB_ImportStatus1(QStringLiteral("CSV選手ﾌｧｲﾙ読込中..."));
    ProgressBar1->setMaximum(10);
    const CsvSwimmerRequest request = this->request(path);
    return SUB_CsvSenshuImport(db, request, [this](int number) {
        SUB_ImportStatus2(QStringLiteral("現在選手No.") + QString::number(number) + QStringLiteral("処理中"));
    });
}

FileJudgement CSVInp::judgeFile(const QString& path) const
{
    return judgeCsvFileAt(path, csvSwimmerCheck(request(path)));
}

} // namespace exchange
