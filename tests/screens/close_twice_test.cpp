// Two close requests from the window manager back to back (a double click on the close box,
// Alt+F4 twice), on every window of both programs: the window's way out runs once, never two
// questions stand at once, and nothing crashes or ends the program.
#include "platform/ui/message_box.h"
#include "window_manager.h"
#include "window_walk.h"
#include "zu_screen.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

// Test names print the window's name.
void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

using screentest::zuWindowNames;

// Answers each question as its default button does, after letting the program run as the
// question's own loop would while the operator reads it; counts how many stood at once.
class QuestionsWatched {
public:
    explicit QuestionsWatched(ui::ScriptedMessageBoxes& boxes)
    {
        boxes.onShown([this](const ui::MsgRequest&) {
            most_ = std::max(most_, ++up_);
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
            --up_;
        });
    }
    int mostAtOnce() const { return most_; }

private:
    int up_ = 0;
    int most_ = 0;
};

// The questions shown, in order.
QStringList texts(const ui::ScriptedMessageBoxes& boxes)
{
    QStringList shown;
    for (const ui::MsgRequest& box : boxes.shown())
        shown << box.text;
    return shown;
}

// The faults of two close requests to the window, after what was typed into its focused box.
QStringList doubleCloseFaults(QWidget& window, const QString& typed)
{
    ui::ScriptedMessageBoxes boxes;
    const QuestionsWatched questions(boxes);
    if (!typed.isEmpty() && QApplication::focusWidget() != nullptr)
        QTest::keyClicks(QApplication::focusWidget(), typed);
    const QString title = window.windowTitle();
    const QPointer<QWidget> guarded(&window);
    testsupport::requestClose(window);
    if (!guarded.isNull())
        testsupport::requestClose(window);
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    QStringList faults;
    if (questions.mostAtOnce() > 1)
        faults << title + QStringLiteral(": two questions stood at once: ") + texts(boxes).join(QStringLiteral(" / "));
    const QStringList shown = texts(boxes);
    for (const QString& text : shown)
        if (shown.count(text) > 1 && !faults.contains(title + QStringLiteral(": asked twice: ") + text))
            faults << title + QStringLiteral(": asked twice: ") + text;
    return faults;
}

class CloseTwice : public screentest::ZuScreen {};

TEST_P(CloseTwice, RunsTheWayOutOnce)
{
    lookAtTheNamedWindow([](QWidget& window) { return doubleCloseFaults(window, QString()); });
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseTwice, ::testing::ValuesIn(zuWindowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// The registers whose way out asks to store what was typed, with a change in the box the
// focus starts in.
class CloseTwiceAfterAChange : public screentest::ZuScreen {};

TEST_P(CloseTwiceAfterAChange, AsksOnce)
{
    lookAtTheNamedWindow([](QWidget& window) { return doubleCloseFaults(window, QStringLiteral("1")); });
}

INSTANTIATE_TEST_SUITE_P(Registers, CloseTwiceAfterAChange,
                         ::testing::Values(QStringLiteral("Form4"), QStringLiteral("Form6"), QStringLiteral("Form27"),
                                           QStringLiteral("Form28")),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

class CertificateCloseTwice : public screentest::CertificateScreen {};

TEST_P(CertificateCloseTwice, RunsTheWayOutOnce)
{
    ui::ScriptedMessageBoxes boxes;
    screentest::takeBackQuitRequest();
    QWidget* window = screentest::reachCertificateWindow(GetParam());
    ASSERT_NE(window, nullptr) << "not reached";
    const QStringList faults = doubleCloseFaults(*window, QString());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(CertificateProgram, CertificateCloseTwice, ::testing::ValuesIn(screentest::certificateWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
