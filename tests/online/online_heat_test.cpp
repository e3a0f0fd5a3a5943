// The lane lines of the online heat screen: a relay team names the organisation of member
// body 1, which the entry screen and the scoreboards leave blank.
#include "common/byte_text.h"
#include "common/swgene.h"
#include "online_fixture.h"
#include "results/heat_open.h"

#include <gtest/gtest.h>

using namespace onlinetest;

TEST(OnlineHeat, ARelayTeamOfMemberBodyOneNamesItsOrganisation)
{
    resultstest::EventSpec spec;
    spec.stroke = 6;
    OnlineHeatFixture f(spec, QStringLiteral("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (1, '北海道水泳連盟');"
                                             "UPDATE チームマスター SET 加盟団体番号 = 1;"));
    swgene::gSysd[7] = 1;
    online::prepareOnlineHeat(f.heat);
    online::loadOnlineHeat(f.heat, f.ws.openDatabase(f.meet.path()));
    EXPECT_EQ(FNC_ByteMid(f.heat.model().mEntrant[1].text(), 45, 6), QStringLiteral("北海道"));

    results::HeatSession entry; // the entry screen's own lookup leaves body 1 unnamed
    results::loadHeat(entry, f.ws.openDatabase(f.meet.path()), f.heat.model().ev);
    EXPECT_EQ(FNC_ByteMid(entry.model.mEntrant[1].text(), 45, 6), QString(6, QLatin1Char(' ')));
}
