#include "platform/ui/message_box.h"

#include "gui_app.h"
#include "window_manager.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ui;

TEST(ScriptedMessageBoxes, RecordsWhatWasShownAndAnswersInOrder)
{
    ScriptedMessageBoxes boxes;
    boxes.push(MsgAnswer::No);
    EXPECT_EQ(msgBox(QStringLiteral("続けますか？"), MsgButtons::YesNo, MsgIcon::Question,
                     QStringLiteral("zu"), 2),
              MsgAnswer::No);
    EXPECT_EQ(msgBox(QStringLiteral("入力値が範囲を超えています。(1～99)"), MsgButtons::Ok,
                     MsgIcon::Exclamation, QStringLiteral("入力エラー")),
              MsgAnswer::Ok);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("入力値が範囲を超えています。(1～99)"));
    EXPECT_EQ(boxes.shown()[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("入力エラー"));
}

TEST(ScriptedMessageBoxes, WithoutScriptedAnswerTheDefaultButtonAnswers)
{
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(msgBox(QString(), MsgButtons::YesNo, MsgIcon::Question, QString(), 2), MsgAnswer::No);
    EXPECT_EQ(msgBox(QString(), MsgButtons::YesNoCancel, MsgIcon::Question, QString(), 3),
              MsgAnswer::Cancel);
    EXPECT_EQ(msgBox(QString(), MsgButtons::OkCancel, MsgIcon::None, QString()), MsgAnswer::Ok);
}

TEST(ScriptedMessageBoxes, InnerResponderGivesBackTheOuterOne)
{
    ScriptedMessageBoxes outer;
    {
        ScriptedMessageBoxes inner;
        msgBox(QStringLiteral("inner"), MsgButtons::Ok, MsgIcon::None, QString());
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    msgBox(QStringLiteral("outer"), MsgButtons::Ok, MsgIcon::None, QString());
    ASSERT_EQ(outer.shown().size(), 1u);
    EXPECT_EQ(outer.shown()[0].text, QStringLiteral("outer"));
}

TEST(MessageBoxTitle, ABoxWithAShortTextIsWideEnoughForItsWholeTitle)
{
    guiApp();
    for (const char* title : {"zu", "大会プログラム登録 （ KDW版 ）", "プールコンディション （ KDW版 ）"}) {
        QMessageBox box(QMessageBox::Information, QString::fromUtf8(title), QStringLiteral("OK?"), QMessageBox::Ok);
        ui::fitTitle(box);
        QFont bold = box.font();
        bold.setBold(true);
        box.adjustSize();
        EXPECT_GT(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 100) << title;
    }
}

TEST(MessageBoxButtons, TheCallersOwnButtonAnswersExtraAndTheStandardOnesTheirOwn)
{
    guiApp();
    // A window another test left for deletion would be the box's parent and take it along.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString own = QStringLiteral("フォルダ選択...");
    for (const auto& [caption, expected] :
         {std::pair{QStringLiteral("OK"), MsgAnswer::Ok},
          std::pair{QStringLiteral("キャンセル"), MsgAnswer::Cancel}, std::pair{own, MsgAnswer::Extra}}) {
        QString clicked;
        const QObject thisCase; // no timer outlives the case it was set for
        QTimer::singleShot(0, &thisCase, [&clicked, caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            for (QAbstractButton* button : box->buttons())
                if (button->text() == caption) {
                    clicked = caption;
                    button->click();
                }
        });
        MsgRequest request;
        request.text = QStringLiteral("［大会２］フロッピーを作成します。");
        request.buttons = MsgButtons::OkCancel;
        request.extraButton = own;
        EXPECT_EQ(msgBox(request), expected) << caption.toStdString();
        EXPECT_EQ(clicked, caption);
    }
}

TEST(MessageBoxButtons, ABoxWhoseWindowIsDeletedWhileItIsOpenAnswersAsClosed)
{
    guiApp();
    auto* window = new QWidget;
    window->show();
    QApplication::setActiveWindow(window);
    window->deleteLater(); // deleted by the box's own loop, taking the box with it
    bool stillOpen = false;
    // The box is gone before this fires: the timer goes with the test, not into the next one.
    const QObject thisTest;
    QTimer::singleShot(50, &thisTest, [&stillOpen] {
        if (auto* box = QApplication::activeModalWidget()) {
            stillOpen = true;
            box->close();
        }
    });
    EXPECT_EQ(msgBox(QStringLiteral("削除してよろしいですか？"), MsgButtons::OkCancel, MsgIcon::Question, QString()),
              MsgAnswer::Cancel);
    EXPECT_FALSE(stillOpen);
}

// The box's close (its close box or Alt+F4, asked twice) and Escape answer only where the box
// offers a way out: Cancel where it has one, OK on a box of OK alone. A question with neither
// stays up through them, answering nothing, until one of its buttons is pressed.
TEST(MessageBoxButtons, CloseAndEscapeAnswerOnlyWhereTheBoxHasAWayOut)
{
    guiApp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    enum class Gesture { CloseTwice, Escape };
    struct Case {
        MsgButtons buttons;
        Gesture gesture;
        bool staysUp;
        MsgAnswer answer; // the escape's, or the button then clicked
    };
    const Case cases[] = {
        {MsgButtons::YesNo, Gesture::CloseTwice, true, MsgAnswer::Yes},
        {MsgButtons::YesNo, Gesture::Escape, true, MsgAnswer::Yes},
        {MsgButtons::AbortRetryIgnore, Gesture::CloseTwice, true, MsgAnswer::Retry},
        {MsgButtons::AbortRetryIgnore, Gesture::Escape, true, MsgAnswer::Retry},
        {MsgButtons::YesNoCancel, Gesture::CloseTwice, false, MsgAnswer::Cancel},
        {MsgButtons::YesNoCancel, Gesture::Escape, false, MsgAnswer::Cancel},
        {MsgButtons::OkCancel, Gesture::CloseTwice, false, MsgAnswer::Cancel},
        {MsgButtons::RetryCancel, Gesture::Escape, false, MsgAnswer::Cancel},
        {MsgButtons::Ok, Gesture::CloseTwice, false, MsgAnswer::Ok},
        {MsgButtons::Ok, Gesture::Escape, false, MsgAnswer::Ok},
    };
    const auto caption = [](MsgAnswer answer) {
        return answer == MsgAnswer::Yes ? QStringLiteral("はい(&Y)") : QStringLiteral("再試行(&R)");
    };
    for (const Case& c : cases) {
        const int index = static_cast<int>(&c - cases);
        bool stayedUp = false;
        const QObject thisCase; // no timer outlives the case it was set for
        QTimer::singleShot(0, &thisCase, [&] {
            const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box.isNull())
                return;
            if (c.gesture == Gesture::CloseTwice) {
                testsupport::requestClose(*box);
                if (!box.isNull() && box->isVisible())
                    testsupport::requestClose(*box);
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box->focusWidget() != nullptr ? box->focusWidget() : box.data(), &escape);
            }
            QCoreApplication::processEvents();
            stayedUp = !box.isNull() && box->isVisible();
            if (!stayedUp)
                return;
            for (QAbstractButton* button : box->buttons())
                if (button->text() == caption(c.answer))
                    button->click();
        });
        // The default is a button other than the one the gesture must leave to the operator.
        EXPECT_EQ(msgBox(QStringLiteral("削除してよろしいですか？"), c.buttons, MsgIcon::Question, QString(), 2), c.answer)
            << index;
        EXPECT_EQ(stayedUp, c.staysUp) << index;
    }
}
