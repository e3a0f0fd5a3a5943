#pragma once
// The partner import: swimmers of Swcomp.txt with their entries of Swent.txt into
// 選手マスター and エントリー, as one transaction. What the operator sees goes through a
// view, so the run is the same with the progress window or with a test's recorder.

#include "exchange/encoding_choice.h"
#include "exchange/kdw_records.h"

#include <QString>

#include <optional>
#include <vector>

namespace dao {
class Database;
class DaoError;
class Workspace;
} // namespace dao

namespace exchange {

class KdwImportView {
public:
    virtual ~KdwImportView() = default;
    // A table is held elsewhere: show the wait text (and the status when it changed);
    // true when the operator gave up.
    virtual bool lockWait(const QString& message, const QString& status, bool statusChanged) = 0;
    // The tables are held: the wait box goes and the progress window comes.
    virtual void tablesLocked() = 0;
    // The record in hand; true when the operator asked to stop.
    virtual bool progress(int position, int count, int oldNumber, int newNumber, const FixedRecord& swimmer,
                          const std::vector<FixedRecord>& entries) = 0;
    virtual void status(int state) = 0;
    virtual void reject(int state, int oldNumber, int newNumber, const QString& reason) = 0;
    // A stop the run announces (beep, exclamation icon); what was imported stays.
    virtual void stopped(const QString& message) = 0;
    // The run failed and was undone.
    virtual void failed(const QString& message) = 0;
    // A database error on one swimmer; nothing of that swimmer was written.
    virtual void swimmerError(const dao::DaoError& error) = 0;
    // The run is committed, whole or stopped; heldByResults swimmers were left out because
    // the number they were to take holds another swimmer's results.
    virtual void finished(bool whole, int heldByResults)
    {
        (void)whole;
        (void)heldByResults;
    }
};

struct KdwImportRequest {
    QString swcompPath;
    QString swentPath;
    bool renumber = false;
    int startNumber = 1;
    int currentYear = 0; // 0: this year
    // The operator's choice for a swimmer file, or records of it, that read both as CP932
    // and as UTF-8.
    EncodingChoice encoding = {};
};

// The encoding of the request's swimmer file Swcomp.txt, weighed over the names of all its
// records, with the records of a CP932 file that read both ways on their own but for those the
// import's checks leave out either way; CP932 when the file cannot be read (the import
// reports that).
FileJudgement judgeSwimmerFile(const KdwImportRequest& request);

enum class KdwImportEnd {
    GaveUpWaiting, // nothing read or written
    Completed,
    Stopped,       // by the operator or by a number out of range; the swimmers before stay
    Failed,        // nothing imported
};

// Numbers a swimmer may have.
constexpr int kMaxSwimmerNumber = 29999;

KdwImportEnd SUB_KdwDataImport(dao::Workspace& ws, dao::Database& db, const KdwImportRequest& request,
                               KdwImportView& view);

} // namespace exchange
