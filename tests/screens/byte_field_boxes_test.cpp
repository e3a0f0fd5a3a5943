// The registers' boxes for byte fields take what the field holds, counted in CP932 bytes (a
// full-width character counts two), whatever the screen; a stored text padded to its field is
// shown without the padding, and opening and leaving its row asks nothing and changes nothing.

#include "exchange/jpn_set.h"
#include "setup/class_tab.h"
#include "setup/form3.h"
#include "setup/form4.h"
#include "teams/form57.h"
#include "teams/form7.h"
#include "teams/form8.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "test_text.h"
#include "typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One box under test: its limit in bytes and a way to reach it. The screen made by open goes into
// the caller's holder, so the returned box is valid only while that holder keeps the screen. The
// two names serve failure messages alone.
struct Field {
    const char* screen;
    const char* field;
    int bytes;
    std::function<QLineEdit*(std::unique_ptr<QWidget>&)> open;
};

// A new screen, held until the case ends.
template <typename Screen>
Screen* opened(std::unique_ptr<QWidget>& holder)
{
    auto* screen = new Screen;
    // The holder becomes the owner and deletes whatever screen it held before, by which time the
    // new one is already built.
    holder.reset(screen);
    return screen;
}

// Turns a pointer to a box member into an opener that builds a fresh screen at each call. Screen
// is deduced from the member pointer: &teams::Form7::ImText1 gives teams::Form7. A box inherited
// from a base class would deduce the base instead, and so build the wrong screen.
template <typename Screen>
std::function<QLineEdit*(std::unique_ptr<QWidget>&)> boxOf(QLineEdit* Screen::*box)
{
    return [box](std::unique_ptr<QWidget>& holder) { return opened<Screen>(holder)->*box; };
}

// The tab is reached through its form, so the holder owns the whole Form3 and the returned pointer
// dies with it. This is why the ClassTab entries use lambdas and not boxOf.
setup::ClassTab* classTab(std::unique_ptr<QWidget>& holder)
{
    auto* form = opened<setup::Form3>(holder);
    form->SSTab1->setCurrentIndex(3);
    return form->classTab;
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
    {"ClassTab", "クラス名称", 20, [](auto& h) { return classTab(h)->ImText1; }},
    {"ClassTab", "カナ", 10, [](auto& h) { return classTab(h)->Text2; }},
    {"JPNSet", "大会名１", 50, boxOf(&exchange::JPNSet::Text7)},
    {"JPNSet", "大会名２", 50, boxOf(&exchange::JPNSet::Text8)},
    {"JPNSet", "会場名", 50, boxOf(&exchange::JPNSet::Text9)},
};

// Members are built in the order declared, before the constructor's body: opened_ needs the path
// of meet_, so meet_ has to stay above it.
class ByteFieldBoxes : public testing::Test {
protected:
    ByteFieldBoxes() { guiApp(); }
    // A destructor's body runs before the members go, so forms still loaded are unloaded while the
    // meet is open and the scripted boxes exist.
    ~ByteFieldBoxes() override { ui::forms::unloadAll(); }
    testsupport::MeetDatabase meet_{u("UPDATE 大会設定 SET 大会名1 = '大会', クラス分け = 1;")};
    testsupport::OpenedMeet opened_{meet_.path()};
    ui::ScriptedMessageBoxes boxes_;
};

TEST_F(ByteFieldBoxes, EachBoxTakesItsFieldsBytes)
{
    for (const Field& f : kFields) {
        const std::string what = std::string(f.screen) + " " + f.field;
        // Declared inside the loop, so each screen is destroyed before the next entry opens its
        // own.
        std::unique_ptr<QWidget> screen;
        QLineEdit* box = f.open(screen);
        // Stops the whole case, since the lines below use the box; the entries after it go
        // unchecked.
        ASSERT_NE(box, nullptr) << what;
        const int wide = f.bytes / 2;
        box->setFocus();
        box->clear();
        // One character more than fits: for 16 bytes, nine are typed and eight stay, as the ninth
        // would make 18.
        testsupport::typeText(box, QString(wide + 1, QChar(0x30A2))); // ア, two bytes each
        EXPECT_EQ(box->text(), QString(wide, QChar(0x30A2))) << what;
        box->clear();
        // The same limit in one-byte letters: 17 typed, 16 stay. Together the two halves tell a
        // byte limit from a character limit, which at 16 would let the ninth ア in.
        testsupport::typeText(box, QString(f.bytes + 1, QLatin1Char('A')));
        EXPECT_EQ(box->text(), QString(f.bytes, QLatin1Char('A'))) << what;
    }
}

// Stored rows as the imports, the renumbering and the registering leave them: padded to their
// fields' bytes, or longer than the box takes.
const char* const kPaddedRows =
    "UPDATE 大会設定 SET 大会名1 = '水泳大会                                        ',"
    " 開催地 = '市民プール    ', 始期間 = '2026/08/01', 終期間 = '2026/08/02';"
    "INSERT INTO 所属 VALUES (6, '東京ＳＣ        ', 'ﾄｳｷｮｳｴｽｼｰ      ');"
    "INSERT INTO 団体 VALUES (1, '東京都      ', 'ﾄｳｷｮｳﾄ              ');"
    "INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 所属番号, 加盟団体番号, 学校, クラス番号, 性別,"
    " エントリータイム, 第1泳者, 第2泳者, 第3泳者, 第4泳者)"
    " VALUES (1, 'SYDNEY SWIM CLUB A            ', 'ｼﾄﾞﾆｰ A       ', 0, 0, '', 0, 0, '', 0, 0, 0, 0);"
    "INSERT INTO クラス (番号, クラス名称, カナ) VALUES (1, '小学生の部          ', 'ｼｮｳｶﾞｸｾｲﾉﾌﾞ        ');";

// Delivers the key straight to the target, without the event queue, so its handler has run when
// this returns. No key release follows.
void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

struct RoundTrip {
    const char* screen;
    const char* shown;   // the name box's text
    // Joins two columns so that one comparison covers both, padding included: 東京ＳＣ is stored as 8
    // bytes and 8 spaces, and losing the spaces would show.
    const char* stored;  // a query of the row
    std::function<QLineEdit*(std::unique_ptr<QWidget>&)> open; // the row shown; its name box
};

const RoundTrip kRoundTrips[] = {
    {"Form7", "東京ＳＣ", "SELECT 所属名 || '|' || ヨミガナ FROM 所属", [](auto& h) {
         auto* form = opened<teams::Form7>(h);
         form->showModeless();
         QApplication::processEvents();
         form->Text3->setFocus();
         // With the old content selected, the typed 6 replaces it rather than joining it; 6 is the
         // number of the 所属 row in kPaddedRows.
         form->Text3->selectAll();
         testsupport::typeText(form->Text3, QStringLiteral("6"));
         press(form->Text3, Qt::Key_Return);
         return form->ImText1;
     }},
    {"Form8", "東京都", "SELECT 団体名 || '|' || カナ FROM 団体", boxOf(&teams::Form8::ImText1)},
    {"Form57", "SYDNEY SWIM CLUB A", "SELECT チーム名 || '|' || ヨミガナ FROM チームマスター", [](auto& h) {
         auto* form = opened<teams::Form57>(h);
         form->Label3_Click(1);
         return form->ImText1;
     }},
    {"Form4", "水泳大会", "SELECT 大会名1 || '|' || 開催地 FROM 大会設定", [](auto& h) {
         swgene::gForm4MenuFlg = true; // nothing opens after the close
         return opened<setup::Form4>(h)->Text1;
     }},
    {"ClassTab", "小学生の部", "SELECT クラス名称 || '|' || カナ FROM クラス", [](auto& h) {
         setup::ClassTab* tab = classTab(h);
         tab->List1->setCurrentRow(0);
         tab->List1_Click();
         return tab->ImText1;
     }},
};

TEST_F(ByteFieldBoxes, OpeningAndLeavingAPaddedRowAsksNothingAndChangesNothing)
{
    meet_.exec(u(kPaddedRows));
    for (const RoundTrip& r : kRoundTrips) {
        // Read before the screen opens, so a write made by opening the row is caught as well as
        // one made by leaving it.
        const QString before = meet_.value(u(r.stored)).toString();
        std::unique_ptr<QWidget> screen;
        QLineEdit* box = r.open(screen);
        EXPECT_EQ(box->text(), u(r.shown)) << r.screen;
        // From here the record holds only what leaving the row brings up.
        boxes_.clear();
        box->setFocus();
        press(box, Qt::Key_F10);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(boxes_.shown().empty()) << r.screen << ": " << boxes_.shown().front().text.toStdString();
        EXPECT_EQ(meet_.value(u(r.stored)).toString(), before) << r.screen;
        // Unloads the forms after each entry, so the next one does not start with forms left from
        // this one.
        ui::forms::unloadAll();
    }
}

} // namespace
