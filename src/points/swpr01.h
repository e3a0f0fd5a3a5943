#pragma once
// SWPR01: the overall point ranking screen. F5 builds the overall, men's and women's lists of
// the totalling mode for the chosen class (or summed over the ticked classes); tie
// corrections typed into a list are stored with its totals by F1, which rebuilds the lists;
// F4 prints the list in front; F8 shows the class tick list; F10 or Esc ends.

#include "points/overall_ranking.h"
#include "points/point_result_screen.h"

#include <array>
#include <optional>
#include <vector>

class QGroupBox;

namespace ui {
class SpreadGrid;
}

namespace points {

class TargetNames;

class SWPR01 : public PointResultScreen {
    Q_OBJECT
public:
    explicit SWPR01(QWidget* parent = nullptr);

    void Command1_Click() override; // 並べ替え (F1)
    void Command2_Click();          // ｸﾗｽ複数選択(F8)
    void Command4_Click() override; // 印刷 (F4)
    void Command5_Click() override; // 結果作成 (F5)

    // The classes ticked in the tick list, in row order.
    std::vector<int> tickedClasses() const;

    QPushButton* Command2;
    QGroupBox* Frame1;
    ui::SpreadGrid* vaClass;
    std::array<ui::SpreadGrid*, 3> vaSpread{}; // vaSpread1..vaSpread3

protected:
    void bindMoreKeys(ui::KeyCommands& keys) override;

private:
    struct List {
        std::optional<RankingSource> source; // the rows of the last build
        std::vector<CorrectionEntry> journal;
    };
    void buildLists(const std::vector<int>& summedClasses);
    void buildList(size_t grid, const RankingSource& source, SkipRule skip, const TargetNames& names);
    void storeJournals();

    std::array<List, 3> lists_;
};

} // namespace points
