/*
 * Builds the main menu's texts and actions as constant tables and answers lookups on them. The
 * tables are function-local statics, made on the first call and kept until the program ends, so
 * the references and pointers handed out stay valid and must not be freed. A tab from menuTabs
 * goes with the rows of menuLeftItems, and a SubList item carries the number to pass to
 * menuRightItems. For a chosen row menuLeftItemToRun finds the item, while menuItemEnabled says
 * separately whether it may be chosen.
 */
#include "shell/menu_items.h"

namespace shell {
namespace {

MenuItem screen(const char* caption, const char* name, MenuPrelude prelude = MenuPrelude::None)
{
    // The initialiser follows the field order of MenuItem, so reordering that struct changes what
    // the three helpers fill in.
    return {QString::fromUtf8(caption), MenuRun::Screen, QString::fromUtf8(name), 0,
            MenuEnabled::Always, prelude};
}

MenuItem subList(const char* caption, int list)
{
    return {QString::fromUtf8(caption), MenuRun::SubList, {}, list, MenuEnabled::Always,
            MenuPrelude::None};
}

// For items with neither a screen name nor a list number: both stay empty, so run alone tells the
// menu what to do.
MenuItem runs(const char* caption, MenuRun run, MenuEnabled enabled = MenuEnabled::Always)
{
    return {QString::fromUtf8(caption), run, {}, 0, enabled, MenuPrelude::None};
}

const std::vector<std::vector<MenuItem>>& leftTables()
{
    // Position is the link to tab and row: the first inner list is tab 1, and a row's place also
    // decides its key label. Inserting an item therefore moves the later ones to other keys. The
    // outer lists must stay in step with menuTabs, and a list longer than kMenuRows would have
    // rows without a label.
    static const std::vector<std::vector<MenuItem>> tables = {
        {
            screen("大会名登録", "Form4", MenuPrelude::MeetNamesFromMenu),
            screen("大会プログラム登録", "Form5", MenuPrelude::Hourglass),
            screen("新記録処理", "Form6", MenuPrelude::Hourglass),
            screen("所属名登録", "Form7", MenuPrelude::Hourglass),
            screen("団体名登録", "Form8", MenuPrelude::Hourglass),
            subList("印刷メニュー", 1),
        },
        {
            screen("選手登録", "Form50", MenuPrelude::UnlessPicking),
            screen("選手検索", "Form52"),
            screen("選手印刷", "Form54"),
            screen("DEVEVI作成データ取込み", "Form200", MenuPrelude::OwnedImport),
            screen("ＣＳＶ選手データ入力", "CSVInp"),
        },
        {
            screen("チーム登録", "Form57", MenuPrelude::Hourglass),
            screen("チームマスター印刷", "Form59", MenuPrelude::Hourglass),
            screen("DEVEVI作成ﾁｰﾑﾃﾞｰﾀ取込み", "KDWTeam"),
            screen("ＣＳＶチームデータ入力", "CSVTeam"),
        },
        {
            screen("予選班組", "YosenEX"),
            screen("種目別参加一覧", "Form12"),
            screen("プログラム印刷[８組版]", "Form32"),
            screen("プログラム印刷[10組版]", "Form13"),
            screen("デッキシーディング印刷", "Form14"),
            screen("スタートリスト印刷", "Form73"),
            screen("プログラム印刷[12組版]", "Form55"),
        },
        {
            runs("競技中処理", MenuRun::CompetitionMenu),
            subList("競技結果印刷メニュー", 2),
            screen("プールコンディション", "Form9"),
            screen("設定処理", "Form10"),
            screen("スタートリスト印刷", "Form73"),
            runs("電光(組別)出力", MenuRun::Nothing, MenuEnabled::WhenScoreboard),
            runs("電光(種目別)出力", MenuRun::Nothing, MenuEnabled::WhenScoreboard),
        },
        {
            screen("大会設定", "Form3", MenuPrelude::Hourglass),
        },
        {
            runs("データの初期作成", MenuRun::InitialData),
            screen("システム間転送<複製作成>", "Form25"),
            screen("システム間転送<復    元>", "Form34"),
            screen("ＪＰＮＳＹＳ報告書作成", "JPNSet"),
            screen("標準記録突破者処理", "Form20"),
        },
        {
            runs("ポイント処理設定", MenuRun::Nothing, MenuEnabled::Never),
            runs("ポイント登録", MenuRun::Nothing, MenuEnabled::Never),
            runs("大会プログラム設定", MenuRun::Nothing, MenuEnabled::Never),
            runs("計算処理メニュー", MenuRun::Nothing, MenuEnabled::Never),
            runs("印刷メニュー", MenuRun::Nothing, MenuEnabled::Never),
        },
    };
    return tables;
}

} // namespace

const std::vector<MenuTab>& menuTabs()
{
    static const std::vector<MenuTab> tabs = {
        {QStringLiteral("大会データ処理(F1)"),
         QStringLiteral("大会名称､競技順序､新記録などの基本ﾃﾞｰﾀを登録します")},
        {QStringLiteral("選手データ処理(F2)"),
         QStringLiteral("選手登録､選手一覧印刷､外部作成ﾃﾞｰﾀ入力を行います")},
        {QStringLiteral("チームデータ処理(F3)"),
         QStringLiteral("ﾘﾚｰﾁｰﾑ名称､ｴﾝﾄﾘｰﾀｲﾑの登録やﾁｰﾑ一覧を印刷します")},
        {QStringLiteral("予選処理(F4)"),
         QStringLiteral("予選班組､ﾌﾟﾛｸﾞﾗﾑ印刷など予選関係の処理を行います")},
        {QStringLiteral("競技処理(F5)"),
         QStringLiteral("計時､決勝班組､結果印刷など競技中の処理を行います")},
        {QStringLiteral("大会設定(F6)"),
         QStringLiteral("ﾌﾟｰﾙ､競技､印刷のｼｽﾃﾑ設定やｸﾗｽ名登録を行います")},
        {QStringLiteral("データの保守(F7)"),
         QStringLiteral("ﾃﾞｰﾀの初期作成やｼｽﾃﾑ間ﾃﾞｰﾀの入出力処理を行います")},
        {QStringLiteral("ポイント処理(F8)"),
         QStringLiteral("ﾎﾟｲﾝﾄ処理の基本設定･計算・結果印刷などを行います")},
    };
    return tabs;
}

const std::vector<MenuItem>& menuLeftItems(int tab)
{
    // Static because a reference to it is returned; a plain local would be gone by then.
    static const std::vector<MenuItem> none;
    const auto& tables = leftTables();
    // Tested before the subtraction, since tab 0 would wrap to a huge index. Tab 5 reads
    // tables[4]; tabs 0 and 9 give the empty list, so callers can loop over the result unchecked.
    if (tab < 1 || tab > static_cast<int>(tables.size()))
        return none;
    return tables[static_cast<size_t>(tab - 1)];
}

const std::vector<MenuItem>& menuRightItems(int list)
{
    static const std::vector<MenuItem> none;
    static const std::vector<MenuItem> printing = {
        screen("大会設定一覧", "Form15"),   screen("大会プログラム一覧", "Form22"),
        screen("新記録一覧", "Form16"),     screen("所属名一覧", "Form17"),
        screen("団体名一覧", "Form18"),
    };
    static const std::vector<MenuItem> results = {
        screen("組別競技結果", "Form74"),
        screen("種目別競技結果", "Form75"),
        screen("競技結果ﾌﾟﾛｸﾞﾗﾑ[８組版]", "Form33"),
        screen("競技結果ﾌﾟﾛｸﾞﾗﾑ[10組版]", "Form76"),
        screen("発生新記録一覧", "Form77"),
        screen("表紙印刷", "Form79"),
    };
    // These are the numbers given to subList in leftTables: 1 on tab 1 and 2 on tab 5.
    switch (list) {
    case 1: return printing;
    case 2: return results;
    default: return none;
    }
}

// Does not look at the enabled field: the disabled items of tab 8 are returned too, so the caller
// has to ask menuItemEnabled.
const MenuItem* menuLeftItemToRun(int tab, int row)
{
    const std::vector<MenuItem>& items = menuLeftItems(tab);
    // The row is ignored here, even a negative one. On the other tabs a blank row gives nullptr:
    // tab 3 has four items, so row 3 finds the last one and row 4 nothing.
    if (tab == 6 && !items.empty())
        return &items.front();
    if (row < 0 || row >= static_cast<int>(items.size()))
        return nullptr;
    return &items[static_cast<size_t>(row)];
}

bool menuItemEnabled(const MenuItem& item, bool scoreboardInUse)
{
    switch (item.enabled) {
    case MenuEnabled::Always: return true;
    case MenuEnabled::Never: return false;
    case MenuEnabled::WhenScoreboard: return scoreboardInUse;
    }
    // Reached only by a value outside the enumeration, which counts as disabled.
    return false;
}

QString leftKeyLabel(int row)
{
    static const QString digits = QStringLiteral("１２３４５６７８９０");
    // Each full-width digit is a single QChar, so row 0 gives １ and row 9 gives ０. The string has
    // to hold kMenuRows characters.
    return row >= 0 && row < kMenuRows ? digits.mid(row, 1) : QString();
}

QString rightKeyLabel(int row)
{
    static const QString letters = QStringLiteral("ＡＢＣＤＥＦＧＨＩＪ");
    return row >= 0 && row < kMenuRows ? letters.mid(row, 1) : QString();
}

} // namespace shell
