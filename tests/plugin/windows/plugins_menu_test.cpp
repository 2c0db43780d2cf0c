// The Plugins menu of the real program: at start-up the enabled plug-ins' components get items
// under the main menu's Plugins entry, and choosing one runs the component's script.
#include <QAction>
#include <algorithm>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <fstream>
#include <memory>

#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_test_folders.h"
#include "plugin/settings_plugin_script.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Each test writes its plug-in folders under the temporary application data and then calls
// OnStartTimer, which loads them and fills the menu. Loading happens once, so a folder written
// after that call would get no item. Results are read from the probe status window and the
// recorded alerts.
class PluginsMenuTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    norvex().windowClasses().Register("WndStatus", Factory<ProbeStatusController>());
  }
  fs::path PluginsDir() const { return appData_.dir() / "plugins"; }
  std::vector<std::string> StatusLines() {
    // Without a probe window the cast gives null and the list is empty, so a check for a line
    // fails instead of crashing.
    auto* status = dynamic_cast<ProbeStatusController*>(norvex().getWndStatus());
    return status ? status->lines : std::vector<std::string>{};
  }

};

TEST_F(PluginsMenuTest, StartUpAddsTheEnabledComponentsAndAnItemRunsItsScript) {
  using plugintest::Manifest;
  plugintest::WritePlugin(PluginsDir() / "tools", Manifest("Tools", 77),
                          {{.folder = "hello", .label = "Say Hello", .script = "host.log('hello from the plug-in')\n"}});
  // The last manifest argument, false, turns this plug-in off. It must appear neither in the menu
  // nor in the manager's list, where only one plug-in is expected.
  plugintest::WritePlugin(PluginsDir() / "off", Manifest("Off", 78, 13890, false),
                          {{.folder = "c", .label = "Never Shown", .script = "host.log('must not run')\n"}});

  core().OnStartTimer();
  QMenu* plugins = FindTopMenu(*menuBar_, "Plugins");
  ASSERT_NE(plugins, nullptr);
  std::vector<std::string> titles;
  for (QAction* item : plugins->actions()) titles.push_back(item->text().toStdString());
  // The whole list is compared, so the order counts and an item for the disabled plug-in would
  // fail the test.
  EXPECT_EQ(titles, (std::vector<std::string>{"Plugin Manager", "Say Hello"}));
  // The single component took tag 8500, which leaves 8501 as the next one.
  EXPECT_EQ(core().GetNextPluginMenuTag(), 8501);
  ASSERT_EQ(core().GetPluginManager()->Plugins().size(), 1u);
  EXPECT_EQ(core().GetPluginManager()->Plugins()[0]->Components()[0]->MenuTag(), 8500);

  core().OnStartTimer();  // loading happens once per process
  // A second load would add "Say Hello" again and make three items.
  EXPECT_EQ(plugins->actions().size(), 2);

  FindMenuItem(*menuBar_, "Plugins", "Say Hello")->trigger();
  const std::vector<std::string> lines = StatusLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "hello from the plug-in"), lines.end());
}

TEST_F(PluginsMenuTest, AScriptPastItsInstructionLimitIsStoppedOnceTheUserSaysSo) {
  SETTINGS_PLUGIN_SCRIPT limit;
  InitPluginScriptSettings(limit);
  // The limit is saved before OnStartTimer, and the status line checked below quotes it back as 3
  // million instructions.
  limit.instructionLimitMillions = 3;
  ASSERT_TRUE(SavePluginScriptSettings(limit));
  plugintest::WritePlugin(PluginsDir() / "spin", plugintest::Manifest("Spin", 79),
                          {{.folder = "loop", .label = "Spin", .script = "while true do end\n"}});
  core().OnStartTimer();
  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({1, 0});  // No, then Yes
  FindMenuItem(*menuBar_, "Plugins", "Spin")->trigger();
  std::vector<std::string> shown;
  for (const auto& alert : alerts.Alerts()) shown.push_back(alert.request.caption);
  // The first question is answered No, so the loop runs on until it is asked about again; the
  // second is answered Yes, which stops the script and shows the error.
  EXPECT_EQ(shown, (std::vector<std::string>{"Plug-in script", "Plug-in script", "Error"}));
  const std::vector<std::string> lines = StatusLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("was stopped: it ran past its limit of 3 million instructions.") != std::string::npos;
  }));
  // The program goes on: the item runs the script again, and it is asked about again.
  alerts.QueueAnswers({0});
  FindMenuItem(*menuBar_, "Plugins", "Spin")->trigger();
  // The three alerts of the first run plus one question, answered Yes at once, and one error make
  // five.
  EXPECT_EQ(alerts.Count(), 5u);
}

// Time in the program's functions counts: a loop of sleeps is asked about at the time limit, and a
// sleep longer than the whole limit ends the script at once, so the program's loop goes on.
TEST_F(PluginsMenuTest, AScriptThatSleepsPastItsTimeLimitIsStopped) {
  SETTINGS_PLUGIN_SCRIPT limit;
  InitPluginScriptSettings(limit);
  limit.timeLimitSeconds = 1;
  ASSERT_TRUE(SavePluginScriptSettings(limit));
  // The sleeps are in milliseconds: about ten of 100 use up the one-second limit and lead to a
  // question, while 1e15 is the 1e+12 seconds quoted in the status line and leads straight to the
  // error.
  struct Case {
    const char* label;
    const char* script;
    std::vector<std::string> captions;
    const char* status;
  } cases[] = {
      {"Doze", "while true do host.sleep(100) end\n", {"Plug-in script", "Error"},
       "was stopped: it ran past its time limit of 1 seconds."},
      {"Hibernate", "host.sleep(1e15)\n", {"Error"},
       "was stopped: host.sleep asked for 1e+12 seconds, more than its time limit of 1 seconds."},
  };
  // Both plug-ins are written before the single OnStartTimer call, because a later call would not
  // load another one.
  for (const Case& c : cases) {
    plugintest::WritePlugin(PluginsDir() / c.label, plugintest::Manifest(c.label, 80),
                            {{.folder = "nap", .label = c.label, .script = c.script}});
  }
  core().OnStartTimer();
  for (const Case& c : cases) {
    // A new recorder for each case starts with no alerts, so the captions belong to this script
    // alone. The sleep that is refused at once asks nothing and leaves the queued answer unused.
    testsupport::RecordingMessageBox alerts;
    alerts.QueueAnswers({0});  // Yes: stop it
    FindMenuItem(*menuBar_, "Plugins", c.label)->trigger();
    std::vector<std::string> shown;
    for (const auto& alert : alerts.Alerts()) shown.push_back(alert.request.caption);
    EXPECT_EQ(shown, c.captions) << c.label;
    // Two captions mean that a question came before the error; only then is the first alert the
    // one with the running time.
    if (!alerts.Alerts().empty() && shown.size() == 2) {
      EXPECT_NE(alerts.Alerts()[0].request.text.find("has run for 1 seconds without ending. Stop it?"),
                std::string::npos);
    }
    // Lines of the earlier case may still be listed here, but the two expected texts differ, so
    // one case cannot pass on the other's line.
    const std::vector<std::string> lines = StatusLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(c.status) != std::string::npos; }))
        << c.label;
  }
}

TEST_F(PluginsMenuTest, AViewComponentSaysThatViewsAreMissingAndKeepsItsWindowIndex) {
  plugintest::WritePlugin(PluginsDir() / "cobs", plugintest::Manifest("Send to COBS", 1001),
                          {{.folder = "page", .label = "Send", .hasGui = true, .script = {}}});
  core().OnStartTimer();
  bool found = false;
  // The right name with the wrong number starts nothing, yet the plug-in is reported as found.
  // With 1001 the call returns true even though no view can open.
  EXPECT_FALSE(core().GetPluginManager()->StartComponentByName("Send to COBS", 1002, &found));
  EXPECT_TRUE(found);
  EXPECT_TRUE(core().GetPluginManager()->StartComponentByName("Send to COBS", 1001, &found));
  FindMenuItem(*menuBar_, "Plugins", "Send")->trigger();
  const std::vector<std::string> lines = StatusLines();
  // One line comes from the start by name with 1001 and one from the menu item; the call with 1002
  // adds none.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Plug-in views need the web-view window, which is not there."), 2);
  EXPECT_EQ(core().GetPluginManager()->Plugins()[0]->Components()[0]->WindowIndex(), 0);
}

TEST_F(PluginsMenuTest, AnEntryTitledInAnotherCaseWithoutSubmenuGetsOne) {
  QMenuBar bar;
  bar.addMenu("File");
  // This entry is a plain action with no submenu, and its title differs from "Plugins" in case. It
  // must still be recognised and be given a menu that holds the new item.
  QAction* entry = bar.addAction("PLUGINS");
  norvex().setMainMenu(&bar, nullptr);
  bool chosen = false;
  ASSERT_TRUE(norvex().AddPluginsMenuItem("Item", [&] { chosen = true; }));
  ASSERT_NE(entry->menu(), nullptr);
  ASSERT_EQ(entry->menu()->actions().size(), 1);
  entry->menu()->actions()[0]->trigger();
  EXPECT_TRUE(chosen);

  QMenuBar without;
  without.addMenu("File");
  norvex().setMainMenu(&without, nullptr);
  // With no Plugins entry in the bar there is nowhere to put the item, and the call returns false.
  EXPECT_FALSE(norvex().AddPluginsMenuItem("Item", [] {}));
  // Both bars above are locals that are destroyed when the test ends, so the fixture's menu bar is
  // put back before the program could be left with one of them.
  norvex().setMainMenu(menuBar_.get(), nullptr);
}

}  // namespace
}  // namespace windowtest
