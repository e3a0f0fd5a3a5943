#pragma once
// The 16-bit CRC that LZH headers carry (polynomial 0xA001, reflected, start 0).

#include <cstddef>
#include <cstdint>

namespace archive {

std::uint16_t crc16Update(std::uint16_t crc, const void* data, std::size_t size);

} // namespace archive
