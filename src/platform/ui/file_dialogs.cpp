/*
 * Sets up Qt's own file dialog with a proxy model between its file system model and its list. The
 * proxy rewrites the displayed size, kind and date and leaves the rest to the source.
 * chooseExistingFolder applies this setup before it runs the dialog.
 */
#include "platform/ui/file_dialogs.h"

#include "platform/ui/box_owner.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace ui {
namespace {

// The kinds Qt's file list gives folders and drives in English, as Qt's own Japanese texts
// name them elsewhere in the dialog.
QString japaneseKind(const QString& kind)
{
    if (kind == QStringLiteral("Folder"))
        return QStringLiteral("フォルダ");
    if (kind == QStringLiteral("File Folder"))
        return QStringLiteral("ファイルフォルダ");
    if (kind == QStringLiteral("Drive"))
        return QStringLiteral("ドライブ");
    // A kind not listed above passes through as Qt gave it.
    return kind;
}

// Follows the column order of QFileSystemModel, since data() compares these values with the
// index's column.
enum Column { kName, kSize, kKind, kDate };

class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Icons, alignment and other roles pass through untouched, as does any source that is not
        // a file system model.
        if (files == nullptr || role != Qt::DisplayRole || index.column() == kName)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale shown; // the programs' default locale, not the system's
        switch (index.column()) {
        case kSize:
            // A folder keeps the source's own text; only files have their byte count formatted.
            return files->isDir(source) ? QIdentityProxyModel::data(index, role) : shown.formattedDataSize(files->size(source));
        case kKind:
            return japaneseKind(QIdentityProxyModel::data(index, role).toString());
        case kDate:
            return shown.toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

} // namespace

void showFileListInJapanese(QFileDialog& dialog)
{
    // Comes first because the list looked up by name below exists only in Qt's own dialog, not in
    // a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new JapaneseFileColumns(&dialog));
    // The sizes read longer in Japanese ("38 バイト") than the column Qt lays out for them.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        list->header()->setSectionResizeMode(kSize, QHeaderView::ResizeToContents);
}

QString chooseExistingFolder(QWidget* parent, const QString& title, const QString& start)
{
    OwnedDialog<QFileDialog> dialog(CloseBox::Shown, parent, nullptr, title, start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    showFileListInJapanese(*dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The order matters: gone() is asked before the dialog is touched again, as it may not have
    // survived exec().
    if (!accepted || dialog.gone() || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

} // namespace ui
