// Closing the "Norvex" window, which holds the main menu: the user is asked; No keeps the window
// and its menus, Yes ends the process as File > Exit does.
#include "controller/windows/main_menu_window.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "controller/windows/norvex_fixture.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

using MainMenuWindowTest = NorvexTest;

TEST_F(MainMenuWindowTest, NoKeepsTheWindowAndItsMenus) {
  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({1});
  MainMenuWindow window(norvex());
  window.show();
  EXPECT_FALSE(window.close());
  ASSERT_EQ(alerts.Count(), 1u);
  const MessageBoxRequest asked = alerts.Alerts().front().request;
  EXPECT_EQ(asked.caption, "Quit Norvex?");
  EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_TRUE(window.isVisible());
  const std::vector<std::string> menus = norvex().MenuTitles();
  ASSERT_FALSE(menus.empty());
  EXPECT_EQ(menus.front(), "File");
}

TEST_F(MainMenuWindowTest, YesEndsTheProcessWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testsupport::RecordingMessageBox alerts;
        alerts.QueueAnswers({0});
        MainMenuWindow window(norvex());
        window.show();
        window.close();
        std::_Exit(3);  // reached only when closing did not end the process
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace windowtest
