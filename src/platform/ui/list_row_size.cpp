#include "platform/ui/list_row_size.h"

#include <QFontMetricsF>
#include <QListView>
#include <QRawFont>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

namespace ui {

namespace {

// The list's delegate: its own size for every row once the rows were found alike.
class AlikeRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setRowSize(const QSize& size) { rowSize_ = size; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return rowSize_.isValid() ? rowSize_ : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    QSize rowSize_;
};

// Advances of the basic-plane characters the list's font draws itself, each asked once. The
// font's own file is asked, not the font with its fallbacks: a character its file lacks is
// drawn from another face, whose line may be higher.
class Advances {
public:
    explicit Advances(const QFont& font) : metrics_(font), face_(QRawFont::fromFont(font)), known_(0x10000, kUnknown) {}

    // None for a character another font would have to draw, a surrogate, or a control or
    // line-separating character (a tab or a line break lays a row out otherwise).
    std::optional<double> of(QChar c)
    {
        double& advance = known_[c.unicode()];
        if (advance == kUnknown) {
            const bool laidOutApart = c.isSurrogate() || c.unicode() < 0x20 || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator;
            advance = laidOutApart || !face_.supportsCharacter(c) ? kForeign : metrics_.horizontalAdvance(c);
        }
        if (advance == kForeign)
            return std::nullopt;
        return advance;
    }

private:
    static constexpr double kUnknown = -1;
    static constexpr double kForeign = -2;
    QFontMetricsF metrics_;
    QRawFont face_;
    std::vector<double> known_;
};

// The row whose text reaches furthest (trailing blanks are not measured); none when a row
// holds a character of another font.
std::optional<int> widestRow(const QAbstractItemModel& model, const QModelIndex& root, int column, Advances& advances)
{
    int widest = 0;
    double widestWidth = -1;
    for (int row = 0; row < model.rowCount(root); ++row) {
        const QString text = model.index(row, column, root).data(Qt::DisplayRole).toString();
        double width = 0, reached = 0;
        for (const QChar c : text) {
            const auto advance = advances.of(c);
            if (!advance)
                return std::nullopt;
            width += *advance;
            if (c != QLatin1Char(' '))
                reached = width;
        }
        if (reached > widestWidth) {
            widest = row;
            widestWidth = reached;
        }
    }
    return widest;
}

} // namespace

void sizeRowsAlike(QListView& list)
{
    auto* delegate = dynamic_cast<AlikeRows*>(list.itemDelegate());
    if (delegate == nullptr) {
        delegate = new AlikeRows(&list);
        list.setItemDelegate(delegate);
    }
    delegate->setRowSize({}); // the rows measured as the list measures them
    const QAbstractItemModel* model = list.model();
    const QModelIndex root = list.rootIndex();
    const int column = list.modelColumn();
    if (model == nullptr || model->rowCount(root) == 0)
        return;
    Advances advances(list.font());
    const auto widest = widestRow(*model, root, column, advances);
    if (!widest)
        return;
    const QSize widestSize = list.sizeHintForIndex(model->index(*widest, column, root));
    const QSize lastSize = list.sizeHintForIndex(model->index(model->rowCount(root) - 1, column, root));
    if (widestSize.height() != lastSize.height())
        return;
    delegate->setRowSize(widestSize.expandedTo(lastSize));
    emit delegate->sizeHintChanged(model->index(0, column, root)); // lays the rows out again
}

} // namespace ui
