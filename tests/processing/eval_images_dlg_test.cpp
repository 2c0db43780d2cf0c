// The image-evaluation settings window's logic: the fields of a foreign file, text that is not a
// number, the abort boxes under Allow_Abort, OK in its three cases, and the run options.
#include "processing/eval_images_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/app_data_paths.h"
#include "platform/main_thread.h"
#include "processing/eval_images_dlg_host.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

class FakeEvalImagesDlgHost : public EvalImagesDlgHost {
 public:
  int GetImageListCount() override { return files; }
  void StartEvalImages() override { ++starts; }
  int files = 0;
  int starts = 0;
};

// The path is worked out at each call, so it should be used while the test's ScopedAppData is
// alive.
std::string SettingsPath() { return BuildSettingsFilePath(kEvalImagesSettingsFile, false); }

// Offsets count from the end of the 4-byte version at the start of the file: offset 24 reads bytes
// 28 to 35. The value is copied out because such a position need not be aligned for a double.
double StoredDouble(const std::vector<uint8_t>& bytes, size_t offset) {
  double v = 0;
  std::memcpy(&v, bytes.data() + 4 + offset, sizeof v);
  return v;
}

// Collects the texts the window shows now, so a test can change one field and hand the rest back
// as they were.
CEvalImagesDlg::FieldTexts TextsOf(const CEvalImagesDlg& dlg) {
  CEvalImagesDlg::FieldTexts texts;
  for (int i = 0; i < kEvalImagesFieldCount; ++i) texts[static_cast<size_t>(i)] = dlg.FieldText(static_cast<EvalImagesField>(i));
  return texts;
}

TEST(EvalImagesDlg, FieldsShowTheDefaultsForAForeignFileAndTenForAStoredTargetSnrOfZero) {
  testsupport::ScopedAppData appData;
  // A file under 0x20000 holding other values, then the right version with target SNR 0.
  std::vector<uint8_t> bytes(124, 0);
  const uint32_t old = 0x20000;
  std::memcpy(bytes.data(), &old, 4);
  const double nine = 9;
  // Fills the six doubles at offsets 0 to 40. The target SNR lies beyond them and stays 0.
  for (size_t off = 0; off < 48; off += 8) std::memcpy(bytes.data() + 4 + off, &nine, 8);
  testsupport::WriteBytes(SettingsPath(), bytes);
  CEvalImagesDlg dlg;
  dlg.OnInitDialog();
  const std::vector<std::string> expected = {"1.20", "1.80", "60", "25", "0.50", "1.10", "10.00"};
  for (int i = 0; i < kEvalImagesFieldCount; ++i) EXPECT_EQ(dlg.FieldText(static_cast<EvalImagesField>(i)), expected[static_cast<size_t>(i)]);

  const uint32_t current = 0x20001;
  // Only the version changes. The same nines that were ignored before must now appear in the
  // fields.
  std::memcpy(bytes.data(), &current, 4);
  testsupport::WriteBytes(SettingsPath(), bytes);
  CEvalImagesDlg stored;
  stored.OnInitDialog();
  EXPECT_EQ(stored.FieldText(EvalImagesField::kT1_PS), "9.00");
  EXPECT_EQ(stored.FieldText(EvalImagesField::kT2_SM), "9");
  // The stored 0 is not shown; the field falls back to its default of 10.
  EXPECT_EQ(stored.FieldText(EvalImagesField::kTarget_SNR), "10.00");
}

TEST(EvalImagesDlg, TextThatIsNotANumberSavesZero) {
  testsupport::ScopedAppData appData;
  CEvalImagesDlg dlg;
  // With settings only, OK saves and closes without starting a run, so the dialog needs no host
  // here.
  dlg.SetSettingsOnly(true);
  CEvalImagesDlg::FieldTexts texts = TextsOf(dlg);
  texts[static_cast<size_t>(EvalImagesField::kT2_SM)] = "abc";
  texts[static_cast<size_t>(EvalImagesField::kT1_IS)] = "0.75";
  EXPECT_EQ(dlg.OnOK(texts), CEvalImagesDlg::Outcome::kClose);
  const std::vector<uint8_t> bytes = testsupport::ReadBytes(SettingsPath());
  ASSERT_EQ(bytes.size(), 124u);
  // The unreadable text is stored as 0 rather than keeping the default of 25 or refusing to close.
  EXPECT_EQ(StoredDouble(bytes, 24), 0.0);
  EXPECT_EQ(StoredDouble(bytes, 32), 0.75);
  EXPECT_EQ(StoredDouble(bytes, 16), 60.0);
}

TEST(EvalImagesDlg, AbortBoxesFollowAllowAbortAndKeepTheirValues) {
  testsupport::ScopedAppData appData;
  CEvalImagesDlg dlg;
  const EvalImagesCheck aborts[] = {EvalImagesCheck::kAbortPS, EvalImagesCheck::kAbortSM, EvalImagesCheck::kAbortIS};
  for (EvalImagesCheck c : aborts) EXPECT_TRUE(dlg.IsCheckEnabled(c));
  dlg.OnToggle(EvalImagesCheck::kAbort);
  EXPECT_FALSE(dlg.IsChecked(EvalImagesCheck::kAbort));
  // Clearing the main box disables the three dependent ones but must not clear them, so their
  // choices survive switching it off and on again.
  for (EvalImagesCheck c : aborts) {
    EXPECT_FALSE(dlg.IsCheckEnabled(c));
    EXPECT_TRUE(dlg.IsChecked(c));
  }
  EXPECT_TRUE(dlg.IsCheckEnabled(EvalImagesCheck::kUpdateHeader));
  EXPECT_TRUE(dlg.IsCheckEnabled(EvalImagesCheck::kAbort));
  EXPECT_EQ(dlg.OnSaveSettings(TextsOf(dlg)), CEvalImagesDlg::Outcome::kClose);
  const std::vector<uint8_t> bytes = testsupport::ReadBytes(SettingsPath());
  ASSERT_EQ(bytes.size(), 124u);
  EXPECT_EQ(bytes[4 + 48], 1);  // Update_FITS_Header
  // The file keeps the dependent flags at 1 beside an Allow_Abort of 0, so a reader of the
  // settings has to look at both.
  EXPECT_EQ(bytes[4 + 49], 0);  // Allow_Abort
  EXPECT_EQ(bytes[4 + 50], 1);
  EXPECT_EQ(bytes[4 + 51], 1);
  EXPECT_EQ(bytes[4 + 52], 1);
  // Restore Defaults puts them back without writing the file.
  dlg.OnRestoreDefaults();
  EXPECT_TRUE(dlg.IsChecked(EvalImagesCheck::kAbort));
  // The window is back at its defaults, while the file still holds the 0 saved before; restoring
  // takes effect on disk only after another save.
  EXPECT_EQ(testsupport::ReadBytes(SettingsPath())[4 + 49], 0);
}

TEST(EvalImagesDlg, OkSavesThenClosesStartsOrTellsTheUser) {
  platform::MarkMainThread();
  struct Case {
    bool settingsOnly;
    int files;
    CEvalImagesDlg::Outcome outcome;
    int starts;
    size_t notices;
  };
  // Settings-only mode wins over a filled list: three files start nothing and give no notice.
  // Otherwise an empty list gives the notice and closes, and a started run keeps the window open.
  const Case cases[] = {{true, 3, CEvalImagesDlg::Outcome::kClose, 0, 0},
                        {false, 0, CEvalImagesDlg::Outcome::kClose, 0, 1},
                        {false, 1, CEvalImagesDlg::Outcome::kStay, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    // Fresh for each case, so the settings file found below was written by this case's OK.
    testsupport::ScopedAppData appData;
    testsupport::RecordingMessageBox alerts;
    FakeEvalImagesDlgHost host;
    host.files = c.files;
    CEvalImagesDlg dlg(&host);
    dlg.SetSettingsOnly(c.settingsOnly);
    EXPECT_EQ(dlg.OnOK(TextsOf(dlg)), c.outcome);
    EXPECT_EQ(host.starts, c.starts);
    EXPECT_EQ(testsupport::ReadBytes(SettingsPath()).size(), 124u) << "saved in every case";
    ASSERT_EQ(alerts.Count(), c.notices);
    if (c.notices) {
      const MessageBoxRequest r = alerts.Alerts()[0].request;
      EXPECT_EQ(r.caption, "Info");
      EXPECT_EQ(r.text,
                "Settings saved OK\r\nIf you were intending to perform evaluation, please add at least one image to "
                "the list.");
      EXPECT_EQ(r.style, MessageBoxStyle::kInfo);
    }
  }
}

TEST(EvalImagesDlg, RunOptionsCopyTheSettingsWithoutAnOutputFolder) {
  SETTINGS_EVAL_IMAGES s;
  SetEvalImagesDefaults(&s);
  s.T2_SM = 33;
  s.Abort_IS = 0;
  s.Target_SNR = 7;
  EvalImagesRunOptions o;
  // The folder fields are filled beforehand to show that the conversion clears them instead of
  // leaving them alone.
  o.Override_Output_Dir = true;
  o.Path_Output_Dir = "/tmp/x";
  EvalImagesOptionsFromSettings(s, &o);
  EXPECT_EQ(o.T1_PS, 1.2);
  EXPECT_EQ(o.T2_SM, 33);
  EXPECT_EQ(o.T2_IS, 1.1);
  EXPECT_EQ(o.Update_FITS_Header, 1);
  EXPECT_EQ(o.Abort_IS, 0);
  EXPECT_EQ(o.Target_SNR, 7);
  EXPECT_FALSE(o.Override_Output_Dir);
  EXPECT_TRUE(o.Path_Output_Dir.empty());
}

}  // namespace
