// The image-evaluation settings: the report's three pairs of grading thresholds, the SNR at which
// the limiting magnitude is quoted, the header update of the first image and the pipeline's abort
// choices. Stored byte for byte (120 bytes) after the version word in "settings_eval_images.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

constexpr uint32_t kEvalImagesSettingsVersion = 0x20001;
constexpr const char* kEvalImagesSettingsFile = "settings_eval_images.dat";

struct SETTINGS_EVAL_IMAGES {
  double T1_PS;  // plate-solution residual shown as good below it, arcseconds
  double T2_PS;  // largest residual that passes
  double T1_SM;  // matching-star percentage shown as good above it
  double T2_SM;  // smallest percentage that passes
  double T1_IS;  // image shift shown as good below it, pixels
  double T2_IS;  // largest shift that passes
  uint8_t Update_FITS_Header;  // write T_FWHM, T_PLTRES and T_LIMMAG into the first image and save it
  uint8_t Allow_Abort;         // an unattended pipeline may stop on a failed check below
  uint8_t Abort_PS;
  uint8_t Abort_SM;
  uint8_t Abort_IS;
  uint8_t reserved0[3];
  int32_t reserved1;  // 3 in the defaults; unused
  uint8_t reserved2[4];
  double Target_SNR;  // SNR at which the limiting magnitude is quoted
  uint8_t reserved3[48];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_EVAL_IMAGES>);
static_assert(sizeof(SETTINGS_EVAL_IMAGES) == 120);
static_assert(offsetof(SETTINGS_EVAL_IMAGES, T2_IS) == 40);
static_assert(offsetof(SETTINGS_EVAL_IMAGES, Update_FITS_Header) == 48);
static_assert(offsetof(SETTINGS_EVAL_IMAGES, Abort_IS) == 52);
static_assert(offsetof(SETTINGS_EVAL_IMAGES, reserved1) == 56);
static_assert(offsetof(SETTINGS_EVAL_IMAGES, Target_SNR) == 64);

// 1.2/1.8 arcseconds, 60/25 %, 0.5/1.1 pixels, every flag on, target SNR 10; other bytes zero
// but the reserved word 3.
void SetEvalImagesDefaults(SETTINGS_EVAL_IMAGES* settings);
// The defaults, then the stored record when the file holds it under 0x20001, a stored target SNR
// below 1e-5 read as 10. True only when the record was read.
bool LoadEvalImagesSettings(SETTINGS_EVAL_IMAGES* settings);
// False when the file could not be written.
bool SaveEvalImagesSettings(const SETTINGS_EVAL_IMAGES& settings);

// What a plug-in hands to an evaluation run: the settings fields, then its own output folder.
struct EvalImagesRunOptions {
  double T1_PS = 0, T2_PS = 0, T1_SM = 0, T2_SM = 0, T1_IS = 0, T2_IS = 0;
  uint8_t Update_FITS_Header = 0, Allow_Abort = 0, Abort_PS = 0, Abort_SM = 0, Abort_IS = 0;
  double Target_SNR = 0;
  bool Override_Output_Dir = false;
  std::string Path_Output_Dir;
};

// The run options of a settings record, with no output folder of their own.
void EvalImagesOptionsFromSettings(const SETTINGS_EVAL_IMAGES& settings, EvalImagesRunOptions* options);
// The options' settings fields over the record; the fields they do not carry stay.
void ApplyEvalImagesOptions(const EvalImagesRunOptions& options, SETTINGS_EVAL_IMAGES* settings);
