#pragma once
// The one base of the run-time errors the platform layers throw (the database engine's and
// the report control's): a number that a handler classifies and the texts it shows. The
// database procedures' handler catches this base, so no layer has to pose as another.

#include <QString>

#include <stdexcept>

namespace platform {

class Error : public std::runtime_error {
public:
    // text: the whole text; general: the text of the number alone (the whole text when empty).
    Error(int number, const QString& text, const QString& general = {})
        : std::runtime_error(text.toStdString()), number_(number), text_(text),
          general_(general.isEmpty() ? text : general)
    {
    }

    int number() const { return number_; }
    const QString& text() const { return text_; }
    // What a handler shows for an error it does not classify.
    const QString& generalText() const { return general_; }

private:
    int number_;
    QString text_;
    QString general_;
};

} // namespace platform
