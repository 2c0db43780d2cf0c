// The images table's registration and its image-set functions against a recording host: the file
// list read on the script's thread, and the callbacks' flags, texts and third values.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plugin/images_table_fixture.h"
#include "plugin/plugin_api_images.h"
#include "support/scoped_env.h"

namespace plugintest {
namespace {

TEST_F(ImagesTableTest, TheTableIsDocumentedInItsOrderBetweenTheCoreAndTheKvpFunctions) {
  // The order matters as well as the names, since the list is compared as a whole with the records
  // in the order the runtime gives them.
  const std::vector<std::string> expected = {
      "get_count", "run_script_on_dir", "load",     "save",     "cleanup",        "reset_file_list", "add_output",
      "calibrate", "debayer",           "resize",   "plate_solve", "align",       "drizzle",         "evaluate",
      "inject_targets", "shuffle",      "merge",    "get_dir_images", "get_path_image", "attach_ephemeris",
      "larson_sekanina", "get_crosshair_x", "get_crosshair_y", "reset_view", "open_img_viewer",
      "load_known_objects"};
  std::vector<std::string> names;
  std::vector<std::string> tables;
  for (const PluginApiDocRecord& doc : runtime_->DocRecords()) {
    // A table's name is added whenever it differs from the one before, so a table whose records
    // were split into two groups would appear twice and fail the comparison at the end.
    if (tables.empty() || tables.back() != doc.table) tables.push_back(doc.table);
    if (doc.table != "images") continue;
    names.push_back(doc.name);
    // The two viewer functions came with a later API version.
    const bool later = doc.name == "open_img_viewer" || doc.name == "load_known_objects";
    EXPECT_EQ(doc.version, later ? "1.2" : "1.0") << doc.name;
    EXPECT_EQ(doc.since, later ? "13.5.1" : "13.0") << doc.name;
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(tables, std::vector<std::string>({"core", "images", "kvp", "tracker"}));
  // A documentation record alone does not prove that the function was registered, so one is looked
  // up in the running script as well.
  EXPECT_EQ(Eval("type(host.images.calibrate)"), "function");
}

TEST_F(ImagesTableTest, TheListFolderAndPathsAreGivenWithForwardSlashes) {
  struct Case {
    std::string first;
    std::string folder;
  } cases[] = {
      {"C:\\data\\night 1\\a.fit", "C:/data/night 1/"},
      {"/data/night/a.fit", "/data/night/"},
      {"a.fit", ""},
  };
  for (const Case& c : cases) {
    // The second file lies in another folder, which shows that the folder is taken from the first
    // entry of the list. It keeps its closing slash, so a script can append a file name directly.
    host_.files = {c.first, "x\\b.fit"};
    EXPECT_EQ(Eval("host.images.get_dir_images()"), c.folder) << c.first;
  }
  host_.files = {"C:\\a\\one.fit", "/two.fit"};
  EXPECT_EQ(Eval("host.images.get_count()"), "2");
  EXPECT_EQ(Eval("host.images.get_path_image(0)"), "C:/a/one.fit");
  EXPECT_EQ(Eval("host.images.get_path_image(1)"), "/two.fit");
  // Indices count from zero, unlike Lua's own tables. With two files 0 and 1 are valid; -1 and 2
  // lie just outside and give nil instead of an error.
  EXPECT_EQ(Eval("host.images.get_path_image(-1)"), "nil");
  EXPECT_EQ(Eval("host.images.get_path_image(2)"), "nil");
  host_.files.clear();
  EXPECT_EQ(Eval("host.images.get_dir_images()"), "nil");
  EXPECT_EQ(Eval("host.images.get_count()"), "0");
}

// Runs the call with a callback that keeps its arguments, and waits for it.
struct CallCase {
  // The part of the Lua call that follows "host.images.", arguments included.
  const char* call;
  // What the recording host answers when the step asks it to work.
  bool hostResult;
  const char* result;  // the callback's flag and text, "ok|text"
  // The host's record of a single call; the test makes the call twice and doubles this list.
  std::vector<std::string> calls;
};

TEST_F(ImagesTableTest, TheImageSetFunctionsReportTheirFixedTexts) {
  // Cleanup and reset_file_list report success even where the host's answer is false, so their
  // texts have no failing form here. For load a false answer means that processing is already
  // running.
  const CallCase cases[] = {
      {"load(cb)", true, "true|Success", {"load"}},
      {"load(cb)", false, "false|Processing already in progress.", {"load"}},
      {"save(cb, true)", true, "true|Save completed.", {"save wcs removed"}},
      {"save(cb, false)", false, "false|Save failed", {"save"}},
      {"cleanup(cb)", false, "true|Cleanup completed.", {"cleanup"}},
      {"reset_file_list(cb, true)", false, "true|ResetFileList completed.", {"reset clear"}},
      {"reset_file_list(cb)", true, "true|ResetFileList completed.", {"reset"}},
      {"add_output(cb)", true, "true|Add completed.", {"add_output"}},
      {"add_output(cb)", false, "false|Add failed", {"add_output"}},
      {"calibrate(cb)", false, "false|Calibration failed", {"calibrate"}},
      {"debayer(cb)", true, "true|Debayer completed.", {"debayer"}},
      {"plate_solve(cb)", false, "false|Plate solve failed", {"plate_solve"}},
      {"align(cb)", true, "true|Align images completed.", {"align"}},
      {"drizzle(cb)", false, "false|Drizzle images failed", {"drizzle"}},
      {"inject_targets(cb)", false, "false|Target injection failed", {"inject_targets"}},
      {"shuffle(cb)", true, "true|Shuffle completed.", {"shuffle"}},
      {"merge(cb)", true, "true|Merge completed.", {"merge"}},
  };
  // Load needs a listed file to reach the host at all; with an empty list it would answer "No
  // images." instead.
  host_.files = {"/data/a.fit"};
  for (const CallCase& c : cases) {
    // A new host for each case keeps the recorded calls of one case out of the next.
    RecordingImagesHost host;
    host.files = host_.files;
    host.result = c.hostResult;
    runtime_ = std::make_unique<PluginLua>(&host);
    // The chunk makes the call, defines cb, and makes the call again. Only the second one can set
    // result, because cb is still nil when the first is made.
    ASSERT_TRUE(Run(std::string("result = nil returned = host.images.") + c.call +
                    " function cb(ok, text, extra) result = tostring(ok) .. '|' .. text end\n" +
                    "returned = host.images." + c.call));
    ASSERT_TRUE(WaitUntil("result ~= nil")) << c.call;
    EXPECT_EQ(Eval("result"), c.result) << c.call;
    // The first call ran before cb existed: its callback was nil, which only fails the callback.
    EXPECT_EQ(Eval("returned"), "nil") << c.call;
    // Result is set by one of the two calls, so the other may still be at work. Both must be
    // finished before the host's list is read.
    WaitForPluginApiWorkers();
    Drain();
    std::vector<std::string> expected = c.calls;
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(host.Calls(), expected) << c.call;
    // The runtime holds a pointer to the host of this iteration, so it must be gone before that
    // host is destroyed at the closing brace.
    runtime_.reset();
  }
}

TEST_F(ImagesTableTest, LoadWithoutListedFilesReportsNoImagesAndStartsNothing) {
  ASSERT_TRUE(Run("host.images.load(function(ok, text) result = tostring(ok) .. '|' .. text end)"));
  ASSERT_TRUE(WaitUntil("result ~= nil"));
  EXPECT_EQ(Eval("result"), "false|No images.");
  // The empty list is noticed before the host is asked, yet the script still learns of it through
  // the callback like any other outcome.
  EXPECT_TRUE(host_.Calls().empty());
}

TEST_F(ImagesTableTest, SaveTellsHowManyImagesItWroteAndFailsWhenItWroteNone) {
  struct Case {
    int written;  // what the program wrote, -1 for a failed write
    const char* result;
  } cases[] = {
      {3, "true|Save completed.|3"},
      {0, "false|Save failed: no image was marked for saving|nil"},
      {-1, "false|Save failed|nil"},
  };
  for (const Case& c : cases) {
    host_.savedCount = c.written;
    // For 0 the host itself reports success, since 0 >= 0. The failure and its separate text
    // therefore come from the function looking at the count, and the third value is nil in both
    // failing cases.
    host_.result = c.written >= 0;
    ASSERT_TRUE(Run("result = nil host.images.save(function(ok, text, written) result = tostring(ok) .. '|' .. text"
                    " .. '|' .. tostring(written) end, false)"));
    ASSERT_TRUE(WaitUntil("result ~= nil"));
    EXPECT_EQ(Eval("result"), c.result) << c.written;
  }
}

TEST_F(ImagesTableTest, RunScriptOnDirStartsNoInstanceFourInstancesDownOrWithAnUnreadableDepth) {
  struct Case {
    const char* depth;  // nullptr: unset
    int read;
  } cases[] = {{nullptr, 0}, {"2", 2}, {"4", 4}, {"99", 4}, {"-1", 4}, {"abc", 4}, {"", 4}};
  // A depth over the limit reads as 4, and so do a negative number and plain text. As 4 is the
  // depth at which nothing more is started, an unreadable value stops the chain instead of
  // restarting it at 0.
  for (const Case& c : cases) {
    // The optional lets the variable be set for some cases only and ends its scope with each
    // iteration.
    std::optional<testsupport::ScopedEnv> env;
    if (c.depth != nullptr) env.emplace(kPluginScriptDepthVariable, c.depth);
    // The variable may be present in the environment the tests were started from, so the unset
    // case has to remove it explicitly.
    if (c.depth == nullptr) unsetenv(kPluginScriptDepthVariable);
    EXPECT_EQ(PluginScriptDepth(), c.read) << (c.depth ? c.depth : "unset");
  }
  testsupport::ScopedEnv deep(kPluginScriptDepthVariable, "4");
  // The script itself succeeds: the refusal is not a Lua error but a status text.
  ASSERT_TRUE(Run("host.images.run_script_on_dir('again.lua', '/data/night', 1)"));
  ASSERT_FALSE(StatusTexts().empty());
  EXPECT_EQ(StatusTexts().back(), "run_script_on_dir: not started: scripts already run 4 instances deep");
}

TEST_F(ImagesTableTest, ResizeHandsItsFoldersInAscendingOrder) {
  // The folders are deliberately out of order, as steps finishing at different times might report
  // them; the callback gets them sorted by name.
  host_.resizeFolders = {"/out/b_1_0", "/out/a_0_1", "/out/b_0_0", "/out/a_0_0"};
  ASSERT_TRUE(Run("host.images.resize(function(ok, text, folders) result = text .. ':' .. table.concat(folders, ',')"
                  " count = #folders end)"));
  ASSERT_TRUE(WaitUntil("result ~= nil"));
  EXPECT_EQ(Eval("result"), "Resize completed.:/out/a_0_0,/out/a_0_1,/out/b_0_0,/out/b_1_0");
  host_.resizeFolders.clear();
  host_.result = false;
  // On failure the third value is still a table, an empty one, so a script may take its length or
  // loop over it without testing for nil. The length 0 is appended to the text, giving "Resize
  // failed0".
  ASSERT_TRUE(Run("result = nil host.images.resize(function(ok, text, folders) result = text .. #folders end)"));
  ASSERT_TRUE(WaitUntil("result ~= nil"));
  EXPECT_EQ(Eval("result"), "Resize failed0");
}

TEST_F(ImagesTableTest, EvaluateHandsItsResultsAndZerosWhenItFailed) {
  host_.evalResults.centerRa = 150;
  host_.evalResults.centerDec = 20;
  host_.evalResults.widthArcmin = 12.8;
  host_.evalResults.limitingMag = 18.5;
  host_.evalResults.passedImageShift = true;
  // The script is kept in a variable because it runs twice, first for a success and then for a
  // failure. It clears result itself, so the second wait cannot end on the first outcome.
  const char* script =
      "result = nil host.images.evaluate(function(ok, text, r) result = string.format('%s|%s|%g|%g|%g|%g|%g|%s|%s|%s',"
      " tostring(ok), text, r.center_ra, r.center_dec, r.width_arcmin, r.limiting_mag, r.median_fwhm,"
      " tostring(r.passed_plate_residuals), tostring(r.passed_match_star_pct), tostring(r.passed_image_shift)) end)";
  ASSERT_TRUE(Run(script));
  ASSERT_TRUE(WaitUntil("result ~= nil"));
  EXPECT_EQ(Eval("result"), "true|Evaluate images completed.|150|20|12.8|18.5|0|false|false|true");
  // The host's results are left filled in, so the zeros and falses expected below show that a
  // failed run does not pass on values the host still holds.
  host_.result = false;
  ASSERT_TRUE(Run(script));
  ASSERT_TRUE(WaitUntil("result ~= nil"));
  EXPECT_EQ(Eval("result"), "false|Evaluate images failed|0|0|0|0|0|false|false|false");
}

TEST_F(ImagesTableTest, WithoutAProgramTheListIsEmptyAndEveryStepFails) {
  // No host is passed, so the functions have to manage without a program behind them: the list
  // reads as empty and a step reports its normal failure text.
  runtime_ = std::make_unique<PluginLua>();
  EXPECT_EQ(Eval("host.images.get_count()"), "0");
  EXPECT_EQ(Eval("host.images.get_dir_images()"), "nil");
  ASSERT_TRUE(Run("host.images.merge(function(ok, text) result = tostring(ok) .. '|' .. text end)"));
  ASSERT_TRUE(WaitUntil("result ~= nil"));
  EXPECT_EQ(Eval("result"), "false|Merge failed");
}

TEST_F(ImagesTableTest, AFailingResetCallbackGoesToTheSystemLogAndTheNextCompletionRuns) {
  // Capturing starts before the script runs, as the error is written while the callbacks are being
  // handled.
  testing::internal::CaptureStderr();
  // The error is raised later, inside the callback, so Run still succeeds; the second call shows
  // that completions go on being delivered afterwards.
  ASSERT_TRUE(Run("host.images.reset_file_list(function() error('broken callback') end, true)\n"
                  "host.images.cleanup(function(ok, text) result = text end)"));
  ASSERT_TRUE(WaitUntil("result ~= nil"));
  // The cleanup callback may have come first, so the reset must also be finished before the
  // captured text is taken, or its error could be missing.
  WaitForPluginApiWorkers();
  Drain();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Lua callback error: "), std::string::npos) << log;
  EXPECT_NE(log.find("broken callback"), std::string::npos) << log;
  EXPECT_EQ(Eval("result"), "Cleanup completed.");
}

// A host whose calibration holds its worker until the test opens the gate.
class GatedImagesHost : public RecordingImagesHost {
 public:
  // The wait releases the lock while it sleeps and tests open again on waking, so a chance wake-up
  // does not let the step through. If the gate is open already, it goes on at once.
  bool Calibrate(const CalibrateOptions& options) override {
    std::unique_lock<std::mutex> lock(gateLock);
    gateChanged.wait(lock, [this] { return open; });
    return RecordingImagesHost::Calibrate(options);
  }
  void Open() {
    std::lock_guard<std::mutex> lock(gateLock);
    // The flag is changed under the lock, so the change cannot fall between the worker's test of
    // it and its sleep, which would lose the notification.
    open = true;
    gateChanged.notify_all();
  }
  std::mutex gateLock;
  std::condition_variable gateChanged;
  // Guarded by gateLock, as the worker reads it and the test's thread sets it.
  bool open = false;
};

TEST_F(ImagesTableTest, TheCallReturnsAtOnceAndTheEndOfTheProgramWaitsForItsWorker) {
  GatedImagesHost gated;
  runtime_ = std::make_unique<PluginLua>(&gated);
  // The gate is still closed here, so the mere return of Run proves that the call did not wait for
  // the calibration.
  ASSERT_TRUE(Run("host.images.calibrate(function(ok, text) result = text end) returned = true"));
  EXPECT_EQ(Global("returned"), "true");
  std::atomic<bool> waited{false};
  // The wait runs on a thread of its own because it blocks until the worker ends, and this thread
  // is the one that has to open the gate.
  std::thread end([&] {
    WaitForPluginApiWorkers();
    waited = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // An EXPECT and not an ASSERT: leaving the test here would destroy a thread that has not been
  // joined, which ends the whole process, and the gate would stay closed.
  EXPECT_FALSE(waited.load()) << "the wait ended while the step still ran";
  gated.Open();
  end.join();
  EXPECT_TRUE(waited.load());
  ASSERT_TRUE(WaitUntil("result ~= nil"));
  EXPECT_EQ(Eval("result"), "Calibration completed.");
  // The runtime belongs to the fixture and would outlive the local host it points to, so it is
  // released first.
  runtime_.reset();
}

}  // namespace
}  // namespace plugintest
