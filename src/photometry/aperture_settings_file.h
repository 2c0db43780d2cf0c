// The aperture record's file "aperture_settings_conf.dat" in the application-data folder: the
// version word 0x20001 and the 152 bytes of the record. Two older layouts are still read.
#pragma once

#include <cstdint>
#include <string>

#include "image/aperture_settings.h"

constexpr uint32_t kApertureSettingsVersion = 0x20001;
// Shapes and rotations without the flags (88 bytes: radius1 ... shape).
constexpr uint32_t kApertureSettingsVersionShapes = 0x20000;
// One circle: radius, dead zone and sky annulus (three doubles).
constexpr uint32_t kApertureSettingsVersionCircle = 0x1FFFF;
constexpr const char* kApertureSettingsFileName = "aperture_settings_conf.dat";

// Reads the file at `path` into `settings`. True when one of the three layouts was read (the
// older ones start from the defaults and always set sameAperture); false for a missing file, an
// unknown version word or a short file, with `settings` unchanged.
bool ReadApertureSettingsFile(const std::string& path, APERTURE_SETTINGS* settings);
// Writes version 0x20001 and the record; false when the file cannot be written.
bool WriteApertureSettingsFile(const std::string& path, const APERTURE_SETTINGS& settings);
// The file's path in the application-data folder.
std::string ApertureSettingsFilePath();
