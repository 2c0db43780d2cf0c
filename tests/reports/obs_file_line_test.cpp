// Searching and thinning lists of observation-file records, and the small text helpers.
#include "reports/obs_file_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "reports/report_text_utils.h"

namespace {

constexpr int64_t kDay = 86400;

std::unique_ptr<OBS_FILE_LINE> Record(int64_t t, double ra = 0, double dec = 0) {
  auto r = std::make_unique<OBS_FILE_LINE>();
  r->unixTime = t;
  r->ra = ra;
  r->dec = dec;
  return r;
}

std::vector<int64_t> Times(const ObsFileLineList& list) {
  std::vector<int64_t> times;
  for (const auto& r : list) times.push_back(r->unixTime);
  return times;
}

}  // namespace

TEST(ObsFileLine, FindObservationNearTakesTheFirstWithinItsLimits) {
  ObsFileLineList list;
  list.push_back(Record(1000, 10.0, 20.0));
  list.push_back(Record(1000, 359.999, -5.0));
  list.push_back(Record(1002, 10.0, 20.0));
  struct Case {
    int64_t t;
    double ra, dec;
    int index;  // -1: none
  };
  const Case cases[] = {
      {1005, 10.0 + 9.0 / 3600, 20.0 - 9.0 / 3600, 0},
      {1006, 10.0, 20.0, 2},
      {1008, 10.0, 20.0, -1},
      {1000, 10.0 + 11.0 / 3600, 20.0, -1},
      {1000, 10.0, 20.0 + 11.0 / 3600, -1},
      {995, 0.0005, -5.0, 1},  // 5.4 arcseconds across 0/360
  };
  for (const Case& c : cases) {
    const OBS_FILE_LINE* found = FindObservationNear(list, c.t, c.ra, c.dec);
    EXPECT_EQ(found, c.index < 0 ? nullptr : list[static_cast<size_t>(c.index)].get()) << c.t;
  }
}

// 15 records three years old, then 15 of the last day: only the first count - 20 may go.
TEST(ObsFileLine, AgeCutKeepsTheLastTwenty) {
  const int64_t now = 1700000000;
  ObsFileLineList list;
  for (int i = 0; i < 15; ++i) list.push_back(Record(now - 3 * 365 * kDay + i * kDay));
  for (int i = 0; i < 15; ++i) list.push_back(Record(now - kDay + i * 3600));
  const std::vector<int64_t> before = Times(list);
  ASSERT_TRUE(TruncateObservationsByAge(list, 0, 2.0));
  EXPECT_EQ(Times(list), std::vector<int64_t>(before.begin() + 10, before.end()));

  // Measured from a reference far ahead every record is old; still the last 20 stay.
  ASSERT_TRUE(TruncateObservationsByAge(list, now + 10 * 365 * kDay, 2.0));
  EXPECT_EQ(list.size(), 20u);
  ObsFileLineList few;
  few.push_back(Record(1));
  ASSERT_TRUE(TruncateObservationsByAge(few, now, 1.0));
  EXPECT_EQ(few.size(), 1u);
}

// One record a year before a night of 40 records ten minutes apart: of the visited records (all
// but the last 20) a night record is dropped once 7 kept records lie in the 24 hours before it.
TEST(ObsFileLine, DenseNightsOfALongArcAreThinned) {
  const int64_t night = 1700000000;
  ObsFileLineList list;
  list.push_back(Record(night - 365 * kDay));
  for (int i = 0; i < 40; ++i) list.push_back(Record(night + i * 600));
  const std::vector<int64_t> before = Times(list);
  ASSERT_TRUE(TruncateObservationsByAge(list, 0, 10.0));
  std::vector<int64_t> expected(before.begin(), before.begin() + 8);
  expected.insert(expected.end(), before.end() - 20, before.end());
  EXPECT_EQ(Times(list), expected);

  // The same night alone spans less than half a year: nothing is thinned.
  list.clear();
  for (int i = 0; i < 40; ++i) list.push_back(Record(night + i * 600));
  ASSERT_TRUE(TruncateObservationsByAge(list, 0, 10.0));
  EXPECT_EQ(list.size(), 40u);
}

TEST(ReportTextUtils, TrimAndCut) {
  struct Case {
    const char* text;
    void (*apply)(char*);
    const char* result;
  };
  const Case cases[] = {
      {"00042", [](char* t) { TrimLeading(t, '0'); }, "42"},
      {"abc   \r\n", [](char* t) { TrimTrailing(t, ' '); }, "abc\r\n"},
      {"x--", [](char* t) { TrimTrailing(t, '-'); }, "x"},
  };
  for (const Case& c : cases) {
    char text[32];
    std::strcpy(text, c.text);
    c.apply(text);
    EXPECT_STREQ(text, c.result) << c.text;
  }
  struct TextCase {
    const char* text;
    void (*apply)(std::string&);
    const char* result;
  };
  const TextCase textCases[] = {
      {"a/b/c", [](std::string& t) { TruncateAtLastChar(t, '/'); }, "a/b"},
      {"abc", [](std::string& t) { TruncateAtLastChar(t, '/'); }, "abc"},
      {"", [](std::string& t) { TruncateAtLastChar(t, '/'); }, ""},
      {"/abc", [](std::string& t) { TruncateAtLastChar(t, '/'); }, ""},
      {"  a b  ", [](std::string& t) { TrimSpaces(t); }, "a b"},
      {"   ", [](std::string& t) { TrimSpaces(t); }, ""},
      {"", [](std::string& t) { TrimSpaces(t); }, ""},
      {"\ta b\t", [](std::string& t) { TrimSpaces(t); }, "\ta b\t"},
      {" \tx ", [](std::string& t) { TrimSpaces(t); }, "\tx"},
  };
  for (const TextCase& c : textCases) {
    std::string text = c.text;
    c.apply(text);
    EXPECT_EQ(text, c.result) << c.text;
  }
  EXPECT_EQ(SplitTextLines("a\r\nb\n\nc"), (std::vector<std::string>{"a\r", "b", "", "c"}));
  EXPECT_EQ(SplitTextLines("a\n"), (std::vector<std::string>{"a"}));
}
