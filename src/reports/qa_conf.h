// QA_CONF: the quality analysis window's filters, kept in "qa_conf.dat" of the application-data
// folder (shared by all observatory profiles) as the version word 0x1FFFF followed by the
// 1026-byte record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr const char* kQAConfFileName = "qa_conf.dat";
constexpr uint32_t kQAConfVersion = 0x1FFFF;
constexpr int kQAStationTextSize = 1024;

#pragma pack(push, 1)
struct QA_CONF {
  uint8_t selfFilter;     // 1: only the user's own rows are shown
  uint8_t stationFilter;  // 1: only rows of stationText are shown
  char stationText[kQAStationTextSize];  // zero-terminated

  void TerminateTexts() { stationText[kQAStationTextSize - 1] = '\0'; }
};
#pragma pack(pop)
static_assert(sizeof(QA_CONF) == 1026);
static_assert(offsetof(QA_CONF, stationFilter) == 1);
static_assert(offsetof(QA_CONF, stationText) == 2);

// Both filters off, no station text.
void ResetQAConf(QA_CONF& conf);
// The file's record over conf when its version word is 0x1FFFF; otherwise conf is kept.
bool LoadQAConf(QA_CONF& conf);
// Replaces the file; false when it could not be written.
bool SaveQAConf(const QA_CONF& conf);
// Stores the text, cut to 1023 bytes at a character boundary.
void SetQAStationText(QA_CONF& conf, std::string_view text);
