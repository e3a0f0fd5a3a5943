#include "exchange/encoding_choice.h"

namespace exchange {

std::optional<sjis::Encoding> EncodingChoice::part(qsizetype index) const
{
    const auto chosen = parts.find(index);
    return chosen == parts.end() ? std::nullopt : std::optional(chosen->second);
}

PartReading partReading(sjis::Verdict own, std::optional<sjis::Encoding> chosen)
{
    switch (own) {
    case sjis::Verdict::Cp932: return PartReading::Cp932;
    case sjis::Verdict::Utf8: return PartReading::Utf8;
    case sjis::Verdict::Either: break;
    }
    if (!chosen)
        return PartReading::Unsettled;
    return *chosen == sjis::Encoding::Cp932 ? PartReading::Cp932 : PartReading::Utf8;
}

} // namespace exchange
