// Two close requests 40 ms apart (Alt+F4 twice, as a double click on the close box sends them),
// on a real X display with a window manager: on the swimmer register holding a changed swimmer,
// and on the main menu beside it. The register's question is asked once; answered Cancel, every
// window stays.
#include "desktop_operator.h"
#include "register_on_view.h"

#include "gui_app.h"
#include "menu_over_meet.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/menu1.h"
#include "swimmers/form50.h"
#include "swimmers/swimmers_screens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace desktoptest {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Ready once `ms` have passed since it was first asked.
std::function<bool()> after(int ms)
{
    return [since = std::make_shared<QElapsedTimer>(), ms] {
        if (!since->isValid())
            since->start();
        return since->elapsed() >= ms;
    };
}

// Two close requests from the window manager 40 ms apart, the window brought forward first.
void closeTwice(const QWidget& window)
{
    QProcess::execute(u("xdotool"), {u("windowactivate"), u("--sync"), QString::number(window.winId())});
    QProcess::execute(u("xdotool"), {u("key"), u("--delay"), u("40"), u("alt+F4"), u("alt+F4")});
}

struct Row {
    const char* what;
    bool onTheMenu; // else on the register
};

TEST(CloseTwiceWalk, TwoCloseRequestsAskTheRegistersQuestionOnce)
{
    guiApp();
    swimmers::registerScreens();
    for (const Row row : {Row{"on the register", false}, Row{"on the menu beside the register", true}}) {
        SCOPED_TRACE(row.what);
        testsupport::MenuOverMeet program(u(testsupport::kSwimmers7And8));
        shell::menu1* menu = program.menu;
        ASSERT_NE(menu, nullptr);
        // The operator reads each question for a while before answering Cancel.
        QStringList asked;
        program.boxes.onShown([&asked](const ui::MsgRequest& request) {
            asked << request.text;
            QTest::qWait(600);
        });
        for (int i = 0; i < 3; ++i)
            program.boxes.push(ui::MsgAnswer::Cancel);

        DesktopOperator op;
        QEventLoop walk;
        op.when("the menu at the front", [menu] { return menu->isActiveWindow() && menu->windowHandle()->isExposed(); },
                [] { DesktopOperator::keys({u("F2"), u("1"), u("Return")}); });
        op.when("the register on view", [] { return registerOnView() != nullptr && registerOnView()->isActiveWindow(); },
                [] {
                    DesktopOperator::click(*registerOnView()->Text3);
                    DesktopOperator::keys({u("ctrl+a")});
                    DesktopOperator::type(u("7"));
                    DesktopOperator::keys({u("Return")});
                });
        op.when("swimmer 7 shown", [] { return registerOnView()->currentNumber() == 7; }, [] {
            DesktopOperator::click(*registerOnView()->ImText1);
            DesktopOperator::keys({u("ctrl+a")});
            DesktopOperator::type(u("YAMADA"));
        });
        op.when("the name typed", [] { return registerOnView()->ImText1->text() == u("YAMADA"); },
                [&] { closeTwice(row.onTheMenu ? static_cast<const QWidget&>(*menu) : *registerOnView()); });
        op.when("the requests answered", after(3000), [&walk] { walk.quit(); });
        op.start([&walk] { walk.quit(); });
        walk.exec();

        EXPECT_EQ(op.stuckAt().toStdString(), "") << "the walk waited in vain there";
        EXPECT_EQ(asked.join(u(" | ")).toStdString(), "登録されていません、登録しますか？");
        EXPECT_NE(registerOnView(), nullptr) << "Cancel keeps the register";
        EXPECT_TRUE(menu->isVisible()) << "Cancel keeps the meet open";
        ui::forms::unloadAll();
    }
}

} // namespace
} // namespace desktoptest
