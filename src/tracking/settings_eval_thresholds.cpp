// Reading, writing and checking the threshold-evaluation settings and slot information.
#include "tracking/settings_eval_thresholds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// One byte of each label is kept for the closing NUL, which leaves 99.
constexpr size_t kEvalLabelMaxBytes = kEvalSlotLabelSize - 1;

// In UTF-8 the bytes after a character's first have the top bits 10.
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The number of bytes of `text` (of `length` bytes) that fit in `limit` without splitting a
// character: a cut before a continuation byte moves back to that character's first byte.
size_t Utf8CutLength(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  // text[cut] is the first byte to be dropped; it exists because length is above limit here. With
  // limit 99 and a two-byte character at bytes 98 and 99, text[99] is a continuation byte, so the
  // cut moves to 98 and the whole character goes.
  size_t cut = limit;
  while (cut > 0 && IsUtf8Continuation(text[cut])) --cut;
  return cut;
}

using Settings = SETTINGS_EVAL_THRESHOLDS;

// The order decides which error is reported first. In each entry the integer flag tells which of
// the two member pointers is set; the other is null and must not be used. The step fields have
// minimums above 0, so a step of 0 is refused.
constexpr std::array<EvalThresholdsField, 14> kEvalFields = {{
    {"FWHM_Start", false, 0, 10, &Settings::fwhmStart, nullptr},
    {"FWHM_Stop", false, 0, 10, &Settings::fwhmStop, nullptr},
    {"FWHM_Step", false, 0.05, 10, &Settings::fwhmStep, nullptr},
    {"SNR_Start", false, 0, 10, &Settings::snrStart, nullptr},
    {"SNR_Stop", false, 0, 10, &Settings::snrStop, nullptr},
    {"SNR_Step", false, 0.05, 10, &Settings::snrStep, nullptr},
    {"Sensitivity_Start", true, 0, 100, nullptr, &Settings::sensitivityStart},
    {"Sensitivity_Stop", true, 0, 100, nullptr, &Settings::sensitivityStop},
    {"Sensitivity_Step", true, 1, 100, nullptr, &Settings::sensitivityStep},
    {"Granularity_Start", true, 0, 100, nullptr, &Settings::granularityStart},
    {"Granularity_Stop", true, 0, 100, nullptr, &Settings::granularityStop},
    {"Granularity_Step", true, 1, 100, nullptr, &Settings::granularityStep},
    {"Injected Speed", false, 0, 9999, &Settings::injectedSpeed, nullptr},
    {"Injected PA", false, 0, 360, &Settings::injectedPA, nullptr},
}};

}  // namespace

void EVAL_SLOT_INFO::TerminateTexts() {
  for (auto& label : labels) {
    // The search is bounded because a label may fill all 100 bytes without a NUL. Its length is
    // then 100, above the limit, and it is cut.
    const size_t length = strnlen(label, kEvalSlotLabelSize);
    const size_t cut = Utf8CutLength(label, length, kEvalLabelMaxBytes);
    // Clears everything behind the cut, including leftovers after an earlier NUL. As the cut is at
    // most 99, at least one zero byte remains.
    std::memset(label + cut, 0, kEvalSlotLabelSize - cut);
  }
}

std::string EvalThresholdsSlotFileName(int slot) {
  char name[64];
  std::snprintf(name, sizeof name, "eval_thresholds_slot%i.dat", slot + 1);
  return name;
}

void SetEvalThresholdsDefaults(SETTINGS_EVAL_THRESHOLDS& settings, double speed, double pa) {
  // Clears the reserved bytes too, as the record is handed to the file functions as a whole.
  std::memset(&settings, 0, sizeof settings);
  settings.injectedSpeed = speed;
  settings.injectedPA = pa;
  settings.fwhmStart = 3.0;
  settings.fwhmStop = 3.0;
  settings.fwhmStep = 0.5;
  settings.snrStart = 0.8;
  settings.snrStop = 1.5;
  settings.snrStep = 0.5;
  settings.sensitivityStart = 0;
  settings.sensitivityStop = 20;
  settings.sensitivityStep = 5;
  settings.granularityStart = 20;
  settings.granularityStop = 67;
  settings.granularityStep = 20;
  settings.fwhmPixels = 1;
  settings.magMeasured = 0;
}

void SetEvalSlotLabel(char (&label)[kEvalSlotLabelSize], const std::string& text) {
  const size_t cut = Utf8CutLength(text.data(), text.size(), kEvalLabelMaxBytes);
  // Zeroing first supplies the closing NUL: the copy below writes at most 99 of the 100 bytes.
  std::memset(label, 0, kEvalSlotLabelSize);
  std::memcpy(label, text.data(), cut);
}

bool LoadEvalSlotInfo(EVAL_SLOT_INFO& info) {
  std::memset(&info, 0, sizeof info);
  // The defaults go in before the file is read, so they are what remains when it cannot be.
  for (auto& label : info.labels) SetEvalSlotLabel(label, "unlabeled");
  info.selectedSlot = 0;
  return ReadSettingsFile(BuildSettingsFilePath(kEvalSlotInfoFileName, false), kEvalThresholdsVersion, info);
}

bool SaveEvalSlotInfo(const EVAL_SLOT_INFO& info) {
  return WriteSettingsFile(BuildSettingsFilePath(kEvalSlotInfoFileName, false), kEvalThresholdsVersion, info);
}

// Sets no defaults, unlike LoadEvalSlotInfo: on false the caller is left with what it put in the
// record, for instance by SetEvalThresholdsDefaults.
bool LoadEvalThresholdsSlot(int slot, SETTINGS_EVAL_THRESHOLDS& settings) {
  if (slot < 0 || slot >= kEvalSlotCount) return false;
  return ReadSettingsFile(BuildSettingsFilePath(EvalThresholdsSlotFileName(slot), false), kEvalThresholdsVersion,
                          settings);
}

bool SaveEvalThresholdsSlot(int slot, const SETTINGS_EVAL_THRESHOLDS& settings) {
  // Checked before a name is built, so that no file outside the five slots is written.
  if (slot < 0 || slot >= kEvalSlotCount) return false;
  return WriteSettingsFile(BuildSettingsFilePath(EvalThresholdsSlotFileName(slot), false), kEvalThresholdsVersion,
                           settings);
}

std::span<const EvalThresholdsField> EvalThresholdsFields() { return kEvalFields; }

std::optional<std::string> EvalThresholdsFieldError(const EvalThresholdsField& field, double value) {
  // Written as a negation so that a NaN, for which every comparison is false, counts as too low
  // and gets the "at least" message.
  const bool low = !(value >= field.minimum);
  if (!low && value <= field.maximum) return std::nullopt;
  const double bound = low ? field.minimum : field.maximum;
  char text[160];
  if (field.integer) {
    const char* format = low ? "Error: Field '%s' must be at least %i" : "Error: Field '%s' must not exceed %i";
    // %i needs an int, while the bounds are doubles; the integer fields in the table have
    // whole-number bounds. A Sensitivity_Step of 0 gives "Error: Field 'Sensitivity_Step' must be
    // at least 1".
    std::snprintf(text, sizeof text, format, field.name, static_cast<int>(bound));
  } else {
    const char* format = low ? "Error: Field '%s' must be at least %f" : "Error: Field '%s' must not exceed %f";
    std::snprintf(text, sizeof text, format, field.name, bound);
  }
  return std::string(text);
}

// Checks each field on its own and stops at the first error. A start is not compared with its
// stop, so a start above the stop passes.
std::optional<std::string> CheckEvalThresholdsRanges(const SETTINGS_EVAL_THRESHOLDS& settings) {
  for (const EvalThresholdsField& field : kEvalFields) {
    // The flag must select the pointer, as the other one is null. An int32_t converts to double
    // exactly, so one check serves both kinds.
    const double value = field.integer ? settings.*field.whole : settings.*field.real;
    if (auto error = EvalThresholdsFieldError(field, value)) return error;
  }
  return std::nullopt;
}
