/*
 * Drives the print screens the way a user reaches them: by key press, or by name through the
 * shell's screen table. PrintingMeet supplies the database and the printer surface, and
 * ScriptedMessageBoxes records the messages that the tests then compare. Forms are looked up as
 * loaded instances shared across the program, so the helpers unload a form once they have checked
 * it.
 */
#include "print/form14.h"
#include "print/form15.h"
#include "print/form22.h"
#include "print/form73.h"
#include "print/form79.h"
#include "print/name_list_screen.h"
#include "print/print_screens.h"

#include "printing_meet.h"

#include "platform/printer/painter_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/screen_table.h"

#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace print {
namespace {

// True needs both an accepted name and a form that is loaded and visible afterwards. A form that
// loaded but stayed hidden is still unloaded, and gives false.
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

// F5 on the screen with a printer on which no print job can be started (its output cannot
// be created): the program's words, nothing printed, the screen still there.
template <class Form>
void saysItCouldNotPrintAndStays(const test::PrintingMeet& meet, const char* name, const QString& text,
                                 const std::function<void(Form&)>& prepare = {})
{
    ui::ScriptedMessageBoxes boxes;
    Form& form = ui::forms::instance<Form>();
    if (prepare)
        prepare(form);
    QTest::keyClick(&form, Qt::Key_F5);
    // Guards the reads of shown()[0] below. A failure here leaves only this helper, so the calling
    // test goes on to its next screen.
    ASSERT_EQ(boxes.shown().size(), 1u) << name;
    EXPECT_EQ(boxes.shown()[0].text, text) << name;
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical) << name;
    EXPECT_EQ(ui::forms::findLoaded<Form>(), &form) << name;
    EXPECT_TRUE(meet.pdfFiles().isEmpty()) << name;
    form.unload();
}

TEST(PrintScreens, WithoutAPrinterEachScreenSaysItCouldNotPrintAndStays)
{
    QString sql = QStringLiteral("UPDATE 大会設定 SET 始期間 = '2026/05/01', 終期間 = '2026/05/02';"
                                 "INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (1, '団体', 'ﾀﾞﾝﾀｲ');");
    // Both %1 marks take the same number: i = 3 gives the values (0, 3, '記録3', ...).
    for (int i = 1; i <= 10; ++i)
        sql += QStringLiteral("INSERT INTO 新記録名称 VALUES (0, %1, '記録%1', 'ｷﾛｸ', '');").arg(i);
    test::PrintingMeet meet(sql);
    // Has to follow the meet, whose constructor installs a working PDF surface that would replace
    // this one. The meet's destructor installs a fresh surface again, so later tests are not
    // affected.
    printer::setSystemPrinterSurface(std::make_shared<printer::PrinterSurface>(
        printer::PrinterSurface::Output::PdfFolder, QStringLiteral("/proc/zu-no-printer")));
    // The lists report it as any error they do not classify, by its text; the covers in
    // their own words.
    const QString printerError = QStringLiteral("プリンタ エラーです。");
    saysItCouldNotPrintAndStays<Form15>(meet, "Form15", printerError);
    saysItCouldNotPrintAndStays<Form18>(meet, "Form18", printerError, [](Form18& form) { form.allRight(); });
    saysItCouldNotPrintAndStays<Form79>(meet, "Form79", QStringLiteral("印刷できませんでした。"));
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
        // A lambda without captures converts to a plain function pointer, which lets one table
        // hold checks for three different form types.
        bool (*loaded)();
    } cases[] = {
        {"Form73", "スタートリスト印刷 （ KDW版 ）", [] { return ui::forms::findLoaded<Form73>() != nullptr; }},
        {"Form14", "デッキシーディング印刷 （ KDW版 ）", [] { return ui::forms::findLoaded<Form14>() != nullptr; }},
        {"Form22", "大会プログラム印刷 （ KDW版 ）", [] { return ui::forms::findLoaded<Form22>() != nullptr; }},
    };
    for (const auto& c : cases) {
        ui::ScriptedMessageBoxes boxes;
        // The shell reports success even though the screen has closed again, so only the lookup of
        // the loaded form tells the two outcomes apart.
        EXPECT_TRUE(shell::openScreen(QString::fromUtf8(c.name), nullptr));
        EXPECT_FALSE(c.loaded()) << c.name;
        ASSERT_FALSE(boxes.shown().empty()) << c.name;
        EXPECT_EQ(boxes.shown().back().title.toStdString(), std::string(c.title));
    }
}

} // namespace
} // namespace print
