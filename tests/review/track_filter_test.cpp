// Track filters: the hiding rule over a table of tracks, the settings file against hand-written
// bytes, and damaged files that must give the defaults without keeping anything half-read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "review/track_filter.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "tracking/img_track.h"

namespace {

using testsupport::ScopedAppData;

// Checks the filter rule and the settings file separately. Small builders make criteria and tracks
// for a table run through TrackFilterHides; others append little-endian records to a byte vector,
// from which TwoFilters assembles a complete file. The file tests load those bytes, damage or
// shorten them, and compare the result with the expected fields, the defaults or the same bytes
// after saving. Offsets used in the tests refer to the TwoFilters layout, so a change there has to
// be carried through to them.
TRACK_FILTER_CRITERION Numeric(int32_t type, int32_t attribute, double min, double max) {
  TRACK_FILTER_CRITERION c{};
  c.type = type;
  c.attribute = attribute;
  c.min = min;
  c.max = max;
  return c;
}

// Leaves the numeric bounds at zero; a confidence criterion is judged by its levels.
TRACK_FILTER_CRITERION Levels(int32_t type, int32_t min, int32_t max) {
  TRACK_FILTER_CRITERION c{};
  c.type = type;
  c.attribute = kTrackFilterConfidence;
  c.confidenceMin = min;
  c.confidenceMax = max;
  return c;
}

// Fields not named here stay zero, so a track differs from an empty one just in what the rule
// looks at.
IMG_TRACK Track(double speed, double pa, int x, int y, int confidence) {
  IMG_TRACK t{};
  t.speed = speed;
  t.pa = pa;
  t.x = x;
  t.y = y;
  t.confidence = confidence;
  return t;
}

struct RuleCase {
  const char* name;
  std::vector<TRACK_FILTER_CRITERION> criteria;
  IMG_TRACK track;
  bool hidden;
};

TEST(TrackFilterRuleTest, HidesExactlyTheTracksOutsideIncludesOrInsideExcludes) {
  // With min above max the PA range wraps: 355 passes as at least 350, 5 as at most 10, and 180 is
  // neither.
  const auto pa350to10 = Numeric(kTrackFilterInclude, kTrackFilterPA, 350, 10);
  // Equal PA bounds mean the full circle, not the single angle 90, so 0 and 270 are both kept.
  const auto paEqual = Numeric(kTrackFilterInclude, kTrackFilterPA, 90, 90);
  // Levels lie one below a track's confidence: levels 2..3 keep confidences 3 and 4 and hide 2. An
  // ungraded 0 counts as level 0, not as -1.
  const auto mediumToHigh = Levels(kTrackFilterInclude, 2, 3);
  // Both includes have to hold: (50, 150) fits x but is hidden by y. Bounds are inclusive, so x =
  // 100 and y = 0 stay visible.
  const auto xSquare = Numeric(kTrackFilterInclude, kTrackFilterX, 0, 100);
  const auto ySquare = Numeric(kTrackFilterInclude, kTrackFilterY, 0, 100);
  // An exclude overrides matching includes: a speed of 0.5 lies in 0..1 and hides the track though
  // its position is inside the square.
  const auto excludeSlow = Numeric(kTrackFilterExclude, kTrackFilterSpeed, 0, 1);
  const std::vector<RuleCase> cases = {
      {"PA through 0 keeps 355", {pa350to10}, Track(1, 355, 0, 0, 0), false},
      {"PA through 0 keeps 5", {pa350to10}, Track(1, 5, 0, 0, 0), false},
      {"PA through 0 hides 180", {pa350to10}, Track(1, 180, 0, 0, 0), true},
      {"equal PA bounds keep 0", {paEqual}, Track(1, 0, 0, 0, 0), false},
      {"equal PA bounds keep 270", {paEqual}, Track(1, 270, 0, 0, 0), false},
      {"ordinary PA range hides outside", {Numeric(kTrackFilterInclude, kTrackFilterPA, 10, 20)},
       Track(1, 25, 0, 0, 0), true},
      {"Medium..High keeps confidence 3", {mediumToHigh}, Track(1, 0, 0, 0, 3), false},
      {"Medium..High keeps confidence 4", {mediumToHigh}, Track(1, 0, 0, 0, 4), false},
      {"Medium..High hides confidence 2", {mediumToHigh}, Track(1, 0, 0, 0, 2), true},
      {"Medium..High hides confidence 1", {mediumToHigh}, Track(1, 0, 0, 0, 1), true},
      {"Medium..High hides ungraded 0", {mediumToHigh}, Track(1, 0, 0, 0, 0), true},
      {"ungraded counts as None", {Levels(kTrackFilterInclude, 0, 0)}, Track(1, 0, 0, 0, 0), false},
      {"inside the square", {xSquare, ySquare}, Track(5, 0, 50, 50, 0), false},
      {"square edge is inside", {xSquare, ySquare}, Track(5, 0, 100, 0, 0), false},
      {"right of the square", {xSquare, ySquare}, Track(5, 0, 101, 50, 0), true},
      {"below the square", {xSquare, ySquare}, Track(5, 0, 50, 150, 0), true},
      {"excluded speed inside the square", {xSquare, ySquare, excludeSlow}, Track(0.5, 0, 50, 50, 0), true},
      {"other speed inside the square", {xSquare, ySquare, excludeSlow}, Track(2, 0, 50, 50, 0), false},
      {"no criteria", {}, Track(7, 123, -5, 99999, 1), false},
  };
  for (const auto& c : cases) {
    TRACK_FILTER filter;
    filter.criteria = c.criteria;
    EXPECT_EQ(TrackFilterHides(filter, c.track), c.hidden) << c.name;
  }
}

TEST(TrackFilterRuleTest, FindFilterTakesOnlyPositionsInsideTheList) {
  std::vector<TRACK_FILTER> filters(2);
  filters[1].label = "second";
  EXPECT_EQ(FindTrackFilter(filters, -1), nullptr);
  // Position 2 is one past the end of a list of two, the nearest invalid index; -1 is the value
  // for no current filter.
  EXPECT_EQ(FindTrackFilter(filters, 2), nullptr);
  ASSERT_NE(FindTrackFilter(filters, 1), nullptr);
  EXPECT_EQ(FindTrackFilter(filters, 1)->label, "second");
  EXPECT_TRUE(IsNumericTrackFilterAttribute(kTrackFilterY));
  EXPECT_FALSE(IsNumericTrackFilterAttribute(kTrackFilterConfidence));
}

// Appends one 40-byte record: type and attribute, two doubles at 8 and 16, three integers from 24,
// and the selected flag at 36. The last three bytes stay zero and take part in the byte comparison
// after saving.
void PutCriterion(std::vector<uint8_t>& b, int32_t type, int32_t attribute, double min, double max, int32_t cmin,
                  int32_t cmax, int32_t number, uint8_t selected) {
  const size_t at = b.size();
  // Grown before any address is taken, because resizing may move the vector's storage.
  b.resize(at + 40, 0);
  WriteLE<int32_t>(&b[at], type);
  WriteLE<int32_t>(&b[at + 4], attribute);
  WriteLE<double>(&b[at + 8], min);
  WriteLE<double>(&b[at + 16], max);
  WriteLE<int32_t>(&b[at + 24], cmin);
  WriteLE<int32_t>(&b[at + 28], cmax);
  WriteLE<int32_t>(&b[at + 32], number);
  b[at + 36] = selected;
}

// Appends a 268-byte filter header: 256 bytes of label, an 8-byte creation time and a 4-byte
// criteria count. The count is written as given, so the caller must append that many criteria
// next.
void PutFilter(std::vector<uint8_t>& b, const std::string& label, int64_t created, int32_t count) {
  const size_t at = b.size();
  b.resize(at + 256 + 8 + 4, 0);
  // Copies the text without a terminator; the zeros from the resize end it, provided the label is
  // shorter than 256 bytes.
  std::memcpy(&b[at], label.data(), label.size());
  WriteLE<int64_t>(&b[at + 256], created);
  WriteLE<int32_t>(&b[at + 264], count);
}

// Edit criterion Include Confidence Low..High; current 1, active; "fast" with one PA criterion,
// "sure" with two.
std::vector<uint8_t> TwoFilters() {
  std::vector<uint8_t> b(4);
  WriteLE<uint32_t>(&b[0], 0x1FFFF);
  PutCriterion(b, 1, 4, 0, 0, 1, 3, 0, 0);
  // The nine bytes after the edit criterion hold current at 44, the one-byte active flag at 48 and
  // the filter count at 49. The integer at 49 is unaligned, and the first filter starts at 53.
  b.resize(b.size() + 9);
  WriteLE<int32_t>(&b[44], 1);
  b[48] = 1;
  WriteLE<int32_t>(&b[49], 2);
  PutFilter(b, "fast", 1700000000, 1);
  PutCriterion(b, 0, 1, 350, 10, 0, 0, 1, 0);
  PutFilter(b, "sure", 1700000100, 2);
  PutCriterion(b, 1, 4, 0, 0, 2, 3, 1, 0);
  PutCriterion(b, 0, 0, 10.5, 20.25, 0, 0, 2, 1);
  return b;
}

TEST(TrackFilterFileTest, TwoFiltersMatchHandWrittenBytesAndRoundTrip) {
  ScopedAppData appData;
  const std::vector<uint8_t> expected = TwoFilters();
  testsupport::WriteBytes(appData.File("track_filter_conf.dat"), expected);

  TRACK_FILTER_SETTINGS loaded;
  ASSERT_TRUE(LoadTrackFilterSettings(loaded));
  EXPECT_EQ(loaded.edit.type, 1);
  EXPECT_EQ(loaded.edit.attribute, 4);
  EXPECT_EQ(loaded.edit.confidenceMin, 1);
  EXPECT_EQ(loaded.edit.confidenceMax, 3);
  EXPECT_EQ(loaded.current, 1);
  EXPECT_EQ(loaded.active, 1);
  ASSERT_EQ(loaded.filters.size(), 2u);
  EXPECT_EQ(loaded.filters[0].label, "fast");
  EXPECT_EQ(loaded.filters[0].created, 1700000000);
  ASSERT_EQ(loaded.filters[0].criteria.size(), 1u);
  EXPECT_EQ(loaded.filters[0].criteria[0].min, 350);
  EXPECT_EQ(loaded.filters[0].criteria[0].max, 10);
  EXPECT_EQ(loaded.filters[1].label, "sure");
  ASSERT_EQ(loaded.filters[1].criteria.size(), 2u);
  EXPECT_EQ(loaded.filters[1].criteria[1].min, 10.5);
  EXPECT_EQ(loaded.filters[1].criteria[1].max, 20.25);
  EXPECT_EQ(loaded.filters[1].criteria[1].selected, 1);

  // The loaded file is deleted first, so the bytes compared below can only come from the save.
  std::filesystem::remove(appData.File("track_filter_conf.dat"));
  ASSERT_TRUE(SaveTrackFilterSettings(loaded));
  EXPECT_EQ(testsupport::ReadBytes(appData.File("track_filter_conf.dat")), expected);
}

void ExpectDefaults(const TRACK_FILTER_SETTINGS& s, const std::string& what) {
  const TRACK_FILTER_CRITERION zero{};
  // Compares the whole record at once, so a leftover value in any field fails.
  EXPECT_EQ(std::memcmp(&s.edit, &zero, sizeof zero), 0) << what;
  EXPECT_EQ(s.current, -1) << what;
  EXPECT_EQ(s.active, 0) << what;
  EXPECT_TRUE(s.filters.empty()) << what;
}

TEST(TrackFilterFileTest, EveryTruncationGivesTheDefaults) {
  const std::vector<uint8_t> whole = TwoFilters();
  // The body parser starts after the four-byte version word, which the loader handles.
  const std::span<const uint8_t> body(whole.data() + 4, whole.size() - 4);
  // Stops one short of the full body, since the complete length is valid and would parse.
  for (size_t size = 0; size < body.size(); ++size) {
    TRACK_FILTER_SETTINGS s;
    // Three placeholder filters reveal a partial write: a failed parse must leave its target as it
    // was. The loader below differs, as it replaces the target with the defaults.
    s.filters.resize(3);
    EXPECT_FALSE(ParseTrackFilterFileBody(body.first(size), s)) << size;
    EXPECT_EQ(s.filters.size(), 3u) << "nothing half-read kept, prefix of " << size;
  }
  // Through the file, a few sizes: around the version word, inside the header, one byte short.
  ScopedAppData appData;
  // 3 cuts the version word, 4 leaves nothing after it, and 52 ends one byte before the header
  // does at 53.
  for (size_t size : {size_t{0}, size_t{3}, size_t{4}, size_t{52}, whole.size() - 1}) {
    testsupport::WriteBytes(appData.File("track_filter_conf.dat"),
                            std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size)));
    TRACK_FILTER_SETTINGS s;
    // Stale values that differ from the defaults, so a loader that merely returned false would be
    // noticed.
    s.current = 7;
    s.active = 1;
    s.filters.resize(3);
    EXPECT_FALSE(LoadTrackFilterSettings(s)) << size;
    ExpectDefaults(s, "file of " + std::to_string(size) + " bytes");
  }
}

TEST(TrackFilterFileTest, ImpossibleCountsAndOtherVersionsGiveTheDefaults) {
  ScopedAppData appData;
  struct Case {
    const char* name;
    size_t offset;  // where to write `value`; 0 for the version word
    int32_t value;
  };
  // Version word 4, header 49, then 256 + 8 bytes of label and creation time: the first filter's
  // criteria count lies at byte 317.
  const size_t firstCriteriaCount = 4 + 49 + 264;
  const std::vector<Case> cases = {
      {"filter count 2^31 - 1", 49, std::numeric_limits<int32_t>::max()},
      {"negative filter count", 49, -1},
      {"criteria count 2^31 - 1", firstCriteriaCount, std::numeric_limits<int32_t>::max()},
      {"negative criteria count", firstCriteriaCount, -2},
      {"another version word", 0, 0x20000},
  };
  for (const auto& c : cases) {
    // Starts from an intact file for each case, so exactly one value is wrong. A count of 2^31 - 1
    // filters would need about 575 GB at 268 bytes each, far beyond what this file holds.
    std::vector<uint8_t> bytes = TwoFilters();
    WriteLE<int32_t>(&bytes[c.offset], c.value);
    testsupport::WriteBytes(appData.File("track_filter_conf.dat"), bytes);
    TRACK_FILTER_SETTINGS s;
    s.filters.resize(1);
    EXPECT_FALSE(LoadTrackFilterSettings(s)) << c.name;
    ExpectDefaults(s, c.name);
  }
  std::filesystem::remove(appData.File("track_filter_conf.dat"));
  TRACK_FILTER_SETTINGS missing;
  // A missing file must also reset the target, not just report failure.
  missing.active = 1;
  EXPECT_FALSE(LoadTrackFilterSettings(missing));
  ExpectDefaults(missing, "missing file");
}

TEST(TrackFilterFileTest, LabelsEndWithinTheirFieldAndLongOnesAreCut) {
  ScopedAppData appData;
  std::vector<uint8_t> bytes = TwoFilters();
  // Fill the first label's 256 bytes without a terminator.
  std::memset(&bytes[53], 'a', 256);
  testsupport::WriteBytes(appData.File("track_filter_conf.dat"), bytes);
  TRACK_FILTER_SETTINGS s;
  ASSERT_TRUE(LoadTrackFilterSettings(s));
  // At most 255 characters are taken, the last byte being kept for the terminator. The intact
  // creation time shows that reading did not run past the field.
  EXPECT_EQ(s.filters[0].label, std::string(255, 'a'));
  EXPECT_EQ(s.filters[0].created, 1700000000);

  // On saving, 300 characters are cut to 255. The two criteria read back afterwards show that the
  // long label did not shift the records behind it.
  s.filters[1].label = std::string(300, 'b');
  ASSERT_TRUE(SaveTrackFilterSettings(s));
  TRACK_FILTER_SETTINGS again;
  ASSERT_TRUE(LoadTrackFilterSettings(again));
  EXPECT_EQ(again.filters[1].label, std::string(255, 'b'));
  EXPECT_EQ(again.filters[1].criteria.size(), 2u);
}

}  // namespace
