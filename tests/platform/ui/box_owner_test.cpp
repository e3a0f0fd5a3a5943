// Every box and question the programs show stands over a window of the program, has no minimise
// or maximise, and comes straight back when a window manager minimises it all the same. Right
// after a box closes no window is active until the window manager hands the activation on: the
// next box must still find the window it stands over.
#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_box.h"

#include "gui_app.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Question {
    const char* what;
    std::function<void()> ask;
};

const Question kQuestions[] = {
    {"a Yes/No question",
     [] { ui::msgBox(u("削除します、よろしいですか？"), ui::MsgButtons::YesNo, ui::MsgIcon::Question, u("登録")); }},
    {"a notice", [] { ui::msgBox(u("データは削除されました。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, u("登録")); }},
    {"a text asked", [] { ui::askText(u("内容の保存"), u("名前をつけてください。")); }},
    {"a folder chosen", [] { ui::chooseExistingFolder(nullptr, u("フォルダ")); }},
};

// What a question stood over and how it took the window manager's minimise.
struct Seen {
    QPointer<QWidget> over;
    Qt::WindowFlags flags;
    bool backFromMinimise = false;
};

// The operator and the window manager for each question that comes up: it is minimised as the
// window manager's minimise does, looked at, and answered; then no window is active, as on a
// desktop right after a box has closed.
class Answering {
public:
    Answering()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(0);
    }
    const std::vector<Seen>& seen() const { return seen_; }

private:
    void look()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        Seen seen{dialog->parentWidget(), dialog->windowFlags()};
        dialog->windowHandle()->showMinimized();
        QCoreApplication::processEvents();
        seen.backFromMinimise = dialog->isVisible() && !dialog->isMinimized();
        seen_.push_back(seen);
        dialog->done(QDialog::Rejected);
        QApplication::setActiveWindow(nullptr);
    }

    QTimer timer_;
    std::vector<Seen> seen_;
};

void expectStandsOver(const std::vector<Seen>& seen, const QWidget& window, size_t questions)
{
    ASSERT_EQ(seen.size(), questions);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(seen[i].over.data(), &window) << "stands over the window of the program";
        EXPECT_TRUE(seen[i].flags.testFlag(Qt::CustomizeWindowHint)) << "the window manager is told its functions";
        EXPECT_FALSE(seen[i].flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(seen[i].flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(seen[i].backFromMinimise) << "minimised all the same, it comes straight back";
    }
}

// A screen whose F8 asks its question twice, as a delete asks and then tells.
class AskingScreen : public ui::Screen {
public:
    explicit AskingScreen(std::function<void()> ask) : ask_(std::move(ask)) { setFixedSizeTwips(3000, 1500); }

protected:
    void bindKeys(ui::KeyCommands& keys) override
    {
        keys.bind(Qt::Key_F8, [this] {
            ask_();
            ask_();
        });
    }

private:
    std::function<void()> ask_;
};

TEST(BoxOwner, AQuestionAfterAQuestionStandsOverTheScreenAtWork)
{
    guiApp();
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.what);
        AskingScreen screen(question.ask);
        screen.show();
        QApplication::setActiveWindow(&screen);
        const Answering answering;
        QTest::keyClick(&screen, Qt::Key_F8);
        expectStandsOver(answering.seen(), screen, 2);
    }
}

// Asked where no screen is at work (the program's own start, a plain window's menu) with no window
// active, the question stands over the window that was active last and is still on view.
TEST(BoxOwner, AQuestionAskedOutsideAnyScreenStandsOverTheWindowActiveLast)
{
    guiApp();
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.what);
        QWidget first;
        QWidget second;
        QWidget gone;
        for (QWidget* window : {&first, &second, &gone}) {
            window->show();
            window->activateWindow();
            QCoreApplication::processEvents();
        }
        gone.hide(); // active after `second`, but no longer on view
        QApplication::setActiveWindow(nullptr);
        const Answering answering;
        question.ask();
        expectStandsOver(answering.seen(), second, 1);
    }
}

} // namespace
