// Alt with a letter that no control of the window carries as its mnemonic types nothing, in
// any box of any window of the main program; one that a button carries still presses it. The
// window's own keys and an open menu see Alt with a key before that rule.
#include "gui_app.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen.h"
#include "window_walk.h"
#include "zu_screen.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <utility>

namespace {

using screentest::zuWindowNames;

// What the operator sees of a control's content: a box's text, a list's current row.
QString contentOf(const QWidget& control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return line->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&control))
        return rich->toPlainText();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&control)) {
        const QModelIndex at = view->currentIndex();
        return QStringLiteral("%1,%2 %3").arg(at.row()).arg(at.column()).arg(at.data().toString());
    }
    return {};
}

bool takesTyping(const QWidget& control)
{
    if (!control.isVisible() || !control.isEnabled() || control.focusPolicy() == Qt::NoFocus)
        return false;
    // A spin box's and a combo box's own line edit is typed into through its box.
    if (qobject_cast<const QAbstractSpinBox*>(control.parentWidget()) != nullptr
        || qobject_cast<const QComboBox*>(control.parentWidget()) != nullptr)
        return false;
    return qobject_cast<const QLineEdit*>(&control) != nullptr || qobject_cast<const QAbstractSpinBox*>(&control) != nullptr
        || qobject_cast<const QComboBox*>(&control) != nullptr || qobject_cast<const QPlainTextEdit*>(&control) != nullptr
        || qobject_cast<const QTextEdit*>(&control) != nullptr
        || qobject_cast<const QAbstractItemView*>(&control) != nullptr;
}

// Alt+Q and Alt+C (the wait box's Cancel, once it has closed) in every box of the window.
QStringList altLetterFaults(QWidget& window)
{
    QStringList faults;
    const QPointer<QWidget> guarded(&window);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!takesTyping(*control))
            continue;
        const QPointer<QWidget> target(control);
        control->setFocus();
        const QString before = contentOf(*control);
        for (const Qt::Key letter : {Qt::Key_Q, Qt::Key_C}) {
            QTest::keyClick(control, letter, Qt::AltModifier);
            if (target.isNull() || guarded.isNull())
                return faults << window.windowTitle() + QStringLiteral(": Alt+letter closed the box");
        }
        if (contentOf(*control) != before)
            faults << window.windowTitle() + QStringLiteral(": Alt+letter in ") + QString::fromLatin1(control->metaObject()->className())
                          + QLatin1Char(' ') + control->objectName() + QStringLiteral(" made \"") + before
                          + QStringLiteral("\" \"") + contentOf(*control) + QLatin1Char('"');
    }
    return faults;
}

class AltLetter : public screentest::ZuScreen {};

TEST_P(AltLetter, TypesNothingWhereNoControlCarriesIt)
{
    lookAtTheNamedWindow(altLetterFaults);
}

INSTANTIATE_TEST_SUITE_P(Windows, AltLetter, ::testing::ValuesIn(zuWindowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// A letter a button carries as its mnemonic still presses it with Alt, wherever the focus stands.
TEST(AltLetterMnemonic, PressesTheButtonThatCarriesIt)
{
    guiApp();
    ui::Screen screen;
    auto* box = new QLineEdit(&screen);
    box->setGeometry(10, 10, 100, 24);
    auto* button = new QPushButton(QStringLiteral("実行(&X)"), &screen);
    button->setGeometry(10, 40, 100, 30);
    screen.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    box->setFocus();
    QSignalSpy pressed(button, &QPushButton::clicked);
    QTest::keyClick(box, Qt::Key_X, Qt::AltModifier);
    QTest::qWait(300); // a button's shortcut presses it for a moment, as a click does
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(box->text().toStdString(), "");
}

// The main menu's digit chooses its item with Shift, Ctrl or Alt held as it does alone: F2,
// then 2 with each, then Enter opens the second item of the tab, 選手検索.
QStringList digitWithEachModifierFaults(QWidget& menu)
{
    QStringList faults;
    const std::pair<Qt::KeyboardModifiers, const char*> held[] = {
        {Qt::NoModifier, "2"}, {Qt::ShiftModifier, "Shift+2"}, {Qt::ControlModifier, "Ctrl+2"}, {Qt::AltModifier, "Alt+2"}};
    for (const auto& [modifiers, keys] : held) {
        QTest::keyClick(&menu, Qt::Key_F2);
        QTest::keyClick(&menu, Qt::Key_2, modifiers);
        QTest::keyClick(&menu, Qt::Key_Return);
        QCoreApplication::processEvents();
        QStringList opened;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &menu && window->isVisible() && qobject_cast<ui::Screen*>(window) != nullptr) {
                opened << screentest::classNameOf(*window);
                window->close();
            }
        if (opened != QStringList{QStringLiteral("Form52")})
            faults << QString::fromUtf8(keys) + QStringLiteral(" then Enter opened ") + opened.join(QLatin1Char(' '));
    }
    return faults;
}

class AltWithTheWindowsKey : public screentest::ZuScreen {};

TEST_P(AltWithTheWindowsKey, RunsItAsTheKeyAloneDoes)
{
    lookAtTheNamedWindow(digitWithEachModifierFaults);
}

INSTANTIATE_TEST_SUITE_P(MainMenu, AltWithTheWindowsKey, ::testing::Values(QStringLiteral("menu1")),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// The certificate program's 終了 menu open: its item's letter runs the item, alone or with Alt,
// typed on the keyboard (the key comes to the menu's window first). システム終了 asks before it
// ends the program; answered No, the program stays for the next key.
class AltInAnOpenMenu : public screentest::CertificateScreen {};

TEST_P(AltInAnOpenMenu, RunsTheItemThatCarriesTheLetter)
{
    ui::ScriptedMessageBoxes boxes;
    screentest::takeBackQuitRequest();
    QWidget* main = screentest::reachCertificateWindow(GetParam());
    ASSERT_NE(main, nullptr) << "not reached";
    const auto openEndMenu = [main] {
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        QTest::keyClick(main->windowHandle(), Qt::Key_E, Qt::AltModifier);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    const QString question = QStringLiteral("システムを終了します。よろしいですか？");
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        QMenu* end = openEndMenu();
        ASSERT_NE(end, nullptr) << "Alt+E opened no menu";
        boxes.clear();
        boxes.push(ui::MsgAnswer::No);
        QTest::keyClick(end->windowHandle(), Qt::Key_X, modifiers);
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.shown().size(), 1u) << (modifiers == Qt::AltModifier ? "Alt+X" : "X") << " ran nothing";
        EXPECT_EQ(boxes.shown().front().text.toStdString(), question.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(CertificateProgram, AltInAnOpenMenu, ::testing::Values(QStringLiteral("CRS00")),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
