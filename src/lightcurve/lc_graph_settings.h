// The light-curve graph settings: title, shown elements, font and symbol sizes, curve colour, grid
// lines, fixed ranges and intervals and the legend's grouping, stored byte for byte in
// "lc_graph_settings.dat". Files of the two earlier layouts are converted on reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kLcGraphSettingsFile = "lc_graph_settings.dat";
constexpr uint32_t kLcGraphSettingsVersion = 0x20013;
constexpr uint32_t kLcGraphSettingsVersion20011 = 0x20011;  // 1064-byte record
constexpr uint32_t kLcGraphSettingsVersion20003 = 0x20003;  // 1016-byte record

struct LC_GRAPH_SETTINGS {
  char szTitle[912] = {};  // custom title, at most 511 bytes of UTF-8 text
  double dRangeFixed = 0.8;
  double dIntervalFixed = 0.05;
  double dHorzFixedInterval = 0.5;       // days
  double dHorzFixedIntervalPhase = 0.1;  // phase
  uint8_t bFixedRange = 0;
  uint8_t bFixedInterval = 0;
  uint8_t bDisplayTitle = 1;
  uint8_t bDisplayAxisLabels = 1;
  uint8_t bDisplayMarkLabels = 1;
  uint8_t bDisplayNotes = 1;
  uint8_t bDisplayLegend = 1;
  uint8_t reserved0[2] = {};
  uint8_t bHorzFixedInterval = 0;
  uint8_t bHorzFixedIntervalPhase = 0;
  uint8_t reserved1 = 0;
  uint32_t nTitleMode = 0;   // 0 from the photometry set, 1 szTitle
  uint32_t nHorzLines = 0;   // 0 none, 1 solid, 2 dashed, 3 dotted
  uint32_t nColorCurve = 0;  // 0 default, 1 black, 2 red
  uint32_t nSizeTitle = 11;
  uint32_t nSizeMarkLabel = 10;
  uint32_t nSizeAxisLabel = 11;
  uint32_t nSizeNotes = 10;
  uint32_t nSizePlots = 2;   // symbol size code: 2 x code + 1 pixels
  uint32_t nSizeCurve = 3;
  uint32_t nSizeLegend = 12;
  uint32_t nSizePeriod = 2;
  uint8_t reserved2[32] = {};
  uint8_t bOmitPlotType = 0;
  uint8_t reserved3[3] = {};
  uint32_t nLegendType = 0;   // 0 set, 1 filter, 2 band, 3 MPC code, 4 designation
  uint32_t nLegendFlags = 0;  // bit 0 no title, 1 short labels, 2 large symbols, 3..5 symbol map
  uint8_t reserved4[12] = {};

  // The title always ends inside its 512-byte text.
  void TerminateTexts() { szTitle[511] = '\0'; }
};

static_assert(std::is_trivially_copyable_v<LC_GRAPH_SETTINGS>);
static_assert(sizeof(LC_GRAPH_SETTINGS) == 1056);
static_assert(offsetof(LC_GRAPH_SETTINGS, dRangeFixed) == 912);
static_assert(offsetof(LC_GRAPH_SETTINGS, bFixedRange) == 944);
static_assert(offsetof(LC_GRAPH_SETTINGS, bDisplayLegend) == 950);
static_assert(offsetof(LC_GRAPH_SETTINGS, bHorzFixedInterval) == 953);
static_assert(offsetof(LC_GRAPH_SETTINGS, nTitleMode) == 956);
static_assert(offsetof(LC_GRAPH_SETTINGS, nColorCurve) == 964);
static_assert(offsetof(LC_GRAPH_SETTINGS, nSizeTitle) == 968);
static_assert(offsetof(LC_GRAPH_SETTINGS, nSizePeriod) == 996);
static_assert(offsetof(LC_GRAPH_SETTINGS, bOmitPlotType) == 1032);
static_assert(offsetof(LC_GRAPH_SETTINGS, nLegendType) == 1036);
static_assert(offsetof(LC_GRAPH_SETTINGS, nLegendFlags) == 1040);

// The defaults, then the file: the current layout or one of the two earlier ones converted;
// false (defaults kept) when the file is missing or foreign.
bool LoadGraphSettings(LC_GRAPH_SETTINGS& settings);
bool SaveGraphSettings(const LC_GRAPH_SETTINGS& settings);
