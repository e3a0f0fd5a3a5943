#include "platform/ui/form_registry.h"

#include "gui_app.h"
#include "platform/ui/desktop.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MenuForm : public ui::Screen {};
class ListForm : public ui::Screen {
public:
    bool mayUnload = true;

protected:
    bool queryUnload() override { return mayUnload; }
};

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class FormRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        ui::forms::unloadAll();
        flushDeletes();
    }
};

TEST_F(FormRegistryTest, OneInstancePerFormClassCountedUntilUnloaded)
{
    MenuForm& menu = ui::forms::instance<MenuForm>();
    EXPECT_EQ(&ui::forms::instance<MenuForm>(), &menu);
    EXPECT_EQ(ui::forms::findLoaded<ListForm>(), nullptr);
    ui::forms::instance<ListForm>().showModeless();
    EXPECT_EQ(ui::forms::loadedCount(), 2);

    QPointer<MenuForm> watched(&menu);
    EXPECT_TRUE(menu.unload());
    EXPECT_EQ(ui::forms::loadedCount(), 1);
    EXPECT_EQ(ui::forms::findLoaded<MenuForm>(), nullptr);
    flushDeletes();
    EXPECT_TRUE(watched.isNull()) << "a registry form is released when unloaded";
    MenuForm& again = ui::forms::instance<MenuForm>(); // made anew after the release
    EXPECT_EQ(ui::forms::findLoaded<MenuForm>(), &again);
    EXPECT_EQ(ui::forms::loadedCount(), 2);
}

TEST_F(FormRegistryTest, UnloadAllAsksEveryScreenAndKeepsThoseThatRefuse)
{
    ui::forms::instance<MenuForm>();
    ListForm& list = ui::forms::instance<ListForm>();
    list.mayUnload = false;
    MenuForm own; // a screen made directly is loaded too
    EXPECT_EQ(ui::forms::loadedCount(), 3);

    ui::forms::unloadAll();
    ASSERT_EQ(ui::forms::loadedCount(), 1);
    EXPECT_EQ(ui::forms::loaded().front(), &list);
    list.mayUnload = true;
}

// A routine lets events run (its question, its progress) and a request queued meanwhile unloads
// its own screen (the main menu's way out unloads every screen): the screen stays whole until
// the routine's handler has returned, and goes once the program is back at rest.
TEST_F(FormRegistryTest, AScreenUnloadedUnderItsOwnHandlerGoesOnceTheHandlerHasReturned)
{
    ListForm& form = ui::forms::instance<ListForm>();
    auto* run = new QPushButton(QStringLiteral("実行"), &form);
    const QPointer<ListForm> watched(&form);
    bool wholeAfterTheEvents = false;
    QObject::connect(run, &QPushButton::clicked, &form, [&form, &watched, &wholeAfterTheEvents] {
        QMetaObject::invokeMethod(qApp, [&form] { form.unload(); }, Qt::QueuedConnection);
        for (int pass = 0; pass < 3; ++pass) // as a routine's progress does, row by row
            ui::processPendingEvents();
        wholeAfterTheEvents = !watched.isNull() && form.windowTitle() == QStringLiteral("一覧");
    });
    form.setWindowTitle(QStringLiteral("一覧"));
    form.showModeless();
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_TRUE(wholeAfterTheEvents);
    EXPECT_EQ(ui::forms::loadedCount(), 0);
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_TRUE(watched.isNull()) << "released once the program is at rest";
}

TEST_F(FormRegistryTest, ModalScreenEndsWhenUnloaded)
{
    ListForm& form = ui::forms::instance<ListForm>();
    QMetaObject::invokeMethod(&form, [&form] { form.unload(); }, Qt::QueuedConnection);
    form.showModal();
    EXPECT_EQ(ui::forms::loadedCount(), 0);
}

} // namespace
