// Form72: F5 and F10, one run of final seeding in automatic or manual mode, its
// registration and the finals' start lists.
#include "heats/form72.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace heats {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

// Set by SUB_KesshoHangumiRun once the lane boxes wait for input and cleared by finishRun; F5 and
// F10 choose their action by it.
bool Form72::manualPhase() const { return lanePhase_; }

void Form72::setPhaseCaptions(bool manual)
{
    Command5->setText(manual ? QStringLiteral("登録(F5)") : QStringLiteral("実行(F5)"));
    Command10->setText(manual ? QStringLiteral("ｷｬﾝｾﾙ(F10)") : QStringLiteral("終了(F10)"));
}

// In the lane phase F5 registers the seating. In the entry phase it moves through the event boxes
// by mKyogiIdx (1 preliminary, 2 B final, 3 A final) and starts the run only after the events pass
// their checks.
void Form72::Command5_Click()
{
    // F5 reaches here through the key table too: a run already under way is not started again.
    if (!Command5->isEnabled())
        return;
    // Disabled while the handler runs, which is what the check above relies on. Each early return
    // below has to enable the button again itself.
    Command5->setEnabled(false);
    if (manualPhase()) {
        registerComposition(true);
    } else {
        SUB_TextRightAlign(Text1[static_cast<size_t>(mKyogiIdx)]);
        if (mMultiClassFlg) {
            mKyogiIdx = 1;
            Text1[1]->setFocus();
        }
        if (mKyogiIdx == 1) {
            if (FNC_StrToInt(Text1[1]->text()) > 0)
                eventEntered(1);
            if (mMultiClassFlg) {
                Command5->setEnabled(true);
                return;
            }
            // With a B final number entered, this press only takes that event over and stops at
            // box 2; without one, the index goes straight to 3 and the same press continues to the
            // checks.
            if (FNC_StrToInt(Text1[2]->text()) >= 1) {
                mKyogiIdx = 2;
                eventEntered(2);
                Command5->setEnabled(true);
                return;
            }
            mKyogiIdx = 3;
        }
        if (mNoYosenFlg) {
            ui::msgBox(QStringLiteral("該当の予選のレコードがありません。"), MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
        } else if (const auto failure = checkFinalEvents(mKyogi[1], mKyogi[2], mKyogi[3], classDivision_)) {
            ui::msgBox(failure->message, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
            // The index follows the box at fault, so the next F5 resumes there; a fault in box 1
            // has the preliminary taken over again.
            mKyogiIdx = failure->box;
            Text1[static_cast<size_t>(mKyogiIdx)]->setFocus();
        } else {
            SUB_KesshoHangumiRun();
        }
    }
    // registerComposition may come back with the lane phase still open, for instance on a
    // duplicate seat, and F5 must then work again.
    Command5->setEnabled(true);
}

// F10 closes the form in the entry phase. In the lane phase it asks first, and any answer but Yes
// puts the operator back in the lane box he was typing in.
void Form72::Command10_Click()
{
    if (!manualPhase()) {
        unload();
        return;
    }
    if (ui::msgBox(QStringLiteral("班組みを中止しますか？"), MsgButtons::YesNo, MsgIcon::Question, windowTitle())
        == MsgAnswer::Yes) {
        finishRun(false);
    } else if (QLineEdit* box = laneBox(mFocusKind, mFocusIdx)) {
        SUB_TextSelectAll(box);
    }
}

// Returns -1 when the operator cancels the question for several classes or declines the single
// one, else 0. So 0 also covers a No for one class, a failed read and a manual run still waiting
// for its seats; it does not mean that anything was registered.
int Form72::SUB_KesshoHangumiRun()
{
    // Only an automatic run is confirmed here; a manual one is asked in registerComposition, after
    // the seats are entered.
    const bool automatic = Option1->isChecked();
    if (automatic && mMultiClassFlg) {
        const MsgAnswer answer = ui::msgBox(QStringLiteral("クラス") + sjis::toFullWidth(QString::number(mKyogi[1].classNo))
                                                + QStringLiteral("への班組みを実行しますか？"),
                                            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("複数クラスへ班組み"));
        if (answer != MsgAnswer::Yes)
            return answer == MsgAnswer::Cancel ? -1 : 0;
    } else if (automatic
               && ui::msgBox(QStringLiteral("班組みを実行しますか？"), MsgButtons::YesNo, MsgIcon::Question, windowTitle())
                      != MsgAnswer::Yes) {
        return -1;
    }
    SUB_KyogiInputLock();
    // The lane settings must be complete before readRanking, which works out from them how many
    // ranking lines to read. A setting of 0 or one that is no number becomes 1 lane.
    finalLanes_.lanes = std::clamp(swgene::gSysd[6].toInt(), 1, kMaxLanes);
    finalLanes_.laneUse = swgene::gSysd[35].toString();
    finalLanes_.bFinal = mKyogi[2].number > 0;
    if (!readRanking()) {
        SUB_KyogiInputUnlock();
        return 0;
    }
    // Composes from the ranking just read, so it has to come after readRanking; the value returned
    // is the lane box a manual run starts in.
    const int firstLane = SUB_KesshoHaichiSet();
    if (automatic) {
        registerComposition(false);
        return 0;
    }
    // From here until finishRun, F5 registers and F10 cancels.
    lanePhase_ = true;
    setPhaseCaptions(true);
    Text4[static_cast<size_t>(firstLane)]->setFocus();
    return 0;
}

// Loads the preliminary ranking the composition is made from. Returns false when the database read
// fails, and the form then holds an empty ranking.
bool Form72::readRanking()
{
    ui::setHourglass(true);
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    proc.setOnError([] { ui::setHourglass(false); });
    RankingRead read;
    const bool ran = proc.run([&] {
        // The class narrows the query only when the event is divided by class and several classes
        // are being run; otherwise the optional stays empty.
        const bool oneClass = classDivision_ && mMultiClassFlg;
        const PreliminaryQuery query{mKyogi[1].number, mKyogi[1].relay(),
                                     oneClass ? std::optional<int>(mKyogi[1].classNo) : std::nullopt, mKyogi[1].classNo};
        // The namespace must be written out: the plain name would find this member function
        // instead.
        read = heats::readRanking(*swgene::gDB, query, rankingLinesWanted(finalLanes_.usableCount(), finalLanes_.bFinal),
                                  mKiken);
    });
    // A failed read replaces the ranking too, so that lines of an earlier run cannot be composed
    // by mistake.
    useRanking(ran ? std::move(read) : RankingRead{});
    ui::setHourglass(false);
    return ran;
}

// Back to the event-entry phase; a written composition stays shown in locked boxes.
void Form72::finishRun(bool written)
{
    lanePhase_ = false;
    SUB_KyogiInputUnlock();
    SUB_LaneBoxClear(written ? 1 : 0);
    setPhaseCaptions(false);
    mKyogiIdx = 1;
    Text1[1]->setFocus();
}

void Form72::printStartLists()
{
    // The global flag is raised only around the call to printStartList and lowered straight after,
    // so that other printing does not see it. A nonzero result is reported, and the next list is
    // still tried.
    const auto print = [this](int eventNo, const QString& failure) {
        ui::setHourglass(true);
        swgene::gKesshoHangumiFlg = true;
        const short result = printStartList(eventNo, FNC_StrToInt(Text1[1]->text()));
        swgene::gKesshoHangumiFlg = false;
        ui::setHourglass(false);
        if (result != 0)
            ui::msgBox(failure, MsgButtons::Ok, MsgIcon::Information, windowTitle());
    };
    print(mKyogi[3].number, QStringLiteral("Ａ決勝(決勝)スタートリストを印刷しませんでした。"));
    if (finalLanes_.bFinal)
        print(mKyogi[2].number, QStringLiteral("Ｂ決勝スタートリストを印刷しませんでした。"));
}

void Form72::SUB_KyogiInputLock()
{
    // Boxes 1 to 3 are the preliminary, the B final and the A final, the same indexes as in
    // mKyogi.
    for (int i = 1; i <= 3; ++i) {
        Text1[static_cast<size_t>(i)]->setEnabled(false);
        Combo1[static_cast<size_t>(i)]->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, List1, Command0, Check1, Check2, Check4})
        w->setEnabled(false);
    Label15->clear();
}

void Form72::SUB_KyogiInputUnlock()
{
    // Over several classes only the preliminary is entered, in automatic mode.
    for (int i = 1; i <= 3; ++i) {
        Text1[static_cast<size_t>(i)]->setEnabled(i == 1 || !mMultiClassFlg);
        // The event lists also need a loaded programme: with programme_ empty they stay disabled
        // even where the number box is open.
        Combo1[static_cast<size_t>(i)]->setEnabled(!programme_.empty() && (i == 1 || !mMultiClassFlg));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2})
        w->setEnabled(!mMultiClassFlg);
    Check1->setEnabled(true);
    Check2->setEnabled(true);
    // Check4 depends on Check1, so it is enabled only while that one is ticked.
    Check4->setEnabled(Check1->isChecked());
    List1->clear();
    // Unlike the other inputs, List1 stays disabled after the unlock, emptied along with the
    // withdrawals of the run that ended.
    List1->setEnabled(false);
    clearWithdrawals();
    Label15->clear();
}

} // namespace heats
