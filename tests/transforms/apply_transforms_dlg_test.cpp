/*
 * Runs the logic behind the apply-transforms dialog against a view that records what it is told,
 * so no window is needed. FakeView works in both directions: the dialog fills its fields, and a
 * test sets text or path directly in place of a user typing. Settings pass between dialog and test
 * through a file under the directory that the fixture puts in NORVEX_APPDATA, so they have to be
 * saved before a dialog that should show them is constructed.
 */
#include "transforms/apply_transforms_dlg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

class FakeView : public ApplyTransformsView {
 public:
  std::string GetObservationText() const override { return text; }
  void SetObservationText(const std::string& t) override { text = t; }
  void AppendObservationText(const std::string& t) override { text += t, ++appends; }
  std::string GetPathText() const override { return path; }
  void SetPathText(const std::string& t) override { path = t; }
  void SetMethodItems(const std::vector<std::string>& i, int s) override { items = i, selected = s; }
  // The five flags are all bool, so the compiler would not notice two of them swapped. Their order
  // here has to follow the interface.
  void ShowControls(bool e, bool f, bool a, bool s, bool p) override {
    embedded = e, fromFile = f, appendNotes = a, showOriginal = s, pathEnabled = p;
  }
  void OpenFileInTextEdit(const std::string& p) override { opened.push_back(p); }

  std::string text, path;
  std::vector<std::string> items, opened;
  int selected = -1, appends = 0;
  bool embedded = false, fromFile = false, appendNotes = false, showOriginal = false, pathEnabled = false;
};

class ApplyTransformsDlgTest : public ::testing::Test {
 protected:
  // Members are constructed in the order they are declared, so dir_ has to stay above appData_,
  // which takes its path.
  ApplyTransformsDlgTest() : appData_("NORVEX_APPDATA", dir_.str()) { platform::MarkMainThread(); }
  testsupport::TempDir dir_;
  testsupport::ScopedEnv appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::RecordingStatusSink status_;
  FakeView view_;
};

}  // namespace

TEST_F(ApplyTransformsDlgTest, ControlsFollowTheStoredRecordAndAnUnappliedMethodIsNotStored) {
  SETTINGS_APPLY_TRANSFORMS stored = DefaultApplyTransformsSettings();
  stored.method = 2;
  stored.appendNotes = 1;
  std::snprintf(stored.coefficientsPath, sizeof stored.coefficientsPath, "/c/coefs.txt");
  ASSERT_TRUE(SaveApplyTransformsSettings(stored));
  {
    // The inner scope destroys the dialog before the settings are loaded again, so anything stored
    // on closing would be seen too.
    CApplyTransformsDlg dlg(&view_, nullptr);
    EXPECT_EQ(view_.items, kTransformMethodItems);
    EXPECT_EQ(view_.selected, 2);
    EXPECT_EQ(view_.path, "/c/coefs.txt");
    EXPECT_TRUE(view_.fromFile && !view_.embedded && view_.pathEnabled && view_.appendNotes && !view_.showOriginal);
    dlg.OnChkEmbedded();
    EXPECT_TRUE(view_.embedded && !view_.fromFile && !view_.pathEnabled);
    dlg.OnChkFile();
    EXPECT_TRUE(view_.pathEnabled);
    // Method 3 is picked but not applied, so the file must still hold 2.
    dlg.OnPopUpMethod(3);
  }
  SETTINGS_APPLY_TRANSFORMS after = DefaultApplyTransformsSettings();
  ASSERT_TRUE(LoadApplyTransformsSettings(after));
  EXPECT_EQ(after.method, 2);
}

TEST_F(ApplyTransformsDlgTest, LoadAppendsOrReplacesAndSaveAsksToOpen) {
  std::ofstream(dir_ / "a.txt") << "first\n";
  std::ofstream(dir_ / "b.txt") << "second\n";
  CApplyTransformsDlg dlg(&view_, nullptr);
  // The second argument chooses between appending (true) and replacing the view's text (false).
  EXPECT_TRUE(dlg.LoadObservationsFile((dir_ / "a.txt").string(), true));
  EXPECT_TRUE(dlg.LoadObservationsFile((dir_ / "b.txt").string(), true));
  EXPECT_EQ(view_.text, "first\nsecond\n");
  EXPECT_TRUE(dlg.LoadObservationsFile((dir_ / "b.txt").string(), false));
  EXPECT_EQ(view_.text, "second\n");
  EXPECT_FALSE(dlg.LoadObservationsFile((dir_ / "missing.txt").string(), true));
  ASSERT_EQ(alerts_.Alerts().size(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Unable to open file for reading.");
  EXPECT_EQ(view_.text, "second\n");

  // One answer is used by each successful save: 0 opens the saved file and 1 does not, which is
  // why opened stays at one entry.
  alerts_.QueueAnswers({0, 1});
  view_.text = "obs ü\n";
  dlg.SaveObservations((dir_ / "saved.txt").string());
  // Reading the raw bytes shows that the non-ASCII letter is written unchanged and no line end is
  // converted.
  EXPECT_EQ(testsupport::ReadBinaryFile(dir_ / "saved.txt"), "obs ü\n");
  EXPECT_EQ(view_.opened, std::vector<std::string>{(dir_ / "saved.txt").string()});
  dlg.SaveObservations((dir_ / "saved2.txt").string());
  EXPECT_EQ(view_.opened.size(), 1u);
  dlg.SaveObservations((dir_ / "no/such/dir.txt").string());
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Failed to open file for writing.");
}

TEST_F(ApplyTransformsDlgTest, ApplyWithAnEmptyViewSavesTheSettingsAndStartsNothing) {
  CApplyTransformsDlg dlg(&view_, nullptr);
  view_.path = "/typed/path.txt";
  dlg.OnChkShowOriginal();
  // Apply stores the settings before it looks for observations, so the typed path and the
  // show-original choice are kept even though the run is refused.
  dlg.Apply();
  ASSERT_EQ(alerts_.Alerts().size(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Please specify at least one observation.");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "temp_transform_obs_file.txt"));
  SETTINGS_APPLY_TRANSFORMS stored = DefaultApplyTransformsSettings();
  ASSERT_TRUE(LoadApplyTransformsSettings(stored));
  EXPECT_STREQ(stored.coefficientsPath, "/typed/path.txt");
  EXPECT_EQ(stored.showInputLines, 1);
}
