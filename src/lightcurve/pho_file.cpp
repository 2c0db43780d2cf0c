// Reading and writing photometry files.
#include "lightcurve/pho_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/file_utils.h"
#include "reports/observation_record_layouts.h"

namespace {

// Converts between the bytes of a photometry file and sets in memory. ParsePhoFile reads the
// header, then ReadPhoSet, ReadPhoPoint and the observation readers take their parts from one
// shared ByteReader, so fields must be read in exactly the order in which BuildPhoFile writes
// them. Older entry layouts are moved into the current one while reading, whereas writing uses the
// current version alone. A null from a helper makes ParsePhoFile stop with the truncation message;
// an empty string means success.
constexpr size_t kPhoEntrySize1FFFF = 296;
constexpr size_t kPhoEntrySize20000 = 464;
// Bytes of a set without metadata and points: the least a stored set takes.
constexpr size_t kPhoSetMinSize = 8 + 3 * 256 + 3 * 8 + 4 + 4 + 4 + 4;
// Bytes of a bare observation record of the older, 464-byte layout.
constexpr int32_t kPhoBareOldLayout = 0x20002;

// ParsePhoFile returns this with the %s still in it, since it gets bytes and no file name; the
// caller has to fill it in.
const char* const kPhoTruncated = "'%s' is truncated or is not a photometry file; nothing was loaded.";

// The three numbers are passed whatever the format uses; surplus ones are ignored. Text beyond 255
// characters is cut.
std::string PhoFormat(const char* format, int a, int b, int c) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// One run of bytes moved from an old entry layout into the current one.
struct PHO_ENTRY_MOVE {
  // Offsets in bytes: from in the stored entry, to in PHOTOMETRY_ENTRY. {152, 248, 16} copies
  // stored bytes 152 to 167 to 248 to 263. Changing the layout of PHOTOMETRY_ENTRY breaks these
  // tables.
  size_t from;
  size_t to;
  size_t width;
};

// 0x1FFFF, 296 bytes.
constexpr PHO_ENTRY_MOVE kPhoMoves1FFFF[] = {
    {8, 8, 128},    {136, 136, 12}, {152, 248, 16}, {168, 264, 16}, {184, 280, 16}, {200, 296, 16},
    {216, 320, 16}, {232, 336, 16}, {248, 352, 16}, {264, 368, 16}, {280, 480, 4},  {284, 484, 3},
    {288, 488, 4},
};
// 0x20000 and 0x20001, 464 bytes.
constexpr PHO_ENTRY_MOVE kPhoMoves20000[] = {
    {0, 0, 432}, {432, 480, 4}, {436, 484, 3}, {440, 488, 16}, {456, 504, 8},
};

// Expects a version already checked by ParsePhoFile; one below the oldest would be taken for the
// 464-byte layout.
size_t PhoEntrySize(int32_t version) {
  if (version == kPhoVersionOldest) return kPhoEntrySize1FFFF;
  if (version < kPhoVersionCurrent) return kPhoEntrySize20000;
  return sizeof(PHOTOMETRY_ENTRY);
}

void TerminatePhoEntryTexts(PHOTOMETRY_ENTRY& entry) {
  TerminateText(entry.raText);
  TerminateText(entry.decText);
  TerminateText(entry.dateText);
  TerminateText(entry.band);
  TerminateText(entry.reservedText1);
  TerminateText(entry.reservedText2);
}

// The stored entry of the version in the current layout; the observation pointer null.
void ConvertPhoEntry(int32_t version, const uint8_t* stored, PHOTOMETRY_ENTRY& entry) {
  // Fields that an old layout lacks are in no move and so stay zero, such as bytes 432 to 479 for
  // the 464-byte layout.
  std::memset(&entry, 0, sizeof entry);
  auto* to = reinterpret_cast<uint8_t*>(&entry);
  if (version == kPhoVersionCurrent) {
    std::memcpy(to, stored, sizeof entry);
  } else {
    const std::span<const PHO_ENTRY_MOVE> moves =
        version == kPhoVersionOldest ? std::span<const PHO_ENTRY_MOVE>(kPhoMoves1FFFF) : std::span<const PHO_ENTRY_MOVE>(kPhoMoves20000);
    for (const PHO_ENTRY_MOVE& move : moves) std::memcpy(to + move.to, stored + move.from, move.width);
  }
  // A pointer stored in a file means nothing in this process. ReadPhoPoint sets the real one if an
  // observation follows.
  entry.observation = nullptr;
  TerminatePhoEntryTexts(entry);
}

// Whether the 480 bytes of a bare record look like the current layout: a plausible pixel scale
// and pixel position.
bool PhoBareRecordIsCurrent(const uint8_t* record) {
  // The fields are read by offset from the raw bytes, before it is known that they form an
  // OBSERVATION_ENTRY. A NaN fails each comparison and so counts as the older layout.
  const double scale = ReadLE<double>(record + offsetof(OBSERVATION_ENTRY, pixelScale));
  const double x = ReadLE<double>(record + offsetof(OBSERVATION_ENTRY, x));
  const double y = ReadLE<double>(record + offsetof(OBSERVATION_ENTRY, y));
  return scale >= 0.01 && scale <= 99 && std::fabs(x) <= 99000 && std::fabs(y) <= 99000;
}

// A bare observation record without star list: the current layout when its bytes pass the check,
// otherwise the 464-byte layout with the codes of the catalogue settings. Null when the bytes end
// inside it.
ObservationPtr ReadPhoBareObservation(ByteReader& reader, const OBS_DEFAULT_CODES& codes) {
  uint8_t stored[sizeof(OBSERVATION_ENTRY)];
  ObservationPtr entry(new OBSERVATION_ENTRY{});
  // The probe is a copy, so the reader stays at the start of the record until the current layout
  // is accepted. At the end of a file fewer than 480 bytes may be left, and then the 464-byte
  // layout is tried.
  ByteReader probe = reader;
  if (probe.ReadBytes(stored, sizeof stored) && PhoBareRecordIsCurrent(stored)) {
    reader = probe;
    ConvertStoredObservation(kObsFileVersionCurrent, stored, *entry);
  } else {
    if (!reader.ReadBytes(stored, StoredObservationSize(kPhoBareOldLayout))) return nullptr;
    ConvertStoredObservation(kPhoBareOldLayout, stored, *entry);
    // These codes come from the caller's defaults, not from the stored record.
    entry->bandCode = codes.bandCode;
    entry->catalogCode = codes.catalogCode;
    entry->filterBandCode = codes.filterBandCode;
  }
  // The old record's field here is no longer what it means now; the star list is never carried.
  entry->photAp = 0;
  entry->refStars = nullptr;
  return entry;
}

// One point record: the entry of the version, the observation flag and the observation.
PhotometryEntryPtr ReadPhoPoint(int32_t version, ByteReader& reader, const OBS_DEFAULT_CODES& codes) {
  uint8_t stored[sizeof(PHOTOMETRY_ENTRY)];
  uint8_t hasObservation = 0;
  // The entry's size depends on the version, but the buffer has the size of the current entry,
  // which must remain the largest.
  if (!reader.ReadBytes(stored, PhoEntrySize(version)) || !reader.Read(hasObservation)) return nullptr;
  PhotometryEntryPtr entry(new PHOTOMETRY_ENTRY{});
  ConvertPhoEntry(version, stored, *entry);
  if (hasObservation != 0) {
    // A version of 0 marks a bare record that does not tell its layout, so the layout has to be
    // judged from the bytes.
    ObservationPtr observation = entry->observationVersion != 0
                                     ? ReadObservationRecord(entry->observationVersion, reader, codes)
                                     : ReadPhoBareObservation(reader, codes);
    if (!observation) return nullptr;
    // The entry holds a raw pointer, so ownership passes to it here.
    entry->observation = observation.release();
  }
  // Whatever version was stored, the observation is now in the current layout. Set last, because
  // the stored value chooses the reader above.
  entry->observationVersion = kPhotometryObservationVersion;
  return entry;
}

void TerminatePhoSetTexts(PHOTOMETRY_SET& set) {
  TerminateText(set.chartId);
  TerminateText(set.reservedText1);
  TerminateText(set.reservedText2);
}

// Terminates every text field of metadata read from a file.
void TerminatePhoMetadataTexts(ALCDEF_METADATA& m) {
  TerminateText(m.observers);
  TerminateText(m.comment);
  TerminateText(m.lastUpdate);
  TerminateText(m.lcBlockId);
  TerminateText(m.contactInfo);
  TerminateText(m.contactName);
  TerminateText(m.facility);
  TerminateText(m.objectNumber);
  TerminateText(m.objectName);
  TerminateText(m.objectRa);
  TerminateText(m.objectDec);
  TerminateText(m.detector);
  TerminateText(m.telescope);
  TerminateText(m.mpcDesig);
  TerminateText(m.mpcCode);
  TerminateText(m.magBand);
  TerminateText(m.filter);
  TerminateText(m.epoch);
  TerminateText(m.ciBand);
}

PhotometrySetPtr ReadPhoSet(int32_t version, ByteReader& reader, const OBS_DEFAULT_CODES& codes) {
  auto set = std::make_unique<PHOTOMETRY_SET>();
  int32_t hasMetadata = 0;
  if (!reader.Read(set->magOffset) || !reader.ReadBytes(set->chartId, sizeof set->chartId) ||
      !reader.ReadBytes(set->reservedText1, sizeof set->reservedText1) ||
      !reader.ReadBytes(set->reservedText2, sizeof set->reservedText2) || !reader.Read(set->medianMeasured) ||
      !reader.Read(set->medianAbsolute) || !reader.Read(set->reservedDouble) || !reader.Read(set->mark) ||
      !reader.Read(hasMetadata)) {
    return nullptr;
  }
  TerminatePhoSetTexts(*set);
  if (hasMetadata != 0) {
    if (!reader.ReadRecord(*set->metadata)) return nullptr;
    TerminatePhoMetadataTexts(*set->metadata);
  }
  // The set counts as having metadata even when the file stored none, so BuildPhoFile will write a
  // metadata block for it.
  set->hasMetadata = 1;
  int32_t count = 0;
  if (!reader.Read(set->reservedInt) || !reader.Read(count)) return nullptr;
  // A zero or negative count gives a set without points, not an error.
  if (count > 0) {
    // Each point takes at least its entry and the observation flag.
    if (static_cast<size_t>(count) > reader.Remaining() / (PhoEntrySize(version) + 1)) return nullptr;
    set->entries.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      PhotometryEntryPtr entry = ReadPhoPoint(version, reader, codes);
      if (!entry) return nullptr;
      set->entries.push_back(std::move(entry));
    }
  }
  return set;
}

}  // namespace

// Fills out while reading, so after a returned message it may hold part of the file and should be
// dropped.
std::string ParsePhoFile(std::span<const uint8_t> bytes, const OBS_DEFAULT_CODES& codes, PHO_FILE_CONTENT& out) {
  ByteReader reader(bytes);
  int32_t version = 0;
  if (!reader.Read(version)) return kPhoTruncated;
  if (version < kPhoVersionOldest) {
    return PhoFormat("Unsupported version '%i'\r\n%i < %i", version, version, kPhoVersionOldest);
  }
  if (version > kPhoVersionCurrent) {
    return PhoFormat("Unsupported version '%i'\r\n%i > %i", version, version, kPhoVersionCurrent);
  }
  out.version = version;
  uint32_t count = 0;
  if (!reader.Read(count)) return kPhoTruncated;
  // Read as unsigned, so a stored negative count becomes a huge one and is refused here; the cast
  // makes the message show it as negative.
  if (count >= kPhoMaxSets) return PhoFormat("Invalid number of sets: '%i'", static_cast<int>(count), 0, 0);
  if (!reader.ReadBytes(out.name, sizeof out.name)) return kPhoTruncated;
  TerminateText(out.name);
  // Version 0x20001 has the settings block although its entries still use the 464-byte layout. For
  // older files out.settings is left as the caller passed it.
  out.hasSettings = version > 0x20000;
  if (out.hasSettings) {
    int32_t tag = 0;
    if (!reader.Read(tag)) return kPhoTruncated;
    // The tag confirms that the reader stands at the settings block before the whole record is
    // taken over.
    if (tag != kPhoSettingsTag) return "Unable to load photometry header.";
    if (!reader.ReadRecord(out.settings)) return kPhoTruncated;
  }
  // A set takes at least 8 + 768 + 24 + 16 = 816 bytes. With 1000 bytes left, 1000 / 816 = 1, so a
  // count of 2 is refused before anything is reserved.
  if (count > reader.Remaining() / kPhoSetMinSize) return kPhoTruncated;
  out.sets.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    PhotometrySetPtr set = ReadPhoSet(version, reader, codes);
    if (!set) return kPhoTruncated;
    out.sets.push_back(std::move(set));
  }
  return {};
}

std::vector<uint8_t> BuildPhoFile(const char* name, const PHOTOMETRY_SETTINGS& settings, const PhotometrySetList& sets) {
  ByteWriter out;
  out.Write(kPhoVersionCurrent);
  out.Write(static_cast<int32_t>(sets.size()));
  // Zeroed first, so the bytes behind a short name are written as zeros. A null name is stored as
  // an empty one.
  char header[kPhoNameSize] = {};
  CopyTextBounded(header, name ? name : "", static_cast<int>(sizeof header));
  out.WriteBytes(header, sizeof header);
  out.Write(kPhoSettingsTag);
  out.WriteRecord(settings);
  for (const PhotometrySetPtr& set : sets) {
    out.Write(set->magOffset);
    out.WriteBytes(set->chartId, sizeof set->chartId);
    out.WriteBytes(set->reservedText1, sizeof set->reservedText1);
    out.WriteBytes(set->reservedText2, sizeof set->reservedText2);
    out.Write(set->medianMeasured);
    out.Write(set->medianAbsolute);
    out.Write(set->reservedDouble);
    out.Write(set->mark);
    // Both the flag and the pointer must be there; otherwise 0 is written and no block follows,
    // which is how ReadPhoSet knows to skip it.
    const bool withMetadata = set->hasMetadata != 0 && set->metadata;
    out.Write(withMetadata ? set->hasMetadata : int32_t{0});
    if (withMetadata) out.WriteRecord(*set->metadata);
    out.Write(set->reservedInt);
    out.Write(static_cast<int32_t>(set->entries.size()));
    for (const PhotometryEntryPtr& entry : set->entries) {
      // Works on a copy, so that the pointer can be cleared for the file while the caller's entry
      // keeps its observation.
      PHOTOMETRY_ENTRY record = *entry;
      record.observation = nullptr;
      record.observationVersion = kPhotometryObservationVersion;
      out.WriteRecord(record);
      // Taken from the original entry, because the copy's pointer is already null. ReadPhoPoint
      // reads an observation just when this byte is not 0.
      out.Write(static_cast<uint8_t>(entry->observation ? 1 : 0));
      if (entry->observation) WriteObservationRecord(*entry->observation, out);
    }
  }
  return out.Take();
}
