#include "print/form14.h"
#include "print/form22.h"
#include "print/form73.h"
#include "print/form79.h"
#include "print/print_screens.h"

#include "printing_meet.h"

#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"

#include <gtest/gtest.h>

namespace print {
namespace {

template <class Form> bool opensByName(const char* name)
{
    if (!shell::openScreen(QString::fromUtf8(name), nullptr))
        return false;
    Form* form = ui::forms::findLoaded<Form>();
    const bool shown = form != nullptr && form->isVisible();
    if (form != nullptr)
        form->unload();
    return shown;
}

TEST(PrintScreens, TheMenuOpensEachScreenByItsName)
{
    test::PrintingMeet meet(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2026/05/01', 終期間 = '2026/05/02';"));
    ui::ScriptedMessageBoxes boxes;
    registerScreens();
    EXPECT_TRUE(opensByName<Form22>("Form22"));
    EXPECT_TRUE(opensByName<Form73>("Form73"));
    EXPECT_TRUE(opensByName<Form14>("Form14"));
    EXPECT_TRUE(opensByName<Form79>("Form79"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(PrintScreens, AScreenWhoseProgrammeCannotLoadClosesAgain)
{
    test::PrintingMeet meet(QStringLiteral("DROP TABLE プログラム;"));
    registerScreens();
    struct Case {
        const char* name;
        const char* title;
        bool (*loaded)();
    } cases[] = {
        {"Form73", "スタートリスト印刷 （ KDW版 ）", [] { return ui::forms::findLoaded<Form73>() != nullptr; }},
        {"Form14", "デッキシーディング印刷 （ KDW版 ）", [] { return ui::forms::findLoaded<Form14>() != nullptr; }},
        {"Form22", "大会プログラム印刷 （ KDW版 ）", [] { return ui::forms::findLoaded<Form22>() != nullptr; }},
    };
    for (const auto& c : cases) {
        ui::ScriptedMessageBoxes boxes;
        EXPECT_TRUE(shell::openScreen(QString::fromUtf8(c.name), nullptr));
        EXPECT_FALSE(c.loaded()) << c.name;
        ASSERT_FALSE(boxes.shown().empty()) << c.name;
        EXPECT_EQ(boxes.shown().back().title.toStdString(), std::string(c.title));
    }
}

} // namespace
} // namespace print
