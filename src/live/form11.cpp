#include "live/form11.h"

#include "common/choice_lists.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/list_helpers.h"
#include "common/swgene.h"
#include "common/text_trim.h"
#include "live/den_patterns.h"
#include "live/heat_frame_feed.h"
#include "live/online_event.h"
#include "live/timing_link.h"
#include "online/pending_touch.h"
#include "platform/ui/drop_down_combo.h"
#include "platform/ui/focus_selection.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace live {

namespace {

constexpr int kModeLeft = 268;         // after the longest hint
constexpr int kModeCaptionWidth = 104; // "電光出力モード"

const DenBoard& board()
{
    return heatBoard(false);
}

} // namespace

Form11::Form11(QWidget* parent)
    : results::EventChooser(QStringLiteral("記録・オンライン取込 （ KDW版 ）"), 1785, parent)
{
    // The event list's headings fill the top row up to the window's edge: the mode box stands
    // in the bottom row, between the hint line (shortened while the box shows) and the buttons.
    Label6 = new QLabel(QStringLiteral("電光出力モード"), this);
    Label6->setGeometry(kModeLeft, Label2->y(), kModeCaptionWidth, Label2->height());
    Combo2 = new ui::DropDownCombo(mCombo2Dropped, this);
    Combo2->setGeometry(kModeLeft + kModeCaptionWidth, Command5->y(), Command5->x() - 8 - kModeLeft - kModeCaptionWidth,
                        Command5->height());
    Combo2->setStyleSheet(QStringLiteral("background: lightgrey; color: blue;"));
    ui::connect(Combo2, &QComboBox::activated, this, &Form11::layoutModeChosen);
    buildLayoutModeBox();
}

void Form11::buildLayoutModeBox()
{
    if (!swgene::gDenkoUse) {
        for (const char* text : {"長水路10(ｶﾅ)", "長水路 8(漢)", "短水路 8(左)", "短水路 8(右)", "短一面10(漢)"})
            SUB_AddItemData(Combo2, QString::fromUtf8(text), 0);
        Combo2->setCurrentIndex(-1);
        for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Combo2)}) {
            w->hide();
            w->setEnabled(false);
        }
        return;
    }
    Label2->resize(kModeLeft - 8 - Label2->x(), Label2->height());
    SUB_DenkoTypeComboSet(Combo2);
    // The board's pattern file names the mode last written; choosing it rewrites the file in
    // its canonical form, then the layouts of the code read are loaded.
    mCombo2Dropped = false;
    mPatternCode = QString(6, QLatin1Char(' '));
    selectLayoutMode(SUB_DenPatternRead(board(), mPatternCode));
    loadDenPatternLayouts(mPatternCode);
    selectLayoutMode(swgene::gSelDen1);
}

void Form11::selectLayoutMode(short mode)
{
    const int index = FNC_ListDataIndex(Combo2, mode);
    Combo2->setCurrentIndex(index);
    if (index >= 0)
        layoutModeChosen();
}

void Form11::layoutModeChosen()
{
    const auto mode = static_cast<short>(FNC_ListItemData(Combo2));
    chooseDenLayoutMode(board(), mode, mPatternCode, 1);
    if (mCombo2Dropped) {
        mCombo2Dropped = false;
        Text1->setFocus();
    }
}

void Form11::firstActivation()
{
    // Also with the box hidden: its five design entries all stand for mode 0.
    if (Combo2->count() > 0) {
        Combo2->setCurrentIndex(0);
        layoutModeChosen();
    }
}

void Form11::refillBoxes()
{
    if (swgene::gKyogiSetFlg == 0) {
        Text1->setText(QStringLiteral("   "));
        Text2->setText(QStringLiteral("  "));
    } else if (swgene::gKyogiSetFlg == 1) {
        SUB_NextKumiSet();
        online::notePendingTouchHeat(FNC_StrToInt(swgene::gKyogiInfo[1]), FNC_StrToInt(swgene::gKyogiInfo[6]));
        Text1->setText(swgene::gKyogiInfo[1]);
        Text2->setText(swgene::gKyogiInfo[6]);
    }
}

bool Form11::activated()
{
    if (programmeEmpty()) {
        Label2->clear();
        ui::msgBox(QStringLiteral("プログラム登録がありません。登録を行ってください。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   dberr::appTitle());
        unload();
        return false;
    }
    if (swgene::gAutoNextFlg)
        run();
    return true;
}

void Form11::openChosen(From from)
{
    const auto ev = findEvent(FNC_StrToInt(Text1->text()));
    if (!ev)
        return;
    switch (SUB_KyogiInfoSet(*ev, Text2->text(), mKyogiCaption)) {
    case OnlineEventSet::Ready:
        break;
    case OnlineEventSet::TouchPadRefused:
        return;
    case OnlineEventSet::RecordNamesLocked:
    case OnlineEventSet::RecordNamesFailed:
        unload();
        return;
    }
    mHeldFrames += SUB_TimingLinkCheck(mHeldFrames);
    if (!swgene::gPendingFlg) {
        linkDown(from);
        return;
    }
    {
        HeatFrameFeed feed(this);
        feed.carry(std::exchange(mHeldFrames, QByteArray()));
        // A frame the operator kept from the heat before is this heat's, and came after that
        // heat's reset: nothing more of it is on the line.
        if (swgene::gPendingSel == 1 && !swgene::gPendingFrame.isEmpty())
            feed.startsWith(swgene::gPendingFrame);
        else if (mPrevious)
            feed.followPrevious(*mPrevious, mKyogiCaption);
        const results::HeatEvent heat = results::currentHeatEvent();
        mFeed = &feed;
        setProperty("onlineCaption", mKyogiCaption);
        shell::openScreen(QStringLiteral("Form27"), this);
        mFeed = nullptr;
        mHeldFrames = feed.heldBytes();
        // A heat that ended the share of the one before is the one whose touches may follow.
        if (!feed.followsPrevious())
            mPrevious = feed.heatLeft(heat);
    }
    activate();
}

void Form11::linkDown(From from)
{
    ui::msgBox(QStringLiteral("ＨＱＰ－６０の接続を確認して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
    if (from == From::EventBox) {
        Text1->setText(QStringLiteral("   "));
        Text2->setText(QStringLiteral("  "));
        return;
    }
    Text2->setText(trimTrailingHalfWidthBlanks(Text2->text()));
    Text2->setFocus();
    ui::selectWholeText(*Text2);
}

} // namespace live
