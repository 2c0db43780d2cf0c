// Test helpers for the raw decoder: running it and LibRaw's own tools, and reading the
// 16-bit PNM and FITS files they write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace rawtest {

// Runs an outside program in UTC so that camera clocks read the same everywhere.
platform::ChildResult RunInUtc(const std::vector<std::string>& args);
// Runs the built norvex-raw-decoder.
platform::ChildResult RunDecoder(const std::vector<std::string>& args);
// Sets this process's time zone to UTC (for LibRaw calls made in the test itself).
void UseUtc();

std::string ReadBytes(const std::string& path);

// A binary 16-bit PGM (P5) or PPM (P6) as LibRaw's tools write it.
struct Pnm {
  int width = 0, height = 0, channels = 0;
  std::vector<uint16_t> values;  // row by row, channels interleaved
  uint16_t At(int row, int col, int channel = 0) const {
    return values[(static_cast<size_t>(row) * width + col) * channels + channel];
  }
};
std::optional<Pnm> ReadPnm16(const std::string& path);

// A primary 16-bit FITS array, read without any FITS library.
struct FitsImage {
  std::vector<std::string> cards;  // 80-character cards before END
  int width = 0, height = 0;
  std::vector<uint16_t> values;    // stored word + 32768, the value a BZERO reader sees
  size_t fileSize = 0;
  bool paddingIsZero = false;      // every byte after the data is 0
  std::string Card(const std::string& keyword) const;  // the first card with the keyword, or ""
  uint16_t At(int row, int col) const { return values[static_cast<size_t>(row) * width + col]; }
};
std::optional<FitsImage> ReadFits16(const std::string& path);

// Runs fitsverify; true when it reports neither errors nor warnings. `report` receives its output.
bool FitsVerifyPasses(const std::string& path, std::string* report);

// raw-identify -v's "Filter pattern:" value cut to its first four letters, "" when absent.
std::string IdentifiedFilterPattern(const std::string& rawIdentifyOutput);
// The value after "<label>: " on its line in a tool's output, "" when absent.
std::string LineValue(const std::string& text, const std::string& label);

}  // namespace rawtest
