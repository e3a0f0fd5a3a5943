// Form72: the run over several classes. The preliminary's finals are found and seeded class
// by class, for each class that has a valid result in the preliminary.
#include "heats/form72.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/desktop.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/message_box.h"

#include <QLineEdit>

#include <optional>
#include <set>

namespace heats {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The classes that have a valid result in the preliminary, in ascending order; nullopt when
// the results could not be read (said), which is never taken for a preliminary without classes.
std::optional<std::set<int>> classesWithResults(const FinalEvent& preliminary, const QString& title)
{
    std::set<int> classes;
    DbProcedure proc(title);
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    const bool read = proc.run([&] {
        for (const PreliminaryResult& r :
             readPreliminaryResults(*swgene::gDB, {preliminary.number, preliminary.relay(), std::nullopt, 0})) {
            if (r.classNo >= 1 && r.classNo <= 99)
                classes.insert(r.classNo);
        }
    });
    if (!read)
        return std::nullopt;
    return classes;
}

} // namespace

void Form72::runOverClasses()
{
    const QString question = QStringLiteral("複数クラスへの班組み処理を開始します。\r"
                                            "各クラス決勝への進出者の棄権設定は本処理ではサポートしておりません。\r"
                                            "棄権者が出るクラスの決勝は本処理終了後、個々に本処理ではない"
                                            "通常の自動モードで棄権者設定をしながら再度決勝班組みを行ってください。");
    bool stopped = ui::msgBox(question, MsgButtons::OkCancel, MsgIcon::Information, QStringLiteral("複数クラスへの班組み処理"))
        != MsgAnswer::Ok;
    if (!stopped) {
        if (SUB_KyogiJohoSet(1, FNC_StrToInt(Text1[1]->text())) != 0) {
            ui::selectWholeText(*Text1[1]);
            Text1[1]->setFocus();
            return;
        }
        const std::optional<std::set<int>> classes = classesWithResults(mKyogi[1], windowTitle());
        stopped = !classes;
        const int savedClass = mKyogi[1].classNo;
        for (int c : classes.value_or(std::set<int>{})) {
            ui::processPendingEvents();
            mKyogi[1].classNo = c;
            findFinals();
            SUB_KikenListSet(c);
            if (mNoYosenFlg) {
                if (ui::msgBox(QStringLiteral("クラス") + sjis::toFullWidth(QString::number(c))
                                   + QStringLiteral("で該当の予選のレコードがありません。"),
                               MsgButtons::OkCancel, MsgIcon::Exclamation, windowTitle())
                    == MsgAnswer::Cancel) {
                    stopped = true;
                    break;
                }
                continue;
            }
            // A class without its own final is passed over: there is nothing to seat.
            if (mKyogi[3].number == 0)
                continue;
            if (SUB_KesshoHangumiRun() == -1) {
                stopped = true;
                break;
            }
        }
        mKyogi[1].classNo = savedClass;
    }
    ui::msgBox(stopped ? QStringLiteral("複数クラスへの班組み処理を中止しました。")
                       : QStringLiteral("複数クラスへの班組み処理を完了しました。"),
               MsgButtons::Ok, MsgIcon::None, QString());
    ui::selectWholeText(*Text1[1]);
    Text1[1]->setFocus();
}

} // namespace heats
