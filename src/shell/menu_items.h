#pragma once
// The items of the main menu and of its two right-hand lists: captions, when an item can be
// chosen and what it runs. The menu window reads these tables; the screens they name are
// opened through the screen table (screen_table.h).

#include <QString>

#include <vector>

namespace shell {

inline constexpr int kMenuTabs = 8;
inline constexpr int kPointTab = 8;
inline constexpr int kMenuRows = 10;

enum class MenuEnabled { Always, Never, WhenScoreboard };

enum class MenuRun {
    Screen,           // opens the named screen
    SubList,          // shows right-hand list `subList`
    CompetitionMenu,  // closes the menu and opens the in-competition menu
    InitialData,      // closes every window and opens initial data creation
    Nothing,          // shown, runs nothing in this edition
};

// What the menu does right before a screen of an item opens.
enum class MenuPrelude {
    None,
    MeetNamesFromMenu, // the meet-names screen returns to the menu when it closes
    UnlessPicking,     // nothing while the swimmer register picks a swimmer
    Hourglass,         // hourglass pointer on the menu while the screen opens
    OwnedImport,       // the menu stays disabled until the import window releases it
};

struct MenuItem {
    QString caption;
    MenuRun run = MenuRun::Nothing;
    QString screen;  // MenuRun::Screen
    int subList = 0; // MenuRun::SubList
    MenuEnabled enabled = MenuEnabled::Always;
    MenuPrelude prelude = MenuPrelude::None;
};

struct MenuTab {
    QString caption;
    QString toolTip;
};

const std::vector<MenuTab>& menuTabs();

// The left column of tab 1-8, rows in order (fewer than ten: the rest are blank).
const std::vector<MenuItem>& menuLeftItems(int tab);

// Right-hand list 1 or 2.
const std::vector<MenuItem>& menuRightItems(int list);

// The left item that runs for a row of a tab: on tab 6 every row runs the meet settings.
const MenuItem* menuLeftItemToRun(int tab, int row);

bool menuItemEnabled(const MenuItem& item, bool scoreboardInUse);

// The full-width key label of a row: "１".."９", "０" on the left, "Ａ".."Ｊ" on the right.
QString leftKeyLabel(int row);
QString rightKeyLabel(int row);

} // namespace shell
