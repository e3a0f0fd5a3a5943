/*
 * Provides the fixture for tests that drive Form29 against a fake line. The constructor opens the
 * meet, switches the board on and writes its settings; a test then creates a form, passes it to
 * open(), and enters events with enterEvent(). What the form sends ends up in line_, and the
 * message boxes shown are read through messages(). The board settings are globals shared by all
 * tests, so the destructor resets them.
 */
#pragma once
// The heat scoreboard screen over a small meet (event 3 in heats, event 12 a final with two
// results), the board in use in the stream format with a one-screen layout placed.
#include "board/form29.h"
#include "chooser_keys.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/line/fake_transport.h"
#include "platform/line/line_transport.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace boardtest {

using board::Form29;

// The scripted reply to a send, ending in the ASCII control bytes ACK (06) and ETX (03).
const QByteArray kAck("x\x06\x03", 3);

// Event 3 has four heats but a result only in heat 2, and event 4 has no heats. In event 12 lane 5
// with 58.00 is faster than lane 4 with 59.10, so result order differs from lane order.
inline QString meetSql()
{
    return QStringLiteral(
        "UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, 使用水路決勝 = 8, クラス分け = 0;"
        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
        "(3, 1, '自由形', ' 100m', '予選', 4, 0), (4, 1, '背泳ぎ', ' 100m', '予選', 0, 0), (12, 2, '平泳ぎ', '  50m', '決勝', 1, 0);"
        "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 主所属) VALUES "
        "(101, 1, '山田太郎', 'ﾔﾏﾀﾞﾀﾛｳ', '東京SC', 'ﾄｳｷｮｳ', 1), (102, 1, '鈴木次郎', 'ｽｽﾞｷｼﾞﾛｳ', '東京SC', 'ﾄｳｷｮｳ', 1);"
        "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES "
        "(12, 1, 4, 101, '   59.10 ', 0), (12, 1, 5, 102, '   58.00 ', 0), (3, 2, 1, 102, ' 1:01.00 ', 0);");
}

class HeatScoreboard : public testing::Test {
protected:
    explicit HeatScoreboard(const QString& sql = meetSql())
        : meet_(sql)
        , opened_(meet_.path())
    {
        guiApp();
        swgene::gDenkoUse = true;
        // WriteOnly truncates the file, so these two lines are its whole content; it is closed
        // when ini leaves the constructor.
        QFile ini(programFolder() + QStringLiteral("/SWIM.INI"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Denko]\r\nDenkoMode=5\r\n");
    }
    ~HeatScoreboard() override
    {
        swgene::gDenkoUse = false;
        swgene::gKyogiInfo.fill(QString());
        swgene::gDenPtn.fill(QString());
        swgene::gDenFlg[0].fill(1);
        swgene::gDenPos[0].fill(QString());
        swgene::gDenWidth[0].fill(0);
    }

    // Ranking row 1's place and lane, and the page marker, on a one-screen layout.
    static void placeFields()
    {
        swgene::gDenPtn[1] = QStringLiteral("21F21F");
        swgene::gDenFlg[0].fill(1);
        const struct {
            int field;
            const char* position;
        } placed[] = {{21, "0101"}, {41, "0301"}, {61, "0501"}};
        // Flag 0 marks a field as placed, against the 1 filled in above; flag, position and width
        // share the field number as index.
        for (const auto& p : placed) {
            swgene::gDenFlg[0][p.field] = 0;
            swgene::gDenPos[0][p.field] = QString::fromLatin1(p.position);
            swgene::gDenWidth[0][p.field] = 1;
        }
    }

    void open(Form29& form)
    {
        // A failing ASSERT returns from open() only, so the calling test goes on unless it checks
        // for the failure itself.
        ASSERT_TRUE(form.loadedOk());
        ASSERT_TRUE(form.activate());
        // Placed after activate(), so these fields stand whatever activation does to the layout.
        placeFields();
        // At two sends a page, as in the online screen's tests, six replies last for three pages.
        for (int i = 0; i < 6; ++i)
            line_.script(kAck);
    }

    void enterEvent(Form29& form, const QString& event)
    {
        // Typed keys add to the text already in the box, so the previous event number has to go
        // first.
        form.eventBox()->clear();
        choosertest::type(form.eventBox(), event);
        choosertest::press(form.eventBox(), Qt::Key_Return);
    }

    static QStringList lines(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    QStringList messages() const { return choosertest::shownTexts(boxes_); }

    // The order matters: opened_ is built from meet_'s path, and useLine_ refers to line_, so each
    // must follow what it uses and is destroyed before it.
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
    FakeTransport line_;
    ScopedLineTransport useLine_{line_};
};

} // namespace boardtest
