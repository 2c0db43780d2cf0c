// The ADES label dialog's logic: the track-id counter file against bytes written by hand, the
// proposal of the next track id, the checks on OK and what they leave in the counter.
#include "reports/label_ades_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "reports/provisional_designation.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// The 30-byte counter file as the table gives it: the text, a terminator, zeros.
std::string CounterBytes(const std::string& id) {
  // Starting from 30 zero bytes and overwriting as many as the id has keeps the length at 30 for
  // ids that fit, with zeros behind the text.
  std::string bytes(30, '\0');
  bytes.replace(0, id.size(), id);
  return bytes;
}

// Each test gets its own application data folder and message recorder, so a counter file exists
// just where the test writes one, and alerts are recorded for checking.
class LabelADESDlgTest : public ::testing::Test {
 protected:
  std::string CounterFile() const { return appData_.File("designation_ades2.dat"); }
  // Gives an empty string when nothing was reported, so a missing alert fails the comparison
  // instead of reading past an empty list.
  std::string LastAlert() const {
    const auto alerts = boxes_.Alerts();
    return alerts.empty() ? std::string() : alerts.back().request.text;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox boxes_;
};

// At least three digits at the end are needed to count up; shorter runs leave the text alone. The
// width is kept and an overflow wraps without touching the letters, so ABC9999 becomes ABC0000.
// Only the last run counts: A12B345 changes to A12B346. An empty text starts the series at
// ABC0001.
TEST(LabelADESTrackID, IncrementTable) {
  const struct {
    const char* stored;
    const char* proposed;
  } cases[] = {
      {"", "ABC0001"},       {"ABC0001", "ABC0002"}, {"ABC001", "ABC002"},   {"ABC01", "ABC01"},
      {"ABC00001", "ABC00002"}, {"ABC9999", "ABC0000"}, {"ABC999", "ABC000"}, {"ABC99", "ABC99"},
      {"TK1", "TK1"},        {"TK", "TK"},           {"T", "T"},             {"0", "0"},
      {"00", "00"},          {"000", "001"},         {"999", "000"},         {"9000", "9001"},
      {"DP6000", "DP6001"},  {"NODIGITS", "NODIGITS"}, {"A12B345", "A12B346"},
      // a run too long for any integer still counts up digit by digit
      {"X123456789012345678901234", "X123456789012345678901235"},
  };
  for (const auto& c : cases) {
    // The increment works in place, so each row needs a copy of its own.
    std::string text = c.stored;
    CLabelADESDlg::IncrementTrackID(text);
    EXPECT_EQ(text, c.proposed) << "stored '" << c.stored << "'";
  }
}

// Runs of one or two digits, as in AB12, count as no number at all, and so does a run followed by
// a letter, as in 12A. A text made of digits alone, 123, is accepted.
TEST(LabelADESTrackID, TrailingNumber) {
  const struct {
    std::string text;
    int count;
    uint64_t number;
  } cases[] = {
      {"AB", 0, 0},        {"123", 3, 123},     {"AB12", 0, 0},     {"ABC0042", 4, 42},
      {"X" + std::string(100, '1'), 100, UINT64_MAX},  // saturates
      {"X" + std::string(101, '1'), 0, 0},             // longer than 100 digits: none
      {"12A", 0, 0},
  };
  for (const auto& c : cases) {
    // The start values differ from every expected result, so the rows that expect 0 and 0 prove
    // that both outputs are written even when no number is found.
    int count = -1;
    uint64_t number = 7;
    CLabelADESDlg::GetTrailingNumber(c.text, &count, &number);
    EXPECT_EQ(count, c.count) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
  }
}

// The blank after the year and at least one character behind it are required. A comet prefix needs
// its slash: C/2023 A1 passes, C2023 A1 does not.
TEST(LabelADESProvisional, Forms) {
  const struct {
    const char* text;
    bool provisional;
  } cases[] = {{"2023 AB12", true}, {"2023 A", true}, {"2023AB", false}, {"2023 ", false},
               {"C/2023 A1", true}, {"P/2023 A", true}, {"C2023 A1", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsProvisionalDesignation(c.text), c.provisional) << c.text;
}

// Writing and reading are each held against the hand-made bytes rather than against each other, so
// a layout mistake made in both directions cannot cancel out.
TEST_F(LabelADESDlgTest, CounterFileMatchesHandWrittenBytes) {
  ASSERT_TRUE(WriteTrackIdCounter("ABC0007"));
  EXPECT_EQ(ReadBinaryFile(CounterFile()), CounterBytes("ABC0007"));

  WriteBinaryFile(CounterFile(), CounterBytes("DP6000"));
  EXPECT_EQ(ReadTrackIdCounter(), "DP6000");
  // 30 bytes without a terminator: the first 29 are the text
  WriteBinaryFile(CounterFile(), std::string(30, 'Z'));
  EXPECT_EQ(ReadTrackIdCounter(), std::string(29, 'Z'));
  // short or long files are foreign: nothing is read
  WriteBinaryFile(CounterFile(), "ABC0001");
  // This file has 7 bytes and the next one 31; the size must be exactly 30, even where the text
  // itself would be readable.
  EXPECT_EQ(ReadTrackIdCounter(), "");
  WriteBinaryFile(CounterFile(), CounterBytes("ABC0001") + "x");
  EXPECT_EQ(ReadTrackIdCounter(), "");
}

TEST_F(LabelADESDlgTest, AcceptedTrackIdIsProposedNextTime) {
  CLabelADESDlg first;
  EXPECT_EQ(first.Open().trackID, "ABC0001") << "no counter file yet";
  // The typed id differs from the proposal ABC0001, and the typed one is what goes into the
  // counter.
  ASSERT_TRUE(first.Accept("", "", "ABC0007"));
  // The file keeps the accepted id, not its successor. Counting up happens when a dialog opens, so
  // ABC0007 is stored here and ABC0008 is proposed below.
  EXPECT_EQ(ReadBinaryFile(CounterFile()), CounterBytes("ABC0007"));

  // A new dialog object shares nothing with the first but the counter file, so the proposal must
  // have come through it.
  CLabelADESDlg second;
  const LABEL_ADES_FIELDS fields = second.Open();
  EXPECT_EQ(fields.trackID, "ABC0008");
  EXPECT_EQ(fields.permID, "");
  EXPECT_EQ(fields.provID, "");
  // The getter gives the proposal right after Open, before anything is accepted.
  EXPECT_EQ(second.GetTrackID(), "ABC0008");
}

TEST_F(LabelADESDlgTest, CounterLeftAloneWithoutThreeDigitsOrWithAutoIncrementOff) {
  WriteBinaryFile(CounterFile(), CounterBytes("ABC0041"));
  CLabelADESDlg twoDigits;
  twoDigits.Open();
  // XY12 is accepted as a track id, but its two final digits give nothing to count from, so the
  // older ABC0041 stays in the file.
  ASSERT_TRUE(twoDigits.Accept("", "", "XY12"));
  EXPECT_EQ(twoDigits.GetTrackID(), "XY12");
  EXPECT_EQ(ReadBinaryFile(CounterFile()), CounterBytes("ABC0041"));

  CLabelADESDlg disabled;
  disabled.DisableAutoIncrement(true);
  EXPECT_TRUE(disabled.Open().autoIncrementDisabled);
  // ZZ9999 has enough digits to be stored; the switch alone keeps it out of the counter.
  ASSERT_TRUE(disabled.Accept("", "", "ZZ9999"));
  EXPECT_EQ(ReadBinaryFile(CounterFile()), CounterBytes("ABC0041"));

  CLabelADESDlg toggled;
  toggled.DisableAutoIncrement(true);
  toggled.ToggleAutoIncrement();  // the check box cleared again
  // Accept works here without a preceding Open, and storing is active again after the toggle.
  ASSERT_TRUE(toggled.Accept("", "", "QQ0100"));
  EXPECT_EQ(ReadBinaryFile(CounterFile()), CounterBytes("QQ0100"));
}

TEST_F(LabelADESDlgTest, ChecksOnOk) {
  // The 45-character limit is checked before the tighter ones: 46 letters also exceed 12, yet the
  // first message is expected. Texts of blanks alone count as empty. The last row has a permanent
  // designation of exactly 12 characters and a track id of exactly 8, so both limits are
  // inclusive. The literal with \x7f is split because a hex escape would otherwise take in the
  // digits 001.
  const struct {
    std::string perm, prov, track;
    const char* error;  // null: accepted
  } cases[] = {
      {std::string(46, 'P'), "", "", "PermID cannot exceed 45 characters"},
      {"", std::string(46, 'P'), "", "ProvID cannot exceed 45 characters"},
      {"", "", std::string(46, 'T'), "trkID cannot exceed 45 characters"},
      {"1234567890123", "", "", "Permanent designation must not exceed 12 characters"},
      {"", "2023 AB1234567890", "", "Provisional designation must not exceed 15 characters"},
      {"", "", "ABCDE12345", "Track ID must not exceed 8 characters"},
      {"   ", " ", "", "Please specify a permanent, provisional, or track ID"},
      {"433|x", "", "", "Designations and track ID must not contain '|' or control characters"},
      {"", "2023\tAB", "", "Designations and track ID must not contain '|' or control characters"},
      {"", "", "AB\x7f" "001", "Designations and track ID must not contain '|' or control characters"},
      {"  12345  ", "", "", nullptr},
      {"123456789012", "2023 AB1234567", "ABCD1234", nullptr},
  };
  for (const auto& c : cases) {
    CLabelADESDlg dlg;
    // Keeps the accepted ABCD1234, which ends in four digits, from being written to the counter.
    dlg.DisableAutoIncrement(true);
    // The recorder collects over all rows, so each row is judged by the increase and not by the
    // total.
    const size_t before = boxes_.Count();
    EXPECT_EQ(dlg.Accept(c.perm, c.prov, c.track), c.error == nullptr) << c.perm << "/" << c.prov << "/" << c.track;
    if (c.error != nullptr) {
      ASSERT_EQ(boxes_.Count(), before + 1);
      EXPECT_EQ(LastAlert(), c.error);
      EXPECT_EQ(boxes_.Alerts().back().request.caption, "Error");
    } else {
      EXPECT_EQ(boxes_.Count(), before);
    }
  }
  CLabelADESDlg trimmed;
  // Blanks at the ends are cut off, while the one inside 2023 AB1 is part of the designation and
  // stays.
  ASSERT_TRUE(trimmed.Accept("  12345  ", " 2023 AB1 ", " TK1 "));
  EXPECT_EQ(trimmed.GetPermID(), "12345");
  EXPECT_EQ(trimmed.GetProvID(), "2023 AB1");
  EXPECT_EQ(trimmed.GetTrackID(), "TK1");
}

TEST_F(LabelADESDlgTest, PresetsReplaceTheOpeningTexts) {
  WriteBinaryFile(CounterFile(), CounterBytes("ABC0002"));
  CLabelADESDlg dropped;
  dropped.SetPresets("", "2023AB");  // no blank after the year: dropped
  LABEL_ADES_FIELDS fields = dropped.Open();
  EXPECT_EQ(fields.provID, "");
  // Dropping the provisional preset does not disturb the track id, which still follows from the
  // stored ABC0002.
  EXPECT_EQ(fields.trackID, "ABC0003");

  CLabelADESDlg comet;
  // Presets are set before Open, because Open returns the texts that the dialog starts with.
  comet.SetPresets("433", "C/2023 A1");
  comet.SetPresetTrackID("MINE001");
  fields = comet.Open();
  EXPECT_EQ(fields.permID, "433");
  EXPECT_EQ(fields.provID, "C/2023 A1");
  EXPECT_EQ(fields.trackID, "MINE001");
  // The returned fields and the getters differ until Accept: the fields carry the presets, while
  // the getters still hold the counter's proposal and empty designations.
  EXPECT_EQ(comet.GetTrackID(), "ABC0003") << "the proposal stays behind the preset";
  EXPECT_EQ(comet.GetPermID(), "") << "designations are never remembered";
}

}  // namespace
