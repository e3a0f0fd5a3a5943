#pragma once
// Static Huffman codes as the LZH block format stores them: code lengths of at most
// 16 bits, codes assigned canonically (shorter codes first, then by symbol).

#include <cstdint>
#include <vector>

namespace archive {

struct HuffmanCode {
    std::vector<std::uint8_t> lengths; // 0 = symbol unused
    std::vector<std::uint16_t> codes;
    // Set when fewer than two symbols are used: the block then stores this symbol alone
    // and its code takes no bits.
    bool single = false;
    int singleSymbol = 0;
};

inline constexpr int kMaxCodeLength = 16;

// Builds the code for the given symbol frequencies. The lengths of a code of two or more
// symbols always fill the code space exactly, as the decoder requires.
HuffmanCode buildHuffmanCode(const std::vector<std::uint32_t>& frequencies);

// Canonical codes for the given lengths.
std::vector<std::uint16_t> canonicalCodes(const std::vector<std::uint8_t>& lengths);

} // namespace archive
