// Batch mode: the script against a hand-written golden, each line run by the shell reaching its
// program with the folder unchanged, Begin with a recording launcher, the saved list, the Lua mode
// line, the settings window's OK and the settings record against bytes laid out by hand.
#include "automation/batch_mode_dlg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/batch_mode_settings.h"
#include "automation/settings_batch_mode_dlg.h"
#include "platform/child_process.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Holds the characters that a shell still interprets inside double quotes, namely the quote, the
// dollar sign, the backtick and the backslash, besides spaces that would split an unquoted word.
const std::string kOddFolder = "/data/my \"odd\" $HOME `date` \\ set";

// Stands in for the process launcher: Start records the argument list and starts nothing, so Begin
// can be tested without running a script. The list belongs to the test and must outlive the
// launcher.
class RecordingBatchLauncher : public DatasetLauncher {
 public:
  explicit RecordingBatchLauncher(std::vector<std::vector<std::string>>* starts) : starts_(starts) {}
  int Start(const std::vector<std::string>& args, std::string*) override {
    starts_->push_back(args);
    // A fixed process id, which the test later expects back through Release.
    return 4242;
  }
  bool IsRunning(int) override { return false; }
  void Release(int pid) override { released.push_back(pid); }
  std::vector<int> released;

 private:
  std::vector<std::vector<std::string>>* starts_;
};

// Clears the whole record, character array included, so both the run mode and the script path
// start out as zero and empty.
SETTINGS_BATCH_MODE ZeroBatchSettings() {
  SETTINGS_BATCH_MODE settings;
  std::memset(&settings, 0, sizeof settings);
  return settings;
}

TEST(BatchModeScript, MatchesTheGoldenAndEveryLineReachesItsProgramUnchanged) {
  // The first folder appears twice on purpose: the script must keep duplicates and their order.
  const std::vector<std::string> folders = {"/data/plain", kOddFolder, "/data/plain"};
  EXPECT_EQ(BatchModeScriptText("/opt/norvex/Norvex", ZeroBatchSettings(), folders),
            testsupport::ReadBinaryFile(testsupport::FixtureDir() / "automation" / "batch_mode_script_golden.sh"));

  // A stand-in program whose path holds the same characters appends its arguments, one per line.
  testsupport::TempDir dir;
  const fs::path program = dir / "prog $x `y` \"z\" \\w";
  const fs::path out = dir / "args.txt";
  // The program appends, so the arguments of both script lines collect in one file in the order
  // they ran. Its output path comes through the environment and thus stays out of the arguments
  // being checked.
  testsupport::WriteBinaryFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$ARGS_OUT\"; done\n");
  // The shell runs the file by its path, which needs the execute permission.
  fs::permissions(program, fs::perms::owner_all);
  SETTINGS_BATCH_MODE lua = ZeroBatchSettings();
  lua.runMode = 1;
  lua.runInBackground = true;
  std::strcpy(lua.luaScriptPath, "/s/$probe `x`.lua");
  const fs::path script = dir / "batch.sh";
  // Both modes go into one script, the plain line first, so a single run covers the quoting of the
  // program path, the folder and the Lua path.
  testsupport::WriteBinaryFile(script, BatchModeScriptText(program.string(), ZeroBatchSettings(), {kOddFolder}) +
                                           BatchModeScriptText(program.string(), lua, {kOddFolder}));
  const platform::ChildResult run =
      platform::ChildProcess::Run({"/usr/bin/env", "ARGS_OUT=" + out.string(), "/bin/bash", script.string()});
  ASSERT_TRUE(run.Succeeded()) << run.err << run.error;
  // Each argument has its own line, so a folder split at a space would add lines, and an expanded
  // $HOME or `date` would change the text. The plain mode passes two arguments, the Lua mode four.
  EXPECT_EQ(testsupport::ReadBinaryFile(out),
            "1\n" + kOddFolder + "\n17\n1\n/s/$probe `x`.lua\n" + kOddFolder + "\n");

  SETTINGS_BATCH_MODE other = ZeroBatchSettings();
  other.runMode = 2;
  EXPECT_EQ(BatchModeScriptText("/p", other, folders), "") << "an unknown mode writes no line";
}

TEST(BatchModeDlg, BeginWritesScriptAndListStartsTheShellAndAddPreviousAppendsTheList) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  std::vector<std::vector<std::string>> starts;
  auto launcher = std::make_unique<RecordingBatchLauncher>(&starts);
  // The dialog takes ownership of the launcher; this plain pointer is for looking at the released
  // ids and stays valid while the dialog lives.
  RecordingBatchLauncher* recorder = launcher.get();
  CBatchModeDlg dlg(std::move(launcher), "/opt/norvex/Norvex");

  dlg.AddPreviousDirectories();
  EXPECT_EQ(alerts.LastAlert(), "Error: No previous directories found.");
  EXPECT_TRUE(dlg.Items().empty());

  dlg.AddDirectories({"/data/plain", kOddFolder, "/data/gone"});
  // Positions count from zero, so this takes out "/data/gone" and, after the next call, leaves the
  // same three folders as the golden script.
  dlg.RemoveSelected({2});
  dlg.AddDirectories({"/data/plain"});
  ASSERT_TRUE(dlg.Begin());
  const std::string script = appData.File("batch_mode_script.sh");
  // No batch settings were saved in this fresh data folder, and the result equals the script made
  // from the all-zero record.
  EXPECT_EQ(testsupport::ReadBinaryFile(script),
            testsupport::ReadBinaryFile(testsupport::FixtureDir() / "automation" / "batch_mode_script_golden.sh"));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], (std::vector<std::string>{"/bin/bash", script}));
  EXPECT_EQ(recorder->released, std::vector<int>{4242}) << "the detached shell is reaped when it ends";
  // Begin saves the folders with CR LF line ends and keeps the repeated one.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_batch_mode_saved_directories.txt")),
            "/data/plain\r\n" + kOddFolder + "\r\n/data/plain\r\n");

  // The saved list, an empty line included, comes back behind what is listed.
  testsupport::WriteBinaryFile(appData.File("settings_batch_mode_saved_directories.txt"), "/a\r\n\r\n/b\r\n");
  dlg.AddPreviousDirectories();
  EXPECT_EQ(dlg.Items(),
            (std::vector<std::string>{"/data/plain", kOddFolder, "/data/plain", "/a", "", "/b"}));
}

TEST(SettingsBatchModeDlg, LuaModeNeedsAScriptAndTheRecordHasTheTableLayout) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  CSettingsBatchModeDlg dlg;
  dlg.Load();
  dlg.SetRunMode(1);
  // A refused OK must not write a file either, which the existence check below confirms.
  EXPECT_FALSE(dlg.OnOK(""));
  EXPECT_EQ(alerts.LastAlert(), "Error: Please specify a path to a Lua script");
  EXPECT_FALSE(fs::exists(BatchModeSettingsPath()));
  dlg.OnChkBkgnd();
  ASSERT_TRUE(dlg.OnOK("/s/run.lua"));

  // The expected file: a four-byte version word, then a record of 4160 bytes with the path at its
  // start, the run mode at 4096 and the background switch at 4136. The rest stays zero, so
  // leftover bytes behind the path would fail the comparison.
  std::vector<uint8_t> bytes(4 + 4160, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x1FFFF);
  std::memcpy(&bytes[4], "/s/run.lua", 10);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 4096, 1);
  bytes[4 + 4136] = 1;
  EXPECT_EQ(testsupport::ReadBinaryFile(BatchModeSettingsPath()), std::string(bytes.begin(), bytes.end()));

  // Another version word reads as the all-zero record.
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20000);
  testsupport::WriteBytes(BatchModeSettingsPath(), bytes);
  // Left uninitialised on purpose: the loader has to fill the record even when it returns false,
  // so callers can go on with zeros.
  SETTINGS_BATCH_MODE read;
  EXPECT_FALSE(LoadBatchModeSettings(&read));
  EXPECT_EQ(read.runMode, 0);
  EXPECT_STREQ(read.luaScriptPath, "");
}

}  // namespace
