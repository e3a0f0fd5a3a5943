#pragma once
// The key table the three registers share: F1/Page Up and F2/Page Down page the list,
// F4 to F10 press the command buttons.

#include "platform/ui/key_commands.h"

#include <QAbstractButton>

#include <array>
#include <functional>

namespace teams {

// buttons: 印刷(F4) .. 終了(F10), in key order.
inline void bindRegisterKeys(ui::KeyCommands& keys, const std::function<void(bool down)>& page,
                             const std::array<QAbstractButton*, 7>& buttons)
{
    for (const auto key : {Qt::Key_F1, Qt::Key_PageUp})
        keys.bind(key, [page] { page(false); });
    for (const auto key : {Qt::Key_F2, Qt::Key_PageDown})
        keys.bind(key, [page] { page(true); });
    for (size_t i = 0; i < buttons.size(); ++i)
        keys.bind(Qt::Key_F4 + static_cast<int>(i), [button = buttons[i]] { button->click(); });
}

} // namespace teams
