// Form14's lists: the first-round events of the programme, the class merge lists and the
// programme rows that match the choice.
#include "print/form14.h"

#include "common/db_procedure.h"
#include "common/list_helpers.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/desktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace print {

// Keeps every programme row in programme_, where the search for matching rows looks, but lists
// only the first-round ones. A row number in List1 is therefore an index into the number box, not
// into programme_.
bool Form14::loadEvents()
{
    List1->clear();
    Combo[0]->clear();
    programme_.clear();
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setOnError([] { ui::resetPointer(); });
    const bool read = proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号"),
                                                       dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            programme_.push_back(programRowOf(rs));
        rs.close();
        for (const ProgramRow& row : programme_) {
            if (!isFirstRound(row))
                continue;
            const short classNo = static_cast<short>(row.classNo.toInt());
            Combo[0]->addItem(deckNumberItem(row));
            List1->addItem(deckEventLine(row, classDivision_ ? クラス名取得(classNo) : QString(20, u' ')));
        }
        // The first item added to an empty box becomes current by itself; this undoes it, so that
        // no event looks chosen yet.
        Combo[0]->setCurrentIndex(-1);
    });
    // A failed first load leaves closing to the opener; a later one closes the screen.
    if (!read && isVisible())
        Command10_Click();
    // Once false it stays false, as the old value is part of the condition.
    loadedOk_ = loadedOk_ && (read || isVisible());
    return read;
}

// Drops all picks, since both lists are emptied before the read. If no class comes back, the lists
// and the merge options are disabled.
void Form14::SUB_ClassListLoad()
{
    LsSort->clear();
    LsClass->clear();
    std::vector<std::pair<QVariant, QVariant>> classes;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(QStringLiteral("クラスデータ")));
    proc.setOnError([] { ui::resetPointer(); });
    proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                                       dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            classes.emplace_back(rs.field(0), rs.field(1));
    });
    const bool any = !classes.empty();
    // The number travels as item data; the print request reads the merged classes from there and
    // not from the text.
    for (const auto& [number, name] : classes)
        SUB_AddItemData(LsClass, deckClassLine(number, name), number.toInt());
    for (QWidget* w : std::initializer_list<QWidget*>{LsClass, LsSort, Command1, Check1, Frame5, Option7[0], Option7[1]})
        w->setEnabled(any);
    LsClass->setCurrentRow(-1);
}

DeckChoiceKey Form14::choiceKey() const
{
    DeckChoiceKey key;
    // The first entry gives 1. With nothing selected the index is -1 and the sex becomes 0.
    key.sex = static_cast<short>(Combo[1]->currentIndex() + 1);
    key.stroke = Combo[2]->currentText().trimmed();
    key.distance = Combo[3]->currentText().trimmed();
    key.classDivision = classDivision_;
    // The class by its number: the box lists only the classes that exist.
    key.classNo = FNC_ListItemData(Combo[4]);
    return key;
}

// Does nothing while List2_DblClick holds bDupPick: that handler changes the event too, and a
// rebuild would clear the list it is picking from. Otherwise the refilled list has no current row
// and is disabled until Command4_Click finds two or more rows.
void Form14::SUB_DupEventListSet()
{
    if (bDupPick || !bEventsListed)
        return;
    List2->clear();
    for (const ProgramRow& row : matchingRows(programme_, choiceKey()))
        List2->addItem(deckDuplicateLine(row));
    List2->setEnabled(false);
    Frame2->setEnabled(false);
}

} // namespace print
