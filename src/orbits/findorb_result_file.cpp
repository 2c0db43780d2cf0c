// Header check and block walk of the orbit program's result file.
#include "orbits/findorb_result_file.h"

#include <algorithm>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "image/ephemeris_result_file.h"

// Walks the result file from front to back: Open checks the header, NextBlock hands out one
// length-prefixed block at a time, and ReadU32 and CopyBytes take what follows the blocks. They
// share one file position, so the calls must come in the order of the data, after an Open that
// returned true. The size is measured once in Open, and Remaining compares the position with it.
// ReadResultKind reads the first eight bytes through a handle of its own.
bool FindOrbResultReader::Open(const std::string& path, uint32_t minKind, uint32_t maxKind) {
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (!file_) return false;
  if (std::fseek(file_.get(), 0, SEEK_END) != 0) return false;
  const long end = std::ftell(file_.get());
  if (end < 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0) return false;
  size_ = static_cast<uint64_t>(end);
  uint32_t version = 0;
  if (!ReadU32(&version) || version != kFindOrbResultVersion) return false;
  if (!ReadU32(&kind_) || kind_ < minKind || kind_ > maxKind) return false;
  if (!ReadU32(&blocks_) || blocks_ < 1 || blocks_ > kFindOrbMaxBlocks) return false;
  if (!ReadU32(&largest_) || largest_ < 1 || largest_ > kFindOrbMaxBlockSize) return false;
  read_ = 0;
  return true;
}

// An unknown position, or one past the end, counts as nothing left, so callers refuse any length
// above zero.
uint64_t FindOrbResultReader::Remaining() const {
  const long at = std::ftell(file_.get());
  if (at < 0 || static_cast<uint64_t>(at) > size_) return 0;
  return size_ - static_cast<uint64_t>(at);
}

bool FindOrbResultReader::ReadU32(uint32_t* value) {
  uint8_t bytes[4];
  if (!file_ || std::fread(bytes, 1, sizeof bytes, file_.get()) != sizeof bytes) return false;
  *value = ReadLE<uint32_t>(bytes);
  return true;
}

bool FindOrbResultReader::NextBlock(std::span<const uint8_t>* block) {
  if (read_ >= blocks_) return false;
  uint32_t length = 0;
  if (!ReadU32(&length) || length > largest_ || length > Remaining()) return false;
  buffer_.resize(length);
  // A block of length zero is valid: it gives an empty span and still counts.
  if (length > 0 && std::fread(buffer_.data(), 1, length, file_.get()) != length) return false;
  ++read_;
  *block = std::span<const uint8_t>(buffer_.data(), length);
  return true;
}

bool FindOrbResultReader::CopyBytes(uint32_t length, FILE* out) {
  // A short file is refused before the first write; a later read or write failure can leave part
  // of the data in out.
  if (length > Remaining()) return false;
  std::vector<uint8_t> chunk(std::min<uint32_t>(length, 1u << 20));
  while (length > 0) {
    const size_t part = std::min<size_t>(length, chunk.size());
    if (std::fread(chunk.data(), 1, part, file_.get()) != part) return false;
    if (std::fwrite(chunk.data(), 1, part, out) != part) return false;
    length -= static_cast<uint32_t>(part);
  }
  return true;
}

int32_t ReadResultKind(const std::string& path) {
  FilePtr f(std::fopen(path.c_str(), "rb"));
  if (!f) return -1;
  uint8_t header[8];
  if (std::fread(header, 1, sizeof header, f.get()) != sizeof header) return -1;
  if (ReadLE<uint32_t>(header) != kFindOrbResultVersion) return -1;
  // The kind is not checked against a range here, unlike in Open.
  return ReadLE<int32_t>(header + 4);
}

int32_t ReadResultKind() { return ReadResultKind(GetOnlineFindOrbResultPath()); }

std::string GetReceivedMpcFmtPath() { return GetAppDataDir() + "/received_mpc_fmt.txt"; }

std::string GetReceivedElementsPath() { return GetAppDataDir() + "/received_elements.txt"; }
