// Result files of the orbit program built byte by byte for the reader tests.
#pragma once

#include <cstdint>
#include <vector>

#include "orbits/findorb_records.h"

namespace orbittest {

using Bytes = std::vector<uint8_t>;

// Header and length-prefixed blocks; the largest-block word is the longest block unless given.
Bytes ResultFileBytes(uint32_t kind, const std::vector<Bytes>& blocks, int64_t largest = -1,
                      int64_t blockCount = -1);
// An orbit-fit block as the program writes it: version word, status 400, the orbit, the statistics
// (row count set to the rows given) and the rows.
Bytes OrbitFitBlockOf(FINDORB_ORBIT orbit, FINDORB_ORBIT_STATS stats, const std::vector<FINDORB_ONLINE_RESIDUAL>& rows);
// Writes the bytes to the process's result file, making its folder.
void WriteResultFile(const Bytes& bytes);

}  // namespace orbittest
