// A plug-in runtime inside the real program: its core functions reach the controller's observatory,
// the status window and the alerts, and its completions and page events run on Qt's main loop.
#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/observatory_list.h"
#include "plugin/plugin_lua.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Saves two observatory profiles with J95 active before each test, so a script's switch to G96
// shows up as a change in the controller's own copy.
class PluginRuntimeInProgramTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    SETTINGS_OBSERVATORY list;
    for (const char* code : {"J95", "G96"}) {
      OBSERVATORY_INFO info;
      InitObservatoryInfo(info);
      std::strcpy(info.mpc_code, code);
      std::strcpy(info.label, code);
      AddObservatoryToList(list, info);
    }
    // The list refers to its active profile by unique id, not by code or position, so the id is
    // read back from the stored first profile, J95.
    list.active_observatory = list.profiles[0]->unique_id;
    ASSERT_TRUE(SaveObservatoryList(list));
    // ActiveCode reads the controller's copy, so the controller has to load the list that was just
    // saved before a test asks for the code.
    core().ReloadObservatory();
    norvex().windowClasses().Register("WndStatus", Factory<ProbeStatusController>());
  }
  std::string ActiveCode() {
    bool defined = false;
    return core().GetObservatoryCopy(&defined).mpc_code;
  }
  std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = (scripts_ / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::string Global(PluginLua& runtime, const char* name) {
    // An unset global comes back as "nil". luaL_tolstring pushes its text on top of the global,
    // hence two values are popped, and the text is copied first because the pointer belongs to the
    // string on the Lua stack.
    lua_getglobal(runtime.State(), name);
    const std::string text = luaL_tolstring(runtime.State(), -1, nullptr);
    lua_pop(runtime.State(), 2);
    return text;
  }

  testsupport::TempDir scripts_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(PluginRuntimeInProgramTest, AScriptChangesTheObservatoryLogsAndShowsAnAlert) {
  ASSERT_EQ(ActiveCode(), "J95");
  PluginLua runtime;
  ASSERT_TRUE(runtime.RunScript(WriteScript(
      "main.lua", "host.log('Plug-in started')\n"
                  "chosen = host.set_active_observatory_by_obs_code('G96')\n"
                  "host.msgbox('Observatory changed', 'Plug-in')\n"
                  "host.defer(function() deferred = host.get_version() end)")));
  EXPECT_EQ(Global(runtime, "chosen"), "true");
  // The script's result is there as soon as RunScript returns, but the reload is waited for by
  // pumping the main loop.
  EXPECT_TRUE(PumpUntil([&] { return ActiveCode() == "G96"; }, 10)) << "the controller reloads the chosen profile";
  // The global stays "nil" until the main loop has run the deferred function, so this polls as
  // well.
  EXPECT_TRUE(PumpUntil([&] { return Global(runtime, "deferred") == "13890"; }, 10));

  auto* status = dynamic_cast<ProbeStatusController*>(norvex().getWndStatus());
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->lines.front(), "Plug-in started");
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Plug-in");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Observatory changed");
  EXPECT_TRUE(alerts_.Alerts()[0].onMainThread);
}

TEST_F(PluginRuntimeInProgramTest, PageEventsFromAWorkerRunOnTheMainLoop) {
  PluginLua runtime;
  std::thread::id emitThread;
  std::string emitted;
  // Notes which thread the page handler emits on; the last check compares it with the test's own
  // thread.
  runtime.ui_emit = [&](const std::string& event, const std::string& payload) {
    emitThread = std::this_thread::get_id();
    emitted = event + " " + payload;
  };
  std::string error;
  ASSERT_TRUE(runtime.RunViewScript(
      WriteScript("plugin.lua", "on_ui_event('ping', function(p) ui_emit('pong', p) end)"), error))
      << error;
  std::atomic<bool> done{false};
  std::atomic<bool> handled{false};
  // The event is sent from a second thread while its handler runs on this one. This thread must
  // therefore pump its loop until done is set and join only afterwards; joining first would keep
  // the loop from running the handler.
  std::thread page([&] {
    handled = runtime.DispatchUiEvent("ping", "{\"n\":1}", nullptr);
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 10));
  page.join();
  EXPECT_TRUE(handled);
  EXPECT_EQ(emitted, "pong {\"n\":1}");
  EXPECT_EQ(emitThread, std::this_thread::get_id());
}

}  // namespace
}  // namespace windowtest
