// The session planner's logic: settings record bytes, date texts, field checks, the row filter,
// the sources (orbit service answer, Horizons reply, satellite positions, time list), FastFollow
// and the mean of selected rows.
#include "orbits/session_planner_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "core/little_endian.h"
#include "core/time_utils.h"
#include "orbits/planner_dates.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// The tests drive the dialog's logic without a window. The fake view keeps field texts in a map
// that the dialog reads and writes, and the fake host records what the dialog reports to it. A
// test fills fields or loads rows, calls a handler, then looks at the rows, the view's texts, the
// host's records or the last alert. The clock is fixed and the settings file lives in a scoped app
// data folder, so results do not depend on the day or on an earlier run.
class FakeView : public SessionPlannerView {
 public:
  // A field that was never set reads as empty text.
  std::string GetFieldText(PlannerField f) const override { return fields.count(f) ? fields.at(f) : ""; }
  void SetFieldText(PlannerField f, const std::string& text) override { fields[f] = text; }
  void ShowSettingsState(const SETTINGS_SESSION_PLANNER&) override {}
  void ReloadTable() override { ++reloads; }
  void SetCoordinateText(const std::string& text) override { coordinates = text; }
  std::string GetCoordinateText() const override { return coordinates; }
  void PutOnPasteboard(const std::string& text) override { pasteboard = text; }
  void BringToFront() override {}

  std::map<PlannerField, std::string> fields;
  std::string coordinates, pasteboard;
  int reloads = 0;
};

// Report rows are replaced by each call, while highlighted times are collected, so a test can also
// count the highlight calls.
class FakeHost : public SessionPlannerHost {
 public:
  JPL_REPLY_OPTIONS ReplyOptions() override { return options; }
  void ShowIODReport(const std::vector<PlannerReportRow>& r) override { rows = r; }
  void HighlightLightcurveTime(double time) override { highlighted.push_back(time); }
  JPL_REPLY_OPTIONS options;
  std::vector<PlannerReportRow> rows;
  std::vector<double> highlighted;
};

// 2026-01-01 00:00:00 UTC.
constexpr std::time_t kNow = 1767225600;
std::time_t FixedClock() { return kNow; }

class SessionPlannerTest : public ::testing::Test {
 protected:
  // The clock is replaced before Init, so nothing Init takes from it can vary between runs.
  SessionPlannerTest() {
    dlg.SetClock(FixedClock);
    dlg.Init();
  }
  // Sets the window fields and the step, then takes them over.
  bool Take(const std::string& start, const std::string& stop, int step, std::string* a = nullptr,
            std::string* b = nullptr) {
    view.fields[PlannerField::kStart] = start;
    view.fields[PlannerField::kStop] = stop;
    dlg.OnStep(step);
    std::string s, e;
    int minutes = 0;
    // GetWindowTexts needs somewhere to write, so callers that only want the verdict get local
    // strings.
    return dlg.GetWindowTexts(a ? a : &s, b ? b : &e, &minutes);
  }
  // Gives empty text when no alert has been shown.
  std::string LastAlert() const {
    const auto all = alerts.Alerts();
    return all.empty() ? "" : all.back().request.text;
  }

  // The app data folder comes first and the dialog last: the dialog reads its settings from that
  // folder and points to view and host, so all of them must outlive it.
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  FakeView view;
  FakeHost host;
  CSessionPlannerDlg dlg{&view, &host};
};

TEST(SessionPlannerSettings, RecordMatchesHandLaidBytes) {
  testsupport::ScopedAppData appData;
  // A 4-byte leading word is followed by a 376-byte record. Bytes not set below stay zero, and the
  // save further down must reproduce them as well.
  std::vector<uint8_t> bytes(4 + 376, 0);
  WriteLE<uint32_t>(bytes.data(), 0x20002);
  uint8_t* r = bytes.data() + 4;
  r[0] = 0;
  std::memcpy(r + 1, "2024-03-01 20:00:00", 19);
  // The start text begins at offset 1 and the stop text at 129, which leaves 128 bytes for the
  // first. The integers begin at 260, on a 4-byte boundary.
  std::memcpy(r + 129, "2024-03-02 04:00:00", 19);
  WriteLE<int32_t>(r + 260, 2);
  WriteLE<int32_t>(r + 264, -5);
  WriteLE<int32_t>(r + 268, 1);
  // Six doubles fill offsets 272 to 319. The first is minMoonAlt and the last maxTgtAlt.
  const double bounds[] = {-10, 80, -90, -18, 20, 85};
  for (int i = 0; i < 6; ++i) WriteLE<double>(r + 272 + 8 * i, bounds[i]);
  WriteLE<int32_t>(r + 320, 0);
  testsupport::WriteBytes(appData.File("settings_session_planner.dat"), bytes);

  const SETTINGS_SESSION_PLANNER s = LoadSessionPlannerSettings();
  EXPECT_EQ(s.timesUTC, 0);
  EXPECT_STREQ(s.start, "2024-03-01 20:00:00");
  EXPECT_STREQ(s.stop, "2024-03-02 04:00:00");
  EXPECT_EQ(s.stepIndex, 2);
  EXPECT_EQ(s.hourOffset, -5);
  EXPECT_EQ(s.filterOn, 1);
  EXPECT_EQ(s.minMoonAlt, -10);
  EXPECT_EQ(s.maxTgtAlt, 85);
  EXPECT_EQ(s.dateFormat, 0);

  // Saving what was loaded must give the same file byte for byte, padding and unused tail
  // included.
  ASSERT_TRUE(SaveSessionPlannerSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_session_planner.dat")), bytes);

  // With another leading word the record is ignored and defaults are used. The file still holds 0
  // for timesUTC and 2 for stepIndex, so the 1 and 1 below cannot come from it.
  WriteLE<uint32_t>(bytes.data(), 0x20001);
  testsupport::WriteBytes(appData.File("settings_session_planner.dat"), bytes);
  const SETTINGS_SESSION_PLANNER d = LoadSessionPlannerSettings();
  EXPECT_EQ(d.timesUTC, 1);
  EXPECT_EQ(d.stepIndex, 1);
  EXPECT_EQ(d.maxMoonAlt, 90);
  int64_t start = 0, stop = 0;
  ASSERT_TRUE(ParseDateTimeText(d.start, &start));
  ASSERT_TRUE(ParseDateTimeText(d.stop, &stop));
  // The default window is one day long.
  EXPECT_EQ(stop - start, 86400);
}

TEST(PlannerDates, TextsAndFormats) {
  int64_t t = 0;
  EXPECT_TRUE(ParseDateTimeText("2022-06-10 00:00:00", &t));
  EXPECT_EQ(t, 1654819200);
  EXPECT_TRUE(ParseDateTimeText("2022-06-10 00:00:60", &t));  // rolls over
  EXPECT_EQ(t, 1654819260);
  // The seconds are required.
  EXPECT_FALSE(ParseDateTimeText("2022-06-10 00:00", &t));
  EXPECT_TRUE(IsValidDateTimeText("2022-06-10 00:00:00"));
  EXPECT_FALSE(IsValidDateTimeText("2022/06/10 00:00:00"));
  EXPECT_FALSE(IsValidDateTimeText("1599-06-10 00:00:00"));
  EXPECT_EQ(StepIndexToMinutes(2), 60);
  // An index past the known steps gives 0 minutes.
  EXPECT_EQ(StepIndexToMinutes(3), 0);

  double jd = 0;
  // 59.97 seconds checks that the texts cut rather than round: the tenths show 59.9 and the minute
  // stays 23:59, where rounding would move on to the next day.
  CalendarToJD(2022, 6, 10, 23, 59, &jd, 59.97);
  double time = 0;
  JDToUnixTime(&time, jd);
  EXPECT_EQ(FormatPlannerTime(time, 1, true), "2022-06-10 23:59:59.9");
  EXPECT_EQ(FormatPlannerTime(time, 1, false), "2022-06-10 23:59");
  // Format 0 writes a decimal day, so 43200 seconds, half a day, shows as .500000.
  EXPECT_EQ(FormatPlannerTime(1654819200 + 43200, 0, false), "2022-06-10.500000");
  // An unknown format number gives empty text.
  EXPECT_EQ(FormatPlannerTime(time, 7, false), "");
  // A full hour given as a Julian date comes back some microseconds short; it still shows the hour.
  JDToUnixTime(&time, 2460370.5 + 1.0 / 24);
  // Confirms that the time really falls short of the hour; otherwise the two checks after it would
  // prove nothing.
  EXPECT_LT(time, 1709254800.0);
  EXPECT_EQ(FormatPlannerTime(time, 1, false), "2024-03-01 01:00");
  EXPECT_EQ(FormatPlannerTime(time, 1, true), "2024-03-01 01:00:00.0");
}

// Each longest span has two minutes of slack: with the 1 minute step, 86400 + 120 = 86520 seconds
// passes and one second more is refused. The 10 day and 60 day limits behave alike.
TEST_F(SessionPlannerTest, SpanLimitsByStep) {
  struct Case {
    const char* stop;
    int step;
    const char* refusal;  // null: passes
  } cases[] = {
      {"2026-01-02 00:02:00", 0, nullptr},  // 86520 s
      {"2026-01-02 00:02:01", 0, "Duration must not exceed 1 day when using 1 minute step size"},
      {"2026-01-01 00:00:59", 0, "Stop date must be at least one minute after start date"},
      {"2026-01-11 00:02:00", 1, nullptr},
      {"2026-01-11 00:02:01", 1, "Duration must not exceed 10 days when using 10 minute step size"},
      {"2026-03-02 00:02:00", 2, nullptr},
      {"2026-03-02 00:02:01", 2, "Duration must not exceed 60 days when using 60 minute step size"},
      {"2026-01-01 01:00:00", 5, "Invalidate step size"},
      {"2026-01-01T01:00:00", 1, nullptr},  // separators between date and time are not checked
  };
  for (const Case& c : cases) {
    // The alert count is taken before each case, so a passing case can show that it added none.
    const size_t before = alerts.Count();
    const bool ok = Take("2026-01-01 00:00:00", c.stop, c.step);
    EXPECT_EQ(ok, c.refusal == nullptr) << c.stop;
    if (c.refusal) {
      EXPECT_EQ(LastAlert(), c.refusal) << c.stop;
    } else {
      EXPECT_EQ(alerts.Count(), before) << c.stop;
    }
  }
  EXPECT_FALSE(Take("2026-01-01 00:00", "2026-01-02 00:00:00", 1));
  EXPECT_EQ(LastAlert(), "Invalid start date.\r\nMust be in YYYY-MM-DD HH:MM:SS");
}

// The limits have a small tolerance: 90.00005 is accepted as typed, while -90.0002 is refused.
// Fields are taken one after another, so the Moon values before the refused Sun field are already
// stored, and the Sun minimum stays at its earlier -90.
TEST_F(SessionPlannerTest, AltitudeFieldsKeepEarlierValuesOnRefusal) {
  view.fields[PlannerField::kMinMoonAlt] = "-20";
  view.fields[PlannerField::kMaxMoonAlt] = "90.00005";
  view.fields[PlannerField::kMinSunAlt] = "-90.0002";
  view.fields[PlannerField::kMaxSunAlt] = "0";
  dlg.OnRefreshFilter();
  EXPECT_EQ(LastAlert(), "[Min sun altitude] must be >= [-90.000000]");
  EXPECT_EQ(dlg.Settings().minMoonAlt, -20);
  EXPECT_EQ(dlg.Settings().maxMoonAlt, 90.00005);
  EXPECT_EQ(dlg.Settings().minSunAlt, -90);
  // Equal Sun bounds of 0 and 0 pass, so the check gets as far as the target maximum.
  view.fields[PlannerField::kMinSunAlt] = "0";
  view.fields[PlannerField::kMaxTgtAlt] = "90.0002";
  dlg.OnRefreshFilter();
  EXPECT_EQ(LastAlert(), "[Max target altitude] must be <= [90.000000]");
}

TEST_F(SessionPlannerTest, LocalOffsetBothWays) {
  // Init leaves the times in UTC, and this call switches them over.
  dlg.OnChkUTC();  // local times
  view.fields[PlannerField::kHourOffset] = "2";
  dlg.ApplyDateToField(PlannerField::kStart, true, 0);
  EXPECT_EQ(view.fields[PlannerField::kStart], "2026-01-01 02:00:00");
  dlg.ApplyDateToField(PlannerField::kStop, true, 0);
  // With false the seconds are added to the time already in the field, here 02:00 plus 3600
  // seconds, instead of starting from the clock.
  dlg.ApplyDateToField(PlannerField::kStop, false, 3600);
  EXPECT_EQ(view.fields[PlannerField::kStop], "2026-01-01 03:00:00");
  std::string start, stop;
  int minutes = 0;
  dlg.OnStep(0);
  // The window texts come back in UTC: the offset of 2 hours is taken off again, so 02:00 becomes
  // 00:00.
  ASSERT_TRUE(dlg.GetWindowTexts(&start, &stop, &minutes));
  EXPECT_EQ(start, "2026-01-01 00:00:00");
  EXPECT_EQ(stop, "2026-01-01 01:00:00");
  EXPECT_EQ(minutes, 1);
  // The record was saved as typed, with the offset.
  const SETTINGS_SESSION_PLANNER saved = LoadSessionPlannerSettings();
  EXPECT_STREQ(saved.start, "2026-01-01 02:00:00");
  EXPECT_EQ(saved.hourOffset, 2);
  EXPECT_EQ(saved.timesUTC, 0);
}

// Writes an orbit-service answer of kind 101 with blocks of records (JD, RA, Dec) and the given
// declared largest block size (0: the real largest).
std::vector<uint8_t> PlannerFile(const std::vector<std::vector<std::array<double, 3>>>& blocks, uint32_t largest) {
  // The bodies are built first because the file header needs the size of the largest one.
  std::vector<std::vector<uint8_t>> bodies;
  uint32_t real = 0;
  for (const auto& records : blocks) {
    // A block is an 8-byte head, holding a marker word and the record count, followed by records
    // of 376 bytes. Only the time and the two coordinates are filled in.
    std::vector<uint8_t> body(8 + records.size() * 376, 0);
    WriteLE<uint32_t>(body.data(), 0x1FFFF);
    WriteLE<uint32_t>(body.data() + 4, static_cast<uint32_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
      uint8_t* rec = body.data() + 8 + i * 376;
      WriteLE<double>(rec + 312, records[i][0]);
      WriteLE<double>(rec + 168, records[i][1]);
      WriteLE<double>(rec + 176, records[i][2]);
    }
    real = std::max<uint32_t>(real, static_cast<uint32_t>(body.size()));
    bodies.push_back(body);
  }
  std::vector<uint8_t> out(16);
  WriteLE<uint32_t>(out.data(), 0x1FFFF);
  WriteLE<uint32_t>(out.data() + 4, 101);
  WriteLE<uint32_t>(out.data() + 8, static_cast<uint32_t>(blocks.size()));
  WriteLE<uint32_t>(out.data() + 12, largest ? largest : real);
  for (const auto& body : bodies) {
    // The length in front of a block does not count its own four bytes.
    uint8_t len[4];
    WriteLE<uint32_t>(len, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), len, len + 4);
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

TEST_F(SessionPlannerTest, OrbitServiceAnswerLoadsOrNothing) {
  const std::string path = appData.File("planner.dat");
  // The times are out of order within the first block and across the two, so the rows must be
  // merged before they are sorted.
  testsupport::WriteBytes(path, PlannerFile({{{2459740.5, 10, 20}, {2459740.4, 11, 21}}, {{2459740.45, 12, 22}}}, 0));
  dlg.LoadEphemeris(path, kPlannerSourceOrbitFit, nullptr);
  ASSERT_EQ(dlg.Rows().size(), 3u);
  EXPECT_EQ(dlg.Rows()[0].ra, 11);  // sorted by time
  EXPECT_EQ(dlg.Rows()[1].ra, 12);
  EXPECT_EQ(dlg.Rows()[2].ra, 10);
  EXPECT_EQ(dlg.Rows()[0].inImage, EPH_IN_IMAGE_NO_WCS);
  EXPECT_EQ(dlg.MagTitle(), "Mag");

  // A block longer than the declared largest, or than the rest of the file, loads nothing.
  testsupport::WriteBytes(path, PlannerFile({{{2459740.5, 10, 20}}, {{2459740.6, 10, 20}, {2459740.7, 1, 2}}}, 8 + 376));
  // The second block has 8 + 2 * 376 = 760 bytes against a declared largest of 384.
  dlg.LoadEphemeris(path, kPlannerSourceOrbitFit, nullptr);
  EXPECT_TRUE(dlg.Rows().empty());
  std::vector<uint8_t> cut = PlannerFile({{{2459740.5, 10, 20}}, {{2459740.6, 10, 20}}}, 0);
  // The first block is still whole, but the second now has 284 of its 384 bytes. The load must
  // drop the good block's row as well.
  cut.resize(cut.size() - 100);
  testsupport::WriteBytes(path, cut);
  dlg.LoadEphemeris(path, kPlannerSourceOrbitFit, nullptr);
  EXPECT_TRUE(dlg.Rows().empty());
}

// Sun and Moon altitudes are the same for each position, so a test that needs another value
// changes it afterwards.
ARTSAT_EPH_POINT SatPos(float alt, bool shadow, double ra, double dec) {
  ARTSAT_EPH_POINT p{};
  p.altitude = alt;
  p.inShadow = shadow ? 1 : 0;
  p.ra = ra;
  p.dec = dec;
  p.sunAlt = -20;
  p.moonAlt = 10;
  return p;
}

TEST_F(SessionPlannerTest, FastFollowPicksNearestSunlitAboveFive) {
  PlannerSatPositions positions;
  positions.fastFollow = true;
  // Target is now + 60 s. Times 30 s and 90 s away are equally near: the first wins.
  positions.sets.push_back({{kNow + 30.0, kNow + 60.0, kNow + 90.0},
                            {SatPos(20, false, 15, 1), SatPos(30, true, 30, 2), SatPos(4, false, 45, 3)}});
  positions.sets.push_back({{kNow + 90.0}, {SatPos(40, false, 60, 4)}});
  dlg.LoadEphemeris("", 0, &positions);
  EXPECT_EQ(dlg.Rows().size(), 4u);
  EXPECT_EQ(dlg.MagTitle(), "Vis");
  EXPECT_EQ(view.coordinates, "FastFollow: (2026-01-01T00:00:30) [01 00 00.00] [+01 00 00.0]");
  EXPECT_EQ(dlg.Rows()[1].magVis, 0);  // in shadow

  // An altitude of exactly 5 is not enough, even right at the target time.
  positions.sets = {{{kNow + 60.0}, {SatPos(5, false, 15, 1)}}};
  dlg.LoadEphemeris("", 0, &positions);
  EXPECT_EQ(view.coordinates, "FastFollow: Object not visible in next 10 minutes.");
}

TEST_F(SessionPlannerTest, FilterKeepsTimeListRows) {
  view.fields[PlannerField::kMinMoonAlt] = "10";
  view.fields[PlannerField::kMaxMoonAlt] = "20";
  // The Sun and target bounds are opened fully, so only the Moon altitude can drop a row.
  for (PlannerField f : {PlannerField::kMinSunAlt, PlannerField::kMinTgtAlt}) view.fields[f] = "-90";
  for (PlannerField f : {PlannerField::kMaxSunAlt, PlannerField::kMaxTgtAlt}) view.fields[f] = "90";
  dlg.OnEnableFilter();
  dlg.SetTimeList({2459740.5, 2459740.6});
  dlg.OnRefreshFilter();
  EXPECT_TRUE(dlg.IsTimeListMode());
  EXPECT_EQ(dlg.ShownRows().size(), 2u);
  std::vector<double> jds;
  dlg.GetRowJDs(&jds);
  ASSERT_EQ(jds.size(), 2u);
  // The times are kept in Unix seconds and converted back, hence a tolerance of 1e-8 day, a little
  // under a millisecond.
  EXPECT_NEAR(jds[1], 2459740.6, 1e-8);

  PlannerSatPositions positions;
  positions.sets.push_back({{kNow + 0.0, kNow + 60.0}, {SatPos(20, false, 1, 1), SatPos(20, false, 2, 2)}});
  positions.sets[0].positions[0].moonAlt = 30;  // outside the Moon bounds
  dlg.LoadEphemeris("", 0, &positions);
  // The row left has its Moon at 10, exactly on the lower bound, so the bounds are inclusive. The
  // filter works here although time-list mode is still set, so the mode alone does not exempt
  // rows.
  ASSERT_EQ(dlg.ShownRows().size(), 1u);
  EXPECT_EQ(dlg.ShownRows()[0]->ra, 2);
  EXPECT_TRUE(dlg.IsTimeListMode());  // stays set
}

TEST_F(SessionPlannerTest, MeanOfSelectedRowsAcrossZeroAndCopy) {
  PlannerSatPositions positions;
  positions.sets.push_back({{kNow + 0.0, kNow + 60.0}, {SatPos(20, false, 359.5, 10), SatPos(20, false, 0.5, 10)}});
  dlg.LoadEphemeris("", 0, &positions);
  dlg.OnSelectionSettled({0, 1});
  // Averaging the plain numbers would give 180 degrees. The mean is taken of directions instead,
  // which gives 0. The midpoint of two places on the same parallel lies slightly poleward of it,
  // hence the extra 1.3 arcseconds in declination.
  EXPECT_EQ(view.coordinates, "Ephemeris coordinates=[00 00 00.00] [+10 00 01.3]");
  dlg.CopyCoordinates();
  // The copy leaves out the label and takes just the bracketed coordinates.
  EXPECT_EQ(view.pasteboard, "[00 00 00.00] [+10 00 01.3]");
  // An empty selection keeps the last mean on show.
  dlg.OnSelectionSettled({});
  EXPECT_EQ(view.coordinates, "Ephemeris coordinates=[00 00 00.00] [+10 00 01.3]");

  // The report takes row numbers from 0, so 1 is the second row.
  dlg.GenerateIODReport({1});
  ASSERT_EQ(host.rows.size(), 1u);
  EXPECT_EQ(host.rows[0].ra, 0.5);
  EXPECT_EQ(host.rows[0].time, kNow + 60.0);
}

TEST_F(SessionPlannerTest, TimeListSelectionHighlightsTheLastSelectedTime) {
  PlannerSatPositions positions;
  positions.sets.push_back({{kNow + 0.0, kNow + 60.0}, {SatPos(20, false, 1, 1), SatPos(20, false, 2, 2)}});
  dlg.LoadEphemeris("", 0, &positions);
  dlg.OnSelectionSettled({0, 1});
  EXPECT_TRUE(host.highlighted.empty()) << "only in time-list mode";

  dlg.SetTimeList({2459740.5, 2459740.75, 2459741.0});
  dlg.OnSelectionSettled({0, 2});
  // An empty selection highlights nothing, which is why three calls give two times.
  dlg.OnSelectionSettled({});
  dlg.OnSelectionSettled({1, 7});  // a row number past the shown rows is ignored
  ASSERT_EQ(host.highlighted.size(), 2u);
  EXPECT_NEAR(host.highlighted[0], 1654862400.0, 1e-3);  // 2022-06-10 12:00 UTC
  EXPECT_NEAR(host.highlighted[1], 1654840800.0, 1e-3);  // 2022-06-10 06:00 UTC
}

}  // namespace
