// The JPL Horizons job text against goldens written by hand: the target command of each type, the
// observer, the time lists of the planner and of the images, and the whole job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbits/jpl_job_file.h"

namespace {

// Unix seconds, while the job text carries Julian dates: 1654819200 / 86400 = 19153 days, and
// 19153 + 2440587.5 = 2459740.5.
constexpr double kJun10 = 1654819200;  // 2022-06-10 00:00:00 UTC, JD 2459740.5

// One row per input. A refusal is checked by the return value and the log lines; the command
// string is compared on success alone, so these cases leave open what it holds after a refusal.
TEST(JplJobFile, TargetCommandOfEachType) {
  struct Case {
    int type;
    const char* target;
    const char* tle;
    const char* command;  // nullptr: refused
    // Compared on success too, where it is empty: an accepted target must add no line.
    std::vector<std::string> log;
  };
  const std::vector<std::string> kMajorBodyLog = {"Major-body lookup requires a numeric target ID.",
                                                  "Use \"Search->Major-body Lookup\" to find relevant ID numbers."};
  const std::vector<std::string> kTargetLog = {"Please specify a target identifier."};
  const std::vector<std::string> kTleLog = {"Please provide Two-Line Element (TLE)."};
  // The two element lines end in a bare LF and reach the job unchanged between the quotes, while
  // the job's own lines end in CR LF. The expected text below therefore mixes both endings on
  // purpose.
  const char* kTle =
      "1 25544U 98067A   22161.50000000  .00005764  00000-0  10780-3 0  9993\n"
      "2 25544  51.6441 107.0234 0004457 167.3366 283.5766 15.49896537343664\n";
  // Type 0 takes an optional minus and then digits, with no trimming, so "5 " is refused. Type 1
  // appends its semicolon without looking for one, so "12345;" becomes "12345;;". Types 2 and 3
  // put NAME= or DES= in front, and type 4 ignores the target and uses the element text.
  const Case cases[] = {
      {0, "499", "", "COMMAND='499'\r\n", {}},
      {0, "-82", "", "COMMAND='-82'\r\n", {}},
      {0, "4-9", "", nullptr, kMajorBodyLog},
      {0, "--5", "", nullptr, kMajorBodyLog},
      {0, "5 ", "", nullptr, kMajorBodyLog},
      {0, "5a", "", nullptr, kMajorBodyLog},
      {0, "-", "", nullptr, kMajorBodyLog},
      {0, "", "", nullptr, kMajorBodyLog},
      {1, "433", "", "COMMAND='433;'\r\n", {}},
      {1, "12345;", "", "COMMAND='12345;;'\r\n", {}},
      {2, "Ceres", "", "COMMAND='NAME=Ceres;'\r\n", {}},
      {3, "2020 F3", "", "COMMAND='DES=2020 F3;'\r\n", {}},
      {3, "", "", nullptr, kTargetLog},
      // Text that would close the quotes and add its own lines to the job.
      {3, "x;'\r\nCENTER='500", "", nullptr, kTargetLog},
      {2, "Ceres\"", "", nullptr, kTargetLog},
      {1, "1\n2", "", nullptr, kTargetLog},
      {4, "ignored", kTle,
       "COMMAND='TLE'\r\nTLE='\r\n"
       "1 25544U 98067A   22161.50000000  .00005764  00000-0  10780-3 0  9993\n"
       "2 25544  51.6441 107.0234 0004457 167.3366 283.5766 15.49896537343664\n'\r\n",
       {}},
      {4, "", "", nullptr, kTleLog},
      {4, "", "1 25544U'\nCENTER='500\n", nullptr, kTleLog},
      {5, "433", "", nullptr, {"Invalid lookup type specified."}},
  };
  for (const Case& c : cases) {
    std::string command = "untouched";
    std::vector<std::string> log;
    const bool ok = BuildJplTargetCommand(c.type, c.target, c.tle, &command, &log);
    EXPECT_EQ(ok, c.command != nullptr) << c.type << " " << c.target;
    if (c.command != nullptr) {
      EXPECT_EQ(command, c.command) << c.target;
    }
    EXPECT_EQ(log, c.log) << c.type << " " << c.target;
  }
}

// Outer spaces are trimmed and what is left must be digits throughout. "  90000030 " gives
// "90000030", but the inner space of "1 2" makes the whole number empty rather than cutting it to
// "1".
TEST(JplJobFile, RecordNumbersMustBeDigits) {
  EXPECT_EQ(CleanJplRecordNumber("  90000030 "), "90000030");
  EXPECT_EQ(CleanJplRecordNumber("123"), "123");
  EXPECT_EQ(CleanJplRecordNumber("12'\r\nX"), "");
  EXPECT_EQ(CleanJplRecordNumber("1 2"), "");
  EXPECT_EQ(CleanJplRecordNumber("   "), "");
}

// The observer holds latitude before longitude and the height in metres; SITE_COORD wants
// longitude first and kilometres, so 860 becomes 0.860000. A name with the JPL_SATELLITE_ mark
// gives the text after it as the centre, and the site's own coordinates are replaced by zeros.
TEST(JplJobFile, ObserverOfASiteAndOfASatelliteCentre) {
  JPL_JOB_OBSERVER site{"Home", -33.5, 149.25, 860};
  EXPECT_EQ(JplObserverLines(site),
            "CENTER='coord@399'\r\nCOORD_TYPE=GEODETIC\r\nSITE_COORD='149.250000,-33.500000,0.860000'\r\n");
  JPL_JOB_OBSERVER satellite{"Orbit JPL_SATELLITE_500@-95", -33.5, 149.25, 860};
  EXPECT_EQ(JplObserverLines(satellite), "CENTER='500@-95'\r\nCOORD_TYPE=GEODETIC\r\nSITE_COORD='0,0,0'\r\n");
}

TEST(JplJobFile, PlannerTimeListFourToALine) {
  std::vector<double> nine;
  // Quarter days are exact in binary, so the printed dates carry no rounding. Nine dates fill two
  // lines of four and leave one for a third line.
  for (int i = 0; i < 9; ++i) nine.push_back(2459740.5 + i * 0.25);
  EXPECT_EQ(JplTimeListFromJDs(nine),
            "TLIST_TYPE=JD\r\n"
            "TLIST= '2459740.500000' '2459740.750000' '2459741.000000' '2459741.250000'\r\n"
            "TLIST= '2459741.500000' '2459741.750000' '2459742.000000' '2459742.250000'\r\n"
            "TLIST= '2459742.500000'\r\n");
  // A repeated date is moved on by one second, 1 / 86400 = 0.000012 day at six decimals, so that
  // the two dates differ in the text.
  EXPECT_EQ(JplTimeListFromJDs({2459740.5, 2459740.5}),
            "TLIST_TYPE=JD\r\nTLIST= '2459740.500000' '2459740.500012'\r\n");
  // Without dates the TLIST line is still written, with nothing after the equals sign.
  EXPECT_EQ(JplTimeListFromJDs({}), "TLIST_TYPE=JD\r\nTLIST=\r\n");
}

// The image dates come first and the grid follows in the same run of dates, so the line breaks
// count both. In the last case 3 images and 4 grid points make 7 dates, four on the first line and
// three on the second; 60 seconds are 0.000694 day.
TEST(JplJobFile, ImageTimeListAndItsGrid) {
  // One image: its date and no grid.
  EXPECT_EQ(JplTimeListFromImages({kJun10}), "TLIST_TYPE=JD\r\nTLIST= '2459740.500000'\r\n");
  // Two equal times: the second one second later, and the grid is the first time once more.
  EXPECT_EQ(JplTimeListFromImages({kJun10, kJun10}),
            "TLIST_TYPE=JD\r\nTLIST= '2459740.500000' '2459740.500012' '2459740.500000'\r\n");
  // Three images over 3 minutes: a 60-second grid of four points; the fourth date opens a line.
  EXPECT_EQ(JplTimeListFromImages({kJun10, kJun10 + 60, kJun10 + 180}),
            "TLIST_TYPE=JD\r\nTLIST= '2459740.500000' '2459740.500694' '2459740.502083' '2459740.500000'\r\n"
            "TLIST= '2459740.500694' '2459740.501389' '2459740.502083'\r\n");
}

// The grid points of an image list of two times span minutes apart.
std::vector<std::string> GridDates(double spanMinutes) {
  // Two images are enough to set the span; minutes become seconds here because the list takes Unix
  // times.
  const std::string text = JplTimeListFromImages({kJun10, kJun10 + spanMinutes * 60});
  std::vector<std::string> dates;
  // Walks the quoted dates in pairs of quotes. Setting at to the closing quote makes the next
  // search start behind it; without that step the blank between two dates would be taken for a
  // date.
  for (size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 1)) {
    const size_t end = text.find('\'', at + 1);
    dates.push_back(text.substr(at + 1, end - at - 1));
    at = end;
  }
  // The first two dates belong to the images themselves, so dropping them leaves the grid. Two
  // images are always passed, which keeps begin() + 2 within the list.
  return std::vector<std::string>(dates.begin() + 2, dates.end());
}

// Both ends of the span are grid points, so the count is span / step + 1. At 60 seconds 598
// minutes give 599 points; at 600 seconds 600 minutes give 61; at one hour 6000 minutes give 101.
TEST(JplJobFile, GridStepFollowsTheSpan) {
  const auto step60 = GridDates(598);
  ASSERT_EQ(step60.size(), 599u);
  EXPECT_EQ(step60[1], "2459740.500694");
  const auto step600 = GridDates(600);
  ASSERT_EQ(step600.size(), 61u);
  EXPECT_EQ(step600[1], "2459740.506944");
  // The last point is the end of the span: 600 minutes are 0.416667 day, added to 2459740.5.
  EXPECT_EQ(step600.back(), "2459740.916667");
  const auto step3600 = GridDates(6000);
  ASSERT_EQ(step3600.size(), 101u);
  EXPECT_EQ(step3600[1], "2459740.541667");
  // 60000 minutes are 1000 hours, which would need 1001 points at one hour, so the cap decides
  // here and not the step.
  EXPECT_EQ(GridDates(60000).size(), 601u) << "at most 601 points";
}

TEST(JplJobFile, WholeJobOfATimeRange) {
  std::string command;
  std::vector<std::string> log;
  // Stops the test when the command is refused, since the job below is built around its text.
  ASSERT_TRUE(BuildJplTargetCommand(3, "2020 F3", "", &command, &log));
  const std::string job =
      BuildJplJob(command, JplObserverLines({"Home", 48.5, 9.25, 420}),
                  JplTimeRangeLines("2022-06-10 00:00:00", "2022-06-13 00:00:00", 60));
  // Pins the order of the parts as well as their text: the command directly after the opening
  // mark, the observer after the fixed format lines, then the time range, and the quantities last
  // before the closing mark.
  EXPECT_EQ(job,
            "!$$SOF\r\n"
            "COMMAND='DES=2020 F3;'\r\n"
            "OBJ_DATA='NO'\r\n"
            "MAKE_EPHEM='YES'\r\n"
            "TABLE_TYPE='OBSERVER'\r\n"
            "CSV_FORMAT=YES\r\n"
            "ANG_FORMAT=DEG\r\n"
            "CENTER='coord@399'\r\n"
            "COORD_TYPE=GEODETIC\r\n"
            "SITE_COORD='9.250000,48.500000,0.420000'\r\n"
            "START_TIME='2022-06-10 00:00:00'\r\n"
            "STOP_TIME='2022-06-13 00:00:00'\r\n"
            "STEP_SIZE='60min'\r\n"
            "QUANTITIES='1,4,9,10,19,20,27,43,47'\r\n"
            "!$$EOF\r\n");
  // The major-body list is asked for with a command alone, without observer or times.
  EXPECT_EQ(JplMajorBodyJob(), "!$$SOF\r\nCOMMAND='MB'\r\n!$$EOF\r\n");
}

}  // namespace
