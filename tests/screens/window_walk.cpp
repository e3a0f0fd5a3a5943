#include "window_walk.h"

#include "app/zu_screens.h"
#include "certificate/crpreview.h"
#include "certificate/crs00.h"
#include "certificate/crs210.h"
#include "certificate/crs220.h"
#include "certificate/crssel.h"
#include "certificate/layout_format.h"
#include "certificate/layout_store.h"
#include "certificate/program.h"
#include "common/abort_box.h"
#include "common/db_procedure.h"
#include "common/profile.h"
#include "common/swgene.h"
#include "exchange/csv_inp.h"
#include "exchange/form201.h"
#include "heats/form26.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "print/rnk_tip.h"
#include "program_run.h"
#include "shell/form24.h"
#include "shell/initial_data_forms.h"
#include "shell/menu11.h"
#include "shell/proc_mgr.h"
#include "shell/registry_hooks.h"
#include "shell/screen_table.h"
#include "shell/shell_windows.h"
#include "shell/system_menu.h"
#include "transfer/diskette_prompt.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <typeinfo>

namespace screentest {

// The window's own class, also where it declares no meta-object of its own.
QString classNameOf(const QWidget& window)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 ? demangled : typeid(window).name());
    std::free(demangled);
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

namespace {

// A window whose way out ends the program asks Qt to leave its main loop while none runs,
// which would end every later modal loop at once; Qt forgets it when its own loop has run.
void forgetProgramEnd()
{
    if (!shell::programEnded())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    shell::startProgramRun();
}

std::set<QWidget*> shownWindows()
{
    std::set<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown.insert(window);
    return shown;
}

// Keys typed into the focused box, "\r" as Enter.
void type(const QString& keys)
{
    for (const QChar key : keys) {
        QKeyEvent event(QEvent::KeyPress, key == u'\r' ? int(Qt::Key_Return) : 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        QCoreApplication::processEvents();
    }
}

void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
}

// Clicks, with the mouse, the button of the window whose caption begins with `caption`.
bool clickButton(QWidget& window, const QString& caption)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text().startsWith(caption) && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// The shown window of the class, when there is one.
template <typename Window>
Window* shown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(window); found != nullptr && found->isVisible())
            return found;
    return nullptr;
}

// The heat sheets open only from their chooser, on an event typed into it: an individual event
// for the one, a relay for the other.
WindowWay heatSheet(const char* name, const char* eventQuery)
{
    return {QString::fromUtf8(name), [eventQuery](const testsupport::MeetDatabase& meet, WalkKeep& keep) {
                auto chooser = std::make_unique<heats::Form26>();
                if (!chooser->activate())
                    return false;
                chooser->showModeless();
                chooser->activateWindow();
                chooser->Text1->setFocus();
                QCoreApplication::processEvents();
                type(meet.value(QString::fromUtf8(eventQuery)).toString() + QStringLiteral("\r1\r"));
                keep.objects.push_back(std::move(chooser));
                return true;
            }};
}

} // namespace

bool installProgramFolder()
{
    const QString folder = programFolder();
    QFile ini(folder + QStringLiteral("/SWIM.INI"));
    return ini.open(QIODevice::WriteOnly) && ini.write("[Path]\r\nSystemNow=STA\r\n") > 0
           && testsupport::buildFromSchema(folder + QStringLiteral("/PRINT.MDB"), QStringLiteral("print.sql"))
           && testsupport::buildMeetAt(folder + QStringLiteral("/Database/Swim.mdb"))
           && testsupport::buildMeetAt(folder + QStringLiteral("/Database/01/Swim.mdb"),
                                       QStringLiteral("UPDATE 大会設定 SET 大会名1 = '市民大会'"));
}

namespace {

shell::Form24* openMeetSelection()
{
    if (!installProgramFolder())
        return nullptr;
    shell::showMeetSelection();
    return shown<shell::Form24>();
}

// The start-up window, as the program shows it before its load reads the settings.
shell::SystemMenu* openStartUp()
{
    auto* startUp = new shell::SystemMenu; // deletes itself on close
    startUp->show();
    QCoreApplication::processEvents();
    return startUp;
}

// A window opened by a button of the start-up window, through the program's own hooks.
WindowWay fromStartUp(const char* name, const char* caption)
{
    return {QString::fromUtf8(name), [caption](const testsupport::MeetDatabase&, WalkKeep&) {
                if (!installProgramFolder())
                    return false;
                shell::installRegistryHooks();
                shell::SystemMenu* startUp = openStartUp();
                ui::ScriptedMessageBoxes boxes; // DB管理 asks first
                boxes.push(ui::MsgAnswer::Yes);
                return clickButton(*startUp, QString::fromUtf8(caption));
            }};
}

using Opener = std::function<bool(const testsupport::MeetDatabase&, WalkKeep&)>;

// The windows the screen table does not open: those opened by buttons, at start-up or by the
// meet selection, and the boxes shown while work runs.
std::vector<WindowWay> windowsBeyondTheScreenTable()
{
    const auto simply = [](std::function<bool()> open) -> Opener {
        return [open](const testsupport::MeetDatabase&, WalkKeep&) { return open(); };
    };
    return {
        {QStringLiteral("SystemMenu"), simply([] { return openStartUp() != nullptr; })},
        fromStartUp("Form226", "大会データのバックアップ"),
        fromStartUp("Form225", "大会データのレストア"),
        fromStartUp("ProcMgr", "DB管理"),
        {QStringLiteral("Form24"), simply([] { return openMeetSelection() != nullptr; })},
        // A click on the meet selection's logo.
        {QStringLiteral("SysInfo"), simply([] {
             shell::Form24* selection = openMeetSelection();
             for (QLabel* label : selection == nullptr ? QList<QLabel*>() : selection->findChildren<QLabel*>()) {
                 if (label->text() == QStringLiteral("zu")) {
                     QTest::mouseClick(label, Qt::LeftButton);
                     return true;
                 }
             }
             return false;
         })},
        {QStringLiteral("TextViewer"), simply([] {
             shell::Form24* selection = openMeetSelection();
             return selection != nullptr && clickButton(*selection, QStringLiteral("大会名一覧出力"));
         })},
        {QStringLiteral("Form1"), simply([] {
             shell::showInitialDataCreation();
             return true;
         })},
        {QStringLiteral("Form2"), simply([] {
             shell::showInitialDataCreation();
             auto* first = shown<shell::Form1>();
             return first != nullptr && clickButton(*first, QStringLiteral("あり(F1)"));
         })},
        {QStringLiteral("menu1"), simply([] {
             shell::showMainMenu(QString());
             return true;
         })},
        {QStringLiteral("menu11"), simply([] {
             ui::forms::instance<shell::menu11>().showModeless();
             return true;
         })},
        // The online chooser where the meet uses a scoreboard: it shows the board's mode box.
        {QStringLiteral("Form11WithScoreboard"),
         [](const testsupport::MeetDatabase&, WalkKeep& keep) {
             swgene::gDenkoUse = true;
             auto boardOff = std::make_unique<QObject>();
             QObject::connect(boardOff.get(), &QObject::destroyed, [] { swgene::gDenkoUse = false; });
             keep.objects.push_back(std::move(boardOff));
             return shell::openScreen(QStringLiteral("Form11"), nullptr);
         },
         QStringLiteral("Form11")},
        {QStringLiteral("RnkTip"), [](const testsupport::MeetDatabase&, WalkKeep& keep) {
             auto prompt = std::make_unique<print::RnkTip>();
             prompt->show();
             keep.objects.push_back(std::move(prompt));
             return true;
         }},
        // The partner import's log, opened as the import starts.
        {QStringLiteral("Form201"), simply([] {
             exchange::SUB_LogFormClose(); // the one log window, as an earlier walk left it
             exchange::SUB_LogFormOpen(nullptr, programFolder() + QStringLiteral("/KdwLog.txt"));
             return true;
         })},
        // Qt's file dialog as the imports' 指定(F1) opens it.
        {QStringLiteral("ImportFileDialog"), simply([] {
             if (!shell::openScreen(QStringLiteral("CSVInp"), nullptr))
                 return false;
             auto* import = shown<exchange::CSVInp>();
             return import != nullptr && clickButton(*import, QStringLiteral("指定(F1)"));
         }), QStringLiteral("QFileDialog")},
        // Qt's folder dialog as a diskette prompt's フォルダ選択... opens it; the certificate
        // program's meet-data folder is chosen in the same dialog.
        {QStringLiteral("FolderDialog"), simply([] {
             transfer::chooseFolderWithDialog(programFolder());
             return true;
         }), QStringLiteral("QFileDialog")},
        // Qt's input box as DB管理's ﾃﾞｰﾀﾍﾞｰｽ変更 asks for the registry file; the certificate
        // settings ask for a layout's name in the same box.
        {QStringLiteral("InputDialog"), [](const testsupport::MeetDatabase&, WalkKeep& keep) {
             auto monitor = std::make_unique<shell::ProcMgr>(programFolder() + QStringLiteral("/ProcMgr.mdb"));
             monitor->changeFile();
             keep.objects.push_back(std::move(monitor));
             return true;
         }, QStringLiteral("QInputDialog")},
        // The box a long piece of work shows, here as the backup opens it.
        {QStringLiteral("AbortBox"), simply([] {
             SUB_AbortBoxClose(); // the one wait box, as an earlier walk left it
             SUB_AbortBoxOpenEx(nullptr, QStringLiteral("データベースバックアップ"), 64);
             // The box is modal: the walk may look at it and close it (a Cancel) while it
             // opens, so the update's answer says nothing here; the walk tells it was reached.
             FNC_AbortBoxUpdate(0, QString(), QString());
             return true;
         })},
    };
}

} // namespace

std::vector<WindowWay> mainProgramWindows()
{
    zu::registerAllScreens();
    std::vector<WindowWay> windows;
    for (const QString& screen : shell::registeredScreens()) {
        if (screen == QStringLiteral("Form19"))
            windows.push_back(heatSheet("Form19", "SELECT MIN(競技番号) FROM プログラム WHERE instr(種目, 'リレー') = 0"));
        else if (screen == QStringLiteral("Form23"))
            windows.push_back(heatSheet("Form23", "SELECT MIN(競技番号) FROM プログラム WHERE instr(種目, 'リレー') > 0"));
        else
            windows.push_back({screen, [screen](const testsupport::MeetDatabase&, WalkKeep&) {
                                   return shell::openScreen(screen, nullptr);
                               }});
    }
    for (WindowWay& way : windowsBeyondTheScreenTable())
        windows.push_back(std::move(way));
    return windows;
}

struct OpeningWatch::Private {
    std::function<void(QWidget&)> look;
    std::set<QWidget*> before = shownWindows();
    std::set<QWidget*> looked;
    QStringList classes;
    QTimer timer;
};

OpeningWatch::OpeningWatch(std::function<void(QWidget& window)> look) : d(std::make_unique<Private>())
{
    d->look = std::move(look);
    d->timer.setInterval(20);
    QObject::connect(&d->timer, &QTimer::timeout, [this] {
        // Held by a guarded pointer: the look may close the window, and a window closed may
        // delete itself.
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (modal == nullptr || d->before.contains(modal))
            return;
        lookAtNewWindows();
        if (modal == nullptr)
            return;
        modal->close();
        if (auto* dialog = qobject_cast<QDialog*>(modal.data()); dialog != nullptr && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    d->timer.start();
}

OpeningWatch::~OpeningWatch()
{
    d->timer.stop();
    ui::forms::unloadAll();
    for (QWidget* window : shownWindows())
        if (!d->before.contains(window))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forgetProgramEnd();
}

void OpeningWatch::lookAtNewWindows()
{
    for (QWidget* window : shownWindows()) {
        if (d->before.contains(window) || d->looked.contains(window))
            continue;
        d->looked.insert(window);
        d->classes << classNameOf(*window);
        d->look(*window);
    }
}

QStringList OpeningWatch::classesSeen() const { return d->classes; }

QStringList certificateWindows()
{
    return {QStringLiteral("CRSSEL"), QStringLiteral("CRS00"), QStringLiteral("CRSMENU"), QStringLiteral("CRS210"),
            QStringLiteral("CRS220"), QStringLiteral("CRPreview")};
}

bool prepareCertificateRun()
{
    static const char* const meetSql = R"(
UPDATE 大会設定 SET 大会名1 = '市民大会', 始期間 = '2026/07/01', 終期間 = '2026/07/01';
INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付) VALUES
 (1, 1, '自由形', ' 100m', '決勝', 1, 0, '2026/07/01');
INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1) VALUES (1, '青木', 1, '甲SC'), (2, '井上', 1, '乙SC');
INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号) VALUES
 (1, 1, 1, 0, ' 1:00.00', 1), (1, 1, 2, 0, ' 1:01.00', 2);
)";
    crs::configureProgram();
    crs::startProgramRun();
    const QString folder = programFolder();
    const QString root = folder + QStringLiteral("/Database/");
    const QString crsys = folder + QStringLiteral("/CRSYS.mdb");
    if (!testsupport::buildMeetAt(root + QStringLiteral("01/SWIM.mdb"), QString::fromUtf8(meetSql))
        || !testsupport::buildFromSchema(crsys, QStringLiteral("crsys.sql")) || !writeCertificateIni(folder, root))
        return false;
    dao::Workspace ws;
    auto db = ws.openDatabase(crsys);
    crs::NewLayout layout;
    layout.number = 1;
    layout.name = QStringLiteral("県大会");
    layout.meetNo = 1;
    layout.ranks = {0, 1, 3, 0};
    layout.settings = crs::defaultPrintSettings();
    DbProcedure proc(ws, QStringLiteral("登録"), DbProcedure::Kind::Editor);
    const bool inserted = proc.run([&] { crs::insertLayout(*db, proc, layout); });
    crs::decideLayout(*db, 1);
    db->close();
    return inserted;
}

QWidget* reachCertificateWindow(const QString& name)
{
    if (!crs::showMeetSelection())
        return nullptr;
    auto* selection = ui::forms::findLoaded<crs::CRSSEL>();
    if (name == QStringLiteral("CRSSEL"))
        return selection;
    selection->grid()->setCurrentCell(0, 0);
    press(selection, Qt::Key_F5);
    auto* menu = ui::forms::findLoaded<crs::CRSMENU>();
    if (name == QStringLiteral("CRS00"))
        return crs::findMainWindow();
    if (name == QStringLiteral("CRSMENU"))
        return menu;
    if (name == QStringLiteral("CRS210")) {
        press(menu, Qt::Key_F1);
        return ui::forms::findLoaded<crs::CRS210>();
    }
    press(menu, Qt::Key_F2);
    auto* print = ui::forms::findLoaded<crs::CRS220>();
    if (name == QStringLiteral("CRS220"))
        return print;
    print->dayBox()->setCurrentIndex(1);
    print->previewBox()->setChecked(true);
    press(print, Qt::Key_F5);
    return ui::forms::findLoaded<crs::CRPreview>();
}

std::set<QString> windowClassesOfTheSources()
{
    // Each class of the headers with the one base it names first.
    static const QRegularExpression declaration(
        QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:[\w]+::)*(\w+))"));
    std::map<QString, QString> baseOf;
    QDirIterator files(QStringLiteral(ZU_SOURCE_DIR "/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(file.readAll());
        text.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
        for (auto match = declaration.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            baseOf[m.captured(1)] = m.captured(2);
        }
    }
    const auto isWindow = [&](QString name) {
        for (int depth = 0; depth < 8 && !name.isEmpty(); ++depth) {
            if (name == QStringLiteral("QDialog") || name == QStringLiteral("QMainWindow") || name == QStringLiteral("Screen"))
                return true;
            const auto base = baseOf.find(name);
            name = base == baseOf.end() ? QString() : base->second;
        }
        return false;
    };
    std::set<QString> bases;
    for (const auto& [name, base] : baseOf)
        bases.insert(base);
    std::set<QString> windows;
    for (const auto& [name, base] : baseOf)
        if (name != QStringLiteral("Screen") && !bases.contains(name) && isWindow(name))
            windows.insert(name);
    return windows;
}

} // namespace screentest
