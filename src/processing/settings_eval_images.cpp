// The image-evaluation settings record and its file.
#include "processing/settings_eval_images.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

constexpr double kMinTargetSnr = 1e-5;
constexpr double kDefaultTargetSnr = 10.0;

// Never kept per observatory profile: always the common file.
std::string EvalImagesSettingsPath() { return BuildSettingsFilePath(kEvalImagesSettingsFile, false); }

}  // namespace

void SetEvalImagesDefaults(SETTINGS_EVAL_IMAGES* s) {
  // Clears the reserved bytes as well, since the record is written to the file whole.
  std::memset(s, 0, sizeof(*s));
  s->T1_PS = 1.2;
  s->T2_PS = 1.8;
  // Matching stars grade the other way round from the residual and the shift: more is better, so
  // T1 lies above T2. With 60 and 25, 70 % is good, 40 % passes and 20 % fails.
  s->T1_SM = 60;
  s->T2_SM = 25;
  s->T1_IS = 0.5;
  s->T2_IS = 1.1;
  s->Update_FITS_Header = 1;
  s->Allow_Abort = 1;
  s->Abort_PS = 1;
  s->Abort_SM = 1;
  s->Abort_IS = 1;
  s->reserved1 = 3;
  s->Target_SNR = kDefaultTargetSnr;
}

bool LoadEvalImagesSettings(SETTINGS_EVAL_IMAGES* s) {
  SetEvalImagesDefaults(s);
  if (!ReadSettingsFile(EvalImagesSettingsPath(), kEvalImagesSettingsVersion, *s)) return false;
  // The negated comparison also catches NaN, which a plain "less than" would let through. A stored
  // 0 becomes 10, while 1e-5 itself stays.
  if (!(s->Target_SNR >= kMinTargetSnr)) s->Target_SNR = kDefaultTargetSnr;
  return true;
}

bool SaveEvalImagesSettings(const SETTINGS_EVAL_IMAGES& s) {
  return WriteSettingsFile(EvalImagesSettingsPath(), kEvalImagesSettingsVersion, s);
}

void EvalImagesOptionsFromSettings(const SETTINGS_EVAL_IMAGES& s, EvalImagesRunOptions* o) {
  o->T1_PS = s.T1_PS;
  o->T2_PS = s.T2_PS;
  o->T1_SM = s.T1_SM;
  o->T2_SM = s.T2_SM;
  o->T1_IS = s.T1_IS;
  o->T2_IS = s.T2_IS;
  o->Update_FITS_Header = s.Update_FITS_Header;
  o->Allow_Abort = s.Allow_Abort;
  o->Abort_PS = s.Abort_PS;
  o->Abort_SM = s.Abort_SM;
  o->Abort_IS = s.Abort_IS;
  o->Target_SNR = s.Target_SNR;
  // Reset explicitly, so that an options object used before does not carry its old folder into
  // this run.
  o->Override_Output_Dir = false;
  o->Path_Output_Dir.clear();
}

// The reserved bytes are left alone, so the record must be initialised or loaded before this call
// if it is to be saved.
void ApplyEvalImagesOptions(const EvalImagesRunOptions& o, SETTINGS_EVAL_IMAGES* s) {
  s->T1_PS = o.T1_PS;
  s->T2_PS = o.T2_PS;
  s->T1_SM = o.T1_SM;
  s->T2_SM = o.T2_SM;
  s->T1_IS = o.T1_IS;
  s->T2_IS = o.T2_IS;
  s->Update_FITS_Header = o.Update_FITS_Header;
  s->Allow_Abort = o.Allow_Abort;
  s->Abort_PS = o.Abort_PS;
  s->Abort_SM = o.Abort_SM;
  s->Abort_IS = o.Abort_IS;
  s->Target_SNR = o.Target_SNR;
}
