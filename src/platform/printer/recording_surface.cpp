/*
 * Turns the begin, page-break, draw and end calls into DrawOp entries appended to one flat list,
 * in call order. Pages are not stored; page() and pageCount() find them by counting BeginDoc and
 * NewPage entries. replay() walks such a list and makes the matching calls on another surface.
 */
#include "platform/printer/recording_surface.h"

namespace printer {

RecordingSurface::RecordingSurface(double dotsPerInch) : dpi_(dotsPerInch) {}

// Page numbers run on across documents: after a two-page document, the first page of the next one
// is 3. A number beyond the last page gives an empty list, and 0 gives whatever was drawn before
// the first beginDoc().
std::vector<DrawOp> RecordingSurface::page(int number) const
{
    std::vector<DrawOp> result;
    int current = 0;
    for (const DrawOp& op : ops_) {
        if (op.kind == DrawOp::Kind::BeginDoc || op.kind == DrawOp::Kind::NewPage)
            ++current;
        else if (current == number && op.kind != DrawOp::Kind::EndDoc && op.kind != DrawOp::Kind::AbortDoc)
            result.push_back(op);
    }
    return result;
}

// Pages of an aborted document count too, since abortDoc() only appends an entry.
int RecordingSurface::pageCount() const
{
    int pages = 0;
    for (const DrawOp& op : ops_)
        if (op.kind == DrawOp::Kind::BeginDoc || op.kind == DrawOp::Kind::NewPage)
            ++pages;
    return pages;
}

void RecordingSurface::beginDoc() { ops_.push_back({DrawOp::Kind::BeginDoc, {}, {}, {}, {}, {}, 0}); }
void RecordingSurface::newPage() { ops_.push_back({DrawOp::Kind::NewPage, {}, {}, {}, {}, {}, 0}); }
void RecordingSurface::endDoc() { ops_.push_back({DrawOp::Kind::EndDoc, {}, {}, {}, {}, {}, 0}); }
void RecordingSurface::abortDoc() { ops_.push_back({DrawOp::Kind::AbortDoc, {}, {}, {}, {}, {}, 0}); }

void RecordingSurface::drawText(QPointF at, const QString& text, const Font& font, const QColor& color)
{
    ops_.push_back({DrawOp::Kind::Text, at, at, text, font, color, 0});
}

void RecordingSurface::drawLine(QPointF from, QPointF to, int widthDots, const QColor& color)
{
    ops_.push_back({DrawOp::Kind::Line, from, to, {}, {}, color, widthDots});
}

// The rectangle is kept as two corners, from which replay() rebuilds it; filled survives only in
// the kind.
void RecordingSurface::drawBox(const QRectF& box, int widthDots, const QColor& color, bool filled)
{
    ops_.push_back({filled ? DrawOp::Kind::FilledBox : DrawOp::Kind::Box, box.topLeft(),
                    box.bottomRight(), {}, {}, color, widthDots});
}

// setPaper() leaves no entry, so the target's paper must be set separately. The target must not be
// the surface that owns ops, because appending to the list would invalidate this loop.
void replay(const std::vector<DrawOp>& ops, Surface& target)
{
    for (const DrawOp& op : ops) {
        switch (op.kind) {
        case DrawOp::Kind::BeginDoc: target.beginDoc(); break;
        case DrawOp::Kind::NewPage: target.newPage(); break;
        case DrawOp::Kind::EndDoc: target.endDoc(); break;
        case DrawOp::Kind::AbortDoc: target.abortDoc(); break;
        case DrawOp::Kind::Text: target.drawText(op.from, op.text, op.font, op.color); break;
        case DrawOp::Kind::Line: target.drawLine(op.from, op.to, op.widthDots, op.color); break;
        case DrawOp::Kind::Box:
        case DrawOp::Kind::FilledBox:
            target.drawBox(QRectF(op.from, op.to), op.widthDots, op.color,
                           op.kind == DrawOp::Kind::FilledBox);
            break;
        }
    }
}

} // namespace printer
