#include "exchange/encoding_question.h"

#include "platform/ui/message_box.h"

namespace exchange {

std::optional<sjis::Encoding> chooseFileEncoding(const sjis::EncodingJudgement& judgement, const QString& title)
{
    switch (judgement.verdict) {
    case sjis::Verdict::Cp932: return sjis::Encoding::Cp932;
    case sjis::Verdict::Utf8: return sjis::Encoding::Utf8;
    case sjis::Verdict::Either: break;
    }
    const QString question = QStringLiteral("このファイルはシフトJISとしてもUTF-8としても読めます。\r\n\r\n"
                                            "シフトJISとして読むと：「%1」\r\nUTF-8として読むと：「%2」\r\n\r\n"
                                            "シフトJISのファイルとして取り込みますか？\r\n"
                                            "（「いいえ」はUTF-8のファイルとして扱います。）")
                                 .arg(judgement.asCp932, judgement.asUtf8);
    switch (ui::msgBox(question, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, title)) {
    case ui::MsgAnswer::Yes: return sjis::Encoding::Cp932;
    case ui::MsgAnswer::No: return sjis::Encoding::Utf8;
    default: return std::nullopt;
    }
}

} // namespace exchange
