// The orbit-fit result logic and the orbital-elements record: residual forms, summary lines,
// selection details, use flags, recompute and the view's orbit types.
#include "orbits/findorb_online_result_dlg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "apply_object_fakes.h"
#include "orbits/findorb_requests.h"
#include "planner_fields_view.h"
#include "support/result_file_bytes.h"
#include "orbits/session_planner_dlg.h"
#include "orbits/settings_view_elements.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// Stands in for the program around the result window. It accepts every job and keeps it for the
// test to inspect; its default state, with no images, viewer or photometry, is what makes the
// attach calls refuse.
class RecordingAttachHost : public FindOrbAttachHost {
 public:
  int ImageCount() override { return images; }
  bool IsImageViewerOpen() override { return false; }
  ApplyObjectPhotometry* GetPhotometry() override { return photometry; }
  bool OpenTlePropagator() override { return false; }
  // Takes ownership of the job; a later one replaces and destroys the one before. A test that
  // expects no new job has to check that this is still empty.
  bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) override {
    ephemeris = std::move(job);
    return true;
  }
  bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) override {
    fit = std::move(job);
    return true;
  }
  void ViewElements(const SETTINGS_FINDORB_VIEW_ELEMENTS& record) override { viewed = record; }
  bool IsUnattended() override { return false; }
  void OrbitFitLoaded(const FINDORB_ORBIT&) override { ++loadedFits; }

  int images = 0;
  int loadedFits = 0;
  // Not owned. Null stands for a Photometry window that is not open.
  ApplyObjectPhotometry* photometry = nullptr;
  std::unique_ptr<EPHEMERIS_JOB> ephemeris;
  std::unique_ptr<ORBIT_FIT_JOB> fit;
  SETTINGS_FINDORB_VIEW_ELEMENTS viewed{};
};

// Builds a used observation with a magnitude of 15.2 and a magnitude residual of 0.3; the computed
// magnitude shown in the details is the first less the second.
FINDORB_ONLINE_RESIDUAL Row(double jd, double dra, double ddec, const char* code = "K88") {
  FINDORB_ONLINE_RESIDUAL r{};
  r.jd = jd;
  r.residual_ra = dra;
  r.residual_dec = ddec;
  // Cuts a code that is too long for the field and always ends it with a null.
  std::snprintf(r.obs_code, sizeof(r.obs_code), "%s", code);
  r.used = 1;
  r.mag = 15.2;
  r.mag_residual = 0.3;
  r.elongation = r.phase = r.altitude = r.azimuth = r.sun_altitude = r.sun_azimuth = -1;
  r.time_value = r.shift_value = -1;
  return r;
}

// The sign goes behind the number and zero counts as positive. Values below 1 get two decimals,
// others one, and the choice is made before rounding: 0.999 gives 1.00+ and not 1.0+. Halves round
// away from zero, so 0.125 gives 0.13 and 1.25 gives 1.3, where printf, which usually rounds such
// exact ties to even, would print 0.12 and 1.2.
TEST(FindOrbResultFormat, ResidualColumn) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.125, "0.13+"}, {-1.25, "1.3-"}, {1.25, "1.3+"}, {0, "0.00+"}, {-0.4, "0.40-"}, {0.999, "1.00+"},
      {-2.04, "2.0-"},  {12.35, "12.4+"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatResidualColumn(value), text) << value;
}

TEST(FindOrbResultFormat, SummaryLeavesOutUnavailableValues) {
  FINDORB_ORBIT orbit{};
  std::snprintf(orbit.name, sizeof(orbit.name), "2024 AB");
  // Each way of being unavailable is covered: n is -1, a is negative as on a hyperbolic orbit, and
  // Q and P are still zero from the initialization.
  orbit.n = -1;
  orbit.a = -3;
  orbit.e = 1.2;
  FINDORB_ORBIT_STATS stats{};
  stats.obs_count = 12;
  stats.used_count = 11;
  stats.first_obs_jd = 2460000.5;
  // Two hours as a fraction of a day; a span this short is shown in hours.
  stats.last_obs_jd = 2460000.5 + 2.0 / 24;
  const auto lines = OrbitSummaryLines(orbit, stats, "addr");
  auto has = [&](const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(lines[0], "[2024 AB]");
  EXPECT_EQ(lines[1], "From 12 observations (used=11)");
  EXPECT_EQ(lines[4], "  Timespan=[2.00 hours]");
  EXPECT_FALSE(has("n="));
  EXPECT_FALSE(has("a="));
  EXPECT_FALSE(has("Q="));
  EXPECT_FALSE(has("P="));
  // The sigma was never set, yet it is printed as zero: only the value decides whether the line
  // appears.
  EXPECT_TRUE(has("e=[1.20000000] (0.00000000)"));
  orbit.n = 0.5;
  orbit.a = 2;
  orbit.Q = 3;
  const auto full = OrbitSummaryLines(orbit, stats, "addr");
  // n, a and Q each add a line. P is still zero, so its line stays out and the difference is
  // three, not four.
  EXPECT_EQ(full.size(), lines.size() + 3);
  EXPECT_EQ(full.back(), "addr");
}

TEST(FindOrbResultFormat, SelectionDetails) {
  OrbitResiduals rows = {Row(2460000.5, -0.4, 0.1), Row(2460000.6, 1.26, -0.3), Row(2460000.7, 0.2, -2.04)};
  // The indexes are out of time order on purpose, so the time span has to come from the earliest
  // and latest times and not from the first and last index.
  const auto several = SelectionDetailLines(rows, {2, 0, 1}, {});
  ASSERT_EQ(several.size(), 5u);
  // The span is 0.2 days * 24 = 4.80 hours. The largest residual is taken by size over both axes:
  // here it is the -2.04 in declination, shown without its sign.
  EXPECT_EQ(several[2], "Timespan=4.80 hours; max residual = [2.040]");
  // The mean is (-0.4 + 1.26 + 0.2) / 3 = 0.353. The spread divides the sum of squares by the
  // count: sqrt(1.413 / 3) = 0.686, where dividing by 2 would give 0.841.
  EXPECT_EQ(several[3], "Mean RA residual =  0.353 +/- 0.686");

  ObsCodeList codes = {OBS_CODE_ENTRY{}};
  codes[0].code = "K88";
  codes[0].name = "Test Site";
  // 99 stands for no measured magnitude, so the line says n/a. The computed value is still worked
  // out from it: 99 - 0.3 = 98.70.
  rows[0].mag = 99;
  const auto one = SelectionDetailLines(rows, {0}, codes);
  EXPECT_EQ(one[1], "Magnitude: n/a (computed=98.70)");
  EXPECT_EQ(one[3], "");
  EXPECT_EQ(one.back(), "[Test Site]");
  // A list that lacks the code and an empty list lead to different messages: the first asks for an
  // update, the second says the file was not found.
  codes[0].code = "XXX";
  EXPECT_EQ(SelectionDetailLines(rows, {0}, codes).back(),
            "Unrecognized observatory code; ObsCodes.htm may need updating.");
  EXPECT_EQ(SelectionDetailLines(rows, {0}, {}).back(), "ObsCodes.htm file not found (unable to show observatory info)");
  EXPECT_EQ(SelectionDetailLines(rows, {}, codes), std::vector<std::string>{"No observation selected."});
}

TEST(FindOrbResultDlg, ToggleTwiceRestoresAndRecomputeSendsFlags) {
  testsupport::ScopedAppData appData;
  RecordingAttachHost host;
  auto job = std::make_unique<ORBIT_FIT_JOB>();
  job->observationsPath = "/data/obs.txt";
  job->fileNumber = 3;
  // The dialog takes over the job and later copies its observations path and file number into each
  // recompute request.
  CFindOrbOnlineResultDlg dlg(host, std::move(job));
  // Without a result file: the failure line, an empty table.
  EXPECT_FALSE(dlg.Load(appData.File("missing.dat"), appData.File("none.txt")));
  EXPECT_EQ(dlg.OrbitText(), (std::vector<std::string>{"Ready.", "Failed to load orbit file."}));
  EXPECT_EQ(host.loadedFits, 0) << "no orbit to hand on";
  // Recompute works even when no result was loaded; the job then carries no use flags.
  ASSERT_TRUE(dlg.Recompute());
  EXPECT_EQ(host.fit->fileNumber, 3);
  EXPECT_EQ(host.fit->observationsPath, "/data/obs.txt");
  EXPECT_TRUE(host.fit->useFlags.empty());

  FINDORB_ORBIT orbit{};
  std::snprintf(orbit.name, sizeof(orbit.name), "Eros");
  const auto block = orbittest::OrbitFitBlockOf(orbit, FINDORB_ORBIT_STATS{},
                                                {Row(2460000.5, -0.4, 0), Row(2460000.6, 1.26, 0), Row(2460000.7, 0, 0)});
  const auto file = orbittest::ResultFileBytes(400, {block});
  testsupport::WriteBinaryFile(appData.File("result.dat"), std::string(file.begin(), file.end()));
  ASSERT_TRUE(dlg.Load(appData.File("result.dat"), appData.File("none.txt")));
  EXPECT_EQ(host.loadedFits, 1) << "the loaded orbit is handed on once";
  EXPECT_EQ(dlg.Title(), "Orbit: Eros");
  EXPECT_EQ(dlg.OrbitText()[0], "[Eros]");
  // Switches rows 1 and 2 off, as all rows start as used. The next toggle brings row 2 back, and
  // the X before the station code marks a row that is left out.
  dlg.ChangeUse({1, 2}, CFindOrbOnlineResultDlg::UseChange::kToggle);
  EXPECT_EQ(dlg.StationText(1), "X K88");
  dlg.ChangeUse({2}, CFindOrbOnlineResultDlg::UseChange::kToggle);
  EXPECT_EQ(dlg.StationText(2), "K88");
  dlg.ChangeUse({0}, CFindOrbOnlineResultDlg::UseChange::kDisable);
  ASSERT_TRUE(dlg.Recompute());
  // One flag for each row in table order: row 0 was disabled, row 1 toggled once and row 2 toggled
  // twice, which gives 0, 0, 1.
  EXPECT_EQ(host.fit->useFlags, (std::vector<int32_t>{0, 0, 1}));
}

TEST(FindOrbViewElements, RecordBytesAndOrbitTypes) {
  testsupport::ScopedAppData appData;
  SETTINGS_FINDORB_VIEW_ELEMENTS s;
  // A failed read leaves the record usable, with its default type of 100.
  EXPECT_FALSE(ReadViewElementsSettings(&s));
  EXPECT_EQ(s.type, 100);
  s.type = kViewElementsComet;
  s.M = 12;
  s.a = 2.5;
  s.q = 0.9;
  s.e = 0.7;
  s.epoch = 2460000.5;
  s.perihelion_jd = 2460010.25;
  s.vector_epoch = 7;
  ASSERT_TRUE(WriteViewElementsSettings(s));
  const std::string bytes = testsupport::ReadBinaryFile(appData.File("settings_view_elements.dat"));
  // A 4-byte header followed by the 200-byte record.
  ASSERT_EQ(bytes.size(), 204u);
  // The length is given because the literal holds a zero byte, at which the string would otherwise
  // end.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xff\xff\x01\x00", 4));
  int32_t type = 0;
  double q = 0, vectorEpoch = 0;
  // The offsets count from the start of the record, so 4 is added to each to skip the header.
  std::memcpy(&type, bytes.data() + 4 + 136, 4);
  std::memcpy(&q, bytes.data() + 4 + 120, 8);
  std::memcpy(&vectorEpoch, bytes.data() + 4 + 144, 8);
  EXPECT_EQ(type, 101);
  EXPECT_DOUBLE_EQ(q, 0.9);
  EXPECT_DOUBLE_EQ(vectorEpoch, 7);
  SETTINGS_FINDORB_VIEW_ELEMENTS back;
  ASSERT_TRUE(ReadViewElementsSettings(&back));
  // Compares the whole record byte by byte, so fields that are not checked by name must survive
  // the round trip too.
  EXPECT_EQ(std::memcmp(&back, &s, sizeof(s)), 0);

  // Type 101 keeps M and a in the file but sends comet elements.
  FINDORB_OBJECT_RECORD r = ObjectRecordFromOrbit(OrbitFromViewElements(s));
  EXPECT_EQ(r.orbit_kind, 200);
  EXPECT_DOUBLE_EQ(r.q, 0.9);
  EXPECT_DOUBLE_EQ(r.M, 0);
  // A state vector of zeros is sent as comet elements too.
  s.type = kViewElementsStateVector;
  r = ObjectRecordFromOrbit(OrbitFromViewElements(s));
  EXPECT_EQ(r.orbit_kind, 200);
  // The perihelion time is carried over even for the state vector type, but q is not: it reads 0
  // although the settings hold 0.9.
  EXPECT_DOUBLE_EQ(r.perihelion_jd, 2460010.25);
  EXPECT_DOUBLE_EQ(r.q, 0);
  // One component other than zero is enough to make it a real state vector, which is sent as kind
  // 700.
  s.vector[0] = 1.5;
  EXPECT_EQ(ObjectRecordFromOrbit(OrbitFromViewElements(s)).orbit_kind, 700);
}

TEST(FindOrbAttach, RefusalsAndDatasetJob) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  RecordingAttachHost host;
  FINDORB_ORBIT orbit{};
  const std::vector<std::pair<EphemerisTarget, std::string>> refused = {
      {EphemerisTarget::kDataset, "No images in the dataset."},
      {EphemerisTarget::kSessionPlanner, "Session planner not opened.\r\nGo to Tools->Session Planner"},
      {EphemerisTarget::kImageViewer, "Image Viewer is not open"},
      {EphemerisTarget::kPhotometry, "Photometry window is not open."},
  };
  for (const auto& [target, text] : refused) {
    EXPECT_FALSE(AttachEphemeris(host, target, orbit, 0));
    // Alerts pile up over the loop, so the newest one, at the back, belongs to the current target.
    ASSERT_FALSE((alerts.Count() == 0));
    EXPECT_EQ(alerts.Alerts().back().request.text, text);
  }
  host.images = 2;
  ASSERT_TRUE(AttachEphemeris(host, EphemerisTarget::kDataset, orbit, 0));
  EXPECT_EQ(host.ephemeris->kind, 100);
}

TEST(FindOrbAttach, PhotometryTakesTheSelectedSetsRequestsWithoutTheirIdentity) {
  testsupport::RecordingMessageBox alerts;
  RecordingAttachHost host;
  orbitstest::ApplyObjectTestPhotometry photometry;
  host.photometry = &photometry;
  // The window is open but has nothing selected, which is refused with a message different from
  // the one for a closed window.
  photometry.selectedSets = 0;
  FINDORB_ORBIT orbit{};
  EXPECT_FALSE(AttachEphemeris(host, EphemerisTarget::kPhotometry, orbit, 0));
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts().back().request.text,
            "No photometry sets have been selected.\r\nPlease select at least one photometry set in the Photometry "
            "window.");
  EXPECT_FALSE(host.ephemeris);
  // The refusal has to come before the photometry window is asked for its requests.
  EXPECT_EQ(photometry.requestsFilled, 0);
  photometry.selectedSets = 2;
  ASSERT_TRUE(AttachEphemeris(host, EphemerisTarget::kPhotometry, orbit, 0));
  EXPECT_EQ(host.ephemeris->kind, kEphemerisPhotometry);
  // Two sets are selected, yet the requests are fetched in a single call.
  EXPECT_EQ(photometry.requestsFilled, 1);
  EXPECT_TRUE(photometry.setsObject.empty());
}

}  // namespace

namespace {


TEST(FindOrbAttach, OpenPlannerGivesItsObservingWindow) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  RecordingAttachHost host;
  orbittest::PlannerFieldsView fields;
  fields.fields = {{PlannerField::kStart, "2024-03-01 00:00:00"}, {PlannerField::kStop, "2024-03-01 06:00:00"}};
  // The planner is not handed to the attach call or the host; that it exists is what makes
  // AttachEphemeris find it, where the test without one gets the message that it is not opened.
  CSessionPlannerDlg planner(&fields, nullptr);
  planner.Init();
  planner.OnStep(2);
  FINDORB_ORBIT orbit{};
  ASSERT_TRUE(AttachEphemeris(host, EphemerisTarget::kSessionPlanner, orbit, 0));
  ASSERT_TRUE(host.ephemeris);
  EXPECT_EQ(host.ephemeris->kind, 101);
  EXPECT_EQ(host.ephemeris->start, 1709251200.0);  // 2024-03-01 00:00:00 UTC
  // The stop field is six hours after the start, 21600 seconds. Whole seconds of this size are
  // exact in a double, so comparing for equality is sound.
  EXPECT_EQ(host.ephemeris->end, 1709251200.0 + 6 * 3600);
  EXPECT_EQ(host.ephemeris->step, 60);
  EXPECT_EQ(alerts.Count(), 0u);

  // Fields the planner refuses: its own message, and no job.
  host.ephemeris.reset();
  // Leaves out the time of day, which the required format does not allow.
  fields.fields[PlannerField::kStart] = "2024-03-01";
  EXPECT_FALSE(AttachEphemeris(host, EphemerisTarget::kSessionPlanner, orbit, 0));
  EXPECT_FALSE(host.ephemeris);
  // Exactly one message: the attach call must not add its own to the planner's.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts().back().request.text, "Invalid start date.\r\nMust be in YYYY-MM-DD HH:MM:SS");
}

}  // namespace
