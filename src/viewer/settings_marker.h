// The file of SETTINGS_MARKER, "settings_marker_conf.dat" in the application-data folder (never
// per observatory profile): the version word 0x1FFFF and the 36-byte record.
#pragma once

#include <cstdint>

#include "viewer/user_marker.h"

constexpr uint32_t kMarkerSettingsVersion = 0x1FFFF;
constexpr const char* kMarkerSettingsFile = "settings_marker_conf.dat";

// The defaults, then the file's record when it is there with the version word; true only then.
bool LoadMarkerSettings(SETTINGS_MARKER& settings);
// Writes the file (through a temporary file); false when it cannot be written.
bool SaveMarkerSettings(const SETTINGS_MARKER& settings);
// A colour of the colour panel (components 0 .. 1) as the record packs it: 0xAABBGGRR, opaque.
uint32_t PackMarkerColor(double red, double green, double blue);
