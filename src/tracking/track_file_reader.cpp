// Reading track files item by item as their version stores them.
#include "tracking/track_file_reader.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "tracking/track_file.h"
#include "tracking/track_file_records.h"

namespace {

// Parses a track file in one forward pass. Read takes the version first, because it decides which
// items are present, and then calls the other methods in the order in which the items are stored.
// All of them advance the same m_in, so none can be called alone or in another order. The first
// failure ends the pass and can leave `file` partly filled; LoadFromBytes then discards it.
constexpr size_t kNameLengthBytes = 4;
constexpr size_t kMetadataInts = 5;

}  // namespace

// Returns false in every case, so a failed read can set the text and leave the caller in one
// statement.
bool TrackFileReader::Truncated(std::string& error) const {
  error = "Unable to read track file: it is truncated or damaged";
  return false;
}

bool TrackFileReader::Read(TrackFile& file, std::string& error, int expectedImages) {
  error = "TrackFile::Load: No error defined";
  uint32_t version = 0;
  if (!m_in.Read(version)) return Truncated(error);
  // Tested before the general check so that these versions get a message of their own.
  if (IsRetiredTrackFileVersion(version)) {
    error = "Track file versions 6002, 6003, and 6010 are no longer supported";
    return false;
  }
  if (!IsReadableTrackFileVersion(version)) {
    char text[64];
    std::snprintf(text, sizeof text, "Unsupported track file version: '%i'", static_cast<int>(version));
    error = text;
    return false;
  }
  file.m_version = version;
  uint32_t reserved = 0;
  if (!m_in.Read(reserved) || !m_in.Read(file.m_imageCount)) return Truncated(error);
  // The count is widened to 64 bits, so one above 2147483647 is not compared as a negative number.
  if (expectedImages != -1 && static_cast<int64_t>(file.m_imageCount) != expectedImages) {
    char text[96];
    std::snprintf(text, sizeof text, "Images in track file=[%i]\r\nExpected images=[%i]",
                  static_cast<int>(file.m_imageCount), expectedImages);
    error = text;
    return false;
  }
  // Items a version lacks keep the defaults of a fresh TrackFile. Version 6008 has no names,
  // checksum or sensitivity, so m_sensitivity stays -1; 7015 passes each of these version tests
  // and has them all.
  if (version >= 6012 && !ReadNames(file, error)) return false;
  if (version >= 6015 && !m_in.Read(file.m_checksum)) return Truncated(error);
  if (!m_in.Read(file.m_threshold) || !m_in.Read(file.m_minThreshold)) return Truncated(error);
  if (version > 6008 && !m_in.Read(file.m_sensitivity)) return Truncated(error);
  uint32_t trackCount = 0;
  if (!m_in.Read(trackCount)) return Truncated(error);
  // Has to follow the thresholds, sensitivity and track count, which ReadMetadata copies into the
  // metadata.
  if (version > 6003 && !ReadMetadata(file, trackCount, error)) return false;
  if (version > 6004) {
    if (!ReadPlateSolution(file)) return Truncated(error);
    if (!m_in.Read(file.m_exposure) || !m_in.Read(file.m_startTime) || !m_in.Read(file.m_width) ||
        !m_in.Read(file.m_height)) {
      return Truncated(error);
    }
  }
  return ReadTracks(file, trackCount, error);
}

bool TrackFileReader::ReadNames(TrackFile& file, std::string& error) {
  uint32_t count = 0;
  if (!m_in.Read(count)) return Truncated(error);
  // Each name takes at least its 4 length bytes, so with 100 bytes left a count above 25 cannot be
  // true. Checking this before reserve keeps a damaged count from asking for gigabytes.
  if (count > m_in.Remaining() / kNameLengthBytes) return Truncated(error);
  file.m_fileNames.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    // The length is checked before the string is allocated, for the same reason.
    if (!m_in.Read(length) || length > m_in.Remaining()) return Truncated(error);
    std::string name(length, '\0');
    if (!m_in.ReadBytes(name.data(), length)) return Truncated(error);
    if (!IsSafeTrackFileName(name)) {
      error = "Track file holds an invalid image file name";
      return false;
    }
    file.m_fileNames.push_back(std::move(name));
  }
  return true;
}

bool TrackFileReader::ReadMetadata(TrackFile& file, uint32_t trackCount, std::string& error) {
  uint8_t flag = 0;
  if (!m_in.Read(flag)) return Truncated(error);
  if (flag == 0) return true;
  // Only 0 and 1 are ever written, so another value means that the bytes are damaged or out of
  // step.
  if (flag != 1) return Truncated(error);
  auto metadata = std::make_unique<TRACKER_METADATA>();
  metadata->config = std::make_unique<TRACKER_CONFIG>();
  int32_t values[kMetadataInts];
  if (!m_in.ReadRecord(*metadata->config)) return Truncated(error);
  for (int32_t& value : values) {
    if (!m_in.Read(value)) return Truncated(error);
  }
  // The same order in which SerializeHeader writes them.
  metadata->motionVectorCount = values[0];
  metadata->imageCount = values[1];
  metadata->width = values[2];
  metadata->height = values[3];
  metadata->elapsedSeconds = values[4];
  // These values are not in the metadata block; they repeat items read earlier, so both places
  // agree after a load.
  metadata->threshold = file.m_threshold;
  metadata->sensitivity = file.m_sensitivity;
  metadata->minThreshold = file.m_minThreshold;
  metadata->trackCount = static_cast<int32_t>(trackCount);
  metadata->version = static_cast<int32_t>(file.m_version);
  file.m_metadata = std::move(metadata);
  return true;
}

// Sets no error text on failure; Read does that.
bool TrackFileReader::ReadPlateSolution(TrackFile& file) {
  const size_t count = StoredWcsDoubleCount(file.m_version);
  // The whole block is read even when its values are not taken, since the exposure follows right
  // after it.
  std::vector<double> values(count);
  for (double& value : values) {
    if (!m_in.Read(value)) return false;
  }
  // The oldest blocks hold a linear solution that is not taken.
  if (count > 8) file.m_wcs = std::make_unique<WCS_SOLUTION>(WcsFromStoredDoubles(values));
  return true;
}

bool TrackFileReader::ReadTracks(TrackFile& file, uint32_t trackCount, std::string& error) {
  const bool fast = file.m_version == kTrackFileVersionFast;
  const size_t recordSize = fast ? sizeof(FAST_TRACK) : StoredTrackRecordSize(file.m_version);
  // Dividing avoids the overflow that count times size could run into. With 1000 bytes left and
  // records of 300, at most 3 are accepted.
  if (trackCount > m_in.Remaining() / recordSize) return Truncated(error);
  std::vector<uint8_t> record(recordSize);
  for (uint32_t i = 0; i < trackCount; ++i) {
    if (!m_in.ReadBytes(record.data(), recordSize)) return Truncated(error);
    if (fast) {
      FAST_TRACK track;
      // Copied out, because the byte buffer is not itself a FAST_TRACK object. Pointers in a
      // stored record mean nothing in this process, so FastTrackWithoutReferences is applied
      // before the track is kept.
      std::memcpy(&track, record.data(), sizeof track);
      file.m_fastTracks.push_back(std::make_unique<FAST_TRACK>(FastTrackWithoutReferences(track)));
    } else {
      // Older versions store records of other sizes; the version tells the conversion which layout
      // it has.
      file.m_tracks.push_back(std::make_unique<IMG_TRACK>(TrackFromStoredRecord(file.m_version, record)));
    }
  }
  return true;
}
