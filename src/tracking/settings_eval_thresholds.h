// The threshold-evaluation settings: SETTINGS_EVAL_THRESHOLDS, one sweep's ranges of target width,
// brightness, sensitivity and granularity and the motion of its injected targets, kept in five
// slot files "eval_thresholds_slot1.dat" .. "eval_thresholds_slot5.dat", and EVAL_SLOT_INFO, the
// slots' labels and the selected slot, in "eval_slot_info.dat". All in the application-data
// folder (never per observatory profile), after the version word 0x1FFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

constexpr uint32_t kEvalThresholdsVersion = 0x1FFFF;
constexpr const char* kEvalSlotInfoFileName = "eval_slot_info.dat";
constexpr int kEvalSlotCount = 5;
constexpr int kEvalSlotLabelSize = 100;
constexpr double kDefaultInjectedPA = 50.0;

struct SETTINGS_EVAL_THRESHOLDS {
  double injectedSpeed;  // arcseconds per minute
  double injectedPA;     // degrees
  double fwhmStart;
  double fwhmStop;
  double fwhmStep;
  double snrStart;
  double snrStop;
  double snrStep;
  int32_t sensitivityStart;
  int32_t sensitivityStop;
  int32_t sensitivityStep;
  int32_t granularityStart;
  int32_t granularityStop;
  int32_t granularityStep;
  uint8_t fwhmPixels;   // 1: widths in pixels, 0: in arcseconds
  uint8_t magMeasured;  // 1: the targets' magnitudes are measured
  uint8_t reserved[62];
};
static_assert(sizeof(SETTINGS_EVAL_THRESHOLDS) == 152);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, injectedPA) == 8);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, fwhmStart) == 16);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, snrStart) == 40);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, snrStep) == 56);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, sensitivityStart) == 64);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, granularityStart) == 76);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, granularityStep) == 84);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, fwhmPixels) == 88);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, magMeasured) == 89);
static_assert(offsetof(SETTINGS_EVAL_THRESHOLDS, reserved) == 90);

struct EVAL_SLOT_INFO {
  char labels[kEvalSlotCount][kEvalSlotLabelSize];  // NUL-terminated UTF-8, at most 99 bytes
  int32_t selectedSlot;                             // 0..4

  // Ends every label within its 99 bytes, cut before a character that does not fit whole.
  void TerminateTexts();
};
static_assert(sizeof(EVAL_SLOT_INFO) == 504);
static_assert(offsetof(EVAL_SLOT_INFO, selectedSlot) == 500);

// The slot file of slot 0..4: "eval_thresholds_slot%i.dat" with the number slot + 1.
std::string EvalThresholdsSlotFileName(int slot);

// Zeroes the record and sets the defaults with the given injected speed and position angle.
void SetEvalThresholdsDefaults(SETTINGS_EVAL_THRESHOLDS& settings, double speed, double pa);
// Five "unlabeled" labels and slot 0, then the file; true when read.
bool LoadEvalSlotInfo(EVAL_SLOT_INFO& info);
bool SaveEvalSlotInfo(const EVAL_SLOT_INFO& info);
// The slot's file into the record, which is left as it was when the file is missing, foreign or
// the slot is not 0..4; true when read.
bool LoadEvalThresholdsSlot(int slot, SETTINGS_EVAL_THRESHOLDS& settings);
bool SaveEvalThresholdsSlot(int slot, const SETTINGS_EVAL_THRESHOLDS& settings);

// Copies the text as a slot label: at most 99 bytes, cut before a character that does not fit
// whole, NUL-terminated and zero-filled.
void SetEvalSlotLabel(char (&label)[kEvalSlotLabelSize], const std::string& text);

// One field of the settings as the window reads it and the ranges check it, in reading order.
struct EvalThresholdsField {
  const char* name;  // the name in messages
  bool integer;
  double minimum;
  double maximum;
  double SETTINGS_EVAL_THRESHOLDS::*real;
  int32_t SETTINGS_EVAL_THRESHOLDS::*whole;
};
std::span<const EvalThresholdsField> EvalThresholdsFields();

// The range message of one field's value ("Error: Field '%s' must be at least %f" and the like),
// or nothing when it is within range. A NaN is out of range.
std::optional<std::string> EvalThresholdsFieldError(const EvalThresholdsField& field, double value);
// The message of the first field of the record outside its range, in reading order.
std::optional<std::string> CheckEvalThresholdsRanges(const SETTINGS_EVAL_THRESHOLDS& settings);
