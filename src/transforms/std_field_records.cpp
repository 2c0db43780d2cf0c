// The standard-field list files.
#include "transforms/std_field_records.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/little_endian.h"

namespace {

// Stores both lists in one layout: the version, a 32-bit count, then the records as raw bytes.
// LoadList and SaveList are templates over the record type, and the public functions at the end
// bind each type to its file name. The two sides must stay in step, and a changed record layout
// needs a new kStdListVersion, or older files would be read with shifted fields.
template <class Record>
std::vector<Record> LoadList(const char* name) {
  std::vector<Record> list;
  std::string text;
  if (!ReadTextFile(StdFieldFilePath(name), text)) return list;
  ByteReader reader(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  uint32_t version = 0;
  int32_t count = 0;
  if (!reader.Read(version) || version != kStdListVersion || !reader.Read(count) || count < 0) return list;
  // The count comes from the file, so the reservation is capped by what the remaining bytes can
  // hold: with 816 bytes left, a count of 1000000 reserves two 408-byte fields.
  const size_t available = reader.Remaining() / sizeof(Record);
  list.reserve(std::min(available, static_cast<size_t>(count)));
  for (int32_t i = 0; i < count; ++i) {
    Record record;
    if (!reader.ReadRecord(record)) break;
    // The texts are raw bytes from the file and may fill their arrays without a terminator.
    record.TerminateTexts();
    list.push_back(record);
  }
  return list;
}

template <class Record>
bool SaveList(const char* name, const std::vector<Record>& list) {
  ByteWriter writer;
  writer.Write(kStdListVersion);
  writer.Write(static_cast<int32_t>(list.size()));
  for (const Record& record : list) writer.WriteRecord(record);
  return WriteFileAtomic(StdFieldFilePath(name), writer.Bytes());
}

void Seed(const char* name) {
  const std::string target = StdFieldFilePath(name);
  // An existing list is kept, so seeding cannot overwrite what was saved.
  if (FileExists(target)) return;
  std::string seed;
  GetResourcePath(std::string("000_misc/") + name, seed);
  CopyFileOverwrite(seed, target);
}

}  // namespace

std::string StdFieldFilePath(const char* name) {
  std::string path;
  GetAppDataFilePath(name, path);
  return path;
}

STD_FIELD_ITEM NewStdField() {
  STD_FIELD_ITEM field;
  // Records are written whole, so the reserved and fill bytes need defined values too.
  std::memset(&field, 0, sizeof field);
  return field;
}

STD_FIELD_STAR NewStdStar() {
  STD_FIELD_STAR star;
  std::memset(&star, 0, sizeof star);
  // Zero is a possible magnitude, so missing values need a marker of their own.
  for (double* value : {&star.magU, &star.magB, &star.magV, &star.magR, &star.magI, &star.errU, &star.errB,
                        &star.errV, &star.errR, &star.errI})
    *value = kNoStdMagnitude;
  return star;
}

std::vector<STD_FIELD_ITEM> LoadStdFieldList() { return LoadList<STD_FIELD_ITEM>(kStdFieldListFile); }
std::vector<STD_FIELD_STAR> LoadStdStarList() { return LoadList<STD_FIELD_STAR>(kStdStarListFile); }
bool SaveStdFieldList(const std::vector<STD_FIELD_ITEM>& fields) { return SaveList(kStdFieldListFile, fields); }
bool SaveStdStarList(const std::vector<STD_FIELD_STAR>& stars) { return SaveList(kStdStarListFile, stars); }
void SeedStdFieldListFile() { Seed(kStdFieldListFile); }
void SeedStdStarListFile() { Seed(kStdStarListFile); }
