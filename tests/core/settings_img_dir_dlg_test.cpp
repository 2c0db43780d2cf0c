// The output-folder settings window logic: the controls it shows, and what OK saves or refuses.
#include "core/settings_img_dir_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/file_utils.h"
#include "core/window_controller_link.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Stands in for both the dialog's view and its window link. It keeps each set of controls it is
// shown, so tests can count the refreshes and inspect the latest one. The text member plays the
// editable folder field, and an empty chosen means that the folder chooser was cancelled.
class FakeView : public SettingsImgDirView, public WindowControllerLink {
 public:
  void ShowControls(const IMG_DIR_CONTROLS& controls) override { shown.push_back(controls); }
  std::string GetCustomDirText() const override { return text; }
  void SetCustomDirText(const std::string& t) override { text = t; }
  std::string ChooseFolder() override { return chosen; }
  void OrderFront() override {}
  void OrderOut() override {}
  void RequestClose() override { ++closes; }

  std::vector<IMG_DIR_CONTROLS> shown;
  std::string text;
  std::string chosen;
  int closes = 0;
};

class SettingsImgDirDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }

  // Reads the settings back through the storage functions, so it reflects what was saved and not
  // the dialog's unsaved state.
  SETTINGS_IMG_DIR Stored() const {
    SETTINGS_IMG_DIR s;
    ReadImgDirSettings(&s);
    return s;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakeView view_;
};

TEST_F(SettingsImgDirDlgTest, ControlsFollowThePolicy) {
  SETTINGS_IMG_DIR s;
  std::memset(&s, 0, sizeof s);
  s.policy = IMG_DIR_CUSTOM;
  s.autoExpress = true;
  std::strcpy(s.customDir, "/work/res");
  // Has to be stored before Init, which loads the record and shows it once.
  ASSERT_TRUE(WriteImgDirSettings(s));
  CSettingsImgDirDlg dlg(&view_);
  dlg.Init();
  ASSERT_EQ(view_.shown.size(), 1u);
  EXPECT_TRUE(view_.shown[0].custom);
  EXPECT_TRUE(view_.shown[0].customEnabled);
  EXPECT_FALSE(view_.shown[0].appendEnabled);
  EXPECT_TRUE(view_.shown[0].autoExpress);
  EXPECT_EQ(view_.shown[0].customDir, "/work/res");

  dlg.OnInside();
  dlg.OnAppend();
  // The reference points into the vector, and the next ShowControls may reallocate it. It must not
  // be used after OnAdjacent below, which is why the later checks call back() again.
  const IMG_DIR_CONTROLS& c = view_.shown.back();
  EXPECT_TRUE(c.inside && !c.adjacent && !c.custom);
  EXPECT_TRUE(c.append && c.appendEnabled);
  EXPECT_FALSE(c.customEnabled);
  dlg.OnAdjacent();
  EXPECT_FALSE(view_.shown.back().appendEnabled);
  EXPECT_TRUE(view_.shown.back().append) << "the switch keeps its state while disabled";
  EXPECT_EQ(Stored().policy, IMG_DIR_CUSTOM) << "nothing is saved before OK";
}

TEST_F(SettingsImgDirDlgTest, OkRefusesACustomPolicyWithoutAUsableFolder) {
  CSettingsImgDirDlg dlg(&view_);
  // The tests that press OK also set the window link, and closes then counts the requests to
  // close.
  dlg.SetWnd(&view_);
  dlg.Init();
  dlg.OnCustomLocation();
  view_.text = "";
  EXPECT_FALSE(dlg.OnOK());
  // One character more than the 4153 that OkSavesAndCloses stores in full, so it must be refused
  // and not cut short.
  view_.text = std::string(4154, 'a');
  EXPECT_FALSE(dlg.OnOK());
  const auto alerts = alerts_.Alerts();
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].request.caption, "Error");
  EXPECT_EQ(alerts[0].request.text, "Please specify a path to the custom output directory.");
  EXPECT_EQ(alerts[0].request.style, MessageBoxStyle::kCritical);
  EXPECT_EQ(alerts[1].request.style, MessageBoxStyle::kCritical);
  EXPECT_EQ(view_.closes, 0);
  // Neither Init nor a refused OK may create the settings file.
  EXPECT_FALSE(FileExists(appData_.File(kImgDirSettingsFile)));
}

TEST_F(SettingsImgDirDlgTest, OkSavesAndCloses) {
  CSettingsImgDirDlg dlg(&view_);
  dlg.SetWnd(&view_);
  dlg.Init();
  dlg.OnCustomLocation();
  view_.chosen = "/work/chosen";
  dlg.OnBrowse();
  EXPECT_EQ(view_.text, "/work/chosen");
  view_.chosen = "";
  dlg.OnBrowse();  // a cancelled chooser leaves the field alone
  EXPECT_EQ(view_.text, "/work/chosen");
  view_.text = std::string(4153, 'b');  // the longest path the record holds
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(view_.closes, 1);
  EXPECT_EQ(Stored().policy, IMG_DIR_CUSTOM);
  EXPECT_EQ(std::string(Stored().customDir), view_.text);

  // Another policy keeps the stored folder whatever the field shows.
  CSettingsImgDirDlg again(&view_);
  // This second dialog starts from the record the first one saved, with the custom policy and the
  // long folder path.
  again.SetWnd(&view_);
  again.Init();
  again.OnInside();
  again.OnAuto();
  // With the inside policy OK ignores the folder field, so this text must not replace the 4153
  // stored characters.
  view_.text = "/elsewhere";
  ASSERT_TRUE(again.OnOK());
  const SETTINGS_IMG_DIR stored = Stored();
  EXPECT_EQ(stored.policy, IMG_DIR_INSIDE);
  EXPECT_TRUE(stored.autoExpress);
  EXPECT_EQ(std::string(stored.customDir), std::string(4153, 'b'));
  EXPECT_TRUE(alerts_.Alerts().empty());
}

}  // namespace
