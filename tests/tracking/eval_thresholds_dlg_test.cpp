// The threshold-evaluation settings window's logic: what it shows on opening, the fields read
// back with their messages, the slots loaded, saved and selected.
#include "tracking/eval_thresholds_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::RecordingMessageBox;
using testsupport::ScopedAppData;

// The tests address these texts by index: 0 to 2 are FWHM start, stop and step, 3 to 5 SNR, 6 to 8
// sensitivity, 9 to 11 granularity, 12 the injected speed and 13 the injected angle.
CEvalThresholdsDlg::FieldTexts DefaultTexts() {
  return {"3.000000", "3.000000", "0.500000", "0.800000", "1.500000", "0.500000", "0",
          "20",       "5",        "20",       "67",       "20",       "7.25",     "50.00"};
}

TEST(EvalThresholdsDlg, OpensWithTheDefaultSpeedWhateverTheSlotHeld) {
  ScopedAppData appData;
  SETTINGS_EVAL_THRESHOLDS stored;
  // Speed 99 and angle 300 differ from what the window must show, so either one appearing in the
  // fields would mean it came from the slot.
  SetEvalThresholdsDefaults(stored, 99, 300);
  stored.snrStop = 8;
  ASSERT_TRUE(SaveEvalThresholdsSlot(1, stored));
  EVAL_SLOT_INFO info;
  LoadEvalSlotInfo(info);
  info.selectedSlot = 1;
  SetEvalSlotLabel(info.labels[1], "faint");
  ASSERT_TRUE(SaveEvalSlotInfo(info));

  CEvalThresholdsDlg dlg;
  dlg.Init(7.25);
  const CEvalThresholdsDlg::FieldTexts texts = dlg.GetFieldTexts();
  EXPECT_EQ(texts[4], "8.000000") << "SNR stop from the slot";
  // The speed is the argument of Init and the angle goes back to 50, while the sweep limits come
  // from the stored slot.
  EXPECT_EQ(texts[12], "7.25");
  EXPECT_EQ(texts[13], "50.00");
  EXPECT_EQ(texts[6], "0");
  EXPECT_EQ(dlg.GetSelectedSlot(), 1);
  EXPECT_EQ(dlg.GetSlotLabel(), "faint");
  // Slot indices count from 0 and titles from 1, so index 1 is shown as Slot 2.
  EXPECT_EQ(dlg.GetSlotTitle(1), "Slot 2 [faint]");
  EXPECT_EQ(dlg.GetSlotTitle(4), "Slot 5 [unlabeled]");
}

// Fields are read in order and stored as they are read. The first bad one raises a single message
// and stops the reading, so earlier fields keep their new values: a refusal is not a rollback.
// Text that is no number gets the lower-limit message, and "inf" the upper-limit one.
TEST(EvalThresholdsDlg, RefusedFieldShowsItsMessageAndKeepsWhatWasRead) {
  ScopedAppData appData;
  CEvalThresholdsDlg dlg;
  dlg.Init(1.0);
  const struct {
    size_t field;
    const char* text;
    const char* message;
  } cases[] = {
      {2, "0.01", "Error: Field 'FWHM_Step' must be at least 0.050000"},
      {8, "0", "Error: Field 'Sensitivity_Step' must be at least 1"},
      {10, "101", "Error: Field 'Granularity_Stop' must not exceed 100"},
      {13, "360.5", "Error: Field 'Injected PA' must not exceed 360.000000"},
      {12, "inf", "Error: Field 'Injected Speed' must not exceed 9999.000000"},
      {0, "three", "Error: Field 'FWHM_Start' must be at least 0.000000"},
  };
  for (const auto& c : cases) {
    // A new recorder for each case, so the count of 1 covers this case's message alone.
    RecordingMessageBox alerts;
    CEvalThresholdsDlg::FieldTexts texts = DefaultTexts();
    texts[1] = "4.5";  // read before every offending field but the first
    texts[c.field] = c.text;
    EXPECT_FALSE(dlg.ControlsToSettings(texts)) << c.text;
    ASSERT_EQ(alerts.Count(), 1u) << c.text;
    EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
    EXPECT_EQ(alerts.Alerts()[0].request.text, c.message);
    // When field 0 is the bad one, reading stops before field 1 and the 4.5 is not taken over.
    if (c.field > 1) {
      EXPECT_EQ(dlg.GetSettings().fwhmStop, 4.5) << c.text;
    }
  }
  RecordingMessageBox alerts;
  CEvalThresholdsDlg::FieldTexts texts = DefaultTexts();
  // The upper limit itself is accepted: 360 passes where 360.5 was refused.
  texts[13] = "360";
  EXPECT_TRUE(dlg.ControlsToSettings(texts));
  EXPECT_EQ(dlg.GetSettings().injectedPA, 360);
  EXPECT_EQ(alerts.Count(), 0u);
}

// Starting stores the fields in the selected slot and remembers the selection; saving takes a
// label as well.
TEST(EvalThresholdsDlg, StartSavesTheSelectedSlotAndSaveItsLabel) {
  ScopedAppData appData;
  CEvalThresholdsDlg dlg;
  dlg.Init(1.0);
  dlg.OnSelectSlot(2);
  CEvalThresholdsDlg::FieldTexts texts = DefaultTexts();
  texts[5] = "0.25";
  ASSERT_TRUE(dlg.OnStart(texts));
  SETTINGS_EVAL_THRESHOLDS read;
  // Filled with zeros first, so the 7.25 found below must have come from the file.
  SetEvalThresholdsDefaults(read, 0, 0);
  ASSERT_TRUE(LoadEvalThresholdsSlot(2, read));
  EXPECT_EQ(read.snrStep, 0.25);
  EXPECT_EQ(read.injectedSpeed, 7.25);
  EVAL_SLOT_INFO info;
  ASSERT_TRUE(LoadEvalSlotInfo(info));
  EXPECT_EQ(info.selectedSlot, 2);

  // A label that is too long is cut to 99 characters, not refused.
  ASSERT_TRUE(dlg.OnSave(texts, std::string(150, 'L')));
  ASSERT_TRUE(LoadEvalSlotInfo(info));
  EXPECT_EQ(std::string(info.labels[2]), std::string(99, 'L'));

  // A refused field saves nothing.
  std::filesystem::remove(appData.File("eval_thresholds_slot3.dat"));
  RecordingMessageBox alerts;
  // An SNR step of 0 is below its minimum. The file was removed beforehand, so it would reappear
  // if anything were written before the fields had been checked.
  texts[5] = "0";
  EXPECT_FALSE(dlg.OnStart(texts));
  EXPECT_FALSE(std::filesystem::exists(appData.File("eval_thresholds_slot3.dat")));
}

// Both ways a load can fail: index 0 finds a file with another version word, index 3 finds no
// file. The user gets the same message for both and keeps the fields as they were.
TEST(EvalThresholdsDlg, LoadOfAMissingOrForeignSlotKeepsTheFields) {
  ScopedAppData appData;
  CEvalThresholdsDlg dlg;
  dlg.Init(1.0);
  // A four-byte version word followed by 152 bytes of zeros; the bytes 00 00 02 00 are the word in
  // little-endian order.
  std::vector<uint8_t> foreign(4 + 152, 0);
  foreign[0] = 0x00;
  foreign[1] = 0x00;
  foreign[2] = 0x02;  // version word 0x20000
  testsupport::WriteBytes(appData.File("eval_thresholds_slot1.dat"), foreign);
  for (const int slot : {0, 3}) {
    RecordingMessageBox alerts;
    dlg.OnSelectSlot(slot);
    // Taken after the selection, so the comparison covers the load alone.
    const CEvalThresholdsDlg::FieldTexts before = dlg.GetFieldTexts();
    EXPECT_FALSE(dlg.OnLoad()) << slot;
    EXPECT_EQ(dlg.GetFieldTexts(), before) << slot;
    ASSERT_EQ(alerts.Count(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].request.text,
              "Unable to load slot; it is either missing or is an unsupported file version");
  }
}

TEST(EvalThresholdsDlg, ASelectedSlotOutsideTheFiveIsSlotOne) {
  ScopedAppData appData;
  EVAL_SLOT_INFO info;
  LoadEvalSlotInfo(info);
  // Valid indices are 0 to 4. Saving accepts the 7, so the fallback has to happen when the window
  // opens.
  info.selectedSlot = 7;
  ASSERT_TRUE(SaveEvalSlotInfo(info));
  CEvalThresholdsDlg dlg;
  dlg.Init(1.0);
  EXPECT_EQ(dlg.GetSelectedSlot(), 0);
  EXPECT_EQ(dlg.GetSlotLabel(), "unlabeled");
}

}  // namespace
