#pragma once
// The online heat screen opened headless on heat 1 of event 5 (swimmers 101 and 102 in lanes
// 1 and 2), its prints captured, its messages answered by script.
#include "common/swgene.h"
#include "gui_app.h"
#include "online/form27.h"
#include "online/live_calls.h"
#include "online_fixture.h"
#include "platform/ui/message_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace onlinetest {

using online::Form27;

struct PrintCall {
    QString entry, event, heatOrClass;
    report::ReportControl* host;
};

class OnlineScreen : public testing::Test {
protected:
    explicit OnlineScreen(const QString& extraRows = {}, const resultstest::EventSpec& spec = {})
    {
        guiApp();
        meet_ = std::make_unique<testsupport::MeetDatabase>(resultstest::registerSql() + resultstest::heatRowSql(spec, 1, 101)
                                                            + resultstest::heatRowSql(spec, 2, 102) + extraRows);
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
        resultstest::setCurrentEvent(spec);
        swgene::gSysd[34] = QStringLiteral("1234567890");
        const auto record = [this](const char* entry) {
            return [this, entry](report::ReportControl& c, const QString& event, const QString& heatOrClass) {
                calls_.push_back({QString::fromUtf8(entry), event, heatOrClass, &c});
                return short(0);
            };
        };
        Form27::setPrintEntries(record("heat"), record("event"));
    }
    ~OnlineScreen() override
    {
        form_.reset();
        resultstest::clearCurrentEvent();
        swgene::gPendingFrame.clear();
        swgene::gPendingSel = 0;
        swgene::gAutoNextFlg = false;
        swgene::gOnlineTab = 0;
        swgene::gLedUse = swgene::gDenkoUse = swgene::gTvpc1Use = false;
        online::liveCalls() = {};
        Form27::setResultPrompt({});
    }

    Form27& open()
    {
        form_ = std::make_unique<Form27>();
        EXPECT_TRUE(form_->load());
        form_->show();
        return *form_;
    }
    void press(int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(form_->goalBox(1), &down);
    }
    // The reason picked as the operator does: the lane's list dropped down with Alt+Down and
    // the item clicked.
    void pickReason(int lane, int index)
    {
        QComboBox* box = form_->reasonBox(lane);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible()) << "the list did not drop down";
        QTest::qWait(QApplication::doubleClickInterval() + 50); // a release so soon after the drop is not taken as a pick
        const QPoint item = list->visualRect(list->model()->index(index, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
    }
    // The correction box aimed as the operator aims it: a double-click on the lane's split cell
    // on the lap time tab.
    void aimAtSplit(int lane, int cell)
    {
        form_->tabs()->setCurrentIndex(1);
        QTableWidget* grid = form_->splitGrid();
        QTableWidgetItem* item = grid->item(lane - 1, cell - 1);
        ASSERT_NE(item, nullptr) << "no split cell " << cell << " in lane " << lane;
        grid->scrollToItem(item);
        // The first click as it comes before the second, which is the double-click.
        const QPoint centre = grid->visualItemRect(item).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    QString stored(int lane, const char* column) const
    {
        return meet_->value(QStringLiteral("SELECT %1 FROM 記録マスター WHERE 水路 = %2").arg(QString::fromUtf8(column)).arg(lane)).toString();
    }

    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    std::unique_ptr<Form27> form_;
    ui::ScriptedMessageBoxes boxes_;
    std::vector<PrintCall> calls_;
};

} // namespace onlinetest
