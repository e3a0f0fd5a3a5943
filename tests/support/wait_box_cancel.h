#pragma once
// The operator's click on Cancel in the wait box, sent to the box's window where the window
// system's click arrives: a click sent to the button itself would pass by the modal blocking.
#include "common/abort_box.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

inline void clickWaitBoxCancel()
{
    AbortBox* box = loadedAbortBox();
    ASSERT_NE(box, nullptr) << "no wait box to cancel";
    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, box->Command1->mapTo(box, box->Command1->rect().center()));
}

} // namespace testsupport
