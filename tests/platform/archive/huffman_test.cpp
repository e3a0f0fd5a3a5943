/*
 * Builds codes from symbol counts and checks that they are complete, limited to 16 bits and
 * numbered canonically, with a separate form for fewer than two used symbols.
 */
#include "platform/archive/huffman.h"

#include <gtest/gtest.h>

namespace {

// Sum of 2^-length over the used symbols, scaled by 2^16: a complete code gives 65536.
std::uint64_t kraftSum(const archive::HuffmanCode& code)
{
    std::uint64_t sum = 0;
    // Lengths 2, 1, 3, 3 give 16384 + 32768 + 8192 + 8192 = 65536. Length 0 marks an unused symbol
    // and adds nothing.
    for (auto len : code.lengths)
        if (len > 0)
            sum += std::uint64_t{1} << (16 - len);
    return sum;
}

TEST(Huffman, CodesAreCompleteAndAtMostSixteenBits)
{
    // Fibonacci counts make the deepest tree, as each merge joins the next symbol to all before
    // it.
    std::vector<std::uint32_t> fibonacci(40, 0);
    std::uint32_t a = 1, b = 1;
    for (auto& f : fibonacci) {
        f = a;
        const std::uint32_t next = a + b;
        a = b;
        b = next;
    }
    const std::vector<std::vector<std::uint32_t>> cases = {
        {5, 0, 0, 7},                       // two symbols
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, // flat, not a power of two
        fibonacci,                          // would give 39-bit codes unbounded
    };
    for (const auto& freq : cases) {
        const auto code = archive::buildHuffmanCode(freq);
        ASSERT_FALSE(code.single);
        EXPECT_EQ(kraftSum(code), 65536u);
        for (std::size_t i = 0; i < freq.size(); ++i) {
            EXPECT_LE(code.lengths[i], 16);
            EXPECT_EQ(code.lengths[i] == 0, freq[i] == 0);
        }
    }
}

TEST(Huffman, FewerThanTwoSymbolsGiveTheSingleForm)
{
    EXPECT_TRUE(archive::buildHuffmanCode({0, 0, 0}).single);
    const auto one = archive::buildHuffmanCode({0, 0, 9, 0});
    EXPECT_TRUE(one.single);
    EXPECT_EQ(one.singleSymbol, 2);
}

TEST(Huffman, CanonicalCodesOrderByLengthThenSymbol)
{
    // Symbol 1, the shortest, gets 0 and symbol 0 gets 10; symbols 2 and 3 tie at three bits and
    // follow in symbol order.
    EXPECT_EQ(archive::canonicalCodes({2, 1, 3, 3}), (std::vector<std::uint16_t>{0b10, 0b0, 0b110, 0b111}));
}

} // namespace
