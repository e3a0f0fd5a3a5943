/*
 * Turns event rows into lines of fixed byte columns and fills a list control with them. Each
 * record is first copied into a ProgramRow, and the line is built from that copy and a class name
 * looked up by number, so the formatting itself needs no recordset. The event number goes along as
 * item data, which ties a line back to its event. Column headings are made separately, as labels
 * at pixel offsets.
 */
#include "common/event_lines.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/list_helpers.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/text_trim.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/ui/list_control.h"

#include <QLabel>

namespace {

QString fixedText(const QVariant& value, int bytes) { return FNC_FieldConv(value, kFieldFixedText, bytes).toString(); }

QString rightAligned(const QVariant& value, int bytes)
{
    return FNC_FieldConv(value, kFieldRightAligned, bytes).toString();
}

} // namespace

ProgramRow programRowOf(const dao::Recordset& rs)
{
    return ProgramRow{rs.field(QStringLiteral("競技番号")), rs.field(QStringLiteral("性別")),
                      rs.field(QStringLiteral("距離")),     rs.field(QStringLiteral("種目")),
                      rs.field(QStringLiteral("予決")),     rs.field(QStringLiteral("クラス番号")),
                      rs.field(QStringLiteral("組"))};
}

QString programLine(const ProgramRow& row, const QString& className)
{
    // Trimmed so that a round stored with padding still matches below; a null round becomes empty
    // and shows no heats.
    const QString round = trimHalfWidthBlanks(row.round.isNull() ? QString() : row.round.toString());
    // Whole texts are compared: "タイム決勝" shows its heats, a plain "決勝" gets the two blanks.
    const bool heatsShown = round == QStringLiteral("予選") || round == QStringLiteral("タイム決勝");
    const QString blank = QStringLiteral(" ");
    return rightAligned(row.eventNo, 3) + blank
        + FNC_SeibetsuText(static_cast<short>(FNC_FieldConv(row.sex, kFieldInteger, 0).toInt()))
        + QStringLiteral("  ") + rightAligned(row.distance, 5) + blank + fixedText(row.stroke, 14) + blank
        + fixedText(row.round, 10) + blank + FNC_ByteMid(className, 1, 14) + QStringLiteral("  ")
        + (heatsShown ? rightAligned(row.heats, 2) : QStringLiteral("  "));
}

short FNC_ProgramComboSet(dao::Recordset& rs, QWidget* list, short mode,
                          const std::function<QString(short)>& className)
{
    const std::function<QString(short)> nameOf = className ? className : クラス名取得;
    // Cleared before the table is opened, so an error while opening leaves no lines of an earlier
    // fill.
    if (auto control = ui::ListControl::of(list))
        control->clear();
    if (mode == 0) {
        // Replaces whatever recordset the caller's rs held.
        rs = swgene::gDB->openRecordset(QStringLiteral("プログラム"), dao::RecordsetType::Table,
                                        dao::RecordsetOption::ReadOnly);
        // The index decides the order in which a table-type recordset is walked, so it is set
        // before moveFirst.
        rs.setIndex(QStringLiteral("PrimaryKey"));
    }
    // moveFirst raises an error on an empty recordset; without rows the list just stays empty.
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const ProgramRow row = programRowOf(rs);
            const short classNo = static_cast<short>(FNC_FieldConv(row.classNo, kFieldInteger, 0).toInt());
            SUB_AddItemData(list, programLine(row, nameOf(classNo)),
                            FNC_FieldConv(row.eventNo, kFieldInteger, 0).toInt());
        }
    }
    return 0;
}

std::vector<EventListHeading> addEventListHeadings(QWidget& parent, int listLeft, int top, int width)
{
    const struct {
        const char* text;
        int offset;
    } columns[] = {{"No.", 2}, {"性別", 30}, {"距離", 66}, {"種目", 116}, {"予決", 224}, {"ｸﾗｽ", 304}, {"組数", 484}};
    std::vector<EventListHeading> headings;
    for (const auto& c : columns) {
        // The parent widget owns the label and deletes it; the returned pointers are valid only as
        // long as it lives.
        auto* label = new QLabel(QString::fromUtf8(c.text), &parent);
        // Offsets count from the list's left edge: with listLeft 100, "距離" stands at x = 166 in
        // the parent.
        label->setGeometry(listLeft + c.offset, top, width, 16);
        headings.push_back({label, c.offset});
    }
    return headings;
}
