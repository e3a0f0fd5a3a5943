/*
 * Turns the typed event and heat into the current event, runs a load for the event's class and,
 * when that succeeds, opens the entry screen; refillBoxes offers the last accepted choice again
 * while swgene::gKyogiSetFlg is 1.
 */
#include "results/form71.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/record_names.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"

#include <QLineEdit>

namespace results {

Form71::Form71(QWidget* parent)
    : EventChooser(QStringLiteral("記録・手動入力 （ KDW版 ）"), 1680, parent)
{
}

void Form71::refillBoxes()
{
    Text1->setText(swgene::gKyogiSetFlg == 1 ? mLastKyogiText : QString());
    Text2->setText(swgene::gKyogiSetFlg == 1 ? mLastKumiText : QString());
}

void Form71::openChosen(From)
{
    const auto ev = findEvent(FNC_StrToInt(Text1->text()));
    if (!ev)
        return;
    mEntryCaption = setCurrentEvent(*ev, Text2->text(), クラス名取得(static_cast<short>(ev->classNo)));
    const int loaded = FNC_KirokuMeishoLoad(static_cast<short>(ev->classNo));
    if (loaded != 0) {
        // Only 3211 gets a message here; other non-zero codes go straight to unload().
        if (loaded == 3211)
            ui::msgBox(QStringLiteral("新記録処理が開かれています、新記録処理を終了してください。"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                       dberr::appTitle());
        unload();
        return;
    }
    // Kept only past the load check, so a refused choice does not replace the last accepted one.
    mLastKyogiText = Text1->text();
    mLastKumiText = Text2->text();
    shell::openScreen(QStringLiteral("Form28"), this);
    activate();
}

} // namespace results
