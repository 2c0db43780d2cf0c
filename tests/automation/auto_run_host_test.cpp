// The auto-run reaches the program only through the host it is given: image counts and the
// few-images setting come from it, and a failed step frees the images and ends the run through it.
#include "automation/auto_run_host.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "automation/dataset_cleanup.h"
#include "automation/override_template.h"
#include "core/command_line_args.h"
#include "core/output_dir_guard.h"
#include "image/image_manager_dlg.h"
#include "orbits/settings_find_orb.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/list_entries.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

// Answers from fields and records the calls that change the program.
class FakeAutoRunHost : public AutoRunHost {
 public:
  int imageCount = 0;
  bool allowFewImages = false;
  std::string firstImage;  // the first image-list entry's file; none when empty
  std::vector<std::string> calls;
  FastTrackList fastTracks;
  TrackList tracks;

  CImageManagerDlg* imageList = nullptr;  // none unless a test gives one
  CImageManagerDlg* GetImageManager() override { return imageList; }
  int GetImageManagerCount() override { return imageCount; }
  bool GetImageFilename(int, std::string& path) override {
    path = firstImage;
    return !firstImage.empty();
  }
  CImgData* GetReferenceImage() override { return nullptr; }
  const TrackerRunOptions* GetPluginRunOptions() override { return nullptr; }
  TrackList& GetTrackList() override { return tracks; }
  void ResetForDataset() override { calls.push_back("reset"); }
  void ClearImageList() override { calls.push_back("clear"); }
  void FreeImagesWhenIdle() override { calls.push_back("free"); }
  const char* StartTrackerRun() override {
    calls.push_back("tracker");
    return nullptr;
  }
  const char* StartFastTrackerRun() override {
    calls.push_back("fast tracker");
    return nullptr;
  }
  bool SaveFastTrackFiles(const std::string&, const std::string&, const std::string&, int, std::string*) override {
    calls.push_back("fast track files");
    return true;
  }
  bool SaveFastTrackCsvFiles(const std::string&, const std::string&, const std::string&, int) override {
    calls.push_back("fast track csv files");
    return true;
  }
  const char* StartMedianCombine() override {
    calls.push_back("median");
    return nullptr;
  }
  bool LoadStarCatalog() override {
    calls.push_back("catalog");
    return true;
  }
  bool CheckStarCatalog(const std::string&, std::string*) override {
    calls.push_back("check catalog");
    return true;
  }
  bool AllowsFewImages() override { return allowFewImages; }
  const TRACKER_METADATA* GetTrackerMetadata() override { return nullptr; }
  int GetFastTrackCount() override { return 0; }
  FastTrackList& GetFastTracks() override { return fastTracks; }
  bool StartFastSatelliteMatch() override {
    calls.push_back("satellite match");
    return false;
  }
  OBSERVATORY_INFO GetObservatoryCopy(bool* defined) override {
    *defined = false;
    return OBSERVATORY_INFO{};
  }
  bool IsInteractive() override { return interactive; }
  void SetAutoRunActive(bool) override {}
  CObsListADESDlg* OpenObservationList() override { return nullptr; }
  CVerifyTrackDlg* OpenVerifyTrack() override { return nullptr; }
  CTrackNavigatorDlg* GetOpenTrackNavigator() override { return nullptr; }
  TrackNavigatorHost* GetTrackNavigatorHost() override { return nullptr; }
  ReportHost* GetReportHost() override { return nullptr; }
  VerifyTrackHost* GetVerifyTrackHost() override { return nullptr; }
  void SendVerifyTrack(int64_t) override {}
  void SendProgress(int64_t, int64_t) override {}
  void PostProgress(int64_t, int64_t) override {}
  bool IsProgressAborted() override { return false; }
  void EndCommandLineRun(int status) override { calls.push_back("end " + std::to_string(status)); }
  bool StartTargetOrbitFit(const std::string& path) override {
    calls.push_back("orbit fit " + path);
    return fitStarts;
  }
  bool fitStarts = true;
  bool interactive = false;
};

TEST(AutoRunHostTest, FileCountComesFromTheHostsImageListAndSetting) {
  testsupport::ScopedAppData appData;
  const struct {
    int count;
    bool runTracker;
    bool allowFewImages;
    bool accepted;
  } cases[] = {
      {0, false, true, false},   // nothing loaded
      {11, true, false, true},   // the tracker's minimum
      {10, true, false, false},  // below it, with the tracker
      {10, true, true, true},    // below it, the setting allows few images
      {10, false, false, true},  // below it, without the tracker
  };
  for (const auto& c : cases) {
    FakeAutoRunHost host;
    host.imageCount = c.count;
    host.allowFewImages = c.allowFewImages;
    CAutoRunDlg run(&host);
    run.GetSettings().runTracker = c.runTracker;
    EXPECT_EQ(run.CheckFileCount(), c.accepted) << c.count << " images, tracker " << c.runTracker;
  }
}

TEST(AutoRunHostTest, ImageSelectionRemovesTheOtherEntriesFromTheImageList) {
  testsupport::ScopedAppData appData;
  platform::MarkMainThread();
  const struct {
    int code, count;
    std::vector<std::string> kept;
  } cases[] = {
      {3, 10, {"e0", "e4", "e8"}},
      {10, 14, {"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10"}},
      {11, 4, {"e0", "e1", "e2", "e3"}},
      {5, 1, {"e0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    CImageManagerDlg list;
    std::vector<double> times;
    for (int i = 0; i < c.count; ++i) times.push_back(30.0 * i);
    testsupport::AddListEntries(list, times);
    FakeAutoRunHost host;
    host.imageList = &list;
    CAutoRunDlg run(&host);
    run.GetSettings().imageSelection = c.code;
    EXPECT_TRUE(run.PerformImageSelection());
    std::vector<std::string> paths;
    for (const auto& e : list.GetEntries()) paths.push_back(e->path);
    EXPECT_EQ(paths, c.kept);
  }
  CImageManagerDlg list;
  testsupport::AddListEntries(list, {0, 30, 60});
  FakeAutoRunHost host;
  host.imageList = &list;
  CAutoRunDlg run(&host);
  run.GetSettings().imageSelection = 15;
  EXPECT_FALSE(run.PerformImageSelection()) << "an unknown code";
  EXPECT_EQ(list.GetCount(), 3);
}

TEST(AutoRunHostTest, AFailedStepFreesTheImagesAndEndsTheRunOnceThroughTheHost) {
  testsupport::ScopedAppData appData;
  FakeAutoRunHost host;
  CAutoRunDlg run(&host);
  // The tracker step without a first image file fails before it starts anything.
  run.RunStep(1, 0);
  run.Exit(0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"free", "end 1"}));
}

// The output folder is settled before Express runs; when Express leaves the run's images in a new
// folder, the results go beside them and the earlier folder goes, but only when the program made
// it (this run, or an earlier one that left its marker) and nothing was put in it.
TEST(AutoRunHostTest, OutputFolderLeftBehindByExpressIsRemovedOnlyWhenThisRunMadeItEmpty) {
  namespace fs = std::filesystem;
  testsupport::ScopedAppData appData;
  const struct {
    bool there;      // the folder existed before the run
    bool written;    // something was written into it
    bool kept;
    bool marked = false;  // it existed with the output-folder marker: an earlier run made it
  } cases[] = {
      {false, false, false},
      {true, false, true},
      {false, true, true},
      {true, false, false, true},
      {true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "there " << c.there << ", written " << c.written << ", marked " << c.marked);
    testsupport::TempDir dir;
    fs::create_directories(dir / "night");
    fs::create_directories(dir / "night_a");
    if (c.there) fs::create_directories(dir / "night_o");
    if (c.marked) std::ofstream(dir / "night_o" / kOutputDirMarker) << "";
    FakeAutoRunHost host;
    host.firstImage = (dir / "night" / "f1.fits").string();
    CAutoRunDlg run(&host);
    ASSERT_TRUE(run.PrepareOutputDir());
    EXPECT_EQ(run.GetOutputDir(), (dir / "night_o").string());
    ASSERT_TRUE(fs::is_directory(dir / "night_o"));
    if (c.written) std::ofstream(dir / "night_o" / "notes.txt") << "x";
    // Express wrote the aligned set: the verify step settles the folder again.
    host.firstImage = (dir / "night_a" / "f1.fits").string();
    ASSERT_TRUE(run.CreateOutputDir());
    EXPECT_EQ(run.GetOutputDir(), (dir / "night_a_o").string());
    EXPECT_TRUE(fs::is_directory(dir / "night_a_o"));
    EXPECT_EQ(fs::exists(dir / "night_o"), c.kept);
    // Settling the same folder again changes nothing.
    ASSERT_TRUE(run.CreateOutputDir());
    EXPECT_TRUE(fs::is_directory(dir / "night_a_o"));
  }
}

// The outputs of earlier runs beside the dataset go only after the run's early checks have passed:
// a run without settings or without images deletes nothing, not even in folders the program made.
TEST(AutoRunHostTest, AFailingEarlyCheckDeletesNothing) {
  namespace fs = std::filesystem;
  platform::MarkMainThread();
  testsupport::RecordingMessageBox alerts;
  const struct {
    const char* name;
    bool settings;
    std::vector<const char*> files;  // in the dataset folder
  } cases[] = {
      {"no settings", false, {"f.fit"}},
      {"an empty folder", true, {}},
      {"no image files", true, {"notes.txt", "a.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    testsupport::ScopedAppData appData;
    const fs::path set = dir / "night";
    fs::create_directories(set);
    for (const char* file : c.files) std::ofstream(set / file) << file;
    const std::vector<std::pair<fs::path, std::string>> earlier = {
        {dir / "night_c" / "f.fit", "calibrated"},
        {dir / "night_c" / kOutputDirMarker, ""},
        {dir / "night_o" / "done.txt", "Autorun complete.\r\n"},
        {dir / "night_o" / "track_list_all.trk", "tracks"},
        {dir / "night_o" / kOutputDirMarker, ""},
    };
    for (const auto& [path, bytes] : earlier) {
      fs::create_directories(path.parent_path());
      testsupport::WriteBinaryFile(path, bytes);
    }
    if (c.settings) {
      ASSERT_TRUE(CAutoRunDlg().SaveSettings());
    }
    const std::vector<std::string> args = {"norvex", "1", set.string()};
    SetProcessArguments(args);
    FakeAutoRunHost host;
    std::optional<int> status;
    {
      CAutoRunDlg run(&host);
      run.SetExitHandler([&status](int s) { status = s; });
      EXPECT_TRUE(run.HandleCmdLine(args));
      for (int i = 0; i < 100 && !status; ++i) platform::DefaultPlainLoop().ProcessPending();
    }
    SetProcessArguments(std::vector<std::string>{});
    EXPECT_EQ(status, std::optional<int>(1));
    for (const auto& [path, bytes] : earlier) {
      ASSERT_TRUE(fs::exists(path)) << path;
      EXPECT_EQ(testsupport::ReadBinaryFile(path), bytes) << path;
    }
  }
}

// An output folder that is there before the run is used as it stands: neither the clean-up nor
// the output step deletes and makes it again, so its permissions stay.
TEST(AutoRunHostTest, AnExistingOutputFolderKeepsItsPermissions) {
  namespace fs = std::filesystem;
  testsupport::ScopedAppData appData;
  const struct {
    bool marker;
    mode_t mode;
  } cases[] = {{false, 0555}, {true, 0750}, {false, 0700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "marker " << c.marker << ", mode " << std::oct << c.mode);
    testsupport::TempDir dir;
    fs::create_directories(dir / "night");
    const fs::path out = dir / "night_o";
    fs::create_directories(out);
    if (c.marker) std::ofstream(out / kOutputDirMarker) << "";
    ASSERT_EQ(::chmod(out.c_str(), c.mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(out.c_str(), &before), 0);
    ASSERT_TRUE(CleanEnvironment((dir / "night").string(), [](const std::string&) {}));
    FakeAutoRunHost host;
    host.firstImage = (dir / "night" / "f1.fits").string();
    CAutoRunDlg run(&host);
    run.PrepareOutputDir();  // refused without write permission (unless run as root)
    struct stat after {};
    ASSERT_EQ(::stat(out.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    ::chmod(out.c_str(), 0700);
  }
}

// One run per dataset: a second run on a folder that a run is working on ends at once with status
// 1, naming the running one's process, and leaves the first one's outputs whole; once the first has
// gone, a run starts again.
TEST(AutoRunHostTest, ASecondRunOnTheSameFolderEndsAtOnce) {
  namespace fs = std::filesystem;
  platform::MarkMainThread();
  testsupport::TempDir dir;
  testsupport::ScopedAppData appData;
  const fs::path set = dir / "night";
  fs::create_directories(set);
  ASSERT_TRUE(CAutoRunDlg().SaveSettings());
  const std::vector<std::string> args = {"norvex", "1", set.string()};
  SetProcessArguments(args);
  const auto pump = [] {
    for (int i = 0; i < 100; ++i) platform::DefaultPlainLoop().ProcessPending();
  };
  FakeAutoRunHost host;
  std::optional<int> firstStatus, secondStatus, thirdStatus;
  // The first run holds the lock while its object lives, as the process would.
  auto first = std::make_unique<CAutoRunDlg>(&host);
  first->SetExitHandler([&](int s) { firstStatus = s; });
  ASSERT_TRUE(first->HandleCmdLine(args));
  // What the first run has written by now.
  const std::vector<std::pair<fs::path, std::string>> outputs = {
      {dir / "night_o" / kOutputDirMarker, ""},
      {dir / "night_o" / "track_list_all.trk", "tracks"},
      {dir / "night_o" / "tracks" / "t00000" / "observations.obs", "obs"},
  };
  for (const auto& [path, bytes] : outputs) {
    fs::create_directories(path.parent_path());
    testsupport::WriteBinaryFile(path, bytes);
  }
  // Both copies of the log are the first run's: the refused run writes nothing into them.
  const fs::path besideLog = dir / "log_norvex.txt";
  const fs::path appDataLog = appData.File("auto_run/log_norvex.txt");
  const std::string besideBefore = testsupport::ReadBinaryFile(besideLog);
  const std::string appDataBefore = testsupport::ReadBinaryFile(appDataLog);
  ASSERT_NE(besideBefore.find("HandleCmdLine: Path="), std::string::npos);
  {
    CAutoRunDlg second(&host);
    second.SetExitHandler([&](int s) { secondStatus = s; });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(second.HandleCmdLine(args));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(secondStatus, std::optional<int>(1));
    EXPECT_NE(err.find("HandleCmdLine: Another run (process " + std::to_string(getpid()) + ") is working on '" +
                       fs::canonical(set).string() + "'"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("(no log written: the dataset's log is the other run's)"), std::string::npos) << err;
  }
  EXPECT_EQ(testsupport::ReadBinaryFile(besideLog), besideBefore);
  EXPECT_EQ(testsupport::ReadBinaryFile(appDataLog), appDataBefore);
  for (const auto& [path, bytes] : outputs) {
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(testsupport::ReadBinaryFile(path), bytes) << path;
  }
  pump();  // the first run ends: its folder holds no images
  EXPECT_EQ(firstStatus, std::optional<int>(1));
  first.reset();
  CAutoRunDlg third(&host);
  third.SetExitHandler([&](int s) { thirdStatus = s; });
  testing::internal::CaptureStderr();
  EXPECT_TRUE(third.HandleCmdLine(args));
  pump();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("Another run"), std::string::npos) << err;
  EXPECT_NE(err.find("CheckFileCount: 0 images identified"), std::string::npos) << err;
  SetProcessArguments(std::vector<std::string>{});
}

// Runs the command line over a dataset folder through the fake host; the exit status and what the
// run wrote on the standard error.
std::pair<std::optional<int>, std::string> RunCommandLine(const std::vector<std::string>& args) {
  platform::MarkMainThread();
  SetProcessArguments(args);
  FakeAutoRunHost host;
  std::optional<int> status;
  testing::internal::CaptureStderr();
  {
    CAutoRunDlg run(&host);
    run.SetExitHandler([&status](int s) { status = s; });
    run.HandleCmdLine(args);
    for (int i = 0; i < 100 && !status; ++i) platform::DefaultPlainLoop().ProcessPending();
  }
  SetProcessArguments(std::vector<std::string>{});
  return {status, testing::internal::GetCapturedStderr()};
}

// An override file that is missing or garbled is named with the reason; a value that does not read
// as its key's type or lies outside its range refuses the run, naming the file, the line and the
// key, also when saved settings would be there to fall back on.
TEST(AutoRunHostTest, OverrideFileProblemsAreNamed) {
  namespace fs = std::filesystem;
  testsupport::RecordingMessageBox alerts;
  struct Case {
    const char* name;
    std::string replace, by;  // a line of the template of the default settings and its stand-in
    bool garbage;             // the file is a binary instead (neither: no file)
    bool savedSettings;
    std::string told;  // on the standard error after the file's path (a value's line added before)
  };
  const Case cases[] = {
      {"missing", "", "", false, false, "' cannot be opened: No such file or directory) and no saved Auto Run settings"},
      {"garbage", "", "", true, false, "' line 1: unrecognized key [?ELF??]) and no saved Auto Run settings"},
      {"not a whole number", "GRANULARITY=67", "GRANULARITY=abc", false, true, " is not a whole number"},
      {"not a finite number", "SPEED_STOP=0.800000", "SPEED_STOP=nan", false, true, " is not a finite number"},
      {"empty", "SPEED_START=0.200000", "SPEED_START=", false, true, " is not a finite number"},
      {"out of range", "GRANULARITY=67", "GRANULARITY=150", false, true, " lies outside 0 to 100"},
      {"below its least", "NUM_TRACKS_TO_VERIFY=300", "NUM_TRACKS_TO_VERIFY=0", false, true, " is below its least value 1"},
      {"optional key", "OBJ_MATCH_PA=CURRENT_VALUE", "OBJ_MATCH_PA=ten", false, true, " is not a finite number"},
      {"threads", "NUM_THREADS=3", "NUM_THREADS=100000", false, true, " lies outside 1 to 256"},
      {"sensitivity", "SENSITIVITY_LEVEL=50", "SENSITIVITY_LEVEL=-5000", false, true, " lies outside 0 to 100"},
      {"position angle", "PA_STOP=340.000000", "PA_STOP=400", false, true, " lies outside 0 to 360"},
      {"bin factor", "RESIZE_BIN_FACTOR=CURRENT_VALUE", "RESIZE_BIN_FACTOR=0", false, true, " lies outside 1 to 4"},
      {"resize width", "RESIZE_DESIRED_WIDTH=CURRENT_VALUE", "RESIZE_DESIRED_WIDTH=abc", false, true,
       " is not a whole number"},
      {"downsample", "PLTSVR_DOWNSAMPLE=CURRENT_VALUE", "PLTSVR_DOWNSAMPLE=11", false, true, " lies outside 0 to 10"},
      {"image shift", "TRACKER_MIN_IMAGE_SHIFT_IN_PIXELS=CURRENT_VALUE", "TRACKER_MIN_IMAGE_SHIFT_IN_PIXELS=-5", false,
       true, " is below its least value -1"},
      {"flag", "FORCE_GRANULARITY=FALSE", "FORCE_GRANULARITY=MAYBE", false, true, " is not TRUE or FALSE"},
      {"optional flag", "EXPR_PERFORM_ALIGN=CURRENT_VALUE", "EXPR_PERFORM_ALIGN=1", false, true,
       " is not TRUE or FALSE (or CURRENT_VALUE)"},
      {"crop", "CROP_AMOUNT=60", "CROP_AMOUNT=50000", false, true, " lies outside 0 to 32767"},
      {"speed", "SPEED_STOP=0.800000", "SPEED_STOP=1e308", false, true, " lies outside 0 to 1296000"},
      {"observatory", "OBSERVATORY_NUMBER=CURRENT_VALUE", "OBSERVATORY_NUMBER=-7", false, true,
       " is below its least value 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    testsupport::ScopedAppData appData;
    fs::create_directories(dir / "night");
    const fs::path override = dir / "override.txt";
    CAutoRunDlg defaults;
    defaults.BuildConfig();
    std::string text = OverrideTemplateText(*defaults.GetConfig());
    if (c.garbage) testsupport::WriteBinaryFile(override, std::string("\x7f" "ELF\x02\x01\n\0\0", 9));
    std::string told = c.told;
    if (!c.replace.empty()) {
      const size_t at = text.find(c.replace + "\r\n");
      ASSERT_NE(at, std::string::npos);
      text.replace(at, c.replace.size(), c.by);
      testsupport::WriteBinaryFile(override, text);
      const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
      told = "', line " + std::to_string(line) + ": " + c.by + c.told;
    }
    if (c.savedSettings) {
      ASSERT_TRUE(defaults.SaveSettings());
    }
    const auto [status, err] = RunCommandLine({"norvex", "1", (dir / "night").string()});
    EXPECT_EQ(status, std::optional<int>(1));
    EXPECT_NE(err.find("norvex: the unattended run failed: BeginProcessing: "), std::string::npos) << err;
    EXPECT_NE(err.find(override.string() + told), std::string::npos) << err;
  }
}

// An output folder that the run on another dataset made holds that run's results: a run whose
// images (as Express left them) would put its outputs there ends before writing anything, naming
// the folder and the dataset; the folders it makes name its own dataset.
TEST(AutoRunHostTest, AnOutputFolderMadeForAnotherDatasetIsRefused) {
  namespace fs = std::filesystem;
  platform::MarkMainThread();
  testsupport::TempDir dir;
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  fs::create_directories(dir / "night");
  fs::create_directories(dir / "night_a_o");
  testsupport::WriteBinaryFile(dir / "night_a_o" / kOutputDirMarker, "Made by Norvex.\nDataset: night_a\n");
  testsupport::WriteBinaryFile(dir / "night_a_o" / "done.txt", "Autorun complete.\r\n");
  CAutoRunDlg defaults;
  defaults.BuildConfig();
  testsupport::WriteBinaryFile(dir / "override.txt", OverrideTemplateText(*defaults.GetConfig()));
  for (const char* images : {"night_a", "night"}) {
    SCOPED_TRACE(images);
    const std::vector<std::string> args = {"norvex", "1", (dir / "night").string()};
    SetProcessArguments(args);
    FakeAutoRunHost host;
    host.imageCount = 12;
    host.firstImage = (dir / images / "f1.fits").string();
    std::optional<int> status;
    {
      CAutoRunDlg run(&host);
      run.SetExitHandler([&status](int s) { status = s; });
      testing::internal::CaptureStderr();
      run.HandleCmdLine(args);
      for (int i = 0; i < 100 && !status && run.GetOutputDir().empty(); ++i) platform::DefaultPlainLoop().ProcessPending();
      const std::string err = testing::internal::GetCapturedStderr();
      if (std::string(images) == "night_a") {
        EXPECT_EQ(status, std::optional<int>(1));
        EXPECT_NE(err.find("CreateOutputDir: The output folder " + (dir / "night_a_o").string() +
                           " holds the outputs of a run on the dataset 'night_a'; nothing was written there."),
                  std::string::npos)
            << err;
      } else {
        EXPECT_EQ(OutputFolderOwner((dir / "night_o").string()), "night");
      }
    }
    SetOutputFolderOwner("");
    SetProcessArguments(std::vector<std::string>{});
  }
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "night_a_o" / "done.txt"), "Autorun complete.\r\n");
}

// A copy of the log that cannot be written is named once on the standard error with the reason,
// and the failure line then points to no log; no copy goes beside a dataset folder that does not
// exist.
TEST(AutoRunHostTest, LogProblemsAreNamedAndNoLogGoesBesideAMissingFolder) {
  namespace fs = std::filesystem;
  {
    testsupport::TempDir dir;
    testsupport::WriteBinaryFile(dir / "file", "a file, not a folder");
    testsupport::ScopedEnv appData("NORVEX_APPDATA", (dir / "file" / "appdata").string());
    FakeAutoRunHost host;
    CAutoRunDlg run(&host);
    run.SetParentDir((dir / "file").string());
    std::optional<int> status;
    run.SetExitHandler([&status](int s) { status = s; });
    testing::internal::CaptureStderr();
    run.WriteLog("first");
    run.WriteLog("second");
    run.Exit(1);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const fs::path& log : {dir / "file" / "appdata" / "auto_run" / "log_norvex.txt", dir / "file" / "log_norvex.txt"}) {
      const std::string line = "norvex: cannot write the log '" + log.string() + "': Not a directory\n";
      const size_t at = err.find(line);
      EXPECT_NE(at, std::string::npos) << err;
      EXPECT_EQ(err.find(line, at + 1), std::string::npos) << err;
    }
    EXPECT_NE(err.find("norvex: the unattended run failed: second (no log could be written)\n"), std::string::npos)
        << err;
  }
  testsupport::TempDir dir;
  testsupport::ScopedAppData appData;
  const auto [status, err] = RunCommandLine({"norvex", "1", (dir / "nonexistent").string()});
  EXPECT_EQ(status, std::optional<int>(1));
  EXPECT_FALSE(fs::exists(dir / "log_norvex.txt"));
  EXPECT_NE(err.find("HandleCmdLine: Path must refer to a directory (log: " + appData.File("auto_run/log_norvex.txt") + ")"),
            std::string::npos)
      << err;
}

// An output folder the program did not mark keeps every file: one that holds a file the run
// writes is refused before anything is written, naming the folder and the way out; one that holds
// none becomes the run's output folder. In a marked one only the run's files go.
TEST(AutoRunHostTest, AnUnmarkedOutputFolderHoldingARunsFileIsRefused) {
  namespace fs = std::filesystem;
  testsupport::ScopedAppData appData;
  const struct {
    bool marker;
    std::vector<const char*> files;
    bool taken;
    std::vector<const char*> gone;
    const char* named = "";  // the file the refusal names
  } cases[] = {
      {false, {"track_list_all.trk", "done.txt", "notes.txt"}, false, {}, "done.txt"},
      {false, {"notes.txt", "tracks/t00003/observations.obs"}, false, {}, "tracks/t00003/observations.obs"},
      {false, {"notes.txt", "tracks/t1/observations.obs"}, true, {}},
      {true, {"done.txt", "track_list_all.trk", "notes.txt"}, true, {"done.txt", "track_list_all.trk"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "marker " << c.marker << ", " << c.files.front());
    testsupport::TempDir dir;
    fs::create_directories(dir / "night");
    const fs::path out = dir / "night_o";
    fs::create_directories(out);
    if (c.marker) std::ofstream(out / kOutputDirMarker) << "";
    for (const char* name : c.files) {
      fs::create_directories((out / name).parent_path());
      testsupport::WriteBinaryFile(out / name, name);
    }
    FakeAutoRunHost host;
    host.firstImage = (dir / "night" / "f1.fits").string();
    CAutoRunDlg run(&host);
    EXPECT_EQ(run.PrepareOutputDir(), c.taken);
    EXPECT_EQ(fs::exists(out / kOutputDirMarker), c.taken);
    for (const char* name : c.files) {
      const bool goes = std::find(c.gone.begin(), c.gone.end(), std::string_view(name)) != c.gone.end();
      EXPECT_EQ(fs::exists(out / name), !goes) << name;
      if (!goes) { EXPECT_EQ(testsupport::ReadBinaryFile(out / name), name); }
    }
    if (!c.taken) {
      const std::string log = testsupport::ReadBinaryFile(appData.File("auto_run/log_norvex.txt"));
      EXPECT_NE(log.find("CleanOutputDirectory: The output folder " + out.string() + " holds '" + c.named + "'"),
                std::string::npos)
          << log;
      EXPECT_NE(log.find("Move the files of earlier runs out of it or empty it by hand, then run again."),
                std::string::npos);
    }
  }
}

}  // namespace

// The target observations beside the dataset: none goes on, a file is fitted only by the local
// orbit program, and a fit that cannot start or whose orbit or ephemeris never comes ends the run.
TEST(AutoRunHostTest, TargetObservationsAreFittedOnlyByTheLocalOrbitProgram) {
  const struct {
    bool file;
    int32_t mode;  // of the orbit-program settings; 0: none stored
    bool fitStarts;
    int result, state;
    std::vector<std::string> lines;  // in the log, in order
  } cases[] = {
      {false, kFindOrbModeLocal, true, 0, kObsFileNotTried, {"LoadObsFile: No obs file in path='"}},
      {true, 0, true, 1, kObsFileNotTried,
       {"LoadObsFile: This feature requires local Find_Orb.",
        "LoadObsFile: Navigate to Settings->Find_Orb and specify path to Local Find_Orb."}},
      {true, kFindOrbModeOnline, true, 1, kObsFileNotTried, {"LoadObsFile: This feature requires local Find_Orb."}},
      {true, kFindOrbModeLocal, true, 2, kObsFileFitStarted, {}},
      {true, kFindOrbModeLocal, false, 1, kObsFileNotTried, {"LoadObsFile: The orbit fit of '"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "file " << c.file << ", mode " << c.mode << ", starts " << c.fitStarts);
    testsupport::ScopedAppData appData;
    testsupport::TempDir dir;
    if (c.mode != 0) ASSERT_TRUE(testsupport::StoreFindOrbSettings(c.mode, "/opt/find_orb"));
    const std::string path = (dir / "auto-run-obs-file.txt").string();
    if (c.file) testsupport::WriteBinaryFile(path, "     K24A00A  C2024 01 01.00000 10 00 00.00 +20 00 00.0          17.0 G      500\n");
    FakeAutoRunHost host;
    host.fitStarts = c.fitStarts;
    CAutoRunDlg run(&host);
    EXPECT_EQ(run.LoadObsFile(path), c.result);
    EXPECT_EQ(run.GetObsFileState(), c.state);
    const bool asked = c.file && c.mode == kFindOrbModeLocal;
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "orbit fit " + path), asked ? 1 : 0);
    const std::string log = testsupport::ReadBinaryFile(appData.File("auto_run") + "/log_norvex.txt");
    size_t at = 0;
    for (const std::string& line : c.lines) {
      at = log.find(line, at);
      ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
  }

  // The stages of a started fit: an orbit that never came, then an ephemeris that was never made,
  // end the run; a stage that has moved on ends nothing.
  const struct {
    int state, ended;
    const char* line;  // null: the run goes on
  } stages[] = {
      {kObsFileFitStarted, kObsFileFitStarted, "LoadObsFile: The orbit fit of the target observations gave no orbit [ERROR]"},
      {kObsFileOrbitArrived, kObsFileOrbitArrived,
       "LoadObsFile: No dataset ephemeris could be made from the fitted orbit [ERROR]"},
      {kObsFileOrbitArrived, kObsFileFitStarted, nullptr},
      {kObsFileEphemerisMade, kObsFileOrbitArrived, nullptr},
  };
  for (const auto& s : stages) {
    SCOPED_TRACE(testing::Message() << "state " << s.state << ", ended " << s.ended);
    testsupport::ScopedAppData appData;
    FakeAutoRunHost host;
    CAutoRunDlg run(&host);
    run.SetObsFileState(s.state);
    run.OnTargetOrbitStageEnded(s.ended);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "end 1"), s.line != nullptr ? 1 : 0);
    if (s.line != nullptr) {
      EXPECT_NE(testsupport::ReadBinaryFile(appData.File("auto_run") + "/log_norvex.txt").find(s.line), std::string::npos);
    }
  }
}

// With windows, the missing local orbit program is also told in an error box; without them there
// is nobody to close one, and the log alone says it.
TEST(AutoRunHostTest, MissingLocalOrbitProgramIsShownInABoxOnlyWithWindows) {
  for (const bool interactive : {true, false}) {
    SCOPED_TRACE(interactive);
    testsupport::ScopedAppData appData;
    testsupport::TempDir dir;
    testsupport::RecordingMessageBox alerts;
    const std::string path = (dir / "auto-run-obs-file.txt").string();
    testsupport::WriteBinaryFile(path, "x\n");
    FakeAutoRunHost host;
    host.interactive = interactive;
    CAutoRunDlg run(&host);
    EXPECT_EQ(run.LoadObsFile(path), 1);
    ASSERT_EQ(alerts.Count(), interactive ? 1u : 0u);
    if (interactive) {
      EXPECT_EQ(alerts.LastAlert(),
                "Error: auto-run-obs-file.txt\r\nThis feature requires local Find_Orb.\r\nNavigate to "
                "Settings->Find_Orb and specify path to Local Find_Orb.");
      EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kCritical);
    }
  }
}
