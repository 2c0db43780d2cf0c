// Filling the option records of the images table's processing steps.
#include "plugin/plugin_images_options.h"

#include <string>

#include "astrometry/settings_platesolve.h"
#include "automation/override_getters.h"
#include "core/settings_file.h"
#include "plugin/plugin_option_readers.h"
#include "processing/merge_images_dlg.h"
#include "processing/resize_images_dlg.h"
#include "processing/settings_alignment.h"
#include "processing/settings_calibrate.h"
#include "processing/settings_debayer.h"
#include "processing/settings_drizzle.h"
#include "processing/settings_resize.h"

namespace {

// The override getters of the active unattended run, as the resize and plate-solve settings read them.
class PluginOverrides : public ResizeOverrideSource, public PlateSolveOverrideSource {
 public:
  // The leading :: reaches the free function of the same name; without it this call would find the
  // method itself and recurse without end. The two methods below rely on the same qualifier.
  bool GetOverrideDouble(const std::string& key, double& out) const override { return ::GetOverrideDouble(key, out); }
  bool GetOverrideInt(const std::string& key, int& out, int offset) const override {
    return ::GetOverrideInt(key, out, offset);
  }
  bool GetOverrideBool(const std::string& key, bool& out) const override { return ::GetOverrideBool(key, out); }
};

// A flag kept in a byte of a settings record, read as a boolean option.
void ReadOptFlagByte(lua_State* L, int tableIndex, const char* key, uint8_t& target) {
  // The byte's current state seeds the local, so when the reader leaves it alone the option keeps
  // its default. The write back also normalises the byte: a stored 2 comes back as 1.
  bool value = target != 0;
  ReadOptBool(L, tableIndex, key, value);
  target = value ? 1 : 0;
}

// The value goes through a local int because the reader fills an int by reference. When the reader
// raises its Lua error, the assignment is never reached and the target keeps its default.
void ReadOptInt32(lua_State* L, int tableIndex, const char* key, int32_t& target, int offset = 0) {
  int value = target;
  ReadOptInt(L, tableIndex, key, value, offset);
  target = value;
}

// The shared pair of every step that writes images.
void ReadOutputDirKeys(lua_State* L, int tableIndex, bool& overrideDir, std::string& dir) {
  // Two overloads exist because some records hold the flag as a bool and others as a byte. The
  // field's own type picks the overload, since a non-const reference binds only to its exact type.
  ReadOptBool(L, tableIndex, "Override_Output_Dir", overrideDir);
  ReadOptString(L, tableIndex, "Path_Output_Dir", dir);
}

void ReadOutputDirKeys(lua_State* L, int tableIndex, uint8_t& overrideDir, std::string& dir) {
  ReadOptFlagByte(L, tableIndex, "Override_Output_Dir", overrideDir);
  ReadOptString(L, tableIndex, "Path_Output_Dir", dir);
}

}  // namespace

CalibrateOptions PluginCalibrateDefaults() {
  SETTINGS_CALIBRATE settings;
  // Init runs before Read so that the stored values land on top of the initial ones; the struct is
  // declared without a value of its own.
  InitCalibrateSettings(&settings);
  ReadCalibrateSettings(&settings);
  return CalibrateOptionsFromSettings(settings);
}

DebayerOptions PluginDebayerDefaults() {
  SETTINGS_DEBAYER settings;
  InitDebayerSettings(&settings);
  ReadDebayerSettings(&settings);
  // Three fields come from the settings. The output folder pair is not among them, so it keeps the
  // state a new record has until ReadPluginDebayerOptions reads it.
  DebayerOptions o;
  o.pattern = settings.pattern;
  o.output = settings.output;
  o.mode = settings.mode;
  return o;
}

ResizeOptions PluginResizeDefaults() {
  SETTINGS_RESIZE settings{};
  const PluginOverrides overrides;
  // The overrides go in by pointer and live only until this function returns. They take part in
  // loading the settings, so the script's keys, read later, have the last word over them.
  CResizeImagesDlg::LoadSettings(&overrides, &settings);
  return ResizeOptionsFromSettings(settings);
}

PLATESOLVE_OPTIONS PluginPlateSolveDefaults() {
  SETTINGS_PLATESOLVE settings;
  const PluginOverrides overrides;
  LoadPlateSolveSettings(&settings, &overrides);
  // The braces give the record defined values before the fill, so a field that
  // FillOptionsFromSettings does not touch is not left to chance.
  PLATESOLVE_OPTIONS o{};
  FillOptionsFromSettings(settings, &o);
  return o;
}

ALIGN_OPTIONS PluginAlignDefaults() {
  SETTINGS_ALIGNMENT settings;
  ReadAlignSettings(&settings);
  ALIGN_OPTIONS o;
  o.interpolation = settings.interpolation;
  o.matchMode = settings.matchMode;
  o.downsample = settings.downsample;
  // The settings keep a number here and the options a bool; a value other than 0 counts as on.
  o.distortion = settings.distortion != 0;
  return o;
}

DrizzleOptions PluginDrizzleDefaults() {
  SETTINGS_DRIZZLE settings;
  ReadDrizzleSettings(&settings);
  DrizzleOptions o;
  o.reference = settings.reference;
  o.method = settings.method;
  o.output = settings.output;
  o.scale = settings.scale;
  return o;
}

EvalImagesRunOptions PluginEvaluateDefaults() {
  SETTINGS_EVAL_IMAGES settings;
  // No override source is passed here, unlike in the resize and plate-solve defaults.
  LoadEvalImagesSettings(&settings);
  EvalImagesRunOptions o;
  EvalImagesOptionsFromSettings(settings, &o);
  return o;
}

TEST_TARGET_OPTIONS PluginInjectTargetsDefaults() {
  TEST_TARGET_SETTINGS settings;
  // The reset comes before the load, which then works on a record that is already filled.
  ResetTestTargetSettings(settings);
  LoadTestTargetSettings(settings);
  TEST_TARGET_OPTIONS o;
  TestTargetOptionsFromSettings(settings, o);
  return o;
}

MERGE_PLUGIN_OPTIONS PluginMergeDefaults() {
  SETTINGS_MERGE_IMAGES settings;
  CMergeImagesDlg::ReadSettings(&settings);
  MERGE_PLUGIN_OPTIONS o;
  o.maxDeltaTime = settings.maxDeltaTime;
  return o;
}

SHUFFLE_RUN_OPTIONS PluginShuffleDefaults() { return SHUFFLE_RUN_OPTIONS{}; }

void ReadPluginCalibrateOptions(lua_State* L, int t, CalibrateOptions& o) {
  // The keys are taken one after the other straight into the record. An error at "Mode_Dark", for
  // instance, leaves the three paths and the bias mode changed and the later fields at their
  // defaults, so the record is complete only once this function returns.
  ReadOptString(L, t, "Path_Bias", o.biasPath);
  ReadOptString(L, t, "Path_Dark", o.darkPath);
  ReadOptString(L, t, "Path_Flat", o.flatPath);
  ReadOptInt32(L, t, "Mode_Bias", o.biasMode);
  ReadOptInt32(L, t, "Mode_Dark", o.darkMode);
  ReadOptInt32(L, t, "Mode_Flat", o.flatMode);
  ReadOptBool(L, t, "Calibrate_Dark", o.calibrateDark);
  // "Scale_Dark" sets optimizeDark and has nothing to do with the scale field, which belongs to
  // "Scale_Factor_ADU".
  ReadOptBool(L, t, "Scale_Dark", o.optimizeDark);
  ReadOptBool(L, t, "Calibrate_Flat", o.calibrateFlat);
  ReadOptBool(L, t, "Apply_Pseudo_Flat", o.applyPseudoFlat);
  ReadOptBool(L, t, "Apply_Normalization", o.normalize);
  ReadOptBool(L, t, "Apply_Fix_Pixels", o.fixPixels);
  ReadOptBool(L, t, "Apply_Fix_Lines", o.fixLines);
  ReadOptBool(L, t, "Invert_Pixels", o.invertPixels);
  // The switch and its amount are separate keys, and neither sets the other: a script that gives
  // only "Scale_Factor_ADU" leaves applyScale at its stored setting. The pedestal pair below works
  // the same way, with applyOffset and offset.
  ReadOptBool(L, t, "Apply_Scale_ADU", o.applyScale);
  ReadOptDouble(L, t, "Scale_Factor_ADU", o.scale);
  ReadOptBool(L, t, "Apply_Pedestal_ADU", o.applyOffset);
  ReadOptDouble(L, t, "Pedestal_Amount_ADU", o.offset);
  ReadOutputDirKeys(L, t, o.overrideOutputDir, o.outputDir);
}

void ReadPluginDebayerOptions(lua_State* L, int t, DebayerOptions& o) {
  ReadOptInt32(L, t, "Pattern", o.pattern);
  ReadOptInt32(L, t, "Output", o.output);
  ReadOptInt32(L, t, "Mode", o.mode);
  ReadOutputDirKeys(L, t, o.overrideOutputDir, o.outputDir);
}

void ReadPluginResizeOptions(lua_State* L, int t, ResizeOptions& o) {
  // Sizes and crops use the default offset of 0, so the script's number is stored as given, in
  // contrast to the binning and division keys.
  ReadOptInt32(L, t, "Desired_Width", o.desiredWidth);
  ReadOptInt32(L, t, "Desired_Height", o.desiredHeight);
  ReadOptInt32(L, t, "Crop_Top", o.cropTop);
  ReadOptInt32(L, t, "Crop_Right", o.cropRight);
  ReadOptInt32(L, t, "Crop_Bottom", o.cropBottom);
  ReadOptInt32(L, t, "Crop_Left", o.cropLeft);
  // The script gives factors; the record keeps 0-based indices.
  ReadOptInt32(L, t, "Bin_Amount", o.binning, -1);
  // The divisions are shifted like the binning: 1 from the script is stored as index 0, and 3 as
  // index 2.
  ReadOptInt32(L, t, "Horz_Divisions", o.horzDivisions, -1);
  ReadOptInt32(L, t, "Vert_Divisions", o.vertDivisions, -1);
  ReadOptBool(L, t, "Unit_Percent", o.unitPercent);
  ReadOutputDirKeys(L, t, o.overrideOutputDir, o.outputDir);
}

void ReadPluginPlateSolveOptions(lua_State* L, int t, PLATESOLVE_OPTIONS& o) {
  // The bounds are independent keys. A script that gives only "Scale_Upper" keeps the default
  // lower bound, so the pair can mix a script value with a stored one.
  ReadOptDouble(L, t, "Scale_Lower", o.Scale_Lower);
  ReadOptDouble(L, t, "Scale_Upper", o.Scale_Upper);
  ReadOptInt32(L, t, "Mode_Extraction", o.Mode_Extraction);
  ReadOptInt32(L, t, "Downsample", o.Downsample);
  ReadOptInt32(L, t, "Reference_Image", o.Reference_Image);
  ReadOptFlagByte(L, t, "Only_Reference", o.Only_Reference);
  ReadOptFlagByte(L, t, "Narrow_Search", o.Narrow_Search);
  ReadOptDouble(L, t, "Search_Radius", o.Search_Radius);
}

void ReadPluginAlignOptions(lua_State* L, int t, ALIGN_OPTIONS& o) {
  ReadOptInt32(L, t, "Interpolation", o.interpolation);
  // The script's "Mode" is the matchMode field here, while the debayer step uses the same key for
  // its own mode. Each step has its own options table, so the names do not clash.
  ReadOptInt32(L, t, "Mode", o.matchMode);
  ReadOptInt32(L, t, "Downsample", o.downsample);
  ReadOptBool(L, t, "Dist_Corr", o.distortion);
  ReadOutputDirKeys(L, t, o.overrideOutputDir, o.outputDir);
}

void ReadPluginDrizzleOptions(lua_State* L, int t, DrizzleOptions& o) {
  ReadOptInt32(L, t, "Ref_Img", o.reference);
  ReadOptInt32(L, t, "Method", o.method);
  ReadOptInt32(L, t, "Output", o.output);
  // The scale is a whole number in this step, whereas the calibration's scale is read as a double.
  ReadOptInt32(L, t, "Scale", o.scale);
  ReadOutputDirKeys(L, t, o.overrideOutputDir, o.outputDir);
}

void ReadPluginEvaluateOptions(lua_State* L, int t, EvalImagesRunOptions& o) {
  ReadOptDouble(L, t, "T1_PS", o.T1_PS);
  ReadOptDouble(L, t, "T2_PS", o.T2_PS);
  ReadOptDouble(L, t, "T1_SM", o.T1_SM);
  ReadOptDouble(L, t, "T2_SM", o.T2_SM);
  ReadOptDouble(L, t, "T1_IS", o.T1_IS);
  ReadOptDouble(L, t, "T2_IS", o.T2_IS);
  ReadOptFlagByte(L, t, "Update_FITS_Header", o.Update_FITS_Header);
  // "Allow_Abort" and the three abort flags below are read independently; switching one on does
  // not change the others.
  ReadOptFlagByte(L, t, "Allow_Abort", o.Allow_Abort);
  ReadOptFlagByte(L, t, "Abort_PS", o.Abort_PS);
  ReadOptFlagByte(L, t, "Abort_SM", o.Abort_SM);
  ReadOptFlagByte(L, t, "Abort_IS", o.Abort_IS);
  ReadOptDouble(L, t, "Target_SNR", o.Target_SNR);
  ReadOutputDirKeys(L, t, o.Override_Output_Dir, o.Path_Output_Dir);
}

void ReadPluginInjectTargetsOptions(lua_State* L, int t, TEST_TARGET_OPTIONS& o) {
  // This must stay a reference: the reads below write through it into the record, and with a copy
  // they would be lost on return.
  TEST_TARGET_SETTINGS& f = o.fields;
  ReadOptInt32(L, t, "Motion_Type", f.Motion_Type);
  ReadOptDouble(L, t, "Speed", f.Speed);
  ReadOptDouble(L, t, "PA", f.PA);
  ReadOptInt32(L, t, "Pixels_X", f.Pixels_X);
  ReadOptInt32(L, t, "Pixels_Y", f.Pixels_Y);
  ReadOptDouble(L, t, "Target_SNR", f.Target_SNR);
  ReadOptDouble(L, t, "Target_FWHM", f.Target_FWHM);
  ReadOptFlagByte(L, t, "Unit_Pixels_FWHM", f.Unit_Pixels_FWHM);
  ReadOptInt32(L, t, "Num_Tgts_X", f.Num_Tgts_X);
  ReadOptInt32(L, t, "Num_Tgts_Y", f.Num_Tgts_Y);
  ReadOptInt32(L, t, "Spacing_X", f.Spacing_X);
  ReadOptInt32(L, t, "Spacing_Y", f.Spacing_Y);
  ReadOptDouble(L, t, "Pct_Offset_X", f.Pct_Offset_X);
  ReadOptDouble(L, t, "Pct_Offset_Y", f.Pct_Offset_Y);
  ReadOptFlagByte(L, t, "Simulate_Streak", f.Simulate_Streak);
  // The folder pair sits in the run options themselves, outside the nested fields that the other
  // keys fill.
  ReadOutputDirKeys(L, t, o.Override_Output_Dir, o.Path_Output_Dir);
}

void ReadPluginShuffleOptions(lua_State* L, int t, SHUFFLE_RUN_OPTIONS& o) {
  ReadOutputDirKeys(L, t, o.Override_Output_Dir, o.Path_Output_Dir);
}

void ReadPluginMergeOptions(lua_State* L, int t, MERGE_PLUGIN_OPTIONS& o) {
  // The number is stored without conversion, so the field holds the unit named in the key.
  ReadOptDouble(L, t, "MaxDeltaTimeInSec", o.maxDeltaTime);
  ReadOutputDirKeys(L, t, o.useOutputDir, o.outputDir);
}

void ReadPluginLarsonSekaninaOptions(lua_State* L, int tableIndex, LarsonSekaninaOptions& o) {
  ReadOptString(L, tableIndex, "PluginName", o.pluginName);
  // The integers of this record are read with ReadOptInt directly, with no detour through a 32-bit
  // local and no offset.
  ReadOptInt(L, tableIndex, "PluginID", o.pluginId);
  ReadOptString(L, tableIndex, "val_ls_mode", o.mode);
  ReadOptDouble(L, tableIndex, "val_radial_shift", o.radialShift);
  ReadOptDouble(L, tableIndex, "val_rotational_shift", o.rotationalShift);
  ReadOptBool(L, tableIndex, "val_auto_center", o.autoCentre);
  // The centre position is read whatever "val_auto_center" says, so both can be set in one record.
  ReadOptInt(L, tableIndex, "val_pos_center_x", o.centreX);
  ReadOptInt(L, tableIndex, "val_pos_center_y", o.centreY);
}
