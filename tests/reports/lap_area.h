#pragma once
// The lap area of a work row (columns 46..113) as one comparable line.

#include "test_text.h"

#include "reports/source_row.h"

#include <QStringList>

// Numbers bare, texts quoted, "~" for a column not written.
inline QString lapArea(const reports::WorkRow& row)
{
    QStringList out;
    for (int c = 46; c <= 113; ++c) {
        const auto it = row.find(c);
        if (it == row.end())
            out << u("~");
        else if (it->second.typeId() == QMetaType::Int)
            out << QString::number(it->second.toInt());
        else
            out << u'"' + it->second.toString() + u'"';
    }
    return out.join(u' ');
}
