// Result files of the orbit program built byte by byte for the reader tests.
#pragma once

#include <cstdint>
#include <vector>

namespace orbittest {

using Bytes = std::vector<uint8_t>;

// Header and length-prefixed blocks; the largest-block word is the longest block unless given.
Bytes ResultFileBytes(uint32_t kind, const std::vector<Bytes>& blocks, int64_t largest = -1,
                      int64_t blockCount = -1);
// Writes the bytes to the process's result file, making its folder.
void WriteResultFile(const Bytes& bytes);

}  // namespace orbittest
