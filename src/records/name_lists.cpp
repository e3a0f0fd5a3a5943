/*
 * Finds, compares and stores record-name slots through one table recordset that stays open between
 * calls. Lookups go through seek(), which moves the shared current record, and the field reads
 * after it take whatever row it found, so open() has to come first and a row must be read before
 * the next seek. Slots are numbered 1 to 10 in the table and 0 to 9 in a NameList. Reading stops
 * at the first gap, while comparing and saving walk all ten slots.
 */
#include "records/name_lists.h"

#include "common/byte_text.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "platform/dao/database.h"
#include "platform/sjis/text_input.h"

namespace records {

namespace {

const QString kName = QStringLiteral("記録名称");
const QString kKana = QStringLiteral("カナ");
const QString kTarget = QStringLiteral("対象");

QString textOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Any one of the three texts makes a slot count as filled, and nothing is trimmed here, so a
// single blank is content too.
bool hasContent(const NameSlot& slot)
{
    return !slot.name.isEmpty() || !slot.kana.isEmpty() || !slot.target.isEmpty();
}

} // namespace

void NameLists::open(dao::Database& db)
{
    // Seek needs a table-type recordset with a current index, so this type and the setIndex below
    // belong together.
    rs_ = db.openRecordset(QStringLiteral("新記録名称"), dao::RecordsetType::Table);
    rs_.setLockEdits(false);
    rs_.setIndex(QStringLiteral("PrimaryKey"));
}

bool NameLists::seek(int category, int slot)
{
    // The values follow the order of the index fields: category first, then slot. After a miss
    // there is no usable current record, so fields may be read only when this returns true.
    rs_.seek(QStringLiteral("="), QVariantList{category, slot});
    return !rs_.noMatch();
}

NameSlot NameLists::slotHere() const
{
    // The name and the kana as their boxes show them, without padding blanks.
    return {sjis::withoutPadding(textOf(rs_.field(kName))), sjis::withoutPadding(textOf(rs_.field(kKana))),
            textOf(rs_.field(kTarget))};
}

NameList NameLists::readGeneral()
{
    NameList list;
    // A missing row ends the loop, so with rows 1, 2 and 4 only list[0] and list[1] are filled and
    // the rest stay default.
    for (int n = 1; n <= 10 && seek(0, n); ++n)
        list[size_t(n - 1)] = slotHere();
    return list;
}

NameList NameLists::readClass(int classNo)
{
    NameList list;
    for (int n = 1; n <= 10 && seek(classNo, n); ++n) {
        const NameSlot slot = slotHere();
        // The name is tested after slotHere() has stripped its padding, so the list ends here even
        // if later slots hold names.
        if (slot.name.isEmpty())
            break;
        list[size_t(n - 1)] = {slot.name.trimmed(), slot.kana.trimmed(), slot.target.trimmed()};
    }
    return list;
}

std::vector<QString> NameLists::choiceItems(int category)
{
    std::vector<QString> items;
    for (int n = 1; n <= 10 && seek(category, n); ++n) {
        const QString name = textOf(rs_.field(kName));
        if (name.isEmpty())
            break;
        items.push_back(QString::number(n).rightJustified(2) + QLatin1Char(' ') + name);
    }
    return items;
}

std::vector<std::pair<int, QString>> readClassNames(dao::Database& db)
{
    std::vector<std::pair<int, QString>> classes;
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                         dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        classes.emplace_back(rs.field(0).toInt(), textOf(rs.field(1)));
    return classes;
}

std::vector<ClassChoice> NameLists::classChoices(dao::Database& db)
{
    std::vector<ClassChoice> choices;
    for (const auto& [number, name] : readClassNames(db)) {
        // Slot 1 alone decides the mark: the class readers stop at the first empty name, so an
        // empty slot 1 means an empty list.
        const bool named = seek(number, 1) && !textOf(rs_.field(kName)).isEmpty();
        const QString line = FNC_ByteLeft(QStringLiteral("  ") + name, 20) +
                             (named ? QStringLiteral("◯") : QStringLiteral("－"));
        choices.push_back({number, line});
    }
    return choices;
}

bool NameLists::generalChanged(const NameList& boxes)
{
    for (int n = 1; n <= 10; ++n) {
        const NameSlot& slot = boxes[size_t(n - 1)];
        if (!seek(0, n)) {
            if (hasContent(slot))
                return true;
            continue;
        }
        // A null column counts as equal to whatever the box holds. Name and kana are compared
        // without padding, the target trimmed at both ends.
        const auto differs = [&](const QString& field, const QString& box, bool trim) {
            const QVariant stored = rs_.field(field);
            return !stored.isNull() && (trim ? stored.toString().trimmed() != box.trimmed()
                                             : sjis::withoutPadding(stored.toString()) != sjis::withoutPadding(box));
        };
        if (differs(kName, slot.name, false) || differs(kKana, slot.kana, false) || differs(kTarget, slot.target, true))
            return true;
    }
    return false;
}

int NameLists::classChanged(int classNo, const NameList& boxes)
{
    if (classNo <= 0)
        return 0;
    // The first differing slot decides the code: a changed row in slot 2 gives 2 even if slot 5
    // has content and no row.
    for (int n = 1; n <= 10; ++n) {
        const NameSlot& slot = boxes[size_t(n - 1)];
        if (!seek(classNo, n)) {
            if (hasContent(slot))
                return 1;
            continue;
        }
        if (slotHere() != NameSlot{sjis::withoutPadding(slot.name), sjis::withoutPadding(slot.kana), slot.target})
            return 2;
    }
    return 0;
}

bool NameLists::save(const NameList& general, int classNo, const NameList& classSlots, const QString& title)
{
    DbProcedure proc(title, DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    proc.setOtherErrorIcon(ui::MsgIcon::Critical);
    const auto write = [&](int category, int n, const NameSlot& slot, bool mayAdd) {
        if (seek(category, n)) {
            rs_.edit();
        } else if (mayAdd) {
            rs_.addNew();
            // Only a new row gets its key fields; an existing one keeps the key it was found by.
            rs_.setField(QStringLiteral("記録区分番号"), category);
            rs_.setField(QStringLiteral("記録名称番号"), n);
        } else {
            rs_.edit(); // the general rows exist from the meet's start; without one the engine refuses
        }
        rs_.setField(kName, slot.name);
        rs_.setField(kKana, slot.kana);
        rs_.setField(kTarget, slot.target);
        proc.step([&] { rs_.update(); }, &rs_);
    };
    const bool ran = proc.run([&] {
        proc.beginTrans();
        if (classNo > 0) {
            for (int n = 1; n <= 10; ++n)
                write(classNo, n, classSlots[size_t(n - 1)], true);
        }
        for (int n = 1; n <= 10; ++n)
            write(0, n, general[size_t(n - 1)], false);
        proc.commitTrans();
    });
    // A failure between edit or addNew and update leaves the recordset in edit mode. Dropping the
    // pending copy lets rs_ be used again after a failed save.
    if (!ran && rs_.isOpen() && rs_.editMode() != dao::EditMode::None)
        rs_.cancelUpdate();
    return ran;
}

} // namespace records
