#pragma once
// The starting rows of a meet's settings tables, written when a meet's data are
// initialised: the meet settings, the ten lane boxes, the record names and the point
// options. Fields stand in the order they are written.

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace initial {

using Row = std::vector<std::pair<QString, QVariant>>;

// The one `大会設定` row. A blank meet name becomes "(新規大会No." + meetNo + ")".
std::vector<Row> meetSettingsRows(bool classes, const QString& meetName, const QString& meetNo);

// The ten `レーンボックス` rows: course i gets box i (box 10 stored as 0), usable by seeding.
std::vector<Row> laneBoxRows();

// The `新記録名称` rows: ten general names, then with classes one meet record per class 1-99.
std::vector<Row> recordNameRows(bool classes);
// True for a row of the general record-name list (記録区分番号 0).
bool isGeneralRecordName(const Row& row);

// The one `SWPSYS` row: FLDA 0, every option 1.
std::vector<Row> pointOptionRows();

} // namespace initial
