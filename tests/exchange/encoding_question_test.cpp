// The encoding question before an import: one question for a file that reads both ways
// whole, else one for each line (record) that does, in file order. A CSV line taken for UTF-8
// refuses the file, so nothing after it is asked; a partner record is settled on its own.
// Cancel settles nothing.

#include "exchange/encoding_question.h"

#include "gui_app.h"
#include "platform/ui/message_box.h"
#include "test_text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace exchange;
using ui::MsgAnswer;

namespace {

FileJudgement twoParts(FileParts parts)
{
    return {parts, {}, {{2, u("讚よ沫"), u("櫂斗")}, {6, u("菫雁誓"), u("俊吾")}}};
}

} // namespace

TEST(EncodingQuestion, EachPartThatReadsBothWaysIsAskedAboutUntilTheFileIsSettled)
{
    guiApp();
    const struct {
        const char* label;
        FileJudgement judged;
        std::vector<MsgAnswer> answers;
        QStringList asked;                      // the first line of each question
        std::optional<EncodingChoice> chosen;   // none: cancelled
    } cases[] = {
        {"lines, both taken as CP932", twoParts(FileParts::Lines), {MsgAnswer::Yes, MsgAnswer::Yes},
         {u("このファイルの3行目はシフトJISとしてもUTF-8としても読めます。"), u("このファイルの7行目はシフトJISとしてもUTF-8としても読めます。")},
         EncodingChoice{{}, {{2, sjis::Encoding::Cp932}, {6, sjis::Encoding::Cp932}}}},
        {"lines, the first taken as UTF-8", twoParts(FileParts::Lines), {MsgAnswer::No},
         {u("このファイルの3行目はシフトJISとしてもUTF-8としても読めます。")}, EncodingChoice{{}, {{2, sjis::Encoding::Utf8}}}},
        {"records, the first taken as UTF-8", twoParts(FileParts::Records), {MsgAnswer::No, MsgAnswer::Yes},
         {u("このファイルの3件目のレコードはシフトJISとしてもUTF-8としても読めます。"),
          u("このファイルの7件目のレコードはシフトJISとしてもUTF-8としても読めます。")},
         EncodingChoice{{}, {{2, sjis::Encoding::Utf8}, {6, sjis::Encoding::Cp932}}}},
        {"records, the second cancelled", twoParts(FileParts::Records), {MsgAnswer::Yes, MsgAnswer::Cancel},
         {u("このファイルの3件目のレコードはシフトJISとしてもUTF-8としても読めます。"),
          u("このファイルの7件目のレコードはシフトJISとしてもUTF-8としても読めます。")},
         std::nullopt},
        {"the file whole", {FileParts::Lines, {sjis::Verdict::Either, u("荳亥旭"), u("丈刮")}, {}}, {MsgAnswer::No},
         {u("このファイルはシフトJISとしてもUTF-8としても読めます。")}, EncodingChoice{sjis::Encoding::Utf8, {}}},
        {"nothing reads both ways", {FileParts::Records, {}, {}}, {}, {}, EncodingChoice{}},
    };
    for (const auto& c : cases) {
        ui::ScriptedMessageBoxes boxes;
        for (const MsgAnswer answer : c.answers)
            boxes.push(answer);
        const std::optional<EncodingChoice> chosen = chooseFileEncoding(c.judged, u("取り込み"));
        QStringList asked;
        for (const auto& box : boxes.shown()) {
            asked << box.text.section(u("\r\n"), 0, 0);
            EXPECT_EQ(box.buttons, ui::MsgButtons::YesNoCancel) << c.label;
        }
        EXPECT_EQ(asked, c.asked) << c.label;
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value()) << c.label;
        if (chosen) {
            EXPECT_EQ(chosen->file, c.chosen->file) << c.label;
            EXPECT_EQ(chosen->parts, c.chosen->parts) << c.label;
        }
    }
    // Both readings of the part stand in its question.
    ui::ScriptedMessageBoxes boxes;
    boxes.push(MsgAnswer::Yes);
    boxes.push(MsgAnswer::Yes);
    chooseFileEncoding(twoParts(FileParts::Records), u("取り込み"));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].text.contains(u("シフトJISとして読むと：「菫雁誓」\r\nUTF-8として読むと：「俊吾」")));
}

// Each question offers first the reading the judgement offers, whichever the likelier by the
// score: Yes (CP932) or No (UTF-8) is the default button, so the operator who presses Enter
// takes it. One answer stands for every line (record) of the text asked about. What No does is
// said, for the file as for a line.
TEST(EncodingQuestion, TheOfferedReadingIsTheDefaultAndOneAnswerStandsForEveryPartOfItsText)
{
    guiApp();
    const auto part = [](qsizetype index, sjis::Encoding offered, std::vector<qsizetype> sameTextAt) {
        return BothWaysPart{index, u("轢ｬ逕ｰ蟾･荳ｭ"), u("瀬田工中"), offered, "\xE7\x80\xAC", std::move(sameTextAt)};
    };
    const auto whole = [](sjis::Encoding offered) {
        const sjis::Encoding other = offered == sjis::Encoding::Cp932 ? sjis::Encoding::Utf8 : sjis::Encoding::Cp932;
        return FileJudgement{FileParts::Lines, {sjis::Verdict::Either, u("荳亥旭"), u("丈刮"), other, offered}, {}};
    };
    const struct {
        const char* label;
        FileJudgement judged;
        std::vector<int> defaults; // the default button of each question: 1 Yes, 2 No
        std::optional<EncodingChoice> taken; // all defaults taken
        const char* no;                      // what the question says No does
    } cases[] = {
        {"the file whole, CP932 offered", whole(sjis::Encoding::Cp932), {1}, EncodingChoice{sjis::Encoding::Cp932, {}},
         "（「いいえ」はUTF-8で保存されたファイルとして扱い、取り込みません。）"},
        {"the file whole, UTF-8 offered", whole(sjis::Encoding::Utf8), {2}, EncodingChoice{sjis::Encoding::Utf8, {}},
         "（「いいえ」はUTF-8で保存されたファイルとして扱い、取り込みません。）"},
        {"records of one text, UTF-8 offered",
         {FileParts::Records, {}, {part(2, sjis::Encoding::Utf8, {4, 5}), part(3, sjis::Encoding::Cp932, {7})}},
         {2, 1},
         EncodingChoice{{}, {{2, sjis::Encoding::Utf8}, {4, sjis::Encoding::Utf8}, {5, sjis::Encoding::Utf8},
                             {3, sjis::Encoding::Cp932}, {7, sjis::Encoding::Cp932}}},
         "（「いいえ」はUTF-8で保存されたレコードとして扱い、取り込みません。）"},
        {"lines of one text, UTF-8 offered: the file is refused at the first",
         {FileParts::Lines, {}, {part(2, sjis::Encoding::Utf8, {4}), part(3, sjis::Encoding::Cp932, {})}},
         {2},
         EncodingChoice{{}, {{2, sjis::Encoding::Utf8}, {4, sjis::Encoding::Utf8}}},
         "（「いいえ」はUTF-8で保存された行として扱い、ファイルを取り込みません。）"},
    };
    for (const auto& c : cases) {
        ui::ScriptedMessageBoxes boxes; // no answers: each box's default
        const std::optional<EncodingChoice> chosen = chooseFileEncoding(c.judged, u("取り込み"));
        std::vector<int> defaults;
        for (const auto& box : boxes.shown()) {
            defaults.push_back(box.defaultButton);
            EXPECT_TRUE(box.text.endsWith(u(c.no))) << c.label << ": " << box.text.toStdString();
        }
        EXPECT_EQ(defaults, c.defaults) << c.label;
        ASSERT_TRUE(chosen.has_value()) << c.label;
        EXPECT_EQ(chosen->file, c.taken->file) << c.label;
        EXPECT_EQ(chosen->parts, c.taken->parts) << c.label;
    }
}
