// Reading and writing the element caches.
#include "orbits/elements_cache.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/atomic_file_writer.h"
#include "core/little_endian.h"
#include "platform/file_ptr.h"

namespace {

// Keeps the records of one source in a binary file, an 8-byte header followed by raw OBJ_KNOWN
// records, and reads them back. The reader checks header and file size first and fills a list of
// its own, so the caller's list changes only on success. Both sides rely on the layout of
// OBJ_KNOWN, so a changed layout needs a new version word.
constexpr size_t kHeaderSize = 8;

}  // namespace

CacheReadResult ReadElementsCache(const std::string& path, int32_t key, ElementList* out,
                                  const CacheProgress& progress) {
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) return CacheReadResult::kInvalid;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return CacheReadResult::kInvalid;
  uint8_t header[kHeaderSize];
  if (std::fread(header, 1, kHeaderSize, file.get()) != kHeaderSize) return CacheReadResult::kInvalid;
  const uint32_t version = ReadLE<uint32_t>(header);
  const int32_t count = ReadLE<int32_t>(header + 4);
  if (version != kElementsCacheVersion || count < 0) return CacheReadResult::kInvalid;
  // Checked before any record is read: a count of 2 needs exactly 8 + 2 * sizeof(OBJ_KNOWN) bytes.
  if (fileSize != kHeaderSize + static_cast<uintmax_t>(count) * sizeof(OBJ_KNOWN)) {
    return CacheReadResult::kInvalid;
  }

  ElementList records;
  for (int32_t k = 0; k < count; ++k) {
    if (progress && progress(static_cast<double>(k) / count)) return CacheReadResult::kAborted;
    uint8_t bytes[sizeof(OBJ_KNOWN)];
    if (std::fread(bytes, 1, sizeof bytes, file.get()) != sizeof bytes) return CacheReadResult::kInvalid;
    ByteReader reader(bytes);
    OBJ_KNOWN& record = records.emplace_back();
    reader.ReadRecord(record);
    // Bytes from a file need not hold a terminator, so the texts get one before they are used.
    TerminateObjKnownTexts(&record);
    record.source_key = key;
    record.position_valid = 0;
  }
  out->splice(out->end(), records);
  return CacheReadResult::kOk;
}

bool WriteElementsCache(const std::string& path, int32_t key, const ElementList& records) {
  AtomicFileWriter writer(path);
  if (!writer.IsOpen()) return false;
  int32_t count = 0;
  // Must select the same records as the loop below, or the reader would refuse the file for its
  // size.
  for (const OBJ_KNOWN& r : records) count += r.source_key == key ? 1 : 0;
  ByteWriter header;
  header.Write<uint32_t>(kElementsCacheVersion);
  header.Write<int32_t>(count);
  if (!writer.Write(header.Bytes().data(), header.Bytes().size())) return false;
  for (const OBJ_KNOWN& r : records) {
    if (r.source_key == key && !writer.Write(&r, sizeof r)) return false;
  }
  return writer.Commit();
}
