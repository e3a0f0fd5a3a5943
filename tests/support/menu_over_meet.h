#pragma once
// The program as the operator finds it: a meet open with the wait box installed, message boxes
// answered by script, and the main menu on view. Header only: its user links the screens.
#include "common/lock_wait_box.h"
#include "meet_fixture.h"
#include "platform/ui/message_box.h"
#include "shell/menu1.h"
#include "shell/shell_windows.h"

#include <QString>

namespace testsupport {

struct MenuOverMeet {
    explicit MenuOverMeet(const QString& sql) : meet(sql)
    {
        shell::showMainMenu(QString());
        menu = shell::mainMenu();
    }

    const MeetDatabase meet;
    const OpenedMeet opened{meet.path()};
    const common::LockWaitBoxInstalled waitBox;
    ui::ScriptedMessageBoxes boxes;
    shell::menu1* menu = nullptr;
};

// Swimmers 7 and 8 of the register, and the name stored under 7 ("none" when it has gone).
inline const char* const kSwimmers7And8 = "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES"
                                          " (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4), (8, 1, '川口　次郎', 'ｶﾜｸﾞﾁ ｼﾞﾛｳ', 4);";

inline QString nameStoredUnder7(const MeetDatabase& meet)
{
    return meet.value(QStringLiteral("SELECT ifnull(trim(氏名), 'none') FROM (SELECT 1) LEFT JOIN 選手マスター ON 選手番号 = 7"))
        .toString();
}

} // namespace testsupport
