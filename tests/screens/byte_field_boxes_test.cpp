// The registers' boxes for byte fields take what the field holds, counted in CP932 bytes (a
// full-width character counts two), whatever the screen.

#include "exchange/jpn_set.h"
#include "setup/class_tab.h"
#include "setup/form3.h"
#include "setup/form4.h"
#include "teams/form57.h"
#include "teams/form7.h"
#include "teams/form8.h"

#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "test_text.h"
#include "typing.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Field {
    const char* screen;
    const char* field;
    int bytes;
    std::function<QLineEdit*(std::unique_ptr<QWidget>&)> open;
};

template <typename Screen>
std::function<QLineEdit*(std::unique_ptr<QWidget>&)> boxOf(QLineEdit* Screen::*box)
{
    return [box](std::unique_ptr<QWidget>& holder) {
        auto* screen = new Screen;
        holder.reset(screen);
        return screen->*box;
    };
}

QLineEdit* classTabBox(std::unique_ptr<QWidget>& holder, QLineEdit* setup::ClassTab::*box)
{
    auto* form = new setup::Form3;
    holder.reset(form);
    form->SSTab1->setCurrentIndex(3);
    return form->classTab->*box;
}

const Field kFields[] = {
    {"Form7", "所属名", 16, boxOf(&teams::Form7::ImText1)},
    {"Form7", "ヨミガナ", 16, boxOf(&teams::Form7::Text6)},
    {"Form8", "団体名", 12, boxOf(&teams::Form8::ImText1)},
    {"Form8", "カナ", 20, boxOf(&teams::Form8::Text3)},
    {"Form57", "チーム名", 30, boxOf(&teams::Form57::ImText1)},
    {"Form57", "ヨミガナ", 14, boxOf(&teams::Form57::Text5)},
    {"Form4", "大会名1", 50, boxOf(&setup::Form4::Text1)},
    {"Form4", "大会名2", 50, boxOf(&setup::Form4::Text6)},
    {"Form4", "開催地", 50, boxOf(&setup::Form4::Text3)},
    {"ClassTab", "クラス名称", 20, [](auto& h) { return classTabBox(h, &setup::ClassTab::ImText1); }},
    {"ClassTab", "カナ", 10, [](auto& h) { return classTabBox(h, &setup::ClassTab::Text2); }},
    {"JPNSet", "大会名１", 50, boxOf(&exchange::JPNSet::Text7)},
    {"JPNSet", "大会名２", 50, boxOf(&exchange::JPNSet::Text8)},
    {"JPNSet", "会場名", 50, boxOf(&exchange::JPNSet::Text9)},
};

class ByteFieldBoxes : public testing::Test {
protected:
    ByteFieldBoxes() { guiApp(); }
    ~ByteFieldBoxes() override { ui::forms::unloadAll(); }
    testsupport::MeetDatabase meet_{u("UPDATE 大会設定 SET 大会名1 = '大会', クラス分け = 1;")};
    testsupport::OpenedMeet opened_{meet_.path()};
    ui::ScriptedMessageBoxes boxes_;
};

TEST_F(ByteFieldBoxes, EachBoxTakesItsFieldsBytes)
{
    for (const Field& f : kFields) {
        const std::string what = std::string(f.screen) + " " + f.field;
        std::unique_ptr<QWidget> screen;
        QLineEdit* box = f.open(screen);
        ASSERT_NE(box, nullptr) << what;
        const int wide = f.bytes / 2;
        box->setFocus();
        box->clear();
        testsupport::typeText(box, QString(wide + 1, QChar(0x30A2))); // ア, two bytes each
        EXPECT_EQ(box->text(), QString(wide, QChar(0x30A2))) << what;
        box->clear();
        testsupport::typeText(box, QString(f.bytes + 1, QLatin1Char('A')));
        EXPECT_EQ(box->text(), QString(f.bytes, QLatin1Char('A'))) << what;
    }
}

} // namespace
