/*
 * Fills choice boxes from fixed texts, from rows and names passed in, or from layout settings. The
 * fixed lists go through fillFixed and carry their value in the item position, while
 * organisations, point systems and layouts carry it in the item data. A layout box takes two
 * steps: offeredByPosition matches a digit string against a table, and fillLayoutCombo shows the
 * pairs that result. The settings come from the caller or, in the two fillers that take only the
 * box, from the INI file.
 */
#include "common/choice_lists.h"

#include "common/combo_look.h"
#include "common/conversion.h"
#include "common/list_helpers.h"
#include "common/profile.h"
#include "common/text_trim.h"
#include "platform/ui/list_control.h"

#include <QComboBox>

#include <initializer_list>

namespace {

// Because the position is the value for most of these lists, a new item belongs at the end; one
// put in the middle would shift the codes after it.
void fillFixed(QComboBox* box, std::initializer_list<const char*> items)
{
    box->clear();
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    box->setCurrentIndex(0);
}

const QString kNone = QStringLiteral("(なし)");

} // namespace

// The empty first item takes code 0, so 小学 is 1 and 大学 is 4.
void SUB_SchoolComboSet(QComboBox* box) { fillFixed(box, {"", "小学", "中学", "高校", "大学"}); }

void SUB_SexComboSet(QComboBox* box) { fillFixed(box, {"男子", "女子"}); }

void SUB_DistanceComboSet(QComboBox* box)
{
    // 300 m stands out of numeric order at position 7, code 8, so that 25 m to 1500 m hold codes 1
    // to 7.
    fillFixed(box, {"  25m", "  50m", " 100m", " 200m", " 400m", " 800m", "1500m", " 300m"});
}

void SUB_StrokeComboSet(QComboBox* box)
{
    fillFixed(box, {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー", "リレー", "メドレーリレー"});
}

void SUB_RoundComboSet(QComboBox* box)
{
    fillFixed(box, {"予選", "タイム決勝", "Ｂ決勝", "Ａ決勝", "決勝", "スイムオフ"});
}

void SUB_WeatherComboSet(QComboBox* box) { fillFixed(box, {"設定なし", "快晴", "晴れ", "曇り", "小雨", "雨", "雪"}); }

void fillOrganisationCombo(QComboBox* box, const std::vector<OrganisationRow>& rows)
{
    SUB_AddItemData(box, kNone, 0);
    for (const OrganisationRow& row : rows) {
        const int number = FNC_FieldConv(row.number, kFieldInteger, 0).toInt();
        // Item data 0 belongs to "(なし)", so a row numbered 0 or below must not be added.
        if (number > 0)
            SUB_AddItemData(box, FNC_FieldConv(row.name, kFieldFixedText, 6).toString(), number);
    }
    // Items the box held before stay in front, so in a box that was not empty this selects the
    // first of those and not "(なし)".
    box->setCurrentIndex(0);
}

void fillMemberBodyCombo(QComboBox* box, const std::function<QString(short)>& nameOf)
{
    auto list = ui::ListControl::of(box);
    // This item takes position 0, which makes body n land on position n; that holds only if the
    // box was empty before.
    list->addItem(kNone);
    for (short n = 1; n <= 53; ++n)
        list->addItem(nameOf(n));
}

void fillPointSystemCombo(QComboBox* box, const std::map<int, QVariant>& namesByNumber)
{
    box->clear();
    setChoiceBoxAvailable(box);
    for (int n = 1; n <= 99; ++n) {
        const auto found = namesByNumber.find(n);
        const QString name = found == namesByNumber.end()
            ? QString()
            : FNC_FieldConv(found->second, kFieldFixedText, 20).toString();
        // Every number gets a line even without a name: 7 gives "07  ". The name is joined after
        // arg has run, so a percent sign in it is not taken as a place marker.
        SUB_AddItemData(box, QStringLiteral("%1  ").arg(n, 2, 10, QChar(u'0')) + name, n);
    }
    box->setCurrentIndex(-1);
}

namespace {

using LayoutTable = std::map<int, std::pair<QString, qint32>>;

// Position i (from 1) of a digit-string setting offers the table's layout i when it holds "0";
// a blank setting counts as ten "0".
std::vector<std::pair<QString, qint32>> offeredByPosition(const QString& setting, const LayoutTable& layouts)
{
    // The trimming only tests for a blank setting; leading blanks still count as positions, so "
    // 0" offers layout 2 alone.
    const QString para = trimHalfWidthBlanks(setting).isEmpty() ? QStringLiteral("0000000000") : setting;
    std::vector<std::pair<QString, qint32>> offered;
    // Positions past the end of the setting offer nothing: "0100" gives layouts 1, 3 and 4.
    for (int position = 1; position <= para.size(); ++position) {
        const auto layout = layouts.find(position);
        if (para[position - 1] == u'0' && layout != layouts.end())
            offered.push_back(layout->second);
    }
    return offered;
}

void fillLayoutCombo(QComboBox* box, const std::vector<std::pair<QString, qint32>>& offered)
{
    box->clear();
    for (const auto& [text, data] : offered)
        SUB_AddItemData(box, text, data);
    box->setCurrentIndex(-1);
}

} // namespace

std::vector<std::pair<QString, qint32>> offeredScoreboardLayouts(const QString& denkoPara1)
{
    // The data is the position less one up to position 8, but 11 at position 11, so it cannot be
    // worked out from the position. A blank setting has ten positions and therefore never offers
    // layout 11.
    static const LayoutTable layouts = {
        {1, {QStringLiteral("長水路10(ｶﾅ)"), 0}}, {2, {QStringLiteral("長水路 8(漢)"), 1}},
        {3, {QStringLiteral("短水路 8(左)"), 2}}, {4, {QStringLiteral("短水路 8(右)"), 3}},
        {5, {QStringLiteral("短一面 8(漢)"), 4}}, {6, {QStringLiteral("長10全面(漢)"), 5}},
        {7, {QStringLiteral("長10半面(漢)"), 6}}, {8, {QStringLiteral("長10切替(漢)"), 7}},
        {11, {QStringLiteral("長水路 9(漢)"), 11}},
    };
    return offeredByPosition(denkoPara1, layouts);
}

std::vector<std::pair<QString, qint32>> offeredEventBoardLayouts(const QString& denkoPara2, const QString& venue)
{
    // Built on each call, unlike the scoreboard table, because the label at position 5 depends on
    // the venue.
    const LayoutTable layouts = {
        {1, {QStringLiteral("10段表示(ｶﾅ)"), 0}}, {2, {QStringLiteral(" 8段表示(漢)"), 1}},
        {3, {QStringLiteral("10段表示(漢)"), 2}}, {4, {QStringLiteral(" 9段表示(漢)"), 3}},
        {5, {trimHalfWidthBlanks(venue) + QStringLiteral("10(漢半)"), 4}},
    };
    return offeredByPosition(denkoPara2, layouts);
}

void fillScoreboardLayoutCombo(QComboBox* box, const QString& denkoPara1)
{
    fillLayoutCombo(box, offeredScoreboardLayouts(denkoPara1));
}

void SUB_DenkoTypeComboSet(QComboBox* box)
{
    QString folder;
    const QString iniPath = FNC_SwimIniPath(folder);
    fillScoreboardLayoutCombo(box, GetProfileEx(iniPath, QStringLiteral("Denko"), QStringLiteral("DenkoPara1")));
}

void fillEventBoardLayoutCombo(QComboBox* box)
{
    QString folder;
    const QString iniPath = FNC_SwimIniPath(folder);
    const auto setting = [&](const char* key) { return GetProfileEx(iniPath, QStringLiteral("Denko"), QString::fromLatin1(key)); };
    fillLayoutCombo(box, offeredEventBoardLayouts(setting("DenkoPara2"), setting("DenkoVenue")));
}
