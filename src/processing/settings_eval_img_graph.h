// The image-evaluation graph's menu choices: region, property, plot symbol, size, transparency and
// vertical scale. Stored byte for byte (80 bytes) after the version word in
// "settings_eval_img_graph.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kEvalImgGraphSettingsVersion = 0x20007;
constexpr const char* kEvalImgGraphSettingsFile = "settings_eval_img_graph.dat";

struct SETTINGS_EVAL_IMG_GRAPH {
  int32_t region;        // 0 Total, 1 Inner, 2 Outer
  int32_t property;      // 0 FWHM, 1 SNR, 2 limiting magnitude, 3 matching stars, 4 image shift
  int32_t symbol;        // 0 rectangle, 1 diamond, 2 circle
  int32_t size;          // 0 small, 1 medium, 2 large
  int32_t transparency;  // 0 opaque, 1 transparent
  int32_t scale;         // 0 fixed, 1 min/max, 2 0/max, 3 outlier bounds
  int32_t reserved[14];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_EVAL_IMG_GRAPH>);
static_assert(sizeof(SETTINGS_EVAL_IMG_GRAPH) == 80);
static_assert(offsetof(SETTINGS_EVAL_IMG_GRAPH, transparency) == 16);
static_assert(offsetof(SETTINGS_EVAL_IMG_GRAPH, scale) == 20);

// Every field zero but the diamond symbol and the outlier-bounds scale.
void SetEvalImgGraphDefaults(SETTINGS_EVAL_IMG_GRAPH* settings);
// The defaults, then the stored record when the file holds it under 0x20007.
bool LoadEvalImgGraphSettings(SETTINGS_EVAL_IMG_GRAPH* settings);
// False when the file could not be written.
bool SaveEvalImgGraphSettings(const SETTINGS_EVAL_IMG_GRAPH& settings);
