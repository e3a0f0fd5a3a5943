// Times the swimmer search screen on the largest register (29,999 swimmers of a synthetic
// meet), for one sex: "13" typed as the federation-code prefix (the first search of the
// process, then again), "*" as the search code (every swimmer of the sex) and "*ｽｲ" in the
// affiliation kana, each from F5 until every row of the result list is laid out and the list
// painted. The plain side runs the screen's own statement through plain SQLite with the
// program's collation and LIKE, builds the same line of each row, and fills a bare list of
// the same font and size set to one row size, laid out and painted the same way, clearing
// the last result first as the screen does. Each side runs in a process of its own on a fresh
// copy of the meet, with the screen open (the plain side only reads its list's shape), the
// sides taking turns at starting first, so that the first search of a process counts on both;
// both lists' lines are compared, in order.

#include "common/swgene.h"
#include "plain_search.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "side_processes.h"
#include "swimmers/form52.h"
#include "swimmers/swimmer_search.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>

namespace {

constexpr int kSex = 1;

struct Search {
    int item;
    const char* typed;
    const char* note;
};

const Search kSearches[] = {
    {swimmers::kByFederationPrefix, "13", "(first of the process)"},
    {swimmers::kByFederationPrefix, "13", "(again)"},
    {swimmers::kBySearchCode, "*", ""},
    {swimmers::kByAffiliationKana, "*ｽｲ", ""},
};

// Lays the list out and paints it, as showing it after the search does.
void showLaidOut(QListWidget& list)
{
    QApplication::processEvents();
    if (list.count() > 0)
        (void)list.visualItemRect(list.item(list.count() - 1));
    list.viewport()->repaint();
}

QStringList lines(const QListWidget& list)
{
    QStringList all;
    for (int k = 0; k < list.count(); ++k)
        all << QString::number(list.item(k)->data(Qt::UserRole).toInt()) + QLatin1Char('|') +
                   list.item(k)->text();
    return all;
}

// The screen set to the search, the item box left so that it takes its item.
void setUp(swimmers::Form52& form, const Search& search)
{
    form.Combo1->setCurrentIndex(kSex - 1);
    form.Combo2->setFocus();
    form.Combo2->setCurrentIndex(search.item - 1);
    form.Text1->setFocus();
    QApplication::processEvents();
    form.Text1->setEditText(QString::fromUtf8(search.typed));
}

void ours(swimmers::Form52& form, const Search& search, bench::StepLog& log)
{
    setUp(form, search);
    log.start();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form.Text1, &f5);
    showLaidOut(*form.List1);
    log.stop();
    log.rows(lines(*form.List1));
}

// The plain side's list keeps the last result until the next search clears it, as the screen's does.
void plain(sqlite3* db, QListWidget& list, const Search& search, bench::StepLog& log)
{
    log.start();
    list.clear();
    sqlite3_stmt* s = bench::preparePlainSearch(db, search.item, kSex, QString::fromUtf8(search.typed));
    list.setUpdatesEnabled(false);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const swimmers::SearchRow r = bench::plainSearchRow(s);
        auto* item = new QListWidgetItem(swimmers::resultLine(search.item, r));
        item->setData(Qt::UserRole, r.number);
        list.addItem(item);
    }
    sqlite3_finalize(s);
    list.setUpdatesEnabled(true);
    showLaidOut(list);
    log.stop();
    log.rows(lines(list));
}

int side(int argc, char** argv, const bench::SideArguments& args)
{
    bench::StepLog log(args);
    QApplication app(argc, argv);
    printer::installFontSubstitutions(); // as the program starts
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(args.meet);
    ui::ScriptedMessageBoxes boxes;
    auto& form = ui::forms::instance<swimmers::Form52>();
    form.showModeless();
    QApplication::processEvents();
    sqlite3* base = args.ours ? nullptr : bench::openPlainWithJetFunctions(args.meet);
    QListWidget list;
    list.setFont(form.List1->font());
    list.resize(form.List1->size());
    list.setUniformItemSizes(true);
    if (!args.ours) {
        list.show();
        QApplication::processEvents();
    }
    for (const Search& search : kSearches) {
        if (args.ours)
            ours(form, search, log);
        else
            plain(base, list, search, log);
    }
    if (base != nullptr)
        sqlite3_close(base);
    ui::forms::unloadAll();
    swgene::gDB->close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto args = bench::SideArguments::of(argc, argv))
        return side(argc, argv, *args);
    QStringList steps;
    for (const Search& search : kSearches)
        steps << QStringLiteral("search through the screen over 29,999 swimmers (sex %1), item %2 %3 %4")
                     .arg(kSex)
                     .arg(search.item)
                     .arg(QString::fromUtf8(search.typed), QString::fromUtf8(search.note))
                     .trimmed();
    return bench::compareSidesOnLargeMeet(argc, argv, steps);
}
