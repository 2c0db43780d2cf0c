// Propagating the request file's TLEs: the refusals with their status lines, the viewer's results
// around a malformed TLE and the revolution counts at the limits of the mean motion.
#include "satellites/tle_propagation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "satellites/artsat_paths.h"
#include "support/file_bytes.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace tle_propagation_test {

// The ISS set's epoch, day 312.93274306 of 2020, is 7 November about 22:23 UTC. The tests' base
// time 1604790000 is 23:00 the same day, so this set is about 37 minutes old there, while the
// second pair's epoch lies in March 2013. The malformed-TLE test depends on that difference: it
// expects an age warning for the old set and none for the ISS.
const std::string kIss1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const std::string kIss2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";
const std::string kAtlas1 = "1 00694U 63047A   13083.22907843  .00001972  00000-0  25571-3 0  1746";
const std::string kAtlas2 = "2 00694  30.3588   7.6511 0605904 334.8511 185.5951 13.97593253465856";
// This text is also how the refusal loop recognises the malformed case, so its table entry and
// that comparison have to use the same constant.
constexpr const char* kBadTLE = "Error: Could not load specified TLE; check formatting.";

OBSERVATORY_INFO Profile() {
  OBSERVATORY_INFO profile{};
  profile.latitude = 52.8344;
  profile.longitude = 6.3785;
  profile.height_in_meters = 10;
  return profile;
}

// The timestamp flag is checked here with a non-fatal expectation, so callers compare plain texts
// and still see the whole list when a flag is wrong.
std::vector<std::string> Texts(const testsupport::RecordingStatusSink& sink) {
  std::vector<std::string> texts;
  for (const auto& line : sink.Lines()) {
    EXPECT_TRUE(line.wantTimestamp) << line.text;
    texts.push_back(line.text);
  }
  return texts;
}

TEST(TLEPropagationTest, RefusalsHaveTheirStatusLines) {
  testsupport::ScopedAppData appData;
  const OBSERVATORY_INFO profile = Profile();
  struct Case {
    const char* request;  // null: no request file
    bool withProfile;
    const char* status;
  };
  // The first case has two reasons to be refused, no profile and an empty request, and expects one
  // status line: the missing observatory is reported ahead of the request's contents.
  const Case cases[] = {
      {"", false, "Please specify Observatory information\r\nSettings->Observatory"},
      {nullptr, true, "Unable to open TLE file for reading."},
      {"ISS\r\nno element lines\r\n", true, "No TLEs requested."},
      {"1 25544U\r\n2 25544  51.6471\r\n", true, kBadTLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Without this removal the null case would find the empty file that the case before it wrote.
    std::filesystem::remove(GetTLEPropagatorFilePath());
    if (c.request != nullptr) testsupport::WriteBinaryFile(GetTLEPropagatorFilePath(), c.request);
    for (bool viewer : {false, true}) {
      // A malformed TLE stops the dataset's propagation but only leaves itself out for the viewer.
      const bool viewerGoesOn = viewer && std::string(c.status) == kBadTLE;
      // A new sink for each call keeps the other function's line out of the one-element list
      // expected below.
      testsupport::RecordingStatusSink sink;
      ARTSAT_QUERY query;
      query.timePoints = {1604790000.0};
      const OBSERVATORY_INFO* p = c.withProfile ? &profile : nullptr;
      // For the viewer a true result does not promise satellites: the malformed case returns true
      // with an empty result list.
      EXPECT_EQ(viewer ? PropagateRequestTLEsForViewer(query, p) : PropagateRequestTLE(query, p), viewerGoesOn);
      EXPECT_TRUE(query.results.empty());
      EXPECT_EQ(Texts(sink), std::vector<std::string>{c.status});
    }
  }
}

TEST(TLEPropagationTest, MalformedSecondTleIsLeftOutForTheViewer) {
  testsupport::ScopedAppData appData;
  const OBSERVATORY_INFO profile = Profile();
  testsupport::WriteBinaryFile(GetTLEPropagatorFilePath(),
                               "0 ISS\r\n" + kIss1 + "\r\n" + kIss2 + "\r\n" + "BROKEN\r\n" + kIss1 + "\r\n" +
                                   kIss2.substr(0, 40) + "\r\n" + "ATLAS CENTAUR 2\r\n" + kAtlas1 + "\r\n" + kAtlas2 +
                                   "\r\n");
  const std::vector<double> times{1604790000.0, 1604790060.0};
  {
    testsupport::RecordingStatusSink sink;
    ARTSAT_QUERY query;
    query.timePoints = times;
    ASSERT_TRUE(PropagateRequestTLEsForViewer(query, &profile));
    ASSERT_EQ(query.results.size(), 2u);
    // The "0 " in front of the name is dropped, while the line end read from the file stays part
    // of it.
    EXPECT_STREQ(query.results[0].name, "ISS\r\n");
    EXPECT_STREQ(query.results[1].name, "ATLAS CENTAUR 2\r\n");
    EXPECT_STREQ(query.results[1].objectNumber, "00694U");
    for (const ARTSAT_POS& pos : query.results) {
      EXPECT_EQ(pos.pointCount, 2);
      ASSERT_EQ(pos.viewPoints.size(), 2u);
      EXPECT_TRUE(pos.ephPoints.empty());
      const ARTSAT_VIEW_POINT p = pos.viewPoints[1];
      EXPECT_GT(p.range, 100.0f);
      // The length has to exceed 6500, more than the Earth's equatorial radius of about 6378 km,
      // so x, y and z are expected to count from the Earth's centre and not from the observer.
      const double radius = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
      EXPECT_GT(radius, 6500.0);
    }
    // The 2013 element set of the third TLE is propagated years past its epoch, and says so.
    const std::vector<std::string> texts = Texts(sink);
    // Exactly two lines, in file order: the ISS adds none. The warning's start and tail are
    // matched separately, which leaves the day count between them free.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], kBadTLE);
    EXPECT_EQ(texts[1].rfind("Warning: the TLE of 00694 (ATLAS CENTAUR 2) is ", 0), 0u) << texts[1];
    EXPECT_NE(texts[1].find(" days old at the times propagated to (epoch 2013-03-24 "), std::string::npos) << texts[1];
  }
  testsupport::RecordingStatusSink sink;
  ARTSAT_QUERY query;
  query.timePoints = times;
  ASSERT_TRUE(PropagateRequestTLE(query, &profile)) << "only the first TLE counts";
  ASSERT_EQ(query.results.size(), 1u);
  EXPECT_STREQ(query.results[0].name, "ISS\r\n");
  EXPECT_EQ(query.results[0].ephPoints.size(), 2u);
  EXPECT_TRUE(query.results[0].viewPoints.empty());
  // The broken second TLE is in the same file, yet no status line appears, so nothing after the
  // first TLE is reported.
  EXPECT_EQ(sink.Count(), 0u);
}

// Line 2 with another mean motion in columns 53-63.
std::string WithMeanMotion(const std::string& line2, const char* revsPerDay) {
  std::string line = line2;
  // Index 52 is column 53. The replacement must be 11 characters long, hence the leading space in
  // " 0.20000000", or the columns behind it would shift. The checksum digit at the end is left as
  // it was.
  line.replace(52, 11, revsPerDay);
  return line;
}

TEST(TLEPropagationTest, RevolutionsCountWithTheMeanMotionLimitedToHalfAndThirtyPerDay) {
  testsupport::ScopedAppData appData;
  const OBSERVATORY_INFO profile = Profile();
  struct Case {
    const char* revsPerDay;
    std::vector<double> afterDays;
    std::vector<int> revolutions;
  };
  // Counts are whole revolutions since the first time. At 0.5 per day one takes 2 days, so 1.9
  // days give 0 and 4.1 give 2. At 30 per day, 1/31 day is 0.97 of a revolution and 1/29 day is
  // 1.03. Without a limit, 13.97593253 per day gives 6.99 after half a day, counted as 6.
  const Case cases[] = {
      {" 0.20000000", {0.0, 1.9, 2.1, 4.1}, {0, 0, 1, 2}},           // counted as 0.5 per day
      {"40.00000000", {0.0, 1.0 / 31, 1.0 / 29, 0.1}, {0, 0, 1, 3}},  // counted as 30 per day
      {"13.97593253", {0.0, 0.5, 1.0}, {0, 6, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revsPerDay);
    ARTSAT_QUERY query;
    // The base is 2013-03-22 00:00 UTC, about two days before the element set's epoch, so the
    // expected zero at the first point shows that counting starts there and not at the epoch.
    for (double d : c.afterDays) query.timePoints.push_back(1363910400.0 + d * 86400.0);
    TLE_TEXT_ENTRY entry;
    entry.line1 = kAtlas1;
    entry.line2 = WithMeanMotion(kAtlas2, c.revsPerDay);
    ASSERT_TRUE(PropagateTLEForViewer(query, entry, &profile, 52.8, 6.4, 10.0));
    ASSERT_EQ(query.results.size(), 1u);
    for (std::size_t i = 0; i < c.revolutions.size(); ++i)
      EXPECT_EQ(query.results[0].viewPoints[i].revolutions, c.revolutions[i]) << i;
    EXPECT_EQ(entry.catalogNumber, 694) << "the summary values are filled";
    EXPECT_NEAR(entry.inclination, 30.3588, 1e-9);
  }
}

}  // namespace tle_propagation_test
