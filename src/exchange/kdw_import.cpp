/*
 * Replaces swimmers and their entries in the meet's tables from the two partner files. The run
 * holds both tables first, then reads the files, settles the encoding of the names, and only then
 * opens one transaction in which each accepted swimmer gets a savepoint of its own. A refused
 * swimmer is logged and skipped, a stop commits what came before it, and a database error outside
 * a swimmer's savepoint ends the run as failed. The view hears of everything, but boxes raised
 * during the transaction are held back until it has ended.
 */
#include "exchange/kdw_import.h"

#include "exchange/import_results.h"
#include "exchange/kdw_checks.h"
#include "exchange/kdw_record_text.h"
#include "exchange/kdw_conversions.h"
#include "exchange/kdw_rows.h"
#include "exchange/table_lock.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"

#include <QDate>

#include <functional>
#include <utility>
#include <vector>

namespace exchange {

namespace {

// Deletes by the new number before inserting, so a swimmer already stored under it is replaced
// together with all its entries, even when the new record brings none. Column names, placeholders
// and values are matched by position and must change together. Call it inside a savepoint: a
// failure halfway leaves the deletes done.
void writeSwimmer(dao::Database& db, const swimmers::TSenshuRecord& s, const std::vector<swimmers::TEntryRecord>& entries)
{
    db.execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = ?"), {s.選手番号});
    db.execute(QStringLiteral(
                   "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属1, 所属名称1, 所属名称1カナ, 所属2, 所属名称2, "
                   "所属名称2カナ, 所属3, 所属名称3, 所属名称3カナ, 主所属, 学校, 学年, 生年月日, 団体番号, 日水連コード, 検索コード, "
                   "加盟団体番号, 新日水連コード) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {s.選手番号, s.性別, s.氏名, s.カナ, s.所属1, s.所属名称1, s.所属名称1カナ, s.所属2, s.所属名称2,
                s.所属名称2カナ, s.所属3, s.所属名称3, s.所属名称3カナ, s.主所属, s.学校, s.学年, s.生年月日, s.団体番号,
                s.日水連コード, s.検索コード, s.加盟団体番号, s.新日水連コード});
    db.execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = ?"), {s.選手番号});
    for (const auto& e : entries) {
        db.execute(QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) "
                                  "VALUES (?,?,?,?,?,?,?)"),
                   {e.種目, e.距離, e.クラス番号, e.選手番号, e.性別, e.エントリータイム, e.不参加});
    }
}

// The view as the run talks to it inside its transaction: what it shows in a box (a swimmer
// refused, the stop) waits until the transaction has ended, so that no box holds the meet's
// write lock; the wait, the progress and the log go through at once.
class AfterRunNotices : public KdwImportView {
public:
    // Keeps a reference, so the wrapped view has to outlive this object. finished is not passed
    // on; the run calls it on the real view itself.
    explicit AfterRunNotices(KdwImportView& view) : view_(view) {}

    bool lockWait(const QString& message, const QString& status, bool statusChanged) override
    {
        return view_.lockWait(message, status, statusChanged);
    }
    void tablesLocked() override { view_.tablesLocked(); }
    bool progress(int position, int count, int oldNumber, int newNumber, const FixedRecord& swimmer,
                  const std::vector<FixedRecord>& entries) override
    {
        return view_.progress(position, count, oldNumber, newNumber, swimmer, entries);
    }
    void status(int state) override { view_.status(state); }
    void reject(int state, int oldNumber, int newNumber, const QString& reason) override
    {
        view_.reject(state, oldNumber, newNumber, reason);
    }
    // The message is captured by value because the caller's text is gone by the time tell runs.
    void stopped(const QString& message) override { held_.push_back([this, message] { view_.stopped(message); }); }
    void failed(const QString& message) override { view_.failed(message); }
    void swimmerError(const dao::DaoError& error) override
    {
        held_.push_back([this, error] { view_.swimmerError(error); });
    }

    // Tells the view what waited, in the order it came.
    void tell()
    {
        // The list is emptied before the first notice runs, so a second call repeats nothing.
        for (const std::function<void()>& notice : std::exchange(held_, {}))
            notice();
    }

private:
    KdwImportView& view_;
    std::vector<std::function<void()>> held_;
};

// One swimmer replaced whole or not at all: its own savepoint inside the run.
void replaceSwimmer(dao::Workspace& ws, dao::Database& db, const swimmers::TSenshuRecord& swimmer,
                    const std::vector<swimmers::TEntryRecord>& entries, KdwImportView& view)
{
    dao::Transaction savepoint(ws);
    try {
        writeSwimmer(db, swimmer, entries);
        savepoint.commit();
    } catch (const dao::DaoError& error) {
        // Undoes the deletes too, so the swimmer's former rows come back. The error stops here and
        // the loop goes on with the next swimmer.
        savepoint.rollback();
        view.swimmerError(error);
    }
}

// The number the swimmer of the record at the index is to take.
std::int64_t newNumberOf(const KdwImportRequest& request, const FixedRecord& swimmer, std::size_t index)
{
    // Renumbering counts by position in the file, so a refused swimmer leaves a gap: from start
    // 100 the third record takes 102 even if the second was refused. The sum is 64-bit so that a
    // high start number cannot overflow before it is compared with the maximum.
    return request.renumber ? request.startNumber + std::int64_t(index) : FNC_TrimLng(swimmer.field(swcomp::kNumber));
}

// The import's checks of the swimmer records, as the encoding judgement runs them.
PartLeftOut swimmersLeftOut(const KdwImportRequest& request, const std::vector<FixedRecord>& swimmers)
{
    // The returned function refers to the request and the records, so both must outlive it. It
    // takes the new number the same way as the import loop, otherwise the judgement would leave
    // out other records than the import does.
    return [&request, &swimmers](qsizetype i, sjis::Encoding reading) {
        const FixedRecord& record = swimmers[std::size_t(i)];
        return swimmerRejection(static_cast<int>(newNumberOf(request, record, std::size_t(i))), record, RecordNames{true, reading})
            .has_value();
    };
}

// The loop over the swimmer records; true when it ran to the end. Counts the swimmers left
// out because their new number holds another swimmer's results.
bool importSwimmers(dao::Workspace& ws, dao::Database& db, const KdwImportRequest& request,
                    const std::vector<FixedRecord>& swimmers, const sjis::EncodingJudge& judged, const EntryIndex& entryIndex,
                    KdwImportView& view, int& heldByResults)
{
    // Taken once before the loop; numbers are checked against this set, not against the table for
    // each swimmer.
    const ResultNumbers held = heldNumbers(db, Entrant::Swimmer, request.renumber);
    const int year = request.currentYear != 0 ? request.currentYear : QDate::currentDate().year();
    const int count = static_cast<int>(swimmers.size());
    const PartLeftOut leftOut = swimmersLeftOut(request, swimmers);
    // An entry whose swimmer number cannot be read belongs to no swimmer: logged on its own.
    for (const QString& reason : entryIndex.unlinkedRejections())
        view.reject(1, 0, 0, reason);
    for (int i = 0; i < count; ++i) {
        FixedRecord record = swimmers[static_cast<size_t>(i)];
        const int oldNumber = FNC_TrimLng(record.field(swcomp::kNumber));
        const std::int64_t newNumber = newNumberOf(request, record, static_cast<size_t>(i));
        std::vector<FixedRecord> entries = entryIndex.FNC_KdwEntryCollect(oldNumber);
        // Asked before any check or write, so a record at which the operator stops is not
        // imported, while those before it stay.
        if (view.progress(i + 1, count, oldNumber, static_cast<int>(newNumber), record, entries))
            return false;
        // Tested on the 64-bit value before the checks and the row take it as an int. With
        // renumbering, the numbers after this one would only be higher. 29999 still passes, 30000
        // ends the run.
        if (newNumber > kMaxSwimmerNumber) {
            const QString reason = FNC_MsgFormat(QStringLiteral("登録Ｎｏが最大値を超えました。（登録Ｎｏ＝%）"),
                                                 {signedText(newNumber)});
            view.reject(2, oldNumber, static_cast<int>(newNumber), reason);
            view.stopped(reason + QStringLiteral("\r\n取り込み処理を終了します。"));
            return false;
        }
        if (const auto reason = swimmerRejection(static_cast<int>(newNumber), record,
                                                   recordNamesOf(judged, request.encoding, static_cast<size_t>(i), leftOut))) {
            view.reject(2, oldNumber, static_cast<int>(newNumber), *reason);
            // The reason text itself is the signal that separates a stop from a skip, so
            // swimmerRejection has to return exactly the text of invalidNumberReason for a number
            // below 1.
            if (*reason == invalidNumberReason()) {
                view.stopped(*reason + QStringLiteral("\r\n取り込み処理を終了します。"));
                return false;
            }
            continue;
        }
        // Must come before replaceSwimmer, which would put this swimmer under a number that
        // another one's results refer to.
        if (held.holds(static_cast<int>(newNumber))) {
            view.reject(2, oldNumber, static_cast<int>(newNumber), heldNumberReason());
            ++heldByResults;
            continue;
        }
        // A failing entry costs only itself: the swimmer is still written with the entries that
        // remain.
        for (const QString& reason : dropFailingEntries(entries))
            view.reject(1, oldNumber, static_cast<int>(newNumber), reason);
        // Built before the entry rows, because each of them takes its 性別 from the swimmer's row.
        const auto swimmerRowValue = swimmerRow(record, static_cast<int>(newNumber), year);
        std::vector<swimmers::TEntryRecord> entryRows;
        entryRows.reserve(entries.size());
        for (const auto& e : entries)
            entryRows.push_back(entryRow(e, static_cast<int>(newNumber), swimmerRowValue.性別));
        view.status(1);
        replaceSwimmer(ws, db, swimmerRowValue, entryRows, view);
    }
    return true;
}

} // namespace

FileJudgement judgeSwimmerFile(const KdwImportRequest& request)
{
    const RecordFile swimmers = readRecordFile(request.swcompPath, swcomp::kRecordLength);
    // Uses the import's own checks, so that both agree on which records are left out. The read
    // error is not looked at here.
    return judgeRecordFile(swimmers.records, swimmerFields(), swimmersLeftOut(request, swimmers.records));
}

KdwImportEnd SUB_KdwDataImport(dao::Workspace& ws, dao::Database& db, const KdwImportRequest& request,
                               KdwImportView& view)
{
    // Declared ahead of the transaction, so it is destroyed after it.
    TableLocks locks(db);
    for (const QString& table : {QStringLiteral("選手マスター"), QStringLiteral("エントリー")}) {
        if (!locks.hold(table, [&](const QString& message, const QString& status, bool changed) {
                return view.lockWait(message, status, changed);
            }))
            return KdwImportEnd::GaveUpWaiting;
    }
    view.tablesLocked();

    const RecordFile swimmers = readRecordFile(request.swcompPath, swcomp::kRecordLength);
    // The entry file is read only when the swimmer file could be, so at most one of the two errors
    // is set.
    const RecordFile entries = swimmers.error.isEmpty() ? readRecordFile(request.swentPath, swent::kRecordLength)
                                                        : RecordFile{};
    if (!swimmers.error.isEmpty() || !entries.error.isEmpty()) {
        view.failed(swimmers.error.isEmpty() ? entries.error : swimmers.error);
        return KdwImportEnd::Failed;
    }
    // Settled before the transaction opens, so a refused file leaves the tables untouched.
    const sjis::EncodingJudge judged = judgeRecords(swimmers.records, swimmerFields());
    if (const auto refusal =
            recordFileRefusal(judged, swimmers.records, swimmerFields(), request.encoding, request.swcompPath)) {
        view.failed(*refusal);
        return KdwImportEnd::Failed;
    }
    // The index keeps pointers to records, so the entry records must stay in place and unchanged
    // until the loop has ended.
    const EntryIndex entryIndex(entries.records);
    AfterRunNotices notices(view);
    try {
        dao::Transaction run(ws);
        int heldByResults = 0;
        const bool whole = importSwimmers(ws, db, request, swimmers.records, judged, entryIndex, notices,
                                          heldByResults);
        run.commit();
        // Only after the commit, since a box stays open until the operator answers it.
        notices.tell();
        view.finished(whole, heldByResults);
        return whole ? KdwImportEnd::Completed : KdwImportEnd::Stopped;
    } catch (const dao::DaoError& error) {
        // Unwinding has already destroyed the transaction here, so the held boxes can be shown,
        // ahead of the failure message. With error number 3260 that message ends in "(Err= 3260)",
        // the blank coming from signedText.
        notices.tell();
        view.failed(FNC_MsgFormat(QStringLiteral("取り込みを取り消しました。$%(Err=%)"),
                                  {dao::messageText(error), signedText(error.number())}));
        return KdwImportEnd::Failed;
    }
}

} // namespace exchange
