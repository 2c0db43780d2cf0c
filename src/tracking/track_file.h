// TrackFile: the result of a tracker run as a file (".trk"): the image file names with a CRC-32C
// of the last image's pixels, the detection thresholds, the run metadata with its configuration,
// the reference image's plate solution, time, exposure and size, and the tracks. Reads every
// version from 6001 to 6015 but 6002, 6003 and 6010, and 7015; writes 6015 (synthetic-tracker
// tracks) and 7015 (Z.A.Z.O. tracks). A file is outside input: every read is checked and a file
// that cannot be read whole loads nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "image/wcs_solution.h"
#include "tracking/fast_track.h"
#include "tracking/img_track.h"
#include "tracking/tracker_metadata.h"

// The longest image file name a track file may hold, in bytes.
constexpr size_t kTrackFileMaxNameLength = 255;

class TrackFile {
 public:
  TrackFile();
  ~TrackFile();
  TrackFile(const TrackFile&) = delete;
  TrackFile& operator=(const TrackFile&) = delete;
  TrackFile(TrackFile&&) noexcept;
  TrackFile& operator=(TrackFile&&) noexcept;

  // Reads the file; expectedImages -1 accepts any image count. False with `error` set, the
  // object then holding nothing (as after construction).
  bool Load(const std::string& path, std::string& error, int expectedImages);
  // Load over the file's bytes.
  bool LoadFromBytes(std::span<const uint8_t> bytes, std::string& error, int expectedImages);
  // Writes version 6015 with the given tracks (or 7015 with the given Z.A.Z.O. tracks) and the
  // object's other members, through a temporary file; references are stored as zero.
  bool Save(const std::string& path, std::string& error, const std::vector<const IMG_TRACK*>& tracks);
  bool SaveFastTracks(const std::string& path, std::string& error, const std::vector<const FAST_TRACK*>& tracks);
  // The first `count` tracks (-1 all) into the file of all tracks and, by whether they have a
  // known object, into the matched or the unmatched file; an empty path is not written. With
  // renumber the tracks' numbers become their positions 0, 1, ... first. The first failure ends
  // it with false.
  bool SaveSplit(const std::string& allPath, const std::string& matchedPath, const std::string& unmatchedPath,
                 std::string& error, int count, bool renumber);
  // The same for the Z.A.Z.O. tracks (matched: a known object or a satellite number), version 7015.
  bool SaveFastSplit(const std::string& allPath, const std::string& matchedPath, const std::string& unmatchedPath,
                     std::string& error, int count);

  uint32_t GetVersion() const { return m_version; }
  void SetNumImages(uint32_t count) { m_imageCount = count; }
  uint32_t GetNumImages() const { return m_imageCount; }
  void SetWidth(uint32_t width) { m_width = width; }
  uint32_t GetWidth() const { return m_width; }
  void SetHeight(uint32_t height) { m_height = height; }
  uint32_t GetHeight() const { return m_height; }
  void SetStartTime(double t) { m_startTime = t; }
  double GetStartTime() const { return m_startTime; }
  void SetExposure(double seconds) { m_exposure = seconds; }
  double GetExposure() const { return m_exposure; }
  void SetSensitivity(int32_t value) { m_sensitivity = value; }
  int32_t GetSensitivity() const { return m_sensitivity; }
  void SetMinThreshold(uint16_t value) { m_minThreshold = value; }
  uint16_t GetMinThreshold() const { return m_minThreshold; }
  void SetThreshold(uint16_t value) { m_threshold = value; }
  uint16_t GetThreshold() const { return m_threshold; }
  void SetChecksum(uint32_t checksum) { m_checksum = checksum; }
  uint32_t GetChecksum() const { return m_checksum; }
  // Replaces the plate solution with a copy; null when the file has none.
  void SetWCS(const WCS_SOLUTION& solution);
  const WCS_SOLUTION* GetWCS() const { return m_wcs.get(); }
  // Replaces the metadata with a deep copy; null clears it.
  void SetMetadata(const TRACKER_METADATA* metadata);
  const TRACKER_METADATA* GetMetadata() const { return m_metadata.get(); }
  // Replace the lists with copies. Z.A.Z.O. copies lose their candidate list and hit objects and
  // borrow the known object and satellite texts of their source (not owned; never stored).
  void SetTracks(const TrackList& tracks);
  const TrackList& GetTracks() const { return m_tracks; }
  void SetFastTracks(const FastTrackList& tracks);
  const FastTrackList& GetFastTracks() const { return m_fastTracks; }
  void SetFileNames(const std::vector<std::string>& names) { m_fileNames = names; }
  void AddFileName(const std::string& name) { m_fileNames.push_back(name); }
  void ClearFileNames() { m_fileNames.clear(); }
  const std::vector<std::string>& GetFileNames() const { return m_fileNames; }

 private:
  // The header and items 1 to 15 as version `version` stores them, for `recordCount` records.
  std::vector<uint8_t> SerializeHeader(uint32_t version, uint32_t recordCount);
  bool WriteBytes(const std::string& path, std::string& error, const std::vector<uint8_t>& bytes);

  uint32_t m_version = 0;
  uint32_t m_height = 0;
  uint32_t m_width = 0;
  double m_startTime = 0;
  double m_exposure = 0;
  std::unique_ptr<WCS_SOLUTION> m_wcs;
  std::unique_ptr<TRACKER_METADATA> m_metadata;
  int32_t m_sensitivity = -1;
  uint16_t m_minThreshold = 0;
  uint16_t m_threshold = 0;
  uint32_t m_checksum = 0;
  uint32_t m_imageCount = 0;
  std::vector<std::string> m_fileNames;
  FastTrackList m_fastTracks;
  TrackList m_tracks;

  friend class TrackFileReader;
};

// Whether a name taken from a track file may be joined to a folder: 1 to
// kTrackFileMaxNameLength bytes, no "/", "\", "..", NUL or control character.
bool IsSafeTrackFileName(std::string_view name);
