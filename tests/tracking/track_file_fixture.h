// Hand-built track files for the reader and writer tests: a little-endian byte builder and the
// items of the header as the file layout lists them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "image/wcs_solution.h"

namespace trackfixture {

class Bytes {
 public:
  Bytes& U8(uint8_t v) { return Put(v); }
  Bytes& U16(uint16_t v) { return Put(v); }
  Bytes& U32(uint32_t v) { return Put(v); }
  Bytes& I32(int32_t v) { return Put(v); }
  Bytes& F64(double v) { return Put(v); }
  Bytes& Raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    b.insert(b.end(), p, p + size);
    return *this;
  }
  Bytes& Raw(const std::vector<uint8_t>& more) { return Raw(more.data(), more.size()); }
  Bytes& Name(const std::string& name) {
    U32(static_cast<uint32_t>(name.size()));
    return Raw(name.data(), name.size());
  }
  std::vector<uint8_t> b;

 private:
  template <class T>
  Bytes& Put(T v) {
    uint8_t tmp[sizeof(T)];
    WriteLE<T>(tmp, v);
    return Raw(tmp, sizeof tmp);
  }
};

// `size` bytes, byte i = (i * 7 + seed) mod 251 + 1: never zero, so moved and cleared ranges show.
inline std::vector<uint8_t> Pattern(size_t size, int seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(seed)) % 251 + 1);
  return bytes;
}

// SIP term names in the order the 48-double block stores them.
inline const char* const kFileTermOrder10[] = {"0_0", "0_1", "0_2", "0_3", "1_0",
                                               "1_1", "1_2", "2_0", "2_1", "3_0"};
// The seven terms of the 36-double block.
inline const char* const kFileTermOrder7[] = {"0_2", "0_3", "1_1", "1_2", "2_0", "2_1", "3_0"};

// A distinct value for coefficient `term` of polynomial p (0 A, 1 B, 2 AP, 3 BP).
inline double SipValue(int p, const std::string& term) {
  return (p + 1) * 1e-3 + (term[0] - '0') * 1e-5 + (term[2] - '0') * 1e-7;
}

// The slot of SIP term `term` in the program's term order, or -1.
inline int SlotOf(const std::string& term) {
  for (int k = 0; k < kSipTermCount; ++k) {
    if (term == kSipTermNames[k]) return k;
  }
  return -1;
}

}  // namespace trackfixture
