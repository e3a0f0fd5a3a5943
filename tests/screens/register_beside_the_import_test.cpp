// The swimmer register's F5 pressed while the partner import runs: the import's log window shows
// the swimmers, its transaction is open and it lets events run at every swimmer. The register's
// save takes no part in that transaction, whatever becomes of the import: it is refused at the
// register before anything is read or stored, the name typed stays on the screen, no question is
// asked, and the refusal is shown once the import has ended. F5 pressed again then stores it.
// The rows: the import stores its swimmers; the engine ends the import's transaction (a full
// disk, which a trigger's RAISE(ROLLBACK) stands for); its commit waits for another terminal's
// reader and the operator cancels the wait.
#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/swgene.h"
#include "exchange/form200.h"
#include "exchange/form201.h"
#include "gui_app.h"
#include "holder_process.h"
#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "swimmers/form50.h"
#include "wait_box_cancel.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

const char* const kMeet = "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES"
                          " (3, 2, '川口　花子', 'ｶﾜｸﾞﾁ ﾊﾅｺ', 4), (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 4);";

struct ImportEnd {
    const char* name;
    const char* fixture;     // SQL on the meet before the run
    bool readerAtCommit;     // another terminal reads while the import commits; the wait is cancelled
    const char* imported;    // the swimmers stored after the run
    int importMessages;      // the import's own messages, shown as it ends
    const char* importSays;  // the start of its last; none when it says nothing
};
const ImportEnd kImportEnds[] = {
    {"the import stored", "", false, "3,7,101,102,103,104", 0, nullptr},
    {"the engine ends the import (a full disk)",
     "CREATE TRIGGER engine_ends BEFORE INSERT ON 選手マスター WHEN NEW.選手番号 = 103 BEGIN "
     "SELECT RAISE(ROLLBACK, 'disk'); END",
     false, "3,7", 2, "取り込みを取り消しました。"}, // the swimmer refused, then the import
    {"the wait at the import's commit given up", "", true, "3,7", 1, "取り込みを取り消しました。"},
};

// How long the refusal kept for after the import may take to come on view.
constexpr int kShownWithinMs = 5000;

} // namespace

TEST(RegisterBesideTheImport, ASaveWhileTheImportRunsIsRefusedAtTheRegisterAndStoredWhenPressedAgainAfter)
{
    guiApp();
    for (const ImportEnd& c : kImportEnds) {
        SCOPED_TRACE(c.name);
        testsupport::MeetDatabase meet(u(kMeet) + u(c.fixture));
        testsupport::OpenedMeet opened(meet.path());
        const common::LockWaitBoxInstalled waitBox;
        ui::ScriptedMessageBoxes boxes;
        QTemporaryDir source;
        for (const auto& [name, bytes] :
             {std::pair{u("Swcomp.txt"), kdwfixture::swimmer(u("101")) + kdwfixture::swimmer(u("102"))
                                             + kdwfixture::swimmer(u("103")) + kdwfixture::swimmer(u("104"))},
              std::pair{u("Swent.txt"), QByteArray()}}) {
            QFile f(source.path() + u("/") + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QTemporaryDir pdf;
        qputenv("ZU_PRINT_TO_PDF_DIR", pdf.path().toUtf8());

        // The register on swimmer 7 with a new name typed, opened from the menu beside the import.
        auto& form50 = ui::forms::instance<swimmers::Form50>();
        form50.showModeless();
        form50.Text3->setFocus();
        form50.Text3->setText(u("7"));
        press(form50.Text3, Qt::Key_Return);
        ASSERT_EQ(form50.currentNumber(), 7);
        form50.ImText1->setFocus();
        form50.ImText1->setText(u("山田　次郎"));

        std::optional<Holder> reader;
        if (c.readerAtCommit) {
            reader.emplace(QStringList{meet.path(), u("reading")});
            ASSERT_EQ(reader->line(), u("ready"));
        }
        bool pressed = false;
        int levelMeanwhile = -1;
        size_t boxesMeanwhile = 0;
        QString nameMeanwhile;
        QTimer beside; // fires inside the import's letting events run
        QObject::connect(&beside, &QTimer::timeout, [&] {
            if (!pressed && ui::forms::findLoaded<exchange::Form201>() != nullptr && dao::openTransactions() > 0) {
                pressed = true;
                press(form50.ImText1, Qt::Key_F5);
                levelMeanwhile = swgene::gWs->transactionLevel();
                boxesMeanwhile = boxes.shown().size();
                nameMeanwhile = form50.ImText1->text();
            }
            if (c.readerAtCommit && dao::lockWaitUp() && loadedAbortBox() != nullptr && loadedAbortBox()->isVisible())
                testsupport::clickWaitBoxCancel();
        });
        beside.start(0);

        auto& form200 = ui::forms::instance<exchange::Form200>();
        form200.showModeless();
        form200.chooseFolder(source.path());
        form200.Option1[1]->setChecked(true); // the swimmers' own numbers
        press(form200.Text1, Qt::Key_F5);
        beside.stop();
        reader.reset();

        ASSERT_TRUE(pressed) << "F5 pressed in the register while the log ran";
        EXPECT_EQ(levelMeanwhile, 1) << "the import's level alone: nothing nested in it";
        EXPECT_EQ(boxesMeanwhile, 0u) << "no box while the import holds its transaction";
        EXPECT_EQ(nameMeanwhile, u("山田　次郎"));
        EXPECT_EQ(meet.value(u("SELECT group_concat(選手番号) FROM (SELECT 選手番号 FROM 選手マスター ORDER BY 1)")).toString(),
                  u(c.imported));
        EXPECT_EQ(meet.value(u("SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7")).toString(), u("山田　太郎"))
            << "nothing of the refused save stored";
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(dao::openTransactions(), 0);

        // The refusal comes once the import has ended, after the import's own message.
        const auto importMessages = static_cast<size_t>(c.importMessages);
        for (int waited = 0; boxes.shown().size() <= importMessages && waited < kShownWithinMs; waited += 50)
            QTest::qWait(50);
        QStringList said;
        for (const ui::MsgRequest& shown : boxes.shown())
            said << shown.text;
        ASSERT_EQ(said.size(), static_cast<qsizetype>(importMessages + 1)) << said.join(u(" / ")).toStdString();
        if (c.importSays != nullptr) {
            EXPECT_TRUE(said.at(c.importMessages - 1).startsWith(u(c.importSays))) << said.join(u(" / ")).toStdString();
        }
        EXPECT_EQ(said.back(), u("他のユーザーがロックしているため、読み取れません。(3187)"));
        EXPECT_FALSE(said.join(u("")).contains(u("上書き保存しますか"))) << "no question about the import's rows";
        EXPECT_EQ(form50.currentNumber(), 7);
        EXPECT_EQ(form50.ImText1->text(), u("山田　次郎")) << "what was typed is kept";

        // Pressed again once the import has ended, the save is stored.
        boxes.clear();
        press(form50.ImText1, Qt::Key_F5);
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(meet.value(u("SELECT trim(氏名) FROM 選手マスター WHERE 選手番号 = 7")).toString(), u("山田　次郎"));
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        ui::forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
