/*
 * Lays out the label records of a transfer set and reads the 大会１ label back. Writer and reader
 * take their positions from item() and seedingMarkPos(), counted from 1, so both must be given the
 * same ver20 for a set. The reader rejects nothing: a blank or unreadable field falls back to a
 * default.
 */
#include "transfer/diskette_labels.h"

#include "common/vocabulary.h"

#include <algorithm>

namespace transfer {

namespace {

// Record byte of a position in the 大会１ label's meet-item text.
constexpr int item(int textPos) { return textPos + 6; }

// Box 1 has its mark at record byte 80, or at byte 52 with ver20. The ver20 marks take text
// positions 46 to 55, where the short record marks otherwise stand, so the two cannot be written
// together.
int seedingMarkPos(int box, bool ver20) { return item((ver20 ? 45 : 73) + box); }

QString rightAligned(int value, int width)
{
    // The last argument cuts a value that is too wide: 3 gives " 3", but 123 gives "12".
    return QString::number(value).rightJustified(width, QLatin1Char(' '), true);
}

// The short mark a Ver2.0 set leaves out, known from the record name.
QString markOfName(const QString& name)
{
    static const std::array<std::pair<const char*, const char*>, 7> marks{{
        {"世界", "WR"}, {"ｱｼﾞｱ", "AR"}, {"日本", "NR"}, {"高校", "HR"},
        {"中学", "JR"}, {"学童", "ER"}, {"大会", "GR"}}};
    // The whole name must match; any other name, or the same word in another character width, gets
    // no mark.
    for (const auto& [n, mark] : marks) {
        if (name == QString::fromUtf8(n))
            return QString::fromLatin1(mark);
    }
    return {};
}

// Takes a position counted from 1. The -1 lets a caller tell a blank from a real 0.
int digitAt(const TransferRecord& record, int pos)
{
    const char c = record.data().at(pos - 1);
    return (c >= '0' && c <= '9') ? c - '0' : -1;
}

} // namespace

TransferRecord volumeLabel(VolumeKind kind, int volume, bool continued)
{
    TransferRecord record(' ');
    record.setInt16(1, static_cast<std::int16_t>(volume));
    if (continued)
        record.setBytes(3, "*");
    record.setBytes(249, kind == VolumeKind::Taikai ? "NTAIKAI" : "NKYOUGI");
    // One digit only: volume 12 leaves "2" here, and the full number stands in the integer at byte
    // 1.
    record.setBytes(256, QByteArray::number(volume % 10));
    return record;
}

TransferRecord taikai1Label(const Taikai1Label& label, bool ver20)
{
    // Positions not written stay zero bytes, which is why the reader strips them from names and
    // takes them for a blank lane.
    TransferRecord record('\0');
    record.setBytes(1, "*");
    if (label.classes)
        record.setBytes(2, "*");
    record.setInt16(3, static_cast<std::int16_t>(label.swimmerCount));
    record.setInt16(5, static_cast<std::int16_t>(label.teamCount));
    record.setText(item(1), 1, label.printedAffiliation.right(1));
    record.setText(item(2), 10, label.laneDigits);
    const int count = std::min<int>(6, int(label.names.size()));
    // The sixth name fills text positions 32 to 35 and its target digit is at 41; a seventh name
    // would start at 36, on top of the first target digit.
    for (int k = 1; k <= count; ++k) {
        const LabelRecordName& name = label.names[k - 1];
        record.setText(item(12 + 4 * (k - 1)), 4, name.name);
        if (!ver20)
            record.setText(item(44 + 2 * k), 2, name.kana);
        const int target = FNC_TextCode(5, name.target);
        record.setBytes(item(35 + k), QByteArray::number(target % 10));
    }
    record.setBytes(item(42), "*");
    record.setBytes(item(43), label.organisationName == 1 ? "1" : "2");
    record.setText(item(44), 2, rightAligned(label.minPerHeat, 2));
    for (int box = 1; box <= 10; ++box) {
        // A seedingUse shorter than ten digits yields empty text for the remaining boxes, which
        // then get no mark.
        if (label.seedingUse.mid(box - 1, 1) == QLatin1String("2"))
            record.setBytes(seedingMarkPos(box, ver20), "*");
    }
    record.setBytes(item(243), "NTAIKAI1");
    return record;
}

RestoredLabel readTaikai1Label(const TransferRecord& record, bool ver20)
{
    RestoredLabel label;
    label.classes = record.data().at(1) == '*';
    label.printedAffiliation = std::max(0, digitAt(record, item(1)));
    label.swimmerCount = record.int16(3);
    label.teamCount = record.int16(5);
    const int tens = std::max(0, digitAt(record, item(44)));
    const int ones = std::max(0, digitAt(record, item(45)));
    // " 3" reads as 3 and "10" as 10. When the second position holds no digit the first stands
    // alone, so "8 " is 8, and two blanks give 0, raised to 3.
    label.minPerHeat = std::clamp(digitAt(record, item(45)) < 0 ? tens : tens * 10 + ones, 3, 10);
    for (int n = 1; n <= 6; ++n) {
        LabelRecordName& name = label.names[n - 1];
        name.name = record.text(item(12 + 4 * (n - 1)), 4).remove(QChar(0)).trimmed();
        name.kana = ver20 ? markOfName(name.name)
                          : record.text(item(44 + 2 * n), 2).remove(QChar(0)).trimmed();
        const int target = digitAt(record, item(36 + (n - 1)));
        // A missing digit or one above 3 is read as code 0.
        name.target = FNC_CodeText(5, short(target > 3 ? 0 : std::max(0, target)));
        if (name.target.trimmed().isEmpty())
            name.target = QString(4, QLatin1Char(' '));
    }
    for (int box = 1; box <= 10; ++box) {
        const QByteArray lane = record.bytes(item(1 + box), 1);
        const bool blank = lane == " " || lane.at(0) == '\0';
        // A blank tenth box gives "0", which keeps one digit per box.
        label.laneDigits += blank ? QString::number(box % 10) : QString::fromLatin1(lane);
        // The copy marks a box not used for seeding with "*"; a digit other than 0 counts too.
        const QByteArray mark = record.bytes(seedingMarkPos(box, ver20), 1);
        const int digit = digitAt(record, seedingMarkPos(box, ver20));
        label.seedingUse += (mark == "*" || digit > 0) ? QLatin1Char('2') : QLatin1Char('1');
    }
    return label;
}

} // namespace transfer
