// Every kind of ADES PSV report the writer produces, turned into ADES XML and judged by the ADES
// schema (xmllint), and read back with the program's own PSV reader field by field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "../report_fixtures.h"
#include "platform/child_process.h"
#include "reports/ades_psv.h"
#include "reports/ades_report.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using reporttest::Entry;
using reporttest::March5;

void WriteText(const fs::path& path, const std::string& text) {
  // Binary mode keeps the line ends exactly as the report writer produced them on every platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Converts the PSV text to XML and validates it against the schema; the validator's complaint
// when it refuses.
::testing::AssertionResult AcceptedBySchema(const std::string& psv, const testsupport::TempDir& tmp) {
  // The file names are fixed and each call overwrites them, so one temporary folder can serve a
  // whole loop of reports.
  const fs::path psvPath = tmp / "report.psv";
  const fs::path xmlPath = tmp / "report.xml";
  WriteText(psvPath, psv);
  const fs::path converter = testsupport::FixtureDir() / "ades" / "psv_to_xml.py";
  const platform::ChildResult converted =
      testsupport::RunPythonScript(converter, {psvPath.string(), xmlPath.string()});
  // Conversion, start of the validator and its verdict are reported separately, so a failing test
  // shows whether the report or the tool chain is at fault.
  if (!converted.Succeeded()) return ::testing::AssertionFailure() << "conversion: " << converted.err;
  const fs::path schema = testsupport::SharedDataDir() / "ades" / "xsd" / "submit.xsd";
  platform::ChildOptions options;
  // The time limit keeps a validator that hangs from blocking the whole test run.
  options.timeoutSeconds = 60;
  const platform::ChildResult valid =
      platform::ChildProcess::Run({"xmllint", "--noout", "--schema", schema.string(), xmlPath.string()}, options);
  if (!valid.started) return ::testing::AssertionFailure() << "xmllint did not start: " << valid.error;
  if (!valid.Succeeded()) return ::testing::AssertionFailure() << valid.err;
  return ::testing::AssertionSuccess();
}

// Captureless lambdas convert to these plain function pointers. Each call of entries builds a new
// list, so no test sees entries that another one has changed.
struct Variant {
  const char* what;
  void (*configure)(REPORT_SETUP&);
  ObservationList (*entries)();
};

ObservationList MixedTracks() {
  OBSERVATION_ENTRY a1 = Entry("TR0001", March5(1, 0, 0), 18.5);
  OBSERVATION_ENTRY a2 = Entry("TR0001", March5(1, 10, 0), 18.7);
  // A declination between 0 and -1 has whole degrees of zero, so its sign is lost if it is taken
  // from the integer part.
  a2.dec = -0.25;
  // This entry has no trkSub and is identified by its permanent and provisional designations
  // instead.
  OBSERVATION_ENTRY b = Entry("", March5(0, 30, 0), 17.9);
  std::strcpy(b.permID, "433");
  std::strcpy(b.provID, "1898 DQ");
  // A last frame after the first marks a stack, which the reading test expects to come back as the
  // note K.
  b.frameLast = 4;
  b.flags = OBS_FLAG_NEVER_REPORT_MAG;
  b.catalogCode = 104;
  b.snr = 0.4;
  b.rmsRA = 0.01;
  OBSERVATION_ENTRY c = Entry("A00017", March5(2, 0, 0), 19.25);
  c.flags = OBS_FLAG_MAG_FROM_PHOTOMETRY;
  c.bandCode = 108;  // G
  c.photAp = 0;
  c.exposureFirst = c.exposureLast = 0.5;
  return reporttest::ListOf({a1, a2, b, c});
}

ObservationList WideAndUnfitted() {
  OBSERVATION_ENTRY a = Entry("TR0001", March5(1, 0, 0), 18.5);
  // Thirteen characters, so the report's columns have to hold a designation this wide without
  // cutting it.
  std::strcpy(a.provID, "2024 AB123456");
  OBSERVATION_ENTRY b = Entry("TR0002", March5(1, 5, 0), 18.1);
  // With a count of zero there was no fit, and the report must still be valid without its
  // statistics.
  b.astrometryCount = 0;
  b.bandCode = 110;
  b.catalogCode = 105;
  return reporttest::ListOf({a, b});
}

const Variant kVariants[] = {
    {"coded site, standard precision",
     [](REPORT_SETUP& s) {
       // Five long names make the observer part of the header much longer than usual.
       s.observerNames = "Anna Longname-Observer, Bert Second-Observer, Carl Third-Observer, "
                         "Dora Fourth-Observer, Emil Fifth-Observer";
     },
     &MixedTracks},
    {"roving site, high precision, time uncertainties",
     [](REPORT_SETUP& s) {
       OBSERVATORY_INFO& o = s.observatory;
       std::strcpy(o.mpc_code, "247");
       // Status 3 is the roving site, for which the reading test also expects the coordinates to
       // come back.
       o.observatory_status = 3;
       o.position_precision = o.magnitude_precision = 1;
       o.date_obs_precision = 2;
       o.enable_rms_time = o.enable_unc_time = true;
       o.rms_time = 0.4;
       o.unc_time = 1.5;
       o.camera_type = OBS_CAMERA_CMOS;
       std::strcpy(o.telescope_focal_ratio, "f/10.25");
       // The time rule is derived from the observatory record, so it is computed last, after the
       // fields above have their final values.
       s.timeRule = MidExposureRuleOf(o, 1);
     },
     &MixedTracks},
    {"site applying for a code, wide designations, no fit statistics",
     [](REPORT_SETUP& s) {
       std::strcpy(s.observatory.mpc_code, "XXX");
       s.observatory.observatory_status = 1;
       s.observatory.date_obs_precision = 1;
       s.timeRule = MidExposureRuleOf(s.observatory, 1);
     },
     &WideAndUnfitted},
};

TEST(ADESReportSchema, EveryReportKindIsValidADES) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::TempDir tmp;
  for (const Variant& v : kVariants) {
    // Every variant starts from a fresh setup, since configure changes only some fields and the
    // rest would carry over from the one before.
    REPORT_SETUP setup = reporttest::Setup();
    v.configure(setup);
    ObservationList list = v.entries();
    EXPECT_TRUE(AcceptedBySchema(FormatADESReport(list, setup), tmp)) << v.what;
  }
}

TEST(ADESReportSchema, TheSchemaCheckRefusesABrokenReport) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::TempDir tmp;
  ObservationList list = MixedTracks();
  std::string report = FormatADESReport(list, reporttest::Setup());
  // The search must succeed first, because replace at npos would throw. Old and new text both have
  // six characters, so the columns stay aligned and only the band value becomes invalid.
  const size_t band = report.find("|  Vj|");
  ASSERT_NE(band, std::string::npos);
  report.replace(band, 6, "|   ?|");
  EXPECT_FALSE(AcceptedBySchema(report, tmp));
}

// Needs neither the schema nor the validator, so unlike the tests above it runs without the shared
// data.
TEST(ADESReportSchema, ReadsBackFieldByField) {
  testsupport::TempDir tmp;
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.what);
    REPORT_SETUP setup = reporttest::Setup();
    v.configure(setup);
    ObservationList list = v.entries();
    const fs::path path = tmp / "report.psv";
    WriteText(path, FormatADESReport(list, setup));
    ObsFileLineList read;
    ASSERT_TRUE(ReadADESPSVFile(path.string(), read));
    ASSERT_EQ(read.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const OBSERVATION_ENTRY& e = *list[i];
      const OBS_FILE_LINE& r = *read[i];
      EXPECT_STREQ(r.permID, e.permID);
      EXPECT_STREQ(r.provID, e.provID);
      EXPECT_STREQ(r.trkSub, e.trkSub);
      EXPECT_STREQ(r.stn, setup.observatory.mpc_code);
      // Half a unit of the fifth decimal is 0.5e-5 degrees, so this limit accepts rounding to five
      // decimals and little more.
      EXPECT_NEAR(r.ra, e.ra, 0.6e-5);
      EXPECT_NEAR(r.dec, e.dec, 0.6e-5);
      // The reader's time is in whole seconds, so the fraction of the written time is dropped and
      // not rounded.
      EXPECT_EQ(r.unixTime, static_cast<int64_t>(std::floor(e.timeFirst)));
      const bool omitted = (e.flags & OBS_FLAG_NEVER_REPORT_MAG) != 0;
      // A magnitude that is never reported reads back as 0. For the others 0.051 allows rounding
      // to one decimal, which is off by at most 0.05.
      EXPECT_NEAR(r.mag, omitted ? 0.0 : e.mag, 0.051);
      EXPECT_STREQ(r.notes, e.frameLast > e.frameFirst ? "K" : "");
      if (setup.observatory.observatory_status == 3) {
        EXPECT_NEAR(r.longitude, -10.5, 1e-9);
        EXPECT_NEAR(r.latitude, 45.25, 1e-9);
      }
    }
  }
}

}  // namespace
