// Scrambling of the kernel source files.
#include "compute/kernel_scramble.h"

#include <mutex>

namespace {

std::mutex g_scrambleKeyMutex;
std::string g_scrambleKey = kDefaultKernelScrambleKey;

// The shift of the byte at position i: the key byte in turn (the terminating zero included) plus a
// small multiple of the position, so that runs of equal characters do not show.
unsigned char ScrambleShift(const std::string& key, size_t i) {
  const size_t period = key.size() + 1;
  const size_t k = i % period;
  const unsigned keyByte = k < key.size() ? static_cast<unsigned char>(key[k]) : 0u;
  return static_cast<unsigned char>(keyByte + 13u * static_cast<unsigned>(i % 256u));
}

}  // namespace

std::string KernelScrambleKey() {
  std::lock_guard<std::mutex> lock(g_scrambleKeyMutex);
  return g_scrambleKey;
}

void SetKernelScrambleKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_scrambleKeyMutex);
  g_scrambleKey = key;
}

void ScrambleBuffer(unsigned char* bytes, size_t length, bool scramble, const std::string& key) {
  for (size_t i = 0; i < length; ++i) {
    const unsigned char shift = ScrambleShift(key, i);
    bytes[i] = static_cast<unsigned char>(scramble ? bytes[i] + shift : bytes[i] - shift);
  }
}

void ScrambleBuffer(unsigned char* bytes, size_t length, bool scramble) {
  ScrambleBuffer(bytes, length, scramble, KernelScrambleKey());
}
