// The IOD report options ("settings_report_iod.dat" in the application-data folder, never per
// observatory profile) and the paths of the IOD report's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kReportIODSettingsFile = "settings_report_iod.dat";
constexpr uint32_t kReportIODSettingsVersion = 0x20001;

// Stored raw; indexes are those of the IOD code tables (iod_line.h).
struct SETTINGS_REPORT_IOD {
  char objectNumber[100];   // NUL-terminated texts
  char designation[100];
  char station[100];
  int32_t statusIndex;
  int32_t opticalIndex;
  int32_t timeUncIndex;
  int32_t posUncIndex;
  uint8_t overrideObjectNumber;  // 0/1
  uint8_t overrideDesignation;
  uint8_t overrideStation;
  uint8_t overrideStatus;
  uint8_t overrideOptical;
  uint8_t overrideTimeUnc;
  uint8_t overridePosUnc;
  uint8_t reserved[61];

  void TerminateTexts() {
    objectNumber[sizeof objectNumber - 1] = '\0';
    designation[sizeof designation - 1] = '\0';
    station[sizeof station - 1] = '\0';
  }
};
static_assert(sizeof(SETTINGS_REPORT_IOD) == 384);
static_assert(offsetof(SETTINGS_REPORT_IOD, designation) == 100);
static_assert(offsetof(SETTINGS_REPORT_IOD, station) == 200);
static_assert(offsetof(SETTINGS_REPORT_IOD, statusIndex) == 300);
static_assert(offsetof(SETTINGS_REPORT_IOD, opticalIndex) == 304);
static_assert(offsetof(SETTINGS_REPORT_IOD, timeUncIndex) == 308);
static_assert(offsetof(SETTINGS_REPORT_IOD, posUncIndex) == 312);
static_assert(offsetof(SETTINGS_REPORT_IOD, overrideObjectNumber) == 316);
static_assert(offsetof(SETTINGS_REPORT_IOD, overridePosUnc) == 322);
static_assert(offsetof(SETTINGS_REPORT_IOD, reserved) == 323);

// The defaults: station "0001", status G, optical S, time uncertainty "56", position "17".
SETTINGS_REPORT_IOD DefaultReportIODSettings();
// Sets the defaults, then takes the file's record when its version word is 0x20001.
void LoadReportIODSettings(SETTINGS_REPORT_IOD* settings);
// Writes the version word and the record; false when the file cannot be written.
bool SaveReportIODSettings(const SETTINGS_REPORT_IOD& settings);

// "observations_iod_format.txt", the IOD report file.
std::string GetIODReportFilePath();
// "observations_gnss_check.txt", the GNSS check report.
std::string GetGNSSCheckFilePath();
// The TLE store folder "tle_propagator" (created when missing) and its request file of
// observations "000-request-tle-gen.txt".
std::string GetTLEGenRequestFilePath();
