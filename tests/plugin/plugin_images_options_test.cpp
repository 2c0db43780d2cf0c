// The option records of the images table's processing steps, against a recording host: the
// stored settings (or the built-in values without them) as defaults, every key in its field, the
// override keys of an unattended run, and the refusals of keys of the wrong kind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "astrometry/settings_platesolve.h"
#include "automation/auto_run_dlg.h"
#include "automation/override_getters.h"
#include "plugin/plugin_images_options.h"
#include "core/command_line_args.h"
#include "plugin/images_table_fixture.h"
#include "processing/merge_images_dlg.h"
#include "processing/resize_images_dlg.h"
#include "processing/settings_debayer.h"
#include "processing/settings_drizzle.h"
#include "support/file_bytes.h"

namespace plugintest {
namespace {

// RunAllSteps waits for n to reach 10, so a step added here or removed needs that number changed
// with it, or the wait cannot end as intended.
const char* const kSteps[] = {"calibrate", "debayer", "resize",         "plate_solve", "align",
                              "drizzle",   "evaluate", "inject_targets", "shuffle",     "merge"};

// Calls every step with the same second argument and waits for all ten callbacks.
std::string AllStepsScript(const std::string& options) {
  // The counter is a Lua global because WaitUntil evaluates its condition as a separate piece of
  // script and could not see a local.
  std::string script = "n = 0\n";
  // The options text is pasted in as Lua source, so "nil" becomes the literal nil and a table has
  // to come as its constructor, braces included.
  for (const char* step : kSteps) script += std::string("host.images.") + step + "(function() n = n + 1 end, " + options + ")\n";
  return script;
}

class ImagesOptionsTest : public ImagesTableTest {
 protected:
  // The ASSERT macros return from the function they stand in, so a failure here ends this helper
  // but not the test that called it; the test's own expectations then still run against whatever
  // the host recorded.
  void RunAllSteps(const std::string& options) {
    ASSERT_TRUE(Run(AllStepsScript(options)));
    ASSERT_TRUE(WaitUntil("n == 10"));
  }
};

TEST_F(ImagesOptionsTest, WithoutSettingsFilesEveryStepStartsFromTheBuiltInValues) {
  // With nil in place of the table no key comes from the script, so what reaches the host is the
  // starting record of each step.
  RunAllSteps("nil");
  const RecordingImagesHost& h = host_;
  EXPECT_TRUE(h.calibrate.biasPath.empty() && h.calibrate.darkPath.empty() && h.calibrate.flatPath.empty());
  EXPECT_EQ(h.calibrate.biasMode, 0);
  EXPECT_FALSE(h.calibrate.applyOffset);
  // EXPECT_EQ on floating-point values has no tolerance. This works here because the defaults are
  // plain constants that reach the host without any arithmetic on the way.
  EXPECT_EQ(h.calibrate.scale, 1.0);
  EXPECT_EQ(h.calibrate.offset, 0.0);
  EXPECT_FALSE(h.calibrate.overrideOutputDir);
  EXPECT_EQ(h.debayer.pattern, 0);
  EXPECT_EQ(h.debayer.output, 1);
  EXPECT_EQ(h.debayer.mode, 2);
  EXPECT_EQ(h.resize.desiredWidth, 0);
  // These fields hold indices, not factors: index 0 stands for the factor 1, as the case table of
  // ResizeFactorsBecomeIndices shows.
  EXPECT_EQ(h.resize.binning, 0);
  EXPECT_EQ(h.resize.horzDivisions, 0);
  EXPECT_EQ(h.plateSolve.Scale_Lower, 0.2);
  EXPECT_EQ(h.plateSolve.Scale_Upper, 10.0);
  EXPECT_EQ(h.plateSolve.Reference_Image, 1);
  EXPECT_EQ(h.plateSolve.Only_Reference, 1);
  EXPECT_EQ(h.plateSolve.Narrow_Search, 1);
  EXPECT_EQ(h.plateSolve.Search_Radius, 15.0);
  EXPECT_EQ(h.align.interpolation, 102);
  EXPECT_EQ(h.align.matchMode, 101);
  EXPECT_EQ(h.align.downsample, 0);
  EXPECT_FALSE(h.align.distortion);
  EXPECT_EQ(h.drizzle.scale, 1);
  EXPECT_EQ(h.drizzle.reference, 0);
  EXPECT_EQ(h.evaluate.T1_PS, 1.2);
  EXPECT_EQ(h.evaluate.T2_PS, 1.8);
  EXPECT_EQ(h.evaluate.T1_SM, 60);
  EXPECT_EQ(h.evaluate.T2_SM, 25);
  EXPECT_EQ(h.evaluate.T1_IS, 0.5);
  EXPECT_EQ(h.evaluate.T2_IS, 1.1);
  EXPECT_EQ(h.evaluate.Update_FITS_Header, 1);
  EXPECT_EQ(h.evaluate.Abort_IS, 1);
  EXPECT_EQ(h.evaluate.Target_SNR, 10);
  // The target settings sit in a nested record named fields; the output folder override stands
  // beside it in the outer record, which is why later tests read the two from different levels.
  const TEST_TARGET_SETTINGS& t = h.injectTargets.fields;
  EXPECT_EQ(t.Spacing_X, 20);
  EXPECT_EQ(t.Num_Tgts_Y, 10);
  EXPECT_EQ(t.Target_SNR, 3.0);
  EXPECT_EQ(t.Target_FWHM, 3.0);
  EXPECT_EQ(t.Pixels_X, 100);
  EXPECT_EQ(t.Speed, 0.5);
  EXPECT_EQ(t.PA, 220);
  EXPECT_EQ(t.Motion_Type, 0);
  EXPECT_EQ(h.merge.maxDeltaTime, 2.0);
  EXPECT_EQ(h.shuffle.Override_Output_Dir, 0);
  EXPECT_TRUE(h.shuffle.Path_Output_Dir.empty());
}

TEST_F(ImagesOptionsTest, EveryStepStartsFromItsStoredSettingsAndSavesNothing) {
  SETTINGS_CALIBRATE calibrate;
  // The built-in values are filled in first and a few fields changed afterwards, so the saved file
  // is complete. The changed values differ from the defaults checked in the test above, for
  // example an offset of 250 against 0, so a step that ignored its file would be noticed.
  InitCalibrateSettings(&calibrate);
  calibrate.biasMode = 1;
  // The stored record keeps the path in a character array, hence the copy; the options record the
  // host receives offers it as a string object.
  std::strcpy(calibrate.biasPath, "/frames/bias.fit");
  calibrate.applyOffset = 1;
  calibrate.offset = 250;
  calibrate.invertPixels = 1;
  ASSERT_TRUE(SaveCalibrateSettings(calibrate));
  SETTINGS_DEBAYER debayer;
  InitDebayerSettings(&debayer);
  debayer.pattern = 4;
  // The built-in mode is 2, so a stored 0 shows that zero counts as a real setting and is not
  // taken for a missing one.
  debayer.mode = 0;
  ASSERT_TRUE(SaveDebayerSettings(debayer));
  // No init function is called for this record; the empty braces set the members not named below
  // to zero or false.
  SETTINGS_RESIZE resize{};
  resize.desiredWidth = 300;
  // This is the stored index, not a factor. It comes back as 2 below, whereas Bin_Amount = 2 in a
  // script's table becomes index 1.
  resize.binning = 2;
  resize.unitPercent = true;
  ASSERT_TRUE(CResizeImagesDlg::SaveSettings(resize));
  SETTINGS_PLATESOLVE solve;
  InitPlateSolveSettings(&solve);
  solve.scaleLower = 1.25;
  solve.searchRadius = 4;
  ASSERT_TRUE(SavePlateSolveSettings(solve));
  SETTINGS_ALIGNMENT align;
  InitAlignSettings(&align);
  align.interpolation = 100;
  align.downsample = 3;
  ASSERT_TRUE(SaveAlignSettings(align));
  SETTINGS_DRIZZLE drizzle;
  InitDrizzleSettings(&drizzle);
  drizzle.method = 1;
  drizzle.scale = 2;
  ASSERT_TRUE(SaveDrizzleSettings(drizzle));
  SETTINGS_EVAL_IMAGES eval;
  SetEvalImagesDefaults(&eval);
  eval.T2_SM = 40;
  // The built-in value is 1, so the 0 read back below can come from the file alone.
  eval.Update_FITS_Header = 0;
  ASSERT_TRUE(SaveEvalImagesSettings(eval));
  TEST_TARGET_SETTINGS targets;
  ResetTestTargetSettings(targets);
  targets.PA = 91;
  targets.Num_Tgts_X = 3;
  ASSERT_TRUE(SaveTestTargetSettings(targets));
  SETTINGS_MERGE_IMAGES merge;
  InitMergeImagesSettings(&merge);
  merge.maxDeltaTime = 7.5;
  ASSERT_TRUE(CMergeImagesDlg::WriteSettings(merge));

  // The snapshot is taken after the last save and before the first call, as pairs of path and file
  // content. Comparing the two lists later therefore shows a file that was added, removed or
  // changed by the calls.
  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(appData_.dir().path())) {
    if (entry.is_regular_file()) before.emplace_back(entry.path().string(), testsupport::ReadBinaryFile(entry.path()));
  }
  // Returning from here means the ten callbacks have run, so the host's records below are filled
  // in and the folder can be walked a second time.
  RunAllSteps("nil");
  const RecordingImagesHost& h = host_;
  EXPECT_EQ(h.calibrate.biasMode, 1);
  EXPECT_EQ(h.calibrate.biasPath, "/frames/bias.fit");
  EXPECT_TRUE(h.calibrate.applyOffset);
  EXPECT_EQ(h.calibrate.offset, 250);
  EXPECT_TRUE(h.calibrate.invertPixels);
  // The stored file has no output override of its own.
  EXPECT_FALSE(h.calibrate.overrideOutputDir);
  EXPECT_EQ(h.debayer.pattern, 4);
  EXPECT_EQ(h.debayer.mode, 0);
  EXPECT_EQ(h.resize.desiredWidth, 300);
  // The stored index passes through unchanged. Subtracting one here, as is done for a factor from
  // the script, would give 1.
  EXPECT_EQ(h.resize.binning, 2);
  EXPECT_TRUE(h.resize.unitPercent);
  EXPECT_EQ(h.plateSolve.Scale_Lower, 1.25);
  EXPECT_EQ(h.plateSolve.Search_Radius, 4);
  EXPECT_EQ(h.align.interpolation, 100);
  EXPECT_EQ(h.align.downsample, 3);
  EXPECT_EQ(h.drizzle.method, 1);
  EXPECT_EQ(h.drizzle.scale, 2);
  EXPECT_EQ(h.evaluate.T2_SM, 40);
  EXPECT_EQ(h.evaluate.Update_FITS_Header, 0);
  EXPECT_EQ(h.injectTargets.fields.PA, 91);
  EXPECT_EQ(h.injectTargets.fields.Num_Tgts_X, 3);
  EXPECT_EQ(h.merge.maxDeltaTime, 7.5);
  // The calls read the files and write none.
  std::vector<std::pair<std::string, std::string>> after;
  // The walk has to match the first one exactly, with the same root and the same filter on regular
  // files, or the lists would differ without any write.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(appData_.dir().path())) {
    if (entry.is_regular_file()) after.emplace_back(entry.path().string(), testsupport::ReadBinaryFile(entry.path()));
  }
  EXPECT_EQ(after, before);
}

TEST_F(ImagesOptionsTest, EveryKeyOfTheOptionsTableLandsInItsField) {
  // The keys are given values that differ from their neighbours where the type allows it, so that
  // two keys landing in each other's fields change a result below. The shared callback counts the
  // ten completions in whatever order they arrive.
  ASSERT_TRUE(Run(R"lua(
n = 0
local function cb() n = n + 1 end
host.images.calibrate(cb, {Path_Bias = "b", Path_Dark = "d", Path_Flat = "f", Mode_Bias = 1, Mode_Dark = 2,
  Mode_Flat = 3, Calibrate_Dark = true, Scale_Dark = true, Calibrate_Flat = true, Apply_Pseudo_Flat = true,
  Apply_Normalization = true, Apply_Fix_Pixels = true, Apply_Fix_Lines = true, Invert_Pixels = true,
  Apply_Scale_ADU = true, Scale_Factor_ADU = 1.5, Apply_Pedestal_ADU = true, Pedestal_Amount_ADU = 100,
  Override_Output_Dir = true, Path_Output_Dir = "/out/c"})
host.images.debayer(cb, {Pattern = 3, Output = 2, Mode = 1, Override_Output_Dir = true, Path_Output_Dir = "/out/d"})
host.images.resize(cb, {Desired_Width = 640, Desired_Height = 480, Crop_Top = 1, Crop_Right = 2, Crop_Bottom = 3,
  Crop_Left = 4, Bin_Amount = 2, Horz_Divisions = 3, Vert_Divisions = 4, Unit_Percent = true,
  Override_Output_Dir = true, Path_Output_Dir = "/out/r"})
host.images.plate_solve(cb, {Scale_Lower = 0.5, Scale_Upper = 3, Mode_Extraction = 1, Downsample = 2,
  Reference_Image = 3, Only_Reference = false, Narrow_Search = false, Search_Radius = 2.5})
host.images.align(cb, {Interpolation = 101, Mode = 100, Downsample = 5, Dist_Corr = true,
  Override_Output_Dir = true, Path_Output_Dir = "/out/a"})
host.images.drizzle(cb, {Ref_Img = 3, Method = 1, Output = 1, Scale = 2, Override_Output_Dir = true,
  Path_Output_Dir = "/out/z"})
host.images.evaluate(cb, {T1_PS = 1, T2_PS = 2, T1_SM = 3, T2_SM = 4, T1_IS = 5, T2_IS = 6,
  Update_FITS_Header = false, Allow_Abort = false, Abort_PS = false, Abort_SM = false, Abort_IS = false,
  Target_SNR = 7, Override_Output_Dir = true, Path_Output_Dir = "/out/e"})
host.images.inject_targets(cb, {Motion_Type = 1, Speed = 1.5, PA = 33, Pixels_X = 7, Pixels_Y = 8, Target_SNR = 4.5,
  Target_FWHM = 2.5, Unit_Pixels_FWHM = true, Num_Tgts_X = 5, Num_Tgts_Y = 6, Spacing_X = 30, Spacing_Y = 40,
  Pct_Offset_X = 12.5, Pct_Offset_Y = -5, Simulate_Streak = true, Override_Output_Dir = true,
  Path_Output_Dir = "/out/t"})
host.images.shuffle(cb, {Override_Output_Dir = true, Path_Output_Dir = "/out/s"})
host.images.merge(cb, {MaxDeltaTimeInSec = 9.5, Override_Output_Dir = true, Path_Output_Dir = "/out/m"})
)lua"));
  ASSERT_TRUE(WaitUntil("n == 10"));
  const RecordingImagesHost& h = host_;
  const CalibrateOptions& c = h.calibrate;
  // Joining the three paths checks their places at once: bias and dark exchanged would read "dbf".
  EXPECT_EQ(c.biasPath + c.darkPath + c.flatPath, "bdf");
  // Each mode takes one decimal digit, 1 * 100 + 2 * 10 + 3 = 123, so an exchange of two modes
  // gives another number, such as 213. The same packing is used for small numbers further down and
  // needs values below ten in the lower places.
  EXPECT_EQ(c.biasMode * 100 + c.darkMode * 10 + c.flatMode, 123);
  // The flags are joined into one expectation, so a failure says that at least one is false but
  // not which one.
  EXPECT_TRUE(c.calibrateDark && c.optimizeDark && c.calibrateFlat && c.applyPseudoFlat && c.normalize &&
              c.fixPixels && c.fixLines && c.invertPixels && c.applyScale && c.applyOffset && c.overrideOutputDir);
  EXPECT_EQ(c.scale, 1.5);
  EXPECT_EQ(c.offset, 100);
  EXPECT_EQ(c.outputDir, "/out/c");
  // Pattern 3, Output 2 and Mode 1 give 300 + 20 + 1.
  EXPECT_EQ(h.debayer.pattern * 100 + h.debayer.output * 10 + h.debayer.mode, 321);
  EXPECT_TRUE(h.debayer.overrideOutputDir);
  EXPECT_EQ(h.debayer.outputDir, "/out/d");
  const ResizeOptions& r = h.resize;
  EXPECT_EQ(r.desiredWidth, 640);
  EXPECT_EQ(r.desiredHeight, 480);
  // The digits run clockwise from the top: 1 top, 2 right, 3 bottom, 4 left.
  EXPECT_EQ(r.cropTop * 1000 + r.cropRight * 100 + r.cropBottom * 10 + r.cropLeft, 1234);
  // Factors given, indices kept: Bin_Amount 2 is index 1.
  EXPECT_EQ(r.binning, 1);
  // The division counts are shifted in the same way as the binning: 3 becomes 2 and the vertical 4
  // becomes 3.
  EXPECT_EQ(r.horzDivisions, 2);
  EXPECT_EQ(r.vertDivisions, 3);
  EXPECT_TRUE(r.unitPercent && r.overrideOutputDir);
  EXPECT_EQ(r.outputDir, "/out/r");
  const PLATESOLVE_OPTIONS& p = h.plateSolve;
  EXPECT_EQ(p.Scale_Lower, 0.5);
  EXPECT_EQ(p.Scale_Upper, 3);
  EXPECT_EQ(p.Mode_Extraction * 100 + p.Downsample * 10 + p.Reference_Image, 123);
  // Both this flag and the next start as 1 without settings, so the 0 proves that an explicit
  // false in the table is applied and not mistaken for an absent key.
  EXPECT_EQ(p.Only_Reference, 0);
  EXPECT_EQ(p.Narrow_Search, 0);
  EXPECT_EQ(p.Search_Radius, 2.5);
  EXPECT_EQ(h.align.interpolation, 101);
  EXPECT_EQ(h.align.matchMode, 100);
  EXPECT_EQ(h.align.downsample, 5);
  EXPECT_TRUE(h.align.distortion && h.align.overrideOutputDir);
  EXPECT_EQ(h.align.outputDir, "/out/a");
  const DrizzleOptions& z = h.drizzle;
  // Reference 3, method 1, output 1 and scale 2 give 3000 + 100 + 10 + 2. Method and output share
  // the digit 1, so this sum does not tell those two apart.
  EXPECT_EQ(z.reference * 1000 + z.method * 100 + z.output * 10 + z.scale, 3112);
  EXPECT_TRUE(z.overrideOutputDir);
  EXPECT_EQ(z.outputDir, "/out/z");
  const EvalImagesRunOptions& e = h.evaluate;
  // Comparing whole lists prints the seven values together on a mismatch, which shows at a glance
  // when two thresholds have changed places.
  EXPECT_EQ(std::vector<double>({e.T1_PS, e.T2_PS, e.T1_SM, e.T2_SM, e.T1_IS, e.T2_IS, e.Target_SNR}),
            std::vector<double>({1, 2, 3, 4, 5, 6, 7}));
  // The sum of these flags is zero when none of them is set. Update_FITS_Header and Abort_IS start
  // as 1, so their false had to come from the script.
  EXPECT_EQ(e.Update_FITS_Header + e.Allow_Abort + e.Abort_PS + e.Abort_SM + e.Abort_IS, 0);
  EXPECT_TRUE(e.Override_Output_Dir);
  EXPECT_EQ(e.Path_Output_Dir, "/out/e");
  const TEST_TARGET_SETTINGS& t = h.injectTargets.fields;
  EXPECT_EQ(t.Motion_Type, 1);
  EXPECT_EQ(t.Speed, 1.5);
  EXPECT_EQ(t.PA, 33);
  EXPECT_EQ(t.Pixels_X * 10 + t.Pixels_Y, 78);
  EXPECT_EQ(t.Target_SNR, 4.5);
  EXPECT_EQ(t.Target_FWHM, 2.5);
  EXPECT_EQ(t.Unit_Pixels_FWHM, 1);
  EXPECT_EQ(t.Num_Tgts_X * 10 + t.Num_Tgts_Y, 56);
  // The spacings have two digits, so the first is multiplied by 100: 30 * 100 + 40 = 3040.
  EXPECT_EQ(t.Spacing_X * 100 + t.Spacing_Y, 3040);
  EXPECT_EQ(t.Pct_Offset_X, 12.5);
  // A negative offset must keep its sign; the value is not clamped to zero.
  EXPECT_EQ(t.Pct_Offset_Y, -5);
  EXPECT_EQ(t.Simulate_Streak, 1);
  EXPECT_EQ(h.injectTargets.Override_Output_Dir, 1);
  EXPECT_EQ(h.injectTargets.Path_Output_Dir, "/out/t");
  EXPECT_EQ(h.shuffle.Override_Output_Dir, 1);
  EXPECT_EQ(h.shuffle.Path_Output_Dir, "/out/s");
  EXPECT_EQ(h.merge.maxDeltaTime, 9.5);
  // The merge record calls its flag useOutputDir, but the script sets it with the same
  // Override_Output_Dir key as in the other steps.
  EXPECT_TRUE(h.merge.useOutputDir);
  EXPECT_EQ(h.merge.outputDir, "/out/m");
}

TEST_F(ImagesOptionsTest, ResizeFactorsBecomeIndices) {
  struct Case {
    const char* amount;
    int index;
  } cases[] = {{"1", 0}, {"2", 1}, {"4", 3}, {"5", 4}, {"2.4", 1}, {"0", -1}};
  for (const Case& c : cases) {
    // The flag is cleared in the same script that makes the call; otherwise the true left by the
    // previous case would end the wait below at once and the old record would be checked.
    ASSERT_TRUE(Run(std::string("done = false host.images.resize(function() done = true end, {Bin_Amount = ") +
                    c.amount + ", Horz_Divisions = " + c.amount + "})"));
    ASSERT_TRUE(WaitUntil("done"));
    EXPECT_EQ(host_.resize.binning, c.index) << c.amount;
    EXPECT_EQ(host_.resize.horzDivisions, c.index) << c.amount;
    // Vert_Divisions is left out of the table, so its field keeps the built-in index 0 whatever
    // the other two become.
    EXPECT_EQ(host_.resize.vertDivisions, 0) << c.amount;
  }
}

// An unattended run whose override file sets keys of the resize and the plate solve.
TEST_F(ImagesOptionsTest, TheOverrideKeysOfAnUnattendedRunComeBeforeTheScriptsKeys) {
  // The override file stands beside the dataset folder.
  const std::string dataset = (appData_.dir() / "M31").string();
  std::filesystem::create_directories(dataset);
  // The process arguments are replaced to look like those of an unattended run on this dataset;
  // the Restore guard below empties them again.
  SetProcessArguments({"norvex", "1", dataset});
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadOverrideFile reads the file.
  std::ofstream(appData_.File("override.txt"))
      << "PERFORM_EXPRESS_CALIBRATION=FALSE\nRUN_TRACKER=TRUE\nCLOSE_ON_FINISH=FALSE\nSENSITIVITY_LEVEL=65\n"
         "MAX_OBJECT_STREAK=5.5\nLIMIT_SPEED=TRUE\nSPEED_START=0.3\nSPEED_STOP=2.5\nLIMIT_PA=true\nPA_START=100\n"
         "PA_STOP=200\nFORCE_GRANULARITY=TRUE\nGRANULARITY=80\nCROP_SEARCH=FALSE\nCROP_AMOUNT=10\n"
         "ENABLE_MULTITHREADING=FALSE\nNUM_THREADS=5\nNUM_TRACKS_TO_VERIFY=25\nMIN_TRACK_CONFIDENCE=4\n"
         "IMAGE_CONTRAST_LEVEL=2\nIMAGE_INTENSITY_LEVEL=-1\n"
         "RESIZE_DESIRED_WIDTH=640\nRESIZE_BIN_FACTOR=3\nPLTSVR_SCALE_UPPER=4.5\n";
  // Declared before the guard on purpose of lifetime: locals are destroyed in reverse order, so
  // the config source, which holds a reference to autoRun, is taken away before autoRun itself
  // goes.
  CAutoRunDlg autoRun;
  struct Restore {
    // A destructor does this so that the global state is also reset when an ASSERT leaves the test
    // early; otherwise later tests would run with these overrides.
    ~Restore() {
      SetOverrideConfigSource(nullptr);
      SetProcessArguments(std::vector<std::string>{});
    }
  } restore;
  ASSERT_TRUE(autoRun.LoadOverrideFile(dataset)) << autoRun.OverrideProblem();
  SetOverrideConfigSource([&autoRun] { return autoRun.GetConfig(); });
  // Neither call passes a table, so the values checked next can only come from the override file.
  ASSERT_TRUE(Run("n = 0 local function cb() n = n + 1 end\n"
                  "host.images.resize(cb) host.images.plate_solve(cb)"));
  ASSERT_TRUE(WaitUntil("n == 2"));
  EXPECT_EQ(host_.resize.desiredWidth, 640);
  // RESIZE_BIN_FACTOR=3 is a factor like Bin_Amount and is kept as index 2.
  EXPECT_EQ(host_.resize.binning, 2);
  EXPECT_EQ(host_.plateSolve.Scale_Upper, 4.5);
  // The override keys are applied first and the script's table on top of them. The script's width
  // of 320 therefore replaces the 640, while the binning, which this table does not name, stays at
  // the overridden index 2.
  ASSERT_TRUE(Run("n = 0 host.images.resize(function() n = 1 end, {Desired_Width = 320})"));
  ASSERT_TRUE(WaitUntil("n == 1"));
  EXPECT_EQ(host_.resize.desiredWidth, 320);
  EXPECT_EQ(host_.resize.binning, 2);
}

TEST_F(ImagesOptionsTest, AKeyOfTheWrongKindStopsTheCallBeforeAnyWork) {
  struct Case {
    const char* call;
    const char* error;
  } cases[] = {
      {"host.images.calibrate(cb, {Mode_Bias = '2'})", "lua: error: Expected number for 'Mode_Bias'"},
      {"host.images.calibrate(cb, {Apply_Pedestal_ADU = 1})", "lua: error: Expected boolean for 'Apply_Pedestal_ADU'"},
      {"host.images.resize(cb, {Path_Output_Dir = 5})", "lua: error: Expected string for 'Path_Output_Dir'"},
      {"host.images.merge(cb, {MaxDeltaTimeInSec = {}})", "lua: error: Expected number for 'MaxDeltaTimeInSec'"},
  };
  for (const Case& c : cases) {
    // The refusal is raised as a Lua error inside the call, so the script as a whole fails and Run
    // returns false.
    EXPECT_FALSE(Run(std::string("called = false local function cb() called = true end ") + c.call)) << c.call;
    ASSERT_FALSE(StatusTexts().empty()) << c.call;
    EXPECT_EQ(StatusTexts().back(), c.error);
    // If a worker had been started after all, waiting for it and then draining gives its callback
    // the chance to run before the flag is read. Without these two steps the check could pass
    // simply by being early.
    WaitForPluginApiWorkers();
    Drain();
    EXPECT_EQ(Global("called"), "false") << c.call;
  }
  // Checked once after the loop, since the host keeps its list of calls over the four cases.
  EXPECT_TRUE(host_.Calls().empty());
}

TEST_F(ImagesOptionsTest, ForeignKeysAndANumberInPlaceOfTheTableLeaveTheDefaults) {
  ASSERT_TRUE(Run("n = 0 local function cb() n = n + 1 end\n"
                  "host.images.calibrate(cb, {Pattern = 3, Interpolation = 'x'})"));
  ASSERT_TRUE(WaitUntil("n == 1"));
  // This has to be a copy, as the second calibrate call overwrites the host's record.
  const CalibrateOptions foreign = host_.calibrate;
  ASSERT_TRUE(Run("n = 0 host.images.calibrate(function() n = 1 end, 42)"));
  ASSERT_TRUE(WaitUntil("n == 1"));
  // The expected values come from the program's own defaults function, so this test does not need
  // changing when a built-in value does.
  const CalibrateOptions defaults = PluginCalibrateDefaults();
  // The cast adds const to the second pointer. The elements of the braced list must have one
  // common type for the loop to compile, and foreign is already const.
  for (const CalibrateOptions* o : {&foreign, static_cast<const CalibrateOptions*>(&host_.calibrate)}) {
    EXPECT_EQ(o->biasMode, defaults.biasMode);
    EXPECT_EQ(o->scale, defaults.scale);
    EXPECT_EQ(o->applyOffset, defaults.applyOffset);
    EXPECT_EQ(o->outputDir, defaults.outputDir);
  }
  EXPECT_EQ(host_.Calls(), std::vector<std::string>({"calibrate", "calibrate"}));
}

TEST_F(ImagesOptionsTest, ChangingTheTableAfterTheCallChangesNothing) {
  // The table is changed in the same script, directly after the call. The host must still see 100
  // and true, which requires the options to be read during the call and not later by the worker.
  ASSERT_TRUE(Run("done = false local t = {Apply_Pedestal_ADU = true, Pedestal_Amount_ADU = 100}\n"
                  "host.images.calibrate(function() done = true end, t)\n"
                  "t.Pedestal_Amount_ADU = 900 t.Apply_Pedestal_ADU = false"));
  ASSERT_TRUE(WaitUntil("done"));
  EXPECT_TRUE(host_.calibrate.applyOffset);
  EXPECT_EQ(host_.calibrate.offset, 100);
}

}  // namespace
}  // namespace plugintest
