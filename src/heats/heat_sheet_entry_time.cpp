/*
 * Works out the time and class text that follows a swimmer's name on a seat line, together with a
 * finding the operator may need to hear about. entryColumns leads: it tries the swimmer's entries
 * in an entry round, or the preliminary row in a later round, and returns at once when one fits.
 * Otherwise the time stays blank and eligibilityClass may supply a class from the bands. Each path
 * yields the same column layout, so callers can cut the line by position.
 */
#include "heats/heat_sheet_entry_time.h"

#include "common/conversion.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "swimmers/entry_rules.h"

namespace heats {

namespace {

// Twelve blanks stand for the leading blank, the 9-character time and the two blanks that columns
// writes, so the class lands in the same place with or without a time.
const QString kNoTime(12, QLatin1Char(' '));

QString classText(int classNo)
{
    return QString::number(classNo).rightJustified(2, QLatin1Char(' '));
}

int classOr(const QVariant& stored, int fallback)
{
    return FNC_FieldConv(stored, kFieldInteger, fallback).toInt();
}

QString columns(const QString& time, const QString& cls)
{
    return QLatin1Char(' ') + time + QStringLiteral("  ") + cls;
}

// The prefix test tolerates padding after the stored stroke, and the contains test tolerates
// padding on either side of the stored distance.
bool matchesEvent(const SwimmerEntry& entry, const SheetEvent& event)
{
    return entry.stroke.toString().startsWith(event.stroke.trimmed())
           && entry.distance.toString().contains(event.distance.trimmed());
}

// A band is two 10-character dates, first and last day, both inclusive. Text comparison works
// because year, month and day stand in that order with fixed widths: "2010/04/022011/04/01" admits
// "2010/12/31". A band with a blank half fits nobody.
bool birthFits(const QString& band, const QString& birth)
{
    if (band.size() != 20 || band.left(10).trimmed().isEmpty() || band.right(10).trimmed().isEmpty())
        return false;
    return band.left(10) <= birth && birth <= band.right(10);
}

bool schoolYearFits(const QString& band, const QString& key)
{
    return band.size() == 4 && band.left(2) <= key && key <= band.right(2);
}

// The band holds two 3-character ages, both inclusive: 11 and 12 admit ages 11 and 12. A limit of
// zero disables the band.
bool ageFits(const QString& band, int age)
{
    if (band.size() != 6)
        return false;
    const int lower = FNC_StrToInt(band.left(3));
    const int upper = FNC_StrToInt(band.right(3));
    return lower > 0 && upper > 0 && lower <= age && age <= upper;
}

bool isDate(const QString& text)
{
    return text.size() == 10 && !text.trimmed().isEmpty();
}

// The working class after the bands: the found class (a finding) or the class so far.
QString bandClass(const SheetEvent& event, const std::optional<SwimmerFacts>& swimmer,
                  const std::array<QString, 100>& bands, QString current, EntryFinding& finding)
{
    // Bands are consulted just with class division and a check of 2 or higher; otherwise the class
    // so far stands and the finding is left alone.
    if (!event.classDivision || event.entryCheck < 2)
        return current;
    if (const std::optional<int> found = eligibilityClass(event, swimmer, bands)) {
        finding = EntryFinding::OtherClass;
        return classText(*found);
    }
    return current;
}

} // namespace

QString shownSeatTime(const QVariant& stored)
{
    const QString text = FNC_FieldConv(stored, kFieldFixedText, 9).toString();
    return FNC_TimeTextConv(1, FNC_TimeTextConv(7, text));
}

std::optional<int> eligibilityClass(const SheetEvent& event, const std::optional<SwimmerFacts>& swimmer,
                                    const std::array<QString, 100>& bands)
{
    if (!swimmer)
        return std::nullopt;
    const QString birth = FNC_FieldConv(swimmer->birthDate, kFieldFixedText, 10).toString();
    std::optional<int> found;
    // The index into bands is the class number, so slot 0 is not read. If bands 3 and 5 both fit,
    // the birth date check returns 3 at once, while the other two run on and end with 5.
    switch (event.entryCheck) {
    case 2:
        for (int c = 1; c <= 99; ++c)
            if (birthFits(bands[static_cast<std::size_t>(c)], birth))
                return c;
        break;
    case 3: {
        const QString school = FNC_FieldConv(swimmer->school, kFieldFixedText, 4).toString();
        const QString year = QString::number(FNC_FieldConv(swimmer->year, kFieldInteger, 0).toInt()).right(1);
        // The key is one digit for the school and one for the year: a school code ending in 2 and
        // year 3 give "23", which a band "2124" admits.
        const QString key = QString::number(FNC_TextCode(5, school)).right(1) + year;
        for (int c = 1; c <= 99; ++c)
            if (schoolYearFits(bands[static_cast<std::size_t>(c)], key))
                found = c;
        break;
    }
    case 4: {
        // testedAge is called just when both texts have the length of a date and are not blank;
        // otherwise no class is found.
        if (!isDate(birth) || !isDate(event.firstDay))
            break;
        const int age = swimmers::testedAge(birth, event.firstDay);
        for (int c = 1; c <= 99; ++c)
            if (ageFits(bands[static_cast<std::size_t>(c)], age))
                found = c;
        break;
    }
    default:
        break;
    }
    return found;
}

EntryColumns entryColumns(const SheetEvent& event, const std::vector<SwimmerEntry>& entries,
                          const std::optional<PreliminarySeat>& preliminary,
                          const std::optional<SwimmerFacts>& swimmer, const std::array<QString, 100>& bands)
{
    EntryColumns out;
    QString working = event.classDivision ? classText(event.classNo) : QStringLiteral(" 0");
    if (event.entryRound) {
        for (const SwimmerEntry& entry : entries) {
            if (!matchesEvent(entry, event))
                continue;
            const QString time = shownSeatTime(entry.entryTime);
            if (!event.classDivision) {
                out.text = columns(time, QStringLiteral(" 0"));
                return out;
            }
            // An entry without a class of its own counts as one for the event's class.
            const int cls = classOr(entry.classNo, event.classNo);
            if (cls == event.classNo) {
                out.text = columns(time, classText(cls));
                return out;
            }
            // A fitting entry of another class gives its class but not its time, and the search
            // goes on for one in the event's class. With event class 5 and entries in classes 3
            // and 4, working ends as " 4" and the time stays blank.
            working = classText(cls);
        }
        working = bandClass(event, swimmer, bands, working, out.finding);
    } else if (event.preliminaryNo != 0 && preliminary) {
        out.text = columns(shownSeatTime(preliminary->goal), classText(classOr(preliminary->classNo, event.classNo)));
        return out;
    } else {
        // One finding can be returned, so a class found by the bands in the next step replaces
        // NotInPreliminary with OtherClass.
        if (event.preliminaryNo != 0)
            out.finding = EntryFinding::NotInPreliminary;
        working = bandClass(event, swimmer, bands, working, out.finding);
    }
    out.text = kNoTime + working;
    return out;
}

} // namespace heats
