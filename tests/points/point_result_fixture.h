#pragma once
// Seeds for the point result tables: organisations 10 to 50 with names, target codes as the
// calculation stores them, and rows of SWPTOT and SWRSTN written directly.

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace pointstest {

// UTF-8 texts as a list.
inline QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// The stored target code of organisation `number`: right-aligned in 3, padded to 20.
inline QString orgCode(int number) { return QString::number(number).rightJustified(3).leftJustified(20); }

inline QString orgNamesSql()
{
    return QStringLiteral("INSERT INTO 団体 (団体番号, 団体名) VALUES (10, '東水会'), (20, '西水会'), (30, '南水会'),"
                          " (40, '北水会');"
                          "UPDATE 大会設定 SET 大会名1 = '第１回県民大会';"
                          "INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般'), (2, 'マスターズ');");
}

// One SWPTOT row under settings code 31.
inline QString totalSql(int org, char sex, int classNo, const QString& total, int correction = 0)
{
    return QStringLiteral("INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ('31', '%1', '%2', %3, '%4', %5);")
        .arg(orgCode(org))
        .arg(QChar::fromLatin1(sex))
        .arg(classNo)
        .arg(total)
        .arg(correction);
}

// One SWRSTN row under settings code 31.
inline QString subtotalSql(int event, int org, int classNo, const QString& points)
{
    return QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (%1, '31', '%2', %3, '%4');")
        .arg(event)
        .arg(orgCode(org))
        .arg(classNo)
        .arg(points);
}

} // namespace pointstest
