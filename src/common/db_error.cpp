/*
 * Sorts engine error numbers into known conditions and others, and supplies the wording for the
 * messages. The title and the version-check switch are state shared by the whole program, so a
 * program that changes them should do so before its first error is handled. FNC_DBErrCheck reads
 * the switch; its result also depends on the list of known numbers.
 */
#include "common/db_error.h"

#include "common/swgene.h"
#include "platform/dao/dao_error.h"

#include <algorithm>
#include <array>

namespace {

constexpr QChar kCr(u'\r');

QString& programTitle()
{
    // Built on first use, so it is ready even when called during static initialisation.
    static QString title = QStringLiteral("zu");
    return title;
}

bool versionCheck = true;

constexpr std::array<std::int32_t, 23> kKnownConditions = {
    3006, 3008, 3022, 3027, 3028, 3043, 3045, 3078, 3158, 3164, 3167, 3186,
    3187, 3188, 3189, 3197, 3202, 3211, 3218, 3260, 3261, 3262, 3356,
};

QString withNumber(const QString& text, std::int32_t number)
{
    return text + QLatin1Char('(') + QString::number(number) + QLatin1Char(')');
}

} // namespace

std::int32_t FNC_DBErrCheck(std::int32_t lErrNo, QString& sErrMsg)
{
    sErrMsg = withNumber(dao::errorText(lErrNo), lErrNo);
    const bool known = std::find(kKnownConditions.begin(), kKnownConditions.end(), lErrNo) != kKnownConditions.end();
    // With the version check off, 3078 leaves here with 0, an empty text and the flag untouched;
    // 3022 passes and keeps its text ending in "(3022)".
    if (!known || (lErrNo == dao::err::NoSuchTable && !versionCheck)) {
        sErrMsg.clear();
        return 0;
    }
    if (lErrNo == dao::err::NoSuchTable) {
        sErrMsg = withNumber(QStringLiteral("このデータは作成したバージョンが異なる為、ポイント処理が行えません。"), lErrNo);
        // Only ever raised here; a later call with another number does not lower it.
        swgene::gVerErrFlg = true;
    }
    return lErrNo;
}

namespace dberr {

QString appTitle() { return programTitle(); }

void setAppTitle(const QString& title) { programTitle() = title; }

void setVersionCheck(bool on) { versionCheck = on; }

QString dataLine(const QString& name) { return QStringLiteral("(対象：") + name + QLatin1Char(')'); }

QString refusalText() { return QStringLiteral("他の端末がデータを扱っているため処理しませんでした。"); }

QString overwriteQuestion(Wording wording)
{
    if (wording == Wording::A)
        return QStringLiteral("処理中に他の端末がこのデータを変更しています") + QStringLiteral("このデータを上書き保存しますか？");
    return QStringLiteral("他の端末がデータを変更しました。") + kCr + QStringLiteral("このデータを上書き保存しますか？");
}

QString maintenanceText() { return QStringLiteral("ある端末がこの大会データを保守(初期化など)中です。"); }

QString inUseText() { return QStringLiteral("他の端末で通常使用中ですので初期化できません。"); }

} // namespace dberr
