#include "reports/heat_individual.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "reports/lap_columns.h"
#include "reports/print_heading.h"
#include "reports/start_common.h"
#include "reports/work_table.h"

#include <QHash>

namespace reports {

namespace {

const QString kWorkTable = QStringLiteral("組別結果印刷");
constexpr size_t kMaxRows = 10;

const QString kResultSelect = QStringLiteral(
    "SELECT 氏名,選手マスター.カナ,所属名称1,所属名称2,所属名称3,"
    "所属名称1カナ,所属名称2カナ,所属名称3カナ,主所属,学校,学年,日水連コード,水路,"
    "事由入力ステータス,ゴール,中間記録,新記録印刷マーク,棄権印刷マーク,"
    "中間新記録マーク,失格泳者,ラップ1,ラップ2,ラップ3,加盟団体名称,団体名"
    " FROM ((選手マスター INNER JOIN 記録マスター ON 選手マスター.選手番号 = 記録マスター.選手番号)"
    " LEFT JOIN 加盟団体 ON 選手マスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN 団体 ON 選手マスター.団体番号 = 団体.団体番号"
    " WHERE 競技番号 = ? AND 組 = ? AND 水路<=10 ORDER BY 水路");

QString placeText(int place, int status)
{
    if (place > 0)
        return FNC_BytePadLeft(QString::number(place), 3);
    return status == 4 ? QStringLiteral("OPEN") : QString();
}

WorkRow resultRow(const SourceRow& src, int number, int place, const QString& heatLabel, int layout,
                  const MemberBodyLookup& memberBody)
{
    WorkRow row;
    row[0] = number;
    row[1] = heatLabel;
    for (short item = 1; item <= 14; ++item)
        row[1 + item] = FNC_PrtHeadGet(item);
    row[16] = src.rightAligned(QStringLiteral("水路"), 2);
    row[17] = placeText(place, src.integer(QStringLiteral("事由入力ステータス")));
    setDantai(src, row, 18, memberBody);
    row[20] = src.fixed(QStringLiteral("氏名"), 12);
    row[21] = src.fixed(QStringLiteral("カナ"), 12);
    setShozoku(src, row, 22);
    setGakunen(src, row, 24);
    clearFields(row, 12, 25);
    setGoal(src, row, 37);
    const bool mile = layout % 10 == 7; // 1500 m: the 800 m split has its own columns
    row[41] = mile ? QStringLiteral("８００ｍ") : QString();
    if (mile)
        setSplit(src, row, 42);
    else
        clearFields(row, 4, 42);
    setIndividualLaps(layout, src, row, lapsWithheld(src));
    return row;
}

// Member-body names by number, read in one query when the first is asked for.
class MemberBodies {
public:
    QString name(short number)
    {
        if (!loaded_) {
            dao::Recordset rs = swgene::gDB->openRecordset(
                QStringLiteral("SELECT 加盟団体番号, 加盟団体名称 FROM 加盟団体"), dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                names_.insert(static_cast<short>(FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt()),
                              FNC_FieldConv(rs.field(1), kFieldFixedText, 6).toString());
            rs.close();
            loaded_ = true;
        }
        return names_.value(number, QString(6, u' '));
    }

private:
    QHash<short, QString> names_;
    bool loaded_ = false;
};

} // namespace

std::vector<MapRow> individualHeatResults(int event, int heat)
{
    return readMeetRows(kResultSelect, {event, heat});
}

std::vector<WorkRow> individualHeatRows(const std::vector<MapRow>& results, const QString& heatText,
                                        int layout, const MemberBodyLookup& memberBody)
{
    std::vector<PlaceEntry> entries;
    entries.reserve(results.size());
    for (const MapRow& r : results)
        entries.push_back({r.integer(QStringLiteral("事由入力ステータス")), r.text(QStringLiteral("ゴール"))});
    const QString heatLabel =
        isFinalTypeRound() ? QString() : QStringLiteral("組 :") + FNC_BytePadLeft(heatText, 4);
    std::vector<WorkRow> rows;
    for (size_t k = 0; k < results.size() && k < kMaxRows; ++k)
        rows.push_back(resultRow(results[k], static_cast<int>(k) + 1, placeOf(entries, k), heatLabel, layout,
                                 memberBody));
    return rows;
}

} // namespace reports

using namespace reports;

bool FNC_PrtKumiKojinSet(const QVariant& vEvent, const QVariant& vHeat, short nLayout)
{
    DbProcedure proc(QStringLiteral("組別競技結果"), DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("選手データおよび記録データ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("組別結果印刷データ")));
    bool filled = false;
    const bool ran = proc.run([&] {
        swgene::gTaishoNo = 1;
        const std::vector<MapRow> results =
            individualHeatResults(FNC_StrToInt(valueText(vEvent)), FNC_StrToInt(valueText(vHeat)));
        if (results.empty())
            return;
        MemberBodies bodies;
        const std::vector<WorkRow> rows = individualHeatRows(results, valueText(vHeat), nLayout,
                                                             [&bodies](short n) { return bodies.name(n); });
        swgene::gTaishoNo = 2;
        WorkTable work(kWorkTable);
        for (const WorkRow& row : rows)
            work.addByPosition(row);
        work.finish();
        filled = true;
    });
    return ran && filled;
}
