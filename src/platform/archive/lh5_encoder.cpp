/*
 * Turns a byte stream into -lh5- blocks in one pass. encodeLh5 walks the input by absolute
 * position: InputWindow keeps the bytes around it in memory, MatchFinder looks for earlier copies
 * of what comes next, BlockCoder gathers the chosen literals and matches, and BitWriter packs a
 * finished block into bytes for the output device. Each step of the loop runs fill, then find,
 * then insert, since the finder reads straight from the window's buffer. A block's codes are held
 * back until it is full, because its Huffman tables are built from their counts and go out ahead
 * of them.
 */
#include "platform/archive/lh5_encoder.h"

#include "platform/archive/crc16.h"
#include "platform/archive/huffman.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace archive {
namespace {

constexpr int kDicBits = 13;
constexpr std::int64_t kWindow = std::int64_t{1} << kDicBits; // largest distance
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
// Length 3 is symbol 256 and length 256 is symbol 509, which makes 510 symbols.
constexpr int kNC = 256 + kMaxMatch - kMinMatch + 1; // literals and match lengths
constexpr int kNP = kDicBits + 1;                    // distance bit lengths 0..13
// A code length k is sent as symbol k + 2, since 0 to 2 stand for zeros; length 16 gives 18, the
// last of the 19.
constexpr int kNT = kMaxCodeLength + 3;              // symbols of the code-length code
constexpr int kCBits = 9;
constexpr int kPBits = 4;
constexpr int kTBits = 5;
constexpr std::size_t kBlockCodes = 32768; // the block header counts codes in 16 bits
constexpr std::int64_t kChunk = 1 << 20;
constexpr int kHashBits = 15;
constexpr int kPrevSize = 1 << 14; // > kWindow, so a chain within the window is never overwritten
// Candidates followed per position, and the match length taken without looking one
// byte further, by effort.
constexpr int kMaxChain = 96;
constexpr int kLazyLimit = 48;
constexpr int kFastMaxChain = 8;
constexpr int kFastLazyLimit = 16;

class BitWriter {
public:
    // Appends the low count bits of value, highest first. Fewer than 8 bits wait in acc_ between
    // calls, so a 16-bit put needs at most 23 of its 32 bits; a count above 25 could push waiting
    // bits out.
    void put(int count, std::uint32_t value)
    {
        if (count == 0)
            return;
        acc_ = (acc_ << count) | (value & ((1u << count) - 1u));
        bits_ += count;
        while (bits_ >= 8) {
            bits_ -= 8;
            bytes_.push_back(static_cast<char>((acc_ >> bits_) & 0xFFu));
        }
        acc_ &= (1u << bits_) - 1u;
    }
    // For the end of the stream only: blocks follow one another without alignment, so padding
    // between them would be read as part of the next block.
    void padToByte()
    {
        if (bits_ > 0)
            put(8 - bits_, 0);
    }
    std::vector<char>& bytes() { return bytes_; }

private:
    std::uint32_t acc_ = 0;
    int bits_ = 0;
    std::vector<char> bytes_;
};

int bitLength(unsigned value)
{
    int n = 0;
    for (; value != 0; value >>= 1)
        ++n;
    return n;
}

void putSymbol(BitWriter& bits, const HuffmanCode& code, int symbol)
{
    const auto s = static_cast<std::size_t>(symbol);
    bits.put(code.lengths[s], code.codes[s]);
}

// Collects one block of codes and writes it with its own Huffman tables.
class BlockCoder {
public:
    explicit BlockCoder(BitWriter& bits) : bits_(bits), cFreq_(kNC, 0), pFreq_(kNP, 0) {}

    void literal(std::uint8_t byte)
    {
        codes_.push_back(byte);
        ++cFreq_[byte];
    }
    // Takes a length of 3 to 256 and a distance of 1 to 8192. The distance is stored less one and
    // counted by its bit length: 6 becomes 5 and counts in slot 3, 8192 becomes 8191 and counts in
    // slot 13, the last.
    void match(int length, int distance)
    {
        const int c = 256 + length - kMinMatch;
        const auto p = static_cast<std::uint16_t>(distance - 1);
        codes_.push_back(static_cast<std::uint16_t>(c));
        ++cFreq_[static_cast<std::size_t>(c)];
        distances_.push_back(p);
        ++pFreq_[static_cast<std::size_t>(bitLength(p))];
    }
    bool full() const { return codes_.size() >= kBlockCodes; }

    // Writes the number of codes, the tables and then the codes, and empties the block. With
    // nothing collected it writes nothing, so the closing drains in encodeLh5 add no empty block.
    void flush()
    {
        if (codes_.empty())
            return;
        const HuffmanCode cCode = buildHuffmanCode(cFreq_);
        bits_.put(16, static_cast<std::uint32_t>(codes_.size()));
        // A block that repeats one symbol has no lengths to send: a count of zero stands in place
        // of each table, followed by the symbol.
        if (cCode.single) {
            bits_.put(kTBits, 0);
            bits_.put(kTBits, 0);
            bits_.put(kCBits, 0);
            bits_.put(kCBits, static_cast<std::uint32_t>(cCode.singleSymbol));
        } else {
            const HuffmanCode tCode = buildHuffmanCode(lengthCodeFrequencies(cCode.lengths));
            writeTableLengths(tCode, kNT, kTBits, 3);
            writeLiteralLengths(cCode.lengths, tCode);
        }
        // Without matches pFreq_ is all zero, so this is a single code too and takes the short
        // form.
        const HuffmanCode pCode = buildHuffmanCode(pFreq_);
        writeTableLengths(pCode, kNP, kPBits, -1);

        std::size_t next = 0;
        for (const auto c : codes_) {
            putSymbol(bits_, cCode, c);
            if (c < 256)
                continue;
            const unsigned p = distances_[next++];
            const int n = bitLength(p);
            putSymbol(bits_, pCode, n);
            // The highest bit of p is implied by n, so only the bits below it follow: p = 5 has n
            // = 3 and sends 01. For p of 0 or 1 the symbol says it all.
            if (n > 1)
                bits_.put(n - 1, p & ((1u << (n - 1)) - 1u));
        }
        codes_.clear();
        distances_.clear();
        std::fill(cFreq_.begin(), cFreq_.end(), 0);
        std::fill(pFreq_.begin(), pFreq_.end(), 0);
    }

private:
    // Trailing zero lengths are not sent, so a run of zeros inside the counted part ends at a used
    // symbol.
    static int usedCount(const std::vector<std::uint8_t>& lengths)
    {
        int n = static_cast<int>(lengths.size());
        while (n > 0 && lengths[static_cast<std::size_t>(n - 1)] == 0)
            --n;
        return n;
    }

    // Runs of unused literal codes are coded as 0 (one), 1 (3 to 18) or 2 (20 to 531).
    template <typename Emit>
    static void forEachLengthSymbol(const std::vector<std::uint8_t>& lengths, Emit sink)
    {
        // Runs twice over the same lengths, first to count the symbols and then to write them.
        // Both passes must yield the same sequence, or tCode would lack a code that is needed.
        const int n = usedCount(lengths);
        for (int i = 0; i < n;) {
            const int k = lengths[static_cast<std::size_t>(i++)];
            if (k != 0) {
                sink(k + 2, 0, 0);
                continue;
            }
            int run = 1;
            while (i < n && lengths[static_cast<std::size_t>(i)] == 0) {
                ++i;
                ++run;
            }
            if (run <= 2) {
                for (int j = 0; j < run; ++j)
                    sink(0, 0, 0);
            } else if (run <= 18) {
                sink(1, 4, run - 3);
            } else if (run == 19) {
                // 19 fits neither range, so one zero goes alone and the other 18 as 3 + 15.
                sink(0, 0, 0);
                sink(1, 4, 15);
            } else {
                // Nine bits reach a run of 531, more than the 510 entries of the table.
                sink(2, kCBits, run - 20);
            }
        }
    }

    static std::vector<std::uint32_t> lengthCodeFrequencies(const std::vector<std::uint8_t>& lengths)
    {
        std::vector<std::uint32_t> freq(kNT, 0);
        forEachLengthSymbol(lengths, [&](int symbol, int, int) { ++freq[static_cast<std::size_t>(symbol)]; });
        return freq;
    }

    void writeLiteralLengths(const std::vector<std::uint8_t>& lengths, const HuffmanCode& tCode)
    {
        bits_.put(kCBits, static_cast<std::uint32_t>(usedCount(lengths)));
        forEachLengthSymbol(lengths, [&](int symbol, int extraBits, int extra) {
            putSymbol(bits_, tCode, symbol);
            bits_.put(extraBits, static_cast<std::uint32_t>(extra));
        });
    }

    // Lengths 0..6 in three bits, longer ones as 7 followed by ones and a closing zero;
    // after the entry at `special` a two-bit count of following zero lengths.
    void writeTableLengths(const HuffmanCode& code, int symbols, int countBits, int special)
    {
        if (code.single) {
            bits_.put(countBits, 0);
            bits_.put(countBits, static_cast<std::uint32_t>(code.singleSymbol));
            return;
        }
        const int n = std::min(usedCount(code.lengths), symbols);
        bits_.put(countBits, static_cast<std::uint32_t>(n));
        for (int i = 0; i < n;) {
            const int k = code.lengths[static_cast<std::size_t>(i++)];
            // Length 7 goes out as 1110 and 8 as 11110: the first three ones are the 7, and each
            // further one adds 1.
            if (k <= 6)
                bits_.put(3, static_cast<std::uint32_t>(k));
            else
                bits_.put(k - 3, (1u << (k - 3)) - 2u);
            // The code-length table passes 3: after its third entry up to three zero lengths are
            // skipped and counted in two bits. The distance table's -1 never matches, as i is at
            // least 1 here.
            if (i == special) {
                while (i < 6 && i < n && code.lengths[static_cast<std::size_t>(i)] == 0)
                    ++i;
                bits_.put(2, static_cast<std::uint32_t>(i - 3));
            }
        }
    }

    BitWriter& bits_;
    std::vector<std::uint16_t> codes_;
    std::vector<std::uint16_t> distances_;
    std::vector<std::uint32_t> cFreq_;
    std::vector<std::uint32_t> pFreq_;
};

// The input as a sliding buffer: the window behind the current position and at least
// one longest match ahead of it (until the end of the input).
class InputWindow {
public:
    explicit InputWindow(QIODevice& in) : in_(in), buf_(static_cast<std::size_t>(kWindow + 1 + kChunk + kMaxMatch)) {}

    // Must run before the bytes at pos are looked at. Returns false only on a read error; at the
    // end of the input it returns true with fewer bytes ahead. It may move the buffer, so a
    // pointer from at() lasts only until the next call.
    bool fill(std::int64_t pos)
    {
        if (eof_ || end_ - pos > kMaxMatch)
            return true;
        // The farthest match candidate lies 8192 bytes back, so what is dropped here can no longer
        // be asked for.
        const std::int64_t keepFrom = std::max(base_, pos - kWindow - 1);
        std::memmove(buf_.data(), buf_.data() + (keepFrom - base_), static_cast<std::size_t>(end_ - keepFrom));
        base_ = keepFrom;
        // A device may return less than asked, so reading goes on until the buffer is full or a
        // read gives 0.
        while (!eof_ && end_ - base_ < static_cast<std::int64_t>(buf_.size())) {
            char* dest = reinterpret_cast<char*>(buf_.data() + (end_ - base_));
            const qint64 got = in_.read(dest, static_cast<qint64>(buf_.size()) - (end_ - base_));
            if (got < 0)
                return false;
            if (got == 0)
                eof_ = true;
            // Each byte passes here once, as it is read, so moving the buffer does not affect the
            // CRC.
            crc_ = crc16Update(crc_, dest, static_cast<std::size_t>(got));
            end_ += got;
        }
        return true;
    }
    const std::uint8_t* at(std::int64_t pos) const { return buf_.data() + (pos - base_); }
    std::int64_t end() const { return end_; }
    bool eof() const { return eof_; }
    std::uint16_t crc() const { return crc_; }

private:
    QIODevice& in_;
    std::vector<std::uint8_t> buf_;
    std::int64_t base_ = 0;
    std::int64_t end_ = 0;
    bool eof_ = false;
    std::uint16_t crc_ = 0;
};

// Chains of earlier positions with the same hash: head_ holds the newest for each hash and prev_
// the one before it, indexed by position modulo 16384. A -1 ends the chain.
class MatchFinder {
public:
    MatchFinder(const InputWindow& input, int maxChain)
        : input_(input), maxChain_(maxChain), head_(std::size_t{1} << kHashBits, -1), prev_(kPrevSize, -1)
    {
    }

    // Positions must come once each and in rising order, so that chains run from near to far; find
    // relies on this when it stops at the first candidate beyond the window.
    void insert(std::int64_t pos)
    {
        if (pos + kMinMatch > input_.end())
            return;
        auto& slot = head_[hash(pos)];
        prev_[static_cast<std::size_t>(pos & (kPrevSize - 1))] = slot;
        slot = pos;
    }

    // Longest earlier match at pos (0 when none of at least three bytes).
    int find(std::int64_t pos, int& distance) const
    {
        const int maxLen = static_cast<int>(std::min<std::int64_t>(kMaxMatch, input_.end() - pos));
        if (maxLen < kMinMatch)
            return 0;
        const std::uint8_t* here = input_.at(pos);
        int best = kMinMatch - 1;
        std::int64_t cand = head_[hash(pos)];
        for (int chain = maxChain_; cand >= 0 && chain > 0; --chain) {
            const std::int64_t d = pos - cand;
            if (d <= 0 || d > kWindow)
                break;
            const std::uint8_t* there = input_.at(cand);
            // A longer match must also agree at index best, which rejects hopeless candidates
            // before the full comparison. best stays below maxLen, as reaching it ends the search,
            // so this byte is inside the input.
            if (there[best] == here[best] && there[0] == here[0]) {
                int len = 0;
                // The match may run past pos into the bytes it describes: in a run of one repeated
                // byte, distance 1 gives up to 256.
                while (len < maxLen && there[len] == here[len])
                    ++len;
                // On equal length the nearer candidate stays, whose distance takes no more bits.
                if (len > best) {
                    best = len;
                    distance = static_cast<int>(d);
                    if (len == maxLen)
                        break;
                }
            }
            cand = prev_[static_cast<std::size_t>(cand & (kPrevSize - 1))];
        }
        return best >= kMinMatch ? best : 0;
    }

private:
    std::size_t hash(std::int64_t pos) const
    {
        const std::uint8_t* p = input_.at(pos);
        // Three bytes spread over 18 bits are folded to 15. Different bytes can share a value,
        // which is why find compares them.
        const unsigned h = (unsigned{p[0]} << 10) ^ (unsigned{p[1]} << 5) ^ p[2];
        return (h ^ (h >> kHashBits)) & ((1u << kHashBits) - 1u);
    }

    const InputWindow& input_;
    int maxChain_;
    std::vector<std::int64_t> head_;
    std::vector<std::int64_t> prev_;
};

} // namespace

std::optional<Lh5Result> encodeLh5(QIODevice& in, QIODevice& out, const ProgressFn& progress, Lh5Effort effort)
{
    const bool fast = effort == Lh5Effort::Fast;
    const int lazyLimit = fast ? kFastLazyLimit : kLazyLimit;
    InputWindow input(in);
    MatchFinder finder(input, fast ? kFastMaxChain : kMaxChain);
    BitWriter bits;
    BlockCoder block(bits);
    Lh5Result result;

    // Only whole bytes leave here; up to 7 bits stay in the BitWriter and the next block continues
    // from them.
    auto drainBlock = [&]() {
        block.flush();
        auto& bytes = bits.bytes();
        if (!bytes.empty() && out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            return false;
        result.compressedSize += bytes.size();
        bytes.clear();
        return true;
    };

    // One-step lazy matching: a match found at pos-1 is kept unless pos starts a longer one.
    std::int64_t pos = 0;
    // While this is set, the byte at pos - 1 is not coded yet; pendingLen is 0 when no match
    // starts there.
    bool pending = false;
    int pendingLen = 0;
    int pendingDist = 0;
    std::int64_t lastProgress = 0;
    for (;;) {
        if (!input.fill(pos))
            return std::nullopt;
        if (pos >= input.end())
            break;
        int dist = 0;
        // A pending match of lazyLimit or more is taken without a search. The search goes before
        // the insert, or the newest candidate would be pos itself and end it at distance 0.
        const int len = (pending && pendingLen >= lazyLimit) ? 0 : finder.find(pos, dist);
        finder.insert(pos);
        // With length 5 pending at position 9 and pos at 10, a length of up to 5 here emits the
        // pending match, adds positions 11 to 13 to the chains and goes on at 14. A length of 6
        // makes byte 9 a literal and becomes the pending match.
        if (pending && pendingLen >= kMinMatch && len <= pendingLen) {
            block.match(pendingLen, pendingDist);
            const std::int64_t stop = pos - 1 + pendingLen;
            for (std::int64_t p = pos + 1; p < stop; ++p)
                finder.insert(p);
            pos = stop;
            pending = false;
        } else {
            if (pending)
                block.literal(*input.at(pos - 1));
            pending = true;
            pendingLen = len;
            pendingDist = dist;
            ++pos;
        }
        // Each pass adds at most one code, so a block stops at exactly 32768.
        if (block.full() && !drainBlock())
            return std::nullopt;
        if (progress && pos - lastProgress >= kChunk) {
            lastProgress = pos;
            progress(static_cast<std::uint64_t>(pos));
        }
    }
    // The last byte of the input is too short for a match, so if still owed it is a literal.
    if (pending)
        block.literal(*input.at(pos - 1));
    if (!drainBlock())
        return std::nullopt;
    // The last block is written already; this completes its final byte, which the second drain
    // sends.
    bits.padToByte();
    if (!drainBlock())
        return std::nullopt;
    result.originalSize = static_cast<std::uint64_t>(input.end());
    result.crc = input.crc();
    return result;
}

} // namespace archive
