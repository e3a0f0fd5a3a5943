/*
 * Builds the swimmer search screen, runs its searches and hands a chosen row on to the register.
 * The boxes feed sexCode_ and searchItem_ when they lose focus, and Command5_Click() reads both
 * again before it searches. search() turns the typed text into pattern_, reads the matching
 * swimmers and fills the list, where each row carries its swimmer number as user data. Printing
 * later takes the numbers from those rows, and searchItem_ and pattern_ from the members. A press
 * on a row opens Form50, and registerClosed() repeats the search.
 */
#include "swimmers/form52.h"

#include "common/choice_lists.h"
#include "common/db_procedure.h"
#include "common/form_helpers.h"
#include "common/meet_name_line.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/list_row_size.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/twips.h"
#include "setup/screen_parts.h"
#include "shell/screen_table.h"
#include "swimmers/form50.h"
#include "swimmers/swimmer_search.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace swimmers {

using namespace setup::parts;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

} // namespace

Form52::Form52(QWidget* parent) : ui::Screen(parent)
{
    setWindowTitle(u8("選手データ検索 （ KDW版 ）"));
    setFixedSizeTwips(8400, 7800);
    Label1 = meetNameLabel(this, 120, 90, 8160);
    caption(this, u8("検索条件"), 120, 550);
    caption(this, u8("性別"), 240, 900, 700);
    Combo1 = dropDown(this, 240, 1200, 1000);
    caption(this, u8("検索項目"), 1400, 900, 1000);
    Combo2 = dropDown(this, 1400, 1200, 1800);
    caption(this, u8("検索データ"), 3400, 900, 1000);
    Text1 = dropDown(this, 3400, 1200, 3000);
    Text1->setEditable(true);
    ui::keepFieldText(Text1->lineEdit(), {});
    Command5 = button(this, u8("実行(F5)"), 6600, 1120, 1500);
    caption(this, u8("検索結果"), 120, 1650);
    List1 = fixedList(this, 120, 1950, 8160, 18);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Label2 = hintLine(this, 120, 6500, 8160);
    Combo3 = dropDown(this, 120, 7000, 2400);
    Combo3->addItems({u8("ﾌﾟﾘﾝﾀ"), u8("ﾌﾟﾚﾋﾞｭｰｳｲﾝﾄﾞｳ")});
    Command4 = button(this, u8("印刷(F4)"), 5000, 6950, 1500);
    Command10 = button(this, u8("終了(F10)"), 6700, 6950, 1500);
    ui::connect(Command4, &QPushButton::clicked, this, &Form52::Command4_Click);
    ui::connect(Command5, &QPushButton::clicked, this, &Form52::Command5_Click);
    ui::connect(Command10, &QPushButton::clicked, this, &Form52::Command10_Click);
    setWayOut([this] { Command10_Click(); });
    // Only index 1 selects the preview window; index 0, and -1 when nothing is selected, go to the
    // printer.
    ui::connect(Combo3, &QComboBox::currentIndexChanged, this, [this](int index) {
        CrystalReport1.setDestination(index == 1 ? report::Destination::Window : report::Destination::Printer);
    });
    // itemPressed comes from a mouse press, so moving through the rows with the arrow keys opens
    // nothing.
    ui::connect(List1, &QListWidget::itemPressed, this, [this] { List1_MouseDown(); });
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Text1)})
        w->installEventFilter(this);

    // The register is closed when the search opens; the search opens it again for editing.
    if (auto* form50 = ui::forms::findLoaded<Form50>())
        form50->unload();
    // Must be false before the first press on a row, because List1_MouseDown() does nothing while
    // it is set.
    swgene::gForm50OpenFlg = false;
    swgene::gSenshuPickFlg = false;
    SUB_SexComboSet(Combo1);
    Combo3->setCurrentIndex(0);
    CrystalReport1.setDestination(report::Destination::Printer);
    CrystalReport1.setParentWidget(this);
    Combo2->addItems(searchItemTexts());
    Combo2->setCurrentIndex(0);
    Text1->addItems({QString(), u8("全選択")});
    // Adding items to an empty combo box may select the first one; index -1 and an empty text
    // start the box with no search data.
    Text1->setCurrentIndex(-1);
    Text1->setEditText(QString());
    // Read once here: later searches on this screen keep this choice even if the setting changes
    // meanwhile.
    affiliationChoice_ = 使用所属取得();
    common::showMeetNameOnEveryActivation(*this, *Label1);
    SUB_FormCenter(this);
}

void Form52::bindKeys(ui::KeyCommands& keys)
{
    // Goes through the button, since click() does nothing while Command4_Click() has it disabled.
    keys.bind(Qt::Key_F4, [this] { Command4->click(); });
    keys.bind(Qt::Key_F5, [this] { Command5_Click(); });
    keys.bind(Qt::Key_F10, [this] { Command10_Click(); });
}

// Shows the hint for the box gaining focus and stores the value of the box losing it. The event is
// always passed on to the base class, so the boxes still handle their own focus.
bool Form52::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Combo1)
            Label2->setText(u8("性別を選択してください"));
        else if (watched == Combo2)
            Label2->setText(u8("検索項目を選択して下さい。"));
        else if (watched == Text1) {
            Label2->setText(u8("検索データを入力して下さい"));
            // The old box gets its FocusOut before this FocusIn, so searchItem_ already holds an
            // item just chosen in Combo2. The input method is left on only for the name and
            // affiliation items, in kana or kanji.
            const bool kana = searchItem_ == kByKana || searchItem_ == kByAffiliationKana;
            const bool kanji = searchItem_ == kByName || searchItem_ == kByAffiliation;
            Text1->setAttribute(Qt::WA_InputMethodEnabled, kana || kanji);
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Codes count from 1 and indexes from 0: the first entry, index 0, gives code 1.
        if (watched == Combo1)
            sexCode_ = Combo1->currentIndex() + 1;
        else if (watched == Combo2 && Combo2->currentIndex() + 1 != searchItem_) {
            // Data typed for the old item does not suit the new one. Passing through the box
            // without changing the item keeps the text.
            Text1->setEditText(QString());
            searchItem_ = Combo2->currentIndex() + 1;
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

bool Form52::fieldEntered(QWidget* field)
{
    if (field == Text1) {
        search();
        return false;
    }
    return true;
}

void Form52::Command5_Click()
{
    // The box being left takes its value first.
    focusNextChild();
    ui::processPendingEvents();
    // Read from the boxes again, so the codes match what is shown even if no FocusOut arrived.
    sexCode_ = Combo1->currentIndex() + 1;
    if (Combo2->currentIndex() + 1 != searchItem_)
        searchItem_ = Combo2->currentIndex() + 1;
    search();
}

void Form52::search()
{
    // Emptied before the checks, so a refused or failed search leaves no rows of an earlier one to
    // be opened or printed.
    List1->clear();
    const QString typed = Text1->currentText();
    // An index of -1 would give code 0, below the first valid code, so a box without a selection
    // is refused here.
    if (typed.isEmpty() || Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) {
        ui::msgBox(u8("検索条件を正しく入力して下さい"), ui::MsgButtons::Ok, ui::MsgIcon::None, windowTitle());
        return;
    }
    const SearchPattern pattern = searchPattern(searchItem_, typed == u8("全選択") ? QStringLiteral("*") : typed);
    if (pattern.refused) {
        ui::msgBox(u8("先頭に '*' の入力はできません"), ui::MsgButtons::Ok, ui::MsgIcon::None, windowTitle());
        return;
    }
    // Kept for printList(), and replaced only once the pattern has been accepted.
    pattern_ = pattern.pattern;
    std::vector<FoundSwimmer> found;
    DbProcedure proc(windowTitle());
    proc.setDataLine(dberr::dataLine(u8("選手データ")));
    proc.setOnError([] { ui::setHourglass(false); });
    if (!proc.run([&] { found = searchSwimmers(*swgene::gDB, searchItem_, sexCode_, pattern_, affiliationChoice_); }))
        return;
    // Painting is held back while the rows go in, and released before the message below can
    // appear.
    List1->setUpdatesEnabled(false);
    for (const FoundSwimmer& f : found) {
        // Made apart from the list and then added: an item made in the list looks for
        // itself among the rows already there, which over thousands of rows costs more
        // than the search.
        auto* item = new QListWidgetItem(f.line);
        // printList() reads the number from here and need not take it out of the line's text.
        item->setData(Qt::UserRole, f.number);
        List1->addItem(item);
    }
    ui::sizeRowsAlike(*List1); // thousands of rows are shown without measuring each
    List1->setUpdatesEnabled(true);
    if (found.empty())
        ui::msgBox(u8("該当選手が見つかりません"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
    else
        List1->scrollToTop();
    Combo1->setFocus();
}

void Form52::List1_MouseDown()
{
    if (swgene::gForm50OpenFlg)
        return;
    // Through the one opening: a read of the register given up there opens nothing.
    shell::openScreen(QStringLiteral("Form50"), this);
}

void Form52::registerClosed()
{
    // With no search data, search() would only put up its message about the conditions, which the
    // operator did not ask for.
    if (!Text1->currentText().isEmpty())
        search();
}

QString Form52::chosenNumberText() const
{
    return List1->currentItem() ? List1->currentItem()->text().left(5) : QString();
}

void Form52::Command10_Click()
{
    unload();
}

void Form52::Command4_Click()
{
    // Disabled for the whole print run, so a second click or F4 cannot start another one over the
    // same work table.
    Command4->setEnabled(false);
    printList();
    Command4->setEnabled(true);
}

} // namespace swimmers
