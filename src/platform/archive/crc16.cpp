/*
 * Computes the CRC a byte at a time from a table built at compile time. Passing the previous
 * result back in continues the sum over data that arrives in pieces.
 */
#include "platform/archive/crc16.h"

#include <array>

namespace archive {
namespace {

constexpr std::array<std::uint16_t, 256> makeTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        table[i] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr auto kTable = makeTable();

} // namespace

std::uint16_t crc16Update(std::uint16_t crc, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // From crc 0 the byte 0x01 picks entry 1 and gives 0xC0C1; with size 0 the crc comes back
    // unchanged.
    for (std::size_t i = 0; i < size; ++i)
        crc = static_cast<std::uint16_t>(kTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8));
    return crc;
}

} // namespace archive
