#pragma once
// A transfer file that cannot be written or read: the run stops and shows the text.

#include <QString>

#include <stdexcept>

namespace transfer {

class TransferFileError : public std::runtime_error {
public:
    explicit TransferFileError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace transfer
