// Defaults, reading (with the older layout) and writing of the report parameters.
#include "reports/obs_persons_involved.h"

#include <array>
#include <cstring>
#include <span>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/little_endian.h"
#include "core/settings_file.h"

namespace {

// Fills the report parameters with defaults, reads them from the settings file and writes them
// back. Reading sets the defaults first and then accepts either the current layout or the older
// one, which ConvertOldRecord maps field by field. Writing starts with the common file and goes on
// to the profile's file only if that worked.
constexpr size_t kOldTextSize = 100;

template <size_t N>
void SetOldText(char (&field)[N], std::span<const uint8_t> bytes, size_t offset) {
  // Clearing the whole field first removes the default text beyond the copied 100 bytes. The field
  // must hold at least that many, and an old text using all 100 loses its last character to the
  // NUL.
  std::memset(field, 0, N);
  std::memcpy(field, bytes.data() + offset, kOldTextSize);
  field[kOldTextSize - 1] = '\0';
}

// The 776-byte record: five 100-byte texts, then the switches and thresholds.
void ConvertOldRecord(std::span<const uint8_t> bytes, OBS_PERSONS_INVOLVED& record) {
  SetOldText(record.measurers, bytes, 0);
  SetOldText(record.observers, bytes, 100);
  SetOldText(record.submitter, bytes, 200);
  SetOldText(record.email_alcdef, bytes, 300);
  SetOldText(record.email_ac2, bytes, 400);
  // The gaps follow the old record's alignment: the flag at 500 is followed by a 4-byte integer at
  // 504, and the flag at 508 by an 8-byte double at 512.
  record.omit_flux = bytes[500];
  record.omit_flux_threshold = ReadLE<int32_t>(bytes.data() + 504);
  record.omit_median_mag = bytes[508];
  record.omit_median_mag_threshold = ReadLE<double>(bytes.data() + 512);
  record.override_observer = bytes[768];
}

constexpr std::array<SettingsLayout<OBS_PERSONS_INVOLVED>, 1> kOlderPersonsLayouts = {{
    {kPersonsInvolvedVersionOld, kPersonsInvolvedOldSize, &ConvertOldRecord},
}};

}  // namespace

// A text array added to the record has to be added here too, because the record is stored raw.
void OBS_PERSONS_INVOLVED::TerminateTexts() {
  TerminateText(measurers);
  TerminateText(observers);
  TerminateText(submitter);
  TerminateText(email_alcdef);
  TerminateText(email_ac2);
}

void InitReportParameters(OBS_PERSONS_INVOLVED& record) {
  // Zeroing also gives the padding and reserved bytes, which go to the file with the rest, a fixed
  // value, and it leaves email_ac2 empty.
  std::memset(&record, 0, sizeof record);
  CopyTextBounded(record.measurers, kPlaceholderPersonName, sizeof record.measurers);
  CopyTextBounded(record.observers, kPlaceholderPersonName, sizeof record.observers);
  CopyTextBounded(record.submitter, kPlaceholderPersonName, sizeof record.submitter);
  CopyTextBounded(record.email_alcdef, kPlaceholderEmail, sizeof record.email_alcdef);
  record.omit_flux = 1;
  record.omit_flux_threshold = 50;
  record.omit_median_mag = 1;
  record.omit_median_mag_threshold = 1.25;
}

bool ReadReportParameters(OBS_PERSONS_INVOLVED& record) {
  InitReportParameters(record);
  return ReadSettingsFile(GetSettingsFilePath(kPersonsInvolvedFileName), kPersonsInvolvedVersion,
                          record, std::span<const SettingsLayout<OBS_PERSONS_INVOLVED>>(kOlderPersonsLayouts));
}

bool WriteReportParameters(const OBS_PERSONS_INVOLVED& record) {
  if (!WriteSettingsFile(BuildSettingsFilePath(kPersonsInvolvedFileName, false),
                         kPersonsInvolvedVersion, record)) {
    return false;
  }
  WriteSettingsFile(BuildSettingsFilePath(kPersonsInvolvedFileName, true), kPersonsInvolvedVersion,
                    record);
  return true;
}
