#pragma once
// Compares a drawing's display list with its golden file in tests/data/print; with
// ZU_WRITE_GOLDEN set the file is written from the drawing instead.

#include "booklet_meet.h"

#include <QFile>

#include <gtest/gtest.h>

namespace bookletmeet {

inline void expectGolden(const std::vector<printer::DrawOp>& ops, const char* name)
{
    const QString drawn = displayList(ops).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile golden(QStringLiteral(ZU_TEST_DATA_DIR "/print/") + QString::fromUtf8(name));
    if (qEnvironmentVariableIsSet("ZU_WRITE_GOLDEN") && golden.open(QIODevice::WriteOnly)) {
        golden.write(drawn.toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(drawn.toStdString(), QString::fromUtf8(golden.readAll()).toStdString()) << name;
}

} // namespace bookletmeet
