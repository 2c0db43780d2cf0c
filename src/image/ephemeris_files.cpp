// Reading the orbit service's ephemeris file; writing and reading the dataset ephemeris.
#include "image/ephemeris_files.h"

#include <cstdio>
#include <memory>

#include "core/atomic_file_writer.h"
#include "core/little_endian.h"
#include "platform/file_ptr.h"

namespace {

// Reads through a byte array so that the value is little-endian on disk whatever the machine. On a
// short read *value keeps what it held.
bool ReadU32(FILE* f, uint32_t* value) {
  uint8_t bytes[4];
  if (fread(bytes, 1, sizeof bytes, f) != sizeof bytes) return false;
  *value = ReadLE<uint32_t>(bytes);
  return true;
}

// Bytes from the current position to the end of the file; 0 when the size cannot be told.
uint64_t BytesLeft(FILE* f) {
  // The position is put back before returning, because the caller goes on to read the block from
  // there. Since 0 also stands for an unknown size, a block with any bytes is then refused.
  const long here = ftell(f);
  if (here < 0 || fseek(f, 0, SEEK_END) != 0) return 0;
  const long end = ftell(f);
  fseek(f, here, SEEK_SET);
  return end > here ? static_cast<uint64_t>(end - here) : 0;
}

// The result is false in every case, so a caller can report and return in one statement. A null
// error drops the text.
bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

// The four header words of the orbit service's file of the given type; false with *error on a bad
// or missing one.
bool ReadOrbitFitHeader(FILE* f, uint32_t expectedType, uint32_t* blocks, uint32_t* largest, std::string* error) {
  // The reads stop at the first one that fails, and nothing is compared until all 16 header bytes
  // are in.
  uint32_t version = 0, type = 0;
  if (!ReadU32(f, &version) || !ReadU32(f, &type) || !ReadU32(f, blocks) || !ReadU32(f, largest)) {
    return Fail(error, "The ephemeris file is too short for its header.");
  }
  if (version != kEphemerisVersionWord) return Fail(error, "The ephemeris file has an unknown version.");
  if (type != expectedType) {
    return Fail(error, expectedType == kOrbitFitEphemerisType ? "The ephemeris file is not an ephemeris for the image list."
                                                               : "The ephemeris file is not an answer for its requester.");
  }
  // Both limits are checked here because the caller loops up to the block count and sizes its
  // buffer by lengths held below the largest size.
  if (*blocks < 1 || *blocks > kOrbitFitMaxBlocks) {
    return Fail(error, "The ephemeris file's block count is out of range.");
  }
  if (*largest < 1 || *largest > kOrbitFitMaxBlockBytes) {
    return Fail(error, "The ephemeris file's block size is out of range.");
  }
  return true;
}

}  // namespace

bool ReadOrbitFitEphemeris(const std::string& path, const WCS_SOLUTION* wcs, int width, int height,
                           std::vector<LINE_EPHEMERIS>& lines, std::string* error) {
  return ReadOrbitServiceEphemeris(path, kOrbitFitEphemerisType, wcs, width, height, lines, error);
}

bool ReadOrbitServiceEphemeris(const std::string& path, uint32_t type, const WCS_SOLUTION* wcs, int width, int height,
                               std::vector<LINE_EPHEMERIS>& lines, std::string* error) {
  if (error != nullptr) error->clear();
  FilePtr f(fopen(path.c_str(), "rb"));
  if (!f) return Fail(error, "Unable to open the ephemeris file.");
  uint32_t blocks = 0, largest = 0;
  // The file did open, so a bad header still gives true. Only *error tells the caller that no
  // block was read.
  if (!ReadOrbitFitHeader(f.get(), type, &blocks, &largest, error)) return true;
  std::vector<uint8_t> buffer;
  for (uint32_t b = 0; b < blocks; ++b) {
    uint32_t length = 0;
    if (!ReadU32(f.get(), &length)) {
      Fail(error, "The ephemeris file ends before its last block.");
      break;
    }
    // This cheap test comes before the file size is asked for, and caps the buffer at the header's
    // largest size, itself at most kOrbitFitMaxBlockBytes.
    if (length > largest) {
      Fail(error, "An ephemeris block is larger than the file's largest block size.");
      break;
    }
    // A length beyond the end of the file is refused before anything is allocated for it.
    if (length > BytesLeft(f.get())) {
      Fail(error, "The ephemeris file ends inside a block.");
      break;
    }
    // One buffer serves all blocks. Resizing it to the exact length keeps bytes of a longer
    // earlier block out of the span being unpacked.
    buffer.resize(length);
    if (fread(buffer.data(), 1, length, f.get()) != length) {
      Fail(error, "The ephemeris file ends inside a block.");
      break;
    }
    // A failure ends the loop, since later blocks are not tried after a bad one. Lines from the
    // blocks before it stay in the list.
    if (!UnpackEphemerisBlock(buffer, lines, wcs, width, height)) {
      Fail(error, "An ephemeris block has a bad version or a record count that does not fit.");
      break;
    }
  }
  // Reached after a full read and after each break alike, so a caller that needs the complete file
  // must test *error for text as well as the result.
  return true;
}

std::string DatasetEphemerisPath(const std::string& folder) { return folder + "/" + kDatasetEphemerisFileName; }

bool WriteDatasetEphemeris(const std::string& path, const std::vector<LINE_EPHEMERIS>& lines, std::string* error) {
  // The whole file is built in memory first: 8 header bytes plus 176 per line, so three lines make
  // 536 bytes.
  ByteWriter bytes;
  bytes.Write<uint32_t>(kEphemerisVersionWord);
  bytes.Write<uint32_t>(static_cast<uint32_t>(lines.size()));
  for (const LINE_EPHEMERIS& line : lines) bytes.WriteRecord(line);
  AtomicFileWriter writer(path);
  // The order matters: Commit runs only when the file opened and every byte was written, so a
  // failed write is never committed.
  if (!writer.IsOpen() || !writer.Write(bytes.Bytes().data(), bytes.Bytes().size()) || !writer.Commit()) {
    return Fail(error, writer.Error().empty() ? "Unable to write the dataset ephemeris." : writer.Error());
  }
  return true;
}

bool ReadDatasetEphemeris(const std::string& path, std::vector<LINE_EPHEMERIS>& lines, std::string* error) {
  FilePtr f(fopen(path.c_str(), "rb"));
  if (!f) return Fail(error, "Unable to open the dataset ephemeris.");
  uint32_t version = 0, count = 0;
  if (!ReadU32(f.get(), &version) || !ReadU32(f.get(), &count)) {
    return Fail(error, "The dataset ephemeris is too short for its header.");
  }
  if (version != kEphemerisVersionWord) return Fail(error, "The dataset ephemeris has an unknown version.");
  // The count is only an upper bound: the records present are read one by one.
  std::vector<LINE_EPHEMERIS> read;
  // With a count of 5 and bytes for two and a half records, the third read comes up short, the
  // loop ends and two lines are returned.
  for (uint32_t i = 0; i < count; ++i) {
    LINE_EPHEMERIS line{};
    // The bytes go straight into the structure, so the file's layout is that of LINE_EPHEMERIS in
    // memory. Changing its members changes the format, which the version word must then reflect.
    if (fread(&line, 1, sizeof line, f.get()) != sizeof line) break;
    read.push_back(line);
  }
  // A file saved from an empty list has a count of 0 and ends here too.
  if (read.empty()) return Fail(error, "The dataset ephemeris holds no record.");
  lines = std::move(read);
  return true;
}
