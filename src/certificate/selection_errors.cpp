/*
 * Picks one message box per error, the first matching case winning.
 */
#include "certificate/selection_errors.h"

#include "common/db_error.h"
#include "common/swgene.h"
#include "platform/platform_error.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <algorithm>

namespace crs {

void reportSelectionError(const platform::Error& error, std::initializer_list<int> missingFile,
                          const QString& missingFileText)
{
    ui::resetPointer();
    const QString title = QStringLiteral("大会選択");
    // A nonzero result means the check knows the number, and gErrMsg then holds the text to show.
    // It comes first, so a known condition wins even if its number is also in missingFile.
    if (FNC_DBErrCheck(error.number(), swgene::gErrMsg) != 0) {
        ui::msgBox(swgene::gErrMsg, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
        return;
    }
    if (std::find(missingFile.begin(), missingFile.end(), error.number()) != missingFile.end()) {
        ui::msgBox(missingFileText, ui::MsgButtons::Ok, ui::MsgIcon::Critical, title);
        return;
    }
    // Only the digits are widened, not the parentheses: 53 is shown as (５３).
    const QString number = sjis::toFullWidth(QString::number(error.number()));
    ui::msgBox(error.generalText() + u'(' + number + u')', ui::MsgButtons::Ok, ui::MsgIcon::Critical, title);
}

} // namespace crs
