// TrackFileReader: parses the bytes of a track file of any readable version into a TrackFile,
// checking every read against what is left and refusing unsafe image names.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/little_endian.h"

class TrackFile;

class TrackFileReader {
 public:
  explicit TrackFileReader(std::span<const uint8_t> bytes) : m_in(bytes) {}
  // Fills `file` (a fresh object) from the bytes; false with `error` set at the first problem.
  bool Read(TrackFile& file, std::string& error, int expectedImages);

 private:
  bool ReadNames(TrackFile& file, std::string& error);
  bool ReadMetadata(TrackFile& file, uint32_t trackCount, std::string& error);
  bool ReadPlateSolution(TrackFile& file);
  bool ReadTracks(TrackFile& file, uint32_t trackCount, std::string& error);
  bool Truncated(std::string& error) const;

  ByteReader m_in;
};
