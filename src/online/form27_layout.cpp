// Form27: the column headings over the lane rows and where the tab pages lie.
#include "online/form27.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "online/form27_layout.h"
#include "platform/ui/twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

namespace online {

namespace {

using namespace layout;

// The pieces of the information text the tab-0 headings stand over, by byte (1-based).
struct InfoPiece {
    int label;
    const char* caption;
    int byte, bytes;
};
constexpr InfoPiece kInfoPieces[] = {
    {3, "ﾖﾐｶﾞﾅ", 1, 11}, // reading
    {4, "所属", 12, 25},  // affiliation and its reading (relays: the legs)
    {5, "加盟", 37, 6},   // organisation
    {6, "学年", 45, 14},  // school and year
};
// Relay lines carry the legs in the affiliation's place, which moves the organisation and
// the school to the right.
constexpr int kRelayOrganisationShift = 370; // twips
constexpr int kRelaySchoolShift = 340;       // twips

QLabel* newHeading(const char* caption, QWidget* parent, int left, int top, int width)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(left, top, width, kHeadingHeight);
    return label;
}

QLabel* newHeading(const char* caption, QWidget* parent, const Column& column, int top = kHeadingTop)
{
    return newHeading(caption, parent, column.left, top, column.width);
}

} // namespace

QPoint Form27::pageOrigin() const
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(SSTab1);
    option.rect = QRect(0, 0, kTabWidth, kTabHeight);
    option.shape = QTabBar::RoundedNorth;
    option.lineWidth = SSTab1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, SSTab1);
    option.tabBarSize = SSTab1->tabBar()->sizeHint();
    option.tabBarRect = QRect(QPoint(0, 0), option.tabBarSize);
    const QRect contents = SSTab1->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, SSTab1);
    return SSTab1->pos() + contents.topLeft();
}

int Form27::infoByteLeft(int byte) const
{
    const int byteWidth = QFontMetrics(txtInfo[1]->font()).horizontalAdvance(QLatin1Char(' '));
    return kInfo.left + 4 + (byte - 1) * byteWidth; // 4: the box's frame and margin
}

int Form27::infoHeadingLeft(int label, bool relay) const
{
    const InfoPiece& piece = kInfoPieces[label - 3];
    const int shift = label == 5 ? kRelayOrganisationShift : label == 6 ? kRelaySchoolShift : 0;
    return infoByteLeft(piece.byte) + (relay ? ui::twipsToPixels(shift) : 0);
}

void Form27::buildHeadings()
{
    const int formTop = pageOrigin().y() + kHeadingTop;
    Label1[0] = newHeading("ｺｰｽ", this, kLeftLaneNo, formTop);
    Label1[1] = newHeading("ｺｰｽ", this, kRightLaneNo, formTop);
    Label[2] = newHeading("選手名", this, kName, formTop);
    // Tab 0 heads the pieces of the information text in its font, then its own columns.
    QWidget* info = tabPage[0];
    for (const InfoPiece& piece : kInfoPieces) {
        const int width = infoByteLeft(piece.byte + piece.bytes) - infoByteLeft(piece.byte);
        QLabel* label = newHeading(piece.caption, info, infoHeadingLeft(piece.label, false), kHeadingTop, width);
        label->setFont(txtInfo[1]->font());
        Label[static_cast<size_t>(piece.label)] = label;
    }
    Label[7] = newHeading("ｍ", info, kDistance);
    Label[8] = newHeading("順位", info, kPlace);
    Label[9] = newHeading("Lap/Goal", info, kLastTime);
    Label[10] = newHeading("事由", info, kReason);
    Label[11] = newHeading("Goal", tabPage[1], kGoal);
    Label[12] = newHeading("事由", tabPage[1], kReason);
    Label[13] = newHeading("ｶｳﾝﾀ", tabPage[2], kCounter);
    Label[14] = newHeading("L/B", tabPage[2], kLaneBox);
    Label[15] = newHeading("Lap/Goal", tabPage[2], kCounterTime);
    Label[16] = newHeading("事由", tabPage[2], kReason);
}

void Form27::SUB_HeadingSet(bool relay)
{
    Label[2]->setText(relay ? QStringLiteral("チーム名") : QStringLiteral("選手名"));
    Label[3]->setText(QStringLiteral("ﾖﾐｶﾞﾅ"));
    Label[4]->setText(relay ? QStringLiteral("泳者") : QStringLiteral("所属"));
    for (int label : {5, 6})
        Label[static_cast<size_t>(label)]->move(infoHeadingLeft(label, relay), kHeadingTop);
    const int organisation = FNC_FieldConv(swgene::gSysd[7], kFieldInteger, 0).toInt();
    if (organisation == 1)
        Label[5]->setText(QStringLiteral("加盟"));
    else if (organisation == 2 || organisation == 3)
        Label[5]->setText(QStringLiteral("    "));
}

} // namespace online
