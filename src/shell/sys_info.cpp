/*
 * Shows the installation's settings as twelve fixed pairs of caption and text box. The constructor
 * builds the pairs, and setLine and blankLine then switch a line between its normal and its unused
 * look. Closing only hides the window, so the lines stay readable and can be rewritten unseen. The
 * form registry holds the single instance until it is unloaded, after which sysInfo() builds a new
 * one without the earlier texts.
 */
#include "shell/sys_info.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {
namespace {

constexpr int kMajor = 4;
constexpr int kMinor = 6;
constexpr int kRevision = 0;

const char* const kLabels[kSysInfoLines] = {
    "ｼｽﾃﾑ環境",  "DBﾌｧｲﾙ･ﾊﾟｽ",   "ﾏｽﾀｰDBﾌｧｲﾙ･ﾊﾟｽ", "RPTﾌｧｲﾙ･ﾊﾟｽ",
    "電光使用",  "電光通信関連", "LED盤使用",      "LED盤ﾀｲﾌﾟ",
    "ORCA出力1設定", "ORCA出力2設定", "外部出力1設定", "外部出力2設定",
};

// Twips to pixels at the 15 twips a pixel of the screens' design.
int px(int twips)
{
    // Integer division drops any remainder: 11205 twips give 747 pixels and 3645 give 243.
    return twips / 15;
}

void paint(QWidget* widget, const char* colour)
{
    widget->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
}

} // namespace

QString programVersionText()
{
    return QStringLiteral("Version %1.%2%3").arg(kMajor).arg(kMinor).arg(kRevision);
}

SysInfo::SysInfo(QWidget* parent)
    : ui::Screen(parent)
{
    setWindowTitle(QStringLiteral("システム情報 （ KDW版 ）"));
    setFixedSize(px(11205), px(3645));
    QFont boxFont(QStringLiteral("ＭＳ ゴシック"));
    boxFont.setPointSizeF(9.75);
    for (int i = 0; i < kSysInfoLines; ++i) {
        // Lines lie 16 pixels apart: the first at 240 / 15 = 16, the second at 480 / 15 = 32, the
        // twelfth at 2880 / 15 = 192.
        const int top = px(240 + 240 * i);
        labels_[static_cast<size_t>(i)] = new QLabel(QString::fromUtf8(kLabels[i]), this);
        // As high as the step between lines, so no label's border lies under the next one.
        labels_[static_cast<size_t>(i)]->setGeometry(px(240), top, px(1575), px(240));
        labels_[static_cast<size_t>(i)]->setFrameShape(QFrame::Box);
        paint(labels_[static_cast<size_t>(i)], "rgb(255,255,192)");
        boxes_[static_cast<size_t>(i)] = new QLineEdit(this);
        boxes_[static_cast<size_t>(i)]->setGeometry(px(1920), top, px(7575), px(285));
        boxes_[static_cast<size_t>(i)]->setFont(boxFont);
        boxes_[static_cast<size_t>(i)]->setEnabled(false);
    }
    version_ = new QLabel(programVersionText(), this);
    version_->move(px(1935), px(3240));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setGeometry(px(9840), px(240), px(1095), px(375));
    ui::connect(close, &QPushButton::clicked, this, &QDialog::hide);
    setWayOut([this] { hide(); });
    SUB_FormCenter(this);
}

void SysInfo::setLine(int line, const QString& text)
{
    const auto i = static_cast<size_t>(line - 1);
    // The caption is written again each time, since blankLine may have cleared it.
    labels_.at(i)->setText(QString::fromUtf8(kLabels[i]));
    paint(labels_.at(i), "rgb(255,255,192)");
    boxes_.at(i)->setText(text);
    // An empty style sheet removes the grey that blankLine painted.
    boxes_.at(i)->setStyleSheet(QString());
}

void SysInfo::blankLine(int line)
{
    const auto i = static_cast<size_t>(line - 1);
    labels_.at(i)->clear();
    boxes_.at(i)->clear();
    paint(labels_.at(i), "rgb(192,192,192)");
    paint(boxes_.at(i), "rgb(192,192,192)");
}

QString SysInfo::lineLabel(int line) const
{
    return labels_.at(static_cast<size_t>(line - 1))->text();
}

QString SysInfo::lineText(int line) const
{
    return boxes_.at(static_cast<size_t>(line - 1))->text();
}

bool SysInfo::lineBlank(int line) const
{
    // Judged by the texts, not the colours: a line set to an empty text still has its caption and
    // is not blank.
    return lineLabel(line).isEmpty() && lineText(line).isEmpty();
}

QString SysInfo::versionText() const
{
    return version_->text();
}

SysInfo& sysInfo()
{
    return ui::forms::instance<SysInfo>();
}

bool sysInfoLoaded()
{
    // Looks the window up without creating it, unlike sysInfo().
    return ui::forms::findLoaded<SysInfo>() != nullptr;
}

void unloadSysInfo()
{
    if (SysInfo* window = ui::forms::findLoaded<SysInfo>())
        window->unload();
}

} // namespace shell
