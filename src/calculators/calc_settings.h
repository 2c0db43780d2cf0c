// Settings files of the calculator windows, kept in the application-data folder under fixed names
// (never a per-observatory copy): a version word and a record, or bare little-endian doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/settings_file.h"

// The path of a calculator settings file in the application-data folder.
std::string CalcSettingsPath(const char* name);

// Reads the version word of `name` and, when it equals `version`, its record bytes over `record`
// (which holds the defaults): a short file replaces only the bytes it holds. Whether the version
// word matched; a missing file or another version leaves `record` as it was.
template <class Record>
bool LoadCalcRecord(const char* name, uint32_t version, Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  uint32_t word = 0;
  std::vector<uint8_t> body;
  if (!ReadSettingsBlob(CalcSettingsPath(name), sizeof(Record), word, body) || word != version) return false;
  std::memcpy(static_cast<void*>(&record), body.data(), body.size());
  if constexpr (requires(Record& r) { r.TerminateTexts(); }) record.TerminateTexts();
  return true;
}

// Writes the version word and the record through a temporary file; a file that cannot be written
// is skipped silently.
template <class Record>
void SaveCalcRecord(const char* name, uint32_t version, const Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  WriteSettingsBlob(CalcSettingsPath(name), version, &record, sizeof(Record));
}

// Reads up to `count` doubles stored without a version word; a short file fills the leading values
// only. The number of values read (0 for a missing file).
size_t LoadCalcDoubleArray(const char* name, double* values, size_t count);
// Writes `count` doubles through a temporary file; skipped silently when it cannot be written.
void SaveCalcDoubleArray(const char* name, const double* values, size_t count);

// A record made only of doubles, stored bare: a short file fills its leading doubles only.
template <class Values>
size_t LoadCalcDoubles(const char* name, Values& values) {
  static_assert(std::is_trivially_copyable_v<Values> && sizeof(Values) % sizeof(double) == 0);
  std::vector<double> buffer(sizeof(Values) / sizeof(double));
  const size_t read = LoadCalcDoubleArray(name, buffer.data(), buffer.size());
  std::memcpy(static_cast<void*>(&values), buffer.data(), read * sizeof(double));
  return read;
}

template <class Values>
void SaveCalcDoubles(const char* name, const Values& values) {
  static_assert(std::is_trivially_copyable_v<Values> && sizeof(Values) % sizeof(double) == 0);
  std::vector<double> buffer(sizeof(Values) / sizeof(double));
  std::memcpy(buffer.data(), &values, sizeof(Values));
  SaveCalcDoubleArray(name, buffer.data(), buffer.size());
}
