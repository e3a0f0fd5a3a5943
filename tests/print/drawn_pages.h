#pragma once
// A fixture for the lists drawn page by page: a meet opened with the test's rows, the
// program's printer recording instead of printing, message boxes answered by script, and
// the recorded texts read back in whole millimetres.

#include "printing_meet.h"

#include "platform/printer/recording_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

namespace print::test {

struct DrawnText {
    int x, y; // millimetres
    QString text;
    bool operator==(const DrawnText&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DrawnText& t)
{
    return out << "(" << t.x << ", " << t.y << ") " << t.text.toStdString();
}

class DrawnPages : public testing::Test {
protected:
    void SetUp() override { printer::setSystemPrinterSurface(recording_); }
    void TearDown() override { ui::forms::unloadAll(); }

    void open(const QString& sql)
    {
        meet_.reset(); // one open meet at a time
        meet_ = std::make_unique<PrintingMeet>(sql);
        printer::setSystemPrinterSurface(recording_);
        recording_->clear();
    }
    std::vector<DrawnText> texts(int page) const
    {
        constexpr double kTwipsPerMillimetre = 56.6929;
        std::vector<DrawnText> out;
        for (const auto& op : recording_->page(page))
            if (op.kind == printer::DrawOp::Kind::Text)
                out.push_back({static_cast<int>(std::lround(op.from.x() / kTwipsPerMillimetre)),
                               static_cast<int>(std::lround(op.from.y() / kTwipsPerMillimetre)), op.text});
        return out;
    }
    bool drew(int page, const DrawnText& text) const
    {
        const auto all = texts(page);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Any text at all drawn at the place.
    bool textAt(int page, int x, int y) const
    {
        const auto all = texts(page);
        return std::any_of(all.begin(), all.end(), [&](const DrawnText& t) { return t.x == x && t.y == y; });
    }
    bool has(printer::DrawOp::Kind kind) const
    {
        const auto& ops = recording_->ops();
        return std::any_of(ops.begin(), ops.end(), [kind](const printer::DrawOp& op) { return op.kind == kind; });
    }

    std::unique_ptr<PrintingMeet> meet_;
    std::shared_ptr<printer::RecordingSurface> recording_ = std::make_shared<printer::RecordingSurface>();
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace print::test
