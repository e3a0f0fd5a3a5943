// Form30's runs: the event and class checks, the ranking and records on the screen, the
// question, then the page cycle; the clear button; the boxes' keys and hints.
#include "board/form30.h"

#include "board/ranking_lines.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/list_helpers.h"
#include "common/swgene.h"
#include "online/board_screens.h"
#include "platform/dao/database.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/message_box.h"
#include "platform/ui/twips.h"
#include "results/event_choice.h"
#include "results/record_tables.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace board {

namespace {

const QString kCaption = QStringLiteral("電光（種目別）出力 （ KDW版 ）");

void refuse(const QString& message)
{
    ui::msgBox(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

// The run's tables, each opened under its step number and held while the run reads them, so
// that a table another terminal holds is the one the message names.
std::vector<dao::Recordset> openRunTables(dao::Database& db)
{
    // Decides which organisation table is opened too: 1 gives step 5, 2 gives step 6, anything
    // else neither. With 2, five tables are held: steps 1 to 4 and 6.
    const int organisationKind = FNC_FieldConv(swgene::gSysd[7], kFieldInteger, 0).toInt();
    const struct {
        short step;
        const char* table;
        bool used;
    } tables[] = {{1, "記録マスター", true},
                  {2, "新記録", true},
                  {3, "選手マスター", true},
                  {4, "チームマスター", true},
                  {5, "加盟団体", organisationKind == 1},
                  {6, "団体", organisationKind == 2}};
    std::vector<dao::Recordset> held;
    for (const auto& t : tables) {
        if (!t.used)
            continue;
        swgene::gTaishoNo = t.step;
        held.push_back(db.openRecordset(QString::fromUtf8(t.table), dao::RecordsetType::Table, dao::RecordsetOption::ReadOnly));
    }
    return held;
}

} // namespace

// Has three outcomes: an event to run, a refusal already shown to the operator, or neither when
// the database read failed and its message was shown. Callers clear their boxes only for a
// refusal, so a failed read keeps the typed number.
Form30::TypedEvent Form30::typedEvent()
{
    const int number = FNC_StrToInt(Text1->text());
    StoredEvent stored;
    if (number > 0) {
        stored = FNC_KyogiNoCheck();
        if (!stored.read)
            return {};
    }
    if (const auto refusal = results::eventRefusal(number, stored.event.has_value())) {
        refuse(*refusal);
        return {std::nullopt, true};
    }
    return {stored.event, false};
}

Form30::StoredEvent Form30::FNC_KyogiNoCheck()
{
    const int number = FNC_StrToInt(Text1->text());
    StoredEvent stored;
    DbProcedure proc(kCaption);
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    // The event is empty both for a failed read and for a number not in the programme; only the
    // read flag tells them apart.
    stored.read = proc.run([&] { stored.event = results::storedProgrammeEvent(*swgene::gDB, number); });
    if (stored.event)
        FNC_ListSelectText(Combo1, QString::number(number).rightJustified(3, QLatin1Char(' ')));
    return stored;
}

void Form30::startFromEvent()
{
    SUB_TextRightAlign(Text1);
    const TypedEvent typed = typedEvent();
    if (typed.refused && FNC_StrToInt(Text1->text()) > 0)
        Text1->clear();
    if (!typed.event)
        return;
    // With class division the event is only checked here; the run waits until Enter or Tab in
    // Combo4, or F5, calls startFromClass.
    if (mClasses) {
        Combo4->setFocus();
        return;
    }
    runEvent(*typed.event, 0);
    SUB_TextRightAlign(Text1);
    ui::selectWholeText(*Text1);
}

void Form30::startFromClass()
{
    // The event is read again, because the number or the stored programme may have changed since
    // startFromEvent checked it.
    const TypedEvent typed = typedEvent();
    if (typed.refused && FNC_StrToInt(Text1->text()) > 0) {
        Combo4->setEditText(QString());
        Text1->setFocus();
    }
    if (!typed.event)
        return;
    // A typed class that is no entry of the list runs the whole event.
    const int index = Combo4->currentIndex();
    runEvent(*typed.event, index < 0 ? 0 : FNC_StrToInt(Combo4->itemData(index).toString()));
    Text1->setFocus();
}

void Form30::runEvent(const results::ProgrammeEvent& event, int classNo)
{
    // Read once, so the event information, the ranking and the board pages all work with the same
    // place limit.
    const QString placesText = Text2->text();
    // Comes before the reads of gKyogiInfo below. A true result ends this run and, kept in
    // mCannotRun, makes the next activation close the screen.
    mCannotRun = online::boardKyogiInfoSet(event, placesText);
    if (mCannotRun)
        return;
    const bool relay = FNC_StrToInt(swgene::gKyogiInfo[4]) >= 6;
    std::vector<EventResultRow> rows;
    QHash<int, QString> swimmerTexts;
    RecordTimeTable records;
    // The records are the event's own class's, whatever class the ranking is limited to.
    const auto eventClass = static_cast<short>(FNC_StrToInt(swgene::gKyogiInfo[7]));
    const int laneCount = FNC_StrToInt(swgene::gKyogiInfo[9]);
    DbProcedure proc(kCaption);
    // These step numbers must match those of openRunTables, as gTaishoNo picks the line an error
    // message shows.
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("記録データ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("新記録データ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("選手データ")));
    proc.setDataLine(4, dberr::dataLine(QStringLiteral("チームデータ")));
    proc.setDataLine(5, dberr::dataLine(QStringLiteral("加盟団体データ")));
    proc.setDataLine(6, dberr::dataLine(QStringLiteral("登録団体データ")));
    const bool opened = proc.run([&] {
        const std::vector<dao::Recordset> held = openRunTables(*swgene::gDB);
        // Opening the tables left gTaishoNo at the last step, 4, 5 or 6, so it goes back to 1 for
        // reading the results.
        swgene::gTaishoNo = 1;
        rows = loadEventResults(*swgene::gDB, {event.number, mClasses ? classNo : 0, relay});
        if (!relay)
            swimmerTexts = boardSwimmerTexts(*swgene::gDB, rows); // steps 3, 5 and 6
        swgene::gTaishoNo = 2;
        results::SUB_ShinkirokuLoad(*swgene::gDB, static_cast<short>(event.sex), FNC_StrToInt(swgene::gKyogiInfo[4]),
                                    FNC_StrToInt(swgene::gKyogiInfo[3]), eventClass, records);
    });
    online::showRecordList(*List3, records, eventClass);
    List3->viewport()->setBackgroundRole(QPalette::Base);
    // One row of 180 twips per lane plus one: 8 lanes give 1620 twips. A lane count of 0 or less
    // is taken as 3, giving 720. After a failed read the height stays as it was.
    if (opened)
        List2->setFixedHeight(ui::twipsToPixels(((laneCount > 0 ? laneCount : 3) + 1) * 180));
    const int defaultAffiliation = FNC_FieldConv(swgene::gSysd[2], kFieldInteger, 0).toInt();
    const RankingList ranking = board::rankingList(rows, relay, defaultAffiliation, displayOption(), placesText);
    // Kept for boardRowLimit below, so the board's rows follow the limit found while building the
    // ranking list.
    mPlaceLimitLines = ranking.placeLimitLines;
    List2->clear();
    List2->viewport()->setBackgroundRole(QPalette::Base);
    List2->addItems(ranking.lines);
    if (List2->count() > 0)
        List2->setCurrentRow(0);
    if (ui::msgBox(QStringLiteral("電光表示盤に出力しますか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                   dberr::appTitle())
        != ui::MsgAnswer::Yes)
        return;
    EventBoardRun run;
    run.denkoMode = mDenkoMode;
    run.patternCode = swgene::gDenPtn[2];
    run.composer.option = displayOption();
    run.composer.placesText = placesText;
    // Values from 1 to 10 are used as they are and all others become 10: 8 stays 8, while 0 and 15
    // both give 10 lines.
    run.composer.linesPerPage = swgene::gRankDisp >= 1 && swgene::gRankDisp <= 10 ? swgene::gRankDisp : 10;
    run.composer.interval = mInterval;
    run.lines = boardPageLines(rows, relay, swimmerTexts, boardRowLimit(displayOption(), mPlaceLimitLines, Text3->text()));
    run.recordTimes = records[0];
    mCycle->run(run);
}

void Form30::clearBoard()
{
    Command3->setEnabled(false);
    // mDenkoMode was read once in the constructor, so a changed setting reaches the board only
    // after the screen is opened again.
    mCycle->clear(mDenkoMode);
    showListsEmpty();
    Text1->setFocus();
    Command3->setEnabled(true);
}

// Follows the options' order in a circle: from Text2, beside option 2, Up goes to 1 and Down to 3;
// from Text3, Up goes to 2 and Down wraps to 1. Only the focus moves; the radio button reached
// this way is not checked by it.
QWidget* Form30::limitBoxMove(const QObject* box, int key) const
{
    if (box != Text2 && box != Text3)
        return nullptr;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Text1;
    case Qt::Key_Up: return box == Text2 ? Option[1] : Option[2];
    case Qt::Key_Down: return box == Text2 ? Option[3] : Option[1];
    default: return nullptr;
    }
}

bool Form30::eventFilter(QObject* watched, QEvent* event)
{
    // A click counts as well as new focus, so clicking a line edit that already has the focus
    // shows its hint and selects its text again.
    if (event->type() == QEvent::FocusIn || (isClick(event) && qobject_cast<QLineEdit*>(watched))) {
        const struct {
            QObject* box;
            const char* hint;
        } hints[] = {{Text1, "競技No.を入力してください"}, {Text2, "1～990(位)､未入力は全員"},
                     {Text3, "1～990(人)､未入力は全員"}, {Combo1, "競技を選択して下さい"},
                     {Combo3, "5～20(秒)の間で設定可能です"}, {Combo4, "表示するクラスを指定して下さい"}};
        for (const auto& h : hints)
            if (watched == h.box)
                Label2->setText(QString::fromUtf8(h.hint));
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            SUB_TextSelectAll(box);
    } else if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched)) {
        SUB_TextRightAlign(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enterOrTab = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab;
        // Returning true keeps Tab from also moving the focus and Enter from going further, so the
        // focus set by the start function stands.
        if (watched == Text1 && enterOrTab) {
            startFromEvent();
            return true;
        }
        if (watched == Combo4 && enterOrTab) {
            startFromClass();
            return true;
        }
        if (QWidget* to = limitBoxMove(watched, key->key())) {
            SUB_TextRightAlign(static_cast<QWidget*>(watched));
            to->setFocus();
            return true;
        }
        if (watched == Text1 || watched == Text2 || watched == Text3) {
            // The event number may go to 999, the two limits to 990, the top of the range in their
            // hints. A key that numKeySwallowed takes ends here; others go on to the base class.
            const int upper = watched == Text1 ? 999 : 990;
            if (numKeySwallowed(static_cast<QWidget*>(watched), *key, 1, upper))
                return true;
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace board
