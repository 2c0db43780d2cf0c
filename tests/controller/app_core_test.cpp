/*
 * Tests what the controller sets up when it is built, the state it shares with the rest of the
 * program, and what it takes back when it goes. Construction publishes the global pointer and the
 * copied arguments, decides whether the program is interactive, and reads the stored settings, so
 * a test must write arguments and files before it creates a CAppCore. The observatory profile is
 * different: it is read at application load, and later changes are posted to the main-thread loop.
 * Tests therefore call ProcessPending before they expect a new profile. The remaining tests cover
 * image lookup and how long the tracker's result lives.
 */
#include "controller/app_core.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "compute/settings_gpu.h"
#include "core/app_data_paths.h"
#include "core/command_line_args.h"
#include "core/file_utils.h"
#include "core/observatory_profiles.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "platform/machine.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// The arguments, the auto-run hooks and the main-thread loop belong to the whole process, so each
// test starts from known values and puts them back afterwards. The application data lives in a
// scoped folder, where tests can store settings files.
class AppCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments({"norvex"});
  }
  void TearDown() override {
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments(std::vector<std::string>{});
    // The hooks installed by the tests capture local variables by reference, so they must not stay
    // registered after the test body has ended.
    SetAutoRunBackgroundCheck(nullptr);
    SetAutoRunLogWriter(nullptr);
  }
  testsupport::ScopedAppData appData_;
};

// Starts from the initialised defaults, so a test names only the fields it needs. The label is a
// fixed-size array, hence the bounded copy.
OBSERVATORY_INFO Profile(int id, const char* label, int timeReference) {
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  info.unique_id = id;
  CopyTextBounded(info.label, label, sizeof info.label);
  info.date_obs_reference = timeReference;
  return info;
}

TEST_F(AppCoreTest, PublishesItselfAndCopiesTheArgumentsBeforeDeciding) {
  SetProcessArguments({"norvex", "1", "/data/set"});
  const CAppCore* seenCore = nullptr;
  int seenArgc = -1;
  // The hook runs inside the constructor and notes what is visible at that moment, which shows
  // that the pointer and arguments are published before the decision. Returning true makes the
  // controller non-interactive.
  SetAutoRunBackgroundCheck([&] {
    seenCore = g_pAppCore;
    seenArgc = g_cmdArgc;
    return true;
  });
  {
    CAppCore core;
    EXPECT_EQ(seenCore, &core);
    EXPECT_EQ(seenArgc, 3);
    EXPECT_STREQ(g_cmdArgv[2], "/data/set");
    EXPECT_FALSE(core.IsInteractive());
    EXPECT_EQ(g_pAppCore, &core);
    ASSERT_NE(core.GetSelfRef(), nullptr);
    EXPECT_EQ(*core.GetSelfRef(), &core);
  }
  // The controller has left its scope, and its destructor must have cleared the global pointer.
  EXPECT_EQ(g_pAppCore, nullptr);
}

TEST_F(AppCoreTest, RunsWithoutWindowsAreUnattended) {
  struct Case {
    std::vector<std::string> args;
    bool interactive;
  };
  // Mode 2 is unattended here, while mode 17 depends on the argument after it: 1 runs unattended
  // and 0 stays interactive.
  const Case cases[] = {
      {{"norvex"}, true},
      {{"norvex", "2", "3", "4500", "1"}, false},
      {{"norvex", "17", "1", "/data", "script.lua"}, false},
      {{"norvex", "17", "0", "/data", "script.lua"}, true},
  };
  for (const Case& c : cases) {
    SetProcessArguments(c.args);
    testsupport::RecordingMessageBox alerts;
    std::vector<std::string> logged;
    SetAutoRunLogWriter([&](const std::string& text) { logged.push_back(text); });
    {
      CAppCore core;
      EXPECT_EQ(core.IsInteractive(), c.interactive) << c.args.size() << " arguments";
      EXPECT_EQ(IsUnattended(), !c.interactive) << c.args.size() << " arguments";
      // The same call has two possible ends: an alert box when the controller is interactive, the
      // auto-run log when it is not. Each branch below also checks that the other end got nothing.
      ShowInfoMessage("Dataset done");
    }
    if (c.interactive) {
      ASSERT_EQ(alerts.Count(), 1u);
      EXPECT_EQ(alerts.Alerts()[0].request.caption, "Info");
      EXPECT_TRUE(logged.empty());
    } else {
      EXPECT_EQ(alerts.Count(), 0u);
      EXPECT_EQ(logged, std::vector<std::string>{"Dataset done"});
    }
    EXPECT_FALSE(IsUnattended()) << "the check goes with the controller";
  }
}

TEST_F(AppCoreTest, GetImageIsNullOutsideTheLoadedImages) {
  CAppCore core;
  // With no images loaded even index 0 is out of range. The extreme values check that the range
  // test holds at both ends of int.
  for (int index : {-1, 0, 1, INT_MAX, INT_MIN}) EXPECT_EQ(core.GetImage(index), nullptr) << index;

  // Stand-ins for loaded images: the controller only hands the addresses back.
  alignas(16) static char slots[3][16];
  const std::vector<CImgData*> images = {reinterpret_cast<CImgData*>(slots[0]),
                                         reinterpret_cast<CImgData*>(slots[1]),
                                         reinterpret_cast<CImgData*>(slots[2])};
  core.SetImages(images);
  ASSERT_EQ(core.GetImageCount(), 3);
  struct Case {
    int index;
    CImgData* image;
  };
  const Case cases[] = {{-1, nullptr}, {0, images[0]}, {2, images[2]}, {3, nullptr}, {INT_MAX, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(core.GetImage(c.index), c.image) << c.index;
  core.SetImages({});
  EXPECT_EQ(core.GetImageCount(), 0);
}

// The tracks and detections belong to the reference image: replacing or freeing it clears them.
TEST_F(AppCoreTest, TheTrackerResultGoesWithTheReferenceImage) {
  CAppCore core;
  TrackerResult& result = core.GetTrackerResult();
  // Adds one track and one detection, so a size of 1 means the result was kept and an empty list
  // means it was cleared.
  const auto fill = [&result] {
    result.tracks.push_back(std::make_unique<IMG_TRACK>());
    result.detections.push_back(TRACK_DETECTION{});
  };
  // SetImages does not delete the images it replaces, so the three can be put in and taken out
  // repeatedly. They live until FreeImages at the end.
  CImgData* a = new CImgData;
  CImgData* b = new CImgData;
  CImgData* c = new CImgData;
  core.SetImages({a, b});
  fill();
  core.SetImages({a, c});  // the same reference keeps them
  EXPECT_EQ(result.tracks.size(), 1u);
  EXPECT_EQ(result.detections.size(), 1u);
  // Image a is still in the list but no longer first. The reference is the image at position 0, so
  // the result has to go.
  core.SetImages({b, a, c});
  EXPECT_TRUE(result.tracks.empty());
  EXPECT_TRUE(result.detections.empty());
  fill();
  core.SetImages({});
  EXPECT_TRUE(result.tracks.empty());
  EXPECT_TRUE(result.detections.empty());
  core.SetImages({a, b, c});
  fill();
  core.FreeImages();  // deletes a, b and c
  EXPECT_EQ(core.GetImageCount(), 0);
  EXPECT_TRUE(result.tracks.empty());
  EXPECT_TRUE(result.detections.empty());
}

TEST_F(AppCoreTest, LoadsAndReloadsTheActiveProfile) {
  SETTINGS_OBSERVATORY list;
  OBSERVATORY_INFO home = Profile(1000, "Home", 0);
  home.enable_date_obs_offset = true;
  home.date_obs_offset = 2.5;
  list.profiles.push_back(std::make_unique<OBSERVATORY_INFO>(home));
  list.profiles.push_back(std::make_unique<OBSERVATORY_INFO>(Profile(1001, "Remote", 2)));
  list.active_observatory = 1000;
  // The list has to be on disk before OnAppLoaded, which is where the profile is read.
  ASSERT_TRUE(SaveObservatoryList(list));

  CAppCore core;
  bool defined = true;
  // Until application load the controller hands out a default profile, never null, and reports
  // through the flag that none is defined.
  EXPECT_STREQ(core.GetObservatory(&defined)->name, "Name of observatory");
  EXPECT_FALSE(defined) << "the profile is read at application load";

  core.OnAppLoaded();
  EXPECT_STREQ(core.GetObservatory(&defined)->label, "Home");
  EXPECT_TRUE(defined);
  EXPECT_EQ(core.GetTimeReference(), 0);
  const MID_EXPOSURE_RULE rule = core.GetMidExposureRule();
  EXPECT_TRUE(rule.enable_date_obs_offset);
  EXPECT_DOUBLE_EQ(rule.date_obs_offset, 2.5);
  EXPECT_EQ(SettingsObservatoryId(), 1000) << "per-observatory settings follow the active profile";

  // A plug-in script thread switches the profile; the controller reloads on the main thread.
  std::thread script([] { EXPECT_TRUE(SetActiveObservatoryById(1001)); });
  // Joining first makes sure the change has been made and its reload queued. The label is still
  // "Home" until this thread serves the loop, so the profile is not swapped from the script's
  // thread.
  script.join();
  EXPECT_STREQ(core.GetObservatory(nullptr)->label, "Home");
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_STREQ(core.GetObservatory(&defined)->label, "Remote");
  EXPECT_EQ(core.GetTimeReference(), 2);
  EXPECT_EQ(SettingsObservatoryId(), 1001);

  // A stacked image overrides the profile's time reference with 1, in the mid-exposure rule too.
  // Clearing the flag brings back the profile's 2, so the override does not overwrite the stored
  // value.
  core.SetAnyImageIsStack(true);
  EXPECT_EQ(core.GetTimeReference(), 1);
  EXPECT_EQ(core.GetMidExposureRule().time_reference, 1);
  core.SetAnyImageIsStack(false);
  EXPECT_EQ(core.GetTimeReference(), 2);

  // With the list file gone, the reload must drop the profile held in memory: the flag turns false
  // and the time reference falls from 2 to 0.
  DeleteFileIfExists(ObservatoryListPath());
  core.PostObservatoryChanged();
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_STREQ(core.GetObservatory(&defined)->label, "");
  EXPECT_FALSE(defined);
  EXPECT_EQ(core.GetTimeReference(), 0);
}

TEST_F(AppCoreTest, ReadsTheClusterSwitchAtConstruction) {
  // Only the first five bytes are listed; the language fills the rest of the 68 with zeros. The
  // file is written before the controller is built, since the switch is read in the constructor.
  const uint8_t file[68] = {0x01, 0x00, 0x02, 0x00, 0x00};  // version 0x20001, switch off
  std::ofstream(appData_.File("fits_reader_conf.dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(file), sizeof file);
  CAppCore core;
  EXPECT_EQ(core.GetFitsReaderConf()->enable_cluster_operation, 0);
}

TEST_F(AppCoreTest, GpuSettingsCarryTheProcessorCountWhateverTheFileSays) {
  SETTINGS_GPU stored;
  ResetGpuSettings(stored);
  stored.backend = GPU_BACKEND_OPENCL;
  // An unlikely thread count is stored on purpose, so that a value merely passed through from the
  // file would differ from the machine's processor count. The back end, by contrast, has to be
  // kept as stored.
  stored.cpuThreads = 977;
  ASSERT_TRUE(WriteGpuSettings(stored));
  CAppCore core;
  EXPECT_EQ(core.GetGpuSettings()->backend, GPU_BACKEND_OPENCL);
  EXPECT_EQ(core.GetGpuSettings()->cpuThreads, platform::ProcessorCount());
}

TEST_F(AppCoreTest, ReloadQueuedAfterTheControllerWentIsDropped) {
  {
    CAppCore core;
    // This only queues the reload. Nothing serves the loop before the controller leaves its scope,
    // so the task outlives it.
    core.PostObservatoryChanged();
  }
  platform::DefaultPlainLoop().ProcessPending();  // must not touch the destroyed controller
  EXPECT_EQ(g_pAppCore, nullptr);
}

}  // namespace
