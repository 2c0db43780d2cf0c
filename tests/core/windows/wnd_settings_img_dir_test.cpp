// The output-folder settings window offscreen through the main object: opened from Settings >
// Image Directories, the policy boxes and their enabling, OK refusing a custom policy without a
// folder, OK writing the record as its table lays it out, Cancel writing nothing, and a PNG grab.
#include "core/windows/wnd_settings_img_dir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "core/app_data_paths.h"
#include "core/settings_img_dir.h"
#include "core/windows/file_chooser.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

fs::path SettingsFile() { return fs::path(GetAppDataDir()) / "settings_img_dir.dat"; }

class SettingsImgDirWindowTest : public MainMenuTest {
 protected:
  void TearDown() override {
    // The runner is set on the FileChooser class and would otherwise stay in place for the tests
    // that follow.
    FileChooser::setPanelRunner(nullptr);
    MainMenuTest::TearDown();
  }
  WndSettingsImgDir* Open() {
    QAction* item = FindMenuItem(*menuBar_, "Settings", "Image Directories");
    if (!item) return nullptr;
    item->trigger();
    return Wnd();
  }
  // Asks the main object each time, so the result turns null once the window has closed. A pointer
  // kept from Open() must not be used after OK or Cancel has closed the window.
  WndSettingsImgDir* Wnd() { return dynamic_cast<WndSettingsImgDir*>(norvex().getWindow("WndSettingsImgDir")); }

};

TEST_F(SettingsImgDirWindowTest, CustomFolderChosenWithBrowseIsWrittenByOk) {
  testsupport::RecordingMessageBox alerts;
  WndSettingsImgDir* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "Settings > Image Directories opened no settings window";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_settings_img_dir1");
  // Without a settings file the adjacent policy is ticked. Append can be used only with the inside
  // policy, and the path field and Browse only with the custom one.
  EXPECT_TRUE(wnd->chkAdjacent()->isChecked());
  EXPECT_FALSE(wnd->chkInside()->isChecked());
  EXPECT_FALSE(wnd->chkCustom()->isChecked());
  EXPECT_FALSE(wnd->chkAppend()->isEnabled());
  EXPECT_FALSE(wnd->txtPathCustom()->isEnabled());
  EXPECT_FALSE(wnd->btnBrowse()->isEnabled());

  // The three policy boxes behave like radio buttons: ticking one clears the others.
  wnd->chkInside()->click();
  EXPECT_TRUE(wnd->chkInside()->isChecked());
  EXPECT_FALSE(wnd->chkAdjacent()->isChecked());
  EXPECT_TRUE(wnd->chkAppend()->isEnabled());
  // This tick is made under the inside policy and outlives the change to custom, where the box is
  // disabled; it comes back as the append byte in the written record.
  wnd->chkAppend()->click();

  // The custom policy without a folder is refused and nothing is written.
  wnd->chkCustom()->click();
  EXPECT_FALSE(wnd->chkInside()->isChecked());
  EXPECT_FALSE(wnd->chkAppend()->isEnabled());
  EXPECT_TRUE(wnd->txtPathCustom()->isEnabled());
  wnd->btnOK()->click();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please specify a path to the custom output directory.");
  ASSERT_NE(Wnd(), nullptr) << "the window stays open";
  EXPECT_FALSE(fs::exists(SettingsFile()));

  const std::string folder = "/data/results";
  // The runner keeps its own copy of the folder, because it stays installed until TearDown, when
  // the local string is already gone.
  FileChooser::setPanelRunner([folder](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    return std::vector<std::string>{folder};
  });
  wnd->btnBrowse()->click();
  EXPECT_EQ(wnd->txtPathCustom()->text().toStdString(), folder);
  wnd->chkAuto()->click();
  EXPECT_EQ(wnd->txtPathCustom()->text().toStdString(), folder) << "a toggle keeps the typed folder";

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "settings_img_dir.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  wnd->btnOK()->click();
  Flush();
  // Still the one alert from the refused attempt: the second OK raised none.
  EXPECT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(Wnd(), nullptr) << "OK closes the window";

  // Version 0x20001, then policy 2 (int32), append 1, auto 1 and the folder from offset 6.
  std::vector<uint8_t> expected(4 + 4160, 0);
  expected[0] = 0x01;
  expected[2] = 0x02;
  expected[4] = 2;
  expected[4 + 4] = 1;
  expected[4 + 5] = 1;
  std::memcpy(&expected[4 + 6], folder.data(), folder.size());
  EXPECT_EQ(testsupport::ReadBytes(SettingsFile()), expected);
  // Each step's output folder follows at once.
  EXPECT_EQ(MakeOutputPath("/data/night1", "_a"), "/data/results/night1_a");
}

TEST_F(SettingsImgDirWindowTest, CancelWritesNothing) {
  WndSettingsImgDir* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // Two boxes are changed first, so that Cancel has something to discard.
  wnd->chkInside()->click();
  wnd->chkAuto()->click();
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(Wnd(), nullptr);
  EXPECT_FALSE(fs::exists(SettingsFile()));
  // With nothing stored the adjacent policy still holds, and the output goes beside the input:
  // "/data/night1" plus "_a".
  EXPECT_EQ(MakeOutputPath("/data/night1", "_a"), "/data/night1_a");
}

}  // namespace
}  // namespace windowtest
