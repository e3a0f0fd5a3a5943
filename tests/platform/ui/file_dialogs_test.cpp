// The file and folder dialogs' lists in Japanese under a system locale that is not Japanese.
#include "platform/ui/desktop.h"
#include "platform/ui/file_dialogs.h"

#include "gui_app.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <map>

#include <gtest/gtest.h>

// Failures print the texts.
void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

// This binary runs under the C locale whatever the machine's, read by Qt once, before the
// application starts: no Japanese text of the dialogs can come from the system.
[[maybe_unused]] const bool underCLocale = [] {
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    return true;
}();

// A folder holding a folder and a 100-byte file last changed 2026/12/15 3:28.
class ListedFolder {
public:
    ListedFolder()
    {
        const QDateTime changed(QDate(2026, 12, 15), QTime(3, 28));
        QDir(dir_.path()).mkdir(QStringLiteral("sub"));
        QFile file(dir_.filePath(QStringLiteral("a.csv")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(100, 'x'));
        file.close();
        file.open(QIODevice::ReadOnly);
        file.setFileTime(changed, QFileDevice::FileModificationTime);
    }
    QString path() const { return dir_.path(); }
    // What the folder's row shows: no size, its kind, its date in Japanese.
    QStringList folderRow() const
    {
        const QDateTime changed = QFileInfo(dir_.filePath(QStringLiteral("sub"))).lastModified();
        return {QString(), QStringLiteral("フォルダ"), QLocale(QLocale::Japanese).toString(changed, QLocale::ShortFormat)};
    }

private:
    QTemporaryDir dir_;
};

// The list's headings, then each row's texts by name, as the dialog shows them.
std::map<QString, QStringList> shownList(QFileDialog& dialog, int rows)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr)
        return {};
    QAbstractItemModel& model = *view->model();
    if (!QTest::qWaitFor([&] { return model.rowCount(view->rootIndex()) == rows; }, 5000))
        return {};
    std::map<QString, QStringList> shown;
    for (int column = 0; column < 4; ++column)
        shown[QString()] << model.headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < rows; ++row) {
        QStringList texts;
        for (int column = 1; column < 4; ++column)
            texts << model.index(row, column, view->rootIndex()).data().toString();
        shown[model.index(row, 0, view->rootIndex()).data().toString()] = texts;
    }
    return shown;
}

const QStringList kHeadings = {QStringLiteral("名前"), QStringLiteral("サイズ"), QStringLiteral("タイプ"), QStringLiteral("更新日")};
const QString kChanged = QStringLiteral("2026/12/15 3:28");

TEST(FileDialogs, ListFolderKindsSizesAndDatesInJapaneseUnderTheCLocale)
{
    guiApp();
    ASSERT_TRUE(ui::loadJapaneseQtTexts());
    ASSERT_NE(QLocale::system().language(), QLocale::Japanese);
    ListedFolder folder;

    // The imports' file dialog.
    QFileDialog files(nullptr, QStringLiteral("ファイル"), folder.path());
    files.setFileMode(QFileDialog::ExistingFile);
    ui::showFileListInJapanese(files);
    files.setViewMode(QFileDialog::Detail);
    files.show();
    std::map<QString, QStringList> shown = shownList(files, 2);
    EXPECT_EQ(shown[QString()], kHeadings);
    EXPECT_EQ(shown[QStringLiteral("sub")], folder.folderRow());
    EXPECT_EQ(shown[QStringLiteral("a.csv")].value(0), QStringLiteral("100 バイト"));
    EXPECT_EQ(shown[QStringLiteral("a.csv")].value(2), kChanged);
    // The size column shows its texts whole.
    auto* list = files.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QCoreApplication::processEvents();
    QModelIndex sizeCell;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        if (list->model()->index(row, 0, list->rootIndex()).data().toString() == QStringLiteral("a.csv"))
            sizeCell = list->model()->index(row, 1, list->rootIndex());
    // The item view elides a text that, with the style's margin on each side, is wider than its column.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    EXPECT_GE(list->columnWidth(1), QFontMetrics(list->font()).horizontalAdvance(sizeCell.data().toString()) + margins)
        << sizeCell.data().toString().toStdString();
    files.close();

    // The folder chooser, read while it waits for the operator.
    shown.clear();
    const QObject thisTest; // no timer outlives the test it was set for
    QTimer::singleShot(0, &thisTest, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->setViewMode(QFileDialog::Detail);
        shown = shownList(*chooser, 1);
        chooser->reject();
    });
    const QString chosen = ui::chooseExistingFolder(nullptr, QStringLiteral("フォルダ"), folder.path());
    EXPECT_TRUE(chosen.isEmpty()) << chosen.toStdString();
    EXPECT_EQ(shown[QString()], kHeadings);
    EXPECT_EQ(shown[QStringLiteral("sub")], folder.folderRow());
}

} // namespace
