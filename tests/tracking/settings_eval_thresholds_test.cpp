// The threshold-evaluation slot files and slot information against bytes written by hand, the
// label cut at 99 bytes, and the range messages of the fields.
#include "tracking/settings_eval_thresholds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScopedAppData;
using testsupport::WriteBytes;

// A slot file as the table lays it out: version word, then the 152 bytes.
std::vector<uint8_t> HandWrittenSlotFile(uint32_t version) {
  // The record holds eight doubles at offsets 0 to 63, six 32-bit integers at 64 to 87 and two
  // flag bytes at 88 and 89. The remaining 62 bytes stay zero.
  std::vector<uint8_t> b(4 + 152, 0);
  WriteLE<uint32_t>(&b[0], version);
  // In file order: injected speed and PA, then start, stop and step of the FWHM, then start, stop
  // and step of the SNR.
  const double reals[] = {12.5, 275.0, 2.0, 4.0, 0.25, 1.0, 8.0, 7.0};
  for (int i = 0; i < 8; ++i) WriteLE<double>(&b[4 + 8 * i], reals[i]);
  // Start, stop and step of the sensitivity, then the same three for the granularity.
  const int32_t wholes[] = {10, 60, 25, 30, 90, 30};
  for (int i = 0; i < 6; ++i) WriteLE<int32_t>(&b[4 + 64 + 4 * i], wholes[i]);
  b[4 + 88] = 0;  // widths in arcseconds
  b[4 + 89] = 1;  // magnitudes measured
  return b;
}

// The slot argument counts from zero and the file name from one: slot 2 reads the file numbered 3.
TEST(SettingsEvalThresholds, SlotFileRoundTripAgainstHandWrittenBytes) {
  ScopedAppData appData;
  const std::vector<uint8_t> bytes = HandWrittenSlotFile(0x1FFFF);
  WriteBytes(appData.File("eval_thresholds_slot3.dat"), bytes);
  SETTINGS_EVAL_THRESHOLDS s{};
  // The record first gets defaults that differ from the file, for example PA 50 against 275 and
  // pixel widths against arcseconds, so the checks below can only pass on values that were read.
  SetEvalThresholdsDefaults(s, 1, 50);
  ASSERT_TRUE(LoadEvalThresholdsSlot(2, s));
  EXPECT_EQ(s.injectedSpeed, 12.5);
  EXPECT_EQ(s.injectedPA, 275.0);
  EXPECT_EQ(s.fwhmStart, 2.0);
  EXPECT_EQ(s.fwhmStop, 4.0);
  EXPECT_EQ(s.fwhmStep, 0.25);
  EXPECT_EQ(s.snrStart, 1.0);
  EXPECT_EQ(s.snrStop, 8.0);
  EXPECT_EQ(s.snrStep, 7.0);
  EXPECT_EQ(s.sensitivityStart, 10);
  EXPECT_EQ(s.sensitivityStop, 60);
  EXPECT_EQ(s.sensitivityStep, 25);
  EXPECT_EQ(s.granularityStart, 30);
  EXPECT_EQ(s.granularityStop, 90);
  EXPECT_EQ(s.granularityStep, 30);
  EXPECT_EQ(s.fwhmPixels, 0);
  EXPECT_EQ(s.magMeasured, 1);

  // Saving to another slot creates a new file, so the comparison sees bytes the save wrote,
  // including the version word and the zero tail.
  ASSERT_TRUE(SaveEvalThresholdsSlot(4, s));
  EXPECT_EQ(ReadBytes(appData.File("eval_thresholds_slot5.dat")), bytes);
}

// The four slots fail for three reasons: 0 has a version word other than 0x1FFFF, 1 has no file,
// and -1 and 5 lie outside the valid range of 0 to 4.
TEST(SettingsEvalThresholds, ForeignMissingOrOutOfRangeSlotLeavesTheRecord) {
  ScopedAppData appData;
  WriteBytes(appData.File("eval_thresholds_slot1.dat"), HandWrittenSlotFile(0x20000));
  SETTINGS_EVAL_THRESHOLDS s{};
  SetEvalThresholdsDefaults(s, 3.25, 50);
  SETTINGS_EVAL_THRESHOLDS before = s;
  for (const int slot : {0, 1, -1, 5}) {
    EXPECT_FALSE(LoadEvalThresholdsSlot(slot, s)) << slot;
    // Comparing the whole record catches a load that fails after it has already changed some
    // fields.
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << slot;
  }
  EXPECT_FALSE(SaveEvalThresholdsSlot(5, s));
}

// The 0xAB fill makes any byte that the defaults do not write show up in the comparison, so all
// 152 bytes must be set, the unused ones to zero.
TEST(SettingsEvalThresholds, DefaultsAreTheTablesValues) {
  SETTINGS_EVAL_THRESHOLDS s;
  std::memset(&s, 0xAB, sizeof s);
  SetEvalThresholdsDefaults(s, 7.5, 50);
  std::vector<uint8_t> expected(152, 0);
  // The first two values are the speed and PA passed in by the caller; the others are fixed
  // defaults.
  const double reals[] = {7.5, 50, 3.0, 3.0, 0.5, 0.8, 1.5, 0.5};
  for (int i = 0; i < 8; ++i) WriteLE<double>(&expected[8 * i], reals[i]);
  const int32_t wholes[] = {0, 20, 5, 20, 67, 20};
  for (int i = 0; i < 6; ++i) WriteLE<int32_t>(&expected[64 + 4 * i], wholes[i]);
  // Offset 88 is the flag for widths in pixels, on by default; the flag for measured magnitudes at
  // 89 stays off.
  expected[88] = 1;
  std::vector<uint8_t> actual(152);
  std::memcpy(actual.data(), &s, 152);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(CheckEvalThresholdsRanges(s), std::nullopt);
}

// The record is five labels of 100 bytes each, followed by the selected slot as a 32-bit integer
// at offset 500. With no file the load returns false but still fills in usable labels and slot 0.
TEST(SettingsEvalThresholds, SlotInfoAgainstHandWrittenBytesAndLabelCut) {
  ScopedAppData appData;
  EVAL_SLOT_INFO info;
  EXPECT_FALSE(LoadEvalSlotInfo(info));
  for (const auto& label : info.labels) EXPECT_STREQ(label, "unlabeled");
  EXPECT_EQ(info.selectedSlot, 0);

  // Slot 2 labelled "deep", slot 4 with 100 bytes and no NUL, whose 99th and 100th bytes are one
  // two-byte character ("é"): the label keeps the 98 bytes before it.
  std::vector<uint8_t> b(4 + 504, 0);
  WriteLE<uint32_t>(&b[0], 0x1FFFF);
  for (int k = 0; k < 5; ++k) std::memcpy(&b[4 + 100 * k], "unlabeled", 9);
  // The label is cleared before the shorter text goes in; without this the old tail would remain
  // and read "deepbeled".
  std::memset(&b[4 + 100], 0, 100);
  std::memcpy(&b[4 + 100], "deep", 4);
  std::memset(&b[4 + 300], 'x', 98);
  // A cut at 99 bytes would keep 0xC3 without its second byte, which is not valid UTF-8, so the
  // whole character has to go.
  b[4 + 300 + 98] = 0xC3;
  b[4 + 300 + 99] = 0xA9;
  WriteLE<int32_t>(&b[4 + 500], 3);
  WriteBytes(appData.File("eval_slot_info.dat"), b);
  ASSERT_TRUE(LoadEvalSlotInfo(info));
  EXPECT_STREQ(info.labels[1], "deep");
  EXPECT_EQ(std::string(info.labels[3]), std::string(98, 'x'));
  EXPECT_EQ(info.selectedSlot, 3);

  // Written back: every label NUL-terminated, the rest of its 100 bytes zero.
  ASSERT_TRUE(SaveEvalSlotInfo(info));
  // Only the two bytes of the dropped character differ from the file that was read.
  std::vector<uint8_t> expected = b;
  expected[4 + 300 + 98] = 0;
  expected[4 + 300 + 99] = 0;
  EXPECT_EQ(ReadBytes(appData.File("eval_slot_info.dat")), expected);
}

// One of the 100 bytes is needed for the terminator. A character that would cross byte 99 is
// dropped whole: 97 + 2 = 99 still fits, while 98 + 2 and 97 + 3 both reach 100 and are cut back
// to 98 and 97.
TEST(SettingsEvalThresholds, LabelIsCutTo99BytesAtACharacterBoundary) {
  const struct {
    std::string text;
    std::string stored;
  } cases[] = {
      {std::string(150, 'a'), std::string(99, 'a')},
      {"night 2", "night 2"},
      {std::string(98, 'a') + "\xC3\xA9", std::string(98, 'a')},      // é would end at byte 100
      {std::string(97, 'a') + "\xC3\xA9", std::string(97, 'a') + "\xC3\xA9"},  // ends at byte 99
      {std::string(97, 'a') + "\xE2\x82\xAC", std::string(97, 'a')},  // a three-byte character
  };
  for (const auto& c : cases) {
    char label[100];
    // The filler shows that the label is zeroed to its end and not merely terminated, which keeps
    // old text out of the saved file.
    std::memset(label, 'z', sizeof label);
    SetEvalSlotLabel(label, c.text);
    EXPECT_EQ(std::string(label), c.stored) << c.text.size();
    for (size_t i = c.stored.size(); i < 100; ++i) ASSERT_EQ(label[i], 0) << i;
  }
}

TEST(SettingsEvalThresholds, RangeMessages) {
  // Finds a field's entry in the table by its name. An unknown name throws, so a misspelt case
  // fails the test instead of checking the wrong field.
  const auto field = [](const char* name) -> const EvalThresholdsField& {
    for (const EvalThresholdsField& f : EvalThresholdsFields()) {
      if (std::string(f.name) == name) return f;
    }
    throw std::runtime_error(name);
  };
  // Both bounds are inclusive: a step of 0.05 and a PA of 360 are accepted. Real fields print
  // their bound with six decimals and whole-number fields without any. Infinity is reported
  // against the upper bound; NaN, which compares false with everything, is reported against the
  // lower one.
  const struct {
    const char* name;
    double value;
    const char* message;  // null: accepted
  } cases[] = {
      {"FWHM_Step", 0.01, "Error: Field 'FWHM_Step' must be at least 0.050000"},
      {"FWHM_Step", 0.05, nullptr},
      {"FWHM_Stop", 10.5, "Error: Field 'FWHM_Stop' must not exceed 10.000000"},
      {"SNR_Step", 0, "Error: Field 'SNR_Step' must be at least 0.050000"},
      {"Sensitivity_Step", 0, "Error: Field 'Sensitivity_Step' must be at least 1"},
      {"Granularity_Stop", 101, "Error: Field 'Granularity_Stop' must not exceed 100"},
      {"Granularity_Step", 100, nullptr},
      {"Injected PA", 360, nullptr},
      {"Injected PA", 360.5, "Error: Field 'Injected PA' must not exceed 360.000000"},
      {"Injected Speed", std::numeric_limits<double>::infinity(),
       "Error: Field 'Injected Speed' must not exceed 9999.000000"},
      {"Injected Speed", std::nan(""), "Error: Field 'Injected Speed' must be at least 0.000000"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> error = EvalThresholdsFieldError(field(c.name), c.value);
    if (c.message == nullptr) {
      EXPECT_EQ(error, std::nullopt) << c.name << " " << c.value;
    } else {
      // An accepted value turns into an empty string here, so a missing message shows as a plain
      // mismatch.
      EXPECT_EQ(error.value_or(""), c.message) << c.name << " " << c.value;
    }
  }
}

// Three fields are wrong at once and are put right one by one. Each check reports just the
// earliest remaining one, so the order of the messages follows the field table and not the order
// of the assignments.
TEST(SettingsEvalThresholds, RecordCheckReportsTheFirstFieldInReadingOrder) {
  SETTINGS_EVAL_THRESHOLDS s{};
  SetEvalThresholdsDefaults(s, 1, 50);
  s.injectedPA = 400;    // read last
  s.snrStep = 0;         // read sixth
  s.granularityStep = 0;  // read twelfth
  EXPECT_EQ(CheckEvalThresholdsRanges(s).value_or(""), "Error: Field 'SNR_Step' must be at least 0.050000");
  s.snrStep = 0.5;
  EXPECT_EQ(CheckEvalThresholdsRanges(s).value_or(""), "Error: Field 'Granularity_Step' must be at least 1");
  s.granularityStep = 20;
  EXPECT_EQ(CheckEvalThresholdsRanges(s).value_or(""), "Error: Field 'Injected PA' must not exceed 360.000000");
  s.injectedPA = 0;
  // A stop below its start is not compared with it.
  s.fwhmStop = 1;
  s.fwhmStart = 2;
  // Start 2 and stop 1 each lie within their own range, and that is all this check looks at.
  EXPECT_EQ(CheckEvalThresholdsRanges(s), std::nullopt);
}

}  // namespace
