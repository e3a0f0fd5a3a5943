// What the online heat screen names as unsaved after No to the overwrite question for a lane
// another terminal stored meanwhile: exactly the lanes whose values on the screen are not
// stored, read through a second connection.
#include "form27_screen.h"

#include <QPushButton>

using namespace online;
using namespace onlinetest;

namespace {

TEST_F(OnlineScreen, AfterNoToTheOverwriteTheLanesWhoseValuesAreNotStoredAreNamed)
{
    struct Case {
        const char* name;
        const char* lane1Time; // lane 1's touch
        char lane1Kind;
        const char* named;
    };
    const Case cases[] = {
        // Lane 1's goal went in with its frame: only lane 2, whose split No dropped, is named.
        {"lane 1 stored", "1:05.20", 'G', "2"},
        // Lane 1's split is on the screen only: no save has written it.
        {"lane 1 on the screen only", "31.50", 'L', "1、2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meet_->exec(QStringLiteral("UPDATE 記録マスター SET ゴール = NULL, ラップ1 = NULL"));
        Form27& f = open();
        f.takeFrame(frame('1', '1', c.lane1Time, c.lane1Kind));
        f.takeFrame(frame('2', '2', "32.10", 'L'));
        // Another terminal stores lane 2's goal meanwhile.
        meet_->exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:04.0# ' WHERE 水路 = 2"));
        boxes_.clear();
        boxes_.push(ui::MsgAnswer::No);  // keep the other terminal's lane 2
        boxes_.push(ui::MsgAnswer::Ok);  // the unsaved lanes
        boxes_.push(ui::MsgAnswer::No);  // stay on the screen
        press(Qt::Key_F10);
        ASSERT_EQ(boxes_.shown().size(), 3u);
        EXPECT_EQ(boxes_.shown()[0].text,
                  QStringLiteral("他の端末がデータを変更しました。（水路 2：32.10）\rこのデータを上書き保存しますか？"));
        const QString named = QString::fromUtf8(c.named);
        EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("保存されていない水路があります。（水路 %1）").arg(named));
        EXPECT_EQ(boxes_.shown()[2].text, QStringLiteral("水路 %1 を保存せずに終了しますか？").arg(named));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(stored(2, "ゴール || '|' || trim(ifnull(substr(ラップ1, 1, 9), ''))"), QStringLiteral(" 1:04.0# |"));
        EXPECT_EQ(stored(1, "trim(ifnull(ゴール, '')) || '|' || trim(ifnull(substr(ラップ1, 1, 9), ''))"),
                  c.lane1Kind == 'G' ? QStringLiteral("1:05.2#|") : QStringLiteral("|"));
        EXPECT_EQ(f.heat().session.db->transactionLevel(), 0);
    }
}

} // namespace
