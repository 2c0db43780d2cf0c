// The photometry file (".pho"): a header, the settings and every photometry set with its points
// and their observations. Written in version 0x20002; versions 0x1FFFF to 0x20002 are read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lightcurve/photometry_set.h"
#include "lightcurve/photometry_settings.h"
#include "reports/observations_file.h"

constexpr int32_t kPhoVersionOldest = 0x1FFFF;
constexpr int32_t kPhoVersionCurrent = 0x20002;
// Tag in front of the settings block (versions 0x20001 and later).
constexpr int32_t kPhoSettingsTag = 0x1FFFF;
// Set counts from this one on are refused.
constexpr uint32_t kPhoMaxSets = 1000000;
// Bytes of the dataset name in the header.
constexpr size_t kPhoNameSize = 256;

// What a photometry file holds.
struct PHO_FILE_CONTENT {
  int32_t version = 0;
  char name[kPhoNameSize] = {};
  bool hasSettings = false;        // false for versions without a settings block
  PHOTOMETRY_SETTINGS settings{};
  PhotometrySetList sets;
};

// Reads the bytes of a whole file into `out`. Bare observation records of the 464-byte layout,
// and entry-form observations without band code, take `codes`. On failure returns the message to
// show ("%s" standing for the path) and `out` holds nothing usable.
std::string ParsePhoFile(std::span<const uint8_t> bytes, const OBS_DEFAULT_CODES& codes, PHO_FILE_CONTENT& out);
// The bytes of a version 0x20002 file of the sets. Only the first 255 characters of name count.
std::vector<uint8_t> BuildPhoFile(const char* name, const PHOTOMETRY_SETTINGS& settings, const PhotometrySetList& sets);
