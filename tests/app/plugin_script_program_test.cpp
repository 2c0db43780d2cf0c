// Command-line mode 17 through the built program: a Lua script run over a folder of FITS frames
// without windows stores its result and ends the program; a missing or failing script, one that
// never ends the program and one that runs past its instruction limit end it with status 1 and one
// line saying why; a script that starts itself over the folder stops a few instances deep.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "plugin/plugin_kvp.h"
#include "plugin/settings_plugin_script.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"
#include "support/sanitized_build.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Writes small 16-bit FITS frames named frame01.fit onwards, creating the folder if needed. The
// start times lie one minute apart from 06:10, so count must not exceed 50 or the minutes would
// pass 59.
void WriteFrames(const fs::path& dir, int count) {
  using testsupport::FitsValueCard;
  constexpr int kSize = 64;
  fs::create_directories(dir);
  for (int frame = 0; frame < count; ++frame) {
    char date[64];
    std::snprintf(date, sizeof date, "'2024-03-05T06:%02i:00.000'", 10 + frame);
    const std::vector<std::string> cards = {
        FitsValueCard("SIMPLE", "T"),  FitsValueCard("BITPIX", "16"), FitsValueCard("NAXIS", "2"),
        FitsValueCard("NAXIS1", std::to_string(kSize)), FitsValueCard("NAXIS2", std::to_string(kSize)),
        FitsValueCard("BZERO", "32768"), FitsValueCard("BSCALE", "1"), FitsValueCard("DATE-OBS", date),
        FitsValueCard("EXPTIME", "30")};
    std::vector<int16_t> samples(kSize * kSize);
    // BZERO is 32768, so a pixel is stored as its value minus 32768: the first is written as
    // -31768 and reads back as 1000. The values run from 1000 to 1096 and repeat after 97 samples.
    // As 97 is no multiple of the row width of 64, neighbouring rows differ.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(1000 + static_cast<int>(i % 97) - 32768);
    char name[32];
    std::snprintf(name, sizeof name, "frame%02i.fit", frame + 1);
    // The plus binds tighter than the shift, so header and data are joined first and written in
    // one go. The 64 x 64 samples take 8192 bytes, which padding to whole 2880-byte FITS blocks
    // brings to 8640.
    std::ofstream(dir / name, std::ios::binary)
        << testsupport::FitsHeaderBytes(cards) + testsupport::PadToFitsBlock(testsupport::BigEndianInt16(samples));
  }
}

// Runs the program to its end and returns its status and error text. Neither path is checked here,
// so tests can pass a script or folder that does not exist.
platform::ChildResult RunMode17(const std::string& script, const std::string& folder) {
  platform::ChildOptions options;
  options.timeoutSeconds = 120;  // only so that a hanging program fails the test
  return platform::ChildProcess::Run({testsupport::ProgramPath(), "17", "1", script, folder}, options);
}

// A child program without windows, its application data and a folder of three frames.
class PluginScriptProgram : public ::testing::Test {
 protected:
  void SetUp() override { WriteFrames(images, 3); }

  testsupport::ScopedAppData appData;
  testsupport::ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
  testsupport::TempDir temp;
  // Initialized from temp, so it must stay declared below it; SetUp then creates the folder
  // itself.
  const fs::path images = temp / "night";
};

TEST_F(PluginScriptProgram, AScriptRunsOverTheImagesStoresItsResultAndEndsTheProgram) {
  const std::string script = (temp / "count.lua").string();
  std::ofstream(script) << "local kvp = host.kvp.load('mode17')\n"
                           "kvp:set_string('script', host.get_path_script())\n"
                           "kvp:set_int('answer', 6 * 7)\n"
                           "kvp:save()\n"
                           "host.exit()\n";
  const platform::ChildResult result = RunMode17(script, images.string());
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // The file name follows from the label the script loads, mode17, so renaming the label in the
  // script changes this path too.
  const fs::path kvp = appData.dir() / "plugins" / "kvp_mode17.txt";
  ASSERT_TRUE(fs::exists(kvp)) << result.err;
  // Reads the raw file instead of loading it through CPluginKVP, so the check also covers where
  // the store is kept on disk.
  const std::string stored = testsupport::ReadBinaryFile(kvp);
  EXPECT_NE(stored.find("42"), std::string::npos) << stored;
  EXPECT_NE(stored.find(script), std::string::npos) << stored;
}

// Each case reaches a different check. The second pairs the failing script with a missing folder
// and expects the folder's reason, which shows that the folder is examined before the script's own
// error can be reported.
TEST_F(PluginScriptProgram, AMissingOrFailingScriptEndsWithStatusOneAndItsReason) {
  const std::string failing = (temp / "failing.lua").string();
  std::ofstream(failing) << "error('the script broke')\n";
  struct Case {
    std::string script;
    std::string folder;
    std::string reason;
  } cases[] = {
      {(temp / "absent.lua").string(), images.string(), "Specified path to script file does not exist."},
      {failing, (temp / "none").string(), "The image folder '" + (temp / "none").string() + "' does not exist."},
      {failing, images.string(), "The script failed."},
  };
  for (const Case& c : cases) {
    const platform::ChildResult result = RunMode17(c.script, c.folder);
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    // The closing line break is part of the searched text, so a message with anything added after
    // the reason does not match.
    EXPECT_NE(result.err.find("norvex: the command-line job failed: HandleCmdLine_Lua_Script: " + c.reason + "\n"),
              std::string::npos)
        << result.err;
  }
}

// Covers both ways of not finishing, each once in the script body and once in a callback of
// host.images.load, so that the exit check and the instruction limit are also tested after the
// main chunk has returned.
TEST_F(PluginScriptProgram, AScriptThatNeverEndsTheProgramOrLoopsEndsWithStatusOneAndItsReason) {
  SETTINGS_PLUGIN_SCRIPT limit;
  // Fills in the defaults first, so that the save changes the instruction limit and leaves the
  // other settings at their usual values. The limit counts in millions: 5 stands for five million
  // instructions, which lets the endless loops stop well before the 120 seconds of RunMode17.
  InitPluginScriptSettings(limit);
  limit.instructionLimitMillions = 5;
  ASSERT_TRUE(SavePluginScriptSettings(limit));
  constexpr const char* kNoExit = "The script ended without calling host.exit().";
  constexpr const char* kStopped = "The script was stopped at its instruction limit (plug-in settings).";
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"host.log('done')\n", kNoExit},
      {"host.images.load(function(ok, text) host.log(text) end)\n", kNoExit},
      {"while true do end\n", kStopped},
      {"host.images.load(function(ok, text) while true do end end)\n", kStopped},
  };
  for (const Case& c : cases) {
    const std::string script = (temp / "script.lua").string();
    // Each case overwrites the same file. Opening the stream truncates it, so nothing of a longer
    // earlier script remains.
    std::ofstream(script) << c.script;
    const platform::ChildResult result = RunMode17(script, images.string());
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 1) << c.script << result.err;
    const std::string line =
        std::string("norvex: the command-line job failed: HandleCmdLine_Lua_Script: ") + c.reason + "\n";
    EXPECT_NE(result.err.find(line), std::string::npos)
        << c.script << result.err;
  }
}

// Each instance raises the shared counter and saves it before it starts the next one, and does not
// save again afterwards, so an outer instance cannot overwrite a deeper count. The stored value
// goes 1, 2, 3, 4, 5; a further start does not get as far as counting.
TEST_F(PluginScriptProgram, AScriptThatStartsItselfOverTheFolderStopsFourInstancesDown) {
  // Five program runs in a row; the depth check itself is tested in both builds.
  NORVEX_SKIP_IN_SANITIZED_BUILD("five whole-program runs");
  const std::string script = (temp / "again.lua").string();
  std::ofstream(script) << "local kvp = host.kvp.load('depth')\n"
                           "kvp:set_int('runs', kvp:get_int('runs', 0) + 1)\n"
                           "kvp:save()\n"
                           "host.images.run_script_on_dir(host.get_path_script(), host.images.get_dir_images(), 1)\n"
                           "host.exit()\n";
  const platform::ChildResult result = RunMode17(script, images.string());
  ASSERT_TRUE(result.exited) << result.error;
  // The start that is turned down at the bottom does not fail the run: the script goes on to
  // host.exit() and the outermost program still reports 0.
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  CPluginKVP kvp;
  // Loaded after the outermost program has ended. A missing key would read as 0 and fail the
  // comparison with 5.
  kvp.Load("depth");
  EXPECT_EQ(kvp.GetInt("runs", 0), 5) << "the first instance and four below it";
}

}  // namespace
