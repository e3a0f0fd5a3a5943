/*
 * Keeps a line edit within a byte width by dropping characters from the end after an edit by the
 * user; setText does not emit textEdited, so the correction does not trigger itself.
 */
#include "records/byte_limit.h"

#include "platform/sjis/byte_width.h"

#include <QLineEdit>

namespace records {

void limitBytes(QLineEdit* box, int bytes)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box, bytes](const QString& typed) {
        QString text = typed;
        while (sjis::byteWidth(text) > bytes)
            text.chop(1);
        if (text != typed) {
            // Read before setText, which moves the cursor to the end.
            const int cursor = box->cursorPosition();
            box->setText(text);
            box->setCursorPosition(std::min(cursor, int(text.size())));
        }
    });
}

} // namespace records
