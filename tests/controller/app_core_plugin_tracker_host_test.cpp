// The controller's answers to the tracker table of plug-ins, through a script the plug-in registry
// runs: without images or windows every step ends at once with its failure text and leaves the
// waiting flag clear for a run the user starts; the Z.A.Z.O. run writes its settings record from
// the script's options into both settings files and wakes the script when its results are shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "controller/run_fixture.h"
#include "core/app_data_paths.h"
#include "core/window_logic_ref.h"
#include "plugin/plugin_component.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_manager_host.h"
#include "plugin/plugin_tracker_host.h"
#include "review/fast_tracker_results_dlg.h"
#include "review/fast_tracker_results_test_host.h"
#include "review/fast_tracker_sat_host_stand_in.h"
#include "support/file_bytes.h"
#include "tracking/settings_fast_tracker.h"
#include "support/test_paths.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;

class PluginTrackerHostTest : public RunTest {
 protected:
  // Runs the script in a holder plug-in of the registry and serves the main thread until its
  // global `done` is true (at most `seconds`); the script's global `out` as one text.
  std::string RunUntilDone(const std::string& script, double seconds) {
    const std::string path = (dir_ / "steps.lua").string();
    std::ofstream(path, std::ios::binary) << script;
    CPluginManager& manager = *core().GetPluginManager();
    EXPECT_TRUE(manager.RunScriptFile(path));
    lua_State* L = manager.Plugins().back()->Components().front()->Runtime().State();
    const auto global = [L](const char* chunk) {
      luaL_dostring(L, chunk);
      std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
      lua_pop(L, 1);
      return text;
    };
    platform::DefaultPlainLoop().RunUntil([&] { return global("return tostring(done)") == "true"; }, seconds);
    EXPECT_EQ(global("return tostring(done)"), "true");
    return global("return table.concat(out, '\\n')");
  }
};

// Runs the named functions of host.tracker one after the other, each from the callback of the one
// before, and collects "name=ok|text".
std::string ChainScript(const std::vector<std::string>& steps) {
  std::string list;
  for (const std::string& step : steps) list += "'" + step + "',";
  return "out = {} local steps = {" + list + R"lua(}
local i = 0
local function nextStep(ok, text)
  if i > 0 then out[i] = steps[i] .. '=' .. tostring(ok) .. '|' .. text end
  i = i + 1
  if steps[i] then host.tracker[steps[i]](nextStep) else done = true end
end
nextStep()
)lua";
}

TEST_F(PluginTrackerHostTest, WithoutImagesOrWindowsEveryStepFailsAtOnce) {
  // The stored limit (none: 120 minutes) is far longer than the test may take: every end below
  // is the operation's own.
  const std::string out = RunUntilDone(
      ChainScript({"synthetic", "perform_step_confidence", "perform_step_known_objects", "fast",
                   "perform_step_known_objects", "perform_step_verify", "perform_step_create_obs",
                   "perform_step_save_tracks", "perform_step_save_zero_motion", "perform_step_finish"}),
      60);
  EXPECT_EQ(out,
            "synthetic=false|Tracker failed\n"
            "perform_step_confidence=false|Compute confidence failed\n"
            "perform_step_known_objects=false|Known objects failed\n"
            "fast=false|Tracker failed\n"
            "perform_step_known_objects=false|Known objects failed\n"
            "perform_step_verify=false|Verify failed\n"
            "perform_step_create_obs=false|CreateObs failed\n"
            "perform_step_save_tracks=false|SaveTracks failed\n"
            "perform_step_save_zero_motion=false|SaveZeroMotion failed\n"
            "perform_step_finish=false|StepFinish failed");
  // Without an image-manager entry nothing is made beside the working folder.
  EXPECT_FALSE(fs::exists("_o"));
  EXPECT_FALSE(core().IsPluginWaiting());
  // A run the user starts afterwards has its dialogs again: too few images for the tracker.
  AddFrames({100, 200, 300});
  const size_t before = alerts_.Count();
  core().SetRunType(RUN_SYNTHETIC_TRACKER);
  EXPECT_STREQ(core().StartRun(false), "Insufficient images.");
  EXPECT_EQ(alerts_.Count(), before + 1);
}

// The Z.A.Z.O. settings record of the options below, written out by hand: version 0x1FFFF, speed
// window on from 700 to 900.5, angle window off from 45 to 135, maximum preset.
std::vector<uint8_t> HandWrittenFastRecord() {
  std::vector<uint8_t> bytes(4 + 96, 0);
  const uint8_t version[] = {0xFF, 0xFF, 0x01, 0x00};
  const uint8_t s700[] = {0, 0, 0, 0, 0, 0xE0, 0x85, 0x40};
  const uint8_t s900_5[] = {0, 0, 0, 0, 0, 0x24, 0x8C, 0x40};
  const uint8_t s45[] = {0, 0, 0, 0, 0, 0x80, 0x46, 0x40};
  const uint8_t s135[] = {0, 0, 0, 0, 0, 0xE0, 0x60, 0x40};
  std::copy(std::begin(version), std::end(version), bytes.begin());
  bytes[4 + 0] = 1;
  std::copy(std::begin(s700), std::end(s700), bytes.begin() + 4 + 8);
  std::copy(std::begin(s900_5), std::end(s900_5), bytes.begin() + 4 + 16);
  std::copy(std::begin(s45), std::end(s45), bytes.begin() + 4 + 24);
  std::copy(std::begin(s135), std::end(s135), bytes.begin() + 4 + 32);
  bytes[4 + 76] = 1;
  return bytes;
}

TEST_F(PluginTrackerHostTest, TheFastRunWritesItsRecordIntoBothFilesAndEnds) {
  const fs::path samples = fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield";
  std::vector<std::string> paths;
  for (int k = 0; k < 4; ++k) {
    const std::string name = "frame00" + std::to_string(k) + ".fit";
    fs::copy_file(samples / name, dir_ / name);
    paths.push_back((dir_ / name).string());
  }
  EnterFiles(*core().GetImageManagerDlg(), paths);
  // Stored settings of the user's that the run replaces.
  SETTINGS_FAST_TRACKER stored;
  InitFastTrackerSettings(&stored);
  stored.reserved40[0] = 7;
  ASSERT_TRUE(SaveSettingsFastTracker(stored));
  const std::string out = RunUntilDone(R"lua(
out = {}
host.tracker.perform_step_confidence(function(ok, text)
  out[1] = tostring(ok) .. '|' .. text
  host.images.load(function(ok, text)
    out[2] = tostring(ok) .. '|' .. text
    host.tracker.fast(function(ok, text)
      out[3] = tostring(ok) .. '|' .. text
      done = true
    end, {Sensitivity_Mode = 1, Limit_Speed = true, Speed_Start = 700, Speed_Stop = 900.5, Limit_PA = false,
          PA_Start = 45, PA_Stop = 135, MaxObjStreak = 9})
  end)
end, {Min_Track_Confidence = 4, Num_Tracks_To_Verify = 3})
)lua",
                                       300);
  EXPECT_EQ(out, "false|Compute confidence failed\ntrue|Success\ntrue|Tracker completed.");
  const std::vector<uint8_t> expected = HandWrittenFastRecord();
  EXPECT_EQ(testsupport::ReadBytes(BuildSettingsFilePath(kFastTrackerSettingsFile, false)), expected);
  EXPECT_EQ(testsupport::ReadBytes(BuildSettingsFilePath(kFastTrackerSettingsFile, true)), expected);
  const TrackerRunOptions& options = core().GetTrackerRunOptions();
  EXPECT_EQ(options.minTrackConfidence, 2);
  EXPECT_EQ(options.numTracksToVerify, 10);
  EXPECT_EQ(options.maxObjStreak, 4.0);
  EXPECT_FALSE(options.syntheticRun);
  EXPECT_FALSE(core().IsPluginWaiting());
}

TEST_F(PluginTrackerHostTest, AfterAFastRunTheMatchTypeChoosesSatellitesOrKnownObjects) {
  // The Z.A.Z.O. results window over a recording program: one solved image and one track.
  testsupport::FastResultsTestHost results;
  testsupport::FastSatHostStandIn satellites;
  results.satHost = &satellites;
  for (int k = 0; k < 3; ++k) results.AddImage(60.0 * k, 30);
  testsupport::FastResultsTestHost::Solve(results.owned[0].get(), 150.0, 20.0);
  results.AddTrack({{0, 100, 100}, {1, 110, 100}, {2, 120, 100}});
  CFastTrackerResultsDlg window(&results);
  host_.logicRefFor["WndFastTrackerResults"] = WindowLogicRef::Of(&window);
  host_.Open("WndFastTrackerResults");
  PluginTrackerHost& tracker = *core().GetPluginManager()->Host()->TrackerHost();
  TrackerRunOptions& options = core().GetTrackerRunOptions();
  options.syntheticRun = false;
  struct Case {
    int matchType;
    int satelliteQueries;
    bool objectsInField;
  } cases[] = {{0, 1, false}, {2, 1, true}};
  for (const Case& c : cases) {
    options.matchTypeFast = c.matchType;
    bool started = false;
    std::thread worker([&] { started = tracker.StartKnownObjects(); });
    platform::DefaultPlainLoop().RunUntil([&] { return started; }, 20);
    worker.join();
    EXPECT_TRUE(started) << c.matchType;
    platform::DefaultPlainLoop().RunUntil([&] { return !window.IsSatelliteMatchBusy(); }, 20);
    EXPECT_EQ(satellites.queries, c.satelliteQueries) << c.matchType;
    EXPECT_EQ(results.Logged("objects in field"), c.objectsInField) << c.matchType;
  }
}

}  // namespace
}  // namespace runtest
