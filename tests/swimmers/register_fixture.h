#pragma once
// The swimmer register opened on a small meet (swimmers 3 and 7, one entry of 7), with the
// keys an operator presses and the answers given to its questions.

#include "swimmers/form50.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "test_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace swimmerstest {

using swimmers::Form50;

inline void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// Types into a box and leaves it with Tab, as the operator would.
inline void typeAndLeave(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->setText(text);
    press(box, Qt::Key_Tab);
}

inline QStringList shownTexts(const ui::ScriptedMessageBoxes& boxes)
{
    QStringList texts;
    for (const ui::MsgRequest& r : boxes.shown())
        texts << r.text;
    return texts;
}

class Register : public testing::Test {
protected:
    explicit Register(const QString& sql = QString::fromUtf8(
                          "INSERT INTO 所属 VALUES (12, '東京ＳＣ', 'ﾄｳｷｮｳｴｽｼｰ');"
                          "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES"
                          " (3, 2, '川口　花子', 'ｶﾜｸﾞﾁ ﾊﾅｺ', 4), (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4);"
                          "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES"
                          " ('自由形        ', '  50m', 0, 7, 1, '   30.1# ', 0);"))
        : meet_(sql), opened_(meet_.path())
    {
        guiApp();
    }
    ~Register() override { ui::forms::unloadAll(); }
    QString value(const char* sql) const { return meet_.value(QString::fromUtf8(sql)).toString(); }
    // Swimmer 7 then has twelve entry rows, more than the list holds.
    void addElevenEntryRowsToSwimmer7()
    {
        for (const char* entry : {"'背泳ぎ', ' 100m'", "'背泳ぎ', ' 200m'", "'自由形', ' 100m'", "'自由形', ' 200m'",
                                  "'自由形', ' 400m'", "'自由形', ' 800m'", "'自由形', '1500m'", "'自由形', ' 300m'",
                                  "'自由形', '  25m'", "'平泳ぎ', ' 100m'", "'平泳ぎ', ' 200m'"})
            meet_.exec(QString::fromUtf8("INSERT INTO エントリー (種目, 距離, 選手番号, 性別, エントリータイム)"
                                         " VALUES (%1, 7, 1, '99:99.99 ')")
                           .arg(QString::fromUtf8(entry)));
    }
    // A third swimmer, the highest number, on which the register opens.
    void addSwimmer12()
    {
        meet_.exec(QString::fromUtf8("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES (12, 1, '大野　樹', 4)"));
    }
    // The swimmer's name and his entries as stored: "name|stroke distance,...".
    QString stored(int number) const
    {
        return meet_.value(QStringLiteral("SELECT 氏名 || '|' || (SELECT group_concat(trim(種目) || trim(距離)) FROM エントリー"
                                          " WHERE 選手番号 = %1) FROM 選手マスター WHERE 選手番号 = %1")
                               .arg(number))
            .toString();
    }
    void showNumber(Form50& form, int number)
    {
        form.Text3->setFocus();
        form.Text3->setText(QString::number(number));
        press(form.Text3, Qt::Key_Return);
    }
    // The register opens on the highest number; here it shows swimmer 7.
    Form50& openOn7()
    {
        Form50& form = open();
        showNumber(form, 7);
        form.ImText1->setFocus();
        return form;
    }
    template <class Screen = Form50> Screen& open()
    {
        Screen& form = ui::forms::instance<Screen>();
        form.showModeless();
        form.activateWindow();
        QApplication::processEvents();
        return form;
    }
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace swimmerstest
