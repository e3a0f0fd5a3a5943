// Which record each record line of an event shows: by the meet's two settings, the event's
// class, sex, stroke and distance.

#include "print/booklet_data.h"

#include "common/byte_text.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"

#include <gtest/gtest.h>

using namespace print::booklet;

namespace {

// Stores a set of records in a meet database, then rewrites the meet's two record settings case by
// case and checks the pair of lines BookletData gives for an event. In the upper setting, -n looks
// up record name n under class 0 whatever the event's class, n looks it up under the event's own
// class, and 0 shows nothing. Sex, stroke and distance must match too. The last record uses name
// number 3, which has no name row, so -3 still shows its time but with four blanks before 記録.
const QString kRecords = QStringLiteral(R"(
INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (0, 1, '大会'), (0, 2, '県'), (3, 1, '学童');
INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES
  (0, 1, 1, '自由形', '  50m', '25.00'),
  (0, 2, 1, '自由形', '  50m', '26.00'),
  (3, 1, 1, '自由形', '  50m', '27.00'),
  (0, 1, 1, '自由形', '1500m', '16:00.00'),
  (0, 1, 1, 'メドレーリレー', ' 200m', '1:50.00'),
  (0, 3, 1, '自由形', '  50m', '24.00');
)");

TEST(BookletRecords, EachSettingChoosesItsRecord)
{
    testsupport::MeetDatabase meet(kRecords);
    auto db = dao::Database::open(meet.path());
    struct Case {
        int upper;
        int classNo;
        const char* stroke;
        const char* distance;
        int sex;
        QString shown; // the first 20 bytes of the upper line, empty for none
    };
    // A positive setting does not fall back to class 0: 2 with class 3 shows nothing, although
    // class 0 has a 26.00 under name 2.
    const Case cases[] = {
        {0, 0, "自由形", "  50m", 1, {}},
        {-1, 0, "自由形", "  50m", 1, QStringLiteral("大会記録  25.00     ")},
        {-2, 3, "自由形", "  50m", 1, QStringLiteral("県  記録  26.00     ")},
        {1, 3, "自由形", "  50m", 1, QStringLiteral("学童記録  27.00     ")},
        {1, 0, "自由形", "  50m", 1, QStringLiteral("大会記録  25.00     ")},
        {2, 3, "自由形", "  50m", 1, {}},
        {-3, 0, "自由形", "  50m", 1, QStringLiteral("    記録  24.00     ")}, // no name row
        {-1, 0, "自由形", "  50m", 2, {}},
        {-1, 0, "自由形", "1500m", 1, QStringLiteral("大会記録  16:00.00  ")},
        {-1, 0, "自由形", " 100m", 1, {}},
        {-1, 0, "リレー", " 200m", 1, {}},
        {-1, 0, "メドレーリレー", " 200m", 1, QStringLiteral("大会記録  1:50.00   ")},
    };
    for (const Case& c : cases) {
        // Written before the new BookletData is built and loaded, so no case works with the
        // settings of the one before.
        db->execute(QStringLiteral("UPDATE 大会設定 SET 新記録上段 = ?, 新記録下段 = -2"), {c.upper});
        BookletData data(db);
        data.loadProgramme();
        EventRow event;
        event.sex = c.sex;
        event.classNo = c.classNo;
        event.stroke = QString::fromUtf8(c.stroke);
        event.distance = QString::fromUtf8(c.distance);
        const std::array<QString, 2> lines = data.recordLines(eightHeatEdition(), event);
        const auto shown = [](const QString& line) { return line.isEmpty() ? QString() : FNC_ByteLeft(line, 20); };
        EXPECT_EQ(shown(lines[0]), c.shown)
            << c.upper << " class " << c.classNo << " " << c.stroke << c.distance << " sex " << c.sex;
        // Setting -2 can find only the 県 row, which is for men's 自由形 over 50m; class 3 gets it as
        // well as class 0.
        const bool lowerApplies = c.sex == 1 && QString::fromUtf8(c.stroke) == QStringLiteral("自由形")
                                  && QString::fromUtf8(c.distance) == QStringLiteral("  50m");
        EXPECT_EQ(shown(lines[1]), lowerApplies ? QStringLiteral("県  記録  26.00     ") : QString())
            << "the lower line does not depend on the upper one";
    }
}

} // namespace
