#include "platform/report/page_layout.h"

namespace report {

QString cellText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

namespace {

constexpr double kTolerance = 1e-6; // millimetres: bands that fill a page exactly still fit

// What has to stand on the same page as a band, below it: its height and the detail rows in it.
struct Keep {
    double height = 0;
    int rows = 0;
};

class Paginator {
public:
    Paginator(const ReportTemplate& t, size_t groupLevels) : openGroups_(groupLevels)
    {
        pageHeader_ = t.band(Band::Kind::PageHeader);
        pageFooter_ = t.band(Band::Kind::PageFooter);
        detail_ = t.band(Band::Kind::Detail);
        const QSizeF paper = t.paperSizeMm();
        bodyTop_ = t.marginTop + (pageHeader_ ? pageHeader_->height : 0);
        footerTop_ = paper.height() - t.marginBottom - (pageFooter_ ? pageFooter_->height : 0);
        openPage();
    }

    // Places a band for a row; what `keep` names must fit below it on the same page, or the
    // band goes to a new page (unless nothing but repeated headings stands on this one).
    void place(const Band* band, int row, Keep keep = {})
    {
        if (!band)
            return;
        const int rows = keep.rows + (band == detail_ ? 1 : 0);
        if (!fitsHere(band->height + keep.height, rows) && contentOnPage_)
            openPage();
        Page& page = pages_.back();
        page.bands.push_back(Placement{band, y_, row});
        y_ += band->height;
        contentOnPage_ = true;
        if (band == detail_)
            ++detailsOnPage_;
        if (page.firstRow < 0)
            page.firstRow = row;
        page.lastRow = row;
    }

    void placeDetail(int row) { place(detail_, row); }

    void newPageUnlessEmpty()
    {
        if (contentOnPage_)
            openPage();
    }

    // A group header placed for `row` at `level`: from now on its group is open, and a header
    // that repeats is printed again at the top of every page the group continues on.
    void openGroup(size_t level, const Band* header, int row) { openGroups_[level] = Placement{header, 0, row}; }

    void closeGroupsFrom(size_t level)
    {
        for (size_t l = level; l < openGroups_.size(); ++l)
            openGroups_[l] = Placement{};
    }

    // Whether a block would fit on a page of its own, below the repeated headings of the groups
    // open now and `above` millimetres of bands placed with it.
    bool fitsOnFreshPage(double height, int rows, double above) const
    {
        return bodyTop_ + repeatedHeight() + above + height <= footerTop_ + kTolerance && withinRowLimit(rows, 0);
    }

    double detailHeight() const { return detail_->height; }

    std::vector<Page> finish()
    {
        for (Page& page : pages_) {
            if (pageHeader_)
                page.bands.insert(page.bands.begin(), Placement{pageHeader_, bodyTop_ - pageHeader_->height,
                                                                page.firstRow});
            if (pageFooter_)
                page.bands.push_back(Placement{pageFooter_, footerTop_, page.lastRow});
        }
        return std::move(pages_);
    }

private:
    bool fitsHere(double height, int rows) const
    {
        return y_ + height <= footerTop_ + kTolerance && withinRowLimit(rows, detailsOnPage_);
    }

    bool withinRowLimit(int rows, int alreadyOnPage) const
    {
        return detail_->rowsPerPage <= 0 || rows == 0 || alreadyOnPage + rows <= detail_->rowsPerPage;
    }

    double repeatedHeight() const
    {
        double height = 0;
        for (const Placement& open : openGroups_)
            height += open.band && open.band->repeat ? open.band->height : 0;
        return height;
    }

    // A new page starts with the headings of the groups that continue on it, where they repeat.
    // They show their group's first row and leave the page's own first and last row alone.
    void openPage()
    {
        pages_.emplace_back();
        y_ = bodyTop_;
        detailsOnPage_ = 0;
        contentOnPage_ = false;
        for (const Placement& open : openGroups_) {
            if (open.band && open.band->repeat) {
                pages_.back().bands.push_back(Placement{open.band, y_, open.row});
                y_ += open.band->height;
            }
        }
    }

    const Band* pageHeader_ = nullptr;
    const Band* pageFooter_ = nullptr;
    const Band* detail_ = nullptr;
    double bodyTop_ = 0, footerTop_ = 0, y_ = 0;
    int detailsOnPage_ = 0;
    bool contentOnPage_ = false;
    std::vector<Placement> openGroups_; // by level; band null where no group is open
    std::vector<Page> pages_;
};

// The first group level whose value changes between rows a and b (groups.size() when none).
size_t firstChangedLevel(const std::vector<Group>& groups, const RowTable& rows, int a, int b)
{
    if (a < 0 || b >= static_cast<int>(rows.rows.size()))
        return 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        const int c = groups[g].columnIndex;
        if (cellText(rows.rows[a][c]) != cellText(rows.rows[b][c]))
            return g;
    }
    return groups.size();
}

double heightOf(const Band* band)
{
    return band ? band->height : 0;
}

class GroupMeasure {
public:
    GroupMeasure(const std::vector<Group>& groups, const RowTable& rows, double detailHeight)
        : groups_(groups), rows_(rows), detailHeight_(detailHeight)
    {
    }

    // Everything the group at `level` starting at row `first` prints below its header: the
    // inner groups' headers and footers, its rows and its own footer.
    Keep belowHeader(size_t level, int first) const
    {
        Keep block;
        for (int row = first;; ++row) {
            const size_t opened = row == first ? level + 1 : firstChangedLevel(groups_, rows_, row - 1, row);
            for (size_t l = opened; l < groups_.size(); ++l)
                block.height += heightOf(groups_[l].header);
            block.height += detailHeight_;
            ++block.rows;
            const size_t closed = firstChangedLevel(groups_, rows_, row, row + 1);
            for (size_t l = std::max(closed, level); l < groups_.size(); ++l)
                block.height += heightOf(groups_[l].footer);
            if (closed <= level)
                return block;
        }
    }

private:
    const std::vector<Group>& groups_;
    const RowTable& rows_;
    double detailHeight_;
};

// What each header opened at row r (levels `opened` and below) keeps on its page: a group
// that keeps together and fits on a page its whole block; any other the headers below it and
// the first detail row.
std::vector<Keep> keptBelowHeaders(const Paginator& pages, const GroupMeasure& measure,
                                   const std::vector<Group>& groups, size_t opened, int r)
{
    std::vector<Keep> below(groups.size());
    Keep start{pages.detailHeight(), 1}; // what must follow the header of the level being looked at
    for (size_t g = groups.size(); g-- > opened;) {
        const Band* header = groups[g].header;
        Keep kept = start;
        if (header && header->keepTogether) {
            double above = 0;
            for (size_t outer = opened; outer < g; ++outer)
                above += heightOf(groups[outer].header);
            const Keep block = measure.belowHeader(g, r);
            if (pages.fitsOnFreshPage(header->height + block.height, block.rows, above))
                kept = block;
        }
        below[g] = kept;
        start = Keep{heightOf(header) + kept.height, kept.rows};
    }
    return below;
}

} // namespace

std::vector<Page> layoutPages(const ReportTemplate& t, const std::vector<Group>& groups, const RowTable& rows)
{
    Paginator pages(t, groups.size());
    const GroupMeasure measure(groups, rows, pages.detailHeight());
    const int count = static_cast<int>(rows.rows.size());
    for (int r = 0; r < count; ++r) {
        const size_t opened = firstChangedLevel(groups, rows, r - 1, r);
        pages.closeGroupsFrom(opened);
        for (size_t g = opened; g < groups.size(); ++g) {
            if (groups[g].header && groups[g].header->newPage) {
                pages.newPageUnlessEmpty();
                break;
            }
        }
        const std::vector<Keep> below = keptBelowHeaders(pages, measure, groups, opened, r);
        for (size_t g = opened; g < groups.size(); ++g) {
            pages.place(groups[g].header, r, below[g]);
            pages.openGroup(g, groups[g].header, r);
        }
        pages.placeDetail(r);
        const size_t closed = firstChangedLevel(groups, rows, r, r + 1);
        for (size_t g = groups.size(); g-- > closed;) {
            pages.place(groups[g].footer, r);
            pages.closeGroupsFrom(g);
        }
    }
    return pages.finish();
}

} // namespace report
