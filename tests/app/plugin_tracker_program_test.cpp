// The tracker table through the built program in mode 17: a script that chains the steps of an
// unattended run over a copy of the sample (load, synthetic with the sample's override values,
// verify, confidence, known objects, observations, track lists, zero-motion stack, completion
// files), its outputs beside the auto-run's of the same sample and against the sample's truth.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/output_dir_guard.h"
#include "plugin/plugin_kvp.h"
#include "reports/observations_file.h"
#include "support/demo_settings.h"
#include "support/norvex_program.h"
#include "support/sample_truth.h"
#include "support/sanitized_build.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "tracking/track_file.h"

namespace {

namespace fs = std::filesystem;

// Every callback stores its flag and text; the options of synthetic, confidence and the
// observations are those of the sample's override file.
constexpr const char kStepsScript[] = R"lua(
local kvp = host.kvp.load('steps')
local function keep(step, ok, text) kvp:set_string(step, tostring(ok) .. '|' .. text) end
local t = host.tracker
host.images.load(function(ok, text)
  keep('load', ok, text)
  t.synthetic(function(ok, text)
    keep('synthetic', ok, text)
    t.perform_step_verify(function(ok, text)
      keep('verify', ok, text)
      t.perform_step_confidence(function(ok, text)
        keep('confidence', ok, text)
        t.perform_step_known_objects(function(ok, text)
          keep('known_objects', ok, text)
          t.perform_step_create_obs(function(ok, text)
            keep('create_obs', ok, text)
            t.perform_step_save_tracks(function(ok, text)
              keep('save_tracks', ok, text)
              t.perform_step_save_zero_motion(function(ok, text)
                keep('save_zero_motion', ok, text)
                t.perform_step_finish(function(ok, text)
                  keep('finish', ok, text)
                  kvp:set_int('tracks', t.get_num_tracks_synthetic())
                  kvp:save()
                  host.exit()
                end)
              end)
            end)
          end, {Contrast_Level = 0, Intensity_Level = 0})
        end)
      end, {Min_Track_Confidence = 3, Num_Tracks_To_Verify = 300})
    end)
  end, {Sensitivity_Level = 50, MaxObjStreak = 4, SPEED_LIMITS,
        Limit_PA = false, PA_Start = 220, PA_Stop = 340, Force_Granularity = false, Granularity_Pct = 67,
        Crop_Sch = true, Crop_Amount = 60, Enable_Multithreading = true, NumThreads = 3,
        MinImageShiftInPixels = 1.0})
end)
)lua";

// The script with the speed window of the sample's override file (which the sanitizer build
// narrows to the speeds around the sample's movers, as the auto-run's override does there).
std::string StepsScript() {
  std::string script = kStepsScript;
  const std::string limits = testsupport::SanitizedBuild() ? "Limit_Speed = true, Speed_Start = 2.0, Speed_Stop = 6.0"
                                                          : "Limit_Speed = false, Speed_Start = 0.2, Speed_Stop = 0.8";
  script.replace(script.find("SPEED_LIMITS"), 12, limits);
  return script;
}

std::string StepsOutputText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct StepsTrackMotion {
  double speed, pa;
};

std::vector<StepsTrackMotion> StepsTrackMotions(const fs::path& file) {
  TrackFile tracks;
  std::string error;
  EXPECT_TRUE(tracks.Load(file.string(), error, -1)) << file << ": " << error;
  std::vector<StepsTrackMotion> out;
  for (const auto& track : tracks.GetTracks()) out.push_back({track->speed, track->pa});
  return out;
}

class PluginTrackerProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(testsupport::WriteDemoSettings((testsupport::SamplesDir() / "catalog" / "gaia_edr3").string(), &error))
        << error;
  }
  std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = (temp / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  testsupport::ScopedAppData appData;
  testsupport::ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
  testsupport::TempDir temp;
};

TEST_F(PluginTrackerProgram, AScriptOfStepsGivesTheAutoRunsTracksAndReportsBothMovers) {
  // The auto-run of the same sample, in a folder of its own, gives the tracks to compare with.
  const fs::path autoRunDir = temp / "auto";
  fs::create_directories(autoRunDir);
  fs::copy(testsupport::SamplesDir() / "demofield", autoRunDir / "demofield", fs::copy_options::recursive);
  std::ofstream(autoRunDir / "override.txt", std::ios::binary) << testsupport::SampleOverrideText();
  const platform::ChildResult autoRun = testsupport::RunNorvex({"1", (autoRunDir / "demofield").string()}, 900);
  ASSERT_TRUE(autoRun.exited && autoRun.exitStatus == 0) << autoRun.err;

  const fs::path dataset = temp / "demofield";
  fs::copy(testsupport::SamplesDir() / "demofield", dataset, fs::copy_options::recursive);
  // An earlier run's outputs in the output folder go; a file the user put beside it stays.
  const fs::path out = temp / "demofield_o";
  fs::create_directories(out / "tracks" / "t00099");
  std::ofstream(out / kOutputDirMarker) << "";
  std::ofstream(out / "tracks" / "t00099" / "observations.obs") << "stale";
  std::ofstream(temp / "keep.txt") << "mine";
  const platform::ChildResult result =
      testsupport::RunNorvex({"17", "1", WriteScript("steps.lua", StepsScript()), dataset.string()}, 900);
  SCOPED_TRACE(result.err);
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);

  CPluginKVP kvp;
  kvp.Load("steps");
  EXPECT_EQ(kvp.GetString("load", ""), "true|Success");
  EXPECT_EQ(kvp.GetString("synthetic", ""), "true|Tracker completed.");
  EXPECT_EQ(kvp.GetString("verify", ""), "true|Verify completed.");
  EXPECT_EQ(kvp.GetString("confidence", ""), "true|Compute confidence completed.");
  // The demonstration settings hold no orbital elements: the matching refuses, the chain goes on.
  EXPECT_EQ(kvp.GetString("known_objects", ""), "false|Known objects failed");
  EXPECT_EQ(kvp.GetString("create_obs", ""), "true|CreateObs completed.");
  EXPECT_EQ(kvp.GetString("save_tracks", ""), "true|SaveTracks completed.");
  EXPECT_EQ(kvp.GetString("save_zero_motion", ""), "true|SaveZeroMotion completed.");
  EXPECT_EQ(kvp.GetString("finish", ""), "true|StepFinish completed.");

  EXPECT_FALSE(fs::exists(out / "tracks" / "t00099"));
  EXPECT_EQ(StepsOutputText(temp / "keep.txt"), "mine");
  EXPECT_TRUE(fs::exists(out / "zero-motion.fits"));
  const std::string done = StepsOutputText(out / "done.txt");
  EXPECT_EQ(done.rfind("Autorun complete.\r\nTrack time: ", 0), 0u) << done;

  const std::vector<StepsTrackMotion> tracks = StepsTrackMotions(out / "track_list_all.trk");
  const std::vector<StepsTrackMotion> expected = StepsTrackMotions(autoRunDir / "demofield_o" / "track_list_all.trk");
  EXPECT_EQ(kvp.GetInt("tracks", -1), static_cast<int>(tracks.size()));
  ASSERT_EQ(tracks.size(), expected.size());
  // The auto-run refines its tracks after the search (a few hundredths in speed, tenths of a degree
  // in angle on this field); the script has no such step, so the same tracks differ by that much.
  for (size_t i = 0; i < tracks.size(); ++i) {
    EXPECT_NEAR(tracks[i].speed, expected[i].speed, 0.1) << "track " << i;
    EXPECT_NEAR(tracks[i].pa, expected[i].pa, 1.0) << "track " << i;
  }

  // Every observation near a mover lies within half an arcsecond of the truth, and both are seen.
  std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  std::vector<int> hits(truth["movers"].size(), 0);
  for (const auto& folder : fs::directory_iterator(out / "tracks")) {
    ObservationList list;
    ASSERT_TRUE(ReadObservationsObs((folder.path() / "observations.obs").string(), list, true)) << folder.path();
    for (const ObservationPtr& obs : list) {
      const double unix = ((obs->timeFirst + obs->exposureFirst / 2) + (obs->timeLast + obs->exposureLast / 2)) / 2;
      for (size_t m = 0; m < truth["movers"].size(); ++m) {
        double ra = 0, dec = 0;
        if (!testsupport::MoverSkyAt(truth["movers"][m]["frames"], unix, &ra, &dec)) continue;
        const double sep = testsupport::SkySeparationArcsec(obs->ra, obs->dec, ra, dec);
        if (sep >= 10.0) continue;
        EXPECT_LT(sep, 0.5) << "mover " << m << " at " << std::fixed << unix;
        ++hits[m];
      }
    }
  }
  for (size_t m = 0; m < hits.size(); ++m) EXPECT_GE(hits[m], 3) << "mover " << m;
}

}  // namespace
