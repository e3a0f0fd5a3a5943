#pragma once
// A field value as the text the programs show and write for it.

#include "platform/dao/blank_text.h"

#include <QString>
#include <QVariant>

// Null (or no value) gives the empty text; booleans "True"/"False"; dates as yyyy/MM/dd;
// numbers in plain decimal without a leading blank; texts unchanged.
QString valueText(const QVariant& value);

// True when the value is null or its text holds only blanks.
bool isBlankValue(const QVariant& value);

using dao::blankText;

// The text without its leading and trailing space characters (the ideographic space is
// not a blank here).
QString trimBlanks(const QString& text);
