// The report parameters: the people named in report headers, the AC2 and ALCDEF contact
// addresses, and the rules that leave doubtful magnitudes out of reports. Stored raw in
// "settings_persons_involved.dat", optionally one file per observatory profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kPersonsInvolvedFileName = "settings_persons_involved.dat";
constexpr uint32_t kPersonsInvolvedVersion = 0x20003;
// The older layout that is still read.
constexpr uint32_t kPersonsInvolvedVersionOld = 0x20002;
constexpr size_t kPersonsInvolvedOldSize = 776;

// What the record holds until the user has entered the real people.
constexpr const char* kPlaceholderPersonName = "A. N. Observer";
constexpr const char* kPlaceholderEmail = "observer@example.com";

// Texts are NUL-terminated UTF-8 within their arrays.
struct OBS_PERSONS_INVOLVED {
  char measurers[400];        // MEA lines and the ADES measurers block
  char observers[400];        // OBS lines and the ADES observers block
  char submitter[400];        // CON line and the ADES submitter block
  char email_alcdef[100];     // contact address of ALCDEF exports
  char email_ac2[100];        // address of the AC2 acknowledgement line; empty: no line
  uint8_t omit_flux;          // 1: leave out magnitudes whose flux is below the threshold
  uint8_t pad0[3];
  int32_t omit_flux_threshold;
  uint8_t omit_median_mag;    // 1: leave out magnitudes far from their track's median
  uint8_t pad1[7];
  double omit_median_mag_threshold;  // magnitudes, never negative
  uint8_t reserved[248];
  uint8_t override_observer;  // 1: observers come from the dataset or the first image
  uint8_t pad2[7];

  void TerminateTexts();
};

static_assert(std::is_trivially_copyable_v<OBS_PERSONS_INVOLVED>);
static_assert(sizeof(OBS_PERSONS_INVOLVED) == 1680);
static_assert(offsetof(OBS_PERSONS_INVOLVED, observers) == 400);
static_assert(offsetof(OBS_PERSONS_INVOLVED, submitter) == 800);
static_assert(offsetof(OBS_PERSONS_INVOLVED, email_alcdef) == 1200);
static_assert(offsetof(OBS_PERSONS_INVOLVED, email_ac2) == 1300);
static_assert(offsetof(OBS_PERSONS_INVOLVED, omit_flux) == 1400);
static_assert(offsetof(OBS_PERSONS_INVOLVED, omit_flux_threshold) == 1404);
static_assert(offsetof(OBS_PERSONS_INVOLVED, omit_median_mag) == 1408);
static_assert(offsetof(OBS_PERSONS_INVOLVED, omit_median_mag_threshold) == 1416);
static_assert(offsetof(OBS_PERSONS_INVOLVED, reserved) == 1424);
static_assert(offsetof(OBS_PERSONS_INVOLVED, override_observer) == 1672);

// Zeroes the record and sets the defaults: placeholder names and ALCDEF address, no AC2 address,
// both omission rules on with thresholds 50 and 1.25, no observer override.
void InitReportParameters(OBS_PERSONS_INVOLVED& record);
// Sets the defaults, then reads the settings file (the active profile's own file when its flag is
// set and it exists). True when a current or older record was read; otherwise the defaults stand.
bool ReadReportParameters(OBS_PERSONS_INVOLVED& record);
// Writes the common file and, when that worked, the active profile's own file; the result is that
// of the common file.
bool WriteReportParameters(const OBS_PERSONS_INVOLVED& record);
