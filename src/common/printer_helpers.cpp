#include "common/printer_helpers.h"

#include <cmath>

namespace {

// Whole-number arguments: rounded half to even, as the drawing code always passed them.
double asInteger(double value) { return std::nearbyint(value); }

bool isFixedHorizontal(const QString& name)
{
    for (const QString& mark : {QStringLiteral("P"), QStringLiteral("Ｐ"), QStringLiteral("@"), QStringLiteral("＠")})
        if (name.contains(mark))
            return false;
    return true;
}

} // namespace

void SUB_PrtPosSet(printer::Printer& target, double x, double y, double fontSize)
{
    target.setCurrentX(asInteger(x));
    target.setCurrentY(asInteger(y));
    target.setFontSize(asInteger(fontSize));
}

void SUB_PrtText(printer::Printer& target, double x, double y, double fontSize, const QString& text)
{
    SUB_PrtPosSet(target, x, y, fontSize);
    target.print(text);
}

void SUB_PrtLine(printer::Printer& target, double x1, double y1, double x2, double y2, int kind)
{
    using printer::LineShape;
    target.setScaleMode(printer::ScaleMode::Characters);
    target.setDrawWidth(3);
    SUB_PrtPosSet(target, 0, 0, 1);
    switch (kind) {
    case 1: target.line(x1, y1, x2, y2, LineShape::Box); break;
    case 2: target.line(x1, y1, x2, y2, LineShape::FilledBox); break;
    case 3: target.line(x1, y1, x2, y1); break;
    case 4: target.line(x1, y1, x1, y2); break;
    case 5: target.line(x1, y1, x2, y2, LineShape::Box, QColor(255, 255, 255)); break;
    default: target.line(x1, y1, x2, y2); break;
    }
    target.setDrawWidth(1);
}

void SUB_PrtFontGet(QString& gothic, QString& mincho, const QStringList& fontList)
{
    gothic.clear();
    mincho.clear();
    for (const QString& name : fontList) {
        if ((name.contains(QStringLiteral("ｺﾞｼｯｸ")) || name.contains(QStringLiteral("ゴシック")))
            && isFixedHorizontal(name)) {
            gothic = name;
            break;
        }
    }
    for (const QString& name : fontList) {
        if (name.contains(QStringLiteral("明朝")) && isFixedHorizontal(name)) {
            mincho = name;
            break;
        }
    }
}
