#pragma once
// Lines of the CSV import files and a run of an import screen as the operator starts it:
// the file chosen, the numbering set, F5 and Yes to the question.

#include "exchange/form200.h"
#include "exchange/import_frame.h"
#include "gui_app.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace importfixture {

// A swimmer of the CSV swimmer file (37 items, the last one empty): number, sex 1, name,
// kana, school 0 year 0, class 0, main affiliation 1, one entry 自由形 100 m.
inline QString csvSwimmerLine(const QString& number, const QString& name, const QString& kana)
{
    return number + QStringLiteral(",,1,") + name + QLatin1Char(',') + kana
        + QStringLiteral(",,0,0,0,,,,,,,,1,10100,102.34") + QString(18, QLatin1Char(','));
}

// A relay team of the CSV team file (10 items): number, name, yomigana, affiliation 7,
// member body 13, school 2, class 3, sex 1, 60400 and the time.
inline QString csvTeamLine(const QString& number, const QString& name, const QString& kana,
                           const QString& time = QStringLiteral("132.5"))
{
    return number + QLatin1Char(',') + name + QLatin1Char(',') + kana + QStringLiteral(",7,13,2,3,1,60400,") + time;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// F5 pressed in the control, the questions answered in turn (Yes when not told); the texts of
// the boxes shown.
inline QStringList pressF5(QWidget* control, const std::vector<ui::MsgAnswer>& answers = {ui::MsgAnswer::Yes})
{
    ui::ScriptedMessageBoxes boxes;
    for (const ui::MsgAnswer answer : answers)
        boxes.push(answer);
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(control, &f5);
    QStringList texts;
    for (const auto& shown : boxes.shown())
        texts << shown.text;
    return texts;
}

// Sends the print-outs of the runs (the partner import's rejection log) to PDF files.
struct PrintToPdf {
    PrintToPdf() { qputenv("ZU_PRINT_TO_PDF_DIR", folder.path().toUtf8()); }
    ~PrintToPdf() { qunsetenv("ZU_PRINT_TO_PDF_DIR"); }
    QTemporaryDir folder;
};

// A test that runs the import screens: the application up, every screen unloaded after each
// test, the print-outs of the runs sent to PDF files.
class ImportScreenTest : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }
    void TearDown() override { ui::forms::unloadAll(); }
    PrintToPdf pdf;
};

// The partner import of the swimmer and entry files written into the folder, numbering from
// start (0: the file's numbers), the boxes answered in turn; the texts of the boxes shown.
inline QStringList runPartnerImport(const QString& folder, const QByteArray& swimmers, const QByteArray& entries, int start,
                                    const std::vector<ui::MsgAnswer>& answers = {ui::MsgAnswer::Yes})
{
    writeFile(folder + QStringLiteral("/Swcomp.txt"), swimmers);
    writeFile(folder + QStringLiteral("/Swent.txt"), entries);
    exchange::Form200& form = ui::forms::instance<exchange::Form200>();
    form.showModeless();
    form.chooseFolder(folder);
    form.Option1[start > 0 ? 0 : 1]->setChecked(true);
    form.Text1->setText(QString::number(start > 0 ? start : 1));
    return pressF5(form.Text1, answers);
}

// Runs the screen on the file, numbering from startNumber (0: the file's numbers); the
// messages shown, the question first.
template <class Screen>
QStringList runImportScreen(const QString& path, int startNumber = 0,
                            const std::vector<ui::MsgAnswer>& answers = {ui::MsgAnswer::Yes})
{
    Screen& screen = ui::forms::instance<Screen>();
    screen.showModeless();
    screen.Label5->setText(path);
    screen.Option1[startNumber > 0 ? 1 : 0]->setChecked(true);
    screen.Text1->setText(startNumber > 0 ? QString::number(startNumber) : QString());
    return pressF5(screen.Command5, answers);
}

} // namespace importfixture
