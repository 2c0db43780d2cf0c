// The aperture record's file: the current layout and the two older ones from bytes written by
// hand, and the files that leave the record as it was.
#include "photometry/aperture_settings_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// Builds aperture files one byte at a time, lowest byte first, so the expected layout does not
// lean on the writer under test. The tests then load them with ReadApertureSettingsFile into a
// record from Marked, whose values differ from what a good read must leave. PutApertures and
// ExpectApertures are a pair: a value changed in one has to change in the other. Reads that fail
// are judged by comparing the whole record with a copy.
void PutWord(std::vector<uint8_t>* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutDouble(std::vector<uint8_t>* b, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) b->push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// radius1 ... skyAnnulus (target, comparison) and the two shapes: the first 88 bytes of a record.
void PutApertures(std::vector<uint8_t>* b) {
  for (double v : {5.5, 6.5, 7.5, 8.5, 30.0, -45.0, 3.0, -20.0, 11.0, 12.0}) PutDouble(b, v);
  PutWord(b, 101);
  PutWord(b, 102);
}

// Exact equality holds because the doubles are carried as bit patterns, not printed and parsed.
// The words 101 and 102 have to arrive as the ellipse and the rectangle.
void ExpectApertures(const APERTURE_SETTINGS& s) {
  EXPECT_EQ(s.radius1[0], 5.5);
  EXPECT_EQ(s.radius1[1], 6.5);
  EXPECT_EQ(s.radius2[0], 7.5);
  EXPECT_EQ(s.radius2[1], 8.5);
  EXPECT_EQ(s.rotation[0], 30.0);
  EXPECT_EQ(s.rotation[1], -45.0);
  EXPECT_EQ(s.deadZone[0], 3.0);
  EXPECT_EQ(s.deadZone[1], -20.0);
  EXPECT_EQ(s.skyAnnulus[0], 11.0);
  EXPECT_EQ(s.skyAnnulus[1], 12.0);
  EXPECT_EQ(s.shape[0], APERTURE_ELLIPSE);
  EXPECT_EQ(s.shape[1], APERTURE_RECTANGLE);
}

// A record that differs from the defaults everywhere, to show what a failed read keeps.
APERTURE_SETTINGS Marked() {
  APERTURE_SETTINGS s;
  InitApertureSettingsWide(&s);
  s.sameAperture = 0;
  s.largeAperture = 1;
  return s;
}

TEST(ApertureSettingsFile, CurrentLayoutFromHandWrittenBytes) {
  testsupport::TempDir dir;
  std::vector<uint8_t> bytes;
  PutWord(&bytes, 0x20001);
  PutApertures(&bytes);
  bytes.push_back(0);  // sameAperture at record offset 88
  // Ten doubles and two words make 88 bytes and the flag is byte 88, so this zero fill covers
  // record offsets 89 to 127 and the next push lands on 128.
  bytes.resize(4 + 128, 0);
  bytes.push_back(1);  // largeAperture at record offset 128
  bytes.resize(4 + 152, 0);
  testsupport::WriteBytes(dir / "a.dat", bytes);
  APERTURE_SETTINGS s = Marked();
  ASSERT_TRUE(ReadApertureSettingsFile((dir / "a.dat").string(), &s));
  ExpectApertures(s);
  EXPECT_EQ(s.sameAperture, 0);
  EXPECT_EQ(s.largeAperture, 1);
  // Written back, the file holds the same bytes.
  ASSERT_TRUE(WriteApertureSettingsFile((dir / "b.dat").string(), s));
  // Comparing the whole file also covers the zero bytes between the flags, which the field checks
  // above cannot see.
  EXPECT_EQ(testsupport::ReadBytes(dir / "b.dat"), bytes);
}

// This layout ends after the shapes, so neither flag is in the file. Marked holds 0 and 1, the
// read must leave 1 and 0, and so both have to be set by the reader.
TEST(ApertureSettingsFile, ShapesLayoutAlwaysSetsSameAperture) {
  testsupport::TempDir dir;
  std::vector<uint8_t> bytes;
  PutWord(&bytes, 0x20000);
  PutApertures(&bytes);
  testsupport::WriteBytes(dir / "a.dat", bytes);
  APERTURE_SETTINGS s = Marked();
  ASSERT_TRUE(ReadApertureSettingsFile((dir / "a.dat").string(), &s));
  ExpectApertures(s);
  EXPECT_EQ(s.sameAperture, 1);
  EXPECT_EQ(s.largeAperture, 0);
}

TEST(ApertureSettingsFile, CircleLayoutGivesTwoCircles) {
  testsupport::TempDir dir;
  std::vector<uint8_t> bytes;
  PutWord(&bytes, 0x1FFFF);
  for (double v : {5.0, 3.0, 12.0}) PutDouble(&bytes, v);
  testsupport::WriteBytes(dir / "a.dat", bytes);
  APERTURE_SETTINGS s = Marked();
  // A nonzero start, so that the 0.0 expected below proves the reader cleared the rotation.
  s.rotation[0] = s.rotation[1] = 17;
  ASSERT_TRUE(ReadApertureSettingsFile((dir / "a.dat").string(), &s));
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(s.shape[k], APERTURE_CIRCLE);
    EXPECT_EQ(s.radius1[k], 5.0);
    EXPECT_EQ(s.radius2[k], 5.0);
    EXPECT_EQ(s.rotation[k], 0.0);
    EXPECT_EQ(s.deadZone[k], 3.0);
    EXPECT_EQ(s.skyAnnulus[k], 12.0);
  }
  EXPECT_EQ(s.sameAperture, 1);
  EXPECT_EQ(s.largeAperture, 0);
}

TEST(ApertureSettingsFile, UnreadableFilesKeepTheRecord) {
  testsupport::TempDir dir;
  struct Case {
    const char* what;
    uint32_t word;
    size_t body;
  };
  // The first body has the full 152 bytes, so only its word can refuse it. The others are one byte
  // short of 152, 88 and 24.
  const Case cases[] = {
      {"unknown word", 0x20002, 152}, {"short current", 0x20001, 151},
      {"short shapes", 0x20000, 87},  {"short circle", 0x1FFFF, 23},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    PutWord(&bytes, c.word);
    // The fill is nonzero so that a partial copy into the record would show in the comparison.
    bytes.resize(4 + c.body, 0x40);
    testsupport::WriteBytes(dir / "a.dat", bytes);
    APERTURE_SETTINGS s = Marked();
    const APERTURE_SETTINGS marked = Marked();
    EXPECT_FALSE(ReadApertureSettingsFile((dir / "a.dat").string(), &s)) << c.what;
    EXPECT_EQ(std::memcmp(&s, &marked, sizeof s), 0) << c.what;
  }
  APERTURE_SETTINGS s;
  InitApertureSettings(&s);
  const APERTURE_SETTINGS defaults = s;
  EXPECT_FALSE(ReadApertureSettingsFile((dir / "missing.dat").string(), &s));
  EXPECT_EQ(std::memcmp(&s, &defaults, sizeof s), 0);
}

}  // namespace
