/*
 * Checks, converts and compares the edit row of the programme screen. Choices travel as list
 * positions: checkProgrammeInput tests the positions, programmeRowFor turns them into stored
 * texts, and programmeUnchanged turns them into the same texts to compare with a stored row. The
 * order of the text lists is therefore part of the rules; an entry inserted in the middle would
 * shift the distance, relay and final checks. programmeRowFor refuses nothing, so the check has to
 * come first.
 */
#include "setup/programme_rules.h"

#include "setup/shared_text.h"

#include <QRegularExpression>

namespace setup {

namespace {

ProgrammeVerdict refuse(const QString& message, ProgrammeField focus = ProgrammeField::None)
{
    return {ProgrammeVerdict::Kind::Refuse, message, ui::MsgIcon::Exclamation, focus};
}

// Whether a box's trimmed text reads as a number (sign and decimals allowed).
bool readsAsNumber(const QString& text, double* value = nullptr)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (value)
        *value = v;
    return ok;
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The stroke-against-distance message, empty when the pair passes.
QString strokeDistanceRefusal(int stroke, int distance)
{
    const QString name = strokeTexts().value(stroke);
    switch (stroke) {
    case 1: case 2: case 3: // back, breast, butterfly: 25 m to 200 m
        // Positions of distanceTexts are compared, not metres: 0 to 3 are 25 m to 200 m. 300 m
        // stands last, at 7, and so falls outside each range here.
        return distance <= 3 ? QString() : name + QStringLiteral("は 25m～ 200mです。");
    case 4: // individual medley: 100 m to 400 m
        return distance >= 2 && distance <= 4 ? QString() : name + QStringLiteral("は 100m～ 400mです。");
    case 5: case 6: // relays: 100 m (4 x 25 m) and 200 m to 800 m
        return distance >= 2 && distance <= 5 ? QString() : name + QStringLiteral("は 200m～ 800mです。");
    default:
        return {};
    }
}

} // namespace

const QStringList& sexTexts()
{
    static const QStringList texts{QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("混合")};
    return texts;
}

const QStringList& strokeTexts()
{
    static const QStringList texts{QStringLiteral("自由形"), QStringLiteral("背泳ぎ"), QStringLiteral("平泳ぎ"),
                                   QStringLiteral("バタフライ"), QStringLiteral("個人メドレー"),
                                   QStringLiteral("リレー"), QStringLiteral("メドレーリレー")};
    return texts;
}

const QStringList& distanceTexts()
{
    static const QStringList texts{QStringLiteral("  25m"), QStringLiteral("  50m"), QStringLiteral(" 100m"),
                                   QStringLiteral(" 200m"), QStringLiteral(" 400m"), QStringLiteral(" 800m"),
                                   QStringLiteral("1500m"), QStringLiteral(" 300m")};
    return texts;
}

const QStringList& roundTexts()
{
    static const QStringList texts{QStringLiteral("予選"), QStringLiteral("タイム決勝"), QStringLiteral("Ｂ決勝"),
                                   QStringLiteral("Ａ決勝"), QStringLiteral("決勝"), QStringLiteral("スイムオフ")};
    return texts;
}

bool roundSetsOneHeat(int round) { return round == 1 || round == 2 || round == 3 || round == 5; }

bool isValidClockTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto match = pattern.match(text.trimmed());
    return match.hasMatch() && match.captured(1).toInt() < 24 && match.captured(2).toInt() < 60;
}

QString clockTimeText(const QString& text)
{
    // Empty comes back for a blank and for an invalid box alike, so a caller that must tell them
    // apart asks isValidClockTime first, as checkProgrammeInput does. 9:05 becomes 09:05; the
    // minutes need no padding, as the pattern demands two digits.
    if (!isValidClockTime(text))
        return {};
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    return QStringLiteral("%1:%2").arg(parts[0].toInt(), 2, 10, QLatin1Char('0')).arg(parts[1]);
}

QString programmeDateText(const QString& text)
{
    return FNC_DateCheck(text.trimmed()) ? text.trimmed() : QString();
}

ProgrammeVerdict checkProgrammeInput(const ProgrammeInput& in, const ProgrammeSettings& settings)
{
    double number = 0;
    // Text that is no number passes this test; the box is looked at again through FNC_StrToInt
    // once the choices are made.
    if (readsAsNumber(in.number, &number) && number > 999)
        return refuse(QStringLiteral("プログラムは最大 999 件です。"), ProgrammeField::Number);
    if (in.sex < 0)
        return refuse(QStringLiteral("性別を選択してください。"), ProgrammeField::Sex);
    if (in.stroke < 0)
        return refuse(QStringLiteral("種目を選択してください。"), ProgrammeField::Stroke);
    if (in.distance < 0)
        return refuse(QStringLiteral("距離を選択してください。"), ProgrammeField::Distance);
    if (in.round < 0)
        return refuse(QStringLiteral("予決を選択してください。"), ProgrammeField::Round);
    if (settings.classesInUse && in.classNo < 0)
        return refuse(QStringLiteral("クラスを選択してください。"), ProgrammeField::Class);
    if (FNC_StrToInt(in.number) <= 0)
        return refuse(QStringLiteral("競技No.を確認してください。"));
    if (!readsAsNumber(in.heats))
        return refuse(QStringLiteral("組を確認してください。"));
    // A missing choice (-1) was refused above, so this test meets class number 0, which
    // programmeRowFor and programmeListLine use for no class.
    if (settings.classesInUse && in.classNo < 1)
        return refuse(QStringLiteral("クラスを確認してください。"));
    if (!isBlank(in.date)) {
        const QString date = in.date.trimmed();
        if (!FNC_DateCheck(date))
            return refuse(QStringLiteral("日付を確認してください。"));
        // The period matters only once a date is typed; an event without a date passes even when
        // no period is registered.
        if (isBlank(settings.periodFirst) || isBlank(settings.periodLast))
            return {ProgrammeVerdict::Kind::RefuseNoPeriod,
                    QStringLiteral("開催期間が登録されていません。\r\n大会名登録画面で登録してください。"),
                    ui::MsgIcon::Critical, ProgrammeField::None};
        const bool notBefore = date >= settings.periodFirst;
        const bool notAfter = date <= settings.periodLast;
        // For a period whose start is not after its end, a date outside fails exactly one of the
        // two tests and a date inside passes both: a day past the end gives true and false. Texts
        // are compared, so the zero-padded yyyy/mm/dd form is needed.
        if (notBefore != notAfter)
            return refuse(QStringLiteral("開催日が日程の範囲外です。"));
    }
    if (!isBlank(in.time) && !isValidClockTime(in.time))
        return refuse(QStringLiteral("時刻を確認してください。"));
    if (in.sex == 2 && in.stroke != 5 && in.stroke != 6)
        return refuse(QStringLiteral("混合はリレー・メドレーリレーのみです。"));
    if (const QString message = strokeDistanceRefusal(in.stroke, in.distance); !message.isEmpty())
        return refuse(message);
    double heats = 0;
    // Positions 2 to 4 are the B, A and plain finals. The value is compared, not the text, so 1.0
    // passes as well; a timed final (1) may have several heats.
    if (in.round >= 2 && in.round <= 4 && !(readsAsNumber(in.heats, &heats) && heats == 1))
        return refuse(QStringLiteral("決勝競技は１組のみです。"));
    // Asked last, so the question comes up only for a row that no other check refuses.
    if (in.distance == 0 && (settings.pool == 1 || settings.pool == 2))
        return {ProgrammeVerdict::Kind::AskCourseLength, QStringLiteral("コース長と設定が異なります。よろしいですか？"),
                ui::MsgIcon::Information, ProgrammeField::None};
    return {};
}

ProgrammeRow programmeRowFor(const ProgrammeInput& in, int eventNumber, const ProgrammeSettings& settings,
                             int printedMax)
{
    ProgrammeRow row;
    row.number = eventNumber;
    const int printed = FNC_StrToInt(in.printed);
    // A printed number that is switched off or out of range falls back to the event number: with
    // printedMax 99, event 7 and 120 typed, 7 is stored.
    row.printedNumber = settings.printedInUse && printed >= 1 && printed <= printedMax ? printed : eventNumber;
    // Stored as 1 to 3 for box positions 0 to 2; programmeListLine and programmeUnchanged count on
    // this offset.
    row.sex = in.sex + 1;
    row.stroke = strokeTexts().value(in.stroke);
    row.distance = distanceTexts().value(in.distance);
    row.round = roundTexts().value(in.round);
    row.heats = FNC_StrToInt(in.heats.trimmed());
    row.classNo = settings.classesInUse ? in.classNo : 0;
    row.date = programmeDateText(in.date);
    row.time = clockTimeText(in.time);
    return row;
}

QString programmeListLine(const StoredEvent& row, bool printedInUse, bool classesInUse,
                          const std::function<QString(int)>& className)
{
    const QString gap = QStringLiteral("  ");
    const int printed = FNC_FieldConv(row.printed, 1, 0).toInt();
    const QString printedText = printedInUse && printed > 0 ? FNC_FieldConv(row.printed, 4, 3).toString()
                                                            : QStringLiteral("   ");
    const int sex = FNC_FieldConv(row.sex, 1, 0).toInt();
    const QString sexText = sex == 2 ? QStringLiteral("女子") : sex == 3 ? QStringLiteral("混合") : QStringLiteral("男子");
    const int classNo = FNC_FieldConv(row.classNo, 1, 0).toInt();
    // className is called only for a class that is to be shown; otherwise the blank name still
    // fills its column.
    const QString name = classesInUse && classNo != 0 ? className(classNo) : QString();
    return FNC_FieldConv(row.number, 4, 3).toString() + gap + printedText + gap + sexText + gap
        + FNC_FieldConv(row.stroke, 2, 14).toString() + gap + FNC_FieldConv(row.distance, 4, 5).toString() + gap
        + FNC_FieldConv(row.round, 2, 10).toString() + gap + FNC_FieldConv(row.heats, 4, 2).toString() + gap
        + FNC_FieldConv(name, 2, 16).toString() + gap + FNC_FieldConv(row.date, 2, 10).toString() + gap
        + FNC_FieldConv(row.time, 2, 5).toString();
}

std::array<int, 10> programmeListColumns()
{
    // The widths programmeListLine gives its fields, two blanks apart.
    constexpr std::array<int, 10> widths{3, 3, 4, 14, 5, 10, 2, 16, 10, 5};
    // Gives 0, 5, 10, 16, 32, 39, 51, 55, 73, 85; the 5 bytes of the time end the line at 90.
    std::array<int, 10> starts{};
    for (size_t i = 1; i < widths.size(); ++i)
        starts[i] = starts[i - 1] + widths[i - 1] + 2;
    return starts;
}

bool programmeUnchanged(const ProgrammeInput& in, const StoredEvent* stored, int currentNumber,
                        const ProgrammeSettings& settings)
{
    const QString printed = in.printed.trimmed();
    if (!stored) {
        // With printed numbers in use, a cleared row shows the current event number in that box,
        // so this text is no change.
        const bool printedClear = settings.printedInUse ? printed == QString::number(currentNumber) : printed.isEmpty();
        // The date box is left out, so a date alone does not make a new row count as changed.
        return printedClear && in.sex < 0 && in.stroke < 0 && in.distance < 0 && in.round < 0
            && in.heats.trimmed() == QStringLiteral("1") && in.classNo < 0 && in.time.trimmed().isEmpty();
    }
    // A null field equals an empty box, which fits the store writing empty dates and times as
    // null.
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    const bool printedSame = settings.printedInUse
        ? printed == QString::number(FNC_FieldConv(stored->printed, 1, 0).toInt())
        : printed.isEmpty();
    const bool classSame = !settings.classesInUse || in.classNo == FNC_FieldConv(stored->classNo, 1, 0).toInt();
    // The heats box is compared untrimmed with the width-2 text FNC_FieldConv makes, so it has to
    // be filled in that same format to count as unchanged.
    return printedSame && in.sex + 1 == FNC_FieldConv(stored->sex, 1, 0).toInt()
        && strokeTexts().value(in.stroke) == text(stored->stroke)
        && distanceTexts().value(in.distance) == text(stored->distance)
        && roundTexts().value(in.round) == text(stored->round)
        && in.heats == FNC_FieldConv(stored->heats, 4, 2).toString() && classSame
        && in.date == text(stored->date) && in.time == text(stored->time);
}

} // namespace setup
