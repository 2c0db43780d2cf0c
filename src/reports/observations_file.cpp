// Reading and writing "observations.obs".
#include "reports/observations_file.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "reports/observation_record_layouts.h"

namespace {

// Converts between the observation file's bytes and entries in memory. ReadObservationsObs loads
// the whole file, checks the version word and then takes entry after entry through
// ReadStoredEntry, which converts the record and reads its stars. ReadObservationRecord uses the
// same path for a single entry, so both fill in default codes alike. Writing goes through
// WriteObservationRecord into a memory buffer that replaces the file at the end.
void ShowError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

// Reads the stars that follow a record of a version with stars; false when the file ends before
// the count or the stars.
bool ReadStoredStars(int32_t version, ByteReader& reader, OBSERVATION_ENTRY& entry) {
  int32_t count = 0;
  if (!reader.Read(count)) return false;
  const STORED_STAR_LAYOUT layout = StoredStarLayout(version);
  if (count < 1 || count > layout.maxCount) return true;
  const size_t bytes = layout.size * static_cast<size_t>(count);
  // Checked before the buffer is allocated: 10 stars of 40 bytes need 400 bytes still unread.
  if (reader.Remaining() < bytes) return false;
  std::vector<uint8_t> stored(bytes);
  if (!reader.ReadBytes(stored.data(), bytes)) return false;
  auto stars = std::make_unique<CatalogStarList>();
  stars->reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    stars->push_back(ConvertStoredStar(version, stored.data() + i * layout.size));
  }
  // Until here the unique_ptr frees the list if a push_back throws; from now on the entry holds
  // the pointer.
  entry.refStars = stars.release();
  return true;
}

// The next whole entry of the file; null when the file ends inside it.
ObservationPtr ReadStoredEntry(int32_t version, ByteReader& reader) {
  const size_t size = StoredObservationSize(version);
  if (size == 0) return nullptr;
  std::vector<uint8_t> stored(size);
  if (!reader.ReadBytes(stored.data(), stored.size())) return nullptr;
  ObservationPtr entry(new OBSERVATION_ENTRY);
  ConvertStoredObservation(version, stored.data(), *entry);
  // A failure in the stars drops the record too, although it was read whole; ObservationPtr owns
  // the entry and releases it on return.
  if (version >= kObsFileVersionWithStars && !ReadStoredStars(version, reader, *entry)) {
    return nullptr;
  }
  return entry;
}

void ApplyDefaultCodes(OBSERVATION_ENTRY& entry, const OBS_DEFAULT_CODES& codes) {
  // bandCode alone decides: an entry with a band keeps its catalogCode and filterBandCode even if
  // those are -1.
  if (entry.bandCode != -1) return;
  entry.bandCode = codes.bandCode;
  entry.catalogCode = codes.catalogCode;
  entry.filterBandCode = codes.filterBandCode;
}

}  // namespace

bool ReadObservationsObs(const std::string& path, ObservationList& list, bool quiet,
                         const OBS_DEFAULT_CODES& codes) {
  std::string bytes;
  if (!ReadTextFile(path, bytes)) {
    if (!quiet) ShowError("Unable to open '" + path + "'");
    return false;
  }
  ByteReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  int32_t version = 0;
  // A size of 0 stands for a version that cannot be read. The message appears even when quiet is
  // set, which silences only the failure to open.
  if (!reader.Read(version) || StoredObservationSize(version) == 0) {
    ShowError("Incompatible file version");
    return false;
  }
  int32_t count = 0;
  const bool hasCount = reader.Read(count);
  int32_t read = 0;
  while (read < count) {
    ObservationPtr entry = ReadStoredEntry(version, reader);
    // Reading cannot resume after a broken entry. With a count of 5 and the file ending inside the
    // fourth, three entries stay in list and the message reports 3 of 5.
    if (!entry) break;
    ApplyDefaultCodes(*entry, codes);
    list.push_back(std::move(entry));
    ++read;
  }
  if (!hasCount) {
    ShowError("'" + path + "' is truncated: it holds no entry count");
  } else if (read < count) {
    ShowError("'" + path + "' is truncated: only " + std::to_string(read) + " of its " +
              std::to_string(count) + " entries could be read");
  }
  return true;
}

ObservationPtr ReadObservationRecord(int32_t version, ByteReader& reader, const OBS_DEFAULT_CODES& codes) {
  ObservationPtr entry = ReadStoredEntry(version, reader);
  if (entry) ApplyDefaultCodes(*entry, codes);
  return entry;
}

void WriteObservationRecord(const OBSERVATION_ENTRY& entry, ByteWriter& out) {
  OBSERVATION_ENTRY record = entry;
  // A memory address means nothing in a file, so it is cleared in a copy; the caller's entry keeps
  // its stars, which are written below.
  record.refStars = nullptr;
  out.WriteRecord(record);
  const size_t available = entry.refStars ? entry.refStars->size() : 0;
  const auto count = static_cast<int32_t>(std::min<size_t>(available, kMaxReferenceStars));
  out.Write(count);
  if (count > 0) {
    out.WriteBytes(entry.refStars->data(), sizeof(CATALOG_STAR) * static_cast<size_t>(count));
  }
}

bool WriteObservationsObs(const ObservationList& list, const std::string& path) {
  ByteWriter out;
  out.Write(kObsFileVersionCurrent);
  out.Write(static_cast<int32_t>(list.size()));
  for (const ObservationPtr& entry : list) WriteObservationRecord(*entry, out);
  return WriteFileAtomic(path, out.Bytes());
}
