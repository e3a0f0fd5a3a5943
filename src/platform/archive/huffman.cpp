/*
 * Turns symbol frequencies into prefix codes of at most kMaxCodeLength bits. buildHuffmanCode
 * takes the lengths from a Huffman tree, flattens the weights and tries again while a code is too
 * long, then has canonicalCodes derive the code values from the lengths alone. Fewer than two used
 * symbols make no tree and are reported through single and singleSymbol.
 */
#include "platform/archive/huffman.h"

#include <algorithm>
#include <queue>

namespace archive {
namespace {

// Unlimited Huffman lengths for the used symbols (two or more of them).
std::vector<std::uint8_t> huffmanLengths(const std::vector<std::uint32_t>& freq)
{
    const int n = static_cast<int>(freq.size());
    struct Node {
        std::uint64_t weight;
        int index;
    };
    // priority_queue puts its greatest element on top, so the reversed comparison brings out the
    // lightest node. Equal weights go by lower index, which makes the result the same on every
    // run.
    auto heavier = [](const Node& a, const Node& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.index > b.index;
    };
    std::priority_queue<Node, std::vector<Node>, decltype(heavier)> heap(heavier);
    // Leaves take 0 to n-1 and joined nodes follow from n; n leaves need at most n-1 joins, so 2n
    // slots suffice. The root keeps -1, which ends the depth walk below.
    std::vector<int> parent(static_cast<std::size_t>(2 * n), -1);
    for (int i = 0; i < n; ++i) {
        if (freq[static_cast<std::size_t>(i)] > 0)
            heap.push({freq[static_cast<std::size_t>(i)], i});
    }
    int next = n;
    while (heap.size() > 1) {
        const Node a = heap.top();
        heap.pop();
        const Node b = heap.top();
        heap.pop();
        parent[static_cast<std::size_t>(a.index)] = next;
        parent[static_cast<std::size_t>(b.index)] = next;
        heap.push({a.weight + b.weight, next});
        ++next;
    }
    std::vector<std::uint8_t> lengths(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        if (freq[static_cast<std::size_t>(i)] == 0)
            continue;
        int depth = 0;
        for (int p = parent[static_cast<std::size_t>(i)]; p != -1; p = parent[static_cast<std::size_t>(p)])
            ++depth;
        // Capped so that a very deep leaf cannot wrap to a small number and pass the length check.
        lengths[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::min(depth, 255));
    }
    return lengths;
}

} // namespace

std::vector<std::uint16_t> canonicalCodes(const std::vector<std::uint8_t>& lengths)
{
    std::uint32_t count[kMaxCodeLength + 1] = {};
    for (auto len : lengths)
        if (len > 0)
            ++count[len];
    // Starts are kept left-aligned in kMaxCodeLength bits. With 16 bits, lengths 1, 2, 2 start at
    // 0 and 0x8000 and yield the codes 0, 10 and 11 in binary. Each length must be at most
    // kMaxCodeLength, for it indexes these arrays.
    std::uint32_t start[kMaxCodeLength + 2] = {};
    for (int len = 1; len <= kMaxCodeLength; ++len)
        start[len + 1] = start[len] + (count[len] << (kMaxCodeLength - len));
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const int len = lengths[i];
        if (len == 0)
            continue;
        codes[i] = static_cast<std::uint16_t>(start[len] >> (kMaxCodeLength - len));
        start[len] += 1u << (kMaxCodeLength - len);
    }
    return codes;
}

HuffmanCode buildHuffmanCode(const std::vector<std::uint32_t>& frequencies)
{
    HuffmanCode code;
    code.lengths.assign(frequencies.size(), 0);
    code.codes.assign(frequencies.size(), 0);
    int used = 0;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        if (frequencies[i] > 0) {
            ++used;
            code.singleSymbol = static_cast<int>(i);
        }
    }
    // Lengths and codes stay all zero here; with no used symbol at all, symbol 0 stands in.
    if (used < 2) {
        code.single = true;
        if (used == 0)
            code.singleSymbol = 0;
        return code;
    }
    // Halving the weights flattens the tree until no code is longer than 16 bits.
    std::vector<std::uint32_t> freq = frequencies;
    for (;;) {
        code.lengths = huffmanLengths(freq);
        if (*std::max_element(code.lengths.begin(), code.lengths.end()) <= kMaxCodeLength)
            break;
        // Rounding up keeps a used weight of 1 at 1, so no used symbol drops out: 1 and 1000
        // become 1 and 500.
        for (auto& f : freq)
            if (f > 0)
                f = (f + 1) / 2;
    }
    code.codes = canonicalCodes(code.lengths);
    return code;
}

} // namespace archive
