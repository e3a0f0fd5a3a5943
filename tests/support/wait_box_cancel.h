#pragma once
// The operator's click on Cancel in the wait box, sent to the box's window where the window
// system's click arrives: a click sent to the button itself would pass by the modal blocking.
// And a count of the wait boxes that come on view.
#include "common/abort_box.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace testsupport {

inline void clickWaitBoxCancel()
{
    AbortBox* box = loadedAbortBox();
    ASSERT_NE(box, nullptr) << "no wait box to cancel";
    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, box->Command1->mapTo(box, box->Command1->rect().center()));
}

// Counts the wait boxes that come on view while it lives. With `cancelBeyondFirst` every box
// after the first is cancelled at once, so that a box too many ends and the test goes on.
class WaitBoxesOpened {
public:
    explicit WaitBoxesOpened(bool cancelBeyondFirst)
    {
        QObject::connect(&watch_, &QTimer::timeout, [this, cancelBeyondFirst] {
            AbortBox* box = loadedAbortBox();
            const bool up = box != nullptr && box->isVisible();
            if (up && !up_)
                ++count_;
            up_ = up;
            if (up && cancelBeyondFirst && count_ > 1)
                clickWaitBoxCancel();
        });
        watch_.start(50);
    }
    int count() const { return count_; }

private:
    QTimer watch_;
    int count_ = 0;
    bool up_ = false;
};

} // namespace testsupport
