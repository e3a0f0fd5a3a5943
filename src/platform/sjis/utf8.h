#pragma once
// Telling text saved as UTF-8 from code page 932 bytes.

#include <QByteArrayView>

namespace sjis {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) holding
// more than ASCII.
bool isUtf8BeyondAscii(QByteArrayView bytes);

} // namespace sjis
