// Closing the "Norvex" window, which holds the main menu: the user is asked; No keeps the window
// and its menus, Yes ends the process as File > Exit does. File > Exit asks before unsaved
// observations of the list are dropped.
#include "controller/windows/main_menu_window.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <QAction>
#include <cstring>
#include <optional>

#include "controller/app_core.h"
#include "controller/windows/main_menu_fixture.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_file.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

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

namespace windowtest {
namespace {

// File > Exit with observations in the list that were never saved asks Save / Discard / Cancel.
class ExitWithObservationsTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    core().ShowObsListADES();
    list_ = core().GetDlgObsListADES();
    ASSERT_NE(list_, nullptr);
    OBSERVATION_ENTRY entry{};
    std::strcpy(entry.trkSub, "TR0001");
    list_->AddEntry(entry, false);
    list_->RefreshTable();
  }
  void ChooseExit() {
    QAction* exit = FindMenuItem(*menuBar_, "File", "Exit");
    ASSERT_NE(exit, nullptr);
    exit->trigger();
  }
  CObsListADESDlg* list_ = nullptr;
};

TEST_F(ExitWithObservationsTest, CancelKeepsTheProgramAndTheList) {
  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({2});
  ChooseExit();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Observations not saved");
  EXPECT_EQ(alerts.Alerts()[0].request.buttons, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
  ASSERT_EQ(core().GetDlgObsListADES(), list_);
  EXPECT_EQ(list_->GetEntries().size(), 1u);
}

// Save writes the list through its save panel before the process ends (the forked child writes the
// file the parent then reads); a cancelled panel keeps the program running.
TEST_F(ExitWithObservationsTest, SaveWritesTheListThenEndsTheProcess) {
  testsupport::TempDir dir;
  const std::string path = (dir / "on_exit.obs").string();
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        testsupport::RecordingMessageBox alerts;
        alerts.QueueAnswers({0});
        FileChooser::setPanelRunner([&](const FileChooserPanel&) {
          return std::optional<std::vector<std::string>>(std::vector<std::string>{path});
        });
        ChooseExit();
        std::_Exit(3);  // reached only when File > Exit did not end the process
      },
      ::testing::ExitedWithCode(0), "");
  ObservationList read;
  ASSERT_TRUE(ReadObservationsObs(path, read, true));
  EXPECT_EQ(read.size(), 1u);

  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({0});
  FileChooser::setPanelRunner([](const FileChooserPanel&) { return std::optional<std::vector<std::string>>(); });
  ChooseExit();
  FileChooser::setPanelRunner({});
  EXPECT_EQ(alerts.Count(), 1u) << "a cancelled save panel cancels the exit";
  EXPECT_NE(core().GetDlgObsListADES(), nullptr);
}

}  // namespace
}  // namespace windowtest
