/*
 * Reads single settings of the open meet directly from the database, opening the table anew on
 * each call. The getters that show a message box start their result at a fixed value and assign it
 * inside a body run by guarded, so an exception leaves that value to be returned.
 * FNC_KameiDantaiName catches errors itself and stays silent. The affiliation, age, school and
 * paging helpers work only on what they are given, the last three forwarding to the settings
 * namespace.
 */
#include "common/settings_getters.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/settings_values.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"

#include <QDate>

namespace {

const QString kSettingsTable = QStringLiteral("大会設定");

dao::Recordset settingsRow(dao::RecordsetType type)
{
    // Only the Table type is asked to be read-only; a snapshot can't be edited anyway.
    return swgene::gDB->openRecordset(kSettingsTable, type,
                                      type == dao::RecordsetType::Table ? dao::RecordsetOption::ReadOnly : 0);
}

QVariant required(const dao::Recordset& rs, const QString& field)
{
    // Raises a null as a database error, so that guarded reports it instead of a zero or an empty
    // text being passed on.
    QVariant value = rs.field(field);
    if (value.isNull())
        throw dao::DaoError(dao::err::InvalidUseOfNull);
    return value;
}

short requiredInt(const dao::Recordset& rs, const QString& field)
{
    return FNC_StrToInt(valueText(required(rs, field)));
}

bool requiredBool(const dao::Recordset& rs, const QString& field)
{
    return required(rs, field).toBool();
}

// Runs a getter's body under its title; the data line is the settings row's unless given.
bool guarded(const char* title, const std::function<void()>& body, const char* data = "大会設定データ")
{
    DbProcedure proc(QString::fromUtf8(title));
    proc.setDataLine(dberr::dataLine(QString::fromUtf8(data)));
    return proc.run(body);
}

const QString kNoClass = QStringLiteral("クラス名なし");

} // namespace

short 使用所属取得()
{
    short result = -1;
    guarded("使用所属取得", [&] { result = requiredInt(settingsRow(dao::RecordsetType::Snapshot), QStringLiteral("選手使用所属")); });
    return result;
}

short 大会設定取得(QString& sStartDate)
{
    short result = -1;
    guarded("大会設定取得", [&] {
        const dao::Recordset rs = settingsRow(dao::RecordsetType::Snapshot);
        // sStartDate is set before the affiliation is read, so a null affiliation returns -1 with
        // the date already changed.
        const QVariant start = rs.field(QStringLiteral("始期間"));
        sStartDate = valueText(start).isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))
                                                : valueText(start);
        result = requiredInt(rs, QStringLiteral("選手使用所属"));
    });
    return result;
}

QString 大会名取得()
{
    QString result;
    guarded("大会名取得", [&] { result = required(settingsRow(dao::RecordsetType::Snapshot), QStringLiteral("大会名1")).toString(); });
    return result;
}

QString 備考欄取得(short nLine)
{
    QString result;
    guarded("備考欄取得", [&] {
        const QString remarks = valueText(settingsRow(dao::RecordsetType::Snapshot).field(QStringLiteral("備考")));
        if (remarks.isEmpty())
            return;
        if (nLine < 1 || nLine > 4)
            throw dao::DaoError(dao::err::SubscriptOutOfRange);
        result = settings::remarksLine(remarks, nLine);
    });
    return result;
}

bool クラス有無取得()
{
    bool result = false;
    guarded("クラス有無取得", [&] { result = requiredBool(settingsRow(dao::RecordsetType::Table), QStringLiteral("クラス分け")); });
    return result;
}

QString クラス名取得(short nClass)
{
    QString result(20, QLatin1Char(' '));
    // A failure inside クラス有無取得 also comes back as false, so it gives 20 blanks after that getter's
    // own box.
    if (!クラス有無取得())
        return result;
    // Stands for an empty table, a class not found and a failed read alike; unlike a found name it
    // isn't padded to 20 bytes.
    result = kNoClass;
    guarded(
        "クラス名取得",
        [&] {
            dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("クラス"), dao::RecordsetType::Table,
                                                           dao::RecordsetOption::ReadOnly);
            // seek works on the current index, so the index must be chosen first.
            rs.setIndex(QStringLiteral("PrimaryKey"));
            if (FNC_RecordCount(rs) == 0)
                return;
            rs.seek(QStringLiteral("="), nClass);
            if (!rs.noMatch())
                result = FNC_FieldConv(rs.field(QStringLiteral("クラス名称")), kFieldFixedText, 20).toString();
        },
        "クラスデータ");
    return result;
}

QString 電光クラス名取得(short nClass)
{
    QString result(20, QLatin1Char(' '));
    if (!クラス有無取得())
        return result;
    guarded(
        "電光クラス名取得",
        [&] {
            dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("クラス"), dao::RecordsetType::Snapshot);
            if (FNC_RecordCount(rs) == 0)
                return;
            // A snapshot has no index to seek on, so the rows are tried in turn and the first
            // match wins. A missing class keeps the blanks here, not the text クラス名取得 gives.
            for (; !rs.eof(); rs.moveNext()) {
                if (FNC_FieldConv(rs.field(QStringLiteral("番号")), kFieldNullableInt, 0) == QVariant(nClass)) {
                    result = FNC_FieldConv(rs.field(QStringLiteral("カナ")), kFieldFixedText, 20).toString();
                    return;
                }
            }
        },
        "クラスデータ");
    return result;
}

bool 印刷用競技番号使用の有無取得()
{
    bool result = false;
    guarded("印刷用競技番号使用の有無取得", [&] {
        const QVariant value = settingsRow(dao::RecordsetType::Table).field(QStringLiteral("印刷用競技番号"));
        // Null means no here and raises nothing, unlike the settings read through required.
        result = !value.isNull() && FNC_StrToInt(valueText(value)) == 1;
    });
    return result;
}

short 使用水路数取得(short nMode, const QString& sRound)
{
    short result = 0;
    guarded("使用水路数取得", [&] {
        const dao::Recordset rs = settingsRow(dao::RecordsetType::Table);
        // The row is opened first, so a failure to open it shows a box even for a mode outside 1
        // to 3.
        if (nMode < 1 || nMode > 3)
            return;
        // All three lane counts are read whatever the mode, so a null in any of them ends in a box
        // and 0, even one the mode wouldn't use.
        result = settings::lanesInUse(nMode, sRound, requiredInt(rs, QStringLiteral("使用水路予選")),
                                      requiredInt(rs, QStringLiteral("使用水路タイム決勝")),
                                      requiredInt(rs, QStringLiteral("使用水路決勝")));
    });
    return result;
}

QString FNC_KameiDantaiName(short nNo)
{
    const QString blanks(6, QLatin1Char(' '));
    try {
        dao::Recordset rs = swgene::gDB->openRecordset(
            QStringLiteral("Select * from 加盟団体 Where 加盟団体番号 = ?"), dao::RecordsetType::Snapshot, 0, {nNo});
        if (FNC_RecordCount(rs) != 1)
            return blanks;
        return FNC_FieldConv(rs.field(QStringLiteral("加盟団体名称")), kFieldFixedText, 6).toString();
    } catch (const std::exception&) {
        return blanks;
    }
}

QString swimmerAffiliationName(const QVariant& mainAffiliation, const std::function<QVariant()>& meetChoice,
                               const std::function<QVariant(int number)>& affiliationName)
{
    int choice = FNC_FieldConv(mainAffiliation, kFieldInteger, 0).toInt();
    // A 4 hands the choice to the meet: with a meet choice of 2 the second name is used. A meet
    // choice of 4 isn't followed again and falls to the blanks below.
    if (choice == 4)
        choice = FNC_FieldConv(meetChoice(), kFieldInteger, 0).toInt();
    if (choice < 1 || choice > 3)
        return QString(16, QLatin1Char(' '));
    return FNC_FieldConv(affiliationName(choice), kFieldFixedText, 16).toString();
}

QString FNC_SenshuShozokuGet(const dao::Recordset& rsSettings, const dao::Recordset& rsSwimmer)
{
    // The lambdas put off the field reads until a choice needs them; choice 2 reads 所属名称2. Both
    // recordsets must already stand on the row meant.
    return swimmerAffiliationName(
        rsSwimmer.field(QStringLiteral("主所属")), [&] { return rsSettings.field(QStringLiteral("選手使用所属")); },
        [&](int number) { return rsSwimmer.field(QStringLiteral("所属名称") + QString::number(number)); });
}

short FNC_NenreiGet(const QString& sBirth, const QString& sDate)
{
    // Fixed character positions are read, so both dates need two-digit months and days.
    return settings::ageOn(sBirth, sDate);
}

QString FNC_GakkoRyakuGet(QString& sSchool, short nGrade)
{
    return settings::schoolAbbreviation(sSchool, nGrade);
}

short FNC_PageUpTop(short nTop, short nPage)
{
    return settings::pageUpTop(nTop, nPage);
}

short FNC_PageDownTop(short nTop, short nPage, short nCount)
{
    return settings::pageDownTop(nTop, nPage, nCount);
}
