/*
 * Calculates the points of one event and books them. SUB_PointAutoCalc turns the texts of a point
 * system into tenths by place, and EventCalculation::run does the database work in one
 * transaction. What an earlier run stored and what the results give now are both held as lists of
 * target and tenths; the first is taken out of the totals and the second put in, and only then are
 * subtotals, totals and the mark written. swgene::gTaishoNo is set ahead of each group of database
 * calls, so that an error is reported with that step's data line.
 */
#include "points/event_calculation.h"

#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/point_table.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "points/calculation_run.h"
#include "points/point_options.h"
#include "points/point_ranking.h"
#include "points/point_text.h"
#include "points/point_totals.h"
#include "points/target_code.h"

#include <vector>

namespace points {

namespace {

// The function-local static is constructed at the first call and handed out by reference, which is
// how setBeforeWriteHook replaces it.
std::function<void()>& beforeWriteHook()
{
    static std::function<void()> hook;
    return hook;
}

// Steps of the calculation, for the data line of an error.
enum Step : short { kSystemStep = 11, kSubtotalStep, kTotalStep, kResultStep, kMarkStep };

// Points are whole tenths, so adding and taking back stay exact: 7.5 points are 75.
struct Subtotal {
    QString target;
    int tenths = 0;
};

struct EventArgs {
    short event;
    short sex;
    short stroke;
    short classNo;
};

class EventCalculation {
public:
    EventCalculation(const EventArgs& args, const PlaceTable& table)
        : args_(args), table_(table), code_(swgene::gSysd[42].toString()),
          division_(swgene::gSysd[1].toBool()), book_(code_, sysdShort(44, 1))
    {
        // With class division and an event of class 3 the keys are 0 and 3, and every subtotal is
        // booked under both.
        classKeys_.push_back(0);
        // An event of class 0 counts once in the class-0 totals.
        if (division_ && args.classNo != 0)
            classKeys_.push_back(args.classNo);
    }

    void run()
    {
        dao::Database& db = *swgene::gDB;
        // One transaction from the first read to the last write: it takes the write lock
        // before anything is read, so no other terminal stores a result, a subtotal or a
        // total of the event between what is read here and what is written from it; another
        // terminal waits for this one event at most.
        dao::Transaction transaction(*swgene::gWs);
        // Must come before writeSubtotals, which deletes these rows: they are the only source here
        // for how much to take back.
        const std::vector<Subtotal> earlier = readEarlier(db);
        const std::vector<Subtotal> booked = bookResults(db);
        swgene::gTaishoNo = kTotalStep;
        std::vector<QString> targets;
        // Both lists are needed: a target that scored earlier but not now still has to be reduced,
        // and a new one has to be loaded before it is added to.
        for (const std::vector<Subtotal>* list : {&earlier, &booked})
            for (const Subtotal& s : *list)
                targets.push_back(s.target);
        book_.load(db, targets, classKeys_);
        // For a target booked with 50 tenths earlier and 70 now, the book is told to reduce by 50
        // and then to add 70, a net change of 20.
        for (const Subtotal& s : earlier)
            for (int k : classKeys_)
                book_.reduce(s.target, s.tenths, args_.sex, k);
        for (const Subtotal& s : booked)
            for (int k : classKeys_)
                book_.add(s.target, s.tenths, args_.sex, k);
        // A copy, so that the hook may remove itself.
        if (const std::function<void()> hook = beforeWriteHook())
            hook();
        writeSubtotals(db, booked);
        swgene::gTaishoNo = kTotalStep;
        book_.write(db);
        swgene::gTaishoNo = kMarkStep;
        mark(db);
        // Reached only when no step threw, so an oversized subtotal or a database error ends the
        // run before the commit.
        transaction.commit();
    }

private:
    std::vector<Subtotal> readEarlier(dao::Database& db) const
    {
        swgene::gTaishoNo = kSubtotalStep;
        dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT FLDC, FLDE FROM SWRSTN WHERE FLDA = ? AND FLDB = ?"),
                                             dao::RecordsetType::Snapshot, 0, {args_.event, code_});
        std::vector<Subtotal> rows;
        // The stored code goes through the fixed-width conversion before it serves as a key into
        // the totals.
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({FNC_FieldConv(rs.field(0), kFieldFixedText, kTargetWidth).toString(),
                            pointTenths(rs.field(1).toString())});
        return rows;
    }

    // One subtotal per target, in the order its first result was booked.
    std::vector<Subtotal> bookResults(dao::Database& db) const
    {
        swgene::gTaishoNo = kResultStep;
        dao::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 組, 水路, 事由入力ステータス, ゴール, 選手番号 FROM 記録マスター WHERE 競技番号 = ?"),
            dao::RecordsetType::Snapshot, 0, {args_.event});
        std::vector<ResultSeat> seats;
        for (; !rs.eof(); rs.moveNext())
            seats.push_back({rs.field(0).toInt(), rs.field(1).toInt(), rs.field(2), rs.field(3).toString(),
                             FNC_FieldConv(rs.field(4), kFieldInteger, 0).toInt()});
        const std::vector<PlacedResult> placed = placeResults(seats, table_, sysdShort(46, 1));
        // The numbers are collected first so that targetCodes is called once for the event and not
        // once per result.
        QList<int> numbers;
        for (const PlacedResult& result : placed)
            numbers << result.number;
        const QHash<int, QString> codes = targetCodes(numbers, args_.stroke);
        std::vector<Subtotal> subtotals;
        for (const PlacedResult& result : placed) {
            const QString target = codes.value(result.number);
            // QHash::value gives an empty string for a number without an entry, so such a result
            // is skipped in the same way as one with a blank code.
            if (target.trimmed().isEmpty())
                continue;
            auto it = std::find_if(subtotals.begin(), subtotals.end(),
                                   [&](const Subtotal& s) { return s.target == target; });
            // Inserting at end() appends, and the returned iterator replaces the old one, which is
            // no longer valid once the vector has grown.
            if (it == subtotals.end())
                it = subtotals.insert(it, {target, 0});
            it->tenths += result.tenths;
            // A subtotal equal to kMaxStoredTenths still passes, one tenth more throws. Nothing
            // has been written at this point.
            if (it->tenths > kMaxStoredTenths)
                throw TotalTooLarge();
        }
        return subtotals;
    }

    void writeSubtotals(dao::Database& db, const std::vector<Subtotal>& booked) const
    {
        swgene::gTaishoNo = kSubtotalStep;
        // All rows of the event under this code go, so a target that no longer scores disappears.
        // With nothing booked, the delete is all that happens.
        db.execute(QStringLiteral("DELETE FROM SWRSTN WHERE FLDA = ? AND FLDB = ?"), {args_.event, code_});
        // A subtotal row carries a single class, unlike the totals, which may be kept under two
        // keys.
        const int classKey = division_ ? args_.classNo : 0;
        for (const Subtotal& s : booked)
            db.execute(QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (?, ?, ?, ?, ?)"),
                       {args_.event, code_, s.target, classKey, QVariant(pointText(s.tenths))});
    }

    void mark(dao::Database& db) const
    {
        // An empty name means that this settings code has no mark column, and the event is then
        // left unmarked.
        const QString field = markField(code_);
        if (field.isEmpty())
            return;
        // The update comes first so that an existing row keeps its other columns; a row is
        // inserted only when none was touched. The column name is put into the text because SQL
        // cannot bind a name as a parameter.
        db.execute(QStringLiteral("UPDATE SWPSET SET %1 = ? WHERE FLDA = ?").arg(field), {true, args_.event});
        if (db.recordsAffected() == 0)
            db.execute(QStringLiteral("INSERT INTO SWPSET (FLDA, %1) VALUES (?, ?)").arg(field), {args_.event, true});
    }

    EventArgs args_;
    PlaceTable table_;
    QString code_;
    bool division_;
    std::vector<int> classKeys_;
    // Built from code_ in the constructor's initialiser list, so it must stay declared after
    // code_.
    TotalsBook book_;
};

} // namespace

void setBeforeWriteHook(std::function<void()> hook) { beforeWriteHook() = std::move(hook); }

} // namespace points

bool SUB_PointAutoCalc(short event, short pointSystem, short sex, short stroke, short classNo)
{
    using namespace points;
    DbProcedure proc(calculationTitle(), DbProcedure::Kind::Editor);
    proc.setConflictTitle(calculationTitle());
    proc.setDataLine(kSystemStep, dberr::dataLine(QStringLiteral("登録ポイントデータ")));
    proc.setDataLine(kSubtotalStep, dberr::dataLine(QStringLiteral("ポイント小計データ")));
    proc.setDataLine(kTotalStep, dberr::dataLine(QStringLiteral("ポイント総計データ")));
    proc.setDataLine(kResultStep, dberr::dataLine(QStringLiteral("記録データ")));
    proc.setDataLine(kMarkStep, dberr::dataLine(QStringLiteral("ポイント大会設定データ")));
    // Set only after run has returned, so each early exit and each error leaves it false.
    bool booked = false;
    proc.run([&] {
        swgene::gTaishoNo = kSystemStep;
        PointTexts texts;
        if (!runPointTexts(pointSystem, texts))
            return;
        PlaceTable table{};
        // The texts are read from index 1 while the table starts at 0: a first place of 7.5 puts
        // 75 into table[0]. Only the first four characters of a text count.
        for (size_t place = 1; place <= 20; ++place)
            table[place - 1] = pointTenths(texts[place].left(4));
        try {
            EventCalculation({event, sex, stroke, classNo}, table).run();
            booked = true;
        } catch (const TotalTooLarge&) {
            ui::msgBox(QStringLiteral("ポイントが9999.9を超えるため、この競技の計算は行いませんでした。"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation, calculationTitle());
        }
    });
    return booked;
}
