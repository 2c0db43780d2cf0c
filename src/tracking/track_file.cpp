// Writing track files, the split into all, matched and unmatched tracks, and the members.
#include "tracking/track_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/atomic_file_writer.h"
#include "core/little_endian.h"
#include "tracking/track_file_reader.h"
#include "tracking/track_file_records.h"

namespace {

// Moves a tracker run between memory and disk. Both save methods build the whole file in memory,
// SerializeHeader's items first and the fixed-size records after them, and pass it to WriteBytes
// in one piece; the split methods only choose the records and go through those two. Load reads the
// whole file and hands its bytes to LoadFromBytes, where TrackFileReader fills a separate object
// that replaces this one only on success. The order of items in SerializeHeader is the file
// format, so a change there needs the same change in TrackFileReader::Read.
constexpr char kOpenForWritingError[] = "Unable to open file for writing";
constexpr char kOpenForReadingError[] = "Unable to open file for reading";
// Larger files are not track files; reading them whole would only waste memory.
constexpr std::streamoff kMaxTrackFileBytes = std::streamoff(1) << 30;

// Collects pointers to the first `count` entries, all of them for a negative count; 9 asked of a
// list of 5 gives 5. The pointers are borrowed, so the list must keep its entries while they are
// in use.
template <class Record, class List>
std::vector<const Record*> FirstRecords(const List& list, int count) {
  const size_t n = count < 0 ? list.size() : std::min(list.size(), static_cast<size_t>(count));
  std::vector<const Record*> records;
  records.reserve(n);
  for (size_t i = 0; i < n; ++i) records.push_back(list[i].get());
  return records;
}

}  // namespace

TrackFile::TrackFile() = default;
TrackFile::~TrackFile() = default;
TrackFile::TrackFile(TrackFile&&) noexcept = default;
TrackFile& TrackFile::operator=(TrackFile&&) noexcept = default;

bool TrackFile::Load(const std::string& path, std::string& error, int expectedImages) {
  *this = TrackFile();
  // This text is still in `error` after a successful load, so callers have to go by the return
  // value.
  error = "TrackFile::Load: No error defined";
  // Opening at the end lets tellg give the file's size; seekg goes back to the start before
  // reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = kOpenForReadingError;
    return false;
  }
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, which the cast to size_t below would turn into a huge allocation.
  if (size < 0 || size > kMaxTrackFileBytes) {
    error = kOpenForReadingError;
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  // An empty file skips the read and goes on to the reader with no bytes.
  if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = kOpenForReadingError;
    return false;
  }
  return LoadFromBytes(bytes, error, expectedImages);
}

bool TrackFile::LoadFromBytes(std::span<const uint8_t> bytes, std::string& error, int expectedImages) {
  // Parsing into a local object keeps a half-read file out of this one. On failure the earlier
  // content is dropped as well, so a caller never takes old tracks for those of the new file.
  TrackFile loaded;
  if (!TrackFileReader(bytes).Read(loaded, error, expectedImages)) {
    *this = TrackFile();
    return false;
  }
  *this = std::move(loaded);
  return true;
}

// Not const, as it changes the object: m_version becomes the version written, and a missing plate
// solution is replaced by a cleared one, so GetWCS is no longer null after a save. `recordCount`
// must equal the number of records the caller appends.
std::vector<uint8_t> TrackFile::SerializeHeader(uint32_t version, uint32_t recordCount) {
  m_version = version;
  ByteWriter out;
  out.Write<uint32_t>(version);
  // Reserved word; the reader steps over it without using its value.
  out.Write<uint32_t>(0);
  out.Write<uint32_t>(m_imageCount);
  out.Write<uint32_t>(static_cast<uint32_t>(m_fileNames.size()));
  for (const std::string& name : m_fileNames) {
    // Names are stored as a length and their bytes, with no terminating zero.
    out.Write<uint32_t>(static_cast<uint32_t>(name.size()));
    out.WriteBytes(name.data(), name.size());
  }
  out.Write<uint32_t>(m_checksum);
  out.Write<uint16_t>(m_threshold);
  out.Write<uint16_t>(m_minThreshold);
  out.Write<int32_t>(m_sensitivity);
  out.Write<uint32_t>(recordCount);
  // Metadata without a configuration is stored as absent, because the flag announces the
  // configuration and the five integers together.
  const bool withMetadata = m_metadata && m_metadata->config;
  out.Write<uint8_t>(withMetadata ? 1 : 0);
  if (withMetadata) {
    out.WriteRecord(*m_metadata->config);
    // Only these five values are stored with the configuration. The thresholds, sensitivity, track
    // count and version in the metadata are filled from the file's other items on reading.
    out.Write<int32_t>(m_metadata->motionVectorCount);
    out.Write<int32_t>(m_metadata->imageCount);
    out.Write<int32_t>(m_metadata->width);
    out.Write<int32_t>(m_metadata->height);
    out.Write<int32_t>(m_metadata->elapsedSeconds);
  }
  // No flag tells whether a plate solution follows, so the block has to be written even when there
  // is none; leaving it out would shift every later item.
  if (!m_wcs) {
    m_wcs = std::make_unique<WCS_SOLUTION>();
    WcsClear(m_wcs.get());
  }
  double wcs[kStoredWcsDoubles];
  WcsToStoredDoubles(*m_wcs, wcs);
  for (double value : wcs) out.Write<double>(value);
  out.Write<double>(m_exposure);
  out.Write<double>(m_startTime);
  out.Write<uint32_t>(m_width);
  out.Write<uint32_t>(m_height);
  return out.Take();
}

bool TrackFile::WriteBytes(const std::string& path, std::string& error, const std::vector<uint8_t>& bytes) {
  if (WriteFileAtomic(path, bytes)) return true;
  error = kOpenForWritingError;
  return false;
}

bool TrackFile::Save(const std::string& path, std::string& error, const std::vector<const IMG_TRACK*>& tracks) {
  error = "TrackFile::Save: No error defined";
  std::vector<uint8_t> bytes = SerializeHeader(kTrackFileVersionSynthetic, static_cast<uint32_t>(tracks.size()));
  ByteWriter records;
  // The records follow the header directly, in the order of `tracks`. The reader finds them by
  // count and record size alone.
  for (const IMG_TRACK* track : tracks) records.WriteRecord(TrackForFile(*track));
  bytes.insert(bytes.end(), records.Bytes().begin(), records.Bytes().end());
  return WriteBytes(path, error, bytes);
}

bool TrackFile::SaveFastTracks(const std::string& path, std::string& error,
                               const std::vector<const FAST_TRACK*>& tracks) {
  error = "TrackFile::SaveFastTracks: No error defined";
  std::vector<uint8_t> bytes = SerializeHeader(kTrackFileVersionFast, static_cast<uint32_t>(tracks.size()));
  ByteWriter records;
  for (const FAST_TRACK* track : tracks) records.WriteRecord(FastTrackWithoutReferences(*track));
  bytes.insert(bytes.end(), records.Bytes().begin(), records.Bytes().end());
  return WriteBytes(path, error, bytes);
}

// Files already written stay in place when a later one fails, so false can mean that some of them
// are new.
bool TrackFile::SaveSplit(const std::string& allPath, const std::string& matchedPath,
                          const std::string& unmatchedPath, std::string& error, int count, bool renumber) {
  const std::vector<const IMG_TRACK*> all = FirstRecords<IMG_TRACK>(m_tracks, count);
  if (renumber) {
    // Changes the object's own tracks, to which `all` points, so it has to come before the saves.
    // Numbers count through the full list: of tracks 0, 1 and 2 with only 1 matched, the unmatched
    // file holds 0 and 2.
    for (size_t i = 0; i < all.size(); ++i) m_tracks[i]->trackNumber = static_cast<int32_t>(i);
  }
  std::vector<const IMG_TRACK*> matched;
  std::vector<const IMG_TRACK*> unmatched;
  for (const IMG_TRACK* track : all) (track->knownObject ? matched : unmatched).push_back(track);
  if (!allPath.empty() && !Save(allPath, error, all)) return false;
  if (!matchedPath.empty() && !Save(matchedPath, error, matched)) return false;
  if (!unmatchedPath.empty() && !Save(unmatchedPath, error, unmatched)) return false;
  return true;
}

bool TrackFile::SaveFastSplit(const std::string& allPath, const std::string& matchedPath,
                              const std::string& unmatchedPath, std::string& error, int count) {
  std::vector<const FAST_TRACK*> all, matched, unmatched;
  // The lists hold pointers into m_fastTracks; unlike SaveSplit, nothing is renumbered.
  SplitFastTracksByMatch(m_fastTracks, &all, &matched, &unmatched, count);
  if (!allPath.empty() && !SaveFastTracks(allPath, error, all)) return false;
  if (!matchedPath.empty() && !SaveFastTracks(matchedPath, error, matched)) return false;
  if (!unmatchedPath.empty() && !SaveFastTracks(unmatchedPath, error, unmatched)) return false;
  return true;
}

void TrackFile::SetWCS(const WCS_SOLUTION& solution) {
  m_wcs = std::make_unique<WCS_SOLUTION>();
  WcsCopy(m_wcs.get(), solution);
}

void TrackFile::SetMetadata(const TRACKER_METADATA* metadata) {
  m_metadata = metadata ? std::make_unique<TRACKER_METADATA>(*metadata) : nullptr;
}

void TrackFile::SetTracks(const TrackList& tracks) {
  m_tracks.clear();
  m_tracks.reserve(tracks.size());
  for (const auto& track : tracks) m_tracks.push_back(std::make_unique<IMG_TRACK>(*track));
}

void TrackFile::SetFastTracks(const FastTrackList& tracks) {
  m_fastTracks.clear();
  m_fastTracks.reserve(tracks.size());
  for (const auto& track : tracks) {
    // The candidate list and hit objects stay with the source; the known object and satellite
    // texts are borrowed for the split and never stored.
    auto copy = std::make_unique<FAST_TRACK>(*track);
    copy->satCandidates = nullptr;
    for (const void*& hit : copy->hitObject) hit = nullptr;
    m_fastTracks.push_back(std::move(copy));
  }
}

bool IsSafeTrackFileName(std::string_view name) {
  if (name.empty() || name.size() > kTrackFileMaxNameLength) return false;
  // Refuses two dots anywhere, not just as a path part, so "a..b.fit" fails too.
  if (name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters;
    // as unsigned values they pass, and with them UTF-8 names.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}
