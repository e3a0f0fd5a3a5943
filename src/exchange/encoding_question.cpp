#include "exchange/encoding_question.h"

#include "platform/ui/message_box.h"

namespace exchange {

namespace {

std::optional<sjis::Encoding> ask(const QString& subject, const QString& asCp932, const QString& asUtf8,
                                  const QString& taking, const QString& title)
{
    const QString question = subject + QStringLiteral("はシフトJISとしてもUTF-8としても読めます。\r\n\r\n"
                                                      "シフトJISとして読むと：「%1」\r\nUTF-8として読むと：「%2」\r\n\r\n")
                                           .arg(asCp932, asUtf8)
                             + taking;
    switch (ui::msgBox(question, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, title)) {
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
                          QStringLiteral("シフトJISのファイルとして取り込みますか？\r\n"
                                         "（「いいえ」はUTF-8のファイルとして扱います。）"),
                          title);
        return choice.file ? std::optional(choice) : std::nullopt;
    }
    const bool lines = judgement.parts == FileParts::Lines;
    for (const BothWaysPart& part : judgement.bothWays) {
        const QString where = QString::number(part.index + 1) + (lines ? QStringLiteral("行目") : QStringLiteral("件目のレコード"));
        const auto chosen =
            ask(QStringLiteral("このファイルの") + where, part.asCp932, part.asUtf8,
                lines ? QStringLiteral("この行をシフトJISとして取り込みますか？\r\n"
                                       "（「いいえ」はUTF-8で保存された行として扱い、ファイルを取り込みません。）")
                      : QStringLiteral("このレコードをシフトJISとして取り込みますか？\r\n"
                                       "（「いいえ」はUTF-8で保存されたレコードとして扱い、取り込みません。）"),
                title);
        if (!chosen)
            return std::nullopt;
        choice.parts[part.index] = *chosen;
        if (lines && *chosen == sjis::Encoding::Utf8)
            break; // the file is refused at this line
    }
    return choice;
}

} // namespace exchange
