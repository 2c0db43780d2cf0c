// The controller's answers to the images table of plug-ins, called from a worker thread as the
// table's workers call them while the main loop runs: the load-only run, saving what a step
// marked, adding an output folder, and the refusals without images or while busy.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "astrometry/plate_solver.h"
#include "astrometry/settings_starcatalog.h"
#include "astrometry/solve_service_account.h"
#include "automation/express_mode_dlg.h"
#include "automation/settings_express.h"
#include "astrometry/star_catalog.h"
#include "controller/run_fixture.h"
#include "image/img_data.h"
#include "plugin/plugin_images_host.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_manager_host.h"
#include "support/python_reference.h"
#include "support/recording_express_host.h"
#include "support/scoped_env.h"
#include "support/solve_service_stand_in.h"
#include "support/test_paths.h"

namespace runtest {
namespace {

namespace fs = std::filesystem;

// The samples folder sits beside the tests folder, hence the step to the parent. The tests copy
// frames out of it or read them and write their results elsewhere.
fs::path PluginSampleFolder() { return fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield"; }

// Fixture for calls into the images table from a second thread. A test fills the image list on the
// main thread, makes its calls inside OffMain, and checks the controller's state after OffMain has
// returned, when the worker is joined and both threads no longer touch the same data.
class PluginImagesHostTest : public RunTest {
 protected:
  PluginImagesHost& Images() { return *core().GetPluginManager()->Host()->ImagesHost(); }
  // Runs work on a thread of its own while the main loop serves it.
  void OffMain(const std::function<void()>& work) {
    // Atomic because the worker sets it while the main loop polls it.
    std::atomic<bool> done{false};
    std::thread worker([&] {
      work();
      done = true;
    });
    // The loop has to turn while the worker runs, since a call on the worker may need the main
    // thread to do its part. A plain join here would leave that call waiting.
    platform::DefaultPlainLoop().RunUntil([&] { return done.load(); }, 60);
    // The join comes before the return because the worker holds references to work and done, which
    // live only as long as this call.
    worker.join();
  }
  std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    // A folder that was never created gives an empty list, so a test can ask about an output
    // folder whether or not a step made it.
    if (!fs::is_directory(folder)) return names;
    // The images only: a step's output folder also holds its marker file.
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".fits") || name.ends_with(".fit")) names.push_back(name);
    }
    // directory_iterator gives no fixed order. Sorting lets two listings be compared as a whole
    // and makes an index such as written[1] mean the same file on every run.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The first `count` sample frames (plate-solved, 512 x 512) entered in the image list and loaded.
  void LoadSampleFrames(int count) {
    std::vector<std::string> paths;
    // The name is built from "frame00" and one digit, so count can be 10 at most: k = 10 would ask
    // for frame0010.fit.
    for (int k = 0; k < count; ++k) {
      const std::string name = "frame00" + std::to_string(k) + ".fit";
      fs::copy_file(PluginSampleFolder() / name, dir_ / name);
      paths.push_back((dir_ / name).string());
    }
    EnterFiles(*core().GetImageManagerDlg(), paths);
    // An ASSERT inside the lambda leaves only the lambda, so OffMain still sees its flag set and
    // returns. The count check that follows is the one that leaves this helper.
    OffMain([&] { ASSERT_EQ(Images().LoadImages(), ""); });
    ASSERT_EQ(core().GetImageCount(), count);
  }
  // The loaded images marked for saving into the folder by a calibration that changes nothing.
  void MarkForSaving(const fs::path& folder) {
    CalibrateOptions options;
    options.overrideOutputDir = true;
    options.outputDir = folder.string();
    // Starts false, so only a true answer from Calibrate lets the test go on. Marking writes no
    // file: the folder is filled by a later SaveMarkedImages.
    bool marked = false;
    OffMain([&] { marked = Images().Calibrate(options); });
    ASSERT_TRUE(marked);
  }
};

TEST_F(PluginImagesHostTest, TheLoadOnlyRunLoadsTheListAndASaveWithoutAMarkedStepWritesNothing) {
  AddFrames({1000, 2000});
  // LoadImages reports success with an empty text. The starting text differs from it, so a call
  // that never ran cannot pass for a success.
  std::string refusal = "not called";
  OffMain([&] { refusal = Images().LoadImages(); });
  EXPECT_EQ(refusal, "");
  ASSERT_EQ(core().GetImageCount(), 2);
  EXPECT_EQ(core().GetImage(1)->GetPixels()[0], 2000);
  const std::vector<std::string> before = FilesIn(dir_.path());
  // Zero is the expected answer here and -1 is what a save without loaded images returns, so the
  // variable starts at -1 to tell the two apart.
  int saved = -1;
  OffMain([&] { saved = Images().SaveMarkedImages(true); });
  EXPECT_EQ(saved, 0) << "nothing was marked, nothing written";
  EXPECT_EQ(FilesIn(dir_.path()), before);
  EXPECT_FALSE(StatusLogged("Save complete."));
  EXPECT_FALSE(core().IsProcessingImages());
}

// Follows the whole chain a script would use: load, calibrate, save, add the output folder, load
// again. Each step builds on the one before, as the save needs the marks of the calibration and
// AddOutput needs the files the save wrote.
TEST_F(PluginImagesHostTest, ACalibratedSetIsSavedAndItsFolderReplacesTheList) {
  AddFrames({1000, 2000, 3000});
  OffMain([&] { ASSERT_EQ(Images().LoadImages(), ""); });
  CalibrateOptions options;
  options.applyOffset = true;
  options.offset = 100;
  options.overrideOutputDir = true;
  options.outputDir = (dir_ / "cal").string();
  bool calibrated = false, added = false;
  int saved = -1;
  OffMain([&] { calibrated = Images().Calibrate(options); });
  ASSERT_TRUE(calibrated);
  OffMain([&] { saved = Images().SaveMarkedImages(false); });
  ASSERT_EQ(saved, 3);
  EXPECT_TRUE(StatusLogged("Save complete."));
  const std::vector<std::string> written = FilesIn(dir_ / "cal");
  ASSERT_EQ(written.size(), 3u);
  OffMain([&] { added = Images().AddOutput(); });
  EXPECT_TRUE(added);
  // The list is read only once the controller is idle again.
  WaitIdle();
  // Three entries, not six: the output files took the place of the original frames. The parent
  // folder of the first entry confirms which set is left.
  ASSERT_EQ(Images().GetFileCount(), 3);
  std::string first;
  ASSERT_TRUE(Images().GetFileName(0, first));
  EXPECT_EQ(fs::path(first).parent_path(), dir_ / "cal");
  OffMain([&] { ASSERT_EQ(Images().LoadImages(), ""); });
  ASSERT_EQ(core().GetImageCount(), 3);
  // 1000 + 100 = 1100 in the first frame and 3000 + 100 = 3100 in the third. An offset applied a
  // second time by the new load would show as 1200 and 3200.
  EXPECT_EQ(core().GetImage(0)->GetPixels()[0], 1100);
  EXPECT_EQ(core().GetImage(2)->GetPixels()[5], 3100);
}

TEST_F(PluginImagesHostTest, ResetFreesTheImagesAndEmptiesTheListOnlyWhenAsked) {
  AddFrames({1000, 2000});
  OffMain([&] { ASSERT_EQ(Images().LoadImages(), ""); });
  // The argument decides about the list alone: with false the images go and the two entries stay,
  // ready for another load.
  OffMain([&] { Images().ResetFileList(false); });
  EXPECT_EQ(core().GetImageCount(), 0);
  EXPECT_EQ(Images().GetFileCount(), 2) << "the list is counted, not the loaded images";
  OffMain([&] { Images().ResetFileList(true); });
  EXPECT_EQ(Images().GetFileCount(), 0);
}

// ResetFileList returns nothing, so a refusal shows only in the counts. Both the loaded images and
// the list entries must still be two after a reset that asked for everything to be emptied.
TEST_F(PluginImagesHostTest, ResetDuringAnExpressRunChangesNothing) {
  AddFrames({1000, 2000});
  OffMain([&] { ASSERT_EQ(Images().LoadImages(), ""); });
  // An Express window whose chain waits in its last step for the run it started.
  SETTINGS_EXPRESS settings{};
  settings.shuffleTimestamps = true;
  // The settings are written first because express.LoadSettings below reads them back from
  // storage.
  ASSERT_TRUE(WriteExpressSettings(settings));
  testsupport::RecordingExpressHost expressHost;
  CExpressModeDlg express(&expressHost);
  express.LoadSettings();
  express.RunStep(12);
  ASSERT_TRUE(express.IsRunning());
  // The controller finds the running chain through the window host, so the logic object is
  // registered under the window's name before the window opens. The check of IsExpressRunning
  // confirms the link before the reset is tried.
  host_.logicRefFor["WndExpress"] = WindowLogicRef::Of(&express);
  host_.Open("WndExpress");
  ASSERT_TRUE(core().IsExpressRunning());
  OffMain([&] { Images().ResetFileList(true); });
  EXPECT_EQ(core().GetImageCount(), 2);
  EXPECT_EQ(Images().GetFileCount(), 2);
  // The host's entry refers to the local express object, so the window is taken down while that
  // object still exists.
  host_.ShowCatalogWindow("WndExpress", false);
}

TEST_F(PluginImagesHostTest, WithoutLoadedImagesSaveAndAddOutputFail) {
  AddFrames({1000});
  // Both variables start at values the calls must overwrite: 0 would mean "nothing was marked",
  // whereas a save without images answers -1.
  int saved = 0;
  bool added = true;
  OffMain([&] {
    saved = Images().SaveMarkedImages(false);
    added = Images().AddOutput();
  });
  EXPECT_EQ(saved, -1);
  EXPECT_FALSE(added);
  EXPECT_EQ(Images().GetFileCount(), 1);
}

TEST_F(PluginImagesHostTest, AddOutputOfAnEmptyFolderSaysSoAndKeepsTheList) {
  AddFrames({1000, 2000});
  OffMain([&] { ASSERT_EQ(Images().LoadImages(), ""); });
  fs::create_directories(dir_ / "empty");
  // AddOutput takes its folder from the loaded images, so pointing the first image at an existing
  // but empty folder is enough to reach the case.
  core().GetImage(0)->SetOutputDir((dir_ / "empty").string());
  bool added = true;
  OffMain([&] { added = Images().AddOutput(); });
  EXPECT_FALSE(added);
  EXPECT_TRUE(StatusLogged("LoadImages: No output images found."));
  // The old entries are dropped only when there is something to replace them, so both frames are
  // still listed.
  EXPECT_EQ(Images().GetFileCount(), 2);
}

TEST_F(PluginImagesHostTest, LoadWhileTheControllerIsBusyGivesItsRefusal) {
  AddFrames({1000, 2000});
  // The flag is set by hand in place of a real run, which also means that no run will clear it;
  // the test does so itself below.
  core().SetProcessingFlag(true);
  std::string refusal;
  OffMain([&] { refusal = Images().LoadImages(); });
  EXPECT_EQ(refusal, "Processing already in progress.");
  core().SetProcessingFlag(false);
  EXPECT_EQ(core().GetImageCount(), 0);
}

TEST_F(PluginImagesHostTest, TheWcsIsRemovedOnlyWhenAskedAndTheCatalogueSettingsDoNotKeepIt) {
  LoadSampleFrames(2);
  struct Case {
    bool removeWcs;
    bool keeps;
    bool wcsWritten;
  } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}, {false, true, true}};
  int index = 0;
  for (const Case& c : cases) {
    SETTINGS_STARCATALOG settings;
    InitStarCatalogSettings(&settings);
    // Only valid changes between the cases, while invalidatePlateSolutionOff stays 1.
    // KeepsPlateSolution therefore follows valid, and the ASSERT confirms that before anything is
    // saved.
    settings.valid = c.keeps ? 1 : 0;
    settings.invalidatePlateSolutionOff = 1;
    core().GetStarCatalog()->SetSettings(settings);
    ASSERT_EQ(core().KeepsPlateSolution(), c.keeps);
    // A folder for each case, out0 to out3, so a file left by an earlier case cannot be read as
    // the result of this one.
    const fs::path folder = dir_ / ("out" + std::to_string(index++));
    MarkForSaving(folder);
    int saved = -1;
    OffMain([&] { saved = Images().SaveMarkedImages(c.removeWcs); });
    ASSERT_EQ(saved, 2);
    const std::vector<std::string> written = FilesIn(folder);
    ASSERT_EQ(written.size(), 2u);
    // The solution is read back from the written file through a fresh image object, because the
    // loaded image says nothing about what reached the disk.
    CImgData check;
    check.SetContext(&core());
    EXPECT_EQ(check.LoadWCSFromFile((folder / written[1]).string()), c.wcsWritten)
        << c.removeWcs << " " << c.keeps;
    // The flag holds for one save only.
    EXPECT_FALSE(core().GetSaveOption());
  }
}

TEST_F(PluginImagesHostTest, AResizeIntoTwoByTwoCellsNamesItsFourFoldersInOrder) {
  LoadSampleFrames(2);
  ResizeOptions options;
  // The divisions count cuts, not cells: one cut each way gives (1 + 1) x (1 + 1) = 4 cells, and
  // each cell has its own folder.
  options.horzDivisions = 1;
  options.vertDivisions = 1;
  options.overrideOutputDir = true;
  options.outputDir = (dir_ / "cells").string();
  std::set<std::string> folders;
  bool resized = false;
  OffMain([&] { resized = Images().Resize(options, folders); });
  ASSERT_TRUE(resized);
  ASSERT_EQ(folders.size(), 4u);
  for (const std::string& folder : folders) {
    // Every cell is cut from both frames, so the run leaves 4 x 2 = 8 files. Resize writes them
    // itself, with no SaveMarkedImages after it.
    EXPECT_EQ(FilesIn(folder).size(), 2u) << folder;
  }
}

TEST_F(PluginImagesHostTest, AlignMarksTheImagesForTheScriptsFolderWithoutSaving) {
  LoadSampleFrames(2);
  ALIGN_OPTIONS options;
  options.matchMode = kAlignMatchWcs;
  options.overrideOutputDir = true;
  options.outputDir = (dir_ / "aligned").string();
  bool aligned = false;
  OffMain([&] { aligned = Images().Align(options); });
  ASSERT_TRUE(aligned);
  for (int k = 0; k < 2; ++k) {
    // The mark and the folder are stored on each image, where a later save finds them. Until then
    // the output folder holds no image.
    EXPECT_TRUE(core().GetImage(k)->GetSaveEnabled()) << k;
    EXPECT_EQ(core().GetImage(k)->GetOutputDir(), options.outputDir) << k;
  }
  EXPECT_TRUE(FilesIn(dir_ / "aligned").empty());
  // An interpolation without a kernel is refused before any image is touched.
  options.interpolation = 99;
  // aligned is still true from the first call, so the refusal has to overwrite it.
  OffMain([&] { aligned = Images().Align(options); });
  EXPECT_FALSE(aligned);
}

TEST_F(PluginImagesHostTest, StepsWithoutLoadedImagesFail) {
  // The frame is entered in the list but not loaded, which is the state these steps must refuse.
  AddFrames({1000});
  struct Case {
    const char* step;
    // The steps take different option types, so each is wrapped in a function of one shape that
    // the loop can call. The name beside it only labels a failure.
    std::function<bool(PluginImagesHost&)> run;
  } cases[] = {
      {"inject_targets", [](PluginImagesHost& h) { return h.InjectTargets(TEST_TARGET_OPTIONS{}); }},
      {"shuffle", [](PluginImagesHost& h) { return h.Shuffle(SHUFFLE_RUN_OPTIONS{}); }},
      {"debayer", [](PluginImagesHost& h) { return h.Debayer(DebayerOptions{}); }},
      {"calibrate", [](PluginImagesHost& h) { return h.Calibrate(CalibrateOptions{}); }},
  };
  for (const Case& c : cases) {
    bool ran = true;
    OffMain([&] { ran = c.run(Images()); });
    EXPECT_FALSE(ran) << c.step;
  }
}

TEST_F(PluginImagesHostTest, AShuffleFolderWithoutTheOverrideIsIgnored) {
  LoadSampleFrames(3);
  SHUFFLE_RUN_OPTIONS options;
  // The folder is given while Override_Output_Dir keeps its default, so the shuffle must pick
  // another one. Setting the override to 1 further down makes the same path count.
  options.Path_Output_Dir = (dir_ / "elsewhere").string();
  bool shuffled = false;
  OffMain([&] { shuffled = Images().Shuffle(options); });
  ASSERT_TRUE(shuffled);
  EXPECT_NE(core().GetImage(0)->GetOutputDir(), options.Path_Output_Dir);
  EXPECT_EQ(core().GetImage(0)->GetSavePrefix(), "s_");
  options.Override_Output_Dir = 1;
  OffMain([&] { shuffled = Images().Shuffle(options); });
  ASSERT_TRUE(shuffled);
  EXPECT_EQ(core().GetImage(0)->GetOutputDir(), options.Path_Output_Dir);
}

TEST_F(PluginImagesHostTest, EvaluateWithoutCatalogueSettingsFails) {
  LoadSampleFrames(2);
  EvalImagesRunOptions options;
  SETTINGS_EVAL_IMAGES settings;
  SetEvalImagesDefaults(&settings);
  // The options come from the default settings, so the call gets a filled record and the catalogue
  // settings are what it lacks.
  EvalImagesOptionsFromSettings(settings, &options);
  PluginEvalResults results;
  bool evaluated = true;
  OffMain([&] { evaluated = Images().Evaluate(options, results); });
  EXPECT_FALSE(evaluated);
}

// The solve goes to the loopback stand-in of the solve service, which solves with astrometry.net.
TEST_F(PluginImagesHostTest, PlateSolveSendsTheScriptsScaleBoundsAndASecondSolveIsRefusedWhileOneRuns) {
  if (const std::string missing = testsupport::MissingSolveTool(); !missing.empty()) {
    GTEST_SKIP() << missing << " not found on PATH: astrometry.net is not installed (./dev deps installs it)";
  }
  const fs::path index = dir_ / "index";
  fs::create_directories(index);
  const auto catalogue =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "frame_catalog.py",
                                   {(PluginSampleFolder() / "frame000.fit").string(),
                                    (index / "catalogue.fits").string(), "200"});
  ASSERT_TRUE(catalogue.Succeeded()) << catalogue.err;
  const testsupport::SolverSetup setup =
      testsupport::BuildSolverIndex((index / "catalogue.fits").string(), index.string(), 2, 4, 1.3, 1.7);
  ASSERT_FALSE(setup.configFile.empty());
  testsupport::SolveServiceStandIn service(setup);
  testsupport::ScopedEnv solveHost(kSolveHostVariable, service.Host());
  LoadSampleFrames(2);

  PLATESOLVE_OPTIONS options{};
  // These bounds must reappear in the request as x1.300000x1.700000 at the end of svr_info.
  options.Scale_Lower = 1.3;
  options.Scale_Upper = 1.7;
  options.Reference_Image = 1;
  options.Only_Reference = 1;
  options.Narrow_Search = 0;
  options.Search_Radius = 15;
  PlateSolver& solver = core().CreatePlateSolver();
  // -1 means still running, 0 refused or failed, 1 solved. Atomic because the solving thread
  // writes it while the main loop reads it.
  std::atomic<int> first{-1};
  // OffMain would return only after the solve had ended, so this thread is started by hand and
  // left running while the second call is made.
  std::thread running([&] { first = Images().PlateSolve(options) ? 1 : 0; });
  // Waiting also ends when the first solve is over, so an early failure is reported at once by the
  // next check instead of after the full wait.
  platform::DefaultPlainLoop().RunUntil([&] { return solver.IsBusy() || first.load() >= 0; }, 60);
  ASSERT_TRUE(solver.IsBusy()) << "the first solve ended before the second could meet it";
  bool second = true;
  OffMain([&] { second = Images().PlateSolve(options); });
  EXPECT_FALSE(second);
  platform::DefaultPlainLoop().RunUntil([&] { return first.load() >= 0; }, 300);
  running.join();
  EXPECT_EQ(first.load(), 1);
  const std::map<std::string, std::string> fields = service.LastFields();
  // fields.at throws on a missing key, so the key is checked first.
  ASSERT_EQ(fields.count("svr_info"), 1u);
  // downsample x narrow x RA x Dec x radius x lower x upper
  EXPECT_TRUE(fields.at("svr_info").ends_with("x1.300000x1.700000")) << fields.at("svr_info");
  // The solve marks no image for saving: a save after it writes nothing and says so.
  const std::vector<std::string> before = FilesIn(dir_.path());
  int saved = -1;
  OffMain([&] { saved = Images().SaveMarkedImages(false); });
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(FilesIn(dir_.path()), before);
  EXPECT_FALSE(StatusLogged("Save complete."));
}

}  // namespace
}  // namespace runtest
