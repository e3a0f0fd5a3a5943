#pragma once
// The hourglass over the windows a routine holds apart: they take no key or click while it
// works, and the pointer says so over every control of theirs, whatever pointer a control shows
// of its own (a text box's I-beam). The routine's own windows keep their pointers: their stop
// button still takes a click.

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace ui {

class HeldHourglass {
public:
    // The hourglass over each window and every control in it.
    void cover(const std::vector<QWidget*>& windows);
    // Gives every control covered the pointer it had, its own or its window's.
    void uncover();

private:
    struct Kept {
        QPointer<QWidget> widget;
        std::optional<QCursor> own; // none: it showed its parent's
    };
    std::vector<Kept> kept_;
};

} // namespace ui
