#pragma once
// Qt's own file and folder dialogs as the programs show them: in Japanese whatever the system's
// locale. Qt's file list writes sizes and dates in the system's locale and has no Japanese word
// for a folder's kind, so the dialog's list is shown through columns written in the programs'
// default locale (Japanese, see loadJapaneseQtTexts).

#include <QString>

class QFileDialog;
class QWidget;

namespace ui {

// Makes the dialog Qt's own rather than the desktop's (whose texts follow the system's locale)
// and writes its list's size, kind and date columns in the default locale.
void showFileListInJapanese(QFileDialog& dialog);

// The folder chosen in such a dialog opened at `start`, standing over `parent` (else over the
// window a box stands over now); empty when it was cancelled.
QString chooseExistingFolder(QWidget* parent, const QString& title, const QString& start = {});

} // namespace ui
