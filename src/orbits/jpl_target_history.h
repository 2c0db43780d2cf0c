// The JPL Horizons window's target history: "settings_jpl_interface_list_ids.dat" in the
// application-data folder, version 0x20000, then the 260-byte entries, most recent first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct JPL_TARGET_ID {
  char target[256];     // zero-terminated, zero-filled
  int32_t targetType;
};
static_assert(sizeof(JPL_TARGET_ID) == 260);
static_assert(offsetof(JPL_TARGET_ID, targetType) == 256);

inline constexpr uint32_t kJplTargetHistoryVersion = 0x20000;
inline constexpr size_t kJplTargetHistoryMax = 20;
inline constexpr const char* kJplTargetHistoryFile = "settings_jpl_interface_list_ids.dat";

// Empties history, then reads the file's entries when its version is 0x20000 (at most 20).
void LoadJPLTargetHistory(std::vector<JPL_TARGET_ID>& history);
bool SaveJPLTargetHistory(const std::vector<JPL_TARGET_ID>& history);
// Removes every entry of the same text, puts (text, type) first and keeps the first 20.
void AddJPLTargetHistory(std::vector<JPL_TARGET_ID>& history, const std::string& text, int type);
