/*
 * Builds the texts and settings at the head of a report and leaves them in the shared gPrtHead.
 * 印刷パラメータセット drives the work: it reads the single settings row, finds the class name, then has the
 * event line, record lines and temperature lines built from the event row and further queries. The
 * functions in the heading namespace only format values and touch no database. The caller must
 * keep rsKyogi open on the event's row for the whole load, because its fields are read at several
 * stages.
 */
#include "reports/print_heading.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/settings_getters.h"
#include "common/settings_values.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "common/value_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"

#include <cmath>

namespace {

short intField(const dao::Recordset& rs, const QString& name)
{
    // Narrowed to short like the TPrtHead members it fills, so the stored numbers must fit that
    // range.
    return static_cast<short>(FNC_FieldConv(rs.field(name), kFieldInteger, 0).toInt());
}

QString textField(const dao::Recordset& rs, const QString& name)
{
    return valueText(FNC_FieldConv(rs.field(name), kFieldValueOrEmpty, 0));
}

// A reader of this engine: its message names the data of the step in progress.
DbProcedure headingProcedure(const char* title, const char* data)
{
    DbProcedure proc(QString::fromUtf8(title));
    proc.setDataLine(dberr::dataLine(QString::fromUtf8(data)));
    return proc;
}

} // namespace

namespace heading {

QString eventLine(int number, const QVariant& sex, const QVariant& distance, const QVariant& stroke,
                  const QVariant& round)
{
    const QString two(2, u' ');
    // Padding the number to 3 bytes and giving distance and stroke fixed widths keeps the parts in
    // line from one event to the next; event 7 prints as two blanks and 7. The round comes last
    // and needs no padding.
    return QStringLiteral("競技No.:") + u' ' + FNC_BytePadLeft(QString::number(number), 3) + two +
           FNC_SeibetsuText(static_cast<short>(FNC_FieldConv(sex, kFieldInteger, 0).toInt())) + two +
           FNC_FieldConv(distance, kFieldRightAligned, 5).toString() + two +
           FNC_FieldConv(stroke, kFieldFixedText, 14).toString() + two + valueText(round);
}

QString recordLine(bool classRecord, const QVariant& recordName, const QVariant& recordTime)
{
    const QString label = classRecord ? QStringLiteral("（ｸﾗｽ）") : QString();
    // The name is first brought to a fixed width of 10, then cut to its first 4 bytes, so a short
    // name still takes up its full place.
    const QString name = FNC_ByteMid(FNC_FieldConv(recordName, kFieldFixedText, 10).toString(), 1, 4);
    return FNC_BytePadLeft(label, 7) + u' ' + name + QStringLiteral("記録  ") + QString(2, u' ') +
           FNC_TimeTextConv(5, valueText(recordTime));
}

QString temperatureLine(const QString& kind, const QVariant& reading)
{
    const QString label =
        kind == QStringLiteral("室温") ? QStringLiteral("Temp. :") : QStringLiteral("W.Temp:");
    bool ok = false;
    // A reading that is not a finite number counts as 0 and prints as ".0"; the line is left out
    // only when the caller finds no reading at all.
    double value = valueText(reading).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    // Works in whole tenths so that rounding carries into the degrees: 26.98 becomes 270 tenths
    // and prints "27.0". A zero whole part is dropped, so 0.3 prints ".3".
    const long tenths = std::lround(std::fabs(value) * 10);
    const long whole = tenths / 10;
    QString text = (whole == 0 ? QString() : QString::number(whole)) + u'.' + QString::number(tenths % 10);
    // The sign depends on the rounded value too, so -0.04 prints ".0" and not "-.0".
    if (value < 0 && tenths != 0)
        text.prepend(u'-');
    return label + FNC_BytePadLeft(text, 4) + QStringLiteral("℃");
}

} // namespace heading

QString 印刷新記録セット(dao::Recordset& rsKyogi, short nSlot, const QVariant& vClassNo)
{
    if (nSlot == 0)
        return {};
    QString line;
    DbProcedure proc = headingProcedure("印刷新記録セット", "新記録名称および新記録データ");
    proc.run([&] {
        const bool classRecord = nSlot > 0;
        // The sign of the slot picks the category and its size the record name: -2 looks up
        // category 0, name 2, while +3 for class 5 looks up category 5, name 3. A class passed by
        // the caller goes before the event's own.
        const int category =
            !classRecord ? 0
            : vClassNo.isValid() && !vClassNo.isNull()
                ? FNC_StrToInt(valueText(vClassNo))
                : FNC_FieldConv(rsKyogi.field(QStringLiteral("クラス番号")), kFieldInteger, 0).toInt();
        const int name = std::abs(nSlot);
        // Category and name are bound twice because both tables are filtered on them; this is also
        // what joins the two. The distance is bound in the same five-wide, right-aligned form that
        // the event line uses.
        dao::Recordset rs = swgene::gDB->openRecordset(
            QStringLiteral(
                "SELECT 記録名称,記録 FROM 新記録名称,新記録 WHERE 新記録名称.記録区分番号 = ?"
                " AND 新記録名称.記録名称番号 = ? AND 新記録.記録区分番号 = ? AND 新記録.記録名称番号 = ?"
                " AND 性別 = ? AND 種目 = ? AND 距離 = ?"),
            dao::RecordsetType::Snapshot, 0,
            {category, name, category, name, rsKyogi.field(QStringLiteral("性別")),
             valueText(rsKyogi.field(QStringLiteral("種目"))),
             FNC_FieldConv(rsKyogi.field(QStringLiteral("距離")), kFieldRightAligned, 5).toString()});
        // Several matches count the same as none: the line stays empty and no record is picked at
        // random.
        if (FNC_RecordCount(rs) == 1)
            line = heading::recordLine(classRecord, rs.field(QStringLiteral("記録名称")),
                                       rs.field(QStringLiteral("記録")));
        rs.close();
    });
    return line;
}

QString 印刷プールコンディションセット(const QString& sKind, const QVariant& vKyogiNo)
{
    // The kind goes into the SQL text as a column name, which cannot be bound as a parameter, so
    // only these two names may get past this point.
    if (sKind != QStringLiteral("室温") && sKind != QStringLiteral("水温"))
        return {};
    QString line;
    DbProcedure proc =
        headingProcedure("印刷プールコンディションセット", "プールコンディションおよび大会プログラムデータ");
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(
            QStringLiteral("SELECT ") + sKind +
                QStringLiteral(" AS 温度 FROM プールコンディション,プログラム WHERE プログラム.競技番号 = ?"
                               " AND (プールコンディション.日付 = プログラム.日付 AND "
                               "プールコンディション.時刻 <= プログラム.時間)"
                               " ORDER BY プールコンディション.時刻 DESC"),
            dao::RecordsetType::Snapshot, 0, {FNC_StrToInt(valueText(vKyogiNo))});
        // Rows come latest first, so the first one is the reading in force: with readings at 9:00,
        // 11:00 and 13:00, an event at 12:00 gets the one from 11:00.
        if (!rs.eof())
            line = heading::temperatureLine(sKind, rs.field(QStringLiteral("温度")));
        rs.close();
    });
    return line;
}

bool 印刷パラメータセット(dao::Recordset& rsKyogi, const QVariant& vKyogiNo, const QVariant& vClassNo)
{
    // Set only at the end of the load. A bare return inside the lambda leaves just the lambda, so
    // this flag is what tells the caller that a lookup came up short.
    bool loaded = false;
    DbProcedure proc(QStringLiteral("印刷パラメータセット"));
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("大会設定データ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("クラスデータ")));
    const bool ran = proc.run([&] {
        // The number matches the data lines set above: 1 for the settings, 2 for the class.
        swgene::gTaishoNo = 1;
        dao::Recordset set = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table,
                                                        dao::RecordsetOption::ReadOnly);
        if (FNC_RecordCount(set) != 1)
            return;
        // The members are filled in place, one after another. After a false return some may still
        // hold the previous print's values, so gPrtHead must not be used then.
        TPrtHead& h = gPrtHead;
        const bool printNames = intField(set, QStringLiteral("大会名印刷")) == 1;
        h.H1 = printNames ? textField(set, QStringLiteral("大会名1")) : QString();
        h.H2 = printNames ? textField(set, QStringLiteral("大会名2")) : QString();
        h.H3 = printNames ? textField(set, QStringLiteral("開催地")) : QString();
        h.ClassName.clear();
        if (クラス有無取得()) {
            swgene::gTaishoNo = 2;
            // With no class passed, the class is reached through the event's programme row. Either
            // way exactly one row has to come back.
            const bool byClass = vClassNo.isValid() && !vClassNo.isNull();
            dao::Recordset cls =
                byClass
                    ? swgene::gDB->openRecordset(
                          QStringLiteral("SELECT クラス名称 FROM クラス WHERE 番号 = ?"),
                          dao::RecordsetType::Dynaset, dao::RecordsetOption::ReadOnly,
                          {FNC_StrToInt(valueText(vClassNo))})
                    : swgene::gDB->openRecordset(QStringLiteral("SELECT クラス名称 FROM プログラム,クラス "
                                                                "WHERE クラス番号 = 番号 AND 競技番号 = ?"),
                                                 dao::RecordsetType::Dynaset, dao::RecordsetOption::ReadOnly,
                                                 {FNC_StrToInt(valueText(vKyogiNo))});
            if (FNC_RecordCount(cls) != 1)
                return;
            h.ClassName = textField(cls, QStringLiteral("クラス名称"));
        }
        // The printed number may differ from the event number used as the key; lookups go on using
        // vKyogiNo.
        const int number = intField(set, QStringLiteral("印刷用競技番号")) == 1
                               ? intField(rsKyogi, QStringLiteral("印刷用番号"))
                               : FNC_StrToInt(valueText(vKyogiNo));
        h.Kyogi = heading::eventLine(
            number, rsKyogi.field(QStringLiteral("性別")), rsKyogi.field(QStringLiteral("距離")),
            rsKyogi.field(QStringLiteral("種目")), rsKyogi.field(QStringLiteral("予決")));
        h.Joudan = 印刷新記録セット(rsKyogi, intField(set, QStringLiteral("新記録上段")), vClassNo);
        h.Gedan = 印刷新記録セット(rsKyogi, intField(set, QStringLiteral("新記録下段")), vClassNo);
        // The remarks' four lines from the settings row already read, not a read a line.
        const QString remarks =
            intField(set, QStringLiteral("備考欄")) == 1 ? valueText(set.field(QStringLiteral("備考"))) : QString();
        // Lines are numbered from 1, matching Biko, whose element 0 stays unused. Empty remarks
        // clear all four, so nothing remains from an earlier print.
        for (short i = 1; i <= 4; ++i)
            h.Biko[static_cast<size_t>(i)] = remarks.isEmpty() ? QString() : settings::remarksLine(remarks, i);
        const bool pool = intField(set, QStringLiteral("プールコンディション")) == 1;
        h.Shitsuon = pool ? 印刷プールコンディションセット(QStringLiteral("室温"), vKyogiNo) : QString();
        h.Suion = pool ? 印刷プールコンディションセット(QStringLiteral("水温"), vKyogiNo) : QString();
        // Lap, TouchBan and Kyori together decide the layout code in FNC_PrtLayoutCodeGet. They
        // are stored as read; the blanks around the distance are trimmed there.
        h.TouchBan = intField(set, QStringLiteral("タッチ板"));
        h.SuiroYosen = intField(set, QStringLiteral("使用水路予選"));
        h.SuiroTimeKessho = intField(set, QStringLiteral("使用水路タイム決勝"));
        h.SuiroKessho = intField(set, QStringLiteral("使用水路決勝"));
        h.SenshuShozoku = intField(set, QStringLiteral("選手使用所属"));
        h.DantaiMei = intField(set, QStringLiteral("団体名"));
        h.Gakko = intField(set, QStringLiteral("学校"));
        h.Lap = intField(set, QStringLiteral("ラップ"));
        h.Kumi = intField(rsKyogi, QStringLiteral("組"));
        h.Kyori = textField(rsKyogi, QStringLiteral("距離"));
        h.Yoketsu = textField(rsKyogi, QStringLiteral("予決"));
        loaded = true;
    });
    return ran && loaded;
}
