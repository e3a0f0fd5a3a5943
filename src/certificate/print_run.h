#pragma once
// The collection of a print run: the decided layout's settings, then for each chosen event
// its results ranked by time, limited by the round's rank limit and the screen's filters,
// made into certificates.

#include "certificate/certificate_page.h"
#include "certificate/event_grid.h"

#include <array>
#include <functional>
#include <optional>

namespace dao {
class Database;
} // namespace dao

namespace crs {

// What the run takes from the decided layout's settings row.
struct LayoutSettings {
    short layoutNo = 0;
    short paperSize = 0;
    std::array<int, 4> limits{}; // FLDB..FLDE: 予選, タイム決勝, 決勝, Ｂ決勝
    CertificateTexts texts;
};

// The decided layout (全体フォント.決定) and its settings row; nullopt when it has none.
std::optional<LayoutSettings> decidedLayoutSettings(dao::Database& printDb);

// The rank limit of an event's round under these settings (0 for any other round).
int rankLimit(const LayoutSettings& settings, const QString& round);

struct CollectOptions {
    int exact = 0;                 // 順位指定
    int excludeUpTo = 0;           // 除外順位
    int meetAffiliation = 0;       // 選手使用所属
    std::optional<size_t> capacity; // the preview holds at most this many
};

struct Collection {
    std::vector<Certificate> certs;
    bool overCapacity = false; // one more qualified than the preview holds
    bool stopped = false;      // the stop request was seen
};

// Collects the certificates of the events in order. After each kept certificate
// `stopRequested` is asked (pending window events run there); true ends the collection.
Collection collectCertificates(dao::Database& meetDb, const LayoutSettings& settings,
                               const std::vector<EventRow>& events, const CollectOptions& options,
                               const std::function<bool()>& stopRequested);

} // namespace crs
