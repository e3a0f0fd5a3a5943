#pragma once
// Our own encoder of the LZH method "-lh5-": LZSS over an 8 KiB window (matches of 3 to
// 256 bytes) whose literals, lengths and distances are coded with static Huffman codes,
// one set of codes per block, as the LZH format defines the method.

#include <QIODevice>

#include <cstdint>
#include <functional>
#include <optional>

namespace archive {

struct Lh5Result {
    std::uint64_t originalSize = 0;
    std::uint64_t compressedSize = 0;
    std::uint16_t crc = 0; // CRC-16 of the original bytes
};

// Called now and then with the number of input bytes consumed so far.
using ProgressFn = std::function<void(std::uint64_t)>;

// How hard the encoder looks for matches: Fast follows few candidates and takes a
// fair match at once, giving up a little ratio for several times the speed. Either
// writes the same method, which every decoder reads.
enum class Lh5Effort { Thorough, Fast };

// Compresses everything readable from in and writes the method's bit stream to out.
// Empty result on a read or write error.
std::optional<Lh5Result> encodeLh5(QIODevice& in, QIODevice& out, const ProgressFn& progress = {},
                                   Lh5Effort effort = Lh5Effort::Thorough);

} // namespace archive
