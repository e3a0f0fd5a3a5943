#include "platform/report/page_layout.h"

namespace report {

QString cellText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

namespace {

class Paginator {
public:
    explicit Paginator(const ReportTemplate& t)
    {
        pageHeader_ = t.band(Band::Kind::PageHeader);
        pageFooter_ = t.band(Band::Kind::PageFooter);
        detail_ = t.band(Band::Kind::Detail);
        const QSizeF paper = t.paperSizeMm();
        bodyTop_ = t.marginTop + (pageHeader_ ? pageHeader_->height : 0);
        footerTop_ = paper.height() - t.marginBottom - (pageFooter_ ? pageFooter_->height : 0);
        openPage();
    }

    // Places a band for a row; `keepWith` is the height that must fit below it on the same page.
    void place(const Band* band, int row, double keepWith = 0)
    {
        if (!band)
            return;
        if (y_ + band->height + keepWith > footerTop_ + 1e-6 && !pageEmpty())
            openPage();
        pages_.back().bands.push_back(Placement{band, y_, row});
        y_ += band->height;
        Page& page = pages_.back();
        if (page.firstRow < 0)
            page.firstRow = row;
        page.lastRow = row;
    }

    void placeDetail(int row)
    {
        if (detail_->rowsPerPage > 0 && detailsOnPage_ >= detail_->rowsPerPage)
            openPage();
        place(detail_, row);
        ++detailsOnPage_;
    }

    void newPageUnlessEmpty()
    {
        if (!pageEmpty())
            openPage();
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
    bool pageEmpty() const { return pages_.back().bands.empty(); }

    void openPage()
    {
        pages_.emplace_back();
        y_ = bodyTop_;
        detailsOnPage_ = 0;
    }

    const Band* pageHeader_ = nullptr;
    const Band* pageFooter_ = nullptr;
    const Band* detail_ = nullptr;
    double bodyTop_ = 0, footerTop_ = 0, y_ = 0;
    int detailsOnPage_ = 0;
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

} // namespace

std::vector<Page> layoutPages(const ReportTemplate& t, const std::vector<Group>& groups, const RowTable& rows)
{
    Paginator pages(t);
    const int count = static_cast<int>(rows.rows.size());
    for (int r = 0; r < count; ++r) {
        const size_t opened = firstChangedLevel(groups, rows, r - 1, r);
        for (size_t g = opened; g < groups.size(); ++g) {
            if (groups[g].header && groups[g].header->newPage) {
                pages.newPageUnlessEmpty();
                break;
            }
        }
        for (size_t g = opened; g < groups.size(); ++g) {
            const Band* header = groups[g].header;
            // Keep the header with the headers below it and the first detail row.
            double below = pages.detailHeight();
            for (size_t inner = g + 1; inner < groups.size(); ++inner)
                below += groups[inner].header ? groups[inner].header->height : 0;
            pages.place(header, r, below);
        }
        pages.placeDetail(r);
        const size_t closed = firstChangedLevel(groups, rows, r, r + 1);
        for (size_t g = groups.size(); g-- > closed;)
            pages.place(groups[g].footer, r);
    }
    return pages.finish();
}

} // namespace report
