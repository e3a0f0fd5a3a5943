#include "common/value_text.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

QString valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString: // most values are texts: shared, not converted
        return *static_cast<const QString*>(value.constData());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
    default:
        return value.toString();
    }
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

bool isBlankValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    // Most values asked about are texts and numbers read from the meet: looked at in place,
    // without a copy of their text.
    switch (value.typeId()) {
    case QMetaType::QString: {
        const auto& text = *static_cast<const QString*>(value.constData());
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        return false; // its digits
    default:
        return trimBlanks(valueText(value)).isEmpty();
    }
}
