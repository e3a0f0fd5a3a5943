/*
 * Looks up, compares, stores and deletes rows of 新記録 for the entry of one tab. open must run
 * first, since the lookups seek on the index it sets. A successful seek leaves the shared cursor
 * rs_ on the row found, and comparing, editing and deleting work at that position. save and remove
 * ask the operator outside a transaction, then look the row up again inside one, so an answer is
 * acted on only while it still fits the table. rows reads through a recordset of its own and
 * leaves the cursor alone.
 */
#include "records/record_table.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "platform/dao/database.h"
#include "platform/sjis/text_input.h"
#include "platform/ui/message_box.h"

#include <algorithm>

namespace records {

namespace {

const QString kTable = QStringLiteral("新記録");
// Same order as boxTexts: changeState and writeEntry pair field i with text i, and index 0 must
// stay the time, the one value the standards tab uses.
const std::array<QString, 5> kValueFields{QStringLiteral("記録"), QStringLiteral("日付"), QStringLiteral("記録保持者"),
                                          QStringLiteral("所属"), QStringLiteral("会場")};

std::array<QString, 5> boxTexts(const RecordEntry& e) { return {e.time, e.date, e.holder, e.affiliation, e.venue}; }

QString fieldText(const dao::Recordset& rs, const QString& name)
{
    const QVariant value = rs.field(name);
    return value.isNull() ? QString() : value.toString();
}

RecordRow rowOf(const dao::Recordset& rs)
{
    return {fieldText(rs, QStringLiteral("種目")), fieldText(rs, QStringLiteral("距離")),
            fieldText(rs, kValueFields[0]),        fieldText(rs, kValueFields[1]),
            fieldText(rs, kValueFields[2]),        fieldText(rs, kValueFields[3]),
            fieldText(rs, kValueFields[4])};
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Every box of the tab empty (the time as the time check leaves an empty one: blanks).
bool boxesEmpty(const RecordEntry& e, Tab tab)
{
    const auto texts = boxTexts(e);
    const size_t boxes = tab == Tab::Records ? texts.size() : 1;
    return std::all_of(texts.begin(), texts.begin() + long(boxes), isBlank);
}

bool isCleared(const RecordEntry& e, Tab tab)
{
    if (e.sex != 0 || e.stroke != 0 || e.distance != 0)
        return false;
    // Stricter than boxesEmpty: nothing is trimmed, so a time of blanks means the entry is not
    // cleared and changeState goes on to the lookup.
    const auto texts = boxTexts(e);
    const size_t boxes = tab == Tab::Records ? texts.size() : 1;
    return std::all_of(texts.begin(), texts.begin() + long(boxes), [](const QString& t) { return t.isEmpty(); });
}

// Registering the entry over the stored row would leave the record without its time.
bool erasesTime(const RecordEntry& entry, const std::optional<RecordRow>& stored)
{
    return stored && isBlank(entry.time) && !isBlank(stored->time);
}

ui::MsgAnswer warn(const QString& text, ui::MsgButtons buttons = ui::MsgButtons::Ok, int defaultButton = 1)
{
    return ui::msgBox(text, buttons, ui::MsgIcon::Exclamation, dberr::appTitle(), defaultButton);
}

} // namespace

QString selectionRefusal(const RecordEntry& entry, Tab tab)
{
    if (entry.category < 0)
        return tab == Tab::Records ? QStringLiteral("記録区分が選択されていません。")
                                   : QStringLiteral("標準記録区分が選択されていません。");
    if (tab == Tab::Records && entry.nameNo <= 0)
        return QStringLiteral("記録名称が選択されていません。");
    if (entry.sex < 0)
        return QStringLiteral("性別が選択されていません。");
    if (entry.stroke < 0)
        return QStringLiteral("種目が選択されていません。");
    if (entry.distance < 0)
        return QStringLiteral("距離が選択されていません。");
    return {};
}

void RecordTable::open(dao::Database& db)
{
    // Seeking works only on a table-type recordset with a current index, so the type and the index
    // set here belong together.
    rs_ = db.openRecordset(kTable, dao::RecordsetType::Table);
    rs_.setLockEdits(false);
    rs_.setIndex(QStringLiteral("PrimaryKey"));
}

QVariantList RecordTable::keyOf(const RecordEntry& e) const
{
    // The order must match the fields of PrimaryKey and is the same as keyFields in writeSettled.
    // Sex is stored one above its position, so position 0 is looked up as 1; standard times have
    // no name to choose and use 1 there.
    return {e.category, tab_ == Tab::Records ? e.nameNo : 1, e.sex + 1, strokeText(e.stroke), distanceText(e.distance)};
}

bool RecordTable::seek(const RecordEntry& entry)
{
    rs_.seek(QStringLiteral("="), keyOf(entry));
    return !rs_.noMatch();
}

std::optional<RecordRow> RecordTable::find(const RecordEntry& entry)
{
    if (!seek(entry))
        return std::nullopt;
    return rowOf(rs_);
}

int RecordTable::changeState(const RecordEntry& entry)
{
    if (isCleared(entry, tab_))
        return 0;
    if (!seek(entry))
        return 1;
    const auto texts = boxTexts(entry);
    const size_t compared = tab_ == Tab::Records ? texts.size() : 1;
    for (size_t i = 0; i < compared; ++i) {
        const QVariant stored = rs_.field(kValueFields[i]);
        // The texts after the time are shown and stored without padding blanks: those are no change.
        const auto shown = [i](const QString& text) { return i == 0 ? text : sjis::withoutPadding(text); };
        // The time is compared exactly, so " 1:05" against "1:05" is a change, while blanks
        // padding a venue are not. A NULL column is passed over whatever its box holds.
        if (!stored.isNull() && shown(stored.toString()) != shown(texts[i]))
            return 2;
    }
    return 0;
}

bool RecordTable::unregistered(const RecordEntry& entry)
{
    return !boxesEmpty(entry, tab_) && changeState(entry) > 0;
}

std::vector<RecordRow> RecordTable::rows(dao::Database& db, int category, int nameNo, int sex) const
{
    // sex is compared as the stored number here, not as the position that keyOf raises by 1.
    QString sql = QStringLiteral("SELECT * FROM 新記録 WHERE 記録区分番号 = ? AND 性別 = ?");
    QVariantList params{category, sex};
    if (tab_ == Tab::Records) {
        sql += QStringLiteral(" AND 記録名称番号 = ?");
        params.append(nameNo);
    }
    dao::Recordset rs = db.openRecordset(sql + QStringLiteral(" ORDER BY 距離"), dao::RecordsetType::Snapshot, 0, params);
    std::vector<RecordRow> result;
    for (; !rs.eof(); rs.moveNext()) {
        RecordRow row = rowOf(rs);
        if (strokePosition(row.stroke) >= 0)
            result.push_back(std::move(row));
    }
    // The query has already ordered by distance, and the stable sort keeps that order within a
    // stroke; an unstable one could mix the distances. Rows whose stroke has no position were
    // dropped above.
    std::stable_sort(result.begin(), result.end(), [](const RecordRow& a, const RecordRow& b) {
        return strokePosition(a.stroke) < strokePosition(b.stroke);
    });
    return result;
}

void RecordTable::writeEntry(const RecordEntry& entry)
{
    const auto texts = boxTexts(entry);
    // Needs a row opened by edit or addNew. The time is written as it stands, blanks included,
    // because changeState compares it exactly; trimming it could make a just saved entry look
    // changed.
    rs_.setField(kValueFields[0], texts[0]);
    if (tab_ == Tab::Standards)
        return;
    for (size_t i = 1; i < texts.size(); ++i)
        rs_.setField(kValueFields[i], texts[i].trimmed());
}

bool RecordTable::save(const RecordEntry& entry, const QString& title)
{
    const QString question = tab_ == Tab::Records
                                 ? QStringLiteral("同条件の新記録が既に登録されています。更新しますか?")
                                 : QStringLiteral("同条件の標準記録が既に登録されています。\r\n更新しますか?");
    DbProcedure proc(title, DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    // Settled with the operator first; the transaction writes only what was settled, and
    // goes back to the question when another terminal added, removed or timed the row meanwhile.
    for (;;) {
        std::optional<RecordRow> stored;
        if (!proc.run([&] { stored = find(entry); }))
            return false;
        if (erasesTime(entry, stored)) {
            warn(QStringLiteral("記録が入力されていないため、登録されている記録を更新できません。"));
            return false;
        }
        const bool exists = stored.has_value();
        if (exists && warn(question, ui::MsgButtons::OkCancel) == ui::MsgAnswer::Cancel)
            return false;
        bool settled = false;
        const bool ran = proc.run([&] {
            proc.beginTrans();
            const std::optional<RecordRow> now = find(entry);
            // Example: no row was there at the question, so exists is false; if one has appeared
            // since, nothing is written and the loop starts over, this time asking about the
            // update. A stored row that gained a time while the entry's is blank also starts over,
            // and is then refused.
            settled = now.has_value() == exists && !erasesTime(entry, now);
            if (settled)
                writeSettled(entry, exists, proc);
        });
        if (!ran) {
            // A failed write can leave the cursor in the middle of edit or addNew; the pending row
            // is dropped so that the next user of the shared cursor does not meet it.
            if (rs_.isOpen() && rs_.editMode() != dao::EditMode::None)
                rs_.cancelUpdate();
            return false;
        }
        if (settled)
            return true;
    }
}

void RecordTable::writeSettled(const RecordEntry& entry, bool exists, DbProcedure& proc)
{
    if (exists) {
        // edit takes the row under the cursor, the one save's second find has just reached, so
        // nothing may move the cursor in between.
        rs_.edit();
    } else {
        const QVariantList key = keyOf(entry);
        rs_.addNew();
        const std::array<QString, 5> keyFields{QStringLiteral("記録区分番号"), QStringLiteral("記録名称番号"),
                                               QStringLiteral("性別"), QStringLiteral("種目"), QStringLiteral("距離")};
        for (size_t i = 0; i < keyFields.size(); ++i)
            rs_.setField(keyFields[i], key[qsizetype(i)]);
    }
    writeEntry(entry);
    proc.step([&] { rs_.update(); }, &rs_);
    proc.commitTrans();
}

bool RecordTable::remove(const RecordEntry& entry, bool lineSelected, const QString& title)
{
    const QString refusal = QStringLiteral("削除する対象が選択されていません。");
    const QString name = sexText(entry.sex) + QLatin1Char(' ') + strokeText(entry.stroke) + QLatin1Char(' ') +
                         distanceText(entry.distance);
    DbProcedure proc(title, DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    proc.setSkipDeleted(true);
    // The checks and the question come first, with nothing held; the deletion then finds the
    // row again inside its transaction.
    bool changed = false;
    // States 1 and 2 both lead to the refusal: there is no such row, or the boxes do not show what
    // is stored.
    if (lineSelected && !proc.run([&] { changed = changeState(entry) > 0; }))
        return false;
    if (!lineSelected || changed) {
        warn(refusal);
        return false;
    }
    const QString question = QStringLiteral("'") + name + QStringLiteral("' を削除してよろしいですか？");
    // The 2 makes Cancel the default button, so a stray Enter does not delete.
    if (warn(question, ui::MsgButtons::OkCancel, 2) == ui::MsgAnswer::Cancel)
        return false;
    bool deleted = false;
    bool found = true;
    const bool ran = proc.run([&] {
        proc.beginTrans();
        // Another terminal may have removed the row during the question. A cleared entry also gets
        // here without a lookup, since changeState answers 0 for it at once, so this seek is what
        // tells whether its row exists.
        found = seek(entry);
        if (!found)
            return;
        proc.step([&] { rs_.deleteRecord(); }, &rs_);
        proc.commitTrans();
        deleted = true;
    });
    if (ran && !found)
        warn(refusal);
    return deleted;
}

} // namespace records
