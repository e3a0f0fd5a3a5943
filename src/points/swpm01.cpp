/*
 * Shows five groups of radio buttons and keeps their choices in the shared settings cache
 * swgene::gSysd, slots 43 to 47. SUB_PointOptionLoad() refreshes the cache and checks the buttons
 * that match it; a click writes the new index back at once through optionClicked(). Nothing is
 * saved until Command10_Click() runs, so until then F9 can drop the clicks by loading again.
 */
#include "points/swpm01.h"

#include "common/conversion.h"
#include "common/form_helpers.h"
#include "common/settings_cache.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/guarded_handler.h"
#include "points/point_list_print.h"
#include "points/point_options.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdint>

namespace points {

SWPM01::SWPM01(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(optionsTitle());
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Command1 = new QPushButton(QStringLiteral("印刷 (F4)"), this);
    Command9 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ (F9)"), this);
    Command10 = new QPushButton(QStringLiteral("終了 (F10)"), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 5);
    for (int g = 0; g < 5; ++g) {
        auto* box = new QGroupBox(this);
        auto* column = new QVBoxLayout(box);
        groups_[size_t(g)] = new QButtonGroup(this);
        const QStringList captions = optionCaptions(g + 1);
        for (int i = 0; i < captions.size(); ++i) {
            auto* button = new QRadioButton(captions[i], box);
            column->addWidget(button);
            // Button ids count from 1 because the id itself is the value kept in the cache.
            groups_[size_t(g)]->addButton(button, i + 1);
            Option[size_t(g)].push_back(button);
        }
        ui::connect(groups_[size_t(g)], &QButtonGroup::idClicked, this, [this, g](int id) { optionClicked(g + 1, id); });
        layout->addWidget(box, 1, g);
    }
    // Offered by the options table but not chosen on this screen.
    Option[2][2]->setEnabled(false);
    Option[3][1]->setEnabled(false);
    layout->addWidget(Command1, 2, 2);
    layout->addWidget(Command9, 2, 3);
    layout->addWidget(Command10, 2, 4);
    layout->addWidget(Label2, 3, 0, 1, 5);
    ui::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    ui::connect(Command9, &QPushButton::clicked, this, [this] { SUB_PointOptionLoad(); });
    ui::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    setWayOut([this] { Command10_Click(); });

    SUB_FormCenter(this);
    Label1->setText(大会名取得());
    Label2->setText(optionHint(1));
    // Comes last, since it needs the groups and their buttons in place.
    SUB_PointOptionLoad();
}

void SWPM01::bindKeys(ui::KeyCommands& keys)
{
    keys.bind(Qt::Key_F4, [this] { Command1_Click(); });
    keys.bind(Qt::Key_F9, [this] { SUB_PointOptionLoad(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

void SWPM01::SUB_PointOptionLoad()
{
    Ｓｙｓｄ取得(1);
    // While this is false, optionClicked() leaves the hint line alone.
    loaded_ = false;
    for (size_t g = 0; g < 5; ++g) {
        // g counts from 0 here, so the first group reads slot 43. A value without a button of that
        // id leaves the group's choice as it was.
        const int stored = FNC_FieldConv(swgene::gSysd[43 + g], kFieldInteger, 1).toInt();
        if (QAbstractButton* button = groups_[g]->button(stored))
            button->setChecked(true);
    }
    loaded_ = true;
}

void SWPM01::optionClicked(int group, int index)
{
    if (loaded_)
        Label2->setText(optionHint(group));
    // group counts from 1 here: group 1 writes slot 43 and group 5 slot 47, the same slots the
    // load reads. The value is kept as a 16-bit integer.
    swgene::gSysd[size_t(42 + group)] = QVariant::fromValue<std::int16_t>(static_cast<std::int16_t>(index));
}

void SWPM01::Command1_Click()
{
    // Disabled for the length of the call, so a second click cannot start another print.
    Command1->setEnabled(false);
    SUB_PointSysListPrt(CrystalReport1);
    Command1->setEnabled(true);
}

// Also registered as the way out of the window, so leaving that way saves as F10 does.
void SWPM01::Command10_Click()
{
    SUB_PointOptionSave();
    unload();
}

} // namespace points
