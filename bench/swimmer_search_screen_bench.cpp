// Times the swimmer search screen on the largest register (29,999 swimmers of a synthetic
// meet): "13" typed as the federation-code prefix for one sex, from F5 until every row of the
// result list is laid out and the list painted. The plain side runs the screen's own statement
// through plain SQLite (its LIKE given "13%"), builds each line by padding the same twelve
// columns, and fills a bare list of the same font and size set to one row size, laid out and
// painted the same way.

#include "common/swgene.h"
#include "large_meet.h"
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

double ours(swimmers::Form52& form, int& rows)
{
    form.Combo1->setCurrentIndex(kSex - 1);
    form.Combo2->setCurrentIndex(swimmers::kByFederationPrefix - 1);
    form.Text1->setFocus();
    form.Text1->setEditText(QStringLiteral("13"));
    QElapsedTimer t;
    t.start();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form.Text1, &f5);
    showLaidOut(*form.List1);
    rows = form.List1->count();
    return ms(t);
}

QString column(sqlite3_stmt* s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

double plain(sqlite3* db, const QListWidget& shape, int& rows)
{
    QListWidget list;
    list.setFont(shape.font());
    list.resize(shape.size());
    list.setUniformItemSizes(true);
    list.show();
    QApplication::processEvents();
    const auto statement = swimmers::searchStatement(swimmers::kByFederationPrefix, kSex, {}, 1);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, statement.sql.toUtf8().constData(), -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kSex);
    sqlite3_bind_text(s, 2, "13%", -1, SQLITE_STATIC);
    const int widths[] = {7, 17, 17, 5, 5, 11, 13, 25, 4, 8, 17, 17};
    list.setUpdatesEnabled(false);
    while (sqlite3_step(s) == SQLITE_ROW) {
        QString line;
        for (int c = 0; c < 12; ++c)
            line += column(s, c).leftJustified(widths[c]);
        new QListWidgetItem(line, &list);
    }
    sqlite3_finalize(s);
    list.setUpdatesEnabled(true);
    showLaidOut(list);
    rows = list.count();
    return ms(t);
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
    sqlite3* base = bench::openPlain(path);
    std::printf("search \"13\" by federation code, sex %d        ours ms  plain ms  ratio  rows\n", kSex);
    for (int run = 1; run <= 3; ++run) {
        int oursRows = 0, plainRows = 0;
        const double oursMs = ours(form, oursRows);
        const double plainMs = plain(base, *form.List1, plainRows);
        std::printf("  run %d                                    %9.1f %9.1f %6.2f  %d/%d\n", run, oursMs, plainMs,
                    oursMs / plainMs, oursRows, plainRows);
    }
    sqlite3_close(base);
    ui::forms::unloadAll();
    swgene::gDB->close();
    return 0;
}
