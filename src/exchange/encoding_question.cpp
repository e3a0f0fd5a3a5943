/*
 * Puts the encoding questions to the operator and gathers the answers into an EncodingChoice. A
 * file that is ambiguous as a whole gets a single question; otherwise each group of equal parts
 * gets one, and its answer is stored under every index of the group. A cancel at any question
 * drops the answers given so far. When nothing is ambiguous, an empty choice comes back without a
 * question, which callers must tell apart from the nullopt of a cancel.
 */
#include "exchange/encoding_question.h"

#include "platform/ui/message_box.h"

namespace exchange {

namespace {

// Yes reads as CP932, No takes the text for UTF-8; the reading offered is the default button.
std::optional<sjis::Encoding> ask(const QString& subject, const QString& asCp932, const QString& asUtf8,
                                  sjis::Encoding offered, const QString& taking, const QString& title)
{
    // Both readings go into one arg call, which fills the two places in a single pass. With
    // chained calls, a "%2" inside the file's own text would be taken for a place to fill.
    const QString question = subject + QStringLiteral("はシフトJISとしてもUTF-8としても読めます。\r\n\r\n"
                                                      "シフトJISとして読むと：「%1」\r\nUTF-8として読むと：「%2」\r\n\r\n")
                                           .arg(asCp932, asUtf8)
                             + taking;
    // Buttons count from 1: Yes (CP932) is 1 and No (UTF-8) is 2.
    const int defaultButton = offered == sjis::Encoding::Cp932 ? 1 : 2;
    switch (ui::msgBox(question, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, title, defaultButton)) {
    case ui::MsgAnswer::Yes: return sjis::Encoding::Cp932;
    case ui::MsgAnswer::No: return sjis::Encoding::Utf8;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<EncodingChoice> chooseFileEncoding(const FileJudgement& judgement, const QString& title)
{
    EncodingChoice choice;
    if (judgement.whole.verdict == sjis::Verdict::Either) {
        choice.file = ask(QStringLiteral("このファイル"), judgement.whole.asCp932, judgement.whole.asUtf8,
                          judgement.whole.offered,
                          QStringLiteral("シフトJISのファイルとして取り込みますか？\r\n"
                                         "（「いいえ」はUTF-8で保存されたファイルとして扱い、取り込みません。）"),
                          title);
        // An answer of UTF-8 is still returned as a choice; it is not treated as a cancel.
        return choice.file ? std::optional(choice) : std::nullopt;
    }
    const bool lines = judgement.parts == FileParts::Lines;
    for (const BothWaysPart& part : judgement.bothWays) {
        const QString where = QString::number(part.index + 1) + (lines ? QStringLiteral("行目") : QStringLiteral("件目のレコード"));
        const auto chosen =
            ask(QStringLiteral("このファイルの") + where, part.asCp932, part.asUtf8, part.offered,
                lines ? QStringLiteral("この行をシフトJISとして取り込みますか？\r\n"
                                       "（「いいえ」はUTF-8で保存された行として扱い、ファイルを取り込みません。）")
                      : QStringLiteral("このレコードをシフトJISとして取り込みますか？\r\n"
                                       "（「いいえ」はUTF-8で保存されたレコードとして扱い、取り込みません。）"),
                title);
        if (!chosen)
            return std::nullopt;
        for (const qsizetype index : part.indices())
            choice.parts[index] = *chosen; // one answer for every line (record) of the same text
        if (lines && *chosen == sjis::Encoding::Utf8)
            break; // the file is refused at this line
    }
    return choice;
}

} // namespace exchange
