// Times the swimmer search screen on the largest register (29,999 swimmers of a synthetic
// meet), for one sex: "13" typed as the federation-code prefix (the first search of the
// session, then again), "*" as the search code (every swimmer of the sex) and "*ｽｲ" in the
// affiliation kana, each from F5 until every row of the result list is laid out and the list
// painted. The plain side runs the screen's own statement through plain SQLite with the
// program's collation and LIKE, builds the same line of each row, and fills a bare list of
// the same font and size set to one row size, laid out and painted the same way. The two
// sides take turns, and both lists' lines are compared, in order.

#include "common/swgene.h"
#include "large_meet.h"
#include "plain_search.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "swimmers/form52.h"
#include "swimmers/swimmer_search.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSex = 1;

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Lays the list out and paints it, as showing it after the search does.
void showLaidOut(QListWidget& list)
{
    QApplication::processEvents();
    if (list.count() > 0)
        (void)list.visualItemRect(list.item(list.count() - 1));
    list.viewport()->repaint();
}

struct Search {
    int item;
    const char* typed;
};

QStringList lines(const QListWidget& list)
{
    QStringList all;
    for (int k = 0; k < list.count(); ++k)
        all << QString::number(list.item(k)->data(Qt::UserRole).toInt()) + QLatin1Char('|') + list.item(k)->text();
    return all;
}

double ours(swimmers::Form52& form, const Search& search)
{
    form.Combo1->setCurrentIndex(kSex - 1);
    form.Combo2->setFocus();
    form.Combo2->setCurrentIndex(search.item - 1);
    form.Text1->setFocus(); // the item box, left, takes its item
    QApplication::processEvents();
    form.Text1->setEditText(QString::fromUtf8(search.typed));
    QElapsedTimer t;
    t.start();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form.Text1, &f5);
    showLaidOut(*form.List1);
    return ms(t);
}

double plain(sqlite3* db, const QListWidget& shape, const Search& search, QStringList& found)
{
    QListWidget list;
    list.setFont(shape.font());
    list.resize(shape.size());
    list.setUniformItemSizes(true);
    list.show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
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
    const double elapsed = ms(t);
    found = lines(list);
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    printer::installFontSubstitutions(); // as the program starts
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(path);
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = swgene::gWs->openDatabase(path);
    ui::ScriptedMessageBoxes boxes;

    auto& form = ui::forms::instance<swimmers::Form52>();
    form.showModeless();
    QApplication::processEvents();
    sqlite3* base = bench::openPlainWithJetFunctions(path);
    const Search searches[] = {
        {swimmers::kByFederationPrefix, "13"}, // the first search of the session
        {swimmers::kByFederationPrefix, "13"},
        {swimmers::kBySearchCode, "*"},
        {swimmers::kByAffiliationKana, "*ｽｲ"},
    };
    std::printf("search over 29,999 swimmers, sex %d         ours ms  plain ms  ratio  rows\n", kSex);
    double slowest = 0;
    bool first = true;
    for (const Search& search : searches) {
        const int runs = first ? 1 : 3;
        for (int run = 1; run <= runs; ++run) {
            const double oursMs = ours(form, search);
            const QStringList oursLines = lines(*form.List1);
            QStringList plainLines;
            const double plainMs = plain(base, *form.List1, search, plainLines);
            if (oursLines != plainLines) {
                std::fprintf(stderr, "the two sides listed other rows or lines\n");
                return 1;
            }
            slowest = std::max(slowest, oursMs);
            std::printf("  item %d %-6s %-20s %9.1f %9.1f %6.2f  %d\n", search.item, search.typed,
                        first ? "(first of session)" : "", oursMs, plainMs, oursMs / plainMs,
                        static_cast<int>(oursLines.size()));
            first = false;
        }
    }
    std::printf("slowest search through the screen: %.1f ms (goal: under 200 ms)\n", slowest);
    sqlite3_close(base);
    ui::forms::unloadAll();
    swgene::gDB->close();
    return 0;
}
