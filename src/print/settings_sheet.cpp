/*
 * Collects the meet's settings, record names, lane boxes and classes from the open database into
 * one MeetSettingsSheet. readMeetSettingsSheet runs the steps in a fixed order: the settings
 * recordset stays open until the print block is built, because that block also needs the general
 * record names read from the second table. Stored codes are turned into printed texts here, so the
 * drawing code places ready strings. A table with too few rows raises a DaoError instead of giving
 * a partial sheet.
 */
#include "print/settings_sheet.h"

#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/sjis/width_conversion.h"

#include <QHash>

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

constexpr int kListedRows = 10; // record-name priorities and lanes on the sheet

// A numeric setting as a 16-bit integer, 0 when empty.
int settingCode(const dao::Recordset& settings, const char* name)
{
    return static_cast<short>(FNC_FieldConv(settings.field(u8(name)), kFieldInteger, 0).toInt());
}

// Codes count from 1 while the list counts from 0: for 学校, code 2 gives texts[1], "学校のみ". Zero,
// negative and too large codes give `other`, which is empty unless the caller passes one.
QString textOf(int code, const QStringList& texts, const QString& other = QString())
{
    return code >= 1 && code <= texts.size() ? texts[code - 1] : other;
}

// A record line of the results: nothing, a general record name (-n) or a class's records (n).
QString recordLineText(int code, const QHash<int, QString>& generalNames)
{
    // Code -3 looks up general name 3; a number without a name gives an empty text.
    if (code < 0)
        return generalNames.value(-code);
    // Code 5 gives "クラス対象５", and code 0 leaves the line blank.
    return code > 0 ? u8("クラス対象") + sjis::toFullWidth(QString::number(code)) : QString();
}

QString entryCheckText(int code)
{
    // Codes 0, 1 and any unknown value all read as no entry check.
    switch (code) {
    case 2: return u8("生年月日によるエントリーチェック");
    case 3: return u8("学年によるエントリーチェック");
    case 4: return u8("年齢によるエントリーチェック");
    default: return u8("エントリーチェックしない");
    }
}

QString targetText(const QString& target)
{
    if (target == u8("学童"))
        return u8("学童のみ対象");
    // "中学" becomes "中学生のみ対象"; any value other than the three named here counts as open to
    // everyone.
    if (target == u8("中学") || target == u8("高校"))
        return target + u8("生のみ対象");
    return u8("全員対象");
}

void noCurrentRecordUnless(bool present)
{
    // Uses the engine's own error type so that a missing row takes the same path as a failed read.
    if (!present)
        throw dao::DaoError(dao::err::NoCurrentRecord);
}

dao::Recordset openReadOnly(const QString& sql)
{
    return swgene::gDB->openRecordset(sql, dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
}

// The ten names of the general priority list, and every general name by its number.
void readRecordNames(MeetSettingsSheet& sheet, QHash<int, QString>& generalNames)
{
    // The fields below are read by position, so this column order must stay in step with the
    // indexes 0 to 4.
    dao::Recordset rs = openReadOnly(u8("SELECT 記録区分番号, 記録名称番号, 記録名称, カナ, 対象 FROM 新記録名称"
                                        " ORDER BY 記録区分番号, 記録名称番号"));
    // The loop runs on after the ten listed names are found, because generalNames needs every row
    // of 記録区分番号 0, wherever the priority list stops.
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.field(2).toString();
        if (rs.field(0).toInt() == 0)
            generalNames.insert(rs.field(1).toInt(), name);
        if (sheet.recordNames.size() < kListedRows)
            sheet.recordNames.push_back({name, rs.field(3).toString(), targetText(rs.field(4).toString())});
    }
    noCurrentRecordUnless(sheet.recordNames.size() == kListedRows);
}

void readLanes(MeetSettingsSheet& sheet)
{
    dao::Recordset rs = openReadOnly(u8("SELECT レーンボックス, 班組使用水路 FROM レーンボックス ORDER BY 番号"));
    // Rows past the tenth are ignored. The sheet numbers the lanes by their position in this list,
    // so the ORDER BY decides which box is shown as which lane.
    for (; !rs.eof() && sheet.lanes.size() < kListedRows; rs.moveNext())
        sheet.lanes.push_back({rs.field(0).toString(), rs.field(1).toInt() != 0});
    noCurrentRecordUnless(sheet.lanes.size() == kListedRows);
}

void readClasses(MeetSettingsSheet& sheet)
{
    dao::Recordset rs = openReadOnly(u8("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"));
    // Only an empty table raises the error; rows with a number outside 1 to 99 are skipped
    // silently below.
    noCurrentRecordUnless(!rs.eof());
    for (; !rs.eof(); rs.moveNext()) {
        const int number = rs.field(0).toInt();
        if (number > 0 && number <= 99)
            sheet.classes.push_back({number, rs.field(1).toString()});
    }
}

// The values of the print block, in its order.
QStringList printSwitchTexts(const dao::Recordset& settings, const QHash<int, QString>& generalNames)
{
    const QStringList printOrNot{u8("印刷する")};
    const QString notPrinted = u8("印刷しない");
    // The order must match the labels in drawPrintSwitches, which pairs the two by index. There
    // are eleven values and eleven labels, so a value added here needs a label there, or the
    // drawing reads past its array.
    return {
        textOf(settingCode(settings, "大会名印刷"), printOrNot, notPrinted),
        textOf(settingCode(settings, "備考欄"), printOrNot, notPrinted),
        textOf(settingCode(settings, "プールコンディション"), printOrNot, notPrinted),
        recordLineText(settingCode(settings, "新記録上段"), generalNames),
        recordLineText(settingCode(settings, "新記録下段"), generalNames),
        textOf(settingCode(settings, "団体名"), {u8("加盟団体"), u8("登録した団体")}, notPrinted),
        textOf(settingCode(settings, "学校"), {u8("学校・学年"), u8("学校のみ")}, notPrinted),
        textOf(settingCode(settings, "ラップ"), {u8("距離による自動設定"), u8("全ラップ")}, notPrinted),
        textOf(settingCode(settings, "選手使用所属"), {u8("所属名１を使用"), u8("所属名２を使用"), u8("所属名３を使用")},
               notPrinted),
        textOf(settingCode(settings, "印刷用競技番号"), {u8("使用する")}, u8("使用しない")),
        entryCheckText(settingCode(settings, "選手エントリーチェック")),
    };
}

} // namespace

MeetSettingsSheet readMeetSettingsSheet()
{
    MeetSettingsSheet sheet;
    // These table numbers are the ones printMeetSettingsSheet registers its data lines under, so
    // the two must change together.
    swgene::gTaishoNo = 1;
    dao::Recordset settings = openReadOnly(u8("SELECT * FROM 大会設定"));
    sheet.meetName1 = settings.field(u8("大会名1")).toString();
    sheet.meetName2 = settings.field(u8("大会名2")).toString();
    sheet.venue = settings.field(u8("開催地")).toString();
    sheet.firstDay = settings.field(u8("始期間")).toString();
    sheet.lastDay = settings.field(u8("終期間")).toString();
    sheet.poolText = textOf(settingCode(settings, "プール"),
                            {u8("屋内・長水路"), u8("屋外・長水路"), u8("屋内・短水路"), u8("屋外･短水路")});
    sheet.touchPadText = textOf(settingCode(settings, "タッチ板"),
                                {u8("長水路・両側"), u8("長水路・片側"), u8("短水路・両側"), u8("短水路・片側")});
    sheet.lanesPreliminaries = settingCode(settings, "使用水路予選");
    sheet.lanesTimedFinals = settingCode(settings, "使用水路タイム決勝");
    sheet.lanesFinals = settingCode(settings, "使用水路決勝");
    // Kept in a variable because it is needed after the settings recordset has been closed.
    const bool remarksPrinted = settingCode(settings, "備考欄") == 1;

    swgene::gTaishoNo = 2;
    QHash<int, QString> generalNames;
    readRecordNames(sheet, generalNames);

    // Must follow readRecordNames, which fills generalNames, and precede the close below.
    sheet.printValues = printSwitchTexts(settings, generalNames);
    sheet.minimumPerHeat = settingCode(settings, "組内最少人数");
    sheet.classDivision = settings.field(u8("クラス分け")).toInt() != 0;
    settings.close();

    swgene::gTaishoNo = 3;
    readLanes(sheet);
    // With remarks switched off the list stays empty, and drawSettingsPage then leaves out the
    // whole block.
    if (remarksPrinted)
        for (short line = 1; line <= 4; ++line)
            sheet.remarks << 備考欄取得(line);
    if (sheet.classDivision) {
        swgene::gTaishoNo = 4;
        readClasses(sheet);
    }
    return sheet;
}

} // namespace print
