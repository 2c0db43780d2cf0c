/*
 * Drives CAppCore against a fake window host and checks the menus, the cluster mark and the stored
 * reader configuration. Each test builds its own core and attaches the host before it acts, since
 * the core changes the menus through that host. The fixture refills the menus before each test,
 * and Shown turns them into one string per menu so that a whole menu bar compares in one step. The
 * toggle tests also look at the configuration in memory and on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/fits_reader_conf.h"
#include "platform/main_thread.h"
#include "support/fake_window_host.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::FakeWindowHost;
using Menu = FakeWindowHost::Menu;

// The second value of an item is its hidden flag. Four items start hidden, one in each menu, and
// the one in Satellites has an empty title.
std::vector<Menu> StartMenu() {
  return {
      {"File", {{"Load Observations", false}, {"Monitor Queue", true}, {"Exit", false}}},
      {"Action", {{"Synthetic Tracker", false}, {"Zodo Rudeviz", true}}},
      {"Satellites", {{"Satellite Viewer", false}, {"", true}}},
      {"Tools", {{"View MPC Reports", true}, {"Session Planner", false}}},
  };
}

// The visible item titles of each menu, as "Menu: item, item".
std::vector<std::string> Shown(const std::vector<Menu>& menus) {
  std::vector<std::string> shown;
  for (const Menu& m : menus) {
    std::string line = m.title + ":";
    for (const auto& item : m.items) {
      // A visible item without a title still prints as " []", so it can be told from a hidden one,
      // which prints nothing.
      if (!item.hidden) line += " [" + item.title + "]";
    }
    shown.push_back(line);
  }
  return shown;
}

// The core is a local of each test body and is gone before TearDown, while the host and the data
// folder are members and still exist when the pending loop work runs there.
class AppCoreMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    SetProcessArguments({"norvex"});
    host_.menus = StartMenu();
  }
  void TearDown() override {
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments(std::vector<std::string>{});
  }
  testsupport::ScopedAppData appData_;
  FakeWindowHost host_;
};

TEST_F(AppCoreMenuTest, ApplicationLoadShowsTheStartItemsAndTheClusterMark) {
  CAppCore core;
  core.SetWindowHost(&host_);
  core.OnAppLoaded();
  EXPECT_EQ(Shown(host_.menus), (std::vector<std::string>{
                                    "File: [Load Observations] [Monitor Queue] [Exit]",
                                    "Action: [Synthetic Tracker] [Zodo Rudeviz]",
                                    "Satellites: [Satellite Viewer] []",
                                    "Tools: [View MPC Reports] [Session Planner]",
                                }));
  // Stops the test here when the mark was never set, because the next line dereferences the
  // optional.
  ASSERT_TRUE(host_.clusterChecked.has_value());
  EXPECT_TRUE(*host_.clusterChecked) << "cluster operation is on by default";
}

TEST_F(AppCoreMenuTest, SetMenuItemVisibleActsOnTheLastMatchOnly) {
  struct Case {
    const char* what;
    // Removal needs visible false together with wholeMenu true; with both true the menu and its
    // items stay as they are.
    bool visible;
    bool wholeMenu;
    const char* menu;
    const char* item;
    std::vector<std::string> expected;
  };
  // Both Tools lines read the same because the first menu's other item is hidden. A change to the
  // wrong one of the two would therefore show up as a change of order.
  const std::vector<std::string> unchanged = {
      "File: [Load Observations] [Exit]", "Action: [Synthetic Tracker]", "Satellites: [Satellite Viewer]",
      "Tools: [Session Planner]",         "Tools: [Session Planner]",
  };
  const Case cases[] = {
      {"whole menu removed",
       false,
       true,
       "Satellites",
       "",
       {"File: [Load Observations] [Exit]", "Action: [Synthetic Tracker]", "Tools: [Session Planner]",
        "Tools: [Session Planner]"}},
      {"item of the last menu of that title hidden",
       false,
       false,
       "Tools",
       "Session Planner",
       {"File: [Load Observations] [Exit]", "Action: [Synthetic Tracker]", "Satellites: [Satellite Viewer]",
        "Tools: [Session Planner]", "Tools:"}},
      {"item shown",
       true,
       false,
       "File",
       "Monitor Queue",
       {"File: [Load Observations] [Monitor Queue] [Exit]", "Action: [Synthetic Tracker]",
        "Satellites: [Satellite Viewer]", "Tools: [Session Planner]", "Tools: [Session Planner]"}},
      {"unknown menu", false, true, "Help", "", unchanged},
      {"unknown item", true, false, "File", "Import", unchanged},
      {"whole flag with visible true leaves the menu", true, true, "Satellites", "Satellite Viewer", unchanged},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case, since a removed menu or a changed flag would carry over into the next
    // one.
    host_.menus = StartMenu();
    host_.menus.push_back({"Tools", {{"Session Planner", false}}});
    CAppCore core;
    core.SetWindowHost(&host_);
    core.SetMenuItemVisible(c.visible, c.wholeMenu, c.menu, c.item);
    EXPECT_EQ(Shown(host_.menus), c.expected) << c.what;
  }
}

TEST_F(AppCoreMenuTest, TogglingClusterOperationTwiceRestoresItAndWritesTheFileEachTime) {
  CAppCore core;
  core.SetWindowHost(&host_);
  const std::string path = appData_.File(kFitsReaderConfFileName);

  core.ToggleClusterOperation();
  EXPECT_EQ(core.GetFitsReaderConf()->enable_cluster_operation, 0);
  // An empty optional does not equal false, so this also proves that the toggle set the mark.
  EXPECT_EQ(host_.clusterChecked, false);
  FITS_READER_CONF stored;
  ASSERT_TRUE(ReadFitsReaderConf(stored));
  EXPECT_EQ(stored.enable_cluster_operation, 0);

  core.ToggleClusterOperation();
  EXPECT_EQ(core.GetFitsReaderConf()->enable_cluster_operation, 1);
  EXPECT_EQ(host_.clusterChecked, true);
  ASSERT_TRUE(ReadFitsReaderConf(stored));
  EXPECT_EQ(stored.enable_cluster_operation, 1);
}

TEST_F(AppCoreMenuTest, TogglingStillFlipsTheMarkWhenTheFileCannotBeWritten) {
  CAppCore core;
  core.SetWindowHost(&host_);
  // A folder in the file's place makes every write fail.
  std::filesystem::create_directory(appData_.File(kFitsReaderConfFileName));
  // The setting goes from 1 to 0 in memory and the mark follows, although nothing can be stored.
  core.ToggleClusterOperation();
  EXPECT_EQ(core.GetFitsReaderConf()->enable_cluster_operation, 0);
  EXPECT_EQ(host_.clusterChecked, false);
}

}  // namespace
