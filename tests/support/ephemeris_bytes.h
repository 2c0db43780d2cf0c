// The orbit service's ephemeris records, blocks and files, written byte by byte at the offsets the
// file format gives, for the ephemeris tests.
#pragma once

#include <cstdint>
#include <vector>

namespace ephemerisbytes {

// The doubles of one 376-byte record that the image list reads (other bytes are written as 0xA5
// so that a reader that strays from its offsets is caught).
struct Record {
  double ra = 120.25, dec = 0.05, mag = 17.5, rate = 3.25, angle = 95.5, delta = 0.75, r = 1.6, phase = 20.5,
         pabLon = 150.25, pabLat = 1.5, psAng = 70.75, psAMV = 250.25, elevation = 45.5, azimuth = 180.25,
         sunAlt = -30.5, sunAz = 10.25, moonAlt = 12.5, moonAz = 200.75, jd = 2460000.5;
};

// u32 version word, u32 count, then the records.
std::vector<uint8_t> BlockBytes(const std::vector<Record>& records);

// u32 version word, u32 type, u32 block count, u32 largest block size, then each block as u32
// length and its bytes.
std::vector<uint8_t> FileBytes(uint32_t type, uint32_t blockCount, uint32_t largest,
                               const std::vector<std::vector<uint8_t>>& blocks);

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value);

}  // namespace ephemerisbytes
