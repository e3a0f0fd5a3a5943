#pragma once
// What a copy reads and stages, apart from how: the open meet's data in the shapes the file
// codecs take, and the transfer numbers it hands out, staged under their keys and read back for
// the result records. The program reads and stages through the layer (`LayerCopyData`); the
// set's layout depends on nothing else, so the same data read another way lays out the same set.

#include "transfer/meet_source.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace dao {
class Database;
}

namespace transfer {

struct StagedText {
    QString key;
    QByteArray text;
};

class CopyData {
public:
    virtual ~CopyData() = default;
    virtual MeetSource meetSource() = 0;
    virtual std::map<int, EventSeats> resultRows() = 0;
    // Empties the staging before a copy.
    virtual void clearStaged() = 0;
    // Stages the rows, all of them or none.
    virtual void stage(const std::vector<StagedText>& rows) = 0;
    // The staged rows whose key starts with prefix.
    virtual std::vector<StagedText> staged(const QString& prefix) = 0;
};

// The meet read through the layer; the staging in システム間出 of the work database.
class LayerCopyData final : public CopyData {
public:
    LayerCopyData(dao::Database& meet, dao::Database& temp) : meet_(meet), temp_(temp) {}
    MeetSource meetSource() override;
    std::map<int, EventSeats> resultRows() override;
    void clearStaged() override;
    void stage(const std::vector<StagedText>& rows) override;
    std::vector<StagedText> staged(const QString& prefix) override;

private:
    dao::Database& meet_;
    dao::Database& temp_;
};

} // namespace transfer
