/*
 * Lets GUI tests send keys to widgets and work in a throwaway installation. Installation fills a
 * temporary folder with an ini file and databases from the build and makes it the program folder
 * until it is destroyed; addMeet copies the template database placed there into a numbered folder
 * and names the meet.
 */
#include "gui_support.h"

#include "shell/form24.h"
#include "shell/program_folder.h"

#include "platform/dao/database.h"

#include <QDir>
#include <QWidget>
#include <QFile>

#include "gui_app.h"

#include <gtest/gtest.h>

namespace shelltest {

QApplication& app()
{
    return guiApp();
}

void press(QWidget* target, int key, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

void typeText(QWidget* target, const QString& text)
{
    // A digit gets its own key code, so '7' is sent as Key_0 + 7; other characters are carried by
    // their text alone.
    for (const QChar c : text)
        press(target, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, QString(c));
}

namespace {

// Each case is a run of its own: the program's end and its single-instance lock of one case
// do not carry over into the next.
class OwnProgramRun : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { shell::startProgramRun(); }
};

// Registers during static initialisation, before the tests run. The listener list takes ownership
// of the object.
[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new OwnProgramRun);
    return true;
}();

const QString kBuildBin = QStringLiteral(ZU_BINARY_DIR "/bin/");

void copyOrFail(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite, so an older file has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        ADD_FAILURE() << "copying " << from.toStdString() << " to " << to.toStdString();
    // The copy takes over the source's permissions, which may be read-only.
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

Installation::Installation()
{
    app();
    QDir(dir_.path()).mkpath(QStringLiteral("Database"));
    QFile ini(dir_.filePath(QStringLiteral("SWIM.INI")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Path]\r\nSystemNow=STA\r\n");
    copyOrFail(kBuildBin + QStringLiteral("PRINT.MDB"), dir_.filePath(QStringLiteral("PRINT.MDB")));
    copyOrFail(kBuildBin + QStringLiteral("Database/Swim.mdb"), meetRoot() + QStringLiteral("/Swim.mdb"));
    shell::setProgramFolder(dir_.path());
}

Installation::~Installation()
{
    shell::setProgramFolder({});
    // Leaves the folder before dir_, destroyed after this body, removes it.
    QDir::setCurrent(QDir::tempPath());
}

QString Installation::meetDatabase(const QString& number) const
{
    return meetRoot() + QLatin1Char('/') + number + QStringLiteral("/Swim.mdb");
}

void Installation::addMeet(const QString& number, const QString& name) const
{
    QDir(meetRoot()).mkpath(number);
    copyOrFail(meetRoot() + QStringLiteral("/Swim.mdb"), meetDatabase(number));
    auto db = dao::Database::open(meetDatabase(number));
    db->execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?"), {name});
    db->close();
}

} // namespace shelltest
