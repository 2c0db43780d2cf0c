/*
 * Checks the plug-in core API on two levels: path and sleep helpers are called directly with
 * tables of cases, and the host functions are called from Lua scripts run by the fixture. A script
 * test leaves its results in Lua globals, which Global reads back as text, so numbers and booleans
 * are compared as strings. Work that a script postpones waits until Drain, and those tests compare
 * the state before and after it. The observatory tests share a saved list file and a change hook,
 * which must be removed before the fixture object goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "core/file_utils.h"
#include "core/interactive_mode.h"
#include "core/observatory_list.h"
#include "core/observatory_profiles.h"
#include "plugin/plugin_api_core.h"
#include "plugin/plugin_lua_fixture.h"
#include "support/recording_message_box.h"

namespace plugintest {
namespace {

// Separators at the end are dropped before the last name is cut off, so "/a/b/c//" and "/a/b/c"
// both give "/a/b/". A result keeps its closing slash, and a lone name such as "night" gives an
// empty string.
TEST(PluginPathsTest, ParentFolderOfAPath) {
  struct Case {
    const char* input;
    const char* parent;
  };
  const Case cases[] = {
      {"/a/b/c", "/a/b/"}, {"/a/b/c/", "/a/b/"}, {"/a/b/c//", "/a/b/"},   {"/a", "/"},
      {"/", "/"},          {"a/", ""},           {"C:\\data\\night", "C:/data/"}, {"night", ""},
      {"", ""},            {"a/b", "a/"},
  };
  for (const Case& c : cases) EXPECT_EQ(PluginParentDir(c.input), c.parent) << c.input;
}

// Differs from PluginParentDir at the root: "/main.lua" gives an empty folder, while "C:\main.lua"
// gives "C:/". A drive letter without a separator, as in "C:main.lua", does not count as a folder.
TEST(PluginPathsTest, FolderOfTheScript) {
  struct Case {
    const char* script;
    const char* folder;
  };
  const Case cases[] = {
      {"/plugins/p/c/scripts/main.lua", "/plugins/p/c/scripts/"},
      {"C:\\plugins\\main.lua", "C:/plugins/"},
      {"C:main.lua", ""},
      {"C:\\main.lua", "C:/"},
      {"main.lua", ""},
      {"/main.lua", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PluginScriptDir(c.script), c.folder) << c.script;
}

// Fractions of a microsecond are dropped, not rounded: 0.0009 ms is 0.9 us and gives 0. Negative
// values, NaN and both infinities mean no sleep, but a finite value too large for int64_t is held
// at its maximum.
TEST(PluginPathsTest, SleepDurations) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double ms;
    int64_t us;
  };
  const Case cases[] = {{1.5, 1500},  {2, 2000},  {0.0009, 0},          {0, 0},   {-1, 0},
                        {-inf, 0},    {inf, 0},   {std::nan(""), 0},    {1e300, std::numeric_limits<int64_t>::max()}};
  for (const Case& c : cases) EXPECT_EQ(PluginSleepMicroseconds(c.ms), c.us) << c.ms;
}

TEST_F(PluginLuaTest, CoreFunctionsGiveTheirResults) {
  // Four backslashes here are two in the Lua source and one in the Lua string. 0/0 is NaN in Lua,
  // so the script also shows that sleeping for NaN or a negative time returns.
  ASSERT_TRUE(Run("version = host.get_version() sum = host.add(2, 3) diff = host.subtract(2, 3)\n"
                  "parent = host.get_parent_dir('C:\\\\data\\\\night') host.sleep(1.5) host.sleep(-5)\n"
                  "host.sleep(0/0) host.log('hello from a plug-in')"));
  EXPECT_EQ(Global("version"), "13890");
  // The results are Lua floats even for whole arguments, hence "5.0" where the version is the
  // integer text "13890".
  EXPECT_EQ(Global("sum"), "5.0");
  EXPECT_EQ(Global("diff"), "-1.0");
  EXPECT_EQ(Global("parent"), "C:/data/");
  ASSERT_FALSE(status_.Lines().empty());
  EXPECT_EQ(status_.Lines().back().text, "hello from a plug-in");
  EXPECT_FALSE(status_.Lines().back().wantTimestamp);
}

TEST_F(PluginLuaTest, TheScriptPathIsGivenWithForwardSlashes) {
  // On this system a backslash is an ordinary character of a file name: the script's own path and
  // folder come back as they are, so the script can open files beside itself.
  const std::string path = WriteScript("odd\\name.lua", "path = host.get_path_script() dir = host.get_dir_script()");
  ASSERT_TRUE(runtime_->RunScript(path));
  EXPECT_EQ(Global("path"), scripts_.str() + "/odd\\name.lua");
  EXPECT_EQ(Global("dir"), scripts_.str() + "/");
  // A path written with backslashes alone has them as separators.
  EXPECT_EQ(PluginForwardSlashes("C:\\data\\x.lua"), "C:/data/x.lua");
  EXPECT_EQ(PluginScriptDir("C:\\data\\x.lua"), "C:/data/");

  // A path without any separator has no folder.
  const std::filesystem::path previous = std::filesystem::current_path();
  // The bare name is resolved against the current folder, so the test moves into the script folder
  // for this one run.
  std::filesystem::current_path(scripts_.path());
  WriteScript("bare.lua", "path = host.get_path_script() dir = host.get_dir_script()");
  const bool ran = runtime_->RunScript("bare.lua");
  // Restored before the result is asserted: a failing ASSERT leaves the test at once, and the
  // process would stay in the script folder for later tests.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(ran);
  EXPECT_EQ(Global("path"), "bare.lua");
  EXPECT_EQ(Global("dir"), "");
}

// Starts each test with a saved list of two profiles, J95 at ids_[0] and active, G96 at ids_[1],
// and counts the change notifications in changes_.
class PluginObservatoryTest : public PluginLuaTest {
 protected:
  void SetUp() override {
    PluginLuaTest::SetUp();
    SETTINGS_OBSERVATORY list;
    for (const auto& [code, label] : {std::pair{"J95", "Great Shefford"}, std::pair{"G96", "Mt. Lemmon"}}) {
      OBSERVATORY_INFO info;
      InitObservatoryInfo(info);
      std::strcpy(info.mpc_code, code);
      std::strcpy(info.label, label);
      // The id is assigned when the profile is added, so it is kept here for the tests and for
      // choosing the active profile below.
      ids_.push_back(AddObservatoryToList(list, info)->unique_id);
    }
    list.active_observatory = ids_[0];
    ASSERT_TRUE(SaveObservatoryList(list));
    // Set after the list is saved, so nothing done during set-up can be counted.
    SetObservatoryChangedHook([this] { ++changes_; });
  }
  void TearDown() override {
    // The hook captures this; left in place, it would call into a destroyed fixture on the next
    // change.
    SetObservatoryChangedHook(nullptr);
    PluginLuaTest::TearDown();
  }
  std::vector<int> ids_;
  int changes_ = 0;
};

TEST_F(PluginObservatoryTest, AProfileIsChosenByIdCodeOrLabelExactly) {
  struct Case {
    std::string call;
    bool chosen;
    int active;  // index of the profile active afterwards
  };
  // The rows depend on their order, since each starts from the profile the last one left active:
  // 'j95' is refused and index 1 stays active from the row before. 2^40 is 1099511627776, which
  // does not fit a 32-bit id and must be refused, not cut down to one.
  const Case cases[] = {
      {"host.set_active_observatory_by_obs_code('G96')", true, 1},
      {"host.set_active_observatory_by_obs_code('j95')", false, 1},
      {"host.set_active_observatory_by_label('Great Shefford')", true, 0},
      {"host.set_active_observatory_by_label('great shefford')", false, 0},
      {"host.set_active_observatory_by_id(" + std::to_string(ids_[1]) + ")", true, 1},
      {"host.set_active_observatory_by_id(-1)", false, 1},
      {"host.set_active_observatory_by_id(2^40)", false, 1},
      {"host.set_active_observatory_by_obs_code('')", false, 1},
  };
  for (const Case& c : cases) {
    std::string before;
    ASSERT_TRUE(ReadTextFile(ObservatoryListPath(), before));
    const int changesBefore = changes_;
    ASSERT_TRUE(Run("chosen = " + c.call)) << c.call;
    EXPECT_EQ(Global("chosen"), c.chosen ? "true" : "false") << c.call;
    EXPECT_EQ(GetActiveObservatoryId(), ids_[static_cast<size_t>(c.active)]) << c.call;
    // A chosen profile notifies once, a refused call not at all.
    EXPECT_EQ(changes_, changesBefore + (c.chosen ? 1 : 0)) << c.call;
    if (!c.chosen) {
      std::string after;
      ASSERT_TRUE(ReadTextFile(ObservatoryListPath(), after));
      EXPECT_EQ(after, before) << c.call << " must leave the list file untouched";
    }
  }
  // With the list file gone, a code that was valid before must fail, and the call must not create
  // the file again.
  std::filesystem::remove(ObservatoryListPath());
  ASSERT_TRUE(Run("chosen = host.set_active_observatory_by_obs_code('J95')"));
  EXPECT_EQ(Global("chosen"), "false") << "without a list nothing is chosen";
  EXPECT_FALSE(std::filesystem::exists(ObservatoryListPath()));
}

TEST_F(PluginLuaTest, DeferredCallsRunInOrderAndAFailingOneIsOnlyLogged) {
  // The 0 passed to error keeps Lua from putting a position before the message, so the log text
  // can be matched exactly. Deferring 42 is accepted here and fails only when its turn comes.
  ASSERT_TRUE(Run("order = ''\n"
                  "host.defer(function() order = order .. 'a' end)\n"
                  "host.defer(function() error('deferred failure', 0) end)\n"
                  "host.defer(42)\n"
                  "host.defer(function() order = order .. 'c' end)\n"
                  "order = order .. 'main'"));
  EXPECT_EQ(Global("order"), "main") << "nothing runs before the script returns to the main loop";
  // Capturing starts just before Drain, so the log holds what the deferred calls wrote.
  testing::internal::CaptureStderr();
  Drain();
  const std::string log = testing::internal::GetCapturedStderr();
  // 'main' comes from the chunk itself, then 'a' and 'c' from the queue; the two failing entries
  // between them do not stop the rest.
  EXPECT_EQ(Global("order"), "mainac");
  EXPECT_NE(log.find("host.defer error: deferred failure\n"), std::string::npos) << log;
  EXPECT_NE(log.find("host.defer error: attempt to call a number value"), std::string::npos) << log;
}

TEST_F(PluginLuaTest, ACoroutineIsResumedWithTheThreeValues) {
  // Each resumption is requested while the coroutine is still running, and takes effect only after
  // it has yielded. The nil arguments keep their places, so 'last' still arrives as the third
  // value.
  ASSERT_TRUE(Run("co = coroutine.create(function()\n"
                  "  host.resume_coroutine(coroutine.running(), 'a', 2, true)\n"
                  "  r1, r2, r3 = coroutine.yield()\n"
                  "  host.resume_coroutine(coroutine.running(), nil, nil, 'last')\n"
                  "  s1, s2, s3 = coroutine.yield()\n"
                  "end)\n"
                  "coroutine.resume(co)"));
  Drain();
  EXPECT_EQ(Global("r1"), "a");
  EXPECT_EQ(Global("r2"), "2");
  EXPECT_EQ(Global("r3"), "true");
  // Serves the resumption that the coroutine requested while the first Drain was running it.
  Drain();
  EXPECT_EQ(Global("s1"), "nil");
  EXPECT_EQ(Global("s3"), "last");
  ASSERT_TRUE(Run("status = coroutine.status(co)"));
  EXPECT_EQ(Global("status"), "dead");
}

TEST_F(PluginLuaTest, AResumptionThatCannotRunIsLogged) {
  // Covers three failures: a resumption requested by the main chunk for a coroutine other than the
  // caller, a coroutine that raises an error once resumed, and an argument that is no thread,
  // which fails in the call itself and is caught by pcall.
  ASSERT_TRUE(Run("co = coroutine.create(function() coroutine.yield() reached = true end)\n"
                  "coroutine.resume(co)\n"
                  "host.resume_coroutine(co, 1, 2, 3)\n"
                  "failing = coroutine.create(function()\n"
                  "  host.resume_coroutine(coroutine.running(), 'x')\n"
                  "  coroutine.yield()\n"
                  "  error('resumed and failed', 0)\n"
                  "end)\n"
                  "coroutine.resume(failing)\n"
                  "ok = pcall(host.resume_coroutine, 'not a thread')"));
  testing::internal::CaptureStderr();
  Drain();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("lua_resume error: cannot resume non-suspended coroutine\n"), std::string::npos) << log;
  EXPECT_NE(log.find("lua_resume error: resumed and failed\n"), std::string::npos) << log;
  ASSERT_TRUE(Run("status = coroutine.status(co)"));
  EXPECT_EQ(Global("status"), "suspended") << "a resumption from the main chunk leaves the coroutine as it was";
  // Still nil, so co never got past its yield.
  EXPECT_EQ(Global("reached"), "nil");
  EXPECT_EQ(Global("ok"), "false");
}

TEST_F(PluginLuaTest, AMessageBoxIsShownWithWindowsAndLoggedWithout) {
  testsupport::RecordingMessageBox box;
  ASSERT_TRUE(Run("host.msgbox('The text', 'The caption')"));
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "The caption");
  EXPECT_EQ(box.Alerts()[0].request.text, "The text");
  EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kInfo);

  SetInteractiveMode(false);
  const bool ran = Run("host.msgbox('Unattended text', 'Caption')");
  // Switched back before the assertion, which could otherwise leave the test with interactive mode
  // off for those that follow.
  SetInteractiveMode(true);
  ASSERT_TRUE(ran);
  EXPECT_EQ(box.Count(), 1u);
  EXPECT_EQ(StatusTexts().back(), "Caption: Unattended text");
}

TEST_F(PluginLuaTest, ExitEndsTheProcessWithStatusZero) {
  // The "threadsafe" style runs the test binary afresh for the child, so the child does not start
  // as a fork of a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // host.exit must not return to the script: if Run came back, the death test would fail.
  EXPECT_EXIT(Run("host.exit() error('not reached')"), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace plugintest
