// The online heat screen's column headings and lane-number columns: each heading over its
// column, every control inside its parent, the relay shift and the organisation's wording.
#include "form27_screen.h"

#include "common/swgene.h"
#include "platform/printer/font_mapping.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace online;
using namespace onlinetest;

namespace {

// The control of lane 1 in the column a heading heads (-1: the form, 0-2: a tab page).
struct HeadingCase {
    int number; // 1 and 31 stand for Label1(0) and Label1(1)
    const char* caption;
    int tab;
    // Null where no control is compared; the caption, parent, visibility and height are still
    // checked for such a heading.
    QWidget* column;
};

// Gives position and size next to the parent's size, for failure messages. The widget must have a
// parent, as it is used without a check.
std::string placeOf(const QWidget* w)
{
    const QRect g = w->geometry();
    return QStringLiteral("%1,%2 %3x%4 in %5x%6")
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(w->parentWidget()->width())
        .arg(w->parentWidget()->height())
        .toStdString();
}

TEST_F(OnlineScreen, EveryHeadingStandsOverItsColumnAndItsCaptionFits)
{
    printer::installFontSubstitutions(); // the faces the program maps at start-up
    Form27& f = open();
    const std::vector<HeadingCase> cases = {
        {1, "ｺｰｽ", -1, f.laneNumber(0, 1)},  {31, "ｺｰｽ", -1, f.laneNumber(1, 1)},
        {2, "選手名", -1, nullptr},          {3, "ﾖﾐｶﾞﾅ", 0, f.infoBox(1)},
        {4, "所属", 0, f.infoBox(1)},        {5, "    ", 0, f.infoBox(1)}, // gSysd(7) 3: no organisation
        {6, "学年", 0, f.infoBox(1)},        {7, "ｍ", 0, f.distanceLabel(1)},
        {8, "順位", 0, nullptr},             {9, "Lap/Goal", 0, nullptr},
        {10, "事由", 0, f.reasonBox(1)},     {11, "Goal", 1, f.goalBox(1)},
        {12, "事由", 1, f.reasonBox(1)},     {13, "ｶｳﾝﾀ", 2, f.counterLabel(1)},
        {14, "L/B", 2, nullptr},             {15, "Lap/Goal", 2, nullptr},
        {16, "事由", 2, f.reasonBox(1)},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.number);
        // Headings on a page are visible only while their tab is in front. Those on the form
        // itself (-1) can be checked under any tab.
        if (c.tab >= 0)
            f.tabs()->setCurrentIndex(c.tab);
        QLabel* h = c.number == 1 ? f.laneColumnHeading(0) : c.number == 31 ? f.laneColumnHeading(1) : f.heading(c.number);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(h->parentWidget(), c.tab < 0 ? static_cast<QWidget*>(&f) : f.page(c.tab));
        EXPECT_TRUE(h->isVisible());
        // The width is measured in the label's own font, so the result depends on the font
        // substitutions installed before the form was opened.
        EXPECT_LE(h->fontMetrics().horizontalAdvance(h->text()), h->width()) << h->text().toStdString();
        // Over its column: above lane 1's row and within the column's span on the screen.
        const QRect heading(h->mapTo(&f, QPoint(0, 0)), h->size());
        // Both sides are in form coordinates: the heading was mapped because it may sit on a tab
        // page, while the lane number is placed directly on the form.
        EXPECT_LE(heading.bottom(), f.laneNumber(0, 1)->geometry().top()) << placeOf(h);
        if (c.column) {
            const QRect column(c.column->mapTo(&f, QPoint(0, 0)), c.column->size());
            // Only the heading's left edge has to fall within the column, since headings 3 to 6
            // share one information box and none of them spans it.
            EXPECT_GE(heading.left(), column.left()) << placeOf(h);
            EXPECT_LE(heading.left(), column.right()) << placeOf(h);
        }
    }
    // The pieces of the information text are headed left to right.
    for (int n = 3; n < 6; ++n)
        EXPECT_LT(f.heading(n)->geometry().right(), f.heading(n + 1)->geometry().left()) << n;
}

TEST_F(OnlineScreen, TheLaneRowsLineUpAndNoControlLeavesItsParent)
{
    Form27& f = open();
    for (int tab = 0; tab < 3; ++tab) {
        f.tabs()->setCurrentIndex(tab);
        for (QWidget* parent : {static_cast<QWidget*>(&f), f.page(tab)}) {
            // A child's geometry is relative to its direct parent, so deeper descendants cannot be
            // compared with this rectangle. The form and the current page are therefore each
            // searched one level deep.
            for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Child windows are skipped because their geometry is in screen coordinates, not
                // in those of the parent.
                if (!w->isWindow()) {
                    EXPECT_TRUE(parent->rect().contains(w->geometry())) << w->metaObject()->className() << " " << placeOf(w);
                }
            }
        }
    }
    f.tabs()->setCurrentIndex(1);
    const QString numbers = QStringLiteral("１２３４５６７８");
    for (int lane = 1; lane <= 8; ++lane) {
        SCOPED_TRACE(lane);
        // The goal box lies on a tab page, so its top is mapped to the form. The lane numbers and
        // reason boxes can then be compared by their plain y, which is already relative to the
        // form.
        const int rowTop = f.goalBox(lane)->mapTo(&f, QPoint(0, 0)).y();
        for (QWidget* w : {static_cast<QWidget*>(f.laneNumber(0, lane)), static_cast<QWidget*>(f.laneNumber(1, lane)),
                           static_cast<QWidget*>(f.reasonBox(lane))})
            EXPECT_EQ(w->y(), rowTop);
        EXPECT_TRUE(f.laneNumber(1, lane)->isVisible());
        // The string holds one full-width digit per lane, so lane 3 takes the character at index
        // 2.
        EXPECT_EQ(f.laneNumber(0, lane)->text(), numbers.mid(lane - 1, 1));
        EXPECT_EQ(f.laneNumber(1, lane)->text(), numbers.mid(lane - 1, 1));
        // The reasons lie over the page's reason column, above the tab control.
        EXPECT_GT(f.reasonBox(lane)->x(), f.tabs()->x());
        EXPECT_LT(f.reasonBox(lane)->geometry().right(), f.tabs()->geometry().right());
    }
    EXPECT_FALSE(f.laneNumber(1, 9)->isVisible()); // above the round's 8 lanes
    // Lane 10 is written with two ordinary digits instead of one full-width character, and its
    // text is set although the round has just 8 lanes.
    EXPECT_EQ(f.laneNumber(1, 10)->text(), QStringLiteral("10"));
    // The leader's number turns red in both columns.
    f.takeFrame(frame('1', '1', "1:05.20", 'G'));
    for (int column : {0, 1}) {
        EXPECT_TRUE(f.laneNumber(column, 1)->styleSheet().contains(QStringLiteral("background: red"))) << column;
        EXPECT_TRUE(f.laneNumber(column, 2)->styleSheet().isEmpty()) << column;
    }
}

TEST_F(OnlineScreen, TheLeadersLaneTextsTurnRedAndBackToNormalWithItsNumbers)
{
    Form27& f = open();
    // The lane's controls whose text colour follows the leader. The lane-number columns are
    // checked apart, because they are marked by a style sheet and not through the palette.
    const auto texts = [&f](int lane) {
        return std::vector<QWidget*>{f.nameBox(lane),       f.infoBox(lane),          f.distanceLabel(lane),
                                     f.placeLabel(lane),    f.lastTimeLabel(lane),    f.counterTimeLabel(lane),
                                     f.counterLabel(lane),  f.laneBoxLabel(lane)};
    };
    // Reads the colour from the role the widget really draws its text with. The Active group is
    // named outright, so the result does not depend on whether the test window has the focus.
    const auto colour = [](const QWidget* w) { return w->palette().color(QPalette::Active, w->foregroundRole()); };
    // The application's palette for this kind of widget serves as the reference, so no fixed
    // colour is assumed for a normal lane.
    const auto normal = [](const QWidget* w) { return QApplication::palette(w).color(QPalette::Active, w->foregroundRole()); };
    f.takeFrame(frame('1', '1', "1:05.20", 'G'));
    for (QWidget* w : texts(1))
        EXPECT_EQ(colour(w), QColor(Qt::red)) << w->metaObject()->className() << " " << w->x();
    for (QWidget* w : texts(2))
        EXPECT_EQ(colour(w), normal(w)) << w->metaObject()->className() << " " << w->x();
    // The leader touches again, now second: its lane is drawn as the others.
    f.takeFrame(frame('1', '2', "1:05.30", 'G'));
    // The second frame gives lane 1 place 2 and no lane place 1, so nothing may stay red. A colour
    // left over from the first frame would show here.
    for (QWidget* w : texts(1))
        EXPECT_EQ(colour(w), normal(w)) << w->metaObject()->className() << " " << w->x();
    for (int column : {0, 1})
        EXPECT_TRUE(f.laneNumber(column, 1)->styleSheet().isEmpty()) << column;
}

TEST_F(OnlineScreen, RelaysRenameAndShiftTheHeadingsAndTheOrganisationSettingWordsIt)
{
    struct Case {
        const char* stroke;
        int organisationSetting;
        const char* name;
        const char* affiliation;
        const char* organisation;
        // At 15 twips a pixel, 370 twips are 24.67 and 340 are 22.67, which round to 25 and 23.
        int organisationShift, schoolShift; // pixels: 370 and 340 twips
    } const cases[] = {
        {"1", 1, "選手名", "所属", "加盟", 0, 0},
        {"6", 1, "チーム名", "泳者", "加盟", 25, 23},
        {"6", 2, "チーム名", "泳者", "    ", 25, 23},
        {"1", 0, "選手名", "所属", "加盟", 0, 0}, // no organisation setting: the design caption
    };
    swgene::gSysd[7] = 1;
    // Positions of the unshifted headings, kept as numbers because every later open() destroys the
    // form they came from. The next line reads the same form through form_, so it has to come
    // after this open().
    const int organisationLeft = open().heading(5)->x();
    const int schoolLeft = form_->heading(6)->x();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stroke) + "/" + std::to_string(c.organisationSetting));
        // Both globals are written before open(), as the headings are worded and shifted while the
        // screen is set up. The third case shows that a blank organisation caption is still
        // shifted for a relay.
        swgene::gKyogiInfo[4] = QString::fromUtf8(c.stroke);
        swgene::gSysd[7] = c.organisationSetting;
        Form27& f = open();
        EXPECT_EQ(f.heading(2)->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(f.heading(3)->text(), QStringLiteral("ﾖﾐｶﾞﾅ"));
        EXPECT_EQ(f.heading(4)->text(), QString::fromUtf8(c.affiliation));
        EXPECT_EQ(f.heading(5)->text(), QString::fromUtf8(c.organisation));
        EXPECT_EQ(f.heading(5)->x() - organisationLeft, c.organisationShift);
        EXPECT_EQ(f.heading(6)->x() - schoolLeft, c.schoolShift);
        // The organisation moves 2 pixels further than the school year, so the gap between them
        // shrinks; they must still not overlap, nor may the last one leave the page.
        EXPECT_LT(f.heading(5)->geometry().right(), f.heading(6)->geometry().left());
        EXPECT_TRUE(f.page(0)->rect().contains(f.heading(6)->geometry()));
    }
}

} // namespace
