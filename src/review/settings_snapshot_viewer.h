// SETTINGS_SNAPSHOT_VIEWER: the snapshot viewer's zoom, kept in "snapshot_viewer_conf.dat" of the
// application-data folder as the version word 0x1FFFF followed by the 4-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsSnapshotViewerFileName = "snapshot_viewer_conf.dat";
constexpr uint32_t kSettingsSnapshotViewerVersion = 0x1FFFF;

#pragma pack(push, 1)
struct SETTINGS_SNAPSHOT_VIEWER {
  int32_t zoomIndex;  // 0: the 2x snapshots, 1: the 4x snapshots
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_SNAPSHOT_VIEWER) == 4);
static_assert(offsetof(SETTINGS_SNAPSHOT_VIEWER, zoomIndex) == 0);

// The defaults (2x), then the file when its version word is 0x1FFFF and it holds the whole record;
// a zoom index other than 0 or 1 becomes 0. True when read.
bool LoadSettingsSnapshotViewer(SETTINGS_SNAPSHOT_VIEWER& settings);
bool SaveSettingsSnapshotViewer(const SETTINGS_SNAPSHOT_VIEWER& settings);
