/*
 * Checks that opening a heat for entry fails with one message when another connection has the
 * swimmer table locked. One workspace takes the lock and a second then attempts the open, while
 * scripted message boxes record the text and title.
 */
#include "results/heat_open.h"

#include "heat_fixture.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

using namespace results;
using namespace resultstest;

namespace {

TEST(HeatOpen, ATableHeldByAnotherUserIsNamedInTheMessage)
{
    EventSpec spec;
    testsupport::MeetDatabase meet(registerSql() + heatRowSql(spec, 1, 101));
    setCurrentEvent(spec);
    dao::Workspace other;
    auto otherDb = other.openDatabase(meet.path());
    // Denying both reading and writing makes the table unusable to the second workspace; the
    // message must then end with that table's display name after a carriage return.
    auto held = otherDb->openRecordset(QStringLiteral("選手マスター"), dao::RecordsetType::Table,
                                       dao::RecordsetOption::DenyRead | dao::RecordsetOption::DenyWrite);
    dao::Workspace ws;
    HeatSession session;
    ui::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(openHeatForEntry(session, ws.openDatabase(meet.path()), currentHeatEvent()));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral("\r(対象：選手データ)"))) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].title, kEntryScreenTitle);
    clearCurrentEvent();
}

} // namespace
