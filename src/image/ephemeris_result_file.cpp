// Reading the first ephemeris point of the orbit service's result file.
#include "image/ephemeris_result_file.h"

#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "platform/file_ptr.h"
#include "platform/machine.h"

namespace {

// Same contract as a plain field read: false on fewer than four bytes, with *value unchanged.
bool ReadResultU32(FILE* f, uint32_t* value) {
  uint8_t bytes[4];
  if (fread(bytes, 1, sizeof bytes, f) != sizeof bytes) return false;
  *value = ReadLE<uint32_t>(bytes);
  return true;
}

// The first record of a block: u32 version, u32 record count, then 376-byte records from byte 8.
bool UnpackFirstPoint(std::span<const uint8_t> block, EPHEMERIS_OBJECT_DATA* out) {
  ByteReader reader(block);
  uint32_t version = 0;
  uint32_t count = 0;
  if (!reader.Read(version) || !reader.Read(count)) return false;
  if (version != kEphemerisFileVersion || count < 1 || count > kEphemerisMaxRecords) return false;
  // Dividing the bytes left avoids the overflow that multiplying the count could bring. With 760
  // bytes left, 760 / 376 gives 2, so a count of 3 is refused.
  if (reader.Remaining() / kEphemerisRecordSize < count) return false;
  // Offsets below count from the record's start, so 168 is byte 176 of the block. The check above
  // guarantees one whole record, which covers the last value read, at bytes 272 to 279.
  const uint8_t* r = block.data() + 8;
  const auto at = [r](size_t offset) { return ReadLE<double>(r + offset); };
  out->ra = at(168);
  out->dec = at(176);
  out->speed = at(192);
  out->pa = at(200);
  out->earthDistance = at(208);
  out->sunDistance = at(216);
  out->phase = at(224);
  out->pabl = at(232);
  out->pabb = at(240);
  out->psAng = at(248);
  out->psAMV = at(256);
  out->altitude = at(264);
  out->azimuth = at(272);
  // Set only once every field is filled. The failing returns above leave *out untouched.
  out->valid = true;
  return true;
}

}  // namespace

std::string GetOnlineFindOrbResultPath() {
  // The process id in the path keeps running instances from reading each other's results. The
  // folder is not created here.
  return GetAppDataDir() + "/ops/f" + std::to_string(platform::ProcessId()) + "/online_findorb_result.dat";
}

EphemerisReadResult ReadEphemerisObjectData(const std::string& path, EPHEMERIS_OBJECT_DATA* first) {
  std::unique_ptr<FILE, FileCloser> f(fopen(path.c_str(), "rb"));
  if (!f) return EphemerisReadResult::kOpenFailed;
  uint32_t version = 0, kind = 0, count = 0, largest = 0;
  if (!ReadResultU32(f.get(), &version) || version != kEphemerisFileVersion) return EphemerisReadResult::kNoData;
  if (!ReadResultU32(f.get(), &kind) || kind != kEphemerisKindViewer) return EphemerisReadResult::kNoData;
  if (!ReadResultU32(f.get(), &count) || count < 1 || count > kEphemerisMaxCount) return EphemerisReadResult::kNoData;
  if (!ReadResultU32(f.get(), &largest) || largest < 1 || largest > kEphemerisMaxBlock) {
    return EphemerisReadResult::kNoData;
  }
  // The first point lies in the first block; a bad first block ends the reading.
  uint32_t length = 0;
  // A block may exceed the declared largest size by up to 100 bytes. The sum cannot wrap, because
  // largest is already at most kEphemerisMaxBlock.
  if (!ReadResultU32(f.get(), &length) || length > largest + 100u) return EphemerisReadResult::kNoData;
  // A length of 0 passes the read below and is turned down by the header reads in
  // UnpackFirstPoint.
  std::vector<uint8_t> block(length);
  if (fread(block.data(), 1, length, f.get()) != length) return EphemerisReadResult::kNoData;
  return UnpackFirstPoint(block, first) ? EphemerisReadResult::kRead : EphemerisReadResult::kNoData;
}
