#pragma once
// Japanese names and readings for synthetic meets: family and given names, and
// affiliation names made of a place and a club kind. Readings are half-width katakana,
// as the registers store them.

#include <QString>

#include <random>

namespace synthetic {

struct NamePair {
    QString name;
    QString reading;
};

// A swimmer's name ("山田　太郎") and reading ("ﾔﾏﾀﾞ ﾀﾛｳ") for sex 1 or 2.
NamePair swimmerName(std::mt19937& random, int sex);

// Affiliation n (from 1): place and club kind, distinct for n up to the number of
// combinations (more repeat with a running digit); at most 8 full-width characters.
NamePair affiliationName(int n);

} // namespace synthetic
