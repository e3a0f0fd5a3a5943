#pragma once
// The fixture of the tests that reach each window of the main program as the operator does,
// one test per window (the test's parameter names it), on the synthetic meet with relays.

#include "meet_fixture.h"
#include "window_walk.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace screentest {

// The windows of the main program, the test binary's application made first.
std::vector<WindowWay> zuWindows();

// Their names, the tests' parameters.
QStringList zuWindowNames();
// The class of the window the named way shows.
QString shownClassOf(const QString& name);

// A way out that ends the program asks the application to quit, which would end every later
// modal window's loop before it showed; a run of the application's own loop takes that back.
void takeBackQuitRequest();

// Ends a test's windows, so that none stands in the next test's way: every window closed
// (hidden where it refuses), its questions answered by their defaults, and a quit taken back.
void closeEveryWindow();

class ZuScreen : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reaches the window of the test's name as the operator does and looks at each window
    // that opens on the way; what the looks return are the test's faults.
    void lookAtTheWindow(const std::function<QStringList(QWidget&)>& look);
    // The same, looking at the window of the test's name alone, not at those opened on the way.
    void lookAtTheNamedWindow(const std::function<QStringList(QWidget&)>& look);
    // The same, the window reached by the given way rather than the walk's.
    void lookAtTheWindow(const WindowWay& way, const std::function<QStringList(QWidget&)>& look);

    testsupport::MeetDatabase meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
};

// The certificate program's windows, one test per window, each in a run of its own.
class CertificateScreen : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace screentest
