#pragma once
// Partner records written by hand from their layouts: blanks with the given fields set at
// their byte offsets, CP932, closed by CR LF.

#include "platform/sjis/cp932.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

namespace kdwfixture {

inline QByteArray record(int textLength, std::initializer_list<std::pair<int, QString>> fields)
{
    QByteArray bytes(textLength, ' ');
    for (const auto& [offset, text] : fields) {
        const QByteArray b = sjis::toCp932(text);
        bytes.replace(offset, b.size(), b);
    }
    return bytes.left(textLength) + "\r\n";
}

// The record with the given fields written over it.
inline QByteArray changed(QByteArray r, std::initializer_list<std::pair<int, QString>> changes)
{
    for (const auto& [offset, text] : changes) {
        const QByteArray b = sjis::toCp932(text);
        r.replace(offset, b.size(), b);
    }
    return r;
}

// A swimmer that passes every check: number, sex 1, name, kana, affiliation 1, main 1,
// school 2 year 3, birth 100514, organisation 12, federation code.
inline QByteArray swimmer(const QString& number, std::initializer_list<std::pair<int, QString>> changes = {})
{
    return changed(record(256, {{0, number},
                                {10, QStringLiteral("1")},
                                {11, QString::fromUtf8("山田太郎")},
                                {31, QString::fromUtf8("ﾔﾏﾀﾞ ﾀﾛｳ")},
                                {61, QStringLiteral("  7")},
                                {64, QString::fromUtf8("東京ＳＣ")},
                                {84, QString::fromUtf8("ﾄｳｷｮｳSC")},
                                {190, QStringLiteral("1")},
                                {191, QStringLiteral("2")},
                                {192, QStringLiteral("3")},
                                {193, QStringLiteral("100514")},
                                {199, QStringLiteral("16")},
                                {205, QStringLiteral("12")},
                                {207, QStringLiteral("130000005141")},
                                {222, QStringLiteral("1234567")}}),
                   changes);
}

// An entry: swimmer number, entry number, stroke, distance (partner codes), class, time, mark.
inline QByteArray entry(const QString& number, const QString& entryNo, const QString& stroke, const QString& distance,
                        const QString& time = QStringLiteral("01:05.32"), const QString& cls = QStringLiteral(" 0"),
                        const QString& mark = QStringLiteral(" "))
{
    return record(32, {{0, number}, {10, entryNo}, {12, QStringLiteral("1")}, {13, stroke}, {14, distance},
                       {15, cls}, {17, time}, {25, mark}});
}

// A partner relay team that passes: number, name, affiliation, member body, school 4,
// class, yomigana, stroke 6, distance 5, sex, time.
inline QByteArray team(std::initializer_list<std::pair<int, QString>> changes = {})
{
    return changed(record(193, {{0, QStringLiteral("  12")},
                                {4, QString::fromUtf8("東京ＳＣ　Ａ")},
                                {34, QStringLiteral("   7")},
                                {118, QStringLiteral("13")},
                                {120, QStringLiteral("   4")},
                                {124, QStringLiteral(" 3")},
                                {126, QString::fromUtf8("ﾄｳｷｮｳ")},
                                {141, QStringLiteral("               6")},
                                {157, QStringLiteral("    5")},
                                {162, QStringLiteral("1")},
                                {163, QStringLiteral("  01:05.30")}}),
                   changes);
}

} // namespace kdwfixture
