// SETTINGS_KNOWN_OBJECTS: the display, filter, sort and stack switches of the known-objects window
// and the viewer's overlay of its objects, kept in "settings_known_objects.dat" of the
// application-data folder as the version word 0x1FFFF followed by the 48-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsKnownObjectsFileName = "settings_known_objects.dat";
constexpr uint32_t kSettingsKnownObjectsVersion = 0x1FFFF;

// The label offsets the Label menu offers, in pixels.
constexpr int kKnownObjectLabelOffsets[] = {5, 10, 15, 20, 30, 60, 120, 240};

#pragma pack(push, 1)
struct SETTINGS_KNOWN_OBJECTS {
  bool overlay;          // draw the known objects in the viewer
  bool labelDesignation;
  bool labelMagnitude;
  bool labelDistance;
  bool labelSpeed;
  bool labelPA;
  bool drawEndpoints;
  bool drawCurrentPos;
  bool drawLines;
  bool applyFilter;
  uint8_t reserved1[2];
  int32_t labelOffset;  // pixels
  double reserved2;
  double reserved3;
  bool autoStackOnHighlight;
  bool paSortByValue;  // 0: by closeness to 0 degrees
  uint8_t reserved4[2];
  int32_t stackSelected;  // 0 stack all images, 1 the images selected in the image list
  int32_t reserved5;
  uint8_t reserved6[4];

  static constexpr size_t kFlagOffsets[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 32, 33};
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_KNOWN_OBJECTS) == 48);
static_assert(offsetof(SETTINGS_KNOWN_OBJECTS, applyFilter) == 9);
static_assert(offsetof(SETTINGS_KNOWN_OBJECTS, labelOffset) == 12);
static_assert(offsetof(SETTINGS_KNOWN_OBJECTS, reserved2) == 16);
static_assert(offsetof(SETTINGS_KNOWN_OBJECTS, autoStackOnHighlight) == 32);
static_assert(offsetof(SETTINGS_KNOWN_OBJECTS, paSortByValue) == 33);
static_assert(offsetof(SETTINGS_KNOWN_OBJECTS, stackSelected) == 36);
static_assert(offsetof(SETTINGS_KNOWN_OBJECTS, reserved5) == 40);

// Overlay, designation label, end points, current position, lines and filter on; offset 5.
SETTINGS_KNOWN_OBJECTS MakeDefaultKnownObjectsSettings();
// The defaults, then the file; false (defaults kept) when it is missing or has another version.
bool LoadKnownObjectsSettings(SETTINGS_KNOWN_OBJECTS& settings);
bool SaveKnownObjectsSettings(const SETTINGS_KNOWN_OBJECTS& settings);
