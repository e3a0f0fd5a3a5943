#pragma once
// Short spellings for the Japanese literals of the tests.

#include <QString>

inline QString u(const char* s)
{
    return QString::fromUtf8(s);
}
