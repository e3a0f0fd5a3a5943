/*
 * Lets the operator edit lane boxes and course use in memory and write them back together. load
 * reads the stored rows into assignment_, and refresh sets the radio buttons from it; clicks
 * change assignment_, which is what saveAndClose writes. On the box page a click goes through
 * clickBox and a full refresh, while on the use page the button group already shows the new state.
 * cancel loads again for the page on display.
 */
#include "shell/form10.h"

#include "shell/lane_box_store.h"
#include "shell/meet_session.h"

#include "common/form_helpers.h"
#include "common/quiet_refresh.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace shell {
namespace {

const QString kCaption = QStringLiteral("設定処理 （ KDW版 ）");
const QString kBoxHint = QStringLiteral("使用するレーンボックスを設定してください");
const QString kUseHint = QStringLiteral("班組使用水路を設定してください");

QString courseLabel(int course)
{
    // 0xFF10 is the full-width digit 0, so courses 1 to 9 get one full-width digit; adding 10
    // would run past the digits to a colon, hence the plain "10".
    return QStringLiteral("ｺｰｽ ") + (course == 10 ? QStringLiteral("10") : QString(QChar(0xFF10 + course)));
}

} // namespace

Form10::Form10(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(kCaption);
    setFixedSize(560, 460);
    setWayOut([this] { saveAndClose(); });
    Label1 = new QLabel(meetNameForHeading(), this);
    Label1->setGeometry(10, 8, 540, 22);
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(10, 36, 540, 360);
    auto* boxes = new QWidget;
    auto* uses = new QWidget;
    SSTab1->addTab(boxes, QStringLiteral("ﾚｰﾝﾎﾞｯｸｽ設定"));
    SSTab1->addTab(uses, QStringLiteral("班組使用水路"));
    (new QLabel(QStringLiteral("----------レーンボックス設定値----------"), boxes))->setGeometry(60, 4, 400, 20);
    for (int course = 1; course <= kCourses; ++course) {
        // Courses count from 1 and the arrays from 0: course 3 uses index 2 and stands at 28 + 30
        // * 2 = 88.
        const auto c = static_cast<size_t>(course - 1);
        const int top = 28 + 30 * (course - 1);
        (new QLabel(courseLabel(course), boxes))->setGeometry(8, top, 60, 24);
        boxGroups_[c] = new QButtonGroup(this);
        for (int box = 1; box <= kCourses; ++box) {
            // Box 10 is labelled "0", yet its button id stays 10, and the id is what clickBox
            // receives.
            auto* cell = new QRadioButton(QString::number(box % 10), boxes);
            cell->setGeometry(70 + 44 * (box - 1), top, 40, 24);
            boxGroups_[c]->addButton(cell, box);
        }
        ui::connect(boxGroups_[c], &QButtonGroup::idClicked, this,
                [this, course](int box) { clickBox(course, box); });
        (new QLabel(courseLabel(course), uses))->setGeometry(8, top, 60, 24);
        useGroups_[c] = new QButtonGroup(this);
        auto* on = new QRadioButton(QStringLiteral("使用する"), uses);
        on->setGeometry(80, top, 100, 24);
        auto* off = new QRadioButton(QStringLiteral("使用しない"), uses);
        off->setGeometry(190, top, 110, 24);
        // Ids 1 and 2 stand for used and not used; refresh relies on the same pair.
        useGroups_[c]->addButton(on, 1);
        useGroups_[c]->addButton(off, 2);
        ui::connect(useGroups_[c], &QButtonGroup::idClicked, this,
                [this, course](int id) { assignment_.setUsable(course, id == 1); });
    }
    Label2 = new QLabel(kBoxHint, this);
    Label2->setGeometry(10, 430, 540, 22);
    ui::connect(SSTab1, &QTabWidget::currentChanged, this,
            [this](int page) { Label2->setText(page == 0 ? kBoxHint : kUseHint); });
    const auto button = [this](const char* caption, int x) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setGeometry(x, 400, 120, 28);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ui::connect(button("ｷｬﾝｾﾙ(F9)", 300), &QPushButton::clicked, this, &Form10::cancel);
    ui::connect(button("終了(F10)", 430), &QPushButton::clicked, this, &Form10::saveAndClose);
    load(true, true);
    SUB_FormCenter(this);
}

bool Form10::load(bool boxes, bool usable)
{
    // A failed read leaves assignment_ and the buttons untouched. An empty table is no failure:
    // after the message the load goes on with what fromRows makes of no rows.
    const std::optional<std::vector<LaneBoxRow>> read = readLaneBoxes(kCaption);
    if (!read)
        return false;
    if (read->empty()) {
        ui::msgBox(QStringLiteral("レーンボックスデータがありません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, QStringLiteral("zu"));
    }
    // Without rows the grid shows the starting assignment, so a save writes usable defaults.
    const LaneBoxAssignment stored = LaneBoxAssignment::fromRows(*read);
    for (int course = 1; course <= kCourses; ++course) {
        if (boxes)
            assignment_.setBox(course, stored.boxOf(course));
        if (usable)
            assignment_.setUsable(course, stored.usable(course));
    }
    refresh();
    return true;
}

void Form10::refresh()
{
    for (int course = 1; course <= kCourses; ++course) {
        const auto c = static_cast<size_t>(course - 1);
        // setChecked does not emit idClicked, so this cannot run back into clickBox. boxOf must
        // lie between 1 and kCourses, since button() gives null for an id that no button has.
        boxGroups_[c]->button(assignment_.boxOf(course))->setChecked(true);
        useGroups_[c]->button(assignment_.usable(course) ? 1 : 2)->setChecked(true);
    }
}

void Form10::clickBox(int course, int box)
{
    // An exchange changes a second course too, so all rows are set again, not just the clicked
    // one.
    assignment_.assign(course, box);
    refresh();
}

void Form10::setUsable(int course, bool usable)
{
    assignment_.setUsable(course, usable);
    refresh();
}

void Form10::showPage(int page)
{
    SSTab1->setCurrentIndex(page);
}

void Form10::cancel()
{
    // On page 0 this becomes load(true, false): box changes are dropped while unsaved use marks
    // stay. On page 1 it is the reverse.
    const bool boxesPage = SSTab1->currentIndex() == 0;
    load(boxesPage, !boxesPage);
}

void Form10::saveAndClose()
{
    // Saved or not (the handler has said why and rolled back), the screen closes.
    saveLaneBoxes(assignment_, kCaption);
    close();
}

void Form10::changeEvent(QEvent* event)
{
    ui::Screen::changeEvent(event);
    if (cameToFront(*event)) {
        common::refreshMeetName(*Label1);
        Label2->setText(kBoxHint);
    }
}

void Form10::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F9, [this] { cancel(); });
    keys.bind(Qt::Key_F10, [this] { saveAndClose(); });
}

} // namespace shell
